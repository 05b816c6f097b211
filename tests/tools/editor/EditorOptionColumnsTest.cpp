// The data columns the board's options read, headed in the stops table with
// what the options use them for, from the user's settings file read as the
// board reads it and never changed.

#include "EditorFixture.h"

#include "StopsModel.h"
#include "board/core/FareRecord.h"
#include "settings/core/SettingsFile.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <functional>

namespace {

const QString stepSound = QStringLiteral("送り・戻し時のサウンド");

// Options as the options window leaves them: the step sound always the same,
// no information digit; each case changes what it is about.
Options firstStartOptions() {
    Options options;
    options.sounds.step.always = true;
    options.sounds.step.asynchronous = true;
    options.sounds.step.column = 0;
    options.infoDigits.column = 0;
    options.infoDigits.dataColumn.cell = 0;
    return options;
}

void soundByColumn(Options& o, int column) {
    o.sounds.step.always = false;
    o.sounds.step.chosenByColumn = true;
    o.sounds.step.column = column - 1;
    o.sounds.step.columnSounds = {QStringLiteral("/home/u/音/chime1.wav"), QString(),
                                  QStringLiteral("last.wav")};
}

void infoDigit(Options& o, int column, int cell) {
    o.infoDigits.dataColumn.shown = true;
    o.infoDigits.column = column - 1;
    o.infoDigits.dataColumn.cell = cell - 1;
}

struct ColumnCase {
    const char* name;
    std::function<void(Options&)> set;
    int column;     // the data column the case is about
    QString header; // its header in the stops table ("" for fare columns)
    QString tip;    // a part of its header's tooltip
    friend void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.name; }
};

QByteArray settingsBytes(const Options& options) {
    SettingsImage image;
    image.options = options;
    return SettingsLayout::write(image);
}

class OptionColumnsFixture : public EditorFixture {
protected:
    QString writeSettings(const Options& options) {
        return dir.write(QStringLiteral("fareboard.in4"), settingsBytes(options));
    }
    QAbstractItemModel& stops() { return *window.stopsView().model(); }
    QString stopsHeader(int dataColumn, int role = Qt::DisplayRole) {
        return stops()
            .headerData(StopsModel::modelColumnOf(dataColumn), Qt::Horizontal, role)
            .toString();
    }
};

class EditorOptionColumns : public OptionColumnsFixture,
                            public ::testing::WithParamInterface<ColumnCase> {};

// Only the column the options chose is headed with its use; every other
// data column keeps its number alone.
TEST_P(EditorOptionColumns, ChosenColumnIsHeadedWithItsUse) {
    const ColumnCase& c = GetParam();
    Options options = firstStartOptions();
    c.set(options);
    const QString path = writeSettings(options);
    const QByteArray before = readAll(path);
    window.useBoardSettings(path);

    for (int column = StopsModel::firstDataColumn; column <= FareRecord::columnCount; ++column) {
        const QString plain = QStringLiteral("%1列").arg(column);
        EXPECT_EQ(stopsHeader(column), column == c.column ? c.header : plain) << column;
    }
    if (c.column >= StopsModel::firstDataColumn) {
        EXPECT_TRUE(stopsHeader(c.column, Qt::ToolTipRole).contains(c.tip))
            << stopsHeader(c.column, Qt::ToolTipRole).toStdString();
        for (const QString& use : c.header.split(u'\n').mid(1))
            EXPECT_TRUE(window.columnsNote().text().contains(
                QStringLiteral("%1列 %2").arg(c.column).arg(use)))
                << window.columnsNote().text().toStdString();
    } else {
        // A fare column: its fare stays the header, the use is told on hover.
        const QString tip = window.faresView()
                                .model()
                                ->headerData(c.column - 1, Qt::Horizontal, Qt::ToolTipRole)
                                .toString();
        EXPECT_TRUE(tip.contains(c.tip)) << tip.toStdString();
        EXPECT_TRUE(window.columnsNote().text().contains(
            QStringLiteral("%1列（運賃の券%1）").arg(c.column)))
            << window.columnsNote().text().toStdString();
    }
    EXPECT_EQ(readAll(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Options, EditorOptionColumns,
    ::testing::Values(
        ColumnCase{"StepSoundByColumn45", [](Options& o) { soundByColumn(o, 45); }, 45,
                   QStringLiteral("45列\n送り・戻し時のサウンド"),
                   QStringLiteral("運賃データの 45 列目のデータが、「1」の場合 chime1.wav、"
                                  "「2」の場合 （なし）、「3」の場合 last.wav")},
        ColumnCase{"StepSoundAlwaysTheSameUsesNoColumn",
                   [](Options& o) {
                       soundByColumn(o, 45);
                       o.sounds.step.always = true;
                       o.sounds.step.chosenByColumn = false;
                   },
                   45, QStringLiteral("45列"), QStringLiteral("使われていません")},
        ColumnCase{"InfoDigitOfColumn150InCell7", [](Options& o) { infoDigit(o, 150, 7); }, 150,
                   QStringLiteral("150列\n情報用数字（7コマ目）"),
                   QStringLiteral("データの 150 列目の値を、7 コマ目に表示する。")},
        ColumnCase{"InfoDigitUntickedUsesNoColumn",
                   [](Options& o) {
                       infoDigit(o, 150, 7);
                       o.infoDigits.dataColumn.shown = false;
                   },
                   150, QStringLiteral("150列"), QStringLiteral("使われていません")},
        ColumnCase{"BothOnOneColumn",
                   [](Options& o) {
                       soundByColumn(o, 100);
                       infoDigit(o, 100, 40);
                   },
                   100, QStringLiteral("100列\n送り・戻し時のサウンド\n情報用数字（40コマ目）"),
                   QStringLiteral("データの 100 列目の値を、40 コマ目に表示する。")},
        ColumnCase{"StepSoundColumnListWithoutSelectionReadsColumn1",
                   [](Options& o) {
                       soundByColumn(o, 45);
                       o.sounds.step.column = -1;
                   },
                   1, QString(), QStringLiteral("運賃データの 1 列目のデータが、")},
        ColumnCase{"InfoDigitOfAFareColumn", [](Options& o) { infoDigit(o, 7, 12); }, 7, QString(),
                   QStringLiteral("データの 7 列目の値を、12 コマ目に表示する。")}),
    CaseName());

using EditorFlagColumn = OptionColumnsFixture;

// The stop-change flag of each stop says which sound the board plays there.
TEST_F(EditorFlagColumn, CellsTellTheSoundTheyPick) {
    Options options = firstStartOptions();
    soundByColumn(options, 41);
    window.useBoardSettings(writeSettings(options));
    typeStops({"駅前", "市役所前", "終点"});
    doc.setColumn(0, 41, 1);
    doc.setColumn(1, 41, 2);
    doc.setColumn(2, 41, 4);
    const int column = StopsModel::modelColumnOf(41);
    EXPECT_EQ(stops().index(0, column).data(Qt::ToolTipRole).toString(),
              QStringLiteral("「1」の場合のサウンド: chime1.wav"));
    EXPECT_EQ(stops().index(1, column).data(Qt::ToolTipRole).toString(),
              QStringLiteral("「2」の場合のサウンド: （なし）"));
    EXPECT_EQ(stops().index(2, column).data(Qt::ToolTipRole).toString(),
              QStringLiteral("サウンドは鳴りません"));
    EXPECT_FALSE(stops().index(2, column + 1).data(Qt::ToolTipRole).isValid());
}

struct BadFileCase {
    const char* name;
    std::function<QByteArray(const Options& good)> bytes; // null: no file
    friend void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }
};

class EditorBadSettings : public OptionColumnsFixture,
                          public ::testing::WithParamInterface<BadFileCase> {};

// A settings file the board would not take labels nothing, says nothing and
// is left where and as it is: putting it aside is the board's business.
TEST_P(EditorBadSettings, FallsBackQuietlyAndLeavesTheFile) {
    Options options = firstStartOptions();
    soundByColumn(options, 45);
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    if (GetParam().bytes)
        dir.write(QStringLiteral("fareboard.in4"), GetParam().bytes(options));
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);
    const QByteArray before = readAll(path);

    window.useBoardSettings(path);
    EXPECT_EQ(stopsHeader(45), QStringLiteral("45列"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(readAll(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EditorBadSettings,
    ::testing::Values(
        BadFileCase{"Missing", nullptr},
        BadFileCase{"CutShort", [](const Options& good) { return settingsBytes(good).left(100); }},
        BadFileCase{"Empty", [](const Options&) { return QByteArray(); }},
        BadFileCase{"TooLarge",
                    [](const Options& good) {
                        return settingsBytes(good) + QByteArray(SettingsFile::maxBytes, '\0');
                    }},
        // A check box saved as 2: the board stops restoring there.
        BadFileCase{"CheckBoxNeitherZeroNorOne",
                    [](const Options& good) {
                        Options ticked = good;
                        ticked.infoDigits.rowNumber.shown = true;
                        QByteArray bytes = settingsBytes(good);
                        const QByteArray other = settingsBytes(ticked);
                        qsizetype at = 0;
                        while (bytes[at] == other[at])
                            ++at;
                        bytes[at] = 2;
                        return bytes;
                    }}),
    CaseName());

} // namespace

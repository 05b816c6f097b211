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
#include <optional>

namespace {

const QString stepSound = QStringLiteral("送り・戻し時のサウンド");

// Options as the options window leaves them: the step sound always the same,
// no information digit; each case changes what it is about.
Options firstStartOptions() {
    Options options;
    options.sounds.step.always = true;
    options.sounds.step.asynchronous = true;
    // Columns and cells are stored counting from 0, so 0 here stands for data column 1 and cell 1.
    options.sounds.step.column = 0;
    options.infoDigits.column = 0;
    options.infoDigits.dataColumn.cell = 0;
    return options;
}

// Takes the column as the user counts it and stores it one lower: 45 becomes 44. The two flags are
// switched together, because the step sound is either always the same or chosen by the column.
void soundByColumn(Options& o, int column) {
    o.sounds.step.always = false;
    o.sounds.step.chosenByColumn = true;
    o.sounds.step.column = column - 1;
    // The list answers to the values 1, 2 and 3 in that order. The full path shows that tooltips
    // give just the file name, and the empty entry shows how a value without a sound is told:
    // （なし）.
    o.sounds.step.columnSounds = {QStringLiteral("/home/u/音/chime1.wav"), QString(),
                                  QStringLiteral("last.wav")};
}

// Both numbers are given counting from 1 and stored from 0, so column 150 in cell 7 is kept as 149
// and 6. It leaves the step sound alone, so a case can call it after soundByColumn to put both
// uses on one column.
void infoDigit(Options& o, int column, int cell) {
    o.infoDigits.dataColumn.shown = true;
    o.infoDigits.column = column - 1;
    o.infoDigits.dataColumn.cell = cell - 1;
}

// One row: what the options say about the step sound and the information
// digit (columns 1-based as the stops table shows them), and the column the
// row is about with its expected header and a part of its tooltip.
struct ColumnCase {
    const char* name;
    std::optional<int> soundColumn = {}; // the step sound's list picks this column; 0: no selection
    bool soundAlways = false;            // the step sound then set back to always the same
    std::optional<int> infoColumn = {};  // the information digit's column
    int infoCell = 0;
    bool infoShown = true;
    int column;     // the data column the case is about
    QString header; // its header in the stops table ("" for fare columns)
    QString tip;    // a part of its header's tooltip
    friend void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.name; }
};

void applyCase(Options& o, const ColumnCase& c) {
    if (c.soundColumn) {
        soundByColumn(o, *c.soundColumn);
        if (c.soundAlways) {
            o.sounds.step.always = true;
            o.sounds.step.chosenByColumn = false;
        }
    }
    if (c.infoColumn) {
        infoDigit(o, *c.infoColumn, c.infoCell);
        o.infoDigits.dataColumn.shown = c.infoShown;
    }
}

// Everything but the options keeps its default, so the bytes of two calls differ just where their
// options do. The case with the spoilt check box relies on that.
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
    // Takes the data column as the board numbers it and lets the model turn it into its own
    // position. Passing the number straight to headerData would ask for a different column.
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
    applyCase(options, c);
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
        ColumnCase{.name = "StepSoundByColumn45",
                   .soundColumn = 45,
                   .column = 45,
                   .header = QStringLiteral("45列\n送り・戻し時のサウンド"),
                   .tip = QStringLiteral("運賃データの 45 列目のデータが、「1」の場合 chime1.wav、"
                                         "「2」の場合 （なし）、「3」の場合 last.wav")},
        ColumnCase{.name = "StepSoundAlwaysTheSameUsesNoColumn",
                   .soundColumn = 45,
                   .soundAlways = true,
                   .column = 45,
                   .header = QStringLiteral("45列"),
                   .tip = QStringLiteral("使われていません")},
        ColumnCase{.name = "InfoDigitOfColumn150InCell7",
                   .infoColumn = 150,
                   .infoCell = 7,
                   .column = 150,
                   .header = QStringLiteral("150列\n情報用数字（7コマ目）"),
                   .tip = QStringLiteral("データの 150 列目の値を、7 コマ目に表示する。")},
        ColumnCase{.name = "InfoDigitUntickedUsesNoColumn",
                   .infoColumn = 150,
                   .infoCell = 7,
                   .infoShown = false,
                   .column = 150,
                   .header = QStringLiteral("150列"),
                   .tip = QStringLiteral("使われていません")},
        ColumnCase{
            .name = "BothOnOneColumn",
            .soundColumn = 100,
            .infoColumn = 100,
            .infoCell = 40,
            .column = 100,
            .header = QStringLiteral("100列\n送り・戻し時のサウンド\n情報用数字（40コマ目）"),
            .tip = QStringLiteral("データの 100 列目の値を、40 コマ目に表示する。")},
        ColumnCase{.name = "StepSoundColumnListWithoutSelectionReadsColumn1",
                   .soundColumn = 0,
                   .column = 1,
                   .header = QString(),
                   .tip = QStringLiteral("運賃データの 1 列目のデータが、")},
        ColumnCase{.name = "InfoDigitOfAFareColumn",
                   .infoColumn = 7,
                   .infoCell = 12,
                   .column = 7,
                   .header = QString(),
                   .tip = QStringLiteral("データの 7 列目の値を、12 コマ目に表示する。")}),
    CaseName());

using EditorFlagColumn = OptionColumnsFixture;

// The stop-change flag of each stop says which sound the board plays there.
TEST_F(EditorFlagColumn, CellsTellTheSoundTheyPick) {
    Options options = firstStartOptions();
    soundByColumn(options, 41);
    window.useBoardSettings(writeSettings(options));
    typeStops({"駅前", "市役所前", "終点"});
    // Stops count from 0 and columns from 1. The values 1 and 2 pick the first two sounds, the
    // second being the empty one, and 4 lies past the three sounds, so nothing is played for it.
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
    // Column 42 has no use, so its cell gives an invalid value, which shows no tooltip, and not an
    // empty text.
    EXPECT_FALSE(stops().index(2, column + 1).data(Qt::ToolTipRole).isValid());
}

// How the settings file next to the editor is spoiled.
enum class Spoil { Missing, CutShort, Empty, TooLarge, CheckBoxNeitherZeroNorOne };

struct BadFileCase {
    const char* name;
    Spoil spoil;
    friend void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }
};

QByteArray spoiledBytes(Spoil spoil, const Options& good) {
    switch (spoil) {
    case Spoil::Missing:
    case Spoil::Empty:
        return {};
    case Spoil::CutShort:
        return settingsBytes(good).left(100);
    case Spoil::TooLarge:
        return settingsBytes(good) + QByteArray(SettingsFile::maxBytes, '\0');
    case Spoil::CheckBoxNeitherZeroNorOne: {
        // A check box saved as 2: the board stops restoring there.
        Options ticked = good;
        ticked.infoDigits.rowNumber.shown = true;
        QByteArray bytes = settingsBytes(good);
        const QByteArray other = settingsBytes(ticked);
        qsizetype at = 0;
        while (bytes[at] == other[at])
            ++at;
        bytes[at] = 2;
        return bytes;
    }
    }
    return {};
}

class EditorBadSettings : public OptionColumnsFixture,
                          public ::testing::WithParamInterface<BadFileCase> {};

// A settings file the board would not take labels nothing, says nothing and
// is left where and as it is: putting it aside is the board's business.
TEST_P(EditorBadSettings, FallsBackQuietlyAndLeavesTheFile) {
    Options options = firstStartOptions();
    soundByColumn(options, 45);
    const QString path = dir.filePath(QStringLiteral("fareboard.in4"));
    if (GetParam().spoil != Spoil::Missing)
        dir.write(QStringLiteral("fareboard.in4"), spoiledBytes(GetParam().spoil, options));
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
    ::testing::Values(BadFileCase{"Missing", Spoil::Missing},
                      BadFileCase{"CutShort", Spoil::CutShort}, BadFileCase{"Empty", Spoil::Empty},
                      BadFileCase{"TooLarge", Spoil::TooLarge},
                      BadFileCase{"CheckBoxNeitherZeroNorOne", Spoil::CheckBoxNeitherZeroNorOne}),
    CaseName());

} // namespace

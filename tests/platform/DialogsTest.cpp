/*
 * Checks the file, folder, date and version dialogs with a driver that ModalDialog calls in place
 * of an operator. The driver receives the prepared dialog, notes or changes what it holds and
 * returns the answer, after which the test looks at what the caller got back. The later fixtures
 * install the Japanese translation first and read the shown texts out of the dialogs' widgets and
 * models. Dates come from a pinned clock, a filled record or file times set by the test, so the
 * results do not depend on the day.
 */
#include "platform/core/JapaneseLocale.h"
#include "platform/ui/DateDialog.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/VersionBox.h"
#include "support/CaseName.h"
#include "support/FixedClock.h"
#include "support/TempDir.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class Dialogs : public ::testing::Test {
protected:
    // The drivers capture locals of the test body by reference; one left in place would reach into
    // dead variables when a later dialog opens.
    void TearDown() override { ModalDialog::setDriver({}); }
    TempDir dir;
};

TEST_F(Dialogs, FileDialogReturnsTheChosenFileWithTitleAndFilters) {
    const QString wav = dir.write(QStringLiteral("chime.wav"), "RIFF");
    QString title;
    QStringList filters;
    ModalDialog::setDriver([&](QDialog& dialog) {
        // A cast to a reference throws if another kind of dialog arrives, so the test fails there
        // and does not go on with a null pointer.
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        filters = files.nameFilters();
        files.setDirectory(dir.path());
        files.selectFile(wav);
        return int(QDialog::Accepted);
    });
    // The filter is a list of name and pattern pairs, with a zero after each text and one more at
    // the end. The dialog gets the name part alone, which already holds its pattern in brackets;
    // the separate *.wav must not turn up as a second filter.
    const QString filter =
        QStringLiteral("Wave(*.wav)") + QChar(0) + QStringLiteral("*.wav") + QChar(0) + QChar(0);
    EXPECT_EQ(FileChooser::chooseFile(nullptr, filter, QString(), QStringLiteral("選択")), wav);
    EXPECT_EQ(title, QStringLiteral("選択"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Wave(*.wav)")});
}

// The filter and the start folder are empty as well, so chooseFile also has to open without them.
TEST_F(Dialogs, CancelledFileAndFolderDialogsReturnEmptyTexts) {
    ModalDialog::setDriver([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_TRUE(
        FileChooser::chooseFile(nullptr, QString(), QString(), QStringLiteral("t")).isEmpty());
    EXPECT_TRUE(FileChooser::chooseFolder(nullptr, QStringLiteral("p")).isEmpty());
}

TEST_F(Dialogs, FolderDialogReturnsTheFolderAsChosen) {
    QString title;
    // Starts as a mode the folder dialog must not have, so the check at the end depends on what
    // the driver saw.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        mode = files.fileMode();
        files.setDirectory(dir.path());
        files.selectFile(dir.path());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(FileChooser::chooseFolder(nullptr, QStringLiteral("フォルダーを選択してください")),
              dir.path());
    EXPECT_EQ(title, QStringLiteral("フォルダーを選択してください"));
    EXPECT_EQ(mode, QFileDialog::Directory);
}

TEST_F(Dialogs, DateDialogOpensOnTodayForAZeroedRecordAndWritesTheChosenDate) {
    QDate shown;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& dates = dynamic_cast<DateDialog&>(dialog);
        shown = dates.selectedDate();
        dates.setSelectedDate(QDate(2024, 5, 3));
        return int(QDialog::Accepted);
    });
    // The clock stays pinned until the end of the test. The record is left at its defaults, which
    // stand for no date, so the dialog falls back to today, 2024-12-31.
    const FixedClock clock(FixedClock::lastSecondOf2024());
    SystemTime record;
    EXPECT_NE(DateDialog::ask(nullptr, record), 0);
    EXPECT_EQ(shown, QDate(2024, 12, 31));
    EXPECT_EQ(record.year, 2024);
    EXPECT_EQ(record.month, 5);
    EXPECT_EQ(record.day, 3);
    EXPECT_EQ(record.dayOfWeek, 5); // a Friday, counted from Sunday = 0
}

TEST_F(Dialogs, CancelledDateDialogLeavesTheRecordAndOpensOnItsDate) {
    QDate shown;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& dates = dynamic_cast<DateDialog&>(dialog);
        shown = dates.selectedDate();
        // Another date is selected before the rejection, so the record stays at 2023-12-31 only if
        // nothing is written back on a cancel.
        dates.setSelectedDate(QDate(2030, 1, 1));
        return int(QDialog::Rejected);
    });
    SystemTime record;
    record.year = 2023;
    record.month = 12;
    record.day = 31;
    EXPECT_EQ(DateDialog::ask(nullptr, record), 0);
    EXPECT_EQ(shown, QDate(2023, 12, 31));
    EXPECT_EQ(record.year, 2023);
    EXPECT_EQ(record.month, 12);
    EXPECT_EQ(record.day, 31);
}

TEST_F(Dialogs, VersionBoxShowsEachCrLfLineOnALineOfItsOwn) {
    QString shown;
    bool modal = false;
    ModalDialog::setDriver([&](QDialog& dialog) {
        // The label is found by its object name; renaming it in the dialog would leave a null
        // pointer here.
        shown = dialog.findChild<QLabel*>(QStringLiteral("versionText"))->text();
        // The flag tells whether the dialog has a parent, that is, whether the owner was passed
        // on.
        modal = dialog.parent() != nullptr;
        return int(QDialog::Accepted);
    });
    QWidget owner;
    VersionBox::show(&owner, QStringLiteral("ミルボア\r\nVersion 1.0\r\n(C) 2024"));
    EXPECT_EQ(shown, QStringLiteral("ミルボア\nVersion 1.0\n(C) 2024"));
    EXPECT_TRUE(modal);
}

// While a modal dialog runs nothing else of the program takes input, so it
// offers no way to iconify or enlarge itself, whatever its maker asked for.
TEST_F(Dialogs, ModalDialogsHaveNoMinimiseOrMaximiseButton) {
    Qt::WindowFlags flags;
    // The flags are read inside the driver, when exec has already adjusted them.
    ModalDialog::setDriver([&](QDialog& dialog) {
        flags = dialog.windowFlags();
        return int(QDialog::Rejected);
    });
    // Asks for both buttons, so their absence is the work of exec. The title hint has to stay.
    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    ModalDialog::exec(dialog);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // The program's own dialogs, as they come.
    const std::function<void()> openers[] = {
        [] { VersionBox::show(nullptr, QStringLiteral("v")); },
        [] { FileChooser::chooseFile(nullptr, QString(), QString(), QStringLiteral("t")); },
        [] {
            SystemTime date;
            DateDialog::ask(nullptr, date);
        }};
    for (const auto& open : openers) {
        // Cleared for each opener: if one did not reach the driver, the window type would be 0 and
        // not Dialog.
        flags = {};
        open();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
}

// ---- Japanese whatever the locale ---------------------------------------------
// The suite runs under LANG=C; the program makes Japanese its language at
// start (JapaneseLocale::install), as these tests do.

class JapaneseDialogs : public Dialogs {
protected:
    // After a fatal failure in SetUp GoogleTest skips the test body, so a missing translation is
    // reported as such and not as a series of wrong texts.
    void SetUp() override {
        ASSERT_TRUE(JapaneseLocale::install())
            << "qtbase_ja.qm is missing (package qt6-translations-l10n)";
    }
};

TEST_F(JapaneseDialogs, TheDatePickerNamesItsMonthAndDaysInJapanese) {
    QStringList monthTexts;
    QStringList dayNames;
    ModalDialog::setDriver([&](QDialog& dialog) {
        dialog.show();
        // Month and year are tool buttons like the calendar's arrows, so the texts are searched
        // and not taken by position.
        for (const QToolButton* button : dialog.findChildren<QToolButton*>())
            monthTexts << button->text();
        const QAbstractItemModel* days = dialog.findChild<QTableView*>()->model();
        // Row 0 of the calendar's model holds the weekday names. The first weekday depends on the
        // locale and a column of week numbers may come before it, so the test asks whether a name
        // is there, not where.
        for (int column = 0; column < days->columnCount(); ++column)
            dayNames << days->index(0, column).data().toString();
        return int(QDialog::Rejected);
    });
    SystemTime record;
    record.year = 2027;
    record.month = 1;
    record.day = 1;
    DateDialog::ask(nullptr, record);
    EXPECT_TRUE(monthTexts.contains(QStringLiteral("1月"))) << monthTexts.join(u',').toStdString();
    EXPECT_FALSE(monthTexts.contains(QStringLiteral("January")));
    for (const char* day : {"日", "月", "火", "水", "木", "金", "土"})
        EXPECT_TRUE(dayNames.contains(QString::fromUtf8(day))) << day;
}

// What the chooser shows of a folder and a file: the rows by name, each the
// texts of its size, type and date columns, and the column titles.
struct ChooserView {
    QStringList titles;
    QMap<QString, QStringList> rows;
    bool cutShort = false; // a text of the folder's row is wider than its column
};

struct ChooserCase {
    std::string name;
    bool listsFiles; // the file chooser; otherwise the folder chooser
};

// Without this GoogleTest would print the case as raw bytes. It has to stay in the namespace of
// ChooserCase to be found.
void PrintTo(const ChooserCase& c, std::ostream* out) {
    *out << c.name;
}

class JapaneseChooser : public JapaneseDialogs,
                        public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(JapaneseChooser, WritesItsColumnsInJapanese) {
    // This is local time, the same as the chooser shows, so 23:59 comes back whatever the
    // machine's time zone.
    const QDateTime lastDay(QDate(2024, 12, 31), QTime(23, 59));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("放送")));
    dir.write(QStringLiteral("chime.wav"), "RIFF");
    // The times are set once both entries exist, because creating them stamps the current time.
    // The pair holds the access time and then the modification time, which is the one in the date
    // column.
    for (const char* name : {"放送", "chime.wav"}) {
        const timespec when{lastDay.toSecsSinceEpoch(), 0};
        const timespec times[2] = {when, when};
        ASSERT_EQ(
            utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(QString::fromUtf8(name))), times, 0),
            0);
    }
    ChooserView view;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<QFileDialog&>(dialog);
        chooser.setDirectory(dir.path());
        // What the chooser's views show: its own model, through the view
        // it may put over it.
        const QAbstractProxyModel* model = chooser.proxyModel();
        // Leaving early keeps the view empty, so the checks after the dialog fail and no null
        // pointer is followed.
        if (!model)
            return int(QDialog::Rejected);
        const auto* files = qobject_cast<const QFileSystemModel*>(model->sourceModel());
        // Looked up anew on each call, because an index should not be kept while the model is
        // still adding and sorting rows.
        const auto root = [&] { return model->mapFromSource(files->index(dir.path())); };
        // The folder chooser lists 放送 alone, the file chooser chime.wav as well. QFileSystemModel
        // reads the folder in the background, hence the wait of up to five seconds with events
        // running.
        const int wanted = GetParam().listsFiles ? 2 : 1;
        if (!QTest::qWaitFor([&] { return model->rowCount(root()) >= wanted; }, 5000))
            return int(QDialog::Rejected);
        for (int column = 0; column < 4; ++column)
            view.titles << model->headerData(column, Qt::Horizontal).toString();
        const auto* details = chooser.findChild<QTreeView*>();
        // A missing details view counts as cut short, so the test cannot pass without having
        // measured.
        view.cutShort = !details;
        const QModelIndex folder =
            model->mapFromSource(files->index(dir.filePath(QStringLiteral("放送"))));
        // Columns 1 to 3 hold size, type and date. A text needs 8 pixels more than its own width:
        // one of 100 pixels is cut short in a column of 107 but not in one of 108.
        for (int column = 1; details && column < 4; ++column) {
            const QString text = model->index(folder.row(), column, root()).data().toString();
            view.cutShort = view.cutShort || details->fontMetrics().horizontalAdvance(text) + 8 >
                                                 details->header()->sectionSize(column);
        }
        for (int row = 0; row < model->rowCount(root()); ++row) {
            QStringList texts;
            for (int column = 1; column < 4; ++column)
                texts << model->index(row, column, root()).data().toString();
            // Keyed by the name in column 0, so the order of the rows does not matter.
            view.rows.insert(model->index(row, 0, root()).data().toString(), texts);
        }
        return int(QDialog::Rejected);
    });
    // chooseFolder takes no start folder, so it is the driver that brings both choosers to the
    // test's directory.
    if (GetParam().listsFiles)
        FileChooser::chooseFile(nullptr, QString(), dir.path(), QStringLiteral("選択"));
    else
        FileChooser::chooseFolder(nullptr, QStringLiteral("フォルダーを選択してください"));
    EXPECT_EQ(view.titles, (QStringList{"名前", "サイズ", "タイプ", "更新日"}));
    // A folder has no size text. For a missing row value() gives an empty list, which shows up as
    // a mismatch.
    EXPECT_EQ(view.rows.value(QStringLiteral("放送")),
              (QStringList{"", "フォルダー", "2024/12/31 23:59"}));
    EXPECT_FALSE(view.cutShort);
    if (GetParam().listsFiles) {
        const QStringList wav = view.rows.value(QStringLiteral("chime.wav"));
        // Guards the accesses by index below, since a missing row would give an empty list.
        ASSERT_EQ(wav.size(), 3);
        // The file's content, RIFF, is 4 bytes long.
        EXPECT_EQ(wav[0], QStringLiteral("4 バイト"));
        // The type is the desktop's own name for the file's kind, in Japanese.
        EXPECT_FALSE(wav[1].isEmpty());
        EXPECT_NE(wav[1], QStringLiteral("WAV audio"));
        EXPECT_EQ(wav[2], QStringLiteral("2024/12/31 23:59"));
    }
}

INSTANTIATE_TEST_SUITE_P(BothChoosers, JapaneseChooser,
                         ::testing::Values(ChooserCase{"File", true}, ChooserCase{"Folder", false}),
                         CaseName());

} // namespace

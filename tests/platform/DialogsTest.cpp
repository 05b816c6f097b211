#include "platform/Call_dlg110.h"
#include "platform/Call_dlg111.h"
#include "platform/DateDialog.h"
#include "platform/ModalDialog.h"
#include "platform/ZevFileDlg.h"
#include "platform/ZevFolderDlg.h"
#include "support/FixedClock.h"
#include "support/TempDir.h"

#include <QFileDialog>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class Dialogs : public ::testing::Test {
protected:
    void TearDown() override { ModalDialog::setDriver({}); }
    TempDir dir;
};

TEST_F(Dialogs, FileDialogReturnsTheChosenFileWithTitleAndFilters) {
    const QString wav = dir.write(QStringLiteral("chime.wav"), "RIFF");
    QString title;
    QStringList filters;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        filters = files.nameFilters();
        files.setDirectory(dir.path());
        files.selectFile(wav);
        return int(QDialog::Accepted);
    });
    const QString filter =
        QStringLiteral("Wave(*.wav)") + QChar(0) + QStringLiteral("*.wav") + QChar(0) + QChar(0);
    EXPECT_EQ(ZevFileDlg(nullptr, 0, filter, QString(), QStringLiteral("選択")), wav);
    EXPECT_EQ(title, QStringLiteral("選択"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Wave(*.wav)")});
}

TEST_F(Dialogs, CancelledFileAndFolderDialogsReturnEmptyTexts) {
    ModalDialog::setDriver([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_TRUE(ZevFileDlg(nullptr, 0, QString(), QString(), QStringLiteral("t")).isEmpty());
    EXPECT_TRUE(ZevFolderDlg(nullptr, QStringLiteral("p")).isEmpty());
}

TEST_F(Dialogs, FolderDialogReturnsTheFolderAsChosen) {
    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        mode = files.fileMode();
        files.setDirectory(dir.path());
        files.selectFile(dir.path());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ZevFolderDlg(nullptr, QStringLiteral("フォルダーを選択してください")), dir.path());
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
    const FixedClock clock(FixedClock::lastSecondOf2024());
    SystemTime record;
    EXPECT_NE(Call_dlg111(nullptr, record), 0);
    EXPECT_EQ(shown, QDate(2024, 12, 31));
    EXPECT_EQ(record.wYear, 2024);
    EXPECT_EQ(record.wMonth, 5);
    EXPECT_EQ(record.wDay, 3);
    EXPECT_EQ(record.wDayOfWeek, 5); // a Friday, counted from Sunday = 0
}

TEST_F(Dialogs, CancelledDateDialogLeavesTheRecordAndOpensOnItsDate) {
    QDate shown;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& dates = dynamic_cast<DateDialog&>(dialog);
        shown = dates.selectedDate();
        dates.setSelectedDate(QDate(2030, 1, 1));
        return int(QDialog::Rejected);
    });
    SystemTime record;
    record.wYear = 2023;
    record.wMonth = 12;
    record.wDay = 31;
    EXPECT_EQ(Call_dlg111(nullptr, record), 0);
    EXPECT_EQ(shown, QDate(2023, 12, 31));
    EXPECT_EQ(record.wYear, 2023);
    EXPECT_EQ(record.wMonth, 12);
    EXPECT_EQ(record.wDay, 31);
}

TEST_F(Dialogs, VersionBoxShowsEachCrLfLineOnALineOfItsOwn) {
    QString shown;
    bool modal = false;
    ModalDialog::setDriver([&](QDialog& dialog) {
        shown = dialog.findChild<QLabel*>(QStringLiteral("versionText"))->text();
        modal = dialog.parent() != nullptr;
        return int(QDialog::Accepted);
    });
    QWidget owner;
    Call_dlg110(&owner, 1, QStringLiteral("ミルボア\r\nVersion 1.0\r\n(C) 2024"));
    EXPECT_EQ(shown, QStringLiteral("ミルボア\nVersion 1.0\n(C) 2024"));
    EXPECT_TRUE(modal);
}

// While a modal dialog runs nothing else of the program takes input, so it
// offers no way to iconify or enlarge itself, whatever its maker asked for.
TEST_F(Dialogs, ModalDialogsHaveNoMinimiseOrMaximiseButton) {
    Qt::WindowFlags flags;
    ModalDialog::setDriver([&](QDialog& dialog) {
        flags = dialog.windowFlags();
        return int(QDialog::Rejected);
    });
    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    ModalDialog::exec(dialog);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // The program's own dialogs, as they come.
    const std::function<void()> openers[] = {
        [] { Call_dlg110(nullptr, 1, QStringLiteral("v")); },
        [] { ZevFileDlg(nullptr, 0, QString(), QString(), QStringLiteral("t")); },
        [] {
            SystemTime date;
            Call_dlg111(nullptr, date);
        }};
    for (const auto& open : openers) {
        flags = {};
        open();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
}

} // namespace

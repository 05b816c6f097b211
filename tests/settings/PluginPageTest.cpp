/*
 * Drives the plug-in page of the options window through its own controls and checks what ends up
 * on the page, in the company list and in the preview size. pluginText() builds a plug-in file,
 * choose() picks it in the file dialog, and the page then fills its path, list and remarks while
 * reaching the outside through two callbacks. Those callbacks and the message handler feed
 * companies, sizes and requests, which the tests read afterwards. The dialog driver has to be
 * installed before the click that opens the dialog, because it answers from inside that click.
 */
#include "OptionsDialogFixture.h"

#include "platform/ui/DateDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "settings/ui/PluginPage.h"

#include "support/CaseName.h"
#include "support/FixedClock.h"
#include "support/OptionsDialogProbe.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <optional>
#include <vector>

namespace {

// A plug-in file of the given size and extra top-level keys.
QByteArray pluginText(const QByteArray& extra, int width = 180, int height = 80) {
    // `extra` is spliced in just before "elements", so it must be empty or end with a comma;
    // otherwise the result is not JSON. pluginText("", 4097, 80) gives a complete file that
    // differs from the default one only in its width.
    return R"({"signature": "fareboard-ticket-plugin", "InfoHeader": 1, "PreviewWidth": )" +
           QByteArray::number(width) + R"(, "PreviewHeight": )" + QByteArray::number(height) +
           ", " + extra + R"("elements": []})";
}

// Inside the raw string the \n of the remarks stays a backslash and an n, which is a JSON escape;
// it turns into a line break only when the file is parsed. No barcode keys are given, so the
// property list for this file has six lines.
const QByteArray twoCompanies =
    pluginText(R"("CanPrintDate": true, "companies": ["みなと交通", "やまびこバス"],
                  "remarks": "一行目\n二行目", )",
               200, 90);

// The options window with its plug-in handlers, a stand-in for the control
// panel's company list, and a record of how the preview was sized.
class PluginPageTest : public OptionWindow {
protected:
    void SetUp() override {
        OptionWindow::SetUp();
        // The page works on the window, so it is built after the base fixture's set-up. Both
        // callbacks reach into this fixture: one hands out the combo box, the other notes each
        // size asked for, so tests can count the resizes as well as check their values.
        page.emplace(window, PluginPage::Panel{[this] { return &companies; },
                                               [this](QSize size) { sizes.push_back(size); }});
        // Every message is answered with Ok at once and kept as a copy, so no test waits for a
        // user, and an empty `requests` means no message was shown.
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            requests.push_back(request);
            return MessageBox::Answer::Ok;
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is destroyed.
        MessageBox::setHandler({});
        OptionWindow::TearDown();
    }

    // The page open with the preview in use, so its frames take clicks.
    void openPluginPage() {
        openPage(5);
        // The click toggles the box, so clicking it when it is already checked would turn the
        // preview off.
        if (!window.isChecked(QStringLiteral("chkUseSeiriPrev")))
            click(QStringLiteral("chkUseSeiriPrev"));
    }
    // "..." answered with `file`, or cancelled when it is empty.
    void choose(const QString& file) {
        // The driver runs while the dialog is open. It notes the title and filters there because
        // choose() has no hold on the dialog once the click has returned.
        ModalDialog::setDriver([this, file](QDialog& dialog) {
            // A cast to a reference throws when some other dialog turns up, so a wrong dialog
            // fails the test instead of being answered.
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            dialogTitle = files.windowTitle();
            dialogFilters = files.nameFilters();
            if (file.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(file);
            return int(QDialog::Accepted);
        });
        click(QStringLiteral("Command1"));
    }
    QStringList properties() const {
        QStringList lines;
        auto* list = qobject_cast<QListWidget*>(window.control(QStringLiteral("List1")));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    QStringList companyNames() const {
        QStringList names;
        for (int i = 0; i < companies.count(); ++i)
            names << companies.itemText(i);
        return names;
    }
    QString path() const { return OptionsDialogProbe(window).pluginFile(); }
    QString remarks() const { return window.text(QStringLiteral("txtPlginComment")); }

    TempDir dir;
    QComboBox companies;
    // One entry per resize, in order. A size of 1 after two choices therefore means that the
    // second one left the preview alone.
    std::vector<QSize> sizes;
    std::vector<MessageBox::Request> requests;
    // Declared after the members its callbacks use, so it is destroyed before them. It is optional
    // because it can only be built in SetUp().
    std::optional<PluginPage> page;
    QString dialogTitle;
    QStringList dialogFilters;
};

TEST_F(PluginPageTest, UsingThePreviewShowsAndEnablesBothFramesAndNotUsingHidesThem) {
    // Opens the page without openPluginPage(), which would already have checked the box. The loop
    // counts on it starting unchecked: the first click must show the frames and the second hide
    // them.
    openPage(5);
    for (bool on : {true, false}) {
        click(QStringLiteral("chkUseSeiriPrev"));
        for (const QString& frame : {QStringLiteral("Frame10"), QStringLiteral("Frame7")}) {
            EXPECT_EQ(OptionsDialogProbe(window).isControlVisible(frame), on)
                << frame.toStdString();
            EXPECT_EQ(OptionsDialogProbe(window).isControlEnabled(frame), on)
                << frame.toStdString();
        }
    }
}

// One plug-in file and what the page must make of it. `lines` is compared as a whole, so the order
// and the exact wording count.
struct ChoiceCase {
    std::string name;
    QByteArray file;
    QStringList lines;
    QStringList companies;
    QSize size;
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PluginChoice : public PluginPageTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PluginChoice, FillsThePathListRemarksCompaniesAndPreviewSize) {
    const ChoiceCase& c = GetParam();
    const QString file = dir.write(QStringLiteral("ticket.4SP"), c.file);
    // A company from an earlier plug-in is put in first. The expected names leave it out, which
    // shows that choosing a file replaces the list instead of adding to it, even when the new file
    // names no companies.
    companies.addItem(QStringLiteral("前の会社"));
    openPluginPage();
    choose(file);
    EXPECT_EQ(dialogTitle, QStringLiteral("プラグインの選択"));
    EXPECT_EQ(dialogFilters, QStringList{QStringLiteral("整理券プラグイン(*.4SP)")});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(path(), file);
    EXPECT_EQ(properties(), c.lines);
    EXPECT_EQ(companyNames(), c.companies);
    // Comparing the whole vector also proves that the preview was sized exactly once.
    EXPECT_EQ(sizes, std::vector<QSize>{c.size});
}

// The second file allows barcodes, which adds four lines to the usual six: the count, the route
// style, the route range and the stop range. RouteRangeMax 999 must show as 1 ～ 999, although the
// file gives only the upper end.
INSTANTIATE_TEST_SUITE_P(
    Plugins, PluginChoice,
    ::testing::Values(
        ChoiceCase{
            "NoBarcodesSixLinesWithCompanies",
            twoCompanies,
            {QStringLiteral("日付の印字 ---> 可能"), QStringLiteral("時刻の印字 ---> 不可"),
             QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 不可"),
             QStringLiteral("バーコード印字 ---> 不可"), QStringLiteral("社名切り替え:---> 可能")},
            {QStringLiteral("みなと交通"), QStringLiteral("やまびこバス")},
            QSize(200, 90)},
        ChoiceCase{
            "ThreeBarcodesTenLinesWithoutCompanies",
            pluginText(R"("CanPrintTime": true, "CanPrintRoute": true,
                                 "CanPrintStopName": true, "CanPrintBarcode": true,
                                 "BarcodeCount": 3, "RouteRangeMax": 999,
                                 "StopRangeFrom": 1, "StopRangeTo": 99, )"),
            {QStringLiteral("日付の印字 ---> 不可"), QStringLiteral("時刻の印字 ---> 可能"),
             QStringLiteral("系統番号の印字 ---> 可能"), QStringLiteral("停名の印字 ---> 可能"),
             QStringLiteral("バーコード印字 ---> 可能"), QStringLiteral("バーコード本数 ---> 3"),
             QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"),
             QStringLiteral("設定可能な系統範囲 ---> 1 ～ 999"),
             QStringLiteral("停留所認識範囲 ---> 1 ～ 99"),
             QStringLiteral("社名切り替え:---> 不可")},
            {},
            QSize(180, 80)}),
    CaseName());

TEST_F(PluginPageTest, ChoosingAPluginShowsItsRemarksLineByLine) {
    openPluginPage();
    choose(dir.write(QStringLiteral("ticket.4SP"), twoCompanies));
    EXPECT_EQ(remarks(), QStringLiteral("一行目\n二行目"));
}

struct BadFile {
    std::string name;
    QByteArray bytes;
};

class RefusedPlugin : public PluginPageTest, public ::testing::WithParamInterface<BadFile> {};

// The previous plug-in stays on the page, yet the company list has been
// emptied and stays empty; the preview keeps its size.
TEST_P(RefusedPlugin, ShowsTheLoadErrorKeepsThePreviousPluginAndEmptiesTheCompanies) {
    openPluginPage();
    const QString good = dir.write(QStringLiteral("good.4SP"), twoCompanies);
    choose(good);
    // Taken after the good file has loaded, so the later comparison shows that the refused file
    // changed neither the list nor the remarks.
    const QStringList lines = properties();
    const QString goodRemarks = remarks();
    // Without two companies at this point, the count of 0 at the end would prove nothing.
    ASSERT_EQ(companies.count(), 2);

    choose(dir.write(QStringLiteral("bad.4SP"), GetParam().bytes));
    // Stops the test here if there is no message, since the next lines index the first entry.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("プラグインロードエラー"));
    EXPECT_EQ(requests[0].text,
              QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    EXPECT_EQ(requests[0].icon, MessageBox::Icon::Critical);
    EXPECT_EQ(requests[0].buttons, MessageBox::Buttons::Ok);
    EXPECT_EQ(requests[0].owner, &window);
    EXPECT_EQ(path(), good);
    EXPECT_EQ(properties(), lines);
    EXPECT_EQ(remarks(), goodRemarks);
    EXPECT_EQ(companies.count(), 0);
    EXPECT_EQ(sizes.size(), 1u);
}

// The last three start from pluginText(), so one change makes each of them unusable. The
// replacements rely on the exact text "elements": [] at its end; if that changed, nothing would be
// replaced and the file would load. In NotJson the space after \x90 ends the hex escape.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, RefusedPlugin,
    ::testing::Values(BadFile{"Empty", ""}, BadFile{"NotJson", "MZ\x90 not a plug-in"},
                      BadFile{"WrongSignature",
                              R"({"signature": "other", "InfoHeader": 1, "PreviewWidth": 10,
                    "PreviewHeight": 10, "elements": []})"},
                      BadFile{"PictureTooWide", pluginText("", 4097, 80)},
                      BadFile{
                          "UnknownSymbology",
                          pluginText("").replace(
                              R"("elements": [])",
                              R"("elements": [{"type": "barcode", "symbology": "NOPE", "data": "1",
                                     "x": 0, "y": 0, "width": 9, "height": 9}])")},
                      BadFile{"ElementNotAnObject",
                              pluginText("").replace(R"("elements": [])", R"("elements": [42])")}),
    CaseName());

TEST_F(PluginPageTest, CancellingTheChoiceChangesNothingNotEvenTheCompanies) {
    openPluginPage();
    const QString good = dir.write(QStringLiteral("good.4SP"), twoCompanies);
    choose(good);
    const QStringList lines = properties();
    // An empty name makes the driver reject the dialog. Compared with a refused file, which does
    // empty the company list, this shows that the emptying waits until a file has really been
    // picked.
    choose(QString());
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(path(), good);
    EXPECT_EQ(properties(), lines);
    EXPECT_EQ(companyNames(),
              (QStringList{QStringLiteral("みなと交通"), QStringLiteral("やまびこバス")}));
    EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(PluginPageTest, ClearEmptiesPathListAndRemarksButKeepsCompaniesAndSize) {
    openPluginPage();
    choose(dir.write(QStringLiteral("good.4SP"), twoCompanies));
    click(QStringLiteral("Command11"));
    EXPECT_TRUE(path().isEmpty());
    EXPECT_TRUE(properties().isEmpty());
    EXPECT_TRUE(remarks().isEmpty());
    // The two companies and the single resize come from the file chosen above; clearing the page
    // takes back neither.
    EXPECT_EQ(companies.count(), 2);
    EXPECT_EQ(sizes.size(), 1u);
}

// At the settings load a plug-in that no longer loads must not stop the
// start with a box, and the saved path stays where it was.
TEST_F(PluginPageTest, LoadPluginRefusesSilentlyAndLeavesThePage) {
    window.setText(QStringLiteral("txtSeiriPlgDir"), QStringLiteral("/saved/ticket.4SP"));
    companies.addItem(QStringLiteral("前の会社"));
    // Three ways to fail, each returning 0: no path, valid JSON without the plug-in keys, and a
    // file that does not exist.
    EXPECT_EQ(page->loadPlugin(QString()), 0);
    EXPECT_EQ(page->loadPlugin(dir.write(QStringLiteral("bad.4SP"), "{}")), 0);
    EXPECT_EQ(page->loadPlugin(dir.filePath(QStringLiteral("missing.4SP"))), 0);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(path(), QStringLiteral("/saved/ticket.4SP"));
    EXPECT_TRUE(properties().isEmpty());
    // Unlike a refused choice, a refused loadPlugin() leaves the companies alone.
    EXPECT_EQ(companies.count(), 1);
    EXPECT_TRUE(sizes.empty());
}

TEST_F(PluginPageTest, LoadPluginLeavesThePathAndAddsToTheCompanies) {
    const QString file = dir.write(QStringLiteral("good.4SP"), twoCompanies);
    companies.addItem(QStringLiteral("前の会社"));
    // Loading directly fills the list but does not write the path, which the caller must set
    // itself. The companies are appended, so the one already there and the two from the file make
    // 3.
    EXPECT_NE(page->loadPlugin(file), 0);
    EXPECT_TRUE(path().isEmpty());
    EXPECT_EQ(properties().size(), 6);
    EXPECT_EQ(companies.count(), 3);
}

TEST_F(PluginPageTest, FixedDateIsShownAsYearSlashTwoDigitMonthSlashTwoDigitDay) {
    openPluginPage();
    QDate opened;
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& dates = dynamic_cast<DateDialog&>(dialog);
        // Read before the date is changed, because this is the date the dialog opened with.
        opened = dates.selectedDate();
        dates.setSelectedDate(QDate(2024, 5, 3));
        return int(QDialog::Accepted);
    });
    // Pins today to 2024-12-31, so the opening date can be checked exactly. It stays in scope for
    // both clicks.
    const FixedClock clock(FixedClock::lastSecondOf2024());
    click(QStringLiteral("Command7"));
    EXPECT_EQ(OptionsDialogProbe(window).fixedDate(), QStringLiteral("2024/05/03"));
    EXPECT_EQ(opened, QDate(2024, 12, 31)); // the record handed over is zeroed

    // The second dialog gets a new date and is then cancelled, so the field must still show the
    // date accepted before.
    ModalDialog::setDriver([](QDialog& dialog) {
        dynamic_cast<DateDialog&>(dialog).setSelectedDate(QDate(2030, 12, 31));
        return int(QDialog::Rejected);
    });
    click(QStringLiteral("Command7"));
    EXPECT_EQ(OptionsDialogProbe(window).fixedDate(), QStringLiteral("2024/05/03"));
}

} // namespace

// The options window makes a page's controls only when the page is first
// shown: what the operator sees, types and tabs through is the same as in a
// window made whole, and the fields of pages never shown stay as they were.

#include "DescribedOptions.h"
#include "UserInput.h"
#include "platform/ui/WidgetHelpers.h"
#include "settings/core/OptionDefaults.h"
#include "settings/core/OptionFields.h"
#include "settings/ui/OptionDesign.h"
#include "settings/ui/OptionsDialog.h"
#include "settings/ui/PanelPicturePage.h"
#include "settings/ui/PluginPage.h"
#include "support/OptionsDialogProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

using WidgetHelpers::arrayName;

namespace {

// The first control of each page, made with its page only.
const char* const controlOfPage[OptionDesign::pageCount] = {
    "Text2[0]",          "Check1",          "Command8[0]", "Command9[0]",
    "txtSelectSound[0]", "chkUseSeiriPrev", "chkStopChime"};

// Options unlike the window's first state on every page, so that a page
// showing its design instead of the model would be seen.
Options unlikeTheDesign() {
    Options options = OptionDefaults::design();
    options.folders.fareData = QStringLiteral("/運賃/データ");
    options.panelPictures.automatic = false;
    options.infoDigits.rowNumber.shown = true;
    options.stopName.bold = true;
    options.english.enabled = true;
    options.ticket.previewInUse = true;
    options.stopRequest.chime = false;
    return options;
}

void openPage(QWidget& window, int page) {
    auto* selector = window.findChild<QAbstractButton*>(arrayName("Option1", page));
    ASSERT_NE(selector, nullptr);
    UserInput::click(selector);
}

TEST(OptionPagesOnDemand, EachPageIsMadeWhenFirstShownAndNoneBefore) {
    Options model = unlikeTheDesign();
    OptionsDialog window(model);
    UserInput::showWindow(&window);
    for (int page = 1; page < OptionDesign::pageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(window.isMade(QString::fromLatin1(controlOfPage[page - 1])));
        EXPECT_FALSE(window.isMade(QString::fromLatin1(controlOfPage[page])));
        openPage(window, page);
        EXPECT_TRUE(window.isMade(QString::fromLatin1(controlOfPage[page])));
        if (page + 1 < OptionDesign::pageCount) {
            EXPECT_FALSE(window.isMade(QString::fromLatin1(controlOfPage[page + 1])));
        }
    }
}

// A page made late shows the model as it stands then, with what its boxes
// enable, exactly as a page made with the window.
TEST(OptionPagesOnDemand, APageMadeLateShowsTheModelAndItsHandlersFollowIt) {
    Options model = unlikeTheDesign();
    OptionsDialog window(model);
    PanelPicturePage::connect(window);
    PluginPage plugins(window, PluginPage::Panel{});
    UserInput::showWindow(&window);
    model.infoDigits.rowNumber.shown = false; // written without the window
    window.showModel();
    openPage(window, 2);
    const OptionsDialogProbe probe(window);
    EXPECT_FALSE(window.isChecked(QStringLiteral("Check3[0]")));
    EXPECT_FALSE(probe.isControlEnabled(QStringLiteral("Combo4[0]")));
    openPage(window, 1);
    EXPECT_TRUE(probe.isControlVisible(QStringLiteral("Frame6[0]"))); // not automatic
    openPage(window, 3);
    EXPECT_TRUE(window.isChecked(QStringLiteral("Check4")));
    EXPECT_TRUE(probe.isControlEnabled(QStringLiteral("cboEnglishSwitch")));
    openPage(window, 5);
    EXPECT_TRUE(probe.isControlVisible(QStringLiteral("Frame10")));
    openPage(window, 6);
    EXPECT_FALSE(probe.isControlEnabled(QStringLiteral("txtStopChime")));
}

// The window over options unlike its design, shown, counting what OK confirms.
class ShownOverOptions : public ::testing::Test {
protected:
    void SetUp() override {
        window.setConfirmHook([this] { ++confirmed; });
        UserInput::showWindow(&window);
    }

    Options model = unlikeTheDesign();
    const Options before = model;
    OptionsDialog window{model};
    int confirmed = 0;
};

// This window has no Cancel: "OK" is its only way out. Escape and the window
// manager's close leave it open on the page in front, nothing confirmed, and
// every field the operator did not touch as it was, made or not.
TEST_F(ShownOverOptions, AChangeOnPageThreeThenPageFiveThenEscapeConfirmsNothing) {
    openPage(window, 3);
    UserInput::click(window.control(QStringLiteral("Check4")), QPoint(7, 8));
    ASSERT_FALSE(model.stopName.bold);
    openPage(window, 5);
    QTest::keyClick(&window, Qt::Key_Escape);
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(OptionsDialogProbe(window).currentPage(), 5);
    Options expected = before;
    expected.stopName.bold = false; // the one change, held for OK
    EXPECT_EQ(describedOptions(model), describedOptions(expected));
    openPage(window, 3);
    EXPECT_FALSE(window.isChecked(QStringLiteral("Check4")));
}

// OK after the first page alone keeps every field of the others as it was,
// also values a page would have shown differently had it been made.
TEST_F(ShownOverOptions, OkAfterTheFirstPageKeepsEveryOtherPagesFields) {
    UserInput::click(window.control(QStringLiteral("Command4")));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(describedOptions(model), describedOptions(before));
    for (int page = 1; page < OptionDesign::pageCount; ++page)
        EXPECT_FALSE(window.isMade(QString::fromLatin1(controlOfPage[page]))) << page;
}

// ---- the order of Tab ---------------------------------------------------------

// The page of a control inside the window's page stack, or -1 outside it.
int pageOf(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name.startsWith(QLatin1String("Frame1[")))
            return name.mid(7, 1).toInt();
    }
    return -1;
}

// The focus chain as Tab follows it on `page`, from the window: the page
// selector, the page's own controls and "OK" (the other pages are hidden).
QString tabOrder(QWidget& window, int page) {
    QStringList order;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        const int at = pageOf(w);
        // Whatever can take the focus: Tab skips the selector buttons not
        // pressed, but which those are is the window's state, not its order.
        if (w->focusPolicy() != Qt::NoFocus && (at == page || at == -1))
            order << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    }
    return order.join(QLatin1Char(' '));
}

struct TabCase {
    const char* name;
    int page;
    // Pages made before it, in this order.
    std::vector<int> madeBefore;
};

class PageTabOrder : public ::testing::TestWithParam<TabCase> {};

TEST_P(PageTabOrder, IsTheWholeWindowsWhateverPagesWereMadeBefore) {
    QDialog whole;
    OptionDesign::build(&whole);
    Options model = unlikeTheDesign();
    OptionsDialog window(model);
    UserInput::showWindow(&window);
    for (int page : GetParam().madeBefore)
        openPage(window, page);
    openPage(window, GetParam().page);
    const QString expected = tabOrder(whole, GetParam().page);
    // From the page's selector button into the page, "OK" last.
    EXPECT_TRUE(expected.contains(arrayName("Option1", GetParam().page) + QLatin1Char(' ') +
                                  QString::fromLatin1(controlOfPage[GetParam().page])))
        << expected.toStdString();
    EXPECT_TRUE(expected.endsWith(QLatin1String(" Command4")));
    EXPECT_EQ(tabOrder(window, GetParam().page).toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTabOrder,
    ::testing::Values(TabCase{"FirstPage", 0, {}}, TabCase{"FirstPageAfterTheLast", 0, {6}},
                      TabCase{"PanelPage", 1, {}}, TabCase{"DigitPageAfterLaterOnes", 2, {6, 4}},
                      TabCase{"StopNamePage", 3, {}}, TabCase{"SoundPageAfterAll", 4, {6, 5, 3}},
                      TabCase{"PreviewPage", 5, {}}, TabCase{"LastPage", 6, {1, 2}}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return info.param.name; });

// Tab pressed on a page made late goes from its selector button through the
// page's controls in the whole window's order, and on to "OK" (the buttons
// of the pages not in front take no Tab).
TEST(OptionPagesOnDemand, TabWalksAPageMadeLateInTheWholeWindowsOrder) {
    QDialog whole;
    OptionDesign::build(&whole);
    Options model = OptionDefaults::design();
    OptionsDialog window(model);
    UserInput::showWindow(&window);
    window.activateWindow();
    openPage(window, 6);
    openPage(window, 3);
    window.control(QStringLiteral("Option1[3]"))->setFocus();
    QStringList walked;
    for (int step = 0; step < 40; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        if (now->objectName() == QLatin1String("Command4"))
            break;
        walked << now->objectName();
    }
    QStringList expected;
    for (const QString& name : tabOrder(whole, 3).split(QLatin1Char(' '))) {
        QWidget* control = window.findChild<QWidget*>(name);
        if (control && pageOf(control) == 3 && control->isEnabled())
            expected << name;
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(walked.join(QLatin1Char(' ')).toStdString(),
              expected.join(QLatin1Char(' ')).toStdString());
}

} // namespace

/*
 * Drives the control panel with simulated clicks and key presses and checks the ticket picture
 * drawn for route 12. The fixture's helpers load a plug-in, set the route and step to the next
 * stop; the panel draws into the picture, and the tests compare its pixels with a ticket drawn by
 * the same plug-in outside the panel. Options have to be set before the route, since setting the
 * route already draws the first ticket. A pinned clock keeps the tests that print today's date
 * repeatable.
 */
#include "PanelFixture.h"

#include "panel/ui/PreviewPicture.h"
#include "platform/ui/Units.h"
#include "platform/ui/WidgetHelpers.h"
#include "settings/ui/PluginPage.h"
#include "ticket/ui/TicketPluginHost.h"

#include "support/CaseName.h"
#include "support/FixedClock.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using WidgetHelpers::arrayName;

const QString plainSample = QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/plain.4SP");
const QString barcodeSample = QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/barcode.4SP");

// The second stop of sample route 12.
const QString secondStop = QStringLiteral("市役所前");

// The control panel with route 12 and a ticket plug-in loaded as the
// settings file would load it.
class TicketPreview : public PanelFixture {
protected:
    PreviewPicture& picture() { return *panel().ticketPreview(); }
    QComboBox& companies() { return *panel().companyList(); }

    // Sets the in-use box and the path, then loads the plug-in, which also fills the company list
    // and sizes the picture. A return of 0 from loadPlugin counts as failure; the ASSERT then ends
    // this helper alone, so the calling test runs on, already marked as failed.
    void usePlugin(const QString& file, bool inUse = true) {
        options().setChecked(QStringLiteral("chkUseSeiriPrev"), inUse);
        options().setText(QStringLiteral("txtSeiriPlgDir"), file);
        ASSERT_NE(windows->pluginPage().loadPlugin(file), 0);
    }
    // Leaves the run at the first stop with its ticket drawn. Text collected in boxes on the way
    // ends the helper and is printed with the failure.
    void setRoute12() {
        pressKeys({KeypadEntry::routeKey, 1, 2});
        QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    }
    void stepForward() { QTest::mouseClick(panel().stepButton(1), Qt::LeftButton); }

    // The ticket as the plug-in draws it on its own, for comparison.
    QImage reference(const QString& file, const QString& stop, const QString& date, qint16 ticket,
                     qint16 company, const QString& time = QString()) {
        // Takes the size of the current picture, so the plug-in has to be loaded first or the
        // sizes will not match. The format matters too, because QImage treats images of different
        // formats as unequal. The ticket number is passed for two arguments, and a company of -1
        // stands for none chosen.
        QImage image(picture().image().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        TicketPluginHost::drawTicket(file, &image, stop, date, time, 12, ticket, ticket, company);
        return image;
    }
    // What a person sees of the picture on the opened panel.
    QImage seenPicture() {
        // Cuts the picture's rectangle out of a grab of the whole panel, so a picture that is
        // covered or outside the panel is noticed here, though image() would not show it. Open the
        // preview first: the closed panel is 359 pixels wide and the picture starts at 361, so the
        // copy would come back black.
        return panel()
            .grab()
            .toImage()
            .copy(picture().geometry())
            .convertToFormat(QImage::Format_RGB32);
    }
};

// Stops at the first pixel that is not opaque white. An image without pixels counts as white.
bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// At 15 twips to the pixel, 5385 twips give 359 pixels and 9000 give 600. The picture starts at
// 5415 / 15 = 361, just beyond the closed panel's edge, so narrowing the panel is enough to hide
// it.
TEST_F(TicketPreview, ToggleWidensToNineThousandTwipsAndBackWithItsCaptions) {
    QPushButton* toggle = panel().previewToggle();
    EXPECT_EQ(panel().width(), Units::twipsToPixels(5385));
    EXPECT_EQ(toggle->text(), QStringLiteral(">>"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(panel().width(), 600);
    EXPECT_EQ(toggle->text(), QStringLiteral("<<"));
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    EXPECT_TRUE(panel().rect().contains(picture().geometry()));
    EXPECT_TRUE(panel().rect().contains(companies().geometry()));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(panel().width(), 359);
    EXPECT_EQ(toggle->text(), QStringLiteral(">>"));
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("整理券プレビューを開きます"));
    EXPECT_FALSE(panel().rect().intersects(picture().geometry()));
}

// The state comes from the panel itself and differs in the preview flag alone. Showing it has to
// bring width and caption along with the flag, without a click on the button.
TEST_F(TicketPreview, RestoredPanelStateReopensThePreview) {
    ControlPanel::PanelState info = panel().panelState();
    info.preview = true;
    panel().showPanelState(info);
    EXPECT_EQ(panel().width(), 600);
    EXPECT_EQ(panel().previewToggle()->text(), QStringLiteral("<<"));
    EXPECT_TRUE(panel().panelState().preview);
}

// The design rectangle comes to 220 x 93 pixels at 361, 26. Loading the barcode sample must change
// the widget and its image together, or the ticket would be drawn at one size and shown at
// another.
TEST_F(TicketPreview, PictureStartsWhiteAtItsDesignPlaceAndTakesThePluginsSize) {
    EXPECT_EQ(picture().geometry(), Units::twipsRect(5415, 390, 3300, 1395));
    EXPECT_TRUE(allWhite(picture().image()));
    usePlugin(barcodeSample);
    EXPECT_EQ(picture().size(), QSize(220, 120));
    EXPECT_EQ(picture().image().size(), QSize(220, 120));
}

// A drawing left from before must go at the next stop, and with the preview
// not in use nothing new may be drawn.
TEST_F(TicketPreview, NotInUseEveryStopLeavesThePictureWhite) {
    usePlugin(plainSample, false);
    setRoute12();
    picture().surface().fill(Qt::black);
    stepForward();
    EXPECT_TRUE(allWhite(picture().image()));
    // The image could be white while the widget still showed old paint, so the opened panel is
    // looked at as well.
    QTest::mouseClick(panel().previewToggle(), Qt::LeftButton);
    EXPECT_TRUE(allWhite(seenPicture()));
}

TEST_F(TicketPreview, EachStopDrawsItsOwnTicketWhereThePersonSeesIt) {
    usePlugin(plainSample);
    // Index 2 selects the fixed date in Label10, which keeps the expected ticket independent of
    // the clock.
    options().setChecked(arrayName("Option4", 2), true);
    options().setText(QStringLiteral("Label10"), QStringLiteral("2024/05/03"));
    setRoute12();
    const QString date = QStringLiteral("2024/05/03");
    EXPECT_EQ(picture().image(), reference(plainSample, QStringLiteral("駅前"), date, 1, -1));
    stepForward();
    const QImage second = reference(plainSample, secondStop, date, 2, -1);
    EXPECT_EQ(picture().image(), second);
    // Shows that the two stops give different tickets; otherwise the comparison for the second
    // stop would hold even if nothing had been redrawn.
    EXPECT_NE(second, reference(plainSample, QStringLiteral("駅前"), date, 1, -1));
    QTest::mouseClick(panel().previewToggle(), Qt::LeftButton);
    EXPECT_EQ(seenPicture(), second);
}

struct DateCase {
    std::string name;
    int option;
    QString expected; // empty: today as the system hands it over
};

class TicketDateChoice : public TicketPreview, public ::testing::WithParamInterface<DateCase> {};

// The old date is put in after the route is set, and the step to the second stop shows what
// becomes of it. Option 0 replaces it with today, 12-31-2024; option 1 prints 01-02-2020 as it
// stands; option 2 passes over it and prints the 2024/05/03 of Label10.
TEST_P(TicketDateChoice, ThePluginGetsTheDateOfTheChosenOption) {
    const DateCase& c = GetParam();
    const FixedClock clock(FixedClock::lastSecondOf2024());
    usePlugin(plainSample);
    options().setChecked(arrayName("Option4", c.option), true);
    options().setText(QStringLiteral("Label10"), QStringLiteral("2024/05/03"));
    setRoute12();
    run().ticketDate = QStringLiteral("01-02-2020"); // as if set on an earlier day
    stepForward();
    const QString date = c.expected.isEmpty() ? QStringLiteral("12-31-2024") : c.expected;
    EXPECT_EQ(picture().image(), reference(plainSample, secondStop, date, 2, -1));
}

INSTANTIATE_TEST_SUITE_P(Choices, TicketDateChoice,
                         ::testing::Values(DateCase{"TodayAtEveryStop", 0, QString()},
                                           DateCase{"KeptFromRouteSetting", 1,
                                                    QStringLiteral("01-02-2020")},
                                           DateCase{"FixedDate", 2, QStringLiteral("2024/05/03")}),
                         CaseName());

// The barcode sample prints the company across its top band, above
// anything that changes with the time.
TEST_F(TicketPreview, TheChosenCompanyGoesOnTheTicketAndNoneLeavesItBlank) {
    usePlugin(barcodeSample);
    ASSERT_EQ(companies().count(), 2);
    // Rows 0 to 18 over the full width. The reference is drawn without a time, so the rest of the
    // ticket may differ from the panel's.
    const QRect band(0, 0, 220, 19);
    const FixedClock clock(FixedClock::lastSecondOf2024());
    const QString date = QStringLiteral("12-31-2024");
    setRoute12();
    for (int company : {1, -1}) {
        companies().setCurrentIndex(company);
        stepForward();
        const QImage seen = picture().image().copy(band);
        EXPECT_EQ(seen, reference(barcodeSample, secondStop, date, 2, qint16(company)).copy(band))
            << "company " << company;
        // Company 0 has to look different, or the check above would also pass on a band that
        // ignores the company.
        EXPECT_NE(seen, reference(barcodeSample, secondStop, date, 2, 0).copy(band))
            << "company " << company;
        // Goes back to the first stop, so that the next round's step lands on the second stop
        // again and ticket number 2 still matches.
        QTest::mouseClick(panel().stepButton(0), Qt::LeftButton);
    }
}

// Loading a plug-in fills the company list without choosing from it; the
// ticket carries no company until the operator picks one, also after the
// list is filled again.
TEST_F(TicketPreview, NoCompanyIsChosenUntilTheOperatorPicksOne) {
    usePlugin(barcodeSample);
    ASSERT_EQ(companies().count(), 2);
    EXPECT_EQ(companies().currentIndex(), -1);
    const QRect band(0, 0, 220, 19);
    const FixedClock clock(FixedClock::lastSecondOf2024());
    const QString date = QStringLiteral("12-31-2024");
    setRoute12();
    stepForward();
    EXPECT_EQ(picture().image().copy(band),
              reference(barcodeSample, secondStop, date, 2, -1).copy(band));

    // An entry is selected before the list is emptied, so a choice carried over into the new list
    // would show. A combo box without placeholder text selects its first item by itself when
    // filled from empty, which makes the -1 worth checking after the second load too.
    companies().setCurrentIndex(1);
    companies().clear();
    usePlugin(barcodeSample);
    EXPECT_EQ(companies().currentIndex(), -1);
}

TEST_F(TicketPreview, ClearedPluginPathDrawsNothing) {
    usePlugin(plainSample);
    // The path is cleared after the plug-in has loaded: drawing goes by the option's text at the
    // time of the stop, not by what was loaded before.
    options().setText(QStringLiteral("txtSeiriPlgDir"), QString());
    setRoute12();
    EXPECT_TRUE(allWhite(picture().image()));
}

TEST_F(TicketPreview, RightClickOffersCopyWhichPutsThePictureOnTheClipboard) {
    usePlugin(barcodeSample);
    setRoute12();
    QTest::mouseClick(panel().previewToggle(), Qt::LeftButton);
    // The left press comes first, while no menu is up, to show that it opens none. Presses are
    // sent instead of clicks because the menu is expected on the press itself.
    QTest::mousePress(&picture(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(panel().previewMenu()->isVisible());
    QTest::mousePress(&picture(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(panel().previewMenu()->isVisible());
    const QList<QAction*> items = panel().previewMenu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), QStringLiteral("コピー(&C)"));
    // Text placed here beforehand shows that copying replaces the whole clipboard: at the end it
    // holds the picture and no text.
    QGuiApplication::clipboard()->setText(QStringLiteral("older"));
    items[0]->trigger();
    // Triggering the action directly does not close the popup, so it is hidden by hand.
    panel().previewMenu()->hide();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(220, 120));
    // The clipboard may hand the picture back in another pixel format, which would make the
    // comparison fail.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), picture().image());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

} // namespace

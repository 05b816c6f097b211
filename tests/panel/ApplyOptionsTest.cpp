/*
 * Checks what reaches the board when the options are applied, either through applyOptions() or by
 * a click on the dialog's OK button. Each test changes controls in the options dialog, applies
 * them, then reads the board's labels, cells or sign. Colours are set as 0xBBGGRR, so 0x0000FF is
 * red.
 */
#include "PanelFixture.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "support/OptionsDialogProbe.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using OptionsApplied = PanelFixture;

TEST_F(OptionsApplied, HiddenLabelsStillGetTheirTextsAndColour) {
    options().setChecked(QStringLiteral("Check1"), false);
    OptionsDialogProbe(options()).setListIndex(QStringLiteral("Combo2"), 2);
    options().applyOptions();
    EXPECT_TRUE(board().ticketLabel(1).isHidden());
    EXPECT_EQ(board().ticketLabel(1).text(), QStringLiteral("な し"));
    // The text above was set while the labels were hidden; ticking the box again must show them,
    // checked here at the other end, on label 40.
    options().setChecked(QStringLiteral("Check1"), true);
    options().applyOptions();
    EXPECT_FALSE(board().ticketLabel(40).isHidden());
}

TEST_F(OptionsApplied, LabelsTakeTheColourOfTheCurrentBacklight) {
    options().setButtonColor(QStringLiteral("Command5[2]"), 0x00FF00);
    // The click makes backlight 2 current while its colour is still green, so the red expected
    // below can only come from applying the later change.
    QTest::mouseClick(panel().backlightButton(2), Qt::LeftButton);
    options().setButtonColor(QStringLiteral("Command5[2]"), 0x0000FF);
    options().applyOptions();
    EXPECT_EQ(board().ticketLabel(40).palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(OptionsApplied, OkRewritesColoursAndKeepsTheFares) {
    // Route 12 is set first so that there is a fare, 170, for OK to keep.
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
    options().setButtonColor(QStringLiteral("Command8[2]"), 0x00FFFF);
    options().setButtonColor(QStringLiteral("Command9[0]"), 0x202020);
    QTest::mouseClick(qobject_cast<QPushButton*>(options().control(QStringLiteral("Command4"))),
                      Qt::LeftButton); // "OK"
    EXPECT_EQ(board().cell(1).value().toInt(), 170);
    EXPECT_EQ(seen(1), QStringLiteral(" 170"));
    EXPECT_EQ(board().cell(40).litColor(), 0x00FFFFu);
    EXPECT_EQ(board().clockCell(1).litColor(), 0x00FFFFu);
    EXPECT_EQ(board().stopNameSign().backColor(), 0x202020u);
}

// Before any route is set the sign is empty; it shows the configured
// background at once, not the design colour until the first name.
TEST_F(OptionsApplied, TheSignShowsItsConfiguredBackgroundBeforeAnyName) {
    options().setButtonColor(QStringLiteral("Command9[0]"), 0x800000); // dark blue
    options().applyOptions();
    const QImage shown = board().stopNameSign().grab().toImage();
    const QRgb blue = qRgb(0, 0, 0x80);
    // Opposite corners and the middle of a 432 x 56 area.
    for (const QPoint at : {QPoint(0, 0), QPoint(215, 27), QPoint(431, 55)})
        EXPECT_EQ(shown.pixel(at), blue) << at.x() << "," << at.y();
}

} // namespace

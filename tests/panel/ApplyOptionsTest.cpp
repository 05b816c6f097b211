#include "PanelFixture.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using SetProp = PanelFixture;

TEST_F(SetProp, HiddenLabelsStillGetTheirTextsAndColour) {
    options().setChecked(QStringLiteral("Check1"), false);
    options().setListIndex(QStringLiteral("Combo2"), 2);
    options().SetProp();
    EXPECT_TRUE(board().lblSeiriNum(1).isHidden());
    EXPECT_EQ(board().lblSeiriNum(1).text(), QStringLiteral("な し"));
    options().setChecked(QStringLiteral("Check1"), true);
    options().SetProp();
    EXPECT_FALSE(board().lblSeiriNum(40).isHidden());
}

TEST_F(SetProp, LabelsTakeTheColourOfTheCurrentBacklight) {
    options().setButtonColor(QStringLiteral("Command5[2]"), 0x00FF00);
    QTest::mouseClick(panel().Option4(2), Qt::LeftButton);
    options().setButtonColor(QStringLiteral("Command5[2]"), 0x0000FF);
    options().SetProp();
    EXPECT_EQ(board().lblSeiriNum(40).palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(SetProp, OkRewritesColoursAndKeepsTheFares) {
    pressKeys({KeypadEntry::routeKey, 1, 2});
    QTest::mouseClick(panel().Command1(1), Qt::LeftButton);
    options().setButtonColor(QStringLiteral("Command8[2]"), 0x00FFFF);
    options().setButtonColor(QStringLiteral("Command9[0]"), 0x202020);
    QTest::mouseClick(qobject_cast<QPushButton*>(options().control(QStringLiteral("Command4"))),
                      Qt::LeftButton); // "OK"
    EXPECT_EQ(board().Degit(1).Value().toInt(), 170);
    EXPECT_EQ(seen(1), QStringLiteral(" 170"));
    EXPECT_EQ(board().Degit(40).DegitForeColor(), 0x00FFFFu);
    EXPECT_EQ(board().TimeDegit(1).DegitForeColor(), 0x00FFFFu);
    EXPECT_EQ(board().ChimeiCtl().BackColor(), 0x202020u);
}

// Before any route is set the sign is empty; it shows the configured
// background at once, not the design colour until the first name.
TEST_F(SetProp, TheSignShowsItsConfiguredBackgroundBeforeAnyName) {
    options().setButtonColor(QStringLiteral("Command9[0]"), 0x800000); // dark blue
    options().SetProp();
    const QImage shown = board().ChimeiCtl().grab().toImage();
    const QRgb blue = qRgb(0, 0, 0x80);
    for (const QPoint at : {QPoint(0, 0), QPoint(215, 27), QPoint(431, 55)})
        EXPECT_EQ(shown.pixel(at), blue) << at.x() << "," << at.y();
}

} // namespace

/*
 * Checks the colour chooser with a driver that acts as the operator while the modal dialog would
 * run. The driver notes the current colour and the custom colours on offer, makes its changes and
 * answers; the tests then look at the caller's colour and table. Confirming returns 1 and takes
 * over both, cancelling returns 0 and takes over neither.
 */
#include "platform/ui/ColorChooser.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Units.h"

#include <QColorDialog>
#include <gtest/gtest.h>

namespace {

class ColorDialog : public ::testing::Test {
protected:
    // The slots run from 0x010203 to 0x102030 without a repeat, so a wrong order is noticed. The
    // 16 colours end at byte 63, and the marker in bytes 64 to 67 has to survive.
    void SetUp() override {
        for (int i = 0; i < CustomColorTable::colorCount; ++i)
            CustomColorTable::setColor(table, i, quint32(0x010203 * (i + 1)));
        table[64] = 0xDE;
        table[65] = 0xAD;
        table[66] = 0xBE;
        table[67] = 0xEF;
    }
    // The driver points to this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { ModalDialog::setDriver({}); }

    // The operator picks `chosen`, puts `custom` into custom slot 2 and
    // answers with `answer`; what the dialog offered is kept.
    void operate(quint32 chosen, quint32 custom, int answer) {
        // The arguments are captured by copy because the driver runs after operate has returned.
        ModalDialog::setDriver([=, this](QDialog& dialog) {
            auto& colors = dynamic_cast<QColorDialog&>(dialog);
            // What is on offer is read before the changes below, otherwise the driver would record
            // its own values.
            shownColor = Units::fromQColor(colors.currentColor());
            for (int i = 0; i < CustomColorTable::colorCount; ++i)
                offered << Units::fromQColor(QColorDialog::customColor(i));
            colors.setCurrentColor(Units::toQColor(chosen));
            QColorDialog::setCustomColor(2, Units::toQColor(custom));
            return answer;
        });
    }

    CustomColors table{};
    quint32 shownColor = 0;
    QList<quint32> offered;
};

TEST_F(ColorDialog, ConfirmingReturnsTheColourAndKeepsTheCustomColoursInTheTable) {
    operate(0x00FF8040, 0x00123456, QDialog::Accepted);
    CustomColors before = table;
    quint32 color = 0x0000FF;
    EXPECT_EQ(ColorChooser::choose(nullptr, color, table), 1);
    EXPECT_EQ(shownColor, 0x0000FFu);
    EXPECT_EQ(color, 0x00FF8040u);
    ASSERT_EQ(offered.size(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(offered[i], CustomColorTable::color(before, i)) << i;
    EXPECT_EQ(CustomColorTable::color(table, 2), 0x00123456u);
    CustomColorTable::setColor(before, 2, 0x00123456);
    EXPECT_EQ(table, before); // the rest, and the four trailing bytes, unchanged
}

TEST_F(ColorDialog, CancellingChangesNeitherColourNorTable) {
    // The driver changes the colour and custom slot 2 before it rejects, so unchanged values here
    // mean that nothing is copied back on a cancel.
    operate(0x00FF8040, 0x00123456, QDialog::Rejected);
    const CustomColors before = table;
    quint32 color = 0x00C0FFC0;
    EXPECT_EQ(ColorChooser::choose(nullptr, color, table), 0);
    EXPECT_EQ(color, 0x00C0FFC0u);
    EXPECT_EQ(table, before);
}

// Qt keeps the custom colours from one dialog to the next, so slots set by an earlier test would
// turn up here if zero entries were skipped and not written as black.
TEST_F(ColorDialog, AnAllZeroTableOffersBlackCustomColours) {
    table.fill(0);
    operate(0x00808080, 0x00000000, QDialog::Accepted);
    quint32 color = 0;
    EXPECT_EQ(ColorChooser::choose(nullptr, color, table), 1);
    EXPECT_EQ(offered, QList<quint32>(16, 0u));
    EXPECT_EQ(color, 0x00808080u);
    EXPECT_EQ(table, CustomColors{});
}

} // namespace

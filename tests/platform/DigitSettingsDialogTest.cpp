/*
 * Runs the digit settings dialog with no user present. A driver handed to ModalDialog receives the
 * dialog, reads or changes its widgets by object name, and returns the code the dialog is to end
 * with. ask gets the digit count and three references, so the tests check both its return value
 * and what became of the variables behind them.
 */
#include "platform/ui/DigitSettingsDialog.h"
#include "platform/ui/ModalDialog.h"

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test plays the user through a driver that sees the dialog as shown.
class DigitSettingsDialogTest : public ::testing::Test {
protected:
    // The driver is static state that outlives the fixture, so an empty one is put back; otherwise
    // a later test would run this test's lambda.
    void TearDown() override { ModalDialog::setDriver({}); }

    void drive(std::function<int(QDialog&)> user) { ModalDialog::setDriver(std::move(user)); }

    // The name must match the object name set in the dialog, since findChild gives null for a name
    // it does not find.
    static QSpinBox* spin(QDialog& dialog, const char* name) {
        return dialog.findChild<QSpinBox*>(QString::fromLatin1(name));
    }
    static QRadioButton* rule(QDialog& dialog, int mode) {
        return dialog.findChild<QRadioButton*>(QStringLiteral("zeroMode%1").arg(mode));
    }

    // Three different starting values, so a mix-up among the references would show.
    qint16 m_zeroMode = 1;
    qint16 m_shift = 2;
    qint16 m_fillZero = 3;
};

TEST_F(DigitSettingsDialogTest, ShowsTheDigitCountTheCurrentValuesAndTheirRanges) {
    drive([](QDialog& dialog) {
        EXPECT_FALSE(dialog.windowTitle().isEmpty());
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("digitCount"))->text(),
                  QStringLiteral("4"));
        EXPECT_TRUE(rule(dialog, 1)->isChecked());
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_GT(rule(dialog, mode)->text().size(), 4) << "zero rule " << mode;
        EXPECT_EQ(spin(dialog, "shift")->value(), 2);
        // The ranges follow the digit count of 4: the shift ends one below it at 3, the fill at 4
        // itself.
        EXPECT_EQ(spin(dialog, "shift")->maximum(), 3);
        EXPECT_EQ(spin(dialog, "fillZero")->value(), 3);
        EXPECT_EQ(spin(dialog, "fillZero")->maximum(), 4);
        EXPECT_EQ(spin(dialog, "shift")->minimum(), 0);
        EXPECT_EQ(spin(dialog, "fillZero")->minimum(), 0);
        return int(QDialog::Rejected);
    });
    DigitSettingsDialog::ask(nullptr, 4, m_zeroMode, m_shift, m_fillZero);
}

TEST_F(DigitSettingsDialogTest, OkReturnsOneAndWritesTheChoiceBack) {
    drive([](QDialog& dialog) {
        rule(dialog, 3)->click();
        // 0 and 4 are the ends of the two ranges for four digits, so both limits must come back
        // unchanged.
        spin(dialog, "shift")->setValue(0);
        spin(dialog, "fillZero")->setValue(4);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(DigitSettingsDialog::ask(nullptr, 4, m_zeroMode, m_shift, m_fillZero), 1);
    EXPECT_EQ(m_zeroMode, 3);
    EXPECT_EQ(m_shift, 0);
    EXPECT_EQ(m_fillZero, 4);
}

TEST_F(DigitSettingsDialogTest, CancelReturnsZeroAndLeavesTheValuesAsTheyCame) {
    m_shift = 9; // beyond what the dialog can show
    drive([](QDialog& dialog) {
        // Two digits allow a shift of at most 1, so the 9 is shown as 1.
        EXPECT_EQ(spin(dialog, "shift")->value(), 1);
        rule(dialog, 0)->click();
        spin(dialog, "fillZero")->setValue(0);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(DigitSettingsDialog::ask(nullptr, 2, m_zeroMode, m_shift, m_fillZero), 0);
    EXPECT_EQ(m_zeroMode, 1);
    // The limited 1 was only shown; Cancel must not write it back over the 9.
    EXPECT_EQ(m_shift, 9);
    EXPECT_EQ(m_fillZero, 3);
}

TEST_F(DigitSettingsDialogTest, OneDigitAllowsNoShift) {
    drive([](QDialog& dialog) {
        EXPECT_EQ(spin(dialog, "shift")->maximum(), 0);
        EXPECT_EQ(spin(dialog, "fillZero")->maximum(), 1);
        // Accepted with nothing touched: the starting 2 and 3 exceed the limits for one digit, so
        // the limited 0 and 1 are written back.
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(DigitSettingsDialog::ask(nullptr, 1, m_zeroMode, m_shift, m_fillZero), 1);
    EXPECT_EQ(m_shift, 0);
    EXPECT_EQ(m_fillZero, 1);
}

} // namespace

/*
 * Checks a DigitCell from the outside: its size, the value it holds, the property names it
 * reports, what it draws, its settings dialog and how it is saved and loaded. Drawing is judged by
 * rendering the cell and reading the picture back as text, so a test sees what a person would see
 * and not the state inside. The dialog tests install a driver in ModalDialog that answers in place
 * of a user, and the driver must be cleared again because it is shared by all tests. The saving
 * tests pass properties through a PropertyBag, where names, order and stored types all count.
 */
#include "controls/digit/ui/DigitCell.h"
#include "platform/core/PropertyBag.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Units.h"
#include "support/CellImage.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// The property names a cell reports, in order.
void recordChanges(DigitCell& cell, QStringList& names) {
    // The lambda keeps a reference to the caller's list, so the list must be alive whenever a
    // setter is called on the cell.
    QObject::connect(&cell, &DigitCell::propertyChanged, &cell,
                     [&names](const QString& name) { names << name; });
}

// Gives one character per digit position, so blanks count: 27 in a cell of four positions reads as
// "  27".
std::string seen(DigitCell& cell) {
    return CellImage::read(cell).toStdString();
}

// Width is the digit count times the width per digit of the size class, 4 × 13 = 52 px by default.
// One pixel is 15 twips here, so a digit takes 195 twips and fifteen digits take 2925.
TEST(DigitCellSize, DigitCountAndSizeClassResizeTheCell) {
    DigitCell cell;
    EXPECT_EQ(cell.size(), QSize(52, 20));
    cell.setDigitCount(15);
    EXPECT_EQ(cell.digitCount(), 15);
    EXPECT_EQ(Units::pixelsToTwips(cell.width()), 2925);
    // Zero is no valid count and falls back to 4, not to the nearest valid count, 1.
    cell.setDigitCount(0);
    EXPECT_EQ(cell.digitCount(), 4);
    EXPECT_EQ(cell.size(), QSize(52, 20));
    cell.setSizeClass(2);
    EXPECT_EQ(cell.size(), QSize(76, 29));
    // An unknown size class falls back to 0, which brings back 13 px per digit and 20 px (300
    // twips) of height.
    cell.setSizeClass(9);
    EXPECT_EQ(cell.sizeClass(), 0);
    EXPECT_EQ(Units::pixelsToTwips(cell.width()), 4 * 195);
    EXPECT_EQ(Units::pixelsToTwips(cell.height()), 300);
    cell.setDigitCount(2);
    EXPECT_EQ(Units::pixelsToTwips(cell.width()), 390);
}

// The limits are applied when a value is set, against the digit count of that moment: with four
// digits shift 5 becomes 3 and fill 7 becomes 4. A later, lower digit count leaves both alone,
// although setShift with two digits would allow no more than 1.
TEST(DigitCellSize, LoweringDigitCountKeepsTheStoredShiftAndFill) {
    DigitCell cell;
    cell.setShift(5);
    cell.setZeroFill(7);
    EXPECT_EQ(cell.shift(), 3);
    EXPECT_EQ(cell.zeroFill(), 4);
    cell.setDigitCount(2);
    EXPECT_EQ(cell.shift(), 3);
    EXPECT_EQ(cell.zeroFill(), 4);
}

TEST(DigitCellValue, KeepsExactlyWhatWasAssigned) {
    DigitCell cell;
    // The type is checked along with the number because it is kept too: a new cell holds a 16-bit
    // 0, while the text "0" stays text.
    EXPECT_EQ(cell.value().typeId(), QMetaType::Short);
    EXPECT_EQ(cell.value().toInt(), 0);
    cell.setValue(QStringLiteral("0"));
    EXPECT_EQ(cell.value().typeId(), QMetaType::QString);
    EXPECT_EQ(cell.value().toString(), QStringLiteral("0"));
    cell.setZeroFill(3);
    cell.setValue(5);
    EXPECT_EQ(cell.value(), QVariant(5)); // drawn as "005", kept as 5
    EXPECT_EQ(seen(cell), " 005");
}

// The rule setters store their value without redrawing. The zero was blanked under rule 0 and
// stays blank until a value is assigned. Assigning the same value again must therefore not be
// skipped as no change: it turns 0 into "00", adds one blank on the right for the shift and gives
// " 00 ".
TEST(DigitCellValue, RuleSettersWaitForTheNextAssignment) {
    DigitCell cell;
    cell.setValue(0);
    cell.setZeroRule(1);
    cell.setShift(1);
    cell.setZeroFill(2);
    EXPECT_EQ(seen(cell), "    ");
    cell.setValue(cell.value());
    EXPECT_EQ(seen(cell), " 00 ");
}

TEST(DigitCellValue, ResetKeepsTheDisplayRules) {
    DigitCell cell;
    cell.setZeroFill(3);
    cell.setShift(1);
    cell.setZeroRule(2);
    // The lamp test puts the text "8888" in as the value and bypasses the rules; with shift 1
    // applied the face would read "888 ". Switching it off leaves an empty text, not the earlier
    // value.
    cell.showAllSegments(true);
    EXPECT_EQ(seen(cell), "8888");
    EXPECT_EQ(cell.value().toString(), QStringLiteral("8888"));
    EXPECT_EQ(cell.zeroFill(), 3);
    EXPECT_EQ(cell.shift(), 1);
    EXPECT_EQ(cell.zeroRule(), 2);
    cell.showAllSegments(false);
    EXPECT_EQ(cell.value().typeId(), QMetaType::QString);
    EXPECT_TRUE(cell.value().toString().isEmpty());
    EXPECT_EQ(seen(cell), "    ");
}

TEST(DigitCellValue, ColoursAndBackgroundRedrawTheFace) {
    DigitCell cell;
    cell.setValue(7);
    cell.setLitColor(0x0000FF); // red
    cell.setUnlitColor(0x303030);
    cell.setBackColor(0x000000);
    // Colour numbers hold red in the lowest byte, as 0x0000FF shows. The reader gets the cell's
    // own colours to tell lit segments from unlit ones, and looks at four positions of 13 px.
    const QImage image = CellImage::render(cell);
    EXPECT_EQ(SevenSegmentReader(image, CellImage::colors(cell)).read(4, 13).toStdString(), "   7");
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));
}

// The reported names are the stored property names, which differ from the setter names:
// setDigitCount reports "Keta". Comparing the whole list also catches a second report or a missing
// one.
TEST(DigitCellNotify, EverySetterReportsItsPropertyName) {
    DigitCell cell;
    QStringList names;
    recordChanges(cell, names);
    cell.setUnlitColor(1);
    cell.setLitColor(2);
    cell.setZeroFill(1);
    cell.setZeroRule(1);
    cell.setShift(1);
    cell.setDigitCount(5);
    cell.setSizeClass(1);
    cell.setFaceStyle(1);
    cell.setValue(3);
    cell.setUserEditable(false);
    cell.setBackColor(4);
    EXPECT_EQ(names,
              (QStringList{"BaseForeColor", "DegitForeColor", "FillZero", "ZeroMode", "Shift",
                           "Keta", "DegitSize", "DegitStyle", "Value", "UserSet", "BackColor"}));
}

TEST(DigitCellEvents, DoubleClickOnlyRaisesDoubleClicked) {
    DigitCell cell;
    int dialogs = 0;
    // Counts a dialog and closes it at once, so a dialog opened by mistake fails the test instead
    // of blocking it.
    ModalDialog::setDriver([&](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    int clicks = 0;
    QObject::connect(&cell, &DigitCell::doubleClicked, [&clicks] { ++clicks; });
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &click);
    // The driver refers to a local counter, so it is removed before the test returns.
    ModalDialog::setDriver({});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialogs, 0);
}

// The settings dialog is driven the way a user would fill it in.
class DigitCellDialog : public ::testing::Test {
protected:
    // The driver writes to this fixture and would outlive it if it stayed installed.
    void TearDown() override { ModalDialog::setDriver({}); }

    void answerWith(int zeroMode, int shift, int fillZero, QDialog::DialogCode code) {
        // The arguments are copied because the driver runs later, when editRules opens the dialog.
        // The controls are looked up by object name, so these names are part of what the dialog
        // must keep.
        ModalDialog::setDriver([=, this](QDialog& dialog) {
            m_shownCount = dialog.findChild<QLabel*>(QStringLiteral("digitCount"))->text();
            dialog.findChild<QRadioButton*>(QStringLiteral("zeroMode%1").arg(zeroMode))->click();
            dialog.findChild<QSpinBox*>(QStringLiteral("shift"))->setValue(shift);
            dialog.findChild<QSpinBox*>(QStringLiteral("fillZero"))->setValue(fillZero);
            return int(code);
        });
    }

    DigitCell m_cell;
    QString m_shownCount;
};

// Unlike the setters, accepting the dialog redraws at once and reports no property: 5 filled to
// three digits and shifted by one reads "005 ".
TEST_F(DigitCellDialog, AcceptTakesTheChosenRulesAndRedraws) {
    m_cell.setValue(5);
    QStringList names;
    recordChanges(m_cell, names);
    answerWith(2, 1, 3, QDialog::Accepted);
    EXPECT_EQ(m_cell.editRules(), 1);
    EXPECT_EQ(m_shownCount, QStringLiteral("4"));
    EXPECT_EQ(m_cell.zeroRule(), 2);
    EXPECT_EQ(m_cell.shift(), 1);
    EXPECT_EQ(m_cell.zeroFill(), 3);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(seen(m_cell), "005 ");
}

TEST_F(DigitCellDialog, CancelKeepsTheRulesEvenBeyondTheSetterLimits) {
    m_cell.setShift(3);
    m_cell.setZeroFill(4);
    m_cell.setDigitCount(2); // Shift 3 and FillZero 4 stay stored
    // The driver does fill in other rules before it cancels, so the old values survive only if
    // nothing is taken over on the way.
    answerWith(1, 0, 0, QDialog::Rejected);
    EXPECT_EQ(m_cell.editRules(), 0);
    EXPECT_EQ(m_shownCount, QStringLiteral("2"));
    EXPECT_EQ(m_cell.zeroRule(), 0);
    EXPECT_EQ(m_cell.shift(), 3);
    EXPECT_EQ(m_cell.zeroFill(), 4);
}

TEST(DigitCellPersistence, DefaultsAreNotStored) {
    DigitCell cell;
    PropertyBag bag;
    cell.writeProperties(bag);
    EXPECT_TRUE(bag.isEmpty());
}

TEST(DigitCellPersistence, DesignCellsStoreOnlyTheirDifferences) {
    DigitCell fare;
    fare.setFaceStyle(1);
    DigitCell preview;
    preview.setValue(QStringLiteral("123"));
    preview.setUserEditable(false);
    PropertyBag fareBag;
    PropertyBag previewBag;
    fare.writeProperties(fareBag);
    preview.writeProperties(previewBag);
    EXPECT_EQ(fareBag.names(), QStringList{"DegitStyle"});
    // The fallback passed to read is an int, so finding a Short proves that the stored entry was
    // returned.
    EXPECT_EQ(fareBag.read("DegitStyle", 0).typeId(), QMetaType::Short);
    EXPECT_EQ(previewBag.names(), (QStringList{"Value", "UserSet"}));
    EXPECT_EQ(previewBag.read("Value", 0).typeId(), QMetaType::QString);
    EXPECT_EQ(previewBag.read("UserSet", true).typeId(), QMetaType::Bool);
}

TEST(DigitCellPersistence, RoundTripKeepsEveryPropertyInOrder) {
    DigitCell cell;
    cell.setUnlitColor(0x102030);
    cell.setLitColor(0x00FF00);
    cell.setZeroFill(2);
    cell.setZeroRule(3);
    cell.setShift(1);
    cell.setDigitCount(6);
    cell.setSizeClass(2);
    cell.setFaceStyle(5);
    // The text "0" differs from the default 16-bit 0 by type alone, and that is enough for it to
    // be stored.
    cell.setValue(QStringLiteral("0"));
    cell.setUserEditable(false);
    cell.setBackColor(0xFFFFFF);
    PropertyBag bag;
    cell.writeProperties(bag);
    EXPECT_EQ(bag.names(),
              (QStringList{"BaseForeColor", "DegitForeColor", "FillZero", "ZeroMode", "Shift",
                           "Keta", "DegitSize", "DegitStyle", "Value", "UserSet", "BackColor"}));
    EXPECT_EQ(bag.read("BaseForeColor", 0).typeId(), QMetaType::Int);
    EXPECT_EQ(bag.read("Keta", 0).typeId(), QMetaType::Short);

    // Six digits of size class 2 would measure 114 × 29 px, yet the loaded cell keeps the size it
    // was built with.
    DigitCell loaded;
    loaded.readProperties(bag);
    EXPECT_EQ(loaded.unlitColor(), 0x102030u);
    EXPECT_EQ(loaded.litColor(), 0x00FF00u);
    EXPECT_EQ(loaded.zeroFill(), 2);
    EXPECT_EQ(loaded.zeroRule(), 3);
    EXPECT_EQ(loaded.shift(), 1);
    EXPECT_EQ(loaded.digitCount(), 6);
    EXPECT_EQ(loaded.sizeClass(), 2);
    EXPECT_EQ(loaded.faceStyle(), 5);
    EXPECT_EQ(loaded.value().typeId(), QMetaType::QString);
    EXPECT_EQ(loaded.value().toString(), QStringLiteral("0"));
    EXPECT_FALSE(loaded.userEditable());
    EXPECT_EQ(loaded.backColor(), 0xFFFFFFu);
    EXPECT_EQ(loaded.size(), QSize(52, 20)); // loading does not resize
}

TEST(DigitCellPersistence, LoadedCellStaysBlankUntilValueIsAssigned) {
    DigitCell designed;
    designed.setFaceStyle(1);
    designed.setValue(88);
    PropertyBag bag;
    designed.writeProperties(bag);
    // Writing a value equal to its default drops the entry, so the bag holds no Value and the load
    // has nothing to draw.
    bag.write("Value", QVariant::fromValue(qint16(0)), QVariant::fromValue(qint16(0)));
    ASSERT_EQ(bag.names(), QStringList{"DegitStyle"});

    DigitCell cell;
    cell.setValue(1234); // whatever was drawn before is cleared by the load
    cell.readProperties(bag);
    // Underscores differ from the blanks of an empty value: the pixel checked below, inside the
    // second position, shows plain background.
    EXPECT_EQ(seen(cell), "____");
    const QImage face = CellImage::render(cell);
    EXPECT_EQ(QColor(face.pixel(20, 10)), Units::toQColor(DigitCell::defaultBackColor));
    cell.setValue(27);
    EXPECT_EQ(seen(cell), "  27");
}

} // namespace

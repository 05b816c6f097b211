#include "controls/digit/ui/DigitCell.h"
#include "platform/ui/ModalDialog.h"
#include "platform/core/PropertyBag.h"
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
void recordChanges(M_Degit& cell, QStringList& names) {
    QObject::connect(&cell, &M_Degit::propertyChanged, &cell,
                     [&names](const QString& name) { names << name; });
}

std::string seen(M_Degit& cell) {
    return CellImage::read(cell).toStdString();
}

TEST(M_DegitSize, KetaAndDegitSizeResizeTheCell) {
    M_Degit cell;
    EXPECT_EQ(cell.size(), QSize(52, 20));
    cell.setKeta(15);
    EXPECT_EQ(cell.Keta(), 15);
    EXPECT_EQ(Units::pixelsToTwips(cell.width()), 2925);
    cell.setKeta(0);
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.size(), QSize(52, 20));
    cell.setDegitSize(2);
    EXPECT_EQ(cell.size(), QSize(76, 29));
    cell.setDegitSize(9);
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(Units::pixelsToTwips(cell.width()), 4 * 195);
    EXPECT_EQ(Units::pixelsToTwips(cell.height()), 300);
    cell.setKeta(2);
    EXPECT_EQ(Units::pixelsToTwips(cell.width()), 390);
}

TEST(M_DegitSize, LoweringKetaKeepsTheStoredShiftAndFill) {
    M_Degit cell;
    cell.setShift(5);
    cell.setFillZero(7);
    EXPECT_EQ(cell.Shift(), 3);
    EXPECT_EQ(cell.FillZero(), 4);
    cell.setKeta(2);
    EXPECT_EQ(cell.Shift(), 3);
    EXPECT_EQ(cell.FillZero(), 4);
}

TEST(M_DegitValue, KeepsExactlyWhatWasAssigned) {
    M_Degit cell;
    EXPECT_EQ(cell.Value().typeId(), QMetaType::Short);
    EXPECT_EQ(cell.Value().toInt(), 0);
    cell.setValue(QStringLiteral("0"));
    EXPECT_EQ(cell.Value().typeId(), QMetaType::QString);
    EXPECT_EQ(cell.Value().toString(), QStringLiteral("0"));
    cell.setFillZero(3);
    cell.setValue(5);
    EXPECT_EQ(cell.Value(), QVariant(5)); // drawn as "005", kept as 5
    EXPECT_EQ(seen(cell), " 005");
}

TEST(M_DegitValue, RuleSettersWaitForTheNextAssignment) {
    M_Degit cell;
    cell.setValue(0);
    cell.setZeroMode(1);
    cell.setShift(1);
    cell.setFillZero(2);
    EXPECT_EQ(seen(cell), "    ");
    cell.setValue(cell.Value());
    EXPECT_EQ(seen(cell), " 00 ");
}

TEST(M_DegitValue, ResetKeepsTheDisplayRules) {
    M_Degit cell;
    cell.setFillZero(3);
    cell.setShift(1);
    cell.setZeroMode(2);
    cell.ResetDegit(true);
    EXPECT_EQ(seen(cell), "8888");
    EXPECT_EQ(cell.Value().toString(), QStringLiteral("8888"));
    EXPECT_EQ(cell.FillZero(), 3);
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.ZeroMode(), 2);
    cell.ResetDegit(false);
    EXPECT_EQ(cell.Value().typeId(), QMetaType::QString);
    EXPECT_TRUE(cell.Value().toString().isEmpty());
    EXPECT_EQ(seen(cell), "    ");
}

TEST(M_DegitValue, ColoursAndBackgroundRedrawTheFace) {
    M_Degit cell;
    cell.setValue(7);
    cell.setDegitForeColor(0x0000FF); // red
    cell.setBaseForeColor(0x303030);
    cell.setBackColor(0x000000);
    const QImage image = CellImage::render(cell);
    EXPECT_EQ(SevenSegmentReader(image, CellImage::colors(cell)).read(4, 13).toStdString(), "   7");
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));
}

TEST(M_DegitNotify, EverySetterReportsItsPropertyName) {
    M_Degit cell;
    QStringList names;
    recordChanges(cell, names);
    cell.setBaseForeColor(1);
    cell.setDegitForeColor(2);
    cell.setFillZero(1);
    cell.setZeroMode(1);
    cell.setShift(1);
    cell.setKeta(5);
    cell.setDegitSize(1);
    cell.setDegitStyle(1);
    cell.setValue(3);
    cell.setUserSet(false);
    cell.setBackColor(4);
    EXPECT_EQ(names,
              (QStringList{"BaseForeColor", "DegitForeColor", "FillZero", "ZeroMode", "Shift",
                           "Keta", "DegitSize", "DegitStyle", "Value", "UserSet", "BackColor"}));
}

TEST(M_DegitEvents, DoubleClickOnlyRaisesDblClick) {
    M_Degit cell;
    int dialogs = 0;
    ModalDialog::setDriver([&](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    int clicks = 0;
    QObject::connect(&cell, &M_Degit::DblClick, [&clicks] { ++clicks; });
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &click);
    ModalDialog::setDriver({});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialogs, 0);
}

// The settings dialog is driven the way a user would fill it in.
class M_DegitDialog : public ::testing::Test {
protected:
    void TearDown() override { ModalDialog::setDriver({}); }

    void answerWith(int zeroMode, int shift, int fillZero, QDialog::DialogCode code) {
        ModalDialog::setDriver([=, this](QDialog& dialog) {
            m_shownCount = dialog.findChild<QLabel*>(QStringLiteral("digitCount"))->text();
            dialog.findChild<QRadioButton*>(QStringLiteral("zeroMode%1").arg(zeroMode))->click();
            dialog.findChild<QSpinBox*>(QStringLiteral("shift"))->setValue(shift);
            dialog.findChild<QSpinBox*>(QStringLiteral("fillZero"))->setValue(fillZero);
            return int(code);
        });
    }

    M_Degit m_cell;
    QString m_shownCount;
};

TEST_F(M_DegitDialog, AcceptTakesTheChosenRulesAndRedraws) {
    m_cell.setValue(5);
    QStringList names;
    recordChanges(m_cell, names);
    answerWith(2, 1, 3, QDialog::Accepted);
    EXPECT_EQ(m_cell.ShowSetDlg(), 1);
    EXPECT_EQ(m_shownCount, QStringLiteral("4"));
    EXPECT_EQ(m_cell.ZeroMode(), 2);
    EXPECT_EQ(m_cell.Shift(), 1);
    EXPECT_EQ(m_cell.FillZero(), 3);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(seen(m_cell), "005 ");
}

TEST_F(M_DegitDialog, CancelKeepsTheRulesEvenBeyondTheSetterLimits) {
    m_cell.setShift(3);
    m_cell.setFillZero(4);
    m_cell.setKeta(2); // Shift 3 and FillZero 4 stay stored
    answerWith(1, 0, 0, QDialog::Rejected);
    EXPECT_EQ(m_cell.ShowSetDlg(), 0);
    EXPECT_EQ(m_shownCount, QStringLiteral("2"));
    EXPECT_EQ(m_cell.ZeroMode(), 0);
    EXPECT_EQ(m_cell.Shift(), 3);
    EXPECT_EQ(m_cell.FillZero(), 4);
}

TEST(M_DegitPersistence, DefaultsAreNotStored) {
    M_Degit cell;
    PropertyBag bag;
    cell.WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty());
}

TEST(M_DegitPersistence, DesignCellsStoreOnlyTheirDifferences) {
    M_Degit fare;
    fare.setDegitStyle(1);
    M_Degit preview;
    preview.setValue(QStringLiteral("123"));
    preview.setUserSet(false);
    PropertyBag fareBag;
    PropertyBag previewBag;
    fare.WriteProperties(fareBag);
    preview.WriteProperties(previewBag);
    EXPECT_EQ(fareBag.names(), QStringList{"DegitStyle"});
    EXPECT_EQ(fareBag.read("DegitStyle", 0).typeId(), QMetaType::Short);
    EXPECT_EQ(previewBag.names(), (QStringList{"Value", "UserSet"}));
    EXPECT_EQ(previewBag.read("Value", 0).typeId(), QMetaType::QString);
    EXPECT_EQ(previewBag.read("UserSet", true).typeId(), QMetaType::Bool);
}

TEST(M_DegitPersistence, RoundTripKeepsEveryPropertyInOrder) {
    M_Degit cell;
    cell.setBaseForeColor(0x102030);
    cell.setDegitForeColor(0x00FF00);
    cell.setFillZero(2);
    cell.setZeroMode(3);
    cell.setShift(1);
    cell.setKeta(6);
    cell.setDegitSize(2);
    cell.setDegitStyle(5);
    cell.setValue(QStringLiteral("0"));
    cell.setUserSet(false);
    cell.setBackColor(0xFFFFFF);
    PropertyBag bag;
    cell.WriteProperties(bag);
    EXPECT_EQ(bag.names(),
              (QStringList{"BaseForeColor", "DegitForeColor", "FillZero", "ZeroMode", "Shift",
                           "Keta", "DegitSize", "DegitStyle", "Value", "UserSet", "BackColor"}));
    EXPECT_EQ(bag.read("BaseForeColor", 0).typeId(), QMetaType::Int);
    EXPECT_EQ(bag.read("Keta", 0).typeId(), QMetaType::Short);

    M_Degit loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.BaseForeColor(), 0x102030u);
    EXPECT_EQ(loaded.DegitForeColor(), 0x00FF00u);
    EXPECT_EQ(loaded.FillZero(), 2);
    EXPECT_EQ(loaded.ZeroMode(), 3);
    EXPECT_EQ(loaded.Shift(), 1);
    EXPECT_EQ(loaded.Keta(), 6);
    EXPECT_EQ(loaded.DegitSize(), 2);
    EXPECT_EQ(loaded.DegitStyle(), 5);
    EXPECT_EQ(loaded.Value().typeId(), QMetaType::QString);
    EXPECT_EQ(loaded.Value().toString(), QStringLiteral("0"));
    EXPECT_FALSE(loaded.UserSet());
    EXPECT_EQ(loaded.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(loaded.size(), QSize(52, 20)); // loading does not resize
}

TEST(M_DegitPersistence, LoadedCellStaysBlankUntilValueIsAssigned) {
    M_Degit designed;
    designed.setDegitStyle(1);
    designed.setValue(88);
    PropertyBag bag;
    designed.WriteProperties(bag);
    bag.write("Value", QVariant::fromValue(qint16(0)), QVariant::fromValue(qint16(0)));
    ASSERT_EQ(bag.names(), QStringList{"DegitStyle"});

    M_Degit cell;
    cell.setValue(1234); // whatever was drawn before is cleared by the load
    cell.ReadProperties(bag);
    EXPECT_EQ(seen(cell), "____");
    const QImage face = CellImage::render(cell);
    EXPECT_EQ(QColor(face.pixel(20, 10)), Units::toQColor(M_Degit::defaultBackColor));
    cell.setValue(27);
    EXPECT_EQ(seen(cell), "  27");
}

} // namespace

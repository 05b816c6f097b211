#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QSpinBox;

// The dialog behind Call_dlg100: the display rules of one digit cell.
// Controls carry object names ("digitCount", "zeroMode0".."zeroMode3",
// "shift", "fillZero") so tests can drive them like a user.
class DigitSettingsDialog : public QDialog {
    Q_OBJECT

public:
    struct Values {
        int zeroMode = 0;
        int shift = 0;
        int fillZero = 0;
    };

    explicit DigitSettingsDialog(QWidget* parent = nullptr);

    // Sets the shown digit count and the ranges of shift and zero fill.
    void setDigitCount(int digitCount);
    // Values outside the ranges are shown at the nearest limit.
    void setValues(const Values& values);
    Values values() const;

private:
    QLabel* m_digitCount;
    QButtonGroup* m_zeroMode;
    QSpinBox* m_shift;
    QSpinBox* m_fillZero;
};

#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QSpinBox;

// The display rules of one digit cell.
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

    // Shows the cell's digit count and lets the user choose the zero rule
    // (0..3), the shift (0 .. digitCount - 1) and the zero fill (0 ..
    // digitCount). Modal over `owner`.
    //
    // Returns 1 when the user confirmed with OK, 0 when the dialog was
    // cancelled. The three values are written back in both cases: the chosen
    // ones on OK, the values passed in (unchanged) on cancel.
    static int ask(QWidget* owner, qint16 digitCount, qint16& zeroMode, qint16& shift,
                   qint16& fillZero);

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

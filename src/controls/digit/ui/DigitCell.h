#pragma once

#include "controls/digit/ui/DigitFace.h"

#include <QPixmap>
#include <QVariant>
#include <QWidget>

class QPainter;

class PropertyBag;

// The seven-segment digit cell of the fare board.
//
// A cell shows `Keta` digit positions. Every position always shows its
// segments in the unlit colour (`BaseForeColor`), and the value is drawn
// over them in the lit colour (`DegitForeColor`), right-aligned. Before
// drawing, a copy of `Value` goes through the display rules:
//   - `ZeroMode` 0: zero and "" are blank; 1: zero and "" show "0";
//     2: -1 shows "0", zero and "" are blank; 3: -1, zero and "" show "0".
//     (Zero and -1 include texts that read as those numbers, like "00".)
//   - `FillZero` n > 0: numbers (and numeric texts) are rounded to a whole
//     number and padded with leading zeros to n digits ("005", "-005").
//   - `Shift` n: the value moves n positions to the left.
//   - the lit text is cut to its last `Keta` characters.
// `Value` itself always reads back exactly as it was assigned.
//
// The face is persistent: it keeps the last drawing until a setter that
// redraws is used. Setters limit out-of-range values instead of failing.
// Which setters redraw: `BaseForeColor`, `DegitForeColor`, `Keta`,
// `DegitSize`, `DegitStyle`, `Value`, `BackColor`. `FillZero`, `ZeroMode`,
// `Shift` and `UserSet` only store: a host that changes the rules and wants
// the face to follow assigns `Value` again afterwards. `Keta` and `DegitSize`
// also resize the cell to (width per digit) x `Keta` by the class height.
// Every setter emits propertyChanged(name) for the host's persistence.
//
// Colours are 0x00BBGGRR (red in the low byte).
class DigitCell : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BaseForeColor READ unlitColor WRITE setUnlitColor)
    Q_PROPERTY(quint32 DegitForeColor READ litColor WRITE setLitColor)
    Q_PROPERTY(int FillZero READ zeroFill WRITE setZeroFill)
    Q_PROPERTY(int ZeroMode READ zeroRule WRITE setZeroRule)
    Q_PROPERTY(int Shift READ shift WRITE setShift)
    Q_PROPERTY(int Keta READ digitCount WRITE setDigitCount)
    Q_PROPERTY(int DegitSize READ sizeClass WRITE setSizeClass)
    Q_PROPERTY(int DegitStyle READ faceStyle WRITE setFaceStyle)
    Q_PROPERTY(QVariant Value READ value WRITE setValue)
    Q_PROPERTY(bool UserSet READ userEditable WRITE setUserEditable)
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)

public:
    // Defaults of a new cell.
    static constexpr quint32 defaultUnlitColor = 0x969696;
    static constexpr quint32 defaultLitColor = 0x72D2F8;
    static constexpr quint32 defaultBackColor = 0x808080;

    // A new cell with every property at its default, sized for four digits
    // of size class 0 (52 x 20 px). Nothing is drawn yet: the face shows its
    // background until a setter that redraws is used.
    explicit DigitCell(QWidget* parent = nullptr);

    quint32 unlitColor() const { return m_unlitColor; }
    void setUnlitColor(quint32 color);
    quint32 litColor() const { return m_litColor; }
    void setLitColor(quint32 color);

    // At most `Keta` (a negative width is kept and means no fill).
    int zeroFill() const { return m_zeroFill; }
    void setZeroFill(int zeroFill);
    // Below 4, else 0.
    int zeroRule() const { return m_zeroRule; }
    void setZeroRule(int zeroRule);
    // 0 .. `Keta` - 1.
    int shift() const { return m_shift; }
    void setShift(int shift);
    // 1 .. 15, else 4. Does not re-limit `FillZero` or `Shift`.
    int digitCount() const { return m_digitCount; }
    void setDigitCount(int digitCount);
    // Size class 0..3 (else 0): 13x20, 17x26, 19x29, 11x15 px per digit.
    int sizeClass() const { return m_sizeClass; }
    void setSizeClass(int sizeClass);
    // Face: 1 "M_DegitB", 2 "M_DegitC", any other value "M_DegitA".
    int faceStyle() const { return m_faceStyle; }
    void setFaceStyle(int faceStyle);

    // A number or a text, kept exactly as assigned (the text "0" stays a
    // text). Assigning always redraws, also when the value is unchanged.
    QVariant value() const { return m_value; }
    void setValue(const QVariant& value);

    // Whether the host may open the settings dialog on a double-click.
    bool userEditable() const { return m_userEditable; }
    void setUserEditable(bool editable);

    // Background of the face.
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color);

    // Opens the per-cell settings dialog on `ZeroMode`, `Shift` and
    // `FillZero`, takes the three values back as the dialog wrote them
    // (without the setters' limits and without propertyChanged), redraws and
    // returns the dialog's result: 1 when the user confirmed, else 0.
    int editRules();

    // Lights every segment (true) or shows every position unlit (false) with
    // the display rules suspended for this one drawing. Afterwards `Value`
    // is `Keta` "8"s or "", and the rules are as before.
    void showAllSegments(bool lit);

    // Persistence in the order BaseForeColor, DegitForeColor, FillZero,
    // ZeroMode, Shift, Keta, DegitSize, DegitStyle, Value, UserSet, BackColor.
    // Values equal to their defaults are not stored. Reading takes every
    // value as stored (missing names give defaults), applies BackColor to the
    // face and clears it, and neither redraws nor resizes.
    void writeProperties(PropertyBag& bag) const;
    void readProperties(const PropertyBag& bag);

    // The face's current picture (what the last drawing left).
    const DigitFace& face() const { return m_face; }

    // The cell's size class at the display scale.
    QSize sizeHint() const override;

    // Shows the cell `scale` times its design size (a board shown larger):
    // the digits are drawn from their font at that size, never a scaled
    // bitmap. The properties, and the sizes they give, stay those of x1.
    void setDisplayScale(double scale);

signals:
    // The user double-clicked the face. The cell does nothing else.
    void doubleClicked();
    // A property was set, by its persisted name ("Keta", "Value", ...).
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void drawDigits(const QVariant& w, quint32 unlitColor, quint32 litColor);
    void redraw();
    void resizeToClass();
    void clearFace();
    void updateLook();
    void renderFace();
    void rebuildFacePixmap();
    void paintFace(QPainter& painter) const;
    QSize designSize() const;

    quint32 m_unlitColor = 0;
    quint32 m_litColor = 0;
    int m_zeroFill = 0;
    int m_zeroRule = 0;
    int m_shift = 0;
    int m_digitCount = 0;
    int m_sizeClass = 0;
    int m_faceStyle = 0;
    QVariant m_value;
    bool m_userEditable = false;
    quint32 m_backColor = defaultBackColor;

    // Fixed at creation: systems that once needed one pixel between
    // characters and a regular weight do not exist here.
    int m_charSpacing = 0;
    bool m_bold = true;

    DigitFace m_face;
    double m_scale = 1.0;
    QPixmap m_facePixmap;    // m_face rendered at the widget's pixel ratio
    bool m_faceStale = true; // m_facePixmap no longer shows m_face
};

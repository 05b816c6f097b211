#include "controls/digit/ui/DigitCell.h"

#include "controls/digit/core/DigitRules.h"
#include "platform/core/PropertyBag.h"
#include "platform/ui/DigitSettingsDialog.h"
#include "platform/ui/Units.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Stored names in the order they are written.
const QString nameBaseForeColor = QStringLiteral("BaseForeColor");
const QString nameDegitForeColor = QStringLiteral("DegitForeColor");
const QString nameFillZero = QStringLiteral("FillZero");
const QString nameZeroMode = QStringLiteral("ZeroMode");
const QString nameShift = QStringLiteral("Shift");
const QString nameKeta = QStringLiteral("Keta");
const QString nameDegitSize = QStringLiteral("DegitSize");
const QString nameDegitStyle = QStringLiteral("DegitStyle");
const QString nameValue = QStringLiteral("Value");
const QString nameUserSet = QStringLiteral("UserSet");
const QString nameBackColor = QStringLiteral("BackColor");

constexpr int defaultKeta = 4;

QVariant int16(int value) {
    return QVariant::fromValue(qint16(DigitRules::saturate16(value)));
}
QVariant int32(quint32 color) {
    return QVariant::fromValue(qint32(color));
}
quint32 readColor(const PropertyBag& bag, const QString& name, quint32 defaultColor) {
    return quint32(bag.read(name, int32(defaultColor)).toLongLong());
}
int readInt16(const PropertyBag& bag, const QString& name, int defaultValue) {
    return DigitRules::saturate16(bag.read(name, int16(defaultValue)).toInt());
}

} // namespace

DigitCell::DigitCell(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const DigitRules::SizeClass size = DigitRules::sizeClass(0);
    resize(size.widthPerDigit * defaultKeta, size.height);
    // Creation: one drawing of "0" before any property is set; with no
    // positions yet it only chooses the font and clears the face.
    drawDigits(QStringLiteral("0"), 0, 0);
    // A new cell takes the defaults without drawing.
    m_baseForeColor = defaultUnlitColor;
    m_degitForeColor = defaultLitColor;
    m_keta = defaultKeta;
    m_value = QVariant::fromValue(qint16(0));
    m_userSet = true;
}

void DigitCell::setUnlitColor(quint32 color) {
    if (color == m_baseForeColor)
        return;
    m_baseForeColor = color;
    emit propertyChanged(nameBaseForeColor);
    redraw();
}

void DigitCell::setLitColor(quint32 color) {
    if (color == m_degitForeColor)
        return;
    m_degitForeColor = color;
    emit propertyChanged(nameDegitForeColor);
    redraw();
}

void DigitCell::setZeroFill(int fillZero) {
    const int limited = DigitRules::limitFillZero(fillZero, m_keta);
    if (limited == m_fillZero)
        return;
    m_fillZero = limited;
    emit propertyChanged(nameFillZero);
}

void DigitCell::setZeroRule(int zeroMode) {
    const int limited = DigitRules::limitZeroMode(zeroMode);
    if (limited == m_zeroMode)
        return;
    m_zeroMode = limited;
    emit propertyChanged(nameZeroMode);
}

void DigitCell::setShift(int shift) {
    const int limited = DigitRules::limitShift(shift, m_keta);
    if (limited == m_shift)
        return;
    m_shift = limited;
    emit propertyChanged(nameShift);
}

void DigitCell::setDigitCount(int keta) {
    const int limited = DigitRules::limitKeta(keta);
    if (limited == m_keta)
        return;
    m_keta = limited;
    emit propertyChanged(nameKeta);
    resizeToClass();
    redraw();
}

void DigitCell::setSizeClass(int degitSize) {
    const int limited = DigitRules::limitDegitSize(degitSize);
    if (limited == m_degitSize)
        return;
    m_degitSize = limited;
    emit propertyChanged(nameDegitSize);
    resizeToClass();
    redraw();
}

void DigitCell::setFaceStyle(int degitStyle) {
    degitStyle = DigitRules::saturate16(degitStyle);
    if (degitStyle == m_degitStyle)
        return;
    m_degitStyle = degitStyle;
    emit propertyChanged(nameDegitStyle);
    redraw();
}

// Re-assigning the same value is how a host makes the face follow changed
// display rules, so this setter always draws.
void DigitCell::setValue(const QVariant& value) {
    m_value = value;
    emit propertyChanged(nameValue);
    redraw();
}

void DigitCell::setUserEditable(bool userSet) {
    if (userSet == m_userSet)
        return;
    m_userSet = userSet;
    emit propertyChanged(nameUserSet);
}

void DigitCell::setBackColor(quint32 color) {
    if (color == m_backColor)
        return;
    m_backColor = color;
    emit propertyChanged(nameBackColor);
    redraw();
}

WId DigitCell::hwnd() const {
    return winId();
}

int DigitCell::editRules() {
    qint16 zeroMode = qint16(m_zeroMode);
    qint16 shift = qint16(m_shift);
    qint16 fillZero = qint16(m_fillZero);
    const int result = DigitSettingsDialog::ask(this, qint16(m_keta), zeroMode, shift, fillZero);
    m_zeroMode = zeroMode;
    m_shift = shift;
    m_fillZero = fillZero;
    redraw();
    return result;
}

void DigitCell::showAllSegments(bool lit) {
    const int shift = m_shift;
    const int zeroMode = m_zeroMode;
    const int fillZero = m_fillZero;
    setShift(0);
    setZeroRule(0);
    setZeroFill(0);
    setValue(lit ? QString(m_keta, QLatin1Char('8')) : QString());
    setShift(shift);
    setZeroRule(zeroMode);
    setZeroFill(fillZero);
}

void DigitCell::writeProperties(PropertyBag& bag) const {
    bag.write(nameBaseForeColor, int32(m_baseForeColor), int32(defaultUnlitColor));
    bag.write(nameDegitForeColor, int32(m_degitForeColor), int32(defaultLitColor));
    bag.write(nameFillZero, int16(m_fillZero), int16(0));
    bag.write(nameZeroMode, int16(m_zeroMode), int16(0));
    bag.write(nameShift, int16(m_shift), int16(0));
    bag.write(nameKeta, int16(m_keta), int16(defaultKeta));
    bag.write(nameDegitSize, int16(m_degitSize), int16(0));
    bag.write(nameDegitStyle, int16(m_degitStyle), int16(0));
    bag.write(nameValue, m_value, int16(0));
    bag.write(nameUserSet, m_userSet, true);
    bag.write(nameBackColor, int32(m_backColor), int32(defaultBackColor));
}

void DigitCell::readProperties(const PropertyBag& bag) {
    m_baseForeColor = readColor(bag, nameBaseForeColor, defaultUnlitColor);
    m_degitForeColor = readColor(bag, nameDegitForeColor, defaultLitColor);
    m_fillZero = readInt16(bag, nameFillZero, 0);
    m_zeroMode = readInt16(bag, nameZeroMode, 0);
    m_shift = readInt16(bag, nameShift, 0);
    m_keta = readInt16(bag, nameKeta, defaultKeta);
    m_degitSize = readInt16(bag, nameDegitSize, 0);
    m_degitStyle = readInt16(bag, nameDegitStyle, 0);
    m_value = bag.read(nameValue, int16(0));
    m_userSet = bag.read(nameUserSet, true).toBool();
    m_backColor = readColor(bag, nameBackColor, defaultBackColor);
    clearFace();
}

QSize DigitCell::designSize() const {
    const DigitRules::SizeClass size = DigitRules::sizeClass(m_degitSize);
    return {size.widthPerDigit * m_keta, size.height};
}

QSize DigitCell::sizeHint() const {
    return (QSizeF(designSize()) * m_scale).toSize();
}

void DigitCell::setDisplayScale(double scale) {
    if (scale <= 0 || qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    resizeToClass();
    renderFace();
}

// The face is laid out at its design size; the painter's scale draws the
// glyphs at the shown size.
void DigitCell::paintFace(QPainter& painter) const {
    painter.fillRect(QRect(QPoint(0, 0), size()), m_face.background());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_scale, m_scale);
    m_face.paint(painter, (QSizeF(size()) / m_scale).toSize());
}

void DigitCell::drawDigits(const QVariant& w, quint32 unlitColor, quint32 litColor) {
    updateLook();
    const QString lit = DigitRules::litText(w, {m_keta, m_zeroMode, m_fillZero, m_shift});
    m_face.clear(Units::toQColor(m_backColor));
    m_face.setDigits(m_keta, lit, Units::toQColor(unlitColor), Units::toQColor(litColor));
    renderFace();
}

void DigitCell::redraw() {
    drawDigits(m_value, m_baseForeColor, m_degitForeColor);
}

void DigitCell::resizeToClass() {
    resize(sizeHint());
}

void DigitCell::clearFace() {
    m_face.clear(Units::toQColor(m_backColor));
    renderFace();
}

void DigitCell::updateLook() {
    DigitFace::Look look;
    look.faceName = DigitRules::faceName(m_degitStyle);
    look.bold = m_bold;
    look.degitSize = m_degitSize;
    look.spacing = m_charSpacing;
    m_face.setLook(look);
}

// The face is kept as a pixmap at the widget's own pixel ratio, so painting
// is a copy; it is rebuilt only when the picture, the size or the screen
// changes.
void DigitCell::renderFace() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty()) {
        m_facePixmap = QPixmap();
        update();
        return;
    }
    if (m_facePixmap.size() != pixels || m_facePixmap.devicePixelRatio() != ratio) {
        m_facePixmap = QPixmap(pixels);
        m_facePixmap.setDevicePixelRatio(ratio);
    }
    QPainter painter(&m_facePixmap);
    paintFace(painter);
    update();
}

// The pixmap is used only when it maps one to one onto device pixels. A
// painter of another scale (a grab at another pixel ratio, a window moving
// between screens before the screen change arrives) gets the face drawn
// directly, so it stays sharp instead of being scaled.
void DigitCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QTransform device = painter.deviceTransform();
    const qreal ratio = m_facePixmap.devicePixelRatio();
    if (!m_facePixmap.isNull() && device.type() <= QTransform::TxScale &&
        qFuzzyCompare(device.m11(), ratio) && qFuzzyCompare(device.m22(), ratio)) {
        painter.drawPixmap(0, 0, m_facePixmap);
        return;
    }
    paintFace(painter);
}

void DigitCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    renderFace();
}

void DigitCell::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

bool DigitCell::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal)
        renderFace();
    return QWidget::event(event);
}

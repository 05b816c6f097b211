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
const QString keyUnlitColor = QStringLiteral("BaseForeColor");
const QString keyLitColor = QStringLiteral("DegitForeColor");
const QString keyZeroFill = QStringLiteral("FillZero");
const QString keyZeroRule = QStringLiteral("ZeroMode");
const QString keyShift = QStringLiteral("Shift");
const QString keyDigitCount = QStringLiteral("Keta");
const QString keySizeClass = QStringLiteral("DegitSize");
const QString keyFaceStyle = QStringLiteral("DegitStyle");
const QString keyValue = QStringLiteral("Value");
const QString keyUserEditable = QStringLiteral("UserSet");
const QString keyBackColor = QStringLiteral("BackColor");

constexpr int defaultDigitCount = 4;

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
    resize(size.widthPerDigit * defaultDigitCount, size.height);
    // Creation: one drawing of "0" before any property is set; with no
    // positions yet it only chooses the font and clears the face.
    drawDigits(QStringLiteral("0"), 0, 0);
    // A new cell takes the defaults without drawing.
    m_unlitColor = defaultUnlitColor;
    m_litColor = defaultLitColor;
    m_digitCount = defaultDigitCount;
    m_value = QVariant::fromValue(qint16(0));
    m_userEditable = true;
}

void DigitCell::setUnlitColor(quint32 color) {
    if (color == m_unlitColor)
        return;
    m_unlitColor = color;
    emit propertyChanged(keyUnlitColor);
    redraw();
}

void DigitCell::setLitColor(quint32 color) {
    if (color == m_litColor)
        return;
    m_litColor = color;
    emit propertyChanged(keyLitColor);
    redraw();
}

void DigitCell::setZeroFill(int zeroFill) {
    const int limited = DigitRules::limitZeroFill(zeroFill, m_digitCount);
    if (limited == m_zeroFill)
        return;
    m_zeroFill = limited;
    emit propertyChanged(keyZeroFill);
}

void DigitCell::setZeroRule(int zeroRule) {
    const int limited = DigitRules::limitZeroRule(zeroRule);
    if (limited == m_zeroRule)
        return;
    m_zeroRule = limited;
    emit propertyChanged(keyZeroRule);
}

void DigitCell::setShift(int shift) {
    const int limited = DigitRules::limitShift(shift, m_digitCount);
    if (limited == m_shift)
        return;
    m_shift = limited;
    emit propertyChanged(keyShift);
}

void DigitCell::setDigitCount(int digitCount) {
    const int limited = DigitRules::limitDigitCount(digitCount);
    if (limited == m_digitCount)
        return;
    m_digitCount = limited;
    emit propertyChanged(keyDigitCount);
    resizeToClass();
    redraw();
}

void DigitCell::setSizeClass(int sizeClass) {
    const int limited = DigitRules::limitSizeClass(sizeClass);
    if (limited == m_sizeClass)
        return;
    m_sizeClass = limited;
    emit propertyChanged(keySizeClass);
    resizeToClass();
    redraw();
}

void DigitCell::setFaceStyle(int faceStyle) {
    faceStyle = DigitRules::saturate16(faceStyle);
    if (faceStyle == m_faceStyle)
        return;
    m_faceStyle = faceStyle;
    emit propertyChanged(keyFaceStyle);
    redraw();
}

// Re-assigning the same value is how a host makes the face follow changed
// display rules, so this setter always draws.
void DigitCell::setValue(const QVariant& value) {
    m_value = value;
    emit propertyChanged(keyValue);
    redraw();
}

void DigitCell::setUserEditable(bool editable) {
    if (editable == m_userEditable)
        return;
    m_userEditable = editable;
    emit propertyChanged(keyUserEditable);
}

void DigitCell::setBackColor(quint32 color) {
    if (color == m_backColor)
        return;
    m_backColor = color;
    emit propertyChanged(keyBackColor);
    redraw();
}

int DigitCell::editRules() {
    qint16 zeroRule = qint16(m_zeroRule);
    qint16 shift = qint16(m_shift);
    qint16 zeroFill = qint16(m_zeroFill);
    const int result =
        DigitSettingsDialog::ask(this, qint16(m_digitCount), zeroRule, shift, zeroFill);
    m_zeroRule = zeroRule;
    m_shift = shift;
    m_zeroFill = zeroFill;
    redraw();
    return result;
}

void DigitCell::showAllSegments(bool lit) {
    const int shift = m_shift;
    const int zeroRule = m_zeroRule;
    const int zeroFill = m_zeroFill;
    setShift(0);
    setZeroRule(0);
    setZeroFill(0);
    setValue(lit ? QString(m_digitCount, QLatin1Char('8')) : QString());
    setShift(shift);
    setZeroRule(zeroRule);
    setZeroFill(zeroFill);
}

void DigitCell::writeProperties(PropertyBag& bag) const {
    bag.write(keyUnlitColor, int32(m_unlitColor), int32(defaultUnlitColor));
    bag.write(keyLitColor, int32(m_litColor), int32(defaultLitColor));
    bag.write(keyZeroFill, int16(m_zeroFill), int16(0));
    bag.write(keyZeroRule, int16(m_zeroRule), int16(0));
    bag.write(keyShift, int16(m_shift), int16(0));
    bag.write(keyDigitCount, int16(m_digitCount), int16(defaultDigitCount));
    bag.write(keySizeClass, int16(m_sizeClass), int16(0));
    bag.write(keyFaceStyle, int16(m_faceStyle), int16(0));
    bag.write(keyValue, m_value, int16(0));
    bag.write(keyUserEditable, m_userEditable, true);
    bag.write(keyBackColor, int32(m_backColor), int32(defaultBackColor));
}

void DigitCell::readProperties(const PropertyBag& bag) {
    m_unlitColor = readColor(bag, keyUnlitColor, defaultUnlitColor);
    m_litColor = readColor(bag, keyLitColor, defaultLitColor);
    m_zeroFill = readInt16(bag, keyZeroFill, 0);
    m_zeroRule = readInt16(bag, keyZeroRule, 0);
    m_shift = readInt16(bag, keyShift, 0);
    m_digitCount = readInt16(bag, keyDigitCount, defaultDigitCount);
    m_sizeClass = readInt16(bag, keySizeClass, 0);
    m_faceStyle = readInt16(bag, keyFaceStyle, 0);
    m_value = bag.read(keyValue, int16(0));
    m_userEditable = bag.read(keyUserEditable, true).toBool();
    m_backColor = readColor(bag, keyBackColor, defaultBackColor);
    clearFace();
}

QSize DigitCell::designSize() const {
    const DigitRules::SizeClass size = DigitRules::sizeClass(m_sizeClass);
    return {size.widthPerDigit * m_digitCount, size.height};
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
    const QString lit = DigitRules::litText(w, {m_digitCount, m_zeroRule, m_zeroFill, m_shift});
    m_face.clear(Units::toQColor(m_backColor));
    m_face.setDigits(m_digitCount, lit, Units::toQColor(unlitColor), Units::toQColor(litColor));
    renderFace();
}

void DigitCell::redraw() {
    drawDigits(m_value, m_unlitColor, m_litColor);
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
    look.faceName = DigitRules::faceName(m_faceStyle);
    look.bold = m_bold;
    look.sizeClass = m_sizeClass;
    look.spacing = m_charSpacing;
    m_face.setLook(look);
}

// The face is kept as a pixmap at the widget's own pixel ratio, so painting
// is a copy; it is rebuilt only when the picture, the size or the screen
// changes, and only at the next paint: a cell is drawn with its own look
// when it is made and again once the settings give it theirs, before it is
// ever shown, and a hidden cell need not be drawn at all.
void DigitCell::renderFace() {
    m_faceStale = true;
    update();
}

void DigitCell::rebuildFacePixmap() {
    m_faceStale = false;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty()) {
        m_facePixmap = QPixmap();
        return;
    }
    if (m_facePixmap.size() != pixels || m_facePixmap.devicePixelRatio() != ratio) {
        m_facePixmap = QPixmap(pixels);
        m_facePixmap.setDevicePixelRatio(ratio);
    }
    QPainter painter(&m_facePixmap);
    paintFace(painter);
}

// The pixmap is used only when it maps one to one onto device pixels. A
// painter of another scale (a grab at another pixel ratio, a window moving
// between screens before the screen change arrives) gets the face drawn
// directly, so it stays sharp instead of being scaled.
void DigitCell::paintEvent(QPaintEvent*) {
    if (m_faceStale)
        rebuildFacePixmap();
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

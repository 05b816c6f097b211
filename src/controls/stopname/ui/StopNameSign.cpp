#include "controls/stopname/ui/StopNameSign.h"

#include "controls/stopname/core/ScrollClock.h"
#include "controls/stopname/core/StopNameFaceRule.h"
#include "platform/core/PropertyBag.h"
#include "platform/ui/Units.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>
#include <cmath>

#include <algorithm>
#include <limits>

namespace {

// The scratch cell's font as designed is 14.25 pt and the prefix leaves it
// at 14 pt; on a 96-dpi screen both are 19 px, so one size serves both.
constexpr int namePoints = 14;
constexpr int smallParticlePoints = 12;
constexpr int smallParticleTop = 4;
constexpr int dotPitch = 3;
constexpr int englishTextTop = -2;
constexpr int dotSize = 2;
// When the thread was held longer than this many passes, the scroll goes on
// from where it was instead of jumping ahead to catch up.
constexpr int maxPassesPerWake = 4;
constexpr qint64 nsPerMs = 1'000'000;
// How long after its first paint the sign waits before warming its
// typefaces: the rest of the first frame is out by then, and an operator
// cannot have set a route yet.
constexpr int warmAfterFirstPaintMs = 50;

quint32 readColor(const PropertyBag& bag, const QString& name, quint32 fallback) {
    return quint32(bag.read(name, qint32(fallback)).toLongLong());
}

qint16 readShort(const PropertyBag& bag, const QString& name, qint16 fallback) {
    return qint16(bag.read(name, QVariant::fromValue(fallback)).toInt());
}

QVariant shortValue(qint16 value) {
    return QVariant::fromValue(value);
}

} // namespace

StopNameSign::StopNameSign(QWidget* parent)
    : QWidget(parent), m_strip(frameWidth, stripHeight, QImage::Format_RGB32), m_passTimer(this),
      m_clock(&ScrollClock::steady()), m_switchTimer(this) {
    setFixedSize(frameWidth, stripHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    clearStrip(frameWidth);
    m_passTimer.setSingleShot(true);
    m_passTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_passTimer, &QTimer::timeout, this, &StopNameSign::runDueScrollPasses);
    m_switchTimer.setSingleShot(true);
    connect(&m_switchTimer, &QTimer::timeout, this, &StopNameSign::runDueSwitch);
}

StopNameSign::~StopNameSign() = default;

// ---------------------------------------------------------------- properties

template <typename T> void StopNameSign::store(T& member, T value, const char* name) {
    if (member == value)
        return;
    member = value;
    emit propertyChanged(QString::fromLatin1(name));
}

// The new background shows at once, from the first start on; the dots of
// the name shown stay as they are.
void StopNameSign::setBackColor(quint32 color) {
    if (color == m_backColor)
        return;
    const QRgb before = Units::toQColor(m_backColor).rgb();
    store(m_backColor, color, "BackColor");
    recolourBackground(before);
    m_frameColor = m_backColor;
    repaintWhole();
}

void StopNameSign::recolourBackground(QRgb before) {
    const QRgb after = Units::toQColor(m_backColor).rgb();
    for (int y = 0; y < m_strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_strip.scanLine(y));
        std::replace(line, line + m_strip.width(), before, after);
    }
}

void StopNameSign::setForeColor(quint32 color) {
    store(m_foreColor, color, "ForeColor");
}

void StopNameSign::setScrollSpeed(qint16 speed) {
    store(m_scrollSpeed, speed, "Speed");
}

void StopNameSign::setScrollPause(qint32 milliseconds) {
    store(m_scrollPause, milliseconds, "ScrollStartWait");
}

void StopNameSign::setMode(qint16 mode) {
    store(m_mode, mode, "Mode");
}

void StopNameSign::setAppearance(qint16 appearance) {
    store(m_appearance, appearance, "Appearance");
}

void StopNameSign::setFontRule(qint16 mode) {
    store(m_fontRule, mode, "FontMode");
}

void StopNameSign::setFontBold(bool bold) {
    store(m_fontBold, bold, "FontBold");
}

void StopNameSign::setPrefixMode(qint16 mode) {
    store(m_prefixMode, (mode >= 0 && mode <= 2) ? mode : qint16(0), "TsugiwaMode");
}

void StopNameSign::setPrefixColor(quint32 color) {
    store(m_prefixColor, color, "TsugiwaColor");
}

void StopNameSign::setPrefixFontRule(qint16 mode) {
    store(m_prefixFontRule, mode, "TsugiwaFontMode");
}

void StopNameSign::setPrefixBold(bool bold) {
    store(m_prefixBold, bold, "TsugiwaBold");
}

// ------------------------------------------------------------------- methods

void StopNameSign::showName(const QString& name) {
    m_english.clear();
    showJapaneseFirst();
    m_switchTimer.stop();
    m_name = name;
    drawName(name);
}

void StopNameSign::showNameWithEnglish(const QString& name, const QString& english) {
    if (english.isEmpty()) {
        showName(name);
        return;
    }
    m_name = name;
    m_english = english;
    m_framePrefixMode = m_prefixMode;
    showJapaneseFirst();
    drawName(name);
    armSwitch();
}

void StopNameSign::showJapaneseFirst() {
    if (std::exchange(m_showingEnglish, false))
        emit languageShown(false);
}

// The English frame: letters of the name's face at their own widths, one
// dot a pixel of the scratch cell, so that a proportional face stays
// proportional; "Next" in the prefix colour where "次は" would be.
void StopNameSign::drawEnglish(const QString& english) {
    m_frameColor = m_backColor;
    const bool prefix = m_prefixMode != 0;
    const QString prefixText = QStringLiteral("Next ");
    const QString text = (prefix ? prefixText : QString()) + english;
    QList<int> advances;
    int width = 0;
    m_scratch.setPoints(namePoints);
    m_scratch.setBold(m_fontBold);
    for (QChar c : text) {
        m_scratch.setFace(StopNameFaceRule::faceFor(m_fontRule, QString(c)));
        advances << m_scratch.advance(QString(c)) * dotPitch;
        width += advances.back();
    }
    const StopNameLayout layout = StopNameLayout::ofWidth(width);
    clearStrip(layout.stripWidth);
    m_stripLeft = layout.stripLeft;
    int x = layout.x0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        m_scratch.clear();
        m_scratch.setFace(StopNameFaceRule::faceFor(m_fontRule, QString(text[i])));
        // Latin letters hang below the line: the cell's top row is spared
        // for the descenders of g, p and y.
        m_scratch.setTextTop(englishTextTop);
        m_scratch.draw(QString(text[i]));
        sampleScratch(x, 0, prefix && i < prefixText.size() ? m_prefixColor : m_foreColor);
        x += advances[i];
    }
    m_scratch.setTextTop(0);
    m_scratch.setBold(false);
    if (layout.scrolls)
        startScroll();
    else
        stopScroll();
    repaintWhole();
}

// When the frame scrolls and the operator asked for one pass, the turn
// comes when the pass ends (runDueScrollPasses); otherwise at a time.
void StopNameSign::armSwitch() {
    m_switchTimer.stop();
    m_switchDueNs = 0;
    if (!alternates())
        return;
    if (m_englishHoldSeconds == 0 && m_scrolling)
        return;
    const int seconds = m_englishHoldSeconds > 0 ? m_englishHoldSeconds : fitHoldSeconds;
    const qint64 now = m_clock->nowNs();
    m_switchDueNs = now + qint64(seconds) * 1000 * nsPerMs;
    m_switchTimer.start(int((m_switchDueNs - now) / nsPerMs));
}

void StopNameSign::runDueSwitch() {
    if (!alternates() || m_switchDueNs == 0)
        return;
    const qint64 now = m_clock->nowNs();
    if (now < m_switchDueNs) {
        m_switchTimer.start(int((m_switchDueNs - now + nsPerMs - 1) / nsPerMs));
        return;
    }
    switchLanguage();
}

void StopNameSign::switchLanguage() {
    m_showingEnglish = !m_showingEnglish;
    // Each frame with the prefix mode the name was set with: the first
    // stop of a route has no "次は", and so no "Next".
    const qint16 prefixMode = std::exchange(m_prefixMode, m_framePrefixMode);
    if (m_showingEnglish)
        drawEnglish(m_english);
    else
        drawName(m_name);
    m_prefixMode = prefixMode;
    armSwitch();
    emit languageShown(m_showingEnglish);
}

void StopNameSign::drawName(const QString& name) {
    m_frameColor = m_backColor;
    if (name.isEmpty()) {
        // A running scroll goes on moving the blank strip until a name
        // that fits, or a long one of its own, is set.
        clearStrip(m_strip.width());
        repaintWhole();
        return;
    }

    const bool prefix = m_prefixMode != 0;
    // Encoded once: the layout and every piece come from the same bytes.
    const QByteArray bytes = StopNameLayout::shownBytes(name);
    const StopNameLayout layout = StopNameLayout::of(int(bytes.size() / 2), prefix);
    clearStrip(layout.stripWidth);
    m_stripLeft = layout.stripLeft;
    if (prefix)
        drawPrefix();
    const QStringList pieces = StopNameLayout::piecesOf(bytes);
    for (int k = 0; k < pieces.size(); ++k) {
        QString piece = pieces[k];
        drawPiece(layout.cellX(k), 0, piece);
    }

    if (layout.scrolls)
        startScroll();
    else
        stopScroll();
    repaintWhole();
}

void StopNameSign::refresh() {
    repaintWhole();
}

void StopNameSign::drawPiece(int x, int y, QString& ch) {
    m_scratch.clear();
    if (ch.isEmpty())
        return;
    ch = StopNameFaceRule::horizontalForm(ch);
    m_scratch.setFace(StopNameFaceRule::faceFor(m_fontRule, ch));
    m_scratch.setBold(m_fontBold);
    m_scratch.draw(ch);
    sampleScratch(x, y, m_foreColor);
}

void StopNameSign::drawPrefix() {
    m_scratch.clear();
    m_scratch.setPoints(namePoints);
    m_scratch.setBold(m_prefixBold);
    m_scratch.setFace(StopNameFaceRule::nextFace(m_prefixFontRule));
    m_scratch.draw(QStringLiteral("次"));
    sampleScratch(0, 0, m_prefixColor);

    m_scratch.clear();
    const bool smallParticle = m_prefixMode == 1;
    m_scratch.setPoints(smallParticle ? smallParticlePoints : namePoints);
    m_scratch.setTextTop(smallParticle ? smallParticleTop : 0);
    m_scratch.setFace(StopNameFaceRule::particleFace(m_prefixFontRule));
    m_scratch.draw(QStringLiteral("は"));
    sampleScratch(StopNameLayout::cellWidth, 0, m_prefixColor);

    m_scratch.setPoints(namePoints);
    m_scratch.setTextTop(0);
    m_scratch.setBold(false);
}

void StopNameSign::clearStrip(int width) {
    m_scaledStale = true;
    if (m_strip.width() != width)
        m_strip = QImage(width, stripHeight, QImage::Format_RGB32);
    m_strip.fill(Units::toQColor(m_backColor));
}

// Every black pixel of the scratch cell becomes a 2 × 2 dot at a pitch of
// 3 px. The sampling runs one past the cell on both axes, as the sign always
// did; those samples lie outside the cell and never give a dot.
void StopNameSign::sampleScratch(int x, int y, quint32 color) {
    m_scaledStale = true;
    QPainter painter(&m_strip);
    const QColor dot = Units::toQColor(color);
    for (int i = 0; i <= DotScratch::size; ++i) {
        for (int j = 0; j <= DotScratch::size; ++j) {
            if (m_scratch.isBlack(i, j))
                painter.fillRect(x + dotPitch * i, y + dotPitch * j, dotSize, dotSize, dot);
        }
    }
}

// Finding a typeface, opening its file and building its glyph cache take
// several milliseconds the first time; drawing a few characters in each face
// and size the current properties use does that while the program is idle.
// The scratch cell is one of its own, so nothing shown changes.
void StopNameSign::warmTypefaces() const {
    DotScratch scratch;
    const auto draw = [&scratch](const QString& face, int points, bool bold, const QString& text) {
        scratch.setFace(face);
        scratch.setPoints(points);
        scratch.setBold(bold);
        scratch.draw(text);
    };
    const QString sample = QStringLiteral("駅前バス停1");
    // Only the faces the current mode draws with: a face never used would
    // cost its memory for nothing. Asking the mixed-face rule also readies
    // the CP932 tables it reads.
    const QString gothic = StopNameFaceRule::faceFor(2, sample.left(1));
    const QString mincho = StopNameFaceRule::faceFor(1, sample.left(1));
    const bool mixesFaces = m_fontRule >= 2 && m_fontRule <= 4;
    if (mixesFaces || m_fontRule != 1)
        draw(gothic, namePoints, m_fontBold, sample);
    if (mixesFaces || m_fontRule == 1)
        draw(mincho, namePoints, m_fontBold, sample);
    if (m_prefixMode != 0) {
        draw(StopNameFaceRule::nextFace(m_prefixFontRule), namePoints, m_prefixBold,
             QStringLiteral("次"));
        draw(StopNameFaceRule::particleFace(m_prefixFontRule),
             m_prefixMode == 1 ? smallParticlePoints : namePoints, m_prefixBold,
             QStringLiteral("は"));
    }
    StopNameLayout::pieces(sample);
}

// --------------------------------------------------------------- persistence

void StopNameSign::writeProperties(PropertyBag& bag) const {
    bag.write(QStringLiteral("BackColor"), qint32(m_backColor), qint32(storedDefaultBackColor));
    bag.write(QStringLiteral("ForeColor"), qint32(m_foreColor), qint32(storedDefaultForeColor));
    bag.write(QStringLiteral("Speed"), shortValue(m_scrollSpeed), shortValue(5));
    bag.write(QStringLiteral("ScrollStartWait"), m_scrollPause, qint32(1500));
    bag.write(QStringLiteral("Mode"), shortValue(m_mode), shortValue(0));
    bag.write(QStringLiteral("Appearance"), shortValue(m_appearance), shortValue(1));
    bag.write(QStringLiteral("FontMode"), shortValue(m_fontRule), shortValue(0));
    bag.write(QStringLiteral("FontBold"), m_fontBold, false);
    bag.write(QStringLiteral("TsugiwaMode"), shortValue(m_prefixMode), shortValue(0));
    bag.write(QStringLiteral("TsugiwaColor"), qint32(m_prefixColor), qint32(defaultPrefixColor));
    bag.write(QStringLiteral("TsugiwaFontMode"), shortValue(m_prefixFontRule), shortValue(0));
    bag.write(QStringLiteral("TsugiwaBold"), m_prefixBold, false);
}

void StopNameSign::readProperties(const PropertyBag& bag) {
    m_backColor = readColor(bag, QStringLiteral("BackColor"), storedDefaultBackColor);
    m_foreColor = readColor(bag, QStringLiteral("ForeColor"), storedDefaultForeColor);
    m_scrollSpeed = readShort(bag, QStringLiteral("Speed"), 5);
    m_scrollPause = bag.read(QStringLiteral("ScrollStartWait"), qint32(1500)).toInt();
    m_mode = readShort(bag, QStringLiteral("Mode"), 0);
    m_appearance = readShort(bag, QStringLiteral("Appearance"), 1);
    m_fontRule = readShort(bag, QStringLiteral("FontMode"), 0);
    m_fontBold = bag.read(QStringLiteral("FontBold"), false).toBool();
    // A stored prefix mode is taken as it is; only the setter limits it.
    m_prefixMode = readShort(bag, QStringLiteral("TsugiwaMode"), 0);
    m_prefixColor = readColor(bag, QStringLiteral("TsugiwaColor"), defaultPrefixColor);
    m_prefixFontRule = readShort(bag, QStringLiteral("TsugiwaFontMode"), 0);
    m_prefixBold = bag.read(QStringLiteral("TsugiwaBold"), false).toBool();

    m_frameColor = m_backColor;
    clearStrip(m_strip.width());
    repaintWhole();
}

PropertyBag StopNameSign::mainWindowDesign() {
    PropertyBag bag;
    bag.write(QStringLiteral("BackColor"), qint32(defaultBackColor),
              qint32(storedDefaultBackColor));
    bag.write(QStringLiteral("ForeColor"), qint32(defaultForeColor),
              qint32(storedDefaultForeColor));
    return bag;
}

// ----------------------------------------------------------------- scrolling

void StopNameSign::setClock(const ScrollClock* clock) {
    m_clock = clock ? clock : &ScrollClock::steady();
    if (m_scrolling) {
        m_nextPassNs = m_clock->nowNs();
        armPassTimer(m_nextPassNs);
    }
}

void StopNameSign::startScroll() {
    if (m_scrollSpeed == 0)
        setScrollSpeed(1);
    m_scroll.start(m_strip.width(), frameWidth, m_stripLeft);
    m_scrolling = true;
    // The first pass starts at the right edge without a pause.
    const qint64 now = m_clock->nowNs();
    m_nextPassNs = now;
    armPassTimer(now);
}

void StopNameSign::stopScroll() {
    m_scrolling = false;
    m_passTimer.stop();
    m_stripLeft = 0;
}

void StopNameSign::runDueScrollPasses() {
    if (!m_scrolling)
        return;
    const qint64 now = m_clock->nowNs();
    for (int ran = 0; ran < maxPassesPerWake && now >= m_nextPassNs; ++ran) {
        const bool wrapped = m_scroll.pass(m_scrollSpeed);
        // One full pass shown: the other language's turn, from the right.
        if (wrapped && alternates() && m_englishHoldSeconds == 0) {
            switchLanguage();
            return;
        }
        // After the strip has left the window the sign stays empty for the
        // pause; a negative pause is taken as none.
        m_nextPassNs +=
            wrapped ? std::max(m_scrollPause, 0) * nsPerMs : StopNameScroll::passIntervalNs;
    }
    if (now >= m_nextPassNs)
        m_nextPassNs = now + StopNameScroll::passIntervalNs;
    moveStrip(m_scroll.stripLeft());
    armPassTimer(now);
}

void StopNameSign::armPassTimer(qint64 now) {
    const qint64 waitNs = std::max<qint64>(m_nextPassNs - now, 0);
    const qint64 waitMs = (waitNs + nsPerMs - 1) / nsPerMs;
    m_passTimer.start(int(std::min<qint64>(waitMs, std::numeric_limits<int>::max())));
}

// A pass that leaves the shown edge where it was costs no paint. One that
// moves it shifts the pixels already drawn, so only the columns it uncovers
// are painted again: straight into the window's pixels and out to the
// screen within the pass where it can, else through Qt's scroll, which
// falls back to a whole repaint where it cannot shift.
void StopNameSign::moveStrip(int left) {
    const int shownBefore = shownStripLeft();
    m_stripLeft = left;
    if (const int dx = shownStripLeft() - shownBefore; dx != 0 && !shiftOnScreen(dx))
        scroll(dx, 0);
}

// Qt's scroll marks the uncovered columns and asks for a repaint cycle of
// the window, a second wake of the window thread and a walk over the
// widgets for a few columns of pixels. Shifting the window's pixels here
// and writing the new columns from the strip is the same picture for a
// fraction of that work. It is done only while the window's pixels of the
// sign are known to be the sign as last shown: the window is on the screen
// at its size and unscaled, no other widget covers the sign, and no repaint
// of the sign is pending.
bool StopNameSign::shiftOnScreen(int dx) {
    if (!m_shownIsCurrent || std::abs(dx) >= width() || !isVisible())
        return false;
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    QBackingStore* store = top->backingStore();
    if (!handle || !store || !handle->isExposed() || handle->devicePixelRatio() != 1.0 ||
        store->size() != top->size() || visibleRegion() != QRegion(rect()))
        return false;
    const QRect area(mapTo(top, QPoint()), size());
    if (!store->scroll(area, dx, 0))
        return false;
    const int firstColumn = dx < 0 ? width() + dx : 0;
    const QRect uncovered(area.x() + firstColumn, area.y(), std::abs(dx), height());
    store->beginPaint(uncovered);
    QPaintDevice* pixels = store->paintDevice();
    if (!writeColumns(pixels, area.topLeft(), firstColumn, std::abs(dx))) {
        QPainter painter(pixels);
        painter.setClipRect(uncovered);
        painter.translate(area.topLeft());
        paintArea(painter, uncovered.translated(-area.topLeft()));
    }
    store->endPaint();
    store->flush(area, handle);
    return true;
}

// The columns [first, first + count) of the sign as shown, copied pixel by
// pixel from the strip into the window's pixels with the sign's top-left
// corner at `origin`. False, with nothing written, where the window's
// pixels are not a plain 32-bit image of their own.
bool StopNameSign::writeColumns(QPaintDevice* device, QPoint origin, int first, int count) {
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto& target = static_cast<QImage&>(*device);
    const bool opaque32 = target.format() == QImage::Format_RGB32 ||
                          target.format() == QImage::Format_ARGB32_Premultiplied;
    if (!opaque32 || !target.isDetached() || target.devicePixelRatio() != 1.0 ||
        !target.rect().contains(QRect(origin, size())))
        return false;
    const QImage& strip = shownStrip();
    const int left = shownStripLeft();
    const int top = int(std::lround(stripTop * m_scale));
    const QRgb frame = Units::toQColor(m_frameColor).rgb();
    // The columns the strip covers; the frame shows on either side.
    const int end = first + count;
    const int stripFrom = std::clamp(left, first, end);
    const int stripTo = std::clamp(left + strip.width(), stripFrom, end);
    uchar* const targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    const uchar* const stripBits = strip.constBits();
    const qsizetype stripStride = strip.bytesPerLine();
    const int stripRows = strip.height();
    const int rows = height();
    for (int y = 0; y < rows; ++y) {
        auto* out =
            reinterpret_cast<QRgb*>(targetBits + (origin.y() + y) * targetStride) + origin.x();
        const int row = y - top;
        if (row < 0 || row >= stripRows || stripFrom == stripTo) {
            std::fill(out + first, out + end, frame);
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(stripBits + row * stripStride);
        std::fill(out + first, out + stripFrom, frame);
        std::copy(in + (stripFrom - left), in + (stripTo - left), out + stripFrom);
        std::fill(out + stripTo, out + end, frame);
    }
    return true;
}

void StopNameSign::repaintWhole() {
    m_shownIsCurrent = false;
    update();
}

int StopNameSign::shownStripLeft() const {
    return int(std::lround(m_stripLeft * m_scale));
}

// ------------------------------------------------------------------ painting

QSize StopNameSign::sizeHint() const {
    return QSize(int(std::lround(frameWidth * m_scale)), int(std::lround(stripHeight * m_scale)));
}

void StopNameSign::setDisplayScale(double scale) {
    if (scale <= 0 || qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    m_scaledStale = true;
    setFixedSize(sizeHint());
    repaintWhole();
}

// The dots are whole-pixel squares with gaps between them, so taking each
// shown pixel from the nearest strip pixel draws every dot as a dot at the
// larger pitch (x2: 4 px dots on a 6 px pitch), never a blur.
const QImage& StopNameSign::shownStrip() {
    if (qFuzzyCompare(m_scale, 1.0))
        return m_strip;
    if (m_scaledStale) {
        const QSize shown(int(std::lround(m_strip.width() * m_scale)),
                          int(std::lround(m_strip.height() * m_scale)));
        m_scaledStrip = m_strip.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_scaledStale = false;
    }
    return m_scaledStrip;
}

void StopNameSign::paintEvent(QPaintEvent* event) {
    if (!m_warmingPlanned) {
        m_warmingPlanned = true;
        QTimer::singleShot(warmAfterFirstPaintMs, this, &StopNameSign::warmTypefaces);
    }
    QPainter painter(this);
    paintArea(painter, event->rect());
    if (event->rect().contains(rect()))
        m_shownIsCurrent = true;
}

void StopNameSign::paintArea(QPainter& painter, const QRect& area) {
    const QImage& strip = shownStrip();
    const QPoint at(shownStripLeft(), int(std::lround(stripTop * m_scale)));
    const QRect stripRect(at, strip.size());
    // Only the frame around the strip needs its own fill.
    const QColor frame = Units::toQColor(m_frameColor);
    for (const QRect& uncovered : QRegion(area).subtracted(stripRect))
        painter.fillRect(uncovered, frame);
    painter.drawImage(stripRect.topLeft(), strip);
}

#include "controls/stopname/ui/StopNameSign.h"

#include "controls/stopname/core/StopNameFaceRule.h"
#include "controls/stopname/core/ScrollClock.h"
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
constexpr int smallWaPoints = 12;
constexpr int smallWaTop = 4;
constexpr int dotPitch = 3;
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

ChimeiCtl_DX::ChimeiCtl_DX(QWidget* parent)
    : QWidget(parent), m_strip(frameWidth, stripHeight, QImage::Format_RGB32), m_passTimer(this),
      m_clock(&ScrollClock::steady()) {
    setFixedSize(frameWidth, stripHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    clearStrip(frameWidth);
    m_passTimer.setSingleShot(true);
    m_passTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_passTimer, &QTimer::timeout, this, &ChimeiCtl_DX::runDueScrollPasses);
}

ChimeiCtl_DX::~ChimeiCtl_DX() = default;

// ---------------------------------------------------------------- properties

template <typename T> void ChimeiCtl_DX::store(T& member, T value, const char* name) {
    if (member == value)
        return;
    member = value;
    emit propertyChanged(QString::fromLatin1(name));
}

// The new background shows at once, from the first start on; the dots of
// the name shown stay as they are.
void ChimeiCtl_DX::setBackColor(quint32 color) {
    if (color == m_backColor)
        return;
    const QRgb before = Units::toQColor(m_backColor).rgb();
    store(m_backColor, color, "BackColor");
    recolourBackground(before);
    m_frameColor = m_backColor;
    repaintWhole();
}

void ChimeiCtl_DX::recolourBackground(QRgb before) {
    const QRgb after = Units::toQColor(m_backColor).rgb();
    for (int y = 0; y < m_strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_strip.scanLine(y));
        std::replace(line, line + m_strip.width(), before, after);
    }
}

void ChimeiCtl_DX::setForeColor(quint32 color) {
    store(m_foreColor, color, "ForeColor");
}

void ChimeiCtl_DX::setSpeed(qint16 speed) {
    store(m_speed, speed, "Speed");
}

void ChimeiCtl_DX::setScrollStartWait(qint32 milliseconds) {
    store(m_scrollStartWait, milliseconds, "ScrollStartWait");
}

void ChimeiCtl_DX::setMode(qint16 mode) {
    store(m_mode, mode, "Mode");
}

void ChimeiCtl_DX::setAppearance(qint16 appearance) {
    store(m_appearance, appearance, "Appearance");
}

void ChimeiCtl_DX::setFontMode(qint16 mode) {
    store(m_fontMode, mode, "FontMode");
}

void ChimeiCtl_DX::setFontBold(bool bold) {
    store(m_fontBold, bold, "FontBold");
}

void ChimeiCtl_DX::setTsugiwaMode(qint16 mode) {
    store(m_tsugiwaMode, (mode >= 0 && mode <= 2) ? mode : qint16(0), "TsugiwaMode");
}

void ChimeiCtl_DX::setTsugiwaColor(quint32 color) {
    store(m_tsugiwaColor, color, "TsugiwaColor");
}

void ChimeiCtl_DX::setTsugiwaFontMode(qint16 mode) {
    store(m_tsugiwaFontMode, mode, "TsugiwaFontMode");
}

void ChimeiCtl_DX::setTsugiwaBold(bool bold) {
    store(m_tsugiwaBold, bold, "TsugiwaBold");
}

// ------------------------------------------------------------------- methods

void ChimeiCtl_DX::SetChimei(const QString& name) {
    m_frameColor = m_backColor;
    if (name.isEmpty()) {
        // A running scroll goes on moving the blank strip until a name
        // that fits, or a long one of its own, is set.
        clearStrip(m_strip.width());
        repaintWhole();
        return;
    }

    const bool prefix = m_tsugiwaMode != 0;
    // Encoded once: the layout and every piece come from the same bytes.
    const QByteArray bytes = ChimeiLayout::shownBytes(name);
    const ChimeiLayout layout = ChimeiLayout::of(int(bytes.size() / 2), prefix);
    clearStrip(layout.stripWidth);
    m_stripLeft = layout.stripLeft;
    if (prefix)
        DrawTsugiwa();
    const QStringList pieces = ChimeiLayout::piecesOf(bytes);
    for (int k = 0; k < pieces.size(); ++k) {
        QString piece = pieces[k];
        DrawDot54(layout.cellX(k), 0, piece);
    }

    if (layout.scrolls)
        startScroll();
    else
        stopScroll();
    repaintWhole();
}

void ChimeiCtl_DX::Refresh() {
    repaintWhole();
}

void ChimeiCtl_DX::DrawDot54(int x, int y, QString& ch) {
    m_scratch.clear();
    if (ch.isEmpty())
        return;
    ch = ChimeiFaceRule::horizontalForm(ch);
    m_scratch.setFace(ChimeiFaceRule::faceFor(m_fontMode, ch));
    m_scratch.setBold(m_fontBold);
    m_scratch.draw(ch);
    sampleScratch(x, y, m_foreColor);
}

void ChimeiCtl_DX::DrawTsugiwa() {
    m_scratch.clear();
    m_scratch.setPoints(namePoints);
    m_scratch.setBold(m_tsugiwaBold);
    m_scratch.setFace(ChimeiFaceRule::tsugiFace(m_tsugiwaFontMode));
    m_scratch.draw(QStringLiteral("次"));
    sampleScratch(0, 0, m_tsugiwaColor);

    m_scratch.clear();
    const bool smallWa = m_tsugiwaMode == 1;
    m_scratch.setPoints(smallWa ? smallWaPoints : namePoints);
    m_scratch.setTextTop(smallWa ? smallWaTop : 0);
    m_scratch.setFace(ChimeiFaceRule::waFace(m_tsugiwaFontMode));
    m_scratch.draw(QStringLiteral("は"));
    sampleScratch(ChimeiLayout::cellWidth, 0, m_tsugiwaColor);

    m_scratch.setPoints(namePoints);
    m_scratch.setTextTop(0);
    m_scratch.setBold(false);
}

void ChimeiCtl_DX::clearStrip(int width) {
    m_scaledStale = true;
    if (m_strip.width() != width)
        m_strip = QImage(width, stripHeight, QImage::Format_RGB32);
    m_strip.fill(Units::toQColor(m_backColor));
}

// Every black pixel of the scratch cell becomes a 2 × 2 dot at a pitch of
// 3 px. The sampling runs one past the cell on both axes, as the sign always
// did; those samples lie outside the cell and never give a dot.
void ChimeiCtl_DX::sampleScratch(int x, int y, quint32 color) {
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
void ChimeiCtl_DX::warmTypefaces() const {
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
    const QString gothic = ChimeiFaceRule::faceFor(2, sample.left(1));
    const QString mincho = ChimeiFaceRule::faceFor(1, sample.left(1));
    const bool mixesFaces = m_fontMode >= 2 && m_fontMode <= 4;
    if (mixesFaces || m_fontMode != 1)
        draw(gothic, namePoints, m_fontBold, sample);
    if (mixesFaces || m_fontMode == 1)
        draw(mincho, namePoints, m_fontBold, sample);
    if (m_tsugiwaMode != 0) {
        draw(ChimeiFaceRule::tsugiFace(m_tsugiwaFontMode), namePoints, m_tsugiwaBold,
             QStringLiteral("次"));
        draw(ChimeiFaceRule::waFace(m_tsugiwaFontMode),
             m_tsugiwaMode == 1 ? smallWaPoints : namePoints, m_tsugiwaBold, QStringLiteral("は"));
    }
    ChimeiLayout::pieces(sample);
}

// --------------------------------------------------------------- persistence

void ChimeiCtl_DX::writeProperties(PropertyBag& bag) const {
    bag.write(QStringLiteral("BackColor"), qint32(m_backColor), qint32(storedDefaultBackColor));
    bag.write(QStringLiteral("ForeColor"), qint32(m_foreColor), qint32(storedDefaultForeColor));
    bag.write(QStringLiteral("Speed"), shortValue(m_speed), shortValue(5));
    bag.write(QStringLiteral("ScrollStartWait"), m_scrollStartWait, qint32(1500));
    bag.write(QStringLiteral("Mode"), shortValue(m_mode), shortValue(0));
    bag.write(QStringLiteral("Appearance"), shortValue(m_appearance), shortValue(1));
    bag.write(QStringLiteral("FontMode"), shortValue(m_fontMode), shortValue(0));
    bag.write(QStringLiteral("FontBold"), m_fontBold, false);
    bag.write(QStringLiteral("TsugiwaMode"), shortValue(m_tsugiwaMode), shortValue(0));
    bag.write(QStringLiteral("TsugiwaColor"), qint32(m_tsugiwaColor), qint32(defaultTsugiwaColor));
    bag.write(QStringLiteral("TsugiwaFontMode"), shortValue(m_tsugiwaFontMode), shortValue(0));
    bag.write(QStringLiteral("TsugiwaBold"), m_tsugiwaBold, false);
}

void ChimeiCtl_DX::readProperties(const PropertyBag& bag) {
    m_backColor = readColor(bag, QStringLiteral("BackColor"), storedDefaultBackColor);
    m_foreColor = readColor(bag, QStringLiteral("ForeColor"), storedDefaultForeColor);
    m_speed = readShort(bag, QStringLiteral("Speed"), 5);
    m_scrollStartWait = bag.read(QStringLiteral("ScrollStartWait"), qint32(1500)).toInt();
    m_mode = readShort(bag, QStringLiteral("Mode"), 0);
    m_appearance = readShort(bag, QStringLiteral("Appearance"), 1);
    m_fontMode = readShort(bag, QStringLiteral("FontMode"), 0);
    m_fontBold = bag.read(QStringLiteral("FontBold"), false).toBool();
    // A stored prefix mode is taken as it is; only the setter limits it.
    m_tsugiwaMode = readShort(bag, QStringLiteral("TsugiwaMode"), 0);
    m_tsugiwaColor = readColor(bag, QStringLiteral("TsugiwaColor"), defaultTsugiwaColor);
    m_tsugiwaFontMode = readShort(bag, QStringLiteral("TsugiwaFontMode"), 0);
    m_tsugiwaBold = bag.read(QStringLiteral("TsugiwaBold"), false).toBool();

    m_frameColor = m_backColor;
    clearStrip(m_strip.width());
    repaintWhole();
}

PropertyBag ChimeiCtl_DX::mainWindowDesign() {
    PropertyBag bag;
    bag.write(QStringLiteral("BackColor"), qint32(defaultBackColor),
              qint32(storedDefaultBackColor));
    bag.write(QStringLiteral("ForeColor"), qint32(defaultForeColor),
              qint32(storedDefaultForeColor));
    return bag;
}

// ----------------------------------------------------------------- scrolling

void ChimeiCtl_DX::setClock(const ScrollClock* clock) {
    m_clock = clock ? clock : &ScrollClock::steady();
    if (m_scrolling) {
        m_nextPassNs = m_clock->nowNs();
        armPassTimer(m_nextPassNs);
    }
}

void ChimeiCtl_DX::startScroll() {
    if (m_speed == 0)
        setSpeed(1);
    m_scroll.start(m_strip.width(), frameWidth, m_stripLeft);
    m_scrolling = true;
    // The first pass starts at the right edge without a pause.
    const qint64 now = m_clock->nowNs();
    m_nextPassNs = now;
    armPassTimer(now);
}

void ChimeiCtl_DX::stopScroll() {
    m_scrolling = false;
    m_passTimer.stop();
    m_stripLeft = 0;
}

void ChimeiCtl_DX::runDueScrollPasses() {
    if (!m_scrolling)
        return;
    const qint64 now = m_clock->nowNs();
    for (int ran = 0; ran < maxPassesPerWake && now >= m_nextPassNs; ++ran) {
        const bool wrapped = m_scroll.pass(m_speed);
        // After the strip has left the window the sign stays empty for the
        // pause; a negative pause is taken as none.
        m_nextPassNs +=
            wrapped ? std::max(m_scrollStartWait, 0) * nsPerMs : ChimeiScroll::passIntervalNs;
    }
    if (now >= m_nextPassNs)
        m_nextPassNs = now + ChimeiScroll::passIntervalNs;
    moveStrip(m_scroll.stripLeft());
    armPassTimer(now);
}

void ChimeiCtl_DX::armPassTimer(qint64 now) {
    const qint64 waitNs = std::max<qint64>(m_nextPassNs - now, 0);
    const qint64 waitMs = (waitNs + nsPerMs - 1) / nsPerMs;
    m_passTimer.start(int(std::min<qint64>(waitMs, std::numeric_limits<int>::max())));
}

// A pass that leaves the shown edge where it was costs no paint. One that
// moves it shifts the pixels already drawn, so only the columns it uncovers
// are painted again: straight into the window's pixels and out to the
// screen within the pass where it can, else through Qt's scroll, which
// falls back to a whole repaint where it cannot shift.
void ChimeiCtl_DX::moveStrip(int left) {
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
bool ChimeiCtl_DX::shiftOnScreen(int dx) {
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
bool ChimeiCtl_DX::writeColumns(QPaintDevice* device, QPoint origin, int first, int count) {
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

void ChimeiCtl_DX::repaintWhole() {
    m_shownIsCurrent = false;
    update();
}

int ChimeiCtl_DX::shownStripLeft() const {
    return int(std::lround(m_stripLeft * m_scale));
}

// ------------------------------------------------------------------ painting

QSize ChimeiCtl_DX::sizeHint() const {
    return QSize(int(std::lround(frameWidth * m_scale)), int(std::lround(stripHeight * m_scale)));
}

void ChimeiCtl_DX::setDisplayScale(double scale) {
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
const QImage& ChimeiCtl_DX::shownStrip() {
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

void ChimeiCtl_DX::paintEvent(QPaintEvent* event) {
    if (!m_warmingPlanned) {
        m_warmingPlanned = true;
        QTimer::singleShot(warmAfterFirstPaintMs, this, &ChimeiCtl_DX::warmTypefaces);
    }
    QPainter painter(this);
    paintArea(painter, event->rect());
    if (event->rect().contains(rect()))
        m_shownIsCurrent = true;
}

void ChimeiCtl_DX::paintArea(QPainter& painter, const QRect& area) {
    const QImage& strip = shownStrip();
    const QPoint at(shownStripLeft(), int(std::lround(stripTop * m_scale)));
    const QRect stripRect(at, strip.size());
    // Only the frame around the strip needs its own fill.
    const QColor frame = Units::toQColor(m_frameColor);
    for (const QRect& uncovered : QRegion(area).subtracted(stripRect))
        painter.fillRect(uncovered, frame);
    painter.drawImage(stripRect.topLeft(), strip);
}

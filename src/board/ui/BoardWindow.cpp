#include "board/ui/BoardWindow.h"

#include "board/core/BoardZoom.h"
#include "board/core/TicketLabels.h"
#include "board/ui/BoardLayout.h"
#include "board/ui/PanelPicture.h"
#include "board/ui/StopRequestLamp.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/Clock.h"
#include "platform/core/ErrorText.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/ScreenFit.h"
#include "platform/ui/FaceMap.h"
#include "platform/ui/FramedPlacement.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/Options.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QTime>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const QColor windowGrey(192, 192, 192);

} // namespace

BoardWindow::BoardWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setFixedSize(Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_builtInPanels[0] = PanelPicture::builtIn();
    m_panel = m_builtInPanels[0];
    createCells();
    createLabels();
    m_sign = new StopNameSign(this);
    m_sign->readProperties(StopNameSign::mainWindowDesign());
    m_sign->setGeometry(BoardLayout::stopNameRect());
    m_stopLamp = new StopRequestLamp(this);
    m_stopLamp->setGeometry(BoardLayout::stopRequestRect());
    // The lamp keeps its Japanese and says "Stopping" while the sign is in
    // English.
    connect(m_sign, &StopNameSign::languageShown, m_stopLamp, [this](bool english) {
        m_stopLamp->setText(english ? StopRequestLamp::englishText()
                                    : StopRequestLamp::defaultText());
    });
    createClock();
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &BoardWindow::showClockTime);
    createViewKeys();
    createStopRequestKey();
}

BoardWindow::~BoardWindow() = default;

void BoardWindow::createCells() {
    for (int n = 1; n <= BoardLayout::cellCount; ++n) {
        auto* cell = new DigitCell(this);
        cell->setFaceStyle(1);
        cell->setGeometry(BoardLayout::cellRect(n));
        connect(cell, &DigitCell::doubleClicked, this, [this, n] { onCellDoubleClick(n); });
        m_cells[size_t(n - 1)] = cell;
    }
}

QFont BoardWindow::labelFont() const {
    QFont font = FaceMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12, true);
    font.setPixelSize(int(std::lround(font.pixelSize() * m_shownScale)));
    return font;
}

void BoardWindow::createLabels() {
    const QFont font = labelFont();
    for (int n = 1; n <= BoardLayout::cellCount; ++n) {
        auto* label = new QLabel(TicketLabels::fullWidthNumber((n - 1) % 10 + 1, false), this);
        label->setGeometry(BoardLayout::labelRect(n));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        label->setAttribute(Qt::WA_TranslucentBackground); // the panel shows through
        label->setAutoFillBackground(false);
        label->hide();
        m_labels[size_t(n - 1)] = label;
    }
}

void BoardWindow::createClock() {
    for (int i = 0; i < 2; ++i) {
        auto* cell = new DigitCell(this);
        cell->setDigitCount(2);
        cell->setGeometry(BoardLayout::clockRect(i));
        cell->hide();
        m_clock[size_t(i)] = cell;
    }
}

DigitCell& BoardWindow::cell(int n) const {
    if (n < 1 || n > BoardLayout::cellCount)
        throw std::out_of_range("fare cell outside 1..40");
    return *m_cells[size_t(n - 1)];
}

QLabel& BoardWindow::ticketLabel(int n) const {
    if (n < 1 || n > BoardLayout::cellCount)
        throw std::out_of_range("label outside 1..40");
    return *m_labels[size_t(n - 1)];
}

DigitCell& BoardWindow::clockCell(int index) const {
    return *m_clock.at(size_t(index));
}

void BoardWindow::setPanelPicture(const QImage& picture) {
    m_panel = picture;
    update();
}

void BoardWindow::clearFareCells() {
    for (DigitCell* cell : m_cells)
        cell->setValue(0);
}

void BoardWindow::setTicketNumbering(int scheme, int twoDigits) {
    try {
        m_labels[0]->setFont(labelFont());
        const auto captions = TicketLabels::captions(scheme, twoDigits != 0);
        for (size_t i = 0; i < captions.size(); ++i) {
            if (captions[i])
                m_labels[i]->setText(*captions[i]);
        }
    } catch (const std::exception& error) {
        const QString text = QStringLiteral("エラーです！\r\n\r\nコード：%1\r\n\r\n内容：%2\r\n\r\n"
                                            "モジュール：IniIO-SeirikenNumSet( )")
                                 .arg(5)
                                 .arg(ErrorText::exceptionText(error));
        MessageBox::show(MessageBox::Request{this, text, QStringLiteral("エラー！"),
                                             MessageBox::Buttons::Ok, MessageBox::Icon::Critical});
    }
}

void BoardWindow::setLabelColor(quint32 color) {
    // A palette, not a style sheet: forty labels re-polished by style sheets
    // cost more than drawing the whole board.
    const QColor text = Units::toQColor(color);
    if (m_labels[0]->palette().color(QPalette::WindowText) == text)
        return;
    QPalette palette = m_labels[0]->palette();
    palette.setColor(QPalette::WindowText, text);
    for (QLabel* label : m_labels)
        label->setPalette(palette);
}

void BoardWindow::setLabelsVisible(bool visible) {
    for (QLabel* label : m_labels)
        label->setVisible(visible);
}

BoardWindow::WindowPlace BoardWindow::windowPlace() const {
    return {Units::pixelsToTwips(x()), Units::pixelsToTwips(y())};
}

void BoardWindow::setWindowPlace(const WindowPlace& info) {
    // A place saved on a screen that is gone comes onto the nearest one.
    const QRect saved(Units::twipsToPixels(info.left, info.top), size());
    move(ScreenFit::onto(saved, FramedPlacement::screens()));
}

CellFormats BoardWindow::cellFormats() const {
    CellFormats formats{};
    for (size_t i = 0; i < formats.size(); ++i) {
        const DigitCell& shown = *m_cells[i];
        formats[i] = {static_cast<qint16>(shown.shift()), static_cast<qint16>(shown.zeroRule()),
                      static_cast<qint16>(shown.zeroFill())};
    }
    return formats;
}

void BoardWindow::showRestoredCells(const CellFormats& formats, const Options& stored) {
    const Options::Digit& colours = stored.digit;
    for (size_t i = 0; i < formats.size(); ++i) {
        DigitCell& shown = *m_cells[i];
        shown.setZeroRule(formats[i].ZeroMode);
        shown.setShift(formats[i].Shift);
        shown.setZeroFill(formats[i].FillZero);
        shown.setBackColor(colours.backColor);
        shown.setUnlitColor(colours.baseForeColor);
        shown.setLitColor(colours.degitForeColor);
        shown.setValue(QStringLiteral(" ")); // blank until fares are shown
    }
    for (DigitCell* clock : m_clock) {
        clock->setBackColor(colours.backColor);
        clock->setUnlitColor(colours.baseForeColor);
        clock->setLitColor(colours.degitForeColor);
    }
    const Options::StopName& look = stored.stopName;
    StopNameSign& sign = stopNameSign();
    sign.setBackColor(look.backColor);
    sign.setForeColor(look.foreColor);
    sign.setPrefixMode(static_cast<qint16>(look.tsugiwaMode));
    sign.setPrefixColor(look.tsugiwaColor);
    sign.setPrefixBold(look.tsugiwaBold);
    sign.setPrefixFontRule(static_cast<qint16>(look.tsugiwaFontMode));
}

// The start sets the region several times over for the same size; drawing
// the outline and turning it into a region is what costs, so an unchanged
// outline is kept.
void BoardWindow::setBoardRegion() {
    if (m_view.fullScreen || m_chromaKey) {
        clearMask();
        m_maskFor = {};
        update();
        return;
    }
    const MaskFor wanted{size(), m_shownScale};
    if (!(m_maskFor == wanted) || mask().isEmpty()) {
        setMask(outlineRegion(size(), m_shownScale));
        m_maskFor = wanted;
    }
    update();
}

QBitmap BoardWindow::outline(QSize size, double scale) {
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 1.5 * scale, 1.5 * scale);
    return mask;
}

// Only the corners lie outside the outline: a few pixels each. Drawing the
// whole outline at the board's size costs some 2 million instructions at
// start; the same corners drawn on a square of four corners alone are the
// same arcs, so the region is the whole rectangle less what they cut.
QRegion BoardWindow::outlineRegion(QSize size, double scale) {
    const int corner = int(std::ceil(1.5 * scale)) + 2;
    if (size.width() <= 2 * corner || size.height() <= 2 * corner)
        return QRegion(outline(size, scale));
    const QImage corners = outline(QSize(2 * corner, 2 * corner), scale).toImage();
    QRegion region(QRect(QPoint(0, 0), size));
    const QPoint far(size.width() - 2 * corner, size.height() - 2 * corner);
    for (int y = 0; y < 2 * corner; ++y) {
        for (int x = 0; x < 2 * corner; ++x) {
            if (corners.pixelIndex(x, y) == 0)
                region -= QRect(x < corner ? x : x + far.x(), y < corner ? y : y + far.y(), 1, 1);
        }
    }
    return region;
}

// Only the corners lie outside the outline: a few pixels each.
void BoardWindow::clearOutsideOutline(QImage& image, double scale) {
    const QImage inside = outline(image.size(), scale).toImage();
    const int corner = std::min({int(std::ceil(1.5 * scale)) + 2, image.width(), image.height()});
    for (int y : {0, image.height() - corner}) {
        for (int x : {0, image.width() - corner}) {
            for (int dy = 0; dy < corner; ++dy) {
                for (int dx = 0; dx < corner; ++dx) {
                    if (inside.pixelIndex(x + dx, y + dy) == 0)
                        image.setPixel(x + dx, y + dy, 0);
                }
            }
        }
    }
}

void BoardWindow::showClockTime() {
    const QString now = Clock::now().time().toString(QStringLiteral("HH:mm:ss"));
    m_clock[0]->setValue(now.mid(0, 2).toInt());
    m_clock[1]->setValue(now.mid(3, 2).toInt());
}

void BoardWindow::onCellDoubleClick(int n) {
    DigitCell& chosen = cell(n);
    if (!chosen.userEditable())
        return;
    if (m_hooks.setControlPanelEnabled)
        m_hooks.setControlPanelEnabled(false);
    if (chosen.editRules() == 1) {
        const int zeroMode = chosen.zeroRule();
        const int shift = chosen.shift();
        const int fillZero = chosen.zeroFill();
        for (DigitCell* cell : m_cells) {
            const QVariant value = cell->value();
            cell->setShift(shift);
            cell->setZeroFill(fillZero);
            cell->setZeroRule(zeroMode);
            cell->setValue(value);
        }
    }
    if (m_hooks.setControlPanelEnabled)
        m_hooks.setControlPanelEnabled(true);
}

void BoardWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSize design = Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight);
    const QRect board(m_shownOrigin, BoardZoom::scaled(design, m_shownScale));
    if (m_chromaKey) {
        // The key colour everywhere outside the board's rounded frame (the
        // panel's own outline: inset a pixel, 14-pixel corners). The clip is
        // not smoothed, so no edge pixel mixes the key with the frame.
        p.fillRect(rect(), m_chromaColor);
        const double s = m_shownScale;
        QPainterPath outline;
        outline.addRoundedRect(QRectF(board).adjusted(s, s, -s, -s), 14 * s, 14 * s);
        p.setClipPath(outline);
    } else {
        if (board != rect())
            p.fillRect(rect(), Qt::black); // around the board in full screen
        p.setClipRect(board);
    }
    p.fillRect(board, windowGrey);
    p.drawImage(m_shownOrigin, shownPanel());
}

void BoardWindow::setStopRequestLit(bool lit) {
    m_stopLamp->setVisible(lit);
}

void BoardWindow::setChromaKey(bool on, quint32 color) {
    const QColor key = Units::toQColor(color);
    if (on == m_chromaKey && key == m_chromaColor)
        return;
    m_chromaKey = on;
    m_chromaColor = key;
    setBoardRegion(); // the corners the outline cuts are the key's too
}

// Space, in full screen too; what the panel's stop button does.
void BoardWindow::createStopRequestKey() {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Space), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &BoardWindow::stopRequestKeyPressed);
}

// The built-in picture is drawn again at the size; a user's picture is
// scaled smoothly (it is a bitmap of its own size).
const QImage& BoardWindow::shownPanel() {
    if (qFuzzyCompare(m_shownScale, 1.0))
        return m_panel;
    if (m_shownPanelKey != m_panel.cacheKey() || !qFuzzyCompare(m_shownPanelScale, m_shownScale)) {
        if (m_panel.cacheKey() == PanelPicture::builtIn().cacheKey())
            m_shownPanel = PanelPicture::draw(m_shownScale);
        else
            m_shownPanel = m_panel.scaled(BoardZoom::scaled(m_panel.size(), m_shownScale),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_shownPanelKey = m_panel.cacheKey();
        m_shownPanelScale = m_shownScale;
    }
    return m_shownPanel;
}

// ---- view: size, full screen, always on top ------------------------------

void BoardWindow::createViewKeys() {
    const auto key = [this](const QKeySequence& sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    const auto stepBy = [this](int delta) { chooseStep(delta == 0 ? 0 : m_view.step + delta); };
    // Ctrl + "+" is Ctrl + Shift + "=" on US keyboards and Ctrl + Shift + ";"
    // on Japanese ones, where the key is marked "+" beside ";". X reports
    // such a press as "+" with Shift still held, which "Ctrl++" alone does
    // not match, and Qt also tries the key's unshifted meaning: one press
    // then matches two of these, which Qt calls ambiguous and activates
    // neither. They all mean the same, so an ambiguous press zooms in too.
    for (const char* in : {"Ctrl++", "Ctrl+Shift++", "Ctrl+=", "Ctrl+Shift+=", "Ctrl+;"}) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(in)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [stepBy] { stepBy(+1); });
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [stepBy] { stepBy(+1); });
    }
    key(QKeySequence(QStringLiteral("Ctrl+-")), [stepBy] { stepBy(-1); });
    key(QKeySequence(QStringLiteral("Ctrl+0")), [stepBy] { stepBy(0); });
    key(QKeySequence(Qt::Key_F11), [this] { setFullScreenChosen(!m_view.fullScreen); });
    // Esc only leaves full screen; in a window it does nothing.
    key(QKeySequence(Qt::Key_Escape), [this] { setFullScreenChosen(false); });
    key(QKeySequence(QStringLiteral("Ctrl+T")), [this] {
        BoardView next = m_view;
        next.alwaysOnTop = !next.alwaysOnTop;
        changeView(next);
    });
}

int BoardWindow::largestOfferedStep() const {
    const QScreen* shownOn = screen();
    const QSize area = shownOn ? shownOn->availableGeometry().size() : QSize();
    return BoardZoom::largestFittingStep(
        Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight), area);
}

// A size the board would not fit at on its screen is not offered: the keys
// stop at the largest that fits.
void BoardWindow::chooseStep(int step) {
    BoardView next = m_view;
    next.step = std::clamp(step, 0, largestOfferedStep());
    if (step > m_view.step && next.step < m_view.step)
        next.step = m_view.step; // a larger size kept from another screen is not shrunk by "+"
    changeView(next);
}

void BoardWindow::setFullScreenChosen(bool on) {
    BoardView next = m_view;
    next.fullScreen = on;
    changeView(next);
}

// The right button on the board's surface offers what the keys do, with
// only the sizes that fit the screen it is on.
void BoardWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_viewMenu) {
        m_viewMenu = new QMenu(this);
        m_viewMenu->setObjectName(QStringLiteral("boardViewMenu"));
    }
    m_viewMenu->clear();
    const QSize design = Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight);
    for (int step = 0; step <= largestOfferedStep(); ++step) {
        const double scale = BoardZoom::steps[size_t(step)];
        const QSize drawn = BoardZoom::scaled(design, scale);
        QAction* size = m_viewMenu->addAction(
            QStringLiteral("×%1（%2 × %3）").arg(scale).arg(drawn.width()).arg(drawn.height()));
        size->setCheckable(true);
        size->setChecked(!m_view.fullScreen && step == m_view.step);
        connect(size, &QAction::triggered, this, [this, step] {
            BoardView next = m_view;
            next.step = step;
            next.fullScreen = false;
            changeView(next);
        });
    }
    m_viewMenu->addSeparator();
    QAction* full = m_viewMenu->addAction(QStringLiteral("全画面 (F11)"));
    full->setCheckable(true);
    full->setChecked(m_view.fullScreen);
    connect(full, &QAction::triggered, this, [this](bool on) { setFullScreenChosen(on); });
    QAction* onTop = m_viewMenu->addAction(QStringLiteral("常に手前に表示 (Ctrl+T)"));
    onTop->setCheckable(true);
    onTop->setChecked(m_view.alwaysOnTop);
    connect(onTop, &QAction::triggered, this, [this](bool on) {
        BoardView next = m_view;
        next.alwaysOnTop = on;
        changeView(next);
    });
    // Not exec(): the board keeps running while the menu is open.
    m_viewMenu->popup(event->globalPos());
}

void BoardWindow::changeView(const BoardView& view) {
    if (view == m_view)
        return;
    setView(view);
    emit viewChanged();
}

void BoardWindow::setView(const BoardView& view) {
    BoardView next = view;
    next.step = std::clamp(next.step, 0, int(BoardZoom::steps.size()) - 1);
    const bool onTopChanged = next.alwaysOnTop != m_view.alwaysOnTop;
    m_view = next;
    if (onTopChanged) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, m_view.alwaysOnTop);
        if (shown)
            show(); // changing a window flag hides the window
    }
    applyWindowMode();
}

void BoardWindow::applyWindowMode() {
    const QSize design = Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight);
    if (m_view.fullScreen) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (isVisible() && !isFullScreen())
            showFullScreen();
        const double fit = BoardZoom::fitScale(design, size());
        layoutAt(fit, BoardZoom::centred(design, fit, size()));
    } else {
        if (isFullScreen())
            showNormal();
        const double scale = BoardZoom::steps[size_t(m_view.step)];
        setFixedSize(BoardZoom::scaled(design, scale));
        layoutAt(scale, QPoint(0, 0));
    }
    setBoardRegion();
}

void BoardWindow::layoutAt(double scale, QPoint origin) {
    const bool rescaled = !qFuzzyCompare(scale, m_shownScale);
    m_shownScale = scale;
    m_shownOrigin = origin;
    for (int n = 1; n <= BoardLayout::cellCount; ++n) {
        DigitCell* cell = m_cells[size_t(n - 1)];
        cell->setDisplayScale(scale);
        cell->setGeometry(BoardZoom::scaled(BoardLayout::cellRect(n), scale, origin));
        m_labels[size_t(n - 1)]->setGeometry(
            BoardZoom::scaled(BoardLayout::labelRect(n), scale, origin));
    }
    if (rescaled) {
        const QFont font = labelFont();
        for (QLabel* label : m_labels)
            label->setFont(font);
    }
    for (int i = 0; i < 2; ++i) {
        m_clock[size_t(i)]->setDisplayScale(scale);
        m_clock[size_t(i)]->setGeometry(
            BoardZoom::scaled(BoardLayout::clockRect(i), scale, origin));
    }
    m_sign->setDisplayScale(scale);
    m_sign->setGeometry(BoardZoom::scaled(BoardLayout::stopNameRect(), scale, origin));
    m_stopLamp->setDisplayScale(scale);
    m_stopLamp->setGeometry(BoardZoom::scaled(BoardLayout::stopRequestRect(), scale, origin));
    update();
}

// The board is laid out at the asked scale for the moment of the drawing and
// put back before anything returns to the event loop, so the window on the
// screen never shows the other size. The corners outside the rounded
// outline stay transparent, as the window's shape leaves them.
QImage BoardWindow::drawnBoard(double scale) {
    const double shownScale = m_shownScale;
    const QPoint shownOrigin = m_shownOrigin;
    const double drawScale = scale > 0 ? scale : shownScale;
    const QSize design = Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight);
    const QSize drawn = BoardZoom::scaled(design, drawScale);
    const bool relaid = !qFuzzyCompare(drawScale, shownScale) || !shownOrigin.isNull();
    if (relaid)
        layoutAt(drawScale, QPoint(0, 0));
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    render(&image, QPoint(), QRegion(QRect(QPoint(0, 0), drawn)),
           QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    clearOutsideOutline(image, drawScale);
    if (relaid)
        layoutAt(shownScale, shownOrigin);
    return image;
}

void BoardWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_view.fullScreen)
        return;
    const QSize design = Units::twipsSize(BoardLayout::windowWidth, BoardLayout::windowHeight);
    const double fit = BoardZoom::fitScale(design, size());
    layoutAt(fit, BoardZoom::centred(design, fit, size()));
}

// Only the board's own surface moves it: a press on a fare cell, the sign or
// a label is theirs (a double-click on a cell opens its dialog). A move
// starts only once the pointer has gone the drag distance with the button
// held, so a click or a double-click is never taken by the window system.
void BoardWindow::mousePressEvent(QMouseEvent* event) {
    m_pressAt.reset();
    m_movingFrom.reset();
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()) != nullptr)
        return;
    m_pressAt = event->globalPosition().toPoint();
}

void BoardWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pointer = event->globalPosition().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        m_pressAt.reset();
        m_movingFrom.reset();
        return;
    }
    if (m_movingFrom) {
        move(pos() + pointer - *m_movingFrom);
        m_movingFrom = pointer;
        return;
    }
    if (m_pressAt && (pointer - *m_pressAt).manhattanLength() >= QApplication::startDragDistance())
        startMove(pointer);
}

void BoardWindow::mouseReleaseEvent(QMouseEvent*) {
    m_pressAt.reset();
    m_movingFrom.reset();
}

// Where the program may place its windows (X11, XWayland) the board follows
// the pointer itself, so the point pressed stays exactly under it; a window
// manager's move would start from where the pointer is now and leave the
// board behind by the drag distance. A Wayland compositor places windows
// only itself, so there it takes the move over.
void BoardWindow::startMove(QPoint pointer) {
    const QPoint pressedAt = *m_pressAt;
    m_pressAt.reset();
    emit dragStarted();
    QWindow* window = windowHandle();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && window &&
        window->startSystemMove())
        return;
    move(pos() + pointer - pressedAt);
    m_movingFrom = pointer;
}

// The program has one way out, the exit question; closing the board from
// the window manager asks it too instead of leaving the panel alone.
void BoardWindow::closeEvent(QCloseEvent* event) {
    if (m_hooks.closeRequested && m_hooks.closeRequested())
        event->accept();
    else
        event->ignore();
}

/*
 * Builds the operator's panel and connects it to the board, the run and the sound. The constructor
 * creates the controls, connectRun hands callbacks to BoardRun, RouteSetting and the board, and
 * later work starts from clicks, shortcuts or those callbacks. A route entered by keypad or lists
 * goes through setRouteFromEntry to RouteSetting, which calls back to load the broadcast and
 * enable stepping. Options are read at the moment of use. The digit lists are filled on first
 * need, so code that touches them must call makeListFrame first. Closing runs through shutDown,
 * which takes effect once.
 */
#include "panel/ui/ControlPanel.h"

#include "board/core/Backlight.h"
#include "board/core/BoardInputs.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "panel/core/BacklightError.h"
#include "panel/core/PreviewToggle.h"
#include "panel/core/VersionText.h"
#include "panel/ui/BacklightPicture.h"
#include "panel/ui/DigitList.h"
#include "panel/ui/EntryFrame.h"
#include "panel/ui/GraphicalButton.h"
#include "panel/ui/PreviewPicture.h"
#include "panel/ui/ReversedScrollBar.h"
#include "platform/core/Clock.h"
#include "platform/core/ScreenFit.h"
#include "platform/ui/FramedPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Units.h"
#include "platform/ui/VersionBox.h"
#include "platform/ui/WidgetHelpers.h"
#include "route/core/EnglishNamesFile.h"
#include "settings/core/SettingsError.h"
#include "sound/core/SoundChannel.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/BroadcastControls.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/SoundChannels.h"
#include "ticket/ui/TicketPluginHost.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QVersionNumber>
#include <algorithm>
#include <utility>

using WidgetHelpers::arrayName;
using WidgetHelpers::designFont;
using WidgetHelpers::placeTwips;
using WidgetHelpers::setTextColor;

namespace {

// The window's size at design, in twips; the strip of the preview toggle
// at the right edge makes it a little wider than the rest of the design.
constexpr int designWidth = 5385;
// The width matches the closed look of PreviewToggle, and opening the preview keeps this height.
constexpr int designHeight = 2595;

// Colours are written blue, green, red from the high byte down: 0x0080FF has red FF, green 80 and
// blue 00, hence orange. Units::toQColor turns them into Qt's form.
constexpr quint32 white = 0xFFFFFF;
constexpr quint32 orange = 0x0080FF;
constexpr quint32 valueOrange = 0x80C0FF;
constexpr quint32 yellow = 0x00FFFF;
constexpr quint32 keyGrey = 0xE0E0E0;
constexpr quint32 buttonGrey = 0xC0C0C0;

QFont gothic(double points) {
    return designFont(QStringLiteral("ＭＳ ゴシック"), points);
}

QFont pGothic(double points, bool bold = false) {
    return designFont(QStringLiteral("ＭＳ Ｐゴシック"), points, bold);
}

QLabel* label(QWidget* parent, const QString& text, quint32 color, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    setTextColor(l, Units::toQColor(color));
    return l;
}

// A white one-pixel outline, drawn below what lies inside it.
QFrame* whiteBox(QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    setTextColor(box, Qt::white);
    return box;
}

// The label takes its size from its text, so the twips give only the top left corner.
QLabel* autoLabel(QWidget* parent, const QString& text, int left, int top) {
    QLabel* l = label(parent, text, white, pGothic(9));
    l->adjustSize();
    l->move(Units::twipsToPixels(left, top));
    return l;
}

QPalette blackPalette(QPalette palette) {
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    return palette;
}

// The rounded key outline: a rectangle from (2, 2) to (28, 25) with a 2 x 2
// corner ellipse, which takes one pixel off each corner, so the keys show
// as 26 x 23 rounded keys.
QRegion keyRegion() {
    // The first rectangle covers x 3 to 26 and y 2 to 24, the second x 2 to 27 and y 3 to 23, so
    // only the four corner pixels lie in neither.
    return QRegion(3, 2, 24, 23).united(QRegion(2, 3, 26, 21));
}

} // namespace

// The order of the calls matters. The keypad frame is made before the list frame, which puts the
// lists in front at first. connectRun uses the controls built before it, and setHooks fills in the
// default callbacks before load. The board, run and broadcast are used throughout the panel's
// life, so those objects must outlive it.
ControlPanel::ControlPanel(BoardWindow& board, BoardRun& run, const Options& options,
                           std::function<QDialog&()> optionsWindow, Broadcast& broadcast,
                           QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_board(board), m_run(run), m_options(options), m_optionsWindow(std::move(optionsWindow)),
      m_broadcast(broadcast), m_routeSetting(board, run) {
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(QStringLiteral("集中操作盤"));
    setFixedSize(Units::twipsSize(designWidth, designHeight));
    setFont(pGothic(9));
    setAutoFillBackground(true);
    setPalette(blackPalette(palette()));
    buildKeypadFrame();
    buildListFrame();
    buildRunControls();
    buildBacklight();
    buildScrollFrame();
    buildButtons();
    buildPreview();
    connectRun();
    setHooks({});
    load();
}

ControlPanel::~ControlPanel() = default;

void ControlPanel::setHooks(Hooks hooks) {
    // Empty callbacks get working defaults, so the rest of the panel can call these three without
    // a test. saveSettings gets none and is tested in shutDown. The whole set is replaced: a
    // callback left out of a second call returns to its default.
    if (!hooks.playSound)
        hooks.playSound = SoundChannels::play;
    if (!hooks.lampWait)
        hooks.lampWait = HeldWait::pause;
    if (!hooks.endProcess)
        hooks.endProcess = [] { QCoreApplication::exit(0); };
    m_hooks = std::move(hooks);
}

// ---- design -------------------------------------------------------------------

void ControlPanel::buildListFrame() {
    // Only the bare frame is made here, which is enough to fix its stacking and its place in the
    // Tab order; makeListFrame fills it later.
    auto* frame = placeTwips(new EntryFrame(this), 30, -60, 1995, 2625);
    m_entryFrames[0] = frame;
    frame->setObjectName(arrayName("Frame1", 0));
    connect(frame, &EntryFrame::doubleClicked, this, [this] { sendEntryFrameBack(0); });
}

// Its first state as the panel was made with it: the lists and the reset
// button, wired, in the place of the panel's Tab order the frame has.
void ControlPanel::makeListFrame() {
    if (m_listFrameMade)
        return;
    m_listFrameMade = true;
    fillListFrame(m_entryFrames[0]);
    connect(m_resetButtons[0], &QPushButton::clicked, this, [this] { setRouteFromEntry(0); });
    placeListFrameInTabOrder();
    // Qt leaves children hidden that are added to a parent already on screen, so they are shown by
    // hand. With a hidden frame they appear together with it.
    if (m_entryFrames[0]->isVisible()) {
        for (QWidget* control :
             m_entryFrames[0]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->show();
    }
}

void ControlPanel::fillListFrame(EntryFrame* frame) {
    placeTwips(label(frame, QStringLiteral("系統設定"), white, pGothic(14.25)), 225, 255, 1530, 375)
        ->setAlignment(Qt::AlignCenter);
    autoLabel(frame, QStringLiteral("系　統"), 240, 705);
    autoLabel(frame, QStringLiteral("区間"), 1425, 705);
    const int routeLefts[5] = {90, 285, 480, 675, 870};
    for (int i = 0; i < 5; ++i) {
        m_routeLists[size_t(i)] = placeTwips(new DigitList(frame), routeLefts[i], 915, 465, 315);
        m_routeLists[size_t(i)]->setObjectName(arrayName("List2", i));
    }
    const int sectionLefts[3] = {1230, 1470, 1710};
    for (int i = 0; i < 3; ++i) {
        m_sectionLists[size_t(i)] =
            placeTwips(new DigitList(frame), sectionLefts[i], 915, 225, 315);
        m_sectionLists[size_t(i)]->setObjectName(arrayName("List3", i));
    }
    for (DigitList* list : m_routeLists) {
        list->setFont(gothic(12.75));
        // Choosing a route digit plays the reset sound and a section digit the route sound. The
        // file name is looked up in m_options at each selection, not when the connection is made.
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this] { playPanelSound(m_options.sounds.reset); });
    }
    for (DigitList* list : m_sectionLists) {
        list->setFont(gothic(12.75));
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this] { playPanelSound(m_options.sounds.routeSet); });
    }
    m_resetButtons[0] =
        placeTwips(new QPushButton(QStringLiteral("リセット"), frame), 105, 1455, 1845, 315);
    m_resetButtons[0]->setObjectName(arrayName("Command1", 0));
}

// The frames lie one on the other; the one made or raised last is in front.
bool ControlPanel::listFrameInFront() const {
    // Qt keeps child widgets in stacking order, bottom first, and lower() moves a frame to the
    // start of that list, so the larger index is the one in front.
    return children().indexOf(m_entryFrames[0]) > children().indexOf(m_entryFrames[1]);
}

// Made later than the controls after it, the frame's controls would come
// last in the Tab order: the order is set again as a panel made whole has it.
void ControlPanel::placeListFrameInTabOrder() {
    QList<QWidget*> before;
    QList<QWidget*> after;
    QList<QWidget*> lists;
    bool reached = false;
    // The walk follows the focus chain once round and back to the panel, sorting the controls into
    // three groups. With keypad keys K, the frame F, later buttons B and the new lists L, the
    // chain K F B L becomes K L B.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        // Noted before the focus test, since the frame marks the place even if it takes no focus
        // itself.
        if (w == m_entryFrames[0])
            reached = true;
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (m_entryFrames[0]->isAncestorOf(w))
            lists << w;
        else
            (reached ? after : before) << w;
    }
    const QList<QWidget*> order = before + lists + after;
    for (qsizetype i = 1; i < order.size(); ++i) {
        if (!order[i - 1]->isAncestorOf(order[i]))
            setTabOrder(order[i - 1], order[i]);
    }
}

EntryFrame* ControlPanel::entryFrame(int index) const {
    // The accessor is const for its callers but may have to create the list controls first, hence
    // the cast. Index 1, the keypad frame, is complete from construction; an index outside the
    // array makes at() throw.
    if (index == 0)
        const_cast<ControlPanel*>(this)->makeListFrame();
    return m_entryFrames.at(size_t(index));
}

DigitList* ControlPanel::routeDigitList(int index) const {
    // Both kinds of list live in frame 0, so any index needs that frame filled.
    const_cast<ControlPanel*>(this)->makeListFrame();
    return m_routeLists.at(size_t(index));
}

DigitList* ControlPanel::sectionDigitList(int index) const {
    const_cast<ControlPanel*>(this)->makeListFrame();
    return m_sectionLists.at(size_t(index));
}

QPushButton* ControlPanel::resetButton(int index) const {
    if (index == 0)
        const_cast<ControlPanel*>(this)->makeListFrame();
    return m_resetButtons.at(size_t(index));
}

void ControlPanel::makeListFrameIfInFront() {
    if (listFrameInFront())
        makeListFrame();
}

void ControlPanel::buildKeypadFrame() {
    // Same rectangle as the list frame: whichever was lowered last lies behind the other.
    auto* frame = placeTwips(new EntryFrame(this), 30, -60, 1995, 2625);
    m_entryFrames[1] = frame;
    frame->setObjectName(arrayName("Frame1", 1));
    placeTwips(whiteBox(frame), 255, 165, 1545, 330);
    m_keypadDisplays[0] =
        placeTwips(label(frame, QString(), orange, gothic(14.25)), 225, 180, 810, 315);
    m_keypadDisplays[1] =
        placeTwips(label(frame, QStringLiteral("-"), orange, gothic(14.25)), 1125, 180, 150, 150);
    m_keypadDisplays[2] =
        placeTwips(label(frame, QString(), orange, gothic(14.25)), 1290, 180, 465, 270);
    for (int i = 0; i < 3; ++i)
        m_keypadDisplays[size_t(i)]->setObjectName(arrayName("Label2", i));
    m_keypadDisplays[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_keypadDisplays[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int lefts[3] = {330, 810, 1290};
    const int tops[3] = {1395, 975, 570}; // rows of 1 2 3, 4 5 6, 7 8 9
    for (int i = 0; i < 12; ++i) {
        // Keys 10 and 11 carry words; they equal KeypadEntry's routeKey and sectionKey, so the
        // loop index can go to press unchanged.
        const bool word = i >= 10;
        const QString caption = i == 10   ? QStringLiteral("系統")
                                : i == 11 ? QStringLiteral("区間")
                                          : QString::number(i);
        auto* key = new GraphicalButton(caption, word ? yellow : keyGrey, frame);
        key->setFont(word ? pGothic(8.25) : pGothic(15.75, true));
        // Digits 1 to 9 fill the grid from the bottom row up: key 5 gives column 4 % 3 = 1 and row
        // 4 / 3 = 1, so 810, 975. The lowest row holds 0 at 330, then keys 10 and 11 at lefts[1]
        // and lefts[2], 810 and 1290.
        if (i >= 1 && i <= 9)
            placeTwips(key, lefts[(i - 1) % 3], tops[(i - 1) / 3], 450, 390);
        else
            placeTwips(key, i == 0 ? 330 : lefts[i - 9], 1815, 450, i == 0 ? 405 : 390);
        key->setObjectName(arrayName("CommandButton1", i));
        connect(key, &QPushButton::clicked, this, [this, i] { pressKey(i); });
        m_keypadKeys[size_t(i)] = key;
    }
    m_resetButtons[1] =
        placeTwips(new QPushButton(QStringLiteral("リセット"), frame), 330, 2250, 1380, 315);
    m_resetButtons[1]->setObjectName(arrayName("Command1", 1));
    connect(frame, &EntryFrame::doubleClicked, this, [this] { sendEntryFrameBack(1); });
}

void ControlPanel::buildRunControls() {
    m_displayClear = placeTwips(new GraphicalButton(QStringLiteral("表示消去"), buttonGrey, this),
                                2130, 75, 825, 375);
    m_displayClear->setObjectName(QStringLiteral("Check1"));
    m_displayClear->setCheckable(true);
    // Stays off until enableStepping, which RouteSetting reaches through its hook.
    m_displayClear->setEnabled(false);
    const QString captions[2] = {QStringLiteral("データ戻し"), QStringLiteral("データ送り")};
    const QString keys[2] = {QStringLiteral("← / Page Up"), QStringLiteral("→ / Page Down")};
    // Index 0 steps back and 1 steps forward; the same number goes to stepStop and is used by the
    // shortcuts.
    for (int i = 0; i < 2; ++i) {
        auto* step = new GraphicalButton(captions[i], yellow, this);
        placeTwips(step, i == 0 ? 2070 : 2730, 495, i == 0 ? 645 : 690, 750);
        step->setToolTip(captions[i] + QStringLiteral("（") + keys[i] + QStringLiteral("）"));
        step->setEnabled(false);
        step->setObjectName(arrayName("Command2", i));
        m_stepButtons[size_t(i)] = step;
    }
    m_broadcastControls = new BroadcastControls(this);
    m_broadcastControls->move(Units::twipsToPixels(2085, 1260));
    buildStopRequestButton();
}

// Beside "表示消去", which gives up a third of its width for it.
void ControlPanel::buildStopRequestButton() {
    auto* button = new GraphicalButton(QStringLiteral("降車"), buttonGrey, this);
    m_stopRequestButton = placeTwips(button, 2985, 75, 420, 375);
    button->setObjectName(QStringLiteral("cmdStopRequest"));
    button->setTextColor(0x0000C0); // dark red
    button->setCheckable(true);
    button->setEnabled(false);
    button->setToolTip(QStringLiteral("降車ボタン（Space）：「つぎ とまります」を点灯します"));
}

void ControlPanel::buildBacklight() {
    m_backlightGroup =
        placeTwips(new QGroupBox(QStringLiteral("バックライト"), this), 3465, 60, 1695, 720);
    m_backlightGroup->setObjectName(QStringLiteral("Frame2"));
    // Still a style sheet: the title and the buttons inside come out a pixel
    // apart under a palette alone.
    m_backlightGroup->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
    const QString captions[3] = {QStringLiteral("OFF"), QStringLiteral("ON1"),
                                 QStringLiteral("ON2")};
    const quint32 colors[3] = {0x000000, 0x0000FF, 0xFF0000};
    for (int i = 0; i < 3; ++i) {
        auto* button = new GraphicalButton(captions[i], buttonGrey, m_backlightGroup);
        button->setTextColor(colors[i]);
        // A style sheet on the frame would otherwise give its buttons the
        // application's default face instead of the panel's.
        button->setFont(font());
        button->setCheckable(true);
        // The buttons exclude one another within their group box, so a click releases the one
        // chosen before.
        button->setAutoExclusive(true);
        button->setObjectName(arrayName("Option4", i));
        placeTwips(button, 90 + 510 * i, 270, 495, 375);
        // Connected to clicked, not toggled: the setChecked below selects OFF without running
        // selectBacklight, so building the panel puts no picture on the board.
        connect(button, &QPushButton::clicked, this, [this, i] { selectBacklight(i); });
        m_backlightButtons[size_t(i)] = button;
    }
    m_backlightButtons[0]->setChecked(true);
}

void ControlPanel::buildScrollFrame() {
    m_scrollFrame = placeTwips(new QFrame(this), 3450, 780, 1725, 1410);
    m_scrollFrame->setObjectName(QStringLiteral("Frame6"));
    const QString captions[2] = {QStringLiteral("ｽｸﾛｰﾙ速度"), QStringLiteral("ｽｸﾛｰﾙ間隔")};
    const int labelTops[2] = {150, 645};
    const int barTops[2] = {405, 900};
    const int barLefts[2] = {120, 135};
    const int barWidths[2] = {1440, 1410};
    const int valueTops[2] = {135, 615};
    const int ranges[2] = {2000, 3000};
    const int lows[2] = {1, 0};
    // Index 0 is the scroll speed and index 1 the pause, as applyScrollSettings reads them.
    for (int i = 0; i < 2; ++i) {
        placeTwips(label(m_scrollFrame, captions[i], white, pGothic(9)), 60, labelTops[i], 975, 240)
            ->setAlignment(Qt::AlignCenter);
        auto* bar = placeTwips(new ReversedScrollBar(ranges[i], lows[i], m_scrollFrame),
                               barLefts[i], barTops[i], barWidths[i], 180);
        bar->setObjectName(arrayName("HScroll1", i));
        // The start value must be set before the connection: applyScrollSettings reads both bars
        // and writes both value labels, and in the first round those are not all made yet.
        bar->setBarValue(lows[i]);
        connect(bar, &ReversedScrollBar::barValueChanged, this, [this] { applyScrollSettings(); });
        m_hscroll[size_t(i)] = bar;
        placeTwips(whiteBox(m_scrollFrame), 1050, valueTops[i], 555, 255);
        QLabel* value = label(m_scrollFrame, QString::number(lows[i]), valueOrange, pGothic(9));
        placeTwips(value, 1050, valueTops[i], 555, 255);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Inside the box, indented as a framed label is.
        value->setContentsMargins(1, 1, 1, 1);
        value->setIndent(value->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
        value->setObjectName(arrayName("Label1", i));
        m_scrollValues[size_t(i)] = value;
    }
    m_lateNight =
        placeTwips(new QCheckBox(QStringLiteral("深夜料金"), m_scrollFrame), 105, 1125, 1515, 270);
    m_lateNight->setObjectName(QStringLiteral("Check2"));
    m_lateNight->setAutoFillBackground(true);
    // Navy behind the caption only: the box keeps its white ground and
    // black tick, which a navy ground would swallow.
    QPalette navy = m_lateNight->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        navy.setColor(role, QColor(0x00, 0x00, 0x80));
    navy.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xC0));
    navy.setColor(QPalette::Base, Qt::white);
    navy.setColor(QPalette::Text, Qt::black);
    m_lateNight->setPalette(navy);
}

void ControlPanel::buildButtons() {
    m_optionsButton =
        placeTwips(new QPushButton(QStringLiteral("設定..."), this), 3450, 2250, 840, 300);
    m_versionButton =
        placeTwips(new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), this), 4290, 2250, 870, 300);
    m_optionsButton->setObjectName(QStringLiteral("Command4"));
    m_versionButton->setObjectName(QStringLiteral("Command8"));
    // The strip spans 5190 to 5370, just inside the closed width of 5385, so it stays reachable in
    // both states.
    m_previewToggle = placeTwips(new GraphicalButton(QStringLiteral(">>"), buttonGrey, this), 5190,
                                 60, 180, 2490);
    m_previewToggle->setObjectName(QStringLiteral("Check4"));
    m_previewToggle->setCheckable(true);
    m_previewToggle->setToolTip(QStringLiteral("整理券プレビューを開きます"));
}

// The preview lies beyond the closed window's right edge; opening it only
// widens the window.
void ControlPanel::buildPreview() {
    // The left edge at 5415 lies past the closed width of 5385, and 5415 + 3300 = 8715 still fits
    // the open width of 9000.
    m_previewCaption = placeTwips(
        label(this, QStringLiteral("整理券プレビュー"), white, pGothic(9)), 5415, 120, 3300, 240);
    m_previewCaption->setObjectName(QStringLiteral("Label4"));
    m_ticketPreview = new PreviewPicture(this);
    m_ticketPreview->move(Units::twipsToPixels(5415, 390));
    m_ticketPreview->setPictureSize(Units::twipsSize(3300, 1395));
    m_companyList = placeTwips(new QComboBox(this), 5415, 2250, 3300, 300);
    m_companyList->setObjectName(QStringLiteral("Combo1"));
    m_previewMenu = new QMenu(this);
    m_previewMenu->setObjectName(QStringLiteral("MnuHide"));
    m_copyPreview = m_previewMenu->addAction(QStringLiteral("コピー(&C)"));
    m_copyPreview->setObjectName(QStringLiteral("MnuHideCopy"));
    connect(m_copyPreview, &QAction::triggered, this, [this] { copyPreview(); });
    connect(m_ticketPreview, &PreviewPicture::popupRequested, m_previewMenu,
            [this](const QPoint& at) { m_previewMenu->popup(at); });
    // Restoring the saved state writes the tick, which must act as a click.
    connect(m_previewToggle, &QPushButton::toggled, this, [this] { showPreviewOpenOrClosed(); });
}

void ControlPanel::connectRun() {
    // Only the keypad's reset button is sure to exist by now; makeListFrame connects the other
    // one.
    connect(m_resetButtons[1], &QPushButton::clicked, this, [this] { setRouteFromEntry(1); });
    for (int i = 0; i < 2; ++i)
        connect(m_stepButtons[size_t(i)], &QPushButton::clicked, this,
                [this, i] { m_run.stepStop(i); });
    connect(m_displayClear, &QPushButton::toggled, this,
            [this](bool on) { m_run.setDisplayCleared(on); });
    connect(m_optionsButton, &QPushButton::clicked, this, [this] { openOptions(); });
    connect(m_versionButton, &QPushButton::clicked, this, [this] { showVersion(); });
    connectStepKeys();

    BoardRun::Hooks run;
    // The callback reads the options, the late-night box and the chime each time the run asks, so
    // it hands over the state of that moment.
    run.inputs = [this] {
        return BoardInputs::read(m_options, m_lateNight->isChecked(), m_ownChime);
    };
    // Adds two callbacks of its own to the set, so it must run before the set is moved into the
    // run below.
    connectStopRequest(run);
    run.setRunControlsEnabled = [this](bool enabled) { setRunControlsEnabled(enabled); };
    run.setBroadcastEnabled = [this](bool enabled) { m_broadcastControls->setEnabled(enabled); };
    run.broadcastReady = [this] { return m_broadcast.isReady(); };
    run.clearPreview = [this] { m_ticketPreview->clear(); };
    run.drawPreview = [this](const BoardRun::Ticket& ticket) { drawPreview(ticket); };
    m_run.setHooks(std::move(run));

    RouteSetting::Hooks route;
    route.inputs = [this] { return routeInputs(); };
    // Goes through m_hooks at the time of the call, so callbacks replaced later by setHooks take
    // effect without wiring the route again.
    route.playSound = [this](const QString& file, const QString& suffix, int sync, int pause) {
        m_hooks.playSound(file, suffix, sync, pause);
    };
    route.routeLoaded = [this](const FareTable& table, int stopCount, const QString& folder,
                               const QString& routeBase) {
        QStringList names;
        for (int row = 1; row <= stopCount; ++row)
            names << table.row(row).StopName;
        const Options::English& english = m_options.english;
        // With English switched off the names file is not read and an empty list is passed
        // instead.
        m_broadcast.setEnglishRoute(english.enabled, names,
                                    english.enabled ? EnglishNamesFile::read(folder, routeBase)
                                                    : QStringList(),
                                    english.labialM ? Romaji::Labial::M : Romaji::Labial::N);
    };
    route.loadBroadcast = [this](const QString& folder, const QString& routeBase) {
        m_broadcast.loadRoute(folder, routeBase);
    };
    route.lampWait = [this](int ms) { m_hooks.lampWait(ms); };
    route.enableStepping = [this] { enableStepping(); };
    route.showMessage = [this](const QString& text) { showRouteMessage(text); };
    m_routeSetting.setHooks(std::move(route));

    // The board gets two callbacks: one enables or disables the whole panel, the other asks to
    // exit by the same path as closeEvent.
    m_board.setHooks(
        {[this](bool enabled) { setEnabled(enabled); }, [this] { return requestExit(); }});
}

// Operators driving a long route from the keyboard step with the arrow and
// page keys, exactly while the step buttons take clicks. The board takes
// them too: in full screen it covers the panel. Both windows' keys click
// the same buttons, so a key is refused whenever a click would be
// (display clear, no route, held input).
void ControlPanel::connectStepKeys() {
    const std::pair<QKeySequence, int> keys[4] = {{QKeySequence(Qt::Key_Right), 1},
                                                  {QKeySequence(Qt::Key_PageDown), 1},
                                                  {QKeySequence(Qt::Key_Left), 0},
                                                  {QKeySequence(Qt::Key_PageUp), 0}};
    for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(&m_board)}) {
        for (const auto& [sequence, direction] : keys) {
            auto* shortcut = new QShortcut(sequence, window);
            // Each shortcut answers only while its own window is active, which is why both windows
            // need a set.
            shortcut->setContext(Qt::WindowShortcut);
            // click() does nothing on a disabled button. The copy in the capture is needed because
            // C++17 does not let a lambda capture a structured binding by name.
            connect(shortcut, &QShortcut::activated, this,
                    [this, direction = direction] { m_stepButtons[size_t(direction)]->click(); });
        }
    }
}

// A press from the button, Space on the panel or on the board; the button
// stays down exactly while the lamp is lit.
void ControlPanel::connectStopRequest(BoardRun::Hooks& run) {
    connect(m_stopRequestButton, &QPushButton::clicked, this, [this] { pressStopButton(); });
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(space, &QShortcut::activated, m_stopRequestButton, &QPushButton::click);
    connect(&m_board, &BoardWindow::stopRequestKeyPressed, m_stopRequestButton,
            &QPushButton::click);
    // setChecked does not emit clicked, so lighting the lamp does not count as another press.
    connect(&m_run, &BoardRun::stopRequestedChanged, m_stopRequestButton, &QPushButton::setChecked);
    static const QString answer = QStringLiteral("次、とまります。");
    // Made ahead like the route's announcements: the voice follows the chime
    // at once.
    m_broadcast.setStandingTexts({answer});
    run.announceStopRequest = [this] {
        m_broadcast.speakWhenQuiet(answer, SoundChannel::suffix(SoundChannel::Channel::S4));
    };
    run.dropStopRequestAnnouncement = [this] { m_broadcast.dropWaitingSpeech(); };
}

void ControlPanel::pressStopButton() {
    m_run.requestStop();
    // The click has already flipped the checkable button. If requestStop leaves the lamp as it
    // was, no change signal need come, so the button is set from the run's state here.
    m_stopRequestButton->setChecked(m_run.stopRequested());
}

// The panel's load: the board's caption, the rounded keys and the speech.
void ControlPanel::load() {
    // The name up to the last dot, so a program file A.1.exe gives A.1.
    const QString model = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    m_board.setWindowTitle(QStringLiteral("ミルボアシステム - 型番:") + model);
    // The mask also cuts off clicks: pixels outside the region do not belong to the key.
    for (QPushButton* key : m_keypadKeys)
        key->setMask(keyRegion());
    m_broadcastControls->attach(m_broadcast);
    m_broadcast.startSpeech();
}

// ---- handlers -----------------------------------------------------------------

void ControlPanel::playPanelSound(const QString& file) {
    m_hooks.playSound(file, SoundChannel::suffix(SoundChannel::Channel::S1), 0, 0);
}

void ControlPanel::pressKey(int index) {
    // The sound plays for each key, even when press then drops the digit because the display is
    // full.
    playPanelSound(m_options.sounds.reset);
    m_keypad.press(index);
    m_keypadDisplays[0]->setText(m_keypad.route());
    m_keypadDisplays[2]->setText(m_keypad.section());
}

void ControlPanel::sendEntryFrameBack(int index) {
    if (index == 1)
        makeListFrame(); // it comes to the front
    // The index names the frame sent back, not the one shown: mode 1 means the keypad lies behind
    // and the lists are in front. panelState saves this number and showPanelState plays it back.
    m_entryMode = static_cast<qint16>(index);
    m_entryFrames.at(size_t(index))->lower();
}

void ControlPanel::setRouteFromEntry(int entry) {
    QString route;
    QString section;
    // Entry 0 joins the digits of the lists from left to right, so 0, 0, 1, 2, 3 gives 00123; the
    // keypad's texts are taken from its displays.
    if (entry == 0) {
        makeListFrame();
        for (DigitList* list : m_routeLists)
            route += list->selectedDigit();
        for (DigitList* list : m_sectionLists)
            section += list->selectedDigit();
    } else {
        route = m_keypadDisplays[0]->text();
        section = m_keypadDisplays[2]->text();
    }
    m_routeSetting.setRoute(route, section);
}

RouteSetting::Outcome ControlPanel::setRouteFromOutside(const QString& route,
                                                        const QString& section, bool lampTest) {
    // The operator sees on the keypad's displays which route was asked for.
    m_keypad.type(route, section);
    // type keeps only what the keypad could take, while setRoute gets the texts unchanged, so the
    // two agree when KeypadEntry::typable holds for them.
    m_keypadDisplays[0]->setText(m_keypad.route());
    m_keypadDisplays[2]->setText(m_keypad.section());
    // Raised around setRoute because showRouteMessage is called from inside it and checks the
    // flag.
    m_routeAskedFromOutside = true;
    const RouteSetting::Outcome outcome = m_routeSetting.setRoute(route, section, lampTest);
    m_routeAskedFromOutside = false;
    return outcome;
}

// A route asked for from outside answers its caller with the message; a box
// would wait on the board for an operator who may not be there.
void ControlPanel::showRouteMessage(const QString& text) {
    if (!m_routeAskedFromOutside)
        MessageBox::show(this, text);
}

ControlPanel::GoToResult ControlPanel::goToStopFromOutside(int row) {
    // The forward button stands for the whole state: it is disabled before a route is set, by
    // setRunControlsEnabled, and with the panel while the options are open.
    if (!m_stepButtons[1]->isEnabled())
        return GoToResult::NotNow;
    if (!m_run.goToStop(row))
        return GoToResult::NoSuchStop;
    // The block's own rule: no announcement without a voice and a file.
    if (m_broadcast.isReady())
        m_broadcast.announceStop(row);
    return GoToResult::Done;
}

RouteSetting::Inputs ControlPanel::routeInputs() const {
    RouteSetting::Inputs in;
    in.fareFolder = m_options.folders.fareData;
    in.broadcastFolder = m_options.folders.broadcastData;
    in.routeSound = m_options.sounds.routeSet;
    in.dateChoice = m_options.ticket.dateChoice();
    in.fixedDate = m_options.ticket.fixedDate;
    return in;
}

void ControlPanel::showStop(int row) {
    m_run.showStop(row);
}

void ControlPanel::enableStepping() {
    for (QPushButton* step : m_stepButtons)
        step->setEnabled(true);
    m_displayClear->setEnabled(true);
    m_stopRequestButton->setEnabled(true);
}

void ControlPanel::setRunControlsEnabled(bool enabled) {
    // The display-clear button is not in this list, so it can still be released while the others
    // are off. A disabled frame disables the controls inside it too.
    for (QWidget* control :
         {static_cast<QWidget*>(m_entryFrames[0]), static_cast<QWidget*>(m_entryFrames[1]),
          static_cast<QWidget*>(m_stepButtons[0]), static_cast<QWidget*>(m_stepButtons[1]),
          m_scrollFrame, static_cast<QWidget*>(m_stopRequestButton)})
        control->setEnabled(enabled);
}

bool ControlPanel::backlightSelected(int index) const {
    return m_backlightButtons.at(size_t(index))->isChecked();
}

int ControlPanel::backlightIndex() const {
    // Button 2 is not tested: with neither 0 nor 1 down the answer is 2.
    if (backlightSelected(0))
        return 0;
    return backlightSelected(1) ? 1 : 2;
}

void ControlPanel::selectBacklight(int index) {
    const quint32 color = Backlight::labelColor(index, m_options.ticketNumbers);
    QString detail;
    // A nonzero number opens the error box, but the function goes on: the board keeps its old
    // picture and still takes the label colour of the new mode.
    if (const int error =
            BacklightPicture::apply(index, m_options.panelPictures, m_board, &detail)) {
        MessageBox::show(MessageBox::Request{this, BacklightError::message(error, detail),
                                             QStringLiteral("エラー"), MessageBox::Buttons::Ok,
                                             MessageBox::Icon::Critical});
    }
    m_board.setLabelColor(color);
}

void ControlPanel::applyScrollSettings() {
    for (int i = 0; i < 2; ++i)
        m_scrollValues[size_t(i)]->setText(QString::number(m_hscroll[size_t(i)]->barValue()));
    StopNameSign& sign = m_board.stopNameSign();
    sign.setScrollSpeed(static_cast<qint16>(m_hscroll[0]->barValue()));
    sign.setScrollPause(m_hscroll[1]->barValue());
}

void ControlPanel::openOptions() {
    m_board.setEnabled(false);
    setEnabled(false);
    // Both windows are switched off for the time of the dialog and on again before the name is
    // shown. However the dialog was closed, the stop name is then shown anew.
    ModalDialog::exec(m_optionsWindow());
    m_board.setEnabled(true);
    setEnabled(true);
    m_run.showNameAgain();
}

QString ControlPanel::versionText() const {
    const QString model = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QVersionNumber version =
        QVersionNumber::fromString(QCoreApplication::applicationVersion());
    // Missing parts count as 0: an application version of 2.1 gives 2, 1 and 0.
    return VersionText::build(model, version.majorVersion(), version.minorVersion(),
                              version.microVersion(), Clock::today().year());
}

void ControlPanel::showVersion() {
    m_board.setEnabled(false);
    VersionBox::show(this, versionText());
    m_board.setEnabled(true);
}

// The preview widens the panel to the right; near the screen's right edge
// the panel moves left just enough to show it whole, and back to its own
// place when it closes, unless the operator has moved it meanwhile.
void ControlPanel::showPreviewOpenOrClosed() {
    const bool open = m_previewToggle->isChecked();
    const PreviewToggle::Look look = PreviewToggle::look(open);
    // Has to be read before the resize and the placement, because placeFrom overwrites the two
    // remembered places that ownPlace depends on.
    const QPoint own = ownPlace();
    setFixedSize(Units::twipsToPixels(look.widthTwips), height());
    m_previewToggle->setText(look.caption);
    m_previewToggle->setToolTip(look.toolTip);
    placeFrom(own);
}

QPoint ControlPanel::ownPlace() const {
    const QPoint client = geometry().topLeft();
    // If the panel still stands where placeFrom last put it, the remembered place counts;
    // otherwise the operator has moved it and the present one does. Own x 1500 shifted to 1300
    // returns 1500; dragged on to 900 it returns 900.
    return m_placedAt == client ? m_ownPlace : client;
}

// The frame goes where the client area at `ownClient` puts it, unless the
// screens do not show it whole there; then onto the nearest screen.
void ControlPanel::placeFrom(QPoint ownClient) {
    FramedPlacement::place(*this, [this, ownClient](const QRect& frame) {
        const QMargins margins = FramedPlacement::margins(*this);
        const QPoint toClient(margins.left(), margins.top());
        // The fit works on the outer frame, the remembered place on the client area. With margins
        // of 8 and 31, client 100, 131 means a frame corner at 92, 100; if that fits, adding the
        // margins gives 100, 131 again.
        const QPoint fitted =
            ScreenFit::onto(QRect(ownClient - toClient, frame.size()), FramedPlacement::screens());
        m_placedAt = fitted + toClient;
        // Closed, the panel's own place is wherever it had to go.
        m_ownPlace = m_previewToggle->isChecked() ? ownClient : *m_placedAt;
        return fitted;
    });
}

void ControlPanel::copyPreview() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(m_ticketPreview->image());
}

// The company chosen in the list goes with the stop; no choice is -1.
void ControlPanel::drawPreview(const BoardRun::Ticket& ticket) {
    TicketPluginHost::drawTicket(m_options.ticket.pluginFile, &m_ticketPreview->surface(),
                                 ticket.stopName, ticket.dateText, ticket.timeText, ticket.route,
                                 ticket.ticketNumber, ticket.row,
                                 static_cast<qint16>(m_companyList->currentIndex()));
    // drawTicket was given the preview's own surface to draw on, so the refresh has to come after
    // it.
    m_ticketPreview->refresh();
}

// ---- settings -----------------------------------------------------------------

ControlPanel::PanelState ControlPanel::panelState() const {
    PanelState info;
    // The client area's place, which the window system keeps exactly; the
    // outer frame is only known once the window manager has framed the
    // window, and mixing the two moved the panel at every start. With the
    // preview open it is the panel's own place, where "<<" takes it back.
    const QPoint own = ownPlace();
    info.left = Units::pixelsToTwips(own.x());
    info.top = Units::pixelsToTwips(own.y());
    info.speed = m_hscroll[0]->barValue();
    info.scrollWait = m_hscroll[1]->barValue();
    info.EntryMode = m_entryMode;
    info.preview = m_previewToggle->isChecked();
    info.lateNight = m_lateNight->isChecked();
    return info;
}

void ControlPanel::showPanelState(const PanelState& info) {
    // The client area goes back to its place, unless that leaves the panel
    // off every screen now; then the whole frame comes onto the nearest one.
    placeFrom(QPoint(Units::twipsToPixels(info.left), Units::twipsToPixels(info.top)));
    // Restoring stops at the first bad value. With a good speed and a scrollWait of 40000 the
    // place and the speed are already set when the overflow is thrown, while entry mode, preview
    // and late-night box keep their present state.
    const std::array<qint32, 2> stored = {info.speed, info.scrollWait};
    for (size_t i = 0; i < stored.size(); ++i) {
        // A saved value the bar cannot take stops the restore here.
        const QString name = QStringLiteral("HScroll1(%1)").arg(i);
        // Checked first because the value is narrowed to 16 bits below; holds then tests whether
        // the bar itself takes it.
        if (stored[i] < -32768 || stored[i] > 32767)
            throw SettingsError(SettingsError::Overflow,
                                QStringLiteral("オーバーフローしました。(%1)").arg(name));
        if (!m_hscroll[i]->holds(stored[i]))
            throw SettingsError::invalidValue(name, stored[i]);
        m_hscroll[i]->setBarValue(static_cast<qint16>(stored[i]));
    }
    m_entryMode = info.EntryMode;
    // A change here emits toggled, which resizes and places the panel; placeFrom must have run
    // first so that the own place is known.
    m_previewToggle->setChecked(info.preview);
    m_lateNight->setChecked(info.lateNight);
    // A stored mode other than 1 is treated as 0, and the call writes the corrected number back to
    // m_entryMode: 7 ends as 0.
    sendEntryFrameBack(m_entryMode == 1 ? 1 : 0);
}

// ---- closing --------------------------------------------------------------------

bool ControlPanel::confirmExit() {
    // Any answer but Yes counts as no.
    return MessageBox::show(
               MessageBox::Request{this, QStringLiteral("ミルボアを終了しますか？"),
                                   QStringLiteral("ミルボアの終了確認"), MessageBox::Buttons::YesNo,
                                   MessageBox::Icon::Question}) == MessageBox::Answer::Yes;
}

void ControlPanel::shutDown() {
    if (m_shutDown)
        return;
    // Set first, so that a close arriving while the steps below run does not repeat them.
    m_shutDown = true;
    m_board.stopNameSign().showName(QString());
    SoundChannels::stopAll();
    m_broadcast.releaseSpeech();
    // Saving comes before endProcess, while the panel still holds the state that panelState reads.
    if (m_hooks.saveSettings)
        m_hooks.saveSettings();
    m_hooks.endProcess();
}

bool ControlPanel::requestExit() {
    // shutDown runs only after a yes; the result tells the caller whether closing may go on.
    if (!confirmExit())
        return false;
    shutDown();
    return true;
}

void ControlPanel::endWithoutAsking() {
    // Skips the question only; the settings hook still runs and the sound is stopped.
    shutDown();
}

void ControlPanel::closeEvent(QCloseEvent* event) {
    if (requestExit())
        event->accept();
    else
        event->ignore();
}

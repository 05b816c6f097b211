/*
 * Carries out calls from the session bus by working the control panel's own controls, and
 * announces what changed. Most slots wrap their work in an action for enqueue(); runQueue() later
 * runs the actions in order of arrival from the event loop and sends each reply. Some bad
 * arguments are refused before they reach the queue. Changes made by calls and by the operator
 * both end in schedulePublish(), after which publishChanges() compares a fresh snapshot with the
 * last one announced.
 */
#include "remote/ui/BoardRemote.h"

#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "panel/core/KeypadEntry.h"
#include "panel/ui/ControlPanel.h"
#include "platform/core/InputHold.h"
#include "remote/core/RemoteNames.h"
#include "settings/core/OptionsHolder.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/BroadcastControls.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColor>
#include <QDBusConnection>
#include <QPushButton>
#include <QVariantMap>

namespace {

// How often a call waiting for held input looks again.
constexpr int retryMs = 5;

QString refusedStepping() {
    return QStringLiteral("系統が設定されていないか表示消去中のため、停留所を送れません。");
}

QString refusedDuringClear() {
    return QStringLiteral("表示消去中は操作できません。");
}

QString refusedBroadcast() {
    return QStringLiteral("放送データが読み込まれていないため、放送を操作できません。");
}

QString refusedPanel() {
    return QStringLiteral("集中操作盤が操作を受け付けていません。");
}

// Goes to a new call and to those already queued alike while InputHold::awaitsOperator() is true.
QString refusedWhileOperatorAnswers() {
    return QStringLiteral("ミルボアの画面でメッセージまたは設定の画面が開いています。"
                          "閉じてから操作してください。");
}

// Goes to a call that has waited longer than m_longestWaitMs, and to the oldest one when a new
// call finds the queue full.
QString refusedAfterWaiting() {
    return QStringLiteral("ミルボアがほかの処理中のため、操作を受け付けられませんでした。"
                          "しばらくしてからもう一度操作してください。");
}

QString refusedRouteText() {
    return QStringLiteral("系統は 5 桁まで、区間は 3 桁までの数字 (0～9) で指定してください。");
}

// Names the D-Bus error for a route that could not be set. setRoute() asks only after
// outcome.set() was false, so Set merely shares the general error with Failed.
QLatin1StringView errorName(RouteSetting::Outcome::Kind kind) {
    using Kind = RouteSetting::Outcome::Kind;
    switch (kind) {
    case Kind::FileMissing:
        return RemoteNames::Error::fileMissing;
    case Kind::ZeroCount:
        return RemoteNames::Error::zeroCount;
    case Kind::SectionBeyondData:
        return RemoteNames::Error::sectionBeyondData;
    case Kind::Set:
    case Kind::Failed:
        break;
    }
    return RemoteNames::Error::routeFailed;
}

} // namespace

// m_published starts from the values of the moment, so the first announcement carries only what
// changed since. snapshot() reads the panel, the run and the broadcast, which therefore have to be
// initialised before it.
BoardRemote::BoardRemote(ControlPanel& panel, BoardRun& run, const Broadcast& broadcast,
                         QDBusConnection bus, QObject* parent)
    : QObject(parent), m_panel(panel), m_run(run), m_broadcast(broadcast), m_bus(std::move(bus)),
      m_published(snapshot()) {
    // One shot at a time: runQueue() starts the timer again itself as long as calls have to wait.
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &BoardRemote::runQueue);
    connect(&m_run, &BoardRun::stopShown, this, &BoardRemote::onStopShown);
    connect(&m_broadcast, &Broadcast::speechAvailableChanged, this, &BoardRemote::schedulePublish);
    connect(&m_run, &BoardRun::stopRequestedChanged, this, &BoardRemote::schedulePublish);
    // The operator's clicks change the properties too.
    for (QAbstractButton* control : {static_cast<QAbstractButton*>(m_panel.displayClearButton()),
                                     static_cast<QAbstractButton*>(m_panel.lateNightBox()),
                                     static_cast<QAbstractButton*>(m_panel.backlightButton(0)),
                                     static_cast<QAbstractButton*>(m_panel.backlightButton(1)),
                                     static_cast<QAbstractButton*>(m_panel.backlightButton(2))})
        connect(control, &QAbstractButton::toggled, this, &BoardRemote::schedulePublish);
}

// ---- properties ---------------------------------------------------------------

QString BoardRemote::route() const {
    return m_run.state().RouteText;
}

int BoardRemote::section() const {
    return m_run.state().Section;
}

int BoardRemote::stop() const {
    // 0 means that no route is set; stopName() relies on it to leave the table alone.
    return m_run.state().StopCount > 0 ? m_run.state().currentRow() : 0;
}

int BoardRemote::stopCount() const {
    return m_run.state().StopCount;
}

QString BoardRemote::stopName() const {
    const int row = stop();
    return row > 0 ? m_run.table().row(row).StopName : QString();
}

bool BoardRemote::displayCleared() const {
    return m_panel.displayClearButton()->isChecked();
}

bool BoardRemote::lateNight() const {
    return m_panel.lateNightBox()->isChecked();
}

int BoardRemote::backlight() const {
    return m_panel.backlightIndex();
}

bool BoardRemote::speechAvailable() const {
    return m_broadcast.speechAvailable();
}

bool BoardRemote::stopRequested() const {
    return m_run.stopRequested();
}

// ---- methods ------------------------------------------------------------------

// The texts are checked before anything keeps them: neither the queue nor
// the properties nor a reply ever carries more than the panel could type.
void BoardRemote::SetRoute(const QString& route, const QString& section) {
    enqueueRoute(route, section, true);
}

// Both route slots come here and differ only in `lampTest`. The action keeps copies of the texts,
// since it may run long after the slot has returned.
void BoardRemote::enqueueRoute(const QString& route, const QString& section, bool lampTest) {
    if (!KeypadEntry::typable(route, section)) {
        refuseAtOnce(Reply{RemoteNames::Error::invalidArgument, refusedRouteText()});
        return;
    }
    enqueue([this, route, section, lampTest] { return setRoute(route, section, lampTest); });
}

void BoardRemote::Forward() {
    // Whether the button takes a click is decided when the call's turn comes, not when it arrives.
    // A Forward queued behind a SetRoute is thus judged by the panel as the new route left it.
    enqueue([this] { return click(m_panel.stepButton(1), refusedStepping()); });
}

void BoardRemote::Back() {
    enqueue([this] { return click(m_panel.stepButton(0), refusedStepping()); });
}

void BoardRemote::SetDisplayClear(bool on) {
    enqueue([this, on] {
        return setTicked(m_panel.displayClearButton(), on,
                         QStringLiteral("系統が設定されていないため、表示消去できません。"));
    });
}

void BoardRemote::SetLateNight(bool on) {
    enqueue([this, on] { return setTicked(m_panel.lateNightBox(), on, refusedDuringClear()); });
}

void BoardRemote::SetBacklight(int mode) {
    // The mode is checked inside the action, so a wrong one is refused in its turn in the queue.
    // The check must stay ahead of backlightButton(), which is asked for buttons 0 to 2 only.
    enqueue([this, mode]() -> Reply {
        if (mode < 0 || mode > 2)
            return {RemoteNames::Error::invalidArgument,
                    QStringLiteral("バックライトは 0 (OFF)、1 (ON1)、2 (ON2) のどれかです。")};
        return click(m_panel.backlightButton(mode), refusedPanel());
    });
}

void BoardRemote::BroadcastNext() {
    enqueue(
        [this] { return click(m_panel.broadcastControls()->nextButton(), refusedBroadcast()); });
}

void BoardRemote::BroadcastBack() {
    enqueue(
        [this] { return click(m_panel.broadcastControls()->backButton(), refusedBroadcast()); });
}

void BoardRemote::BroadcastStop() {
    enqueue(
        [this] { return click(m_panel.broadcastControls()->stopButton(), refusedBroadcast()); });
}

void BoardRemote::SetRouteWithoutLampTest(const QString& route, const QString& section) {
    enqueueRoute(route, section, false);
}

void BoardRemote::GoTo(int row) {
    enqueue([this, row] { return goTo(row); });
}

// The answer goes out first; the program then ends from the event loop, as
// it does on a logout, with the settings saved and no question.
void BoardRemote::Quit() {
    enqueue([this] {
        // The zero timer fires only once control is back in an event loop, while runQueue() sends
        // the reply as soon as this action returns.
        QTimer::singleShot(0, this, &BoardRemote::endRequested);
        return Reply{};
    });
}

// Only reads the board: answered at once, also while input is held, so a
// recording goes on through a lamp test or an open box.
QByteArray BoardRemote::Screenshot(double scale) {
    // 0 passes as the scale now shown. The range test is written as a negated "inside", so that
    // NaN, for which every comparison is false, is refused as well.
    if (scale != 0 && !(scale >= smallestShotScale && scale <= largestShotScale)) {
        refuseAtOnce(
            Reply{RemoteNames::Error::invalidArgument,
                  QStringLiteral("倍率は %1 から %2 までで指定してください (0 は表示中の倍率)。")
                      .arg(smallestShotScale)
                      .arg(largestShotScale)});
        // Qt sends no return value once an error reply has gone out, so this empty array does not
        // reach a caller on the bus.
        return {};
    }
    const QImage drawn = m_panel.board().drawnBoard(scale);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    drawn.save(&buffer, "PNG");
    return png;
}

// ---- the stop request, the terminal stop, the chroma key -----------------------

void BoardRemote::StopRequest() {
    enqueue([this] {
        return click(m_panel.stopRequestButton(),
                     QStringLiteral("系統が設定されていないか表示消去中のため、"
                                    "降車ボタンを押せません。"));
    });
}

void BoardRemote::SetTerminalStop(bool on) {
    enqueue([this, on] { return changeOptions([on](Options& o) { o.terminalPrefix = on; }); });
}

void BoardRemote::SetChromaKey(bool on, const QString& color, int unlitSegments) {
    const QColor key = QColor::fromString(color);
    // QColor also reads colour names such as "red"; the test for '#' turns those away.
    if (!key.isValid() || !color.startsWith(u'#') || unlitSegments < 0 || unlitSegments > 2) {
        refuseAtOnce(
            Reply{RemoteNames::Error::invalidArgument,
                  QStringLiteral("クロマキーの色は #RRGGBB、未発光のセグメントは "
                                 "0 (そのまま)、1 (暗く)、2 (消す) で指定してください。")});
        return;
    }
    // Red goes into the low byte: #FF8000 becomes 0x000080FF.
    const quint32 bgr = quint32(key.blue()) << 16 | quint32(key.green()) << 8 | quint32(key.red());
    enqueue([this, on, bgr, unlitSegments] {
        return changeOptions([=](Options& o) {
            o.chromaKey.on = on;
            o.chromaKey.color = bgr;
            o.chromaKey.unlitSegments = unlitSegments;
        });
    });
}

// The change goes where the options window's "OK" puts its own: into the
// options, committed to every window and kept in the settings file.
BoardRemote::Reply BoardRemote::changeOptions(const std::function<void(Options&)>& change) {
    // The options button stands for the whole options window: while the operator could not open
    // it, a call cannot change the options either.
    if (!m_options || !m_panel.optionsButton()->isEnabled())
        return {RemoteNames::Error::notNow, refusedPanel()};
    change(m_options->edit());
    m_options->commit();
    // The name is shown again so that it follows the new options. Without a route there is none to
    // show, and a cleared display is left as it is.
    if (m_run.hasRoute() && !m_run.displayCleared())
        m_run.showNameAgain();
    return {};
}

// ---- the actions ----------------------------------------------------------------

// A control that would not take the operator's click refuses the call too
// (isEnabled also covers a disabled frame or panel around it).
BoardRemote::Reply BoardRemote::click(QAbstractButton* control, const QString& refusal) {
    if (!control->isEnabled())
        return {RemoteNames::Error::notNow, refusal};
    // Handlers connected directly to the button run inside this call, so their work is done before
    // the reply is made. If one of them opens an event loop, runQueue() can be entered again
    // meanwhile; m_running is there for that.
    control->click();
    return {};
}

BoardRemote::Reply BoardRemote::setTicked(QAbstractButton* control, bool on,
                                          const QString& refusal) {
    if (!control->isEnabled())
        return {RemoteNames::Error::notNow, refusal};
    // A real click rather than setChecked(), so that handlers of the click run as they do for the
    // operator. A control already in the wanted state is left alone and the call succeeds:
    // SetLateNight(true) sent twice clicks once.
    if (control->isChecked() != on)
        control->click();
    return {};
}

BoardRemote::Reply BoardRemote::setRoute(const QString& route, const QString& section,
                                         bool lampTest) {
    // The first reset button tells whether the panel takes a new route now; while it is disabled
    // the route is not even tried.
    if (!m_panel.resetButton(0)->isEnabled())
        return {RemoteNames::Error::notNow, refusedDuringClear()};
    const RouteSetting::Outcome outcome = m_panel.setRouteFromOutside(route, section, lampTest);
    if (outcome.set())
        return {};
    // The panel's own message goes to the caller, under the error name that matches its kind.
    return {errorName(outcome.kind), outcome.message};
}

BoardRemote::Reply BoardRemote::goTo(int row) {
    switch (m_panel.goToStopFromOutside(row)) {
    case ControlPanel::GoToResult::Done:
        return {};
    case ControlPanel::GoToResult::NotNow:
        return {RemoteNames::Error::notNow, refusedStepping()};
    case ControlPanel::GoToResult::NoSuchStop:
        break;
    }
    // Only NoSuchStop gets here. The text names the range as it is now: with 12 stops, 1 to 12.
    return {RemoteNames::Error::invalidArgument,
            QStringLiteral("停留所の番号は 1 から %1 までです。").arg(stopCount())};
}

// ---- the queue ----------------------------------------------------------------

void BoardRemote::setLongestWait(int ms) {
    // Also applies to calls already waiting, because refuseStale() compares with the limit at each
    // look.
    m_longestWaitMs = ms;
}

// For refusals made before a call is queued. A caller inside the program gets no error, only the
// lack of an effect.
void BoardRemote::refuseAtOnce(const Reply& reply) {
    if (calledFromDBus())
        sendErrorReply(reply.errorName, reply.text);
}

void BoardRemote::enqueue(Action action) {
    // A call from inside the program runs straight away, past the queue and the checks for held
    // input, and its Reply is dropped.
    if (!calledFromDBus()) {
        action();
        schedulePublish();
        return;
    }
    // A box waits for the operator for as long as it takes: a call left
    // waiting behind it would run long after its caller gave up.
    if (InputHold::awaitsOperator()) {
        refuseAtOnce(Reply{RemoteNames::Error::notNow, refusedWhileOperatorAnswers()});
        return;
    }
    // Without this Qt would send an empty success reply as soon as the slot returns. From here on
    // each path has to answer the call itself, through answer().
    setDelayedReply(true);
    // Room is made by turning away the call that has waited longest; the new one is still taken.
    if (m_queue.size() >= size_t(maxWaiting))
        refuseFront(refusedAfterWaiting());
    // connection() and message() can be asked only while the call is being delivered, so both are
    // kept for the later reply. The time starts running here as well.
    PendingCall call{connection(), message(), std::move(action), {}};
    call.waiting.start();
    m_queue.push_back(std::move(call));
    // Never run inside the delivery: it may itself come inside held input.
    m_retry.start(0);
}

void BoardRemote::runQueue() {
    // Comes before the test for held input, so that calls are turned away on time even while none
    // can run.
    refuseStale();
    if (m_queue.empty())
        return;
    // Held input, or a call of ours that is still running further down the
    // stack: look again shortly, and meanwhile keep turning away what
    // waited too long.
    if (m_running || InputHold::active()) {
        m_retry.start(retryMs);
        return;
    }
    // An action may run an event loop of its own, in which the timer calls this method again. The
    // flag makes that inner run leave the queue alone, so actions do not overlap.
    m_running = true;
    while (!m_queue.empty()) {
        // Taken out of the queue before it runs: refuseStale() in an inner run could otherwise
        // refuse the call, and it would be answered twice.
        PendingCall call = std::move(m_queue.front());
        m_queue.pop_front();
        const Reply reply = call.action();
        answer(call, reply);
        // The action may have taken long, so the calls behind it are checked again before the next
        // one starts. Calls that arrived meanwhile are handled by this same loop.
        refuseStale();
    }
    m_running = false;
    schedulePublish();
}

// The oldest calls are at the front: they are the first to have waited too
// long. While a box waits for the operator none of them can run.
void BoardRemote::refuseStale() {
    while (!m_queue.empty()) {
        // Asked first, so a box that waits for the operator empties the whole queue, however short
        // the waits. Otherwise the loop ends at the first call still within its time, since those
        // behind it came later.
        if (InputHold::awaitsOperator())
            refuseFront(refusedWhileOperatorAnswers());
        else if (m_queue.front().waiting.hasExpired(m_longestWaitMs))
            refuseFront(refusedAfterWaiting());
        else
            break;
    }
}

void BoardRemote::refuseFront(const QString& text) {
    const PendingCall call = std::move(m_queue.front());
    m_queue.pop_front();
    answer(call, Reply{RemoteNames::Error::notNow, text});
}

void BoardRemote::answer(const PendingCall& call, const Reply& reply) {
    QDBusConnection connection = call.connection;
    if (reply.errorName.isEmpty())
        connection.send(call.message.createReply());
    else
        connection.send(call.message.createErrorReply(reply.errorName, reply.text));
}

// ---- what the board shows -------------------------------------------------------

void BoardRemote::onStopShown(int row) {
    const RunState& state = m_run.state();
    // Bringing the board back after display clear shows the same stop again.
    if (row != m_shownRow || state.RouteText != m_shownRoute || state.StopCount != m_shownCount) {
        m_shownRow = row;
        m_shownRoute = state.RouteText;
        m_shownCount = state.StopCount;
        emit StopChanged(row, m_run.table().row(row).StopName);
    }
    // Needed for a repeated stop too, as other properties may have changed; publishChanges() sends
    // nothing if none did.
    schedulePublish();
}

// Several changes of one action go out as one PropertiesChanged.
void BoardRemote::schedulePublish() {
    if (m_publishPending)
        return;
    m_publishPending = true;
    QTimer::singleShot(0, this, &BoardRemote::publishChanges);
}

void BoardRemote::publishChanges() {
    // Cleared before the early return below; if it stayed set, schedulePublish() would never start
    // the timer again.
    m_publishPending = false;
    const Snapshot now = snapshot();
    if (now == m_published)
        return;
    QVariantMap changed;
    // Only values that differ go into the map, each in its own type. A step from stop 3 to stop 4
    // with another name sends Stop and StopName and nothing else.
    const auto note = [&changed](const char* name, const auto& before, const auto& after) {
        if (before != after)
            changed.insert(QLatin1String(name), QVariant::fromValue(after));
    };
    note("Route", m_published.route, now.route);
    note("Section", m_published.section, now.section);
    note("Stop", m_published.stop, now.stop);
    note("StopCount", m_published.stopCount, now.stopCount);
    note("StopName", m_published.stopName, now.stopName);
    note("DisplayCleared", m_published.displayCleared, now.displayCleared);
    note("LateNight", m_published.lateNight, now.lateNight);
    note("Backlight", m_published.backlight, now.backlight);
    note("SpeechAvailable", m_published.speechAvailable, now.speechAvailable);
    note("StopRequested", m_published.stopRequested, now.stopRequested);
    m_published = now;
    // Qt does not send this standard signal for exported properties by itself, so it is put
    // together here.
    QDBusMessage signal = QDBusMessage::createSignal(
        RemoteNames::path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The last list is for properties that changed without their value being sent; it is empty
    // because the map carries each new value.
    signal << QString(RemoteNames::interface) << changed << QStringList();
    m_bus.send(signal);
}

// The values are matched to the fields by position, so the order must follow Snapshot's. Two
// neighbours of the same type, such as stop and stopCount, could be swapped without a compile
// error.
BoardRemote::Snapshot BoardRemote::snapshot() const {
    return Snapshot{route(),          section(),   stop(),      stopCount(),       stopName(),
                    displayCleared(), lateNight(), backlight(), speechAvailable(), stopRequested()};
}

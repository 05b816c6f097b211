#include "remote/ui/BoardRemote.h"
#include "RemoteClient.h"
#include "app/ProgramFolder.h"
#include "app/ui/AppSession.h"
#include "board/core/FareFile.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/StopRequestLamp.h"
#include "controls/digit/ui/DigitCell.h"
#include "panel/core/KeypadEntry.h"
#include "panel/ui/ControlPanel.h"
#include "platform/ui/MessageBox.h"
#include "remote/core/RemoteNames.h"
#include "remote/ui/RemoteService.h"
#include "settings/ui/OptionsDialog.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/HeldWait.h"
#include "support/CaseName.h"
#include "support/CellImage.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <dbus/dbus.h>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using Args = QVariantList;

// One remote call: the board's method and its arguments.
struct Call {
    QString method;
    // Qt derives the D-Bus signature from the types held here, so a bool, an int and a QString
    // reach the board as different argument types. SetRoute takes both its numbers as strings.
    Args args;
};

// What a person sees of the board and its panel after some actions.
struct BoardView {
    QStringList cells;
    int row = 0;
    QString route;
    bool cleared = false;
    bool lateNight = false;
    int backlight = 0;
    QString labelColor;
    // The keypad's route and section displays.
    QString routeDisplay;
    QString sectionDisplay;

    // Compares every member. A field added to the struct must also be filled in view(), or it
    // stays at its default on both sides and compares equal.
    bool operator==(const BoardView&) const = default;
};

void PrintTo(const BoardView& view, std::ostream* out) {
    *out << "route " << view.route.toStdString() << " row " << view.row << " cleared "
         << view.cleared << " late " << view.lateNight << " backlight " << view.backlight
         << " label " << view.labelColor.toStdString() << " displays "
         << view.routeDisplay.toStdString() << '-' << view.sectionDisplay.toStdString() << " cells "
         << view.cells.join('|').toStdString();
}

// Records the signals the board sends, as a client on the bus sees them.
class SignalLog : public QObject {
    Q_OBJECT
public:
    // Each entry is the row, a space and the stop name, for example "1 駅前", so one list comparison
    // checks numbers, names, order and count.
    QStringList stops;
    QList<QVariantMap> changes;

public slots:
    void onStopChanged(int row, const QString& name) {
        stops.append(QString::number(row) + u' ' + name);
    }
    // Keeps only the map of changed values; the interface name and the list of invalidated
    // properties are dropped. One entry therefore stands for one PropertiesChanged signal, however
    // many properties it carries.
    void onPropertiesChanged(const QString&, const QVariantMap& changed, const QStringList&) {
        changes.append(changed);
    }
};

// The real program's windows with the board on a private session bus (the
// test runs under dbus-run-session), and a second connection that calls it
// from outside, as fareboard-remote does.
class BoardRemoteTest : public ::testing::Test {
protected:
    // GoogleTest runs TearDown even after the skip, when the optionals are still empty, so the
    // steps there must work without a session or a client.
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        // Answers in place of a person, so that no box waits for a click: No to a yes/no question,
        // Ok to the rest. It is installed before the session starts, so boxes raised during
        // startup are recorded too.
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return request.buttons == MessageBox::Buttons::YesNo ? MessageBox::Answer::No
                                                                 : MessageBox::Answer::Ok;
        });
        startSession();
        // A connection with its own name gets its own address on the bus, so its calls and signals
        // pass through the bus daemon like those of another program.
        client.emplace(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                     QStringLiteral("remote-test-client")));
    }

    void TearDown() override {
        // The optional holds a reference to the connection, and Qt closes a named connection only
        // once the references to it are gone.
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("remote-test-client"));
        stopSession();
        // The handler captures this fixture, so it must be gone before the fixture is. Removing it
        // after stopSession() still catches a box raised while the windows close.
        MessageBox::setHandler({});
    }

    void startSession() {
        session.emplace(folder.settingsPath());
        session->start();
        OptionsDialog& o = session->windows().options();
        o.setText(QStringLiteral("Text2[0]"), folder.path());
        o.setText(QStringLiteral("Text2[1]"), folder.path());
        ControlPanel::Hooks hooks;
        // A short lamp test, held as the real one is.
        hooks.lampWait = [](int) { HeldWait::pause(30); };
        hooks.playSound = [](const QString&, const QString&, int, int) {};
        run().setPlaySound(hooks.playSound);
        panel().setHooks(hooks);
        service.emplace();
        ASSERT_EQ(service->claim(), RemoteService::Claim::Claimed);
        ASSERT_TRUE(service->publish(panel(), run(), session->windows().broadcast()));
        service->remote()->setOptionsHolder(&session->windows().optionsHolder());
    }

    void stopSession() {
        // The service goes first because publish() was given the session's windows, which are
        // destroyed with the session.
        service.reset();
        session.reset();
    }

    ControlPanel& panel() { return session->windows().panel(); }
    BoardWindow& board() { return session->windows().board(); }
    BoardRun& run() { return session->windows().run(); }

    // Calls the board from the client connection and waits for the answer
    // with the event loop running, as the board's own process would.
    QDBusMessage call(const Call& c) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            RemoteNames::service, RemoteNames::path, RemoteNames::interface, c.method);
        message.setArguments(c.args);
        // The call is asynchronous because the board answers on this same thread: a blocking call
        // would stop the loop that has to produce the reply. Both the call and the wait give up
        // after 10000 ms.
        QDBusPendingCallWatcher watcher(client->asyncCall(message, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.isFinished(); }, 10000))
            << c.method.toStdString();
        // A refusal comes back as an ordinary message of type ErrorMessage, not as a test failure,
        // so callers that need success must check the type.
        return watcher.reply();
    }
    QDBusMessage call(const QString& method, Args args = {}) { return call(Call{method, args}); }

    // Asks through the standard Properties interface, whose Get returns the value wrapped in a
    // variant. If the reply is an error, the unwrapping yields an invalid QVariant, which then
    // reads as 0, false or an empty string.
    QVariant property(const QString& name) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            RemoteNames::service, RemoteNames::path,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        message << QString(RemoteNames::interface) << name;
        const QDBusMessage reply = call(message);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // Takes a message that is already built, for the standard D-Bus interfaces, which the overload
    // for Call cannot address.
    QDBusMessage call(const QDBusMessage& message) {
        QDBusPendingCallWatcher watcher(client->asyncCall(message, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.isFinished(); }, 10000));
        return watcher.reply();
    }

    BoardView view() {
        BoardView v;
        for (int n = 1; n <= 40; ++n)
            v.cells.append(CellImage::read(board().cell(n)));
        v.row = run().state().currentRow();
        v.route = run().state().RouteText;
        v.cleared = panel().displayClearButton()->isChecked();
        v.lateNight = panel().lateNightBox()->isChecked();
        v.backlight = panel().backlightIndex();
        v.labelColor = board().ticketLabel(1).palette().color(QPalette::WindowText).name();
        v.routeDisplay = panel().keypadDisplay(0)->text();
        v.sectionDisplay = panel().keypadDisplay(2)->text();
        return v;
    }

    // The operator's way to do what `c` asks, on the panel.
    void doOnPanel(const Call& c) {
        ControlPanel& p = panel();
        if (c.method == u"SetRoute") {
            QTest::mouseClick(p.keypadKey(KeypadEntry::routeKey), Qt::LeftButton, Qt::NoModifier,
                              QPoint(15, 13));
            for (QChar digit : c.args[0].toString())
                QTest::mouseClick(p.keypadKey(digit.digitValue()), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(15, 13));
            QTest::mouseClick(p.keypadKey(KeypadEntry::sectionKey), Qt::LeftButton, Qt::NoModifier,
                              QPoint(15, 13));
            for (QChar digit : c.args[1].toString())
                QTest::mouseClick(p.keypadKey(digit.digitValue()), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(15, 13));
            QTest::mouseClick(p.resetButton(1), Qt::LeftButton);
        } else if (c.method == u"Forward" || c.method == u"Back") {
            QTest::mouseClick(p.stepButton(c.method == u"Forward" ? 1 : 0), Qt::LeftButton);
        } else if (c.method == u"SetDisplayClear") {
            if (p.displayClearButton()->isChecked() != c.args[0].toBool())
                QTest::mouseClick(p.displayClearButton(), Qt::LeftButton);
        } else if (c.method == u"SetLateNight") {
            if (p.lateNightBox()->isChecked() != c.args[0].toBool())
                QTest::mouseClick(p.lateNightBox(), Qt::LeftButton);
        } else if (c.method == u"SetBacklight") {
            QTest::mouseClick(p.backlightButton(c.args[0].toInt()), Qt::LeftButton);
        }
        QTest::qWait(1);
    }

    // Declared first and so destroyed last: the session and the service are gone before the folder
    // they were started on.
    ProgramFolder folder;
    // Texts of the boxes in the order they appeared. The list is not cleared when a session is
    // restarted within a test.
    QStringList boxes;
    std::optional<AppSession> session;
    std::optional<RemoteService> service;
    std::optional<QDBusConnection> client;
};

// ---- each method does what its panel control does ------------------------------

struct SameAsPanelCase {
    const char* name;
    std::vector<Call> calls;
};

class SameAsPanel : public BoardRemoteTest,
                    public ::testing::WithParamInterface<SameAsPanelCase> {};

// The clicks give the expected view and the calls must reproduce it, so the cases need no expected
// values of their own.
TEST_P(SameAsPanel, BoardShowsWhatThePanelsClicksShow) {
    for (const Call& c : GetParam().calls)
        doOnPanel(c);
    const BoardView byPanel = view();
    // A fresh session keeps the calls from starting on what the clicks left behind; without it, a
    // call that did nothing could still pass.
    stopSession();
    startSession();

    for (const Call& c : GetParam().calls) {
        const QDBusMessage reply = call(c);
        // Stops at the first refused call and shows its error, which says more than the difference
        // in the views that would follow.
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << c.method.toStdString() << ": " << reply.errorMessage().toStdString();
    }
    EXPECT_EQ(view(), byPanel);
    // Covers both passes, since the boxes from the clicks are still in the list.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

// Starts the sample route at row 1, so one Forward leads to row 2 and a second to row 3.
const Call route12{QStringLiteral("SetRoute"), {QStringLiteral("12"), QStringLiteral("1")}};
const Call forward{QStringLiteral("Forward"), {}};
const Call back{QStringLiteral("Back"), {}};

INSTANTIATE_TEST_SUITE_P(
    Methods, SameAsPanel,
    ::testing::Values(
        SameAsPanelCase{
            "RouteAtSection",
            {{QStringLiteral("SetRoute"), {QStringLiteral("12"), QStringLiteral("3")}}}},
        SameAsPanelCase{
            "RouteWithLeadingZeros",
            {{QStringLiteral("SetRoute"), {QStringLiteral("00012"), QStringLiteral("003")}}}},
        SameAsPanelCase{"ForwardTwice", {route12, forward, forward}},
        SameAsPanelCase{"ForwardThenBack", {route12, forward, forward, back}},
        SameAsPanelCase{"DisplayClearOn",
                        {route12, forward, {QStringLiteral("SetDisplayClear"), {true}}}},
        SameAsPanelCase{"DisplayClearOnOff",
                        {route12,
                         forward,
                         {QStringLiteral("SetDisplayClear"), {true}},
                         {QStringLiteral("SetDisplayClear"), {false}}}},
        SameAsPanelCase{"LateNight", {route12, {QStringLiteral("SetLateNight"), {true}}, forward}},
        SameAsPanelCase{"BacklightOn2", {{QStringLiteral("SetBacklight"), {2}}}}),
    CaseName());

TEST_F(BoardRemoteTest, StepsReachTheCellsAndTheProperties) {
    ASSERT_EQ(call(route12).type(), QDBusMessage::ReplyMessage);
    call(forward);
    call(forward);
    EXPECT_EQ(CellImage::read(board().cell(3)), QStringLiteral(" 170"));
    EXPECT_EQ(property(QStringLiteral("Stop")).toInt(), 3);
    EXPECT_EQ(property(QStringLiteral("StopCount")).toInt(), 15);
    EXPECT_EQ(property(QStringLiteral("Route")).toString(), QStringLiteral("12"));
    EXPECT_EQ(property(QStringLiteral("StopName")).toString(), QStringLiteral("中央通り"));
}

// ---- the stop request, the terminal stop, the chroma key ----------------------------

TEST_F(BoardRemoteTest, AStopRequestLightsTheLampUntilTheNextStop) {
    ASSERT_EQ(call(route12).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(property(QStringLiteral("StopRequested")).toBool());
    EXPECT_EQ(call(QStringLiteral("StopRequest")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call(QStringLiteral("StopRequest")).type(), QDBusMessage::ReplyMessage)
        << "a second press changes nothing and is no error";
    EXPECT_TRUE(property(QStringLiteral("StopRequested")).toBool());
    EXPECT_FALSE(board().stopRequestLamp().isHidden());
    EXPECT_TRUE(panel().stopRequestButton()->isChecked());
    call(forward);
    EXPECT_FALSE(property(QStringLiteral("StopRequested")).toBool());
    EXPECT_TRUE(board().stopRequestLamp().isHidden());
    EXPECT_FALSE(panel().stopRequestButton()->isChecked());
}

TEST_F(BoardRemoteTest, TheTerminalAndChromaKeyCallsSetTheOptionsAsOkWould) {
    const Options& options = session->windows().optionsModel();
    EXPECT_EQ(call(QStringLiteral("SetTerminalStop"), {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(options.terminalPrefix);
    EXPECT_EQ(call(QStringLiteral("SetChromaKey"), {true, QStringLiteral("#FF00FF"), 2}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(options.chromaKey.on);
    EXPECT_EQ(options.chromaKey.color, 0xFF00FFu);
    EXPECT_EQ(options.chromaKey.unlitSegments, 2);
    EXPECT_TRUE(board().chromaKeyOn()) << "committed to the board";
    EXPECT_EQ(board().cell(1).unlitColor(), options.digit.backColor) << "unlit segments hidden";
}

// ---- refusals ---------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    std::vector<Call> before; // puts the board in the state
    Call refused;
    const char* error;
};

class Refusal : public BoardRemoteTest, public ::testing::WithParamInterface<RefusalCase> {};

// The preparing calls must succeed, otherwise the refusal could come from a state other than the
// one the case describes.
TEST_P(Refusal, ChangesNothingAndSaysWhy) {
    for (const Call& c : GetParam().before)
        ASSERT_EQ(call(c).type(), QDBusMessage::ReplyMessage) << c.method.toStdString();
    const BoardView before = view();

    const QDBusMessage reply = call(GetParam().refused);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QLatin1String(GetParam().error));
    // The wording is left open here; clients can tell refusals apart by the error name.
    EXPECT_FALSE(reply.errorMessage().isEmpty());
    // A refusal must come before the first change: a call that altered a cell or a check box and
    // then failed would show up here.
    EXPECT_EQ(view(), before);
}

const Call clearOn{QStringLiteral("SetDisplayClear"), {true}};
const char* const notNow = "org.fareboard.Board1.Error.NotNow";
const char* const invalidArgument = "org.fareboard.Board1.Error.InvalidArgument";

INSTANTIATE_TEST_SUITE_P(
    WhileDisabled, Refusal,
    ::testing::Values(
        RefusalCase{"ForwardBeforeAnyRoute", {}, forward, notNow},
        RefusalCase{"BackBeforeAnyRoute", {}, back, notNow},
        RefusalCase{"DisplayClearBeforeAnyRoute", {}, clearOn, notNow},
        RefusalCase{"BroadcastWithoutData", {}, {QStringLiteral("BroadcastNext"), {}}, notNow},
        RefusalCase{"ForwardDuringClear", {route12, clearOn}, forward, notNow},
        RefusalCase{"LateNightDuringClear",
                    {route12, clearOn},
                    {QStringLiteral("SetLateNight"), {true}},
                    notNow},
        RefusalCase{"RouteDuringClear", {route12, clearOn}, route12, notNow},
        RefusalCase{"StopRequestBeforeAnyRoute", {}, {QStringLiteral("StopRequest"), {}}, notNow},
        RefusalCase{"StopRequestDuringClear",
                    {route12, clearOn},
                    {QStringLiteral("StopRequest"), {}},
                    notNow},
        RefusalCase{"ChromaKeyColourName",
                    {},
                    {QStringLiteral("SetChromaKey"), {true, QStringLiteral("green"), 0}},
                    invalidArgument},
        RefusalCase{"ChromaKeyUnlitOutOfRange",
                    {},
                    {QStringLiteral("SetChromaKey"), {true, QStringLiteral("#00FF00"), 3}},
                    invalidArgument},
        RefusalCase{
            "BacklightOutOfRange", {}, {QStringLiteral("SetBacklight"), {3}}, invalidArgument},
        RefusalCase{"GoToBeforeAnyRoute", {}, {QStringLiteral("GoTo"), {3}}, notNow},
        RefusalCase{"GoToDuringClear", {route12, clearOn}, {QStringLiteral("GoTo"), {3}}, notNow},
        RefusalCase{
            "GoToBeyondTheLastStop", {route12}, {QStringLiteral("GoTo"), {16}}, invalidArgument},
        RefusalCase{"GoToRowZero", {route12}, {QStringLiteral("GoTo"), {0}}, invalidArgument},
        RefusalCase{
            "ScreenshotTooLarge", {}, {QStringLiteral("Screenshot"), {5.0}}, invalidArgument},
        RefusalCase{
            "ScreenshotNegativeScale", {}, {QStringLiteral("Screenshot"), {-1.0}}, invalidArgument},
        RefusalCase{"RouteWithoutLampTestDuringClear",
                    {route12, clearOn},
                    {QStringLiteral("SetRouteWithoutLampTest"),
                     {QStringLiteral("12"), QStringLiteral("1")}},
                    notNow},
        // Route texts the panel could not have entered, whatever their
        // leading digits would load.
        RefusalCase{
            "RouteWithAPath",
            {route12},
            {QStringLiteral("SetRoute"), {QStringLiteral("12/../../x"), QStringLiteral("1")}},
            invalidArgument},
        RefusalCase{"SignedRoute",
                    {},
                    {QStringLiteral("SetRoute"), {QStringLiteral("-12"), QStringLiteral("1")}},
                    invalidArgument},
        RefusalCase{"SixDigitRoute",
                    {},
                    {QStringLiteral("SetRoute"), {QStringLiteral("000012"), QStringLiteral("1")}},
                    invalidArgument},
        RefusalCase{"FourDigitSection",
                    {},
                    {QStringLiteral("SetRoute"), {QStringLiteral("12"), QStringLiteral("0003")}},
                    invalidArgument},
        RefusalCase{"FullWidthRoute",
                    {},
                    {QStringLiteral("SetRoute"), {QString::fromUtf8("１２"), QStringLiteral("1")}},
                    invalidArgument}),
    CaseName());

// ---- what the remote takes -----------------------------------------------------------

// Calls SetRoute over a plain libdbus connection of its own and returns the
// error name of the answer ("" for success). Qt's connection cannot send a
// message of many megabytes from the window thread, so this runs on a thread
// of its own while the window thread keeps the board answering.
std::string setRouteOverRawConnection(const QByteArray& route, const QByteArray& section) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus)
        return std::string("no bus: ") + error.message;
    const QByteArray service = QByteArray(RemoteNames::service.data());
    const QByteArray path = QByteArray(RemoteNames::path.data());
    const QByteArray interface = QByteArray(RemoteNames::interface.data());
    DBusMessage* message = dbus_message_new_method_call(service.constData(), path.constData(),
                                                        interface.constData(), "SetRoute");
    const char* routeText = route.constData();
    const char* sectionText = section.constData();
    dbus_message_append_args(message, DBUS_TYPE_STRING, &routeText, DBUS_TYPE_STRING, &sectionText,
                             DBUS_TYPE_INVALID);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, message, 60000, &error);
    const std::string answer = dbus_error_is_set(&error) ? error.name : "";
    dbus_error_free(&error);
    if (reply)
        dbus_message_unref(reply);
    dbus_message_unref(message);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return answer;
}

// A route or section longer than the panel could type is refused before it
// is stored or answered with: one huge message must not cost the board its
// place on the bus, nor leave it deaf.
TEST_F(BoardRemoteTest, AHugeArgumentIsRefusedAndTheBoardStaysOnTheBus) {
    const QByteArray huge = QByteArray("12/") + QByteArray(70 * 1000 * 1000, 'x');
    std::future<std::string> answer =
        std::async(std::launch::async, setRouteOverRawConnection, huge, QByteArray("1"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        60000));
    EXPECT_EQ(answer.get(), invalidArgument);
    EXPECT_TRUE(client->interface()->isServiceRegistered(RemoteNames::service).value());
    EXPECT_EQ(call(route12).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(property(QStringLiteral("Route")).toString(), QStringLiteral("12"));
}

// Only the board's own properties are offered, and none of them can be
// written from outside.
TEST_F(BoardRemoteTest, OnlyTheBoardsPropertiesAreOfferedAndNoneIsWritable) {
    for (const QString& interface : {QString(RemoteNames::interface), QString()}) {
        for (const char* name : {"objectName", "Route"}) {
            QDBusMessage set = QDBusMessage::createMethodCall(
                RemoteNames::service, RemoteNames::path,
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
            set << interface << QString::fromLatin1(name)
                << QVariant::fromValue(QDBusVariant(QStringLiteral("x")));
            EXPECT_EQ(call(set).type(), QDBusMessage::ErrorMessage) << name;
        }
    }
    EXPECT_NE(service->remote()->objectName(), QStringLiteral("x"));
    EXPECT_FALSE(property(QStringLiteral("objectName")).isValid());
    QDBusMessage getAll = QDBusMessage::createMethodCall(
        RemoteNames::service, RemoteNames::path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("GetAll"));
    getAll << QString(RemoteNames::interface);
    QStringList names = qdbus_cast<QVariantMap>(call(getAll).arguments().value(0)).keys();
    names.sort();
    EXPECT_EQ(names,
              (QStringList{"Backlight", "DisplayCleared", "LateNight", "Route", "Section",
                           "SpeechAvailable", "Stop", "StopCount", "StopName", "StopRequested"}));
}

// ---- route-setting outcomes --------------------------------------------------------

struct OutcomeCase {
    const char* name;
    const char* route;
    const char* section;
    const char* error;
};

class RouteOutcome : public BoardRemoteTest, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    void SetUp() override {
        BoardRemoteTest::SetUp();
        // GTEST_SKIP returns only from the base SetUp, so this override has to check for the skip
        // itself.
        if (IsSkipped())
            return;
        folder.write(QStringLiteral("98.hy3"), QByteArray(2, '\0'));       // no stops
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end.
        folder.write(QStringLiteral("97.hy3"), QByteArray("\x05\x00", 2)); // cut short
    }
};

// A route asked for from outside leaves no box on the board: nobody may be
// there to close it. The caller gets what the box would have said.
TEST_P(RouteOutcome, AnswersWithTheMessageAndLeavesNoBox) {
    const QDBusMessage reply =
        call(QStringLiteral("SetRoute"),
             {QString::fromLatin1(GetParam().route), QString::fromLatin1(GetParam().section)});
    EXPECT_EQ(reply.errorName(), QLatin1String(GetParam().error));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_FALSE(reply.errorMessage().isEmpty());
    // The panel's own "リセット" with the same route still shows it.
    doOnPanel(
        Call{QStringLiteral("SetRoute"),
             {QString::fromLatin1(GetParam().route), QString::fromLatin1(GetParam().section)}});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(reply.errorMessage(), boxes.first());
}

// Route 99 has no file at all, and section 200 lies far beyond the 15 stops of route 12. Routes 98
// and 97 are the files written in SetUp.
INSTANTIATE_TEST_SUITE_P(
    Failures, RouteOutcome,
    ::testing::Values(
        OutcomeCase{"FileMissing", "99", "1", "org.fareboard.Board1.Error.FileMissing"},
        OutcomeCase{"ZeroCount", "98", "1", "org.fareboard.Board1.Error.ZeroCount"},
        OutcomeCase{"SectionBeyondData", "12", "200",
                    "org.fareboard.Board1.Error.SectionBeyondData"},
        OutcomeCase{"DamagedFile", "97", "1", "org.fareboard.Board1.Error.RouteFailed"}),
    CaseName());

// ---- for scripts and recordings ---------------------------------------------------------

struct SoundHeard {
    QString file;
    QString channel;
};

// A jump plays the sound of the stop it lands on and none of the stops
// between, and shows what stepping there one stop at a time shows.
TEST_F(BoardRemoteTest, GoToLandsOnTheStopWithItsSoundOnly) {
    ASSERT_EQ(call(route12).type(), QDBusMessage::ReplyMessage);
    std::vector<SoundHeard> heard;
    run().setPlaySound([&heard](const QString& file, const QString& channel, int, int) {
        heard.push_back({file, channel});
    });
    const QDBusMessage reply = call(QStringLiteral("GoTo"), {7});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(run().state().currentRow(), 7);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].channel, QStringLiteral("S2"));
    EXPECT_EQ(property(QStringLiteral("Stop")).toInt(), 7);
    const BoardView jumped = view();

    ASSERT_EQ(call(QStringLiteral("GoTo"), {1}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(run().state().currentRow(), 1);
    for (int step = 0; step < 6; ++step)
        call(forward);
    EXPECT_EQ(view(), jumped);
}

// The tape goes to the announcement of the stop landed on, so "送り" after
// a jump goes on from there; the first stop has none and rewinds it.
TEST_F(BoardRemoteTest, GoToPutsTheBroadcastAtThatStopsAnnouncement) {
    Broadcast& broadcast = session->windows().broadcast();
    ASSERT_EQ(call(route12).type(), QDBusMessage::ReplyMessage);
    if (!broadcast.isReady())
        GTEST_SKIP() << "no speech engine here";
    ASSERT_EQ(call(QStringLiteral("GoTo"), {7}).type(), QDBusMessage::ReplyMessage);
    // Item 1 greets; item n announces stop n.
    EXPECT_EQ(broadcast.position(), 7);
    EXPECT_EQ(broadcast.items().at(6).AnnounceText,
              QStringLiteral("次は、") + run().table().row(7).StopName + QStringLiteral("です。"));
    ASSERT_EQ(call(QStringLiteral("GoTo"), {1}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(broadcast.position(), 0);
}

TEST_F(BoardRemoteTest, ARouteWithoutLampTestSetsTheRouteWithoutHolding) {
    int lampTests = 0;
    ControlPanel::Hooks hooks;
    hooks.lampWait = [&lampTests](int) { ++lampTests; };
    hooks.playSound = [](const QString&, const QString&, int, int) {};
    panel().setHooks(hooks);
    const QDBusMessage quick = call(QStringLiteral("SetRouteWithoutLampTest"),
                                    {QStringLiteral("12"), QStringLiteral("3")});
    ASSERT_EQ(quick.type(), QDBusMessage::ReplyMessage) << quick.errorMessage().toStdString();
    EXPECT_EQ(lampTests, 0);
    EXPECT_EQ(run().state().currentRow(), 3);
    EXPECT_EQ(property(QStringLiteral("Route")).toString(), QStringLiteral("12"));
    const BoardView quickView = view();
    // The plain route setting keeps its lamp test and shows the same.
    ASSERT_EQ(call(QStringLiteral("SetRoute"), {QStringLiteral("12"), QStringLiteral("3")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(lampTests, 1);
    EXPECT_EQ(view(), quickView);
}

QImage shot(const QDBusMessage& reply) {
    return QImage::fromData(reply.arguments().value(0).toByteArray(), "PNG");
}

// Every pixel the window's shape keeps is the window's; the ones it cuts
// (the rounded corners) are transparent.
void expectSamePixels(const QImage& shotImage, const QImage& window, const QRegion& shape) {
    ASSERT_EQ(shotImage.size(), window.size());
    const QImage a = shotImage.convertToFormat(QImage::Format_ARGB32);
    const QImage b = window.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    int wrongAlpha = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool kept = shape.contains(QPoint(x, y));
            wrongAlpha += qAlpha(a.pixel(x, y)) != (kept ? 255 : 0);
            differing += kept && a.pixel(x, y) != b.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(wrongAlpha, 0);
}

TEST_F(BoardRemoteTest, AScreenshotIsTheBoardAsDrawnAtEachScale) {
    ASSERT_EQ(call(route12).type(), QDBusMessage::ReplyMessage);
    call(forward);
    const QDBusMessage shown = call(QStringLiteral("Screenshot"), {0.0});
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    expectSamePixels(shot(shown), board().grab().toImage(), board().mask());

    // At twice the size: what the board shows when it is set to x2, while
    // the window itself stays as it was.
    const QImage twice = shot(call(QStringLiteral("Screenshot"), {2.0}));
    EXPECT_EQ(board().size(), QSize(621, 330));
    EXPECT_EQ(board().cell(1).geometry().size(), board().cell(2).geometry().size());
    expectSamePixels(shot(call(QStringLiteral("Screenshot"), {0.0})), board().grab().toImage(),
                     board().mask());
    board().setView({2, false, false});
    QTest::qWait(1);
    expectSamePixels(twice, board().grab().toImage(), board().mask());
    board().setView({0, false, false});
}

TEST_F(BoardRemoteTest, QuitIsAnsweredThenAsksTheProgramToEnd) {
    int endRequests = 0;
    QObject::connect(service->remote(), &BoardRemote::endRequested,
                     [&endRequests] { ++endRequests; });
    const QDBusMessage reply = call(QStringLiteral("Quit"));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&endRequests] { return endRequests == 1; }, 5000));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

// ---- signals -------------------------------------------------------------------------

TEST_F(BoardRemoteTest, EachStepSignalsOnce) {
    SignalLog log;
    ASSERT_TRUE(client->connect(RemoteNames::service, RemoteNames::path, RemoteNames::interface,
                                QStringLiteral("StopChanged"), &log,
                                SLOT(onStopChanged(int, QString))));
    ASSERT_TRUE(client->connect(RemoteNames::service, RemoteNames::path,
                                QStringLiteral("org.freedesktop.DBus.Properties"),
                                QStringLiteral("PropertiesChanged"), &log,
                                SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))));
    call(route12);
    QTest::qWait(50);
    ASSERT_EQ(log.stops, QStringList{QStringLiteral("1 駅前")});
    log.changes.clear();

    call(forward);
    QTest::qWait(50);
    // A click on the panel is seen the same way.
    QTest::mouseClick(panel().stepButton(1), Qt::LeftButton);
    QTest::qWait(50);

    EXPECT_EQ(log.stops, (QStringList{QStringLiteral("1 駅前"), QStringLiteral("2 市役所前"),
                                      QStringLiteral("3 中央通り")}));
    ASSERT_EQ(log.changes.size(), 2);
    EXPECT_EQ(log.changes[0].value(QStringLiteral("Stop")).toInt(), 2);
    EXPECT_EQ(log.changes[1].value(QStringLiteral("StopName")).toString(),
              QStringLiteral("中央通り"));
}

// The single entry expected at the end comes from SetRoute; clearing the display and restoring it
// must not announce the stop again.
TEST_F(BoardRemoteTest, BringingTheBoardBackIsNoStopChange) {
    SignalLog log;
    client->connect(RemoteNames::service, RemoteNames::path, RemoteNames::interface,
                    QStringLiteral("StopChanged"), &log, SLOT(onStopChanged(int, QString)));
    call(route12);
    call(clearOn);
    call(QStringLiteral("SetDisplayClear"), {false});
    QTest::qWait(50);
    EXPECT_EQ(log.stops.size(), 1);
}

// The voice loads in the background: clients hear when it becomes usable.
TEST_F(BoardRemoteTest, TheVoiceBecomingReadyIsPublished) {
    SignalLog log;
    ASSERT_TRUE(client->connect(RemoteNames::service, RemoteNames::path,
                                QStringLiteral("org.freedesktop.DBus.Properties"),
                                QStringLiteral("PropertiesChanged"), &log,
                                SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))));
    Broadcast& broadcast = session->windows().broadcast();
    HeldWait::until([&broadcast] { return !broadcast.speechStarting(); }, 5000);
    ASSERT_TRUE(broadcast.speechAvailable());
    broadcast.startSpeech(); // unavailable again until the new engine reports
    // The changes of SpeechAvailable as the client heard them; the first
    // engine's report may still be among them.
    const auto heard = [&log] {
        QList<bool> values;
        for (const QVariantMap& change : log.changes)
            if (change.contains(QStringLiteral("SpeechAvailable")))
                values << change.value(QStringLiteral("SpeechAvailable")).toBool();
        return values;
    };
    const auto readyAgain = [&heard] {
        const QList<bool> values = heard();
        const qsizetype off = values.indexOf(false);
        return off >= 0 && values.indexOf(true, off) > off;
    };
    EXPECT_TRUE(QTest::qWaitFor(readyAgain, 5000)) << "heard " << heard().size() << " changes";
    EXPECT_TRUE(property(QStringLiteral("SpeechAvailable")).toBool());
}

// ---- calls during held input ---------------------------------------------------------

TEST_F(BoardRemoteTest, CallsDuringTheLampTestRunAfterItInOrder) {
    ControlPanel::Hooks hooks;
    hooks.lampWait = [](int) { HeldWait::pause(300); };
    hooks.playSound = [](const QString&, const QString&, int, int) {};
    run().setPlaySound(hooks.playSound);
    panel().setHooks(hooks);
    QDBusMessage routeCall =
        QDBusMessage::createMethodCall(RemoteNames::service, RemoteNames::path,
                                       RemoteNames::interface, QStringLiteral("SetRoute"));
    routeCall << QStringLiteral("12") << QStringLiteral("1");
    QDBusPendingCallWatcher routeSet(client->asyncCall(routeCall, 10000));
    QDBusMessage forwardCall = QDBusMessage::createMethodCall(
        RemoteNames::service, RemoteNames::path, RemoteNames::interface, QStringLiteral("Forward"));
    QDBusPendingCallWatcher stepped(client->asyncCall(forwardCall, 10000));

    ASSERT_TRUE(QTest::qWaitFor([&] { return stepped.isFinished(); }, 10000));
    EXPECT_TRUE(routeSet.isFinished());
    EXPECT_FALSE(stepped.isError()) << stepped.error().message().toStdString();
    EXPECT_EQ(run().state().currentRow(), 2);
}

// Calls sent while the lamp test holds the board, from inside it.
class HeldCalls : public BoardRemoteTest {
protected:
    // Sets route 12 with a lamp test of `lampMs`; once the lamp is lit,
    // sends `forwards` Forward calls and keeps their pending answers.
    void setRouteAndStepDuringTheLampTest(int lampMs, int forwards) {
        ControlPanel::Hooks hooks;
        hooks.lampWait = [this, lampMs, forwards](int) {
            for (int i = 0; i < forwards; ++i)
                steps.push_back(std::make_unique<QDBusPendingCallWatcher>(
                    client->asyncCall(methodCall(QStringLiteral("Forward")), 10000)));
            HeldWait::pause(lampMs);
            lampOverAfterSteps = finished();
        };
        hooks.playSound = [](const QString&, const QString&, int, int) {};
        run().setPlaySound(hooks.playSound);
        panel().setHooks(hooks);
        ASSERT_EQ(call(route12).type(), QDBusMessage::ReplyMessage);
        ASSERT_TRUE(QTest::qWaitFor([this] { return finished() == steps.size(); }, 10000));
    }

    static QDBusMessage methodCall(const QString& method) {
        return QDBusMessage::createMethodCall(RemoteNames::service, RemoteNames::path,
                                              RemoteNames::interface, method);
    }

    size_t finished() const {
        size_t count = 0;
        for (const auto& step : steps)
            count += step->isFinished() ? 1 : 0;
        return count;
    }

    std::vector<std::unique_ptr<QDBusPendingCallWatcher>> steps;
    size_t lampOverAfterSteps = 0;
};

TEST_F(HeldCalls, ACallThatWaitedTooLongIsRefusedAndNeverRuns) {
    service->remote()->setLongestWait(100);
    setRouteAndStepDuringTheLampTest(600, 1);
    EXPECT_EQ(lampOverAfterSteps, 1u) << "refused while the lamp test still ran";
    EXPECT_EQ(steps[0]->error().name(), QLatin1String(notNow));
    EXPECT_FALSE(steps[0]->error().message().isEmpty());
    QTest::qWait(50);
    EXPECT_EQ(run().state().currentRow(), 1);
}

TEST_F(HeldCalls, AFullQueueTurnsTheOldestAway) {
    constexpr int sent = BoardRemote::maxWaiting + 4;
    setRouteAndStepDuringTheLampTest(600, sent);
    EXPECT_EQ(lampOverAfterSteps, 4u) << "the oldest four were refused at once";
    for (int i = 0; i < sent; ++i) {
        const bool turnedAway = i < sent - BoardRemote::maxWaiting;
        EXPECT_EQ(steps[size_t(i)]->isError(), turnedAway) << "call " << i;
        if (turnedAway) {
            EXPECT_EQ(steps[size_t(i)]->error().name(), QLatin1String(notNow)) << "call " << i;
        }
    }
    EXPECT_EQ(run().state().currentRow(), 1 + BoardRemote::maxWaiting);
}

// A box waits for the operator for as long as it takes: calls meanwhile are
// refused at once, and none of them runs once it is answered.
TEST_F(BoardRemoteTest, CallsWhileABoxWaitsForTheOperatorAreRefusedAndNeverRunLater) {
    ASSERT_EQ(call(route12).type(), QDBusMessage::ReplyMessage);
    MessageBox::setHandler({}); // the real box, which waits
    std::vector<std::unique_ptr<QDBusPendingCallWatcher>> steps;
    bool allAnsweredWhileUp = false;
    QTimer whileUp;
    whileUp.setInterval(10);
    QObject::connect(&whileUp, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        whileUp.stop();
        for (int i = 0; i < 7; ++i)
            steps.push_back(std::make_unique<QDBusPendingCallWatcher>(client->asyncCall(
                QDBusMessage::createMethodCall(RemoteNames::service, RemoteNames::path,
                                               RemoteNames::interface, QStringLiteral("Forward")),
                10000)));
        allAnsweredWhileUp = QTest::qWaitFor(
            [&] {
                return std::all_of(steps.begin(), steps.end(),
                                   [](const auto& step) { return step->isFinished(); });
            },
            3000);
        box->button(QMessageBox::Ok)->click();
    });
    whileUp.start();
    // Route 99 has no fare file: "リセット" shows a box.
    for (int key : {KeypadEntry::routeKey, 9, 9})
        panel().keypadKey(key)->click();
    panel().resetButton(1)->click();
    ASSERT_FALSE(whileUp.isActive()) << "no box came up";
    EXPECT_TRUE(allAnsweredWhileUp);
    for (const auto& step : steps) {
        EXPECT_TRUE(step->isError());
        EXPECT_EQ(step->error().name(), QLatin1String(notNow));
    }
    QTest::qWait(100);
    EXPECT_EQ(run().state().currentRow(), 1);
}

// ---- one board per session -------------------------------------------------------------

TEST_F(BoardRemoteTest, ASecondBoardCannotClaimTheName) {
    RemoteService second(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second-board")));
    EXPECT_EQ(second.claim(), RemoteService::Claim::Taken);
    EXPECT_FALSE(second.publish(panel(), run(), session->windows().broadcast()));
    QDBusConnection::disconnectFromBus(QStringLiteral("second-board"));
}

// Compares the XML file kept in the source tree with what the running board reports about itself,
// so a change to a method, signal, property or argument must be made in both.
TEST_F(BoardRemoteTest, TheInstalledInterfaceIsWhatTheBoardOffers) {
    QFile file(QStringLiteral(FAREBOARD_SOURCE_DIR "/data/org.fareboard.Board1.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reduces an interface description to sorted lines of kind, name and type, so that order and
    // layout of the XML do not matter. An element without a type, such as a method, ends in a
    // space in both lists.
    const auto members = [](const QString& xml) {
        QStringList names;
        QXmlStreamReader reader(xml);
        bool inBoard = false;
        // atEnd() also turns true after a parse error, so broken XML ends the loop instead of
        // hanging it.
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            // Each interface element switches the flag on or off, which leaves out the standard
            // interfaces that the bus library adds to the reply.
            if (reader.name() == u"interface")
                inBoard =
                    reader.attributes().value(QStringLiteral("name")) == RemoteNames::interface;
            else if (inBoard && (reader.name() == u"method" || reader.name() == u"signal" ||
                                 reader.name() == u"property" || reader.name() == u"arg"))
                names.append(reader.name().toString() + u' ' +
                             reader.attributes().value(QStringLiteral("name")).toString() + u' ' +
                             reader.attributes().value(QStringLiteral("type")).toString());
        }
        names.sort();
        return names;
    };
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        RemoteNames::service, RemoteNames::path,
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusMessage reply = call(introspect);
    EXPECT_EQ(members(QString::fromUtf8(file.readAll())),
              members(reply.arguments().value(0).toString()));
}

// ---- the command-line remote -------------------------------------------------------------

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

class RemoteTool : public BoardRemoteTest {
protected:
    // Runs the real program as a child process and collects its exit code and output. The
    // environment can be replaced for this one run without touching the test's own.
    ToolRun tool(const QStringList& args,
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(FAREBOARD_REMOTE_PATH), args);
        // The board answers from this process's event loop.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 15000));
        return ToolRun{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                       QString::fromUtf8(process.readAllStandardError())};
    }
};

TEST_F(RemoteTool, RunsARouteAndSaysWhereTheBoardIs) {
    EXPECT_EQ(tool({QStringLiteral("route"), QStringLiteral("12"), QStringLiteral("1")}).code, 0);
    EXPECT_EQ(tool({QStringLiteral("forward")}).code, 0);
    EXPECT_EQ(tool({QStringLiteral("forward")}).code, 0);
    const ToolRun status = tool({QStringLiteral("status")});
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(status.out, QStringLiteral("route: 12\nsection: 1\nstop: 3\nname: 中央通り\n"));
    EXPECT_EQ(CellImage::read(board().cell(3)), QStringLiteral(" 170"));
    const ToolRun json = tool({QStringLiteral("status"), QStringLiteral("--json")});
    EXPECT_TRUE(json.out.contains(QStringLiteral("\"Stop\":3"))) << json.out.toStdString();
}

TEST_F(RemoteTool, ExitCodesSayWhatHappened) {
    const ToolRun refused = tool({QStringLiteral("forward")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("停留所を送れません")))
        << refused.err.toStdString();

    const ToolRun missing = tool({QStringLiteral("route"), QStringLiteral("99")});
    EXPECT_EQ(missing.code, 1);
    // What the box would have said, on the caller's terminal instead.
    EXPECT_GT(missing.err.size(), QStringLiteral("fareboard-remote: ").size());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    EXPECT_EQ(tool({QStringLiteral("backlight"), QStringLiteral("7")}).code, 64);
    EXPECT_EQ(tool({QStringLiteral("jump")}).code, 64);
    EXPECT_EQ(tool({QStringLiteral("--help")}).code, 0);

    QProcessEnvironment nowhere = QProcessEnvironment::systemEnvironment();
    nowhere.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=/nonexistent/bus"));
    const ToolRun noBus = tool({QStringLiteral("status")}, nowhere);
    EXPECT_EQ(noBus.code, 2);
    EXPECT_FALSE(noBus.err.isEmpty());
}

TEST_F(RemoteTool, DrivesARecordingFromTheCommandLine) {
    ASSERT_EQ(tool({QStringLiteral("route"), QStringLiteral("12"), QStringLiteral("1"),
                    QStringLiteral("--no-lamp-test")})
                  .code,
              0);
    EXPECT_EQ(tool({QStringLiteral("goto"), QStringLiteral("5")}).code, 0);
    EXPECT_EQ(run().state().currentRow(), 5);
    const ToolRun beyond = tool({QStringLiteral("goto"), QStringLiteral("99")});
    EXPECT_EQ(beyond.code, 1);
    EXPECT_TRUE(beyond.err.contains(QStringLiteral("1 から 15 まで"))) << beyond.err.toStdString();

    const QString file = folder.filePath(QStringLiteral("frame.png"));
    const ToolRun shotRun = tool({QStringLiteral("screenshot"), QStringLiteral("-o"), file,
                                  QStringLiteral("--scale"), QStringLiteral("1.5")});
    ASSERT_EQ(shotRun.code, 0) << shotRun.err.toStdString();
    EXPECT_EQ(QImage(file).size(), QSize(932, 495));
    const ToolRun unwritable = tool({QStringLiteral("screenshot"), QStringLiteral("-o"),
                                     folder.filePath(QStringLiteral("no-such-folder/frame.png"))});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("書き込めませんでした")))
        << unwritable.err.toStdString();
}

TEST_F(RemoteTool, StopRequestTerminalAndChromaKeyReachTheBoard) {
    EXPECT_EQ(tool({QStringLiteral("stop-request")}).code, 1) << "no route yet";
    ASSERT_EQ(tool({QStringLiteral("route"), QStringLiteral("12")}).code, 0);
    EXPECT_EQ(tool({QStringLiteral("stop-request")}).code, 0);
    EXPECT_TRUE(run().stopRequested());
    EXPECT_EQ(tool({QStringLiteral("terminal"), QStringLiteral("on")}).code, 0);
    const Options& options = session->windows().optionsModel();
    EXPECT_TRUE(options.terminalPrefix);
    EXPECT_EQ(tool({QStringLiteral("chroma-key"), QStringLiteral("on"), QStringLiteral("dimmed"),
                    QStringLiteral("#0000ff")})
                  .code,
              0);
    EXPECT_TRUE(options.chromaKey.on);
    EXPECT_EQ(options.chromaKey.color, 0xFF0000u) << "blue, as 0x00BBGGRR";
    EXPECT_EQ(options.chromaKey.unlitSegments, 1);
    EXPECT_EQ(tool({QStringLiteral("chroma-key"), QStringLiteral("off")}).code, 0);
    EXPECT_FALSE(options.chromaKey.on);
}

TEST_F(RemoteTool, NoBoardOnTheBusIsExitTwo) {
    // The bus itself keeps running but nobody owns the board's name, which must give the same exit
    // code as having no bus.
    stopSession();
    EXPECT_EQ(tool({QStringLiteral("forward")}).code, 2);
    startSession();
}

// A board that owns its name but has not put itself on the bus yet (it is
// starting): the tool says so in its own words.
TEST_F(RemoteTool, ABoardStillStartingIsSaidInJapanese) {
    stopSession();
    {
        RemoteService starting;
        ASSERT_EQ(starting.claim(), RemoteService::Claim::Claimed);
        const ToolRun run = tool({QStringLiteral("forward")});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("ミルボア"))) << run.err.toStdString();
        // After "fareboard-remote:", not a word of English.
        const QString said = run.err.section(u':', 1);
        EXPECT_FALSE(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")).match(said).hasMatch())
            << run.err.toStdString();
    }
    startSession();
}

// ---- command lines that need no board ------------------------------------------------

struct CommandLineCase {
    const char* name;
    QStringList args;
    int code;
    const char* out; // what the standard output starts with; "": nothing on it
};

class RemoteCommandLine : public RemoteTool,
                          public ::testing::WithParamInterface<CommandLineCase> {};

// Run where no bus can be reached: none of these may need it.
TEST_P(RemoteCommandLine, AnswersWithoutTheBoard) {
    QProcessEnvironment nowhere = QProcessEnvironment::systemEnvironment();
    nowhere.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=/nonexistent/bus"));
    nowhere.remove(QStringLiteral("DISPLAY"));
    const ToolRun run = tool(GetParam().args, nowhere);
    EXPECT_EQ(run.code, GetParam().code) << run.err.toStdString();
    const QString out = QString::fromUtf8(GetParam().out);
    EXPECT_TRUE(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out))
        << run.out.toStdString();
    if (GetParam().code == 64) {
        EXPECT_TRUE(run.err.contains(QStringLiteral("使い方"))) << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RemoteCommandLine,
    ::testing::Values(
        CommandLineCase{"Help", {"--help"}, 0, "使い方: fareboard-remote"},
        CommandLineCase{"Version", {"--version"}, 0, "fareboard-remote バージョン "},
        CommandLineCase{"RouteNotANumber", {"route", "abc"}, 64, ""},
        CommandLineCase{"RouteWithAPath", {"route", "12/../x"}, 64, ""},
        CommandLineCase{"RouteSigned", {"route", "-12"}, 64, ""},
        CommandLineCase{"RouteSixDigits", {"route", "123456"}, 64, ""},
        CommandLineCase{"RouteEmpty", {"route", ""}, 64, ""},
        CommandLineCase{"SectionNotANumber", {"route", "12", "x"}, 64, ""},
        CommandLineCase{"SectionFourDigits", {"route", "12", "1000"}, 64, ""},
        CommandLineCase{"RouteOnlyTheLampTestWord", {"route", "--no-lamp-test"}, 64, ""},
        CommandLineCase{"GoToWithoutAStop", {"goto"}, 64, ""},
        CommandLineCase{"GoToStopZero", {"goto", "0"}, 64, ""},
        CommandLineCase{"GoToNotANumber", {"goto", "next"}, 64, ""},
        CommandLineCase{"GoToTwoStops", {"goto", "3", "4"}, 64, ""},
        CommandLineCase{"QuitWithAnArgument", {"quit", "now"}, 64, ""},
        CommandLineCase{"ScreenshotWithoutAFile", {"screenshot"}, 64, ""},
        CommandLineCase{"ScreenshotFileMissing", {"screenshot", "-o"}, 64, ""},
        CommandLineCase{
            "ScreenshotScaleTooLarge", {"screenshot", "-o", "a.png", "--scale", "5"}, 64, ""},
        CommandLineCase{
            "ScreenshotScaleNotANumber", {"screenshot", "-o", "a.png", "--scale", "x2"}, 64, ""},
        CommandLineCase{"ScreenshotUnknownWord", {"screenshot", "-o", "a.png", "--frame"}, 64, ""},
        CommandLineCase{"StopRequestWithAnArgument", {"stop-request", "x"}, 64, ""},
        CommandLineCase{"TerminalWithoutOnOff", {"terminal"}, 64, ""},
        CommandLineCase{"ChromaKeyShortColour", {"chroma-key", "on", "#12345"}, 64, ""},
        CommandLineCase{"ChromaKeyColourName", {"chroma-key", "on", "purple"}, 64, ""},
        CommandLineCase{"ChromaKeyOffWithAColour", {"chroma-key", "off", "#00FF00"}, 64, ""}),
    CaseName());

// ---- the tool's words for the bus's errors ----------------------------------------------

struct BusErrorCase {
    const char* name;
    const char* error;
    int code;
};

class BusErrorWords : public ::testing::TestWithParam<BusErrorCase> {};

TEST_P(BusErrorWords, AreJapaneseWhateverTheLibrarySaid) {
    const QString english = QStringLiteral("Did not receive a reply. Possible causes include: ...");
    const RemoteClient::Failure failure =
        RemoteClient::failureFor(QString::fromLatin1(GetParam().error), english);
    EXPECT_EQ(failure.code, GetParam().code);
    // Only an error name the tool does not know may appear, in parentheses.
    QString words = failure.text;
    words.remove(QString::fromLatin1(GetParam().error));
    EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))))
        << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains(QStringLiteral("ミルボア")) ||
                failure.text.contains(QStringLiteral("バス")) ||
                failure.text.contains(QStringLiteral("メモリ")))
        << failure.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BusErrorWords,
    ::testing::Values(
        BusErrorCase{"NoReply", "org.freedesktop.DBus.Error.NoReply", 1},
        BusErrorCase{"Timeout", "org.freedesktop.DBus.Error.Timeout", 1},
        BusErrorCase{"ServiceUnknown", "org.freedesktop.DBus.Error.ServiceUnknown", 2},
        BusErrorCase{"Disconnected", "org.freedesktop.DBus.Error.Disconnected", 2},
        BusErrorCase{"UnknownObject", "org.freedesktop.DBus.Error.UnknownObject", 1},
        BusErrorCase{"UnknownMethod", "org.freedesktop.DBus.Error.UnknownMethod", 1},
        BusErrorCase{"AccessDenied", "org.freedesktop.DBus.Error.AccessDenied", 1},
        BusErrorCase{"LimitsExceeded", "org.freedesktop.DBus.Error.LimitsExceeded", 1},
        BusErrorCase{"SomethingNew", "org.freedesktop.DBus.Error.SomethingNew", 1},
        BusErrorCase{"ForeignError", "com.example.Error.Odd", 1}),
    CaseName());

// The board's own refusals are already in Japanese: the tool passes them on.
TEST(BoardErrorWords, KeepTheBoardsText) {
    const QString text = QStringLiteral("表示消去中は操作できません。");
    const RemoteClient::Failure failure =
        RemoteClient::failureFor(QStringLiteral("org.fareboard.Board1.Error.NotNow"), text);
    EXPECT_EQ(failure.code, 1);
    EXPECT_EQ(failure.text, text);
}

} // namespace

#include "BoardRemoteTest.moc"

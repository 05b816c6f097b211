/*
 * Carries a parsed command to the board over D-Bus and turns the answer into output and an exit
 * code. run prints help and version without the bus, makes sure the board's service is registered,
 * then passes the command to the handler for its kind. The calls block with one shared timeout,
 * and their errors go through failureFor, which picks both code and text. Watching alone enters
 * the event loop, where signals arrive at onStopChanged until the service leaves the bus.
 */
#include "RemoteClient.h"

#include "remote/core/RemoteNames.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QVariantMap>

namespace {

// A route setting holds the board for its 3-second lamp test; the bus's own
// default (25 s) is generous enough, but say it here.
constexpr int callTimeoutMs = 30000;

// The flush matters for watch: output to a pipe is normally held back in a buffer, and a reader
// would otherwise see stops long after they changed.
void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Hands the code back so that a handler can print the reason and end in one return statement.
int fail(int code, const QString& reason) {
    print(stderr, QStringLiteral("fareboard-remote: ") + reason + u'\n');
    return code;
}

QString noBoard() {
    return QStringLiteral("ミルボアが起動していません");
}

int fail(const RemoteClient::Failure& failure) {
    return fail(failure.code, failure.text);
}

struct BusErrorText {
    const char* name; // after "org.freedesktop.DBus.Error."
    int code;
    const char* text;
};

// The bus's errors a call can end with, in the tool's words.
const BusErrorText busErrorTexts[] = {
    {"ServiceUnknown", RemoteExit::NoBoard, "ミルボアが起動していません"},
    {"NameHasNoOwner", RemoteExit::NoBoard, "ミルボアが起動していません"},
    {"Disconnected", RemoteExit::NoBoard, "ミルボアとの接続が切れました"},
    {"NoServer", RemoteExit::NoBoard, "セッションバスに接続できません"},
    {"NoReply", RemoteExit::Refused, "ミルボアが 30 秒以内に応答しませんでした"},
    {"Timeout", RemoteExit::Refused, "ミルボアが 30 秒以内に応答しませんでした"},
    {"TimedOut", RemoteExit::Refused, "ミルボアが 30 秒以内に応答しませんでした"},
    {"UnknownObject", RemoteExit::Refused,
     "ミルボアはまだ操作を受け付けられません (起動中か終了中です)"},
    {"UnknownInterface", RemoteExit::Refused,
     "このミルボアはこの操作に対応していません (バージョンが違います)"},
    {"UnknownMethod", RemoteExit::Refused,
     "このミルボアはこの操作に対応していません (バージョンが違います)"},
    {"UnknownProperty", RemoteExit::Refused,
     "このミルボアはこの操作に対応していません (バージョンが違います)"},
    {"InvalidArgs", RemoteExit::Refused, "ミルボアがこの引数を受け付けませんでした"},
    {"AccessDenied", RemoteExit::Refused, "ミルボアへの操作が許可されませんでした"},
    {"LimitsExceeded", RemoteExit::Refused, "セッションバスの上限を超えたため送れませんでした"},
    {"NoMemory", RemoteExit::Refused, "メモリが足りないため送れませんでした"},
};

} // namespace

RemoteClient::Failure RemoteClient::failureFor(const QString& name, const QString& message) {
    const QString boardErrors = QString(RemoteNames::interface) + QStringLiteral(".Error.");
    // The board's own errors are named under its interface and are tested first. Their message is
    // shown as it came, with a general sentence in its place when it is empty.
    if (name.startsWith(boardErrors))
        return {RemoteExit::Refused, message.isEmpty()
                                         ? QStringLiteral("ミルボアが操作を受け付けませんでした")
                                         : message};
    const QString busErrors = QStringLiteral("org.freedesktop.DBus.Error.");
    // The prefix is cut off before the lookup: "org.freedesktop.DBus.Error.NoReply" becomes
    // "NoReply", which gives Refused and the text about 30 seconds. That text repeats
    // callTimeoutMs in words, so the two have to change together.
    if (name.startsWith(busErrors)) {
        const QString shortName = name.mid(busErrors.size());
        for (const BusErrorText& known : busErrorTexts) {
            if (shortName == QLatin1String(known.name))
                return {known.code, QString::fromUtf8(known.text)};
        }
    }
    // Bus errors that are not in the table also end up here; the full name is put in the text so
    // that they can still be told apart.
    return {RemoteExit::Refused, QStringLiteral("ミルボアとの通信に失敗しました (%1)").arg(name)};
}

RemoteClient::RemoteClient(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

int RemoteClient::run(const RemoteCommand& command) {
    // Answered before the board is looked for, so the usage can be read while no board is running.
    if (command.printsOnly()) {
        print(stdout, command.printedText());
        return RemoteExit::Done;
    }
    if (!boardRunning())
        return fail(RemoteExit::NoBoard, noBoard());
    switch (command.kind) {
    case RemoteCommand::Kind::Call:
        return callMethod(command);
    case RemoteCommand::Kind::Status:
        return status(command.json);
    case RemoteCommand::Kind::Watch:
        return watch();
    case RemoteCommand::Kind::Screenshot:
        return screenshot(command);
    // These kinds have nothing to ask of the board. Naming them instead of using a default lets a
    // compiler warn when a new kind is not handled.
    case RemoteCommand::Kind::Help:
    case RemoteCommand::Kind::Version:
        break;
    }
    return RemoteExit::Done;
}

bool RemoteClient::boardRunning() {
    // interface() is null without a connection, so both are tested before the pointer is used.
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    return m_bus.interface()->isServiceRegistered(RemoteNames::service).value();
}

int RemoteClient::callMethod(const RemoteCommand& command) {
    QDBusMessage message = QDBusMessage::createMethodCall(RemoteNames::service, RemoteNames::path,
                                                          RemoteNames::interface, command.method);
    message.setArguments(command.arguments);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    // Only an error matters here; whatever a successful call returns is ignored.
    if (reply.type() == QDBusMessage::ErrorMessage)
        return fail(failureFor(reply.errorName(), reply.errorMessage()));
    return RemoteExit::Done;
}

// The board draws the picture; the tool writes it, replacing the file only
// once the whole picture is on the disk.
int RemoteClient::screenshot(const RemoteCommand& command) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(RemoteNames::service, RemoteNames::path,
                                       RemoteNames::interface, QStringLiteral("Screenshot"));
    message << command.scale;
    const QDBusReply<QByteArray> reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    // The reply is also invalid when it holds something other than a byte array, so a board that
    // answers in another form ends as a failure and no file is written.
    if (!reply.isValid())
        return fail(failureFor(reply.error().name(), reply.error().message()));
    QSaveFile file(command.outputFile);
    // A short write counts as a failure too. Leaving without a commit discards the temporary file,
    // and an older picture under that name stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(reply.value()) != reply.value().size() ||
        !file.commit())
        return fail(RemoteExit::Refused,
                    QStringLiteral("%1 に書き込めませんでした").arg(command.outputFile));
    return RemoteExit::Done;
}

int RemoteClient::status(bool json) {
    // GetAll brings the properties in one answer, which saves a call for each value and keeps
    // route, section and stop from being read at different moments.
    QDBusMessage message = QDBusMessage::createMethodCall(
        RemoteNames::service, RemoteNames::path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("GetAll"));
    message << QString(RemoteNames::interface);
    const QDBusReply<QVariantMap> reply = m_bus.call(message, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return fail(failureFor(reply.error().name(), reply.error().message()));
    const QVariantMap values = reply.value();
    // The JSON form passes on whatever properties the board sent, while the plain form picks four.
    // The compact form has no line end of its own, so one is added.
    if (json) {
        print(
            stdout,
            QString::fromUtf8(
                QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact)) +
                u'\n');
        return RemoteExit::Done;
    }
    // A property absent from the answer shows as empty text or 0 here, not as an error.
    print(stdout, QStringLiteral("route: %1\nsection: %2\nstop: %3\nname: %4\n")
                      .arg(values.value(QStringLiteral("Route")).toString())
                      .arg(values.value(QStringLiteral("Section")).toInt())
                      .arg(values.value(QStringLiteral("Stop")).toInt())
                      .arg(values.value(QStringLiteral("StopName")).toString()));
    return RemoteExit::Done;
}

int RemoteClient::watch() {
    // The slot is matched by its text at run time, so this signature has to follow any change to
    // onStopChanged; the compiler will not notice a mismatch.
    m_bus.connect(RemoteNames::service, RemoteNames::path, RemoteNames::interface,
                  QStringLiteral("StopChanged"), this, SLOT(onStopChanged(int, QString)));
    QDBusServiceWatcher gone(RemoteNames::service, m_bus,
                             QDBusServiceWatcher::WatchForUnregistration);
    // The exit is asked for from inside the event loop. The watcher is set up before the second
    // look at the board, so a board that leaves after that look is still noticed once exec runs.
    // It is a local object and has to outlive exec.
    connect(&gone, &QDBusServiceWatcher::serviceUnregistered, qApp,
            [] { QCoreApplication::exit(RemoteExit::NoBoard); });
    // The board may have gone between the check and the subscription.
    if (!boardRunning())
        return fail(RemoteExit::NoBoard, noBoard());
    const int code = QCoreApplication::exec();
    // Only the loss of the board is explained on the standard error; another exit code is passed
    // on in silence.
    if (code == RemoteExit::NoBoard)
        fail(code, QStringLiteral("ミルボアが終了しました"));
    return code;
}

void RemoteClient::onStopChanged(int row, const QString& name) {
    print(stdout, QString::number(row) + u'\t' + name + u'\n');
}

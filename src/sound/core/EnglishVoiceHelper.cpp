/*
 * Sends requests to a helper process over a socket pair and waits for the replies. ask() starts
 * the helper when there is no socket, attempt() makes one exchange, and end() drops process and
 * socket together, so that a new try begins with a fresh pair. giveUp() is final for the object.
 * The program path and the budget are shared by all objects under one lock; the process, the
 * socket and the give-up flag have no lock.
 */
#include "sound/core/EnglishVoiceHelper.h"

#include "platform/core/HelperProcess.h"

#include <QMutex>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QMutex g_configLock;
QString g_program;
// Tells "not looked up yet" from "looked up and not found", which leaves g_program empty; the
// search is thus made once.
bool g_programSet = false;
EnglishVoiceHelper::Budget g_budget;

EnglishVoiceMessage::Kind replyKindOf(EnglishVoiceMessage::Kind request) {
    return request == EnglishVoiceMessage::Kind::WorkOut ? EnglishVoiceMessage::Kind::WorkedOut
                                                         : EnglishVoiceMessage::Kind::Synthesized;
}

} // namespace

EnglishVoiceHelper::EnglishVoiceHelper() = default;

EnglishVoiceHelper::~EnglishVoiceHelper() {
    end();
}

QString EnglishVoiceHelper::program() {
    QMutexLocker lock(&g_configLock);
    if (!g_programSet) {
        g_program = HelperProcess::installedHelper(QString::fromLatin1(programName));
        g_programSet = true;
    }
    return g_program;
}

void EnglishVoiceHelper::setProgram(const QString& path) {
    QMutexLocker lock(&g_configLock);
    g_program = path;
    g_programSet = true;
}

EnglishVoiceHelper::Budget EnglishVoiceHelper::budget() {
    QMutexLocker lock(&g_configLock);
    return g_budget;
}

void EnglishVoiceHelper::setBudget(const Budget& budget) {
    QMutexLocker lock(&g_configLock);
    g_budget = budget;
}

// The state is asked as well, since m_process can still hold a helper that has exited.
pid_t EnglishVoiceHelper::processId() const {
    return m_process && m_process->state() == HelperProcess::State::Running ? m_process->processId()
                                                                            : -1;
}

bool EnglishVoiceHelper::start() {
    const QString helper = program();
    if (helper.isEmpty()) {
        giveUp(QStringLiteral("%1 が見つかりません").arg(QLatin1String(programName)));
        return false;
    }
    // ends[0] stays here and ends[1] goes to the helper. This process closes its own copy of
    // ends[1] after the start; while it stayed open, a dead helper would not show as an end of
    // file on ends[0].
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        giveUp(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    auto process = std::make_unique<HelperProcess>();
    // The helper ends by itself when its input closes; the board's id lets
    // it see at once that it was started for a board already gone.
    const bool started = process->startConnected(helper, {QString::number(::getpid())}, ends[1]);
    ::close(ends[1]);
    if (!started) {
        ::close(ends[0]);
        giveUp(process->errorString());
        return false;
    }
    m_process = std::move(process);
    m_socket = ends[0];
    return true;
}

// May be called with nothing running, and twice in a row, as giveUp() and the destructor do.
void EnglishVoiceHelper::end() {
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_process.reset(); // killed and reaped if it still runs
}

void EnglishVoiceHelper::giveUp(const QString& why) {
    m_gaveUp = true;
    end();
    std::fprintf(
        stderr,
        "fareboard: 英語の音声の補助プロセスを使えません（%s）。英語はこのプロセスで作ります\n",
        qPrintable(why));
}

// False leaves the socket in an unknown state, perhaps with half a reply or a late one to come.
// The caller must end() the helper then, or the next request could be given the old answer.
bool EnglishVoiceHelper::attempt(const EnglishVoiceMessage& request, EnglishVoiceMessage* reply) {
    const Budget limits = budget();
    if (!EnglishVoiceMessage::write(m_socket, request.encoded(), EnglishVoiceMessage::To::Socket))
        return false;
    QByteArray bytes;
    if (EnglishVoiceMessage::read(m_socket, limits.replyBytes, limits.milliseconds, &bytes) !=
        EnglishVoiceMessage::Read::Message)
        return false;
    std::optional<EnglishVoiceMessage> decoded = EnglishVoiceMessage::decoded(bytes);
    // A well-formed message of the wrong kind is a failure too: WorkOut takes nothing but
    // WorkedOut.
    if (!decoded || decoded->kind != replyKindOf(request.kind))
        return false;
    *reply = std::move(*decoded);
    return true;
}

// Two tries at most, so with the default budget the wait for replies can reach 2 * 30 s = 60 s. A
// failed start() has already given up and leaves the loop at once.
EnglishVoiceHelper::Answer EnglishVoiceHelper::ask(const EnglishVoiceMessage& request) {
    Answer answer;
    for (int tries = 0; tries < 2 && !m_gaveUp; ++tries) {
        if (m_socket < 0 && !start())
            break;
        if (attempt(request, &answer.reply)) {
            answer.outcome = Outcome::Answered;
            return answer;
        }
        // Whatever it was doing is lost with it; the request goes to another.
        end();
    }
    // Skipped after a failed start(), which has printed its own reason.
    if (!m_gaveUp)
        giveUp(QStringLiteral("%1 が二度続けて正しく応答しません").arg(QLatin1String(programName)));
    answer.outcome = Outcome::Unavailable;
    return answer;
}

/*
 * Drives a copy of the real program as a separate process and sees it only through X tools.
 * xdotool finds windows and sends them input; xprop and xwininfo report their state and geometry
 * as text that is parsed here. Windows are passed around as the id strings xdotool prints. A test
 * calls start() for the panel's id and hands that to quit(), after which start() can be called
 * again.
 */
#include "ProgramRuns.h"

#include "support/DesktopInput.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString panelTitle = QStringLiteral("集中操作盤");
const QString exitTitle = QStringLiteral("ミルボアの終了確認");

} // namespace

void ProgramRuns::SetUp() {
    if (!DesktopInput::onX11())
        GTEST_SKIP() << "needs the X11 platform: run under scripts/with-openbox";
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAREBOARD_PATH), program()));
    QFile::setPermissions(program(), QFile::permissions(program()) | QFile::ExeOwner);
}

void ProgramRuns::TearDown() {
    // Still running here means the test stopped before a successful quit().
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

QString ProgramRuns::start() {
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program(), {QStringLiteral("--settings"), settings()});
    const QString window = shownWindow(panelTitle);
    EXPECT_FALSE(window.isEmpty()) << process.readAll().toStdString();
    waitUntilStill(window);
    return window;
}

void ProgramRuns::quit(const QString& panel) {
    // With --sync xdotool returns only once the window is active, so the keys that follow do not
    // go to another one.
    DesktopInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), panel});
    DesktopInput::keys(QStringLiteral("alt+F4"));
    const QString box = shownWindow(exitTitle);
    ASSERT_FALSE(box.isEmpty()) << "no exit question";
    DesktopInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    DesktopInput::keys(QStringLiteral("alt+y"));
    const bool ended =
        DesktopInput::waitFor([this] { return process.state() == QProcess::NotRunning; }, 10000);
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

QString ProgramRuns::shownWindow(const QString& title) {
    QString found;
    // xdotool takes the name for a pattern: anchored, it matches the whole
    // title and nothing longer.
    const QString pattern = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    DesktopInput::xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                           QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern},
                          &found);
    // The first match wins; with no match the result is an empty string, which callers test for.
    return found.split('\n', Qt::SkipEmptyParts).value(0);
}

void ProgramRuns::waitUntilStill(const QString& window) {
    QRect last;
    DesktopInput::waitFor([&] {
        DesktopInput::settle(150);
        const QRect now = frameOf(window);
        // Two equal readings in a row count as still. The validity check matters on the first
        // pass, where an unreadable frame would equal the empty `last`. A timeout is not reported.
        const bool still = now == last && now.isValid();
        last = now;
        return still;
    });
}

void ProgramRuns::clickAt(const QString& window, QPoint local) {
    DesktopInput::click(clientOf(window).topLeft() + local);
}

QString ProgramRuns::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAll());
}

QString ProgramRuns::property(const QString& window, const QString& name) {
    const QString line = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name});
    // Takes what follows the first " = " or ": ", so "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 24, 5"
    // gives "1, 1, 24, 5". An unset property also matches through its colon, hence the separate
    // "not found" test.
    const QRegularExpression value(QStringLiteral("^[^:=]*(?: = |: )(.*)$"));
    const QRegularExpressionMatch match = value.match(line.trimmed());
    if (!match.hasMatch() || line.contains(QLatin1String("not found")))
        return {};
    return match.captured(1);
}

QRect ProgramRuns::clientOf(const QString& window) {
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto field = [&info](const char* name) {
        const QRegularExpression line(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        // A field that is absent reads as 0, so output without any of them gives an invalid
        // rectangle.
        return line.match(info).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

QRect ProgramRuns::frameOf(const QString& window) {
    const QStringList extents =
        property(window, QStringLiteral("_NET_FRAME_EXTENTS")).split(',', Qt::SkipEmptyParts);
    if (extents.size() != 4)
        return {};
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom.
    // With "1, 1, 24, 5" a 359x200 client at (100, 124) has a 361x229 frame at (99, 100).
    const QMargins frame(extents[0].trimmed().toInt(), extents[2].trimmed().toInt(),
                         extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
    return clientOf(window).marginsAdded(frame);
}

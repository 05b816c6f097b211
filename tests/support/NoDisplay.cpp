/*
 * Starts a process with the caller's environment, less the variables that choose a Qt platform or
 * name a display.
 */
#include "support/NoDisplay.h"

void startWithoutDisplay(QProcess& process, const QString& program, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test main sets this to offscreen when it is empty, and the child would inherit it.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(program, args);
}

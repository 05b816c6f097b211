/*
 * Leads termination signals, Qt's Quit event and aboutToQuit into end(), which runs the shutdown
 * once; a session's data request only saves. The application object must exist before this one is
 * made.
 */
#include "app/ui/EndRequests.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

EndRequests::EndRequests(Actions actions, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)) {
    connect(&m_signals, &TerminationSignals::received, this, &EndRequests::end);
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(this);
    connect(app, &QCoreApplication::aboutToQuit, this, &EndRequests::end);
    // Asked before the session ends; it may also be only a checkpoint, so
    // the board goes on running.
    if (auto* gui = qobject_cast<QGuiApplication*>(app))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (m_actions.save)
                m_actions.save();
        });
}

EndRequests::~EndRequests() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool EndRequests::eventFilter(QObject* watched, QEvent* event) {
    // The application's filter sees other objects' events too, hence the test of `watched`.
    // Returning true keeps Qt from acting on the Quit.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        end();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EndRequests::end() {
    if (m_ended)
        return;
    // Set before the action runs, so an aboutToQuit raised during it does not start the shutdown
    // again.
    m_ended = true;
    if (m_actions.end)
        m_actions.end();
}

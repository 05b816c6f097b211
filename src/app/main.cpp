#include "app/AppSession.h"
#include "app/FirstFrameReport.h"
#include "platform/MemoryTuning.h"
#include "platform/MessageBox.h"
#include "remote/RemoteService.h"
#include "settings/mdlIniIoEx.h"
#include "sound/mdlM_Tape.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    MemoryTuning::returnLargeBlocksToTheSystem();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setApplicationDisplayName(QStringLiteral("fareboard"));
    QApplication::setApplicationVersion(QStringLiteral(FAREBOARD_VERSION));
    // The program ends only through the control panel's confirmed exit.
    QApplication::setQuitOnLastWindowClosed(false);

    // One board per session: a second start says so before it shows anything.
    RemoteService remote;
    switch (remote.claim()) {
    case RemoteService::Claim::Taken:
        MessageBox::show(MessageBox::Request{nullptr, RemoteService::secondInstanceMessage(),
                                             QString(), MessageBox::Buttons::Ok,
                                             MessageBox::Icon::Warning});
        return 1;
    case RemoteService::Claim::NoBus:
        std::fprintf(stderr, "fareboard: no session bus, remote control is off: %s\n",
                     qPrintable(remote.lastError()));
        break;
    case RemoteService::Claim::Claimed:
        break;
    }

    int result = 0;
    {
        AppSession session(mdlIniIoEx::settingsPath());
        FirstFrameReport::installIfAsked(session.windows().board());
        session.start();
        remote.publish(session.windows());
        result = QApplication::exec();
        remote.withdraw();
    }
    mdlM_Tape::ReleaseSpeech();
    return result;
}

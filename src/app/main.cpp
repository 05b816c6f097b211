#include "app/AppSession.h"
#include "app/ProgramIdentity.h"
#include "platform/MemoryTuning.h"
#include "settings/mdlIniIoEx.h"
#include "sound/mdlM_Tape.h"

#include <QApplication>

int main(int argc, char** argv) {
    MemoryTuning::returnLargeBlocksToTheSystem();
    QApplication app(argc, argv);
    ProgramIdentity::apply(QStringLiteral(FAREBOARD_VERSION));
    // The program ends only through the control panel's confirmed exit.
    QApplication::setQuitOnLastWindowClosed(false);

    int result = 0;
    {
        AppSession session(mdlIniIoEx::settingsPath());
        session.start();
        result = QApplication::exec();
    }
    mdlM_Tape::ReleaseSpeech();
    return result;
}

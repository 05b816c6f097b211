#include "app/ui/AppSession.h"
#include "app/ui/CommandLine.h"
#include "app/ui/DemoProfile.h"
#include "app/ui/EndRequests.h"
#include "app/ui/FirstFrameReport.h"
#include "app/ui/ProgramIdentity.h"
#include "panel/ui/ControlPanel.h"
#include "platform/core/DisplayTuning.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/SessionPlatform.h"
#include "platform/ui/FontDatabaseWarmUp.h"
#include "platform/ui/FontSystemWarmUp.h"
#include "platform/ui/LibraryWarmUp.h"
#include "platform/ui/MessageBox.h"
#include "remote/ui/BoardRemote.h"
#include "remote/ui/InstanceClaim.h"
#include "remote/ui/RemoteService.h"
#include "route/core/UserRoutes.h"
#include "settings/core/SettingsLocation.h"
#include "settings/core/SettingsLock.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// What a board that has not its settings file or its session to itself
// says before it ends; nothing when it has both.
std::optional<MessageBox::Request> refusal(InstanceClaim& claim, const QString& settings) {
    const InstanceClaim::Outcome outcome = claim.wait();
    switch (outcome.lock) {
    case SettingsLock::Result::HeldElsewhere:
        std::fprintf(stderr, "fareboard: %s\n",
                     qPrintable(SettingsLock::heldElsewhereMessage(settings)));
        return MessageBox::Request{nullptr, SettingsLock::heldElsewhereMessage(settings), QString(),
                                   MessageBox::Buttons::Ok, MessageBox::Icon::Warning};
    case SettingsLock::Result::Unavailable:
        std::fprintf(stderr, "fareboard: cannot make the lock file %s\n",
                     qPrintable(claim.lock().path()));
        break;
    case SettingsLock::Result::Held:
        break;
    }
    switch (outcome.bus) {
    case RemoteService::Claim::Taken:
        return MessageBox::Request{nullptr, RemoteService::secondInstanceMessage(), QString(),
                                   MessageBox::Buttons::Ok, MessageBox::Icon::Warning};
    case RemoteService::Claim::NoBus:
        std::fprintf(stderr, "fareboard: no session bus, remote control is off: %s\n",
                     qPrintable(claim.remote().lastError()));
        break;
    case RemoteService::Claim::Claimed:
        break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    MemoryTuning::returnLargeBlocksToTheSystem();
    MemoryTuning::fewHeaps();
    if (CommandLine::onlyPrints(argc, argv)) {
        QCoreApplication printer(argc, argv);
        ProgramIdentity::apply(QStringLiteral(FAREBOARD_VERSION));
        CommandLine::parse(QCoreApplication::arguments()); // prints and ends
        return 0;
    }
    FontSystemWarmUp fonts;
    SessionPlatform::chooseForThisSession();
    DisplayTuning::sendPixelsWithoutSharedMemory();
    QApplication app(argc, argv);
    const LibraryWarmUp libraries;
    fonts.finish();
    const FontDatabaseWarmUp fontDatabase;
    ProgramIdentity::apply(QStringLiteral(FAREBOARD_VERSION));
    // The program ends only through the control panel's confirmed exit.
    QApplication::setQuitOnLastWindowClosed(false);
    const CommandLine options = CommandLine::parse(QApplication::arguments());
    // The data folders of a first start are the working folder: there the
    // routes the editor saves are found, beside a copy of the samples.
    if (options.inUserRoutes)
        QDir::setCurrent(UserRoutes::prepareOrHome("fareboard", QStringLiteral(FAREBOARD_SAMPLES)));
    const QString settings =
        SettingsLocation::choose(SettingsLocation::ofThisProgram(options.settingsFile)).file;
    if (!options.demoProfileOut.isEmpty())
        return DemoProfile::write(options.demoProfileOut) ? 0 : 1;

    // One board per settings file, bus or no bus, and one per session,
    // claimed while the windows are made; a second start says so before it
    // shows anything.
    InstanceClaim claim(settings);
    int result = 0;
    {
        AppWindows::Speech speech;
        speech.afterFirstFrame = true;
        auto made = std::make_unique<AppSession>(settings, std::move(speech));
        // The windows made meanwhile go unseen, before the message waits.
        if (const std::optional<MessageBox::Request> message = refusal(claim, settings)) {
            made.reset();
            MessageBox::show(*message);
            return 1;
        }
        AppSession& session = *made;
        RemoteService& remote = claim.remote();
        session.setInitialSettings(options.initialSettings);
        FirstFrameReport::installIfAsked(session.windows().firstFrame());
        // A logout, a shutdown, `kill`, Ctrl+C or the remote's quit ends the board the way its
        // confirmed exit does, settings saved, without asking.
        EndRequests endRequests({[&session] { session.windows().panel().endWithoutAsking(); },
                                 [&session] { session.saveSettings(); }});
        session.start();
        if (remote.publish(session.windows().panel(), session.windows().run(),
                           session.windows().broadcast()))
            QObject::connect(remote.remote(), &BoardRemote::endRequested, &endRequests,
                             &EndRequests::end);
        if (BoardRemote* board = remote.remote())
            board->setOptionsHolder(&session.windows().optionsHolder());
        // An end asked for during the start (under one of its messages)
        // has done its shutdown already.
        if (!endRequests.ended())
            result = QApplication::exec();
        remote.withdraw();
    }
    return result;
}

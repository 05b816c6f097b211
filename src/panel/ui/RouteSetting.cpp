#include "panel/ui/RouteSetting.h"

#include "board/core/FareFile.h"
#include "board/core/FareTableError.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/Clock.h"
#include "platform/core/ErrorText.h"
#include "platform/core/FolderFile.h"
#include "platform/core/InputHold.h"
#include "sound/core/SoundChannel.h"

#include <QCoreApplication>
#include <QDate>
#include <exception>

RouteSetting::Outcome RouteSetting::setRoute(const QString& routeText, const QString& sectionText,
                                             bool lampTest) {
    Inputs in = m_hooks.inputs ? m_hooks.inputs() : Inputs{};
    in.fareFolder = FareFile::dataFolder(in.fareFolder);
    in.broadcastFolder = FareFile::dataFolder(in.broadcastFolder);
    // The sound starts before anything can fail, so the operator hears that
    // the button was taken even when the route then cannot be set.
    if (m_hooks.playSound)
        m_hooks.playSound(in.routeSound, SoundChannel::suffix(SoundChannel::Channel::S1), 0, 0);
    RunState staged = m_run.state();
    staged.RouteText = routeText;
    staged.Section = FareFile::clampSection(sectionText);
    bool boardTouched = false;
    bool committed = false;
    try {
        const Outcome loaded = loadRoute(in, staged);
        if (!loaded.set())
            return loaded;
        if (m_hooks.routeLoaded)
            m_hooks.routeLoaded(*m_staged, staged.StopCount, in.fareFolder,
                                FareFile::routeBase(staged.RouteText));
        boardTouched = true;
        showSelecting();
        if (lampTest)
            this->lampTest();
        m_run.checkDisplayable(*m_staged, staged, staged.currentRow());
        commit(staged);
        committed = true;
        if (m_hooks.enableStepping)
            m_hooks.enableStepping();
        m_run.ticketDate = ticketDate(in);
        m_run.showStop(staged.currentRow(), FareDisplay::Overflow::Raise);
    } catch (const FareTableError& error) {
        return fail(error.description(), boardTouched, committed);
    } catch (const std::exception& error) {
        return fail(ErrorText::exceptionText(error), boardTouched, committed);
    }
    return Outcome{Outcome::Kind::Set, QString()};
}

// The broadcast data is replaced first: a route whose fare file is missing
// still gets its announcements.
RouteSetting::Outcome RouteSetting::loadRoute(const Inputs& in, RunState& staged) {
    const QString base = FareFile::routeBase(staged.RouteText);
    if (m_hooks.loadBroadcast)
        m_hooks.loadBroadcast(in.broadcastFolder, base);
    const FareLoadResult result =
        loadFareFile(fareFilePath(in.fareFolder, base), staged, *m_staged);
    using Loaded = FareLoadResult::Outcome;
    Outcome::Kind kind = Outcome::Kind::Failed;
    switch (result.outcome) {
    case Loaded::Loaded:
        return Outcome{Outcome::Kind::Set, QString()};
    case Loaded::FileMissing:
        kind = Outcome::Kind::FileMissing;
        break;
    case Loaded::ZeroCount:
        kind = Outcome::Kind::ZeroCount;
        break;
    case Loaded::SectionBeyondData:
        kind = Outcome::Kind::SectionBeyondData;
        break;
    case Loaded::OtherError:
        break;
    }
    if (m_hooks.showMessage)
        m_hooks.showMessage(result.message());
    return Outcome{kind, result.message()};
}

// Fare data copied from another system may carry upper-case names
// ("12.HY3"): the exact name first, then one that differs only in case. When
// there is none, the plain name tells the load whether the file or its
// folder is missing.
QString RouteSetting::fareFilePath(const QString& folder, const QString& routeBase) {
    const QString name = routeBase + QStringLiteral(".hy3");
    const QString found = FolderFile::find(folder, name);
    return found.isEmpty() ? FolderFile::folderPrefix(folder) + name : found;
}

void RouteSetting::commit(const RunState& staged) {
    m_run.table().swap(*m_staged);
    m_run.state() = staged;
}

// A failure after the lamp test has blanked the board: the route that is
// still set gets its current stop back, so board and run agree again.
RouteSetting::Outcome RouteSetting::fail(const QString& message, bool boardTouched,
                                         bool committed) {
    if (m_hooks.showMessage)
        m_hooks.showMessage(message);
    if (boardTouched && !committed) {
        if (m_run.hasRoute())
            m_run.showStop(m_run.state().currentRow());
        else
            m_board.stopNameSign().showName(QString());
    }
    return Outcome{Outcome::Kind::Failed, message};
}

void RouteSetting::showSelecting() {
    StopNameSign& sign = m_board.stopNameSign();
    m_run.savedPrefixMode = sign.prefixMode();
    sign.setPrefixMode(0);
    sign.showName(QStringLiteral("系統選別中"));
    sign.setPrefixMode(m_run.savedPrefixMode);
}

void RouteSetting::lampTest() {
    for (int n = 1; n <= 40; ++n)
        m_board.cell(n).showAllSegments(true);
    const InputHold::Scope held;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_hooks.lampWait)
        m_hooks.lampWait(lampTestMs);
    m_board.clearFareCells();
}

QString RouteSetting::ticketDate(const Inputs& in) const {
    if (in.dateChoice == 0 || in.dateChoice == 1)
        return Clock::today().toString(QStringLiteral("MM-dd-yyyy"));
    return in.fixedDate;
}

/*
 * Sets a route on the board from the route and section texts. SetRoute starts the sound, stores
 * both texts in the run state, loads broadcast and fare data, shows a notice on the sign, lights
 * the cells as a lamp test and finally displays the current row. A failure on the way ends the
 * sequence; fail reports it through the showMessage hook and returns the same text to the caller.
 * The hooks are optional, and the inputs are read once at the start.
 */
#include "panel/RouteSetting.h"

#include "board/BoardRun.h"
#include "board/FareFile.h"
#include "board/FareTableError.h"
#include "board/Form1.h"
#include "controls/digit/M_Degit.h"
#include "controls/stopname/ChimeiCtl_DX.h"
#include "platform/InputHold.h"

#include <QCoreApplication>
#include <QDate>
#include <exception>

RouteSetting::Outcome RouteSetting::SetRoute(const QString& routeText, const QString& sectionText) {
    Inputs in = m_hooks.inputs ? m_hooks.inputs() : Inputs{};
    in.fareFolder = FareFile::DataFolder(in.fareFolder);
    in.broadcastFolder = FareFile::DataFolder(in.broadcastFolder);
    // The sound starts before anything can fail, so the operator hears that
    // the button was taken even when the route then cannot be set.
    if (m_hooks.playSound)
        m_hooks.playSound(in.routeSound, QStringLiteral("S1"), 0, 0);
    RunState& state = m_run.state();
    state.RouteText = routeText;
    state.Section = FareFile::ClampSection(sectionText);
    try {
        const Outcome loaded = loadRoute(in);
        // loadRoute has already shown its message through fail, so the outcome is only passed on.
        if (!loaded.set())
            return loaded;
        showSelecting();
        lampTest();
        if (m_hooks.enableStepping)
            m_hooks.enableStepping();
        // DispData comes after the date is stored and stepping is enabled; an error it raises ends
        // in the handlers below.
        m_run.TicketDate = ticketDate(in);
        m_run.DispData(state.currentRow(), FareDisplay::Overflow::Raise);
    } catch (const FareTableError& error) {
        return fail(Outcome::Kind::Failed, error.description());
    } catch (const std::exception& error) {
        return fail(Outcome::Kind::Failed, QString::fromLocal8Bit(error.what()));
    }
    return Outcome{Outcome::Kind::Set, QString()};
}

RouteSetting::Outcome RouteSetting::fail(Outcome::Kind kind, const QString& message) {
    if (m_hooks.showMessage)
        m_hooks.showMessage(message);
    return Outcome{kind, message};
}

// The broadcast data is replaced first: a route whose fare file is missing
// still gets its announcements.
RouteSetting::Outcome RouteSetting::loadRoute(const Inputs& in) {
    const QString base = FareFile::RouteBase(m_run.state().RouteText);
    if (m_hooks.loadBroadcastData)
        m_hooks.loadBroadcastData(in.broadcastFolder, base);
    const FareLoadResult result =
        LoadFareFile(in.fareFolder + base + QStringLiteral(".hy3"), m_run.state(), m_run.table());
    using Loaded = FareLoadResult::Outcome;
    switch (result.outcome) {
    case Loaded::Loaded:
        return Outcome{Outcome::Kind::Set, QString()};
    case Loaded::FileMissing:
        return fail(Outcome::Kind::FileMissing, result.message());
    case Loaded::ZeroCount:
        return fail(Outcome::Kind::ZeroCount, result.message());
    case Loaded::SectionBeyondData:
        return fail(Outcome::Kind::SectionBeyondData, result.message());
    case Loaded::OtherError:
        break;
    }
    return fail(Outcome::Kind::Failed, result.message());
}

void RouteSetting::showSelecting() {
    ChimeiCtl_DX& sign = m_board.ChimeiCtl();
    m_run.SavedTsugiwaMode = sign.TsugiwaMode();
    // The notice is written with the mode at 0; the saved mode is put back straight after.
    sign.setTsugiwaMode(0);
    sign.SetChimei(QStringLiteral("系統選別中"));
    sign.setTsugiwaMode(m_run.SavedTsugiwaMode);
}

void RouteSetting::lampTest() {
    for (int n = 1; n <= 40; ++n)
        m_board.Degit(n).ResetDegit(true);
    // Input stays held until the function returns, and the event loop runs without user input so
    // that the lit cells can be painted before the wait.
    const InputHold::Scope held;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_hooks.lampWait)
        m_hooks.lampWait(lampTestMs);
    m_board.ClearFareCells();
}

// Choices 0 and 1 give today's date with the month first; any other choice passes the fixed text
// on unchanged.
QString RouteSetting::ticketDate(const Inputs& in) const {
    if (in.dateChoice == 0 || in.dateChoice == 1)
        return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
    return in.fixedDate;
}

/*
 * Carries settings between the live windows and one file, with m_records as the halfway stop.
 * Saving runs collect, which copies the windows into the records, then turns the records into
 * bytes and writes them. Loading parses the bytes into the records, and apply pushes them out to
 * the same windows. Read, parse and write failures are shown in a message box.
 */
#include "settings/mdlIniIoEx.h"

#include "board/Form1.h"
#include "controls/digit/M_Degit.h"
#include "controls/stopname/ChimeiCtl_DX.h"
#include "platform/MessageBox.h"
#include "platform/WholeFile.h"
#include "settings/SettingsError.h"
#include "settings/SettingsLayout.h"
#include "settings/frmOption.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int fileAccessCode = 75;

void report(const SettingsError& error) {
    MessageBox::show(nullptr, error.message());
}

} // namespace

QString mdlIniIoEx::settingsPath() {
    const QString folder = QCoreApplication::applicationDirPath();
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(folder).filePath(base + QStringLiteral(".in4"));
}

mdlIniIoEx::mdlIniIoEx(Windows windows, QString path)
    : m_windows(std::move(windows)), m_path(std::move(path)) {}

void mdlIniIoEx::collect() {
    for (int i = 1; i <= SettingsRecords::cellCount; ++i) {
        // The board numbers its cells from 1 and the records from 0, so Degit(1) goes to cells[0].
        const M_Degit& cell = m_windows.board->Degit(i);
        DegitFormat& format = m_records.cells[size_t(i - 1)];
        format.ZeroMode = static_cast<int16_t>(cell.ZeroMode());
        format.Shift = static_cast<int16_t>(cell.Shift());
        format.FillZero = static_cast<int16_t>(cell.FillZero());
    }
    m_records.option = OptionInfoCopy::GetOptionInfo(*m_windows.options);
    std::copy(m_windows.options->customColors().begin(), m_windows.options->customColors().end(),
              m_records.customColors.begin());
    // Without this callback, ctrl keeps what the last load put there, or its initial value, and
    // that is what gets written.
    if (m_windows.GetCtrlDataInfo)
        m_records.ctrl = m_windows.GetCtrlDataInfo();
    const Form1::FormInfo form = m_windows.board->GetFormInfo();
    m_records.form = {form.left, form.top};
}

void mdlIniIoEx::SaveSettings() {
    collect();
    const QByteArray bytes = SettingsLayout::write(m_records);
    QString reason;
    if (!WholeFile::write(m_path, bytes, &reason))
        report(SettingsError(fileAccessCode, reason));
}

void mdlIniIoEx::LoadSettings() {
    QFile file(m_path);
    // Tested before opening, because a missing file would otherwise be reported as an access error
    // at each first run.
    if (!QFileInfo(m_path).isFile())
        return; // the first run: the file is made when the program ends
    if (!file.open(QIODevice::ReadOnly)) {
        report(SettingsError(fileAccessCode, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // A parse error returns before apply, so the windows keep what they show.
    if (const auto error = SettingsLayout::read(bytes, m_records)) {
        report(SettingsError(error->code, error->description));
        return;
    }
    // apply has no rollback: the steps done before an exception stay in the windows, and the later
    // ones are skipped.
    try {
        apply();
    } catch (const SettingsError& error) {
        report(error);
    }
}

// The cells and the stop name take their colours from m_records and not from the options window,
// so they can be set before SetOptionInfo. SetProp comes last, when all the other values are in
// place.
void mdlIniIoEx::apply() {
    applyCells();
    applyStopName();
    std::copy(m_records.customColors.begin(), m_records.customColors.end(),
              m_windows.options->customColors().begin());
    OptionInfoCopy::SetOptionInfo(*m_windows.options, m_records.option, m_windows.optionHooks);
    if (m_windows.SetCtrlDataInfo)
        m_windows.SetCtrlDataInfo(m_records.ctrl);
    m_windows.board->SetFormInfo({m_records.form.left, m_records.form.top});
    if (m_windows.SetProp)
        m_windows.SetProp();
}

void mdlIniIoEx::applyCells() {
    // The cell records supply only the three format values; the colours are shared by all cells
    // and both clock digits.
    const DigitInfo& colours = m_records.option.digit;
    for (int i = 1; i <= SettingsRecords::cellCount; ++i) {
        M_Degit& cell = m_windows.board->Degit(i);
        const DegitFormat& format = m_records.cells[size_t(i - 1)];
        cell.setZeroMode(format.ZeroMode);
        cell.setShift(format.Shift);
        cell.setFillZero(format.FillZero);
        cell.setBackColor(colours.Command8_0);
        cell.setBaseForeColor(colours.Command8_1);
        cell.setDegitForeColor(colours.Command8_2);
        cell.setValue(QStringLiteral(" ")); // blank until fares are shown
    }
    for (int i = 0; i < 2; ++i) {
        M_Degit& clock = m_windows.board->TimeDegit(i);
        clock.setBackColor(colours.Command8_0);
        clock.setBaseForeColor(colours.Command8_1);
        clock.setDegitForeColor(colours.Command8_2);
    }
}

void mdlIniIoEx::applyStopName() {
    const StopNameInfo& s = m_records.option.stopName;
    ChimeiCtl_DX& sign = m_windows.board->ChimeiCtl();
    sign.setBackColor(s.Command9_0);
    sign.setForeColor(s.Command9_1);
    sign.setTsugiwaMode(s.Combo6);
    sign.setTsugiwaColor(s.Command9_2);
    // The option is stored as a number, and any value but 0 means bold.
    sign.setTsugiwaBold(s.Check5 != 0);
    sign.setTsugiwaFontMode(s.Combo5);
}

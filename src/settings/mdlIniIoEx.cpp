#include "settings/mdlIniIoEx.h"

#include "board/Form1.h"
#include "controls/digit/M_Degit.h"
#include "controls/stopname/ChimeiCtl_DX.h"
#include "platform/MessageBox.h"
#include "settings/SettingsError.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsLocation.h"
#include "settings/frmOption.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

void report(const QString& message) {
    MessageBox::show(nullptr, message);
}

} // namespace

QString mdlIniIoEx::settingsPath() {
    return SettingsLocation::choose(SettingsLocation::ofThisProgram()).file;
}

mdlIniIoEx::mdlIniIoEx(Windows windows, QString path)
    : m_windows(std::move(windows)), m_path(std::move(path)) {}

void mdlIniIoEx::collect() {
    for (int i = 1; i <= SettingsRecords::cellCount; ++i) {
        const M_Degit& cell = m_windows.board->Degit(i);
        DegitFormat& format = m_records.cells[size_t(i - 1)];
        format.ZeroMode = static_cast<int16_t>(cell.ZeroMode());
        format.Shift = static_cast<int16_t>(cell.Shift());
        format.FillZero = static_cast<int16_t>(cell.FillZero());
    }
    m_records.option = OptionInfoCopy::GetOptionInfo(*m_windows.options);
    std::copy(m_windows.options->customColors().begin(), m_windows.options->customColors().end(),
              m_records.customColors.begin());
    if (m_windows.GetCtrlDataInfo)
        m_records.ctrl = m_windows.GetCtrlDataInfo();
    const Form1::FormInfo form = m_windows.board->GetFormInfo();
    m_records.form = {form.left, form.top};
}

void mdlIniIoEx::SaveSettings() {
    if (m_keepFileAtExit)
        return; // the file could not be put aside at start: it is left as it was
    collect();
    if (const auto error = SettingsFile(m_path).write(SettingsLayout::write(m_records)))
        report(error->message());
}

void mdlIniIoEx::LoadSettings() {
    const SettingsFile file(m_path);
    file.removeStrayTemporaries();
    if (!file.exists())
        return; // the first run: the file is made when the program ends
    QByteArray bytes;
    std::optional<SettingsError> failure = file.read(bytes);
    const bool wasRead = !failure;
    if (!failure) {
        if (const auto error = SettingsLayout::read(bytes, m_records))
            failure = SettingsError(error->code, error->description);
    }
    bool partlyRestored = false;
    if (!failure) {
        try {
            apply();
            return;
        } catch (const SettingsError& error) {
            failure = error;
            partlyRestored = true;
        }
    }
    report(failure->message() + QStringLiteral("\r\n\r\n") +
           putAside(file, wasRead ? &bytes : nullptr, partlyRestored));
}

// The exit must not write over settings that could not be read, so the file
// goes aside first; the returned lines tell the operator where it went.
QString mdlIniIoEx::putAside(const SettingsFile& file, const QByteArray* bytes,
                             bool partlyRestored) {
    const QString what =
        partlyRestored
            ? QStringLiteral("設定ファイルを最後まで読み込めませんでした。"
                             "読み込めなかった設定には既定の値を使います。")
            : QStringLiteral("設定ファイルを読み込めませんでした。既定の設定を使います。");
    if (const auto error = file.putAside(bytes)) {
        m_keepFileAtExit = true;
        return what + QStringLiteral("\r\n元のファイルを別の名前で残せなかったため、"
                                     "終了しても元のファイル %1 には書き込みません。\r\n%2")
                          .arg(QDir::toNativeSeparators(file.path()), error->description());
    }
    return what + QStringLiteral("\r\n元のファイルは次の名前で残しました:\r\n%1")
                      .arg(QDir::toNativeSeparators(file.copyPath(0)));
}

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
    sign.setTsugiwaBold(s.Check5 != 0);
    sign.setTsugiwaFontMode(s.Combo5);
}

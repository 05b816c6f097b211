#include "settings/mdlIniIoEx.h"

#include "board/Form1.h"
#include "controls/digit/M_Degit.h"
#include "controls/stopname/ChimeiCtl_DX.h"
#include "platform/MessageBox.h"
#include "settings/SettingsError.h"
#include "settings/SettingsLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    for (int i = 1; i <= SettingsImage::cellCount; ++i) {
        const M_Degit& cell = m_windows.board->Degit(i);
        SettingsImage::DegitFormat& format = m_image.cells[size_t(i - 1)];
        format.ZeroMode = static_cast<qint16>(cell.ZeroMode());
        format.Shift = static_cast<qint16>(cell.Shift());
        format.FillZero = static_cast<qint16>(cell.FillZero());
    }
    m_image.options = m_windows.options->GetOptionInfo();
    m_image.customColors = m_windows.options->customColors();
    if (m_windows.GetCtrlDataInfo)
        m_image.panel = m_windows.GetCtrlDataInfo();
    const Form1::FormInfo form = m_windows.board->GetFormInfo();
    m_image.board = {form.left, form.top};
}

void mdlIniIoEx::SaveSettings() {
    collect();
    const QByteArray bytes = SettingsLayout::write(m_image);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        report(SettingsError(fileAccessCode, file.errorString()));
}

void mdlIniIoEx::LoadSettings() {
    QFile file(m_path);
    if (!QFileInfo(m_path).isFile())
        return; // the first run: the file is made when the program ends
    if (!file.open(QIODevice::ReadOnly)) {
        report(SettingsError(fileAccessCode, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (const auto error = SettingsLayout::read(bytes, m_image)) {
        report(SettingsError(error->code, error->description));
        return;
    }
    try {
        apply();
    } catch (const SettingsError& error) {
        report(error);
    }
}

void mdlIniIoEx::apply() {
    applyCells();
    applyStopName();
    m_windows.options->customColors() = m_image.customColors;
    m_windows.options->SetOptionInfo(m_image.options, m_windows.optionHooks, m_image.invalidCheck);
    if (m_windows.SetCtrlDataInfo)
        m_windows.SetCtrlDataInfo(m_image.panel);
    m_windows.board->SetFormInfo({m_image.board.left, m_image.board.top});
    if (m_windows.SetProp)
        m_windows.SetProp();
}

void mdlIniIoEx::applyCells() {
    const Options::Digit& colours = m_image.options.digit;
    for (int i = 1; i <= SettingsImage::cellCount; ++i) {
        M_Degit& cell = m_windows.board->Degit(i);
        const SettingsImage::DegitFormat& format = m_image.cells[size_t(i - 1)];
        cell.setZeroMode(format.ZeroMode);
        cell.setShift(format.Shift);
        cell.setFillZero(format.FillZero);
        cell.setBackColor(colours.backColor);
        cell.setBaseForeColor(colours.baseForeColor);
        cell.setDegitForeColor(colours.degitForeColor);
        cell.setValue(QStringLiteral(" ")); // blank until fares are shown
    }
    for (int i = 0; i < 2; ++i) {
        M_Degit& clock = m_windows.board->TimeDegit(i);
        clock.setBackColor(colours.backColor);
        clock.setBaseForeColor(colours.baseForeColor);
        clock.setDegitForeColor(colours.degitForeColor);
    }
}

void mdlIniIoEx::applyStopName() {
    const Options::StopName& s = m_image.options.stopName;
    ChimeiCtl_DX& sign = m_windows.board->ChimeiCtl();
    sign.setBackColor(s.backColor);
    sign.setForeColor(s.foreColor);
    sign.setTsugiwaMode(static_cast<qint16>(s.tsugiwaMode));
    sign.setTsugiwaColor(s.tsugiwaColor);
    sign.setTsugiwaBold(s.tsugiwaBold);
    sign.setTsugiwaFontMode(static_cast<qint16>(s.tsugiwaFontMode));
}

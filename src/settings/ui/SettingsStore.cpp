/*
 * Carries the settings between the file and the open windows, with m_image as the one copy both
 * directions pass through. On load the bytes are read, parsed into m_image and then applied to the
 * windows; on save the windows are collected into m_image and written. A failure at any step of
 * loading ends in one message and in the file being put aside. If that fails too, m_keepFileAtExit
 * turns every later save of this object into a no-op.
 */
#include "settings/ui/SettingsStore.h"

#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/SettingsError.h"
#include "settings/core/SettingsFile.h"
#include "settings/core/SettingsLayout.h"
#include "settings/core/SettingsLocation.h"

#include <QDir>
#include <QFileInfo>

namespace {

void report(const QString& message) {
    MessageBox::show(nullptr, message);
}

} // namespace

QString SettingsStore::settingsPath() {
    return SettingsLocation::choose(SettingsLocation::ofThisProgram()).file;
}

// Only stores its arguments. The board, options and customColors pointers are used without a null
// test, so they must be set and outlive the calls; panelState, showPanelState, optionsRestored and
// SetProp may be left empty.
SettingsStore::SettingsStore(Windows windows, QString path)
    : m_windows(std::move(windows)), m_path(std::move(path)) {}

void SettingsStore::collect() {
    // The board counts its cells from 1 and the image from 0: cell(1) goes to cells[0].
    for (int i = 1; i <= SettingsImage::cellCount; ++i) {
        const DigitCell& cell = m_windows.board->cell(i);
        SettingsImage::DigitFormat& format = m_image.cells[size_t(i - 1)];
        format.ZeroMode = static_cast<qint16>(cell.zeroRule());
        format.Shift = static_cast<qint16>(cell.shift());
        format.FillZero = static_cast<qint16>(cell.zeroFill());
    }
    m_image.options = *m_windows.options;
    m_image.customColors = *m_windows.customColors;
    // Without this function the image keeps the panel state it already had, for instance the one
    // loaded.
    if (m_windows.panelState)
        m_image.panel = m_windows.panelState();
    const BoardWindow::WindowPlace form = m_windows.board->windowPlace();
    m_image.board = {form.left, form.top};
}

void SettingsStore::save() {
    if (m_keepFileAtExit)
        return; // the file could not be put aside at start: it is left as it was
    collect();
    if (const auto error = SettingsFile(m_path).write(SettingsLayout::write(m_image)))
        report(error->message());
}

void SettingsStore::load() {
    const SettingsFile file(m_path);
    file.removeStrayTemporaries();
    if (!file.exists())
        return; // the first run: the file is made when the program ends
    QByteArray bytes;
    std::optional<SettingsError> failure = file.read(bytes);
    // Fixed before parsing, so it tells a file that could not be read from one whose content was
    // refused. Only in the second case are the bytes handed on to putAside.
    const bool wasRead = !failure;
    if (!failure) {
        if (const auto error = SettingsLayout::read(bytes, m_image))
            failure = SettingsError(error->code, error->description);
    }
    bool partlyRestored = false;
    if (!failure) {
        try {
            apply();
            return;
        } catch (const SettingsError& error) {
            failure = error;
            // The windows may already hold part of the file's settings here, so the message must
            // not claim that the defaults are in use throughout.
            partlyRestored = true;
        }
    }
    report(failure->message() + QStringLiteral("\r\n\r\n") +
           putAside(file, wasRead ? &bytes : nullptr, partlyRestored));
}

// The exit must not write over settings that could not be read, so the file
// goes aside first; the returned lines tell the operator where it went.
QString SettingsStore::putAside(const SettingsFile& file, const QByteArray* bytes,
                                bool partlyRestored) {
    const QString what =
        partlyRestored
            ? QStringLiteral("設定ファイルを最後まで読み込めませんでした。"
                             "読み込めなかった設定には既定の値を使います。")
            : QStringLiteral("設定ファイルを読み込めませんでした。既定の設定を使います。");
    // Without a copy, the file at m_path is the only one left, so save() is blocked before the
    // operator is told. With a copy made, the next save may write to m_path as usual.
    if (const auto error = file.putAside(bytes)) {
        m_keepFileAtExit = true;
        return what + QStringLiteral("\r\n元のファイルを別の名前で残せなかったため、"
                                     "終了しても元のファイル %1 には書き込みません。\r\n%2")
                          .arg(QDir::toNativeSeparators(file.path()), error->description());
    }
    return what + QStringLiteral("\r\n元のファイルは次の名前で残しました:\r\n%1")
                      .arg(QDir::toNativeSeparators(file.copyPath(0)));
}

// The cells, the sign and the custom colours are set from m_image before applyOptions(), so they
// stay restored when that throws. The panel state, the window place and SetProp are then skipped,
// and load() reports the failure.
void SettingsStore::apply() {
    applyCells();
    applyStopName();
    *m_windows.customColors = m_image.customColors;
    applyOptions();
    if (m_windows.showPanelState)
        m_windows.showPanelState(m_image.panel);
    m_windows.board->setWindowPlace({m_image.board.left, m_image.board.top});
    if (m_windows.SetProp)
        m_windows.SetProp();
}

// What was restored before a failure stays, in the window too.
void SettingsStore::applyOptions() {
    const auto shown = [this] {
        if (m_windows.optionsRestored)
            m_windows.optionsRestored();
    };
    try {
        OptionRestore::restore(*m_windows.options, m_image.options, m_windows.optionHooks,
                               m_image.invalidCheck);
    } catch (const SettingsError&) {
        // The hook runs on both ways out, so the window shows whatever was restored; the rethrow
        // lets load() put the file aside.
        shown();
        throw;
    }
    shown();
}

void SettingsStore::applyCells() {
    const Options::Digit& colours = m_image.options.digit;
    for (int i = 1; i <= SettingsImage::cellCount; ++i) {
        DigitCell& cell = m_windows.board->cell(i);
        const SettingsImage::DigitFormat& format = m_image.cells[size_t(i - 1)];
        cell.setZeroRule(format.ZeroMode);
        cell.setShift(format.Shift);
        cell.setZeroFill(format.FillZero);
        cell.setBackColor(colours.backColor);
        cell.setUnlitColor(colours.baseForeColor);
        cell.setLitColor(colours.degitForeColor);
        cell.setValue(QStringLiteral(" ")); // blank until fares are shown
    }
    // The clock cells count from 0, unlike the fare cells, and take only the shared colours.
    for (int i = 0; i < 2; ++i) {
        DigitCell& clock = m_windows.board->clockCell(i);
        clock.setBackColor(colours.backColor);
        clock.setUnlitColor(colours.baseForeColor);
        clock.setLitColor(colours.degitForeColor);
    }
}

void SettingsStore::applyStopName() {
    const Options::StopName& s = m_image.options.stopName;
    StopNameSign& sign = m_windows.board->stopNameSign();
    sign.setBackColor(s.backColor);
    sign.setForeColor(s.foreColor);
    sign.setPrefixMode(static_cast<qint16>(s.tsugiwaMode));
    sign.setPrefixColor(s.tsugiwaColor);
    sign.setPrefixBold(s.tsugiwaBold);
    sign.setPrefixFontRule(static_cast<qint16>(s.tsugiwaFontMode));
}

/*
 * Chooses the panel picture and label colour of a backlight mode from the options window, and
 * wires that window's panel choices. applyPicture clamps the index, decides between the built-in
 * picture and a user file, and hands the loaded image to the board. connectPanelChoice installs
 * the click handlers that show or hide the per-mode frames and let a file be picked for each mode.
 */
#include "panel/Backlight.h"

#include "board/Form1.h"
#include "panel/PanelPictureFile.h"
#include "platform/ZevFileDlg.h"
#include "settings/OptionDesign.h"
#include "settings/frmOption.h"

#include <QtGlobal>

using OptionDesign::arrayName;

namespace {

// The "ユーザーパネル" button of each mode, as the options window numbers them.
constexpr int userButton[3] = {6, 2, 5};

// Description and pattern alternate, each ended by a NUL, and a second NUL closes the list, as
// Windows file dialogs expect it.
QString pictureFilter() {
    const QChar nul(0);
    return QStringLiteral("ビットマップ(*.bmp)") + nul + QStringLiteral("*.bmp") + nul +
           QStringLiteral("GIF画像(*.gif)") + nul + QStringLiteral("*.gif") + nul +
           QStringLiteral("JPEG画像(*.jpg)") + nul + QStringLiteral("*.jpg") + nul + nul;
}

void showPerModeFrames(frmOption& options) {
    const bool individual = !options.isChecked(arrayName("Option3", 0));
    for (int k = 0; k < 3; ++k) {
        options.setControlEnabled(arrayName("Frame6", k), individual);
        options.setControlVisible(arrayName("Frame6", k), individual);
    }
}

void choosePicture(frmOption& options, int k) {
    const QString file =
        ZevFileDlg(&options, 0, pictureFilter(), QString(), QStringLiteral("パネル画像の選択"));
    if (!file.isEmpty())
        options.setText(arrayName("txtSelectPanel", k), file);
}

} // namespace

int Backlight::mode(int index) {
    // Index -1 becomes 0 and 5 becomes 2, so the result can index userButton.
    return qBound(0, index, 2);
}

int Backlight::applyPicture(int index, const frmOption& options, Form1& board, QString* detail) {
    const int k = mode(index);
    const bool userPanel = options.isChecked(arrayName("Option3", 1)) &&
                           options.isChecked(arrayName("Option3", userButton[k]));
    if (!userPanel) {
        board.setPanelPicture(board.imgRes(k));
        return 0;
    }
    const QString file = options.panelFile(k);
    if (!PanelPictureFile::FileExists(file))
        return 0;
    const PanelPictureFile::Result loaded = PanelPictureFile::load(file);
    if (loaded.error == 0)
        board.setPanelPicture(loaded.picture);
    if (detail)
        *detail = loaded.detail;
    return loaded.error;
}

quint32 Backlight::labelColor(int index, const frmOption& options) {
    return options.buttonColor(arrayName("Command5", mode(index)));
}

void Backlight::connectPanelChoice(frmOption& options) {
    // The eight buttons share one handler because it reads Option3(0) afresh instead of relying on
    // which was clicked.
    for (int n = 0; n <= 7; ++n)
        options.onClick(arrayName("Option3", n), [&options] { showPerModeFrames(options); });
    for (int k = 0; k < 3; ++k)
        options.onClick(arrayName("Command6", k), [&options, k] { choosePicture(options, k); });
}

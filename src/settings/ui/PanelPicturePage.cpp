/*
 * Wires the option buttons and picture choosers of the panel-picture page into the options dialog.
 * The handlers keep no state: they read and write the dialog's controls by name. The frames are
 * brought in line on each button selection and once more when the page is made.
 */
#include "settings/ui/PanelPicturePage.h"

#include "platform/ui/FileChooser.h"
#include "platform/ui/WidgetHelpers.h"
#include "settings/ui/OptionsDialog.h"
#include "settings/ui/TextSettingCheck.h"

using WidgetHelpers::arrayName;

namespace {

QString pictureFilter() {
    // Each caption and each pattern ends with a NUL, and one extra NUL closes the list.
    const QChar nul(0);
    return QStringLiteral("ビットマップ(*.bmp)") + nul + QStringLiteral("*.bmp") + nul +
           QStringLiteral("GIF画像(*.gif)") + nul + QStringLiteral("*.gif") + nul +
           QStringLiteral("JPEG画像(*.jpg)") + nul + QStringLiteral("*.jpg") + nul + nul;
}

void showPerModeFrames(OptionsDialog& options) {
    const bool individual = !options.isChecked(arrayName("Option3", 0));
    for (int k = 0; k < 3; ++k) {
        options.setControlEnabled(arrayName("Frame6", k), individual);
        options.setControlVisible(arrayName("Frame6", k), individual);
    }
}

void choosePicture(OptionsDialog& options, int k) {
    const QString file = FileChooser::chooseFile(&options, pictureFilter(), QString(),
                                                 QStringLiteral("パネル画像の選択"));
    // A cancelled choice or a refused path leaves the old text standing.
    const QString name = arrayName("txtSelectPanel", k);
    if (!file.isEmpty() && TextSettingCheck::accept(&options, name, file))
        options.setText(name, file);
}

} // namespace

void PanelPicturePage::connect(OptionsDialog& options) {
    // An option button's handler runs only when it becomes selected, so Option3[0] losing the
    // selection is noticed through the button that replaces it.
    for (int n = 0; n <= 7; ++n)
        options.onClick(arrayName("Option3", n), [&options] { showPerModeFrames(options); });
    for (int k = 0; k < 3; ++k)
        options.onClick(arrayName("Command6", k), [&options, k] { choosePicture(options, k); });
    // The page shows the options once it is made: the frames follow them.
    options.whenMade(arrayName("Option3", 0), [&options] { showPerModeFrames(options); });
}

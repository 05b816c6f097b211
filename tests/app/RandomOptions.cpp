/*
 * Walks the options window one control type at a time and gives the named controls values drawn
 * from the caller's generator, so a fixed seed makes a run repeatable.
 */
#include "RandomOptions.h"

#include "settings/ui/ColorButton.h"
#include "settings/ui/OptionsDialog.h"
#include "support/OptionsDialogProbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

void randomizeOptions(OptionsDialog& options, QRandomGenerator& random) {
    OptionsDialogProbe(options).makeEveryPage();
    const auto named = [](QObject* control) { return !control->objectName().isEmpty(); };
    for (QCheckBox* box : options.findChildren<QCheckBox*>()) {
        if (named(box))
            options.setChecked(box->objectName(), random.bounded(2) == 1);
    }
    // Buttons are only ever switched on: among exclusive buttons the last one drawn wins, and
    // where none is drawn the earlier choice stays.
    for (QRadioButton* button : options.findChildren<QRadioButton*>()) {
        if (named(button) && random.bounded(2) == 1)
            options.setChecked(button->objectName(), true);
    }
    for (QComboBox* list : options.findChildren<QComboBox*>()) {
        // The upper bound is exclusive: a list of 3 entries gets -1, 0, 1 or 2, where -1 means no
        // selection.
        if (named(list) && list->count() > 0)
            OptionsDialogProbe(options).setListIndex(list->objectName(),
                                                     int(random.bounded(-1, list->count())));
    }
    for (QLineEdit* line : options.findChildren<QLineEdit*>()) {
        if (named(line))
            options.setText(line->objectName(),
                            QStringLiteral("/データ/%1").arg(random.bounded(100000)));
    }
    for (ColorButton* button : options.findChildren<ColorButton*>()) {
        if (named(button))
            options.setButtonColor(button->objectName(), random.bounded(0x1000000u));
    }
    // Set last, so that no random text from the loops above can replace it.
    options.setText(QStringLiteral("Label10"), QStringLiteral("2024/05/03"));
}

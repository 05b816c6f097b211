#include "platform/ui/ColorChooser.h"

#include "platform/ui/ModalDialog.h"
#include "platform/ui/Units.h"

#include <QColorDialog>

namespace {

// Qt keeps the custom colours for the whole application; load the table into
// them before each use so that the table, not Qt, is what the settings keep.
void offerCustomColors(const CustomColors& table) {
    for (int i = 0; i < CustomColorTable::colorCount; ++i)
        QColorDialog::setCustomColor(i, Units::toQColor(CustomColorTable::color(table, i)));
}

void keepCustomColors(CustomColors& table) {
    for (int i = 0; i < CustomColorTable::colorCount; ++i)
        CustomColorTable::setColor(table, i, Units::fromQColor(QColorDialog::customColor(i)));
}

} // namespace

int ColorChooser::choose(QWidget* owner, quint32& color, CustomColors& customColors) {
    offerCustomColors(customColors);
    QColorDialog dialog(Units::toQColor(color), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return 0;
    color = Units::fromQColor(dialog.currentColor());
    keepCustomColors(customColors);
    return 1;
}

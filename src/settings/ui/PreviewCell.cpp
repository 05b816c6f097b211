/*
 * Builds a digit cell the operator cannot edit and recolours it later; its fixed value 123 keeps
 * lit segments in view.
 */
#include "settings/ui/PreviewCell.h"

#include "controls/digit/ui/DigitCell.h"

namespace PreviewCell {

DigitCell* create(QWidget* parent) {
    auto* cell = new DigitCell(parent);
    cell->setUserEditable(false);
    cell->setSizeClass(0);
    cell->setValue(QStringLiteral("123"));
    return cell;
}

void setColors(DigitCell* cell, quint32 back, quint32 unlit, quint32 lit) {
    cell->setBackColor(back);
    cell->setUnlitColor(unlit);
    cell->setLitColor(lit);
}

} // namespace PreviewCell

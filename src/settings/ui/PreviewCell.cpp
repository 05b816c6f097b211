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

void setColors(DigitCell* cell, quint32 back, quint32 baseFore, quint32 degitFore) {
    cell->setBackColor(back);
    cell->setUnlitColor(baseFore);
    cell->setLitColor(degitFore);
}

} // namespace PreviewCell

#include "settings/ui/PreviewCell.h"

#include "controls/digit/ui/DigitCell.h"

namespace PreviewCell {

M_Degit* create(QWidget* parent) {
    auto* cell = new M_Degit(parent);
    cell->setUserSet(false);
    cell->setDegitSize(0);
    cell->setValue(QStringLiteral("123"));
    return cell;
}

void setColors(M_Degit* cell, quint32 back, quint32 baseFore, quint32 degitFore) {
    cell->setBackColor(back);
    cell->setBaseForeColor(baseFore);
    cell->setDegitForeColor(degitFore);
}

} // namespace PreviewCell

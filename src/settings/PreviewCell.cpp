#include "settings/PreviewCell.h"

#include "platform/Units.h"

#include <QFrame>

// Until the digit control is available the preview is a plain face in the
// background colour, sized like a four-digit cell of size class 0.
namespace PreviewCell {

QWidget* create(QWidget* parent) {
    auto* cell = new QFrame(parent);
    cell->setFixedSize(Units::twipsSize(780, 300));
    cell->setAutoFillBackground(true);
    return cell;
}

void setColors(QWidget* cell, quint32 back, quint32 baseFore, quint32 degitFore) {
    Q_UNUSED(baseFore);
    Q_UNUSED(degitFore);
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, Units::toQColor(back));
    cell->setPalette(palette);
}

} // namespace PreviewCell

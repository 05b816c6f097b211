#include "panel/ui/DigitList.h"

#include <QWheelEvent>

DigitList::DigitList(QWidget* parent) : QListWidget(parent) {
    for (int digit = 0; digit <= 9; ++digit)
        addItem(QString::number(digit));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCurrentRow(-1);
    // The view follows the selection, whatever moved it.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            scrollToItem(item(row), QAbstractItemView::PositionAtTop);
    });
}

QString DigitList::selectedDigit() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void DigitList::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        event->ignore();
        return;
    }
    // Turning the wheel away moves to the smaller digit, as a list scrolls.
    const int from = currentRow() < 0 ? 0 : currentRow();
    setCurrentRow(qBound(0, from - steps, count() - 1));
    event->accept();
}

void DigitList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    fitItems();
}

// Every item is exactly one view high, so one digit shows at a time.
void DigitList::fitItems() {
    const QSize size(viewport()->width(), viewport()->height());
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint(size);
    if (currentRow() >= 0)
        scrollToItem(currentItem(), QAbstractItemView::PositionAtTop);
}

/*
 * Computes one size that fits the whole stack, whichever page is in front, and reports it as both
 * the preferred and the minimum size.
 */
#include "settings/ui/PageStack.h"

#include <QLayout>

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {}

void PageStack::setLeastSize(QSize size) {
    m_least = size;
    // Makes the surrounding layout ask for the size again.
    updateGeometry();
}

QSize PageStack::sizeHint() const {
    const QMargins frame = contentsMargins();
    // The pages in it are laid out at the width of them all.
    int width = m_least.width() - frame.left() - frame.right();
    for (int i = 0; i < count(); ++i)
        width = qMax(width, widget(i)->sizeHint().width());
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        const QWidget* page = widget(i);
        // Wrapped pages are measured at the common width, so the width loop must finish first.
        const int wanted =
            page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height();
        height = qMax(height, qMax(wanted, page->minimumSizeHint().height()));
    }
    return QSize(width + frame.left() + frame.right(), height + frame.top() + frame.bottom())
        .expandedTo(m_least);
}

QSize PageStack::minimumSizeHint() const {
    return sizeHint();
}

#include "settings/ui/PageStack.h"

#include <QLayout>

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {}

QSize PageStack::sizeHint() const {
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = qMax(width, widget(i)->sizeHint().width());
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        const QWidget* page = widget(i);
        const int wanted =
            page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height();
        height = qMax(height, qMax(wanted, page->minimumSizeHint().height()));
    }
    const QMargins frame = contentsMargins();
    return {width + frame.left() + frame.right(), height + frame.top() + frame.bottom()};
}

QSize PageStack::minimumSizeHint() const {
    return sizeHint();
}

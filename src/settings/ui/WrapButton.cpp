/*
 * Lays out and paints a button caption over several lines. The size hints and the painting use the
 * same margin and wrapping flags, so the height asked for fits the text drawn; a change to one
 * must be made to both.
 */
#include "settings/ui/WrapButton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int margin = 6;
constexpr int preferredTextWidth = 96;

} // namespace

WrapButton::WrapButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The margins come off the width first: 108 leaves 96 for text. The height of 10000 is only room
// to wrap in, and qMax keeps the width positive on very narrow buttons.
QRect WrapButton::textBounds(int width) const {
    return fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - 2 * margin), 10000),
                                      Qt::AlignCenter | Qt::TextWordWrap, text());
}

QSize WrapButton::sizeHint() const {
    const QRect bounds = textBounds(preferredTextWidth + 2 * margin);
    return {qMax(bounds.width(), preferredTextWidth) + 2 * margin, bounds.height() + 2 * margin};
}

QSize WrapButton::minimumSizeHint() const {
    return sizeHint();
}

int WrapButton::heightForWidth(int width) const {
    return textBounds(width).height() + 2 * margin;
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    // With its text cleared the style draws just the button itself; the wrapped caption follows on
    // top.
    option.text.clear();
    QPainter painter(this);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    style()->drawItemText(&painter, area, Qt::AlignCenter | Qt::TextWordWrap, palette(),
                          isEnabled(), text(), QPalette::ButtonText);
}

/*
 * Lays out and paints a radio button whose caption wraps to the right of the indicator. The
 * style's indicator width and label spacing are taken off wherever text is measured or drawn, so
 * measured and painted lines break alike.
 */
#include "settings/ui/WrapRadioButton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int preferredTextWidth = 320;

} // namespace

WrapRadioButton::WrapRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrapRadioButton::indicatorSpace() const {
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
}

QRect WrapRadioButton::textBounds(int width) const {
    return fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - indicatorSpace()), 10000),
                                      Qt::AlignLeft | Qt::TextWordWrap, text());
}

QSize WrapRadioButton::sizeHint() const {
    const QRect bounds = textBounds(preferredTextWidth + indicatorSpace());
    return {bounds.width() + indicatorSpace() + 2, bounds.height() + 2};
}

// Far smaller than sizeHint(), room for four full-width kana and one line, so a layout can narrow
// the button and let heightForWidth() ask for more lines.
QSize WrapRadioButton::minimumSizeHint() const {
    return {indicatorSpace() + fontMetrics().horizontalAdvance(QChar(0x3042)) * 4,
            fontMetrics().height()};
}

int WrapRadioButton::heightForWidth(int width) const {
    return textBounds(width).height() + 2;
}

// The whole widget takes the click, so the wrapped lines below the first work as well as the
// indicator.
bool WrapRadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void WrapRadioButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    QPainter painter(this);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    indicator.rect.moveTop((fontMetrics().height() - indicator.rect.height()) / 2);
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, this);
    const QRect area = rect().adjusted(indicatorSpace(), 0, 0, 0);
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          palette(), isEnabled(), text(), QPalette::WindowText);
}

#include "sound/ui/BroadcastControls.h"

#include "platform/ui/Units.h"
#include "sound/ui/Broadcast.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
// The frame's design size, 1290 x 1275 twips, and the places of its
// buttons in pixels below the caption.
constexpr int designWidth = 1290;
constexpr int designHeight = 1275;
constexpr int captionHeight = 14;

// A flat button in its own colour inside a dark one-pixel border, darker
// while pressed; painted here rather than by a style sheet, which would
// make Qt parse and keep a style-sheet style for the whole panel.
class FlatButton : public QPushButton {
public:
    FlatButton(const QString& caption, const QColor& color, QWidget* parent)
        : QPushButton(caption, parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), isEnabled() ? QColor(0x40, 0x40, 0x40) : QColor(0x80, 0x80, 0x80));
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(inside, face());
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = inside;
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
    }

private:
    // A disabled button keeps only a trace of its colour, faded into the
    // block's grey, so that it reads as out of use beside its enabled look.
    QColor face() const {
        if (!isEnabled()) {
            const QColor grey = Units::toQColor(BroadcastControls::backColor).lighter(125);
            return QColor((m_color.red() + 3 * grey.red()) / 4,
                          (m_color.green() + 3 * grey.green()) / 4,
                          (m_color.blue() + 3 * grey.blue()) / 4);
        }
        return isDown() ? m_color.darker(130) : m_color;
    }

    QColor m_color;
};
} // namespace

BroadcastControls::BroadcastControls(QWidget* parent)
    : QWidget(parent), m_caption(QStringLiteral("音合使用不可")) {
    setFixedSize(Units::twipsSize(designWidth, designHeight));
    m_back = addButton(QStringLiteral("戻し"), QRect(4, 17, 38, 32), true);
    m_next = addButton(QStringLiteral("送り"), QRect(44, 17, 38, 32), true);
    m_stop = addButton(QStringLiteral("■"), QRect(4, 52, 38, 28), false);
    m_adjust = addButton(QStringLiteral("調整"), QRect(44, 52, 38, 28), false);
    setButtonsEnabled(false);
    setEnabled(false);
}

void BroadcastControls::attach(Broadcast& broadcast) {
    connect(m_next, &QPushButton::clicked, &broadcast, &Broadcast::forwardClicked);
    connect(m_back, &QPushButton::clicked, &broadcast, &Broadcast::backClicked);
    connect(m_stop, &QPushButton::clicked, &broadcast, &Broadcast::stopClicked);
    connect(m_adjust, &QPushButton::clicked, &broadcast, &Broadcast::adjustClicked);
    connect(&broadcast, &Broadcast::captionChanged, this, &BroadcastControls::setCaption);
    connect(&broadcast, &Broadcast::blockEnabledChanged, this, &QWidget::setEnabled);
    connect(&broadcast, &Broadcast::buttonsEnabledChanged, this,
            &BroadcastControls::setButtonsEnabled);
    broadcast.setDialogOwner(this);
}

QPushButton* BroadcastControls::addButton(const QString& caption, const QRect& place, bool green) {
    QPushButton* button = green ? new FlatButton(caption, Units::toQColor(stepButtonColor), this)
                                : new QPushButton(caption, this);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void BroadcastControls::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void BroadcastControls::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : {m_back, m_next, m_stop, m_adjust})
        button->setEnabled(enabled);
}

void BroadcastControls::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Units::toQColor(backColor));
    // An etched frame line below the caption's middle, as a frame has.
    const int lineY = captionHeight / 2;
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawRect(QRect(0, lineY, width() - 2, height() - lineY - 2));
    painter.setPen(Qt::white);
    painter.drawRect(QRect(1, lineY + 1, width() - 2, height() - lineY - 2));
    const QRect captionBox = painter.fontMetrics().boundingRect(m_caption).adjusted(-2, 0, 2, 0);
    const QRect place(6, 0, captionBox.width(), captionHeight);
    painter.fillRect(place, Units::toQColor(backColor));
    painter.setPen(Units::toQColor(captionColor));
    painter.drawText(place, Qt::AlignCenter, m_caption);
}

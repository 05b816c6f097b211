#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPushButton;
class Broadcast;

// The control panel's voice-broadcast block: a grey frame with a yellow
// caption and the four step buttons "戻し", "送り" (green), "■" and "調整".
// As designed it is disabled, captioned "音合使用不可", with every button
// disabled; the broadcast (Broadcast) enables it once it can speak and
// the buttons once a broadcast file is loaded. Once attached, the buttons
// call the broadcast's handlers and the block follows its signals.
class BroadcastControls : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 backColor = 0x969696;    // 0x00BBGGRR
    static constexpr quint32 captionColor = 0x00FFFF; // yellow
    static constexpr quint32 stepButtonColor = 0x00C000;

    explicit BroadcastControls(QWidget* parent = nullptr);

    // Wires the block to `broadcast`, which owns the dialogs from then on
    // through the block's window.
    void attach(Broadcast& broadcast);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void setButtonsEnabled(bool enabled);

    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* adjustButton() const { return m_adjust; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* addButton(const QString& caption, const QRect& place, bool green);

    QString m_caption;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_adjust = nullptr;
};

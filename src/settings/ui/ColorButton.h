#pragma once

#include <QPushButton>

// A push button that shows a colour instead of a caption; the colour it shows
// is the option it holds (0x00BBGGRR).
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(quint32 backColor, QWidget* parent = nullptr);

    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 bgr);

    QSize sizeHint() const override;

signals:
    void backColorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 m_backColor;
};

#pragma once

#include <QPushButton>

// A push button painted flat in its own back colour with a raised edge
// (sunken while pressed or, when checkable, while checked) and a centred
// caption that wraps onto further lines when the button is narrow.
class GraphicalButton : public QPushButton {
    Q_OBJECT
public:
    GraphicalButton(const QString& caption, quint32 backColor, QWidget* parent = nullptr);

    void setTextColor(quint32 color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back;
    QColor m_text{Qt::black};
};

#pragma once

#include <QImage>
#include <QWidget>

// The ticket preview "ticketPreview". What the ticket plug-in draws goes
// into an image the picture keeps, so the drawing survives repainting and is
// exactly what a copy to the clipboard takes. The picture is white when
// cleared. A press of the right button asks for the pop-up menu.
class PreviewPicture : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget* parent = nullptr);

    // Back to plain white.
    void clear();
    // A new size gives a new, white picture; the same size keeps the drawing.
    void setPictureSize(const QSize& size);
    // The surface to draw on; call Refresh() afterwards to show the drawing.
    QImage& surface() { return m_image; }
    const QImage& image() const { return m_image; }
    void refresh() { update(); }

signals:
    void popupRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_image;
};

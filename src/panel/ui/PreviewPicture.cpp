/*
 * Keeps the drawing in an image of its own and repaints by copying just the exposed rectangle from
 * it, unscaled.
 */
#include "panel/ui/PreviewPicture.h"

#include <QMouseEvent>
#include <QPainter>

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picSeirikenPrev"));
    // Qt no longer erases the background, so the image must cover the widget; setPictureSize()
    // therefore gives both the same size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPicture::clear() {
    m_image.fill(Qt::white);
    update();
}

void PreviewPicture::setPictureSize(const QSize& size) {
    if (size == m_image.size() && size == this->size())
        return;
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    resize(size);
    update();
}

void PreviewPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void PreviewPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        emit popupRequested(event->globalPosition().toPoint());
    event->accept();
}

#include "picturetile.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

PictureTile::PictureTile(std::span<const std::byte> jpeg, QWidget *parent)
    : QWidget(parent), m_jpeg(jpeg), m_header(readJpegHeader(jpeg))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(m_header ? QSize(m_header->width, m_header->height) : QSize(0, 0));
}

void PictureTile::setClickable(bool clickable)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    if (clickable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PictureTile::paintEvent(QPaintEvent *)
{
    if (m_decodes == 0 && m_header) {
        ++m_decodes;
        m_bitmap = newBitmap(m_header->width, m_header->height);
        if (!decodeJpeg(m_jpeg, m_bitmap))
            m_bitmap = QImage();
    }
    QPainter painter(this);
    if (m_bitmap.isNull())
        painter.fillRect(rect(), palette().button());
    else
        painter.drawImage(0, 0, m_bitmap);
}

void PictureTile::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureTile::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace forms

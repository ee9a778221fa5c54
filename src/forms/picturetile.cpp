#include "forms/picturetile.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

PictureTile::PictureTile(Picture picture, QWidget *parent) : QWidget(parent), m_picture(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(m_picture.size());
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
    QPainter painter(this);
    if (!m_picture.paint(painter, QPoint(0, 0)))
        painter.fillRect(rect(), palette().button());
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

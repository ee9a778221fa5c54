#include "forms/picturetile.h"

#include <QPainter>

namespace forms {

PictureTile::PictureTile(Picture picture, QWidget *parent) : QWidget(parent), m_picture(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(m_picture.size());
}

void PictureTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.paint(painter, QPoint(0, 0)))
        painter.fillRect(rect(), palette().button());
}

} // namespace forms

#include "forms/pictureview.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace forms {

namespace {

QAccessibleInterface *accessibleView(const QString &className, QObject *object)
{
    if (className == QLatin1String("forms::PictureView") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureView::PictureView(QSize size, qreal zoom, QWidget *parent) : QWidget(parent), m_zoom(zoom)
{
    static const bool installed = (QAccessible::installFactory(accessibleView), true);
    Q_UNUSED(installed);
    setFixedSize(size);
}

void PictureView::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    update();
}

QRect PictureView::pictureRect() const
{
    const QSize designed = m_picture.size();
    if (designed.isEmpty())
        return {};
    const qreal most = m_picture.hasTwin() ? 2 : 1;
    const qreal fit = std::min(qreal(width()) / designed.width(), qreal(height()) / designed.height());
    const QSize shown = (QSizeF(designed) * std::min({m_zoom, most, fit})).toSize();
    return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

void PictureView::paintEvent(QPaintEvent *)
{
    const QRect place = pictureRect();
    if (place.isEmpty())
        return;
    // The twin, whatever the screen: it has the pixels an enlarged picture needs.
    const QImage &bitmap = m_picture.bitmap(2);
    if (bitmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, bitmap);
}

} // namespace forms

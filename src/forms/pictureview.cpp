#include "forms/pictureview.h"

#include <QAccessibleWidget>
#include <QIconEngine>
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

// A picture drawn fitted and centred in a box, from its twin: made smaller
// by averaging, as small icons need (a painter's scaling samples, and loses
// thin stripes).
void paintFitted(QPainter &painter, Picture &picture, const QRect &box)
{
    const QImage &bitmap = picture.bitmap(2);
    if (bitmap.isNull() || box.isEmpty())
        return;
    const QSize shown = picture.size().scaled(box.size(), Qt::KeepAspectRatio);
    const qreal ratio = painter.device()->devicePixelRatioF();
    // At ratio 1 first: Qt 6.4 shears a twin's bitmap (ratio 2, its lines
    // padded) as it scales it.
    QImage source = bitmap;
    source.setDevicePixelRatio(1);
    QImage scaled = source.scaled(shown * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    painter.drawImage(QPoint(box.left() + (box.width() - shown.width()) / 2,
                             box.top() + (box.height() - shown.height()) / 2),
                      scaled);
}

class PictureIconEngine : public QIconEngine
{
public:
    explicit PictureIconEngine(Picture picture) : m_picture(std::move(picture)) {}
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        paintFitted(*painter, m_picture, rect);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return m_picture.size().scaled(size, Qt::KeepAspectRatio);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    QIconEngine *clone() const override { return new PictureIconEngine(m_picture); }

private:
    Picture m_picture;
};

} // namespace

QIcon pictureIcon(Picture picture)
{
    return QIcon(new PictureIconEngine(std::move(picture)));
}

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

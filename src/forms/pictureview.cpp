/*
 * Draws a picture at sizes other than its designed one, as an icon or enlarged in a widget. Both
 * ways ask the picture for its ratio-2 bitmap, whatever the screen, and centre the result in the
 * box given. Icons keep the last averaged reduction; the enlarged picture prefers its vector form
 * and keeps that drawing, each remade when its size in pixels changes. A view's paint also records
 * which form was used.
 */
#include "forms/pictureview.h"

#include <QAccessibleWidget>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>

namespace forms {

namespace {

// Accessibility tools meet a view as a graphic; for other classes the null return leaves Qt to try
// its remaining factories.
QAccessibleInterface *accessibleView(const QString &className, QObject *object)
{
    if (className == QLatin1String("forms::PictureView") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

// A picture drawn fitted and centred in a box, from its twin: made smaller
// by averaging, as small icons need (a painter's scaling samples, and loses
// thin stripes).
// `scaled` keeps the picture as last made smaller, for the next paint at that size.
void paintFitted(QPainter &painter, Picture &picture, const QRect &box, QImage &scaled)
{
    const QImage &bitmap = picture.bitmap(2);
    if (bitmap.isNull() || box.isEmpty())
        return;
    const QSize shown = picture.size().scaled(box.size(), Qt::KeepAspectRatio);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize pixels = shown * ratio;
    // Size alone decides whether the kept image serves, so `scaled` must belong to one picture, as
    // each engine's m_scaled does.
    if (scaled.size() != pixels) {
        // At ratio 1 first: Qt 6.4 shears a twin's bitmap (ratio 2, its lines
        // padded) as it scales it.
        QImage source = bitmap;
        source.setDevicePixelRatio(1);
        scaled = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Set on each paint, as one kept image may serve two ratios: a 64-pixel result is 64 wide at
    // ratio 1 but 32 wide at ratio 2.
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
        paintFitted(*painter, m_picture, rect, m_scaled);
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
    QImage m_scaled;
};

} // namespace

QIcon pictureIcon(Picture picture)
{
    return QIcon(new PictureIconEngine(std::move(picture)));
}

PictureView::PictureView(QSize size, qreal zoom, QWidget *parent) : QWidget(parent), m_zoom(zoom)
{
    // The static's initialiser runs once, with the first view made, so the factory is not
    // installed again for later ones.
    static const bool installed = (QAccessible::installFactory(accessibleView), true);
    Q_UNUSED(installed);
    setFixedSize(size);
}

EnlargedPicture::EnlargedPicture(Picture picture, VectorPicture vector)
    : m_picture(std::move(picture)), m_vector(std::move(vector))
{}

QRect EnlargedPicture::placeIn(const QRect &room, qreal zoom) const
{
    const QSize designed = m_picture.size();
    if (designed.isEmpty() || room.isEmpty())
        return {};
    const qreal most = !m_vector.isNull() ? zoom : m_picture.hasTwin() ? 2 : 1;
    const qreal fit =
        std::min(qreal(room.width()) / designed.width(), qreal(room.height()) / designed.height());
    // A 100 x 80 picture with a twin but no vector form, at zoom 3 in a 250 x 300 room: most is 2
    // and fit 2.5, so it shows at 200 x 160.
    const QSize shown = (QSizeF(designed) * std::min({zoom, most, fit})).toSize();
    return {QPoint(room.left() + (room.width() - shown.width()) / 2,
                   room.top() + (room.height() - shown.height()) / 2),
            shown};
}

bool EnlargedPicture::paint(QPainter &painter, const QRect &room, qreal zoom)
{
    const QRect place = placeIn(room, zoom);
    if (!m_vector.isNull()) {
        const qreal ratio = painter.device()->devicePixelRatioF();
        const QSize pixels = (QSizeF(place.size()) * ratio).toSize();
        if (m_drawn.size() != pixels) {
            m_drawn = m_vector.image(pixels);
            m_drawn.setDevicePixelRatio(ratio);
        }
        if (!m_drawn.isNull()) {
            painter.drawImage(place.topLeft(), m_drawn);
            return true;
        }
    }
    // The twin, whatever the screen: it has the pixels an enlarged picture needs.
    const QImage &bitmap = m_picture.bitmap(2);
    if (place.isEmpty() || bitmap.isNull())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, bitmap);
    painter.restore();
    // False even when the bitmap was drawn: the result tells only whether the vector form was
    // used.
    return false;
}

void PictureView::setPicture(Picture picture, VectorPicture vector)
{
    // Replacing the whole object drops the vector drawing kept for the old picture, which would
    // otherwise be reused at an equal pixel size.
    m_picture = EnlargedPicture(std::move(picture), std::move(vector));
    update();
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_drewVector = m_picture.paint(painter, rect(), m_zoom);
}

} // namespace forms

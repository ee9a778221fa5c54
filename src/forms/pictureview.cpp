#include "forms/pictureview.h"

#include <QAccessibleWidget>
#include <QBuffer>
#include <QIconEngine>
#include <QImageReader>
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

QImage drawVector(std::span<const std::byte> svgz, QSize pixels)
{
    if (svgz.empty() || pixels.isEmpty())
        return {};
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(svgz.data()), qsizetype(svgz.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svgz");
    reader.setScaledSize(pixels);
    return reader.read();
}

void PictureView::setPicture(Picture picture, std::span<const std::byte> vector)
{
    m_picture = std::move(picture);
    m_vector = vector;
    m_vectorWorks.reset();
    m_drawn = QImage();
    update();
}

bool PictureView::hasVector() const
{
    // Once drawn, known; until then, a vector form is taken to be drawable.
    return !m_vector.empty() && m_vectorWorks.value_or(true);
}

QRect PictureView::pictureRect() const
{
    const QSize designed = m_picture.size();
    if (designed.isEmpty())
        return {};
    const qreal most = hasVector() ? m_zoom : m_picture.hasTwin() ? 2 : 1;
    const qreal fit = std::min(qreal(width()) / designed.width(), qreal(height()) / designed.height());
    const QSize shown = (QSizeF(designed) * std::min({m_zoom, most, fit})).toSize();
    return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

void PictureView::paintEvent(QPaintEvent *)
{
    const QRect place = pictureRect();
    m_drewVector = false;
    if (place.isEmpty())
        return;
    QPainter painter(this);
    if (hasVector()) {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(place.size()) * ratio).toSize();
        if (m_drawn.size() != pixels) {
            m_drawn = drawVector(m_vector, pixels);
            m_drawn.setDevicePixelRatio(ratio);
        }
        m_vectorWorks = !m_drawn.isNull();
        if (!m_drawn.isNull()) {
            painter.drawImage(place.topLeft(), m_drawn);
            m_drewVector = true;
            return;
        }
        // Without it, the bitmap's limits hold: placed again, at most twice.
        update();
        return;
    }
    // The twin, whatever the screen: it has the pixels an enlarged picture needs.
    const QImage &bitmap = m_picture.bitmap(2);
    if (bitmap.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, bitmap);
}

} // namespace forms

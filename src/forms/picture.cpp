#include "forms/picture.h"

#include <QPainter>

namespace forms {

Picture::Picture(std::span<const std::byte> jpeg, std::span<const std::byte> jpeg2x)
    : m_jpeg(jpeg), m_header(readJpegHeader(jpeg))
{
    if (!m_header || jpeg2x.empty())
        return;
    const std::optional<JpegHeader> twin = readJpegHeader(jpeg2x);
    if (twin && twin->width == 2 * m_header->width && twin->height == 2 * m_header->height)
        m_jpeg2x = jpeg2x;
}

const QImage &Picture::bitmap(qreal ratio)
{
    if (m_decodes > 0 || !m_header)
        return m_bitmap;
    ++m_decodes;
    if (ratio > 1 && hasTwin()) {
        m_bitmap = newBitmap(2 * m_header->width, 2 * m_header->height);
        if (decodeJpeg(m_jpeg2x, m_bitmap)) {
            m_bitmap.setDevicePixelRatio(2);
            return m_bitmap;
        }
    }
    // The designed picture, also when the twin turns out to be damaged.
    m_bitmap = newBitmap(m_header->width, m_header->height);
    if (!decodeJpeg(m_jpeg, m_bitmap))
        m_bitmap = QImage();
    return m_bitmap;
}

bool Picture::paint(QPainter &painter, QPoint at)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QImage &image = bitmap(ratio);
    if (image.isNull())
        return false;
    if (image.devicePixelRatio() == ratio) {
        painter.drawImage(at, image);
        return true;
    }
    // The twin at 1.5 or 3, or either one after the window moved to a screen
    // of another density: scaled to the logical size, smoothly.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(at, size()), image);
    painter.restore();
    return true;
}

} // namespace forms

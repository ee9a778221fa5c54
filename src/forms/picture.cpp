#include "forms/picture.h"

#include <QPainter>
#include <QThreadPool>

#include <algorithm>

namespace forms {

Picture::Picture(Source source) : m_source(std::move(source))
{}

Picture::Picture(std::span<const std::byte> jpeg, std::span<const std::byte> jpeg2x)
    : m_source([jpeg, jpeg2x](int scale) { return scale == 2 ? jpeg2x : jpeg; })
{}

const std::optional<JpegHeader> &Picture::header() const
{
    if (!m_headerRead) {
        m_headerRead = true;
        if (m_source)
            m_jpeg = m_source(1);
        m_header = readJpegHeader(m_jpeg);
    }
    return m_header;
}

std::span<const std::byte> Picture::twin() const
{
    if (!m_twinRead) {
        m_twinRead = true;
        const std::optional<JpegHeader> &designed = header();
        const std::span<const std::byte> bytes =
            designed && m_source ? m_source(2) : std::span<const std::byte>();
        const std::optional<JpegHeader> twin = readJpegHeader(bytes);
        if (twin && twin->width == 2 * designed->width && twin->height == 2 * designed->height)
            m_jpeg2x = bytes;
    }
    return m_jpeg2x;
}

const QImage &Picture::bitmap(qreal ratio)
{
    if (m_decodes > 0 || !header())
        return m_bitmap;
    ++m_decodes;
    if (ratio > 1 && hasTwin()) {
        m_bitmap = newBitmap(2 * m_header->width, 2 * m_header->height, kBitmapFormat);
        if (decodeJpeg(m_jpeg2x, m_bitmap)) {
            m_bitmap.setDevicePixelRatio(2);
            return m_bitmap;
        }
    }
    // The designed picture, also when the twin turns out to be damaged.
    m_bitmap = newBitmap(m_header->width, m_header->height, kBitmapFormat);
    if (!decodeJpeg(m_jpeg, m_bitmap))
        m_bitmap = QImage();
    return m_bitmap;
}

void DecodeBatch::start(std::vector<Picture *> pictures, qreal ratio)
{
    finish();
    // A helper thread is worth its start only for a handful of pictures; a
    // page shown for the first time has dozens, a repaint or a small board hardly any.
    constexpr std::size_t kPerHelper = 8;
    constexpr int kMostHelpers = 3;
    m_pictures = std::move(pictures);
    m_ratio = ratio;
    m_next = 0;
    const int wanted =
        std::min({kMostHelpers, QThread::idealThreadCount() - 1, int(m_pictures.size() / kPerHelper)});
    for (int i = 0; i < wanted; ++i) {
        if (QThreadPool::globalInstance()->tryStart([this] {
                decodeNext();
                m_helpersDone.release();
            }))
            ++m_helpers;
    }
}

void DecodeBatch::decodeNext()
{
    for (std::size_t i; (i = m_next.fetch_add(1)) < m_pictures.size();)
        m_pictures[i]->bitmap(m_ratio);
}

DecodeBatch::~DecodeBatch()
{
    m_next = m_pictures.size();
    finish();
}

void DecodeBatch::finish()
{
    decodeNext();
    m_helpersDone.acquire(m_helpers);
    m_helpers = 0;
    m_pictures.clear();
}

void decodeTogether(std::vector<Picture *> pictures, qreal ratio)
{
    DecodeBatch batch;
    batch.start(std::move(pictures), ratio);
    batch.finish();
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

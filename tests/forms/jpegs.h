#pragma once

// Synthetic JPEGs for the tests of the picture controls: a picture with some
// structure, its bytes, the view a picture reads them through, and what the
// controls' own decoder makes of them.

#include "forms/jpeg.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstddef>
#include <optional>
#include <span>

namespace support {

// Every part of the decoder runs on it, and a pixel out of place shows.
inline QImage pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 255) / w, (y * 255) / h, (x + y) % 2 ? 200 : 40));
    return image;
}

inline QByteArray encode(const QImage &image, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

inline std::span<const std::byte> view(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::byte *>(bytes.constData()), std::size_t(bytes.size())};
}

// The pixels a screen should show for the JPEG; null if it does not decode.
inline QImage decoded(const QByteArray &jpeg)
{
    const std::optional<forms::JpegHeader> h = forms::readJpegHeader(view(jpeg));
    if (!h)
        return {};
    QImage image = forms::newBitmap(h->width, h->height);
    return forms::decodeJpeg(view(jpeg), image) ? image : QImage();
}

} // namespace support

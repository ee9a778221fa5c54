// The vector path on arbitrary bytes: what the large view and print do with
// a picture's SVG, parsed once, then drawn.

#include "forms/vector.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>

namespace {

[[noreturn]] void fail()
{
    __builtin_trap();
}

constexpr QSize kPixels{48, 40};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const forms::VectorPicture picture = forms::VectorPicture::fromSvg(bytes);
    if (picture.isNull()) {
        if (!picture.size().isEmpty() || !picture.image(kPixels).isNull())
            fail();
        return 0;
    }
    const QSizeF units = picture.size();
    if (!(units.width() > 0 && units.height() > 0) || !std::isfinite(units.width()) ||
        !std::isfinite(units.height()))
        fail();

    const QImage image = picture.image(kPixels);
    if (image.size() != kPixels || image.format() != QImage::Format_ARGB32_Premultiplied)
        fail();
    // The same bytes, the same picture.
    if (forms::VectorPicture::fromSvg(bytes).image(kPixels) != image)
        fail();

    // Into a target inside a larger image, it stays within the target.
    QImage larger(kPixels + QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
    larger.fill(Qt::transparent);
    const QRect target(QPoint(8, 8), kPixels);
    {
        QPainter painter(&larger);
        picture.paint(painter, target);
    }
    for (int y = 0; y < larger.height(); ++y)
        for (int x = 0; x < larger.width(); ++x)
            if (!target.contains(x, y) && larger.pixel(x, y) != 0)
                fail();
    return 0;
}

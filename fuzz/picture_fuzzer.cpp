// The picture path on arbitrary bytes: what a tile does with its JPEG, header
// first, then a full decode into a bitmap of the header's size.

#include "jpeg.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Real tiles are at most a few hundred pixels a side; a header may claim
// 65500 x 65500. Past this the bitmap alone would swamp the fuzzer.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 20;

// The library writing our rows is not instrumented, so guard bytes behind the
// bitmap stand in for the redzone it cannot see.
constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xa5;

[[noreturn]] void fail()
{
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte *>(data), size);
    const std::optional<forms::JpegHeader> header = forms::readJpegHeader(bytes);
    if (!header)
        return 0;
    if (header->width <= 0 || header->height <= 0)
        fail();
    if (std::int64_t(header->width) * header->height > kMaxPixels)
        return 0;

    const qsizetype bytesPerLine = qsizetype(header->width) * 4;
    const std::size_t pixelBytes = std::size_t(bytesPerLine) * std::size_t(header->height);
    std::vector<unsigned char> buffer(pixelBytes + kGuard, kGuardByte);
    QImage image(buffer.data(), header->width, header->height, bytesPerLine, QImage::Format_RGB32);
    if (image.isNull())
        return 0;
    const bool decoded = forms::decodeJpeg(bytes, image);
    if (image.constBits() != buffer.data())
        fail(); // the decoder must write where the bitmap lies, not into a copy
    if (std::any_of(buffer.begin() + std::ptrdiff_t(pixelBytes), buffer.end(),
                    [](unsigned char b) { return b != kGuardByte; }))
        fail();

    if (!decoded)
        return 0;

    // A decode that succeeds has written every pixel, as RGB32 wants them
    // (the fourth byte 0xff), and the same ones each time: a second decode
    // over different fill must give the same bitmap.
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0xff)
                fail();
    }
    QImage again(header->width, header->height, QImage::Format_RGB32);
    again.fill(0x005a5a5a);
    if (!forms::decodeJpeg(bytes, again) || again != image)
        fail();

    // A bitmap of any other size or format is refused before a pixel is written.
    QImage shorter(header->width, header->height > 1 ? header->height - 1 : 2, QImage::Format_RGB32);
    if (forms::decodeJpeg(bytes, shorter))
        fail();
    QImage wrongFormat(header->width, header->height, QImage::Format_ARGB32);
    if (forms::decodeJpeg(bytes, wrongFormat))
        fail();
    return 0;
}

// The picture path on arbitrary bytes: what a tile does with its JPEG, header
// first, then a full decode into a bitmap of the header's size.

#include "forms/jpeg.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Real tiles are at most a few hundred pixels a side; a header may claim
// 65500 x 65500. Past this the bitmap alone would swamp the fuzzer.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 20;

// The library writing our rows is not instrumented, so guard bytes around
// the bitmap stand in for the redzones it cannot see.
constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xa5;

[[noreturn]] void fail()
{
    __builtin_trap();
}

// A bitmap laid out as newBitmap lays one out (rows of a multiple of 16
// bytes, starting 4 bytes past a 16-byte boundary), inside guard bytes.
struct GuardedBitmap {
    std::vector<unsigned char> buffer;
    std::size_t start = 0, size = 0;
    QImage image;

    GuardedBitmap(int width, int height, QImage::Format format = QImage::Format_RGB32)
    {
        const std::size_t pixelBytes = format == QImage::Format_RGB888 ? 3 : 4;
        const std::size_t stride = (std::size_t(width) * pixelBytes + 15) / 16 * 16;
        size = stride * std::size_t(height);
        buffer.assign(kGuard + 16 + size + kGuard, kGuardByte);
        const auto base = reinterpret_cast<std::uintptr_t>(buffer.data()) + kGuard;
        start = std::size_t((base + 15) / 16 * 16 + 4 - reinterpret_cast<std::uintptr_t>(buffer.data()));
        image = QImage(buffer.data() + start, width, height, qsizetype(stride), format);
    }
    bool guardsIntact() const
    {
        auto intact = [](auto from, auto to) {
            return std::all_of(from, to, [](unsigned char b) { return b == kGuardByte; });
        };
        return intact(buffer.begin(), buffer.begin() + std::ptrdiff_t(start)) &&
               intact(buffer.begin() + std::ptrdiff_t(start + size), buffer.end());
    }
};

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

    GuardedBitmap guarded(header->width, header->height);
    if (guarded.image.isNull())
        return 0;
    const unsigned char *const where = guarded.image.constBits();
    const bool decoded = forms::decodeJpeg(bytes, guarded.image);
    if (guarded.image.constBits() != where)
        fail(); // the decoder must write where the bitmap lies, not into a copy
    if (!guarded.guardsIntact())
        fail();
    // The 24-bit bitmap a tile holds: decoded exactly when the 32-bit one is,
    // and within its rows too.
    GuardedBitmap packed(header->width, header->height, QImage::Format_RGB888);
    if (forms::decodeJpeg(bytes, packed.image) != decoded || !packed.guardsIntact())
        fail();

    // A 32-bit bitmap from newBitmap.
    QImage tile = forms::newBitmap(header->width, header->height);
    if (tile.isNull())
        return 0;
    if (tile.size() != guarded.image.size() || tile.format() != QImage::Format_RGB32 ||
        tile.bytesPerLine() != guarded.image.bytesPerLine() ||
        reinterpret_cast<std::uintptr_t>(tile.constBits()) % 16 != 4)
        fail();
    tile.fill(0x005a5a5a);
    if (forms::decodeJpeg(bytes, tile) != decoded)
        fail();
    if (!decoded)
        return 0;

    // A decode that succeeds has written every pixel, as RGB32 wants them
    // (the fourth byte 0xff), and the same ones each time: the second decode,
    // over different fill, must give the same bitmap.
    for (int y = 0; y < tile.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(guarded.image.constScanLine(y));
        for (int x = 0; x < tile.width(); ++x)
            if (qAlpha(row[x]) != 0xff)
                fail();
    }
    if (tile != guarded.image)
        fail();
    // The same pixels in either layout.
    if (packed.image.convertToFormat(QImage::Format_RGB32) != tile)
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

#pragma once

#include <QImage>

#include <cstddef>
#include <optional>
#include <span>

namespace forms {

struct JpegHeader {
    int width = 0;
    int height = 0;
    bool greyscale = false;
    bool progressive = false;
};

// Reads only the header. Bad data gives nothing; it never ends the process.
std::optional<JpegHeader> readJpegHeader(std::span<const std::byte> data);

// A bitmap for the decoder to fill, RGB32 or RGB888 (null for any other
// format). Its rows start 4 bytes past a 16-byte boundary: on aligned rows
// the library's SIMD colour conversion uses cache-bypassing stores, which
// make decoding small pictures that are painted at once about a quarter slower.
QImage newBitmap(int width, int height, QImage::Format format = QImage::Format_RGB32);

// Decodes a picture of the given header's size straight into `image`, which
// must be an RGB32 or RGB888 image of that size (best made by newBitmap).
// False on any error, and on the library's warnings about corrupt data too:
// a damaged picture is no picture.
bool decodeJpeg(std::span<const std::byte> data, QImage &image);

} // namespace forms

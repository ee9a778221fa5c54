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

// Decodes a picture of the given header's size straight into `image`, which
// must be an RGB32 image of that size. False on any error, and on the
// library's warnings about corrupt data too: a damaged picture is no picture.
bool decodeJpeg(std::span<const std::byte> data, QImage &image);

} // namespace forms

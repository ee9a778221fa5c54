#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace bench {

// libjpeg-turbo with nothing around it: the header, then every scanline into
// packed RGB in `rgb` (grown as needed, never shrunk). The least any decoder
// of these pictures can do. False on any error.
bool decodeRawRgb(std::span<const std::byte> jpeg, std::vector<unsigned char> &rgb);

// The same into four bytes a pixel in the tile's bitmap order (BGRX), to tell
// the cost of the wider pixels from that of the bitmap around them. The rows
// start `offset` bytes into `bgrx`: the library's colour conversion stores
// rows that start on a 16-byte boundary past the cache (non-temporal stores),
// and a bitmap's rows of four-byte pixels mostly do.
bool decodeRawBgrx(std::span<const std::byte> jpeg, std::vector<unsigned char> &bgrx, std::size_t offset = 0);

// The header alone, the same way.
bool readRawHeader(std::span<const std::byte> jpeg, int &width, int &height);

} // namespace bench

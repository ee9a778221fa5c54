#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace bench {

// libjpeg-turbo with nothing around it: the header, then every scanline into
// packed RGB in `rgb` (grown as needed, never shrunk). The least any decoder
// of these pictures can do. False on any error.
bool decodeRawRgb(std::span<const std::byte> jpeg, std::vector<unsigned char> &rgb);

// The header alone, the same way.
bool readRawHeader(std::span<const std::byte> jpeg, int &width, int &height);

} // namespace bench

#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace bench {

struct Picture {
    int tile;
    std::span<const std::byte> jpeg; // where it lies in the executable
};

// The sign pictures built into the program, in tile order, or at scale 2
// their twins for high-density screens. Ends the process if any is missing.
std::vector<Picture> signPictures(int scale = 1);

} // namespace bench

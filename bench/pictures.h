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
// their twins for high-density screens. Tiles whose picture is not there yet
// are left out, so callers report how many they had.
std::vector<Picture> signPictures(int scale = 1);

} // namespace bench

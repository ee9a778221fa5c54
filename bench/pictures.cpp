#include "pictures.h"

#include "app/Unit1.h"
#include "catalogue/catalogue.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

std::vector<Picture> signPictures(int scale)
{
    std::vector<Picture> pictures;
    for (int tile = 1; tile <= catalogue::kTileCount; ++tile) {
        // Where the main window finds it. Every tile has one: a missing one
        // is a broken build, and no figure measured without it would hold.
        const std::span<const std::byte> jpeg = signPicture(tile, scale);
        if (jpeg.empty()) {
            std::fprintf(stderr, "bench: tile %d has no picture at scale %d\n", tile, scale);
            std::exit(1);
        }
        pictures.push_back({tile, jpeg});
    }
    return pictures;
}

} // namespace bench

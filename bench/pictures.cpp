#include "pictures.h"

#include "app/Unit1.h"
#include "catalogue/catalogue.h"

namespace bench {

std::vector<Picture> signPictures(int scale)
{
    std::vector<Picture> pictures;
    for (int tile = 1; tile <= catalogue::kTileCount; ++tile) {
        // The same place and the same test as the main window's.
        if (const std::span<const std::byte> jpeg = signPicture(tile, scale); !jpeg.empty())
            pictures.push_back({tile, jpeg});
    }
    return pictures;
}

} // namespace bench

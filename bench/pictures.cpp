#include "pictures.h"

#include "catalogue/catalogue.h"

#include <QResource>

namespace bench {

std::vector<Picture> signPictures(int scale)
{
    std::vector<Picture> pictures;
    for (int tile = 1; tile <= catalogue::kTileCount; ++tile) {
        // The same place and the same test as the main window's.
        const QResource resource(QStringLiteral(":/signs/%1%2.jpg")
                                     .arg(tile, 3, 10, QLatin1Char('0'))
                                     .arg(scale == 1 ? QString() : QStringLiteral("@2x")));
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
            continue;
        pictures.push_back(
            {tile, {reinterpret_cast<const std::byte *>(resource.data()), std::size_t(resource.size())}});
    }
    return pictures;
}

} // namespace bench

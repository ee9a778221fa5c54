#include "forms/resources.h"

#include <QResource>

namespace forms {

std::span<const std::byte> resourceBytes(const QString &name)
{
    const QResource resource(name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return {reinterpret_cast<const std::byte *>(resource.data()), std::size_t(resource.size())};
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace forms

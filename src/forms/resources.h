#pragma once

#include <QString>

#include <cstddef>
#include <span>
#include <string_view>

namespace forms {

// The bytes of a resource where they lie in the executable, not a copy: only
// a resource compiled in uncompressed can be read in place. Empty where there
// is no such resource or it is compressed.
std::span<const std::byte> resourceBytes(const QString &name);

// Text that the tables hold in UTF-8.
QString fromUtf8(std::string_view text);

} // namespace forms

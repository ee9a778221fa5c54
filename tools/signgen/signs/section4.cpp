// Section 4: not drawn yet. See tools/signgen/README.md for how to fill in the rows.

#include "core/rows.h"

namespace signgen {

template <> std::span<const Row> rowsOf<4>()
{
    return {};
}

} // namespace signgen

// Section 1: not drawn yet. See tools/signgen/README.md for how to fill in the rows.

#include "core/rows.h"

namespace signgen {

template <> std::span<const Row> rowsOf<1>()
{
    return {};
}

} // namespace signgen

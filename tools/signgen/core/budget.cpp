#include "core/budget.h"

#include "boards.h"
#include "catalogue.h"

namespace signgen {

std::int64_t sectionArea(int section)
{
    std::int64_t area = 0;
    for (const catalogue::Place &p : catalogue::boardOf(section))
        area += std::int64_t(p.width) * p.height;
    return area;
}

std::int64_t totalArea()
{
    std::int64_t area = 0;
    for (int s = 1; s <= catalogue::kSectionCount; ++s)
        area += sectionArea(s);
    return area;
}

std::int64_t sectionBudget(int section)
{
    const std::int64_t tiles = std::int64_t(catalogue::boardOf(section).size());
    const std::int64_t shared = kTotalBudget - catalogue::kTileCount * kFileOverhead;
    return tiles * kFileOverhead + shared * sectionArea(section) / totalArea();
}

} // namespace signgen

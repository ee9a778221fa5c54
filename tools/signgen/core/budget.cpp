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
    return kTotalBudget * sectionArea(section) / totalArea();
}

} // namespace signgen

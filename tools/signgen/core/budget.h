#pragma once

// How many bytes the pictures may take: about 560 KB for all 250, each
// section's share in proportion to its pixel area.

#include <cstdint>

namespace signgen {

inline constexpr std::int64_t kTotalBudget = 560 * 1024;
// One quality for every picture, chosen so that the whole set comes near
// the total: at 4:4:4 this already looks like the lossless drawing.
inline constexpr int kQuality = 88;

std::int64_t sectionArea(int section);
std::int64_t totalArea();
std::int64_t sectionBudget(int section);

} // namespace signgen

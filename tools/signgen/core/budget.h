#pragma once

// How many bytes the pictures may take: about 560 KB for all 250. Every file
// carries its headers and tables whatever its size, so each section's share
// is that much per tile plus the rest in proportion to its pixel area: by
// area alone, a 39 x 20 plate's share hardly paid for a blank file.

#include <cstdint>

namespace signgen {

inline constexpr std::int64_t kTotalBudget = 560 * 1024;
// One quality for every picture, chosen so that the whole set comes near
// the total: at 4:4:4 this already looks like the lossless drawing.
inline constexpr int kQuality = 88;
// The bytes of a blank tile's file: markers, quantisation and Huffman tables.
inline constexpr std::int64_t kFileOverhead = 290;

std::int64_t sectionArea(int section);
std::int64_t totalArea();
std::int64_t sectionBudget(int section);

} // namespace signgen

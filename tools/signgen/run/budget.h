#pragma once

// How many bytes the pictures may take: about 560 KB for all 250, shared out
// section by section. A section's pictures cost what their pictograms cost,
// not what their area says (forty ringed discs with symbols cost more per
// pixel than twelve service boards), so each share is set from what the
// section took when it was drawn, with the total's spare room spread evenly.
// A redraw that needs more has to take it from another section here.

#include <cstdint>

namespace signgen {

inline constexpr std::int64_t kTotalBudget = 560 * 1024;
// One quality for every picture, chosen so that the whole set comes near
// the total: at 4:4:4 this looks like the lossless drawing.
inline constexpr int kQuality = 92;

// clang-format off
inline constexpr std::int64_t kSectionShares[] = {
//  section 1  2      3      4      5       6      7      8
    140700, 26100, 68500, 37900, 148740, 34200, 48300, 69000,
};
// clang-format on

constexpr std::int64_t sharesTotal()
{
    std::int64_t sum = 0;
    for (std::int64_t s : kSectionShares)
        sum += s;
    return sum;
}
static_assert(sharesTotal() == kTotalBudget, "the shares make up the whole budget");

// Section 1..8's share; 0 outside.
constexpr std::int64_t sectionBudget(int section)
{
    return section >= 1 && section <= 8 ? kSectionShares[section - 1] : 0;
}

// The 2x pictures, for high-density screens: four times the pixels in at
// most 2 MB, each section's share in proportion to its 1x share. Artefacts
// shrink with the pixels, so at twice the density a lower quality looks as
// clean as kQuality does at 1x.
inline constexpr std::int64_t kTotalBudget2x = 2'000'000;
inline constexpr int kQuality2x = 88;

constexpr std::int64_t sectionBudget2x(int section)
{
    return sectionBudget(section) * kTotalBudget2x / kTotalBudget;
}

// The SVG outlines, for views four times the tile and more and for print,
// gzip-compressed as QSvgRenderer reads them: no more than the 2x JPEGs took
// when the outlines were added, each section's share in proportion to its
// 1x share.
inline constexpr std::int64_t kTotalBudgetVectors = 1'013'176;

constexpr std::int64_t sectionBudgetVectors(int section)
{
    return sectionBudget(section) * kTotalBudgetVectors / kTotalBudget;
}

} // namespace signgen

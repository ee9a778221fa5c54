#pragma once

// Where each tile and figure label sits on its section's board.

#include <span>

namespace catalogue {

struct Point {
    int left, top;
};

inline constexpr Point kNoLabel{-1, -1};

// A tile's place and size on its board; the figure's label rides along with
// one of its tiles, so that a label always stays by its figure.
struct Place {
    int tile;
    int left, top, width, height;
    Point label;

    constexpr bool hasLabel() const { return label.left >= 0; }
};

// The board of section 1..8 (empty span outside that range).
std::span<const Place> boardOf(int section);
// nullptr outside 1..250.
const Place *placeOf(int tile);

} // namespace catalogue

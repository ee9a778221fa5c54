#pragma once

// What each tile's picture shows, in words: for a reader who cannot see it,
// for the trainer, and for finding a sign by its look ("красный круг").

#include <string_view>

namespace catalogue {

// One Russian sentence on the tile's picture as drawn: its shape and
// colours, its rim, the symbol on it and which way that faces, and any text
// or number written on it, in guillemets exactly as drawn (the only place a
// Latin letter appears). It says what is seen, never what the sign means,
// and never repeats the figure's title; the tiles of one figure (mirrored
// pairs, white and blue boards) each have their own, so that they read
// apart. Empty for a number of no tile (outside 1..250).
std::string_view appearanceOf(int tile);

} // namespace catalogue

#pragma once

// What a section file declares: one row per tile.
//
//   const Row kRows[] = {
//       {58, shape::junction, crossing},
//       {62, shape::stop, nullptr, "СТОП"},
//   };
//   template <> std::span<const Row> rowsOf<2>() { return kRows; }
//
// The tile's size is the board's (catalogue::placeOf); a shape that cannot
// be drawn at that size stops the run.

#include "core/canvas.h"
#include "core/pictograms.h"
#include "core/shapes.h"

#include <span>

namespace signgen {

// Draws the sign's content into its field, after the shape and before the
// texts; nullptr: only the row's text, if any, in the field's caption area.
using Pictogram = void (*)(Canvas &canvas, const Field &field);

struct Row {
    int tile;
    const Shape &shape;
    Pictogram pictogram = nullptr;
    const char *text = nullptr; // UTF-8, handed to the pictogram in Field::text
};

// Defined by signs/sectionN.cpp, one per section: a row for every tile of
// the section's board.
template <int Section> std::span<const Row> rowsOf();

} // namespace signgen

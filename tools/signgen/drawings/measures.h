#pragma once

// The measuring marks of the size limits: pointers at a measure, and a
// measuring line with arrowheads. All take tile pixels.

#include "core/rows.h"

namespace signgen::measures {

// Solid triangles pointing at the measure between them: above and below
// (height), left and right (width) of box.
void pointersAcross(Canvas &canvas, const QRectF &box, bool upright, double size, Ink ink);

// A measuring line from left to right at y with arrowheads outwards and,
// with ticks, short upright marks at the ends.
void measure(Canvas &canvas, double left, double right, double y, double size, Ink ink, bool ticks);

} // namespace signgen::measures

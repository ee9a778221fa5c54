#pragma once

// What crosses out a sign that ends: the black lines over a grey end-of
// disc, the red stripe over an end-of board. All take tile pixels.

#include "core/rows.h"

namespace signgen::endings {

// The grey-lined disc of the end-of signs: its pictogram is grey, crossed by
// black lines rising to the right.
void endStripes(Canvas &canvas, const Field &field);

// The red stripe of the end-of boards, from the lower left corner to the
// upper right one, clipped to the inside of the edge line.
void endStripe(Canvas &canvas, const QRectF &sign);

} // namespace signgen::endings

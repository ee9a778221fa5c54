#pragma once

// People on the signs. All take tile pixels.

#include "core/rows.h"

namespace signgen::people {

// A pedestrian in side view, as the icon set draws it or mirrored (the
// prohibitory and mandatory discs show it mirrored).
void pedestrian(Canvas &canvas, const QRectF &box, Ink ink, bool mirrored = false);

} // namespace signgen::people

#pragma once

// Small symbols of the signs and plates that are neither vehicles nor
// texts: the horn, the blast of explosive loads, working days and holidays,
// the drop at the roadside, the settlement. All take tile pixels.

#include "core/rows.h"

namespace signgen::symbols {

// The horn of a car, bell to the right.
void horn(Canvas &canvas, const QRectF &box, Ink ink);

// A burst with flames: explosive and flammable loads.
void explosion(Canvas &canvas, const QRectF &box, Ink ink);

// Two hammers crossed: working days.
void hammers(Canvas &canvas, const QRectF &box, Ink ink);
// A flag on its staff: Saturdays, Sundays and holidays.
void holidayFlag(Canvas &canvas, const QRectF &box, Ink ink);

// A car tipping over the edge of the road where the roadside drops away.
void roadsideDrop(Canvas &canvas, const QRectF &box, Ink ink);

// A cluster of houses: the settlement pictogram.
void settlement(Canvas &canvas, const QRectF &box, Ink ink);

} // namespace signgen::symbols

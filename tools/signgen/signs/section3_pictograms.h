#pragma once

// Pictograms of the prohibitory, mandatory and service signs (sections 3, 4
// and 6) that the shared helpers lack: vehicles seen from behind, the
// dangerous-goods plate, the horse cart, the horn, and the measuring marks
// of the size limits. All take tile pixels.

#include "core/rows.h"

namespace signgen::s346 {

// The orange plate that vehicles with dangerous goods carry, black-edged.
void dangerPlate(Canvas &canvas, const QRectF &plate);

// Text as outlines in the shape layer, centred on its cap height in box:
// for numbers that a stripe or a slash must cross, which the text layer
// (always on top) cannot do. capHeight 0: as large as box allows.
void outlinedText(Canvas &canvas, const QRectF &box, const QString &text, double capHeight, Ink ink,
                  Face face = Face::NarrowBold);

// A car and a lorry seen from behind, for the overtaking signs.
void carBehind(Canvas &canvas, const QRectF &box, Ink ink);
void lorryBehind(Canvas &canvas, const QRectF &box, Ink ink);

// A lorry facing left, in side view; with a trailer hooked on behind it.
void lorry(Canvas &canvas, const QRectF &box, Ink ink);
void lorryWithTrailer(Canvas &canvas, const QRectF &box, Ink ink);

// A horse facing left in front of a two-wheeled cart.
void horseCart(Canvas &canvas, const QRectF &box, Ink ink);

// The horn of a car, bell to the right.
void horn(Canvas &canvas, const QRectF &box, Ink ink);

// A burst with flames: explosive and flammable loads.
void explosion(Canvas &canvas, const QRectF &box, Ink ink);

// An axle seen from behind: twin wheels at either end of the beam.
void axle(Canvas &canvas, const QRectF &box, Ink ink);

// Solid triangles pointing at the measure between them: above and below
// (height), left and right (width) of box.
void pointersAcross(Canvas &canvas, const QRectF &box, bool upright, double size, Ink ink);

// A measuring line from a to b (horizontal) with arrowheads outwards and
// short ticks at the ends.
void measure(Canvas &canvas, double left, double right, double y, double size, Ink ink, bool ticks);

// The grey-lined disc of the end-of signs: its pictogram is grey, crossed by
// black lines rising to the right, as many as the disc's size allows.
void endStripes(Canvas &canvas, const Field &field);

} // namespace signgen::s346

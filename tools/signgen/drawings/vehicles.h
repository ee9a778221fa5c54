#pragma once

// Vehicles as the signs draw them: from behind for the overtaking signs, in
// side view facing left, from the front and from above for the parking
// plates; and the plate that vehicles with dangerous goods carry. All take
// tile pixels.

#include "core/rows.h"

namespace signgen::vehicles {

// A car and a lorry seen from behind.
void carBehind(Canvas &canvas, const QRectF &box, Ink ink);
void lorryBehind(Canvas &canvas, const QRectF &box, Ink ink);

// In side view, facing left.
void car(Canvas &canvas, const QRectF &box, Ink ink);
void lorry(Canvas &canvas, const QRectF &box, Ink ink);
void bus(Canvas &canvas, const QRectF &box, Ink ink);
void tractor(Canvas &canvas, const QRectF &box, Ink ink);
void motorcycle(Canvas &canvas, const QRectF &box, Ink ink);
void bicycle(Canvas &canvas, const QRectF &box, Ink ink);
void tram(Canvas &canvas, const QRectF &box, Ink ink);
// A car with a one-axle trailer hooked on behind it; a lorry with its trailer.
void carWithTrailer(Canvas &canvas, const QRectF &box, Ink ink);
void lorryWithTrailer(Canvas &canvas, const QRectF &box, Ink ink);
// A horse facing left in front of a two-wheeled cart.
void horseCart(Canvas &canvas, const QRectF &box, Ink ink);

// A car seen from the front, its wheels on the line y = box.bottom(),
// tilted by angle degrees (positive: right side up) about its lower left
// corner.
void carFront(Canvas &canvas, const QRectF &box, double angle, Ink ink);
// A car seen from above: a body length long and width wide, centred on
// centre, its nose turned angle degrees from pointing left (positive: nose
// up). The glass shows in ground.
void carFromAbove(Canvas &canvas, QPointF centre, double length, double width, double angle, Ink ink,
                  Ink ground);

// An axle seen from behind: twin wheels at either end of the beam.
void axle(Canvas &canvas, const QRectF &box, Ink ink);

// The orange plate that vehicles with dangerous goods carry, black-edged.
void dangerPlate(Canvas &canvas, const QRectF &plate);

} // namespace signgen::vehicles

#pragma once

// Pieces of the plates (section 7) and the signs of 2006 (section 8) that
// the shared helpers lack: texts at a fixed cap height, plain and two-headed
// arrows, vehicles facing left as the plates draw them, cars from above and
// from the front for the parking plates, and a few small symbols. All take
// tile pixels.

#include "core/rows.h"

namespace signgen::s78 {

// A text at a cap height on the top layer (0: as large as box allows).
void words(Canvas &canvas, const QRectF &box, const QString &text, double capHeight, Ink ink = Ink::Black,
           Qt::Alignment align = Qt::AlignCenter, int stretch = 100);
// Its advance at that cap height, for laying texts out beside pictograms.
double wordsWidth(const QString &text, double capHeight, int stretch = 100);
// The widest stretch, down to a condensed 70 %, at which the text fits width.
int stretchToFit(const QString &text, double capHeight, double width);
// A text in face at a whole pixel size, never condensed: on these plates a
// squeezed outline blurs its stems, so a short text gets a larger size instead.
void wordsAt(Canvas &canvas, const QRectF &box, const QString &text, Face face, int pixelSize,
             Ink ink = Ink::Black, Qt::Alignment align = Qt::AlignCenter);
// A text at a cap height, condensed as far as it must be to fit box.
void wordsIn(Canvas &canvas, const QRectF &box, const QString &text, double capHeight, Ink ink = Ink::Black,
             Qt::Alignment align = Qt::AlignCenter);

// A straight arrow from a to b, head at b; shaft width, head width and
// head length in pixels.
void arrowTo(Canvas &canvas, QPointF a, QPointF b, double shaft, double head, double headLength, Ink ink);
// The same with a head at either end.
void arrowBoth(Canvas &canvas, QPointF a, QPointF b, double shaft, double head, double headLength, Ink ink);

// Vehicles in side view, facing left.
void car(Canvas &canvas, const QRectF &box, Ink ink);
void lorry(Canvas &canvas, const QRectF &box, Ink ink);
void bus(Canvas &canvas, const QRectF &box, Ink ink);
void tractor(Canvas &canvas, const QRectF &box, Ink ink);
void motorcycle(Canvas &canvas, const QRectF &box, Ink ink);
void bicycle(Canvas &canvas, const QRectF &box, Ink ink);
void tram(Canvas &canvas, const QRectF &box, Ink ink);
// A car with a one-axle trailer hooked on behind it.
void carWithTrailer(Canvas &canvas, const QRectF &box, Ink ink);

// A car seen from the front, its wheels on the line y = box.bottom(),
// tilted by angle degrees (positive: right side up) about its lower left
// corner.
void carFront(Canvas &canvas, const QRectF &box, double angle, Ink ink);
// A car seen from above: a body length long and width wide, centred on
// centre, its nose turned angle degrees from pointing left (positive: nose
// up). The glass shows in ground.
void carFromAbove(Canvas &canvas, QPointF centre, double length, double width, double angle, Ink ink,
                  Ink ground);

// Two hammers crossed: working days.
void hammers(Canvas &canvas, const QRectF &box, Ink ink);
// A flag on its staff: Saturdays, Sundays and holidays.
void holidayFlag(Canvas &canvas, const QRectF &box, Ink ink);

// A car tipping over the edge of the road where the roadside drops away.
void roadsideDrop(Canvas &canvas, const QRectF &box, Ink ink);

// A cluster of houses: the settlement pictogram.
void settlement(Canvas &canvas, const QRectF &box, Ink ink);

} // namespace signgen::s78

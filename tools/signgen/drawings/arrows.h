#pragma once

// Arrows beyond the engine's polyline arrow: straight with sizes in pixels,
// two-headed, along a curve, and the arrows of the lane signs. All take tile
// pixels.

#include "core/rows.h"

#include <QPainterPath>

namespace signgen::arrows {

// A straight arrow from a to b, head at b; shaft width, head width and
// head length in pixels.
void arrowTo(Canvas &canvas, QPointF a, QPointF b, double shaft, double head, double headLength, Ink ink);
// The same with a head at either end.
void arrowBoth(Canvas &canvas, QPointF a, QPointF b, double shaft, double head, double headLength, Ink ink);

// An arrow along any centre line, its head at the end, its tail flat.
void arrowAlong(Canvas &canvas, const QPainterPath &centre, const ArrowStyle &style, Ink ink);

// Lanes seen from the driver's seat: lane i of n across the area, its
// centre's x.
struct Lanes {
    QRectF area;
    int count;
    double x(double lane) const { return area.left() + area.width() * (lane + 0.5) / count; }
    double width() const { return area.width() / count; }
};

// The arrow style of the lane signs, scaled to a lane's width.
ArrowStyle laneArrow(const Lanes &lanes);

} // namespace signgen::arrows

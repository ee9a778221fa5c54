#include "drawings/arrows.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace signgen::arrows {

void arrowTo(Canvas &c, QPointF a, QPointF b, double shaft, double head, double headLength, Ink ink)
{
    arrow(c, QPolygonF{a, b}, ArrowStyle{shaft, head, headLength}, ink);
}

void arrowBoth(Canvas &c, QPointF a, QPointF b, double shaft, double head, double headLength, Ink ink)
{
    // Two arrows out from the middle: their shafts meet there without a seam.
    const QPointF mid = (a + b) / 2;
    const ArrowStyle style{shaft, head, headLength};
    c.fill(arrowPath(QPolygonF{mid, b}, style).united(arrowPath(QPolygonF{mid, a}, style)), ink);
}

void arrowAlong(Canvas &c, const QPainterPath &centre, const ArrowStyle &s, Ink ink)
{
    const double length = centre.length();
    if (length <= s.headLength)
        fail(QStringLiteral("an arrow shorter than its head"));
    const QPointF tip = centre.pointAtPercent(1);
    const double angle = centre.angleAtPercent(1) * std::numbers::pi / 180;
    const QPointF dir(std::cos(angle), -std::sin(angle));

    // The shaft as a fine polyline up to just inside the head.
    const double shaftEnd = centre.percentAtLength(length - s.headLength + std::min(0.5, s.headLength / 2));
    QPolygonF line;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i)
        line << centre.pointAtPercent(shaftEnd * i / steps);
    QPainterPath shaft;
    shaft.addPolygon(line);
    QPainterPathStroker stroker;
    stroker.setWidth(s.shaft);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    c.fill(stroker.createStroke(shaft).united(arrowHead(tip, dir, s)).simplified(), ink);
}

ArrowStyle laneArrow(const Lanes &lanes)
{
    const double w = std::min(lanes.width(), 0.36 * lanes.area.height());
    return {std::max(1.8, 0.28 * w), 0.84 * w, 0.62 * w};
}

} // namespace signgen::arrows

#include "drawings/symbols.h"

#include "drawings/vehicles.h"

#include "core/geometry.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace signgen::symbols {

void horn(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    const double cy = box.center().y();
    // Rubber bulb on the left, a straight tube, a bell flaring to the right.
    const double bulb = 0.24 * h;
    c.fill(circle({box.left() + bulb, cy}, bulb), ink);
    const double tube = std::max(1.4, 0.16 * h);
    bar(c, {box.left() + bulb, cy}, {box.left() + 0.55 * w, cy}, tube, ink);
    QPainterPath bell;
    bell.moveTo(box.left() + 0.5 * w, cy - tube / 2);
    bell.cubicTo(box.left() + 0.8 * w, cy - tube / 2, box.right() - 0.05 * w, cy - 0.3 * h, box.right(),
                 box.top());
    bell.lineTo(box.right(), box.bottom());
    bell.cubicTo(box.right() - 0.05 * w, cy + 0.3 * h, box.left() + 0.8 * w, cy + tube / 2,
                 box.left() + 0.5 * w, cy + tube / 2);
    bell.closeSubpath();
    c.fill(bell, ink);
}

void explosion(Canvas &c, const QRectF &box, Ink ink)
{
    // A blast: long sharp rays of uneven length and spacing round a small
    // core; even rays would read as a sun or a cog.
    const QPointF o = box.center();
    const double R = std::min(box.width(), box.height()) / 2;
    struct Ray {
        double angle; // degrees, clockwise from straight up
        double reach; // of R
    };
    constexpr Ray kRays[] = {{0, 1.0},    {38, 0.78},  {70, 0.96},  {112, 0.8}, {150, 0.92},
                             {190, 0.74}, {222, 0.95}, {262, 0.82}, {300, 1.0}, {332, 0.76}};
    constexpr double kCore = 0.36;
    QPolygonF outline;
    const auto point = [&](double degrees, double r) {
        const double a = degrees * std::numbers::pi / 180;
        return QPointF(o.x() + r * R * std::sin(a), o.y() - r * R * std::cos(a));
    };
    const int n = int(std::size(kRays));
    for (int i = 0; i < n; ++i) {
        const Ray &ray = kRays[i];
        const double next = i + 1 < n ? kRays[i + 1].angle : 360;
        outline << point(ray.angle, ray.reach) << point((ray.angle + next) / 2, kCore);
    }
    QPainterPath burst;
    burst.addPolygon(outline);
    burst.closeSubpath();
    c.fill(burst, ink);
}

void hammers(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "mdi:hammer", box, ink);
    icon(c, "mdi:hammer", box, ink, true);
}

void holidayFlag(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    const double staff = std::max(1.2, 0.12 * w);
    bar(c, {box.left() + staff / 2, box.top()}, {box.left() + staff / 2, box.bottom()}, staff, ink);
    // The cloth, swallow-tailed at the fly.
    QPainterPath cloth;
    cloth.addPolygon(QPolygonF{{box.left() + staff, box.top()},
                               {box.right(), box.top()},
                               {box.right() - 0.28 * w, box.top() + 0.29 * h},
                               {box.right(), box.top() + 0.58 * h},
                               {box.left() + staff, box.top() + 0.58 * h}});
    cloth.closeSubpath();
    c.fill(cloth, ink);
}

void roadsideDrop(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    const double line = std::max(1.3, 0.09 * h);
    // The road's edge, then the bank falling away to the right.
    const QPointF edge(box.left() + 0.52 * w, box.bottom() - 0.22 * h);
    polyline(c, QPolygonF{{box.left(), edge.y()}, edge, {box.right(), box.bottom() - line / 2}}, line, ink);
    const QRectF body(box.left() + 0.1 * w, box.top(), 0.52 * w, edge.y() - line / 2 - box.top());
    vehicles::carFront(c, body, -16, ink);
}

void settlement(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "maki:town", box, ink);
}

} // namespace signgen::symbols

#include "core/geometry.h"

#include <QLineF>

#include <cmath>
#include <numbers>

namespace signgen {
namespace {

QPointF centroid(const QPolygonF &p)
{
    QPointF c;
    for (QPointF v : p)
        c += v;
    return c / double(p.size());
}

// Unit normal of the edge a->b pointing away from centre.
QPointF outwardNormal(QPointF a, QPointF b, QPointF centre)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    QPointF n(d.y() / len, -d.x() / len);
    if (QPointF::dotProduct(n, (a + b) / 2 - centre) < 0)
        n = -n;
    return n;
}

} // namespace

QPolygonF insetConvex(const QPolygonF &core, double distance)
{
    const QPointF c = centroid(core);
    const int n = int(core.size());
    QPolygonF out;
    for (int i = 0; i < n; ++i) {
        const QPointF a = core[(i + n - 1) % n], b = core[i], d = core[(i + 1) % n];
        const QPointF n1 = outwardNormal(a, b, c), n2 = outwardNormal(b, d, c);
        const QLineF l1(a - n1 * distance, b - n1 * distance), l2(b - n2 * distance, d - n2 * distance);
        QPointF x;
        l1.intersects(l2, &x);
        out << x;
    }
    return out;
}

QPainterPath offsetConvex(const QPolygonF &core, double distance)
{
    QPainterPath path;
    if (distance <= 0) {
        path.addPolygon(insetConvex(core, -distance));
        path.closeSubpath();
        return path;
    }
    const QPointF c = centroid(core);
    const int n = int(core.size());
    bool first = true;
    for (int i = 0; i < n; ++i) {
        const QPointF a = core[(i + n - 1) % n], b = core[i], d = core[(i + 1) % n];
        const QPointF n1 = outwardNormal(a, b, c), n2 = outwardNormal(b, d, c);
        const double from = std::atan2(n1.y(), n1.x());
        double sweep = std::atan2(n2.y(), n2.x()) - from;
        while (sweep > std::numbers::pi)
            sweep -= 2 * std::numbers::pi;
        while (sweep < -std::numbers::pi)
            sweep += 2 * std::numbers::pi;
        const int steps = std::max(2, int(std::ceil(std::abs(sweep) / (std::numbers::pi / 48))));
        for (int s = 0; s <= steps; ++s) {
            const double t = from + sweep * s / steps;
            const QPointF p = b + QPointF(std::cos(t), std::sin(t)) * distance;
            if (first)
                path.moveTo(p);
            else
                path.lineTo(p);
            first = false;
        }
    }
    path.closeSubpath();
    return path;
}

QPolygonF triangleCore(const QRectF &r, double radius, bool apexUp)
{
    const double x0 = r.left() + radius, x1 = r.right() - radius, cx = r.center().x();
    const double top = r.top() + radius, bottom = r.bottom() - radius;
    if (apexUp)
        return QPolygonF{{cx, top}, {x1, bottom}, {x0, bottom}};
    return QPolygonF{{x0, top}, {x1, top}, {cx, bottom}};
}

QPolygonF diamondCore(const QRectF &r, double radius)
{
    const QPointF c = r.center();
    const double hx = r.width() / 2 - radius, hy = r.height() / 2 - radius;
    return QPolygonF{{c.x(), c.y() - hy}, {c.x() + hx, c.y()}, {c.x(), c.y() + hy}, {c.x() - hx, c.y()}};
}

QPolygonF octagonCore(const QRectF &r, double radius)
{
    // A regular octagon with flat top and bottom; its arcs reach the rect.
    const QRectF in = r.adjusted(radius, radius, -radius, -radius);
    const double cut = in.width() / (2 + std::numbers::sqrt2);
    return QPolygonF{{in.left() + cut, in.top()},     {in.right() - cut, in.top()},
                     {in.right(), in.top() + cut},    {in.right(), in.bottom() - cut},
                     {in.right() - cut, in.bottom()}, {in.left() + cut, in.bottom()},
                     {in.left(), in.bottom() - cut},  {in.left(), in.top() + cut}};
}

QRectF centred(QPointF centre, double width, double height)
{
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath p;
    p.addRoundedRect(rect, radius, radius);
    return p;
}

} // namespace signgen

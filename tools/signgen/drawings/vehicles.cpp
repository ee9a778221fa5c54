#include "drawings/vehicles.h"

#include "core/geometry.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace signgen::vehicles {

void carBehind(Canvas &c, const QRectF &box, Ink ink)
{
    // Cabin with its rear window over a wider body, wheels below: fewer
    // details than the icon sets draw, which cost bytes and blur at 12 px.
    const double w = box.width(), h = box.height();
    const double x = box.left(), y = box.top();
    QPainterPath cabin;
    cabin.addPolygon(QPolygonF{
        {x + 0.2 * w, y}, {x + 0.8 * w, y}, {x + 0.94 * w, y + 0.45 * h}, {x + 0.06 * w, y + 0.45 * h}});
    cabin.closeSubpath();
    c.fill(cabin, ink);
    c.fill(roundedRect(QRectF(x, y + 0.38 * h, w, 0.42 * h), 0.1 * w), ink);
    for (const double left : {x + 0.04 * w, x + 0.74 * w})
        c.fill(roundedRect(QRectF(left, y + 0.7 * h, 0.22 * w, 0.3 * h), 0.05 * w), ink);
    QPainterPath window;
    window.addPolygon(QPolygonF{{x + 0.28 * w, y + 0.12 * h},
                                {x + 0.72 * w, y + 0.12 * h},
                                {x + 0.8 * w, y + 0.4 * h},
                                {x + 0.2 * w, y + 0.4 * h}});
    window.closeSubpath();
    c.fill(window, Ink::White);
}

void lorryBehind(Canvas &c, const QRectF &box, Ink ink)
{
    // A wide, tall box with its bumper below, the wheels standing out
    // under either side: squarer and higher than the car beside it.
    const double w = box.width(), h = box.height();
    const QRectF body(box.left(), box.top(), w, 0.72 * h);
    c.fill(roundedRect(body, 0.05 * w), ink);
    const double wheelW = 0.26 * w, wheelH = 0.26 * h;
    for (const double x : {box.left() + 0.04 * w, box.right() - 0.04 * w - wheelW})
        c.fill(roundedRect(QRectF(x, box.bottom() - wheelH, wheelW, wheelH), 0.06 * w), ink);
    // A light line between box and bumper, and the doors' seam.
    const double line = std::max(0.8, 0.07 * h);
    QPainterPath lines;
    lines.addRect(QRectF(box.left() + 0.1 * w, body.bottom() - 0.2 * h, 0.8 * w, line));
    lines.addRect(QRectF(box.center().x() - line / 2, box.top() + 0.12 * h, line, 0.4 * h));
    c.fill(lines, Ink::White);
}

void car(Canvas &c, const QRectF &box, Ink ink)
{
    // This set's car already has its bonnet on the left.
    icon(c, "mdi:car-side", box, ink);
}

void lorry(Canvas &c, const QRectF &box, Ink ink)
{
    // This set's lorry has its cab on the left, as the signs draw it.
    icon(c, "temaki:truck", box, ink);
}

void bus(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "mdi:bus-side", box, ink, true);
}

void tractor(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "mdi:tractor", box, ink, true);
}

void motorcycle(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "temaki:motorcycle", box, ink, true);
}

void bicycle(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "mdi:bicycle", box, ink, true);
}

void tram(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "mdi:tram-side", box, ink);
}

void carWithTrailer(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    car(c, QRectF(box.left(), box.top(), 0.62 * w, h), ink);
    // The trailer: a low box on one wheel, on a drawbar at bumper height.
    const QRectF body(box.left() + 0.72 * w, box.top() + 0.3 * h, 0.28 * w, 0.42 * h);
    c.fill(roundedRect(body, 0.03 * w), ink);
    bar(c, {box.left() + 0.58 * w, box.top() + 0.62 * h}, {body.left() + 0.5, box.top() + 0.62 * h}, 0.1 * h,
        ink);
    const double r = 0.2 * h;
    c.fill(circle({body.center().x(), box.bottom() - r}, r), ink);
}

void lorryWithTrailer(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    const QRectF tractor(box.left(), box.top(), 0.56 * w, h);
    lorry(c, tractor, ink);
    // The trailer: a box on one axle, lower than the lorry's, on a drawbar
    // long enough to leave a clear gap between the two.
    const double top = box.top() + 0.16 * h;
    const QRectF trailer(box.left() + 0.72 * w, top, 0.28 * w, 0.56 * h);
    c.fill(roundedRect(trailer, 0.03 * w), ink);
    bar(c, {box.left() + 0.54 * w, box.top() + 0.64 * h}, {trailer.left() + 0.5, box.top() + 0.64 * h},
        0.1 * h, ink);
    const double r = 0.17 * h;
    c.fill(circle({trailer.center().x(), box.bottom() - r}, r), ink);
}

void horseCart(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    icon(c, "mdi:horse", QRectF(box.left(), box.top(), 0.5 * w, h), ink, true);
    // Cart: a low box on a big wheel, shafts forward to the horse's flank.
    const QRectF cart(box.left() + 0.6 * w, box.top() + 0.28 * h, 0.4 * w, 0.3 * h);
    c.fill(roundedRect(cart, 0.02 * w), ink);
    bar(c, {box.left() + 0.38 * w, box.top() + 0.42 * h}, {cart.left() + 0.5, box.top() + 0.42 * h}, 0.08 * h,
        ink);
    const double r = 0.26 * h;
    const QPointF hub(cart.center().x(), box.bottom() - r);
    QPainterPath wheel = circle(hub, r).subtracted(circle(hub, r - std::max(1.0, 0.1 * h)));
    c.fill(wheel, ink);
    c.fill(circle(hub, std::max(0.8, 0.07 * h)), ink);
}

void carFront(Canvas &c, const QRectF &box, double angle, Ink ink)
{
    QPainter &p = c.painter();
    p.save();
    p.translate(box.bottomLeft());
    p.rotate(-angle);
    p.translate(-box.bottomLeft());
    icon(c, "mdi:car-back", box, ink);
    p.restore();
}

void carFromAbove(Canvas &c, QPointF centre, double length, double width, double angle, Ink ink, Ink ground)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(angle); // y grows downwards, so a positive turn lifts the nose
    const auto part = [&](double x0, double x1, double y0, double y1, double r) {
        return t.map(roundedRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)), r));
    };
    const double l = length / 2, hw = width / 2;
    c.fill(part(-l, l, -hw, hw, 0.3 * width), ink);
    // Windscreen nearer the nose (on the left), rear window behind the roof.
    c.fill(part(-0.5 * l, -0.08 * l, -0.66 * hw, 0.66 * hw, 0.08 * width), ground);
    c.fill(part(0.42 * l, 0.7 * l, -0.6 * hw, 0.6 * hw, 0.06 * width), ground);
}

void axle(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    const double cy = box.center().y();
    bar(c, {box.left() + 0.1 * w, cy}, {box.right() - 0.1 * w, cy}, std::max(1.2, 0.16 * h), ink);
    const double tyre = 0.13 * w, gap = std::max(0.8, 0.04 * w);
    for (const double x :
         {box.left(), box.left() + tyre + gap, box.right() - 2 * tyre - gap, box.right() - tyre})
        c.fill(roundedRect(QRectF(x, box.top(), tyre, h), 0.3 * tyre), ink);
}

void dangerPlate(Canvas &c, const QRectF &plate)
{
    // The edge is a fixed fraction of the plate, but never under a pixel, or
    // the orange runs into the white of the disc.
    const double rim = std::max(1.0, 0.1 * plate.height());
    c.fill(roundedRect(plate, 0.6), Ink::Black);
    c.fill(roundedRect(plate.adjusted(rim, rim, -rim, -rim), 0.3), Ink::Orange);
}

} // namespace signgen::vehicles

#include "signs/section3_pictograms.h"

#include "core/geometry.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace signgen::s346 {

void outlinedText(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink, Face face)
{
    // Outlines from a large size, scaled down: small sizes are hinted.
    constexpr int kSize = 200;
    QPainterPath glyphs;
    glyphs.addText(0, 0, font(face, kSize), text);
    const double cap = capRatio(face) * kSize;
    const QRectF ink0 = glyphs.boundingRect();
    double scale = capHeight > 0 ? capHeight / cap : box.height() / cap;
    if (capHeight <= 0)
        scale = std::min(scale, box.width() / ink0.width());
    QTransform t;
    t.translate(box.center().x() - ink0.center().x() * scale, box.center().y() + cap * scale / 2);
    t.scale(scale, scale);
    c.fill(t.map(glyphs), ink);
}

void dangerPlate(Canvas &c, const QRectF &plate)
{
    // The edge is a fixed fraction of the plate, but never under a pixel, or
    // the orange runs into the white of the disc.
    const double rim = std::max(1.0, 0.1 * plate.height());
    c.fill(roundedRect(plate, 0.6), Ink::Black);
    c.fill(roundedRect(plate.adjusted(rim, rim, -rim, -rim), 0.3), Ink::Orange);
}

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

void lorry(Canvas &c, const QRectF &box, Ink ink)
{
    // This set's lorry has its cab on the left, as the signs draw it.
    icon(c, "temaki:truck", box, ink);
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

void pointersAcross(Canvas &c, const QRectF &box, bool upright, double size, Ink ink)
{
    const QPointF o = box.center();
    const double half = size * 0.6;
    QPainterPath marks;
    if (upright) {
        marks.addPolygon(QPolygonF{
            {o.x() - half, box.top() - size}, {o.x() + half, box.top() - size}, {o.x(), box.top()}});
        marks.closeSubpath();
        marks.addPolygon(QPolygonF{
            {o.x() - half, box.bottom() + size}, {o.x() + half, box.bottom() + size}, {o.x(), box.bottom()}});
        marks.closeSubpath();
    } else {
        marks.addPolygon(QPolygonF{
            {box.left() - size, o.y() - half}, {box.left() - size, o.y() + half}, {box.left(), o.y()}});
        marks.closeSubpath();
        marks.addPolygon(QPolygonF{
            {box.right() + size, o.y() - half}, {box.right() + size, o.y() + half}, {box.right(), o.y()}});
        marks.closeSubpath();
    }
    c.fill(marks, ink);
}

void measure(Canvas &c, double left, double right, double y, double size, Ink ink, bool ticks)
{
    const double line = std::max(1.0, 0.3 * size);
    bar(c, {left + size * 0.8, y}, {right - size * 0.8, y}, line, ink);
    QPainterPath heads;
    heads.addPolygon(QPolygonF{{left, y}, {left + size, y - size * 0.55}, {left + size, y + size * 0.55}});
    heads.closeSubpath();
    heads.addPolygon(QPolygonF{{right, y}, {right - size, y - size * 0.55}, {right - size, y + size * 0.55}});
    heads.closeSubpath();
    c.fill(heads, ink);
    if (ticks) {
        bar(c, {left, y - size}, {left, y + size}, line, ink);
        bar(c, {right, y - size}, {right, y + size}, line, ink);
    }
}

void endStripes(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double d = s.width();
    const double inner = d / 2 - std::max(1.0, 0.03 * d);
    endLines(c, circle(s.center(), inner), s.center(), 45, 5, std::max(0.9, 0.024 * d), 0.06 * d, Ink::Black);
}

} // namespace signgen::s346

/*
 * Draws small plate symbols and fitted texts on a Canvas, each scaled from the box or points the
 * caller passes. Texts share one measure: wordsWidth feeds stretchToFit, whose result wordsIn
 * hands to words. Most vehicles are named icons, while arrows, the trailer, the flag and the car
 * from above are built from paths. No state is kept between calls, so what is painted later simply
 * covers what came before.
 */
#include "signs/section78_pictograms.h"

#include "core/fonts.h"
#include "core/geometry.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace signgen::s78 {

void words(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink, Qt::Alignment align,
           int stretch)
{
    // No face is given, so TextStyle's default applies. Widths from wordsWidth, measured in
    // NarrowBold, hold for this text only while the two are the same face.
    c.text(box, text, TextStyle{.capHeight = capHeight, .ink = ink, .align = align, .stretch = stretch});
}

double wordsWidth(const QString &text, double capHeight, int stretch)
{
    // Rounded to whole pixels, as the canvas does, so the measure matches the drawn text; at a
    // ratio of 0.7 a cap height of 7 gives 10 pixels. The floor of 1 keeps a tiny or zero cap
    // height from asking for an empty font.
    const int px = std::max(1, int(std::lround(capHeight / capRatio(Face::NarrowBold))));
    return QFontMetricsF(font(Face::NarrowBold, px, stretch)).horizontalAdvance(text);
}

void wordsAt(Canvas &c, const QRectF &box, const QString &text, Face face, int pixelSize, Ink ink,
             Qt::Alignment align)
{
    // The canvas picks the pixel size nearest cap height over the face's
    // ratio: asking for exactly that product gets exactly this size.
    c.text(box, text,
           TextStyle{.face = face, .capHeight = pixelSize * capRatio(face), .ink = ink, .align = align});
}

int stretchToFit(const QString &text, double capHeight, double width)
{
    int stretch = 100;
    // Steps of 2 from 100 land exactly on 70. A text still too wide there gets 70 and overflows,
    // so callers must not take the result as proof of a fit.
    while (stretch > 70 && wordsWidth(text, capHeight, stretch) > width)
        stretch -= 2;
    return stretch;
}

void wordsIn(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink,
             Qt::Alignment align)
{
    words(c, box, text, capHeight, ink, align, stretchToFit(text, capHeight, box.width()));
}

void arrowTo(Canvas &c, QPointF a, QPointF b, double shaft, double head, double headLength, Ink ink)
{
    arrow(c, QPolygonF{a, b}, ArrowStyle{shaft, head, headLength}, ink);
}

void arrowBoth(Canvas &c, QPointF a, QPointF b, double shaft, double head, double headLength, Ink ink)
{
    // Two arrows out from the middle: their shafts meet there without a seam.
    const QPointF mid = (a + b) / 2;
    const ArrowStyle style{shaft, head, headLength};
    // United before the one fill, because two separate fills would each soften the shared edge at
    // the middle.
    c.fill(arrowPath(QPolygonF{mid, b}, style).united(arrowPath(QPolygonF{mid, a}, style)), ink);
}

void car(Canvas &c, const QRectF &box, Ink ink)
{
    // This set's car already has its bonnet on the left.
    icon(c, "mdi:car-side", box, ink);
}

void lorry(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "temaki:truck", box, ink);
}

void bus(Canvas &c, const QRectF &box, Ink ink)
{
    // The last argument mirrors the icon so that it faces left.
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
    // The drawbar overlaps both ends to leave no gap: in a box 50 wide the car's part ends at 31
    // and the body starts at 36, while the bar runs from 29 to 36.5.
    bar(c, {box.left() + 0.58 * w, box.top() + 0.62 * h}, {body.left() + 0.5, box.top() + 0.62 * h}, 0.1 * h,
        ink);
    const double r = 0.2 * h;
    c.fill(circle({body.center().x(), box.bottom() - r}, r), ink);
}

void carFront(Canvas &c, const QRectF &box, double angle, Ink ink)
{
    QPainter &p = c.painter();
    p.save();
    // Painter transforms apply last to first: the corner moves to the origin, the turn happens
    // there, and the corner moves back.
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
    // Parts are given around the origin with the nose towards negative x, then turned and moved
    // together. For length 40 the windscreen spans -10 to -1.6.
    const auto part = [&](double x0, double x1, double y0, double y1, double r) {
        return t.map(roundedRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)), r));
    };
    const double l = length / 2, hw = width / 2;
    c.fill(part(-l, l, -hw, hw, 0.3 * width), ink);
    // Windscreen nearer the nose (on the left), rear window behind the roof.
    c.fill(part(-0.5 * l, -0.08 * l, -0.66 * hw, 0.66 * hw, 0.08 * width), ground);
    c.fill(part(0.42 * l, 0.7 * l, -0.6 * hw, 0.6 * hw, 0.06 * width), ground);
}

void hammers(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "mdi:hammer", box, ink);
    icon(c, "mdi:hammer", box, ink, true);
}

void holidayFlag(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    // The floor keeps the staff visible in boxes narrower than 10 pixels.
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
    // The body ends half a line above the edge's centre, so the wheels rest on the stroke. It
    // reaches 0.62 of the width, past the edge at 0.52, and the negative angle dips that
    // overhanging side.
    const QRectF body(box.left() + 0.1 * w, box.top(), 0.52 * w, edge.y() - line / 2 - box.top());
    carFront(c, body, -16, ink);
}

void settlement(Canvas &c, const QRectF &box, Ink ink)
{
    icon(c, "maki:town", box, ink);
}

} // namespace signgen::s78

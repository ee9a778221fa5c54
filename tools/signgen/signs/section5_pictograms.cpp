#include "signs/section5_pictograms.h"

#include "core/geometry.h"
#include "core/proportions.h"

#include <numbers>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace signgen::info {
namespace {

constexpr const Proportions &P = kProportions;

// The edge line's inset and width as Board::draw works them out.
struct Edge {
    double inset, rim, radius;
};

Edge edgeOf(const QRectF &sign)
{
    const double shortSide = std::min(sign.width(), sign.height());
    const double wanted = P.boardRimInset * shortSide;
    return {wanted < 0.75 ? 0.0 : wanted, std::max(1.0, P.boardRim * shortSide), P.boardCorner * shortSide};
}

} // namespace

QPainterPath inside(const QRectF &sign)
{
    const Edge e = edgeOf(sign);
    const double in = e.inset + e.rim;
    return roundedRect(sign.adjusted(in, in, -in, -in), std::max(0.0, e.radius - in));
}

void endStripe(Canvas &c, const QRectF &sign)
{
    const double shortSide = std::min(sign.width(), sign.height());
    // At least two pixels: a thinner stripe turns pink on the small plates.
    const double width = std::max(2.0, 0.085 * shortSide);
    QPainter &p = c.painter();
    p.save();
    p.setClipPath(inside(sign), Qt::IntersectClip);
    bar(c, sign.bottomLeft(), sign.topRight(), width, Ink::Red);
    p.restore();
}

void arrowAlong(Canvas &c, const QPainterPath &centre, const ArrowStyle &s, Ink ink)
{
    const double length = centre.length();
    if (length <= s.headLength)
        fail(QStringLiteral("an arrow shorter than its head"));
    const QPointF tip = centre.pointAtPercent(1);
    const double angle = centre.angleAtPercent(1) * std::numbers::pi / 180;
    const QPointF dir(std::cos(angle), -std::sin(angle));
    const QPointF side(-dir.y(), dir.x());
    const QPointF base = tip - dir * s.headLength;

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
    QPainterPath head;
    head.addPolygon(QPolygonF{tip, base + side * (s.headWidth / 2), base - side * (s.headWidth / 2)});
    head.closeSubpath();
    c.fill(stroker.createStroke(shaft).united(head).simplified(), ink);
}

void label(Canvas &c, const QRectF &box, const QString &text, double capHeight, Qt::Alignment align, Ink ink,
           Face face)
{
    c.text(box, text, TextStyle{.face = face, .capHeight = capHeight, .ink = ink, .align = align});
}

void textUnder(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink, Face face)
{
    const QFont f = font(face, std::max(1, int(std::lround(capHeight / capRatio(face)))));
    const QFontMetricsF m(f);
    QPainterPath path;
    // Whole-pixel baseline and left edge, as on the text layer.
    path.addText(std::round(box.center().x() - m.horizontalAdvance(text) / 2),
                 std::round(box.center().y() + m.capHeight() / 2), f, text);
    c.fill(path, ink);
}

ArrowStyle laneArrow(const Lanes &lanes)
{
    const double w = std::min(lanes.width(), 0.36 * lanes.area.height());
    return {std::max(1.8, 0.28 * w), 0.84 * w, 0.62 * w};
}

Field PointedBoard::draw(Canvas &c, const QRectF &area) const
{
    // A blunt point over the whole height, its sides at about 50 degrees.
    const double h = area.height(), point = 0.45 * h;
    const QRectF r = area;
    QPolygonF outline;
    if (m_right)
        outline << r.topLeft() << QPointF(r.right() - point, r.top()) << QPointF(r.right(), r.center().y())
                << QPointF(r.right() - point, r.bottom()) << r.bottomLeft();
    else
        outline << QPointF(r.left() + point, r.top()) << r.topRight() << r.bottomRight()
                << QPointF(r.left() + point, r.bottom()) << QPointF(r.left(), r.center().y());
    const Edge e = edgeOf(area);
    const double round = std::max(0.5, e.radius);
    auto layer = [&](double in) { return offsetConvex(insetConvex(outline, in + round), round); };
    c.fill(layer(0), Ink::Blue);
    c.fill(layer(e.inset), Ink::White);
    c.fill(layer(e.inset + e.rim), Ink::Blue);
    const double margin = P.boardMargin * h + e.inset + e.rim;
    const QRectF box = m_right ? area.adjusted(margin, margin, -point - margin / 2, -margin)
                               : area.adjusted(point + margin / 2, margin, -margin, -margin);
    return {box, box, area, Ink::White, Ink::Blue, {}};
}

} // namespace signgen::info

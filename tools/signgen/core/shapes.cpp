#include "core/shapes.h"

#include "core/geometry.h"
#include "core/proportions.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace signgen {
namespace {

constexpr const Proportions &P = kProportions;

QString needSquare(QSizeF s, const char *what)
{
    if (std::abs(s.width() - s.height()) > 1)
        return QStringLiteral("a %1 needs a square tile").arg(QLatin1String(what));
    return {};
}

QRectF squareIn(const QRectF &area)
{
    const double d = std::min(area.width(), area.height());
    return centred(area.center(), d, d);
}

} // namespace

QString Shape::misfit(QSizeF) const
{
    return {};
}

QString Triangle::misfit(QSizeF s) const
{
    if (std::abs(s.height() - s.width() * std::numbers::sqrt3 / 2) > 1.5)
        return QStringLiteral("an equilateral triangle %1 wide is %2 high")
            .arg(s.width())
            .arg(std::lround(s.width() * std::numbers::sqrt3 / 2));
    return {};
}

Field Triangle::draw(Canvas &c, const QRectF &area) const
{
    const double side = area.width();
    const double r = P.triangleCorner * side;
    const QPolygonF core = triangleCore(area, r, m_up);
    c.fill(offsetConvex(core, r), Ink::Red);
    c.fill(offsetConvex(core, r - P.triangleBand * side), Ink::White);

    const double fw = P.triangleFieldWidth * side, fh = P.triangleFieldHeight * area.height();
    const double lift = P.triangleFieldLift * area.height();
    const QRectF box = m_up ? QRectF(area.center().x() - fw / 2, area.bottom() - lift - fh, fw, fh)
                            : QRectF(area.center().x() - fw / 2, area.top() + lift, fw, fh);
    return {box, box, area, Ink::Black, Ink::White, {}};
}

QString MainRoad::misfit(QSizeF s) const
{
    return needSquare(s, "diamond");
}

Field MainRoad::draw(Canvas &c, const QRectF &area) const
{
    const QRectF sq = squareIn(area);
    const double w = sq.width();
    const double r = P.diamondCorner * w;
    const QPolygonF core = diamondCore(sq, r);
    const QPainterPath outline = offsetConvex(core, r);
    c.fill(outline, Ink::Black);
    c.fill(offsetConvex(core, r - P.diamondEdge * w), Ink::White);
    const QRectF inner = centred(sq.center(), P.diamondYellow * w, P.diamondYellow * w);
    const double ry = r * P.diamondYellow;
    c.fill(offsetConvex(diamondCore(inner, ry), ry), Ink::Yellow);

    if (m_ended) {
        // Thin black lines falling from right to left across the whole sign.
        QPainter &p = c.painter();
        p.save();
        p.setClipPath(outline);
        const QPointF along(1 / std::numbers::sqrt2, -1 / std::numbers::sqrt2);
        const QPointF across(1 / std::numbers::sqrt2, 1 / std::numbers::sqrt2);
        const double step = P.endStripeGap * w;
        for (int i = 0; i < 4; ++i) {
            const QPointF mid = sq.center() + across * (step * (i - 1.5));
            QPainterPath line;
            line.moveTo(mid - along * w);
            line.lineTo(mid + along * w);
            p.strokePath(line, QPen(colour(Ink::Black), P.endStripe * w, Qt::SolidLine, Qt::FlatCap));
        }
        p.restore();
    }
    const QRectF box = centred(sq.center(), inner.width() / 2, inner.height() / 2);
    return {box, box, sq, Ink::Black, Ink::Yellow, {}};
}

QString Octagon::misfit(QSizeF s) const
{
    return needSquare(s, "octagon");
}

Field Octagon::draw(Canvas &c, const QRectF &area) const
{
    const QRectF sq = squareIn(area);
    const double w = sq.width();
    const double r = P.octagonCorner * w;
    const QPolygonF core = octagonCore(sq, r);
    c.fill(offsetConvex(core, r), Ink::Red);
    c.fill(offsetConvex(core, r - P.octagonRimInset * w), Ink::White);
    c.fill(offsetConvex(core, r - (P.octagonRimInset + P.octagonRim) * w), Ink::Red);
    const QRectF box = centred(sq.center(), 0.78 * w, 0.5 * w);
    const QRectF caption = centred(sq.center(), 0.78 * w, P.stopCapHeight * w);
    return {box, caption, sq, Ink::White, Ink::Red, {}};
}

QString Disc::misfit(QSizeF s) const
{
    return needSquare(s, "disc");
}

Field Disc::draw(Canvas &c, const QRectF &area) const
{
    const QRectF sq = squareIn(area);
    const double d = sq.width();
    const QPointF o = sq.center();
    if (m_edgeLine) {
        const double inset = std::max(0.5, P.boardRimInset * d);
        const double line = std::max(1.0, m_ringWidth * d);
        c.fill(circle(o, d / 2), m_ground);
        c.fill(circle(o, d / 2 - inset), m_ring);
        c.fill(circle(o, d / 2 - inset - line), m_ground);
    } else {
        c.fill(circle(o, d / 2), m_ring);
        c.fill(circle(o, d / 2 - m_ringWidth * d), m_ground);
    }
    const QRectF box = centred(o, P.discField * d, P.discField * d);
    const QRectF caption = centred(o, P.discField * d, P.discCaption * d);
    return {box, caption, sq, m_ink, m_ground, {}};
}

QString Board::misfit(QSizeF s) const
{
    return m_square ? needSquare(s, "square board") : QString();
}

BoardEdge boardEdge(const QRectF &sign)
{
    const double shortSide = std::min(sign.width(), sign.height());
    // On small boards a sliver of ground outside the line reads as a double
    // edge: there the line is the edge.
    const double wanted = P.boardRimInset * shortSide;
    return {wanted < 0.75 ? 0.0 : wanted, std::max(1.0, P.boardRim * shortSide), P.boardCorner * shortSide};
}

QPainterPath boardInside(const QRectF &sign)
{
    const BoardEdge e = boardEdge(sign);
    const double in = e.inset + e.rim;
    return roundedRect(sign.adjusted(in, in, -in, -in), std::max(0.0, e.radius - in));
}

Field Board::draw(Canvas &c, const QRectF &area) const
{
    const double shortSide = std::min(area.width(), area.height());
    const auto [inset, rim, radius] = boardEdge(area);
    c.fill(roundedRect(area, radius), m_ground);
    const QRectF line = area.adjusted(inset, inset, -inset, -inset);
    c.fill(roundedRect(line, std::max(0.0, radius - inset)), m_rim);
    const QRectF inner = line.adjusted(rim, rim, -rim, -rim);
    c.fill(roundedRect(inner, std::max(0.0, radius - inset - rim)), m_ground);
    const double margin = P.boardMargin * shortSide;
    const QRectF box = inner.adjusted(margin, margin, -margin, -margin);
    return {box, box, area, m_ink, m_ground, {}};
}

QString ServiceBoard::misfit(QSizeF s) const
{
    if (s.height() < s.width())
        return QStringLiteral("a service board stands upright");
    return {};
}

Field ServiceBoard::draw(Canvas &c, const QRectF &area) const
{
    // The blue board with the white edge line that every blue board here has.
    shape::blueBoard.draw(c, area);
    const double w = area.width();
    const double radius = P.boardCorner * w;
    const double m = P.serviceMargin * w;
    const QRectF square(area.left() + m, area.top() + m, w - 2 * m, w - 2 * m);
    c.fill(roundedRect(square, radius / 2), Ink::White);
    const QRectF box = square.adjusted(m / 2, m / 2, -m / 2, -m / 2);
    const QRectF caption(area.left() + m, square.bottom() + m / 2, w - 2 * m,
                         area.bottom() - square.bottom() - m);
    return {box, caption, area, Ink::Black, Ink::White, {}};
}

Field Plate::draw(Canvas &c, const QRectF &area) const
{
    const double shortSide = std::min(area.width(), area.height());
    const double radius = P.boardCorner * shortSide;
    c.fill(roundedRect(area, radius), Ink::Black);
    const double rim = P.plateRim;
    c.fill(roundedRect(area.adjusted(rim, rim, -rim, -rim), std::max(0.0, radius - rim)), Ink::White);
    const QRectF box = area.adjusted(rim + 1, rim + 1, -rim - 1, -rim - 1);
    return {box, box, area, Ink::Black, Ink::White, {}};
}

Field StripedBoard::draw(Canvas &c, const QRectF &area) const
{
    const double shortSide = std::min(area.width(), area.height());
    const QPainterPath board = roundedRect(area, P.boardCorner * shortSide);
    c.fill(board, m_ground);
    QPainter &p = c.painter();
    p.save();
    p.setClipPath(board);
    const double slot = area.height() / std::max(1, m_count);
    const double rise = m_slant * area.width();
    for (int i = 0; i < m_count; ++i) {
        const double y = area.top() + slot * (i + 0.5) + rise / 2;
        const double t = slot / 4;
        QPainterPath band;
        band.addPolygon(QPolygonF{{area.left(), y - t},
                                  {area.right(), y - t - rise},
                                  {area.right(), y + t - rise},
                                  {area.left(), y + t}});
        band.closeSubpath();
        c.fill(band, m_stripe);
    }
    p.restore();
    return {area, area, area, Ink::Black, m_ground, {}};
}

Field Blank::draw(Canvas &, const QRectF &area) const
{
    return {area, area, area, Ink::Black, Ink::Surround, {}};
}

} // namespace signgen

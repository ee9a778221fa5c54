#pragma once

// Pieces of the information and direction signs (section 5): the red stripe
// of the end-of signs, arrows along curved lines, lane plans, rows of place
// names, pointed direction boards and the little figures on the boards.

#include "core/rows.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QString>

namespace signgen::info {

// The inside of a board drawn by Board::draw: within its edge line.
QPainterPath inside(const QRectF &sign);

// The red stripe of the end-of boards, from the lower left corner to the
// upper right one, clipped to the inside of the edge line.
void endStripe(Canvas &c, const QRectF &sign);

// An arrow along any centre line, its head at the end, its tail flat.
void arrowAlong(Canvas &c, const QPainterPath &centre, const ArrowStyle &style, Ink ink);

// White text on a board, a whole-pixel cap height, aligned in box.
void label(Canvas &c, const QRectF &box, const QString &text, double capHeight,
           Qt::Alignment align = Qt::AlignCenter, Ink ink = Ink::White, Face face = Face::NarrowBold);

// The same, drawn among the shapes instead of on the text layer, for the
// few signs whose end stripe crosses out their text.
void textUnder(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink,
               Face face = Face::NarrowBold);

// Lanes seen from the driver's seat: lane i of n across the field, its
// centre's x; the bottom and top of the lane arrows.
struct Lanes {
    QRectF area;
    int count;
    double x(double lane) const { return area.left() + area.width() * (lane + 0.5) / count; }
    double width() const { return area.width() / count; }
};

// The arrow styles of the lane signs, scaled to a lane's width.
ArrowStyle laneArrow(const Lanes &lanes);

// A board pointing left or right, for the direction signs: a rectangle with
// a blunt point at one end; blue with a white edge line, white symbols.
class PointedBoard : public Shape
{
public:
    explicit constexpr PointedBoard(bool pointsRight) : m_right(pointsRight) {}
    const char *name() const override { return "pointed board"; }
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    bool m_right;
};

} // namespace signgen::info

#include "drawings/boards.h"

#include "core/geometry.h"
#include "core/proportions.h"

#include <algorithm>

namespace signgen::boards {

constexpr const Proportions &P = kProportions;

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
    const BoardEdge e = boardEdge(area);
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

} // namespace signgen::boards

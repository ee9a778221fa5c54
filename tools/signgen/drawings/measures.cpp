#include "drawings/measures.h"

#include <QPainterPath>

#include <algorithm>

namespace signgen::measures {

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

} // namespace signgen::measures

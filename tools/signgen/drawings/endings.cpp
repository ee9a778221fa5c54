#include "drawings/endings.h"

#include "core/geometry.h"

#include <algorithm>

namespace signgen::endings {

void endStripes(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double d = s.width();
    const double inner = d / 2 - std::max(1.0, 0.03 * d);
    endLines(c, circle(s.center(), inner), s.center(), 45, 5, std::max(0.9, 0.024 * d), 0.06 * d, Ink::Black);
}

void endStripe(Canvas &c, const QRectF &sign)
{
    const double shortSide = std::min(sign.width(), sign.height());
    // At least two pixels: a thinner stripe turns pink on the small plates.
    const double width = std::max(2.0, 0.085 * shortSide);
    QPainter &p = c.painter();
    p.save();
    p.setClipPath(boardInside(sign), Qt::IntersectClip);
    bar(c, sign.bottomLeft(), sign.topRight(), width, Ink::Red);
    p.restore();
}

} // namespace signgen::endings

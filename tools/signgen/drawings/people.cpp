#include "drawings/people.h"

namespace signgen::people {

void pedestrian(Canvas &c, const QRectF &box, Ink ink, bool mirrored)
{
    icon(c, "temaki:pedestrian", box, ink, mirrored);
}

} // namespace signgen::people

// Section 6: the service signs, tiles 44-55: a blue board with a white
// square at its top and the service's symbol in it, black (red for the
// medical cross).

#include "core/geometry.h"
#include "core/proportions.h"
#include "core/rows.h"

#include <QPainterPath>

namespace signgen {
namespace {

// Parts of the white square's field, as fractions of its side from its centre.
QRectF part(const Field &f, double dx, double dy, double w, double h)
{
    const double s = f.box.width();
    return centred(f.box.center() + QPointF(dx * s, dy * s), w * s, h * s);
}

void redCross(Canvas &c, const QRectF &box)
{
    const double arm = box.width() / 3;
    QPainterPath upright, across;
    upright.addRect(box.adjusted(arm, 0, -arm, 0));
    across.addRect(box.adjusted(0, arm, 0, -arm));
    c.fill(upright.united(across), Ink::Red);
}

void firstAid(Canvas &c, const Field &f)
{
    redCross(c, part(f, 0, 0, 0.8, 0.8));
}

void hospital(Canvas &c, const Field &f)
{
    redCross(c, part(f, 0, -0.25, 0.42, 0.42));
    icon(c, "mdi:bed-empty", part(f, 0, 0.24, 0.96, 0.5), f.ink);
}

template <const char *Ref> void symbol(Canvas &c, const Field &f)
{
    icon(c, Ref, part(f, 0, 0, 0.86, 0.86), f.ink);
}

constexpr char kFuel[] = "mdi:gas-station";
constexpr char kWrench[] = "mdi:wrench";
constexpr char kWash[] = "mdi:car-wash";
constexpr char kPhone[] = "mdi:phone-classic";
constexpr char kFood[] = "mdi:silverware-fork-knife";
constexpr char kWater[] = "temaki:water_tap_drinkable";
constexpr char kRest[] = "temaki:tree_and_bench";
constexpr char kBed[] = "mdi:bed";

// A ridge tent from the front: its door open in a white triangle, the poles
// standing out over the ridge, guy lines to the ground. A bare triangle
// would read as a warning sign.
void camping(Canvas &c, const Field &f)
{
    const QRectF b = part(f, 0, 0.04, 0.9, 0.74);
    const double w = b.width(), h = b.height();
    const QPointF apex(b.center().x(), b.top() + 0.12 * h);
    QPainterPath tent;
    tent.addPolygon(QPolygonF{apex, {b.right() - 0.1 * w, b.bottom()}, {b.left() + 0.1 * w, b.bottom()}});
    tent.closeSubpath();
    c.fill(tent, f.ink);
    QPainterPath door;
    door.addPolygon(QPolygonF{{apex.x(), b.top() + 0.45 * h},
                              {apex.x() + 0.14 * w, b.bottom()},
                              {apex.x() - 0.14 * w, b.bottom()}});
    door.closeSubpath();
    c.fill(door, Ink::White);
    const double line = 0.05 * w;
    bar(c, {apex.x() - 0.1 * w, b.top()}, apex, line, f.ink);
    bar(c, {apex.x() + 0.1 * w, b.top()}, apex, line, f.ink);
    bar(c, {b.left(), b.bottom() - 0.5 * line}, {b.right(), b.bottom() - 0.5 * line}, line, f.ink);
}

void police(Canvas &c, const Field &f)
{
    c.text(part(f, 0, 0, 0.9, 0.4), f.text, {.face = Face::NarrowBold, .capHeight = 0, .ink = f.ink});
}

// clang-format off
const Row kRows[] = {
//   tile  shape            pictogram         text
    {44,   shape::service,       firstAid},                  // 6.1
    {45,   shape::service,       hospital},                  // 6.2
    {46,   shape::service,       symbol<kFuel>},             // 6.3
    {47,   shape::service,       symbol<kWrench>},           // 6.4
    {48,   shape::service,       symbol<kWash>},             // 6.5
    {49,   shape::service,       symbol<kPhone>},            // 6.6
    {50,   shape::service,       symbol<kFood>},             // 6.7
    {51,   shape::service,       symbol<kWater>},            // 6.8
    {52,   shape::service,       camping},                   // 6.9
    {53,   shape::service,       symbol<kRest>},             // 6.10
    {54,   shape::service,       police,           "ДПС"},   // 6.11
    {55,   shape::service,       symbol<kBed>},              // 6.12
};
// clang-format on

} // namespace

template <> std::span<const Row> rowsOf<6>()
{
    return kRows;
}

} // namespace signgen

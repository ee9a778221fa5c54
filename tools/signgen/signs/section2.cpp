// Section 2: the priority signs, tiles 56-64.

#include "core/rows.h"

namespace signgen {
namespace {

void crossing(Canvas &c, const Field &f)
{
    junction(c, f, {.left = true, .right = true});
}

void joinsFromRight(Canvas &c, const Field &f)
{
    junction(c, f, {.left = false, .right = true});
}

void joinsFromLeft(Canvas &c, const Field &f)
{
    junction(c, f, {.left = true, .right = false});
}

// Two upright arrows side by side for the narrow-passage signs, as traffic
// keeps to the right: ours on the right going up, the oncoming one on the
// left coming down. The one with priority is black (or white on blue), the
// other red.
void passage(Canvas &c, const Field &f, Ink ours, Ink oncoming)
{
    const QRectF s = f.sign;
    const double d = s.width();
    const double dx = 0.165 * d, top = s.top() + 0.2 * d, bottom = s.bottom() - 0.2 * d;
    const ArrowStyle style{0.075 * d, 0.2 * d, 0.17 * d};
    const double x = s.center().x();
    arrow(c, QPolygonF{{x + dx, bottom}, {x + dx, top}}, style, ours);
    arrow(c, QPolygonF{{x - dx, top}, {x - dx, bottom}}, style, oncoming);
}

void yieldToOncoming(Canvas &c, const Field &f)
{
    passage(c, f, Ink::Red, Ink::Black);
}

void priorityOverOncoming(Canvas &c, const Field &f)
{
    passage(c, f, Ink::White, Ink::Red);
}

// clang-format off
const Row kRows[] = {
//   tile  shape               pictogram              text
    {56,   shape::mainRoad},                                    // 2.1
    {57,   shape::mainRoadEnd},                                 // 2.2
    {58,   shape::junction,    crossing},                       // 2.3.1
    {59,   shape::junction,    joinsFromRight},                 // 2.3.2
    {60,   shape::junction,    joinsFromLeft},                  // 2.3.3
    {61,   shape::giveWay},                                     // 2.4
    {62,   shape::stop,        nullptr,               "STOP"},  // 2.5
    {63,   shape::roundPassage, yieldToOncoming},               // 2.6
    {64,   shape::squarePassage, priorityOverOncoming},         // 2.7
};
// clang-format on

} // namespace

template <> std::span<const Row> rowsOf<2>()
{
    return kRows;
}

} // namespace signgen

// Section 5: the information and direction signs, tiles 118-183.

#include "core/rows.h"
#include "drawings/arrows.h"
#include "drawings/boards.h"
#include "drawings/endings.h"
#include "drawings/texts.h"
#include "drawings/vehicles.h"

#include "core/geometry.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace signgen {
namespace {

using arrows::arrowAlong;
using arrows::Lanes;
using endings::endStripe;
using texts::label;

// Points by fractions of a rectangle, for drawings laid out on a board.
struct Frame {
    // Fractions run from 0 at the left or top edge to 1 at the right or bottom, with y growing
    // downwards. Nothing is clamped: motorway passes -0.04 and 1.04 on purpose, to reach 4% of the
    // width past each side.
    QRectF r;
    QPointF at(double x, double y) const { return {r.left() + x * r.width(), r.top() + y * r.height()}; }
    double x(double f) const { return r.left() + f * r.width(); }
    double y(double f) const { return r.top() + f * r.height(); }
    double w() const { return r.width(); }
    double h() const { return r.height(); }
};

// Drawings that need the whole inside of the board build their frame here, while the ones that
// keep to the pictogram area wrap f.box instead. The result is a bounding rectangle, so it says
// nothing of how the corners of the outline are shaped.
Frame inner(const Field &f)
{
    return {boardInside(f.sign).boundingRect()};
}

// Joins the points, in the given order, into one open path. The first point must be a moveTo,
// because a QPainterPath that begins with lineTo starts from (0, 0) and would gain a stray stroke
// from the origin. An empty list gives an empty path.
QPainterPath line(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    bool first = true;
    for (QPointF q : points) {
        if (first)
            p.moveTo(q);
        else
            p.lineTo(q);
        first = false;
    }
    return p;
}

// clang-format off
const Board kRedBoard{Ink::Red, Ink::White, Ink::White};
const boards::PointedBoard kPointsRight{true};
// clang-format on

// ---- 5.1-5.7: road types ---------------------------------------------------

// The motorway: two carriageways running off to the horizon under an
// overpass, whose deck rests on sloping abutments at either side.
void motorway(Canvas &c, const Field &f)
{
    const Frame b{f.box};
    QPainterPath roads;
    // Each carriageway is 0.42 of the box wide at the bottom and 0.075 at the top, and the gap
    // between them narrows from 0.12 to 0.05, which gives the perspective. The second polygon is
    // the first with every x replaced by 1 - x, so a change to one has to be repeated in the
    // other.
    roads.addPolygon(QPolygonF{b.at(0.02, 1.0), b.at(0.44, 1.0), b.at(0.475, 0.36), b.at(0.40, 0.36)});
    roads.addPolygon(QPolygonF{b.at(0.98, 1.0), b.at(0.56, 1.0), b.at(0.525, 0.36), b.at(0.60, 0.36)});
    c.fill(roads, f.ink);
    QPainterPath bridge;
    // One six-point outline holds both deck and abutments: the deck lies between 0.12 and 0.30,
    // and the slanting edges run from its underside down to 0.56 at the outer ends. The roads stop
    // at 0.36, so a strip of 0.06 of ground stays visible below the deck and keeps the two shapes
    // apart.
    bridge.addPolygon(QPolygonF{b.at(-0.04, 0.56), b.at(-0.04, 0.12), b.at(1.04, 0.12), b.at(1.04, 0.56),
                                b.at(0.86, 0.30), b.at(0.14, 0.30)});
    c.fill(bridge, f.ink);
}

void motorwayEnd(Canvas &c, const Field &f)
{
    motorway(c, f);
    // The stripe comes after the drawing it has to cross, and it is given the whole sign rather
    // than the pictogram box. The other drawings that end a rule keep the same order.
    endStripe(c, f.sign);
}

void carRoad(Canvas &c, const Field &f)
{
    const Frame b{f.box};
    vehicles::car(c, QRectF(b.at(0.0, 0.15), b.at(1.0, 0.85)), f.ink);
}

void carRoadEnd(Canvas &c, const Field &f)
{
    carRoad(c, f);
    endStripe(c, f.sign);
}

void oneWay(Canvas &c, const Field &f)
{
    const Frame b{f.box};
    // The points of an arrow go from tail to tip, so swapping them reverses it. Here they
    // overshoot the box by 2% at each end.
    arrow(c, QPolygonF{b.at(0.5, 1.02), b.at(0.5, -0.02)}, {0.26 * b.w(), 0.62 * b.w(), 0.5 * b.w()}, f.ink);
}

void oneWayEnd(Canvas &c, const Field &f)
{
    oneWay(c, f);
    endStripe(c, f.sign);
}

void exitRight(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    // The first two sizes follow the height of the board, across the arrow, and the third follows
    // the width, along it. exitLeft uses the same sizes with the two points swapped.
    arrow(c, QPolygonF{b.at(0.06, 0.5), b.at(0.94, 0.5)}, {0.3 * b.h(), 0.72 * b.h(), 0.3 * b.w()}, f.ink);
}

void exitLeft(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    arrow(c, QPolygonF{b.at(0.94, 0.5), b.at(0.06, 0.5)}, {0.3 * b.h(), 0.72 * b.h(), 0.3 * b.w()}, f.ink);
}

// ---- 5.8: lanes ----------------------------------------------------------------

// The lanes across the board; side leaves room at both edges for turns.
Lanes lanesOf(const Field &f, int count, double side = 0.06)
{
    // With side 0.16 the lanes share the stretch from 0.16 to 0.84 of the width, which is 0.68 in
    // all. side has to stay below 0.5, or the rectangle has no width left.
    const Frame b = inner(f);
    return {QRectF(b.at(side, 0.08), b.at(1 - side, 0.92)), count};
}

// Up the lane from the bottom, head at the top.
void ahead(Canvas &c, const Lanes &l, double lane)
{
    // The arrow's sizes come from the Lanes value and not from the caller, so straight, turning
    // and sprouting arrows drawn from one Lanes match each other.
    arrow(c, QPolygonF{{l.x(lane), l.area.bottom()}, {l.x(lane), l.area.top()}}, arrows::laneArrow(l),
          Ink::White);
}

void oncoming(Canvas &c, const Lanes &l, double lane)
{
    arrow(c, QPolygonF{{l.x(lane), l.area.top()}, {l.x(lane), l.area.bottom()}}, arrows::laneArrow(l),
          Ink::White);
}

// A turn out of a lane: up its middle, round a corner and off to the side
// (dir -1 left, +1 right) until the tip is reach from the lane's middle.
void turn(Canvas &c, const Lanes &l, double lane, int dir, double reach, double at = 0.42)
{
    // at is how far down the lane area the sideways run lies: 42 below the top for an area 100
    // high. The corner takes up r in both directions, so reach has to be greater than r; otherwise
    // the last line would run back towards the lane and the head would point the wrong way.
    const ArrowStyle style = arrows::laneArrow(l);
    const double x = l.x(lane), y = l.area.top() + at * l.area.height(), r = 0.9 * style.shaft;
    QPainterPath p;
    p.moveTo(x, l.area.bottom());
    p.lineTo(x, y + r);
    p.quadTo(x, y, x + dir * r, y);
    p.lineTo(x + dir * reach, y);
    arrowAlong(c, p, style, Ink::White);
}

// A lane that begins out of another (from) and runs up its own (to).
void sprout(Canvas &c, const Lanes &l, double from, double to)
{
    // The first control point lies straight above the start and the second straight below the end,
    // so the curve leaves and arrives vertically and joins the straight run without a kink. In an
    // area 100 high, measured from its top, the curve starts at 100, has its controls at 75 and
    // 60, and ends at 45.
    const double y0 = l.area.bottom(), y1 = l.area.top() + 0.45 * l.area.height();
    QPainterPath p;
    p.moveTo(l.x(from), y0);
    p.cubicTo(l.x(from), y0 - 0.25 * l.area.height(), l.x(to), y1 + 0.15 * l.area.height(), l.x(to), y1);
    p.lineTo(l.x(to), l.area.top());
    arrowAlong(c, p, arrows::laneArrow(l), Ink::White);
}

// A lane that ends by merging into another: its line bends into it and stops.
void merge(Canvas &c, const Lanes &l, double from, double into)
{
    // In an area 100 high, measured from its top, the line goes straight from 100 to 65, then
    // bends with controls at 45 and 50 and stops at 30 on the middle of the other lane. It arrives
    // vertically, so it runs into that lane's own arrow, which the callers draw first.
    const double y0 = l.area.bottom(), y1 = l.area.top() + 0.55 * l.area.height();
    QPainterPath p;
    p.moveTo(l.x(from), y0);
    p.lineTo(l.x(from), y1 + 0.1 * l.area.height());
    p.cubicTo(l.x(from), y1 - 0.1 * l.area.height(), l.x(into), y1 - 0.05 * l.area.height(), l.x(into),
              y1 - 0.25 * l.area.height());
    // This line has no head, so it can't go through arrowAlong. The stroker turns the centre line
    // into an outline that can be filled, as wide as the shafts of the neighbouring arrows; flat
    // caps end it exactly at the path's ends, and simplified() merges parts of the outline that
    // overlap.
    QPainterPathStroker s;
    s.setWidth(arrows::laneArrow(l).shaft);
    s.setCapStyle(Qt::FlatCap);
    c.fill(s.createStroke(p).simplified(), Ink::White);
}

void lanesLeftAheadRight(Canvas &c, const Field &f)
{
    const Lanes l = lanesOf(f, 3, 0.16);
    // The distance from the middle of the left lane to the board's inner edge, less a margin of
    // 1.5. For an inside 100 wide the lane's middle is at about 27.3, so reach is 25.8 and the tip
    // stops at 1.5. The lanes lie symmetrically, so the same reach brings the right-hand turn to
    // 98.5.
    const double reach = l.x(0) - inner(f).r.left() - 1.5;
    turn(c, l, 0, -1, reach);
    ahead(c, l, 1);
    turn(c, l, 2, +1, reach);
}

// One lane's arrow, ahead or to the left; the lane sits right of the middle
// so that the turn has room.
void laneAheadOrLeft(Canvas &c, const Field &f)
{
    // Only the area of the one-lane layout is kept: it covers 0.3 to 0.7 of the inside and is
    // moved right by 0.12 of the sign's full width. Both arrows are then drawn on lane 0 and share
    // one stem, the turn leaving it halfway up instead of at the default 0.42.
    const Lanes l{lanesOf(f, 1, 0.3).area.translated(0.12 * f.sign.width(), 0), 1};
    ahead(c, l, 0);
    turn(c, l, 0, -1, l.x(0) - inner(f).r.left() - 1.5, 0.5);
}

void laneBegins(Canvas &c, const Field &f)
{
    // Lanes are numbered from 0 at the left. The new lane 1 starts at the foot of lane 0, so the
    // two stems overlap at the bottom and part further up.
    const Lanes l = lanesOf(f, 2);
    ahead(c, l, 0);
    sprout(c, l, 0, 1);
}

void middleLaneBegins(Canvas &c, const Field &f)
{
    const Lanes l = lanesOf(f, 3);
    oncoming(c, l, 0);
    ahead(c, l, 2);
    // The middle lane grows out of lane 2, the one going our way. Lane 0 carries oncoming traffic,
    // so it can't be the source.
    sprout(c, l, 2, 1);
}

void laneEnds(Canvas &c, const Field &f)
{
    const Lanes l = lanesOf(f, 2);
    ahead(c, l, 0);
    merge(c, l, 1, 0);
}

void middleLaneEnds(Canvas &c, const Field &f)
{
    const Lanes l = lanesOf(f, 3);
    oncoming(c, l, 0);
    ahead(c, l, 2);
    // The lane that ends is 1 and the one that takes it in is 2, the lane going our way; swapping
    // the last two arguments would show the right-hand lane ending instead.
    merge(c, l, 1, 2);
}

void twoWayLanes(Canvas &c, const Field &f)
{
    const Lanes l = lanesOf(f, 2);
    oncoming(c, l, 0);
    ahead(c, l, 1);
}

void threeLanesTwoOurs(Canvas &c, const Field &f)
{
    const Lanes l = lanesOf(f, 3);
    oncoming(c, l, 0);
    ahead(c, l, 1);
    ahead(c, l, 2);
}

// ---- 5.9, 5.10: lanes for route vehicles ------------------------------------

// The letter of the route vehicles; on the shape layer where an end stripe crosses it.
void busLetter(Canvas &c, const QRectF &box, double cap, bool crossed = false)
{
    if (crossed) {
        texts::textUnder(c, box, QStringLiteral("А"), cap, Ink::White, Face::SansBold);
        return;
    }
    label(c, box, QStringLiteral("А"), cap, Qt::AlignCenter, Ink::White, Face::SansBold);
}

void busLane(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    // The line has a minimum width of 1.5, which takes over once the inside is narrower than about
    // 21.4, where 0.07 of the width would drop below it. The same kind of floor guards the other
    // thin lines that are sized by the board.
    bar(c, b.at(0.36, 0.0), b.at(0.36, 1.0), std::max(1.5, 0.07 * b.w()), Ink::White);
    // Letter heights are rounded to whole units: an inside 40 high gives 16.8, drawn as 17.
    busLetter(c, QRectF(b.at(0.42, 0.2), b.at(0.96, 0.8)), std::round(0.42 * b.h()));
}

// The general traffic one way, the route vehicles' lane beside it the other way.
void roadWithBusLane(Canvas &c, const Field &f, bool crossed)
{
    // crossed changes only how the letter is drawn; the line and both arrows are the same either
    // way. The right-hand column holds the letter down to 0.40 and the downward arrow from 0.46,
    // so they don't touch.
    const Frame b = inner(f);
    arrow(c, QPolygonF{b.at(0.30, 0.92), b.at(0.30, 0.08)}, {0.17 * b.w(), 0.42 * b.w(), 0.3 * b.w()}, f.ink);
    bar(c, b.at(0.58, 0.0), b.at(0.58, 1.0), std::max(1.5, 0.05 * b.w()), Ink::White);
    busLetter(c, QRectF(b.at(0.62, 0.06), b.at(0.96, 0.40)), std::round(0.24 * b.h()), crossed);
    arrow(c, QPolygonF{b.at(0.79, 0.46), b.at(0.79, 0.94)}, {0.09 * b.w(), 0.24 * b.w(), 0.18 * b.w()},
          f.ink);
}

// The same road across: its general traffic to the right (dir +1) or left,
// the route vehicles' lane on the far side of it... turned with the road.
void crossRoadWithBusLane(Canvas &c, const Field &f, int dir)
{
    const Frame b = inner(f);
    // General traffic going right keeps the route lane on its right: nearer to us.
    const double general = dir > 0 ? 0.32 : 0.68, bus = dir > 0 ? 0.80 : 0.20,
                 split = 0.56 + (dir > 0 ? 0 : -0.12);
    // The two directions are half-turns of one layout. For +1 the general arrow runs from 0.08 to
    // 0.92 at height 0.32, the line is at 0.56 and the route lane at 0.80; for -1 these become
    // 0.92 to 0.08, 0.68, 0.44 and 0.20. A value changed for one direction needs its counterpart,
    // 1 minus it, in the other.
    const double from = dir > 0 ? 0.08 : 0.92, to = 1 - from;
    arrow(c, QPolygonF{b.at(from, general), b.at(to, general)}, {0.17 * b.h(), 0.42 * b.h(), 0.3 * b.h()},
          f.ink);
    bar(c, b.at(0.0, split), b.at(1.0, split), std::max(1.5, 0.05 * b.h()), Ink::White);
    // The left edge of a letter box 0.34 wide: 0.06 to 0.40 for +1, and 0.60 to 0.94 for -1. Only
    // the box moves round with the layout; the letter itself stays upright.
    const double letterX = dir > 0 ? 0.06 : 0.60;
    busLetter(c, QRectF(b.at(letterX, bus - 0.17), b.at(letterX + 0.34, bus + 0.17)),
              std::round(0.24 * b.h()));
    // The route vehicles' arrow runs against the general one and stops short of the letter: from
    // 0.94 to 0.46 beside a letter ending at 0.40, or from 0.06 to 0.54 beside one starting at
    // 0.60.
    const double a0 = dir > 0 ? 0.94 : 0.06, a1 = dir > 0 ? 0.46 : 0.54;
    arrow(c, QPolygonF{b.at(a0, bus), b.at(a1, bus)}, {0.09 * b.h(), 0.24 * b.h(), 0.18 * b.h()}, f.ink);
}

void roadWithBusLaneOn(Canvas &c, const Field &f)
{
    roadWithBusLane(c, f, false);
}

void exitBusLaneRight(Canvas &c, const Field &f)
{
    crossRoadWithBusLane(c, f, +1);
}

void exitBusLaneLeft(Canvas &c, const Field &f)
{
    crossRoadWithBusLane(c, f, -1);
}

void roadWithBusLaneEnd(Canvas &c, const Field &f)
{
    // Passing true belongs with the stripe on the next line: the letter has to be on the shape
    // layer for the stripe to cross it.
    roadWithBusLane(c, f, true);
    endStripe(c, f.sign);
}

// ---- 5.11-5.15: U-turns, stops, parking ------------------------------------

// Up on the right, over the top and down on the left.
void uTurnIn(Canvas &c, const QRectF &box, Ink ink)
{
    const Frame b{box};
    QPainterPath p;
    p.moveTo(b.at(0.70, 1.0));
    p.lineTo(b.at(0.70, 0.42));
    // Both control points lie above the box at -0.06, but the curve doesn't reach them. Halfway
    // along, its height is (0.42 + 0.42 - 6 * 0.06) / 8 = 0.06, so the top of the centre line
    // stays inside, with room for half the shaft.
    p.cubicTo(b.at(0.70, -0.06), b.at(0.18, -0.06), b.at(0.18, 0.42));
    p.lineTo(b.at(0.18, 0.78));
    arrowAlong(c, p, {0.17 * b.w(), 0.5 * b.w(), 0.3 * b.w()}, ink);
}

void uTurn(Canvas &c, const Field &f)
{
    uTurnIn(c, f.box, f.ink);
}

void uTurnZone(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    // The arrow gets a square 6 narrower than the inside, starting 3 below its top, and the text
    // gets what is left. For an inside of 40 by 60 the square is 34, from 3 to 37, and the text
    // runs from 39 to 58. The inside must be more than 1 unit taller than it is wide, or the text
    // box has no height.
    const double side = b.w() - 6;
    uTurnIn(c, QRectF(b.x(0.5) - side / 2, b.r.top() + 3, side, side), f.ink);
    label(c, QRectF(b.r.left(), b.r.top() + side + 5, b.w(), b.r.bottom() - b.r.top() - side - 7),
          QStringLiteral("150 м"), 7);
}

void busStop(Canvas &c, const Field &f)
{
    icon(c, "mdi:bus", f.box, f.ink);
}

void tramStop(Canvas &c, const Field &f)
{
    icon(c, "mdi:tram", f.box, f.ink);
}

void taxiStand(Canvas &c, const Field &f)
{
    const Frame b{f.box};
    // The car takes the upper 62% and the word the lowest 30%, leaving a gap of 8% between them.
    icon(c, "mdi:car", QRectF(b.at(0.05, 0.0), b.at(0.95, 0.62)), f.ink);
    label(c, QRectF(b.at(0.0, 0.70), b.at(1.0, 1.0)), QStringLiteral("TAXI"), 7);
}

void parking(Canvas &c, const Field &f)
{
    label(c, f.box, QStringLiteral("P"), std::round(0.8 * f.box.height()), Qt::AlignCenter, Ink::White,
          Face::SansBold);
}

// ---- 5.16-5.19: crossings, dead ends -----------------------------------------

// A walker in profile striding to the right (mirrored: to the left), fitted
// to the height of box: the head and shoulders ahead of the hips, a long
// stride and the arms swinging, so that the way he goes shows at 1:1.
void walker(Canvas &c, const QRectF &box, bool mirrored)
{
    // The figure is laid out in units of 1/23 of the box height. Only the height sets the scale;
    // the width of the box matters just for its centre, so a narrow box doesn't squeeze the
    // figure.
    const double s = box.height() / 23;
    // The hips sit 1.2 units behind the centre, against the direction of walking. The figure
    // reaches 8.4 units forward and 5.6 back from them, so this brings it close to the middle of
    // the box.
    const QPointF hips(box.center().x() - (mirrored ? -1.2 : 1.2) * s, box.top() + 13.9 * s);
    // Figure coordinates start at the hips, with x forward and y down. Mirroring negates x alone,
    // so one set of points serves both directions.
    const auto at = [&](double x, double y) { return hips + QPointF(mirrored ? -x : x, y) * s; };
    // Points and width are both in figure units and scale together. The round caps add half the
    // width beyond the end points, which matters when fitting the feet. The polygon named line
    // hides the function line within this lambda.
    const auto limb = [&](std::initializer_list<QPointF> points, double width) {
        QPolygonF line;
        for (const QPointF &p : points)
            line << at(p.x(), p.y());
        polyline(c, line, width * s, Ink::Black, Qt::RoundCap);
    };
    c.fill(circle(at(4.2, -11.2), 2.4 * s), Ink::Black);              // head, well ahead
    limb({{3.0, -7.8}, {0, -1.0}}, 3.8);                              // body, leaning into the stride
    limb({{0.2, -1.0}, {3.6, 3.8}, {6.0, 8.8}, {8.4, 8.8}}, 2.6);     // front leg, toes forward
    limb({{-0.2, -1.0}, {-2.6, 4.0}, {-5.6, 7.6}, {-4.2, 8.8}}, 2.6); // back leg, heel up
    limb({{3.2, -6.8}, {5.6, -3.8}, {8.0, -3.2}}, 2.0);               // front arm, forward
    limb({{2.2, -6.8}, {-0.8, -3.6}, {-2.8, -1.2}}, 2.0);             // back arm, swung back
}

// The white triangle with the walker on the zebra; mirrored for the left-hand sign.
void crossing(Canvas &c, const Field &f, bool mirrored)
{
    const Frame b = inner(f);
    // 0.866 is about half the square root of 3, the height of an equilateral triangle with side 1.
    // For an inside 100 wide the side is 96 and the height about 83.1; the apex goes about 46.6
    // above the centre and the base about 36.6 below it.
    const double side = 0.96 * b.w(), h = side * 0.866;
    const QPointF apex(b.x(0.5), b.y(0.5) - h * 0.56);
    const QPolygonF tri{apex, apex + QPointF(side / 2, h), apex + QPointF(-side / 2, h)};
    const double r = 0.06 * side;
    // Shrinking by r and growing by the same r puts the straight edges back where they were and
    // changes only the corners. The two distances have to stay equal, or the triangle changes
    // size.
    c.fill(offsetConvex(insetConvex(tri, r), r), Ink::White);
    // Zebra stripes under the walker's feet.
    const double base = apex.y() + h - 0.1 * h, stripeH = 0.07 * h;
    for (int i = 0; i < 4; ++i) {
        // Four stripes 0.1 of the side wide start every 0.19, leaving gaps of 0.09. They run from
        // -0.33 to 0.34 about the middle, which is inside the triangle: at the top of the stripes
        // its half-width is still 0.415 of the side.
        const double x = apex.x() - 0.33 * side + i * 0.19 * side;
        c.fill(roundedRect(QRectF(x, base - stripeH, 0.1 * side, stripeH), 0), Ink::Black);
    }
    // The box ends at 0.80 of the triangle's height. The rounded strokes of the feet go slightly
    // below it, to about 0.827, just short of the stripes that begin at 0.83, so making the walker
    // taller would run his feet into the zebra.
    walker(c, QRectF(apex.x() - 0.22 * side, apex.y() + 0.17 * h, 0.44 * side, 0.63 * h), mirrored);
}

void crossingRight(Canvas &c, const Field &f)
{
    crossing(c, f, false);
}

void crossingLeft(Canvas &c, const Field &f)
{
    crossing(c, f, true);
}

// A flight of four steps, solid white under their edge, and the walker on
// it: going down from street level into the underpass, or up to the
// footbridge's deck. The left-hand variants are mirrored.
void stairsWalker(Canvas &c, const Field &f, bool down, bool mirrored)
{
    const Frame b{f.box};
    // All points of the stairs go through this lambda, so mirroring is done in one place by
    // replacing x with 1 - x.
    auto at = [&](double x, double y) { return b.at(mirrored ? 1 - x : x, y); };
    const double run = 0.15, rise = 0.15;
    QPolygonF mass;
    if (down) {
        double x = 0.30, y = 0.36;
        // The outline begins at the bottom left and follows the street at 0.36 to the head of the
        // stairs. Each pass of the loop then drops by rise and moves on by run, so after four
        // steps it stands at x 0.90, y 0.96, leaving a floor 0.04 thick to the right edge.
        mass << at(0.0, 1.0) << at(0.0, y) << at(x, y);
        for (int i = 0; i < 4; ++i) {
            y += rise;
            mass << at(x, y) << at(x + run, y);
            x += run;
        }
        mass << at(1.0, y) << at(1.0, 1.0);
    } else {
        // The rising flight uses steps of 0.2 by 0.2 of its own, not run and rise. Three passes
        // take it from (0.04, 1.0) to (0.64, 0.40), and the final x and y are where the deck
        // begins, so the deck follows when the steps are changed.
        double x = 0.04, y = 1.0;
        mass << at(0.0, 1.0);
        for (int i = 0; i < 3; ++i) {
            y -= 0.2;
            mass << at(x, y) << at(x + 0.2, y);
            x += 0.2;
        }
        mass << at(x, 1.0);
        // The deck, clear of the road under it.
        QPainterPath deck;
        // The deck is a slab 0.12 thick from the last step to the edge of the box, at heights 0.40
        // to 0.52. It is filled apart from the steps, whose outline goes straight down at x 0.64,
        // so the space beneath the deck stays open.
        deck.addPolygon(QPolygonF{at(x, y), at(1.0, y), at(1.0, y + 0.12), at(x, y + 0.12)});
        c.fill(deck, f.ink);
    }
    QPainterPath steps;
    steps.addPolygon(mass);
    steps.closeSubpath();
    c.fill(steps.simplified(), f.ink);
    // The walker's feet on a step, striding the way the flight goes; a thin
    // ring of the ground colour keeps him apart from the white steps.
    const double wx = down ? 0.32 : 0.2, wy = down ? 0.05 : 0.12, ww = 0.32, wh = 0.48;
    // Mirroring swaps the left and right corners: for the underpass 0.32 and 0.64 become 0.68 and
    // 0.36, a rectangle of negative width. normalized() turns it into 0.36 to 0.68 before the icon
    // is fitted.
    const QRectF walker = QRectF(at(wx, wy), at(wx + ww, wy + wh)).normalized();
    // Eight copies in the ground colour, 45 degrees apart and each moved by 0.9, make up the ring.
    // The distance is in canvas units, so the ring doesn't grow with the board. The walker in his
    // own ink must come after them, or they would cover him.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        icon(c, "mdi:walk", walker.translated(0.9 * std::cos(a), 0.9 * std::sin(a)), f.ground, mirrored);
    }
    icon(c, "mdi:walk", walker, f.ink, mirrored);
}

void underpassRight(Canvas &c, const Field &f)
{
    stairsWalker(c, f, true, false);
}

void underpassLeft(Canvas &c, const Field &f)
{
    stairsWalker(c, f, true, true);
}

void overpassRight(Canvas &c, const Field &f)
{
    stairsWalker(c, f, false, false);
}

void overpassLeft(Canvas &c, const Field &f)
{
    stairsWalker(c, f, false, true);
}

// The road is white, its closed end red. Ahead: the road itself ends; to
// a side: the road goes on, the side road off it is the dead end.
void deadEnd(Canvas &c, const Field &f, int side)
{
    const Frame b = inner(f);
    const double road = 0.26 * b.w(), cap = 0.13 * b.h();
    if (side == 0) {
        bar(c, b.at(0.5, 0.94), b.at(0.5, 0.30), road, Ink::White);
        // The 0.065 is half of the cap's thickness of 0.13, so the red bar covers 0.17 to 0.30 and
        // its lower edge meets the end of the road. If cap changes, this offset has to change with
        // it.
        bar(c, b.at(0.24, 0.30 - 0.065), b.at(0.76, 0.30 - 0.065), cap, Ink::Red);
        return;
    }
    const double main = side > 0 ? 0.34 : 0.66, end = side > 0 ? 0.80 : 0.20, y = 0.42;
    const double branch = 0.2 * b.w();
    bar(c, b.at(main, 0.96), b.at(main, 0.04), road, Ink::White);
    // The branch starts on the middle line of the main road, not at its edge, so no gap can show
    // between them.
    bar(c, b.at(main, y), b.at(end, y), branch, Ink::White);
    // The cap's middle is moved outwards by half its thickness so that it begins where the branch
    // stops. With an inside of 100 by 100 the right branch ends at 80 and the cap, 13 thick,
    // covers 80 to 93; on the left it covers 7 to 20. It is 32 long against a branch 20 wide, so
    // it stands out on both sides.
    const double x = b.x(end) + side * cap / 2;
    bar(c, {x, b.y(y) - 0.8 * branch}, {x, b.y(y) + 0.8 * branch}, cap, Ink::Red);
}

void deadEndAhead(Canvas &c, const Field &f)
{
    deadEnd(c, f, 0);
}

void deadEndRight(Canvas &c, const Field &f)
{
    deadEnd(c, f, +1);
}

void deadEndLeft(Canvas &c, const Field &f)
{
    deadEnd(c, f, -1);
}

// ---- 5.21-5.24: direction signs -----------------------------------------------

void advanceDirections(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    const double y = b.y(0.50), x = b.x(0.5);
    const ArrowStyle style{0.09 * b.w(), 0.22 * b.w(), 0.14 * b.w()};
    // The stem is thicker than the arrows and ends at the junction, where all three begin. The
    // arrow ahead starts 1 unit lower, inside the stem, so that the two overlap instead of merely
    // touching.
    bar(c, {x, b.y(1.0)}, {x, y}, 0.12 * b.w(), Ink::White);
    arrow(c, QPolygonF{{x, y + 1}, {x, b.y(0.15)}}, style, Ink::White);
    arrow(c, QPolygonF{{x, y}, {b.x(0.04), y}}, style, Ink::White);
    arrow(c, QPolygonF{{x, y}, {b.x(0.96), y}}, style, Ink::White);
    label(c, QRectF(b.at(0.0, 0.01), b.at(1.0, 0.13)), QStringLiteral("Москва"), 8);
    label(c, QRectF(b.at(0.04, 0.56), b.at(0.46, 0.68)), QStringLiteral("Тверь"), 8,
          Qt::AlignLeft | Qt::AlignVCenter);
    label(c, QRectF(b.at(0.54, 0.56), b.at(0.96, 0.68)), QStringLiteral("Клин"), 8,
          Qt::AlignRight | Qt::AlignVCenter);
}

void advanceDirection(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    label(c, QRectF(b.at(0.0, 0.04), b.at(1.0, 0.30)), QStringLiteral("Клин"), 8);
    QPainterPath p;
    p.moveTo(b.at(0.36, 1.0));
    p.lineTo(b.at(0.36, 0.66));
    // The control point is the corner the two straight parts would meet in, so the bend leaves the
    // upright and joins the level run without a kink.
    p.quadTo(b.at(0.36, 0.50), b.at(0.56, 0.50));
    p.lineTo(b.at(0.94, 0.50));
    arrowAlong(c, p, {0.13 * b.w(), 0.34 * b.w(), 0.24 * b.w()}, Ink::White);
}

// Turning left where it is forbidden: ahead, then round the block by three
// right turns and straight over the crossing.
void trafficScheme(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    const double road = std::max(1.5, 0.05 * b.w());
    bar(c, b.at(0.45, 0.97), b.at(0.45, 0.03), road, Ink::White);
    bar(c, b.at(0.03, 0.62), b.at(0.97, 0.62), road, Ink::White);
    // The order of the points is the order of travel, since the head goes on the last one. The
    // route crosses (0.45, 0.62) twice, once going up and once going left at the end. Its corners
    // use the same 0.45 and 0.62 as the two roads above, so a road and the route must be moved
    // together.
    QPainterPath route =
        line({b.at(0.45, 0.97), b.at(0.45, 0.2), b.at(0.82, 0.2), b.at(0.82, 0.62), b.at(0.05, 0.62)});
    arrowAlong(c, route, {0.09 * b.w(), 0.22 * b.w(), 0.15 * b.w()}, Ink::White);
}

void directionRows(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    // All three sizes depend on the height alone, so the upright arrow of the first row and the
    // level one of the second look alike although the board's sides differ.
    const ArrowStyle style{0.06 * b.h() * 1.6, 0.2 * b.h(), 0.16 * b.h()};
    const double cap = 9;
    // Row 1: ahead.
    arrow(c, QPolygonF{b.at(0.07, 0.46), b.at(0.07, 0.06)}, style, Ink::White);
    label(c, QRectF(b.at(0.15, 0.04), b.at(0.80, 0.46)), QStringLiteral("Москва"), cap,
          Qt::AlignLeft | Qt::AlignVCenter);
    label(c, QRectF(b.at(0.80, 0.04), b.at(0.97, 0.46)), QStringLiteral("75"), cap,
          Qt::AlignRight | Qt::AlignVCenter);
    bar(c, b.at(0.0, 0.5), b.at(1.0, 0.5), 1.0, Ink::White);
    // Row 2: to the right.
    arrow(c, QPolygonF{b.at(0.02, 0.75), b.at(0.12, 0.75)}, style, Ink::White);
    label(c, QRectF(b.at(0.15, 0.54), b.at(0.80, 0.96)), QStringLiteral("Клин"), cap,
          Qt::AlignLeft | Qt::AlignVCenter);
    label(c, QRectF(b.at(0.80, 0.54), b.at(0.97, 0.96)), QStringLiteral("12"), cap,
          Qt::AlignRight | Qt::AlignVCenter);
}

void pointedName(Canvas &c, const Field &f)
{
    label(c, f.box, QStringLiteral("Тверь 23"), 9);
}

// ---- 5.25-5.30: settlements, names, distances, route numbers -------------------

void placeName(Canvas &c, const Field &f)
{
    // The ink comes from the field because one drawing serves both the white board of tile 160 and
    // the blue one of tile 162. The same holds for placeNameEnd on tiles 161 and 163.
    label(c, f.sign, QStringLiteral("Тверь"), 7, Qt::AlignCenter, f.ink);
}

// The stripe crosses the name out, so both go on the shape layer, stripe last.
void placeNameEnd(Canvas &c, const Field &f)
{
    texts::textUnder(c, f.sign, QStringLiteral("Тверь"), 7, f.ink);
    endStripe(c, f.sign);
}

void objectName(Canvas &c, const Field &f)
{
    label(c, f.sign, QStringLiteral("р. Волга"), 8);
}

void distances(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    const char *names[] = {"Клин", "Тверь", "Торжок"};
    const char *km[] = {"12", "98", "156"};
    // Each row takes a third of the height with a tenth of that third free above and below: the
    // first runs from 0.033 to 0.30. Name and number share one rectangle and are only pushed to
    // opposite edges, so a long name could run into its number. The two arrays are matched by
    // index, and the count of 3 has to follow them.
    for (int i = 0; i < 3; ++i) {
        const QRectF row(b.at(0.06, (i + 0.1) / 3.0), b.at(0.94, (i + 0.9) / 3.0));
        label(c, row, QString::fromUtf8(names[i]), 8, Qt::AlignLeft | Qt::AlignVCenter);
        label(c, row, QString::fromUtf8(km[i]), 8, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void kilometre(Canvas &c, const Field &f)
{
    label(c, f.sign, QStringLiteral("35"), 7);
}

void routeNumber(Canvas &c, const Field &f)
{
    label(c, f.sign, QStringLiteral("М10"), 9);
}

void routeAndDirection(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    const QRectF plate(b.at(0.04, 0.12), b.at(0.52, 0.88));
    // This is the same board object that forms the whole of tile 164, drawn small on the blue one,
    // so a change to its colours shows on both signs.
    kRedBoard.draw(c, plate);
    label(c, plate, QStringLiteral("М10"), 7);
    arrow(c, QPolygonF{b.at(0.58, 0.5), b.at(0.96, 0.5)}, {0.24 * b.h(), 0.62 * b.h(), 0.42 * b.h()},
          Ink::White);
}

// ---- 5.31-5.34: trucks, detours, stop line -----------------------------------

void truckAnd(Canvas &c, const Field &f, int dir)
{
    const Frame b = inner(f);
    // The arrow ahead stands upright under the truck, so it has its own layout. The truck is
    // mirrored here as it is for the left turn; only the right turn shows it unmirrored.
    if (dir == 0) {
        icon(c, "mdi:truck", QRectF(b.at(0.12, 0.06), b.at(0.88, 0.42)), Ink::White, true);
        arrow(c, QPolygonF{b.at(0.5, 0.96), b.at(0.5, 0.48)}, {0.14 * b.w(), 0.36 * b.w(), 0.22 * b.w()},
              Ink::White);
        return;
    }
    icon(c, "mdi:truck", QRectF(b.at(0.12, 0.06), b.at(0.88, 0.42)), Ink::White, dir < 0);
    const double from = dir > 0 ? 0.1 : 0.9, to = 1 - from;
    arrow(c, QPolygonF{b.at(from, 0.72), b.at(to, 0.72)}, {0.14 * b.w(), 0.36 * b.w(), 0.22 * b.w()},
          Ink::White);
}

void truckAhead(Canvas &c, const Field &f)
{
    truckAnd(c, f, 0);
}

void truckRight(Canvas &c, const Field &f)
{
    truckAnd(c, f, +1);
}

void truckLeft(Canvas &c, const Field &f)
{
    truckAnd(c, f, -1);
}

// The closed stretch between two crossings, the way round it by the side streets.
void detourScheme(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    const double road = std::max(1.5, 0.05 * b.h());
    bar(c, b.at(0.4, 0.97), b.at(0.4, 0.03), road, Ink::White);
    bar(c, b.at(0.03, 0.75), b.at(0.97, 0.75), road, Ink::White);
    bar(c, b.at(0.03, 0.22), b.at(0.97, 0.22), road, Ink::White);
    bar(c, b.at(0.75, 0.03), b.at(0.75, 0.97), road, Ink::White);
    // No entry on the closed stretch.
    const QPointF mid = b.at(0.4, 0.485);
    const double r = 0.13 * b.h();
    c.fill(circle(mid, r), Ink::Red);
    bar(c, mid - QPointF(0.65 * r, 0), mid + QPointF(0.65 * r, 0), 0.4 * r, Ink::White);
    // The route follows the roads already drawn, turning at their crossings, and leaves the
    // stretch of x 0.4 between 0.75 and 0.22 free. If a road is moved, the matching points here
    // must move too.
    QPainterPath route = line({b.at(0.4, 0.98), b.at(0.4, 0.75), b.at(0.75, 0.75), b.at(0.75, 0.22),
                               b.at(0.4, 0.22), b.at(0.4, 0.02)});
    arrowAlong(c, route, {0.07 * b.w(), 0.2 * b.h() * 1.1, 0.14 * b.h()}, Ink::White);
}

void detourArrow(Canvas &c, const Field &f, int dir)
{
    const Frame b = inner(f);
    // These sizes serve only the sideways arrows, whose third size follows the board's width. The
    // arrow ahead has sizes of its own, all taken from the height.
    const ArrowStyle style{0.22 * b.h(), 0.64 * b.h(), 0.22 * b.w()};
    if (dir == 0) {
        arrow(c, QPolygonF{b.at(0.5, 0.96), b.at(0.5, 0.04)}, {0.22 * b.h(), 0.6 * b.h(), 0.42 * b.h()},
              Ink::White);
        return;
    }
    const double from = dir > 0 ? 0.06 : 0.94;
    arrow(c, QPolygonF{b.at(from, 0.5), b.at(1 - from, 0.5)}, style, Ink::White);
}

void detourRight(Canvas &c, const Field &f)
{
    detourArrow(c, f, +1);
}

void detourLeft(Canvas &c, const Field &f)
{
    detourArrow(c, f, -1);
}

void detourAhead(Canvas &c, const Field &f)
{
    detourArrow(c, f, 0);
}

void stopLine(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    label(c, QRectF(b.at(0.0, 0.04), b.at(1.0, 0.34)), QStringLiteral("СТОП"), 7);
    bar(c, b.at(0.08, 0.48), b.at(0.92, 0.48), 0.09 * b.h(), Ink::White);
    // Two dashes 0.12 long with a gap of 0.08 lead down from the line, ending at 0.92.
    for (double y : {0.60, 0.80})
        bar(c, b.at(0.5, y), b.at(0.5, y + 0.12), 0.07 * b.w(), Ink::White);
}

// ---- 5.35-5.40: reversible lanes, carriageway change, residential zone -------

void reversible(Canvas &c, const Field &f)
{
    const Frame b{f.box};
    const ArrowStyle style{0.16 * b.w(), 0.42 * b.w(), 0.3 * b.w()};
    // Traffic keeps to the right, so the left arrow points down, towards us, and the right one up.
    arrow(c, QPolygonF{b.at(0.3, 0.0), b.at(0.3, 1.0)}, style, f.ink);
    arrow(c, QPolygonF{b.at(0.7, 1.0), b.at(0.7, 0.0)}, style, f.ink);
}

void reversibleEnd(Canvas &c, const Field &f)
{
    reversible(c, f);
    endStripe(c, f.sign);
}

void reversibleExit(Canvas &c, const Field &f)
{
    const Frame b{f.box};
    const ArrowStyle style{0.14 * b.h(), 0.36 * b.h(), 0.26 * b.h()};
    // The stem stops at 0.56, a little below the middle line of the lower arrow at 0.5. That
    // arrow's shaft is 0.14 of the height, so it reaches down to 0.57 and the two join without a
    // gap.
    bar(c, b.at(0.5, 1.02), b.at(0.5, 0.56), 0.2 * b.w(), f.ink);
    arrow(c, QPolygonF{b.at(1.0, 0.14), b.at(0.0, 0.14)}, style, f.ink);
    arrow(c, QPolygonF{b.at(0.0, 0.5), b.at(1.0, 0.5)}, style, f.ink);
}

// Over to the other carriageway round a closed stretch, or back (dir -1 left, +1 right).
void changeCarriageway(Canvas &c, const Field &f, int dir)
{
    const Frame b = inner(f);
    // For -1 the way leads from 0.72 to 0.28, for +1 from 0.28 to 0.72. Everything below is
    // written with from and to, so the one choice mirrors the whole drawing.
    const double from = dir < 0 ? 0.72 : 0.28, to = 1 - from;
    const double median = std::max(1.2, 0.05 * b.w());
    bar(c, b.at(0.5, 1.0), b.at(0.5, 0.68), median, Ink::White);
    bar(c, b.at(0.5, 0.30), b.at(0.5, 0.0), median, Ink::White);
    QPainterPath p;
    p.moveTo(b.at(from, 1.0));
    p.lineTo(b.at(from, 0.70));
    // The control points lie above the start and below the end, so the bend joins both straight
    // parts smoothly. Its middle falls on (0.5, 0.5), inside the gap that the median leaves
    // between 0.68 and 0.30; shifting either the bend or the gap alone could make the arrow cut
    // through the median.
    p.cubicTo(b.at(from, 0.50), b.at(to, 0.50), b.at(to, 0.30));
    p.lineTo(b.at(to, 0.02));
    arrowAlong(c, p, {0.13 * b.w(), 0.34 * b.w(), 0.22 * b.w()}, Ink::White);
}

void toLeftCarriageway(Canvas &c, const Field &f)
{
    changeCarriageway(c, f, -1);
}

void backToRightCarriageway(Canvas &c, const Field &f)
{
    changeCarriageway(c, f, +1);
}

void residentialZone(Canvas &c, const Field &f)
{
    const Frame b = inner(f);
    vehicles::car(c, QRectF(b.at(0.04, 0.06), b.at(0.48, 0.44)), Ink::White);
    icon(c, "mdi:home", QRectF(b.at(0.56, 0.02), b.at(0.96, 0.50)), Ink::White);
    icon(c, "mdi:human-male", QRectF(b.at(0.10, 0.50), b.at(0.40, 0.98)), Ink::White);
    icon(c, "mdi:human-child", QRectF(b.at(0.56, 0.62), b.at(0.78, 0.98)), Ink::White);
    // A ball beside the child: it covers 0.83 to 0.93 of the width, clear of the child's box,
    // which ends at 0.78.
    c.fill(circle(b.at(0.88, 0.88), 0.05 * b.w()), Ink::White);
}

void residentialZoneEnd(Canvas &c, const Field &f)
{
    residentialZone(c, f);
    endStripe(c, f.sign);
}

// clang-format off
const Row kRows[] = {
//   tile  shape               pictogram               text
    {118,  shape::greenBoard,  motorway},              // 5.1
    {119,  shape::greenBoard,  motorwayEnd},           // 5.2
    {120,  shape::greenBoard,  carRoad},               // 5.3
    {121,  shape::greenBoard,  carRoadEnd},            // 5.4
    {122,  shape::blueBoard,   oneWay},                // 5.5
    {123,  shape::blueBoard,   oneWayEnd},             // 5.6
    {124,  shape::blueBoard,   exitRight},             // 5.7.1
    {125,  shape::blueBoard,   exitLeft},              // 5.7.2
    {126,  shape::blueBoard,   lanesLeftAheadRight},   // 5.8.1
    {127,  shape::blueBoard,   laneAheadOrLeft},       // 5.8.2
    {128,  shape::blueBoard,   laneBegins},            // 5.8.3
    {129,  shape::blueBoard,   middleLaneBegins},      // 5.8.4
    {130,  shape::blueBoard,   laneEnds},              // 5.8.5
    {131,  shape::blueBoard,   middleLaneEnds},        // 5.8.6
    {132,  shape::blueBoard,   twoWayLanes},           // 5.8.7
    {133,  shape::blueBoard,   threeLanesTwoOurs},     // 5.8.8
    {134,  shape::blueBoard,   busLane},               // 5.9
    {135,  shape::blueBoard,   roadWithBusLaneOn},     // 5.10.1
    {136,  shape::blueBoard,   exitBusLaneRight},      // 5.10.2
    {137,  shape::blueBoard,   exitBusLaneLeft},       // 5.10.3
    {138,  shape::blueBoard,   roadWithBusLaneEnd},    // 5.10.4
    {139,  shape::blueBoard,   uTurn},                 // 5.11.1
    {140,  shape::blueBoard,   uTurnZone},             // 5.11.2
    {141,  shape::blueBoard,   busStop},               // 5.12
    {142,  shape::blueBoard,   tramStop},              // 5.13
    {143,  shape::blueBoard,   taxiStand},             // 5.14
    {144,  shape::blueBoard,   parking},               // 5.15
    {145,  shape::blueBoard,   crossingRight},         // 5.16
    {146,  shape::blueBoard,   crossingLeft},          // 5.16
    {147,  shape::blueBoard,   underpassRight},        // 5.17
    {148,  shape::blueBoard,   underpassLeft},         // 5.17
    {149,  shape::blueBoard,   overpassRight},         // 5.18
    {150,  shape::blueBoard,   overpassLeft},          // 5.18
    {151,  shape::blueBoard,   nullptr,                "50"},  // 5.20
    {152,  shape::blueBoard,   deadEndAhead},          // 5.19
    {153,  shape::blueBoard,   deadEndRight},          // 5.19
    {154,  shape::blueBoard,   deadEndLeft},           // 5.19
    {155,  shape::blueBoard,   advanceDirections},     // 5.21
    {156,  shape::blueBoard,   advanceDirection},      // 5.21
    {157,  shape::blueBoard,   trafficScheme},         // 5.22
    {158,  shape::blueBoard,   directionRows},         // 5.23
    {159,  kPointsRight,       pointedName},           // 5.24
    {160,  shape::whiteBoard,  placeName},             // 5.25
    {161,  shape::whiteBoard,  placeNameEnd},          // 5.26
    {162,  shape::blueBoard,   placeName},             // 5.25
    {163,  shape::blueBoard,   placeNameEnd},          // 5.26
    {164,  kRedBoard,          routeNumber},           // 5.30
    {165,  shape::blueBoard,   kilometre},             // 5.29
    {166,  shape::blueBoard,   distances},             // 5.28
    {167,  shape::blueBoard,   objectName},            // 5.27
    {168,  shape::blueBoard,   routeAndDirection},     // 5.30
    {169,  shape::blueBoard,   truckAhead},            // 5.31
    {170,  shape::blueBoard,   truckRight},            // 5.31
    {171,  shape::blueBoard,   truckLeft},             // 5.31
    {172,  shape::blueBoard,   detourScheme},          // 5.32
    {173,  shape::blueBoard,   detourRight},           // 5.33
    {174,  shape::blueBoard,   detourLeft},            // 5.33
    {175,  shape::blueBoard,   detourAhead},           // 5.33
    {176,  shape::blueBoard,   stopLine},              // 5.34
    {177,  shape::blueBoard,   toLeftCarriageway},     // 5.38
    {178,  shape::blueBoard,   backToRightCarriageway},// 5.38
    {179,  shape::blueBoard,   reversible},            // 5.35
    {180,  shape::blueBoard,   reversibleEnd},         // 5.36
    {181,  shape::blueBoard,   reversibleExit},        // 5.37
    {182,  shape::blueBoard,   residentialZone},       // 5.39
    {183,  shape::blueBoard,   residentialZoneEnd},    // 5.40
};
// clang-format on

} // namespace

// The rows reach the rest of the program only through this specialization, as the table itself is
// local to this source. The span points at an array with static lifetime, so it stays valid after
// the call, and it takes its length from the array, so a new row needs no count changed. Tile 151
// has a null drawing and only a text, so whoever walks the rows must check the pointer before
// calling it.
template <> std::span<const Row> rowsOf<5>()
{
    return kRows;
}

} // namespace signgen

// Section 7: the plates of additional information, tiles 184-233. White
// plates with a thin black edge, most 39 x 20, under the signs they qualify.

#include "core/geometry.h"
#include "core/rows.h"
#include "drawings/arrows.h"
#include "drawings/symbols.h"
#include "drawings/texts.h"
#include "drawings/vehicles.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <tuple>

namespace signgen {
namespace {

using namespace arrows;
using namespace symbols;
using namespace texts;
using namespace vehicles;

// Cap heights: the main text of a plate, and the smallest that still reads.
constexpr double kCap = 9;
constexpr double kSmallCap = 6;

// A distance or a figure alone on the plate.
void figureOnly(Canvas &c, const Field &f)
{
    words(c, f.sign, f.text, kCap);
}

// A horizontal arrow with the text beside it, the arrow on the side it
// points to.
void distanceAside(Canvas &c, const Field &f, bool right)
{
    const QRectF s = f.sign;
    const double tw = wordsWidth(f.text, 7), arrowLength = 10, gap = 2;
    const double left = s.center().x() - (tw + gap + arrowLength) / 2;
    const double y = s.center().y();
    if (right) {
        words(c, QRectF(left, s.top(), tw, s.height()), f.text, 7, Ink::Black,
              Qt::AlignLeft | Qt::AlignVCenter);
        arrowTo(c, {left + tw + gap, y}, {left + tw + gap + arrowLength, y}, 2.2, 7, 4.5, Ink::Black);
    } else {
        arrowTo(c, {left + arrowLength, y}, {left, y}, 2.2, 7, 4.5, Ink::Black);
        words(c, QRectF(left + arrowLength + gap, s.top(), tw, s.height()), f.text, 7, Ink::Black,
              Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void distanceRight(Canvas &c, const Field &f)
{
    distanceAside(c, f, true);
}

void distanceLeft(Canvas &c, const Field &f)
{
    distanceAside(c, f, false);
}

// The distance from give way to the stop sign at the junction: the stop
// octagon above, the distance below. The octagon takes all the height the
// distance leaves, so that its word gets a size that reads.
void distanceToStop(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double d = 25;
    const QRectF octagon(s.center().x() - d / 2, s.top() + 2, d, d);
    const Field stop = shape::stop.draw(c, octagon);
    wordsAt(c, stop.caption, QStringLiteral("STOP"), Face::NarrowBold, 9, Ink::White);
    wordsAt(c, QRectF(s.left(), octagon.bottom(), s.width(), s.bottom() - 1 - octagon.bottom()), f.text,
            Face::NarrowBold, 10);
}

// The length of the zone between up-and-down arrows.
void zoneLength(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double tw = wordsWidth(f.text, 7.5);
    const double top = s.top() + 3.5, bottom = s.bottom() - 3.5;
    const double x0 = s.center().x() - tw / 2 - 4.5, x1 = s.center().x() + tw / 2 + 4.5;
    arrowBoth(c, {x0, bottom}, {x0, top}, 1.5, 5, 3.5, Ink::Black);
    arrowBoth(c, {x1, bottom}, {x1, top}, 1.5, 5, 3.5, Ink::Black);
    words(c, s, f.text, 7.5);
}

// The upright plates of the stopping and parking bans: where the zone
// starts (up, with its length), where it ends (down), and inside it (both).
void zoneStarts(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double x = s.center().x();
    arrowTo(c, {x, s.top() + 25}, {x, s.top() + 3}, 2.6, 9, 7, Ink::Black);
    wordsAt(c, QRectF(s.left(), s.top() + 25.5, s.width(), 9), f.text, Face::NarrowBold, 10);
}

void zoneEnds(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double x = s.center().x();
    arrowTo(c, {x, s.top() + 3}, {x, s.bottom() - 3}, 2.6, 9, 7, Ink::Black);
}

void zoneGoesOn(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double x = s.center().x();
    arrowBoth(c, {x, s.top() + 3}, {x, s.bottom() - 3}, 2.6, 9, 7, Ink::Black);
}

// Along a facade: the zone's length over the arrow of its direction.
void alongFacade(Canvas &c, const Field &f, bool bothWays)
{
    const QRectF s = f.sign;
    words(c, QRectF(s.left(), s.top() + 2, s.width(), 8), f.text, 7);
    const QPointF a(s.right() - 5, s.top() + 14.5), b(s.left() + 5, s.top() + 14.5);
    if (bothWays)
        arrowBoth(c, a, b, 1.8, 6.5, 5, Ink::Black);
    else
        arrowTo(c, a, b, 1.8, 6.5, 5, Ink::Black);
}

void facadeLeft(Canvas &c, const Field &f)
{
    alongFacade(c, f, false);
}

void facadeBoth(Canvas &c, const Field &f)
{
    alongFacade(c, f, true);
}

// The directions in which the sign applies.
void directionRight(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    arrowTo(c, {s.left() + 6, s.center().y()}, {s.right() - 5, s.center().y()}, 3, 9, 7, Ink::Black);
}

void directionLeft(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    arrowTo(c, {s.right() - 6, s.center().y()}, {s.left() + 5, s.center().y()}, 3, 9, 7, Ink::Black);
}

void directionBoth(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    arrowBoth(c, {s.left() + 5, s.center().y()}, {s.right() - 5, s.center().y()}, 3, 9, 7, Ink::Black);
}

// The kinds of vehicle, in side view, facing left.
QRectF vehicleBox(const Field &f, double width = 29, double height = 14)
{
    return centred(f.sign.center(), width, height);
}

void lorryKind(Canvas &c, const Field &f)
{
    lorry(c, vehicleBox(f, 30, 15), Ink::Black);
}

void trailerKind(Canvas &c, const Field &f)
{
    carWithTrailer(c, vehicleBox(f, 33, 13), Ink::Black);
}

void carKind(Canvas &c, const Field &f)
{
    car(c, vehicleBox(f, 28, 13), Ink::Black);
}

void busKind(Canvas &c, const Field &f)
{
    bus(c, vehicleBox(f, 30, 14), Ink::Black);
}

void tractorKind(Canvas &c, const Field &f)
{
    tractor(c, vehicleBox(f, 24, 15), Ink::Black);
}

void motorcycleKind(Canvas &c, const Field &f)
{
    motorcycle(c, vehicleBox(f, 26, 14), Ink::Black);
}

void bicycleKind(Canvas &c, const Field &f)
{
    bicycle(c, vehicleBox(f, 26, 15), Ink::Black);
}

// The orange plate that vehicles with dangerous goods carry.
void dangerousGoods(Canvas &c, const Field &f)
{
    const QRectF plate = centred(f.sign.center(), 25, 12);
    c.fill(roundedRect(plate, 0.8), Ink::Black);
    c.fill(roundedRect(plate.adjusted(1.4, 1.4, -1.4, -1.4), 0.4), Ink::Orange);
}

void holidays(Canvas &c, const Field &f)
{
    holidayFlag(c, vehicleBox(f, 13, 15), Ink::Black);
}

void workingDays(Canvas &c, const Field &f)
{
    hammers(c, vehicleBox(f, 15, 15), Ink::Black);
}

void smallText(Canvas &c, const Field &f)
{
    wordsIn(c, f.box, f.text, 7);
}

// The hours across the whole plate, at the largest size that fits them
// unsqueezed.
void hours(Canvas &c, const Field &f)
{
    wordsAt(c, f.sign, f.text, Face::NarrowBold, 9);
}

// Two periods, one above the other, their baselines on whole rows with a
// clear row between each line and the edge.
void twoPeriods(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const QString text = f.text;
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    const Qt::Alignment align = Qt::AlignHCenter | Qt::AlignBottom;
    wordsAt(c, QRectF(s.left(), s.top(), s.width(), 9), text.left(nl), Face::SansBold, 9, Ink::Black, align);
    wordsAt(c, QRectF(s.left(), s.top(), s.width(), 18), text.mid(nl + 1), Face::SansBold, 9, Ink::Black,
            align);
}

// A day pictogram on the left, the hours beside it.
void daysAndHours(Canvas &c, const Field &f, void (*days)(Canvas &, const QRectF &, Ink))
{
    const QRectF s = f.sign;
    days(c, QRectF(s.left() + 2.5, s.center().y() - 5, 8, 10), Ink::Black);
    wordsAt(c, QRectF(s.left() + 11, s.top(), s.width() - 12.5, s.height()), f.text, Face::SansBold, 11);
}

void workingHours(Canvas &c, const Field &f)
{
    daysAndHours(c, f, hammers);
}

void holidayHours(Canvas &c, const Field &f)
{
    daysAndHours(c, f, holidayFlag);
}

// Parking: the kerb as a thick line, the carriageway below it.
constexpr double kKerb = 1.8;

void kerb(Canvas &c, const QRectF &s, double y)
{
    bar(c, {s.left() + 1, y}, {s.right() - 1, y}, kKerb, Ink::Black);
}

// In front view: the carriageway at the bottom, the pavement a step higher
// on one side.
void pavement(Canvas &c, const QRectF &s, double stepX, bool onRight, double road, double top)
{
    const double line = 1.5;
    QPainterPath ground;
    if (onRight) {
        ground.addPolygon(QPolygonF{{s.left() + 1, road},
                                    {stepX, road},
                                    {stepX, top},
                                    {s.right() - 1, top},
                                    {s.right() - 1, top + line},
                                    {stepX + line, top + line},
                                    {stepX + line, road + line},
                                    {s.left() + 1, road + line}});
    } else {
        ground.addPolygon(QPolygonF{{s.right() - 1, road},
                                    {stepX, road},
                                    {stepX, top},
                                    {s.left() + 1, top},
                                    {s.left() + 1, top + line},
                                    {stepX - line, top + line},
                                    {stepX - line, road + line},
                                    {s.right() - 1, road + line}});
    }
    ground.closeSubpath();
    c.fill(ground, Ink::Black);
}

// Every vehicle on the carriageway, along the pavement.
void onCarriageway(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    pavement(c, s, s.left() + 25, true, s.bottom() - 3.5, s.top() + 9);
    carFront(c, QRectF(s.left() + 7, s.top() + 5, 15, s.bottom() - 3.5 - s.top() - 5), 0, Ink::Black);
}

// Wholly on the pavement, along it.
void onPavement(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double top = s.top() + 13.5;
    pavement(c, s, s.left() + 9, false, s.bottom() - 3, top);
    carFront(c, QRectF(s.left() + 14.5, s.top() + 2.5, 15, top - s.top() - 2.5), 0, Ink::Black);
}

// Along the pavement, the right wheels on it.
void halfOnPavement(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double road = s.bottom() - 3, top = s.top() + 12.5, step = s.left() + 23;
    pavement(c, s, step, true, road, top);
    const double width = 16;
    const double angle = std::atan2(road - top, width - 2) * 180 / std::numbers::pi;
    carFront(c, QRectF(step - 11, road - 11, width, 11), angle, Ink::Black);
}

// Seen from above: a row of cars at an angle to the kerb (90: across it,
// nose to the kerb; 0: along it), wholly beyond the kerb on the pavement or
// with their near wheels on the carriageway.
void fromAbove(Canvas &c, const Field &f, double angle, bool wholly)
{
    const QRectF s = f.sign;
    const double length = angle == 0 ? 14 : angle == 90 ? 9.5 : 10, width = angle == 0 ? 6 : 5.5;
    const double kerbY = wholly ? s.bottom() - 5.5 : s.center().y();
    kerb(c, s, kerbY);
    const double a = angle * std::numbers::pi / 180;
    const double reach = length / 2 * std::sin(a) + width / 2 * std::cos(a);
    const double cy = wholly ? kerbY - kKerb / 2 - 1 - reach : kerbY;
    const int count = angle == 0 ? 2 : 3;
    const double step = angle == 0 ? 16 : angle == 90 ? 10 : 11;
    for (int i = 0; i < count; ++i) {
        const double cx = s.center().x() + step * (i - (count - 1) / 2.0);
        carFromAbove(c, {cx, cy}, length, width, angle, Ink::Black, Ink::White);
    }
}

void acrossWholly(Canvas &c, const Field &f)
{
    fromAbove(c, f, 90, true);
}

void acrossHalf(Canvas &c, const Field &f)
{
    fromAbove(c, f, 90, false);
}

void slantWholly(Canvas &c, const Field &f)
{
    fromAbove(c, f, 60, true);
}

void slantHalf(Canvas &c, const Field &f)
{
    fromAbove(c, f, 60, false);
}

void alongWholly(Canvas &c, const Field &f)
{
    fromAbove(c, f, 0, true);
}

void alongHalf(Canvas &c, const Field &f)
{
    fromAbove(c, f, 0, false);
}

// A car whose exhaust is struck out: parked with the engine off. The smoke
// is an outlined cloud rising off the tailpipe, not a solid mass at bumper
// height, which with the stroke through it read as something in tow.
void engineOff(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    car(c, QRectF(s.left() + 2, s.top() + 6.5, 19, 10), Ink::Black);
    const std::tuple<double, double, double> puffs[] = {
        {25.0, 12.6, 2.6}, {29.2, 9.0, 3.6}, {34.0, 11.2, 3.0}};
    QPainterPath outer, inner;
    for (const auto &[x, y, r] : puffs) {
        outer = outer.united(circle({s.left() + x, s.top() + y}, r));
        inner = inner.united(circle({s.left() + x, s.top() + y}, r - 1.4));
    }
    c.fill(outer, Ink::Black);
    c.fill(inner, Ink::White);
    const QPointF from(s.left() + 23, s.top() + 3), to(s.left() + 37, s.top() + 17);
    bar(c, from, to, 1.7, Ink::Black);
}

// Banknotes and a coin: the service costs money.
void paid(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    icon(c, "mdi:cash-multiple", QRectF(s.left() + 4, s.top() + 3.5, 20, 14), Ink::Black);
    const QPointF centre(s.right() - 9.5, s.center().y() + 0.5);
    c.fill(circle(centre, 5.6), Ink::Black);
    c.fill(circle(centre, 4.3), Ink::White);
    c.fill(circle(centre, 3.1), Ink::Black);
}

// A car up on an inspection ramp.
void inspection(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const double deck = s.top() + 11.5, ground = s.bottom() - 3;
    bar(c, {s.left() + 12, deck}, {s.right() - 4, deck}, 1.6, Ink::Black);
    polyline(c, QPolygonF{{s.left() + 3, ground}, {s.left() + 12.5, deck}}, 1.6, Ink::Black);
    for (double x : {s.left() + 17.0, s.right() - 5.5})
        bar(c, {x, deck}, {x, ground}, 1.6, Ink::Black);
    car(c, QRectF(s.left() + 13, s.top() + 2.5, 21, deck - 0.8 - s.top() - 2.5), Ink::Black);
}

void dangerousRoadside(Canvas &c, const Field &f)
{
    roadsideDrop(c, centred(f.sign.center(), 30, 15), Ink::Black);
}

// The main road through the junction thick, the others thin.
void mainRoadDirection(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const QPointF o = s.center();
    bar(c, o, {o.x(), s.top() + 4}, 2, Ink::Black);
    bar(c, o, {s.right() - 4, o.y()}, 2, Ink::Black);
    polyline(c, QPolygonF{{o.x(), s.bottom() - 4}, o, {s.left() + 4, o.y()}}, 4.6, Ink::Black);
}

// The lanes, and an arrow down into the one the sign is for.
void lane(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    for (double x : {s.left() + 5.0, s.left() + 14.5, s.right() - 14.5, s.right() - 5})
        bar(c, {x, s.top() + 2}, {x, s.bottom() - 2}, 1.4, Ink::Black);
    const double x = s.center().x();
    arrowTo(c, {x, s.top() + 3.5}, {x, s.bottom() - 3}, 2.4, 7, 5.5, Ink::Black);
}

void blindPedestrians(Canvas &c, const Field &f)
{
    icon(c, "mdi:human-white-cane", vehicleBox(f, 16, 15), Ink::Black);
}

// An umbrella in the rain.
void wetSurface(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    icon(c, "mdi:umbrella", centred(s.center(), 14, 14), Ink::Black);
    for (const QPointF &d :
         {QPointF(s.center().x() - 11, s.top() + 5), QPointF(s.center().x() - 13, s.top() + 12),
          QPointF(s.center().x() + 11, s.top() + 5), QPointF(s.center().x() + 13, s.top() + 12)}) {
        QPainterPath drop;
        drop.moveTo(d + QPointF(0, -2.2));
        drop.cubicTo(d + QPointF(1.6, 0), d + QPointF(1.6, 1.8), d + QPointF(0, 1.8));
        drop.cubicTo(d + QPointF(-1.6, 1.8), d + QPointF(-1.6, 0), d + QPointF(0, -2.2));
        c.fill(drop, Ink::Black);
    }
}

void disabled(Canvas &c, const Field &f)
{
    icon(c, "mdi:wheelchair", vehicleBox(f, 14, 15), Ink::Black);
}

void exceptDisabled(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    words(c, QRectF(s.left() + 3, s.top(), 20, s.height()), QStringLiteral("кроме"), kSmallCap, Ink::Black,
          Qt::AlignLeft | Qt::AlignVCenter);
    icon(c, "mdi:wheelchair", QRectF(s.right() - 15, s.top() + 3, 12, 14), Ink::Black);
}

// The diamond label of a class of dangerous goods, with its number.
void goodsClass(Canvas &c, const Field &f)
{
    const QRectF s = f.sign;
    const QPointF o = s.center();
    const double r = 8.5;
    QPolygonF diamond{{o.x(), o.y() - r}, {o.x() + r, o.y()}, {o.x(), o.y() + r}, {o.x() - r, o.y()}};
    c.fill(offsetConvex(insetConvex(diamond, 0.5), 0.5), Ink::Black);
    c.fill(offsetConvex(insetConvex(diamond, 1.6), 0.2), Ink::White);
    // The diamond as tall as the plate allows, its edge thin, and the number
    // in the middle, where the diamond is widest, in the heaviest face.
    wordsAt(c, centred(o, 8, 8), f.text, Face::CondensedBold, 11);
}

// clang-format off
const Row kRows[] = {
//   tile  shape         pictogram           text
    {184,  shape::plate, figureOnly,         "150 м"},        // 7.1.1
    {185,  shape::plate, distanceToStop,     "250 м"},        // 7.1.2
    {186,  shape::plate, distanceRight,      "200 м"},        // 7.1.3
    {187,  shape::plate, distanceLeft,       "200 м"},        // 7.1.4
    {188,  shape::plate, zoneLength,         "100 м"},        // 7.2.1
    {189,  shape::plate, zoneStarts,         "20м"},          // 7.2.2
    {190,  shape::plate, zoneEnds},                           // 7.2.3
    {191,  shape::plate, zoneGoesOn},                         // 7.2.4
    {192,  shape::plate, facadeLeft,         "15 м"},         // 7.2.5
    {193,  shape::plate, facadeBoth,         "15 м"},         // 7.2.6
    {194,  shape::plate, directionRight},                     // 7.3.1
    {195,  shape::plate, directionLeft},                      // 7.3.2
    {196,  shape::plate, directionBoth},                      // 7.3.3
    {197,  shape::plate, lorryKind},                          // 7.4.1
    {198,  shape::plate, trailerKind},                        // 7.4.2
    {199,  shape::plate, carKind},                            // 7.4.3
    {200,  shape::plate, busKind},                            // 7.4.4
    {201,  shape::plate, tractorKind},                        // 7.4.5
    {202,  shape::plate, motorcycleKind},                     // 7.4.6
    {203,  shape::plate, bicycleKind},                        // 7.4.7
    {204,  shape::plate, dangerousGoods},                     // 7.4.8
    {205,  shape::plate, holidays},                           // 7.5.1
    {206,  shape::plate, workingDays},                        // 7.5.2
    {207,  shape::plate, smallText,          "ПН СР ПТ"},     // 7.5.3
    {208,  shape::plate, hours,              "8.00-17.30"},   // 7.5.4
    {209,  shape::plate, twoPeriods,         "8-12\n14-18"},  // 7.5.5
    {210,  shape::plate, workingHours,       "8-17"},         // 7.5.6
    {211,  shape::plate, holidayHours,       "9-18"},         // 7.5.7
    {212,  shape::plate, onCarriageway},                      // 7.6.1
    {213,  shape::plate, onPavement},                         // 7.6.2
    {214,  shape::plate, halfOnPavement},                     // 7.6.3
    {215,  shape::plate, acrossWholly},                       // 7.6.4
    {216,  shape::plate, acrossHalf},                         // 7.6.5
    {217,  shape::plate, slantWholly},                        // 7.6.6
    {218,  shape::plate, slantHalf},                          // 7.6.7
    {219,  shape::plate, alongWholly},                        // 7.6.8
    {220,  shape::plate, alongHalf},                          // 7.6.9
    {221,  shape::plate, engineOff},                          // 7.7
    {222,  shape::plate, paid},                               // 7.8
    {223,  shape::plate, figureOnly,         "2 ч"},          // 7.9
    {224,  shape::plate, inspection},                         // 7.10
    {225,  shape::plate, figureOnly,         "7 т"},          // 7.11
    {226,  shape::plate, dangerousRoadside},                  // 7.12
    {227,  shape::plate, mainRoadDirection},                  // 7.13
    {228,  shape::plate, lane},                               // 7.14
    {229,  shape::plate, blindPedestrians},                   // 7.15
    {230,  shape::plate, wetSurface},                         // 7.16
    {231,  shape::plate, disabled},                           // 7.17
    {232,  shape::plate, exceptDisabled},                     // 7.18
    {233,  shape::plate, goodsClass,         "1"},            // 7.19
};
// clang-format on

} // namespace

template <> std::span<const Row> rowsOf<7>()
{
    return kRows;
}

} // namespace signgen

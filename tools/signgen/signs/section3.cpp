// Section 3: the prohibitory signs, tiles 65-99.
//
// The vehicle bans (3.3-3.10) carry no slash, as the Russian signs draw
// them; the turn and horn bans do. End-of signs have a thin black edge, a
// grey pictogram and black lines rising to the right.

#include "core/geometry.h"
#include "core/proportions.h"
#include "core/rows.h"
#include "drawings/endings.h"
#include "drawings/measures.h"
#include "drawings/people.h"
#include "drawings/symbols.h"
#include "drawings/texts.h"
#include "drawings/vehicles.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace signgen {
namespace {

// clang-format off
const Disc kEnd{Ink::White, Ink::Black, 0.03, Ink::Grey};
const Disc kNoStopping{Ink::Blue, Ink::Red, kProportions.ring, Ink::Red};
// clang-format on

// Where things go on a disc, as fractions of its diameter from its centre.
QPointF at(const Field &f, double dx, double dy)
{
    const double d = f.sign.width();
    return f.sign.center() + QPointF(dx * d, dy * d);
}

QRectF boxAt(const Field &f, double dx, double dy, double w, double h)
{
    const double d = f.sign.width();
    return centred(at(f, dx, dy), w * d, h * d);
}

double diameter(const Field &f)
{
    return f.sign.width();
}

ArrowStyle blackArrow(const Field &f)
{
    const double d = diameter(f);
    return {0.1 * d, 0.26 * d, 0.18 * d};
}

// A red bar across the disc inside its ring, at angle degrees (0 along x,
// positive turning towards -y).
void strike(Canvas &c, const Field &f, double angle)
{
    const double d = diameter(f);
    const double r = d / 2 * (1 - 2 * kProportions.ring) + 0.5;
    const double a = angle * std::numbers::pi / 180;
    const QPointF along(std::cos(a) * r * 1.1, -std::sin(a) * r * 1.1);
    QPainter &p = c.painter();
    p.save();
    p.setClipPath(circle(f.sign.center(), r), Qt::IntersectClip);
    bar(c, f.sign.center() - along, f.sign.center() + along, kProportions.ring * d, Ink::Red);
    p.restore();
}

TextStyle textStyle(const Field &f, double cap, Ink ink = Ink::Black)
{
    return {.face = Face::NarrowBold, .capHeight = cap * diameter(f), .ink = ink};
}

// A face at a whole pixel size: the canvas rounds cap height over the face's
// ratio to the pixel size, so this product gives exactly pixelSize.
TextStyle pixelStyle(Face face, int pixelSize, Ink ink)
{
    return {.face = face, .capHeight = pixelSize * capRatio(face), .ink = ink};
}

// --- 3.1, 3.2 and the vehicles

void noEntry(Canvas &c, const Field &f)
{
    c.fill(roundedRect(boxAt(f, 0, 0, 0.72, 0.19), 0.3), Ink::White);
}

void motorVehicles(Canvas &c, const Field &f)
{
    vehicles::motorcycle(c, boxAt(f, 0, -0.14, 0.46, 0.25), f.ink);
    icon(c, "mdi:car-side", boxAt(f, 0, 0.15, 0.62, 0.25), f.ink, true);
}

void lorries(Canvas &c, const Field &f)
{
    vehicles::lorry(c, boxAt(f, 0, 0.01, 0.62, 0.4), f.ink);
}

void motorcycles(Canvas &c, const Field &f)
{
    vehicles::motorcycle(c, boxAt(f, 0, 0, 0.62, 0.4), f.ink);
}

void tractors(Canvas &c, const Field &f)
{
    vehicles::tractor(c, boxAt(f, 0, 0, 0.6, 0.44), f.ink);
}

void trailers(Canvas &c, const Field &f)
{
    vehicles::lorryWithTrailer(c, boxAt(f, 0, 0.01, 0.72, 0.3), f.ink);
}

void horseCarts(Canvas &c, const Field &f)
{
    vehicles::horseCart(c, boxAt(f, 0, 0, 0.72, 0.4), f.ink);
}

void bicycles(Canvas &c, const Field &f)
{
    vehicles::bicycle(c, boxAt(f, 0, 0, 0.62, 0.42), f.ink);
}

void pedestrians(Canvas &c, const Field &f)
{
    people::pedestrian(c, boxAt(f, 0, 0, 0.34, 0.56), f.ink, true);
}

// --- the size limits

void mass(Canvas &c, const Field &f)
{
    c.text(boxAt(f, 0, 0, 0.7, 0.4), f.text, textStyle(f, 0.3));
}

void axleLoad(Canvas &c, const Field &f)
{
    c.text(boxAt(f, 0, -0.12, 0.7, 0.25), f.text, textStyle(f, 0.23));
    vehicles::axle(c, boxAt(f, 0, 0.17, 0.56, 0.17), f.ink);
}

void height(Canvas &c, const Field &f)
{
    const QRectF box = boxAt(f, 0, 0, 0.7, 0.22);
    c.text(box, f.text, textStyle(f, 0.22));
    measures::pointersAcross(c, box.adjusted(0, -0.04 * diameter(f), 0, 0.04 * diameter(f)), true,
                             0.15 * diameter(f), f.ink);
}

void width(Canvas &c, const Field &f)
{
    c.text(boxAt(f, 0, 0, 0.46, 0.25), f.text, textStyle(f, 0.2));
    measures::pointersAcross(c, boxAt(f, 0, 0, 0.52, 0.25), false, 0.13 * diameter(f), f.ink);
}

void length(Canvas &c, const Field &f)
{
    vehicles::lorryWithTrailer(c, boxAt(f, 0, -0.15, 0.66, 0.22), f.ink);
    // The wider face at the same height: its м is open enough to read.
    c.text(boxAt(f, 0, 0.1, 0.6, 0.2), f.text, pixelStyle(Face::SansBold, 10, f.ink));
    const double d = diameter(f);
    measures::measure(c, at(f, -0.25, 0).x(), at(f, 0.25, 0).x(), at(f, 0, 0.26).y(), 0.09 * d, f.ink, true);
}

void distance(Canvas &c, const Field &f)
{
    // The gap to keep behind a lorry: the number over a line with heads
    // at both ends and no end ticks, which 3.15's length has.
    vehicles::lorry(c, boxAt(f, 0, -0.17, 0.46, 0.23), f.ink);
    c.text(boxAt(f, 0, 0.07, 0.6, 0.2), f.text, pixelStyle(Face::SansBold, 10, f.ink));
    const double d = diameter(f);
    measures::measure(c, at(f, -0.26, 0).x(), at(f, 0.26, 0).x(), at(f, 0, 0.25).y(), 0.1 * d, f.ink, false);
}

// --- customs and danger

void customs(Canvas &c, const Field &f)
{
    // Seven letters across a 31 px field leave about 4 px a letter whatever
    // the face: condensed at 9 px they keep the most height without touching
    // the ring, which reads better than an unsqueezed 8 px.
    c.text(boxAt(f, 0, 0, 0.78, 0.2), f.text,
           {.face = Face::NarrowBold, .capHeight = 0.16 * diameter(f), .ink = f.ink, .stretch = 82});
}

void danger(Canvas &c, const Field &f)
{
    strike(c, f, 0);
}

// --- turns and overtaking

void noRightTurn(Canvas &c, const Field &f)
{
    arrow(c, QPolygonF{at(f, -0.1, 0.32), at(f, -0.1, 0.03), at(f, 0.3, 0.03)}, blackArrow(f), f.ink);
    discStrike(c, f);
}

void noLeftTurn(Canvas &c, const Field &f)
{
    // The turn runs low enough for the head to show under the slash.
    arrow(c, QPolygonF{at(f, 0.1, 0.32), at(f, 0.1, 0.03), at(f, -0.3, 0.03)}, blackArrow(f), f.ink);
    discStrike(c, f);
}

void noUTurn(Canvas &c, const Field &f)
{
    // Up on the right, round over the top, back down on the left.
    QPolygonF line{at(f, 0.13, 0.32)};
    const QPointF hub = at(f, -0.01, -0.06);
    const double r = 0.14 * diameter(f);
    for (int i = 0; i <= 12; ++i) {
        const double a = std::numbers::pi * i / 12;
        line << hub + QPointF(r * std::cos(a), -r * std::sin(a));
    }
    line << at(f, -0.15, 0.24);
    arrow(c, line, blackArrow(f), f.ink);
    discStrike(c, f);
}

void overtaking(Canvas &c, const Field &f, Ink left, Ink right)
{
    vehicles::carBehind(c, boxAt(f, -0.16, 0.02, 0.3, 0.3), left);
    vehicles::carBehind(c, boxAt(f, 0.16, 0.02, 0.3, 0.3), right);
}

void noOvertaking(Canvas &c, const Field &f)
{
    overtaking(c, f, Ink::Red, Ink::Black);
}

void noOvertakingEnd(Canvas &c, const Field &f)
{
    overtaking(c, f, Ink::Grey, Ink::Grey);
    endings::endStripes(c, f);
}

void lorryOvertaking(Canvas &c, const Field &f, Ink lorry, Ink car)
{
    // Both stand on one line: the lorry is taller than the car.
    const double d = diameter(f);
    const double ground = at(f, 0, 0.17).y();
    vehicles::lorryBehind(c, QRectF(at(f, -0.34, 0).x(), ground - 0.36 * d, 0.33 * d, 0.36 * d), lorry);
    vehicles::carBehind(c, QRectF(at(f, 0.03, 0).x(), ground - 0.27 * d, 0.3 * d, 0.27 * d), car);
}

void noLorryOvertaking(Canvas &c, const Field &f)
{
    lorryOvertaking(c, f, Ink::Red, Ink::Black);
}

void noLorryOvertakingEnd(Canvas &c, const Field &f)
{
    lorryOvertaking(c, f, Ink::Grey, Ink::Grey);
    endings::endStripes(c, f);
}

// --- speed, horn

void speedLimit(Canvas &c, const Field &f)
{
    texts::outlinedText(c, boxAt(f, 0, 0, 0.7, 0.4), f.text, 0.34 * diameter(f), f.ink);
}

void speedLimitEnd(Canvas &c, const Field &f)
{
    texts::outlinedText(c, boxAt(f, 0, 0, 0.7, 0.4), f.text, 0.34 * diameter(f), Ink::Grey);
    endings::endStripes(c, f);
}

void noHorn(Canvas &c, const Field &f)
{
    symbols::horn(c, boxAt(f, 0, 0, 0.66, 0.34), f.ink);
    discStrike(c, f);
}

// --- stopping and parking

void noStopping(Canvas &c, const Field &f)
{
    strike(c, f, 45);
    strike(c, f, -45);
}

void noParking(Canvas &c, const Field &f)
{
    discStrike(c, f);
}

// Days of the month: white strokes in the field left of the slash.
void parkingDays(Canvas &c, const Field &f, int strokes)
{
    discStrike(c, f);
    const double d = diameter(f);
    const double w = 0.07 * d, gap = 0.06 * d;
    const double span = strokes * w + (strokes - 1) * gap;
    const QPointF mid = at(f, -0.19, 0.12);
    for (int i = 0; i < strokes; ++i) {
        const double x = mid.x() - span / 2 + i * (w + gap);
        c.fill(roundedRect(QRectF(x, mid.y() - 0.13 * d, w, 0.26 * d), 0.1), Ink::White);
    }
}

void oddDays(Canvas &c, const Field &f)
{
    parkingDays(c, f, 1);
}

void evenDays(Canvas &c, const Field &f)
{
    parkingDays(c, f, 2);
}

void allEnd(Canvas &c, const Field &f)
{
    endings::endStripes(c, f);
}

// --- dangerous goods

void dangerousGoods(Canvas &c, const Field &f)
{
    vehicles::dangerPlate(c, boxAt(f, 0, 0, 0.5, 0.32));
}

void explosives(Canvas &c, const Field &f)
{
    symbols::explosion(c, boxAt(f, 0, 0, 0.7, 0.7), f.ink);
}

// clang-format off
const Row kRows[] = {
//   tile  shape               pictogram             text
    {65,   shape::redDisc,     noEntry},                             // 3.1
    {66,   shape::prohibitory, nullptr},                             // 3.2
    {67,   shape::prohibitory, motorVehicles},                       // 3.3
    {68,   shape::prohibitory, lorries},                             // 3.4
    {69,   shape::prohibitory, motorcycles},                         // 3.5
    {70,   shape::prohibitory, tractors},                            // 3.6
    {71,   shape::prohibitory, trailers},                            // 3.7
    {72,   shape::prohibitory, horseCarts},                          // 3.8
    {73,   shape::prohibitory, bicycles},                            // 3.9
    {74,   shape::prohibitory, pedestrians},                         // 3.10
    {75,   shape::prohibitory, mass,                 "8т"},          // 3.11
    {76,   shape::prohibitory, axleLoad,             "6т"},          // 3.12
    {77,   shape::prohibitory, height,               "3,5м"},        // 3.13
    {78,   shape::prohibitory, width,                "2,5м"},        // 3.14
    {79,   shape::prohibitory, length,               "10м"},         // 3.15
    {80,   shape::prohibitory, distance,             "70м"},         // 3.16
    {81,   shape::prohibitory, customs,              "ТАМОЖНЯ"},     // 3.17.1
    {82,   shape::prohibitory, danger},                              // 3.17.2
    {83,   shape::prohibitory, noRightTurn},                         // 3.18.1
    {84,   shape::prohibitory, noLeftTurn},                          // 3.18.2
    {85,   shape::prohibitory, noUTurn},                             // 3.19
    {86,   shape::prohibitory, noOvertaking},                        // 3.20
    {87,   kEnd,               noOvertakingEnd},                     // 3.21
    {88,   shape::prohibitory, noLorryOvertaking},                   // 3.22
    {89,   kEnd,               noLorryOvertakingEnd},                // 3.23
    {90,   shape::prohibitory, speedLimit,           "40"},          // 3.24
    {91,   kEnd,               speedLimitEnd,        "40"},          // 3.25
    {92,   shape::prohibitory, noHorn},                              // 3.26
    {93,   kNoStopping,        noStopping},                          // 3.27
    {94,   kNoStopping,        noParking},                           // 3.28
    {95,   kNoStopping,        oddDays},                             // 3.29
    {96,   kNoStopping,        evenDays},                            // 3.30
    {97,   kEnd,               allEnd},                              // 3.31
    {98,   shape::prohibitory, dangerousGoods},                      // 3.32
    {99,   shape::prohibitory, explosives},                          // 3.33
};
// clang-format on

} // namespace

template <> std::span<const Row> rowsOf<3>()
{
    return kRows;
}

} // namespace signgen

// Section 4: the mandatory signs, tiles 100-117: white arrows and symbols
// on blue discs.

#include "core/geometry.h"
#include "core/rows.h"
#include "drawings/people.h"
#include "drawings/texts.h"
#include "drawings/vehicles.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace signgen {
namespace {

QPointF at(const QRectF &sign, double dx, double dy)
{
    const double d = sign.width();
    return sign.center() + QPointF(dx * d, dy * d);
}

QPointF at(const Field &f, double dx, double dy)
{
    return at(f.sign, dx, dy);
}

QRectF boxAt(const Field &f, double dx, double dy, double w, double h)
{
    const double d = f.sign.width();
    return centred(at(f, dx, dy), w * d, h * d);
}

ArrowStyle whiteArrow(const QRectF &sign)
{
    const double d = sign.width();
    return {0.12 * d, 0.3 * d, 0.2 * d};
}

void go(Canvas &c, const Field &f, const QPolygonF &line)
{
    arrow(c, line, whiteArrow(f.sign), f.ink);
}

// --- 4.1.x: directions at the junction ahead

void straight(Canvas &c, const Field &f)
{
    go(c, f, {at(f, 0, 0.34), at(f, 0, -0.33)});
}

void right(Canvas &c, const Field &f)
{
    go(c, f, {at(f, -0.12, 0.34), at(f, -0.12, -0.04), at(f, 0.33, -0.04)});
}

void left(Canvas &c, const Field &f)
{
    go(c, f, {at(f, 0.12, 0.34), at(f, 0.12, -0.04), at(f, -0.33, -0.04)});
}

void straightOrRight(Canvas &c, const Field &f)
{
    go(c, f, {at(f, -0.08, 0.34), at(f, -0.08, -0.33)});
    go(c, f, {at(f, -0.08, 0.16), at(f, -0.08, 0.04), at(f, 0.33, 0.04)});
}

void straightOrLeft(Canvas &c, const Field &f)
{
    go(c, f, {at(f, 0.08, 0.34), at(f, 0.08, -0.33)});
    go(c, f, {at(f, 0.08, 0.16), at(f, 0.08, 0.04), at(f, -0.33, 0.04)});
}

void rightOrLeft(Canvas &c, const Field &f)
{
    go(c, f, {at(f, 0, 0.34), at(f, 0, -0.02), at(f, 0.33, -0.02)});
    go(c, f, {at(f, 0, 0.2), at(f, 0, -0.02), at(f, -0.33, -0.02)});
}

// --- 4.2.x: passing an obstacle, the arrows pointing down past it

void passRight(Canvas &c, const Field &f)
{
    go(c, f, {at(f, -0.22, -0.22), at(f, 0.25, 0.25)});
}

void passLeft(Canvas &c, const Field &f)
{
    go(c, f, {at(f, 0.22, -0.22), at(f, -0.25, 0.25)});
}

void passEither(Canvas &c, const Field &f)
{
    const ArrowStyle s = whiteArrow(f.sign);
    const ArrowStyle thin{0.11 * f.sign.width(), 0.27 * f.sign.width(), 0.18 * f.sign.width()};
    bar(c, at(f, 0, -0.36), at(f, 0, -0.08), s.shaft, f.ink);
    arrow(c, {at(f, 0, -0.12), at(f, 0.27, 0.27)}, thin, f.ink);
    arrow(c, {at(f, 0, -0.12), at(f, -0.27, 0.27)}, thin, f.ink);
}

// --- 4.3: three arrows chasing each other anticlockwise

void roundabout(Canvas &c, const Field &f)
{
    const QPointF o = f.sign.center();
    const double d = f.sign.width();
    const double r = 0.25 * d;
    const ArrowStyle s{0.1 * d, 0.26 * d, 0.14 * d};
    const double sweep = 98 * std::numbers::pi / 180;
    // The head runs straight along the tangent where the arc stops, so the
    // arc must stop a head's length short of the tip.
    const double head = s.headLength / r;
    for (int k = 0; k < 3; ++k) {
        // Anticlockwise on the page is the angle growing with y pointing up.
        const double start = (90 + 120 * k + 12) * std::numbers::pi / 180;
        const double stop = start + sweep - head;
        QPolygonF line;
        for (int i = 0; i <= 12; ++i) {
            const double a = start + (stop - start) * i / 12;
            line << o + QPointF(r * std::cos(a), -r * std::sin(a));
        }
        const QPointF tangent(-std::sin(stop), -std::cos(stop));
        line << line.last() + tangent * s.headLength;
        arrow(c, line, s, f.ink);
    }
}

// --- 4.4-4.6: who may use the road

void cars(Canvas &c, const Field &f)
{
    icon(c, "mdi:car-side", boxAt(f, 0, 0, 0.62, 0.3), f.ink, true);
}

void bicycles(Canvas &c, const Field &f)
{
    vehicles::bicycle(c, boxAt(f, 0, 0, 0.64, 0.44), f.ink);
}

void pedestrians(Canvas &c, const Field &f)
{
    people::pedestrian(c, boxAt(f, 0, 0, 0.36, 0.58), f.ink, true);
}

// --- 4.7, 4.8: minimum speed and its end

void minimumSpeed(Canvas &c, const Field &f)
{
    texts::outlinedText(c, boxAt(f, 0, 0, 0.7, 0.4), f.text, 0.34 * f.sign.width(), f.ink);
}

void minimumSpeedEnd(Canvas &c, const Field &f)
{
    minimumSpeed(c, f);
    discStrike(c, f);
}

// --- 4.9.x: where lorries with dangerous goods must go. The disc stands on
// the lower part of the tall tile, level with its neighbours; the orange
// plate they carry sits at the foot of the arrow.

QPolygonF dangerousGoodsArrow(const QRectF &sign, int turn)
{
    if (turn == 0)
        return {at(sign, 0, 0.06), at(sign, 0, -0.34)};
    return {at(sign, -0.13 * turn, 0.06), at(sign, -0.13 * turn, -0.14), at(sign, 0.33 * turn, -0.14)};
}

void dangerousGoods(Canvas &c, const Field &f, int turn)
{
    const double d = f.sign.width();
    const QRectF sign(f.sign.left(), f.sign.bottom() - 3 - d, d, d);
    const Field disc = shape::mandatory.draw(c, sign);
    const double x = turn == 0 ? 0 : -0.13 * turn;
    const QRectF plate = centred(at(sign, x, 0.2), 0.42 * d, 0.23 * d);
    arrow(c, dangerousGoodsArrow(sign, turn), whiteArrow(sign), disc.ink);
    vehicles::dangerPlate(c, plate);
}

void dangerousGoodsLeft(Canvas &c, const Field &f)
{
    dangerousGoods(c, f, -1);
}

void dangerousGoodsStraight(Canvas &c, const Field &f)
{
    dangerousGoods(c, f, 0);
}

void dangerousGoodsRight(Canvas &c, const Field &f)
{
    dangerousGoods(c, f, 1);
}

// clang-format off
const Row kRows[] = {
//   tile  shape             pictogram                text
    {100,  shape::mandatory, straight},                         // 4.1.1
    {101,  shape::mandatory, right},                            // 4.1.2
    {102,  shape::mandatory, left},                             // 4.1.3
    {103,  shape::mandatory, straightOrRight},                  // 4.1.4
    {104,  shape::mandatory, straightOrLeft},                   // 4.1.5
    {105,  shape::mandatory, rightOrLeft},                      // 4.1.6
    {106,  shape::mandatory, passRight},                        // 4.2.1
    {107,  shape::mandatory, passLeft},                         // 4.2.2
    {108,  shape::mandatory, passEither},                       // 4.2.3
    {109,  shape::mandatory, roundabout},                       // 4.3
    {110,  shape::mandatory, cars},                             // 4.4
    {111,  shape::mandatory, bicycles},                         // 4.5
    {112,  shape::mandatory, pedestrians},                      // 4.6
    {113,  shape::mandatory, minimumSpeed,            "30"},    // 4.7
    {114,  shape::mandatory, minimumSpeedEnd,         "30"},    // 4.8
    {115,  shape::blank,     dangerousGoodsLeft},               // 4.9.1 налево
    {116,  shape::blank,     dangerousGoodsStraight},           // 4.9.2 прямо
    {117,  shape::blank,     dangerousGoodsRight},              // 4.9.3 направо
};
// clang-format on

} // namespace

template <> std::span<const Row> rowsOf<4>()
{
    return kRows;
}

} // namespace signgen

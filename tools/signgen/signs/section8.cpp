// Section 8: the signs of 2006, tiles 234-250. Larger pictures; a zone sign
// stands beside its end, and a sign that works with a plate is shown with
// it.

#include "core/fonts.h"
#include "core/geometry.h"
#include "core/proportions.h"
#include "core/rows.h"
#include "drawings/arrows.h"
#include "drawings/people.h"
#include "drawings/symbols.h"
#include "drawings/texts.h"
#include "drawings/vehicles.h"
#include "drawings/warning.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace signgen {
namespace {

using namespace arrows;
using namespace symbols;
using namespace texts;
using namespace vehicles;

// The colours of a zone sign's symbol: its own on the zone's start, greys
// on its end.
struct Tint {
    QColor red, blue, black, white;
    QColor onBlue; // symbols on the blue
};

Tint brightTint()
{
    return {colour(Ink::Red), colour(Ink::Blue), colour(Ink::Black), colour(Ink::White), colour(Ink::White)};
}

Tint fadedTint()
{
    const QColor dark(0x5c, 0x60, 0x60);
    return {QColor(0x76, 0x7a, 0x7a), QColor(0x9c, 0xa0, 0xa0), dark, colour(Ink::White), colour(Ink::White)};
}

// Text as outlines in the shape layer, centred on its cap height in box:
// the end stripes must cross it, and the text layer is always on top.
void outlined(Canvas &c, const QRectF &box, const QString &text, double capHeight, const QColor &ink)
{
    constexpr int kPixels = 100;
    const QFont f = font(Face::NarrowBold, kPixels);
    const QFontMetricsF m(f);
    const double scale = capHeight / m.capHeight();
    QPainterPath path;
    path.addText(0, 0, f, text);
    QTransform t;
    t.translate(box.center().x() - m.horizontalAdvance(text) * scale / 2, box.center().y() + capHeight / 2);
    t.scale(scale, scale);
    c.fill(t.map(path), ink);
}

// A text on the top layer while the sign is bright, as outlines under the
// stripes when it is ended.
void zoneText(Canvas &c, const QRectF &box, const QString &text, double capHeight, const QColor &ink,
              bool ended, Ink bright)
{
    if (ended)
        outlined(c, box, text, capHeight, ink);
    else
        words(c, box, text, capHeight, bright);
}

// The thin black lines of an end-of-zone sign, falling from its upper right
// to its lower left.
void endOfZone(Canvas &c, const QRectF &board)
{
    const double w = board.width();
    endLines(c, roundedRect(board.adjusted(1, 1, -1, -1), kProportions.boardCorner * w), board.center(), 58,
             4, 1.1, 0.085 * w, Ink::Black);
}

// The signs inside the zone boards, drawn into a square.
enum class Symbol { NoParking, SpeedLimit, Pedestrians, Parking };

void symbol(Canvas &c, const QRectF &sq, Symbol s, bool ended)
{
    const Tint t = ended ? fadedTint() : brightTint();
    const QPointF o = sq.center();
    const double d = sq.width();
    switch (s) {
    case Symbol::NoParking: {
        c.fill(circle(o, d / 2), t.red);
        c.fill(circle(o, d / 2 * 0.78), t.blue);
        QPainter &p = c.painter();
        p.save();
        p.setClipPath(circle(o, d / 2 * 0.8), Qt::IntersectClip);
        const QPointF k(d / 2, d / 2);
        QPainterPath slash;
        QPainterPathStroker stroke;
        stroke.setWidth(0.11 * d);
        slash.moveTo(o - k);
        slash.lineTo(o + k);
        c.fill(stroke.createStroke(slash), t.red);
        p.restore();
        break;
    }
    case Symbol::SpeedLimit:
        c.fill(circle(o, d / 2), t.red);
        c.fill(circle(o, d / 2 * 0.78), t.white);
        zoneText(c, centred(o, 0.7 * d, 0.4 * d), QStringLiteral("20"), 0.4 * d, t.black, ended, Ink::Black);
        break;
    case Symbol::Pedestrians:
        c.fill(circle(o, d / 2), t.blue);
        if (!ended)
            c.fill(circle(o, d / 2 - 0.6), t.white), c.fill(circle(o, d / 2 - 1.2), t.blue);
        people::pedestrian(c, centred(o, 0.6 * d, 0.66 * d), Ink::White);
        break;
    case Symbol::Parking: {
        c.fill(roundedRect(sq, 0.08 * d), t.blue);
        c.fill(roundedRect(sq.adjusted(0.06 * d, 0.06 * d, -0.06 * d, -0.06 * d), 0.05 * d), t.white);
        c.fill(roundedRect(sq.adjusted(0.11 * d, 0.11 * d, -0.11 * d, -0.11 * d), 0.03 * d), t.blue);
        zoneText(c, centred(o, 0.7 * d, 0.6 * d), QStringLiteral("P"), 0.56 * d, t.onBlue, ended, Ink::White);
        break;
    }
    }
}

// A zone board: "ЗОНА" over the sign that holds in the zone; the end of the
// zone greyed and crossed out.
void zoneBoard(Canvas &c, const QRectF &area, Symbol s, bool ended)
{
    const Field f = shape::whiteBoard.draw(c, area);
    const Tint t = ended ? fadedTint() : brightTint();
    const QRectF b = f.box;
    const QRectF title(b.left(), b.top() + 1, b.width(), 9);
    zoneText(c, title, QStringLiteral("ЗОНА"), 7, t.black, ended, Ink::Black);
    const double d = std::min(b.width(), b.bottom() - title.bottom() - 4);
    QRectF sq = centred({b.center().x(), title.bottom() + 2 + d / 2}, d, d);
    if (s == Symbol::Parking) {
        // Room under the sign for its hours.
        sq = centred({b.center().x(), title.bottom() + 1.5 + 0.38 * d}, 0.76 * d, 0.76 * d);
        zoneText(c, QRectF(b.left(), sq.bottom() + 1.5, b.width(), b.bottom() - sq.bottom() - 1.5),
                 QStringLiteral("8-18"), 6.3, t.black, ended, Ink::Black);
    }
    symbol(c, sq, s, ended);
    if (ended)
        endOfZone(c, area);
}

// The zone and its end side by side.
void zonePair(Canvas &c, const Field &f, Symbol s)
{
    const QRectF t = f.sign;
    const double w = (t.width() - 3) / 2;
    zoneBoard(c, QRectF(t.left(), t.top(), w, t.height()), s, false);
    zoneBoard(c, QRectF(t.right() - w, t.top(), w, t.height()), s, true);
}

void parkingLimitedZone(Canvas &c, const Field &f)
{
    zonePair(c, f, Symbol::NoParking);
}

void speedLimitZone(Canvas &c, const Field &f)
{
    zonePair(c, f, Symbol::SpeedLimit);
}

void pedestrianZone(Canvas &c, const Field &f)
{
    zonePair(c, f, Symbol::Pedestrians);
}

void regulatedParkingZone(Canvas &c, const Field &f)
{
    zonePair(c, f, Symbol::Parking);
}

// A settlement's white board with the town pictogram; at its end, a red
// stripe rising across it to the right.
void settlementBoard(Canvas &c, const QRectF &area, bool ended)
{
    const Field f = shape::whiteBoard.draw(c, area);
    settlement(c, f.box.adjusted(1, 1, -1, -1), Ink::Black);
    if (ended) {
        QPainter &p = c.painter();
        p.save();
        p.setClipPath(roundedRect(area.adjusted(1, 1, -1, -1), 1.5), Qt::IntersectClip);
        bar(c, area.bottomLeft(), area.topRight(), 0.13 * area.height(), Ink::Red);
        p.restore();
    }
}

void settlementPair(Canvas &c, const Field &f)
{
    const QRectF t = f.sign;
    const double w = (t.width() - 3) / 2, h = 50;
    settlementBoard(c, QRectF(t.left(), t.center().y() - h / 2, w, h), false);
    settlementBoard(c, QRectF(t.right() - w, t.center().y() - h / 2, w, h), true);
}

// The red turn boards with white chevrons pointing the way round.
void chevronBoard(Canvas &c, const QRectF &area, int left, int right)
{
    c.fill(roundedRect(area, 0.08 * area.height()), Ink::Red);
    const double h = 0.7 * area.height(), arm = 0.26 * h, depth = 0.42 * h, step = 0.62 * h;
    const double top = area.center().y() - h / 2, mid = area.center().y(), bottom = top + h;
    auto chevron = [&](double x, bool pointsRight) {
        // x is the chevron's back edge; it points away from it.
        const double k = pointsRight ? 1 : -1;
        QPainterPath p;
        p.addPolygon(QPolygonF{{x, top},
                               {x + k * arm, top},
                               {x + k * (arm + depth), mid},
                               {x + k * arm, bottom},
                               {x, bottom},
                               {x + k * depth, mid}});
        p.closeSubpath();
        c.fill(p, Ink::White);
    };
    const int count = left + right;
    const double span = (count - 1) * step + arm + depth + (left && right ? 0.3 * h : 0);
    double x = area.center().x() - span / 2;
    for (int i = 0; i < left; ++i, x += step)
        chevron(x + arm + depth, false);
    if (left && right)
        x += 0.3 * h - step + arm + depth;
    for (int i = 0; i < right; ++i, x += step)
        chevron(x, true);
}

void turnBothWays(Canvas &c, const Field &f)
{
    const QRectF t = f.sign;
    chevronBoard(c, centred(t.center(), t.width(), 36), 2, 2);
}

void turnRightOrLeft(Canvas &c, const Field &f)
{
    const QRectF t = f.sign;
    const double h = (t.height() - 4) / 2;
    chevronBoard(c, QRectF(t.left(), t.top(), t.width(), h), 0, 3);
    chevronBoard(c, QRectF(t.left(), t.bottom() - h, t.width(), h), 3, 0);
}

// Warning pictograms, in the triangle's field.
void speedBump(Canvas &c, const Field &f)
{
    icon(c, "temaki:speed_bump", f.box.adjusted(-1, 3, 1, 0), f.ink);
}

void trafficJam(Canvas &c, const Field &f)
{
    icon(c, "material:traffic_jam-fill", f.box.adjusted(0, -6, 0, 1), f.ink);
}

void minorCrossing(Canvas &c, const Field &f)
{
    junction(c, f, {.left = true, .right = true});
}

// Road works with the plate of the dangerous roadside under it.
void dangerousRoadside(Canvas &c, const Field &f)
{
    const QRectF t = f.sign;
    const double side = t.width(), high = std::round(side * std::numbers::sqrt3 / 2);
    const Field triangle = shape::warning.draw(c, QRectF(t.left(), t.top(), side, high));
    // The same worker as on 1.23 alone.
    warning::roadWorks(c, triangle);
    const QRectF plate(t.left() + 6, t.bottom() - 22, side - 12, 22);
    shape::plate.draw(c, plate);
    roadsideDrop(c, centred(plate.center(), 36, 16), Ink::Black);
}

void beach(Canvas &c, const Field &f)
{
    icon(c, "mdi:swim", f.box.adjusted(1, 3, -1, -3), f.ink);
}

void emergencyRadio(Canvas &c, const Field &f)
{
    const QRectF set = f.box.adjusted(9, 1, -9, -1);
    icon(c, "mdi:radio-handheld", set, f.ink);
    // Waves off the aerial: a radio set, not a telephone.
    const QPointF aerial(set.center().x() - 0.1 * set.width(), set.top() + 2);
    QPainterPathStroker stroke;
    stroke.setWidth(1.7);
    for (double r : {5.0, 9.0}) {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(aerial.x() - r, aerial.y() - r, 2 * r, 2 * r), -40);
        arc.arcTo(QRectF(aerial.x() - r, aerial.y() - r, 2 * r, 2 * r), -40, 80);
        c.fill(stroke.createStroke(arc), f.ink);
    }
    wordsIn(c, f.caption, f.text, 7, Ink::White);
}

void trafficRadio(Canvas &c, const Field &f)
{
    icon(c, "mdi:radio", f.box.adjusted(1, 3, -1, -3), f.ink);
    wordsIn(c, f.caption, f.text, 7, Ink::White);
}

// The motorway pictogram: the carriageway running in under an overpass.
void motorway(Canvas &c, const QRectF &box, Ink ink)
{
    const double w = box.width(), h = box.height();
    QPainterPath road;
    road.addPolygon(QPolygonF{{box.left() + 0.1 * w, box.bottom()},
                              {box.left() + 0.42 * w, box.top() + 0.42 * h},
                              {box.left() + 0.58 * w, box.top() + 0.42 * h},
                              {box.right() - 0.1 * w, box.bottom()}});
    road.closeSubpath();
    c.fill(road, ink);
    bar(c, {box.center().x(), box.top() + 0.6 * h}, {box.center().x(), box.bottom()}, 0.06 * w, Ink::Blue);
    c.fill(roundedRect(QRectF(box.left(), box.top(), w, 0.26 * h), 0.02 * w), ink);
    for (double x : {box.left() + 0.12 * w, box.right() - 0.2 * w})
        c.fill(roundedRect(QRectF(x, box.top() + 0.2 * h, 0.08 * w, 0.34 * h), 0), ink);
}

// The general speed limits shown at the borders: in towns, outside them and
// on motorways.
void generalLimits(Canvas &c, const Field &f)
{
    const QRectF b = f.box;
    words(c, QRectF(b.left(), b.top(), b.width(), 10), QStringLiteral("РОССИЯ"), 7, Ink::White);
    const double column = b.width() / 3;
    const char *limits[] = {"60", "90", "110"};
    for (int i = 0; i < 3; ++i) {
        const double cx = b.left() + column * (i + 0.5);
        const QRectF where = centred({cx, b.top() + 21}, column - 3, 17);
        if (i < 2) {
            const Field town = shape::whiteBoard.draw(c, where);
            settlement(c, town.box, Ink::Black);
            if (i == 1) {
                QPainter &p = c.painter();
                p.save();
                p.setClipPath(roundedRect(where.adjusted(0.8, 0.8, -0.8, -0.8), 1), Qt::IntersectClip);
                bar(c, where.bottomLeft(), where.topRight(), 2.2, Ink::Red);
                p.restore();
            }
        } else {
            c.fill(roundedRect(where, 1.2), Ink::White);
            c.fill(roundedRect(where.adjusted(1, 1, -1, -1), 0.6), Ink::Blue);
            motorway(c, where.adjusted(3, 2.5, -3, -2), Ink::White);
        }
        const double d = column - 2;
        const Field disc = shape::prohibitory.draw(c, centred({cx, b.bottom() - d / 2}, d, d));
        wordsIn(c, disc.caption, QString::fromLatin1(limits[i]), 0.36 * d);
    }
}

// An intercept car park: the parking sign, and on its plate the kinds of
// route vehicle to change to.
void routeVehicles(Canvas &c, const Field &f)
{
    const QRectF t = f.sign;
    const QRectF sign(t.left(), t.top(), t.width(), t.width());
    const Field p = Board(Ink::Blue, Ink::White, Ink::White, true).draw(c, sign);
    words(c, p.box, QStringLiteral("P"), 0.56 * sign.height(), Ink::White);
    const QRectF plate(t.left(), t.bottom() - 24, t.width(), 24);
    const Field pf = shape::plate.draw(c, plate);
    const double half = pf.box.width() / 2;
    bus(c, QRectF(pf.box.left() + 1, pf.box.top() + 3, half - 3, pf.box.height() - 6), Ink::Black);
    tram(c, QRectF(pf.box.center().x() + 2, pf.box.top() + 1, half - 3, pf.box.height() - 2), Ink::Black);
}

// clang-format off
const Row kRows[] = {
//   tile  shape             pictogram             text
    {234,  shape::blank,     parkingLimitedZone},                 // 8.1
    {235,  shape::blank,     speedLimitZone},                     // 8.2
    {236,  shape::blank,     pedestrianZone},                     // 8.3
    {237,  shape::blank,     regulatedParkingZone},               // 8.4
    {238,  shape::blank,     settlementPair},                     // 8.5
    {239,  shape::blank,     turnBothWays},                       // 8.6
    {240,  shape::warning,   speedBump},                          // 8.7
    {241,  shape::warning,   trafficJam},                         // 8.8
    {242,  shape::blank,     dangerousRoadside},                  // 8.9
    {243,  shape::junction,  minorCrossing},                      // 8.10
    {244,  shape::blank,     turnRightOrLeft},                    // 8.11
    {245,  shape::prohibitory, nullptr,            "КОНТРОЛЬ"},   // 8.12
    {246,  shape::service,         beach},                              // 8.13
    {247,  shape::service,         emergencyRadio,       "КАНАЛ 9"},    // 8.14
    {248,  shape::service,         trafficRadio,         "88,3 МГц"},   // 8.15
    {249,  shape::blueBoard, generalLimits},                      // 8.16
    {250,  shape::blank,     routeVehicles},                      // 8.17
};
// clang-format on

} // namespace

template <> std::span<const Row> rowsOf<8>()
{
    return kRows;
}

} // namespace signgen

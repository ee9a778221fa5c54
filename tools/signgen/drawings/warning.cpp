#include "drawings/warning.h"

#include "drawings/vehicles.h"

#include "core/geometry.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace signgen::warning {
namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees)
{
    return degrees * kPi / 180;
}

// A pictogram's drawing grid: units of 1/18 of the field's height, origin
// at the centre of the field's box, y growing downwards.
class Units
{
public:
    explicit Units(const Field &f) : m_o(f.box.center()), m_u(f.unit()) {}

    double unit() const { return m_u; }
    QPointF at(double x, double y) const { return m_o + QPointF(x, y) * m_u; }
    QRectF rect(double x0, double y0, double x1, double y1) const { return QRectF(at(x0, y0), at(x1, y1)); }
    QTransform toPixels() const { return QTransform(m_u, 0, 0, m_u, m_o.x(), m_o.y()); }
    QPolygonF map(const QPolygonF &p) const { return toPixels().map(p); }

    void fill(Canvas &c, const QPainterPath &path, Ink ink) const { c.fill(toPixels().map(path), ink); }
    void fill(Canvas &c, const QPolygonF &polygon, Ink ink) const
    {
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        fill(c, path, ink);
    }
    void disc(Canvas &c, double x, double y, double r, Ink ink) const
    {
        c.fill(circle(at(x, y), r * m_u), ink);
    }
    // A stroke along a path in units, round or square ended.
    void stroke(Canvas &c, const QPainterPath &centre, double width, Ink ink,
                Qt::PenCapStyle cap = Qt::RoundCap, Qt::PenJoinStyle join = Qt::RoundJoin) const
    {
        QPainterPathStroker s;
        s.setWidth(width);
        s.setCapStyle(cap);
        s.setJoinStyle(join);
        fill(c, s.createStroke(centre).simplified(), ink);
    }
    void line(Canvas &c, std::initializer_list<QPointF> points, double width, Ink ink,
              Qt::PenCapStyle cap = Qt::RoundCap) const
    {
        QPainterPath p;
        p.addPolygon(QPolygonF(points));
        stroke(c, p, width, ink, cap);
    }
    // An arrow whose shaft follows path, head at its end. The core's arrow
    // takes its head's direction from the last two points, so the path is
    // cut where the head begins and the head aims along the path's end.
    void arrowAlong(Canvas &c, const QPainterPath &path, const ArrowStyle &s, Ink ink) const
    {
        const double cut = path.percentAtLength(std::max(0.0, path.length() - s.headLength));
        QPolygonF line;
        const int steps = 48;
        for (int i = 0; i <= steps; ++i)
            line << path.pointAtPercent(cut * i / steps);
        line << path.pointAtPercent(1);
        arrow(c, map(line), {s.shaft * m_u, s.headWidth * m_u, s.headLength * m_u}, ink);
    }

private:
    QPointF m_o;
    double m_u;
};

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(points));
    p.closeSubpath();
    return p;
}

QPainterPath mirrored(const QPainterPath &p)
{
    return QTransform::fromScale(-1, 1).map(p);
}

// --- the level-crossing crosses -------------------------------------------

// A bar of width w and length len centred on c along the direction angle
// (radians, y down), its ends cut square.
QPolygonF armPolygon(QPointF c, double angle, double len, double w)
{
    const QPointF d(std::cos(angle), std::sin(angle)), n(-d.y(), d.x());
    const QPointF a = d * (len / 2), b = n * (w / 2);
    return {c - a - b, c + a - b, c + a + b, c - a + b};
}

// The lower half of a cross as a chevron: two half arms from c, slanting
// down either side by angle, with a pointed top.
QPolygonF lowerHalf(QPointF c, double angle, double half, double w)
{
    const double s = std::sin(angle), k = std::cos(angle);
    const QPointF d(k, s), n(-s, k); // down-right, and its normal
    const double lift = w / 2 / k;
    const QPointF top = c - QPointF(0, lift), inner = c + QPointF(0, lift);
    const QPointF endOut = c + d * half - n * (w / 2), endIn = c + d * half + n * (w / 2);
    const auto flip = [&](QPointF p) { return QPointF(2 * c.x() - p.x(), p.y()); };
    return {top, endOut, endIn, inner, flip(endIn), flip(endOut)};
}

// The slant at which arms of width w, their ends cut square, fill a w x h
// box corner to corner; and the arm length that goes with it.
struct Slant {
    double angle;
    double length;
};
Slant slantFor(double width, double height, double w)
{
    double lo = 0.05, hi = 1.3;
    for (int i = 0; i < 60; ++i) {
        const double a = (lo + hi) / 2;
        const double len = (width - w * std::sin(a)) / std::cos(a);
        (len * std::sin(a) + w * std::cos(a) > height ? hi : lo) = a;
    }
    const double a = (lo + hi) / 2;
    return {a, (width - w * std::sin(a)) / std::cos(a)};
}

void fillPolygon(Canvas &c, const QPolygonF &p, Ink ink)
{
    QPainterPath path;
    path.addPolygon(p);
    path.closeSubpath();
    c.fill(path, ink);
}

} // namespace

QString LevelCrossingCross::misfit(QSizeF s) const
{
    if (m_doubled ? s.height() <= s.width() : s.height() >= s.width())
        return QStringLiteral("a %1 is %2")
            .arg(QLatin1String(name()), QLatin1String(m_doubled ? "taller than wide" : "wider than tall"));
    return {};
}

Field LevelCrossingCross::draw(Canvas &c, const QRectF &area) const
{
    const double width = area.width();
    const double w = 0.15 * width;    // an arm, with its edge
    const double edge = 0.04 * width; // the red edge round the white
    // The double cross: the lower half of a second cross, as wide, under
    // the first with a gap between them.
    const double gap = 0.035 * width;
    double crossHeight = area.height();
    Slant slant = slantFor(width, crossHeight, w);
    if (m_doubled) {
        for (int i = 0; i < 20; ++i) {
            crossHeight = (area.height() - gap - w / 2 / std::cos(slant.angle)) / 1.5;
            slant = slantFor(width, crossHeight, w);
        }
    }
    const QPointF centre(area.center().x(), area.top() + crossHeight / 2);
    const double a = slant.angle, len = slant.length;
    fillPolygon(c, armPolygon(centre, a, len, w), Ink::Red);
    fillPolygon(c, armPolygon(centre, -a, len, w), Ink::Red);
    if (m_doubled) {
        const QPointF low(centre.x(), area.bottom() - crossHeight / 2);
        fillPolygon(c, lowerHalf(low, a, len / 2, w), Ink::Red);
        // The white inside keeps its edge at the pointed top as well.
        fillPolygon(c, lowerHalf(low, a, len / 2 - edge, w - 2 * edge), Ink::White);
    }
    fillPolygon(c, armPolygon(centre, a, len - 2 * edge, w - 2 * edge), Ink::White);
    fillPolygon(c, armPolygon(centre, -a, len - 2 * edge, w - 2 * edge), Ink::White);
    return {area, area, area, Ink::Red, Ink::White, {}};
}

QString ApproachPost::misfit(QSizeF s) const
{
    if (s.height() < 1.5 * s.width())
        return QStringLiteral("an approach post stands tall");
    return {};
}

Field ApproachPost::draw(Canvas &c, const QRectF &area) const
{
    const Field board = shape::whiteBoard.draw(c, area);
    const double w = area.width(), h = area.height();
    // On the full post each stripe is a tenth of the height, thick, a fifth
    // apart, at thirty degrees.
    const double thick = 0.104 * h, pitch = 0.1975 * h;
    const double rise = std::tan(radians(30)) * (m_rising ? 1 : -1);
    const double rim = std::max(1.0, 0.03 * w) + (0.025 * w < 0.75 ? 0 : 0.025 * w);
    const QRectF inside = area.adjusted(rim + 0.8, rim + 0.8, -rim - 0.8, -rim - 0.8);
    QPainter &p = c.painter();
    p.save();
    p.setClipRect(inside, Qt::IntersectClip);
    const QPointF mid = area.center();
    for (int i = 0; i < m_count; ++i) {
        const double y = mid.y() + pitch * (i - (m_count - 1) / 2.0);
        const double l = area.left() - 1, r = area.right() + 1;
        const double yl = y + rise * (mid.x() - l), yr = y - rise * (r - mid.x());
        fillPolygon(c, {{l, yl - thick / 2}, {r, yr - thick / 2}, {r, yr + thick / 2}, {l, yl + thick / 2}},
                    Ink::Red);
    }
    p.restore();
    return board;
}

QString ChevronBoard::misfit(QSizeF s) const
{
    if (s.width() < 2 * s.height())
        return QStringLiteral("a chevron board is wide");
    return {};
}

namespace {

// Red chevrons on white filling rect, a third of each pitch white, their
// tips half the band's height ahead of their ends (forty-five degrees). At
// either end of the band the pattern is cut square, as on the boards.
void chevronBand(Canvas &c, const QRectF &rect, int count, bool pointsRight)
{
    const double p = rect.width() / count, h = rect.height(), lead = h / 2;
    const double top = rect.top(), mid = rect.center().y(), bottom = rect.bottom();
    QPainter &painter = c.painter();
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    for (int k = -1; k <= count + 1; ++k) {
        const double x = rect.left() - p / 3 + k * p, w = 2 * p / 3;
        QPolygonF v{{x, top},        {x + w, top}, {x + w + lead, mid},
                    {x + w, bottom}, {x, bottom},  {x + lead, mid}};
        if (!pointsRight)
            for (QPointF &q : v)
                q.setX(rect.left() + rect.right() - q.x());
        fillPolygon(c, v, Ink::Red);
    }
    painter.restore();
}

} // namespace

Field ChevronBoard::draw(Canvas &c, const QRectF &area) const
{
    const Field f = shape::whiteBoard.draw(c, area);
    const QRectF band = f.box.adjusted(-1, -1, 1, 1);
    if (m_points == Points::BothWays) {
        // Out from the middle both ways: each half a board of its own.
        const double mid = band.center().x();
        chevronBand(c, QRectF(QPointF(band.left(), band.top()), QPointF(mid, band.bottom())), 2, false);
        chevronBand(c, QRectF(QPointF(mid, band.top()), QPointF(band.right(), band.bottom())), 2, true);
    } else {
        chevronBand(c, band, 3, m_points == Points::Right);
    }
    return f;
}

// --- the pictograms of the triangles -------------------------------------
//
// The symbols fill the white of the triangle much as on the signs: from
// about 15 units above the box's centre down to 12.5 below it, where the
// white ends 14 units down; at height y the white is (y + 22) / 1.73 units
// wide either side of the middle.

void barrier(Canvas &c, const Field &f)
{
    const Units u(f);
    // A fence: five pointed pales on two rails.
    for (double x : {-9.2, -4.6, 0.0, 4.6, 9.2})
        u.fill(c,
               polygonPath({{x - 1.3, -1.4}, {x, -3.2}, {x + 1.3, -1.4}, {x + 1.3, 12.0}, {x - 1.3, 12.0}}),
               f.ink);
    u.fill(c, polygonPath({{-11.6, -1.4}, {11.6, -1.4}, {11.6, 0.6}, {-11.6, 0.6}}), f.ink);
    u.fill(c, polygonPath({{-11.6, 7.6}, {11.6, 7.6}, {11.6, 9.8}, {-11.6, 9.8}}), f.ink);
}

void steamLocomotive(Canvas &c, const Field &f)
{
    const Units u(f);
    const Ink k = f.ink;
    // Facing left: chimney and cowcatcher in front, the cab behind.
    u.fill(c, polygonPath({{-11, 0}, {3.5, 0}, {3.5, 6.6}, {-11, 6.6}}), k);              // boiler
    u.fill(c, polygonPath({{-9.0, 0.5}, {-9.8, -5.0}, {-4.6, -5.0}, {-5.4, 0.5}}), k);    // chimney
    u.disc(c, -1.0, 0, 2.1, k);                                                           // dome
    u.fill(c, polygonPath({{3.0, -3.2}, {9.6, -3.2}, {9.6, 7.5}, {3.0, 7.5}}), k);        // cab
    u.fill(c, polygonPath({{2.2, -4.4}, {10.4, -4.4}, {10.4, -2.8}, {2.2, -2.8}}), k);    // roof
    u.fill(c, polygonPath({{-13, 6}, {10.4, 6}, {10.4, 8.2}, {-13, 8.2}}), k);            // frame
    u.fill(c, polygonPath({{-12.6, 6}, {-10.2, 6}, {-10.2, 12.5}, {-16.2, 12.5}}), k);    // cowcatcher
    u.fill(c, polygonPath({{4.6, -1.6}, {8.0, -1.6}, {8.0, 2.0}, {4.6, 2.0}}), f.ground); // cab window
    for (double x : {-7.0, -1.8, 3.4, 8.2})
        u.disc(c, x, 10.0, 2.5, k);
    // Smoke rising from the chimney and billowing up over the boiler.
    QPainterPath plume;
    plume.moveTo(-7.2, -4.6);
    plume.cubicTo(-6.0, -8.6, -2.6, -10.4, 0.4, -11.6);
    u.stroke(c, plume, 2.8, k);
    u.disc(c, 0.8, -11.8, 2.9, k);
    u.disc(c, 0.2, -15.4, 2.1, k);
}

void tram(Canvas &c, const Field &f)
{
    const Units u(f);
    const Ink k = f.ink;
    // A tram side on, its ends slanting, a row of windows, two bogies and
    // the pantograph up to the wire.
    u.fill(c, polygonPath({{-11.7, 0.1}, {11.7, 0.1}, {15.3, 4.8}, {15.3, 9.4}, {-15.3, 9.4}, {-15.3, 4.8}}),
           k);
    for (const auto &[x0, x1] : {std::pair{-6.2, -0.7}, std::pair{0.7, 6.2}})
        u.fill(c, polygonPath({{x0, 1.6}, {x1, 1.6}, {x1, 4.9}, {x0, 4.9}}), f.ground);
    u.fill(c, polygonPath({{7.6, 1.6}, {11.1, 1.6}, {13.6, 4.9}, {7.6, 4.9}}), f.ground);
    u.fill(c, polygonPath({{-7.6, 1.6}, {-11.1, 1.6}, {-13.6, 4.9}, {-7.6, 4.9}}), f.ground);
    for (double x : {-10.0, -6.3, 6.3, 10.0})
        u.disc(c, x, 10.7, 1.8, k);
    QPainterPath pantograph;
    pantograph.addPolygon(
        QPolygonF{{0, -7.2}, {4.8, -3.2}, {2.7, -0.2}, {-2.7, -0.2}, {-4.8, -3.2}, {0, -7.2}});
    pantograph.moveTo(0, -7.2);
    pantograph.lineTo(0, -9.4);
    u.stroke(c, pantograph, 1.2, k, Qt::FlatCap, Qt::MiterJoin);
}

void equalCrossroads(Canvas &c, const Field &f)
{
    const Units u(f);
    u.line(c, {{-8.2, -6.2}, {8.2, 12.2}}, 4.2, f.ink, Qt::FlatCap);
    u.line(c, {{8.2, -6.2}, {-8.2, 12.2}}, 4.2, f.ink, Qt::FlatCap);
}

void roundabout(Canvas &c, const Field &f)
{
    const Units u(f);
    const double r = 9.8, cy = 2.4;
    const ArrowStyle s{3.2, 7.6, 5.0};
    const QRectF ring(-r, cy - r, 2 * r, 2 * r);
    // Three arrows round the ring, anticlockwise as seen.
    for (int i = 0; i < 3; ++i) {
        const double start = 90 + 120 * i + 12, sweep = 96;
        QPainterPath arc;
        arc.arcMoveTo(ring, start);
        arc.arcTo(ring, start, sweep);
        u.arrowAlong(c, arc, s, f.ink);
    }
}

void trafficLight(Canvas &c, const Field &f)
{
    const Units u(f);
    c.fill(roundedRect(u.rect(-4.8, -12.5, 4.8, 12.2), 1.8 * u.unit()), Ink::Black);
    u.disc(c, 0, -7.6, 3.1, Ink::Red);
    u.disc(c, 0, -0.1, 3.1, Ink::Yellow);
    u.disc(c, 0, 7.4, 3.1, Ink::Green);
}

// Two wavy lines of water along the bottom of the field, from x0 to x1.
void water(Canvas &c, const Units &u, double x0, double x1, Ink ink)
{
    for (double y : {8.2, 11.6}) {
        QPainterPath wave;
        wave.moveTo(x0, y);
        const double step = 4.6;
        for (double x = x0; x < x1 - 0.01; x += step) {
            const double to = std::min(x + step, x1), d = to - x;
            wave.cubicTo(x + d / 3, y - 1.8, x + 2 * d / 3, y + 1.8, to, y);
        }
        u.stroke(c, wave, 1.7, ink, Qt::FlatCap);
    }
}

void drawbridge(Canvas &c, const Field &f)
{
    const Units u(f);
    // The road on its pier, and the opened span raised beyond it.
    u.fill(c, polygonPath({{-14.5, 2}, {-1.8, 2}, {-1.8, 5.2}, {-14.5, 5.2}}), f.ink);
    u.fill(c, polygonPath({{-7.6, 5.2}, {-4.2, 5.2}, {-4.2, 7}, {-7.6, 7}}), f.ink);
    u.line(c, {{-0.6, 3.6}, {8.4, -5.8}}, 3.2, f.ink, Qt::FlatCap);
    water(c, u, -15, 15, f.ink);
}

void embankment(Canvas &c, const Field &f)
{
    const Units u(f);
    // The quay on the left; the car going over its edge, nose down towards
    // the water, its rear wheels still on the quay.
    const double edge = -2.6, top = -1.9;
    u.fill(c, polygonPath({{-10.4, top}, {edge, top}, {edge, 12.5}, {-19.4, 12.5}}), f.ink);
    for (double y : {7.0, 9.7, 12.3}) {
        QPainterPath wave;
        const double x1 = (y + 22) / 1.732 - 1.6;
        wave.moveTo(edge, y);
        for (double x = edge; x < x1 - 0.01; x += 4.0) {
            const double to = std::min(x + 4.0, x1), d = to - x;
            wave.cubicTo(x + d / 3, y - 1.4, x + 2 * d / 3, y + 1.4, to, y);
        }
        u.stroke(c, wave, 1.4, f.ink, Qt::FlatCap);
    }
    QPainter &p = c.painter();
    p.save();
    const QPointF pivot = u.at(edge - 1.0, top);
    p.translate(pivot);
    p.rotate(18);
    p.translate(-pivot);
    vehicles::car(c, u.rect(edge - 6.0, top - 9.0, edge + 14.0, top), f.ink);
    p.restore();
}

// The bend arrow, drawn turning right; left is its mirror image.
QPainterPath bendPath()
{
    QPainterPath p;
    p.moveTo(-4.5, 12.5);
    p.lineTo(-4.5, 1.5);
    p.quadTo(-4.5, -5.0, 2.0, -5.0);
    p.lineTo(9.8, -5.0);
    return p;
}

const ArrowStyle kBendArrow{3.8, 8.6, 5.8};

void bendRight(Canvas &c, const Field &f)
{
    Units(f).arrowAlong(c, bendPath(), kBendArrow, f.ink);
}

void bendLeft(Canvas &c, const Field &f)
{
    Units(f).arrowAlong(c, mirrored(bendPath()), kBendArrow, f.ink);
}

// First right, then left, then on up.
QPainterPath bendsPath()
{
    QPainterPath p;
    p.moveTo(-4.0, 12.5);
    p.lineTo(-4.0, 9.5);
    p.cubicTo(-4.0, 5.0, 5.0, 5.5, 5.0, 0.5);
    p.cubicTo(5.0, -4.0, -1.5, -4.0, -1.5, -8.5);
    p.lineTo(-1.5, -14.0);
    return p;
}

const ArrowStyle kBendsArrow{3.4, 8.6, 5.8};

void bendsFirstRight(Canvas &c, const Field &f)
{
    Units(f).arrowAlong(c, bendsPath(), kBendsArrow, f.ink);
}

void bendsFirstLeft(Canvas &c, const Field &f)
{
    Units(f).arrowAlong(c, mirrored(bendsPath()), kBendsArrow, f.ink);
}

// The slope as a wedge falling to the right (descent) or rising to it
// (ascent), its left end along the triangle's side, the gradient written
// along the slope just above it.
void gradient(Canvas &c, const Field &f, bool descent)
{
    const Units u(f);
    const double side = descent ? 1 : -1;
    const QPointF high(-11.0 * side, -2.0), low(19.6 * side, 12.5);
    u.fill(c, polygonPath({high, low, {-19.4 * side, 12.5}}), f.ink);
    const double slope = std::atan2(low.y() - high.y(), low.x() - high.x());
    const double angle = descent ? slope : slope - kPi;
    const double cap = 7.4;
    const int pixels = std::max(1, int(std::lround(cap * u.unit() / capRatio(Face::NarrowBold))));
    QPainterPath text;
    text.addText(0, 0, font(Face::NarrowBold, pixels), QStringLiteral("10%"));
    const QPointF mid = (high + low) / 2 + QPointF(-side * 1.5, 0);
    const QPointF up(std::sin(angle), -std::cos(angle)); // away from the slope
    const QPointF centre = u.at(mid.x() + up.x() * (cap / 2 + 1.4), mid.y() + up.y() * (cap / 2 + 1.4));
    const QRectF ink = text.boundingRect();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotateRadians(angle);
    t.translate(-ink.center().x(), -ink.center().y());
    c.fill(t.map(text), f.ink);
}

void steepDescent(Canvas &c, const Field &f)
{
    gradient(c, f, true);
}

void steepAscent(Canvas &c, const Field &f)
{
    gradient(c, f, false);
}

void slipperyRoad(Canvas &c, const Field &f)
{
    const Units u(f);
    icon(c, "mdi:car-traction-control", u.rect(-13, -12.5, 13, 12.5), f.ink);
}

void unevenRoad(Canvas &c, const Field &f)
{
    const Units u(f);
    QPainterPath p;
    p.moveTo(-17.5, 12.5);
    p.lineTo(-15.5, 8.0);
    p.lineTo(-12.0, 8.0);
    p.cubicTo(-11.0, -0.5, -2.0, -0.5, -1.0, 8.0);
    p.lineTo(1.0, 8.0);
    p.cubicTo(2.0, -0.5, 11.0, -0.5, 12.0, 8.0);
    p.lineTo(15.5, 8.0);
    p.lineTo(17.5, 12.5);
    p.closeSubpath();
    u.fill(c, p, f.ink);
}

void gravel(Canvas &c, const Field &f)
{
    const Units u(f);
    // A car going left flings stones back from under its wheels.
    icon(c, "mdi:car-side", u.rect(-15.5, -1.5, 5.5, 11.5), f.ink, true);
    const struct {
        double x, y, r;
    } stones[] = {{8.0, 9.6, 1.6}, {11.2, 5.8, 1.4}, {7.6, 3.6, 1.2}, {14.6, 10.2, 1.5}, {11.2, 1.0, 1.1}};
    for (const auto &s : stones)
        u.disc(c, s.x, s.y, s.r, f.ink);
}

// The road's edges closing in: each runs up straight, steps in by `in`
// and goes on straight.
void narrows(Canvas &c, const Field &f, double leftIn, double rightIn)
{
    const Units u(f);
    const double x = 8.4;
    for (const auto &[side, in] : {std::pair{-1.0, leftIn}, std::pair{1.0, rightIn}}) {
        QPainterPath edge;
        const double outer = side * x, inner = side * (x - in);
        edge.moveTo(outer, 12.5);
        edge.lineTo(outer, 6.0);
        edge.lineTo(inner, 0.0);
        edge.lineTo(inner, -11.0);
        u.stroke(c, edge, 3.4, f.ink, Qt::FlatCap, Qt::MiterJoin);
    }
}

void narrowsBothSides(Canvas &c, const Field &f)
{
    narrows(c, f, 3.6, 3.6);
}

void narrowsRight(Canvas &c, const Field &f)
{
    narrows(c, f, 0, 5.6);
}

void narrowsLeft(Canvas &c, const Field &f)
{
    narrows(c, f, 5.6, 0);
}

QPainterPath segment(QPointF a, QPointF b)
{
    QPainterPath p;
    p.moveTo(a);
    p.lineTo(b);
    return p;
}

void twoWayTraffic(Canvas &c, const Field &f)
{
    const Units u(f);
    const ArrowStyle s{3.4, 7.6, 5.6};
    // Traffic keeps to the right: ours goes up on the right, the oncoming
    // comes down on the left.
    u.arrowAlong(c, segment({4.4, 12.5}, {4.4, -13.0}), s, f.ink);
    u.arrowAlong(c, segment({-4.4, -10.5}, {-4.4, 12.5}), s, f.ink);
}

void pedestrianCrossing(Canvas &c, const Field &f)
{
    const Units u(f);
    const Ink k = f.ink;
    // A walker striding to the right over the zebra.
    u.disc(c, 2.2, -12.4, 2.5, k);                                // head
    u.line(c, {{1.4, -8.6}, {-0.4, -0.8}}, 4.2, k);               // body
    u.line(c, {{-0.2, -1.0}, {4.0, 3.8}, {7.4, 9.2}}, 3.2, k);    // front leg
    u.line(c, {{-0.6, -0.8}, {-2.6, 4.6}, {-7.0, 8.6}}, 3.2, k);  // back leg
    u.line(c, {{1.8, -7.6}, {5.6, -4.6}, {6.8, -1.0}}, 2.4, k);   // front arm
    u.line(c, {{1.0, -7.6}, {-2.8, -4.4}, {-4.8, -1.2}}, 2.4, k); // back arm
    // The zebra's stripes fanning out towards us.
    u.fill(c, polygonPath({{-9.6, 10.4}, {-6.6, 10.4}, {-8.6, 12.8}, {-12.6, 12.8}}), k);
    u.fill(c, polygonPath({{-1.6, 10.4}, {1.6, 10.4}, {2.0, 12.8}, {-2.0, 12.8}}), k);
    u.fill(c, polygonPath({{6.6, 10.4}, {9.6, 10.4}, {12.6, 12.8}, {8.6, 12.8}}), k);
}

// A child running to the left, its feet at `foot`, scaled by s.
void runner(Canvas &c, const Units &u, QPointF foot, double s, Ink k)
{
    const auto at = [&](double x, double y) { return foot + QPointF(-x, y - 8.4) * s; };
    u.disc(c, at(1.6, -9.4).x(), at(1.6, -9.4).y(), 2.4 * s, k);           // head
    u.line(c, {at(0.8, -6.2), at(-1.2, 0.8)}, 3.8 * s, k);                 // body
    u.line(c, {at(-1.2, 0.8), at(3.0, 3.4), at(2.4, 8.4)}, 2.7 * s, k);    // leg ahead
    u.line(c, {at(-1.2, 0.8), at(-3.0, 5.2), at(-7.0, 6.2)}, 2.7 * s, k);  // leg behind
    u.line(c, {at(0.6, -5.2), at(3.6, -3.0), at(5.6, -4.8)}, 2.1 * s, k);  // arm ahead
    u.line(c, {at(0.2, -5.0), at(-2.6, -2.6), at(-4.6, 0.0)}, 2.1 * s, k); // arm behind
}

void children(Canvas &c, const Field &f)
{
    const Units u(f);
    // The older child behind on the right, the younger one ahead.
    runner(c, u, {4.2, 12.3}, 1.08, f.ink);
    runner(c, u, {-6.6, 12.3}, 0.8, f.ink);
}

void roadWorks(Canvas &c, const Field &f)
{
    const Units u(f);
    const Ink k = f.ink;
    // A worker facing left, bent over his shovel, its blade in the heap of
    // earth in front of him; the back leg straight, the front one bent.
    u.fill(c, polygonPath({{-13.6, 12.6}, {-10.4, 8.6}, {-7.6, 7.4}, {-5.2, 8.8}, {-2.6, 12.6}}), k); // heap
    u.disc(c, 0.6, -8.4, 2.7, k);                                                                     // head
    u.line(c, {{2.4, -4.6}, {6.2, 2.2}}, 4.6, k);                                                     // body
    u.line(c, {{6.0, 2.4}, {2.6, 7.0}, {1.6, 12.4}}, 3.2, k);    // front leg
    u.line(c, {{6.4, 2.4}, {10.2, 12.4}}, 3.2, k);               // back leg
    u.line(c, {{2.0, -4.0}, {-1.2, -0.8}, {-0.8, 2.8}}, 2.4, k); // front arm, low on the shaft
    u.line(c, {{3.0, -3.4}, {4.4, -0.4}}, 2.4, k);               // back arm, at the top of it
    u.line(c, {{5.0, -1.2}, {-5.4, 8.2}}, 1.5, k, Qt::FlatCap);  // shaft
    u.fill(c, polygonPath({{-4.2, 7.4}, {-6.8, 5.4}, {-9.2, 8.2}, {-6.6, 10.2}}), k); // blade
}

void cattle(Canvas &c, const Field &f)
{
    const Units u(f);
    const Ink k = f.ink;
    // A cow walking left, its head turned to us.
    c.fill(roundedRect(u.rect(-6.0, -1.6, 10.6, 5.8), 2.2 * u.unit()), k);             // body
    u.fill(c, polygonPath({{-7.4, -1.6}, {-5.0, -1.6}, {-5.0, 2.6}, {-7.6, 1.6}}), k); // neck
    c.fill(roundedRect(u.rect(-11.4, -4.4, -6.6, 1.4), 1.4 * u.unit()), k);            // head
    u.line(c, {{-11.0, -4.0}, {-12.2, -6.6}}, 1.2, k);                                 // horns
    u.line(c, {{-7.0, -4.0}, {-5.8, -6.6}}, 1.2, k);
    for (double x : {-4.6, -2.0, 6.8, 9.4})
        u.line(c, {{x, 4.0}, {x, 12.4}}, 1.9, k, Qt::FlatCap);   // legs
    u.line(c, {{10.4, -0.8}, {12.4, 3.0}, {12.2, 7.4}}, 1.1, k); // tail
}

void wildAnimals(Canvas &c, const Field &f)
{
    const Units u(f);
    const Ink k = f.ink;
    // A deer leaping to the right: body rising, forelegs tucked under the
    // chest, hind legs thrown back, antlers up.
    QPainterPath body;
    body.addEllipse(QPointF(0, 0), 7.0, 3.5);
    u.fill(c, QTransform().translate(-2.0, 3.2).rotate(-26).map(body), k);
    u.fill(c, polygonPath({{1.6, -1.2}, {5.2, -7.4}, {7.6, -6.6}, {5.4, 1.0}}), k);                 // neck
    u.fill(c, polygonPath({{4.8, -9.0}, {7.4, -9.4}, {10.6, -7.0}, {10.0, -5.8}, {5.6, -6.0}}), k); // head
    u.line(c, {{5.6, -8.8}, {3.6, -11.6}, {1.4, -12.4}}, 1.2, k);                                   // antlers
    u.line(c, {{3.8, -11.2}, {5.0, -13.4}}, 1.1, k);
    u.line(c, {{2.4, -12.0}, {2.0, -14.0}}, 1.1, k);
    u.line(c, {{3.8, 1.4}, {7.8, 3.0}, {6.2, 6.8}}, 2.0, k); // forelegs
    u.line(c, {{2.4, 2.4}, {6.0, 5.6}, {3.8, 9.0}}, 2.0, k);
    u.line(c, {{-7.0, 5.6}, {-10.4, 9.2}, {-14.2, 11.6}}, 2.2, k); // hind legs
    u.line(c, {{-7.6, 4.2}, {-12.4, 6.6}, {-16.4, 8.2}}, 2.2, k);
    u.line(c, {{-8.0, 3.8}, {-9.6, 2.0}}, 1.8, k); // tail
}

void fallingRocks(Canvas &c, const Field &f)
{
    const Units u(f);
    // The rock face on the right, its back along the triangle's side, and
    // stones falling from its top to the left, larger as they come down.
    QPainterPath face;
    face.moveTo(5.2, -11.0);
    face.cubicTo(3.2, -5.0, 2.6, 0.5, 0.0, 4.0);
    face.cubicTo(-2.5, 7.0, -6.5, 9.5, -9.0, 12.5);
    face.lineTo(19.0, 12.5);
    face.closeSubpath();
    u.fill(c, face, f.ink);
    const struct {
        double x, y, r;
    } stones[] = {{-11.0, 8.0, 2.9}, {-5.0, 3.4, 2.0}, {-7.4, -0.8, 1.3},
                  {-2.6, -3.0, 1.5}, {0.6, -5.8, 1.2}, {2.4, -10.0, 0.95}};
    for (const auto &s : stones)
        u.disc(c, s.x, s.y, s.r, f.ink);
}

void sideWind(Canvas &c, const Field &f)
{
    const Units u(f);
    icon(c, "mdi:windsock", u.rect(-15, -9, 16, 12.5), f.ink);
}

void lowAircraft(Canvas &c, const Field &f)
{
    const Units u(f);
    icon(c, "material:flight-fill", u.rect(-12.5, -14, 12.5, 12.5), f.ink);
}

void tunnel(Canvas &c, const Field &f)
{
    const Units u(f);
    // The portal in the hillside, the road running into it.
    QPainterPath hill;
    hill.moveTo(-19.6, 12.5);
    hill.lineTo(-14.5, 4.0);
    hill.cubicTo(-10.5, -7.0, 10.5, -7.0, 14.5, 4.0);
    hill.lineTo(19.6, 12.5);
    hill.closeSubpath();
    QPainterPath arch;
    arch.moveTo(-6.8, 12.6);
    arch.lineTo(-6.8, 4.2);
    arch.cubicTo(-6.8, -3.0, 6.8, -3.0, 6.8, 4.2);
    arch.lineTo(6.8, 12.6);
    arch.closeSubpath();
    u.fill(c, hill.subtracted(arch), f.ink);
}

void otherDanger(Canvas &c, const Field &f)
{
    const Units u(f);
    u.fill(c, polygonPath({{-2.2, -12.5}, {2.2, -12.5}, {1.4, 5.0}, {-1.4, 5.0}}), f.ink);
    u.disc(c, 0, 9.4, 2.3, f.ink);
}

void cyclists(Canvas &c, const Field &f)
{
    const Units u(f);
    const Ink k = f.ink;
    // A bicycle side on, front wheel to the right.
    for (double x : {-8.6, 8.6}) {
        QPainterPath wheel;
        wheel.addEllipse(QPointF(x, 7.0), 5.0, 5.0);
        u.stroke(c, wheel, 2.0, k);
    }
    const QPointF rear(-8.6, 7.0), crank(-0.6, 7.0), seat(-3.0, -0.2), head(5.6, -0.2), front(8.6, 7.0);
    QPainterPath frame;
    frame.addPolygon(QPolygonF{rear, crank, seat, rear});
    frame.addPolygon(QPolygonF{seat, head, crank});
    frame.addPolygon(QPolygonF{front, head, {4.6, -3.2}, {7.6, -3.4}});
    u.stroke(c, frame, 1.9, k);
    u.line(c, {{-5.2, -1.4}, {-1.4, -1.4}}, 1.9, k); // saddle
    u.disc(c, crank.x(), crank.y(), 1.5, k);
}

} // namespace signgen::warning

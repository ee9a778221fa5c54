#pragma once

// The warning signs' own shapes and pictograms: the level-crossing crosses,
// the approach posts, the chevron boards and the symbols of the triangles.
// The symbols are drawn in units of a 26 x 18 field centred on the field's
// box (Field::unit()), so they scale with the triangle.

#include "core/rows.h"

namespace signgen::warning {

// The white St Andrew's cross with a red edge; doubled: with the lower half
// of a second cross under it, for two tracks or more.
class LevelCrossingCross : public Shape
{
public:
    explicit constexpr LevelCrossingCross(bool doubled) : m_doubled(doubled) {}
    const char *name() const override { return m_doubled ? "double cross" : "cross"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    bool m_doubled;
};

// The approach posts before a level crossing: a white board with a black
// edge line and one to three red stripes across it, each as thick and as far
// apart as on the full board, centred on it. rising: the stripes climb to
// the right (posts on the right of the road), else to the left.
class ApproachPost : public Shape
{
public:
    constexpr ApproachPost(int stripes, bool rising) : m_count(stripes), m_rising(rising) {}
    const char *name() const override { return "approach post"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    int m_count;
    bool m_rising;
};

// The turn boards: a white board with a black edge line, banded with red
// chevrons pointing right, left, or both ways out from the middle.
class ChevronBoard : public Shape
{
public:
    enum class Points { Right, Left, BothWays };
    explicit constexpr ChevronBoard(Points points) : m_points(points) {}
    const char *name() const override { return "chevron board"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    Points m_points;
};

// The pictograms of the triangles, one per sign.
void barrier(Canvas &c, const Field &f);
void steamLocomotive(Canvas &c, const Field &f);
void tram(Canvas &c, const Field &f);
void equalCrossroads(Canvas &c, const Field &f);
void roundabout(Canvas &c, const Field &f);
void trafficLight(Canvas &c, const Field &f);
void drawbridge(Canvas &c, const Field &f);
void embankment(Canvas &c, const Field &f);
void bendRight(Canvas &c, const Field &f);
void bendLeft(Canvas &c, const Field &f);
void bendsFirstRight(Canvas &c, const Field &f);
void bendsFirstLeft(Canvas &c, const Field &f);
void steepDescent(Canvas &c, const Field &f);
void steepAscent(Canvas &c, const Field &f);
void slipperyRoad(Canvas &c, const Field &f);
void unevenRoad(Canvas &c, const Field &f);
void gravel(Canvas &c, const Field &f);
void narrowsBothSides(Canvas &c, const Field &f);
void narrowsRight(Canvas &c, const Field &f);
void narrowsLeft(Canvas &c, const Field &f);
void twoWayTraffic(Canvas &c, const Field &f);
void pedestrianCrossing(Canvas &c, const Field &f);
void children(Canvas &c, const Field &f);
void roadWorks(Canvas &c, const Field &f);
void cattle(Canvas &c, const Field &f);
void wildAnimals(Canvas &c, const Field &f);
void fallingRocks(Canvas &c, const Field &f);
void sideWind(Canvas &c, const Field &f);
void lowAircraft(Canvas &c, const Field &f);
void tunnel(Canvas &c, const Field &f);
void otherDanger(Canvas &c, const Field &f);
void cyclists(Canvas &c, const Field &f);

} // namespace signgen::warning

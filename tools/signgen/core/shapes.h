#pragma once

// The sign shapes. Each draws its sign into an area of the canvas (the whole
// tile, or part of it for a tile that shows two signs) and says where its
// pictogram and its text go.

#include "core/canvas.h"
#include "core/palette.h"
#include "core/proportions.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace signgen {

// Where a sign's content goes.
struct Field {
    QRectF box;     // the pictogram's area, about 26 x 18 on a 60 x 52 triangle
    QRectF caption; // where the row's text goes when nothing else draws it
    QRectF sign;    // the whole sign, for pictograms that run edge to edge
    Ink ink;        // the usual colour of symbols on this sign
    Ink ground;     // the colour under them
    QString text;   // the row's text, if any

    // One pictogram unit: 1/18 of the field's height.
    double unit() const { return box.height() / 18.0; }
};

class Shape
{
public:
    virtual ~Shape() = default;
    virtual const char *name() const = 0;
    // Empty when a sign of this shape can be drawn at this size; else why not.
    virtual QString misfit(QSizeF size) const;
    // Draws the sign filling area and returns its field.
    virtual Field draw(Canvas &canvas, const QRectF &area) const = 0;
};

// Red-bordered triangle, white field; apex up for warning and junction
// signs, down for give way.
class Triangle : public Shape
{
public:
    explicit constexpr Triangle(bool apexUp) : m_up(apexUp) {}
    const char *name() const override { return m_up ? "triangle" : "inverted triangle"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    bool m_up;
};

// The main-road diamond: black edge, white band, yellow square; the end
// variant is crossed by thin black lines.
class MainRoad : public Shape
{
public:
    explicit constexpr MainRoad(bool ended) : m_ended(ended) {}
    const char *name() const override { return m_ended ? "main road end" : "main road"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    bool m_ended;
};

// Red octagon with a white edge line; the row's text ("СТОП") in white.
class Octagon : public Shape
{
public:
    const char *name() const override { return "octagon"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;
};

// Round signs: ground, ring colour and ring width (of the diameter).
// Prohibitory signs and the round narrow-passage sign are white with a red
// ring at the edge; mandatory signs are blue with a thin white line a little
// inside the edge (edgeLine), which keeps their outline on a light page.
class Disc : public Shape
{
public:
    constexpr Disc(Ink ground, Ink ring, double ringWidth, Ink symbols, bool edgeLine = false)
        : m_ground(ground), m_ring(ring), m_ringWidth(ringWidth), m_ink(symbols), m_edgeLine(edgeLine)
    {}
    const char *name() const override { return "disc"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    Ink m_ground, m_ring;
    double m_ringWidth;
    Ink m_ink;
    bool m_edgeLine;
};

// Rectangular boards with rounded corners and an edge line a little inside
// their border: blue and green boards with a white line, white and yellow
// ones with a black line. square: refuse sizes that are not square.
class Board : public Shape
{
public:
    constexpr Board(Ink ground, Ink rim, Ink symbols, bool square = false)
        : m_ground(ground), m_rim(rim), m_ink(symbols), m_square(square)
    {}
    const char *name() const override { return m_square ? "square board" : "board"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    Ink m_ground, m_rim, m_ink;
    bool m_square;
};

// Where a Board's edge line lies on a board of that size: inset from its
// border, the line's width, and the board's corner radius. Other board-like
// shapes use it to draw an edge that matches.
struct BoardEdge {
    double inset, rim, radius;
};
BoardEdge boardEdge(const QRectF &sign);
// The inside of a board drawn by Board::draw: within its edge line.
QPainterPath boardInside(const QRectF &sign);

// Service signs: a blue board, edged like the others, with a white square
// field at the top; the row's text goes in white on the blue below it.
class ServiceBoard : public Shape
{
public:
    const char *name() const override { return "service board"; }
    QString misfit(QSizeF size) const override;
    Field draw(Canvas &canvas, const QRectF &area) const override;
};

// Plates under signs: white with a thin black edge, black symbols.
class Plate : public Shape
{
public:
    const char *name() const override { return "plate"; }
    Field draw(Canvas &canvas, const QRectF &area) const override;
};

// A board crossed by parallel slanting stripes, evenly spaced over its
// height: the approach boards before level crossings and the like. The slant
// is the rise over the width (positive: up to the right).
class StripedBoard : public Shape
{
public:
    constexpr StripedBoard(Ink ground, Ink stripe, int stripes, double slant)
        : m_ground(ground), m_stripe(stripe), m_count(stripes), m_slant(slant)
    {}
    const char *name() const override { return "striped board"; }
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    Ink m_ground, m_stripe;
    int m_count;
    double m_slant;
};

// Nothing at all: the row's pictogram draws the whole tile on the surround
// colour. For tiles that combine several signs, which the pictogram draws
// with the shapes above into parts of the tile.
class Blank : public Shape
{
public:
    const char *name() const override { return "blank"; }
    Field draw(Canvas &canvas, const QRectF &area) const override;
};

// The shapes the rows use.
namespace shape {
// clang-format off
inline const Triangle         warning{true};
inline const Triangle         junction{true}; // same triangle; the junction pictograms make the difference
inline const Triangle         giveWay{false};
inline const MainRoad         mainRoad{false};
inline const MainRoad         mainRoadEnd{true};
inline const Octagon          stop{};
inline const Disc             prohibitory{Ink::White, Ink::Red,  kProportions.ring,         Ink::Black};
inline const Disc             roundPassage{Ink::White, Ink::Red, kProportions.ring,         Ink::Black};
inline const Disc             redDisc{Ink::Red, Ink::White,      kProportions.discEdgeLine, Ink::White, true};
inline const Disc             mandatory{Ink::Blue, Ink::White,   kProportions.discEdgeLine, Ink::White, true};
inline const Board            squarePassage{Ink::Blue, Ink::White, Ink::White, true};
inline const Board            blueBoard{Ink::Blue, Ink::White, Ink::White};
inline const Board            greenBoard{Ink::Green, Ink::White, Ink::White};
inline const Board            whiteBoard{Ink::White, Ink::Black, Ink::Black};
inline const Board            yellowBoard{Ink::Yellow, Ink::Black, Ink::Black};
inline const Board            brownBoard{Ink::Brown, Ink::White, Ink::White};
inline const ServiceBoard     service{};
inline const Plate            plate{};
inline const Blank            blank{};
// clang-format on
} // namespace shape

} // namespace signgen

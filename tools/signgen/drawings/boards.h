#pragma once

// The pointed boards of the direction signs.

#include "core/rows.h"

namespace signgen::boards {

// A board pointing left or right: a rectangle with a blunt point at one
// end; blue with a white edge line, white symbols.
class PointedBoard : public Shape
{
public:
    explicit constexpr PointedBoard(bool pointsRight) : m_right(pointsRight) {}
    const char *name() const override { return "pointed board"; }
    Field draw(Canvas &canvas, const QRectF &area) const override;

private:
    bool m_right;
};

} // namespace signgen::boards

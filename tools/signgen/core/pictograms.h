#pragma once

// Pictogram pieces shared by the sections: arrows, bars, roads, end-of
// lines and icons from the npm icon sets. All take tile pixels on the
// canvas's shape layer; a piece that cannot be drawn stops the run (fail).

#include "core/canvas.h"
#include "core/shapes.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <string_view>

namespace signgen {

// Thrown by fail(); the generator reports it with the tile it was drawing.
struct DrawError {
    QString message;
};
[[noreturn]] void fail(const QString &message);

struct ArrowStyle {
    double shaft;      // shaft width
    double headWidth;  // across the barbs
    double headLength; // from the barbs to the tip
};

// An arrow along a polyline (two points for a straight one), its head at the
// last point. As a path, to combine or clip; or filled.
QPainterPath arrowPath(const QPolygonF &line, const ArrowStyle &style);
// An arrow's head alone: its tip at tip, pointing along the unit vector dir.
QPainterPath arrowHead(QPointF tip, QPointF dir, const ArrowStyle &style);
void arrow(Canvas &canvas, const QPolygonF &line, const ArrowStyle &style, Ink ink);

// A straight band of the given width from a to b, flat ends.
void bar(Canvas &canvas, QPointF a, QPointF b, double width, Ink ink);
// A stroked polyline with flat ends and mitred bends.
void polyline(Canvas &canvas, const QPolygonF &line, double width, Ink ink,
              Qt::PenCapStyle cap = Qt::FlatCap);

// The road plan of a junction sign: the main road upright and thick, from
// `rise` above the field to `drop` below it, minor roads thin to the left
// and/or right across the field's width at height `at` (0 top, 1 bottom of
// the field). Lengths are fractions of the field's height.
struct Junction {
    bool left;
    bool right;
    double at = 0.4;
    double mainWidth = 0.30;
    double minorWidth = 0.16;
    double rise = 0.40;
    double drop = 0.15;
};
void junction(Canvas &canvas, const Field &field, const Junction &plan);

// Parallel lines across clip, centred on centre, at angle degrees (0 along
// x, positive turning towards -y): the crossing lines of end-of signs.
void endLines(Canvas &canvas, const QPainterPath &clip, QPointF centre, double angle, int count, double width,
              double gap, Ink ink);

// The red slash of a prohibitory disc, upper left to lower right, inside
// its ring; drawn over what the pictogram drew.
void discStrike(Canvas &canvas, const Field &field, Ink ink = Ink::Red);

// An icon from an installed npm set, "set:name", recoloured to ink, trimmed
// of the padding round it and fitted into box keeping its proportions:
//   mdi:car-side          @mdi/svg
//   temaki:pedestrian     @rapideditor/temaki
//   maki:campsite         @mapbox/maki
//   material:flight       @material-symbols/svg-600 (outlined; "flight-fill" for filled)
//   game:cow              @iconify-json/game-icons
void icon(Canvas &canvas, std::string_view ref, const QRectF &box, Ink ink, bool mirrored = false);

} // namespace signgen

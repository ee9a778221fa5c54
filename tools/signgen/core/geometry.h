#pragma once

// Outlines of the sign shapes: a convex polygon grown with round corners or
// shrunk with sharp ones, which gives every band of a sign from one core.

#include <QPainterPath>
#include <QPolygonF>

namespace signgen {

// The convex polygon core moved outwards by distance: with round corners of
// that radius when distance > 0, with sharp corners inwards when < 0.
QPainterPath offsetConvex(const QPolygonF &core, double distance);
QPolygonF insetConvex(const QPolygonF &core, double distance);

// The core whose outline, grown by radius, fills rect exactly: for
// triangles (apex up or down), diamonds and octagons.
QPolygonF triangleCore(const QRectF &rect, double radius, bool apexUp);
QPolygonF diamondCore(const QRectF &rect, double radius);
QPolygonF octagonCore(const QRectF &rect, double radius);

// The rectangle of that size centred on centre.
QRectF centred(QPointF centre, double width, double height);

QPainterPath circle(QPointF centre, double radius);
QPainterPath roundedRect(const QRectF &rect, double radius);

} // namespace signgen

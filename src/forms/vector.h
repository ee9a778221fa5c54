#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;

namespace forms {

// A picture of filled outlines, read from the little of SVG that our vector
// pictures use: an <svg> with a viewBox (or else a width and height) holding
// <path> elements, each with a solid fill ("#rgb" or "#rrggbb", black by
// default), a fill-rule, and path data of moves, lines, cubic and quadratic
// curves and closes (M L H V C S Q T Z, absolute or relative). Anything else
// (another element or attribute, an arc, a DTD, damaged XML or path data,
// numbers past a million) gives a null picture, never part of one.
//
// Parsed once; copies share the outlines. It paints into any painter, an
// image's or a printer's alike.
class VectorPicture
{
public:
    VectorPicture() = default;

    static VectorPicture fromSvg(QByteArrayView svg);

    bool isNull() const { return !m_data; }
    // Its viewBox's size, the units its outlines are drawn in; empty when null.
    QSizeF size() const;

    // Draws it as large as fits in `target`, centred (as SVG's default
    // preserveAspectRatio places it), antialiased, clipped to the target.
    // Leaves the painter's state as it was.
    void paint(QPainter &painter, const QRectF &target) const;
    // Drawn into a transparent image of that many pixels (device-pixel ratio
    // 1); null when the picture is, or the size is empty.
    QImage image(QSize pixels) const;

private:
    struct Data;
    std::shared_ptr<const Data> m_data;
};

} // namespace forms

#pragma once

// The vector twin of the shape layer: a paint device that keeps whatever is
// painted on it as filled outlines in its own coordinates, strokes and clips
// worked out, in the order painted; and the SVG document made of them.
//
// The document is plain SVG Tiny 1.2 (paths with a solid fill, nothing else)
// so that QSvgRenderer draws it as it was painted: no clip paths, no
// strokes, no text elements and no fonts.

#include <QByteArray>
#include <QColor>
#include <QPaintDevice>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace signgen {

struct Outline {
    QPainterPath path; // with its own fill rule
    QColor colour;     // alpha for what was painted translucent
};

class OutlineEngine;

class Outlines : public QPaintDevice
{
public:
    explicit Outlines(QSize size);
    ~Outlines() override;
    Outlines(const Outlines &) = delete;
    Outlines &operator=(const Outlines &) = delete;

    QPaintEngine *paintEngine() const override;

    const std::vector<Outline> &outlines() const;
    void add(Outline outline);
    // What was painted that has no outline (a picture, a gradient); empty
    // when everything had one.
    QString fault() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class OutlineEngine;
    QSize m_size;
    std::unique_ptr<OutlineEngine> m_engine;
    std::vector<Outline> m_outlines;
    QString m_fault;
};

// The outlines, painted at devicePerPixel device pixels per tile pixel, as an
// SVG document of size tile pixels, coordinates rounded to 1/kSvgUnits of a
// tile pixel. The same outlines always give the same bytes.
inline constexpr int kSvgUnits = 20;
QByteArray svgDocument(QSize size, const std::vector<Outline> &outlines, double devicePerPixel);

// gzip with a fixed header (no name, no time), as .svgz is read.
QByteArray gzipped(const QByteArray &data);

} // namespace signgen

#pragma once

// One tile's picture while it is drawn: a shape layer drawn at four times the
// size and shrunk with a box filter, and a text layer drawn afterwards at 1:1
// on top of everything, where text comes out crispest.
//
// A canvas of scale 2 makes the same picture at twice the pixel size for
// high-density screens: the rows draw in the tile's own pixels as ever, the
// shapes come out twice as fine, and each text is fitted and hinted at its
// own size in the finer pixels rather than enlarged.
//
// A canvas of outlines draws the same picture as vectors, to be shown at any
// size: the shapes as they were painted, the texts as the outlines of their
// glyphs where the 1x picture sets them, and nothing behind the sign.

#include "core/fonts.h"
#include "core/palette.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace signgen {

struct TextStyle {
    Face face = Face::NarrowBold;
    double capHeight = 0; // pixels; 0: as large as the box allows
    Ink ink = Ink::Black;
    Qt::Alignment align = Qt::AlignCenter;
    int stretch = 100; // percent of the face's own width
};

class Outlines;

enum class Output { Pixels, Outlines };

class Canvas
{
public:
    static constexpr int kFactor = 4;

    explicit Canvas(QSize size, Ink surround = Ink::Surround, int scale = 1, Output output = Output::Pixels);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // In the tile's own pixels, whatever the scale.
    QSize size() const { return m_size; }
    QRectF rect() const { return QRectF(QPointF(0, 0), QSizeF(m_size)); }
    int scale() const { return m_scale; }
    bool outlines() const { return m_outlines != nullptr; }
    // Shape-layer pixels per tile pixel.
    int layerFactor() const { return kFactor * m_scale; }

    // The shape layer, in the tile's own pixels, antialiased. Helpers that
    // change its pen, brush or transform save and restore it.
    QPainter &painter() { return *m_painter; }
    void fill(const QPainterPath &path, Ink ink);
    void fill(const QPainterPath &path, const QColor &colour);

    // Text goes on the top layer at 1:1, vertically centred on its cap height
    // in box (or aligned as asked), in the order given.
    void text(const QRectF &box, const QString &text, const TextStyle &style);
    // The cap height the text gets in box, in tile pixels: for lining several
    // texts up.
    double fittedCapHeight(const QRectF &box, const QString &text, const TextStyle &style) const;

    // Shrinks the shapes, draws the texts; the canvas is spent after this.
    QImage finish();
    // A canvas of outlines: the SVG document, or empty with what could not
    // be drawn as outlines in fault; the canvas is spent after this.
    QByteArray finishOutlines(QString *fault);

private:
    struct QueuedText {
        QRectF box;
        QString text;
        TextStyle style;
    };
    QSize m_size;
    int m_scale;
    QImage m_big;
    std::unique_ptr<Outlines> m_outlines;
    std::unique_ptr<QPainter> m_painter;
    std::vector<QueuedText> m_texts;
};

} // namespace signgen

#include "core/canvas.h"

#include "core/outlines.h"
#include "core/raster.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

namespace signgen {
namespace {

struct Fit {
    int pixelSize;
    double capHeight;
    double width;
};

// The largest whole pixel size whose cap height and width fit the box (or
// the size whose cap height is nearest the one asked for).
Fit fit(const QRectF &box, const QString &text, const TextStyle &style)
{
    const double ratio = capRatio(style.face);
    auto measure = [&](int px) {
        const QFontMetricsF m(font(style.face, px, style.stretch));
        return Fit{px, m.capHeight(), m.horizontalAdvance(text)};
    };
    if (style.capHeight > 0)
        return measure(std::max(1, int(std::lround(style.capHeight / ratio))));
    Fit best = measure(1);
    for (int px = 2; px < 400; ++px) {
        const Fit f = measure(px);
        if (f.capHeight > box.height() || f.width > box.width())
            break;
        best = f;
    }
    return best;
}

// A text's box and cap height in the picture's own pixels.
QRectF scaled(const QRectF &box, int scale)
{
    return QRectF(box.topLeft() * scale, box.size() * scale);
}

TextStyle scaled(TextStyle style, int scale)
{
    style.capHeight *= scale;
    return style;
}

struct Placed {
    QFont face;
    QPointF origin; // the left end of the baseline
};

// A queued text's face and place in the picture's own pixels. Whole-pixel
// baselines and left edges keep stems on the pixel grid.
Placed place(const QRectF &tileBox, const QString &text, const TextStyle &style, int scale)
{
    const QRectF box = scaled(tileBox, scale);
    const Fit f = fit(box, text, scaled(style, scale));
    double x = box.left();
    if (style.align & Qt::AlignHCenter)
        x = box.center().x() - f.width / 2;
    else if (style.align & Qt::AlignRight)
        x = box.right() - f.width;
    double baseline = box.center().y() + f.capHeight / 2;
    if (style.align & Qt::AlignTop)
        baseline = box.top() + f.capHeight;
    else if (style.align & Qt::AlignBottom)
        baseline = box.bottom();
    return {font(style.face, f.pixelSize, style.stretch), QPointF(std::round(x), std::round(baseline))};
}

} // namespace

Canvas::Canvas(QSize size, Ink surround, int scale, Output output) : m_size(size), m_scale(scale)
{
    if (output == Output::Outlines) {
        // The surround stays unpainted: a sign shown large or printed
        // stands on whatever is behind it.
        m_outlines = std::make_unique<Outlines>(size * kFactor * scale);
        m_painter = std::make_unique<QPainter>(m_outlines.get());
    } else {
        m_big = QImage(size * kFactor * scale, QImage::Format_ARGB32_Premultiplied);
        m_big.fill(colour(surround));
        m_painter = std::make_unique<QPainter>(&m_big);
    }
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->scale(layerFactor(), layerFactor());
    m_painter->setPen(Qt::NoPen);
}

Canvas::~Canvas() = default;

void Canvas::fill(const QPainterPath &path, Ink ink)
{
    fill(path, colour(ink));
}

void Canvas::fill(const QPainterPath &path, const QColor &c)
{
    m_painter->fillPath(path, c);
}

void Canvas::text(const QRectF &box, const QString &text, const TextStyle &style)
{
    m_texts.push_back({box, text, style});
}

double Canvas::fittedCapHeight(const QRectF &box, const QString &text, const TextStyle &style) const
{
    return fit(scaled(box, m_scale), text, scaled(style, m_scale)).capHeight / m_scale;
}

QImage Canvas::finish()
{
    m_painter->end();
    QImage picture = boxDownscale(m_big, kFactor).convertToFormat(QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const QueuedText &t : m_texts) {
        const Placed placed = place(t.box, t.text, t.style, m_scale);
        p.setFont(placed.face);
        p.setPen(colour(t.style.ink));
        p.drawText(placed.origin, t.text);
    }
    p.end();
    m_texts.clear();
    return picture;
}

QByteArray Canvas::finishOutlines(QString *fault)
{
    m_painter->end();
    // The glyphs of a large size scaled down, where small sizes are hinted;
    // laid out where the text layer sets them.
    constexpr int kOutlineSize = 1000;
    const double device = layerFactor();
    for (const QueuedText &t : m_texts) {
        const Placed placed = place(t.box, t.text, t.style, m_scale);
        QFont large = placed.face;
        large.setPixelSize(kOutlineSize);
        QPainterPath glyphs;
        glyphs.addText(0, 0, large, t.text);
        const double shrink = double(placed.face.pixelSize()) / kOutlineSize / m_scale;
        QTransform toDevice;
        toDevice.scale(device, device);
        toDevice.translate(placed.origin.x() / m_scale, placed.origin.y() / m_scale);
        toDevice.scale(shrink, shrink);
        m_outlines->add({toDevice.map(glyphs), colour(t.style.ink)});
    }
    m_texts.clear();
    *fault = m_outlines->fault();
    if (!fault->isEmpty())
        return {};
    return svgDocument(m_size, m_outlines->outlines(), device);
}

} // namespace signgen

#include "core/outlines.h"

#include <QPaintEngine>
#include <QPainterPathStroker>

#include <zlib.h>

#include <cmath>

namespace signgen {

// Every primitive reaches drawPath or drawPolygon untransformed (the engine
// claims every feature, so QPainter emulates nothing), and the state that
// QPainter hands over is kept: the transform, the pen, the brush, the
// opacity and the clip, which is intersected here in device coordinates
// because SVG Tiny has no clip paths.
class OutlineEngine : public QPaintEngine
{
public:
    explicit OutlineEngine(Outlines *device) : QPaintEngine(AllFeatures), m_device(device) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return Type(User + 7); }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyOpacity)
            m_opacity = state.opacity();
        if ((dirty & DirtyCompositionMode) && state.compositionMode() != QPainter::CompositionMode_SourceOver)
            m_device->m_fault = QStringLiteral("a composition mode other than drawing over was used");
        if (dirty & (DirtyClipPath | DirtyClipRegion)) {
            // A clip is given in the coordinates current when it was set,
            // which are the state's transform at this moment.
            QPainterPath area;
            if (dirty & DirtyClipPath)
                area = state.clipPath();
            else
                area.addRegion(state.clipRegion());
            area = state.transform().map(area);
            switch (state.clipOperation()) {
            case Qt::NoClip:
                m_clipped = false;
                m_clip = QPainterPath();
                break;
            case Qt::ReplaceClip:
                m_clipped = true;
                m_clip = area;
                break;
            case Qt::IntersectClip:
                m_clip = m_clipped ? m_clip.intersected(area) : area;
                m_clipped = true;
                break;
            }
            m_clipOn = m_clipped;
        }
        if (dirty & DirtyClipEnabled)
            m_clipOn = state.isClipEnabled() && m_clipped;
    }

    void drawPath(const QPainterPath &path) override
    {
        if (m_brush.style() != Qt::NoBrush)
            keep(m_transform.map(path), m_brush);
        if (m_pen.style() != Qt::NoPen && m_pen.widthF() >= 0) {
            QPainterPathStroker stroker(m_pen);
            if (m_pen.isCosmetic()) {
                stroker.setWidth(std::max(1.0, m_pen.widthF()));
                keep(stroker.createStroke(m_transform.map(path)), m_pen.brush());
            } else {
                keep(m_transform.map(stroker.createStroke(path)), m_pen.brush());
            }
        }
    }

    using QPaintEngine::drawPolygon;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode) {
            path.closeSubpath();
            drawPath(path);
            return;
        }
        const QBrush brush = m_brush;
        m_brush = Qt::NoBrush;
        drawPath(path);
        m_brush = brush;
    }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override
    {
        m_device->m_fault = QStringLiteral("a picture was painted");
    }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        m_device->m_fault = QStringLiteral("a picture was painted");
    }

private:
    void keep(QPainterPath area, const QBrush &brush)
    {
        if (brush.style() != Qt::SolidPattern) {
            m_device->m_fault = QStringLiteral("a brush other than a plain colour was used");
            return;
        }
        if (area.isEmpty())
            return;
        if (m_clipOn) {
            if (!m_clip.intersects(area))
                return;
            // Intersecting turns curves into lines: only where the clip cuts.
            if (!m_clip.contains(area))
                area = area.intersected(m_clip);
        }
        QColor c = brush.color();
        c.setAlphaF(float(c.alphaF() * m_opacity));
        if (c.alpha() > 0 && !area.isEmpty())
            m_device->add({area, c});
    }

    Outlines *m_device;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    double m_opacity = 1;
    QPainterPath m_clip;
    bool m_clipped = false; // a clip has been set
    bool m_clipOn = false;  // and is in force
};

Outlines::Outlines(QSize size) : m_size(size), m_engine(std::make_unique<OutlineEngine>(this))
{}

Outlines::~Outlines() = default;

QPaintEngine *Outlines::paintEngine() const
{
    return m_engine.get();
}

const std::vector<Outline> &Outlines::outlines() const
{
    return m_outlines;
}

void Outlines::add(Outline outline)
{
    m_outlines.push_back(std::move(outline));
}

QString Outlines::fault() const
{
    return m_fault;
}

int Outlines::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

namespace {

// SVG path data as short as it goes: relative whole-unit steps, a command
// letter only where it changes, a space only where a minus sign does not
// already part two numbers.
class PathData
{
public:
    explicit PathData(double units) : m_units(units) {}

    void add(const QPainterPath &path)
    {
        const int n = path.elementCount();
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPoint p = unit(e);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                if (m_open)
                    close();
                command('m');
                pair(p - m_at);
                m_start = m_at = p;
                m_open = true;
                break;
            case QPainterPath::LineToElement: {
                // The line back to the start is the closing one.
                const bool last = i + 1 == n || path.elementAt(i + 1).type == QPainterPath::MoveToElement;
                if (p == m_at || (last && p == m_start))
                    break;
                const QPoint d = p - m_at;
                if (d.y() == 0) {
                    command('h');
                    number(d.x());
                } else if (d.x() == 0) {
                    command('v');
                    number(d.y());
                } else {
                    command('l');
                    pair(d);
                }
                m_at = p;
                break;
            }
            case QPainterPath::CurveToElement: {
                const QPoint c1 = p, c2 = unit(path.elementAt(i + 1)), to = unit(path.elementAt(i + 2));
                i += 2;
                if (c1 == m_at && c2 == m_at && to == m_at)
                    break;
                command('c');
                pair(c1 - m_at);
                pair(c2 - m_at);
                pair(to - m_at);
                m_at = to;
                break;
            }
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
    }

    // The last subpath needs no closing: a fill closes it.
    QByteArray data() const { return m_data; }

private:
    QPoint unit(QPointF p) const
    {
        return QPoint(int(std::lround(p.x() * m_units)), int(std::lround(p.y() * m_units)));
    }

    void close()
    {
        m_data += 'z';
        m_mode = 0;
        m_at = m_start;
        m_open = false;
        m_separate = false;
    }

    void command(char c)
    {
        if (c != m_mode) {
            m_data += c;
            m_separate = false;
        }
        // Pairs after a move are lines.
        m_mode = c == 'm' ? 'l' : c;
    }

    void number(int v)
    {
        if (m_separate && v >= 0)
            m_data += ' ';
        m_data += QByteArray::number(v);
        m_separate = true;
    }

    void pair(QPoint d)
    {
        number(d.x());
        number(d.y());
    }

    double m_units;
    QByteArray m_data;
    char m_mode = 0;
    bool m_separate = false;
    bool m_open = false;
    QPoint m_start, m_at;
};

QByteArray colourName(const QColor &c)
{
    QByteArray name = c.name(QColor::HexRgb).toLatin1();
    if (name[1] == name[2] && name[3] == name[4] && name[5] == name[6])
        name = QByteArray("#") + name[1] + name[3] + name[5];
    return name;
}

} // namespace

QByteArray svgDocument(QSize size, const std::vector<Outline> &outlines, double devicePerPixel)
{
    const double units = kSvgUnits / devicePerPixel;
    QByteArray svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                       "baseProfile=\"tiny\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n")
            .arg(size.width())
            .arg(size.height())
            .arg(size.width() * kSvgUnits)
            .arg(size.height() * kSvgUnits)
            .toLatin1();
    // Outlines in a row of one colour and fill rule become one path when
    // none overlaps another: overlapping subpaths of one path would cancel.
    for (size_t i = 0; i < outlines.size();) {
        const Outline &first = outlines[i];
        PathData d(units);
        d.add(first.path);
        QRectF covered = first.path.boundingRect();
        size_t j = i + 1;
        for (; j < outlines.size(); ++j) {
            const Outline &o = outlines[j];
            const QRectF r = o.path.boundingRect();
            if (o.colour != first.colour || o.path.fillRule() != first.path.fillRule() ||
                r.intersects(covered))
                break;
            d.add(o.path);
            covered |= r;
        }
        svg += "<path fill=\"" + colourName(first.colour) + '"';
        if (first.colour.alpha() < 255)
            svg += " fill-opacity=\"" + QByteArray::number(first.colour.alphaF(), 'g', 3) + '"';
        if (first.path.fillRule() == Qt::OddEvenFill)
            svg += " fill-rule=\"evenodd\"";
        svg += " d=\"" + d.data() + "\"/>\n";
        i = j;
    }
    svg += "</svg>\n";
    return svg;
}

QByteArray gzipped(const QByteArray &data)
{
    z_stream z{};
    // 16 over the window bits: a gzip wrapper, whose header zlib writes
    // with no name and a zero time.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return status == Z_STREAM_END ? out : QByteArray();
}

} // namespace signgen

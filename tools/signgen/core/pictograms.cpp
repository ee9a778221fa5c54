#include "core/pictograms.h"

#include "core/outlines.h"
#include "core/proportions.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>

#include <cmath>
#include <map>
#include <numbers>

namespace signgen {

void fail(const QString &message)
{
    throw DrawError{message};
}

namespace {

QPointF unit(QPointF v)
{
    const double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF();
}

} // namespace

QPainterPath arrowPath(const QPolygonF &line, const ArrowStyle &s)
{
    if (line.size() < 2)
        fail(QStringLiteral("an arrow needs two points"));
    const QPointF tip = line.last();
    const QPointF dir = unit(tip - line[line.size() - 2]);
    const QPointF base = tip - dir * s.headLength;

    // The shaft stops inside the head, so the two overlap and no seam shows.
    QPolygonF shaftLine = line;
    shaftLine.last() = base + dir * std::min(s.headLength / 2, 0.5);
    QPainterPath centre;
    centre.addPolygon(shaftLine);
    QPainterPathStroker stroker;
    stroker.setWidth(s.shaft);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    QPainterPath path = stroker.createStroke(centre);
    return path.united(arrowHead(tip, dir, s)).simplified();
}

QPainterPath arrowHead(QPointF tip, QPointF dir, const ArrowStyle &s)
{
    const QPointF side(-dir.y(), dir.x());
    const QPointF base = tip - dir * s.headLength;
    QPainterPath head;
    head.addPolygon(QPolygonF{tip, base + side * (s.headWidth / 2), base - side * (s.headWidth / 2)});
    head.closeSubpath();
    return head;
}

void arrow(Canvas &canvas, const QPolygonF &line, const ArrowStyle &style, Ink ink)
{
    canvas.fill(arrowPath(line, style), ink);
}

void bar(Canvas &canvas, QPointF a, QPointF b, double width, Ink ink)
{
    polyline(canvas, QPolygonF{a, b}, width, ink);
}

void polyline(Canvas &canvas, const QPolygonF &line, double width, Ink ink, Qt::PenCapStyle cap)
{
    QPainterPath centre;
    centre.addPolygon(line);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::MiterJoin);
    canvas.fill(stroker.createStroke(centre).simplified(), ink);
}

void junction(Canvas &canvas, const Field &f, const Junction &plan)
{
    const QRectF b = f.box;
    const double cx = b.center().x();
    const double mainWidth = plan.mainWidth * b.height();
    const double minorWidth = plan.minorWidth * b.height();
    const double y = b.top() + plan.at * b.height();
    // The minor roads are as long as the field is wide, either side.
    const double reach = b.width() / 2;
    if (plan.left)
        bar(canvas, {cx - reach, y}, {cx, y}, minorWidth, f.ink);
    if (plan.right)
        bar(canvas, {cx, y}, {cx + reach, y}, minorWidth, f.ink);
    bar(canvas, {cx, b.top() - plan.rise * b.height()}, {cx, b.bottom() + plan.drop * b.height()}, mainWidth,
        f.ink);
}

void endLines(Canvas &canvas, const QPainterPath &clip, QPointF centre, double angle, int count, double width,
              double gap, Ink ink)
{
    const double a = angle * std::numbers::pi / 180;
    const QPointF along(std::cos(a), -std::sin(a));
    const QPointF across(-along.y(), along.x());
    const double reach = std::hypot(clip.boundingRect().width(), clip.boundingRect().height());
    QPainter &p = canvas.painter();
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    for (int i = 0; i < count; ++i) {
        const QPointF mid = centre + across * (gap * (i - (count - 1) / 2.0));
        bar(canvas, mid - along * reach, mid + along * reach, width, ink);
    }
    p.restore();
}

void discStrike(Canvas &canvas, const Field &f, Ink ink)
{
    const QRectF s = f.sign;
    const double r = s.width() / 2 * (1 - 2 * kProportions.ring) + 0.5;
    const QPointF c = s.center();
    const QPointF d(r / std::numbers::sqrt2, r / std::numbers::sqrt2);
    QPainterPath inner;
    inner.addEllipse(c, r, r);
    QPainter &p = canvas.painter();
    p.save();
    p.setClipPath(inner, Qt::IntersectClip);
    bar(canvas, c - d * 1.1, c + d * 1.1, kProportions.ring * s.width(), ink);
    p.restore();
}

namespace {

QString modules()
{
    return QStringLiteral(SIGNGEN_NODE_MODULES);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no icon file %1 (./dev gen installs the icon sets)").arg(path));
    return f.readAll();
}

QByteArray gameIcon(const QString &name)
{
    static const QJsonObject set = [] {
        const QString path = modules() + QStringLiteral("/@iconify-json/game-icons/icons.json");
        return QJsonDocument::fromJson(readFile(path)).object();
    }();
    const QJsonObject icons = set.value(QStringLiteral("icons")).toObject();
    QJsonObject entry = icons.value(name).toObject();
    if (entry.contains(QStringLiteral("parent")))
        entry = icons.value(entry.value(QStringLiteral("parent")).toString()).toObject();
    if (entry.isEmpty())
        fail(QStringLiteral("no icon %1 in game-icons").arg(name));
    const int w = set.value(QStringLiteral("width")).toInt(512),
              h = set.value(QStringLiteral("height")).toInt(512);
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\">%3</svg>")
        .arg(w)
        .arg(h)
        .arg(entry.value(QStringLiteral("body")).toString())
        .replace(QStringLiteral("currentColor"), QStringLiteral("#000"))
        .toUtf8();
}

QByteArray svgOf(std::string_view ref)
{
    const QString r = QString::fromUtf8(ref.data(), qsizetype(ref.size()));
    const qsizetype colon = r.indexOf(QLatin1Char(':'));
    const QString set = r.left(colon), name = r.mid(colon + 1);
    static const std::map<QString, QString> kFolders = {
        {QStringLiteral("mdi"), QStringLiteral("/@mdi/svg/svg/")},
        {QStringLiteral("temaki"), QStringLiteral("/@rapideditor/temaki/icons/")},
        {QStringLiteral("maki"), QStringLiteral("/@mapbox/maki/icons/")},
        {QStringLiteral("material"), QStringLiteral("/@material-symbols/svg-600/outlined/")},
    };
    if (set == QLatin1String("game"))
        return gameIcon(name);
    const auto folder = kFolders.find(set);
    if (colon < 0 || folder == kFolders.end())
        fail(QStringLiteral("unknown icon set in \"%1\"").arg(r));
    return readFile(modules() + folder->second + name + QStringLiteral(".svg"));
}

QString nameOf(std::string_view ref)
{
    return QString::fromUtf8(ref.data(), qsizetype(ref.size()));
}

// The icon's outlines, placed where the shape layer puts its pixels: what
// is drawn fitted into box, mirrored about the same edge, every part in
// ink as the pixels' coverage is.
void iconOutlines(Canvas &canvas, QSvgRenderer &svg, std::string_view ref, const QRectF &box, Ink ink,
                  bool mirrored)
{
    const QRectF full = svg.viewBoxF();
    Outlines parts(full.size().toSize());
    {
        QPainter p(&parts);
        svg.render(&p, full);
    }
    if (!parts.fault().isEmpty())
        fail(QStringLiteral("the icon %1: %2").arg(nameOf(ref), parts.fault()));
    QRectF drawn;
    for (const Outline &o : parts.outlines())
        drawn |= o.path.boundingRect();
    if (drawn.isEmpty())
        fail(QStringLiteral("the icon %1 is empty").arg(nameOf(ref)));
    const double scale = std::min(box.width() / drawn.width(), box.height() / drawn.height());
    const QSizeF fitted = drawn.size() * scale;
    const QRectF target(box.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
    // The pixels are mirrored across their layer, a pixel wider than the icon.
    const int k = canvas.layerFactor();
    const double layer = ((fitted * k).toSize().width() + 1) / double(k);
    QTransform t;
    t.translate(mirrored ? target.left() + layer : target.left(), target.top());
    t.scale(mirrored ? -scale : scale, scale);
    t.translate(-drawn.left(), -drawn.top());
    for (const Outline &o : parts.outlines()) {
        QColor c = colour(ink);
        c.setAlpha(o.colour.alpha());
        canvas.fill(t.map(o.path), c);
    }
}

} // namespace

void icon(Canvas &canvas, std::string_view ref, const QRectF &box, Ink ink, bool mirrored)
{
    QSvgRenderer svg(svgOf(ref));
    if (!svg.isValid())
        fail(QStringLiteral("cannot read the icon %1")
                 .arg(QString::fromUtf8(ref.data(), qsizetype(ref.size()))));
    if (canvas.outlines()) {
        iconOutlines(canvas, svg, ref, box, ink, mirrored);
        return;
    }
    // The sets pad their icons inside the view box; at these sizes every
    // pixel counts, so fit what is drawn, not the box.
    {
        const QRectF full = svg.viewBoxF();
        QImage probe(512, 512, QImage::Format_ARGB32_Premultiplied);
        probe.fill(Qt::transparent);
        QPainter p(&probe);
        svg.render(&p);
        p.end();
        int x0 = probe.width(), y0 = probe.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < probe.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(probe.constScanLine(y));
            for (int x = 0; x < probe.width(); ++x)
                if (qAlpha(line[x])) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        }
        if (x1 < 0)
            fail(QStringLiteral("the icon %1 is empty")
                     .arg(QString::fromUtf8(ref.data(), qsizetype(ref.size()))));
        const double sx = full.width() / probe.width(), sy = full.height() / probe.height();
        svg.setViewBox(
            QRectF(full.left() + x0 * sx, full.top() + y0 * sy, (x1 + 1 - x0) * sx, (y1 + 1 - y0) * sy));
    }
    const QSizeF view = svg.viewBoxF().size();
    const double scale = std::min(box.width() / view.width(), box.height() / view.height());
    const QSizeF fitted = view * scale;
    const QRectF target(box.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);

    // Render at the shape layer's resolution, then keep only the coverage.
    const int k = canvas.layerFactor();
    QImage layer((fitted * k).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        if (mirrored) {
            p.translate(layer.width(), 0);
            p.scale(-1, 1);
        }
        svg.render(&p, QRectF(QPointF(0, 0), fitted * k));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(layer.rect(), colour(ink));
    }
    QPainter &p = canvas.painter();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(target.topLeft(), QSizeF(layer.size()) / k), layer);
    p.restore();
}

} // namespace signgen

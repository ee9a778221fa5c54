#include "window/about.h"

#include "core/geometry.h"
#include "core/jpeg.h"
#include "core/palette.h"
#include "core/raster.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace signgen {
namespace {

// The policeman's own colours; the octagon and the gloves take the palette's.
// clang-format off
constexpr QRgb kSkyTop     = 0xb9d4ec;
constexpr QRgb kSkyLow     = 0xf0f5fa;
constexpr QRgb kUniform    = 0x1f3462;
constexpr QRgb kUniformDim = 0x131f3d;
constexpr QRgb kSleeve     = 0x24396b;
constexpr QRgb kShirt      = 0xcfe0f1;
constexpr QRgb kTie        = 0x101a33;
constexpr QRgb kSkin       = 0xf0c6a0;
constexpr QRgb kSkinShade  = 0xd9a47e;
constexpr QRgb kHair       = 0x4a3424;
constexpr QRgb kBand       = 0xb42328;
constexpr QRgb kVisor      = 0x111111;
constexpr QRgb kGold       = 0xd9b144;
constexpr QRgb kGloveShade = 0xc9ced6;
// clang-format on

constexpr int kFactor = 4;
constexpr int kJpegQuality = 90;
// Artefacts shrink with the pixels: at twice the density a lower quality looks as clean.
constexpr int kJpegQuality2x = 85;

QColor rgb(QRgb c)
{
    return QColor::fromRgb(c);
}

void fill(QPainter &p, const QPainterPath &path, const QBrush &brush)
{
    p.fillPath(path, brush);
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

void octagon(QPainter &p)
{
    // As the stop sign draws it: red, a white line inside the edge, red again.
    const QRectF square(20, 14, 130, 130);
    const double w = square.width();
    const double r = 0.02 * w;
    const QPolygonF core = octagonCore(square, r);
    fill(p, offsetConvex(core, r), colour(Ink::Red));
    fill(p, offsetConvex(core, r - 0.03 * w), colour(Ink::White));
    fill(p, offsetConvex(core, r - 0.06 * w), colour(Ink::Red));
}

void torso(QPainter &p)
{
    QPainterPath body;
    body.moveTo(14, 239);
    body.cubicTo(14, 200, 22, 178, 44, 170);
    body.lineTo(70, 158);
    body.lineTo(100, 158);
    body.lineTo(126, 170);
    body.cubicTo(148, 178, 156, 200, 156, 239);
    body.closeSubpath();
    QLinearGradient shade(14, 0, 156, 0);
    shade.setColorAt(0.0, rgb(kUniformDim));
    shade.setColorAt(0.45, rgb(kUniform));
    shade.setColorAt(1.0, rgb(kUniformDim));
    fill(p, body, shade);

    // Neck, shirt collar and tie in the opening of the jacket.
    fill(p, polygon({{76, 140}, {94, 140}, {95, 162}, {75, 162}}), rgb(kSkinShade));
    fill(p, ellipse({85, 148}, 9, 3.5), rgb(kSkinShade).darker(112)); // the chin's shadow
    fill(p, polygon({{70, 157}, {100, 157}, {85, 192}}), rgb(kShirt));
    fill(p, polygon({{82, 163}, {88, 163}, {90, 188}, {85, 195}, {80, 188}}), rgb(kTie));
    fill(p, polygon({{81, 157}, {89, 157}, {88, 164}, {82, 164}}), rgb(kTie));

    // Lapels over the collar's edges.
    const QColor lapel = rgb(kUniform).lighter(118);
    fill(p, polygon({{68, 157}, {85, 196}, {70, 206}, {57, 168}}), lapel);
    fill(p, polygon({{102, 157}, {85, 196}, {100, 206}, {113, 168}}), lapel);

    // Shoulder boards, with a light edge.
    p.setPen(QPen(rgb(kGold), 1.2));
    p.setBrush(rgb(kUniformDim));
    p.drawPolygon(QPolygonF{{104, 161}, {126, 170}, {124, 175}, {102, 166}});
    p.setPen(Qt::NoPen);

    // The white shoulder strap across the chest, then the buttons and the badge.
    QPainterPath strap;
    strap.moveTo(122, 168);
    strap.lineTo(130, 172);
    strap.lineTo(60, 239);
    strap.lineTo(49, 239);
    strap.closeSubpath();
    fill(p, strap, rgb(0xf4f4f4));
    p.setPen(QPen(rgb(kGloveShade), 0.8));
    p.drawLine(QPointF(130, 172), QPointF(60, 239));
    p.setPen(Qt::NoPen);
    for (double y : {204.0, 224.0})
        fill(p, ellipse({85, y}, 2.6, 2.6), rgb(kGold));
    fill(p, polygon({{112, 190}, {124, 190}, {124, 199}, {118, 205}, {112, 199}}), rgb(kGold));
    fill(p, polygon({{115, 193}, {121, 193}, {121, 198}, {118, 201}, {115, 198}}), rgb(kBand));
}

void raisedArm(QPainter &p)
{
    // His right arm: out to the side, the forearm up, the palm towards us.
    QPen sleeve(rgb(kSleeve), 19, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(sleeve);
    p.drawPolyline(QPolygonF{{50, 180}, {20, 150}, {30, 96}});
    p.setPen(Qt::NoPen);
    // The sleeve's cuff band.
    p.setPen(QPen(rgb(kUniformDim), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(19, 98), QPointF(41, 102));
    p.setPen(Qt::NoPen);

    const QColor glove = colour(Ink::White);
    // The flared gauntlet, then the palm, the four fingers and the thumb.
    fill(p, polygon({{18, 97}, {42, 99}, {41, 80}, {21, 78}}), glove);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(18, 52, 26, 31), 6, 6);
    fill(p, palm, glove);
    const struct {
        double x, top;
    } fingers[] = {{18.5, 33}, {25, 28}, {31.5, 29}, {38, 35}};
    for (const auto &f : fingers) {
        QPainterPath finger;
        finger.addRoundedRect(QRectF(f.x, f.top, 6.2, 60 - f.top), 3.1, 3.1);
        fill(p, finger, glove);
    }
    p.setPen(QPen(glove, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 74), QPointF(49, 59));
    p.setPen(Qt::NoPen);

    // Seams between the fingers and the crease of the palm.
    p.setPen(QPen(rgb(kGloveShade), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (double x : {24.8, 31.3, 37.8})
        p.drawLine(QPointF(x, 40), QPointF(x, 56));
    p.drawLine(QPointF(39, 66), QPointF(43, 74));
    p.drawLine(QPointF(20, 86), QPointF(41, 88));
    p.setPen(Qt::NoPen);
}

void head(QPainter &p)
{
    // Drawn for a face centred at 85, 119; it sits a little lower.
    p.save();
    p.translate(0, 5);
    // Ears, face and a little hair at the temples.
    fill(p, ellipse({67.5, 121}, 4, 6), rgb(kSkinShade));
    fill(p, ellipse({102.5, 121}, 4, 6), rgb(kSkinShade));
    QRadialGradient face(QPointF(83, 114), 24);
    face.setColorAt(0.0, rgb(kSkin).lighter(106));
    face.setColorAt(0.7, rgb(kSkin));
    face.setColorAt(1.0, rgb(kSkinShade));
    fill(p, ellipse({85, 119}, 17, 21), face);
    fill(p, polygon({{68, 104}, {73, 104}, {71, 116}, {68, 114}}), rgb(kHair));
    fill(p, polygon({{102, 104}, {97, 104}, {99, 116}, {102, 114}}), rgb(kHair));

    // Eyebrows, eyes, nose and mouth.
    p.setPen(QPen(rgb(kHair), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(74, 112), QPointF(81, 111));
    p.drawLine(QPointF(89, 111), QPointF(96, 112));
    p.setPen(Qt::NoPen);
    fill(p, ellipse({77.8, 117}, 1.9, 1.5), rgb(0x2a2a30));
    fill(p, ellipse({92.2, 117}, 1.9, 1.5), rgb(0x2a2a30));
    p.setPen(QPen(rgb(kSkinShade).darker(112), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(85.5, 118), QPointF(84, 126));
    p.drawLine(QPointF(84, 126), QPointF(87, 126.5));
    p.setPen(QPen(rgb(0xa5524a), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(80, 132), QPointF(90, 132));
    p.setPen(Qt::NoPen);

    // The peaked cap: wide crown, red band with the cockade, black visor.
    QPainterPath crown;
    crown.moveTo(64, 101);
    crown.cubicTo(56, 96, 56, 86, 70, 84);
    crown.cubicTo(78, 82, 92, 82, 100, 84);
    crown.cubicTo(114, 86, 114, 96, 106, 101);
    crown.closeSubpath();
    QLinearGradient crownShade(0, 82, 0, 101);
    crownShade.setColorAt(0.0, rgb(kUniform).lighter(125));
    crownShade.setColorAt(1.0, rgb(kUniform));
    fill(p, crown, crownShade);
    fill(p, polygon({{64, 99}, {106, 99}, {105, 107}, {65, 107}}), rgb(kBand));
    QPainterPath visor;
    visor.moveTo(64, 106);
    visor.lineTo(106, 106);
    visor.cubicTo(104, 112, 94, 114, 85, 114);
    visor.cubicTo(76, 114, 66, 112, 64, 106);
    visor.closeSubpath();
    fill(p, visor, rgb(kVisor));
    p.setPen(QPen(rgb(0x5a5a5a), 0.8));
    p.drawLine(QPointF(70, 108.5), QPointF(82, 110.5));
    p.setPen(Qt::NoPen);
    fill(p, ellipse({85, 103}, 3.6, 3.2), rgb(kGold));
    fill(p, ellipse({85, 103}, 1.6, 1.4), rgb(kBand));
    fill(p, polygon({{80, 87}, {90, 87}, {88, 95}, {85, 97}, {82, 95}}), rgb(kGold));
    p.restore();
}

// The check mark's outline in an 18 x 18 cell whose corner is at.
QPolygonF checkMark(QPointF at)
{
    QPolygonF mark{{2.5, 9.0}, {5.0, 6.5}, {7.5, 9.5}, {13.5, 2.5}, {16.0, 5.0}, {7.5, 14.5}};
    mark.translate(at);
    return mark;
}

bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size())
        return true;
    *error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

} // namespace

QImage aboutPicture(int scale)
{
    return supersample(
        kAboutPictureSize, kFactor,
        [](QPainter &p) {
            QLinearGradient sky(0, 0, 0, 180);
            sky.setColorAt(0.0, rgb(kSkyTop));
            sky.setColorAt(1.0, rgb(kSkyLow));
            p.fillRect(QRectF(QPointF(0, 0), QSizeF(kAboutPictureSize)), sky);
            p.setPen(Qt::NoPen);
            octagon(p);
            torso(p);
            raisedArm(p);
            head(p);
        },
        colour(Ink::White), scale);
}

QImage okGlyph(int scale)
{
    const QImage glyph = supersample(
        QSize(2 * kGlyphSize, kGlyphSize), kFactor,
        [](QPainter &p) {
            // Normal: a green mark with a darker edge.
            p.setPen(QPen(rgb(0x0b5d12), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(rgb(0x27a830));
            p.drawPolygon(checkMark({0, 0}));
            // Disabled: the outline alone in grey, over a white one a pixel down
            // and right, as disabled glyphs are drawn.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(colour(Ink::White), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawPolygon(checkMark({kGlyphSize + 1.0, 1.0}));
            p.setPen(QPen(rgb(0x808080), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawPolygon(checkMark({double(kGlyphSize), 0}));
        },
        Qt::transparent, scale);
    // Drawn on transparency, where the button's olive background would be.
    return glyph.convertToFormat(QImage::Format_ARGB32);
}

bool writeAboutPictures(const QString &dir, int scale, QString *error)
{
    if (!QDir().mkpath(dir + QStringLiteral("/icons"))) {
        *error = QStringLiteral("cannot create %1/icons").arg(dir);
        return false;
    }
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    const QByteArray jpeg = encodeJpeg(aboutPicture(scale), scale == 1 ? kJpegQuality : kJpegQuality2x,
                                       Coding::Progressive, error);
    if (jpeg.isEmpty() || !writeFile(dir + QStringLiteral("/about%1.jpg").arg(suffix), jpeg, error))
        return false;
    const QString png = dir + QStringLiteral("/icons/okglyph%1.png").arg(suffix);
    if (!okGlyph(scale).save(png, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(png);
        return false;
    }
    return true;
}

} // namespace signgen

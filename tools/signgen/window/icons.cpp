#include "window/icons.h"

#include "core/raster.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <QSvgGenerator>

#include <array>
#include <string_view>

namespace signgen {
namespace {

// clang-format off
const QColor kInfoBlue     {0x1b, 0x3f, 0x94};
const QColor kInfoBlueRim  {0x0c, 0x22, 0x5c};
const QColor kHelpBlue     {0x2a, 0x74, 0xd6};
const QColor kHelpBlueRim  {0x14, 0x46, 0x92};
const QColor kPaper        {0xfb, 0xf8, 0xec};
const QColor kPaperEdge    {0x6e, 0x6a, 0x60};
const QColor kStampRed     {0xd2, 0x2a, 0x2a};
const QColor kRoofRed      {0xc8, 0x32, 0x24};
const QColor kRoofEdge     {0x74, 0x18, 0x10};
const QColor kWall         {0xf2, 0xdc, 0xa8};
const QColor kWallEdge     {0x8a, 0x6a, 0x3a};
const QColor kWood         {0xa8, 0x68, 0x2c};
const QColor kWoodDark     {0x5c, 0x36, 0x14};
const QColor kGlass        {0x8c, 0xc8, 0xf0};
const QColor kArrowGreen   {0x22, 0x9a, 0x2e};
const QColor kArrowEdge    {0x0e, 0x52, 0x14};
const QColor kKnob         {0xf0, 0xc8, 0x30};
const QColor kDigitLit     {0x9c, 0xd4, 0xff};
const QColor kDigitEdge    {0x1e, 0x5c, 0xa8};
// clang-format on

// Pixel-exact marks: each string is a row, 'X' a pixel of the colour (a
// scale x scale block at a larger scale, so the marks stay on the grid).
void plot(QImage &icon, int left, int top, std::initializer_list<std::string_view> rows, QColor colour)
{
    const int scale = icon.width() / kIconSize;
    int y = top;
    for (std::string_view row : rows) {
        for (int x = 0; x < int(row.size()); ++x)
            if (row[size_t(x)] == 'X')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        icon.setPixelColor((left + x) * scale + dx, y * scale + dy, colour);
        ++y;
    }
}

QImage disc(QColor fill, QColor rim, int scale)
{
    return supersample(
        {kIconSize, kIconSize}, 4,
        [&](QPainter &p) {
            QRadialGradient shade(QPointF(6, 5), 10);
            shade.setColorAt(0, fill.lighter(135));
            shade.setColorAt(1, fill);
            p.setBrush(shade);
            p.setPen(QPen(rim, 1));
            p.drawEllipse(QPointF(8, 8), 7, 7);
        },
        Qt::transparent, scale);
}

QImage info(int scale)
{
    QImage icon = disc(kInfoBlue, kInfoBlueRim, scale);
    plot(icon, 6, 3,
         {
             ".XX.",
             ".XX.",
             "....",
             "XXX.",
             ".XX.",
             ".XX.",
             ".XX.",
             ".XX.",
             ".XX.",
             "XXXX",
         },
         Qt::white);
    return icon;
}

QImage help(int scale)
{
    QImage icon = disc(kHelpBlue, kHelpBlueRim, scale);
    plot(icon, 5, 3,
         {
             ".XXXX.",
             "XX..XX",
             "XX..XX",
             "...XX.",
             "..XX..",
             "..XX..",
             "......",
             "..XX..",
             "..XX..",
         },
         Qt::white);
    return icon;
}

QImage letter(int scale)
{
    QImage icon = supersample(
        {kIconSize, kIconSize}, 4,
        [](QPainter &p) {
            p.setPen(QPen(kPaperEdge, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(0.5, 2.5, 15, 11));
        },
        Qt::transparent, scale);
    // The front of the envelope: a stamp in its corner and the address lines.
    plot(icon, 11, 4,
         {
             "XXX",
             "XXX",
             "XXX",
         },
         kStampRed);
    plot(icon, 3, 8, {"XXXXXX"}, kPaperEdge);
    plot(icon, 3, 10, {"XXXXXXXX"}, kPaperEdge);
    plot(icon, 2, 4, {"XXX"}, kPaperEdge.lighter(140));
    return icon;
}

QImage house(int scale)
{
    QImage icon = supersample(
        {kIconSize, kIconSize}, 4,
        [](QPainter &p) {
            p.setPen(QPen(kRoofEdge, 1));
            p.setBrush(kRoofRed.darker(120));
            p.drawRect(QRectF(10.5, 1.5, 2, 4)); // chimney
            p.setPen(QPen(kWallEdge, 1));
            p.setBrush(kWall);
            p.drawRect(QRectF(3.5, 7.5, 9, 7));
            p.setPen(QPen(kRoofEdge, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(kRoofRed);
            p.drawPolygon(QPolygonF{{8, 1}, {15, 8}, {1, 8}});
        },
        Qt::transparent, scale);
    plot(icon, 7, 10, {"XX", "XX", "XX", "XX"}, kWood);
    plot(icon, 4, 9, {"XX", "XX"}, kGlass);
    plot(icon, 10, 9, {"XX", "XX"}, kGlass);
    return icon;
}

QImage exitDoor(int scale)
{
    QImage icon = supersample(
        {kIconSize, kIconSize}, 4,
        [](QPainter &p) {
            p.setPen(QPen(kWoodDark, 1));
            p.setBrush(kWoodDark.darker(150));
            p.drawRect(QRectF(8.5, 0.5, 7, 15)); // the opening
            p.setBrush(kWood);
            p.drawPolygon(QPolygonF{{8.5, 0.5}, {12.5, 2.5}, {12.5, 15.5}, {8.5, 15.5}}); // the open leaf
            p.setPen(QPen(kArrowEdge, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(kArrowGreen);
            p.drawPolygon(QPolygonF{
                {0.5, 6.5}, {5.5, 6.5}, {5.5, 3.5}, {10.5, 8}, {5.5, 12.5}, {5.5, 9.5}, {0.5, 9.5}});
        },
        Qt::transparent, scale);
    plot(icon, 10, 8, {"X"}, kKnob);
    return icon;
}

// Seven segments, two pixels thick, with a one-pixel dark edge so that the
// pale digit stands out on a light tab.
QImage digit(int d, int scale)
{
    // a b c d e f g, as on any segment display
    // clang-format off
    static constexpr std::array<std::string_view, 10> kLit = {
        "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg",
    };
    // Segments stop short of each other; the dark edge fills the corner notches.
    struct Segment { char name; int left, top, width, height; };
    static constexpr Segment kSegments[] = {
        {'a',  6,  1, 4, 2},
        {'b', 10,  3, 2, 4},
        {'c', 10,  9, 2, 4},
        {'d',  6, 13, 4, 2},
        {'e',  4,  9, 2, 4},
        {'f',  4,  3, 2, 4},
        {'g',  6,  7, 4, 2},
    };
    // clang-format on
    const int size = kIconSize * scale;
    QImage lit(size, size, QImage::Format_ARGB32_Premultiplied);
    lit.fill(Qt::transparent);
    for (const Segment &s : kSegments) {
        if (kLit[size_t(d)].find(s.name) == std::string_view::npos)
            continue;
        const int left = s.left * scale, top = s.top * scale;
        const int width = s.width * scale, height = s.height * scale;
        const bool across = width > height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Above 1x there are pixels enough to bevel the segments'
                // ends, as on a real display: the outer lines lose their
                // end pixels.
                const bool outerLine = across ? y == 0 || y == height - 1 : x == 0 || x == width - 1;
                const bool end = across ? x == 0 || x == width - 1 : y == 0 || y == height - 1;
                if (scale > 1 && outerLine && end)
                    continue;
                lit.setPixelColor(left + x, top + y, kDigitLit);
            }
    }
    // The edge is a pixel of the icon wide, whatever the scale.
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (qAlpha(lit.pixel(x, y))) {
                icon.setPixelColor(x, y, kDigitLit);
                continue;
            }
            bool near = false;
            for (int dy = -scale; dy <= scale; ++dy)
                for (int dx = -scale; dx <= scale; ++dx)
                    near = near || (lit.rect().contains(x + dx, y + dy) && qAlpha(lit.pixel(x + dx, y + dy)));
            if (near)
                icon.setPixelColor(x, y, kDigitEdge);
        }
    return icon;
}

} // namespace

QImage iconStrip(int scale)
{
    const std::array<QImage, kIconCount> icons = {
        info(scale),     letter(scale),   house(scale),    exitDoor(scale), help(scale),
        digit(2, scale), digit(3, scale), digit(4, scale), digit(5, scale), digit(6, scale),
        digit(7, scale), digit(1, scale), digit(8, scale),
    };
    const int size = kIconSize * scale;
    QImage strip(size * kIconCount, size, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < kIconCount; ++i)
        p.drawImage(i * size, 0, icons[size_t(i)]);
    p.end();
    return strip.convertToFormat(QImage::Format_ARGB32);
}

void drawCar(QPainter &p)
{
    // clang-format off
    const QColor kTyre   {0x1c, 0x1c, 0x1c};
    const QColor kBody   {0xd8, 0x16, 0x16};
    const QColor kShade  {0x8a, 0x08, 0x08};
    const QColor kRoof   {0xb4, 0x10, 0x10};
    const QColor kWindow {0x22, 0x30, 0x44};
    const QColor kShine  {0x9a, 0xb4, 0xd0};
    const QColor kLamp   {0xff, 0xf2, 0xb0};
    const QColor kTail   {0x60, 0x00, 0x00};
    // clang-format on
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kTyre);
    for (double x : {5.5, 23.5})
        for (double y : {5.0, 21.0})
            p.drawRoundedRect(QRectF(x, y, 3, 6.5), 1, 1);

    // Half an outline, mirrored: long bonnet, flared wings, short tail.
    const QPolygonF half{{16, 1.2},    {20.5, 1.6},  {23.2, 3.0},  {24.6, 6.0},  {25.2, 10.5}, {24.2, 13.5},
                         {24.0, 18.0}, {25.2, 21.0}, {25.4, 26.5}, {24.4, 29.2}, {21.0, 30.6}, {16, 30.8}};
    QPainterPath body;
    body.moveTo(half.first());
    for (int i = 1; i < half.size(); ++i)
        body.lineTo(half[i]);
    for (int i = int(half.size()) - 2; i > 0; --i)
        body.lineTo(32 - half[i].x(), half[i].y());
    body.closeSubpath();
    p.setPen(QPen(kShade, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient paint(8, 0, 24, 0);
    paint.setColorAt(0, kBody.darker(115));
    paint.setColorAt(0.4, kBody.lighter(125));
    paint.setColorAt(1, kBody.darker(120));
    p.setBrush(paint);
    p.drawPath(body.simplified());

    // racing stripes, nose to tail
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(13.9, 1.6, 1.3, 28.8));
    p.drawRect(QRectF(16.8, 1.6, 1.3, 28.8));

    // mirrors
    p.setPen(Qt::NoPen);
    p.setBrush(kShade);
    p.drawEllipse(QRectF(6.6, 12.2, 3, 2));
    p.drawEllipse(QRectF(22.4, 12.2, 3, 2));

    // glasshouse: windscreen, roof, rear window
    p.setBrush(kWindow);
    p.drawPolygon(QPolygonF{{10.6, 10.2}, {21.4, 10.2}, {20.4, 14.2}, {11.6, 14.2}});
    p.drawPolygon(QPolygonF{{11.6, 21.0}, {20.4, 21.0}, {19.6, 24.0}, {12.4, 24.0}});
    p.setBrush(kRoof);
    p.drawRoundedRect(QRectF(11.6, 14.2, 8.8, 6.8), 1, 1);
    p.setPen(QPen(kShine, 0.8));
    p.drawLine(QPointF(12.6, 11.3), QPointF(15.4, 11.3));

    // bonnet and lamps
    p.setPen(QPen(kShade, 0.7));
    p.drawLine(QPointF(13, 4), QPointF(13, 9));
    p.drawLine(QPointF(19, 4), QPointF(19, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(kLamp);
    p.drawEllipse(QRectF(9.6, 2.4, 3.2, 2.0));
    p.drawEllipse(QRectF(19.2, 2.4, 3.2, 2.0));
    p.setBrush(kTail);
    p.drawRect(QRectF(10, 29.2, 3.4, 1.0));
    p.drawRect(QRectF(18.6, 29.2, 3.4, 1.0));
}

QImage carIcon(int scale)
{
    return toIndexed8(supersample({32, 32}, 4, drawCar, Qt::transparent, scale));
}

QImage carDesktopIcon()
{
    return supersample({32, 32}, 4, drawCar, Qt::transparent, 8).convertToFormat(QImage::Format_ARGB32);
}

bool writeIcons(const QString &dir, int scale, QString *error)
{
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    const QString strip = dir + QStringLiteral("/imagelist%1.png").arg(suffix);
    const QString car = dir + QStringLiteral("/car32%1.png").arg(suffix);
    if (!iconStrip(scale).save(strip, "PNG") || !carIcon(scale).save(car, "PNG")) {
        *error = QStringLiteral("cannot write the icons into %1").arg(dir);
        return false;
    }
    if (scale != 1)
        return true; // the SVG and the desktop's large icon have no twins

    const QString large = dir + QStringLiteral("/car256.png");
    if (!carDesktopIcon().save(large, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(large);
        return false;
    }

    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize({32, 32});
    generator.setViewBox(QRectF(0, 0, 32, 32));
    generator.setTitle(QStringLiteral("Red sports car"));
    {
        QPainter p(&generator);
        drawCar(p);
    }
    // Plain pixel units: a desktop takes millimetres for a print size.
    QByteArray text = svg.data();
    text.replace("width=\"11.2889mm\" height=\"11.2889mm\"", "width=\"32\" height=\"32\"");
    QFile out(dir + QStringLiteral("/car.svg"));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        *error = QStringLiteral("cannot write %1").arg(out.fileName());
        return false;
    }
    return true;
}

} // namespace signgen

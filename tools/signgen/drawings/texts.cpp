/*
 * Text reaches a tile by two routes. Most functions here hand a TextStyle to the canvas, which
 * sets the text on its top layer; outlinedText and textUnder instead turn glyphs into paths and
 * fill them as shapes, so shapes drawn afterwards can cross them. Condensed text is measured first
 * with the narrow bold face, then drawn at the stretch found.
 */
#include "drawings/texts.h"

#include "core/fonts.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace signgen::texts {

void words(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink, Qt::Alignment align,
           int stretch)
{
    c.text(box, text, TextStyle{.capHeight = capHeight, .ink = ink, .align = align, .stretch = stretch});
}

double wordsWidth(const QString &text, double capHeight, int stretch)
{
    // Rounded to whole pixels as the canvas does, so the measured width matches what is drawn; at
    // least 1, since Qt rejects a size of zero.
    const int px = std::max(1, int(std::lround(capHeight / capRatio(Face::NarrowBold))));
    return QFontMetricsF(font(Face::NarrowBold, px, stretch)).horizontalAdvance(text);
}

void wordsAt(Canvas &c, const QRectF &box, const QString &text, Face face, int pixelSize, Ink ink,
             Qt::Alignment align)
{
    // The canvas picks the pixel size nearest cap height over the face's
    // ratio: asking for exactly that product gets exactly this size.
    c.text(box, text,
           TextStyle{.face = face, .capHeight = pixelSize * capRatio(face), .ink = ink, .align = align});
}

int stretchToFit(const QString &text, double capHeight, double width)
{
    int stretch = 100;
    // Steps down by 2: if 86 is too wide and 84 fits, the result is 84. At 70 it stops even if the
    // text still overflows, so callers get no sign of a misfit.
    while (stretch > 70 && wordsWidth(text, capHeight, stretch) > width)
        stretch -= 2;
    return stretch;
}

void wordsIn(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink,
             Qt::Alignment align)
{
    words(c, box, text, capHeight, ink, align, stretchToFit(text, capHeight, box.width()));
}

void label(Canvas &c, const QRectF &box, const QString &text, double capHeight, Qt::Alignment align, Ink ink,
           Face face)
{
    c.text(box, text, TextStyle{.face = face, .capHeight = capHeight, .ink = ink, .align = align});
}

void outlinedText(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink, Face face)
{
    // Outlines from a large size, scaled down: small sizes are hinted.
    constexpr int kSize = 200;
    QPainterPath glyphs;
    glyphs.addText(0, 0, font(face, kSize), text);
    const double cap = capRatio(face) * kSize;
    const QRectF ink0 = glyphs.boundingRect();
    double scale = capHeight > 0 ? capHeight / cap : box.height() / cap;
    if (capHeight <= 0)
        scale = std::min(scale, box.width() / ink0.width());
    QTransform t;
    // The baseline sits half a cap height below the centre: caps of 14 px centred on y = 20 stand
    // on 27. Descenders don't shift it.
    t.translate(box.center().x() - ink0.center().x() * scale, box.center().y() + cap * scale / 2);
    t.scale(scale, scale);
    c.fill(t.map(glyphs), ink);
}

void textUnder(Canvas &c, const QRectF &box, const QString &text, double capHeight, Ink ink, Face face)
{
    const QFont f = font(face, std::max(1, int(std::lround(capHeight / capRatio(face)))));
    const QFontMetricsF m(f);
    QPainterPath path;
    // Whole-pixel baseline and left edge, as on the text layer.
    path.addText(std::round(box.center().x() - m.horizontalAdvance(text) / 2),
                 std::round(box.center().y() + m.capHeight() / 2), f, text);
    c.fill(path, ink);
}

} // namespace signgen::texts

#pragma once

// Texts on signs beyond a row's plain caption: at a fixed cap height or
// pixel size, condensed to fit, and as outlines among the shapes for the
// numbers that a stripe or a slash must cross (the text layer is always on
// top). All take tile pixels.

#include "core/rows.h"

namespace signgen::texts {

// A text at a cap height on the top layer (0: as large as box allows).
void words(Canvas &canvas, const QRectF &box, const QString &text, double capHeight, Ink ink = Ink::Black,
           Qt::Alignment align = Qt::AlignCenter, int stretch = 100);
// Its advance at that cap height, for laying texts out beside pictograms.
double wordsWidth(const QString &text, double capHeight, int stretch = 100);
// The widest stretch, down to a condensed 70 %, at which the text fits width.
int stretchToFit(const QString &text, double capHeight, double width);
// A text in face at a whole pixel size, never condensed: on the plates a
// squeezed outline blurs its stems, so a short text gets a larger size instead.
void wordsAt(Canvas &canvas, const QRectF &box, const QString &text, Face face, int pixelSize,
             Ink ink = Ink::Black, Qt::Alignment align = Qt::AlignCenter);
// A text at a cap height, condensed as far as it must be to fit box.
void wordsIn(Canvas &canvas, const QRectF &box, const QString &text, double capHeight, Ink ink = Ink::Black,
             Qt::Alignment align = Qt::AlignCenter);

// White text on a board, a whole-pixel cap height, aligned in box.
void label(Canvas &canvas, const QRectF &box, const QString &text, double capHeight,
           Qt::Alignment align = Qt::AlignCenter, Ink ink = Ink::White, Face face = Face::NarrowBold);

// Text as outlines in the shape layer, centred on its cap height in box,
// from outlines of a large size scaled down. capHeight 0: as large as box
// allows.
void outlinedText(Canvas &canvas, const QRectF &box, const QString &text, double capHeight, Ink ink,
                  Face face = Face::NarrowBold);
// The same at the whole pixel size and on the whole-pixel baseline that the
// text layer would give it, for the few signs whose end stripe crosses out
// their text.
void textUnder(Canvas &canvas, const QRectF &box, const QString &text, double capHeight, Ink ink,
               Face face = Face::NarrowBold);

} // namespace signgen::texts

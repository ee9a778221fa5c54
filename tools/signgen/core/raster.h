#pragma once

// Pixel helpers shared by the pictures, the icons and the contact sheets.

#include <QColor>
#include <QImage>
#include <QPainter>

#include <functional>

namespace signgen {

// Draws at factor times the size, in the size's own units, and averages each
// factor x factor block back down. The average is taken in plain sRGB on
// premultiplied values: averaging in linear light thins dark strokes. With a
// scale the same drawing comes out scale times the size (the 2x pictures).
QImage supersample(QSize size, int factor, const std::function<void(QPainter &)> &draw,
                   QColor background = Qt::transparent, int scale = 1);

// factor x factor box average of a premultiplied ARGB image.
QImage boxDownscale(const QImage &big, int factor);

// Every pixel becomes a factor x factor block: for looking at small pictures.
QImage enlarge(const QImage &image, int factor);

// Up to 256 colours with their alpha, by median cut; exact when the image
// has no more colours than that.
QImage toIndexed8(const QImage &image);

} // namespace signgen

#pragma once

// The window's icon set (thirteen 16 x 16 icons in one strip) and its
// window icon, a red sports car seen from above.

#include <QImage>
#include <QPainter>
#include <QString>

namespace signgen {

inline constexpr int kIconSize = 16;
inline constexpr int kIconCount = 13;

// 208 x 16 ARGB, icon i at x = 16 i; scale times that at a larger scale.
QImage iconStrip(int scale = 1);

// The car in a 32 x 32 frame, front up; the same drawing makes the PNG and the SVG.
void drawCar(QPainter &p);
// 32 x 32 (64 x 64 at scale 2), 8-bit palette with transparency.
QImage carIcon(int scale = 1);
// The same car at 256 x 256 in full colour, for the desktop's largest views
// of the Windows program's icon.
QImage carDesktopIcon();

// imagelist.png, car32.png, car256.png and car.svg into dir, or at scale 2
// the twice as large imagelist@2x.png and car32@2x.png; false with a message
// on failure.
bool writeIcons(const QString &dir, int scale, QString *error);

} // namespace signgen

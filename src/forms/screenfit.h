#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace forms {

// The largest scale (device pixels per designed pixel) at which a window of
// `window` designed pixels, frame included, fits within `available` device
// pixels: the screen's own `scale` where it fits at that, else the largest
// quarter step below it that fits (1.5, 1.25, 1), the steps a desktop's own
// scale goes by. Never below 1, where the window would be drawn smaller than
// designed: a window that does not fit even then gets 1.
qreal fittingScale(qreal scale, QSizeF window, QSize available);

// Where a window's frame of `frame` size goes on a screen's `available`
// area, all three in one set of pixels: at `designed` where it lies within
// the area there (or reaches out of it only on the top or left, as designed);
// else moved left or up just enough to lie within it, but never past its
// left or top edge, where the title bar and its buttons are.
QPoint fittedCorner(QPoint designed, QSize frame, const QRect &available);

// Gives the screen this scale, whatever QT_SCALE_FACTOR or the screen's
// density asked for. Only while no window is on it: one already made keeps
// the scale it was made at.
void setScreenScale(QScreen *screen, qreal scale);

} // namespace forms

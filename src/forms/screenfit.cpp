#include "forms/screenfit.h"

#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtMath>

#include <algorithm>

namespace forms {

qreal fittingScale(qreal scale, QSizeF window, QSize available)
{
    const auto fits = [&](qreal s) {
        return window.width() * s <= available.width() && window.height() * s <= available.height();
    };
    if (scale <= 1 || fits(scale))
        return scale;
    for (int quarters = qCeil(4 * scale) - 1; quarters > 4; --quarters) {
        if (fits(quarters / 4.0))
            return quarters / 4.0;
    }
    return 1;
}

QPoint fittedCorner(QPoint designed, QSize frame, const QRect &available)
{
    // Along one axis: the far edge is pulled in, the near one stays on the area.
    const auto fitted = [](int at, int length, int first, int last) {
        if (at + length - 1 <= last)
            return at;
        return std::max(first, last + 1 - length);
    };
    return {fitted(designed.x(), frame.width(), available.left(), available.right()),
            fitted(designed.y(), frame.height(), available.top(), available.bottom())};
}

void setScreenScale(QScreen *screen, qreal scale)
{
    // Qt has no public way to scale a screen once the application is made:
    // the environment it reads for that is read as it starts. This is the way
    // QT_SCREEN_SCALE_FACTORS takes. The factor given replaces the screen's
    // own and is multiplied by QT_SCALE_FACTOR's, which Qt does not tell: so
    // the screen is first given a known factor and the global one read off
    // the product.
    QHighDpiScaling::setScreenFactor(screen, 2);
    const qreal global = QHighDpiScaling::factor(screen) / 2;
    QHighDpiScaling::setScreenFactor(screen, scale / global);
}

} // namespace forms

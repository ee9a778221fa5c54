#include "run/sheet.h"

#include "core/fonts.h"
#include "core/raster.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace signgen {

QImage contactSheet(const QString &title, const std::vector<SheetItem> &items, int zoom)
{
    constexpr int kColumns = 6, kGap = 12, kCaption = 18, kTitle = 26;
    int cellW = 0, cellH = 0;
    for (const SheetItem &i : items) {
        cellW = std::max(cellW, i.picture.width() * zoom);
        cellH = std::max(cellH, i.picture.height() * zoom);
    }
    const int columns = std::min<int>(kColumns, std::max<int>(1, int(items.size())));
    const int rows = (int(items.size()) + columns - 1) / columns;
    QImage sheet(kGap + columns * (cellW + kGap), kTitle + rows * (cellH + kCaption + kGap) + kGap,
                 QImage::Format_RGB32);
    sheet.fill(QColor(0xef, 0xef, 0xef));
    QPainter p(&sheet);
    p.setFont(font(Face::SansBold, 16));
    p.setPen(Qt::black);
    p.drawText(kGap, 20, title);
    p.setFont(font(Face::Sans, 13));
    for (int n = 0; n < int(items.size()); ++n) {
        const int x = kGap + (n % columns) * (cellW + kGap);
        const int y = kTitle + (n / columns) * (cellH + kCaption + kGap);
        const QImage big = enlarge(items[size_t(n)].picture, zoom);
        p.drawImage(x, y + cellH - big.height(), big);
        p.drawText(QRect(x, y + cellH + 2, cellW, kCaption), Qt::AlignLeft | Qt::AlignTop,
                   items[size_t(n)].caption);
    }
    return sheet;
}

} // namespace signgen

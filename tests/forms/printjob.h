#pragma once

// A small document for the printing tests: two A5 landscape pages, each with
// one line of known Cyrillic text at a known place.

#include "forms/printing.h"

#include <QFont>
#include <QList>
#include <QPainter>

namespace printtest {

inline const QString kTitle = QStringLiteral("Проба печати");
// Where the line stands on its page, in points from the paintable
// rectangle's corner, and the page's margins, in millimetres.
constexpr qreal kTextLeft = 36;
constexpr qreal kTextTop = 48;
constexpr qreal kMargin = 15;

inline QString pageText(int page)
{
    return QStringLiteral("Страница %1 из 2 съешь же ещё этих мягких булок").arg(page + 1);
}

// The job; each page painted is added to `painted`, if given.
inline forms::PrintJob sampleJob(QList<int> *painted = nullptr)
{
    forms::PrintJob job;
    job.title = kTitle;
    job.layout = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                             QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter);
    job.pageCount = 2;
    job.longEdgeDuplex = true;
    job.paintPage = [painted](QPainter &painter, int page) {
        if (painted)
            painted->append(page);
        QFont font = painter.font();
        font.setPixelSize(14); // a pixel is a point here
        painter.setFont(font);
        painter.drawText(QPointF(kTextLeft, kTextTop), pageText(page));
    };
    return job;
}

} // namespace printtest

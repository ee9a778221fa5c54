#pragma once

#include "forms/printing.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace forms {

// One item of a printed document: a picture and its texts.
struct PrintEntry {
    QString group;   // the heading of the part it belongs to
    QString number;  // "1.4.2"
    QString caption; // its name, in bold
    QStringList lines;
    QSizeF pictureSize; // the picture's proportions; empty: none
    // Draws the picture filling `rect`, given in the painter's coordinates
    // (its device and transform tell the printed size).
    std::function<void(QPainter &painter, const QRectF &rect)> paintPicture;
};

enum class PrintArrangement {
    Table, // a row each: picture, number, caption and lines; each group from a new page under its heading
    Cards, // flashcards: sheets of pictures, each followed by the sheet of their texts behind them
};

struct PrintStyle {
    PrintArrangement arrangement = PrintArrangement::Table;
    bool large = false; // one card to a sheet, no text under 18 pt
    QPageLayout page;   // paper, orientation and margins
};

// A paper of A4 or Letter in the orientation, with the margins a printer can reach.
QPageLayout pageLayout(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation);

// The printout's face: one with Cyrillic that every platform the program
// runs on has, its size in points.
QFont printFont(qreal points, bool bold = false);

// How many pixels a picture needs to fill `rect` (in the painter's
// coordinates) at `dpi` as printed: made at that size, it is sharp on paper.
QSize pixelsFor(const QPainter &painter, const QRectF &rect, qreal dpi);

// Entries laid out on pages: measured, broken into pages, and painted one
// page at a time, on paper or anywhere else.
class Printout
{
public:
    Printout(std::vector<PrintEntry> entries, const PrintStyle &style);
    ~Printout();
    Printout(Printout &&) noexcept;
    Printout &operator=(Printout &&) noexcept;

    int pageCount() const;
    const PrintStyle &style() const { return m_style; }
    // Cards come as a sheet of fronts, then the sheet of their backs, laid
    // out to fall behind them when printed on both sides, turned on the long edge.
    bool longEdgeDuplex() const { return m_style.arrangement == PrintArrangement::Cards; }
    // Cards to a sheet: columns and rows.
    QSize grid() const;

    // Page `page` (from 0), in points of the paintable rectangle.
    void paintPage(QPainter &painter, int page) const;
    // The same page as a picture `width` pixels wide, paper white, margins included.
    QImage pageImage(int page, int width, qreal ratio = 1) const;

    // For printing: the pages with `title`.
    PrintJob job(const QString &title) const;

    // Where each entry went: its page (from 0); on cards, its front's.
    std::vector<int> pagesOfEntries() const;
    // The entries on page `page`, in the order laid out: their numbers.
    QStringList numbersOn(int page) const;

private:
    struct Laid;
    PrintStyle m_style;
    std::unique_ptr<Laid> m_laid;
};

// Writes the job as PDF onto `device`: its pages, title and creator, text as
// text in embedded faces. False if the device failed.
bool writePdf(const PrintJob &job, const QString &creator, QIODevice &device);

} // namespace forms

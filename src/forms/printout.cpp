/*
 * Lays entries out as table rows or as two-sided cards, once, in the constructor, and paints the
 * finished pages on demand to a printer, an image or a PDF. Layout works in dots, while paintPage
 * is given a painter whose unit is the point and whose origin is the paintable rectangle's corner,
 * and scales between the two. Painting and the page queries read the pages kept in Laid and lay
 * nothing out again. A job refers back to its Printout, and writePdf needs only the job.
 */
#include "forms/printout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// The layout's unit: dots of 1/1200 inch. Faces are sized in them by pixels,
// so that they measure alike on every device the pages are painted on.
constexpr qreal kDots = 1200;
constexpr qreal kDotsPerPoint = kDots / 72;

constexpr qreal dots(qreal points)
{
    return points * kDotsPerPoint;
}

// Sizes in points: a normal printout, and a large one.
struct Sizes {
    qreal heading, number, caption, line, footer;
    qreal picture;  // the table's picture column
    qreal gap, pad; // between columns, around a row
    qreal cardNumber, cardCaption, cardLine;
    qreal smallest; // the least a card's back shrinks its lines to
};
constexpr Sizes kNormal{16, 11, 11, 10, 8, 72, 8, 5, 14, 11, 10, 6};
constexpr Sizes kLarge{28, 20, 20, 18, 18, 144, 14, 9, 40, 32, 24, 18};

// printFont sets a point size, which the pixel size set here replaces; 10 points are 166.67 dots
// and become 167, the same on every device.
QFont dotFont(qreal points, bool bold = false)
{
    QFont font = printFont(points, bold);
    font.setPixelSize(qRound(dots(points)));
    return font;
}

// Text broken into lines: each with its face and baseline, from its block's top left.
struct TextBlock {
    struct Line {
        QFont font;
        QString text;
        QPointF baseline;
    };
    std::vector<Line> lines;
    qreal height = 0;

    // Wraps `text` to `width` and appends its lines below those already there, so a block builds
    // up call by call. The space before counts only below an earlier line: a block's first text
    // starts at 0.
    void add(const QString &text, const QFont &font, qreal width, qreal spaceBefore = 0)
    {
        if (!lines.empty())
            height += spaceBefore;
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        const QFontMetricsF metrics(font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.push_back(
                {font, text.mid(line.textStart(), line.textLength()), QPointF(0, height + metrics.ascent())});
            height += metrics.lineSpacing();
        }
        layout.endLayout();
    }

    // Keeps the lines that end within `room` (one at least) and returns
    // the rest as a block of their own.
    TextBlock split(qreal room)
    {
        std::size_t kept = 1;
        while (kept < lines.size() &&
               lines[kept].baseline.y() + QFontMetricsF(lines[kept].font).descent() <= room)
            ++kept;
        TextBlock rest;
        if (kept == lines.size())
            return rest;
        const qreal offset = lines[kept].baseline.y() - QFontMetricsF(lines[kept].font).ascent();
        for (std::size_t l = kept; l < lines.size(); ++l) {
            rest.lines.push_back(lines[l]);
            rest.lines.back().baseline.ry() -= offset;
        }
        rest.height = height - offset;
        lines.resize(kept);
        height = offset;
        return rest;
    }

    void paint(QPainter &painter, QPointF at) const
    {
        for (const Line &line : lines) {
            painter.setFont(line.font);
            painter.drawText(at + line.baseline, line.text);
        }
    }
};

// `size` fitted into `room`, centred across it; at its top, or centred down it too.
QRectF fitted(QSizeF size, const QRectF &room, bool centreDown)
{
    if (size.isEmpty() || room.isEmpty())
        return {};
    const QSizeF shown = size.scaled(room.size(), Qt::KeepAspectRatio);
    const qreal top = centreDown ? room.top() + (room.height() - shown.height()) / 2 : room.top();
    return {QPointF(room.left() + (room.width() - shown.width()) / 2, top), shown};
}

} // namespace

QPageLayout pageLayout(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    // The same margin all round: a card's back falls behind its front only
    // where the sheet's halves are alike.
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

QFont printFont(qreal points, bool bold)
{
    QFont font;
    // DejaVu Sans on Linux, Arial on Windows: both with Cyrillic, both embeddable.
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The pixels needed to show `rect` at `dpi`, by way of the device's own resolution: a rectangle
// 600 device pixels wide on a 1200-dpi device is half an inch, so at 300 dpi it needs 150. Rounded
// up and at least 1, so that a sliver still gets an image.
QSize pixelsFor(const QPainter &painter, const QRectF &rect, qreal dpi)
{
    const QPaintDevice *device = painter.device();
    const QRectF onDevice = painter.deviceTransform().mapRect(rect);
    const qreal deviceDpiX = device ? device->logicalDpiX() : 72,
                deviceDpiY = device ? device->logicalDpiY() : 72;
    return QSize(std::max(1, int(std::ceil(onDevice.width() / deviceDpiX * dpi))),
                 std::max(1, int(std::ceil(onDevice.height() / deviceDpiY * dpi))));
}

// The finished layout, in dots from the paintable rectangle's corner. A page of a table fills
// `heading` and `rows`, a page of cards the card range and `back`; the other half stays empty,
// which lets the queries walk both.
struct Printout::Laid {
    struct Row {
        int entry;
        qreal top, height;
        QRectF picture;
        TextBlock number, text;
    };
    struct Page {
        TextBlock heading; // table: the group's, on its first page
        std::vector<Row> rows;
        int firstCard = 0, cards = 0; // cards: the entries on the sheet
        bool back = false;
    };

    std::vector<PrintEntry> entries;
    Sizes sizes;
    QSizeF room; // the paintable rectangle, in dots
    QSize grid{1, 1};
    qreal numberWidth = 0; // the table's number column
    std::vector<Page> pages;
    std::vector<TextBlock> backs; // cards: each entry's back

    qreal footerHeight() const { return QFontMetricsF(dotFont(sizes.footer)).lineSpacing() * 1.5; }
    qreal textLeft() const { return dots(sizes.picture + sizes.gap) + numberWidth; }

    void layOutTable();
    void layOutCards();
    QRectF cell(int index, bool back, bool landscape) const;
    TextBlock backOf(const PrintEntry &entry, qreal width, qreal height) const;
};

// Places the entries in one pass, `y` being where the next row starts on the last page. The number
// column is measured over all entries first, since the text's width, and so each row's height,
// depends on it.
void Printout::Laid::layOutTable()
{
    const QFont headingFont = dotFont(sizes.heading, true), numberFont = dotFont(sizes.number, true),
                captionFont = dotFont(sizes.caption, true), lineFont = dotFont(sizes.line);
    const QFontMetricsF numbers(numberFont);
    for (const PrintEntry &e : entries)
        numberWidth = std::max(numberWidth, numbers.horizontalAdvance(e.number));
    numberWidth += dots(sizes.gap);
    const qreal pad = dots(sizes.pad), box = dots(sizes.picture), bottom = room.height() - footerHeight();
    const qreal textWidth = room.width() - textLeft();

    qreal y = 0;
    for (int i = 0; i < int(entries.size()); ++i) {
        const PrintEntry &e = entries[std::size_t(i)];
        // Only the entry before is compared, so a group must come in one run; if its entries are
        // scattered, each run starts a new page with the heading again.
        if (pages.empty() || (i > 0 && e.group != entries[std::size_t(i - 1)].group)) {
            Page page;
            page.heading.add(e.group, headingFont, room.width());
            pages.push_back(std::move(page));
            y = pages.back().heading.height + pad;
        }
        Row row{i, 0, 0, {}, {}, {}};
        row.number.add(e.number, numberFont, numberWidth);
        row.text.add(e.caption, captionFont, textWidth);
        for (const QString &line : e.lines)
            row.text.add(line, lineFont, textWidth, dots(2));
        const QRectF picture = fitted(e.pictureSize, QRectF(0, 0, box, box), false);
        row.height = std::max({picture.height(), row.text.height, row.number.height}) + 2 * pad;
        row.picture = picture;
        // Each turn places the row or replaces it by its remainder, so its picture is moved down
        // only once. With bottom at 1000, a 500-high row at y 700 goes to a new page. One of 1500,
        // first on its page at y 0, is cut to 1000, and its remaining lines, without number or
        // picture, are tried on the next. Text of fewer than two lines is not split: such a row is
        // placed even if it crosses the bottom.
        for (;;) {
            // A row that would cross the footer goes over to a new page.
            if (y + row.height > bottom && !pages.back().rows.empty()) {
                pages.emplace_back();
                y = 0;
            }
            row.top = y;
            row.picture.translate(0, y + pad);
            if (y + row.height <= bottom || row.text.lines.size() < 2) {
                y += row.height;
                pages.back().rows.push_back(std::move(row));
                break;
            }
            // Taller than a page: its lines that fit stay, the rest go on to the next.
            Row rest{i, 0, 0, {}, {}, row.text.split(bottom - y - 2 * pad)};
            rest.height = rest.text.height + 2 * pad;
            row.height = bottom - y;
            pages.back().rows.push_back(std::move(row));
            pages.emplace_back();
            y = 0;
            row = std::move(rest);
        }
    }
}

// Tries one line size after another, wrapping afresh each time, with number, caption and spaces
// kept in proportion. The normal 10 points go to 9.2, 8.46 and so on down to 6.06, and the eighth
// try is held at 6. That one is returned even if it is too tall, which also ends the loop.
TextBlock Printout::Laid::backOf(const PrintEntry &e, qreal width, qreal height) const
{
    // As large as fits the card, and never below the smallest size.
    for (qreal scale = 1;; scale *= 0.92) {
        TextBlock block;
        const qreal lineSize = std::max(sizes.cardLine * scale, sizes.smallest);
        const qreal shrunk = lineSize / sizes.cardLine;
        block.add(e.number, dotFont(sizes.cardNumber * shrunk, true), width);
        block.add(e.caption, dotFont(sizes.cardCaption * shrunk, true), width, dots(4 * shrunk));
        for (const QString &line : e.lines)
            block.add(line, dotFont(lineSize), width, dots(3 * shrunk));
        if (block.height <= height || lineSize <= sizes.smallest)
            return block;
    }
}

// Cells run row by row from the top left. In a portrait grid of 2 x 4, card 0 is top left on the
// front and top right on the back; in landscape's 4 x 2 its back is bottom left. Without the
// change, its back would lie behind a different card.
QRectF Printout::Laid::cell(int index, bool back, bool landscape) const
{
    int column = index % grid.width(), row = index / grid.width();
    // Turned over on its long edge, a sheet's columns change sides in
    // portrait and its rows in landscape.
    if (back && !landscape)
        column = grid.width() - 1 - column;
    if (back && landscape)
        row = grid.height() - 1 - row;
    const QSizeF size(room.width() / grid.width(), room.height() / grid.height());
    return {QPointF(column * size.width(), row * size.height()), size};
}

// Each sheet gives two pages in a row, front then back with the same cards, as two-sided printing
// needs. Ten entries at eight a sheet make four pages: cards 0 to 7 twice, then 8 and 9 twice.
// `backs` follows the order of the entries, not the places on the sheet.
void Printout::Laid::layOutCards()
{
    const int perSheet = grid.width() * grid.height();
    const QSizeF card(room.width() / grid.width(), room.height() / grid.height());
    const qreal inset = dots(sizes.pad * 2);
    for (const PrintEntry &e : entries)
        backs.push_back(backOf(e, card.width() - 2 * inset, card.height() - 2 * inset));
    for (int first = 0; first < int(entries.size()); first += perSheet) {
        const int count = std::min(perSheet, int(entries.size()) - first);
        for (bool back : {false, true}) {
            Page page;
            page.firstCard = first;
            page.cards = count;
            page.back = back;
            pages.push_back(std::move(page));
        }
    }
}

Printout::Printout(std::vector<PrintEntry> entries, const PrintStyle &style)
    : m_style(style), m_laid(std::make_unique<Laid>())
{
    Laid &laid = *m_laid;
    laid.entries = std::move(entries);
    laid.sizes = style.large ? kLarge : kNormal;
    const QSizeF points = style.page.paintRect(QPageLayout::Point).size();
    laid.room = points * kDotsPerPoint;
    const bool landscape = style.page.orientation() == QPageLayout::Landscape;
    if (style.arrangement == PrintArrangement::Table) {
        laid.layOutTable();
    } else {
        laid.grid = style.large ? QSize(1, 1) : landscape ? QSize(4, 2) : QSize(2, 4);
        laid.layOutCards();
    }
}

// Defaulted here, below Laid's definition, because destroying the layout needs its complete type.
// A moved-from Printout has no layout left, so its page methods must not be called.
Printout::~Printout() = default;
Printout::Printout(Printout &&) noexcept = default;
Printout &Printout::operator=(Printout &&) noexcept = default;

int Printout::pageCount() const
{
    return int(m_laid->pages.size());
}

QSize Printout::grid() const
{
    return m_laid->grid;
}

// For each entry, the page it is found on, from 0: the first of its rows in a table, the front of
// its sheet for cards. Backs are passed over, as they would overwrite the front's page.
std::vector<int> Printout::pagesOfEntries() const
{
    std::vector<int> where(m_laid->entries.size(), -1);
    for (int p = 0; p < pageCount(); ++p) {
        const Laid::Page &page = m_laid->pages[std::size_t(p)];
        for (const Laid::Row &row : page.rows)
            if (where[std::size_t(row.entry)] < 0)
                where[std::size_t(row.entry)] = p;
        if (!page.back)
            for (int c = 0; c < page.cards; ++c)
                where[std::size_t(page.firstCard + c)] = p;
    }
    return where;
}

QStringList Printout::numbersOn(int number) const
{
    QStringList numbers;
    if (number < 0 || number >= pageCount())
        return numbers;
    const Laid &laid = *m_laid;
    const Laid::Page &page = laid.pages[std::size_t(number)];
    for (const Laid::Row &row : page.rows)
        numbers << laid.entries[std::size_t(row.entry)].number;
    for (int c = 0; c < page.cards; ++c)
        numbers << laid.entries[std::size_t(page.firstCard + c)].number;
    return numbers;
}

// Expects a painter in points and puts its state back at the end, so that callers can add their
// own scaling. A page out of range paints nothing.
void Printout::paintPage(QPainter &painter, int number) const
{
    if (number < 0 || number >= pageCount())
        return;
    const Laid &laid = *m_laid;
    const Laid::Page &page = laid.pages[std::size_t(number)];
    painter.save();
    painter.scale(1 / kDotsPerPoint, 1 / kDotsPerPoint);
    painter.setPen(Qt::black);
    const QPen rule(QColor(150, 150, 150), dots(0.5));

    if (m_style.arrangement == PrintArrangement::Table) {
        page.heading.paint(painter, {0, 0});
        const qreal pad = dots(laid.sizes.pad);
        for (const Laid::Row &row : page.rows) {
            const PrintEntry &e = laid.entries[std::size_t(row.entry)];
            if (e.paintPicture && !row.picture.isEmpty())
                e.paintPicture(painter, row.picture);
            row.number.paint(painter, {dots(laid.sizes.picture + laid.sizes.gap), row.top + pad});
            row.text.paint(painter, {laid.textLeft(), row.top + pad});
            painter.setPen(rule);
            painter.drawLine(QPointF(0, row.top + row.height),
                             QPointF(laid.room.width(), row.top + row.height));
            painter.setPen(Qt::black);
        }
        const QFont footer = dotFont(laid.sizes.footer);
        const QString text = QStringLiteral("Страница %1 из %2").arg(number + 1).arg(pageCount());
        const QFontMetricsF metrics(footer);
        painter.setFont(footer);
        painter.drawText(QPointF(laid.room.width() - metrics.horizontalAdvance(text),
                                 laid.room.height() - metrics.descent()),
                         text);
    } else {
        const bool landscape = m_style.page.orientation() == QPageLayout::Landscape;
        const qreal inset = dots(laid.sizes.pad * 2);
        for (int c = 0; c < page.cards; ++c) {
            const int entry = page.firstCard + c;
            const PrintEntry &e = laid.entries[std::size_t(entry)];
            const QRectF cell = laid.cell(c, page.back, landscape);
            if (page.back) {
                const TextBlock &back = laid.backs[std::size_t(entry)];
                // Centred, but never above the inset: a back too tall even at the smallest size
                // starts there and runs on downwards.
                const qreal top = std::max(inset, (cell.height() - back.height) / 2);
                back.paint(painter, cell.topLeft() + QPointF(inset, top));
            } else if (e.paintPicture) {
                const QRectF room = cell.adjusted(inset * 2, inset * 2, -inset * 2, -inset * 2);
                const QRectF picture = fitted(e.pictureSize, room, true);
                if (!picture.isEmpty())
                    e.paintPicture(painter, picture);
            }
        }
        // Cut marks: a small cross at each corner of each card, on both sides alike.
        painter.setPen(QPen(QColor(120, 120, 120), dots(0.3)));
        const qreal arm = dots(5);
        // Both counts run one past the grid, to take in the right and bottom edges: a 2 x 4 grid
        // has 3 x 5 crosses.
        for (int i = 0; i <= laid.grid.width(); ++i)
            for (int j = 0; j <= laid.grid.height(); ++j) {
                const QPointF at(laid.room.width() * i / laid.grid.width(),
                                 laid.room.height() * j / laid.grid.height());
                painter.drawLine(at - QPointF(arm, 0), at + QPointF(arm, 0));
                painter.drawLine(at - QPointF(0, arm), at + QPointF(0, arm));
            }
    }
    painter.restore();
}

// `width` is in logical pixels, and the image has `ratio` times as many. For paper 600 points
// wide, width 300 and ratio 2, the scale is 0.5 and the image 600 pixels wide, at 2835 dots per
// metre. The painter is then brought to points and to the paintable corner, as paintPage expects;
// a page out of range leaves blank paper.
QImage Printout::pageImage(int page, int width, qreal ratio) const
{
    const QRectF paper = m_style.page.fullRect(QPageLayout::Point);
    const qreal scale = width / paper.width();
    QImage image((paper.size() * scale * ratio).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Its resolution is the printed one, so that pictures are made for the size they show at.
    const int perMetre = qRound(72 * scale * ratio / 0.0254);
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    painter.translate(m_style.page.paintRect(QPageLayout::Point).topLeft());
    paintPage(painter, page);
    return image;
}

PrintJob Printout::job(const QString &title) const
{
    PrintJob job;
    job.title = title;
    job.layout = m_style.page;
    job.pageCount = pageCount();
    job.longEdgeDuplex = longEdgeDuplex();
    // The job holds a bare pointer to this Printout, which must be neither moved from nor
    // destroyed while the job can still paint.
    job.paintPage = [this](QPainter &painter, int page) { paintPage(painter, page); };
    return job;
}

// Paints the job's pages in order into `device`. False when painting cannot begin, a page cannot
// be added or the end fails; the device may by then hold part of a document.
bool writePdf(const PrintJob &job, const QString &creator, QIODevice &device)
{
    QPdfWriter writer(&device);
    writer.setTitle(job.title);
    writer.setCreator(creator);
    writer.setPageLayout(job.layout);
    // Equal to the layout's dots, so the scale to points below and paintPage's scale back to dots
    // cancel out: one dot is one device pixel, and 72 points are 1200.
    writer.setResolution(int(kDots));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (int page = 0; page < job.pageCount; ++page) {
        if (page > 0 && !writer.newPage())
            return false;
        painter.save();
        // The painter's unit is the point, as it is for paper.
        painter.scale(kDotsPerPoint, kDotsPerPoint);
        job.paintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

} // namespace forms

// A printout of entries: pages broken by groups and measured heights, cards
// with their backs behind their fronts, large print never under 18 pt, and
// pictures asked for at the printed size.

#include "forms/printout.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

namespace {

// The text a page paints: each run with its size in points and where it begins.
struct TextRun {
    QString text;
    qreal points;
    QPointF at;
};

class RecordingEngine final : public QPaintEngine
{
public:
    std::vector<TextRun> runs;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QTransform t = state->transform();
        runs.push_back({item.text(), item.font().pixelSize() * t.m22(), t.map(p)});
    }
    Type type() const override { return User; }
};

// A page in points, as paper is: 72 to the inch.
class RecordingDevice final : public QPaintDevice
{
public:
    explicit RecordingDevice(QSizeF points) : m_size(points.toSize()) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    std::vector<TextRun> &runs() { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / 72);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / 72);
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

std::vector<TextRun> textOf(const forms::Printout &printout, int page)
{
    RecordingDevice device(printout.style().page.paintRect(QPageLayout::Point).size());
    QPainter painter(&device);
    printout.paintPage(painter, page);
    painter.end();
    return device.runs();
}

// `count` entries in the group, each with `lines` lines of `words` words, its
// picture a square of its own colour.
std::vector<forms::PrintEntry> entries(int count, const QString &group = QStringLiteral("Группа"),
                                       int lines = 1, int words = 8)
{
    std::vector<forms::PrintEntry> all;
    for (int i = 0; i < count; ++i) {
        forms::PrintEntry e;
        e.group = group;
        e.number = QStringLiteral("%1.%2").arg(group.size()).arg(i + 1);
        e.caption = QStringLiteral("Знак номер %1").arg(i + 1);
        for (int l = 0; l < lines; ++l)
            e.lines << QStringList(words, QStringLiteral("слово")).join(' ');
        e.pictureSize = QSizeF(1, 1);
        const QColor colour = QColor::fromHsv((i * 47) % 360, 255, 200);
        e.paintPicture = [colour](QPainter &p, const QRectF &r) { p.fillRect(r, colour); };
        all.push_back(std::move(e));
    }
    return all;
}

forms::PrintStyle style(forms::PrintArrangement arrangement, bool large = false,
                        QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    return {arrangement, large, forms::pageLayout(QPageSize::A4, orientation)};
}

// Which cards of a sheet have something painted in them, row by row.
QString inkedCells(const forms::Printout &printout, int page)
{
    const QImage image = printout.pageImage(page, 400);
    const QRectF paper = printout.style().page.fullRect(QPageLayout::Point);
    const QRectF room = printout.style().page.paintRect(QPageLayout::Point);
    const qreal scale = image.width() / paper.width();
    const QSize grid = printout.grid();
    QString cells;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const QSizeF cell(room.width() / grid.width(), room.height() / grid.height());
            // The middle of the card, clear of the cut marks at its corners.
            const QRect inside =
                QRectF(room.left() + (column + 0.15) * cell.width(),
                       room.top() + (row + 0.15) * cell.height(), cell.width() * 0.7, cell.height() * 0.7)
                    .toRect();
            bool ink = false;
            const QRect pixels(inside.topLeft() * scale, inside.size() * scale);
            for (int y = pixels.top(); y <= pixels.bottom() && !ink; ++y)
                for (int x = pixels.left(); x <= pixels.right() && !ink; ++x)
                    ink = image.pixel(x, y) != qRgb(255, 255, 255);
            cells += ink ? QLatin1Char('#') : QLatin1Char('.');
        }
        cells += QLatin1Char('/');
    }
    return cells;
}

} // namespace

class tst_Printout : public QObject
{
    Q_OBJECT
private slots:
    // Each group from a page of its own, under its heading; rows in order,
    // as many to a page as their measured heights allow.
    void tablePages()
    {
        std::vector<forms::PrintEntry> all = entries(3, QStringLiteral("Первая"));
        for (forms::PrintEntry &e : entries(30, QStringLiteral("Вторая группа"), 2, 30))
            all.push_back(std::move(e));
        const forms::Printout printout(all, style(forms::PrintArrangement::Table));
        const std::vector<int> pages = printout.pagesOfEntries();
        QCOMPARE(pages[0], 0);
        QCOMPARE(pages[2], 0);
        QCOMPARE(pages[3], 1); // the second group starts a page
        QVERIFY(std::ranges::is_sorted(pages));
        QCOMPARE(printout.pageCount(), pages.back() + 1);
        QVERIFY(printout.pageCount() > 3);
        // What each page holds, as the preview tells a screen reader.
        QCOMPARE(printout.numbersOn(0), (QStringList{"6.1", "6.2", "6.3"}));
        QCOMPARE(printout.numbersOn(1).front(), QStringLiteral("13.1"));
        QVERIFY(printout.numbersOn(printout.pageCount()).isEmpty());

        // Headings on the groups' first pages alone; nothing beyond the page's room.
        const QRectF room(QPointF(), printout.style().page.paintRect(QPageLayout::Point).size());
        for (int p = 0; p < printout.pageCount(); ++p) {
            bool heading = false;
            for (const TextRun &run : textOf(printout, p)) {
                heading |= run.text.startsWith(QStringLiteral("Вторая группа")) ||
                           run.text == QStringLiteral("Первая");
                QVERIFY2(room.contains(run.at), qPrintable(run.text));
            }
            QCOMPARE(heading, p <= 1);
        }
        // Longer texts take more room: the same entries with one line fewer take fewer pages.
        std::vector<forms::PrintEntry> shorter = entries(30, QStringLiteral("Вторая группа"), 1, 30);
        QVERIFY(forms::Printout(std::move(shorter), style(forms::PrintArrangement::Table)).pageCount() <
                printout.pageCount() - 1);
    }

    // Eight cards to a sheet; each sheet's backs fall behind its fronts when
    // it is turned over on the long edge: columns swap in portrait, rows in landscape.
    void cardBacksBehindTheirFronts_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("fronts");
        QTest::addColumn<QString>("backs");
        QTest::newRow("portrait") << false << "##/#./../../"
                                  << "##/.#/../../";
        QTest::newRow("landscape") << true << "###./..../"
                                   << "..../###./";
    }
    void cardBacksBehindTheirFronts()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, fronts);
        QFETCH(QString, backs);
        const forms::Printout printout(entries(11),
                                       style(forms::PrintArrangement::Cards, false,
                                             landscape ? QPageLayout::Landscape : QPageLayout::Portrait));
        QVERIFY(printout.longEdgeDuplex());
        QCOMPARE(printout.pageCount(), 4); // 8 and 3: two sheets, both sides
        QCOMPARE(inkedCells(printout, 2), fronts);
        QCOMPARE(inkedCells(printout, 3), backs);
        QCOMPARE(printout.pagesOfEntries()[8], 2);
        QCOMPARE(printout.numbersOn(2), (QStringList{"6.9", "6.10", "6.11"}));
        QCOMPARE(printout.numbersOn(3), printout.numbersOn(2));
        // The back of the first card says its number, in its mirrored place.
        const std::vector<TextRun> back = textOf(printout, 1);
        const QSizeF room = printout.style().page.paintRect(QPageLayout::Point).size();
        QCOMPARE(back.front().text, QStringLiteral("6.1"));
        if (landscape)
            QVERIFY(back.front().at.x() < room.width() / 4 && back.front().at.y() > room.height() / 2);
        else
            QVERIFY(back.front().at.x() > room.width() / 2 && back.front().at.y() < room.height() / 4);
    }

    // Large print: a card to a sheet, and no text under 18 pt, even for the
    // longest; a normal card's long text is made smaller to fit its card.
    void textSizes_data()
    {
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<bool>("large");
        QTest::addColumn<qreal>("least");
        QTest::newRow("large table") << int(forms::PrintArrangement::Table) << true << 18.0;
        QTest::newRow("large cards") << int(forms::PrintArrangement::Cards) << true << 18.0;
        QTest::newRow("cards") << int(forms::PrintArrangement::Cards) << false << 6.0;
    }
    void textSizes()
    {
        QFETCH(int, arrangement);
        QFETCH(bool, large);
        QFETCH(qreal, least);
        const forms::Printout printout(entries(3, QStringLiteral("Группа"), 3, 60),
                                       style(forms::PrintArrangement(arrangement), large));
        if (large && forms::PrintArrangement(arrangement) == forms::PrintArrangement::Cards) {
            QCOMPARE(printout.grid(), QSize(1, 1));
            QCOMPARE(printout.pageCount(), 6);
        }
        const QSizeF room = printout.style().page.paintRect(QPageLayout::Point).size();
        const QSize grid = printout.grid();
        qreal smallest = 1000;
        for (int p = 0; p < printout.pageCount(); ++p)
            for (const TextRun &run : textOf(printout, p)) {
                smallest = std::min(smallest, run.points);
                // Within its card: a card's text never runs into the next.
                const qreal cardHeight = room.height() / grid.height();
                const qreal inCard = std::fmod(run.at.y(), cardHeight);
                QVERIFY2(run.at.y() <= room.height() && (grid.height() == 1 || inCard > 0),
                         qPrintable(run.text));
            }
        QVERIFY2(smallest >= least - 0.05, qPrintable(QString::number(smallest)));
        if (!large)
            QVERIFY(smallest < 10); // it did shrink
    }

    // A picture is asked for at the size it is printed at, whatever the device.
    void pixelsForPrintedSize_data()
    {
        QTest::addColumn<int>("resolution"); // of the PDF
        QTest::newRow("1200 dpi") << 1200;
        QTest::newRow("300 dpi") << 300;
    }
    void pixelsForPrintedSize()
    {
        QFETCH(int, resolution);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        QPainter painter(&writer);
        painter.scale(resolution / 72.0, resolution / 72.0); // in points, as pages are painted
        QCOMPARE(forms::pixelsFor(painter, QRectF(10, 10, 72, 36), 300), QSize(300, 150));
        // A preview: a page 400 pixels wide, drawn at its printed resolution.
        painter.end();
        QSize asked;
        std::vector<forms::PrintEntry> one = entries(1);
        one[0].paintPicture = [&](QPainter &p, const QRectF &r) { asked = forms::pixelsFor(p, r, 300); };
        forms::Printout(std::move(one), style(forms::PrintArrangement::Table)).pageImage(0, 400);
        // The table's pictures are an inch square; the preview's resolution is a whole number of dpi.
        QVERIFY2(asked.width() >= 300 && asked.width() <= 306 && asked.height() == asked.width(),
                 qPrintable(QStringLiteral("%1x%2").arg(asked.width()).arg(asked.height())));
    }
};

QTEST_MAIN(tst_Printout)
#include "tst_printout.moc"

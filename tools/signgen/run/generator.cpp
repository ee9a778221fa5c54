#include "run/generator.h"

#include "run/budget.h"
#include "run/sheet.h"

#include "window/about.h"
#include "window/icons.h"

#include "core/jpeg.h"
#include "core/outlines.h"
#include "core/rows.h"

#include "catalogue/boards.h"
#include "catalogue/catalogue.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <iterator>
#include <set>

namespace signgen {
namespace {

// Section n's rows at kRowsOf[n - 1].
constexpr std::span<const Row> (*kRowsOf[])() = {rowsOf<1>, rowsOf<2>, rowsOf<3>, rowsOf<4>,
                                                 rowsOf<5>, rowsOf<6>, rowsOf<7>, rowsOf<8>};
static_assert(std::size(kRowsOf) == catalogue::kSectionCount);

void say(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
}

void complain(const QString &line)
{
    std::fprintf(stderr, "signgen: %s\n", qPrintable(line));
}

// Draws one row on a canvas of its tile's size: the shape, then the
// pictogram (or the default text); the canvas draws the texts last.
void drawRow(const Row &row, Canvas &canvas)
{
    Field field = row.shape.draw(canvas, canvas.rect());
    field.text = row.text ? QString::fromUtf8(row.text) : QString();
    if (row.pictogram)
        row.pictogram(canvas, field);
    else if (!field.text.isEmpty())
        canvas.text(field.caption, field.text, TextStyle{.ink = field.ink});
}

// One of the three forms of every picture: JPEG at 1x and at 2x, and the
// SVG outlines.
struct Form {
    int scale;
    bool vectors;

    QString suffix() const
    {
        if (vectors)
            return QStringLiteral(" as vectors");
        return scale == 1 ? QString() : QStringLiteral(" at %1x").arg(scale);
    }
    std::int64_t budget(int section) const
    {
        if (vectors)
            return sectionBudgetVectors(section);
        return scale == 1 ? sectionBudget(section) : sectionBudget2x(section);
    }
    std::int64_t totalBudget() const
    {
        if (vectors)
            return kTotalBudgetVectors;
        return scale == 1 ? kTotalBudget : kTotalBudget2x;
    }
};

constexpr Form kForms[] = {{1, false}, {2, false}, {1, true}};

// What the sheets show of an SVG: QSvgRenderer's drawing of it at this
// many times its size, on the tiles' surround.
constexpr int kVectorSheetZoom = 6;

QImage rendered(const QByteArray &svg, QSize size, int zoom)
{
    QImage picture(size * zoom, QImage::Format_RGB32);
    picture.fill(colour(Ink::Surround));
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    return picture;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

struct Tally {
    int section;
    int tiles;
    int rows;
    std::int64_t bytes;
    std::int64_t budget;
    std::int64_t plainBytes = 0; // the SVGs before compression
};

QString suffixOf(int scale)
{
    return scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
}

// Draws the section's rows in one form; false after complaining.
bool drawSection(int section, Form form, const Options &o, Tally *tally)
{
    const int scale = form.scale;
    const std::span<const Row> rows = kRowsOf[section - 1]();
    const std::span<const catalogue::Place> board = catalogue::boardOf(section);
    *tally = {section, int(board.size()), int(rows.size()), 0, form.budget(section)};

    const QString signDir = o.assets + (form.vectors ? QStringLiteral("/vectors") : QStringLiteral("/signs"));
    if (!QDir().mkpath(signDir) || !QDir().mkpath(o.sheets)) {
        complain(QStringLiteral("cannot create %1 or %2").arg(signDir, o.sheets));
        return false;
    }
    const Coding coding = section == 8 ? Coding::Progressive : Coding::Baseline;
    std::set<int> seen;
    std::vector<SheetItem> sheet;
    for (const Row &row : rows) {
        const catalogue::Entry *entry = catalogue::entryOf(row.tile);
        const catalogue::Place *place = catalogue::placeOf(row.tile);
        if (!entry || !place || entry->section != section) {
            complain(QStringLiteral("section %1 has a row for tile %2, which is not one of its tiles")
                         .arg(section)
                         .arg(row.tile));
            return false;
        }
        if (!seen.insert(row.tile).second) {
            complain(QStringLiteral("tile %1 has two rows").arg(row.tile));
            return false;
        }
        const QSize size(place->width, place->height);
        const QString figure =
            QString::fromUtf8(entry->figure->number.data(), qsizetype(entry->figure->number.size()));
        const QString where = QStringLiteral("tile %1 (%2, %3 x %4, %5)")
                                  .arg(row.tile)
                                  .arg(figure)
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(QLatin1String(row.shape.name()));
        if (const QString why = row.shape.misfit(QSizeF(size)); !why.isEmpty()) {
            complain(QStringLiteral("%1: %2").arg(where, why));
            return false;
        }
        const QString caption = QStringLiteral("%1  #%2").arg(figure).arg(row.tile);
        const QString name = QStringLiteral("%1/%2").arg(signDir).arg(row.tile, 3, 10, QLatin1Char('0'));
        if (form.vectors) {
            QByteArray svg;
            QString fault;
            try {
                Canvas canvas(size, Ink::Surround, scale, Output::Outlines);
                drawRow(row, canvas);
                svg = canvas.finishOutlines(&fault);
            } catch (const DrawError &e) {
                fault = e.message;
            }
            if (svg.isEmpty()) {
                complain(QStringLiteral("%1: %2").arg(where, fault));
                return false;
            }
            const QByteArray file = gzipped(svg);
            const QString path = name + QStringLiteral(".svgz");
            const QImage look = rendered(file, size, kVectorSheetZoom);
            if (file.isEmpty() || look.isNull() || !writeFile(path, file)) {
                complain(QStringLiteral("%1: cannot write %2 or Qt SVG cannot read it").arg(where, path));
                return false;
            }
            tally->bytes += file.size();
            tally->plainBytes += svg.size();
            sheet.push_back({look, caption});
            continue;
        }
        QImage picture;
        try {
            Canvas canvas(size, Ink::Surround, scale);
            drawRow(row, canvas);
            picture = canvas.finish();
        } catch (const DrawError &e) {
            complain(QStringLiteral("%1: %2").arg(where, e.message));
            return false;
        }
        QString error;
        const QByteArray jpeg = encodeJpeg(picture, scale == 1 ? kQuality : kQuality2x, coding, &error);
        const QString path = name + suffixOf(scale) + QStringLiteral(".jpg");
        if (jpeg.isEmpty() || !writeFile(path, jpeg)) {
            complain(QStringLiteral("%1: cannot write %2 %3").arg(where, path, error));
            return false;
        }
        tally->bytes += jpeg.size();
        sheet.push_back({QImage::fromData(jpeg, "JPEG"), caption});
    }
    // A tile without a row would keep whatever picture lay there before.
    for (const catalogue::Place &p : board)
        if (!seen.contains(p.tile)) {
            complain(QStringLiteral("section %1 has no row for tile %2").arg(section).arg(p.tile));
            return false;
        }

    // Enlarged three times at 1x and twice at 2x: the 2x sheet shows the
    // pictures a third larger, with their own finer pixels. The vectors
    // come drawn at their sheet's size.
    const QString sheetPath = QStringLiteral("%1/section%2%3.png")
                                  .arg(o.sheets)
                                  .arg(section)
                                  .arg(form.vectors ? QStringLiteral("-vectors") : suffixOf(scale));
    const QString title = QStringLiteral("Section %1%2: %3 of %4 tiles, %5 bytes")
                              .arg(section)
                              .arg(form.suffix())
                              .arg(rows.size())
                              .arg(board.size())
                              .arg(tally->bytes);
    if (!contactSheet(title, sheet, form.vectors ? 1 : scale == 1 ? 3 : 2).save(sheetPath, "PNG")) {
        complain(QStringLiteral("cannot write %1").arg(sheetPath));
        return false;
    }
    return true;
}

} // namespace

int generate(const Options &o)
{
    QString error;
    if (!loadFaces(&error)) {
        complain(error);
        return 1;
    }
    std::vector<int> sections = o.sections;
    if (sections.empty())
        for (int s = 1; s <= catalogue::kSectionCount; ++s)
            sections.push_back(s);
    for (int s : sections)
        if (s < 1 || s > catalogue::kSectionCount) {
            complain(QStringLiteral("no section %1").arg(s));
            return 1;
        }

    // Every 1x picture first, then every 2x one: Qt's font engines keep some
    // state from what was drawn before, and drawing the 2x pass in between
    // would shift a few hinted texts of the 1x pictures by a shade.
    // The vectors come last, so that they leave the JPEGs as they were.
    bool over = false;
    for (const Form form : kForms) {
        if (o.icons && !form.vectors &&
            !(writeIcons(o.assets + QStringLiteral("/icons"), form.scale, &error) &&
              writeAboutPictures(o.assets, form.scale, &error))) {
            complain(error);
            return 1;
        }
        const QString at = form.suffix();
        std::int64_t bytes = 0, budget = 0, plain = 0;
        for (int s : sections) {
            Tally t{};
            if (!drawSection(s, form, o, &t))
                return 1;
            bytes += t.bytes;
            budget += t.budget;
            plain += t.plainBytes;
            const bool tooBig = t.bytes > t.budget;
            over = over || tooBig;
            say(QStringLiteral("section %1%2: %3 of %4 tiles, %5 bytes of %6 allowed (%7 %)%8")
                    .arg(s)
                    .arg(at)
                    .arg(t.rows)
                    .arg(t.tiles)
                    .arg(t.bytes)
                    .arg(t.budget)
                    .arg(100 * t.bytes / std::max<std::int64_t>(1, t.budget))
                    .arg(tooBig ? QStringLiteral("  OVER BUDGET") : QString()));
        }
        say(QStringLiteral("drawn%1: %2 bytes of %3 allowed for these sections; %4 for all 250 pictures")
                .arg(at)
                .arg(bytes)
                .arg(budget)
                .arg(form.totalBudget()));
        if (form.vectors)
            say(QStringLiteral("(%1 bytes before compression)").arg(plain));
    }
    if (over) {
        complain(QStringLiteral("a section is over its share of the budget"));
        return 1;
    }
    return 0;
}

} // namespace signgen

#include "core/generator.h"

#include "core/budget.h"
#include "core/icons.h"
#include "core/jpeg.h"
#include "core/rows.h"
#include "core/sheet.h"
#include "ui/about.h"

#include "boards.h"
#include "catalogue.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <set>

namespace signgen {
namespace {

std::span<const Row> rowsFor(int section)
{
    switch (section) {
    case 1:
        return rowsOf<1>();
    case 2:
        return rowsOf<2>();
    case 3:
        return rowsOf<3>();
    case 4:
        return rowsOf<4>();
    case 5:
        return rowsOf<5>();
    case 6:
        return rowsOf<6>();
    case 7:
        return rowsOf<7>();
    case 8:
        return rowsOf<8>();
    }
    return {};
}

void say(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
}

void complain(const QString &line)
{
    std::fprintf(stderr, "signgen: %s\n", qPrintable(line));
}

// Draws one row at its tile's size: the shape, then the pictogram (or the
// default text), the texts last.
QImage drawRow(const Row &row, QSize size)
{
    Canvas canvas(size);
    Field field = row.shape.draw(canvas, canvas.rect());
    field.text = row.text ? QString::fromUtf8(row.text) : QString();
    if (row.pictogram)
        row.pictogram(canvas, field);
    else if (!field.text.isEmpty())
        canvas.text(field.caption, field.text, TextStyle{.ink = field.ink});
    return canvas.finish();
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
};

// false after complaining.
bool drawSection(int section, const Options &o, Tally *tally)
{
    const std::span<const Row> rows = rowsFor(section);
    const std::span<const catalogue::Place> board = catalogue::boardOf(section);
    *tally = {section, int(board.size()), int(rows.size()), 0, sectionBudget(section)};
    if (rows.empty())
        return true;

    const QString signDir = o.assets + QStringLiteral("/signs");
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
        QImage picture;
        try {
            picture = drawRow(row, size);
        } catch (const DrawError &e) {
            complain(QStringLiteral("%1: %2").arg(where, e.message));
            return false;
        }
        QString error;
        const QByteArray jpeg = encodeJpeg(picture, kQuality, coding, &error);
        const QString path = QStringLiteral("%1/%2.jpg").arg(signDir).arg(row.tile, 3, 10, QLatin1Char('0'));
        if (jpeg.isEmpty() || !writeFile(path, jpeg)) {
            complain(QStringLiteral("%1: cannot write %2 %3").arg(where, path, error));
            return false;
        }
        tally->bytes += jpeg.size();
        sheet.push_back(
            {QImage::fromData(jpeg, "JPEG"), QStringLiteral("%1  #%2").arg(figure).arg(row.tile)});
    }
    const QString sheetPath = QStringLiteral("%1/section%2.png").arg(o.sheets).arg(section);
    const QString title = QStringLiteral("Section %1: %2 of %3 tiles, %4 bytes")
                              .arg(section)
                              .arg(rows.size())
                              .arg(board.size())
                              .arg(tally->bytes);
    if (!contactSheet(title, sheet).save(sheetPath, "PNG")) {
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
    if (o.icons &&
        !(writeIcons(o.assets + QStringLiteral("/icons"), &error) && writeAboutPictures(o.assets, &error))) {
        complain(error);
        return 1;
    }
    std::vector<int> sections = o.sections;
    if (sections.empty())
        sections = {1, 2, 3, 4, 5, 6, 7, 8};

    bool over = false;
    std::int64_t bytes = 0, budget = 0;
    for (int s : sections) {
        Tally t{};
        if (!drawSection(s, o, &t))
            return 1;
        if (t.rows == 0) {
            say(QStringLiteral("section %1: not drawn yet").arg(s));
            continue;
        }
        bytes += t.bytes;
        budget += t.budget;
        const bool tooBig = t.bytes > t.budget;
        over = over || tooBig;
        say(QStringLiteral("section %1: %2 of %3 tiles, %4 bytes of %5 allowed (%6 %)%7")
                .arg(s)
                .arg(t.rows)
                .arg(t.tiles)
                .arg(t.bytes)
                .arg(t.budget)
                .arg(100 * t.bytes / std::max<std::int64_t>(1, t.budget))
                .arg(tooBig ? QStringLiteral("  OVER BUDGET") : QString()));
    }
    say(QStringLiteral("drawn: %1 bytes of %2 allowed for these sections; %3 for all 250 pictures")
            .arg(bytes)
            .arg(budget)
            .arg(kTotalBudget));
    if (over) {
        complain(QStringLiteral("a section is over its share of the budget"));
        return 1;
    }
    return 0;
}

} // namespace signgen

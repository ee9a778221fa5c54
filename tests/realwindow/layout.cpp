// Where a person would click in the main window, for a driver that has only
// the mouse and the keyboard: the window is built here offscreen, with the
// same fonts, and its places are read off. Tile places come from the
// catalogue's boards; a tile's point is one where that tile lies on top.
//
//   layout DIR TILE...
//
// Prints, in window coordinates:
//   window WIDTH HEIGHT
//   tab SECTION X Y
//   box SECTION X Y
//   tile SECTION TILE X Y
// and writes into DIR what each box should then hold, every line followed by
// a line break: prompt.txt, and TILE.txt for each tile asked for; and what a
// printout of each section says, each of its figures' number, name and
// lines, one to a line: section1.txt to section8.txt.

#include "../app/support.h"
#include "../app/window.h"
#include "catalogue/boards.h"
#include "forms/board.h"
#include "forms/memo.h"
#include "forms/pagecontrol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

bool write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray boxText(int tile)
{
    const catalogue::Figure &figure = *catalogue::entryOf(tile)->figure;
    QByteArray text = QByteArray::fromStdString(catalogue::captionLine(figure)) + '\n';
    for (std::string_view line : figure.lines)
        if (!line.empty())
            text += QByteArray(line.data(), qsizetype(line.size())) + '\n';
    return text;
}

QByteArray printedText(const catalogue::Section &section)
{
    const auto bytes = [](std::string_view s) { return QByteArray(s.data(), qsizetype(s.size())) + '\n'; };
    QByteArray text;
    for (const catalogue::Figure &figure : section.figures) {
        text += bytes(figure.number) + bytes(figure.title);
        for (std::string_view line : figure.lines)
            if (!line.empty())
                text += bytes(line);
    }
    return text;
}

// The tile's centre if nothing covers it there, else the first point that is its own.
std::optional<QPoint> pointOn(const TForm1 &form, const forms::Board &board, const catalogue::Place &place)
{
    const QString name = QStringLiteral("Image%1").arg(place.tile);
    const QRect rect(place.left, place.top, place.width, place.height);
    auto ours = [&](QPoint p) {
        const forms::BoardItem *item = board.itemAt(p);
        return item && item->objectName() == name;
    };
    if (ours(rect.center()))
        return board.mapTo(&form, rect.center());
    for (int y = rect.top() + 2; y < rect.bottom() - 1; ++y)
        for (int x = rect.left() + 2; x < rect.right() - 1; ++x)
            if (ours({x, y}))
                return board.mapTo(&form, QPoint(x, y));
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR TILE...\n", argv[0]);
        return 2;
    }
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif // on Windows the real platform: Qt's offscreen one finds no fonts there
    QApplication app(argc, argv);
    const support::Window window;
    TForm1 &form = *window.form();
    form.show();
    QCoreApplication::processEvents();

    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!write(dir + QStringLiteral("/prompt.txt"), QByteArray(catalogue::kBoxPrompt.data()) + '\n'))
        return 1;

    std::printf("window %d %d\n", form.width(), form.height());
    for (const catalogue::Section &section : catalogue::sections()) {
        const QAbstractButton *tab = window.pages()->tab(section.number - 1);
        const QPoint t = tab->mapTo(&form, tab->rect().center());
        std::printf("tab %d %d %d\n", section.number, t.x(), t.y());
        const forms::Memo *box = window.box(section.number);
        const QPoint b = box->mapTo(&form, box->rect().center());
        std::printf("box %d %d %d\n", section.number, b.x(), b.y());
        if (!write(dir + QStringLiteral("/section%1.txt").arg(section.number), printedText(section)))
            return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int tile = std::atoi(argv[i]);
        const catalogue::Entry *entry = catalogue::entryOf(tile);
        if (!entry) {
            std::fprintf(stderr, "no tile %s\n", argv[i]);
            return 2;
        }
        const std::optional<QPoint> at =
            pointOn(form, *window.board(entry->section), *catalogue::placeOf(tile));
        if (!at) {
            std::fprintf(stderr, "tile %d lies nowhere on top\n", tile);
            return 1;
        }
        std::printf("tile %d %d %d %d\n", entry->section, tile, at->x(), at->y());
        if (!write(dir + QStringLiteral("/%1.txt").arg(tile), boxText(tile)))
            return 1;
    }
    return 0;
}

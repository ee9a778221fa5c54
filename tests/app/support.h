#pragma once

// What the window tests share: a shell that records what it is asked to
// open, what a box should hold after a tile is shown, and an icon's pixels.

#include "catalogue/catalogue.h"
#include "forms/resources.h"
#include "forms/shell.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace support {

struct RecordingShell final : forms::Shell {
    QStringList targets;
    void open(const QString &target) override { targets << target; }
};

// What F1 asks the shell to open.
inline const QString kHelp = QStringLiteral("Help.chm");

inline const QStringList kPrompt{QStringLiteral("Описание знака!!!")};

// The caption line and description lines of the tile's entry, in order.
inline QStringList linesOf(int tile)
{
    const catalogue::Figure &f = *catalogue::entryOf(tile)->figure;
    QStringList lines{QString::fromStdString(catalogue::captionLine(f))};
    for (std::string_view l : f.lines)
        if (!l.empty())
            lines << forms::fromUtf8(l);
    return lines;
}

// What an icon shows in a mode at a size, for comparing with its strip.
// A right click on a tile opens its menu, which holds the event loop until
// it closes: this closes it, unchosen, once it is up, and gives the keyboard
// back to the window, as a window manager would (offscreen, none does).
inline void closeTheMenuThatOpens(QWidget *window)
{
    QTimer::singleShot(0, window, [window] {
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        window->activateWindow();
    });
}

// How far two pictures of one size differ, on average per channel (0-255).
inline double difference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

inline QImage pixels(const QIcon &icon, QIcon::Mode mode, int size)
{
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace support

#pragma once

// What the window tests share: shells that open nothing, and what a box
// should hold after a tile is shown.

#include "catalogue/catalogue.h"
#include "forms/resources.h"
#include "forms/shell.h"

#include <QStringList>

namespace support {

struct NullShell final : forms::Shell {
    void open(const QString &) override {}
};

struct RecordingShell final : forms::Shell {
    QStringList targets;
    void open(const QString &target) override { targets << target; }
};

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

} // namespace support

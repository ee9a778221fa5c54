#pragma once

// The one palette of the sign pictures. The traffic colours are defined as
// chromaticity regions and published sRGB values disagree, so this table is
// the single place where they are pinned down.

#include <QColor>

namespace signgen {

enum class Ink {
    White,
    Black,
    Red,
    Blue,
    Yellow,
    Green,
    Brown,
    Orange,
    Grey,
    Surround, // the page behind a sign's corners
};

QColor colour(Ink ink);

} // namespace signgen

#pragma once

// Faces for the texts on the signs, each loaded from its file and checked to
// be the face that was asked for: asking by family alone can quietly give
// another width or weight.

#include <QFont>

namespace signgen {

enum class Face {
    NarrowBold,           // PT Sans Narrow Bold: the default for signs
    Narrow,               // PT Sans Narrow
    SansBold,             // PT Sans Bold
    Sans,                 // PT Sans
    LiberationNarrowBold, // Liberation Sans Narrow Bold
    CondensedBold,        // DejaVu Sans Condensed Bold
};

// Loads every face and checks it; false with a message when one is missing or
// resolves to another face.
bool loadFaces(QString *error);

// The face at a pixel size, hinted vertically only: full hinting spaces tiny
// text unevenly.
QFont font(Face face, int pixelSize, int stretch = 100);

// Cap height over pixel size, measured from the face itself.
double capRatio(Face face);

} // namespace signgen

#pragma once

// Every border width, radius and field size of the shapes, as a fraction of
// the sign's width (or of the named measure), kept together so that they are
// tuned together.

namespace signgen {

struct Proportions {
    // warning and junction triangles, give way (of the side)
    double triangleBand;
    double triangleCorner;
    double triangleFieldWidth;  // pictogram field, of the side
    double triangleFieldHeight; // of the height
    double triangleFieldLift;   // gap under the field, of the height
    // discs (of the diameter)
    double ring; // red ring of the white discs
    double discField;
    double discCaption;  // height of a plain text's line
    double discEdgeLine; // white line inside the edge of the blue and red discs
    // main-road diamond (of its diagonal)
    double diamondCorner;
    double diamondEdge;   // black outline
    double diamondYellow; // yellow square's diagonal
    double endStripe;     // each black line of an end-of sign
    double endStripeGap;
    // stop octagon (of its width)
    double octagonCorner;
    double octagonRimInset;
    double octagonRim;
    double stopCapHeight; // "СТОП"
    // boards and plates (of the short side)
    double boardCorner;
    double boardRimInset;
    double boardRim;
    double boardMargin; // between the rim and the field
    double plateRim;    // black edge of white plates, in pixels
    // service boards (of the width)
    double serviceMargin;
};

// clang-format off
inline constexpr Proportions kProportions{
    .triangleBand        = 0.085,
    .triangleCorner      = 0.055,
    .triangleFieldWidth  = 0.44,
    .triangleFieldHeight = 0.35,
    .triangleFieldLift   = 0.20,
    .ring                = 0.11,
    .discField           = 0.60,
    .discCaption         = 0.36,
    .discEdgeLine        = 0.025,
    .diamondCorner       = 0.03,
    .diamondEdge         = 0.022,
    .diamondYellow       = 0.64,
    .endStripe           = 0.028,
    .endStripeGap        = 0.05,
    .octagonCorner       = 0.02,
    .octagonRimInset     = 0.03,
    .octagonRim          = 0.03,
    .stopCapHeight       = 0.24,
    .boardCorner         = 0.06,
    .boardRimInset       = 0.025,
    .boardRim            = 0.03,
    .boardMargin         = 0.06,
    .plateRim            = 1.0,
    .serviceMargin       = 0.10,
};
// clang-format on

} // namespace signgen

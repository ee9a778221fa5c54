/*
 * Keeps a compile-time table that gives each figure number an outline and a colour scheme, with a
 * test for two rows being alike. Rows are reached in two ways: signForm searches by number, while
 * the trainer takes them by position as it walks the sections, so row order matters as much as
 * content. A count check below the table and an order check beside the definition of signForm stop
 * the build when rows and figures part. The trainer sorts signs into tiers with looksLike, so
 * changing one cell can change the wrong options of many signs.
 */
#pragma once

// What each sign looks like at a glance: its outline and its colours, one row
// per figure in catalogue order. Learners mix up the signs that share these,
// so the trainer picks its wrong options by them. Read off the pictures as
// drawn, a board's outline by its picture's size; a figure whose tiles differ
// (5.25 and 5.26 white or blue, 5.30 red or blue) is given its first tile's.

#include "catalogue/catalogue.h"

#include <string_view>

namespace catalogue {

// The outline half of the comparison. Values are tested for equality alone, so their order carries
// no meaning and there is no "nearly the same": Square and Wide are as different as Circle and
// Cross. Splitting a value breaks up a group of signs that are offered against each other, and
// merging two values joins their groups wherever the colours agree.
enum class Shape {
    // The rows with this outline share one colour scheme, WhiteRedRim, so they all look alike,
    // even across sections: 1.1 and 8.7 match in form and differ in section, which puts them in
    // tier 1 for each other.
    Triangle,         // point up
    // Used by 2.4 alone. It is kept apart from Triangle although the colours are the same, so 2.4
    // matches no other row and its wrong options begin with tier 2, the other signs of its
    // section.
    InvertedTriangle, // point down
    // Here the colours do the dividing, as five schemes occur with this outline: 3.2
    // (WhiteRedRim), 3.1 (Red), 3.21 (WhiteBlackRim), 3.27 (BlueRedRim) and 4.1.1 (Blue) are all
    // round, yet no two of these five look alike.
    Circle,
    // Used by 2.5 alone, so that sign has no look-alike whatever its colours. The trainer then
    // fills its options from the section first.
    Octagon,
    // Used by 2.1 and 2.2, both YellowWhiteRim, so each is the other's one sign of the same form.
    // The trainer still leaves the pair apart if their titles read the same.
    Rhombus,
    // Occurs with Blue, Green and WhiteBlackRim. 7.13 is the one square with a black rim, so it
    // does not match the Wide plates around it, although the colours are equal.
    Square,
    // Parts tall boards from wide ones of the same family: 5.8.2 is Upright and 5.8.1 is Wide,
    // both Blue, so they meet in tier 2 for sharing a section and not in tier 0.
    Upright, // a rectangle taller than wide
    // Nearly all plates of group 7 have this outline with WhiteBlackRim, and 5.25, 5.26 and 8.5
    // match them in form. A plate such as 7.7 therefore has a large tier 0, in which distance in
    // the catalogue decides who is near enough to be drawn.
    Wide,    // a rectangle wider than tall: boards and plates
    // Used by 1.3.1 and 1.3.2. Their colours equal those of the warning triangles, so this value
    // is all that keeps the two crosses from matching every one of them.
    Cross,   // the level-crossing cross
    // Used by 5.24 alone. As a Wide board it would match the other blue boards; as a Pointer it
    // has no look-alike, and its nearest candidates are its neighbours in the section, 5.23 and
    // 5.25, one place away on either side.
    Pointer, // a board pointed at one end
};

// The colour half of the comparison. A value stands for the whole scheme, field together with rim
// or symbols, so sharing one colour is not enough: Blue and BlueRedRim are different. Colours and
// outline must both agree, which is why a scheme may be spread over several outlines without
// making those signs alike.
enum class Colours {
    // Spread over Triangle, InvertedTriangle, Cross and Circle, so it decides little by itself:
    // 1.1, 2.4, 1.3.1 and 3.2 all carry it and no two of them look alike.
    WhiteRedRim,     // white field, red rim
    // Three rows carry it, 2.5, 3.1 and 5.30, each with another outline, so none of them has a
    // look-alike. 5.30 keeps this value even when a question draws one of its other tiles.
    Red,             // red field, white symbol or edge
    // Separates 3.27 to 3.30 from the plain blue circles of group 4: given as Blue, 3.27 would
    // look like 4.1.1. The four rows match one another.
    BlueRedRim,      // blue field, red rim and bar
    // Has the widest spread of outlines: Circle, Square, Upright, Wide and Pointer. It also links
    // groups where the outline agrees: 2.7 and 5.5 are both blue squares, so they stand in tier 1
    // to each other.
    Blue,            // blue field, white symbols
    // Carried by 5.1 to 5.4, all Square, which keeps them from matching the blue squares that
    // begin at 5.5. No other section has this form, so after the other three the trainer goes from
    // tier 0 straight to tier 2.
    Green,           // green field, white symbols
    // A black rim or black symbols, either is enough, so plates share the value with round signs
    // such as 3.21. The outline then parts them: 7.1.1 and 3.21 differ, while 7.1.1 and 8.5 look
    // alike.
    WhiteBlackRim,   // white field, black rim or symbols
    // Stripes and chevrons count as the same, which leaves the decision to the outline: 1.4.1 to
    // 1.4.6 are Upright and match one another, while 1.31.1 is Wide and matches 8.6 and 8.11.
    RedWhiteStripes, // red and white stripes or chevrons
    // Carried by the two Rhombus rows, 2.1 and 2.2, and by no other, so outline and colours pick
    // out the same pair.
    YellowWhiteRim,  // yellow square in a white band
    // Goes with Upright in each of its rows, 6.1 to 6.12 and 8.13 to 8.15. Being distinct from
    // Blue, it keeps them from matching blue uprights such as 5.34. For 6.1 the rows of its own
    // group rank in tier 0 and those of group 8 in tier 1.
    BlueWhiteField,  // blue board with a white square field
};

// One row of the table, filled from braces in field order, so a field added before the last shifts
// the meaning of every row's values. The rows live as long as the program, which lets the trainer
// keep plain pointers to them and lets a caller hold on to what signForm returns.
struct SignForm {
    // The key, kept as text because "3.2" and "3.20" are different figures and "1.3.1" has three
    // parts. It must equal the figure's own number character for character, as the build check and
    // signForm both compare whole strings. It views a literal, so there is nothing to free.
    std::string_view number;
    // For a board this follows the proportions of its picture, so a picture redrawn taller or
    // wider can need another value here. The build check compares numbers and not outlines, so it
    // does not notice such a change.
    Shape shape;
    // One value per figure, even where the tiles differ: 5.25 counts as WhiteBlackRim also when
    // its blue tile is the one drawn for a question. Like the outline, it is outside what the
    // build check compares.
    Colours colours;

    // Two signs look alike by shape and colours, whatever their numbers.
    constexpr bool looksLike(const SignForm &o) const { return shape == o.shape && colours == o.colours; }
};

// clang-format off
inline constexpr SignForm kSignForms[] = {
    // 1: warning
    {"1.1",    Shape::Triangle,         Colours::WhiteRedRim},
    {"1.2",    Shape::Triangle,         Colours::WhiteRedRim},
    {"1.3.1",  Shape::Cross,            Colours::WhiteRedRim},
    {"1.3.2",  Shape::Cross,            Colours::WhiteRedRim},
    {"1.4.1",  Shape::Upright,          Colours::RedWhiteStripes},
    {"1.4.2",  Shape::Upright,          Colours::RedWhiteStripes},
    {"1.4.3",  Shape::Upright,          Colours::RedWhiteStripes},
    {"1.4.4",  Shape::Upright,          Colours::RedWhiteStripes},
    {"1.4.5",  Shape::Upright,          Colours::RedWhiteStripes},
    {"1.4.6",  Shape::Upright,          Colours::RedWhiteStripes},
    {"1.5",    Shape::Triangle,         Colours::WhiteRedRim},
    {"1.6",    Shape::Triangle,         Colours::WhiteRedRim},
    {"1.7",    Shape::Triangle,         Colours::WhiteRedRim},
    {"1.8",    Shape::Triangle,         Colours::WhiteRedRim},
    {"1.9",    Shape::Triangle,         Colours::WhiteRedRim},
    {"1.10",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.11.1", Shape::Triangle,         Colours::WhiteRedRim},
    {"1.11.2", Shape::Triangle,         Colours::WhiteRedRim},
    {"1.12.1", Shape::Triangle,         Colours::WhiteRedRim},
    {"1.12.2", Shape::Triangle,         Colours::WhiteRedRim},
    {"1.13",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.14",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.15",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.16",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.17",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.18.1", Shape::Triangle,         Colours::WhiteRedRim},
    {"1.18.2", Shape::Triangle,         Colours::WhiteRedRim},
    {"1.19",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.20",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.21",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.22",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.23",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.24",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.25",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.26",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.27",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.28",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.29",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.30",   Shape::Triangle,         Colours::WhiteRedRim},
    {"1.31.1", Shape::Wide,             Colours::RedWhiteStripes},
    {"1.31.2", Shape::Wide,             Colours::RedWhiteStripes},
    {"1.31.3", Shape::Wide,             Colours::RedWhiteStripes},
    {"1.32",   Shape::Triangle,         Colours::WhiteRedRim},

    // 2: priority
    {"2.1",    Shape::Rhombus,          Colours::YellowWhiteRim},
    {"2.2",    Shape::Rhombus,          Colours::YellowWhiteRim},
    {"2.3.1",  Shape::Triangle,         Colours::WhiteRedRim},
    {"2.3.2",  Shape::Triangle,         Colours::WhiteRedRim},
    {"2.3.3",  Shape::Triangle,         Colours::WhiteRedRim},
    {"2.4",    Shape::InvertedTriangle, Colours::WhiteRedRim},
    {"2.5",    Shape::Octagon,          Colours::Red},
    {"2.6",    Shape::Circle,           Colours::WhiteRedRim},
    {"2.7",    Shape::Square,           Colours::Blue},

    // 3: prohibitory
    {"3.1",    Shape::Circle,           Colours::Red},
    {"3.2",    Shape::Circle,           Colours::WhiteRedRim},
    {"3.3",    Shape::Circle,           Colours::WhiteRedRim},
    {"3.4",    Shape::Circle,           Colours::WhiteRedRim},
    {"3.5",    Shape::Circle,           Colours::WhiteRedRim},
    {"3.6",    Shape::Circle,           Colours::WhiteRedRim},
    {"3.7",    Shape::Circle,           Colours::WhiteRedRim},
    {"3.8",    Shape::Circle,           Colours::WhiteRedRim},
    {"3.9",    Shape::Circle,           Colours::WhiteRedRim},
    {"3.10",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.11",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.12",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.13",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.14",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.15",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.16",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.17.1", Shape::Circle,           Colours::WhiteRedRim},
    {"3.17.2", Shape::Circle,           Colours::WhiteRedRim},
    {"3.18.1", Shape::Circle,           Colours::WhiteRedRim},
    {"3.18.2", Shape::Circle,           Colours::WhiteRedRim},
    {"3.19",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.20",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.21",   Shape::Circle,           Colours::WhiteBlackRim},
    {"3.22",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.23",   Shape::Circle,           Colours::WhiteBlackRim},
    {"3.24",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.25",   Shape::Circle,           Colours::WhiteBlackRim},
    {"3.26",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.27",   Shape::Circle,           Colours::BlueRedRim},
    {"3.28",   Shape::Circle,           Colours::BlueRedRim},
    {"3.29",   Shape::Circle,           Colours::BlueRedRim},
    {"3.30",   Shape::Circle,           Colours::BlueRedRim},
    {"3.31",   Shape::Circle,           Colours::WhiteBlackRim},
    {"3.32",   Shape::Circle,           Colours::WhiteRedRim},
    {"3.33",   Shape::Circle,           Colours::WhiteRedRim},

    // 4: mandatory
    {"4.1.1",  Shape::Circle,           Colours::Blue},
    {"4.1.2",  Shape::Circle,           Colours::Blue},
    {"4.1.3",  Shape::Circle,           Colours::Blue},
    {"4.1.4",  Shape::Circle,           Colours::Blue},
    {"4.1.5",  Shape::Circle,           Colours::Blue},
    {"4.1.6",  Shape::Circle,           Colours::Blue},
    {"4.2.1",  Shape::Circle,           Colours::Blue},
    {"4.2.2",  Shape::Circle,           Colours::Blue},
    {"4.2.3",  Shape::Circle,           Colours::Blue},
    {"4.3",    Shape::Circle,           Colours::Blue},
    {"4.4",    Shape::Circle,           Colours::Blue},
    {"4.5",    Shape::Circle,           Colours::Blue},
    {"4.6",    Shape::Circle,           Colours::Blue},
    {"4.7",    Shape::Circle,           Colours::Blue},
    {"4.8",    Shape::Circle,           Colours::Blue},
    {"4.9.1",  Shape::Circle,           Colours::Blue},
    {"4.9.2",  Shape::Circle,           Colours::Blue},
    {"4.9.3",  Shape::Circle,           Colours::Blue},

    // 5: information and direction
    {"5.1",    Shape::Square,           Colours::Green},
    {"5.2",    Shape::Square,           Colours::Green},
    {"5.3",    Shape::Square,           Colours::Green},
    {"5.4",    Shape::Square,           Colours::Green},
    {"5.5",    Shape::Square,           Colours::Blue},
    {"5.6",    Shape::Square,           Colours::Blue},
    {"5.7.1",  Shape::Wide,             Colours::Blue},
    {"5.7.2",  Shape::Wide,             Colours::Blue},
    {"5.8.1",  Shape::Wide,             Colours::Blue},
    {"5.8.2",  Shape::Upright,          Colours::Blue},
    {"5.8.3",  Shape::Upright,          Colours::Blue},
    {"5.8.4",  Shape::Upright,          Colours::Blue},
    {"5.8.5",  Shape::Upright,          Colours::Blue},
    {"5.8.6",  Shape::Upright,          Colours::Blue},
    {"5.8.7",  Shape::Upright,          Colours::Blue},
    {"5.8.8",  Shape::Upright,          Colours::Blue},
    {"5.9",    Shape::Square,           Colours::Blue},
    {"5.10.1", Shape::Square,           Colours::Blue},
    {"5.10.2", Shape::Square,           Colours::Blue},
    {"5.10.3", Shape::Square,           Colours::Blue},
    {"5.10.4", Shape::Square,           Colours::Blue},
    {"5.11.1", Shape::Square,           Colours::Blue},
    {"5.11.2", Shape::Upright,          Colours::Blue},
    {"5.12",   Shape::Square,           Colours::Blue},
    {"5.13",   Shape::Square,           Colours::Blue},
    {"5.14",   Shape::Square,           Colours::Blue},
    {"5.15",   Shape::Square,           Colours::Blue},
    {"5.16",   Shape::Square,           Colours::Blue},
    {"5.17",   Shape::Square,           Colours::Blue},
    {"5.18",   Shape::Square,           Colours::Blue},
    {"5.19",   Shape::Square,           Colours::Blue},
    {"5.20",   Shape::Square,           Colours::Blue},
    {"5.21",   Shape::Upright,          Colours::Blue},
    {"5.22",   Shape::Square,           Colours::Blue},
    {"5.23",   Shape::Wide,             Colours::Blue},
    {"5.24",   Shape::Pointer,          Colours::Blue},
    {"5.25",   Shape::Wide,             Colours::WhiteBlackRim},
    {"5.26",   Shape::Wide,             Colours::WhiteBlackRim},
    {"5.27",   Shape::Wide,             Colours::Blue},
    {"5.28",   Shape::Wide,             Colours::Blue},
    {"5.29",   Shape::Wide,             Colours::Blue},
    {"5.30",   Shape::Wide,             Colours::Red},
    {"5.31",   Shape::Square,           Colours::Blue},
    {"5.32",   Shape::Wide,             Colours::Blue},
    {"5.33",   Shape::Wide,             Colours::Blue},
    {"5.34",   Shape::Upright,          Colours::Blue},
    {"5.35",   Shape::Square,           Colours::Blue},
    {"5.36",   Shape::Square,           Colours::Blue},
    {"5.37",   Shape::Square,           Colours::Blue},
    {"5.38",   Shape::Upright,          Colours::Blue},
    {"5.39",   Shape::Wide,             Colours::Blue},
    {"5.40",   Shape::Wide,             Colours::Blue},

    // 6: service
    {"6.1",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.2",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.3",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.4",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.5",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.6",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.7",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.8",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.9",    Shape::Upright,          Colours::BlueWhiteField},
    {"6.10",   Shape::Upright,          Colours::BlueWhiteField},
    {"6.11",   Shape::Upright,          Colours::BlueWhiteField},
    {"6.12",   Shape::Upright,          Colours::BlueWhiteField},

    // 7: plates
    {"7.1.1",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.1.2",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.1.3",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.1.4",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.2.1",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.2.2",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.2.3",  Shape::Upright,          Colours::WhiteBlackRim},
    {"7.2.4",  Shape::Upright,          Colours::WhiteBlackRim},
    {"7.2.5",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.2.6",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.3.1",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.3.2",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.3.3",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.4.1",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.4.2",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.4.3",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.4.4",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.4.5",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.4.6",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.4.7",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.4.8",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.5.1",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.5.2",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.5.3",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.5.4",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.5.5",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.5.6",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.5.7",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.1",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.2",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.3",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.4",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.5",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.6",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.7",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.8",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.6.9",  Shape::Wide,             Colours::WhiteBlackRim},
    {"7.7",    Shape::Wide,             Colours::WhiteBlackRim},
    {"7.8",    Shape::Wide,             Colours::WhiteBlackRim},
    {"7.9",    Shape::Wide,             Colours::WhiteBlackRim},
    {"7.10",   Shape::Wide,             Colours::WhiteBlackRim},
    {"7.11",   Shape::Wide,             Colours::WhiteBlackRim},
    {"7.12",   Shape::Wide,             Colours::WhiteBlackRim},
    {"7.13",   Shape::Square,           Colours::WhiteBlackRim},
    {"7.14",   Shape::Wide,             Colours::WhiteBlackRim},
    {"7.15",   Shape::Wide,             Colours::WhiteBlackRim},
    {"7.16",   Shape::Wide,             Colours::WhiteBlackRim},
    {"7.17",   Shape::Wide,             Colours::WhiteBlackRim},
    {"7.18",   Shape::Wide,             Colours::WhiteBlackRim},
    {"7.19",   Shape::Wide,             Colours::WhiteBlackRim},

    // 8: 2006
    {"8.1",    Shape::Upright,          Colours::WhiteBlackRim},
    {"8.2",    Shape::Upright,          Colours::WhiteBlackRim},
    {"8.3",    Shape::Upright,          Colours::WhiteBlackRim},
    {"8.4",    Shape::Upright,          Colours::WhiteBlackRim},
    {"8.5",    Shape::Wide,             Colours::WhiteBlackRim},
    {"8.6",    Shape::Wide,             Colours::RedWhiteStripes},
    {"8.7",    Shape::Triangle,         Colours::WhiteRedRim},
    {"8.8",    Shape::Triangle,         Colours::WhiteRedRim},
    {"8.9",    Shape::Triangle,         Colours::WhiteRedRim},
    {"8.10",   Shape::Triangle,         Colours::WhiteRedRim},
    {"8.11",   Shape::Wide,             Colours::RedWhiteStripes},
    {"8.12",   Shape::Circle,           Colours::WhiteRedRim},
    {"8.13",   Shape::Upright,          Colours::BlueWhiteField},
    {"8.14",   Shape::Upright,          Colours::BlueWhiteField},
    {"8.15",   Shape::Upright,          Colours::BlueWhiteField},
    {"8.16",   Shape::Wide,             Colours::Blue},
    {"8.17",   Shape::Square,           Colours::Blue},
};
// clang-format on

static_assert(std::size(kSignForms) == kLabelCount);

// The form of the figure of that number; nullptr for a number of no figure.
const SignForm *signForm(std::string_view number);

} // namespace catalogue

#pragma once

// The road-sign catalogue: eight sections, their figures and the tiles that
// show them. Pure data and look-ups; nothing here knows about widgets.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

inline constexpr int kSectionCount = 8;
inline constexpr int kTileCount = 250;
inline constexpr int kLabelCount = 236;
inline constexpr int kMaxLines = 3;

// What every description box says until a sign of its section is shown.
inline constexpr std::string_view kBoxPrompt = "Описание знака!!!";

// Up to three tiles show one figure (the variants of a sign); unused slots are 0.
using Tiles = std::array<int, 3>;
// Description lines in UTF-8, stored exactly; unused slots are empty.
using Lines = std::array<std::string_view, kMaxLines>;

// One figure of the catalogue: its number, its title and what the box says of it.
struct Figure {
    Tiles tiles;
    std::string_view number; // "1.4.2"
    std::string_view title;  // the caption line after "(Рис. 1.4.2) "
    Lines lines;

    constexpr int lineCount() const
    {
        int n = 0;
        for (std::string_view l : lines)
            n += l.empty() ? 0 : 1;
        return n;
    }
    constexpr int tileCount() const
    {
        int n = 0;
        for (int t : tiles)
            n += t ? 1 : 0;
        return n;
    }
};

struct Rect {
    int left, top, width, height;
};

struct Section {
    int number;
    std::string_view caption;     // the tab's text
    Rect boxRect;                 // where its description box lies on its page
    int firstLabel;               // labels are numbered in figure order from here
    std::string_view labelPrefix; // "Рис " or "Рис. "
    std::span<const Figure> figures;

    constexpr int labelCount() const { return int(figures.size()); }
    constexpr int lastLabel() const { return firstLabel + labelCount() - 1; }
};

// What a tile shows.
struct Entry {
    int tile;
    int section;
    int label; // the figure's label
    const Figure *figure;
};

// A figure label on a board.
struct Label {
    int number;
    int section;
    const Figure *figure;
};

// Sections in page order; section N is sections()[N - 1].
std::span<const Section> sections();
// nullptr outside 1..8.
const Section *sectionOf(int number);
// nullptr outside 1..250.
const Entry *entryOf(int tile);
// nullptr outside 1..236.
const Label *labelOf(int number);

// "(Рис. 1.1) Железнодорожный переезд со шлагбаумом"
std::string captionLine(const Figure &figure);
// "Рис 1.1" or "Рис. 2.1", in the section's label style.
std::string labelText(const Label &label);

// What a tile shows: its section, whose box says it, and the box's lines in
// order, the caption line first, then the figure's description lines.
struct SignText {
    int section;
    std::vector<std::string> lines;

    bool operator==(const SignText &) const = default;
};

// What show sign writes for the tile; nothing outside 1..250.
std::optional<SignText> signText(int tile);

} // namespace catalogue

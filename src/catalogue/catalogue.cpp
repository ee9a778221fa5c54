#include "catalogue/catalogue.h"

#include "catalogue/figures.h"

namespace catalogue {
namespace {

using namespace figures;

// clang-format off
constexpr Section kSections[kSectionCount] = {
//   No  caption                                          box place             1st label  style
    {1, "Предупреждающие знаки",                          {32, 460, 681, 100},   1, "Рис ",  kWarning},
    {2, "Знаки приоритета",                               {32, 460, 681, 100},  56, "Рис. ", kPriority},
    {3, "Запрещающие знаки",                              {32, 460, 681, 100},  65, "Рис. ", kProhibitory},
    {4, "Предписывающие знаки",                           {32, 460, 681, 100}, 100, "Рис. ", kMandatory},
    {5, "Информационно-указательные знаки",               {32, 470, 681,  95}, 118, "Рис. ", kInformation},
    {6, "Знаки сервиса",                                  {32, 460, 681, 100},  44, "Рис ",  kService},
    {7, "Знаки дополнительной информации (таблички)",     {32, 460, 681, 100}, 170, "Рис. ", kPlates},
    {8, "Знаки 2006 года",                                {32, 460, 681, 100}, 220, "Рис ",  kSigns2006},
};
// clang-format on

// Tile and label indexes, built once from the figure tables at compile time.
struct Index {
    std::array<Entry, kTileCount + 1> entries{};
    std::array<Label, kLabelCount + 1> labels{};
    int tiles = 0;
    int labelCount = 0;
    bool tilesUnique = true;
    bool labelsUnique = true;
};

constexpr Index buildIndex()
{
    Index index;
    for (const Section &s : kSections) {
        int label = s.firstLabel;
        for (const Figure &f : s.figures) {
            for (int tile : f.tiles) {
                if (tile == 0)
                    continue;
                if (tile < 1 || tile > kTileCount || index.entries[tile].figure) {
                    index.tilesUnique = false;
                    continue;
                }
                index.entries[tile] = {tile, s.number, label, &f};
                ++index.tiles;
            }
            if (label < 1 || label > kLabelCount || index.labels[label].figure) {
                index.labelsUnique = false;
            } else {
                index.labels[label] = {label, s.number, &f};
                ++index.labelCount;
            }
            ++label;
        }
    }
    return index;
}

constexpr Index kIndex = buildIndex();

static_assert(kIndex.tilesUnique, "a tile number is out of range or shows two figures");
static_assert(kIndex.tiles == kTileCount, "every tile shows exactly one figure");
static_assert(kIndex.labelsUnique, "label ranges of two sections overlap");
static_assert(kIndex.labelCount == kLabelCount, "every figure has exactly one label");

} // namespace

std::span<const Section> sections()
{
    return kSections;
}

const Section *sectionOf(int number)
{
    return number >= 1 && number <= kSectionCount ? &kSections[number - 1] : nullptr;
}

const Entry *entryOf(int tile)
{
    return tile >= 1 && tile <= kTileCount ? &kIndex.entries[tile] : nullptr;
}

const Label *labelOf(int number)
{
    return number >= 1 && number <= kLabelCount ? &kIndex.labels[number] : nullptr;
}

std::string captionLine(const Figure &figure)
{
    std::string line = "(Рис. ";
    line += figure.number;
    line += ") ";
    line += figure.title;
    return line;
}

std::string labelText(const Label &label)
{
    std::string text{sectionOf(label.section)->labelPrefix};
    text += label.figure->number;
    return text;
}

std::optional<SignText> signText(int tile)
{
    const Entry *entry = entryOf(tile);
    if (!entry)
        return std::nullopt;
    SignText text{entry->section, {captionLine(*entry->figure)}};
    for (std::string_view line : entry->figure->lines) {
        if (!line.empty())
            text.lines.emplace_back(line);
    }
    return text;
}

} // namespace catalogue

#include "core/palette.h"

#include <array>
#include <cstddef>

namespace signgen {
namespace {

struct Swatch {
    Ink ink;
    QRgb rgb;
};

// clang-format off
constexpr Swatch kPalette[] = {
    {Ink::White,    0xffffff},
    {Ink::Black,    0x161616},
    {Ink::Red,      0xcc1f1a},
    {Ink::Blue,     0x0e518d},
    {Ink::Yellow,   0xf7ba0b},
    {Ink::Green,    0x008351},
    {Ink::Brown,    0x6f4a2f},
    {Ink::Orange,   0xf07d1a},
    {Ink::Grey,     0x8f9695},
    // Qt's own button colour, which the pages are painted with
    {Ink::Surround, 0xefefef},
};
// clang-format on
static_assert(std::size(kPalette) == size_t(Ink::Surround) + 1, "one swatch per ink");

} // namespace

QColor colour(Ink ink)
{
    const Swatch &s = kPalette[size_t(ink)];
    Q_ASSERT(s.ink == ink);
    return QColor::fromRgb(s.rgb);
}

} // namespace signgen

#include "catalogue/signforms.h"

#include "catalogue/figures.h"

#include <algorithm>

namespace catalogue {
namespace {

// The form table names every figure once, in the order of the figure tables.
constexpr bool formsFollowFigures()
{
    std::size_t row = 0;
    for (std::span<const Figure> table : figures::kTables)
        for (const Figure &f : table)
            if (row >= std::size(kSignForms) || kSignForms[row++].number != f.number)
                return false;
    return row == std::size(kSignForms);
}
static_assert(formsFollowFigures(), "kSignForms must list the figures in catalogue order");

} // namespace

const SignForm *signForm(std::string_view number)
{
    const auto it = std::ranges::find(kSignForms, number, &SignForm::number);
    return it == std::end(kSignForms) ? nullptr : &*it;
}

} // namespace catalogue

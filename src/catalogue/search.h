#pragma once

// Looking a sign up by its number or by words of its text.

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// The signs a query finds, each given as the first tile of its figure, in
// catalogue order; a figure whose number the query names exactly comes first.
// The query is UTF-8 and split at spaces; every word must match. A word that
// starts with a digit is a figure number in full or in part ("3.2" finds 3.2
// and 3.20 to 3.29; a comma stands for the dot); any other word is looked for
// anywhere in the figure's title and description lines, whatever its case,
// with ё and е the same. An empty query finds nothing.
std::vector<int> findSigns(std::string_view query);

// The text in lower case with ё as е, for the Latin and Cyrillic letters;
// anything else, invalid UTF-8 included, passes through unchanged.
std::string foldForSearch(std::string_view utf8);

} // namespace catalogue

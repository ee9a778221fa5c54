#pragma once

// Looking a sign up by its number or by words of its text.

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// The signs a query finds, each given as the first tile of its figure, best
// first. The query is UTF-8 and split at spaces; every word must match.
//
// A word that starts with a digit is a figure number in full or in part
// ("3.2" finds 3.2 and 3.20 to 3.29); a comma stands for the dot, and the
// brackets or stops around it ("(3.24)", "3.24.") are only punctuation. "Рис" or "Рис." before a
// number, as a figure label or a caption line has it, is passed over, also
// when written together with the number ("рис.3.24"). Any other word is
// looked for at the start of a word of the figure's title and description
// lines ("стоян" finds "стоянка", not "расстояние"), whatever its case, with
// ё and е the same; a word that starts with a sign other than a letter or
// digit is looked for anywhere in them.
//
// The order: the figure whose number the query names exactly; the other
// figures found by number; those whose title begins with the typed words
// (its first word starts with the first of them and every typed word starts
// a word of it); those in whose title every typed word starts a word; then
// those found through their description lines; then those found through
// what their pictures show (appearanceOf); last, those found through what
// they mean, for signs whose box has no line (meaningOf). Catalogue order within
// each. An empty query finds nothing.
//
// A figure is found through its pictures when every typed word is in one
// clause (between semicolons) of one of its tiles' appearance, so that a
// colour goes with its own shape, and its texts do not hold them all; words
// are not mixed from both. There a typed word is looked for without the
// signs around it and without its ending, so that one form finds the others
// ("красный треугольник" finds "белый треугольник с красной каймой",
// "«STOP»" finds "STOP"); a word of signs alone or the label word "рис" is
// not looked for there, as that text's punctuation is ours.
std::vector<int> findSigns(std::string_view query);

// The text in lower case with ё as е, for the Latin and Cyrillic letters;
// anything else, invalid UTF-8 included, passes through unchanged.
std::string foldForSearch(std::string_view utf8);

} // namespace catalogue

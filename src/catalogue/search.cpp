#include "catalogue/search.h"

#include "catalogue/catalogue.h"

#include <algorithm>

namespace catalogue {
namespace {

// Lower case for the Cyrillic block's letters, with ё (either case) as е.
char32_t foldCyrillic(char32_t c)
{
    if (c >= 0x0410 && c <= 0x042F) // А..Я
        c += 0x20;
    else if (c >= 0x0400 && c <= 0x040F) // Ѐ..Џ, Ё among them
        c += 0x50;
    return c == 0x0451 ? char32_t(0x0435) : c;
}

bool isSpace(std::string_view s, std::size_t i, std::size_t *length)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
        *length = 1;
        return true;
    }
    // A no-break space, as a pasted line may hold.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
        *length = 2;
        return true;
    }
    return false;
}

std::vector<std::string> wordsOf(std::string_view query)
{
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < query.size();) {
        std::size_t length = 0;
        if (isSpace(query, i, &length)) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
            i += length;
        } else {
            word += query[i++];
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// "3.2" or "3,20": digits first, then only digits and separators.
bool isNumberWord(std::string_view word)
{
    return !word.empty() && word[0] >= '0' && word[0] <= '9' &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
}

struct Word {
    std::string text; // folded; for a number, with dots only
    bool number;
};

bool matches(const Figure &figure, const Word &word)
{
    if (word.number)
        return figure.number.starts_with(word.text);
    if (foldForSearch(figure.title).find(word.text) != std::string::npos)
        return true;
    return std::any_of(figure.lines.begin(), figure.lines.end(), [&](std::string_view line) {
        return !line.empty() && foldForSearch(line).find(word.text) != std::string::npos;
    });
}

} // namespace

std::string foldForSearch(std::string_view utf8)
{
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 'A' && c <= 'Z') {
            folded += char(c - 'A' + 'a');
            continue;
        }
        // The Cyrillic block U+0400..U+04FF is lead byte D0..D3 and one continuation byte;
        // the letters that fold all lie under D0 and D1, and fold into it.
        const bool cyrillic = (c == 0xD0 || c == 0xD1) && i + 1 < utf8.size() &&
                              (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80;
        if (!cyrillic) {
            folded += char(c);
            continue;
        }
        const char32_t code = foldCyrillic(char32_t((c & 0x1F) << 6) |
                                           char32_t(static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        folded += char(0xC0 | (code >> 6));
        folded += char(0x80 | (code & 0x3F));
        ++i;
    }
    return folded;
}

std::vector<int> findSigns(std::string_view query)
{
    std::vector<Word> words;
    for (std::string &text : wordsOf(query)) {
        const bool number = isNumberWord(text);
        if (number)
            std::replace(text.begin(), text.end(), ',', '.');
        words.push_back({number ? text : foldForSearch(text), number});
    }
    if (words.empty())
        return {};

    std::vector<int> exact, others;
    for (const Section &section : sections()) {
        for (const Figure &figure : section.figures) {
            if (!std::all_of(words.begin(), words.end(), [&](const Word &w) { return matches(figure, w); }))
                continue;
            const bool named = std::any_of(words.begin(), words.end(), [&](const Word &w) {
                return w.number && figure.number == w.text;
            });
            (named ? exact : others).push_back(figure.tiles[0]);
        }
    }
    exact.insert(exact.end(), others.begin(), others.end());
    return exact;
}

} // namespace catalogue

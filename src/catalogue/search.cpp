#include "catalogue/search.h"

#include "catalogue/appearance.h"
#include "catalogue/catalogue.h"
#include "catalogue/meanings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <unordered_set>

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

// Whether the character at `i` of folded text is a letter or digit, and its length.
struct Char {
    std::size_t length;
    bool inWord;
};

Char charAt(std::string_view s, std::size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80)
        return {1, (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')};
    // The Cyrillic block, two bytes a letter; other signs (guillemets, dashes) are not words.
    if (c >= 0xD0 && c <= 0xD3 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80)
        return {2, true};
    std::size_t length = 1;
    while (c >= 0xC0 && length < 4 && i + length < s.size() &&
           (static_cast<unsigned char>(s[i + length]) & 0xC0) == 0x80)
        ++length;
    return {length, false};
}

bool startsWithLetter(std::string_view word)
{
    return !word.empty() && charAt(word, 0).inWord;
}

// Calls f with each place in folded text where a word begins: at a letter
// or digit that follows none.
template <typename F> void forEachWordStart(std::string_view text, F f)
{
    bool inWord = false;
    for (std::size_t i = 0; i < text.size();) {
        const Char c = charAt(text, i);
        if (c.inWord && !inWord)
            f(i);
        inWord = c.inWord;
        i += c.length;
    }
}

// Folded text, with the places where its words begin: at a letter or digit
// that follows none.
class FoldedText
{
public:
    explicit FoldedText(std::string text) : m_text(std::move(text))
    {
        forEachWordStart(m_text, [&](std::size_t at) { m_starts.push_back(std::uint32_t(at)); });
    }

    // The typed word at the start of one of the text's words; a word that
    // starts with a sign is looked for anywhere.
    bool contains(std::string_view word) const
    {
        if (!startsWithLetter(word))
            return m_text.find(word) != std::string::npos;
        return std::any_of(m_starts.begin(), m_starts.end(),
                           [&](std::uint32_t at) { return startsAt(at, word); });
    }

    // The text's first word starts with the typed one.
    bool beginsWith(std::string_view word) const
    {
        if (!startsWithLetter(word))
            return m_text.starts_with(word);
        return !m_starts.empty() && startsAt(m_starts.front(), word);
    }

private:
    bool startsAt(std::size_t at, std::string_view word) const
    {
        return m_text.compare(at, word.size(), word) == 0;
    }

    std::string m_text;
    std::vector<std::uint32_t> m_starts;
};

// "3.2" or "3,20": digits first, then only digits and separators.
bool isNumberWord(std::string_view word)
{
    return !word.empty() && word[0] >= '0' && word[0] <= '9' &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
}

// "рис", folded, as figure labels and caption lines begin.
constexpr std::string_view kLabelWord = "\xD1\x80\xD0\xB8\xD1\x81";

std::string_view withoutBracket(std::string_view word)
{
    if (word.starts_with('('))
        word.remove_prefix(1);
    return word;
}

// "Рис", "Рис." or "(Рис." on its own, before a figure number.
bool isLabelWord(std::string_view word)
{
    word = withoutBracket(word);
    if (word.ends_with('.'))
        word.remove_suffix(1);
    return word == kLabelWord;
}

// The figure number a folded word names, with dots only; empty if it names
// none. "3,20", "3.24.", "(3.24)" and "рис.3.24" all name one.
std::string numberIn(std::string_view word)
{
    word = withoutBracket(word);
    if (word.starts_with(kLabelWord)) {
        std::string_view rest = word.substr(kLabelWord.size());
        if (rest.starts_with('.'))
            rest.remove_prefix(1);
        if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9')
            word = rest;
    }
    while (!word.empty() && std::string_view(".,);:").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    if (!isNumberWord(word))
        return {};
    std::string number(word);
    std::replace(number.begin(), number.end(), ',', '.');
    return number;
}

// The endings of Russian adjectives and nouns, longest first, as folded.
constexpr std::string_view kEndings[] = {"ыми", "ими", "ого", "его", "ому", "ему", "ая", "яя", "ое", "ее",
                                         "ые",  "ие",  "ый",  "ий",  "ой",  "ей",  "ую", "юю", "ых", "их",
                                         "ым",  "им",  "ом",  "ем",  "ам",  "ям",  "ах", "ях", "а",  "я",
                                         "о",   "е",   "ы",   "и",   "у",   "ю",   "ь",  "й"};

std::size_t letterCount(std::string_view word)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < word.size(); i += charAt(word, i).length)
        ++n;
    return n;
}

// A typed word as looked for in an appearance: without the signs around it
// («STOP» is STOP; the appearance's own punctuation is never looked for) and
// without its ending, so that it finds the other forms of itself
// ("красный" finds "с красной каймой"). A stem keeps at least three letters;
// a word of signs alone has none.
std::string_view stemOf(std::string_view word)
{
    while (!word.empty() && !charAt(word, 0).inWord)
        word.remove_prefix(charAt(word, 0).length);
    while (!word.empty()) {
        std::size_t last = word.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(word[last]) & 0xC0) == 0x80)
            --last;
        if (charAt(word, last).inWord)
            break;
        word.remove_suffix(word.size() - last);
    }
    const std::size_t letters = letterCount(word);
    for (std::string_view ending : kEndings)
        if (letters >= 3 + ending.size() / 2 && word.ends_with(ending)) // two bytes a letter
            return word.substr(0, word.size() - ending.size());
    return word;
}

// A query taken apart: each number and each word once, in the order typed.
struct Query {
    std::string folded;
    std::vector<std::string> numbers;
    std::vector<std::string_view> words; // into `folded`
};

Query parse(std::string_view text)
{
    Query query{foldForSearch(text), {}, {}};
    const std::string_view folded = query.folded;
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= folded.size();) {
        std::size_t length = 1;
        if (i == folded.size() || isSpace(folded, i, &length)) {
            if (i > begin)
                pieces.push_back(folded.substr(begin, i - begin));
            begin = i + length;
        }
        i += length;
    }
    // A paste may hold one word many times over: it is looked for once.
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (isLabelWord(pieces[i]) && i + 1 < pieces.size() && !numberIn(pieces[i + 1]).empty())
            continue;
        if (!seen.insert(pieces[i]).second)
            continue;
        if (std::string number = numberIn(pieces[i]); !number.empty())
            query.numbers.push_back(std::move(number));
        else
            query.words.push_back(pieces[i]);
    }
    return query;
}

// A figure's texts, folded once for every search after.
struct FoldedFigure {
    const Figure *figure;
    FoldedText title;
    FoldedText lines;   // each after a line break, which no word crosses
    FoldedText meaning; // what a sign whose box says no more than its name means
};

// Every word of the pictures' sentences, sorted, with the figure and the
// clause it stands in. A clause ("белый треугольник с красной каймой", "на
// нём...") is the part of a sentence between semicolons: a query is found
// in one clause, so that a colour goes with its own shape. Looked up by
// prefix, so that a word costs a search and not a pass over every sentence.
class Looks
{
public:
    void addSentence(std::uint16_t figure, std::string_view sentence)
    {
        const std::string folded = foldForSearch(sentence);
        std::string_view rest = folded;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(';'), rest.size());
            addClause(figure, rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }

    void sort()
    {
        std::sort(m_words.begin(), m_words.end(),
                  [&](const Word &a, const Word &b) { return from(a) < from(b); });
    }

    // The figures with a clause that holds every typed word, by its stem:
    // found[figure] is set for them. The label word is the catalogue's,
    // never a picture's ("рис" is not "рисунок").
    void find(std::span<const std::string_view> words, std::vector<char> &found) const
    {
        std::vector<std::uint32_t> clauses, here, both;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view stem = isLabelWord(words[i]) ? std::string_view() : stemOf(words[i]);
            if (stem.empty())
                return;
            here.clear();
            auto it = std::lower_bound(m_words.begin(), m_words.end(), stem,
                                       [&](const Word &w, std::string_view stem) { return from(w) < stem; });
            for (; it != m_words.end() && from(*it).starts_with(stem); ++it)
                here.push_back(it->clause);
            std::sort(here.begin(), here.end());
            here.erase(std::unique(here.begin(), here.end()), here.end());
            if (i == 0) {
                clauses.swap(here);
            } else {
                both.clear();
                std::set_intersection(clauses.begin(), clauses.end(), here.begin(), here.end(),
                                      std::back_inserter(both));
                clauses.swap(both);
            }
            if (clauses.empty())
                return;
        }
        for (std::uint32_t clause : clauses)
            found[m_figureOf[clause]] = 1;
    }

private:
    // From a word's start to the next space: all that a typed word, which
    // holds no space, can match there.
    struct Word {
        std::uint32_t at; // into m_text
        std::uint32_t length;
        std::uint32_t clause; // into m_figureOf
    };

    void addClause(std::uint16_t figure, std::string_view clause)
    {
        const std::uint32_t number = std::uint32_t(m_figureOf.size());
        m_figureOf.push_back(figure);
        const std::size_t start = m_text.size();
        m_text.append(clause);
        forEachWordStart(clause, [&](std::size_t at) {
            const std::size_t end = std::min(clause.find(' ', at), clause.size());
            m_words.push_back({std::uint32_t(start + at), std::uint32_t(end - at), number});
        });
    }

    std::string_view from(const Word &w) const { return std::string_view(m_text).substr(w.at, w.length); }

    std::string m_text;
    std::vector<Word> m_words;
    std::vector<std::uint16_t> m_figureOf;
};

struct FoldedCatalogue {
    std::vector<FoldedFigure> figures;
    Looks looks;
};

const FoldedCatalogue &foldedCatalogue()
{
    // Made on the first search, not at start-up.
    static const FoldedCatalogue folded = [] {
        FoldedCatalogue all;
        for (const Section &section : sections()) {
            for (const Figure &figure : section.figures) {
                std::string lines;
                for (std::string_view line : figure.lines)
                    if (!line.empty())
                        lines.append("\n").append(foldForSearch(line));
                for (int tile : figure.tiles)
                    if (tile)
                        all.looks.addSentence(std::uint16_t(all.figures.size()), appearanceOf(tile));
                all.figures.push_back({&figure, FoldedText(foldForSearch(figure.title)),
                                       FoldedText(std::move(lines)),
                                       FoldedText(foldForSearch(meaningOf(figure.number)))});
            }
        }
        all.looks.sort();
        return all;
    }();
    return folded;
}

// Best first.
enum Rank {
    kNamed,
    kByNumber,
    kTitleBegins,
    kInTitle,
    kInLines,
    kInAppearance,
    kInMeaning,
    kRankCount,
    kNotFound = kRankCount
};

// `byLooks`: every typed word is in one clause of the figure's pictures.
Rank rankOf(const FoldedFigure &f, const Query &query, bool byLooks)
{
    bool named = false;
    for (const std::string &number : query.numbers) {
        if (!f.figure->number.starts_with(number))
            return kNotFound;
        named = named || f.figure->number == number;
    }
    bool inTitle = true, inText = true, inLines = true;
    for (std::string_view word : query.words) {
        const bool here = f.title.contains(word);
        if (here || f.lines.contains(word)) {
            inTitle = inTitle && here;
            continue;
        }
        inLines = false;
        if (!f.meaning.contains(word)) {
            inText = false;
            break;
        }
    }
    if (!inText && !byLooks)
        return kNotFound;
    if (!query.numbers.empty())
        return named ? kNamed : kByNumber;
    if (!inLines)
        return byLooks ? kInAppearance : kInMeaning;
    if (!inTitle)
        return kInLines;
    return f.title.beginsWith(query.words.front()) ? kTitleBegins : kInTitle;
}

} // namespace

std::string foldForSearch(std::string_view utf8)
{
    // Folding keeps every character's length, so it is done in place.
    std::string folded(utf8);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = char(c - 'A' + 'a');
            continue;
        }
        // The Cyrillic block U+0400..U+04FF is lead byte D0..D3 and one continuation byte;
        // the letters that fold all lie under D0 and D1, and fold into it.
        const bool cyrillic = (c == 0xD0 || c == 0xD1) && i + 1 < folded.size() &&
                              (static_cast<unsigned char>(folded[i + 1]) & 0xC0) == 0x80;
        if (!cyrillic)
            continue;
        const char32_t code = foldCyrillic(char32_t((c & 0x1F) << 6) |
                                           char32_t(static_cast<unsigned char>(folded[i + 1]) & 0x3F));
        folded[i] = char(0xC0 | (code >> 6));
        folded[i + 1] = char(0x80 | (code & 0x3F));
        ++i;
    }
    return folded;
}

std::vector<int> findSigns(std::string_view text)
{
    const Query query = parse(text);
    if (query.numbers.empty() && query.words.empty())
        return {};
    const FoldedCatalogue &catalogue = foldedCatalogue();
    std::vector<char> byLooks(catalogue.figures.size(), 0);
    if (!query.words.empty())
        catalogue.looks.find(query.words, byLooks);
    std::array<std::vector<int>, kRankCount> ranked;
    for (std::size_t i = 0; i < catalogue.figures.size(); ++i) {
        const FoldedFigure &figure = catalogue.figures[i];
        if (const Rank rank = rankOf(figure, query, byLooks[i]); rank != kNotFound)
            ranked[rank].push_back(figure.figure->tiles[0]);
    }
    std::vector<int> found;
    for (const std::vector<int> &tiles : ranked)
        found.insert(found.end(), tiles.begin(), tiles.end());
    return found;
}

} // namespace catalogue

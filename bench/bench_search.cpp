// Finding a sign, timed: what one key in the find dialog's line costs the
// catalogue, for a word as typed and for a 10,000-character paste.

#include "catalogue/catalogue.h"
#include "catalogue/search.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr std::size_t kPasteLength = 10'000; // characters, not bytes

bool startsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// `text` repeated, space after space, and cut to kPasteLength characters.
std::string pasteOf(const std::string &text)
{
    std::string paste;
    std::size_t characters = 0;
    while (characters < kPasteLength) {
        for (char c : text + ' ') {
            if (startsCharacter(c) && characters++ == kPasteLength)
                return paste;
            paste += c;
        }
    }
    return paste;
}

// Every description line of the catalogue in turn: a paste no sign matches
// as a whole, so each sign is turned down at its first missing word.
std::string everyLine()
{
    std::string text;
    for (const catalogue::Section &section : catalogue::sections())
        for (const catalogue::Figure &figure : section.figures)
            for (std::string_view line : figure.lines)
                if (!line.empty())
                    text.append(line).append(" ");
    return text;
}

// One sign's description, a long one without numbers (3.2's): the sign
// matches every word, so every word is looked for in it.
std::string oneSign()
{
    std::string text;
    for (std::string_view line : catalogue::entryOf(66)->figure->lines)
        text.append(line).append(" ");
    return text;
}

void run(benchmark::State &state, const std::string &query)
{
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<int> tiles = catalogue::findSigns(query);
        found = tiles.size();
        benchmark::DoNotOptimize(tiles.data());
    }
    state.counters["bytes"] = double(query.size());
    state.counters["found"] = double(found);
}

void FindShortWord(benchmark::State &state)
{
    run(state, "обгон");
}

void FindPasteOfEveryLine(benchmark::State &state)
{
    static const std::string query = pasteOf(everyLine());
    run(state, query);
}

void FindPasteOfOneSign(benchmark::State &state)
{
    static const std::string query = pasteOf(oneSign());
    run(state, query);
}

// One word that half the signs hold, over and over: a key held down.
void FindPasteOfOneWord(benchmark::State &state)
{
    static const std::string query = pasteOf("движение");
    run(state, query);
}

} // namespace

BENCHMARK(FindShortWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPasteOfEveryLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPasteOfOneSign)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPasteOfOneWord)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // The first search of a run, which pays for whatever is made once.
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(catalogue::findSigns("обгон").data());
    const std::chrono::duration<double, std::micro> first = std::chrono::steady_clock::now() - start;
    benchmark::AddCustomContext("first search, us", std::to_string(first.count()));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

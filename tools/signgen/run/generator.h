#pragma once

// The run: draws the rows of the chosen sections, writes one JPEG per tile
// and a contact sheet per section, and holds each section to its share of
// the byte budget.

#include <QString>

#include <vector>

namespace signgen {

struct Options {
    QString assets = QStringLiteral("assets");
    QString sheets = QStringLiteral("build/sheets");
    std::vector<int> sections; // 1..8; empty: all eight
    bool icons = true;
};

// The process's exit code: 0, or 1 after printing what went wrong.
int generate(const Options &options);

} // namespace signgen

#pragma once

// The run: draws the rows of the chosen sections, writes one JPEG per tile
// at 1x and at 2x and one SVG, and a contact sheet of each, and holds each
// section to its share of each form's byte budget.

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

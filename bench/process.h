#pragma once

#include <cstdio>

namespace bench {

// The process's resident memory now and at its peak, in kilobytes.
struct Memory {
    long rssKb = -1;
    long hwmKb = -1;
};

Memory memoryNow();

// One line, "memory <peak kB> <now kB>", for bench/run to read.
void printMemory(std::FILE *to = stdout);

// Whether the program was asked for its memory figures ("--memory").
bool memoryWanted(int argc, char **argv);

} // namespace bench

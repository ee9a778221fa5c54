#pragma once

#include <cstdio>

namespace bench {

// The process's resident memory now and at its peak, in kilobytes; and what
// is resident now, in two parts: the process's own (heap, stacks, bitmaps,
// the window's pixels shared with the X server), and pages of the files it
// maps (code, fonts, embedded pictures), which other processes mapping the
// same files share and which the kernel may drop and read again at will.
struct Memory {
    long rssKb = -1;
    long hwmKb = -1;
    long anonKb = -1;
    long fileKb = -1;
};

Memory memoryNow();

// One line, "memory <peak kB> <now kB> <own kB> <in files kB>", for ./dev bench to read.
void printMemory(std::FILE *to = stdout);

// Where the resident memory lies, summed by what is mapped (a file, or
// "[heap]", "[anon]" ...), largest first: "mapped <kB> <what>" a line.
void printMappings(std::FILE *to = stdout);

// Whether the program was given this flag ("--memory", "--phases").
bool flagGiven(int argc, char **argv, const char *flag);

// Where a start-up spends its time: each mark closes the phase since the one
// before. With "--phases" they are printed, one "phase <name> <ns>" a line.
class Phases
{
public:
    explicit Phases(bool wanted);
    void mark(const char *name);
    void print(std::FILE *to = stdout) const;

private:
    struct Phase {
        const char *name;
        long long ns;
    };
    bool m_wanted;
    long long m_last;
    Phase m_phases[8];
    int m_count = 0;
};

} // namespace bench

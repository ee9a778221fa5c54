#include "process.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

Memory memoryNow()
{
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        long value = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld", &value) == 1)
            m.rssKb = value;
        else if (std::sscanf(line.c_str(), "VmHWM: %ld", &value) == 1)
            m.hwmKb = value;
    }
    return m;
}

void printMemory(std::FILE *to)
{
    const Memory m = memoryNow();
    std::fprintf(to, "memory %ld %ld\n", m.hwmKb, m.rssKb);
    std::fflush(to);
}

bool memoryWanted(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--memory") == 0)
            return true;
    }
    return false;
}

} // namespace bench

#include "process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace bench {

Memory memoryNow()
{
    Memory m;
    long anon = 0, shmem = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        long value = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld", &value) == 1)
            m.rssKb = value;
        else if (std::sscanf(line.c_str(), "VmHWM: %ld", &value) == 1)
            m.hwmKb = value;
        else if (std::sscanf(line.c_str(), "RssAnon: %ld", &value) == 1)
            anon = value;
        else if (std::sscanf(line.c_str(), "RssShmem: %ld", &value) == 1)
            shmem = value;
        else if (std::sscanf(line.c_str(), "RssFile: %ld", &value) == 1)
            m.fileKb = value;
    }
    // The window's pixels lie in memory shared with the X server: the program's own all the same.
    m.anonKb = anon + shmem;
    return m;
}

void printMemory(std::FILE *to)
{
    const Memory m = memoryNow();
    std::fprintf(to, "memory %ld %ld %ld %ld\n", m.hwmKb, m.rssKb, m.anonKb, m.fileKb);
    std::fflush(to);
}

void printMappings(std::FILE *to)
{
    std::map<std::string, long> byWhat;
    std::ifstream smaps("/proc/self/smaps");
    std::string what = "[anon]";
    for (std::string line; std::getline(smaps, line);) {
        long value = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld", &value) == 1) {
            byWhat[what] += value;
            continue;
        }
        // A mapping's first line: "start-end perms offset dev inode [path]".
        unsigned long start = 0, end = 0;
        char dash = 0;
        if (std::sscanf(line.c_str(), "%lx%c%lx", &start, &dash, &end) == 3 && dash == '-') {
            const std::size_t path = line.find_first_of("/[");
            what = path == std::string::npos ? "[anon]" : line.substr(path);
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto &[name, kb] : byWhat)
        sorted.emplace_back(kb, name);
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto &[kb, name] : sorted) {
        if (kb > 0)
            std::fprintf(to, "mapped %ld %s\n", kb, name.c_str());
    }
    std::fflush(to);
}

bool flagGiven(int argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    }
    return false;
}

namespace {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Phases::Phases(bool wanted) : m_wanted(wanted), m_last(nowNs())
{}

void Phases::mark(const char *name)
{
    const long long now = nowNs();
    if (m_wanted && m_count < int(std::size(m_phases)))
        m_phases[m_count++] = {name, now - m_last};
    m_last = now;
}

void Phases::print(std::FILE *to) const
{
    for (int i = 0; i < m_count; ++i)
        std::fprintf(to, "phase %s %lld\n", m_phases[i].name, m_phases[i].ns);
    std::fflush(to);
}

} // namespace bench

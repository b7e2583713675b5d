#pragma once
// A Unix process seen from a benchmark under Wine, through the Z: drive: its
// files in /proc read, and the processor time its stat file gives.
#include "tests/support/test_files.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace bench {

// The processor time (user and system) in a /proc stat file's text, in clock
// ticks of 10 ms; -1 when the text is not such a file's.
inline double StatCpuTicks(const std::string& stat) {
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 > stat.size())
        return -1;
    // After the name: state, then 10 fields before utime and stime.
    const char* p = stat.c_str() + close + 2;
    for (int field = 3; field < 14 && p; ++field) {
        p = std::strchr(p, ' ');
        if (p)
            ++p;
    }
    if (!p)
        return -1;
    char* end = nullptr;
    const double user = std::strtod(p, &end);
    const double system = std::strtod(end, nullptr);
    return user + system;
}

} // namespace bench

#pragma once
// Start-up time marks for the benchmark: with WINGBAR_TIME_MARKS naming a
// file, each mark appends a line "name milliseconds-since-process-start" to it.
// Without the variable a mark costs one look at a flag.
#include <windows.h>

#include <cstdio>
#include <string>

inline void TimeMark(const char* name) {
    static const std::string file = [] {
        char path[MAX_PATH] = {};
        const DWORD n = GetEnvironmentVariableA("WINGBAR_TIME_MARKS", path, sizeof path);
        return n > 0 && n < sizeof path ? std::string(path) : std::string();
    }();
    if (file.empty())
        return;
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    const double ms = static_cast<double>(ticks(now) - ticks(created)) / 10000.0;
    // Hundredths of a millisecond written as digits: the release programs
    // carry no formatted printing.
    const auto hundredths = static_cast<unsigned long long>(ms * 100.0 + 0.5);
    const unsigned fraction = static_cast<unsigned>(hundredths % 100);
    const std::string line = std::string(name) + " " + std::to_string(hundredths / 100) + "." +
                             static_cast<char>('0' + fraction / 10) +
                             static_cast<char>('0' + fraction % 10) + "\n";
    if (FILE* f = std::fopen(file.c_str(), "a")) {
        std::fputs(line.c_str(), f);
        std::fclose(f);
    }
}

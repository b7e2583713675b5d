#pragma once
// Start-up time marks for the benchmark: with WINGBAR_TIME_MARKS naming a
// file, each mark appends a line "name milliseconds-since-process-start" to it.
// Without the variable a mark costs one look at a flag.
#include <windows.h>

#include <cstdio>
#include <string>

// The system time to the microsecond where the system has it (Windows 8 and
// later), to the clock tick before. Looked up when first asked for, so the
// program imports nothing Windows 7 lacks.
inline void TimeMarkNow(FILETIME* now) {
    using TPreciseTime = void(WINAPI*)(FILETIME*);
    static const TPreciseTime precise = [] {
        const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        const FARPROC found =
            kernel ? GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
        return reinterpret_cast<TPreciseTime>(reinterpret_cast<void (*)()>(found));
    }();
    if (precise)
        precise(now);
    else
        GetSystemTimeAsFileTime(now);
}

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
    TimeMarkNow(&now);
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

// Wingbar's own costs, measured in one run under the real window system:
//   start-up: process start to the group arranged and the bar shown, with
//             helper windows that appear at once, beside what the same two
//             helpers take to start on their own and the fixed 200 ms pause;
//             and Wingbar's own time, from the time marks the program writes
//             when WINGBAR_TIME_MARKS names a file: everything from process
//             start to the bar shown but the two waits for the helpers' windows
//             and the pause;
//   drag:     one step of dragging the group by the bar, and whether the bar
//             and both windows were all in place when the step returned;
//   idle:     CPU time the program uses over 10 s with nothing happening.
// BENCH_ROUNDS: how many starts (default 5).
//
//   bench_wingbar [--programs=FOLDER]   (Wingbar.exe and testwin.exe: beside the
//                                        benchmark unless FOLDER is named)
#include "bench/bench_programs.h"
#include "tests/support/test_files.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace testing_util;

namespace {

double Now() {
    static LARGE_INTEGER f = [] {
        LARGE_INTEGER x;
        QueryPerformanceFrequency(&x);
        return x;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

struct TFind {
    DWORD pid;
    const char* cls;
    std::string caption;
    HWND found;
    bool visibleOnly;
};

BOOL CALLBACK FindProc(HWND w, LPARAM lp) {
    auto* f = reinterpret_cast<TFind*>(lp);
    char cls[64] = {}, text[128] = {};
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, text, sizeof text);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (lstrcmpA(cls, f->cls) == 0 && (f->pid == 0 || pid == f->pid) &&
        (f->caption.empty() || f->caption == text) && (!f->visibleOnly || IsWindowVisible(w))) {
        f->found = w;
        return FALSE;
    }
    return TRUE;
}

HWND Find(DWORD pid, const char* cls, const std::string& caption = "", bool visibleOnly = true) {
    TFind f{pid, cls, caption, nullptr, visibleOnly};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

PROCESS_INFORMATION Run(const std::string& commandLine, const std::string& folder) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cl = commandLine;
    CreateProcessA(nullptr, cl.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                   &pi);
    return pi;
}

// Waits for a condition, looking every millisecond; the time it first held, or -1.
double WaitTime(const std::function<bool()>& cond, double limitMs = 20000) {
    const double start = Now();
    while (Now() - start < limitMs) {
        if (cond())
            return Now();
        Sleep(1);
    }
    return -1;
}

void CloseHelper(const std::string& caption) {
    if (HWND w = Find(0, "WingbarTestWin", caption))
        PostMessageA(w, WM_CLOSE, 0, 0);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double CpuMs(HANDLE process) {
    FILETIME c, e, k, u;
    GetProcessTimes(process, &c, &e, &k, &u);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               1e4;
    };
    return ms(k) + ms(u);
}

// The time marks of one run: name to milliseconds since the process started.
std::map<std::string, double> ReadMarks(const std::string& file) {
    std::map<std::string, double> marks;
    std::istringstream lines(ReadAll(file));
    std::string name;
    double ms = 0;
    while (lines >> name >> ms)
        marks[name] = ms;
    return marks;
}

} // namespace

int main(int argc, char** argv) {
    const std::string programs = bench::ProgramFolder(argc, argv);
    TTempDir dir;
    const std::string helper = bench::ProgramIn(programs, "testwin.exe");
    const std::string exe = dir.File("Wingbar.exe");
    CopyFileA(bench::ProgramIn(programs, "Wingbar.exe").c_str(), exe.c_str(), FALSE);
    const int Rounds =
        std::max(1, std::getenv("BENCH_ROUNDS") ? std::atoi(std::getenv("BENCH_ROUNDS")) : 5);

    std::vector<double> helperWindow, helpersAlone, startup, barMade, aBound, own;
    // Of each run: its two waits for the helpers' windows and its pause (from
    // its own marks), and the rest of its start-up as measured from outside.
    std::vector<double> waits, pauses, rest;
    std::map<std::string, std::vector<double>> markTimes;
    std::map<std::string, std::vector<double>> stepTimes; // a mark: time since the one before
    const std::string marksFile = dir.File("marks.txt");
    SetEnvironmentVariableA("WINGBAR_TIME_MARKS", marksFile.c_str());
    for (int round = 0; round < Rounds; ++round) {
        const std::string a = "bwA" + std::to_string(round), b = "bwB" + std::to_string(round);
        // The two helpers alone, one after the other, started the way Wingbar
        // starts them (through the shell).
        double t0 = Now();
        ShellExecuteA(nullptr, nullptr, helper.c_str(), a.c_str(), nullptr, SW_SHOWNOACTIVATE);
        WaitTime([&] { return Find(0, "WingbarTestWin", a) != nullptr; });
        ShellExecuteA(nullptr, nullptr, helper.c_str(), b.c_str(), nullptr, SW_SHOWNOACTIVATE);
        helpersAlone.push_back(WaitTime([&] { return Find(0, "WingbarTestWin", b) != nullptr; }) -
                               t0);
        CloseHelper(a);
        CloseHelper(b);
        WaitTime([&] { return !Find(0, "WingbarTestWin", a) && !Find(0, "WingbarTestWin", b); });
        // A small one-window program started directly, timed as the bar is: the
        // floor that Wine sets for any program's first window.
        t0 = Now();
        PROCESS_INFORMATION ph = Run("\"" + helper + "\" " + a, dir.Path());
        helperWindow.push_back(
            WaitTime([&] { return Find(ph.dwProcessId, "WingbarTestWin", "", false) != nullptr; }) -
            t0);
        CloseHelper(a);
        WaitForSingleObject(ph.hProcess, 15000);
        CloseHandle(ph.hProcess);
        CloseHandle(ph.hThread);

        dir.Write("Wingbar.INI",
                  "[Pos]\r\nHeight=26\r\nLeft=100\r\nTop=50\r\nRight=700\r\nBottom=650\r\n"
                  "[WinApp]\r\nAppA=1\r\nAppB=2\r\nAFile=" +
                      helper + " " + a + "\r\nBFile=" + helper + " " + b + "\r\nAKey=" + a +
                      "\r\nBKey=" + b + "\r\n");
        DeleteFileA(marksFile.c_str());
        t0 = Now();
        PROCESS_INFORMATION pw = Run("\"" + exe + "\"", dir.Path());
        barMade.push_back(
            WaitTime([&] { return Find(pw.dwProcessId, "FormsForm", "", false) != nullptr; }) - t0);
        aBound.push_back(WaitTime([&] { return Find(0, "WingbarTestWin", a) != nullptr; }) - t0);
        const double shown = WaitTime([&] {
            HWND bar = Find(pw.dwProcessId, "FormsForm");
            HWND wb = Find(0, "WingbarTestWin", b);
            RECT r{};
            return bar && wb && GetWindowRect(wb, &r) && r.bottom == 650 && r.top > 76;
        });
        startup.push_back(shown - t0);
        WaitTime([&] { return ReadMarks(marksFile).count("shown") != 0; });
        auto m = ReadMarks(marksFile);
        std::printf("round %d marks:", round);
        for (const auto& [name, ms] : m) {
            markTimes[name].push_back(ms);
            std::printf(" %s %.1f", name.c_str(), ms);
        }
        std::printf("\n");
        std::vector<std::pair<double, std::string>> byTime;
        for (const auto& [name, ms] : m)
            byTime.emplace_back(ms, name);
        std::sort(byTime.begin(), byTime.end());
        for (std::size_t i = 0; i < byTime.size(); ++i)
            stepTimes[byTime[i].second].push_back(byTime[i].first -
                                                  (i > 0 ? byTime[i - 1].first : 0.0));
        if (shown >= 0 && m.count("shown") && m.count("bound-B")) {
            const double w = (m["bound-A"] - m["launch-A"]) + (m["bound-B"] - m["launch-B"]);
            const double p = m["pause-end"] - m["pause"];
            own.push_back(m["shown"] - w - p);
            // The waits and the pause lie one after the other inside this run's
            // start-up as seen from outside (which also holds Wine's process
            // start), so the rest is never less than zero.
            waits.push_back(w);
            pauses.push_back(p);
            rest.push_back(startup.back() - w - p);
        }

        if (round == Rounds - 1) {
            // One drag step: a mouse move handled to its end, then the three rectangles.
            HWND bar = Find(pw.dwProcessId, "FormsForm");
            HWND wa = Find(0, "WingbarTestWin", a), wb = Find(0, "WingbarTestWin", b);
            SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 10));
            std::vector<double> steps;
            int together = 0;
            constexpr int Steps = 200;
            RECT bar0, a0, b0;
            GetWindowRect(bar, &bar0);
            GetWindowRect(wa, &a0);
            GetWindowRect(wb, &b0);
            for (int i = 1; i <= Steps; ++i) {
                const int dx = (i % 2) ? 1 : -1; // back and forth
                const double s = Now();
                SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400 + dx, 10));
                steps.push_back(Now() - s);
                RECT rb, ra, rbb;
                GetWindowRect(bar, &rb);
                GetWindowRect(wa, &ra);
                GetWindowRect(wb, &rbb);
                const int off = rb.left - bar0.left;
                if (off != 0 && ra.left - a0.left == off && rbb.left - b0.left == off)
                    ++together;
                // The bar has moved under the pointer: the next move is from the same point.
                SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 10));
                GetWindowRect(bar, &bar0);
                GetWindowRect(wa, &a0);
                GetWindowRect(wb, &b0);
            }
            SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(400, 10));
            std::printf(
                "drag step: median %.2f ms, max %.2f ms over %d steps; bar, A and B all moved "
                "when the step returned: %d of %d\n",
                Median(steps), *std::max_element(steps.begin(), steps.end()), Steps, together,
                Steps);

            // Idle: nothing happens for 10 s.
            Sleep(1000);
            const double cpu0 = CpuMs(pw.hProcess), wall0 = Now();
            Sleep(10000);
            std::printf("idle: %.1f ms of CPU in %.1f s with the group running\n",
                        CpuMs(pw.hProcess) - cpu0, (Now() - wall0) / 1000);
        }
        PostMessageA(Find(pw.dwProcessId, "FormsForm"), WM_COMMAND, 205, 0); // the exit item
        WaitForSingleObject(pw.hProcess, 15000);
        CloseHandle(pw.hProcess);
        CloseHandle(pw.hThread);
        CloseHelper(a);
        CloseHelper(b);
    }
    std::printf("start-up phases (medians): bar window made %.0f ms, window A shown %.0f ms; "
                "the test helper's window, started alone: %.0f ms\n",
                Median(barMade), Median(aBound), Median(helperWindow));
    std::printf("time marks (ms since process start, median of %d):", Rounds);
    std::vector<std::pair<double, std::string>> inOrder;
    for (const auto& [name, times] : markTimes)
        inOrder.emplace_back(Median(times), name);
    std::sort(inOrder.begin(), inOrder.end());
    for (const auto& [ms, name] : inOrder)
        std::printf(" %s %.1f", name.c_str(), ms);
    std::printf("\n");
    // Each step's spread shows which step decides a slow start.
    std::printf("steps (ms from the mark before; median, min, max):\n");
    for (const auto& [ms, name] : inOrder) {
        const std::vector<double>& t = stepTimes[name];
        std::printf("  %-14s %7.1f %7.1f %7.1f\n", name.c_str(), Median(t),
                    *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()));
    }
    if (!own.empty())
        std::printf("Wingbar's own time (marks: process start to shown, less the two waits "
                    "for the helpers' windows and the pause): median %.1f ms, min %.1f, max "
                    "%.1f over %zu runs; target <= 100 ms\n",
                    Median(own), *std::min_element(own.begin(), own.end()),
                    *std::max_element(own.begin(), own.end()), own.size());
    std::printf("start-up (median of %d): %.0f ms to the group arranged; the two helpers "
                "started alone through the shell take %.0f ms\n",
                Rounds, Median(startup), Median(helpersAlone));
    if (!rest.empty())
        std::printf("  of each run (medians of %zu): the two waits for the helpers' windows %.0f "
                    "ms + the pause %.0f ms + Wingbar's own overhead, Wine's process start "
                    "included, %.0f ms (min %.0f, max %.0f)\n",
                    rest.size(), Median(waits), Median(pauses), Median(rest),
                    *std::min_element(rest.begin(), rest.end()),
                    *std::max_element(rest.begin(), rest.end()));
    return 0;
}

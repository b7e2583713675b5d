// Measures the wait that follows a launch, as the bar runs it at start-up, with
// the thread sleeping between passes and with the passes spinning back to back:
//   - CPU time of this process, and of the Wine server that answers its calls,
//     during a 3-second wait for a window that never comes;
//   - latency from the helper's window being shown to its binding (the helper
//     stamps the performance counter just before it shows the window).
// Both variants run in the same session, alternating, and are printed side by
// side with their ratio.
#include "bench/bench_programs.h"
#include "bench/unix_process.h"
#include "common/code_page.h"
#include "engine/pair_engine.h"
#include "platform/win32_window_system.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Counts the passes of a wait (one round of message processing each).
class TCounting : public TWin32WindowSystem {
  public:
    bool ProcessMessages() override {
        ++Passes;
        return TWin32WindowSystem::ProcessMessages();
    }
    long long Passes = 0;
};

double Seconds(LONGLONG ticks) {
    static const LONGLONG freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return static_cast<double>(ticks) / static_cast<double>(freq);
}

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

// User plus kernel time of this process, in milliseconds.
double CpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& f) {
        return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                                   f.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

// The test helper: beside the benchmark, or in the folder --programs= names.
std::string helperPath;
std::string HelperPath() {
    return helperPath;
}

// The Wine server of this prefix, seen through the drive that maps the Unix
// root: its CPU time in milliseconds, or -1 where it cannot be read (not
// under Wine, or no such drive).
class TWineServerClock {
  public:
    TWineServerClock() {
        char prefix[MAX_PATH] = {};
        if (GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix) == 0)
            return;
        const std::string want = std::string("WINEPREFIX=") + prefix;
        WIN32_FIND_DATAA fd;
        HANDLE find = FindFirstFileA("Z:\\proc\\*", &fd);
        if (find == INVALID_HANDLE_VALUE)
            return;
        do {
            const std::string dir = std::string("Z:\\proc\\") + fd.cFileName;
            if (fd.cFileName[0] < '0' || fd.cFileName[0] > '9' ||
                testing_util::ReadAll(dir + "\\comm").rfind("wineserver", 0) != 0)
                continue;
            std::string env = testing_util::ReadAll(dir + "\\environ");
            std::replace(env.begin(), env.end(), '\0', '\n');
            if ((env + "\n").find(want + "\n") != std::string::npos) {
                stat_ = dir + "\\stat";
                break;
            }
        } while (FindNextFileA(find, &fd));
        FindClose(find);
    }
    bool Found() const { return !stat_.empty(); }
    double CpuMs() const {
        if (stat_.empty())
            return -1;
        const double ticks = bench::StatCpuTicks(testing_util::ReadAll(stat_));
        return ticks < 0 ? -1 : ticks * 10.0;
    }

  private:
    std::string stat_;
};

struct TVariant {
    const char* name = "";
    TWaitOptions options;
    double cpuMs = 0, serverMs = 0, wallMs = 0;
    long long passes = 0;
    std::vector<double> latencies; // milliseconds
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

bool ReadStamp(const std::string& file, LONGLONG& before) {
    for (int i = 0; i < 400; ++i) {
        HANDLE f = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            char text[64] = {};
            DWORD got = 0;
            const BOOL ok = ReadFile(f, text, sizeof text - 1, &got, nullptr);
            CloseHandle(f);
            if (ok && got > 0) {
                before = std::strtoll(text, nullptr, 10);
                return true;
            }
        }
        Sleep(5);
    }
    return false;
}

LRESULT CALLBACK BarProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, msg, wp, lp);
}

// --fill=N EVENT: opens N visible top-level windows of another program (this
// one, started again), signals EVENT and keeps them until it is ended.
int Fill(int count, const char* readyEvent) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BarProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WingbarBenchFiller";
    RegisterClassA(&wc);
    for (int i = 0; i < count; ++i) {
        HWND w = CreateWindowExA(0, wc.lpszClassName, ("filler " + std::to_string(i)).c_str(),
                                 WS_OVERLAPPEDWINDOW, 10 + i % 200, 10 + i % 150, 160, 90, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ShowWindow(w, SW_SHOWNOACTIVATE);
    }
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, readyEvent);
    SetEvent(ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}

// Starts the filler process and waits until its windows are shown.
PROCESS_INFORMATION StartFiller(int count) {
    PROCESS_INFORMATION pi{};
    if (count <= 0)
        return pi;
    const std::string event = "WingbarBenchFill" + std::to_string(GetCurrentProcessId());
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command =
        "\"" + std::string(self) + "\" --fill=" + std::to_string(count) + " " + event;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi))
        WaitForSingleObject(ready, 120000);
    CloseHandle(ready);
    return pi;
}

// The end of a round: the bind's latency from the helper's stamp, then its
// window closed, and the bar put back beneath the other windows (closing the
// helper's window may activate it and raise it).
void EndRound(bool bound, const std::string& stamp, const TWinSet& set, IWindowSystem& sys,
              HWND bar, std::vector<double>& latencies, int round, const char* name) {
    const LONGLONG at = Now();
    LONGLONG shown = 0;
    if (bound && ReadStamp(stamp, shown))
        latencies.push_back(Seconds(at - shown) * 1000.0);
    else
        std::printf("round %d %s: window not bound\n", round, name);
    if (bound) {
        HWND w = ToHwnd(set.SlotA.Handle);
        PostMessageA(w, WM_CLOSE, 0, 0);
        for (int i = 0; i < 400 && IsWindow(w); ++i) {
            sys.ProcessMessages();
            sys.WaitForMessage(5);
        }
    }
    SetWindowPos(bar, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DeleteFileA(stamp.c_str());
}

void StopFiller(PROCESS_INFORMATION& pi) {
    if (pi.hProcess == nullptr)
        return;
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

// Microseconds of one finder pass that lists the whole desktop, every window
// on it there before the watch began: the pass of a wait where the system
// reports no new windows, and now and then where it does. (A pass that takes
// only the reports, with none new, costs too little to time.)
double ListingPassMicros(TPairEngine& engine, TWinSet& set, IWindowSystem& sys) {
    TWindowWatch watch = engine.WatchFromNow();
    constexpr int passes = 20;
    const LONGLONG t0 = Now();
    for (int i = 0; i < passes; ++i) {
        set.SlotA.Handle = 0;
        watch.LastListing = sys.TickCount() - TPairEngine::ListingEveryMs; // a listing is due
        engine.FindAppWindows(TSought::OnlyA, set, watch);
    }
    return Seconds(Now() - t0) * 1e6 / passes;
}

void Measure(int fillers, int rounds, HWND bar);
void MeasureStandingNew(int fillers, int rounds, HWND bar);

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strncmp(argv[1], "--fill=", 7) == 0)
        return Fill(std::atoi(argv[1] + 7), argv[2]);
    helperPath = bench::ProgramIn(bench::ProgramFolder(argc, argv), "testwin.exe");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<int> counts = {0, 100, 1000};
    if (argc > 2) { // a list such as 0,100
        counts.clear();
        for (const char* p = argv[2]; *p != '\0';) {
            counts.push_back(std::atoi(p));
            while (*p != '\0' && *p != ',')
                ++p;
            if (*p == ',')
                ++p;
        }
    }

    WNDCLASSA wc{};
    wc.lpfnWndProc = BarProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WingbarBenchBar";
    RegisterClassA(&wc);
    HWND bar = CreateWindowExA(0, wc.lpszClassName, "Wingbar bench bar", WS_POPUP | WS_BORDER, 100,
                               100, 500, 40, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(bar, SW_SHOWNORMAL);

    for (const int count : counts) {
        PROCESS_INFORMATION filler = StartFiller(count);
        Measure(count, rounds, bar);
        StopFiller(filler);
    }
    // The windows opened after the launch and left standing during the wait.
    const int most = *std::max_element(counts.begin(), counts.end());
    if (most > 0)
        MeasureStandingNew(most, rounds, bar);
    DestroyWindow(bar);
    return 0;
}

namespace {

void Measure(int fillers, int rounds, HWND bar) {
    TCounting sys;
    TBarState shared;
    TWinSet& set = shared.WinSet;
    set.BarSlot.Handle = FromHwnd(bar);
    set.RunPhase = TRunPhase::Awaiting;
    TPairEngine engine(sys, shared);
    sys.ProcessMessages();

    TVariant variants[2];
    variants[0].name = "sleeping";
    variants[1].name = "spinning";
    variants[1].options.PauseMs = 0; // no pause between passes

    // CPU during a 3-second wait for a window that never comes; the process
    // clock ticks in 10 ms steps, so the waits are repeated and averaged.
    constexpr int cpuRepeats = 3;
    const TWineServerClock server;
    for (int rep = 0; rep < cpuRepeats; ++rep) {
        for (TVariant& v : variants) {
            shared.CurKeyA =
                codepage::Utf16FromAnsi("never shown " + std::to_string(GetCurrentProcessId()));
            set.SlotA.Handle = 0;
            TWaitOptions options = v.options;
            options.LimitMs = 3000;
            sys.Passes = 0;
            TWindowWatch watch = engine.WatchFromNow();
            const double cpu0 = CpuMs();
            const double server0 = server.CpuMs();
            const LONGLONG t0 = Now();
            engine.AwaitWindow(TWindowId::A, set, watch, options);
            v.wallMs += Seconds(Now() - t0) * 1000.0 / cpuRepeats;
            v.cpuMs += (CpuMs() - cpu0) / cpuRepeats;
            v.serverMs += (server.CpuMs() - server0) / cpuRepeats;
            v.passes += sys.Passes / cpuRepeats;
        }
    }

    // Latency from the helper's window being shown to its binding.
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string helper = HelperPath();
    for (int r = 0; r < rounds; ++r) {
        for (TVariant& v : variants) {
            const std::string caption =
                "bench " + std::to_string(GetCurrentProcessId()) + " " + std::to_string(r) + v.name;
            const std::string stamp = std::string(temp) + "wingbar_bench_" +
                                      std::to_string(GetCurrentProcessId()) + ".txt";
            DeleteFileA(stamp.c_str());
            shared.CurKeyA = codepage::Utf16FromAnsi(caption);
            set.SlotA.Handle = 0;
            TWindowWatch watch = engine.WatchFromNow();
            engine.RunCommand(codepage::Utf16FromAnsi("\"" + helper + "\" --delay=150 --stamp=" +
                                                      stamp + " " + caption),
                              ShowNoActivate);
            TWaitOptions options = v.options;
            options.LimitMs = 20000;
            const bool bound =
                engine.AwaitWindow(TWindowId::A, set, watch, options) == TWaitEnd::Bound;
            EndRound(bound, stamp, set, sys, bar, v.latencies, r, v.name);
        }
    }

    const TVariant& s = variants[0];
    const TVariant& b = variants[1];
    auto ratio = [](double x, double y) { return y > 0 ? 100.0 * x / y : 0.0; };
    std::printf("\nWait for a launched window with %d other windows on the desktop: sleeping "
                "(pause %u ms) against spinning (no pause)\n",
                fillers, TWaitOptions{}.PauseMs);
    std::printf("%-34s %12s %12s %10s\n", "", "sleeping", "spinning", "ratio");
    std::printf("%-34s %12.1f %12.1f %9.2f%%   target <= 5%%\n",
                "CPU in a 3 s wait (ms, mean of 3)", s.cpuMs, b.cpuMs, ratio(s.cpuMs, b.cpuMs));
    if (server.Found())
        std::printf("%-34s %12.1f %12.1f %9.2f%%\n", "  Wine server's CPU in it (ms)", s.serverMs,
                    b.serverMs, ratio(s.serverMs, b.serverMs));
    else
        std::printf("  Wine server's CPU: not found (not under Wine, or no Z: drive)\n");
    std::printf("%-34s %12.1f %12.1f %9.2f%%   target <= 5%%\n", "  both together (ms)",
                s.cpuMs + std::max(0.0, s.serverMs), b.cpuMs + std::max(0.0, b.serverMs),
                ratio(s.cpuMs + std::max(0.0, s.serverMs), b.cpuMs + std::max(0.0, b.serverMs)));
    std::printf("%-34s %12.0f %12.0f\n", "  wall time of that wait (ms)", s.wallMs, b.wallMs);
    // The spinning loop takes a whole core only on an idle machine; the share
    // of the wall time holds however busy the machine is.
    std::printf("%-34s %11.2f%% %11.2f%%\n", "  CPU / wall time of that wait",
                ratio(s.cpuMs, s.wallMs), ratio(b.cpuMs, b.wallMs));
    std::printf("%-34s %12lld %12lld %9.2f%%\n", "  passes in that wait", s.passes, b.passes,
                ratio(static_cast<double>(s.passes), static_cast<double>(b.passes)));
    std::printf("%-34s %12.2f %12.2f   target <= 50 ms (sleeping)\n",
                "shown-to-bound latency median (ms)", Percentile(s.latencies, 0.5),
                Percentile(b.latencies, 0.5));
    std::printf("%-34s %12.2f %12.2f   target <= 250 ms (sleeping)\n", "  90th percentile (ms)",
                Percentile(s.latencies, 0.9), Percentile(b.latencies, 0.9));
    std::printf("%-34s %12.2f %12.2f\n", "  maximum (ms)", Percentile(s.latencies, 1.0),
                Percentile(b.latencies, 1.0));
    std::printf("%-34s %12zu %12zu\n", "  rounds measured", s.latencies.size(), b.latencies.size());
    std::printf("%-34s %12zu\n", "top-level windows at the end", sys.TopLevelWindows().size());
    std::printf("%-34s %12.1f\n", "one pass listing the desktop (us)",
                ListingPassMicros(engine, set, sys));
    std::printf("%-34s %12.1f %12.1f\n", "  CPU of one waiting pass (us)",
                s.passes > 0 ? s.cpuMs * 1000.0 / static_cast<double>(s.passes) : 0.0,
                b.passes > 0 ? b.cpuMs * 1000.0 / static_cast<double>(b.passes) : 0.0);
    std::fflush(stdout);
}

// The windows of another program open after the launch and stand while the
// wait goes on: the wait looks at them less and less often. Printed: this
// process's and the Wine server's CPU as a share of the wall time, in the
// first 3 s after they came and in the 3 s after that, and the latency of
// binding the helper's window among them (the watch begun before they came,
// so every round finds them standing as new windows).
void MeasureStandingNew(int fillers, int rounds, HWND bar) {
    TCounting sys;
    TBarState shared;
    TWinSet& set = shared.WinSet;
    set.BarSlot.Handle = FromHwnd(bar);
    set.RunPhase = TRunPhase::Awaiting;
    TPairEngine engine(sys, shared);
    sys.ProcessMessages();
    const TWineServerClock server;

    TWindowWatch watch = engine.WatchFromNow();
    PROCESS_INFORMATION filler = StartFiller(fillers);
    struct TSpan {
        double cpuMs = 0, serverMs = 0, wallMs = 0;
        long long passes = 0;
    } spans[2];
    for (TSpan& span : spans) {
        shared.CurKeyA =
            codepage::Utf16FromAnsi("never shown " + std::to_string(GetCurrentProcessId()));
        set.SlotA.Handle = 0;
        TWaitOptions options;
        options.LimitMs = 3000;
        sys.Passes = 0;
        const double cpu0 = CpuMs();
        const double server0 = server.CpuMs();
        const LONGLONG t0 = Now();
        engine.AwaitWindow(TWindowId::A, set, watch, options);
        span.wallMs = Seconds(Now() - t0) * 1000.0;
        span.cpuMs = CpuMs() - cpu0;
        span.serverMs = server.CpuMs() - server0;
        span.passes = sys.Passes;
    }

    std::vector<double> latencies;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string helper = HelperPath();
    for (int r = 0; r < rounds; ++r) {
        const std::string caption =
            "bench " + std::to_string(GetCurrentProcessId()) + " standing " + std::to_string(r);
        const std::string stamp =
            std::string(temp) + "wingbar_bench_" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(stamp.c_str());
        shared.CurKeyA = codepage::Utf16FromAnsi(caption);
        set.SlotA.Handle = 0;
        engine.RunCommand(codepage::Utf16FromAnsi(
                              "\"" + helper + "\" --delay=150 --stamp=" + stamp + " " + caption),
                          ShowNoActivate);
        TWaitOptions options;
        options.LimitMs = 20000;
        const bool bound = engine.AwaitWindow(TWindowId::A, set, watch, options) == TWaitEnd::Bound;
        EndRound(bound, stamp, set, sys, bar, latencies, r, "standing");
    }
    StopFiller(filler);

    auto share = [](double x, double y) { return y > 0 ? 100.0 * x / y : 0.0; };
    std::printf("\nWait with %d new windows standing (opened after the launch), sleeping "
                "(pause %u ms)\n",
                fillers, TWaitOptions{}.PauseMs);
    std::printf("%-34s %12s %12s\n", "", "first 3 s", "next 3 s");
    std::printf("%-34s %11.2f%% %11.2f%%\n", "CPU / wall time",
                share(spans[0].cpuMs, spans[0].wallMs), share(spans[1].cpuMs, spans[1].wallMs));
    if (server.Found())
        std::printf("%-34s %11.2f%% %11.2f%%\n", "  Wine server's CPU / wall time",
                    share(spans[0].serverMs, spans[0].wallMs),
                    share(spans[1].serverMs, spans[1].wallMs));
    std::printf("%-34s %11.2f%% %11.2f%%   target <= 5%% of a core\n", "  both together",
                share(spans[0].cpuMs + std::max(0.0, spans[0].serverMs), spans[0].wallMs),
                share(spans[1].cpuMs + std::max(0.0, spans[1].serverMs), spans[1].wallMs));
    std::printf("%-34s %12lld %12lld\n", "  passes", spans[0].passes, spans[1].passes);
    std::printf("%-34s %12.2f   target <= 50 ms\n", "shown-to-bound latency median (ms)",
                Percentile(latencies, 0.5));
    std::printf("%-34s %12.2f   target <= 250 ms\n", "  90th percentile (ms)",
                Percentile(latencies, 0.9));
    std::printf("%-34s %12.2f\n", "  maximum (ms)", Percentile(latencies, 1.0));
    std::printf("%-34s %12zu\n", "  rounds measured", latencies.size());
    std::fflush(stdout);
}

} // namespace

// Opens the same files in Peekpad and in the system's Notepad and prints, for
// each, the time from process start to the first screen of text, the longest
// time the window did not answer a message, the time until the whole file was in
// the window, how much of it the window holds, and the peak memory of the process
// (sampled while it loads: Wine keeps no peak of its own). Then the time Peekpad
// takes to replace a large view (Info, a resize) with the next one, and the
// time a copy of a whole view takes, Peekpad's beside Notepad's.
//
//   bench_peekpad [--programs=FOLDER] [sizes in MB, default "1 10 100"]
//   (Peekpad.exe: beside the benchmark unless FOLDER is named; BENCH_TIMEOUT: seconds per run,
//   BENCH_ONE_LINE_MB: size of the files without a line break, default 50, 0: none;
//   BENCH_OTHER_PEEKPAD: the Windows path of another Peekpad.exe, timed beside this one, unasked
//   and asked: whole load, first screen, answers and longest stall, with the medians of this
//   build's figures over the other's,
//   BENCH_PAIRS: how many runs of each build and kind, alternating, default 3,
//   BENCH_COPY_MB: the sizes of the copied views, default "1 10 16")
//
// For each file and program: characters shown and characters per second, and
// for Peekpad the answer times while it loads (each ask, and 25 in a row) and,
// in a second run that sends it nothing, the whole load when nobody asks. The
// ratios compare equal work: time per character, and the time to the same
// number of characters; the whole-file ratio only beside the share shown.
//
// Both programs get the same client size for their text (Peekpad's settings file
// is written to match Notepad's box), so both wrap, or not, alike. Notepad reads
// its whole file before it answers anything: its time to the first screen counts
// as a stall. Wine's process start is part of every first-screen figure, for both.
// "Whole file" for Peekpad is when the last piece of text is in the box (for a
// file over what it shows, when its closing note is shown). The window is asked
// every 50 ms, so the asking costs the program measured next to nothing.
// A run that reaches its timeout is ended then, whatever the benchmark is doing,
// and every program it started ends with it.
#include "bench/bench_programs.h"
#include "bench/unix_process.h"
#include "viewer/win/viewer_ids.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The middle value; -1 for none.
double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

double Now() {
    static LARGE_INTEGER f = [] {
        LARGE_INTEGER v;
        QueryPerformanceFrequency(&v);
        return v;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
                    n == bytes.size();
    CloseHandle(h);
    return ok;
}

// Plain text of mixed half-width, double-byte and ASCII lines, as Shift-JIS.
std::string PlainText(std::size_t bytes) {
    std::string s;
    s.reserve(bytes + 128);
    for (unsigned i = 0; s.size() < bytes; ++i) {
        s += std::to_string(i) +
             ": 日本語のテキスト ﾃｽﾄ the quick brown fox jumps over the lazy dog ";
        s += std::string(i % 23, '=');
        s += "\r\n";
    }
    s.resize(bytes);
    return s;
}

std::string RtfText(std::size_t bytes) {
    std::string s = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 "
                    "Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs20 ";
    for (unsigned i = 0; s.size() < bytes; ++i)
        s += "Paragraph " + std::to_string(i) +
             " with \\b bold\\b0 , \\i italic\\i0  and \\cf1 red\\cf0  words.\\par\n";
    s += "}";
    return s;
}

struct FindData {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindVisibleOf(HWND w, LPARAM lp) {
    auto* d = reinterpret_cast<FindData*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid == d->pid && IsWindowVisible(w) && lstrcmpA(cls, "FormsApplication") != 0 &&
        lstrcmpA(cls, "tooltips_class32") != 0) {
        RECT r;
        GetWindowRect(w, &r);
        if (r.right - r.left > 50) {
            d->found = w;
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CALLBACK FindEditChild(HWND w, LPARAM lp) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, "Edit") == 0 || lstrcmpiA(cls, "RichEdit20A") == 0 ||
        lstrcmpiA(cls, "RichEdit20W") == 0) {
        *reinterpret_cast<HWND*>(lp) = w;
        return FALSE;
    }
    return TRUE;
}

struct Result {
    double firstScreen = -1, longestStall = 0, whole = -1;
    double peakMB = -1, cpuSeconds = -1;
    long shownChars = -1;
    bool timedOut = false;
    // Answer times while the text arrives: every ask, and 25 asks in a row (as
    // a screen reader or an automation tool makes them) once after the first screen.
    std::vector<double> answers;
    double burst = -1;
    // The box's length as it grew: seconds from the start, characters.
    std::vector<std::pair<double, long>> growth;

    double Median() const { return ::Median(answers); }
    double Worst() const {
        return answers.empty() ? -1 : *std::max_element(answers.begin(), answers.end());
    }
    double CharsPerSecond() const { return whole > 0 ? shownChars / whole : -1; }
    // Seconds from the start until the box held chars characters (-1: never seen).
    double TimeTo(long chars) const {
        for (const auto& [t, n] : growth)
            if (n >= chars)
                return t;
        return shownChars >= chars ? whole : -1;
    }
};

double MemoryMB(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                              sizeof pmc))
        return -1;
    // Under Wine PrivateUsage is 0 and PagefileUsage the resident anonymous memory.
    const SIZE_T used = pmc.PrivateUsage > pmc.PagefileUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
    return static_cast<double>(used) / (1 << 20);
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Under Wine, the Unix process that runs the program started with this command
// line, as the Z: drive shows it ("Z:\\proc\\N\\"), found by the command line Wine
// gives it; "" elsewhere. Wine's answer to GetProcessTimes for another process
// is not that process's own time (it grows from one run to the next), so the
// kernel's account of the Unix process is read instead.
std::string UnixProcessOf(const std::string& commandLine) {
    const std::string want = Lower(commandLine);
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA("Z:\\proc\\*", &fd);
    if (find == INVALID_HANDLE_VALUE)
        return {};
    std::string found;
    do {
        if (fd.cFileName[0] < '0' || fd.cFileName[0] > '9')
            continue;
        const std::string dir = std::string("Z:\\proc\\") + fd.cFileName + "\\";
        std::string cl = testing_util::ReadAll(dir + "cmdline");
        std::replace(cl.begin(), cl.end(), '\0', ' ');
        // Wine shows the program's path and its arguments, without the quotes.
        std::string bare = want;
        bare.erase(std::remove(bare.begin(), bare.end(), '"'), bare.end());
        if (!cl.empty() && Lower(cl).find(bare) != std::string::npos) {
            found = dir;
            break;
        }
    } while (FindNextFileA(find, &fd));
    FindClose(find);
    return found;
}

// The processor time of a Unix process (user and system) from its stat file, or -1.
double UnixCpuSeconds(const std::string& dir) {
    const double ticks = bench::StatCpuTicks(testing_util::ReadAll(dir + "stat"));
    return ticks < 0 ? -1 : ticks / 100.0;
}

// The processor time a process used so far (user and kernel), which a busy
// machine stretches far less than the time on the clock.
double CpuSeconds(HANDLE process, const std::string& unixProcess) {
    if (!unixProcess.empty())
        return UnixCpuSeconds(unixProcess);
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user))
        return -1;
    const auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

HWND TextBoxOf(HWND form) {
    HWND box = nullptr;
    if (form)
        EnumChildWindows(form, FindEditChild, reinterpret_cast<LPARAM>(&box));
    return box;
}

long TextLength(HWND box, DWORD limitMs = 60000) {
    DWORD_PTR n = 0;
    // In characters: asked in the ANSI form, Wine's rich-text box gives 0 for
    // a large double-byte text.
    if (!box || !SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, limitMs, &n))
        return -1;
    return static_cast<long>(n);
}

constexpr DWORD kAskEveryMs = 50;

// Every program the benchmark starts: they end with it, however it ends.
HANDLE StartedPrograms() {
    static const HANDLE job = [] {
        HANDLE j = CreateJobObjectA(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (j)
            SetInformationJobObject(j, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        return j;
    }();
    return job;
}

// Ends a run's program when its time is up, whatever the benchmark is waiting
// for then (a question to a window that does not answer returns at once when
// the program is gone).
struct TRunGuard {
    HANDLE process = nullptr, cancel = nullptr;
    DWORD limitMs = 0;
};

DWORD WINAPI GuardRun(void* param) {
    auto* guard = static_cast<TRunGuard*>(param);
    const HANDLE waits[] = {guard->process, guard->cancel};
    if (WaitForMultipleObjects(2, waits, FALSE, guard->limitMs) == WAIT_TIMEOUT)
        TerminateProcess(guard->process, 1);
    return 0;
}

struct Run {
    PROCESS_INFORMATION pi{};
    HWND form = nullptr;
    double t0 = 0;
    std::string unixProcess; // its name and arguments, to find its Unix process under Wine
    TRunGuard* guard = nullptr;
    HANDLE guardThread = nullptr;
};

bool Start(const std::string& commandLine, const std::string& folder, Run& run,
           double timeoutSeconds) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string cl = commandLine;
    run.t0 = Now();
    if (!CreateProcessA(nullptr, cl.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        folder.c_str(), &si, &run.pi)) {
        std::printf("  cannot start: %s\n", commandLine.c_str());
        return false;
    }
    AssignProcessToJobObject(StartedPrograms(), run.pi.hProcess);
    ResumeThread(run.pi.hThread);
    run.guard = new TRunGuard;
    DuplicateHandle(GetCurrentProcess(), run.pi.hProcess, GetCurrentProcess(), &run.guard->process,
                    0, FALSE, DUPLICATE_SAME_ACCESS);
    run.guard->cancel = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    run.guard->limitMs = static_cast<DWORD>(timeoutSeconds * 1000);
    run.guardThread = CreateThread(nullptr, 0, GuardRun, run.guard, 0, nullptr);
    // Its name and arguments, as Wine shows them for the Unix process.
    const std::size_t exeEnd =
        commandLine[0] == '"' ? commandLine.find('"', 1) + 1 : commandLine.find(' ');
    std::string exe = commandLine.substr(0, exeEnd);
    exe.erase(std::remove(exe.begin(), exe.end(), '"'), exe.end());
    run.unixProcess = exe.substr(exe.find_last_of('\\') + 1) + commandLine.substr(exeEnd);
    return true;
}

// The processor time the run's program has used so far: its own, from its start.
double RunCpuSeconds(const Run& run) {
    return CpuSeconds(run.pi.hProcess, UnixProcessOf(run.unixProcess));
}

// The guard no longer ends the program (it is kept past its run, or stopped).
void EndGuard(Run& run) {
    if (!run.guard)
        return;
    SetEvent(run.guard->cancel);
    WaitForSingleObject(run.guardThread, INFINITE);
    CloseHandle(run.guardThread);
    CloseHandle(run.guard->cancel);
    CloseHandle(run.guard->process);
    delete run.guard;
    run.guard = nullptr;
}

// How long one question to the program may wait: what is left of the run's
// time, at least a second, so that a program too busy to answer is given up at
// the run's timeout rather than a minute a question later.
DWORD AnswerLimitMs(const Run& run, double timeoutSeconds) {
    const double left = (timeoutSeconds - (Now() - run.t0)) * 1000;
    return static_cast<DWORD>(std::clamp(left, 1000.0, 60000.0));
}

void Stop(Run& run) {
    EndGuard(run);
    TerminateProcess(run.pi.hProcess, 0); // nothing to save: the programs were only reading
    WaitForSingleObject(run.pi.hProcess, 10000);
    CloseHandle(run.pi.hProcess);
    CloseHandle(run.pi.hThread);
}

// Waits for the first screen of text: the window is visible and its box holds
// more than one line.
void WaitFirstScreen(Run& run, Result& r, double timeoutSeconds) {
    double shownAt = -1;
    while (Now() - run.t0 < timeoutSeconds) {
        if (!run.form) {
            FindData d{run.pi.dwProcessId, nullptr};
            EnumWindows(FindVisibleOf, reinterpret_cast<LPARAM>(&d));
            run.form = d.found;
            if (run.form)
                shownAt = Now();
        }
        HWND box = TextBoxOf(run.form);
        DWORD_PTR lines = 0;
        if (box &&
            SendMessageTimeoutA(box, EM_GETLINECOUNT, 0, 0, SMTO_NORMAL,
                                AnswerLimitMs(run, timeoutSeconds), &lines) &&
            lines > 1) {
            r.firstScreen = Now() - run.t0;
            // A window that was up before its text did not answer until then.
            if (shownAt >= 0)
                r.longestStall = Now() - shownAt;
            return;
        }
        const double m = MemoryMB(run.pi.hProcess);
        if (m > r.peakMB)
            r.peakMB = m;
        Sleep(10);
    }
}

// How a run watches the program: asking it every kAskEveryMs, or (Peekpad only)
// not sending it a single message after its first screen, only reading a
// window property, so the load runs as it does when nobody asks.
enum class Watch { Asking, Silent };

Result Measure(const std::string& commandLine, const std::string& folder, bool peekpad,
               double timeoutSeconds, Run* keep = nullptr, Watch watch = Watch::Asking) {
    Result r;
    Run run;
    if (!Start(commandLine, folder, run, timeoutSeconds)) {
        r.timedOut = true;
        return r;
    }
    WaitFirstScreen(run, r, timeoutSeconds);
    if (!peekpad && r.firstScreen >= 0)
        r.longestStall = r.firstScreen; // frozen from its start to its text
    // The rest: the window is asked now and then; the longest time it took to
    // answer is the longest stall.
    HWND box = TextBoxOf(run.form);
    if (watch == Watch::Silent) {
        while (r.firstScreen >= 0 && Now() - run.t0 < timeoutSeconds) {
            r.peakMB = std::max(r.peakMB, MemoryMB(run.pi.hProcess));
            if (GetPropA(run.form, PEEKPAD_LOADING_PROP) == nullptr) {
                r.whole = Now() - run.t0;
                r.cpuSeconds = RunCpuSeconds(run);
                break;
            }
            Sleep(5);
        }
    }
    for (int asked = 0;
         watch == Watch::Asking && r.firstScreen >= 0 && Now() - run.t0 < timeoutSeconds; ++asked) {
        if (asked == 1 && peekpad) {
            const double t = Now();
            for (int i = 0; i < 25; ++i) {
                DWORD_PTR ignored = 0;
                SendMessageTimeoutA(run.form, WM_NULL, 0, 0, SMTO_NORMAL,
                                    AnswerLimitMs(run, timeoutSeconds), &ignored);
            }
            r.burst = Now() - t;
        }
        const double ask = Now();
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(run.form, WM_NULL, 0, 0, SMTO_NORMAL,
                            AnswerLimitMs(run, timeoutSeconds), &ignored);
        const double answered = Now();
        r.longestStall = std::max(r.longestStall, answered - ask);
        if (peekpad)
            r.answers.push_back(answered - ask);
        if (peekpad && asked % 4 == 0)
            r.growth.push_back(
                {Now() - run.t0, TextLength(box, AnswerLimitMs(run, timeoutSeconds))});
        const double m = MemoryMB(run.pi.hProcess);
        if (m > r.peakMB)
            r.peakMB = m;
        const bool done = peekpad ? GetPropA(run.form, PEEKPAD_LOADING_PROP) == nullptr : true;
        if (done) {
            r.whole = answered - run.t0;
            break;
        }
        Sleep(kAskEveryMs);
    }
    r.timedOut = r.whole < 0;
    r.shownChars = TextLength(TextBoxOf(run.form), AnswerLimitMs(run, timeoutSeconds));
    if (keep && !r.timedOut) {
        EndGuard(run); // the view replaced next has its own limit
        *keep = run;
    } else
        Stop(run);
    return r;
}

void Print(const char* program, const Result& r) {
    std::printf("  %-8s first screen %7.0f ms  longest stall %7.0f ms  whole file %8.0f ms%s"
                "  shown %9ld chars  %9.0f chars/s  peak memory %7.1f MB\n",
                program, r.firstScreen * 1000, r.longestStall * 1000, r.whole * 1000,
                r.timedOut ? " (not reached)" : "", r.shownChars, r.CharsPerSecond(), r.peakMB);
    if (!r.answers.empty())
        std::printf("  %-8s answers while loading: %zu asked, median %5.1f ms, worst %6.1f ms;"
                    " 25 in a row %6.1f ms\n",
                    program, r.answers.size(), r.Median() * 1000, r.Worst() * 1000, r.burst * 1000);
}

// Peekpad's settings file, for a text box of the given client size.
void WriteSettings(const std::string& ini, int width, int height) {
    const std::string text = "[Pos]\r\nLeft=0\r\nTop=0\r\nWidth=" + std::to_string(width) +
                             "\r\nHeight=" + std::to_string(height) + "\r\n";
    WriteAll(ini, text);
}

SIZE ClientOfBox(HWND form) {
    RECT r{};
    GetClientRect(TextBoxOf(form), &r);
    return {r.right, r.bottom};
}

// Times a replacement of Peekpad's view: from the request until the window
// answers again with the new view's first screen in a fresh box.
double TimeReplace(Run& run, const std::function<void()>& request, bool sheet,
                   double timeoutSeconds) {
    HWND before = TextBoxOf(run.form);
    const double t0 = Now();
    request();
    for (;;) {
        DWORD_PTR ignored = 0;
        const double left = timeoutSeconds - (Now() - t0);
        const auto limitMs = static_cast<DWORD>(std::clamp(left * 1000, 1000.0, 600000.0));
        SendMessageTimeoutA(run.form, WM_NULL, 0, 0, SMTO_NORMAL, limitMs, &ignored);
        HWND box = TextBoxOf(run.form);
        if (box && box != before) {
            const long n = TextLength(box, limitMs);
            if (sheet ? (n > 0 && n < 4096) : n > 0)
                return Now() - t0;
        }
        if (Now() - t0 > timeoutSeconds)
            return -1;
        Sleep(5);
    }
}

// Copies everything a loaded window shows, selected first: Peekpad by its Copy
// button, Notepad by WM_COPY to its box (what its menu's Copy sends). Seconds
// from the request until the window answers again with the text on the
// clipboard (-1: not within the timeout); chars: the characters copied.
double TimeCopyAll(Run& run, bool peekpad, double timeoutSeconds, std::size_t& chars) {
    chars = 0;
    HWND box = TextBoxOf(run.form);
    if (!box || !OpenClipboard(nullptr))
        return -1;
    EmptyClipboard();
    CloseClipboard();
    const DWORD emptied = GetClipboardSequenceNumber();
    DWORD_PTR ignored = 0;
    const DWORD limit = static_cast<DWORD>(timeoutSeconds * 1000);
    SendMessageTimeoutA(box, EM_SETSEL, 0, -1, SMTO_NORMAL, limit, &ignored);
    const double t0 = Now();
    if (peekpad) {
        HWND bar = GetDlgItem(run.form, peekpad_ids::ButtonBar);
        PostMessageA(bar, WM_COMMAND, MAKEWPARAM(peekpad_ids::CopyButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(bar, peekpad_ids::CopyButton)));
    } else {
        SendMessageTimeoutA(box, WM_COPY, 0, 0, SMTO_NORMAL, limit, &ignored);
    }
    double t = -1;
    while (Now() - t0 < timeoutSeconds) {
        SendMessageTimeoutA(run.form, WM_NULL, 0, 0, SMTO_NORMAL, limit, &ignored);
        if (GetClipboardSequenceNumber() != emptied && IsClipboardFormatAvailable(CF_UNICODETEXT)) {
            t = Now() - t0;
            break;
        }
        Sleep(5);
    }
    if (t >= 0 && OpenClipboard(nullptr)) {
        if (HANDLE h = GetClipboardData(CF_UNICODETEXT))
            if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
                chars = wcslen(p);
                GlobalUnlock(h);
            }
        CloseClipboard();
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0); // figures appear as they are measured
    const std::string peekpad = bench::ProgramIn(bench::ProgramFolder(argc, argv), "Peekpad.exe");
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1, 10, 100};
    const double timeout =
        std::getenv("BENCH_TIMEOUT") ? std::atof(std::getenv("BENCH_TIMEOUT")) : 240;
    const int unaskedPairs =
        std::max(1, std::getenv("BENCH_PAIRS") ? std::atoi(std::getenv("BENCH_PAIRS")) : 3);

    char tmp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tmp);
    const std::string dir =
        std::string(tmp) + "peekpad_bench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    // A copy of the program, so its settings file is the benchmark's own.
    const std::string exe = dir + "\\Peekpad.exe";
    CopyFileA(peekpad.c_str(), exe.c_str(), FALSE);
    // Another build of Peekpad to set beside this one, loading unasked (a
    // Windows path; it gets its own settings file beside it).
    std::string other;
    if (const char* o = std::getenv("BENCH_OTHER_PEEKPAD")) {
        other = dir + "\\other\\Peekpad.exe";
        CreateDirectoryA((dir + "\\other").c_str(), nullptr);
        CopyFileA(o, other.c_str(), FALSE);
    }

    // The same client size for both boxes: Notepad's, measured on a small file.
    const std::string ini = dir + "\\Peekpad.INI";
    const std::string small = dir + "\\two-lines.txt";
    WriteAll(small, "first line\r\nsecond line\r\n");
    SIZE notepadBox{}, peekpadBox{};
    int width = 320, height = 240;
    {
        Run run;
        Result ignored;
        if (Start("notepad.exe \"" + small + "\"", dir, run, timeout)) {
            WaitFirstScreen(run, ignored, timeout);
            notepadBox = ClientOfBox(run.form);
            Stop(run);
        }
        WriteSettings(ini, width, height);
        run = Run{}; // Notepad's window is gone: look for Peekpad's
        if (Start("\"" + exe + "\" \"" + small + "\"", dir, run, timeout)) {
            WaitFirstScreen(run, ignored, timeout);
            peekpadBox = ClientOfBox(run.form);
            Stop(run);
        }
        width += notepadBox.cx - peekpadBox.cx;
        height += notepadBox.cy - peekpadBox.cy;
        WriteSettings(ini, width, height);
        std::printf(
            "text box client size: Notepad %ld x %ld; Peekpad window %d x %d for the same\n",
            notepadBox.cx, notepadBox.cy, width, height);
    }

    struct Job {
        std::string name, bytes;
    };
    std::vector<Job> jobs;
    jobs.push_back({"two-lines.txt", "first line\r\nsecond line\r\n"});
    for (int mb : sizes)
        jobs.push_back({"plain" + std::to_string(mb) + "MB.txt",
                        PlainText(static_cast<std::size_t>(mb) << 20)});
    jobs.push_back({"doc1MB.rtf", RtfText(1u << 20)});
    // One line without a break: as text and as UTF-16.
    const std::size_t oneLine =
        static_cast<std::size_t>(
            std::getenv("BENCH_ONE_LINE_MB") ? std::atoi(std::getenv("BENCH_ONE_LINE_MB")) : 50)
        << 20;
    if (oneLine) {
        std::string line;
        line.reserve(oneLine);
        while (line.size() < oneLine)
            line += "{\"key\":12345,\"name\":\"value of the field\",\"list\":[1,2,3]},";
        line.resize(oneLine);
        std::string wide = "\xFF\xFE";
        wide.reserve(oneLine + 2);
        for (std::size_t i = 0; wide.size() < oneLine; ++i) {
            wide += line[i];
            wide += '\0';
        }
        jobs.push_back({"oneline.txt", std::move(line)});
        jobs.push_back({"oneline-utf16.txt", std::move(wide)});
    }

    if (!other.empty())
        CopyFileA(ini.c_str(), (dir + "\\other\\Peekpad.INI").c_str(), FALSE);
    std::printf("Peekpad beside Notepad, same files, one run (timeout %.0f s)\n", timeout);
    for (auto& job : jobs) {
        const std::string file = dir + "\\" + job.name;
        WriteAll(file, job.bytes);
        const std::size_t size = job.bytes.size();
        job.bytes.clear();
        job.bytes.shrink_to_fit();
        std::printf("%s (%zu bytes)\n", job.name.c_str(), size);
        const Result p = Measure("\"" + exe + "\" \"" + file + "\"", dir, true, timeout);
        Print("Peekpad", p);
        const Result quiet =
            Measure("\"" + exe + "\" \"" + file + "\"", dir, true, timeout, nullptr, Watch::Silent);
        std::printf("  Peekpad  not asked: whole file %8.0f ms, %9.0f chars/s, processor %6.2f s "
                    "(%.2f of the asked run)\n",
                    quiet.whole * 1000, quiet.CharsPerSecond(), quiet.cpuSeconds,
                    p.whole > 0 && quiet.whole > 0 ? quiet.whole / p.whole : -1.0);
        if (!other.empty()) {
            // Pairs in the order this-other, other-this, ...: a machine that
            // gets busier or quieter during the runs weighs on both alike. Each
            // pair is run twice: not asked (the whole load) and asked (the
            // answers and the longest stall); both give a first screen.
            std::vector<double> ratios, cpuRatios, firstRatios, askedFirstRatios, answerRatios,
                stallRatios;
            // Every first screen of each build, asked or not: the start-up
            // falls in one of two bands some 30 ms apart under Wine, so the
            // medians of all runs settle the comparison better than a ratio
            // of five pairs.
            std::vector<double> myFirsts, otherFirsts, myStalls, otherStalls;
            const auto keep = [](std::vector<double>& to, double seconds) {
                if (seconds > 0)
                    to.push_back(seconds);
            };
            const auto ratio = [](std::vector<double>& to, double mine, double theirs) {
                if (mine > 0 && theirs > 0)
                    to.push_back(mine / theirs);
            };
            const auto measurePair = [&](int pair, Watch watch, Result& mine, Result& o) {
                const std::string thisCommand = "\"" + exe + "\" \"" + file + "\"";
                const std::string otherCommand = "\"" + other + "\" \"" + file + "\"";
                if (pair % 2 == 0)
                    mine = Measure(thisCommand, dir, true, timeout, nullptr, watch);
                o = Measure(otherCommand, dir, true, timeout, nullptr, watch);
                if (pair % 2 == 1)
                    mine = Measure(thisCommand, dir, true, timeout, nullptr, watch);
            };
            Result mine = quiet;
            for (int pair = 0; pair < unaskedPairs; ++pair) {
                Result o;
                if (pair == 0) // the not-asked run above is this build's first
                    o = Measure("\"" + other + "\" \"" + file + "\"", dir, true, timeout, nullptr,
                                Watch::Silent);
                else
                    measurePair(pair, Watch::Silent, mine, o);
                std::printf("  pair %d   not asked: this build %8.0f ms, processor %6.2f s, first "
                            "screen %5.0f ms; other %8.0f ms, processor %6.2f s, first screen "
                            "%5.0f ms\n",
                            pair + 1, mine.whole * 1000, mine.cpuSeconds, mine.firstScreen * 1000,
                            o.whole * 1000, o.cpuSeconds, o.firstScreen * 1000);
                ratio(ratios, mine.whole, o.whole);
                ratio(cpuRatios, mine.cpuSeconds, o.cpuSeconds);
                ratio(firstRatios, mine.firstScreen, o.firstScreen);
                keep(myFirsts, mine.firstScreen);
                keep(otherFirsts, o.firstScreen);
                Result mineAsked, otherAsked;
                measurePair(pair, Watch::Asking, mineAsked, otherAsked);
                std::printf("  pair %d   asked: this build first screen %5.0f ms, answers median "
                            "%5.1f ms, longest stall %5.0f ms; other first screen %5.0f ms, "
                            "answers median %5.1f ms, longest stall %5.0f ms\n",
                            pair + 1, mineAsked.firstScreen * 1000, mineAsked.Median() * 1000,
                            mineAsked.longestStall * 1000, otherAsked.firstScreen * 1000,
                            otherAsked.Median() * 1000, otherAsked.longestStall * 1000);
                ratio(askedFirstRatios, mineAsked.firstScreen, otherAsked.firstScreen);
                ratio(answerRatios, mineAsked.Median(), otherAsked.Median());
                ratio(stallRatios, mineAsked.longestStall, otherAsked.longestStall);
                keep(myFirsts, mineAsked.firstScreen);
                keep(otherFirsts, otherAsked.firstScreen);
                keep(myStalls, mineAsked.longestStall);
                keep(otherStalls, otherAsked.longestStall);
            }
            std::printf("  this build over the other, not asked (median of %zu pairs): time %.2f, "
                        "processor time %.2f, first screen %.2f\n",
                        ratios.size(), Median(ratios), Median(cpuRatios), Median(firstRatios));
            std::printf("  this build over the other, asked (median of %zu pairs): first screen "
                        "%.2f, answers (median) %.2f, longest stall %.2f\n",
                        askedFirstRatios.size(), Median(askedFirstRatios), Median(answerRatios),
                        Median(stallRatios));
            const double myFirst = Median(myFirsts), otherFirst = Median(otherFirsts);
            std::printf("  first screen, median of every run: this build %.0f ms (%zu runs), "
                        "other %.0f ms (%zu runs), ratio %.2f\n",
                        myFirst * 1000, myFirsts.size(), otherFirst * 1000, otherFirsts.size(),
                        myFirst > 0 && otherFirst > 0 ? myFirst / otherFirst : -1.0);
            // Each run's longest stall is one sample of tens of milliseconds:
            // the middle one of each build says more than the ratio of a pair.
            const double myStall = Median(myStalls), otherStall = Median(otherStalls);
            std::printf("  longest stall, median of the asked runs: this build %.0f ms (%zu runs), "
                        "other %.0f ms (%zu runs), ratio %.2f\n",
                        myStall * 1000, myStalls.size(), otherStall * 1000, otherStalls.size(),
                        myStall > 0 && otherStall > 0 ? myStall / otherStall : -1.0);
        }
        const Result n = Measure("notepad.exe \"" + file + "\"", dir, false, timeout);
        Print("Notepad", n);
        if (p.whole > 0 && n.whole > 0 && p.shownChars > 0 && n.shownChars > 0) {
            // Per character: time for each character shown, Peekpad's over Notepad's.
            const double perChar = (p.whole / p.shownChars) / (n.whole / n.shownChars);
            std::printf("  ratio Peekpad/Notepad: first screen %.2f, per character %.2f, "
                        "peak memory %.2f\n",
                        p.firstScreen / n.firstScreen, perChar, p.peakMB / n.peakMB);
            // The same characters: Notepad's time can be read only at its whole
            // file, so where Peekpad shows less, Notepad's time to that count is
            // at most its whole time and the ratio at least the one given.
            const long same = std::min(p.shownChars, n.shownChars);
            const double pSame = p.TimeTo(same);
            if (pSame > 0)
                std::printf("  to the same %ld chars: Peekpad %.0f ms, Notepad %s%.0f ms, "
                            "ratio %s%.2f\n",
                            same, pSame * 1000, same < n.shownChars ? "<= " : "", n.whole * 1000,
                            same < n.shownChars ? ">= " : "", pSame / n.whole);
            std::printf("  whole file ratio %.2f, with Peekpad showing %.1f%% of the file\n",
                        p.whole / n.whole, 100.0 * p.shownChars / n.shownChars);
        }
        DeleteFileA(file.c_str());
    }

    // Replacing a large view: Info (the sheet in place of the text) and a
    // resize (the file read again), timed to the new view's first screen.
    std::printf("Peekpad replacing a view (to the new view's first screen)\n");
    for (int mb : {1, 4}) {
        const std::string file = dir + "\\view" + std::to_string(mb) + "MB.txt";
        WriteAll(file, PlainText(static_cast<std::size_t>(mb) << 20));
        for (int kind = 0; kind < 2; ++kind) {
            Run run;
            const Result loaded =
                Measure("\"" + exe + "\" \"" + file + "\"", dir, true, timeout, &run);
            if (loaded.timedOut) {
                std::printf("  %d MB view: not loaded within the timeout\n", mb);
                continue;
            }
            double t = -1;
            if (kind == 0) {
                HWND bar = GetDlgItem(run.form, peekpad_ids::ButtonBar);
                t = TimeReplace(
                    run,
                    [&] {
                        PostMessageA(
                            bar, WM_COMMAND, MAKEWPARAM(peekpad_ids::InfoButton, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(bar, peekpad_ids::InfoButton)));
                    },
                    true, timeout);
            } else {
                t = TimeReplace(
                    run,
                    [&] {
                        SetWindowPos(run.form, nullptr, 0, 0, width + 40, height + 30,
                                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                         SWP_ASYNCWINDOWPOS);
                    },
                    false, timeout);
            }
            std::printf("  %d MB view (%ld chars): %s %8.0f ms\n", mb, loaded.shownChars,
                        kind == 0 ? "Info  " : "resize", t * 1000);
            Stop(run);
        }
        DeleteFileA(file.c_str());
    }
    // A copy of everything shown: selected, then copied, timed until the
    // window answers again with the text on the clipboard.
    std::printf("Copy of the whole view (select all, then copy) beside Notepad\n");
    std::vector<int> copySizes = {1, 10, 16};
    if (const char* c = std::getenv("BENCH_COPY_MB")) {
        copySizes.clear();
        for (const char* at = c; *at;) {
            char* end = nullptr;
            const long mb = std::strtol(at, &end, 10);
            if (end == at)
                break;
            copySizes.push_back(static_cast<int>(mb));
            at = end;
        }
    }
    for (int mb : copySizes) {
        const std::string file = dir + "\\copy" + std::to_string(mb) + "MB.txt";
        WriteAll(file, PlainText(static_cast<std::size_t>(mb) << 20));
        for (const bool isPeekpad : {true, false}) {
            Run run;
            const std::string command =
                isPeekpad ? "\"" + exe + "\" \"" + file + "\"" : "notepad.exe \"" + file + "\"";
            const Result loaded = Measure(command, dir, isPeekpad, timeout, &run);
            if (loaded.timedOut) {
                std::printf("  %-8s %2d MB: not loaded within the timeout\n",
                            isPeekpad ? "Peekpad" : "Notepad", mb);
                continue;
            }
            std::size_t chars = 0;
            const double t = TimeCopyAll(run, isPeekpad, timeout, chars);
            std::printf("  %-8s %2d MB view (%ld chars): copy %8.0f ms, %zu chars copied\n",
                        isPeekpad ? "Peekpad" : "Notepad", mb, loaded.shownChars, t * 1000, chars);
            Stop(run);
        }
        DeleteFileA(file.c_str());
    }

    DeleteFileA(small.c_str());
    DeleteFileA(exe.c_str());
    DeleteFileA(ini.c_str());
    if (!other.empty()) {
        DeleteFileA(other.c_str());
        DeleteFileA((dir + "\\other\\Peekpad.INI").c_str());
        RemoveDirectoryA((dir + "\\other").c_str());
    }
    RemoveDirectoryA(dir.c_str());
    return 0;
}

// Opens the same files in Peekpad and in the system's Notepad and prints, for
// each, the time from process start to the first screen of text, the longest
// time the window did not answer a message while the rest arrived, the time
// until the whole file was in the window, and the peak memory of the process.
//
//   bench_peekpad [sizes in MB, default "1 10 100"]   (BENCH_TIMEOUT: seconds per run)
//
// Wine's process start is part of every first-screen figure, for both programs.
// "Whole file" for Peekpad is when the last piece of text is in the box (for a
// file over the shown limit, when the limit is reached and the note is shown).
#include "viewer_ids.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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

std::string WinePath(std::string p) {
    if (p.size() > 1 && p[1] == ':')
        return p;
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return "Z:" + p;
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
        s += std::to_string(i) + ": 日本語のテキスト ﾃｽﾄ the quick brown fox jumps over the lazy dog ";
        s += std::string(i % 23, '=');
        s += "\r\n";
    }
    s.resize(bytes);
    return s;
}

std::string RtfText(std::size_t bytes) {
    std::string s = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs20 ";
    for (unsigned i = 0; s.size() < bytes; ++i)
        s += "Paragraph " + std::to_string(i) + " with \\b bold\\b0 , \\i italic\\i0  and \\cf1 red\\cf0  words.\\par\n";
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
    double peakWorkingSetMB = -1, peakPrivateMB = -1;
    bool timedOut = false;
};

Result Measure(const std::string& commandLine, const std::string& folder, bool peekpad,
               double timeoutSeconds) {
    Result r;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cl = commandLine;
    const double t0 = Now();
    if (!CreateProcessA(nullptr, cl.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &si, &pi)) {
        std::printf("  cannot start: %s\n", commandLine.c_str());
        r.timedOut = true;
        return r;
    }
    HWND form = nullptr, box = nullptr;
    // The first screen: the window is visible and its text box holds text.
    while (Now() - t0 < timeoutSeconds) {
        if (!form) {
            FindData d{pi.dwProcessId, nullptr};
            EnumWindows(FindVisibleOf, reinterpret_cast<LPARAM>(&d));
            form = d.found;
        }
        if (form && !box)
            EnumChildWindows(form, FindEditChild, reinterpret_cast<LPARAM>(&box));
        DWORD_PTR lines = 0;
        if (box && SendMessageTimeoutA(box, EM_GETLINECOUNT, 0, 0, SMTO_NORMAL, 1000, &lines) &&
            lines > 1) {
            r.firstScreen = Now() - t0;
            break;
        }
        Sleep(2);
    }
    // The rest: the window is asked a question without end, so the longest time
    // it took to answer is the longest stall.
    while (r.firstScreen >= 0 && Now() - t0 < timeoutSeconds) {
        const double ask = Now();
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
        const double answered = Now();
        if (answered - ask > r.longestStall)
            r.longestStall = answered - ask;
        const bool done = peekpad ? GetPropA(form, PEEKPAD_LOADING_PROP) == nullptr : true;
        if (done) {
            r.whole = answered - t0;
            break;
        }
        Sleep(1);
    }
    r.timedOut = r.whole < 0;
    HANDLE q = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pi.dwProcessId);
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (q && GetProcessMemoryInfo(q, &pmc, sizeof pmc)) {
        r.peakWorkingSetMB = static_cast<double>(pmc.PeakWorkingSetSize) / (1 << 20);
        r.peakPrivateMB = static_cast<double>(pmc.PeakPagefileUsage) / (1 << 20);
    }
    if (q)
        CloseHandle(q);
    TerminateProcess(pi.hProcess, 0); // nothing to save: the programs were only reading
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return r;
}

void Print(const char* program, const Result& r) {
    std::printf("  %-8s first screen %8.0f ms   longest stall %7.0f ms   whole file %9.0f ms%s"
                "   peak memory %7.1f MB (private %7.1f MB)\n",
                program, r.firstScreen * 1000, r.longestStall * 1000, r.whole * 1000,
                r.timedOut ? " (not reached)" : "", r.peakWorkingSetMB, r.peakPrivateMB);
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0); // figures appear as they are measured
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1, 10, 100};
    const double timeout = std::getenv("BENCH_TIMEOUT") ? std::atof(std::getenv("BENCH_TIMEOUT")) : 240;

    char tmp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tmp);
    const std::string dir = std::string(tmp) + "peekpad_bench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    // A copy of the program, so its settings file is the benchmark's own.
    const std::string exe = dir + "\\Peekpad.exe";
    CopyFileA(WinePath(PEEKPAD_EXE).c_str(), exe.c_str(), FALSE);

    struct Job {
        std::string name, bytes;
    };
    std::vector<Job> jobs;
    for (int mb : sizes)
        jobs.push_back({"plain" + std::to_string(mb) + "MB.txt", PlainText(static_cast<std::size_t>(mb) << 20)});
    jobs.push_back({"doc1MB.rtf", RtfText(1u << 20)});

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
        const Result n = Measure("notepad.exe \"" + file + "\"", dir, false, timeout);
        Print("Notepad", n);
        if (p.whole > 0 && n.whole > 0)
            std::printf("  ratio Peekpad/Notepad: first screen %.2f, whole file %.2f, peak memory %.2f\n",
                        p.firstScreen / n.firstScreen, p.whole / n.whole,
                        p.peakWorkingSetMB / n.peakWorkingSetMB);
        DeleteFileA(file.c_str());
    }
    DeleteFileA(exe.c_str());
    DeleteFileA((dir + "\\Peekpad.INI").c_str());
    RemoveDirectoryA(dir.c_str());
    return 0;
}

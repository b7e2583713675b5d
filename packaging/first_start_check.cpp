// Checks the programs of an unpacked release folder as a user meets them first:
//
//   first_start_check.exe FOLDER
//
// Each program is started from FOLDER with no settings file there, from another
// working folder; once its window exists it is ended as a user ends it (Peekpad
// closed, Wingbar by its exit command, which also ends its wait for window A),
// and its settings file must then be written beside it. File manager windows
// Wingbar opened are closed afterwards, so that no program of the check is left
// running. Prints one line per program; exits 1 when any check fails.
#include "bar/win/bar_ids.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace {

std::string WindowsPath(std::string path) {
    if (path.size() > 1 && path[1] == ':')
        return path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

bool WaitFor(const std::function<bool()>& done, DWORD ms = 15000) {
    for (DWORD waited = 0; waited < ms; waited += 50) {
        if (done())
            return true;
        Sleep(50);
    }
    return done();
}

struct TTopWindows {
    DWORD pid = 0;                   // 0: every process
    const char* className = nullptr; // nullptr: the file managers' classes
    std::set<HWND> found;
};

BOOL CALLBACK CollectTopWindow(HWND w, LPARAM lp) {
    auto* t = reinterpret_cast<TTopWindows*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    const bool classMatches =
        t->className ? lstrcmpA(cls, t->className) == 0
                     : lstrcmpA(cls, "ExplorerWClass") == 0 || lstrcmpA(cls, "CabinetWClass") == 0;
    if (classMatches && (t->pid == 0 || pid == t->pid))
        t->found.insert(w);
    return TRUE;
}

std::set<HWND> TopWindows(DWORD pid, const char* className) {
    TTopWindows t{pid, className, {}};
    EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&t));
    return t.found;
}

// File manager windows that were not there before, closed, their processes
// awaited. A file manager started just before the program ended shows its window
// a moment later, so new windows are looked for during a few seconds.
void CloseNewFileManagers(const std::set<HWND>& before) {
    std::set<HWND> closed;
    std::set<HANDLE> processes;
    for (int pass = 0; pass < 60; ++pass, Sleep(50)) {
        for (HWND w : TopWindows(0, nullptr)) {
            if (before.count(w) || !closed.insert(w).second)
                continue;
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid))
                processes.insert(p);
            PostMessageA(w, WM_CLOSE, 0, 0);
        }
    }
    for (HANDLE p : processes) {
        if (WaitForSingleObject(p, 10000) != WAIT_OBJECT_0)
            TerminateProcess(p, 1);
        CloseHandle(p);
    }
}

long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return static_cast<long>(data.nFileSizeLow);
}

// Starts folder\program, ends it with `end` once its main window exists, and
// checks that its settings file was written. Returns the failure, or "".
std::string FirstStart(const std::string& folder, const char* program, const char* settings,
                       const std::function<void(HWND)>& end) {
    const std::string exe = folder + "\\" + program, ini = folder + "\\" + settings;
    if (GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES)
        return exe + " is missing";
    if (FileSize(ini) >= 0)
        return ini + " exists before the first start";
    const std::set<HWND> fileManagers = TopWindows(0, nullptr);
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
        return "could not start " + exe;
    std::string failure;
    HWND form = nullptr;
    if (!WaitFor([&] { return !(TopWindows(pi.dwProcessId, "FormsForm").empty()); })) {
        failure = "no window within 15 s";
    } else {
        form = *TopWindows(pi.dwProcessId, "FormsForm").begin();
        end(form);
        DWORD code = 0;
        if (WaitForSingleObject(pi.hProcess, 15000) != WAIT_OBJECT_0)
            failure = "still running 15 s after it was asked to end";
        else if (GetExitCodeProcess(pi.hProcess, &code) && code != 0)
            failure = "ended with exit code " + std::to_string(code);
        else if (FileSize(ini) <= 0)
            failure = std::string("no ") + settings + " written beside it";
    }
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseNewFileManagers(fileManagers);
    return failure;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_start_check FOLDER\n");
        return 2;
    }
    std::string folder = WindowsPath(argv[1]);
    while (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    struct TCase {
        const char* program;
        const char* settings;
        std::function<void(HWND)> end;
    };
    const TCase cases[] = {
        {"Peekpad.exe", "Peekpad.INI", [](HWND form) { PostMessageA(form, WM_CLOSE, 0, 0); }},
        {"Wingbar.exe", "Wingbar.INI",
         [](HWND bar) {
             PostMessageA(bar, WM_COMMAND, static_cast<WPARAM>(wingbar_ids::ExitItem), 0);
         }},
    };
    int failed = 0;
    for (const TCase& c : cases) {
        const std::string failure = FirstStart(folder, c.program, c.settings, c.end);
        if (failure.empty()) {
            std::printf("%s: first start, ended, %s written (%ld bytes)\n", c.program, c.settings,
                        FileSize(folder + "\\" + c.settings));
        } else {
            std::printf("%s: FAILED: %s\n", c.program, failure.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

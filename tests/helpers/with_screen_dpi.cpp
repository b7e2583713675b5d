// Runs a program at another screen resolution, for the Windows tests.
//
//   with_screen_dpi.exe DPI [program [arguments...]]
//
// Sets the user's screen resolution (HKCU\Control Panel\Desktop, LogPixels) to
// DPI, runs the program, puts the setting back as it was and ends with the
// program's exit code; the program finds DPI in its environment as SCREEN_DPI.
// Without a program it only sets DPI.
//
// Under Wine every program reads the setting once, at its start, and so does
// the desktop process that all windows share: a desktop started at another
// resolution moves windows between programs by the ratio of the two. So before
// the program starts, and again after the setting was put back, this waits
// until the desktop process of earlier programs has ended (about a second after
// the last of them), and fails, naming the programs still running, when it does
// not (a test helper left running by an earlier test is ended first). This program itself never
// uses the window system, which would keep the desktop alive.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

constexpr const char* kDesktopKey = "Control Panel\\Desktop";
constexpr const char* kDpiValue = "LogPixels";

// The setting, or nothing when the value is missing.
bool ReadDpi(DWORD& dpi) {
    DWORD size = sizeof dpi, type = 0;
    return RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, kDpiValue, RRF_RT_REG_DWORD, &type, &dpi,
                        &size) == ERROR_SUCCESS;
}

bool WriteDpi(DWORD dpi) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok =
        RegSetValueExA(key, kDpiValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

void RemoveDpi() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, kDpiValue);
    RegCloseKey(key);
}

// Calls visit with every process but this one.
template <class TVisit> void ForEachOtherProcess(TVisit visit) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return;
    const DWORD self = GetCurrentProcessId();
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry))
        if (entry.th32ProcessID != self)
            visit(entry);
    CloseHandle(snap);
}

// The programs running besides the system's own services; empty when the
// desktop process has ended.
std::string ProgramsRunning() {
    std::string names;
    bool desktop = false;
    ForEachOtherProcess([&](const PROCESSENTRY32& entry) {
        const char* name = entry.szExeFile;
        if (lstrcmpiA(name, "explorer.exe") == 0)
            desktop = true;
        bool service = false;
        for (const char* s : {"services.exe", "winedevice.exe", "plugplay.exe", "svchost.exe",
                              "rpcss.exe", "explorer.exe", "conhost.exe"})
            service = service || lstrcmpiA(name, s) == 0;
        if (!service)
            names += std::string(names.empty() ? "" : ", ") + name;
    });
    return desktop ? "explorer.exe (the desktop)" + (names.empty() ? "" : ", " + names) : "";
}

// Ends the test helper windows' programs an earlier test left running (one
// that ended before its helper's window existed could not close it); they
// would keep the desktop alive. Any other program stays and is reported.
void EndLeftoverHelpers() {
    ForEachOtherProcess([](const PROCESSENTRY32& entry) {
        if (lstrcmpiA(entry.szExeFile, "testwin.exe") != 0)
            return;
        if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            std::fprintf(stderr,
                         "with_screen_dpi: ending a test helper left running (process %lu)\n",
                         entry.th32ProcessID);
            TerminateProcess(h, 1);
            WaitForSingleObject(h, 5000);
            CloseHandle(h);
        }
    });
}

// Waits at most 15 seconds for the desktop process to end; false (reported)
// when it is still there, kept by the programs named.
bool AwaitDesktopEnd() {
    EndLeftoverHelpers();
    std::string running;
    for (int i = 0; i < 300; ++i) {
        running = ProgramsRunning();
        if (running.empty())
            return true;
        Sleep(50);
    }
    std::fprintf(stderr, "with_screen_dpi: the desktop process did not end; running: %s\n",
                 running.c_str());
    return false;
}

// A path of the build machine (Linux) as Wine sees it; others stay as they are.
std::string WindowsPath(std::string path) {
    if (path.empty() || path[0] != '/')
        return path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

std::string Quoted(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

int RunProgram(int argc, char** argv) {
    std::string commandLine = Quoted(WindowsPath(argv[0]));
    for (int i = 1; i < argc; ++i)
        commandLine += " " + Quoted(argv[i]);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &si, &pi)) {
        std::fprintf(stderr, "with_screen_dpi: cannot start %s (error %lu)\n", commandLine.c_str(),
                     GetLastError());
        return 1;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return static_cast<int>(code);
}

} // namespace

int main(int argc, char** argv) {
    const long dpi = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (dpi < 48 || dpi > 480) {
        std::fprintf(stderr, "use: with_screen_dpi DPI [program [arguments...]]\n");
        return 2;
    }
    DWORD old = 0;
    const bool hadOld = ReadDpi(old);
    if (!WriteDpi(static_cast<DWORD>(dpi))) {
        std::fprintf(stderr, "with_screen_dpi: cannot set the screen resolution\n");
        return 1;
    }
    const bool ready = AwaitDesktopEnd();
    int code = ready ? 0 : 1;
    if (argc < 3)
        return code;
    if (ready) {
        // The program can tell it was started for this resolution.
        SetEnvironmentVariableA("SCREEN_DPI", std::to_string(dpi).c_str());
        code = RunProgram(argc - 2, argv + 2);
    }
    if (hadOld)
        WriteDpi(old);
    else
        RemoveDpi();
    if (!AwaitDesktopEnd() && code == 0)
        code = 1;
    return code;
}

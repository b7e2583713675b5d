// A stand-in for another program's window, for tests and benchmarks.
//
//   testwin.exe [options] caption text...
//
// Opens one top-level window whose caption is the rest of the command line after
// the options, and exits when that window is closed. Options:
//   --delay=MS      show the window only MS milliseconds after start
//   --refuse-close  ignore the system close command (WM_CLOSE still closes it)
//   --hang-on-close=MS  answer the system close command only after MS
//                   milliseconds of answering nothing (a hung program), then close
//   --hang-after=MS,FOR  stop answering any message MS milliseconds after start,
//                   for FOR milliseconds (a program that hangs while it runs)
//   --owned         also show a window of the same caption owned by the first
//   --hidden        never show the window
//   --splash=MS,GAP first show a splash window of the same caption for MS
//                   milliseconds; the window itself is shown GAP milliseconds
//                   after the splash has gone
//   --stamp=FILE    write "<before> <after>" to FILE: QueryPerformanceCounter
//                   readings taken just before and just after the window is shown
//   --log=FILE      append what happens to FILE, a line each: "start <folder>|<command
//                   line>", "place <left> <top> <right> <bottom>" when the window is
//                   moved or sized, "close" when the system close command arrives
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

struct TOptions {
    unsigned delayMs = 0;
    bool refuseClose = false;
    unsigned hangOnCloseMs = 0;
    unsigned hangAfterMs = 0, hangForMs = 0;
    bool owned = false;
    bool hidden = false;
    unsigned splashMs = 0, splashGapMs = 0;
    std::string stampFile;
    std::string logFile;
    std::string caption;
};

TOptions options;
int showCommand = SW_SHOWNORMAL;
HWND mainWindow = nullptr;
HWND splashWindow = nullptr;
constexpr UINT_PTR ShowTimer = 1;
constexpr UINT_PTR HangTimer = 2;
constexpr UINT_PTR SplashTimer = 3;

// The command line after the program's own name.
const char* SkipProgramName(const char* p) {
    if (*p == '"') {
        ++p;
        while (*p && *p != '"')
            ++p;
        if (*p == '"')
            ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    return p;
}

TOptions ParseOptions(const char* p) {
    TOptions o;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (p[0] != '-' || p[1] != '-')
            break;
        const char* end = p;
        while (*end && *end != ' ' && *end != '\t')
            ++end;
        const std::string word(p, end);
        if (word.rfind("--delay=", 0) == 0)
            o.delayMs = static_cast<unsigned>(std::strtoul(word.c_str() + 8, nullptr, 10));
        else if (word == "--refuse-close")
            o.refuseClose = true;
        else if (word.rfind("--hang-on-close=", 0) == 0)
            o.hangOnCloseMs = static_cast<unsigned>(std::strtoul(word.c_str() + 16, nullptr, 10));
        else if (word.rfind("--hang-after=", 0) == 0) {
            char* rest = nullptr;
            o.hangAfterMs = static_cast<unsigned>(std::strtoul(word.c_str() + 13, &rest, 10));
            if (rest && *rest == ',')
                o.hangForMs = static_cast<unsigned>(std::strtoul(rest + 1, nullptr, 10));
        } else if (word == "--owned")
            o.owned = true;
        else if (word == "--hidden")
            o.hidden = true;
        else if (word.rfind("--splash=", 0) == 0) {
            char* rest = nullptr;
            o.splashMs = static_cast<unsigned>(std::strtoul(word.c_str() + 9, &rest, 10));
            if (rest && *rest == ',')
                o.splashGapMs = static_cast<unsigned>(std::strtoul(rest + 1, nullptr, 10));
        } else if (word.rfind("--stamp=", 0) == 0)
            o.stampFile = word.substr(8);
        else if (word.rfind("--log=", 0) == 0)
            o.logFile = word.substr(6);
        p = end;
    }
    o.caption = p;
    return o;
}

void WriteStamp(LONGLONG before, LONGLONG after) {
    if (options.stampFile.empty())
        return;
    // Written aside and renamed, so a reader never sees half a line.
    const std::string temp = options.stampFile + ".tmp";
    const std::string line = std::to_string(before) + " " + std::to_string(after) + "\n";
    HANDLE f = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    const BOOL ok = WriteFile(f, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(f);
    if (ok && written == line.size())
        MoveFileExA(temp.c_str(), options.stampFile.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// One whole line at the end of the log, so a reader never sees half of one.
void Log(const std::string& line) {
    if (options.logFile.empty())
        return;
    HANDLE f =
        CreateFileA(options.logFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
}

HWND MakeWindow(HWND owner) {
    return CreateWindowExA(0, "WingbarTestWin", options.caption.c_str(), WS_OVERLAPPEDWINDOW,
                           CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, owner, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void ShowAll() {
    if (options.hidden)
        return;
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    ShowWindow(mainWindow, showCommand);
    QueryPerformanceCounter(&after);
    if (options.owned)
        ShowWindow(MakeWindow(mainWindow), SW_SHOWNOACTIVATE);
    WriteStamp(before.QuadPart, after.QuadPart);
}

LRESULT CALLBACK WindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == ShowTimer && w == mainWindow) {
            KillTimer(w, ShowTimer);
            ShowAll();
            return 0;
        }
        if (wp == SplashTimer && w == mainWindow) {
            KillTimer(w, SplashTimer);
            DestroyWindow(splashWindow);
            splashWindow = nullptr;
            return 0;
        }
        if (wp == HangTimer && w == mainWindow) {
            KillTimer(w, HangTimer);
            Sleep(options.hangForMs);
            return 0;
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
        if (w == mainWindow &&
            (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
            RECT r;
            GetWindowRect(w, &r);
            Log("place " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                std::to_string(r.right) + " " + std::to_string(r.bottom));
        }
        break;
    }
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_CLOSE && w == mainWindow)
            Log("close");
        if ((wp & 0xFFF0) == SC_CLOSE && options.hangOnCloseMs > 0)
            Sleep(options.hangOnCloseMs);
        if ((wp & 0xFFF0) == SC_CLOSE && options.refuseClose)
            return 0;
        break;
    case WM_DESTROY:
        if (w == mainWindow)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    options = ParseOptions(SkipProgramName(GetCommandLineA()));
    showCommand = cmdShow;
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    Log(std::string("start ") + folder + "|" + GetCommandLineA());

    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "WingbarTestWin";
    RegisterClassA(&wc);

    mainWindow = MakeWindow(nullptr);
    if (mainWindow == nullptr)
        return 1;
    if (options.hangAfterMs > 0)
        SetTimer(mainWindow, HangTimer, options.hangAfterMs, nullptr);
    if (options.splashMs > 0) {
        splashWindow = MakeWindow(nullptr);
        ShowWindow(splashWindow, SW_SHOWNORMAL);
        SetTimer(mainWindow, SplashTimer, options.splashMs, nullptr);
        options.delayMs = std::max(options.delayMs, options.splashMs + options.splashGapMs);
    }
    if (options.delayMs > 0)
        SetTimer(mainWindow, ShowTimer, options.delayMs, nullptr);
    else
        ShowAll();

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

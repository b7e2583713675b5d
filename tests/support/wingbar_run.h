#pragma once
// Wingbar.exe started from a test with a settings file made there and the test
// helper's windows as windows A and B: its windows found, controls pressed by
// id, menu commands sent, rectangles and texts read back. The test program
// defines WINGBAR_EXE and TESTWIN_EXE.
#include "bar/win/bar_ids.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace testing_util {
namespace ids = wingbar_ids;

// Passed through the LPARAM of EnumWindows: the other fields are the conditions, and window is the
// result, left null when nothing matches.
struct TFound {
    DWORD pid;
    const char* className;
    std::string caption;
    HWND window;
    bool unownedOnly;
};

// TRUE goes on to the next window; FALSE ends the enumeration, so the first match is kept.
inline BOOL CALLBACK FindWindowOf(HWND w, LPARAM lp) {
    auto* f = reinterpret_cast<TFound*>(lp);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpA(cls, f->className) != 0 || (f->unownedOnly && GetWindow(w, GW_OWNER) != nullptr))
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (f->pid != 0 && pid != f->pid)
        return TRUE;
    if (!f->caption.empty()) {
        char text[256] = {};
        GetWindowTextA(w, text, sizeof text);
        if (f->caption != text)
            return TRUE;
    }
    f->window = w;
    return FALSE;
}

// A top-level window of the class: of the process pid (0: any) and with the
// caption (empty: any); helper windows are looked for without an owner.
inline HWND FindTop(DWORD pid, const char* cls, const std::string& caption = "") {
    TFound f{pid, cls, caption, nullptr, lstrcmpA(cls, "WingbarTestWin") == 0};
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&f));
    return f.window;
}

// A null window gives 0,0,0,0, because the failed call leaves the zeroed rectangle alone.
inline RECT RectOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string Show(const RECT& r) {
    std::ostringstream s;
    s << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    return s.str();
}

// The geometry every test starts from.
constexpr int Left = 100, Top = 50, BarHeight = 26, Right = 700, Bottom = 650;
// 50 + 26 = 76, which holds only while the settings keep the default barHeight.
constexpr int AreaTop = Top + BarHeight;

struct TSettings {
    int style = 0, winNum = 2, tray = 0, split = 50;
    int barHeight = BarHeight;  // 0: none written, the program's own default
    // HelperCommand puts these straight after the log path, so a non-empty value must begin with a
    // space.
    std::string aExtra, bExtra; // more options for the helpers
    // Written last, so lines without a section header of their own fall under [WinApp].
    std::string more;           // more lines for the file
};

class WingbarRun : public ::testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        const std::string token =
            std::to_string(GetCurrentProcessId()) + "x" + std::to_string(++serial);
        captionA = "wbA" + token;
        captionB = "wbB" + token;
        exe = dir.File("Wingbar.exe");
        ASSERT_TRUE(CopyFileA(WinePath(WINGBAR_EXE).c_str(), exe.c_str(), FALSE));
        ini = dir.File("Wingbar.INI");
        logA = dir.File("a.log");
        logB = dir.File("b.log");
        // The program writes its start-up marks here (the last, "shown", once
        // the group is arranged and the start's show command applied).
        marks = dir.File("marks.txt");
        ASSERT_TRUE(SetEnvironmentVariableA("WINGBAR_TIME_MARKS", marks.c_str()));
    }
    void TearDown() override {
        if (pi.hProcess) {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
                PostMessageA(Bar(), WM_COMMAND, ids::ExitItem, 0);
                if (WaitForSingleObject(pi.hProcess, 10000) == WAIT_TIMEOUT)
                    TerminateProcess(pi.hProcess, 1);
            }
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        for (const std::string& c : {captionA, captionB})
            if (HWND w = FindTop(0, "WingbarTestWin", c))
                PostMessageA(w, WM_CLOSE, 0, 0);
        WaitFor([&] {
            return !FindTop(0, "WingbarTestWin", captionA) &&
                   !FindTop(0, "WingbarTestWin", captionB);
        });
    }

    std::string HelperCommand(const std::string& log, const std::string& extra,
                              const std::string& caption) {
        return WinePath(TESTWIN_EXE) + " --log=" + log + extra + " " + caption;
    }

    void WriteSettings(const TSettings& s) {
        std::string text = "[Pos]\r\n";
        if (s.barHeight)
            text += "Height=" + std::to_string(s.barHeight) + "\r\n";
        text += "Left=" + std::to_string(Left) + "\r\nTop=" + std::to_string(Top) +
                "\r\nRight=" + std::to_string(Right) + "\r\nBottom=" + std::to_string(Bottom) +
                "\r\n";
        text += "[Mode]\r\nStyle=" + std::to_string(s.style) +
                "\r\nBoot=0\r\nWinnum=" + std::to_string(s.winNum) +
                "\r\nSplit=" + std::to_string(s.split) +
                "\r\nBar=1\r\nTray=" + std::to_string(s.tray) + "\r\n";
        text += "[WinApp]\r\nAppA=1\r\nAppB=2\r\nAFile=" + HelperCommand(logA, s.aExtra, captionA) +
                "\r\nBFile=" + HelperCommand(logB, s.bExtra, captionB) + "\r\nAKey=" + captionA +
                "\r\nBKey=" + captionB + "\r\nInet=1\r\n";
        text += s.more;
        dir.Write("Wingbar.INI", text);
    }

    // Starts the program; true once its bar exists.
    bool Start(int showCommand = -1) {
        DeleteFileA(marks.c_str()); // those of a run before in this folder
        if (!StartProgramIn(dir.Path(), "\"" + exe + "\"", showCommand, pi))
            return false;
        return WaitFor([&] { return Bar() != nullptr; });
    }
    // Starts and waits until the group is arranged and the bar shown.
    void StartArranged(const TSettings& s) {
        WriteSettings(s);
        ASSERT_TRUE(Start());
        ASSERT_TRUE(WaitFor([&] { return WinA() && WinB() && IsWindowVisible(Bar()); }));
        ASSERT_TRUE(StartedUp());
    }
    // Waits until the start-up is over: the group arranged, the bar shown, the
    // start's show command applied.
    bool StartedUp() {
        return WaitFor(
            [&] { return ("\n" + ReadAll(marks)).find("\nshown ") != std::string::npos; });
    }

    HWND Bar() const { return FindTop(pi.dwProcessId, "FormsForm"); }
    HWND App() const { return FindTop(pi.dwProcessId, "FormsApplication"); }
    HWND WinA() const { return FindTop(0, "WingbarTestWin", captionA); }
    HWND WinB() const { return FindTop(0, "WingbarTestWin", captionB); }
    HWND Control(int id) const { return GetDlgItem(Bar(), id); }
    void Press(int id, WORD code = BN_CLICKED) const {
        PostMessageA(Bar(), WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(Control(id)));
    }
    void Menu(int id) const { PostMessageA(Bar(), WM_COMMAND, static_cast<WPARAM>(id), 0); }
    std::string Text(HWND w) const {
        char text[256] = {};
        GetWindowTextA(w, text, sizeof text);
        return text;
    }
    bool Exited(DWORD ms = GuardMs) const {
        return WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0;
    }
    int IniInt(const char* section, const char* key) const {
        return static_cast<int>(GetPrivateProfileIntA(section, key, -999, ini.c_str()));
    }
    bool WaitRects(const RECT& a, const RECT& b) {
        return WaitFor([&] { return SameRect(RectOf(WinA()), a) && SameRect(RectOf(WinB()), b); });
    }

    TTempDir dir;
    std::string exe, ini, logA, logB, marks, captionA, captionB;
    // Zeroed so that TearDown can tell whether there is a process to end.
    PROCESS_INFORMATION pi{};
};

} // namespace testing_util

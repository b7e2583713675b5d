// The real Wingbar.exe, started with a settings file made here and with the test
// helper's windows as windows A and B, driven from outside: controls pressed by
// id, menu commands sent, rectangles and texts read back, the settings file and
// the helpers' logs read after the program ended.
#include "tests/support/outside_names.h"
#include "tests/support/wingbar_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

using namespace testing_util;

namespace {

// --- start-up and layout

TEST_F(WingbarRun, StartsStackedOrSideBySide) {
    struct Case {
        int style;
        RECT a, b;
    };
    const int midY = AreaTop + (Bottom - AreaTop) / 2; // an even height: no rounding
    const int midX = Left + (Right - Left) / 2;
    const Case cases[] = {
        {0, {Left, AreaTop, Right, midY}, {Left, midY, Right, Bottom}},
        {1, {Left, AreaTop, midX, Bottom}, {midX, AreaTop, Right, Bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        TSettings s;
        s.style = c.style;
        StartArranged(s);
        EXPECT_TRUE(SameRect(RectOf(Bar()), RECT{Left, Top, Right, Top + BarHeight}))
            << Show(RectOf(Bar()));
        EXPECT_TRUE(WaitRects(c.a, c.b)) << Show(RectOf(WinA())) << " " << Show(RectOf(WinB()));
        EXPECT_EQ(Text(Control(ids::ModeLabel)), "両");
        Menu(ids::ExitItem);
        ASSERT_TRUE(Exited());
        TearDown();
        pi = {};
        SetUp();
    }
}

// The window choice: visibility, rectangles and the mode label.
TEST_F(WingbarRun, WindowChoiceButtons) {
    StartArranged({});
    const RECT whole{Left, AreaTop, Right, Bottom};
    struct Step {
        int button;
        bool aShown, bShown;
        const char* label;
    };
    const Step steps[] = {
        {ids::OnlyAButton, true, false, "Ａ"},
        {ids::OnlyBButton, false, true, "Ｂ"},
        {ids::BothButton, true, true, "両"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        Press(s.button);
        EXPECT_TRUE(WaitFor([&] {
            return IsWindowVisible(WinA()) == s.aShown && IsWindowVisible(WinB()) == s.bShown &&
                   Text(Control(ids::ModeLabel)) == s.label;
        }));
        if (s.aShown != s.bShown) { // one window takes the whole area
            EXPECT_TRUE(
                WaitFor([&] { return SameRect(RectOf(s.aShown ? WinA() : WinB()), whole); }));
        }
    }
}

TEST_F(WingbarRun, SwapTwice) {
    StartArranged({});
    const RECT a = RectOf(WinA()), b = RectOf(WinB());
    Press(ids::SwapButton);
    EXPECT_TRUE(WaitRects(b, a)) << Show(RectOf(WinA()));
    Press(ids::SwapButton);
    EXPECT_TRUE(WaitRects(a, b)) << Show(RectOf(WinA()));
    // The saved programs follow the windows: swapped twice, as they were.
    Menu(ids::ExitItem);
    ASSERT_TRUE(Exited());
    EXPECT_EQ(IniInt("WinApp", "AppA"), 1);
    EXPECT_EQ(IniInt("WinApp", "AppB"), 2);
}

// Dragging by the bar: exactly the left button moves the whole group.
TEST_F(WingbarRun, DragWithTheLeftButtonOnly) {
    StartArranged({});
    const RECT bar0 = RectOf(Bar()), a0 = RectOf(WinA()), b0 = RectOf(WinB());
    auto drag = [&](WPARAM keys, int dx, int dy) {
        const int x = 400, y = 10; // on the drag surface, client coordinates
        const UINT down = (keys & MK_RBUTTON) ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        const UINT up = (keys & MK_RBUTTON) ? WM_RBUTTONUP : WM_LBUTTONUP;
        PostMessageA(Bar(), down, keys, MAKELPARAM(x, y));
        PostMessageA(Bar(), WM_MOUSEMOVE, keys, MAKELPARAM(x + dx, y + dy));
        PostMessageA(Bar(), up, keys & ~static_cast<WPARAM>(MK_LBUTTON | MK_RBUTTON),
                     MAKELPARAM(x + dx, y + dy));
    };
    auto shifted = [](RECT r, int dx, int dy) {
        OffsetRect(&r, dx, dy);
        return r;
    };
    // The right button and the left one with Shift, then the left one alone
    // by another distance: the messages are handled in turn, so the group
    // reaches the left drag's place only if the two before moved nothing.
    drag(MK_RBUTTON, 30, 20);
    drag(MK_LBUTTON | MK_SHIFT, 30, 20);
    PostMessageA(Bar(), WM_KEYUP, VK_ESCAPE, 0); // closes a menu the right button may have opened
    drag(MK_LBUTTON, 40, 25);
    EXPECT_TRUE(WaitFor([&] { return SameRect(RectOf(Bar()), shifted(bar0, 40, 25)); }))
        << Show(RectOf(Bar()));
    EXPECT_TRUE(WaitRects(shifted(a0, 40, 25), shifted(b0, 40, 25)));
    Menu(ids::ExitItem);
    ASSERT_TRUE(Exited());
    EXPECT_EQ(IniInt("Pos", "Left"), Left + 40);
    EXPECT_EQ(IniInt("Pos", "Top"), Top + 25);
    EXPECT_EQ(IniInt("Pos", "Bottom"), Bottom + 25);
}

// Arrange and adjust takes the group's outer edges from where window B was moved.
TEST_F(WingbarRun, ArrangeAfterWindowBWasMoved) {
    StartArranged({});
    MoveWindow(WinB(), 300, 400, 500, 300, TRUE); // right 800, bottom 700
    ASSERT_TRUE(WaitFor([&] { return RectOf(WinB()).right == 800; }));
    Press(ids::ArrangeButton);
    const int mid = AreaTop + (700 - AreaTop) / 2;
    EXPECT_TRUE(WaitRects({Left, AreaTop, 800, mid}, {Left, mid, 800, 700}))
        << Show(RectOf(WinA())) << " " << Show(RectOf(WinB()));
    EXPECT_TRUE(WaitFor([&] { return RectOf(Bar()).right == 800; })) << Show(RectOf(Bar()));
}

// Maximised, the group fills the work area of the bar's monitor, less a strip
// at the bottom for a taskbar that hides itself when the work area is the whole
// monitor (as on Xvfb). Run inside Wine's virtual desktop as well, whose work
// area is short of its taskbar at the bottom.
TEST_F(WingbarRun, MaximiseRestoreAndExitWhileMaximised) {
    StartArranged({});
    const RECT a0 = RectOf(WinA()), b0 = RectOf(WinB());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(Bar(), MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    const int strip = SameRect(work, monitor.rcMonitor) ? 28 : 0;
    Press(ids::MaximizeButton);
    EXPECT_TRUE(WaitFor([&] {
        return SameRect(RectOf(Bar()), RECT{work.left, work.top, work.right, work.top + BarHeight});
    })) << Show(RectOf(Bar()));
    const int top = work.top + BarHeight, below = work.bottom - top - strip;
    EXPECT_TRUE(WaitRects({work.left, top, work.right, top + below / 2},
                          {work.left, top + below / 2, work.right, top + below}))
        << Show(RectOf(WinA())) << " " << Show(RectOf(WinB()));
    std::printf("[ measured ] monitor %s, work area %s: bar %s, A %s, B %s\n",
                Show(monitor.rcMonitor).c_str(), Show(work).c_str(), Show(RectOf(Bar())).c_str(),
                Show(RectOf(WinA())).c_str(), Show(RectOf(WinB())).c_str());
    EXPECT_TRUE(IsWindowVisible(Control(ids::RestoreButton)));
    EXPECT_FALSE(IsWindowVisible(Control(ids::MaximizeButton)));
    Press(ids::RestoreButton);
    EXPECT_TRUE(WaitRects(a0, b0));
    EXPECT_TRUE(WaitFor([&] {
        return SameRect(RectOf(Bar()), RECT{Left, Top, Right, Top + BarHeight});
    })) << Show(RectOf(Bar()));
    // Maximised again, then closed: the file keeps the normal geometry.
    Press(ids::MaximizeButton);
    ASSERT_TRUE(WaitFor([&] { return RectOf(Bar()).left == 0; }));
    Menu(ids::ExitItem);
    ASSERT_TRUE(Exited());
    EXPECT_EQ(IniInt("Pos", "Left"), Left);
    EXPECT_EQ(IniInt("Pos", "Top"), Top);
    EXPECT_EQ(IniInt("Pos", "Right"), Right);
    EXPECT_EQ(IniInt("Pos", "Bottom"), Bottom);
    EXPECT_EQ(IniInt("Pos", "Height"), BarHeight);
}

// Minimised with and without the tray: the whole group hidden; with the tray
// the taskbar button goes too. Each comes back its own way.
TEST_F(WingbarRun, MinimiseWithAndWithoutTray) {
    for (int tray : {0, 1}) {
        SCOPED_TRACE(tray);
        TSettings s;
        s.tray = tray;
        StartArranged(s);
        const RECT a0 = RectOf(WinA());
        Press(ids::MinimizeButton);
        EXPECT_TRUE(WaitFor([&] {
            return !IsWindowVisible(Bar()) && !IsWindowVisible(WinA()) && !IsWindowVisible(WinB());
        }));
        if (tray == 0) {
            EXPECT_TRUE(WaitFor([&] { return IsIconic(App()) && IsWindowVisible(App()); }));
            PostMessageA(App(), WM_SYSCOMMAND, SC_RESTORE, 0); // the taskbar button
        } else {
            EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(App()); }));
            Menu(ids::RestoreItem); // from the tray icon's menu
        }
        EXPECT_TRUE(WaitFor([&] {
            return IsWindowVisible(Bar()) && IsWindowVisible(WinA()) && IsWindowVisible(WinB()) &&
                   SameRect(RectOf(WinA()), a0);
        }));
        Menu(ids::ExitItem);
        ASSERT_TRUE(Exited());
        TearDown();
        pi = {};
        SetUp();
    }
}

TEST_F(WingbarRun, MinimisedAndMaximisedStarts) {
    WriteSettings({});
    ASSERT_TRUE(Start(SW_SHOWMINNOACTIVE));
    ASSERT_TRUE(WaitFor([&] { return WinA() && WinB(); }, 20000));
    EXPECT_TRUE(WaitFor([&] {
        return !IsWindowVisible(Bar()) && !IsWindowVisible(WinA()) && !IsWindowVisible(WinB());
    })) << IsWindowVisible(Bar())
        << IsWindowVisible(WinA()) << IsWindowVisible(WinB());
    Menu(ids::ExitItem);
    ASSERT_TRUE(Exited());
    TearDown();
    pi = {};
    SetUp();

    WriteSettings({});
    ASSERT_TRUE(Start(SW_SHOWMAXIMIZED));
    const int sw = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_TRUE(WaitFor(
        [&] {
            return WinA() && IsWindowVisible(Bar()) &&
                   SameRect(RectOf(Bar()), RECT{0, 0, sw, BarHeight});
        },
        20000))
        << Show(RectOf(Bar()));
}

// --- the end

std::vector<std::string> LogLines(const std::string& path) {
    return Lines(ReadAll(path));
}

TEST_F(WingbarRun, CloseLaysEachWindowOverTheGroupThenClosesIt) {
    StartArranged({});
    Press(ids::OnlyAButton);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(WinB()); }));
    Press(ids::ExitButton);
    ASSERT_TRUE(Exited());
    const std::string group = "place " + std::to_string(Left) + " " + std::to_string(Top) + " " +
                              std::to_string(Right) + " " + std::to_string(Bottom);
    for (const std::string& log : {logA, logB}) {
        SCOPED_TRACE(log);
        const auto lines = LogLines(log);
        const auto close = std::find(lines.begin(), lines.end(), "close");
        ASSERT_NE(close, lines.end());
        ASSERT_NE(close, lines.begin());
        EXPECT_EQ(*(close - 1), group);
        EXPECT_EQ(lines.front().rfind("start ", 0), 0u);
    }
    EXPECT_TRUE(WaitFor([&] { return !WinA() && !WinB(); }));
    EXPECT_EQ(IniInt("Mode", "Winnum"), 0);
    EXPECT_EQ(IniInt("Pos", "Left"), Left);
    EXPECT_EQ(IniInt("Pos", "Bottom"), Bottom);
}

// Window A's program never shows a window: the close command (here as the
// tray icon's menu gives it) ends the wait and the program.
TEST_F(WingbarRun, CloseWhileWindowANeverComes) {
    TSettings s;
    s.aExtra = " --hidden";
    s.tray = 1;
    WriteSettings(s);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return ReadAll(logA).find("start ") != std::string::npos; }));
    // Its hidden window made, so that the helper is found and closed at the end.
    ASSERT_TRUE(WaitFor([&] { return WinA() != nullptr; }));
    EXPECT_TRUE(IsWindowVisible(Bar())) << "the bar shows while it waits, with its exit button";
    Menu(ids::ExitItem);
    ASSERT_TRUE(Exited());
    EXPECT_EQ(ReadAll(logB), ""); // window B's program was never started
    EXPECT_EQ(IniInt("Pos", "Left"), Left);
    EXPECT_EQ(IniInt("Mode", "Tray"), 1);
}

namespace {
BOOL CALLBACK CollectFileManagers(HWND w, LPARAM list) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpA(cls, "ExplorerWClass") == 0 && IsWindowVisible(w))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
    return TRUE;
}
std::vector<HWND> FileManagers() {
    std::vector<HWND> found;
    EnumWindows(CollectFileManagers, reinterpret_cast<LPARAM>(&found));
    return found;
}
} // namespace

// A first start with no settings file: both windows are Wine's file manager,
// bound by their class, laid out under the bar, and closed at exit.
TEST_F(WingbarRun, FirstStartBindsTwoFileManagerWindows) {
    const std::vector<HWND> before = FileManagers();
    ASSERT_TRUE(Start());
    std::vector<HWND> fresh;
    ASSERT_TRUE(WaitFor(
        [&] {
            fresh.clear();
            for (HWND w : FileManagers())
                if (std::find(before.begin(), before.end(), w) == before.end())
                    fresh.push_back(w);
            return fresh.size() == 2 && IsWindowVisible(Bar());
        },
        30000));
    const HWND first = fresh[0], second = fresh[1];
    // One window right under the bar, the other beside or below it.
    auto laidOut = [&](HWND upper, HWND other) {
        const RECT bar = RectOf(Bar()), a = RectOf(upper), b = RectOf(other);
        return a.top == bar.bottom && a.left == bar.left &&
               ((b.top == a.bottom && b.left == a.left) || (b.left == a.right && b.top == a.top));
    };
    ASSERT_TRUE(WaitFor([&] { return laidOut(first, second) || laidOut(second, first); }))
        << Show(RectOf(Bar())) << " / " << Show(RectOf(first)) << " / " << Show(RectOf(second));
    Menu(ids::ExitItem);
    ASSERT_TRUE(Exited());
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(first) && !IsWindow(second); }));
}

// A launcher entry starts its program with its arguments, in its folder.
TEST_F(WingbarRun, LauncherEntryStartsItsProgram) {
    TSettings s;
    const std::string log = dir.File("entry.log");
    std::string helper = WinePath(TESTWIN_EXE);
    std::string folder = helper.substr(0, helper.rfind('\\') + 1);
    s.more = "[Pop0]\r\nAppMode0=0\r\nAppName0=電卓\r\nAppPath0=calc.exe\r\nAppMode1=0\r\nAppName1="
             "Helper\r\nAppPath1=" +
             helper + " --log=" + log + " --hidden entry & \"quoted\"\r\n";
    StartArranged(s);
    Menu(2); // the second main entry
    ASSERT_TRUE(WaitFor([&] { return !ReadAll(log).empty(); }));
    const std::string line = LogLines(log).front();
    EXPECT_EQ(line.substr(0, 6 + folder.size() - 1), "start " + folder.substr(0, folder.size() - 1))
        << line;
    EXPECT_NE(line.find("--hidden entry & \"quoted\""), std::string::npos) << line;
    // The helper logs its start before its (hidden) window exists: wait for the
    // window, so that the helper ends with the test.
    HWND entry = nullptr;
    const std::string entryCaption = "entry & \"quoted\"";
    EXPECT_TRUE(
        WaitFor([&] { return (entry = FindTop(0, "WingbarTestWin", entryCaption)) != nullptr; }));
    if (entry) {
        PostMessageA(entry, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitFor([&] { return !FindTop(0, "WingbarTestWin", entryCaption); }));
    }
}

// A program dropped on the bar from names the code page cannot hold starts in
// its own folder. (A program over MAX_PATH characters is given to the shell by
// its short name; Wine 8's program search garbles that name in the bar's
// process, so that case is left to the other ways in.)
TEST_F(WingbarRun, DroppedProgramsOutsideTheCodePageStart) {
    const std::wstring recorder = WideOf(WinePath(ARGS_RECORDER_EXE));
    for (const TOutsideName& name : OutsideNames()) {
        SCOPED_TRACE(name.what);
        if (name.relative.size() >= MAX_PATH)
            continue;
        std::wstring relative = name.relative;
        relative.replace(relative.size() - 4, 4, L".exe");
        const std::wstring program = WriteOutside(dir, relative, "");
        ASSERT_TRUE(CopyFileW(recorder.c_str(), (L"\\\\?\\" + program).c_str(), FALSE));
        // A fresh bar for each: under Wine a bar shown again after a drop
        // minimised it takes no more drops from X.
        StartArranged({});
        ASSERT_TRUE(XdndDrop(dir, Bar(), program));
        // It started in its folder.
        const std::wstring records =
            L"\\\\?\\" + program.substr(0, program.rfind(L'\\') + 1) + L"*.args";
        EXPECT_TRUE(WaitFor([&] {
            WIN32_FIND_DATAW found;
            const HANDLE h = FindFirstFileW(records.c_str(), &found);
            if (h != INVALID_HANDLE_VALUE)
                FindClose(h);
            return h != INVALID_HANDLE_VALUE;
        }));
        TearDown();
        pi = {};
        SetUp();
    }
}

// A copy of the program in a folder named outside the code page reads the
// settings file beside it, and a settings file in such a folder is read when
// named on the command line; each is written back where it is at exit. (Wine 8
// starts no program whose path is MAX_PATH characters or more; the file
// layer's test takes that path.)
TEST_F(WingbarRun, SettingsFilesInFoldersOutsideTheCodePage) {
    for (const TOutsideName& name : OutsideNames()) {
        SCOPED_TRACE(name.what);
        if (name.relative.size() >= MAX_PATH)
            continue;
        const std::wstring folder = name.relative.substr(0, name.relative.size() - 4);
        WriteSettings({});
        const std::string settings = ReadAll(ini);
        ASSERT_TRUE(DeleteFileA(ini.c_str()));
        const std::wstring beside = WriteOutside(dir, folder + L"\\Wingbar.INI", settings);
        const std::wstring named = WriteOutside(dir, folder + L"\\set \U0001F600.Ini", settings);
        const std::wstring copy = beside.substr(0, beside.rfind(L'\\')) + L"\\Wingbar.exe";
        ASSERT_TRUE(CopyFileW(WideOf(exe).c_str(), copy.c_str(), FALSE));
        const struct {
            const char* way;
            std::wstring commandLine, settingsFile;
        } ways[] = {
            {"beside the program", L"\"" + copy + L"\"", beside},
            {"named on the command line", L"\"" + WideOf(exe) + L"\" \"" + named + L"\"", named},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.way);
            ASSERT_TRUE(StartProgramIn(dir.Path(), way.commandLine, -1, pi));
            // Windows A and B are known only from the file.
            ASSERT_TRUE(WaitFor([&] { return WinA() && WinB() && IsWindowVisible(Bar()); }, 20000));
            Menu(ids::ExitItem);
            ASSERT_TRUE(Exited());
            const std::string written = ReadAll(way.settingsFile);
            EXPECT_NE(written.find("[Pop0]\r\n"), std::string::npos) << written;
            EXPECT_NE(written.find("AKey=" + captionA + "\r\n"), std::string::npos);
            EXPECT_EQ(GetFileAttributesA(ini.c_str()), INVALID_FILE_ATTRIBUTES);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
            pi = {};
        }
        TearDown();
        SetUp();
    }
}

} // namespace

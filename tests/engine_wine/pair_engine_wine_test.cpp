// The engine against other programs' windows: the test helper started through
// the shell, found by caption, laid out and closed.
#include "engine/pair_engine.h"
#include "tests/support/win32_desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HelperWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        token = "wb" + std::to_string(GetCurrentProcessId()) + "x" + std::to_string(++serial);
        shared.Inet = 1;
        shared.ExplorerExe = "explorer.exe";
        shared.ExplorerKey = "ｴｸｽﾌﾟﾛｰﾗ";
    }
    void TearDown() override {
        TWin32Driver::OnApp = nullptr;
        // Close every helper this test started, refusing ones included.
        for (const std::string& caption : started)
            if (HWND w = FindHelper(caption))
                PostMessageA(w, WM_CLOSE, 0, 0);
        EXPECT_TRUE(PumpUntil([&] {
            for (const std::string& caption : started)
                if (FindHelper(caption))
                    return false;
            return true;
        }));
    }

    // Starts the helper through the shell, as the launcher starts programs.
    void Start(const std::string& options, const std::string& caption) {
        started.push_back(caption);
        engine.RunCommand("\"" + TestWinPath() + "\" " + options + " " + caption,
                          SW_SHOWNOACTIVATE);
    }
    // Waits until the helper's window exists (and is shown, unless told not to).
    HWND WaitFor(const std::string& caption, bool shown = true) {
        HWND found = nullptr;
        PumpUntil([&] {
            found = FindHelper(caption);
            return found && (!shown || IsWindowVisible(found));
        });
        return found;
    }
    HWND StartAndWait(const std::string& options, const std::string& caption) {
        Start(options, caption);
        return WaitFor(caption);
    }
    void OpenBar() { set.BarSlot.Handle = desk.Open("Wingbar bar " + token); }

    std::string token;
    std::vector<std::string> started;
    TWin32Driver desk;
    TWin32WindowSystem sys;
    TShared shared;
    TWinSet& set = shared.WinSet;
    TPairEngine engine{sys, shared};
};

TEST_F(HelperWindows, LaunchedWindowsAreBoundAndArrangedWindowsOpenedBeforeTheBarAreNot) {
    const HWND early = StartAndWait("", token + " A early");
    ASSERT_NE(early, nullptr);
    OpenBar();

    const std::string path = TestWinPath();
    shared.AFile = path + " " + token + " A";
    shared.AKey = token + " A";
    shared.BFile = path + " --delay=300 " + token + " B";
    shared.BKey = token + " B";
    started = {token + " A early", token + " A", token + " B"};
    set.AppA = 1, set.AppB = 2;
    set.RunPhase = PhaseAwaiting;

    engine.LaunchApp(0);
    ASSERT_TRUE(engine.AwaitWindow(1, set, {5, 20000}));
    EXPECT_NE(set.SlotA.Handle, FromHwnd(early));
    EXPECT_EQ(sys.Caption(set.SlotA.Handle), token + " A");
    DWORD pid = 0;
    GetWindowThreadProcessId(ToHwnd(set.SlotA.Handle), &pid);
    EXPECT_NE(pid, GetCurrentProcessId());

    sys.Activate(set.BarSlot.Handle);
    engine.WaitTicks(200);
    engine.LaunchApp(1);
    ASSERT_TRUE(engine.AwaitWindow(2, set, {5, 20000}));
    EXPECT_EQ(sys.Caption(set.SlotB.Handle), token + " B");
    EXPECT_EQ(set.RunPhase, PhaseAwaiting);

    // Laid out side by side under a bar at (50, 40), 600 wide, 30 high.
    set.BarSlot.Left = 50, set.BarSlot.Top = 40, set.BarSlot.Right = 650, set.BarSlot.Bottom = 70;
    set.GroupRight = 650, set.GroupBottom = 570;
    set.Split = 40, set.Style = 1, set.WinNum = 2;
    engine.ArrangeWindows(set);
    PumpIdle();
    EXPECT_EQ(sys.WindowRect(set.BarSlot.Handle), (TRect{50, 40, 650, 70}));
    EXPECT_EQ(sys.WindowRect(set.SlotA.Handle), (TRect{50, 70, 290, 570}));
    EXPECT_EQ(sys.WindowRect(set.SlotB.Handle), (TRect{290, 70, 650, 570}));
}

TEST_F(HelperWindows, KeywordRulesOnRealCaptions) {
    OpenBar();
    // The browser window lies lower, nearer the bar; the full-width one above it.
    const HWND browser = StartAndWait("", "ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ - " + token);
    const HWND full = StartAndWait("", "エクスプローラ - " + token);
    ASSERT_TRUE(browser && full);
    std::string upper = token;
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);

    struct Row {
        std::string key;
        int inet;
        HWND bound;
    } rows[] = {
        {token, 1, full},    // the browser is skipped
        {token, 0, browser}, // nearest first once browsers are allowed
        {upper, 0, nullptr}, // case-sensitive
        {"ｲﾝﾀｰﾈｯﾄ", 1, nullptr},
        {"ｴｸｽﾌﾟﾛｰﾗ", 1, full},   // the full-width spelling counts for this keyword
        {"ｴｸｽﾌﾟﾛｰ", 1, nullptr}, // and only for this keyword
        {"", 0, nullptr},        // an empty keyword never matches
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key + " Inet=" + std::to_string(r.inet));
        shared.CurKeyA = r.key;
        shared.Inet = r.inet;
        set.SlotA.Handle = 0;
        engine.FindAppWindows(1, set);
        EXPECT_EQ(set.SlotA.Handle, FromHwnd(r.bound));
    }
}

TEST_F(HelperWindows, ModeZeroOwnedAndHiddenWindows) {
    OpenBar();
    // From the bar upward: the hidden window, the owner, its owned window, B.
    Start("--hidden", token + " A hidden");
    ASSERT_NE(WaitFor(token + " A hidden", false), nullptr);
    const HWND both = StartAndWait("--owned", token + " A B");
    const HWND onlyB = StartAndWait("", token + " B");
    ASSERT_TRUE(both && onlyB);

    // Both windows of the owned pair carry the caption; only the owner is eligible.
    shared.CurKeyA = token + " A";
    shared.CurKeyB = token + " B";
    engine.FindAppWindows(0, set);
    EXPECT_EQ(set.SlotA.Handle, FromHwnd(both)) << "matching both keywords, it becomes A";
    EXPECT_EQ(set.SlotB.Handle, FromHwnd(onlyB));
}

TEST_F(HelperWindows, DelayedWindowIsBoundOnceShownAndAMessageCanEndTheWait) {
    OpenBar();
    shared.CurKeyA = token + " late";
    Start("--delay=500", token + " late");
    set.RunPhase = PhaseAwaiting;
    ASSERT_TRUE(engine.AwaitWindow(1, set, {5, 20000}));
    EXPECT_TRUE(IsWindowVisible(ToHwnd(set.SlotA.Handle)));

    shared.CurKeyB = token + " never";
    TWin32Driver::OnApp = [&] { set.RunPhase = PhaseStopWait; };
    PostMessageA(ToHwnd(set.BarSlot.Handle), WM_APP, 0, 0);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(engine.AwaitWindow(2, set, {5, 20000}));
    EXPECT_EQ(set.RunPhase, PhaseRunning);
    EXPECT_LT(GetTickCount() - start, 10000u);
}

TEST_F(HelperWindows, HelperHonoursOrRefusesTheCloseCommand) {
    const HWND plain = StartAndWait("", token + " plain");
    const HWND stubborn = StartAndWait("--refuse-close", token + " stubborn");
    ASSERT_TRUE(plain && stubborn);
    sys.SendSysCommand(FromHwnd(plain), TSysCommand::Close);
    sys.SendSysCommand(FromHwnd(stubborn), TSysCommand::Close);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(plain); }));
    PumpIdle();
    EXPECT_TRUE(IsWindow(stubborn));
}

} // namespace

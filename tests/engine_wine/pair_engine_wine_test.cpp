// The engine against other programs' windows: the test helper started through
// the shell, found by caption, laid out and closed.
#include "common/code_page.h"
#include "engine/pair_engine.h"
#include "tests/support/win32_desktop.h"

#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HelperWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        token = "wb" + std::to_string(GetCurrentProcessId()) + "x" + std::to_string(++serial);
        shared.Inet = TBrowserWindows::Skipped;
        shared.ExplorerExe = u"explorer.exe";
        shared.ExplorerKey = u"ｴｸｽﾌﾟﾛｰﾗ";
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
        engine.RunCommand(
            testing_util::Utf16Of("\"" + TestWinPath() + "\" " + options + " " + caption),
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
    // Processes messages until the system has reported each of windows as new
    // and the watch has taken the reports in, as a pass of the finder takes
    // them: a single pass after this sees them all, however late the reports came.
    bool ReportsTakenIn(TWindowWatch& watch, const std::vector<HWND>& windows) {
        if (!watch.Reports.Reporting())
            return true; // every pass lists the whole desktop
        return PumpUntil([&] {
            for (const THandle w : watch.Reports.Take())
                if (std::find(watch.Created.begin(), watch.Created.end(), w) == watch.Created.end())
                    watch.Created.push_back(w);
            for (const HWND w : windows)
                if (std::find(watch.Created.begin(), watch.Created.end(), FromHwnd(w)) ==
                    watch.Created.end())
                    return false;
            return true;
        });
    }

    std::string token;
    std::vector<std::string> started;
    TWin32Driver desk;
    TWin32WindowSystem sys;
    TBarState shared;
    TWinSet& set = shared.WinSet;
    TPairEngine engine{sys, shared};
};

TEST_F(HelperWindows, LaunchedWindowsAreBoundAndArrangedWindowsOpenedBeforeTheBarAreNot) {
    const HWND early = StartAndWait("", token + " A early");
    ASSERT_NE(early, nullptr);
    OpenBar();

    const std::string path = TestWinPath();
    shared.AFile = testing_util::Utf16Of(path + " " + token + " A");
    shared.AKey = codepage::Utf16FromAnsi(token + " A");
    shared.BFile = testing_util::Utf16Of(path + " --delay=300 " + token + " B");
    shared.BKey = codepage::Utf16FromAnsi(token + " B");
    started = {token + " A early", token + " A", token + " B"};
    set.AppA = TWindowProgram::UserProgram1, set.AppB = TWindowProgram::UserProgram2;
    set.RunPhase = TRunPhase::Awaiting;

    ASSERT_EQ(engine.LaunchAndAwait(TWindowId::A, set, {5, testing_util::GuardMs}),
              TWaitEnd::Bound);
    EXPECT_NE(set.SlotA.Handle, FromHwnd(early));
    EXPECT_EQ(sys.Caption(set.SlotA.Handle), codepage::Utf16FromAnsi(token + " A"));
    DWORD pid = 0;
    GetWindowThreadProcessId(ToHwnd(set.SlotA.Handle), &pid);
    EXPECT_NE(pid, GetCurrentProcessId());

    sys.Activate(set.BarSlot.Handle);
    engine.WaitTicks(200);
    ASSERT_EQ(engine.LaunchAndAwait(TWindowId::B, set, {5, testing_util::GuardMs}),
              TWaitEnd::Bound);
    EXPECT_EQ(sys.Caption(set.SlotB.Handle), codepage::Utf16FromAnsi(token + " B"));
    EXPECT_EQ(set.RunPhase, TRunPhase::Awaiting);

    // Laid out side by side under a bar at (50, 40), 600 wide, 30 high.
    set.BarSlot.Left = 50, set.BarSlot.Top = 40, set.BarSlot.Right = 650, set.BarSlot.Bottom = 70;
    set.GroupRight = 650, set.GroupBottom = 570;
    set.Split = 40, set.Style = TLayoutStyle::SideBySide, set.WinNum = TWindowChoice::Both;
    engine.ArrangeWindows(set);
    PumpIdle();
    EXPECT_EQ(sys.WindowRect(set.BarSlot.Handle), (TRect{50, 40, 650, 70}));
    EXPECT_EQ(sys.WindowRect(set.SlotA.Handle), (TRect{50, 70, 290, 570}));
    EXPECT_EQ(sys.WindowRect(set.SlotB.Handle), (TRect{290, 70, 650, 570}));
}

TEST_F(HelperWindows, KeywordRulesOnRealCaptions) {
    OpenBar();
    TWindowWatch watch = engine.WatchFromNow();
    set.AppA = TWindowProgram::UserProgram1;
    // The browser window came first, the full-width one after it.
    const HWND browser = StartAndWait("", "ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ - " + token);
    const HWND full = StartAndWait("", "エクスプローラ - " + token);
    ASSERT_TRUE(browser && full);
    ASSERT_TRUE(ReportsTakenIn(watch, {browser, full}));
    std::string upper = token;
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);

    constexpr TBrowserWindows Skip = TBrowserWindows::Skipped, Bind = TBrowserWindows::Bound;
    struct Row {
        std::string key;
        TBrowserWindows inet;
        HWND bound;
    } rows[] = {
        {token, Skip, full},    // the browser is skipped
        {token, Bind, browser}, // oldest first once browsers are allowed
        {upper, Bind, nullptr}, // case-sensitive
        {"ｲﾝﾀｰﾈｯﾄ", Skip, nullptr},
        {"ｴｸｽﾌﾟﾛｰﾗ", Skip, full},   // the full-width spelling counts for this keyword
        {"ｴｸｽﾌﾟﾛｰ", Skip, nullptr}, // and only for this keyword
        {"", Bind, nullptr},        // an empty keyword never matches
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key + " Inet=" + std::to_string(static_cast<int>(r.inet)));
        shared.CurKeyA = codepage::Utf16FromAnsi(r.key);
        shared.Inet = r.inet;
        set.SlotA.Handle = 0;
        // Each row is a search of its own: no window is put off by an earlier row's look.
        for (auto& note : watch.Notes)
            note.second.LookAgainMs = 0;
        engine.FindAppWindows(TSought::OnlyA, set, watch);
        EXPECT_EQ(set.SlotA.Handle, FromHwnd(r.bound));
    }
}

TEST_F(HelperWindows, ModeZeroOwnedAndHiddenWindows) {
    OpenBar();
    TWindowWatch watch = engine.WatchFromNow();
    // In the order they came: the hidden window, the owner, its owned window, B.
    Start("--hidden", token + " A hidden");
    const HWND hidden = WaitFor(token + " A hidden", false);
    ASSERT_NE(hidden, nullptr);
    const HWND both = StartAndWait("--owned", token + " A B");
    const HWND onlyB = StartAndWait("", token + " B");
    ASSERT_TRUE(both && onlyB);
    // The report of a window's creation may still wait in the queue when the
    // window is seen shown; a single pass sees only the reports taken in.
    ASSERT_TRUE(ReportsTakenIn(watch, {hidden, both, onlyB}));

    // Both windows of the owned pair carry the caption; only the owner is eligible.
    shared.CurKeyA = codepage::Utf16FromAnsi(token + " A");
    shared.CurKeyB = codepage::Utf16FromAnsi(token + " B");
    engine.FindAppWindows(TSought::OnlyA, set, watch);
    engine.FindAppWindows(TSought::OnlyB, set, watch);
    EXPECT_EQ(set.SlotA.Handle, FromHwnd(both)) << "matching both keywords, it becomes A";
    EXPECT_EQ(set.SlotB.Handle, FromHwnd(onlyB));
}

TEST_F(HelperWindows, DelayedWindowIsBoundOnceShownAndAMessageCanEndTheWait) {
    OpenBar();
    TWindowWatch watch = engine.WatchFromNow();
    shared.CurKeyA = codepage::Utf16FromAnsi(token + " late");
    Start("--delay=500", token + " late");
    set.RunPhase = TRunPhase::Awaiting;
    ASSERT_EQ(engine.AwaitWindow(TWindowId::A, set, watch, {5, testing_util::GuardMs}),
              TWaitEnd::Bound);
    EXPECT_TRUE(IsWindowVisible(ToHwnd(set.SlotA.Handle)));

    shared.CurKeyB = codepage::Utf16FromAnsi(token + " never");
    TWin32Driver::OnApp = [&] { set.RunPhase = TRunPhase::StopWait; };
    PostMessageA(ToHwnd(set.BarSlot.Handle), WM_APP, 0, 0);
    // Ended by the message, not by its limit (which would end it as TimedOut).
    EXPECT_EQ(engine.AwaitWindow(TWindowId::B, set, watch, {5, 600000}), TWaitEnd::Stopped);
    EXPECT_EQ(set.RunPhase, TRunPhase::Running);
}

TEST_F(HelperWindows, HelperHonoursOrRefusesTheCloseCommand) {
    const HWND plain = StartAndWait("", token + " plain");
    const HWND stubborn = StartAndWait("--refuse-close", token + " stubborn");
    ASSERT_TRUE(plain && stubborn);
    EXPECT_TRUE(sys.AskToClose(FromHwnd(plain), TPairEngine::CloseLimitMs));
    EXPECT_TRUE(sys.AskToClose(FromHwnd(stubborn), TPairEngine::CloseLimitMs)) << "it answers";
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(plain); }));
    PumpIdle();
    EXPECT_TRUE(IsWindow(stubborn));
}

} // namespace

/*
 * Parameterised tests drive one desktop through two sides: desk opens, closes and changes windows,
 * and Sys() or a TPairEngine built on it is what gets checked. Opened handles serve as the
 * identity of a window throughout, and the engine tests put them into the slots of the fixture's
 * shared window set. Tests call desk->Settle() after such changes and before reading most results,
 * so that pending window work is done. Heights turns the top-down window list into distances,
 * which lets tests state stacking without depending on unrelated windows. The WindowSystemContract
 * tests check single operations; the EngineOnDesktop tests then check binding, raising and
 * arranging built on them.
 */
#include "tests/support/window_system_contract.h"

#include "common/code_page.h"

#include "engine/pair_engine.h"

#include <algorithm>
#include <vector>

namespace {

// Position of each window above `from` in the z-order (0 for `from` itself);
// -1 for windows below it or not on the desktop.
std::vector<int> Heights(IWindowSystem& sys, THandle from, const std::vector<THandle>& windows) {
    const std::vector<THandle> all = sys.TopLevelWindows(); // from the top down
    // The caller must pass a listed window: if `from` is missing, this is the end of the list and
    // every listed window counts as above it.
    const auto at = std::find(all.begin(), all.end(), from);
    std::vector<int> out(windows.size(), -1);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The search stops at `from`, so a window further down is not found and keeps -1. With the
        // list {bar, A, B, other} and `from` = other at index 3, bar gets 3, A gets 2 and B gets
        // 1.
        const auto w = std::find(all.begin(), at, windows[i]);
        // The searched range excludes `from`, so its own height of 0 needs this separate test.
        if (windows[i] == from)
            out[i] = 0;
        else if (w != at)
            out[i] = static_cast<int>(at - w);
    }
    return out;
}

} // namespace

TEST_P(WindowSystemContract, LaterWindowsLieAboveEarlierOnes) {
    const THandle older = desk->Open("Contract older");
    const THandle newer = desk->Open("Contract newer");
    desk->Settle();
    const auto h = Heights(Sys(), older, {older, newer});
    EXPECT_EQ(h[0], 0);
    EXPECT_GT(h[1], 0) << "the newer window must be met walking up from the older one";
    // Seen from the newer window the older one is below, which Heights gives as -1, not as a
    // negative distance.
    EXPECT_EQ(Heights(Sys(), newer, {older})[0], -1);
}

TEST_P(WindowSystemContract, TopLevelWindowsCreatedWhileReportsRunAreReportedInOrder) {
    const THandle before = desk->Open("Contract before the reports");
    desk->Settle();
    // Reports begin only here, so the window opened just above must stay out of the list although
    // it still exists.
    ASSERT_TRUE(Sys().StartNewWindowReports());
    const THandle shown = desk->Open("Contract reported");
    const THandle hidden = desk->Open("Contract reported hidden", false);
    const THandle owned = desk->Open("Contract reported owned", true, shown);
    desk->Settle();
    // Other windows the system makes meanwhile may be among them.
    const std::vector<THandle> got = Sys().TakeNewWindows();
    const auto at = [&](THandle w) { return std::find(got.begin(), got.end(), w); };
    EXPECT_EQ(at(before), got.end());
    // These stop the test when a window is missing. Otherwise an end iterator would compare as
    // later than any found one, and a missing `owned` would pass the order check below.
    ASSERT_NE(at(shown), got.end());
    ASSERT_NE(at(hidden), got.end());
    ASSERT_NE(at(owned), got.end());
    EXPECT_LT(at(shown), at(hidden));
    EXPECT_LT(at(hidden), at(owned));
    EXPECT_TRUE(Sys().TakeNewWindows().empty()) << "each window is told of once";
    Sys().StopNewWindowReports();
    // Opened after the stop, this window must not turn up in a later take.
    desk->Open("Contract after the reports");
    desk->Settle();
    EXPECT_TRUE(Sys().TakeNewWindows().empty());
}

TEST_P(WindowSystemContract, ClassNamesOfTheListedWindows) {
    const THandle w = desk->Open("Contract classed");
    desk->Settle();
    const std::vector<THandle> all = Sys().TopLevelWindows();
    // Exactly one entry is required: a listing that repeats a window would fail here, and so would
    // one that omits it.
    EXPECT_EQ(std::count(all.begin(), all.end(), w), 1);
    EXPECT_EQ(Sys().ClassName(w), desk->ClassOfOpened());
    EXPECT_EQ(Sys().ClassName(0), "");
}

TEST_P(WindowSystemContract, CaptionsAreReadWholeAsUtf16) {
    const std::string japanese = "窓Ａ ｴｸｽﾌﾟﾛｰﾗ - 表示";
    // 300 characters with a distinct start and end: both replacements keep the length, so a read
    // cut short at, say, 256 would lose "tail" and fail the comparison.
    std::string longCaption(300, 'x');
    longCaption.replace(0, 6, "Long: ");
    longCaption.replace(longCaption.size() - 4, 4, "tail");
    const THandle a = desk->Open(japanese);
    const THandle b = desk->Open(longCaption);
    const THandle hidden = desk->Open("Hidden caption", false);
    EXPECT_EQ(Sys().Caption(a), codepage::Utf16FromAnsi(japanese));
    EXPECT_EQ(Sys().Caption(b), codepage::Utf16FromAnsi(longCaption));
    EXPECT_EQ(Sys().Caption(hidden), u"Hidden caption");
    EXPECT_EQ(Sys().Caption(0), u"");
}

TEST_P(WindowSystemContract, StateQueries) {
    const THandle plain = desk->Open("Contract plain");
    const THandle owned = desk->Open("Contract owned", true, plain);
    const THandle hidden = desk->Open("Contract hidden", false);
    const THandle mini = desk->Open("Contract minimised");
    const THandle maxi = desk->Open("Contract maximised");
    const THandle gone = desk->Open("Contract closed");
    desk->Minimize(mini);
    desk->Maximize(maxi);
    desk->Close(gone);
    desk->Settle();

    // Each row gives the full set of answers for one window. A minimised window still counts as
    // visible, while a closed handle and 0 answer false to every query instead of failing.
    struct Row {
        const char* name;
        THandle w;
        bool owned, visible, minimized, maximized, exists;
    } rows[] = {
        {"plain", plain, false, true, false, false, true},
        {"owned", owned, true, true, false, false, true},
        {"hidden", hidden, false, false, false, false, true},
        {"minimised", mini, false, true, true, false, true},
        {"maximised", maxi, false, true, false, true, true},
        {"closed", gone, false, false, false, false, false},
        {"none", 0, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Sys().HasParentOrOwner(r.w), r.owned);
        EXPECT_EQ(Sys().IsVisible(r.w), r.visible);
        EXPECT_EQ(Sys().IsMinimized(r.w), r.minimized);
        EXPECT_EQ(Sys().IsMaximized(r.w), r.maximized);
        EXPECT_EQ(Sys().Exists(r.w), r.exists);
    }
}

TEST_P(WindowSystemContract, MoveHideAndRestore) {
    const THandle w = desk->Open("Contract mover");
    // Move takes position and size, but WindowRect gives edges: 120 + 400 = 520 and 80 + 300 =
    // 380.
    Sys().Move(w, 120, 80, 400, 300);
    desk->Settle();
    EXPECT_EQ(Sys().WindowRect(w), (TRect{120, 80, 520, 380}));

    Sys().Show(w, ShowHide);
    desk->Settle();
    EXPECT_FALSE(Sys().IsVisible(w));

    Sys().Show(w, ShowRestore);
    desk->Settle();
    EXPECT_TRUE(Sys().IsVisible(w));

    desk->Minimize(w);
    desk->Settle();
    // Without a window that is really minimised, the restore below would prove nothing.
    ASSERT_TRUE(Sys().IsMinimized(w));
    Sys().Show(w, ShowRestore);
    desk->Settle();
    EXPECT_FALSE(Sys().IsMinimized(w));
    EXPECT_TRUE(Sys().IsVisible(w));
    // Restoring must bring back the place set by Move before the window was hidden and minimised.
    EXPECT_EQ(Sys().WindowRect(w), (TRect{120, 80, 520, 380}));
}

// Moves in one batch: each window's pending place is read back before the
// batch ends, and every place holds after it.
TEST_P(WindowSystemContract, MovesInOneBatch) {
    const THandle first = desk->Open("Contract batch 1");
    const THandle second = desk->Open("Contract batch 2");
    Sys().BeginMoveBatch();
    Sys().Move(first, 100, 60, 300, 200);
    Sys().Move(second, 100, 260, 300, 200);
    Sys().Move(first, 110, 60, 300, 200); // a second move of one window in the batch
    // The later move of the same window wins, even while the batch is open: left 110, right 110 +
    // 300 = 410, bottom 60 + 200 = 260.
    EXPECT_EQ(Sys().WindowRect(first), (TRect{110, 60, 410, 260}));
    Sys().EndMoveBatch();
    desk->Settle();
    EXPECT_EQ(Sys().WindowRect(first), (TRect{110, 60, 410, 260}));
    EXPECT_EQ(Sys().WindowRect(second), (TRect{100, 260, 400, 460}));
}

TEST_P(WindowSystemContract, AskToCloseClosesAWindowThatAnswers) {
    const THandle w = desk->Open("Contract closing");
    EXPECT_TRUE(Sys().AskToClose(w, 5000));
    desk->Settle();
    EXPECT_FALSE(Sys().Exists(w));
    EXPECT_FALSE(Sys().AskToClose(0, 5000)) << "no window answers";
}

TEST_P(WindowSystemContract, TopMostOnAndOffLeavesWindowOnTopOfNormalBand) {
    const THandle low = desk->Open("Contract low");
    const THandle high = desk->Open("Contract high");
    Sys().SetTopMostFlag(low, true);
    desk->Settle();
    EXPECT_TRUE(desk->IsTopMost(low));
    // Clearing the flag must not drop the window back to its old place: low was opened first, yet
    // stays above high. Switching the flag on and off thus raises a window without keeping it
    // topmost.
    Sys().SetTopMostFlag(low, false);
    desk->Settle();
    EXPECT_FALSE(desk->IsTopMost(low));
    EXPECT_GT(Heights(Sys(), high, {low})[0], 0) << "low must now lie above high";
}

// Shared edges count as inside, so a work area equal to the whole monitor passes. An inner
// rectangle without width or height fails wherever it lies.
static bool Inside(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom && inner.Left < inner.Right && inner.Top < inner.Bottom;
}

TEST_P(WindowSystemContract, MonitorsWorkAreasAndFrameMargins) {
    const THandle w = desk->Open("Contract monitors");
    Sys().Move(w, 120, 80, 400, 300);
    desk->Settle();
    TMonitor ofWindow;
    ASSERT_TRUE(Sys().MonitorOfWindow(w, ofWindow));
    EXPECT_TRUE(Inside(ofWindow.WorkArea, ofWindow.Bounds));
    EXPECT_TRUE(Inside({120, 80, 520, 380}, ofWindow.Bounds));

    TMonitor ofRect;
    bool onAMonitor = false;
    ASSERT_TRUE(Sys().MonitorOfRect({120, 80, 520, 380}, ofRect, onAMonitor));
    EXPECT_TRUE(onAMonitor);
    // Asking by window and asking by the same rectangle must lead to the same monitor.
    EXPECT_EQ(ofRect, ofWindow);
    // Far from every monitor: the nearest one is given, and said to be apart.
    TMonitor nearest;
    // The call still succeeds here; only the flag tells that the rectangle touches no monitor, so
    // callers must look at both.
    ASSERT_TRUE(Sys().MonitorOfRect({-30000, -30000, -29000, -29000}, nearest, onAMonitor));
    EXPECT_FALSE(onAMonitor);
    EXPECT_TRUE(Inside(nearest.WorkArea, nearest.Bounds));
    EXPECT_FALSE(Sys().MonitorOfWindow(0, nearest));

    // Invisible borders, where there are any, lie inside the window's rectangle.
    const TFrameMargins m = Sys().FrameMargins(w);
    EXPECT_GE(std::min({m.Left, m.Top, m.Right, m.Bottom}), 0);
    // The window is 400 by 300, so opposite margins must add up to less than that, leaving a
    // visible part.
    EXPECT_LT(m.Left + m.Right, 400);
    EXPECT_LT(m.Top + m.Bottom, 300);
    EXPECT_EQ(Sys().FrameMargins(0), TFrameMargins{});
}

// The engine's own use of these operations, on the same desktops.

TEST_P(EngineOnDesktop, BindsOnlyEligibleWindowsThatCameSinceTheLaunch) {
    const THandle before = desk->Open("Contract-A opened before the launch");
    set.BarSlot.Handle = desk->Open("Contract bar");
    desk->Settle();
    TPairEngine engine(Sys(), shared);
    // The watch divides old windows from new ones. It must be taken after `before` is opened and
    // ahead of the candidates, or the wrong windows would be eligible.
    TWindowWatch watch = engine.WatchFromNow();
    const THandle owner = desk->Open("Contract unrelated");
    // The next three captions also contain the key of A, but each window has something against it:
    // an owner, being hidden, or a browser's caption while the fixture sets Inet to Skipped.
    desk->Open("Contract-A owned", true, owner);
    desk->Open("Contract-A invisible", false);
    desk->Open("ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ Contract-A");
    const THandle a = desk->Open("Contract-A window");
    const THandle b = desk->Open("Contract-B window");
    desk->Settle();

    engine.FindAppWindows(TSought::OnlyA, set, watch);
    engine.FindAppWindows(TSought::OnlyB, set, watch);
    EXPECT_EQ(set.SlotA.Handle, a);
    EXPECT_EQ(set.SlotB.Handle, b);
    EXPECT_NE(set.SlotA.Handle, before);
}

// Program choice 0: a new window of a file manager's class binds whatever its
// caption; one that was there before, or another class, does not.
TEST_P(EngineOnDesktop, ExplorerWindowBindsByItsClass) {
    desk->OpenOfClass("デスクトップ old", "ExplorerWClass");
    set.BarSlot.Handle = desk->Open("Contract bar");
    set.AppB = TWindowProgram::Explorer;
    // None of the captions opened in this test contains this key, so a binding can only come from
    // the window class.
    shared.CurKeyB = u"ｴｸｽﾌﾟﾛｰﾗ";
    desk->Settle();
    TPairEngine engine(Sys(), shared);
    TWindowWatch watch = engine.WatchFromNow();
    // New since the watch but of the ordinary test class, so it must be passed over.
    desk->Open("デスクトップ other class");
    const THandle fileManager = desk->OpenOfClass("デスクトップ", "ExplorerWClass");
    desk->Settle();
    engine.FindAppWindows(TSought::OnlyB, set, watch);
    EXPECT_EQ(set.SlotB.Handle, fileManager);
}

// A bound window that closed at once is no longer bound, and the window
// awaited next is found though it lies beneath the bar.
TEST_P(EngineOnDesktop, DeadWindowIsUnboundAndANewWindowBelowTheBarIsFound) {
    set.BarSlot.Handle = desk->Open("Contract bar");
    desk->Settle();
    TPairEngine engine(Sys(), shared);
    TWindowWatch watch = engine.WatchFromNow();
    set.SlotA.Handle = desk->Open("Contract-A gone at once");
    desk->Close(set.SlotA.Handle);
    const THandle b = desk->Open("Contract-B window");
    // B was opened later and would lie above the bar; activating the bar puts B beneath it, so a
    // search that looks only above the bar would miss B.
    Sys().Activate(set.BarSlot.Handle);
    desk->Settle();
    engine.FindAppWindows(TSought::OnlyB, set, watch);
    // Only B was sought, yet the dead handle in the other slot must be cleared as well.
    EXPECT_EQ(set.SlotA.Handle, 0u);
    EXPECT_EQ(set.SlotB.Handle, b);
}

TEST_P(EngineOnDesktop, SetTopMostRaisesBarAboveAAboveB) {
    set.SlotB.Handle = desk->Open("Contract-B");
    set.SlotA.Handle = desk->Open("Contract-A");
    set.BarSlot.Handle = desk->Open("Contract bar");
    // Opened last, this window starts above the whole group, so positive heights measured from it
    // show that the group was really raised.
    const THandle other = desk->Open("Contract other program");
    desk->Settle();

    TPairEngine engine(Sys(), shared);
    // On and then off: the group ends above other windows, and the check at the end makes sure
    // none of the three stays topmost.
    engine.SetTopMost(set, 1);
    engine.SetTopMost(set, 0);
    desk->Settle();
    const auto h = Heights(Sys(), other, {set.SlotB.Handle, set.SlotA.Handle, set.BarSlot.Handle});
    EXPECT_GT(h[0], 0);
    EXPECT_GT(h[1], h[0]);
    EXPECT_GT(h[2], h[1]);
    for (THandle w : {set.SlotB.Handle, set.SlotA.Handle, set.BarSlot.Handle})
        EXPECT_FALSE(desk->IsTopMost(w));
}

TEST_P(EngineOnDesktop, ArrangePlacesShownWindowsAndHidesTheOther) {
    set.BarSlot.Handle = desk->Open("Contract bar");
    set.SlotA.Handle = desk->Open("Contract-A");
    set.SlotB.Handle = desk->Open("Contract-B");
    set.BarSlot.Left = 100, set.BarSlot.Top = 60, set.BarSlot.Right = 700, set.BarSlot.Bottom = 100;
    // The area below the bar runs from 100 to 601, which is 501 high. Half of it, rounded down, is
    // 250, so A ends at 350 and B takes the remaining 251. The odd height shows which window gets
    // the spare pixel.
    set.GroupRight = 700, set.GroupBottom = 601;
    set.Split = 50, set.Style = TLayoutStyle::Stacked, set.WinNum = TWindowChoice::Both;
    // Arranging must also restore a minimised window, not just set its place.
    desk->Minimize(set.SlotB.Handle);
    desk->Settle();

    TPairEngine engine(Sys(), shared);
    engine.ArrangeWindows(set);
    desk->Settle();
    EXPECT_EQ(Sys().WindowRect(set.BarSlot.Handle), (TRect{100, 60, 700, 100}));
    EXPECT_EQ(Sys().WindowRect(set.SlotA.Handle), (TRect{100, 100, 700, 350}));
    EXPECT_EQ(Sys().WindowRect(set.SlotB.Handle), (TRect{100, 350, 700, 601}));
    EXPECT_FALSE(Sys().IsMinimized(set.SlotB.Handle));

    // With A alone, B is hidden and the split no longer applies: A fills the area from the bar
    // down to 601.
    set.WinNum = TWindowChoice::OnlyA;
    engine.ArrangeWindows(set);
    desk->Settle();
    EXPECT_FALSE(Sys().IsVisible(set.SlotB.Handle));
    EXPECT_EQ(Sys().WindowRect(set.SlotA.Handle), (TRect{100, 100, 700, 601}));

    desk->Close(set.SlotA.Handle);
    desk->Settle();
    // Reading the states also unbinds a window that has closed: its handle becomes 0 and its state
    // Hidden.
    engine.GetWinStates(set);
    EXPECT_EQ(set.SlotA.Handle, 0u);
    EXPECT_EQ(set.SlotA.State, TShowState::Hidden);
}

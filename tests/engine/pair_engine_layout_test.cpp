// Polling, computing and applying the group layout, on the in-memory desktop.
#include "engine/pair_engine.h"
#include "tests/support/fake_desktop.h"

#include <gtest/gtest.h>

namespace {

// Fixture with an in-memory desktop, a bar window and two windows A and B. Each test sets the
// layout input in the shared window set, runs engine routines, then compares both the slots in the
// set and the desktop's own record of window places, moves and show calls.
class Layout : public ::testing::Test {
  protected:
    void SetUp() override {
        set.BarSlot.Handle = desk.Open("Wingbar");
        set.SlotA.Handle = desk.Open("A");
        set.SlotB.Handle = desk.Open("B");
        // Bar 100..612 x 80..122; group down to 503.
        Slot(set.BarSlot, 100, 80, 612, 122);
        // The group shares its right edge with the bar, so the area below the bar is 512 wide (100
        // to 612) and 381 high (122 to 503). The expected rectangles of most normal-layout tests
        // follow from these two sizes and the split.
        set.GroupRight = 612;
        set.GroupBottom = 503;
        set.Split = 50;
        set.Style = TLayoutStyle::Stacked;
        set.WinNum = TWindowChoice::Both;
    }
    // The order is left, top, right, bottom, with edges and not sizes. Move calls hold position
    // plus width and height instead, so the same place is written differently in the two kinds of
    // table.
    static void Slot(TWinSlot& s, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        s.Left = l, s.Top = t, s.Right = r, s.Bottom = b;
    }
    static TRect RectOf(const TWinSlot& s) { return {s.Left, s.Top, s.Right, s.Bottom}; }
    // This is the window's own rectangle on the desktop, invisible borders included, while RectOf
    // gives the slot. The two agree only when the window has been placed and its margins count as
    // zero.
    TRect Actual(THandle w) { return desk.Window(w).Rect; }

    TFakeDesktop desk;
    TBarState shared;
    // An alias into the shared state and not a copy, so what a test writes here is what the
    // engine, built on the same state, can see. It must stay declared after shared, which it binds
    // to.
    TWinSet& set = shared.WinSet;
    // Members are built in declaration order, so desk and shared have to stand above the engine
    // that receives them.
    TPairEngine engine{desk, shared};
};

// The split is a percentage of the area below the bar, rounded to the nearest whole number.
// Stacked at 95: 381 * 0.95 = 361.95 gives 362, so the border is 122 + 362 = 484. At 50 the exact
// half 190.5 goes to the even 190, so the border is 312.
TEST_F(Layout, NormalLayoutTable) {
    // Rectangles no layout would produce. Finding them afterwards shows that the slot was left
    // alone, as for the hidden window or an unknown code.
    const TRect keptA{1, 2, 3, 4}, keptB{5, 6, 7, 8};
    struct Row {
        const char* name;
        // Window choice 0 is only A, 1 only B and 2 both; style 0 is stacked and 1 side by side.
        // The split is not clamped: 120 gives 457 of 381 rows, so A ends at 579, below the group,
        // and B's top lies under its bottom edge.
        std::int32_t winNum, style, split;
        TRect a, b;
        bool aVisible, bVisible;
    } rows[] = {
        {"stacked half", 2, 0, 50, {100, 122, 612, 312}, {100, 312, 612, 503}, true, true},
        {"side by side half", 2, 1, 50, {100, 122, 356, 503}, {356, 122, 612, 503}, true, true},
        {"stacked split 0", 2, 0, 0, {100, 122, 612, 122}, {100, 122, 612, 503}, true, true},
        {"stacked split 95", 2, 0, 95, {100, 122, 612, 484}, {100, 484, 612, 503}, true, true},
        {"split above 100 unchanged",
         2,
         0,
         120,
         {100, 122, 612, 579},
         {100, 579, 612, 503},
         true,
         true},
        {"negative split unchanged",
         2,
         1,
         -10,
         {100, 122, 49, 503},
         {49, 122, 612, 503},
         true,
         true},
        {"only A", 0, 0, 50, {100, 122, 612, 503}, keptB, true, false},
        {"only B", 1, 1, 50, keptA, {100, 122, 612, 503}, false, true},
        {"unknown window choice", 5, 0, 50, keptA, keptB, true, true},
        {"unknown style", 2, 4, 50, keptA, keptB, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The tables give the stored codes, unknown ones included.
        set.WinNum = static_cast<TWindowChoice>(r.winNum);
        // An unknown style or choice stops the slots from being recomputed, but not the placing:
        // both windows stay visible and are moved to whatever their slots already hold.
        set.Style = static_cast<TLayoutStyle>(r.style);
        set.Split = r.split;
        // Slots and visibility are reset for each row, because an earlier row may have rewritten
        // the slots or hidden a window.
        Slot(set.SlotA, keptA.Left, keptA.Top, keptA.Right, keptA.Bottom);
        Slot(set.SlotB, keptB.Left, keptB.Top, keptB.Right, keptB.Bottom);
        desk.Window(set.SlotA.Handle).Visible = desk.Window(set.SlotB.Handle).Visible = true;
        // The bar is moved off its slot so that the last check of the loop can pass only if this
        // arrangement put it back.
        desk.Window(set.BarSlot.Handle).Rect = {};
        engine.ArrangeWindows(set);
        EXPECT_EQ(RectOf(set.SlotA), r.a);
        EXPECT_EQ(RectOf(set.SlotB), r.b);
        EXPECT_EQ(desk.IsVisible(set.SlotA.Handle), r.aVisible);
        EXPECT_EQ(desk.IsVisible(set.SlotB.Handle), r.bVisible);
        // A window the row hides is not moved, so its place on the desktop says nothing about this
        // row and is not compared.
        if (r.aVisible) {
            EXPECT_EQ(Actual(set.SlotA.Handle), r.a);
        }
        if (r.bVisible) {
            EXPECT_EQ(Actual(set.SlotB.Handle), r.b);
        }
        EXPECT_EQ(Actual(set.BarSlot.Handle), (TRect{100, 80, 612, 122})) << "bar back at its slot";
    }
}

// A move is made only for a window in the normal state, so a minimised or maximised window has to
// be restored before the slots are applied. Without that order A and B would miss their places in
// the first arrangement.
TEST_F(Layout, ShownWindowIsRestoredFirstStillHiddenOneIsNotMoved) {
    desk.Window(set.SlotA.Handle).Minimized = true;
    desk.Window(set.SlotB.Handle).Maximized = true;
    engine.ArrangeWindows(set);
    EXPECT_EQ(Actual(set.SlotA.Handle), (TRect{100, 122, 612, 312}));
    EXPECT_EQ(Actual(set.SlotB.Handle), (TRect{100, 312, 612, 503}));

    // Only A shown: B is hidden by the arrangement and keeps its place.
    set.WinNum = TWindowChoice::OnlyA;
    // Drops the moves of the first arrangement, which did place B and would make the loop below
    // fail.
    desk.Moves.clear();
    engine.ArrangeWindows(set);
    EXPECT_EQ(set.SlotB.State, TShowState::Hidden);
    for (const TMoveCall& m : desk.Moves)
        EXPECT_NE(m.Window, set.SlotB.Handle);
    // The slot still holds the lower half from the earlier arrangement, although A now takes the
    // whole area.
    EXPECT_EQ(RectOf(set.SlotB), (TRect{100, 312, 612, 503}));
}

TEST_F(Layout, MoveSlotPlacesOnlyNormalWindows) {
    struct Row {
        const char* name;
        bool visible, minimized, maximized, moved;
    } rows[] = {
        {"normal", true, false, false, true},
        {"minimised", true, true, false, false},
        {"maximised", true, false, true, false},
        {"hidden", false, false, false, false},
    };
    Slot(set.SlotA, 10, 20, 310, 220);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TFakeWindow& w = desk.Window(set.SlotA.Handle);
        w.Visible = r.visible, w.Minimized = r.minimized, w.Maximized = r.maximized;
        desk.Moves.clear();
        // MoveSlot goes by the state stored in the slot and not by the window itself, so the
        // states must be polled after the window's flags change. Without this call each row would
        // be judged by the state of the row before.
        engine.GetWinStates(set);
        engine.MoveSlot(SlotWinA, set);
        EXPECT_EQ(desk.Moves.size(), r.moved ? 1u : 0u);
    }
    // The state is forced to normal so that only the zero handle can prevent the move. The move
    // list is not cleared here: the last row, hidden, leaves it empty, so a row that moves must
    // not be put at the end of the table.
    set.SlotA.Handle = 0;
    set.SlotA.State = TShowState::Normal;
    engine.MoveSlot(SlotWinA, set);
    EXPECT_TRUE(desk.Moves.empty()) << "no window bound";
}

TEST_F(Layout, ClosedWindowIsDroppedAtTheNextPoll) {
    // The handle is kept aside because the arrangement sets the slot's copy to zero, and the loops
    // below still need it to search the recorded calls.
    const THandle a = set.SlotA.Handle;
    desk.Close(a);
    engine.ArrangeWindows(set);
    EXPECT_EQ(set.SlotA.Handle, 0u);
    EXPECT_EQ(set.SlotA.State, TShowState::Hidden);
    for (const auto& [w, cmd] : desk.Shows)
        EXPECT_NE(w, a);
    for (const TMoveCall& m : desk.Moves)
        EXPECT_NE(m.Window, a);
}

// Visibility is decided first: a window both hidden and minimised counts as hidden. The other two
// flags matter only for a visible window.
TEST_F(Layout, GetWinStatesCodes) {
    struct Row {
        const char* name;
        bool visible, minimized, maximized;
        TShowState state;
    } rows[] = {
        {"normal", true, false, false, TShowState::Normal},
        {"minimised", true, true, false, TShowState::Minimized},
        {"maximised", true, false, true, TShowState::Maximized},
        {"hidden minimised", false, true, false, TShowState::Hidden},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TFakeWindow& w = desk.Window(set.BarSlot.Handle);
        w.Visible = r.visible, w.Minimized = r.minimized, w.Maximized = r.maximized;
        engine.GetWinStates(set);
        EXPECT_EQ(set.BarSlot.State, r.state);
    }
    desk.Close(set.BarSlot.Handle);
    engine.GetWinStates(set);
    // This differs from A and B, whose handles become zero once their window is closed.
    EXPECT_NE(set.BarSlot.Handle, 0u) << "the bar's handle is never cleared";
}

TEST_F(Layout, MaximisedLayoutTable) {
    const std::int32_t hB = 42, below = 1024 - 42 - 28;
    struct Row {
        const char* name;
        std::int32_t winNum, style;
        std::vector<TMoveCall> moves; // handles filled in below: 1 bar, 2 A, 3 B
    } rows[] = {
        {"only A", 0, 0, {{1, 0, 0, 1280, hB}, {2, 0, hB, 1280, below}}},
        {"only B", 1, 0, {{1, 0, 0, 1280, hB}, {3, 0, hB, 1280, below}}},
        {"stacked",
         2,
         0,
         {{1, 0, 0, 1280, hB}, {2, 0, hB, 1280, 477}, {3, 0, hB + 477, 1280, 477}}},
        {"side by side",
         2,
         1,
         {{1, 0, 0, 1280, hB}, {2, 0, hB, 640, below}, {3, 640, hB, 640, below}}},
        {"unknown style", 2, 3, {{1, 0, 0, 1280, hB}}},
        {"unknown window choice", 4, 0, {}},
    };
    set.GroupState = TGroupState::Maximized;
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        set.WinNum = static_cast<TWindowChoice>(r.winNum);
        set.Style = static_cast<TLayoutStyle>(r.style);
        desk.Window(set.SlotA.Handle).Minimized = true; // placed whatever its state
        const TWinSet before = set;
        desk.Moves.clear();
        engine.ArrangeWindows(set);
        for (TMoveCall& m : r.moves)
            m.Window = m.Window == 1   ? set.BarSlot.Handle
                       : m.Window == 2 ? set.SlotA.Handle
                                       : set.SlotB.Handle;
        EXPECT_EQ(desk.Moves, r.moves);
        TWinSet normal = before;
        normal.GroupState = TGroupState::Normal;
        const TGroupPlaces places = TPairEngine::GroupPlaces(normal, {});
        EXPECT_EQ(RectOf(set.SlotA), places.SlotA) << "slots hold the normal layout";
        EXPECT_EQ(RectOf(set.SlotB), places.SlotB);
        EXPECT_EQ(RectOf(set.BarSlot), RectOf(before.BarSlot));
    }
    // Restoring puts the bar and windows back where the slots say.
    set.GroupState = TGroupState::Normal;
    set.WinNum = TWindowChoice::Both, set.Style = TLayoutStyle::Stacked;
    engine.ArrangeWindows(set);
    EXPECT_EQ(Actual(set.BarSlot.Handle), (TRect{100, 80, 612, 122}));
    EXPECT_EQ(Actual(set.SlotB.Handle), (TRect{100, 312, 612, 503}));
}

// The group on today's desktops: windows with invisible borders are placed and
// read by their visible frames; the maximised group fills the work area of the
// bar's monitor; a stored place on no monitor comes onto the nearest one.
TEST_F(Layout, VisibleFramesMonitorsAndWorkAreasTable) {
    // Here the work area equals the whole monitor, and then the maximised group still leaves the
    // bottom 28 rows free (it ends at 996). Where a taskbar cuts the work area, the group fills
    // that area to its edge, for example to 984.
    const TMonitor plain{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
    const TMonitor taskbarBottom{{0, 0, 1280, 1024}, {0, 0, 1280, 984}};
    const TMonitor taskbarTop{{0, 0, 1280, 1024}, {0, 30, 1280, 1024}};
    const TMonitor taskbarLeft{{0, 0, 1280, 1024}, {60, 0, 1280, 1024}};
    const TMonitor second{{1280, 0, 3200, 1080}, {1280, 0, 3200, 1032}};
    // The order is left, top, right, bottom. A slot describes the visible frame and the window is
    // larger by the margins: the bar slot 100, 80, 612, 122 becomes the window 93, 80, 619, 129.
    // Neighbouring windows therefore overlap while their visible frames just touch.
    const TFrameMargins none{}, borders{7, 0, 7, 7};
    const TLayoutStyle S = TLayoutStyle::Stacked, W = TLayoutStyle::SideBySide;
    const TRect home{100, 80, 612, 122}; // the bar's stored place; the group ends at 503
    struct Row {
        const char* name;
        std::vector<TMonitor> monitors;
        TFrameMargins barMargins, aMargins, bMargins;
        // A place on no monitor is shifted with its size kept: the 512 x 423 group ends at the
        // work area's corner 1280, 984 and so starts at 768, 561. A group larger than the work
        // area is cut to it, as with the one 1400 wide and 1020 high.
        TRect storedBar;
        std::int32_t groupBottom;
        TLayoutStyle style;
        bool maximised;
        TRect bar, a, b; // window rectangles, invisible borders included
    } rows[] = {
        {"margins 0",
         {plain},
         none,
         none,
         none,
         home,
         503,
         S,
         false,
         {100, 80, 612, 122},
         {100, 122, 612, 312},
         {100, 312, 612, 503}},
        {"margins 7/0/7/7",
         {plain},
         borders,
         borders,
         borders,
         home,
         503,
         S,
         false,
         {93, 80, 619, 129},
         {93, 122, 619, 319},
         {93, 312, 619, 510}},
        {"maximised, no taskbar: the strip",
         {plain},
         none,
         none,
         none,
         home,
         503,
         S,
         true,
         {0, 0, 1280, 42},
         {0, 42, 1280, 519},
         {0, 519, 1280, 996}},
        {"maximised, taskbar bottom 40",
         {taskbarBottom},
         none,
         none,
         none,
         home,
         503,
         S,
         true,
         {0, 0, 1280, 42},
         {0, 42, 1280, 513},
         {0, 513, 1280, 984}},
        {"maximised, taskbar top 30",
         {taskbarTop},
         none,
         none,
         none,
         home,
         503,
         S,
         true,
         {0, 30, 1280, 72},
         {0, 72, 1280, 548},
         {0, 548, 1280, 1024}},
        {"maximised, taskbar left 60",
         {taskbarLeft},
         none,
         none,
         none,
         home,
         503,
         S,
         true,
         {60, 0, 1280, 42},
         {60, 42, 1280, 533},
         {60, 533, 1280, 1024}},
        {"maximised, taskbar bottom 40, margins 7/0/7/7",
         {taskbarBottom},
         borders,
         borders,
         borders,
         home,
         503,
         S,
         true,
         {-7, 0, 1287, 49},
         {-7, 42, 1287, 520},
         {-7, 513, 1287, 991}},
        {"two monitors, the bar on the second",
         {taskbarBottom, second},
         none,
         none,
         none,
         {1400, 80, 1912, 122},
         503,
         W,
         false,
         {1400, 80, 1912, 122},
         {1400, 122, 1656, 503},
         {1656, 122, 1912, 503}},
        {"two monitors, maximised on the second",
         {taskbarBottom, second},
         none,
         none,
         none,
         {1400, 80, 1912, 122},
         503,
         W,
         true,
         {1280, 0, 3200, 42},
         {1280, 42, 2240, 1032},
         {2240, 42, 3200, 1032}},
        {"stored place off every monitor",
         {taskbarBottom},
         none,
         none,
         none,
         {3000, 2000, 3512, 2042},
         2423,
         S,
         false,
         {768, 561, 1280, 603},
         {768, 603, 1280, 793},
         {768, 793, 1280, 984}},
        {"stored place off every monitor, larger than its work area",
         {taskbarBottom},
         none,
         none,
         none,
         {-3000, 80, -1600, 122},
         1100,
         S,
         false,
         {0, 0, 1280, 42},
         {0, 42, 1280, 513},
         {0, 513, 1280, 984}},
        {"monitor query fails: the screen less the strip",
         {},
         none,
         none,
         none,
         home,
         503,
         S,
         true,
         {0, 0, 1280, 42},
         {0, 42, 1280, 519},
         {0, 519, 1280, 996}},
        {"a margin larger than its window, a negative one",
         {plain},
         none,
         {300, 0, 300, 0},
         {0, -3, 0, 0},
         home,
         503,
         S,
         false,
         {100, 80, 612, 122},
         {100, 122, 612, 312},
         {100, 312, 612, 503}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        desk.Monitors = r.monitors;
        const std::pair<THandle, TFrameMargins> margins[] = {{set.BarSlot.Handle, r.barMargins},
                                                             {set.SlotA.Handle, r.aMargins},
                                                             {set.SlotB.Handle, r.bMargins}};
        for (const auto& [w, m] : margins) {
            // The size matters to the last row: margins of 300 + 300 exceed this width of 400, so
            // they are ignored and A lands as if it had none. B's negative margin is ignored
            // likewise.
            desk.Window(w).Rect = {0, 0, 400, 300};
            desk.Window(w).Margins = m;
        }
        Slot(set.BarSlot, r.storedBar.Left, r.storedBar.Top, r.storedBar.Right, r.storedBar.Bottom);
        // The group's right edge is stored apart from the bar's and must be set with it, or the
        // layout would use the width of the row before.
        set.GroupRight = r.storedBar.Right;
        set.GroupBottom = r.groupBottom;
        set.Style = r.style;
        // A maximised row leaves the group maximised, so the state is reset before the normal
        // layout of the next row.
        set.GroupState = TGroupState::Normal;
        // As at start: the stored place, then the normal layout, then maximised.
        engine.BringOntoMonitor(set);
        engine.ArrangeWindows(set);
        // The normal arrangement comes first, so the bar already stands on its monitor when the
        // group is maximised there. With the bar at 1400 the second monitor is filled, from 1280
        // to 3200.
        if (r.maximised) {
            set.GroupState = TGroupState::Maximized;
            engine.ArrangeWindows(set);
        }
        EXPECT_EQ(Actual(set.BarSlot.Handle), r.bar);
        EXPECT_EQ(Actual(set.SlotA.Handle), r.a);
        EXPECT_EQ(Actual(set.SlotB.Handle), r.b);
        // Maximised windows do not stand at their slots, so reading them back could not give the
        // slots and is checked for normal rows only.
        if (!r.maximised) {
            // Read back, the windows give the slots they were placed at.
            const TWinSet placed = set;
            engine.AdjustLayout(set);
            EXPECT_EQ(RectOf(set.BarSlot), RectOf(placed.BarSlot));
            EXPECT_EQ(RectOf(set.SlotA), RectOf(placed.SlotA));
            EXPECT_EQ(RectOf(set.SlotB), RectOf(placed.SlotB));
            EXPECT_EQ(set.GroupBottom, placed.GroupBottom);
        }
    }
}

// Whether the group's place is worth storing: on a monitor when any of it is,
// as the start-up decides whether to bring it back.
TEST_F(Layout, GroupOnAMonitorTable) {
    // The two monitors differ in height, 1024 against 1080, which leaves a notch under the left
    // one. A group there lies within the outer bounds of the desktop yet on no monitor, so a test
    // against those bounds alone would give the wrong answer.
    const TMonitor left{{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}};
    const TMonitor right{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
    struct Row {
        const char* name;
        // Edges that merely touch do not count: the group ending at -1280, where the left monitor
        // begins, is on no monitor. With crossed edges the left and top corner decides, here 300,
        // 300 on the right monitor.
        TRect group; // bar's left and top, group's right and bottom
        bool onAMonitor;
    } rows[] = {
        {"on the left monitor", {-1200, 10, -600, 400}, true},
        {"partly past the right edge", {1900, 10, 2400, 400}, true},
        {"far right of every screen", {5000, 10, 5600, 400}, false},
        {"above every screen", {100, -900, 700, -470}, false},
        {"left of the left monitor", {-3000, 10, -1280, 400}, false},
        {"in the notch below the left monitor", {-600, 1030, -100, 1070}, false},
        {"edges crossed, the point on a monitor", {300, 300, 100, 100}, true},
    };
    desk.Monitors = {left, right};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Slot(set.BarSlot, r.group.Left, r.group.Top, r.group.Right, r.group.Top + 40);
        set.GroupRight = r.group.Right;
        set.GroupBottom = r.group.Bottom;
        EXPECT_EQ(engine.GroupOnAMonitor(set), r.onAMonitor);
    }
}

// The shift is measured between visible frames. The dragged window 123, 60, 649, 109 less its
// margins is 130, 60, 642, 102, which is 30 right of and 20 above the slot. Comparing the raw
// window with the slot would give 23 instead of 30.
TEST_F(Layout, FollowBarAndTheCloseTimeMoveUseVisibleFrames) {
    const TFrameMargins borders{7, 0, 7, 7};
    for (const THandle w : {set.BarSlot.Handle, set.SlotA.Handle, set.SlotB.Handle}) {
        desk.Window(w).Rect = {0, 0, 400, 300};
        desk.Window(w).Margins = borders;
    }
    engine.ArrangeWindows(set);
    // The user drags the bar by (30, -20): its window moves, A and B follow.
    desk.Window(set.BarSlot.Handle).Rect = {123, 60, 649, 109};
    engine.FollowBar(set);
    EXPECT_EQ(RectOf(set.BarSlot), (TRect{130, 60, 642, 102}));
    EXPECT_EQ(Actual(set.SlotA.Handle), (TRect{123, 102, 649, 299}));
    EXPECT_EQ(Actual(set.SlotB.Handle), (TRect{123, 292, 649, 490}));
    // At the close each window is laid over the whole group.
    engine.PlaceVisible(set.SlotB.Handle, 130, 60, 512, 423);
    // PlaceVisible takes left, top, width and height of the visible frame and adds the margins
    // itself: 130 + 512 = 642 becomes 649 and 60 + 423 = 483 becomes 490. VisibleRect is the
    // reverse step.
    EXPECT_EQ(Actual(set.SlotB.Handle), (TRect{123, 60, 649, 490}));
    EXPECT_EQ(engine.VisibleRect(set.SlotB.Handle), (TRect{130, 60, 642, 483}));
}

// With a state that is neither normal nor maximised, not even the bar is moved.
TEST_F(Layout, UnknownGroupStatePlacesNothing) {
    set.GroupState = static_cast<TGroupState>(7);
    engine.ArrangeWindows(set);
    EXPECT_TRUE(desk.Moves.empty());
}

TEST_F(Layout, FollowBarShiftsSlotsAndEdgesMovesOnlyShownWindows) {
    engine.ArrangeWindows(set);
    desk.Window(set.SlotB.Handle).Visible = false;
    // Stores B's hidden state in its slot before the bar is followed, so that B is known to be
    // hidden when the windows are moved.
    engine.GetWinStates(set);
    desk.Moves.clear();
    desk.Window(set.BarSlot.Handle).Rect = {130, 60, 642, 102}; // the user dragged by (30, -20)
    engine.FollowBar(set);
    EXPECT_EQ(RectOf(set.BarSlot), (TRect{130, 60, 642, 102}));
    EXPECT_EQ(RectOf(set.SlotA), (TRect{130, 102, 642, 292}));
    // B's slot shifts although its window stays put, so B appears in the right place when it is
    // shown again.
    EXPECT_EQ(RectOf(set.SlotB), (TRect{130, 292, 642, 483}));
    EXPECT_EQ(set.GroupRight, 642);
    EXPECT_EQ(set.GroupBottom, 483);
    // A is the only window moved: the bar is already where the user left it, and B is hidden. A's
    // height is 292 - 102 = 190.
    EXPECT_EQ(desk.Moves, (std::vector<TMoveCall>{{set.SlotA.Handle, 130, 102, 512, 190}}));
}

// The reference window gives the group's right and bottom edges: B when both are shown, A when
// only A is. The bar gives the left and top. Both slots are then computed again from the stored
// split, so the border the user dragged to 400 is not kept.
TEST_F(Layout, AdjustLayoutTakesOverTheReferenceWindow) {
    engine.ArrangeWindows(set);
    // The user moved the bar, widened B and dragged the split; A's own size is not taken.
    desk.Window(set.BarSlot.Handle).Rect = {90, 70, 602, 112};
    desk.Window(set.SlotA.Handle).Rect = {90, 112, 700, 400};
    desk.Window(set.SlotB.Handle).Rect = {90, 400, 800, 611};
    engine.AdjustLayout(set);
    // The bar's slot is widened to the reference window's right edge, from 602 to 800.
    EXPECT_EQ(RectOf(set.BarSlot), (TRect{90, 70, 800, 112}));
    // The area is 611 - 112 = 499 high, and its half 249.5 goes to the even 250, so the border is
    // 362.
    EXPECT_EQ(RectOf(set.SlotA), (TRect{90, 112, 800, 362}));
    EXPECT_EQ(RectOf(set.SlotB), (TRect{90, 362, 800, 611}));
    EXPECT_EQ(set.GroupRight, 800);
    EXPECT_EQ(set.GroupBottom, 611);

    // Side by side with only A shown: A is the reference.
    set.Style = TLayoutStyle::SideBySide, set.WinNum = TWindowChoice::OnlyA;
    desk.Window(set.SlotA.Handle).Rect = {90, 112, 491, 700};
    engine.AdjustLayout(set);
    // A fills the whole area on the desktop, yet its slot takes only its share of the split: 491 -
    // 90 = 401, whose half 200.5 goes to the even 200, so the border is 290.
    EXPECT_EQ(RectOf(set.SlotA), (TRect{90, 112, 290, 700}));
    EXPECT_EQ(RectOf(set.SlotB), (TRect{290, 112, 491, 700}));
    EXPECT_EQ(set.GroupRight, 491);
}

TEST_F(Layout, AdjustLayoutWithoutReferenceOnlyReadsTheWindows) {
    // No window choice has the code 3, so there is no window to take the group's edges from. The
    // slots take the windows' rectangles as they are, with no split applied, and the group's edges
    // stay.
    set.WinNum = static_cast<TWindowChoice>(3);
    desk.Window(set.SlotA.Handle).Rect = {1, 2, 300, 400};
    engine.AdjustLayout(set);
    EXPECT_EQ(RectOf(set.SlotA), (TRect{1, 2, 300, 400}));
    EXPECT_EQ(set.GroupRight, 612);
    EXPECT_EQ(set.GroupBottom, 503);
}

TEST_F(Layout, AbsurdGeometryFromTheFileWrapsAndNeverOverflows) {
    // Every sum is formed in 64 bits and wraps to 32 as the platform's own
    // arithmetic: the area starts at T + hB = 2147483000, the stacked share of
    // 647 at 2000000 % is 12940000 and the side-by-side one of 1296 (the
    // wrapped width) is 25920000, which wrap past the top of the 32-bit range.
    // The sanitizer build proves that no signed sum overflows on the way.
    struct Row {
        std::int32_t style;
        TRect a, b;
    } rows[] = {
        {0,
         {2147483000, 2147483000, -2147483000, -2134544296},
         {2147483000, -2134544296, -2147483000, 2147483647}},
        {1,
         {2147483000, 2147483000, -2121564296, 2147483647},
         {-2121564296, 2147483000, -2147483000, 2147483647}},
    };
    for (const Row& r : rows) {
        // The bar's height, 2147483000 + 2147483000 = 4294966000, already wraps to -1296. Adding
        // that to the top wraps again and gives the area's start named above. The values are set
        // anew for each row because AdjustLayout rewrites them at the end of the loop.
        Slot(set.BarSlot, 2147483000, -2147483000, 2147483600, 2147483000);
        set.GroupRight = -2147483000;
        set.GroupBottom = 2147483647;
        set.Split = 2000000;
        set.Style = static_cast<TLayoutStyle>(r.style);
        set.GroupState = TGroupState::Normal;
        engine.ArrangeWindows(set);
        EXPECT_EQ(RectOf(set.SlotA), r.a) << r.style;
        EXPECT_EQ(RectOf(set.SlotB), r.b) << r.style;
        EXPECT_EQ(Actual(set.SlotB.Handle), r.b) << r.style;

        set.GroupState = TGroupState::Maximized;
        desk.Moves.clear();
        engine.ArrangeWindows(set);
        EXPECT_EQ(desk.Moves.size(), 3u) << r.style; // bar, A and B placed
        engine.AdjustLayout(set);
        // Compared with B's slot and not with a fixed number: what has to hold is that the group
        // ends where B ends, even for wrapped values.
        EXPECT_EQ(set.GroupBottom, set.SlotB.Bottom) << r.style;
    }
}

// The layout is arithmetic on the set and a description of the desktop: no
// window system is asked. Maximised, the places come from the work area and
// the slots keep the normal geometry; normal, a minimised window is not placed.
TEST(GroupPlaces, ComputedFromTheSetAndTheDesktopAlone) {
    TWinSet set;
    set.BarSlot = {1, TShowState::Normal, 100, 80, 612, 122};
    set.SlotA = {2, TShowState::Minimized, 1, 2, 3, 4};
    set.SlotB = {3, TShowState::Normal, 5, 6, 7, 8};
    set.GroupRight = 612, set.GroupBottom = 503;
    set.Split = 50, set.Style = TLayoutStyle::SideBySide, set.WinNum = TWindowChoice::Both;
    TLayoutDesktop desktop;
    desktop.HasMonitor = true;
    desktop.Monitor = {{0, 0, 1280, 1024}, {60, 0, 1280, 984}};
    desktop.Dpi = 144;

    TGroupPlaces normal = TPairEngine::GroupPlaces(set, desktop);
    EXPECT_EQ(normal.SlotA, (TRect{100, 122, 356, 503}));
    EXPECT_EQ(normal.SlotB, (TRect{356, 122, 612, 503}));
    EXPECT_FALSE(normal.A.Placed) << "a minimised window stays where it is";
    EXPECT_EQ(normal.B, (TPlace{true, 356, 122, 256, 381}));
    EXPECT_EQ(normal.Bar, (TPlace{true, 100, 80, 512, 42}));

    set.GroupState = TGroupState::Maximized;
    const TGroupPlaces max = TPairEngine::GroupPlaces(set, desktop);
    EXPECT_EQ(max.SlotA, normal.SlotA) << "maximised places are never stored";
    EXPECT_EQ(max.SlotB, normal.SlotB);
    EXPECT_EQ(max.Bar, (TPlace{true, 60, 0, 1220, 42}));
    EXPECT_EQ(max.A, (TPlace{true, 60, 42, 610, 942}));
    EXPECT_EQ(max.B, (TPlace{true, 670, 42, 610, 942}));
}

// A resolution change keeps the slots on the normal geometry: maximised, the
// system suggests the maximised bar's rectangle, which must not become the
// normal place; the normal place keeps its corner and its sizes scale.
TEST_F(Layout, ResolutionChangeKeepsTheNormalPlaceInTheSlots) {
    struct Row {
        const char* name;
        bool maximised;
        TRect suggested;            // the bar's window at 144 pixels per inch
        TRect bar;                  // its slot afterwards
        std::int32_t right, bottom; // the group's edges afterwards
        TRect barShown;             // the bar's window after the arrange
    } rows[] = {
        {"normal",
         false,
         {150, 120, 918, 183},
         {150, 120, 918, 183},
         918,
         754,
         {150, 120, 918, 183}},
        {"maximised", true, {0, 0, 1920, 63}, {100, 80, 868, 143}, 868, 714, {0, 0, 1280, 63}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Slot(set.BarSlot, 100, 80, 612, 122);
        set.GroupRight = 612, set.GroupBottom = 503;
        set.GroupState = r.maximised ? TGroupState::Maximized : TGroupState::Normal;
        engine.ArrangeWindows(set);
        desk.Window(set.BarSlot.Handle).Rect = r.suggested; // the system applied its suggestion
        engine.ChangeResolution(set, 96, 144, r.suggested, r.maximised);
        engine.ArrangeWindows(set);
        EXPECT_EQ(RectOf(set.BarSlot), r.bar);
        EXPECT_EQ(set.GroupRight, r.right);
        EXPECT_EQ(set.GroupBottom, r.bottom);
        EXPECT_EQ(Actual(set.BarSlot.Handle), r.barShown);
        // Restored, the group is at its normal place at the new size.
        set.GroupState = TGroupState::Normal;
        engine.ArrangeWindows(set);
        EXPECT_EQ(Actual(set.BarSlot.Handle), r.bar);
        EXPECT_EQ(Actual(set.SlotB.Handle).Bottom, r.bottom);
    }
}

// A monitor removed while the group stands on it: the group comes onto the
// monitor left, and later arranges keep it there. A running group is arranged
// at once (maximised, on the monitor left), a minimised one only keeps its new
// place, and where A and B are held (a window awaited) the bar moves alone.
TEST_F(Layout, MonitorRemovedWhileRunning) {
    const TMonitor primary{{0, 0, 1280, 1024}, {0, 0, 1280, 984}};
    const TMonitor second{{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}};
    struct Row {
        const char* name;
        bool arrange; // A and B may be moved now
        TGroupState state;
        bool movesA;     // A's window is moved by the change
        TRect barWindow; // the bar's window afterwards
    } rows[] = {
        {"running", true, TGroupState::Normal, true, {768, 80, 1280, 122}},
        {"maximised", true, TGroupState::Maximized, true, {0, 0, 1280, 42}},
        {"minimised", true, TGroupState::Minimized, false, {1500, 80, 2012, 122}},
        {"awaiting", false, TGroupState::Normal, false, {768, 80, 1280, 122}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        desk.Monitors = {primary, second};
        Slot(set.BarSlot, 1500, 80, 2012, 122);
        set.GroupRight = 2012, set.GroupBottom = 503;
        set.GroupState = r.state == TGroupState::Maximized ? r.state : TGroupState::Normal;
        desk.Window(set.BarSlot.Handle).Rect = RectOf(set.BarSlot);
        engine.ArrangeWindows(set);
        set.GroupState = r.state;
        const TRect aBefore = Actual(set.SlotA.Handle);

        desk.Monitors = {primary};
        desk.Shows.clear();
        engine.FollowDisplayChange(set, r.arrange);
        EXPECT_EQ(RectOf(set.BarSlot), (TRect{768, 80, 1280, 122})) << "the slots moved across";
        EXPECT_EQ(set.GroupRight, 1280);
        EXPECT_TRUE(engine.GroupOnAMonitor(set));
        EXPECT_EQ(Actual(set.BarSlot.Handle), r.barWindow);
        EXPECT_EQ(Actual(set.SlotA.Handle) != aBefore, r.movesA);
        if (r.state == TGroupState::Minimized) {
            EXPECT_TRUE(desk.Shows.empty()) << "a minimised group is not shown";
        }

        // The next arrange leaves the group on the monitor left.
        set.GroupState = TGroupState::Normal;
        engine.ArrangeWindows(set);
        EXPECT_EQ(Actual(set.BarSlot.Handle), (TRect{768, 80, 1280, 122}));
        EXPECT_EQ(Actual(set.SlotB.Handle), (TRect{768, 312, 1280, 503}));
    }
    // Nothing lost: nothing moves.
    desk.Moves.clear();
    EXPECT_FALSE(engine.FollowDisplayChange(set, true));
    EXPECT_TRUE(desk.Moves.empty());
}

TEST_F(Layout, RoutinesOnAnEmptySetTouchNoWindow) {
    // A set as it is before any window is bound. The second engine uses the fixture's desktop,
    // where three windows are open, so a routine that moved or showed one of them would leave a
    // trace in the lists.
    TBarState fresh;
    TPairEngine idle(desk, fresh);
    idle.ArrangeWindows(fresh.WinSet);
    idle.FollowBar(fresh.WinSet);
    idle.AdjustLayout(fresh.WinSet);
    idle.SetTopMost(fresh.WinSet, true);
    EXPECT_TRUE(desk.Moves.empty());
    EXPECT_TRUE(desk.Shows.empty());
}

} // namespace

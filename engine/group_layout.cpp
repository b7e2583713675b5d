// Laying out the group under the bar: the slots of A and B, following the bar,
// the normal and the maximised layouts, and taking a layout over from the
// windows where the user put them.
#include "engine/pair_engine.h"

#include <algorithm>
#include <limits>

namespace {

// Geometry comes from the settings file and may hold any integer: sums are
// formed in 64 bits and wrap to 32 bits like the platform's own arithmetic,
// never overflowing a signed int.
std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(v);
}

struct TBox {
    std::int32_t Left, Top, Right, Bottom;
};

void SetRect(TWinSlot& slot, const TBox& box) {
    slot.Left = box.Left;
    slot.Top = box.Top;
    slot.Right = box.Right;
    slot.Bottom = box.Bottom;
}

bool KnownChoice(TWindowChoice choice) {
    return choice == TWindowChoice::OnlyA || choice == TWindowChoice::OnlyB ||
           choice == TWindowChoice::Both;
}

} // namespace

// --- layout and placement

std::int32_t TPairEngine::Share(std::int32_t n, std::int32_t percent) {
    // Whole numbers only, so every build rounds alike: a real product held in
    // an x87 register at extended precision would round some exact halves the
    // other way. |n * percent| < 2^62, so the product fits in 64 bits.
    const std::int64_t product = std::int64_t{n} * percent;
    std::int64_t whole = product / 100;
    std::int64_t rest = product % 100; // takes the sign of the product
    if (rest < 0) {                    // floor division: the rest is then 0..99
        whole -= 1;
        rest += 100;
    }
    if (rest > 50 || (rest == 50 && whole % 2 != 0))
        whole += 1;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole < lo ? lo : whole > hi ? hi : whole);
}

void TPairEngine::GetWinStates(TWinSet& set) {
    for (int n = SlotBar; n <= SlotWinB; ++n) {
        TWinSlot& slot = set.Slot(n);
        slot.State = TShowState::Normal;
        if (sys_.IsMinimized(slot.Handle))
            slot.State = TShowState::Minimized;
        if (sys_.IsMaximized(slot.Handle))
            slot.State = TShowState::Maximized;
        if (!sys_.IsVisible(slot.Handle))
            slot.State = TShowState::Hidden;
        if (n != SlotBar && slot.Handle != 0 && !sys_.Exists(slot.Handle))
            slot.Handle = 0;
        if (slot.Handle == 0)
            slot.State = TShowState::Hidden;
    }
}

// --- visible frames

TFrameMargins TPairEngine::SaneMargins(THandle w) {
    const TFrameMargins m = sys_.FrameMargins(w);
    const TRect r = sys_.WindowRect(w);
    const std::int64_t width = std::int64_t{r.Right} - r.Left;
    const std::int64_t height = std::int64_t{r.Bottom} - r.Top;
    const bool negative = m.Left < 0 || m.Top < 0 || m.Right < 0 || m.Bottom < 0;
    if (negative || std::int64_t{m.Left} + m.Right >= width ||
        std::int64_t{m.Top} + m.Bottom >= height)
        return {};
    return m;
}

TRect TPairEngine::VisibleRect(THandle w) {
    const TRect r = sys_.WindowRect(w);
    const TFrameMargins m = SaneMargins(w);
    return {Wrap(std::int64_t{r.Left} + m.Left), Wrap(std::int64_t{r.Top} + m.Top),
            Wrap(std::int64_t{r.Right} - m.Right), Wrap(std::int64_t{r.Bottom} - m.Bottom)};
}

void TPairEngine::PlaceVisible(THandle w, std::int64_t x, std::int64_t y, std::int64_t width,
                               std::int64_t height) {
    if (w == 0)
        return;
    const TFrameMargins m = SaneMargins(w);
    sys_.Move(w, Wrap(x - m.Left), Wrap(y - m.Top), Wrap(width + m.Left + m.Right),
              Wrap(height + m.Top + m.Bottom));
}

// --- slots

void TPairEngine::GetSlotRect(int n, TWinSet& set) {
    TWinSlot& slot = set.Slot(n);
    if (slot.Handle == 0 || slot.State != TShowState::Normal)
        return;
    const TRect r = VisibleRect(slot.Handle);
    SetRect(slot, {r.Left, r.Top, r.Right, r.Bottom});
}

void TPairEngine::MoveSlot(int n, TWinSet& set) {
    const TWinSlot& slot = set.Slot(n);
    if (slot.Handle == 0 || slot.State != TShowState::Normal)
        return;
    PlaceVisible(slot.Handle, slot.Left, slot.Top, Wrap(std::int64_t{slot.Right} - slot.Left),
                 Wrap(std::int64_t{slot.Bottom} - slot.Top));
}

void TPairEngine::FollowBar(TWinSet& set) {
    if (!sys_.Exists(set.BarSlot.Handle))
        return; // no bar to follow
    const TRect r = VisibleRect(set.BarSlot.Handle);
    const std::int64_t dx = std::int64_t{r.Left} - set.BarSlot.Left;
    const std::int64_t dy = std::int64_t{r.Top} - set.BarSlot.Top;
    for (int n = SlotBar; n <= SlotWinB; ++n) {
        TWinSlot& slot = set.Slot(n);
        SetRect(slot, {Wrap(slot.Left + dx), Wrap(slot.Top + dy), Wrap(slot.Right + dx),
                       Wrap(slot.Bottom + dy)});
    }
    set.GroupRight = Wrap(set.GroupRight + dx);
    set.GroupBottom = Wrap(set.GroupBottom + dy);
    MoveSlot(SlotWinA, set);
    MoveSlot(SlotWinB, set);
}

void TPairEngine::ArrangeWindows(TWinSet& set) {
    GetWinStates(set);
    const THandle a = set.SlotA.Handle;
    const THandle b = set.SlotB.Handle;
    auto show = [&](THandle w, int command) {
        if (w != 0)
            sys_.Show(w, command);
    };
    switch (set.WinNum) {
    case TWindowChoice::OnlyA:
        show(a, ShowRestore);
        show(b, ShowHide);
        break;
    case TWindowChoice::OnlyB:
        show(a, ShowHide);
        show(b, ShowRestore);
        break;
    case TWindowChoice::Both:
        show(a, ShowRestore);
        show(b, ShowRestore);
        break;
    default:
        break;
    }
    GetWinStates(set);
    ApplyPlaces(set, GroupPlaces(set, LayoutDesktop(set)));
}

TLayoutDesktop TPairEngine::LayoutDesktop(const TWinSet& set) {
    TLayoutDesktop desktop;
    desktop.ScreenWidth = sys_.ScreenWidth();
    desktop.ScreenHeight = sys_.ScreenHeight();
    desktop.Dpi = sys_.ScreenDpi();
    desktop.HasMonitor = set.GroupState == TGroupState::Maximized &&
                         sys_.MonitorOfWindow(set.BarSlot.Handle, desktop.Monitor);
    return desktop;
}

void TPairEngine::DeriveSlots(TWinSet& set, bool keepOther) {
    const std::int64_t left = set.BarSlot.Left;
    const std::int64_t area =
        std::int64_t{set.BarSlot.Top} + (std::int64_t{set.BarSlot.Bottom} - set.BarSlot.Top);
    const std::int32_t right = set.GroupRight;
    const std::int32_t bottom = set.GroupBottom;
    const TBox whole{Wrap(left), Wrap(area), right, bottom};
    if (set.WinNum == TWindowChoice::OnlyA) {
        if (!keepOther)
            SplitArea(set, left, area, right, bottom);
        SetRect(set.SlotA, whole);
    } else if (set.WinNum == TWindowChoice::OnlyB) {
        if (!keepOther)
            SplitArea(set, left, area, right, bottom);
        SetRect(set.SlotB, whole);
    } else if (set.WinNum == TWindowChoice::Both) {
        SplitArea(set, left, area, right, bottom);
    }
}

TGroupPlaces TPairEngine::GroupPlaces(const TWinSet& set, const TLayoutDesktop& desktop) {
    TGroupPlaces places;
    places.SlotA = {set.SlotA.Left, set.SlotA.Top, set.SlotA.Right, set.SlotA.Bottom};
    places.SlotB = {set.SlotB.Left, set.SlotB.Top, set.SlotB.Right, set.SlotB.Bottom};
    if (set.GroupState != TGroupState::Normal && set.GroupState != TGroupState::Minimized &&
        set.GroupState != TGroupState::Maximized)
        return places;

    // The slots hold the normal places in every state; maximised, the windows
    // go elsewhere.
    TWinSet normal = set;
    DeriveSlots(normal, true);
    places.SlotA = {normal.SlotA.Left, normal.SlotA.Top, normal.SlotA.Right, normal.SlotA.Bottom};
    places.SlotB = {normal.SlotB.Left, normal.SlotB.Top, normal.SlotB.Right, normal.SlotB.Bottom};
    if (set.GroupState == TGroupState::Maximized) {
        MaximisedPlaces(set, desktop, places);
        return places;
    }
    // Only a window in the normal state goes to its slot.
    auto atSlot = [](const TWinSlot& slot) {
        TPlace p;
        if (slot.Handle == 0 || slot.State != TShowState::Normal)
            return p;
        p.Placed = true;
        p.Left = slot.Left;
        p.Top = slot.Top;
        p.Width = Wrap(std::int64_t{slot.Right} - slot.Left);
        p.Height = Wrap(std::int64_t{slot.Bottom} - slot.Top);
        return p;
    };
    places.A = atSlot(normal.SlotA);
    places.B = atSlot(normal.SlotB);
    places.Bar = atSlot(normal.BarSlot);
    return places;
}

void TPairEngine::ApplyPlaces(TWinSet& set, const TGroupPlaces& places) {
    SetRect(set.SlotA,
            {places.SlotA.Left, places.SlotA.Top, places.SlotA.Right, places.SlotA.Bottom});
    SetRect(set.SlotB,
            {places.SlotB.Left, places.SlotB.Top, places.SlotB.Right, places.SlotB.Bottom});
    auto move = [&](THandle w, const TPlace& p) {
        if (p.Placed)
            PlaceVisible(w, p.Left, p.Top, p.Width, p.Height);
    };
    const bool barFirst = set.GroupState == TGroupState::Maximized;
    sys_.BeginMoveBatch();
    if (barFirst)
        move(set.BarSlot.Handle, places.Bar);
    move(set.SlotA.Handle, places.A);
    move(set.SlotB.Handle, places.B);
    if (!barFirst)
        move(set.BarSlot.Handle, places.Bar);
    sys_.EndMoveBatch();
}

void TPairEngine::SplitArea(TWinSet& set, std::int64_t left, std::int64_t top, std::int32_t right,
                            std::int32_t bottom) {
    if (set.Style == TLayoutStyle::Stacked) { // A above B
        const std::int64_t mid = top + Share(Wrap(bottom - top), set.Split);
        SetRect(set.SlotA, {Wrap(left), Wrap(top), right, Wrap(mid)});
        SetRect(set.SlotB, {Wrap(left), Wrap(mid), right, bottom});
    } else if (set.Style == TLayoutStyle::SideBySide) { // A left of B
        const std::int64_t mid = left + Share(Wrap(right - left), set.Split);
        SetRect(set.SlotA, {Wrap(left), Wrap(top), Wrap(mid), bottom});
        SetRect(set.SlotB, {Wrap(mid), Wrap(top), right, bottom});
    }
}

void TPairEngine::MaximisedPlaces(const TWinSet& set, const TLayoutDesktop& desktop,
                                  TGroupPlaces& places) {
    // The windows are placed whatever their state; the slots keep the normal layout.
    // The group fills the work area of the bar's monitor; without one, the screen.
    if (!KnownChoice(set.WinNum))
        return;
    const std::int64_t hB = std::int64_t{set.BarSlot.Bottom} - set.BarSlot.Top;
    const int dpi = desktop.Dpi;
    const std::int64_t strip =
        dpi > 0 ? (std::int64_t{MaxBottomStrip} * dpi + 48) / 96 : MaxBottomStrip;
    std::int64_t x0 = 0, y0 = 0;
    std::int64_t w = desktop.ScreenWidth;
    std::int64_t h = std::int64_t{desktop.ScreenHeight} - strip;
    if (desktop.HasMonitor) {
        const TRect& area = desktop.Monitor.WorkArea;
        x0 = area.Left;
        y0 = area.Top;
        w = std::int64_t{area.Right} - area.Left;
        h = std::int64_t{area.Bottom} - area.Top - (area == desktop.Monitor.Bounds ? strip : 0);
    }
    const std::int64_t below = h - hB; // height left under the bar
    auto place = [&](THandle win, TPlace& p, std::int64_t x, std::int64_t y, std::int64_t cx,
                     std::int64_t cy) {
        p = {win != 0, x0 + x, y0 + y, cx, cy};
    };
    place(set.BarSlot.Handle, places.Bar, 0, 0, w, hB);
    if (set.WinNum == TWindowChoice::OnlyA) {
        place(set.SlotA.Handle, places.A, 0, hB, w, below);
    } else if (set.WinNum == TWindowChoice::OnlyB) {
        place(set.SlotB.Handle, places.B, 0, hB, w, below);
    } else if (set.Style == TLayoutStyle::Stacked) {
        const std::int64_t o = Share(Wrap(below), set.Split);
        place(set.SlotA.Handle, places.A, 0, hB, w, o);
        place(set.SlotB.Handle, places.B, 0, hB + o, w, below - o);
    } else if (set.Style == TLayoutStyle::SideBySide) {
        const std::int64_t o = Share(Wrap(w), set.Split);
        place(set.SlotA.Handle, places.A, 0, hB, o, below);
        place(set.SlotB.Handle, places.B, o, hB, w - o, below);
    }
}

void TPairEngine::ChangeResolution(TWinSet& set, int oldDpi, int newDpi, const TRect& suggested,
                                   bool keepCorner) {
    if (oldDpi <= 0 || newDpi <= 0)
        return;
    const THandle bar = set.BarSlot.Handle;
    // The suggested rectangle is the bar's window; its slot is the visible frame.
    const TFrameMargins m = SaneMargins(bar);
    const std::int64_t barHeight =
        (std::int64_t{suggested.Bottom} - m.Bottom) - (std::int64_t{suggested.Top} + m.Top);
    auto scaled = [&](std::int64_t length) { return length * newDpi / oldDpi; };
    // Maximised, the suggested place is the maximised bar's; hidden, the bar
    // may stand elsewhere: the normal place keeps its corner and its sizes scale.
    const std::int64_t barLeft =
        keepCorner ? set.BarSlot.Left : std::int64_t{suggested.Left} + m.Left;
    const std::int64_t barTop = keepCorner ? set.BarSlot.Top : std::int64_t{suggested.Top} + m.Top;
    const std::int64_t barRight =
        keepCorner ? barLeft + scaled(std::int64_t{set.BarSlot.Right} - set.BarSlot.Left)
                   : std::int64_t{suggested.Right} - m.Right;
    set.GroupRight = Wrap(barLeft + scaled(std::int64_t{set.GroupRight} - set.BarSlot.Left));
    set.GroupBottom = Wrap(barTop + scaled(std::int64_t{set.GroupBottom} - set.BarSlot.Top));
    SetRect(set.BarSlot, {Wrap(barLeft), Wrap(barTop), Wrap(barRight), Wrap(barTop + barHeight)});
    DeriveSlots(set, false); // the window not shown, too, at the new size
    if (!keepCorner)
        PlaceVisible(bar, set.BarSlot.Left, set.BarSlot.Top,
                     std::int64_t{set.BarSlot.Right} - set.BarSlot.Left, barHeight);
}

bool TPairEngine::FollowDisplayChange(TWinSet& set, bool arrange) {
    const bool moved = BringOntoMonitor(set);
    const bool maximised = set.GroupState == TGroupState::Maximized;
    if (!maximised && (!moved || set.GroupState != TGroupState::Normal))
        return moved;
    if (arrange)
        ArrangeWindows(set);
    else
        PlaceBar(set);
    return true;
}

void TPairEngine::PlaceBar(const TWinSet& set) {
    TWinSet now = set; // the show states read, the slots left as they are
    GetWinStates(now);
    const TPlace bar = GroupPlaces(now, LayoutDesktop(now)).Bar;
    if (bar.Placed && now.GroupState != TGroupState::Minimized)
        PlaceVisible(now.BarSlot.Handle, bar.Left, bar.Top, bar.Width, bar.Height);
}

void TPairEngine::SetTopMost(TWinSet& set, bool topMost) {
    // Each call puts its window on top of its band: B first, the bar last.
    for (const THandle w : {set.SlotB.Handle, set.SlotA.Handle, set.BarSlot.Handle})
        if (w != 0)
            sys_.SetTopMostFlag(w, topMost);
}

void TPairEngine::AdjustLayout(TWinSet& set) {
    GetWinStates(set);
    GetSlotRect(SlotBar, set);
    GetSlotRect(SlotWinA, set);
    GetSlotRect(SlotWinB, set);
    // The reference window gives the group's outer edges; with no window choice
    // to name one there is nothing to take over.
    if (!KnownChoice(set.WinNum) ||
        (set.Style != TLayoutStyle::Stacked && set.Style != TLayoutStyle::SideBySide))
        return;
    const TWinSlot& ref = set.WinNum == TWindowChoice::OnlyA ? set.SlotA : set.SlotB;
    const std::int32_t refR = ref.Right;
    const std::int32_t refB = ref.Bottom;
    const std::int64_t left = set.BarSlot.Left;
    const std::int64_t top = set.BarSlot.Top;
    const std::int64_t area = top + (std::int64_t{set.BarSlot.Bottom} - set.BarSlot.Top);
    SetRect(set.BarSlot, {Wrap(left), Wrap(top), refR, Wrap(area)});
    SplitArea(set, left, area, refR, refB);
    set.GroupRight = refR;
    set.GroupBottom = refB;
}

bool TPairEngine::GroupMonitor(const TWinSet& set, TMonitor& monitor, bool& onAMonitor) {
    const TRect group{set.BarSlot.Left, set.BarSlot.Top, set.GroupRight, set.GroupBottom};
    // A group of no size (edges crossed in the settings file) is asked about as a point.
    const TRect asked{group.Left, group.Top, std::max(group.Right, Wrap(group.Left + 1LL)),
                      std::max(group.Bottom, Wrap(group.Top + 1LL))};
    onAMonitor = true;
    return sys_.MonitorOfRect(asked, monitor, onAMonitor);
}

bool TPairEngine::GroupOnAMonitor(const TWinSet& set) {
    TMonitor monitor;
    bool onAMonitor = true;
    return !GroupMonitor(set, monitor, onAMonitor) || onAMonitor;
}

bool TPairEngine::BringOntoMonitor(TWinSet& set) {
    const TRect group{set.BarSlot.Left, set.BarSlot.Top, set.GroupRight, set.GroupBottom};
    TMonitor monitor;
    bool onAMonitor = true;
    if (!GroupMonitor(set, monitor, onAMonitor) || onAMonitor)
        return false;
    const TRect& area = monitor.WorkArea;
    const std::int64_t width =
        std::min(std::int64_t{group.Right} - group.Left, std::int64_t{area.Right} - area.Left);
    const std::int64_t height =
        std::min(std::int64_t{group.Bottom} - group.Top, std::int64_t{area.Bottom} - area.Top);
    // The nearest place inside the area: an edge that lies outside comes in.
    const std::int64_t left =
        std::max<std::int64_t>(area.Left, std::min<std::int64_t>(group.Left, area.Right - width));
    const std::int64_t top =
        std::max<std::int64_t>(area.Top, std::min<std::int64_t>(group.Top, area.Bottom - height));
    const std::int64_t dx = left - group.Left, dy = top - group.Top;
    for (int n = SlotBar; n <= SlotWinB; ++n) {
        TWinSlot& slot = set.Slot(n);
        SetRect(slot, {Wrap(slot.Left + dx), Wrap(slot.Top + dy), Wrap(slot.Right + dx),
                       Wrap(slot.Bottom + dy)});
    }
    set.GroupRight = Wrap(left + width);
    set.GroupBottom = Wrap(top + height);
    set.BarSlot.Right = std::min(set.BarSlot.Right, set.GroupRight);
    DeriveSlots(set, false); // the group may have shrunk to fit
    return true;
}

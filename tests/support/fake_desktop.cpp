#include "tests/support/fake_desktop.h"

#include "common/ansi_text.h"

#include <algorithm>

THandle TFakeDesktop::Open(const std::string& caption, TFakeWindow options) {
    const THandle w = next_;
    next_ += 4;
    options.Caption = caption;
    const bool topMost = options.TopMost;
    options.TopMost = false;
    windows_[w] = options;
    zorder_.push_back(w);
    SetTopMostFlag(w, topMost);
    return w;
}

void TFakeDesktop::Close(THandle w) {
    windows_.erase(w);
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), w), zorder_.end());
}

// Puts w on top of its band: topmost windows stay above every other.
void TFakeDesktop::Raise(THandle w) {
    if (!Exists(w))
        return;
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), w), zorder_.end());
    auto at = zorder_.end();
    if (!windows_[w].TopMost)
        at = std::find_if(zorder_.begin(), zorder_.end(),
                          [&](THandle o) { return windows_[o].TopMost; });
    zorder_.insert(at, w);
}

THandle TFakeDesktop::WindowAbove(THandle w) {
    const auto it = std::find(zorder_.begin(), zorder_.end(), w);
    if (it == zorder_.end() || it + 1 == zorder_.end())
        return 0;
    return *(it + 1);
}

THandle TFakeDesktop::TopWindow() {
    return zorder_.empty() ? 0 : zorder_.back();
}

THandle TFakeDesktop::WindowBelow(THandle w) {
    const auto it = std::find(zorder_.begin(), zorder_.end(), w);
    return it == zorder_.end() || it == zorder_.begin() ? 0 : *(it - 1);
}

std::string TFakeDesktop::Caption(THandle w) {
    CaptionReads.push_back(w);
    return Exists(w) ? windows_[w].Caption : std::string();
}

bool TFakeDesktop::HasParentOrOwner(THandle w) {
    return Exists(w) && windows_[w].Owned;
}
bool TFakeDesktop::IsVisible(THandle w) {
    return Exists(w) && windows_[w].Visible;
}
bool TFakeDesktop::IsMinimized(THandle w) {
    return Exists(w) && windows_[w].Minimized;
}
bool TFakeDesktop::IsMaximized(THandle w) {
    return Exists(w) && windows_[w].Maximized;
}
TRect TFakeDesktop::WindowRect(THandle w) {
    return Exists(w) ? windows_[w].Rect : TRect{};
}

void TFakeDesktop::Show(THandle w, int showCommand) {
    Shows.emplace_back(w, showCommand);
    if (!Exists(w))
        return;
    TFakeWindow& win = windows_[w];
    if (showCommand == ShowHide) {
        win.Visible = false;
    } else if (showCommand == ShowRestore) {
        win.Visible = true;
        win.Minimized = win.Maximized = false;
        Raise(w); // restoring activates the window
    }
}

void TFakeDesktop::Move(THandle w, int x, int y, int width, int height) {
    Moves.push_back({w, x, y, width, height});
    if (Exists(w))
        windows_[w].Rect = {x, y, static_cast<std::int32_t>(std::int64_t{x} + width),
                            static_cast<std::int32_t>(std::int64_t{y} + height)};
}

void TFakeDesktop::SetTopMostFlag(THandle w, bool topMost) {
    if (!Exists(w))
        return;
    windows_[w].TopMost = topMost;
    Raise(w);
}

void TFakeDesktop::SendSysCommand(THandle w, TSysCommand command) {
    if (!Exists(w))
        return;
    if (command == TSysCommand::Close)
        Close(w);
    else
        windows_[w].Minimized = true;
}

TProgramPlaces TFakeDesktop::ProgramPlaces() {
    return {[this](const std::string& p) { return Files.count(p) > 0; },
            [this](const std::string& p) { return Folders.count(p) > 0; },
            [this](const std::string& name) {
                const auto it = SystemPrograms.find(name);
                return it == SystemPrograms.end() ? std::string() : it->second;
            }};
}

bool TFakeDesktop::StartProgram(THandle owner, const TProgramCall& call, int showCommand) {
    Shell.push_back({owner, call.Program, call.Args, ansi::FolderPart(call.Program), showCommand});
    return true;
}

void TFakeDesktop::AtMessage(std::uint32_t at, std::function<void()> action) {
    events_.push_back({at, true, std::move(action)});
}

void TFakeDesktop::AtDesktopChange(std::uint32_t at, std::function<void()> action) {
    events_.push_back({at, false, std::move(action)});
}

void TFakeDesktop::RunDesktopChanges() {
    for (std::size_t i = 0; i < events_.size();) {
        if (!events_[i].Wakes && Due(events_[i].At, now_)) {
            auto action = std::move(events_[i].Action);
            events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(i));
            action();
        } else {
            ++i;
        }
    }
}

std::uint32_t TFakeDesktop::TickCount() {
    RunDesktopChanges();
    return now_;
}

void TFakeDesktop::ProcessMessages() {
    ++ProcessCalls;
    RunDesktopChanges();
    for (std::size_t i = 0; i < events_.size();) {
        if (events_[i].Wakes && Due(events_[i].At, now_)) {
            auto action = std::move(events_[i].Action);
            events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(i));
            action();
            i = 0; // a handler may have scheduled more
        } else {
            ++i;
        }
    }
}

void TFakeDesktop::WaitForMessage(std::uint32_t maxMs) {
    ++WaitCalls;
    std::uint32_t wake = now_ + maxMs;
    for (const TEvent& e : events_)
        if (e.Wakes &&
            static_cast<std::int32_t>(e.At - now_) < static_cast<std::int32_t>(wake - now_))
            wake = Due(e.At, now_) ? now_ : e.At;
    now_ = wake;
    RunDesktopChanges();
}

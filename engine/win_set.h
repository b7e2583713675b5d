#pragma once
// The whole state of Wingbar: the window set record and the shared values beside
// it. The settings file fills them, the engine and the bar read and change them.
#include "engine/window_system.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Slot numbers, as the layout routines address slots.
enum : int { SlotBar = 0, SlotWinA = 1, SlotWinB = 2 };

// Show state of a slot as last polled.
enum : std::int32_t { StateNormal = 0, StateMinimized = 1, StateMaximized = 2, StateHidden = 3 };

// RunPhase values.
enum : std::int32_t { PhaseIdle = 0, PhaseAwaiting = 1, PhaseRunning = 2, PhaseStopWait = 3 };

// GroupState values.
enum : std::int32_t { GroupNormal = 0, GroupMinimized = 1, GroupMaximized = 2 };

struct TWinSlot {
    THandle Handle = 0;
    std::int32_t State = 0;
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TWinSet {
    TWinSlot BarSlot; // slot 0
    TWinSlot SlotA;   // slot 1
    TWinSlot SlotB;   // slot 2
    // Slot 3, the group: shaped like a slot whose left and top are the bar's.
    std::int32_t RunPhase = 0;    // where a slot holds its handle
    std::int32_t GroupState = 0;  // where a slot holds its state
    std::int32_t GroupRight = 0;  // right edge of the whole group, normal layout
    std::int32_t GroupBottom = 0; // bottom edge of the whole group, normal layout
    std::int32_t Split = 0;       // percentage of the area that window A receives
    std::int32_t Style = 0;       // 0 stacked (A above B), 1 side by side (A left of B)
    std::int32_t WinNum = 0;      // 0 only A, 1 only B, 2 both
    std::int32_t AppA = 0; // program of window A: 0 Explorer, 1 user program 1, 2 user program 2
    std::int32_t AppB = 0; // program of window B, same codes

    TWinSlot& Slot(int n) { return n == SlotWinA ? SlotA : n == SlotWinB ? SlotB : BarSlot; }
    const TWinSlot& Slot(int n) const { return const_cast<TWinSet*>(this)->Slot(n); }
    // Program choice of window index 0 (A) or 1 (B).
    std::int32_t& App(int index) { return index == 0 ? AppA : AppB; }
};

// A launcher caption: at most 16 bytes in a fixed buffer. A longer text keeps its
// first 16 bytes; a double-byte character that would straddle the limit is dropped.
class TAppName {
  public:
    static constexpr std::size_t MaxBytes = 16;
    TAppName() = default;
    TAppName(std::string_view text) { Assign(text); }
    TAppName& operator=(std::string_view text) { return Assign(text); }
    TAppName& Assign(std::string_view text);
    std::string_view View() const { return {buf_.data(), len_}; }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return len_ == 0; }
    friend bool operator==(const TAppName& a, const TAppName& b) { return a.View() == b.View(); }

  private:
    std::array<char, MaxBytes + 1> buf_{};
    std::size_t len_ = 0;
};

constexpr int LauncherRows = 10; // row 0 main menu, rows 1..8 sub-menus, row 9 scratch
constexpr int LauncherStoredRows = 9;
constexpr int LauncherEntries = 8;
constexpr int LauncherScratchRow = 9;

// The shared values beside WinSet, in their order.
struct TShared {
    std::int32_t StartShowStep = 0;
    std::int32_t Boot = 0;   // windows at start: 0 as at last exit, 1 only A, 2 both
    std::int32_t BarFix = 0; // 1 fixed bar height (non-sizable frame)
    std::int32_t Inet = 0;   // 1 never bind browser windows
    std::int32_t Tray = 0;   // 1 show the tray icon
    std::int32_t Dragging = 0;
    std::int32_t DragX = 0, DragY = 0;
    TWinSet WinSet;
    std::string ExplorerExe;
    std::string AFile, BFile; // command texts of user programs 1 and 2
    std::string ExplorerKey;
    std::string AKey, BKey;       // caption keywords of user programs 1 and 2
    std::string CurKeyA, CurKeyB; // keywords in force for finding A and B
    std::string Adir, Bdir;       // Explorer start folders of A and B
    std::array<std::int32_t, LauncherEntries> AppMode{};
    std::array<std::array<TAppName, LauncherEntries>, LauncherRows> AppName{};
    std::array<std::array<std::string, LauncherEntries>, LauncherRows> AppPath{};
    std::int32_t EditMode = 0; // mode label: 0 editor, 1 toggle Style, 2 toggle A / both
    std::string EditPath, EditFilter, FilePath;
    std::string PickResult;
    std::int32_t PickDirMode = 0;
    std::string IniPath; // settings file named on the command line, or empty
};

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

// Which of the group's two windows.
enum class TWindowId { A, B };

// The windows a search looks for.
enum class TSought { OnlyA, OnlyB };
constexpr TSought Only(TWindowId window) {
    return window == TWindowId::A ? TSought::OnlyA : TSought::OnlyB;
}

// The codes below are stored as these integers (in the settings file where
// they are saved); a value read that no name stands for is kept as it is.

// Show state of a slot as last polled.
enum class TShowState : std::int32_t { Normal = 0, Minimized = 1, Maximized = 2, Hidden = 3 };

// Where the bar is between start-up, the waits for windows and the end.
enum class TRunPhase : std::int32_t {
    Idle = 0,     // not started, or ending
    Awaiting = 1, // a launched window is awaited: commands wait
    Running = 2,
    StopWait = 3, // the wait is asked to give up at its next pass
};

// The group as a whole.
enum class TGroupState : std::int32_t { Normal = 0, Minimized = 1, Maximized = 2 };

// How A and B share the group's area ([Mode] Style).
enum class TLayoutStyle : std::int32_t { Stacked = 0, SideBySide = 1 };

// The windows shown ([Mode] Winnum).
enum class TWindowChoice : std::int32_t { OnlyA = 0, OnlyB = 1, Both = 2 };

// The program of window A or B ([WinApp] AppA, AppB).
enum class TWindowProgram : std::int32_t { Explorer = 0, UserProgram1 = 1, UserProgram2 = 2 };

// The windows shown at start ([Mode] Boot).
enum class TBootWindows : std::int32_t { AsAtExit = 0, OnlyA = 1, Both = 2 };

// What the mode label does when clicked ([Edit] EditMode).
enum class TModeAction : std::int32_t { OpenEditor = 0, ToggleStyle = 1, ToggleOnlyAOrBoth = 2 };

// The bar's frame ([Mode] Bar): sizable, or fixed in height from the next start.
enum class TBarFrame : std::int32_t { Sizable = 0, Fixed = 1 };

// The tray icon ([Mode] Tray); with it on, a minimised group lives in the tray alone.
enum class TTrayMode : std::int32_t { Off = 0, On = 1 };

// Browser windows ([WinApp] Inet): bound like any other, or never bound.
enum class TBrowserWindows : std::int32_t { Bound = 0, Skipped = 1 };

// A launcher main entry ([Pop0] AppModeN): a program, or the title of a sub-menu.
enum class TLauncherEntryKind : std::int32_t { Program = 0, SubMenu = 1 };

struct TWinSlot {
    THandle Handle = 0;
    TShowState State = TShowState::Normal;
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TWinSet {
    TWinSlot BarSlot; // slot 0
    TWinSlot SlotA;   // slot 1
    TWinSlot SlotB;   // slot 2
    // Slot 3, the group: shaped like a slot whose left and top are the bar's.
    TRunPhase RunPhase = TRunPhase::Idle;         // where a slot holds its handle
    TGroupState GroupState = TGroupState::Normal; // where a slot holds its state
    std::int32_t GroupRight = 0;                  // right edge of the whole group, normal layout
    std::int32_t GroupBottom = 0;                 // bottom edge of the whole group, normal layout
    std::int32_t Split = 0;                       // percentage of the area that window A receives
    TLayoutStyle Style = TLayoutStyle::Stacked;
    TWindowChoice WinNum = TWindowChoice::OnlyA;
    TWindowProgram AppA = TWindowProgram::Explorer;
    TWindowProgram AppB = TWindowProgram::Explorer;

    TWinSlot& Slot(int n) { return n == SlotWinA ? SlotA : n == SlotWinB ? SlotB : BarSlot; }
    const TWinSlot& Slot(int n) const { return const_cast<TWinSet*>(this)->Slot(n); }
    TWindowProgram& App(TWindowId window) { return window == TWindowId::A ? AppA : AppB; }
};

// A launcher caption: at most 16 bytes as the code page counts them, held in
// UTF-16 so that no character is lost. A character of the code page counts its
// bytes there (one for ASCII and half-width katakana, two for a double-byte
// character); one the code page cannot hold counts two, as a double-byte
// character (a surrogate pair being one character). A longer text keeps the
// whole characters that fit in 16 bytes.
class TAppName {
  public:
    static constexpr std::size_t MaxBytes = 16;
    TAppName() = default;
    TAppName(std::u16string_view text) { Assign(text); }
    // Text in the code page.
    TAppName(std::string_view text) { Assign(text); }
    TAppName& operator=(std::u16string_view text) { return Assign(text); }
    TAppName& operator=(std::string_view text) { return Assign(text); }
    TAppName& Assign(std::u16string_view text);
    TAppName& Assign(std::string_view text);
    std::u16string_view Wide() const { return {buf_.data(), len_}; }
    // In the code page, with "?" for what it cannot hold.
    std::string Str() const;
    bool Empty() const { return len_ == 0; }
    friend bool operator==(const TAppName& a, const TAppName& b) { return a.Wide() == b.Wide(); }

  private:
    std::array<char16_t, MaxBytes> buf_{};
    std::size_t len_ = 0;
};

constexpr int LauncherRows = 10; // row 0 main menu, rows 1..8 sub-menus, row 9 scratch
constexpr int LauncherStoredRows = 9;
constexpr int LauncherEntries = 8;
constexpr int LauncherScratchRow = 9;

// The bar's state, shared by the bar, the customise dialog and the engine: the
// settings, in the settings file's order, and the window set. Every text is
// UTF-16, whole whatever the code page can hold.
struct TBarState {
    TBootWindows Boot = TBootWindows::AsAtExit;
    TBarFrame BarFix = TBarFrame::Sizable;
    TBrowserWindows Inet = TBrowserWindows::Bound;
    TTrayMode Tray = TTrayMode::Off;
    TWinSet WinSet;
    std::u16string ExplorerExe;
    std::u16string AFile, BFile; // command texts of user programs 1 and 2
    std::u16string ExplorerKey;
    std::u16string AKey, BKey;       // caption keywords of user programs 1 and 2
    std::u16string CurKeyA, CurKeyB; // keywords in force for finding A and B
    std::u16string Adir, Bdir;       // Explorer start folders of A and B
    std::array<TLauncherEntryKind, LauncherEntries> AppMode{};
    std::array<std::array<TAppName, LauncherEntries>, LauncherRows> AppName{};
    std::array<std::array<std::u16string, LauncherEntries>, LauncherRows> AppPath{};
    TModeAction EditMode = TModeAction::OpenEditor;
    std::u16string EditPath; // the editor's command
    std::u16string EditFilter;
    std::u16string FilePath; // the folder the editor's browse dialog opens in
    std::u16string IniPath;  // settings file named on the command line, or empty
    // When the settings file in force could not be read at the last reading:
    // its path, and the settings the program started from instead as the file
    // would hold them, so that a save writes only what changed since and keeps
    // every other line of the file. Both empty after a reading that found the
    // file, or found none.
    std::u16string UnreadIniPath;
    std::string UnreadIniStart;
    // The folder of the settings file in force, with its final "\": a command
    // whose program has a relative folder ("tools\ed.exe") is found there.
    std::u16string CommandFolder;
};

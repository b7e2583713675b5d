#pragma once
// Stable ids of the bar's controls and menu items, so that a test program can
// find a control and press it, or send a menu command to the bar.
namespace wingbar_ids {
enum : int {
    SystemMenuImage = 100,
    SettingsButton = 101,
    ArrangeButton = 102,
    ModeLabel = 103,
    BothButton = 104,
    OnlyAButton = 105,
    OnlyBButton = 106,
    SwapButton = 107,
    ActiveStrip = 108,
    InactiveStrip = 109,
    RestoreButton = 110,
    MinimizeButton = 111,
    MaximizeButton = 112,
    ExitButton = 113,

    // The system menu's items.
    ArrangeItem = 201,
    RestoreItem = 202,
    MinimizeItem = 203,
    MaximizeItem = 204,
    ExitItem = 205,

    // The launcher menu's items have the ids 1 to 72: their tags.
    FirstLauncherItem = 1,
    LastLauncherItem = 72,
};
} // namespace wingbar_ids

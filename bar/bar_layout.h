#pragma once
// Where the bar's controls go for its client size, and the sizes the bar draws
// with. Every pixel figure of the bar comes from here, so a change of scale
// (another screen resolution) is made in one place.
#include <array>

struct TControlBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const TControlBox&, const TControlBox&) = default;
};

// The bar's controls, in the order they are laid out.
enum class TBarControl {
    MinimizeButton,
    MaximizeButton,
    RestoreButton, // shares the maximise button's place; one of the two is visible
    ExitButton,
    SystemMenuImage,
    SettingsButton,
    ArrangeButton,
    ModeLabel,
    BothButton,
    OnlyAButton,
    OnlyBButton,
    SwapButton,
    ActiveStrip,   // the drag surface in the active look
    InactiveStrip, // the drag surface in the inactive look
    Count
};

constexpr int BarControlCount = static_cast<int>(TBarControl::Count);

struct TBarLayout {
    std::array<TControlBox, BarControlCount> Boxes{};
    const TControlBox& operator[](TBarControl c) const { return Boxes[static_cast<int>(c)]; }
    TControlBox& operator[](TBarControl c) { return Boxes[static_cast<int>(c)]; }
};

// The controls' places as the bar is first made, before its size is known.
TBarLayout DesignedBarLayout();

// The largest client width or height a window has; LayOutBar and BarMetricsFor
// take a size outside 0..MaxClientPixels as the nearest one inside.
constexpr int MaxClientPixels = 32767;

// Lays the controls out for a bar of the given client size, starting from their
// current places: a control keeps its top unless the layout sets it.
TBarLayout LayOutBar(const TBarLayout& current, int clientHeight, int clientWidth);

// Sizes the bar draws with, apart from its layout.
struct TBarMetrics {
    int ModeLabelFontPx = 16; // the window-mode label's characters
    int SettingsFontPx = 13;  // the settings button's text
    int DesignedClientWidth = 512;
    int DesignedClientHeight = 46;
    int DesignedLeft = 201, DesignedTop = 100;
    int DialogOffsetX = 80; // the customise dialog opens this far right of the bar
};

// The settings button's text grows with the bar; the label's characters are
// 16 pixels at 96 pixels per inch and grow with the screen's resolution.
TBarMetrics BarMetricsFor(int clientHeight, int dpi = 96);

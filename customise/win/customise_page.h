#pragma once
// What every page of the customise dialog works with, and the placing helper.
#include "customise/customise_drafts.h"
#include "engine/pair_engine.h"
#include "engine/win_set.h"
#include "forms/dpi.h"
#include "forms/font.h"
#include "forms/hints.h"
#include "forms/window.h"

#include <functional>
#include <string>

namespace forms {
class TApplication;
}

// What the dialog asks of the bar that opened it.
struct TCustomiseHost {
    std::function<void()> layoutBar;        // lay the bar's buttons out again for its height
    std::function<void(bool)> showTrayIcon; // the tray icon shown or hidden at once
    // The drafts kept between openings (borrowed); without them the dialog
    // keeps its own for as long as it lives.
    TCustomiseDrafts* drafts = nullptr;
};

// Chooses a file (false) or a folder (true) with the picker and hands the
// choice to apply; nothing happens when it is cancelled or no file is chosen.
using TBrowse =
    std::function<void(bool folderMode, const std::function<void(const std::u16string&)>& apply)>;

struct TCustomiseContext {
    forms::TApplication& app;
    TBarState& shared;
    TPairEngine& engine;
    TCustomiseDrafts& drafts;
    const TCustomiseHost& host;
    forms::THints& hints;
    const forms::TFont& font;
    TBrowse browse;
};

// Creation parameters of a child control at (x, y). The place and size are
// pixels at 96 pixels per inch, made here for the screen's resolution.
inline forms::TCreateParams At(int id, int x, int y, int width, int height,
                               std::string caption = {}) {
    const int dpi = forms::ScreenDpi();
    forms::TCreateParams p;
    p.id = id;
    p.x = forms::ScaledFor(x, dpi);
    p.y = forms::ScaledFor(y, dpi);
    p.width = forms::ScaledFor(width, dpi);
    p.height = forms::ScaledFor(height, dpi);
    p.caption = std::move(caption);
    return p;
}

#pragma once
// The common dialogs: open a file, choose a font. Each is shown modally by
// Execute and returns true on OK.
#include "forms/font.h"

#include <commdlg.h>

#include <string>

namespace forms {

class TOpenDialog {
  public:
    // Pairs of description and pattern, "Text|*.txt|All|*.*".
    std::string filter;
    std::string fileName; // in: proposed; out: the full path chosen
    std::string initialDir;
    std::string title;
    DWORD options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    bool Execute(HWND owner);
};

class TFontDialog {
  public:
    TFont font; // in: shown; out: chosen
    DWORD options = CF_SCREENFONTS | CF_EFFECTS;
    bool Execute(HWND owner);
};

} // namespace forms

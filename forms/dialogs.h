#pragma once
// The common dialogs: open a file, choose a font. Each is shown modally by
// Execute and returns true on OK.
#include "forms/font.h"

#include <commdlg.h>

#include <string>

namespace forms {

// Paths are wide, whole whatever the code page holds and however long.
class TOpenDialog {
  public:
    // Pairs of description and pattern, "Text|*.txt|All|*.*".
    std::string filter;
    std::wstring fileName; // in: proposed; out: the full path chosen
    std::wstring initialDir;
    std::string title;
    // OFN_NOCHANGEDIR is always added: browsing never moves the current folder.
    DWORD options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    bool Execute(HWND owner);
};

class TFontDialog {
  public:
    TFont font; // in: shown; out: chosen
    // Vertical ("@") faces are left out of the list: they are never offered.
    DWORD options = CF_SCREENFONTS | CF_EFFECTS | CF_NOVERTFONTS;
    bool Execute(HWND owner);
    // What the dialog is opened with: the font's description in lf, which the
    // result points to.
    CHOOSEFONTA Choice(HWND owner, LOGFONTA& lf) const;
};

} // namespace forms

#include "forms/dialogs.h"

#include "forms/wide_paths.h"

#include <commdlg.h>

#include <vector>

namespace forms {

bool TOpenDialog::Execute(HWND owner) {
    std::wstring filterZ = WideFromAnsi(filter);
    for (wchar_t& c : filterZ)
        if (c == L'|')
            c = L'\0';
    filterZ.append(2, L'\0');
    const std::wstring wideTitle = WideFromAnsi(title);
    // Room for the longest path the wide calls take.
    std::vector<wchar_t> file(32768, L'\0');
    fileName.copy(file.data(), file.size() - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filterZ.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.lpstrTitle = wideTitle.empty() ? nullptr : wideTitle.c_str();
    // The current folder stays where it was: the programs take paths made full
    // at intake, and a folder moved by browsing would change what a relative
    // path named.
    ofn.Flags = options | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&ofn))
        return false;
    fileName = file.data();
    return true;
}

CHOOSEFONTA TFontDialog::Choice(HWND owner, LOGFONTA& lf) const {
    lf = font.ToLogFont();
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = options | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = font.Color();
    return cf;
}

bool TFontDialog::Execute(HWND owner) {
    LOGFONTA lf{};
    CHOOSEFONTA cf = Choice(owner, lf);
    if (!ChooseFontA(&cf))
        return false;
    font.FromLogFont(lf);
    // LOGFONT has no colour, so it comes back separately.
    font.SetColor(cf.rgbColors);
    return true;
}

} // namespace forms

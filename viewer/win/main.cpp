// Peekpad: shows a dropped or named file read-only, or its information sheet.
#include "common/ini_file.h"
#include "forms/dpi.h"
#include "forms/wide_paths.h"
#include "viewer/win/viewer_form.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    forms::TApplication app;
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    if (!app.Initialize("Peekpad", icon))
        return 1;
    const std::u16string iniPath = ViewIniPath(forms::Utf16FromWide(forms::ProgramFilePath()));
    // The settings file is read once, here. One that is there but cannot be
    // read is told once, before the window, as that reading found it: the
    // viewer then starts from its defaults and keeps the file.
    fileio::TReadStatus found = fileio::TReadStatus::Read;
    TViewSettings settings = LoadViewIni(iniPath, forms::ScreenDpi(), &found);
    if (const std::u16string notice = TIniFile::StartNotice(iniPath, found); !notice.empty())
        app.ShowError(forms::WideFromUtf16(notice));
    TViewerForm form(app, TViewerStart{iniPath, GetCommandLineW(), std::move(settings)});
    app.SetMainForm(&form);
    // Asked within the last second: the load keeps its pieces short.
    app.onIdle = [&app, &form] { return form.LoadSlice(app.MsSinceAsked() < 1000); };
    if (!form.Build())
        return 1;

    STARTUPINFOA si{};
    si.cb = sizeof si;
    GetStartupInfoA(&si);
    const int show = (si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : SW_SHOWNORMAL;
    switch (show) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        form.Show(SW_SHOWNOACTIVATE);
        app.Minimize();
        break;
    case SW_SHOWMAXIMIZED:
        form.Show(SW_SHOWMAXIMIZED);
        break;
    default:
        form.Show(SW_SHOWNORMAL);
        break;
    }
    return app.Run();
}

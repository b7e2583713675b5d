// Peekpad: shows a dropped or named file read-only, or its information sheet.
#include "forms/wide_paths.h"
#include "viewer/win/viewer_form.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    forms::TApplication app;
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    if (!app.Initialize("Peekpad", icon))
        return 1;
    TViewerForm form(app, TViewerStart{ViewIniPath(forms::Utf16FromWide(forms::ProgramFilePath())),
                                       GetCommandLineW()});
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

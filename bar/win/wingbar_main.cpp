// Wingbar: a slim bar that keeps two other programs' windows together as one group.
#include "bar/win/bar_form.h"
#include "bar/win/bar_glyphs.h"
#include "bar/win/time_marks.h"
#include "forms/application.h"
#include "platform/win32_window_system.h"

#include <windows.h>

#include <string>

namespace {

std::string ProgramPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    TimeMark("main");
    static TBarState shared; // the one state of the program, zero until the settings are read
    forms::TUniqueIcon icon(MakeProgramIcon(GetSystemMetrics(SM_CXICON)));
    forms::TApplication app;
    if (!app.Initialize("Wingbar", icon.Get()))
        return 1;
    TimeMark("app-ready");
    TWin32WindowSystem system;
    // The waits for windows handle messages as the application's loops do.
    system.onMessage = [&app](MSG& msg, bool& handled) {
        if (app.onMessage)
            app.onMessage(msg, handled);
    };
    TBarForm bar(app, shared, system, {ProgramPath(), __argc > 1 ? __argv[1] : "", showCommand});
    app.SetMainForm(&bar);
    if (!bar.Build())
        return 1;
    TimeMark("bar-made");
    if (bar.StartUp()) {
        bar.ApplyStartShowCommand();
        TimeMark("shown");
    } else {
        bar.ExitCommand(); // closed while its windows were awaited
    }
    return app.Run();
}

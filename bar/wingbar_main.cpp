// Wingbar: a slim bar that keeps two other programs' windows together as one group.
#include "application.h"
#include "bar_form.h"

#include <windows.h>

#include <cstdlib>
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

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    static TShared shared; // the one state of the program, zero until the settings are read
    forms::TApplication app;
    if (!app.Initialize("Wingbar"))
        return 1;
    TBarForm bar(app, shared, ProgramPath(), __argc > 1 ? __argv[1] : "");
    app.SetMainForm(&bar);
    if (!bar.Create())
        return 1;
    bar.FormCreate();
    bar.Show(SW_SHOWNOACTIVATE);
    return app.Run();
}

// Wingbar: a slim bar that keeps two other programs' windows together as one group.
#include "bar/win/bar_form.h"
#include "bar/win/bar_glyphs.h"
#include "bar/win/time_marks.h"
#include "forms/application.h"
#include "forms/wide_paths.h"
#include "platform/win32_window_system.h"
#include "settings/bar_settings.h"

#include <windows.h>

#include <string>

namespace {

// The first argument, whole: splitting the wide command line loads the shell
// library, so it is done only when there is an argument.
std::u16string FirstArgument() {
    if (__argc < 2)
        return {};
    return forms::Utf16FromWide(forms::FirstArgument(GetCommandLineW()).value_or(L""));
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
    const std::u16string programPath = forms::Utf16FromWide(forms::ProgramFilePath());
    const std::u16string firstArgument = FirstArgument();
    // The settings file in force is read once, here. One that is there but
    // cannot be read is told once, before the bar, as that reading found it:
    // the program then starts from its defaults and keeps the file.
    const TStartIni startIni = ReadStartIni(programPath, firstArgument);
    if (const std::u16string notice = SettingsFileNotice(startIni); !notice.empty())
        app.ShowError(forms::WideFromUtf16(notice));
    TBarForm bar(app, shared, system, {programPath, firstArgument, showCommand, &startIni});
    app.SetMainForm(&bar);
    if (!bar.Build())
        return 1;
    TimeMark("bar-made");
    if (bar.StartUp()) {
        bar.ApplyStartShowCommand();
        TimeMark("shown");
    } else {
        bar.ExitCommand(); // a close during the start-up has ended it already: nothing to do
    }
    return app.Run();
}

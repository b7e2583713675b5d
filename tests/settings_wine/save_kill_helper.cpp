// The settings save of either program at exit, alone, for tools/save-kill-test.sh:
// the test kills it at a chosen moment of the save and then starts it again to
// load the file, as the next start of the program does.
//
//   save_kill_helper wingbar|peekpad init PATH BYTES   a settings file of about BYTES
//   save_kill_helper wingbar|peekpad save PATH         reads it, says "go", saves a change
//   save_kill_helper wingbar|peekpad load PATH         reads it, as a start does
#include "common/file_io.h"
#include "settings/bar_settings.h"
#include "viewer/view_settings.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A long command that moves every byte after it when it takes the place of a
// short one, and back.
std::u16string Toggled(const std::u16string& command) {
    if (command.size() > 100)
        return u"C:\\ed\\ed.exe";
    return u"C:\\Program Files\\" + std::u16string(200, u'x') + u"\\ed.exe -n";
}

bool AppendLines(const std::u16string& path, long long bytes) {
    FILE* f = _wfopen(reinterpret_cast<const wchar_t*>(path.c_str()), L"ab");
    if (!f)
        return false;
    std::fputs("[Notes]\r\n", f);
    for (long long at = 0, n = 0; at < bytes; ++n) {
        char line[96];
        const int size = std::snprintf(line, sizeof line, "note%06lld=%s\r\n", n,
                                       "the user's own lines, kept by every save");
        std::fwrite(line, 1, static_cast<std::size_t>(size), f);
        at += size;
    }
    return std::fclose(f) == 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4)
        return 2;
    const std::wstring program = argv[1], step = argv[2];
    const std::wstring widePath = argv[3];
    const std::u16string path(widePath.begin(), widePath.end());
    const bool wingbar = program == L"wingbar";
    TBarState state;
    state.IniPath = path;
    TViewSettings view;
    if (step == L"save") // what an earlier run left in the temporary folder goes first
        DeleteFileW(reinterpret_cast<const wchar_t*>(fileio::SaveBackupPath(path).c_str()));
    if (wingbar)
        ReadIni(state, u"unused", 19);
    else
        view = LoadViewIni(path);
    if (step == L"load")
        return 0;
    if (wingbar)
        state.AFile = Toggled(state.AFile);
    else
        view.EditPath = Toggled(view.EditPath);
    if (step == L"save") {
        std::puts("go");
        std::fflush(stdout);
    }
    try {
        if (wingbar)
            WriteIni(state, u"unused");
        else if (!SaveViewIni(path, view))
            return 1;
    } catch (const TIniWriteError&) {
        return 1;
    }
    if (step == L"init" && argc > 4)
        return AppendLines(path, std::wcstoll(argv[4], nullptr, 10)) ? 0 : 1;
    return 0;
}

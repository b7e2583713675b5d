// The launcher table as a settings file makes it, and the customise dialog's
// command boxes: every tag finds its entry and back, every entry's command is
// the stored text, and a box left as shown keeps its command whole.
#include "bar/launcher_entries.h"
#include "common/code_page.h"
#include "common/ini_file.h"
#include "customise/launcher_editor.h"
#include "engine/cmd_text.h"
#include "settings/bar_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TBarState g;
    ReadSettings(TIniFile(input), g, 19);
    const TLauncherMenuModel menu = BuildLauncherMenu(g);
    for (int k = 0; k < LauncherEntries; ++k) {
        if (menu[k].Direct.Visible && menu[k].SubMenuVisible)
            std::abort();
        for (const TLauncherItem& item : menu[k].SubItems) {
            const int entry = LauncherEntryOfTag(item.Tag);
            if (entry < 0 || LauncherCommand(g, entry) != g.AppPath[entry / 8][entry % 8])
                std::abort();
        }
    }
    // The customise dialog's split of a command into its box and back.
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    const std::u16string working = codepage::Utf16FromAnsi(input.substr(0, split));
    const std::u16string box = codepage::Utf16FromAnsi(input.substr(split));
    const TProgramPlaces places{[](const std::u16string& p) { return p.size() % 3 == 0; },
                                [](const std::u16string&) { return false; },
                                [](const std::u16string&) { return std::u16string(); },
                                {}};
    if (CommittedCommand(working, CmdNameArgs(working, places), places) != working)
        std::abort();
    // What is typed stands behind the folder kept, or is nothing.
    const std::u16string stored = CommittedCommand(working, box, places);
    if (!stored.empty() && box != CmdNameArgs(working, places) &&
        stored != CmdDir(working, places) + box)
        std::abort();
    return 0;
}

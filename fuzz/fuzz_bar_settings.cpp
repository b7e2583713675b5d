// Wingbar's settings reader and writer: any file reads, and what is written
// reads back into the same record, every text whole. Into a file that could
// not be read at start, a save writes only what changed: every other setting
// reads as the file held it.
#include "common/ini_file.h"
#include "settings/bar_settings.h"

#include "common/code_page.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TIniFile ini(std::string_view(reinterpret_cast<const char*>(data), size));
    TBarState state;
    ReadSettings(ini, state, 19);
    WriteSettings(ini, state);
    const std::string text = ini.Text();
    TBarState r;
    ReadSettings(TIniFile(text), r, 19);
    const TWinSet& a = state.WinSet;
    const TWinSet& b = r.WinSet;
    if (a.BarSlot.Left != b.BarSlot.Left || a.BarSlot.Top != b.BarSlot.Top ||
        a.BarSlot.Right != b.BarSlot.Right || a.BarSlot.Bottom != b.BarSlot.Bottom ||
        a.SlotB.Bottom != b.SlotB.Bottom || a.GroupRight != b.GroupRight ||
        a.GroupBottom != b.GroupBottom || a.Split != b.Split || a.Style != b.Style ||
        a.WinNum != b.WinNum || a.AppA != b.AppA || a.AppB != b.AppB || state.Boot != r.Boot ||
        state.BarFix != r.BarFix || state.Tray != r.Tray || state.Inet != r.Inet ||
        state.EditMode != r.EditMode || state.AppMode != r.AppMode)
        std::abort();
    // Texts are kept in UTF-16: whatever was read is read again.
    for (auto field : {&TBarState::AKey, &TBarState::BKey, &TBarState::EditFilter,
                       &TBarState::AFile, &TBarState::BFile, &TBarState::Adir, &TBarState::Bdir,
                       &TBarState::EditPath, &TBarState::FilePath})
        if (state.*field != r.*field)
            std::abort();
    for (int row = 0; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n)
            if (state.AppName[row][n] != r.AppName[row][n] ||
                state.AppPath[row][n] != r.AppPath[row][n])
                std::abort();

    // The input as the file reads at exit, after a start that could not read
    // it: the defaults were taken, and the user changed the split and a
    // keyword. Only those two are written.
    TBarState defaults;
    ReadSettings(TIniFile(), defaults, 19);
    TIniFile start;
    WriteSettings(start, defaults);
    const TIniFile input(std::string_view(reinterpret_cast<const char*>(data), size));
    TIniFile unchanged = input;
    if (unchanged.WriteChanged(start, start) || unchanged.Text() != input.Text())
        std::abort();
    TBarState changed = defaults;
    changed.WinSet.Split = 71;
    changed.BKey = u"\uD55C\uAE00 " + std::u16string(size % 1500, u'k');
    TIniFile now;
    WriteSettings(now, changed);
    TIniFile merged = input;
    merged.WriteChanged(start, now);
    TBarState before, after;
    ReadSettings(input, before, 19);
    ReadSettings(merged, after, 19);
    before.BKey = changed.BKey;
    if (after.BKey != before.BKey || after.AKey != before.AKey || after.AFile != before.AFile ||
        after.EditPath != before.EditPath || after.Boot != before.Boot ||
        after.AppName != before.AppName || after.AppPath != before.AppPath)
        std::abort();
    if (after.WinSet.Split != 71)
        std::abort();
    return 0;
}

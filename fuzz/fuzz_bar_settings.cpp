// Wingbar's settings reader and writer: any file reads, and what is written
// reads back into the same record.
#include "common/ini_file.h"
#include "settings/bar_settings.h"

#include "common/code_page.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A text without a UTF-16 counterpart (not valid in the ANSI code page, as
// this build's own UTF-8 literals) cannot be kept in a UTF-16 file.
bool Stable(const std::string& s) {
    bool ascii = true;
    for (const char c : s)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return ascii || codepage::AnsiFromUtf16(codepage::Utf16FromAnsi(s)) == s;
}

bool SameString(const std::string& read, const std::string& again) {
    return !Stable(read) || read == again;
}

} // namespace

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
    for (auto field : {&TBarState::AKey, &TBarState::BKey, &TBarState::EditFilter})
        if (!SameString(state.*field, r.*field))
            std::abort();
    // Paths are kept in UTF-16: whatever was read is read again.
    for (auto field : {&TBarState::AFile, &TBarState::BFile, &TBarState::Adir, &TBarState::Bdir,
                       &TBarState::EditPath, &TBarState::FilePath})
        if (state.*field != r.*field)
            std::abort();
    for (int row = 0; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n)
            if (!SameString(state.AppName[row][n].Str(), r.AppName[row][n].Str()) ||
                state.AppPath[row][n] != r.AppPath[row][n])
                std::abort();
    return 0;
}

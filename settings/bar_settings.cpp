#include "settings/bar_settings.h"

#include "common/code_page.h"
#include "common/dpi_scale.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/wide_path.h"
#include "engine/pair_engine.h"

#include <array>
#include <string_view>

namespace {

constexpr std::u16string_view kExplorerExe = u"explorer.exe";
constexpr std::u16string_view kExplorerKey = u"ｴｸｽﾌﾟﾛｰﾗ";
constexpr std::u16string_view kTextFilter = u"TextFile|*.txt;*.doc;*.log";

// Cuts a 64-bit result to its low 32 bits, so the caller can add or subtract any two 32-bit values
// without overflow: 2147483647 + 1 becomes -2147483648.
std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(v);
}

// A named code, stored as its integer.
template <class TCode>
TCode ReadCode(const TIniFile& ini, std::string_view section, std::string_view key,
               TCode fallback) {
    // No range check here: an integer that matches no named code still comes back as a TCode, so
    // callers must cope with unnamed values.
    return static_cast<TCode>(ini.ReadInteger(section, key, static_cast<std::int32_t>(fallback)));
}
// A named code that is one of first..last; any other value, which no version
// wrote, reads as the fallback, so it never reaches the layout and is not saved
// back.
template <class TCode>
TCode ReadCode(const TIniFile& ini, std::string_view section, std::string_view key, TCode fallback,
               TCode first, TCode last) {
    const TCode code = ReadCode(ini, section, key, fallback);
    // Compares by numeric order, so first and last must be the lowest and highest codes, with no
    // gaps between them. A Boot of 9 lies above Both and reads as AsAtExit.
    return code >= first && code <= last ? code : fallback;
}
// The inverse of ReadCode: the code's integer goes into the file, so renumbering an enumerator
// changes the meaning of files already saved.
template <class TCode>
void WriteCode(TIniFile& ini, std::string_view section, std::string_view key, TCode code) {
    ini.WriteInteger(section, key, static_cast<std::int32_t>(code));
}

// The launcher's section and key names ("Pop1", "AppName0"), made once: they
// are looked up for every entry each time the settings are read or written.
template <std::size_t Count> std::array<std::string, Count> NumberedNames(std::string_view name) {
    // Numbers start at 0: a Count of 3 with "Pop" gives Pop0, Pop1 and Pop2.
    std::array<std::string, Count> names;
    for (std::size_t n = 0; n < Count; ++n)
        names[n] = std::string(name) + std::to_string(n);
    return names;
}
struct TLauncherNames {
    std::array<std::string, LauncherStoredRows> pop = NumberedNames<LauncherStoredRows>("Pop");
    std::array<std::string, LauncherEntries> appMode = NumberedNames<LauncherEntries>("AppMode");
    std::array<std::string, LauncherEntries> appName = NumberedNames<LauncherEntries>("AppName");
    std::array<std::string, LauncherEntries> appPath = NumberedNames<LauncherEntries>("AppPath");
};
// Builds the table on the first call and returns the same one afterwards; the reference stays
// valid until the program's static objects are destroyed.
const TLauncherNames& LauncherNames() {
    static const TLauncherNames names;
    return names;
}

} // namespace

std::u16string IniPathFromArgument(const std::u16string& firstArgument) {
    // The dot must be checked before substr, which throws when started at npos. The extension is
    // compared in lower case, but the argument is returned with its own capitals: "C:\Set.INI"
    // passes unchanged.
    const std::size_t dot = widepath::ExtensionDot(std::u16string_view(firstArgument));
    if (dot == std::u16string::npos)
        return {};
    const bool isIni = widepath::LowerAZ(std::u16string_view(firstArgument).substr(dot)) == u".ini";
    return isIni ? firstArgument : std::u16string();
}

std::u16string IniFileName(const TBarState& shared, const std::u16string& programPath) {
    if (!shared.IniPath.empty())
        return fileio::ResolveProfileName(shared.IniPath);
    // For example, C:\Bar\bar.exe gives C:\Bar\bar.INI, beside the program.
    return widepath::ChangeExtension(std::u16string_view(programPath),
                                     std::u16string_view(u".INI"));
}

TIniWriteError::TIniWriteError(const std::u16string& path)
    : text_(TIniFile::CannotWriteText(path)), ansiText_(codepage::AnsiFromUtf16(text_)) {}

TStartIni ReadStartIni(const std::u16string& programPath, const std::u16string& firstArgument) {
    TBarState state;
    state.IniPath = IniPathFromArgument(firstArgument);
    TStartIni start;
    start.path = IniFileName(state, programPath);
    start.file = TIniFile::Load(start.path);
    return start;
}

std::u16string SettingsFileNotice(const TStartIni& start) {
    return TIniFile::StartNotice(start.path, start.file.Status());
}

void ReadIni(TBarState& state, const std::u16string& programPath, int captionHeight, int dpi,
             const TStartIni* startIni) {
    const std::u16string path = IniFileName(state, programPath);
    state.CommandFolder = widepath::FolderPart(std::u16string_view(path));
    const bool readAtStart = startIni && startIni->path == path;
    const TIniFile loaded = readAtStart ? TIniFile() : TIniFile::Load(path);
    const TIniFile& ini = readAtStart ? startIni->file : loaded;
    ReadSettings(ini, state, captionHeight, dpi);
    state.UnreadIniPath.clear();
    state.UnreadIniStart.clear();
    if (ini.Status() == fileio::TReadStatus::Unreadable ||
        ini.Status() == fileio::TReadStatus::NotAFile) {
        TIniFile start;
        WriteSettings(start, state);
        state.UnreadIniPath = path;
        state.UnreadIniStart = start.Text();
    }
}

void ReadSettings(const TIniFile& ini, TBarState& state, int captionHeight, int dpi) {
    TWinSet& set = state.WinSet;

    const std::int32_t height = ini.ReadInteger("Pos", "Height", captionHeight + 4);
    const std::int32_t left = ini.ReadInteger("Pos", "Left", ScaledFrom96(100, dpi));
    const std::int32_t top = ini.ReadInteger("Pos", "Top", ScaledFrom96(100, dpi));
    const std::int32_t right = ini.ReadInteger("Pos", "Right", ScaledFrom96(640, dpi));
    const std::int32_t bottom = ini.ReadInteger("Pos", "Bottom", ScaledFrom96(502, dpi));
    // A layout style we do not know is taken as stacked, so that the geometry of
    // the file still applies and the bar opens where it was left.
    const TLayoutStyle style = ReadCode(ini, "Mode", "Style", TLayoutStyle::Stacked,
                                        TLayoutStyle::Stacked, TLayoutStyle::SideBySide);

    state.Boot = ReadCode(ini, "Mode", "Boot", TBootWindows::AsAtExit, TBootWindows::AsAtExit,
                          TBootWindows::Both);
    // Boot 1 and 2 fix the windows shown at start; 0 starts with the choice
    // stored at the last exit.
    const TWindowChoice winNum = state.Boot == TBootWindows::OnlyA ? TWindowChoice::OnlyA
                                 : state.Boot == TBootWindows::Both
                                     ? TWindowChoice::Both
                                     : ReadCode(ini, "Mode", "WinNum", TWindowChoice::Both,
                                                TWindowChoice::OnlyA, TWindowChoice::Both);

    const std::int32_t split = ini.ReadInteger("Mode", "Split", 50);
    // Any frame but the sizable one is fixed.
    state.BarFix = ReadCode(ini, "Mode", "Bar", TBarFrame::Sizable);
    state.Tray = ReadCode(ini, "Mode", "Tray", TTrayMode::Off, TTrayMode::Off, TTrayMode::On);
    constexpr TWindowProgram firstProgram = TWindowProgram::Explorer;
    constexpr TWindowProgram lastProgram = TWindowProgram::UserProgram2;
    set.AppA = ReadCode(ini, "WinApp", "AppA", firstProgram, firstProgram, lastProgram);
    set.AppB = ReadCode(ini, "WinApp", "AppB", firstProgram, firstProgram, lastProgram);

    state.ExplorerExe = kExplorerExe;
    state.AFile = ini.ReadWideString("WinApp", "AFile", kExplorerExe);
    state.BFile = ini.ReadWideString("WinApp", "BFile", kExplorerExe);
    state.ExplorerKey = kExplorerKey;
    state.AKey = ini.ReadWideString("WinApp", "AKey", kExplorerKey);
    state.BKey = ini.ReadWideString("WinApp", "BKey", kExplorerKey);
    state.Adir = ini.ReadWideString("WinApp", "Adir", u"");
    state.Bdir = ini.ReadWideString("WinApp", "Bdir", u"");
    // Any value but the one that binds them skips browser windows.
    state.Inet = ReadCode(ini, "Winapp", "Inet", TBrowserWindows::Skipped);

    state.EditMode = ReadCode(ini, "Edit", "EditMode", TModeAction::OpenEditor,
                              TModeAction::OpenEditor, TModeAction::ToggleOnlyAOrBoth);
    state.EditPath = ini.ReadWideString("Edit", "EditPath", u"notepad.exe");
    state.EditFilter = ini.ReadWideString("Edit", "EditFilter", kTextFilter);
    state.FilePath = ini.ReadWideString("Edit", "FilePath", u"");

    const TLauncherNames& names = LauncherNames();
    for (int n = 0; n < LauncherEntries; ++n) {
        state.AppMode[n] = ReadCode(ini, "Pop0", names.appMode[static_cast<std::size_t>(n)],
                                    TLauncherEntryKind::Program);
        state.AppName[0][n] = ini.ReadWideString("Pop0", names.appName[static_cast<std::size_t>(n)],
                                                 n == 0 ? u"電卓" : u"");
        state.AppPath[0][n] = ini.ReadWideString("Pop0", names.appPath[static_cast<std::size_t>(n)],
                                                 n == 0 ? u"calc.exe" : u"");
    }
    for (int row = 1; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            state.AppName[row][n] =
                ini.ReadWideString(names.pop[static_cast<std::size_t>(row)],
                                   names.appName[static_cast<std::size_t>(n)], u"");
            state.AppPath[row][n] =
                ini.ReadWideString(names.pop[static_cast<std::size_t>(row)],
                                   names.appPath[static_cast<std::size_t>(n)], u"");
        }

    set.BarSlot.Left = left;
    set.BarSlot.Top = top;
    set.BarSlot.Right = right;
    // Any integer may stand in the file: the sum wraps to 32 bits as the
    // platform's arithmetic does, never overflowing.
    set.BarSlot.Bottom = Wrap(std::int64_t{top} + height);
    set.SlotB.Bottom = bottom;
    set.Style = style;
    set.WinNum = winNum;
    set.GroupRight = right;
    set.GroupBottom = bottom;
    set.Split = split;
}

void WriteIni(const TBarState& state, const std::u16string& programPath, TBarPlace place) {
    const std::u16string path = IniFileName(state, programPath);
    TIniFile ini = TIniFile::Load(path);
    const bool readable =
        ini.Status() == fileio::TReadStatus::Read || ini.Status() == fileio::TReadStatus::Missing;
    if (!state.UnreadIniPath.empty() && state.UnreadIniPath == path) {
        TIniFile now;
        WriteSettings(now, state, place);
        const TIniFile start(state.UnreadIniStart);
        if (!readable) {
            if (TIniFile(start).WriteChanged(start, now))
                throw TIniWriteError(path);
            return; // nothing changed: nothing to write
        }
        if (!ini.WriteChanged(start, now))
            return;
    } else {
        if (!readable)
            throw TIniWriteError(path); // never saved over as if it were empty
        WriteSettings(ini, state, place);
    }
    if (!ini.Save(path))
        throw TIniWriteError(path);
}

void SaveGroupSettings(TPairEngine& engine, const TBarState& shared,
                       const std::u16string& programPath) {
    WriteIni(shared, programPath,
             engine.GroupOnAMonitor(shared.WinSet) ? TBarPlace::OnAMonitor
                                                   : TBarPlace::OnNoMonitor);
}

void WriteSettings(TIniFile& ini, const TBarState& state, TBarPlace place) {
    const TWinSet& set = state.WinSet;

    // A place on no monitor is not stored: the file keeps the last one that was.
    if (place == TBarPlace::OnAMonitor) {
        ini.WriteInteger("Pos", "Height", Wrap(std::int64_t{set.BarSlot.Bottom} - set.BarSlot.Top));
        ini.WriteInteger("Pos", "Left", set.BarSlot.Left);
        ini.WriteInteger("Pos", "Top", set.BarSlot.Top);
        ini.WriteInteger("Pos", "Right", set.BarSlot.Right);
        ini.WriteInteger("Pos", "Bottom", set.SlotB.Bottom);
    }
    WriteCode(ini, "Mode", "Style", set.Style);
    WriteCode(ini, "Mode", "Boot", state.Boot);
    WriteCode(ini, "Mode", "Winnum", set.WinNum);
    ini.WriteInteger("Mode", "Split", set.Split);
    WriteCode(ini, "Mode", "Bar", state.BarFix);
    WriteCode(ini, "Mode", "Tray", state.Tray);
    WriteCode(ini, "WinApp", "AppA", set.AppA);
    WriteCode(ini, "WinApp", "AppB", set.AppB);
    ini.WriteWideString("WinApp", "AFile", state.AFile);
    ini.WriteWideString("WinApp", "BFile", state.BFile);
    ini.WriteWideString("WinApp", "AKey", state.AKey);
    ini.WriteWideString("WinApp", "BKey", state.BKey);
    ini.WriteWideString("WinApp", "Adir", state.Adir);
    ini.WriteWideString("WinApp", "Bdir", state.Bdir);
    WriteCode(ini, "WinApp", "Inet", state.Inet);
    WriteCode(ini, "Edit", "EditMode", state.EditMode);
    ini.WriteWideString("Edit", "EditPath", state.EditPath);
    ini.WriteWideString("Edit", "EditFilter", state.EditFilter);
    ini.WriteWideString("Edit", "FilePath", state.FilePath);
    const TLauncherNames& names = LauncherNames();
    for (int n = 0; n < LauncherEntries; ++n) {
        WriteCode(ini, "Pop0", names.appMode[static_cast<std::size_t>(n)], state.AppMode[n]);
        ini.WriteWideString("Pop0", names.appName[static_cast<std::size_t>(n)],
                            state.AppName[0][n].Wide());
        ini.WriteWideString("Pop0", names.appPath[static_cast<std::size_t>(n)],
                            state.AppPath[0][n]);
    }
    for (int row = 1; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            ini.WriteWideString(names.pop[static_cast<std::size_t>(row)],
                                names.appName[static_cast<std::size_t>(n)],
                                state.AppName[row][n].Wide());
            ini.WriteWideString(names.pop[static_cast<std::size_t>(row)],
                                names.appPath[static_cast<std::size_t>(n)], state.AppPath[row][n]);
        }
}

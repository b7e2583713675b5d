#include "settings/bar_settings.h"

#include "common/ansi_text.h"
#include "common/dpi_scale.h"
#include "common/file_io.h"
#include "common/ini_file.h"

#include <string_view>

namespace {

constexpr std::string_view kExplorerExe = "explorer.exe";
constexpr std::string_view kExplorerKey = "ｴｸｽﾌﾟﾛｰﾗ";
constexpr std::string_view kTextFilter = "TextFile|*.txt;*.doc;*.log";

std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(v);
}

// A named code, stored as its integer.
template <class TCode>
TCode ReadCode(const TIniFile& ini, std::string_view section, std::string_view key,
               TCode fallback) {
    return static_cast<TCode>(ini.ReadInteger(section, key, static_cast<std::int32_t>(fallback)));
}
// A named code that is one of first..last; any other value, which no version
// wrote, reads as the fallback, so it never reaches the layout and is not saved
// back.
template <class TCode>
TCode ReadCode(const TIniFile& ini, std::string_view section, std::string_view key, TCode fallback,
               TCode first, TCode last) {
    const TCode code = ReadCode(ini, section, key, fallback);
    return code >= first && code <= last ? code : fallback;
}
template <class TCode>
void WriteCode(TIniFile& ini, std::string_view section, std::string_view key, TCode code) {
    ini.WriteInteger(section, key, static_cast<std::int32_t>(code));
}

std::string PopSection(int row) {
    return "Pop" + std::to_string(row);
}
std::string EntryKey(std::string_view name, int entry) {
    return std::string(name) + std::to_string(entry);
}

} // namespace

std::string IniPathFromArgument(const std::string& firstArgument) {
    const auto dot = ansi::ExtensionDot(firstArgument);
    if (dot == std::string::npos || ansi::LowerAZ(firstArgument.substr(dot)) != ".ini")
        return {};
    return firstArgument;
}

std::string IniFileName(const TShared& shared, const std::string& programPath) {
    if (!shared.IniPath.empty())
        return fileio::ResolveProfileName(shared.IniPath);
    return ansi::ChangeExtension(programPath, ".INI");
}

TIniWriteError::TIniWriteError(const std::string& path)
    : std::runtime_error(path + " に書き込めません") {}

void ReadIni(TShared& g, const std::string& programPath, int captionHeight, int dpi) {
    ReadSettings(TIniFile::Load(IniFileName(g, programPath)), g, captionHeight, dpi);
}

void ReadSettings(const TIniFile& ini, TShared& g, int captionHeight, int dpi) {
    TWinSet& set = g.WinSet;

    const std::int32_t height = ini.ReadInteger("Pos", "Height", captionHeight + 4);
    const std::int32_t left = ini.ReadInteger("Pos", "Left", ScaledFrom96(100, dpi));
    const std::int32_t top = ini.ReadInteger("Pos", "Top", ScaledFrom96(100, dpi));
    const std::int32_t right = ini.ReadInteger("Pos", "Right", ScaledFrom96(640, dpi));
    const std::int32_t bottom = ini.ReadInteger("Pos", "Bottom", ScaledFrom96(502, dpi));
    // A layout style we do not know is taken as stacked, so that the geometry of
    // the file still applies and the bar opens where it was left.
    const TLayoutStyle style = ReadCode(ini, "Mode", "Style", TLayoutStyle::Stacked,
                                        TLayoutStyle::Stacked, TLayoutStyle::SideBySide);

    g.Boot = ReadCode(ini, "Mode", "Boot", TBootWindows::AsAtExit, TBootWindows::AsAtExit,
                      TBootWindows::Both);
    // Boot 1 and 2 fix the windows shown at start; 0 starts with the choice
    // stored at the last exit.
    const TWindowChoice winNum = g.Boot == TBootWindows::OnlyA ? TWindowChoice::OnlyA
                                 : g.Boot == TBootWindows::Both
                                     ? TWindowChoice::Both
                                     : ReadCode(ini, "Mode", "WinNum", TWindowChoice::Both,
                                                TWindowChoice::OnlyA, TWindowChoice::Both);

    const std::int32_t split = ini.ReadInteger("Mode", "Split", 50);
    // Any frame but the sizable one is fixed.
    g.BarFix = ReadCode(ini, "Mode", "Bar", TBarFrame::Sizable);
    g.Tray = ReadCode(ini, "Mode", "Tray", TTrayMode::Off, TTrayMode::Off, TTrayMode::On);
    constexpr TWindowProgram firstProgram = TWindowProgram::Explorer;
    constexpr TWindowProgram lastProgram = TWindowProgram::UserProgram2;
    set.AppA = ReadCode(ini, "WinApp", "AppA", firstProgram, firstProgram, lastProgram);
    set.AppB = ReadCode(ini, "WinApp", "AppB", firstProgram, firstProgram, lastProgram);

    g.ExplorerExe = kExplorerExe;
    g.AFile = ini.ReadString("WinApp", "AFile", kExplorerExe);
    g.BFile = ini.ReadString("WinApp", "BFile", kExplorerExe);
    g.ExplorerKey = kExplorerKey;
    g.AKey = ini.ReadString("WinApp", "AKey", kExplorerKey);
    g.BKey = ini.ReadString("WinApp", "BKey", kExplorerKey);
    g.Adir = ini.ReadString("WinApp", "Adir", "");
    g.Bdir = ini.ReadString("WinApp", "Bdir", "");
    // Any value but the one that binds them skips browser windows.
    g.Inet = ReadCode(ini, "Winapp", "Inet", TBrowserWindows::Skipped);

    g.EditMode = ReadCode(ini, "Edit", "EditMode", TModeAction::OpenEditor, TModeAction::OpenEditor,
                          TModeAction::ToggleOnlyAOrBoth);
    g.EditPath = ini.ReadString("Edit", "EditPath", "notepad.exe");
    g.EditFilter = ini.ReadString("Edit", "EditFilter", kTextFilter);
    g.FilePath = ini.ReadString("Edit", "FilePath", "");

    for (int n = 0; n < LauncherEntries; ++n) {
        g.AppMode[n] = ReadCode(ini, "Pop0", EntryKey("AppMode", n), TLauncherEntryKind::Program);
        g.AppName[0][n] = ini.ReadString("Pop0", EntryKey("AppName", n), n == 0 ? "電卓" : "");
        g.AppPath[0][n] = ini.ReadString("Pop0", EntryKey("AppPath", n), n == 0 ? "calc.exe" : "");
    }
    for (int row = 1; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            g.AppName[row][n] = ini.ReadString(PopSection(row), EntryKey("AppName", n), "");
            g.AppPath[row][n] = ini.ReadString(PopSection(row), EntryKey("AppPath", n), "");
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

void WriteIni(const TShared& g, const std::string& programPath, TBarPlace place) {
    const std::string path = IniFileName(g, programPath);
    TIniFile ini = TIniFile::Load(path);
    WriteSettings(ini, g, place);
    if (!ini.Save(path))
        throw TIniWriteError(path);
}

void WriteSettings(TIniFile& ini, const TShared& g, TBarPlace place) {
    const TWinSet& set = g.WinSet;

    // A place on no monitor is not stored: the file keeps the last one that was.
    if (place == TBarPlace::OnAMonitor) {
        ini.WriteInteger("Pos", "Height", Wrap(std::int64_t{set.BarSlot.Bottom} - set.BarSlot.Top));
        ini.WriteInteger("Pos", "Left", set.BarSlot.Left);
        ini.WriteInteger("Pos", "Top", set.BarSlot.Top);
        ini.WriteInteger("Pos", "Right", set.BarSlot.Right);
        ini.WriteInteger("Pos", "Bottom", set.SlotB.Bottom);
    }
    WriteCode(ini, "Mode", "Style", set.Style);
    WriteCode(ini, "Mode", "Boot", g.Boot);
    WriteCode(ini, "Mode", "Winnum", set.WinNum);
    ini.WriteInteger("Mode", "Split", set.Split);
    WriteCode(ini, "Mode", "Bar", g.BarFix);
    WriteCode(ini, "Mode", "Tray", g.Tray);
    WriteCode(ini, "WinApp", "AppA", set.AppA);
    WriteCode(ini, "WinApp", "AppB", set.AppB);
    ini.WriteString("WinApp", "AFile", g.AFile);
    ini.WriteString("WinApp", "BFile", g.BFile);
    ini.WriteString("WinApp", "AKey", g.AKey);
    ini.WriteString("WinApp", "BKey", g.BKey);
    ini.WriteString("WinApp", "Adir", g.Adir);
    ini.WriteString("WinApp", "Bdir", g.Bdir);
    WriteCode(ini, "WinApp", "Inet", g.Inet);
    WriteCode(ini, "Edit", "EditMode", g.EditMode);
    ini.WriteString("Edit", "EditPath", g.EditPath);
    ini.WriteString("Edit", "EditFilter", g.EditFilter);
    ini.WriteString("Edit", "FilePath", g.FilePath);
    for (int n = 0; n < LauncherEntries; ++n) {
        WriteCode(ini, "Pop0", EntryKey("AppMode", n), g.AppMode[n]);
        ini.WriteString("Pop0", EntryKey("AppName", n), g.AppName[0][n].View());
        ini.WriteString("Pop0", EntryKey("AppPath", n), g.AppPath[0][n]);
    }
    for (int row = 1; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            ini.WriteString(PopSection(row), EntryKey("AppName", n), g.AppName[row][n].View());
            ini.WriteString(PopSection(row), EntryKey("AppPath", n), g.AppPath[row][n]);
        }
}

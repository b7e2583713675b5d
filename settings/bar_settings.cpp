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

// A coded setting: one of the codes first..last, anything else its default, so a
// value no version wrote never reaches the layout and is not saved back.
std::int32_t ReadCode(const TIniFile& ini, std::string_view section, std::string_view key,
                      std::int32_t def, std::int32_t first, std::int32_t last) {
    const std::int32_t v = ini.ReadInteger(section, key, def);
    return v >= first && v <= last ? v : def;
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
    const std::int32_t style = ReadCode(ini, "Mode", "Style", 0, 0, 1);

    g.Boot = ReadCode(ini, "Mode", "Boot", 0, 0, 2);
    // Boot 1 and 2 fix the windows shown at start; 0 starts with the choice
    // stored at the last exit.
    const std::int32_t winNum = g.Boot == 1   ? 0
                                : g.Boot == 2 ? 2
                                              : ReadCode(ini, "Mode", "WinNum", 2, 0, 2);

    const std::int32_t split = ini.ReadInteger("Mode", "Split", 50);
    g.BarFix = ini.ReadInteger("Mode", "Bar", 0);
    g.Tray = ReadCode(ini, "Mode", "Tray", 0, 0, 1);
    set.AppA = ReadCode(ini, "WinApp", "AppA", 0, 0, 2);
    set.AppB = ReadCode(ini, "WinApp", "AppB", 0, 0, 2);

    g.ExplorerExe = kExplorerExe;
    g.AFile = ini.ReadString("WinApp", "AFile", kExplorerExe);
    g.BFile = ini.ReadString("WinApp", "BFile", kExplorerExe);
    g.ExplorerKey = kExplorerKey;
    g.AKey = ini.ReadString("WinApp", "AKey", kExplorerKey);
    g.BKey = ini.ReadString("WinApp", "BKey", kExplorerKey);
    g.Adir = ini.ReadString("WinApp", "Adir", "");
    g.Bdir = ini.ReadString("WinApp", "Bdir", "");
    g.Inet = ini.ReadInteger("Winapp", "Inet", 1);

    g.EditMode = ReadCode(ini, "Edit", "EditMode", 0, 0, 2);
    g.EditPath = ini.ReadString("Edit", "EditPath", "notepad.exe");
    g.EditFilter = ini.ReadString("Edit", "EditFilter", kTextFilter);
    g.FilePath = ini.ReadString("Edit", "FilePath", "");

    for (int n = 0; n < LauncherEntries; ++n) {
        g.AppMode[n] = ini.ReadInteger("Pop0", EntryKey("AppMode", n), 0);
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

void WriteIni(const TShared& g, const std::string& programPath,
              const std::optional<TRect>& desktop) {
    const std::string path = IniFileName(g, programPath);
    TIniFile ini = TIniFile::Load(path);
    WriteSettings(ini, g, desktop);
    if (!ini.Save(path))
        throw TIniWriteError(path);
}

void WriteSettings(TIniFile& ini, const TShared& g, const std::optional<TRect>& desktop) {
    const TWinSet& set = g.WinSet;

    const TWinSlot& bar = set.BarSlot;
    const bool onSomeMonitor =
        !desktop || (bar.Left < desktop->Right && bar.Right > desktop->Left &&
                     bar.Top < desktop->Bottom && bar.Bottom > desktop->Top);
    if (onSomeMonitor) {
        ini.WriteInteger("Pos", "Height", Wrap(std::int64_t{bar.Bottom} - bar.Top));
        ini.WriteInteger("Pos", "Left", bar.Left);
        ini.WriteInteger("Pos", "Top", bar.Top);
        ini.WriteInteger("Pos", "Right", bar.Right);
        ini.WriteInteger("Pos", "Bottom", set.SlotB.Bottom);
    }
    ini.WriteInteger("Mode", "Style", set.Style);
    ini.WriteInteger("Mode", "Boot", g.Boot);
    ini.WriteInteger("Mode", "Winnum", set.WinNum);
    ini.WriteInteger("Mode", "Split", set.Split);
    ini.WriteInteger("Mode", "Bar", g.BarFix);
    ini.WriteInteger("Mode", "Tray", g.Tray);
    ini.WriteInteger("WinApp", "AppA", set.AppA);
    ini.WriteInteger("WinApp", "AppB", set.AppB);
    ini.WriteString("WinApp", "AFile", g.AFile);
    ini.WriteString("WinApp", "BFile", g.BFile);
    ini.WriteString("WinApp", "AKey", g.AKey);
    ini.WriteString("WinApp", "BKey", g.BKey);
    ini.WriteString("WinApp", "Adir", g.Adir);
    ini.WriteString("WinApp", "Bdir", g.Bdir);
    ini.WriteInteger("WinApp", "Inet", g.Inet);
    ini.WriteInteger("Edit", "EditMode", g.EditMode);
    ini.WriteString("Edit", "EditPath", g.EditPath);
    ini.WriteString("Edit", "EditFilter", g.EditFilter);
    ini.WriteString("Edit", "FilePath", g.FilePath);
    for (int n = 0; n < LauncherEntries; ++n) {
        ini.WriteInteger("Pop0", EntryKey("AppMode", n), g.AppMode[n]);
        ini.WriteString("Pop0", EntryKey("AppName", n), g.AppName[0][n].View());
        ini.WriteString("Pop0", EntryKey("AppPath", n), g.AppPath[0][n]);
    }
    for (int row = 1; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            ini.WriteString(PopSection(row), EntryKey("AppName", n), g.AppName[row][n].View());
            ini.WriteString(PopSection(row), EntryKey("AppPath", n), g.AppPath[row][n]);
        }
}

#pragma once
// The viewer's persistent settings and the rules of its settings file.
#include "common/file_io.h"

#include <cstdint>
#include <string>
#include <string_view>

class TIniFile;

struct TViewSettings {
    std::int32_t Left = 100;
    std::int32_t Top = 100;
    std::int32_t Width = 320;
    std::int32_t Height = 240;
    std::int32_t TopMost = 0; // 1: always in front; any other value is kept but means "no"
    std::u16string EditPath = u"notepad.exe"; // whole, whatever the code page holds
    std::u16string FontName = u"System";      // whole, whatever the code page holds
    std::int32_t FontSize = 10;
    // When the file could not be read: the settings started from instead, as
    // the file would hold them, so that the save writes only what changed
    // since and keeps every other line. Empty when the file was read, or missing.
    std::string UnreadIniStart;
};

// The settings file of a program: its path with the extension replaced by
// ".INI". Paths are UTF-16, whatever the ANSI code page can hold.
std::u16string ViewIniPath(std::u16string_view programPath);

// The settings before any file: the window's place and size are designed at
// 96 pixels per inch and grow with the screen's resolution (dpi).
TViewSettings DefaultViewSettings(int dpi = 96);

// Reads the eight keys, each with its default for dpi when missing or not a number.
TViewSettings ReadViewSettings(const TIniFile& ini, int dpi = 96);
// Writes the eight keys in the file's order; other content of the file stays.
void WriteViewSettings(TIniFile& ini, const TViewSettings& s);

// Loads and saves the file; SaveViewIni returns false when the file could not be
// written, or read before it is written, in which case the previous file is
// left exactly as it was. A file that is there but cannot be read, or is no
// plain file, loads as the defaults; its save then writes only the settings
// that changed since, over the file as it reads then, and with nothing
// changed leaves it untouched. found, when given, tells how the file was found
// (for the notice at start, from this one reading).
TViewSettings LoadViewIni(const std::u16string& path, int dpi = 96,
                          fileio::TReadStatus* found = nullptr);
bool SaveViewIni(const std::u16string& path, const TViewSettings& s);

// The largest font size the text box takes, in points.
constexpr std::int32_t kMaxFontSize = 1638;
// The size in points a stored value gives the box: 0 when it gives none (zero
// or negative: the font keeps its size), larger values capped at the box's limit.
std::int32_t FontSizeToApply(std::int32_t stored);

// The face name as it takes effect, in the code page the font is made in: at
// most 31 bytes, never half a character.
std::string EffectiveFaceName(std::u16string_view name);
// The face name to store at the end: the one read, whole, while the font still
// has the face it gave; else the font's own (shown, in the code page).
std::u16string FaceNameToStore(std::u16string_view stored, std::string_view shown);

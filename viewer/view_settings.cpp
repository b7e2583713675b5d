/*
 * Maps the settings file's Pos, Edit and Font sections to TViewSettings and back. Loading fills
 * each missing key from the defaults for the screen's dpi, while saving writes into the content
 * already on disk. The last two functions adjust a stored font name or size for use and leave the
 * stored value alone.
 */
#include "viewer/view_settings.h"

#include "common/ansi_text.h"
#include "common/dpi_scale.h"
#include "common/ini_file.h"

std::string ViewIniPath(std::string_view programPath) {
    return ansi::ChangeExtension(programPath, ".INI");
}

TViewSettings DefaultViewSettings(int dpi) {
    TViewSettings d;
    d.Left = ScaledFrom96(d.Left, dpi);
    d.Top = ScaledFrom96(d.Top, dpi);
    d.Width = ScaledFrom96(d.Width, dpi);
    d.Height = ScaledFrom96(d.Height, dpi);
    return d;
}

TViewSettings ReadViewSettings(const TIniFile& ini, int dpi) {
    const TViewSettings d = DefaultViewSettings(dpi);
    TViewSettings s;
    // Only the default is scaled by dpi; a stored number is taken as it stands.
    s.Left = ini.ReadInteger("Pos", "Left", d.Left);
    s.Top = ini.ReadInteger("Pos", "Top", d.Top);
    s.Width = ini.ReadInteger("Pos", "Width", d.Width);
    s.Height = ini.ReadInteger("Pos", "Height", d.Height);
    s.TopMost = ini.ReadInteger("Pos", "TopMost", d.TopMost);
    s.EditPath = ini.ReadWideString("Edit", "EditPath", d.EditPath);
    s.FontName = ini.ReadString("Font", "Name", d.FontName);
    s.FontSize = ini.ReadInteger("Font", "Size", d.FontSize);
    return s;
}

void WriteViewSettings(TIniFile& ini, const TViewSettings& s) {
    ini.WriteInteger("Pos", "Left", s.Left);
    ini.WriteInteger("Pos", "Top", s.Top);
    ini.WriteInteger("Pos", "Width", s.Width);
    ini.WriteInteger("Pos", "Height", s.Height);
    ini.WriteInteger("Pos", "TopMost", s.TopMost);
    ini.WriteWideString("Edit", "EditPath", s.EditPath);
    ini.WriteString("Font", "Name", s.FontName);
    ini.WriteInteger("Font", "Size", s.FontSize);
}

TViewSettings LoadViewIni(const std::string& path, int dpi) {
    return ReadViewSettings(TIniFile::Load(path), dpi);
}

bool SaveViewIni(const std::string& path, const TViewSettings& s) {
    // The existing file is read first, because saving a fresh TIniFile would drop the keys not
    // written here.
    TIniFile ini = TIniFile::Load(path);
    WriteViewSettings(ini, s);
    return ini.Save(path);
}

std::string EffectiveFaceName(std::string_view name) {
    // A Windows LOGFONT face name has 32 bytes including the closing null.
    return ansi::CutBytes(name, 31);
}

std::int32_t FontSizeToApply(std::int32_t stored) {
    if (stored <= 0)
        return 0;
    // So 5000 gives 1638, 10 stays 10 and -12 gives 0.
    return stored > kMaxFontSize ? kMaxFontSize : stored;
}

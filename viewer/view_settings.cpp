/*
 * Moves the viewer's settings between TViewSettings and its INI file, and fits the stored font to
 * what the box takes. Loading and saving are a pair: after a failed read LoadViewIni leaves a
 * snapshot in UnreadIniStart, and SaveViewIni compares against it. The same record, snapshot
 * included, must therefore go from the load to the save.
 */
#include "viewer/view_settings.h"

#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/dpi_scale.h"
#include "common/ini_file.h"
#include "common/wide_path.h"

std::u16string ViewIniPath(std::u16string_view programPath) {
    return widepath::ChangeExtension(programPath, std::u16string_view(u".INI"));
}

// At 144 dpi the width 320 becomes 480. FontSize is in points and is left alone.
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
    s.Left = ini.ReadInteger("Pos", "Left", d.Left);
    s.Top = ini.ReadInteger("Pos", "Top", d.Top);
    s.Width = ini.ReadInteger("Pos", "Width", d.Width);
    s.Height = ini.ReadInteger("Pos", "Height", d.Height);
    s.TopMost = ini.ReadInteger("Pos", "TopMost", d.TopMost);
    s.EditPath = ini.ReadWideString("Edit", "EditPath", d.EditPath);
    s.FontName = ini.ReadWideString("Font", "Name", d.FontName);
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
    ini.WriteWideString("Font", "Name", s.FontName);
    ini.WriteInteger("Font", "Size", s.FontSize);
}

TViewSettings LoadViewIni(const std::u16string& path, int dpi, fileio::TReadStatus* found) {
    const TIniFile ini = TIniFile::Load(path);
    if (found)
        *found = ini.Status();
    TViewSettings s = ReadViewSettings(ini, dpi);
    // A missing file takes no snapshot, so its first save writes all the keys.
    if (ini.Status() == fileio::TReadStatus::Unreadable ||
        ini.Status() == fileio::TReadStatus::NotAFile) {
        TIniFile start;
        WriteViewSettings(start, s);
        s.UnreadIniStart = start.Text();
    }
    return s;
}

bool SaveViewIni(const std::u16string& path, const TViewSettings& s) {
    // Read again here, so that lines changed in the file since the load are kept.
    TIniFile ini = TIniFile::Load(path);
    const bool readable =
        ini.Status() == fileio::TReadStatus::Read || ini.Status() == fileio::TReadStatus::Missing;
    if (!s.UnreadIniStart.empty()) {
        TIniFile now;
        WriteViewSettings(now, s);
        const TIniFile start(s.UnreadIniStart);
        // Tried on a copy, as nothing can be saved: without changes the save counts as done.
        if (!readable)
            return !TIniFile(start).WriteChanged(start, now); // fails only with changes
        if (!ini.WriteChanged(start, now))
            return true;
    } else {
        if (!readable)
            return false; // never saved over as if it were empty
        WriteViewSettings(ini, s);
    }
    return ini.Save(path);
}

std::string EffectiveFaceName(std::u16string_view name) {
    // Cut after the conversion, so the limit counts code page bytes: 20 double-byte characters
    // keep 15.
    return ansi::CutBytes(codepage::AnsiFromUtf16(name), 31);
}

std::u16string FaceNameToStore(std::u16string_view stored, std::string_view shown) {
    // Compared in the reduced form, as shown has been through it too: a 40-letter name that took
    // effect as its first 31 letters is stored whole.
    if (EffectiveFaceName(stored) == shown)
        return std::u16string(stored);
    return codepage::Utf16FromAnsi(shown);
}

std::int32_t FontSizeToApply(std::int32_t stored) {
    if (stored <= 0)
        return 0;
    return stored > kMaxFontSize ? kMaxFontSize : stored;
}

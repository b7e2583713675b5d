#pragma once
// Wingbar's settings file: where it is, and moving every setting between it and
// the window set record with the shared values beside it.
#include "common/ini_file.h"
#include "engine/win_set.h"

#include <exception>

class TPairEngine;
#include <string>

// Paths are UTF-16: a settings file may lie in a folder whose name the ANSI
// code page cannot hold.

// The settings file named by a first command-line argument, or "" when the
// argument's extension is not ".ini" in any capitals (or there is none).
std::u16string IniPathFromArgument(const std::u16string& firstArgument);

// The file in force: IniPath when set (a bare name resolved as the platform's
// profile functions do), else the program's path with the extension ".INI".
std::u16string IniFileName(const TBarState& shared, const std::u16string& programPath);

// A save that could not be completed; Text() is the text shown to the user,
// the file named whole (what() holds it in the ANSI code page).
class TIniWriteError : public std::exception {
  public:
    explicit TIniWriteError(const std::u16string& path);
    const std::u16string& Text() const { return text_; }
    const char* what() const noexcept override { return ansiText_.c_str(); }

  private:
    std::u16string text_;
    std::string ansiText_;
};

// The settings file that the first command-line argument (or its absence)
// puts in force at start, read once: the notice at start tells how that reading
// found it, and the start-up's readings of that file take it as it was read.
struct TStartIni {
    std::u16string path;
    TIniFile file;
};
TStartIni ReadStartIni(const std::u16string& programPath, const std::u16string& firstArgument);

// What the user is told at start when the settings file in force is there but
// could not be read, or is no plain file; empty when it was read or is missing.
std::u16string SettingsFileNotice(const TStartIni& start);

// Fills shared (WinSet included) from the file; every missing or unreadable value
// takes its default. A file that is there but cannot be read, or is no plain
// file, gives every default, and is remembered (UnreadIniPath) so that no save
// puts the defaults over it. captionHeight is the platform's caption-bar height; the
// default place and size of the group, designed at 96 pixels per inch, grow
// with the screen's resolution (dpi). When the file is the one startIni holds,
// it is taken as read then, not read again.
void ReadIni(TBarState& shared, const std::u16string& programPath, int captionHeight, int dpi = 96,
             const TStartIni* startIni = nullptr);

// Where the group is at a save: a group on no monitor does not store its place,
// so the file keeps the last place that was on one.
enum class TBarPlace { OnAMonitor, OnNoMonitor };

// Stores every setting, keeping whatever else the file holds. Throws
// TIniWriteError when the file cannot be written, or read before it is written;
// the old file is then intact. Into a file that could not be read at the last
// reading only the settings that changed since are written, over the file as
// it reads now; with nothing changed it is not touched.
void WriteIni(const TBarState& shared, const std::u16string& programPath,
              TBarPlace place = TBarPlace::OnAMonitor);

// The save of a running bar, at the exit and at the customise dialog's OK
// alike: WriteIni with the place as the engine finds it, so a group on no
// monitor never stores its place. Throws as WriteIni does.
void SaveGroupSettings(TPairEngine& engine, const TBarState& shared,
                       const std::u16string& programPath);

// The same two moves on a file already in memory (WriteSettings keeps whatever
// else it holds); ReadIni and WriteIni load and save around them.
void ReadSettings(const TIniFile& ini, TBarState& shared, int captionHeight, int dpi = 96);
void WriteSettings(TIniFile& ini, const TBarState& shared, TBarPlace place = TBarPlace::OnAMonitor);

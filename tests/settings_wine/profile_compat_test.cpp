// Our settings files and the platform's profile functions must agree in both
// directions: what we write reads back identically through
// GetPrivateProfileString, and what WritePrivateProfileString writes reads
// identically through ours.
#include "common/file_io.h"
#include "common/file_io_parts.h"
#include "common/ini_file.h"
#include "settings/bar_settings.h"
#include "viewer/view_settings.h"

#include "tests/support/outside_names.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace testing_util;

namespace {

// Gives a path in the temporary folder with no file at it. The attributes are reset first because
// DeleteFileA refuses a read-only file, which an earlier run that stopped halfway can leave
// behind. Both calls simply fail when nothing is there. GetTempPathA ends its result with a
// backslash, so the name is joined on directly. A folder at that path is not removed.
std::string TempFile(const char* name) {
    char dir[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + name;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
    return path;
}

// A double-NUL-terminated list from the profile functions.
std::vector<std::string> SplitList(const std::vector<char>& buf, DWORD length) {
    // The length returned counts the NUL after the last string but not the one that closes the
    // list. For "Pos\0Edit\0\0" it is 9: the loop reads at 0, then at 4, and stops at 9. An empty
    // list gives an empty vector.
    std::vector<std::string> out;
    for (DWORD at = 0; at < length && buf[at] != '\0';) {
        out.emplace_back(&buf[at]);
        at += static_cast<DWORD>(out.back().size()) + 1;
    }
    return out;
}

std::vector<std::string> PlatformSections(const std::string& path) {
    std::vector<char> buf(1 << 16);
    const DWORD n =
        GetPrivateProfileSectionNamesA(buf.data(), static_cast<DWORD>(buf.size()), path.c_str());
    return SplitList(buf, n);
}

std::vector<std::string> PlatformKeys(const std::string& path, const std::string& section) {
    std::vector<char> buf(1 << 16);
    // With a null key name the function returns the names of the section's keys as a NUL-separated
    // list instead of one value.
    const DWORD n = GetPrivateProfileStringA(section.c_str(), nullptr, "", buf.data(),
                                             static_cast<DWORD>(buf.size()), path.c_str());
    return SplitList(buf, n);
}

std::string PlatformValue(const std::string& path, const std::string& section,
                          const std::string& key) {
    // The default "<missing>" keeps an absent key apart from a key with an empty value, such as
    // Adir in the table below. Values over 1023 bytes would come back cut.
    char buf[1024] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "<missing>", buf, sizeof buf,
                             path.c_str());
    return buf;
}

struct Entry {
    const char* section;
    const char* key;
    const char* value;
};

// Values chosen for where two parsers could differ: a negative number, half-width katakana, inner
// quotes, an empty value, a run of two blanks, and 表 and ソ, whose second byte in code page 932 is
// the same as a backslash.
const Entry kEntries[] = {
    {"Pos", "Left", "100"},
    {"Pos", "Height", "-23"},
    {"WinApp", "AKey", "ｴｸｽﾌﾟﾛｰﾗ"},
    {"WinApp", "AFile", "C:\\Program Files\\表示\\app.exe -x \"a b\""},
    {"WinApp", "Adir", ""},
    {"Edit", "EditFilter", "TextFile|*.txt;*.doc;*.log"},
    {"Pop0", "AppName0", "電卓"},
    {"Pop3", "AppPath7", "C:\\ソフト\\x.exe"},
    {"Pop3", "Spaces", "a  b"},
};

} // namespace

TEST(ProfileCompat, WhatWeWriteReadsTheSameThroughThePlatform) {
    TBarState state;
    ReadIni(state, Utf16Of(TempFile("absent.exe")), 19); // every default
    state.AKey = u"メモ帳";
    state.Adir = u"C:\\表\\ソ";
    state.AppName[4][2] = "ﾌｧｲﾙ名が長いもの";
    state.AppPath[4][2] = u"C:\\a b\\c.exe /x";
    const std::string iniPath = TempFile("compat-ours.ini");
    // The path is set after the defaults are read, so the read finds no settings and the save goes
    // to the temporary file.
    state.IniPath = Utf16Of(iniPath);
    WriteIni(state, u"unused");

    const TIniFile ours = TIniFile::Load(Utf16Of(iniPath));
    int compared = 0;
    // The platform lists the sections and keys and our loader has to find them all: one it misses
    // reads as "?" and fails the comparison.
    for (const std::string& section : PlatformSections(iniPath))
        for (const std::string& key : PlatformKeys(iniPath, section)) {
            EXPECT_EQ(PlatformValue(iniPath, section, key), ours.ReadString(section, key, "?"))
                << section << "/" << key;
            ++compared;
        }
    // The sum is 176. Without this check an empty or shortened list from the platform would let
    // the loop pass having compared little or nothing.
    EXPECT_EQ(compared, 5 + 6 + 9 + 4 + 24 + 8 * 16); // every key of the file was seen

    for (const Entry& e : kEntries) {
        // TempFile deletes the file of the round before, so each entry is read from a file that
        // holds nothing else.
        const std::string path = TempFile("compat-entry.ini");
        TIniFile one;
        one.WriteString(e.section, e.key, e.value);
        ASSERT_TRUE(one.Save(Utf16Of(path)));
        EXPECT_EQ(PlatformValue(path, e.section, e.key), e.value) << e.key;
    }
}

TEST(ProfileCompat, WhatThePlatformWritesReadsTheSameThroughOurs) {
    const std::string path = TempFile("compat-platform.ini");
    for (const Entry& e : kEntries)
        ASSERT_TRUE(WritePrivateProfileStringA(e.section, e.key, e.value, path.c_str()));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()); // flush the cache

    // Our loader reads the file itself, not the platform's cache, so the flush has to come before
    // it.
    const TIniFile ours = TIniFile::Load(Utf16Of(path));
    for (const Entry& e : kEntries) {
        EXPECT_EQ(ours.ReadString(e.section, e.key, "<missing>"), e.value) << e.key;
        EXPECT_EQ(ours.ReadString(e.section, e.key, "<missing>"),
                  PlatformValue(path, e.section, e.key));
    }
    // Section and key names are matched without regard to case: "pos" and "LEFT" find Left=100
    // under [Pos], and a miss would give the default 0.
    EXPECT_EQ(ours.ReadInteger("pos", "LEFT", 0), 100);
    // GetPrivateProfileIntA returns an unsigned number, so -23 arrives as 4294967273; the cast
    // turns it back into -23 for the comparison.
    EXPECT_EQ(ours.ReadInteger("Pos", "Height", 0),
              static_cast<std::int32_t>(GetPrivateProfileIntA("Pos", "Height", 0, path.c_str())));
}

TEST(ProfileCompat, ABareFileNameLivesInTheWindowsFolderAsForTheProfileFunctions) {
    const char* name = "wingbar-compat-probe.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("Mode", "Split", "42", name));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, name);
    TBarState state;
    state.IniPath = Utf16Of(name);
    // The program's folder given here is a different place from the Windows folder. Had the bare
    // name been looked up beside the program, Split would not be the 42 the platform has just
    // stored.
    ReadIni(state, u"C:\\nowhere\\Wingbar.exe", 19);
    EXPECT_EQ(state.WinSet.Split, 42);
    // The probe lies in the Windows folder, not the temporary one, so it has to be deleted here by
    // its full path. A bare name passed to DeleteFileW would mean the current folder instead.
    const std::u16string full = fileio::ResolveProfileName(Utf16Of(name));
    EXPECT_NE(full, Utf16Of(name));
    DeleteFileW(std::wstring(full.begin(), full.end()).c_str());
}

TEST(ProfileCompat, AReadOnlySettingsFileIsReportedAndLeftAsItWas) {
    TBarState state;
    const std::string iniPath = TempFile("compat-readonly.ini");
    state.IniPath = Utf16Of(iniPath);
    ReadIni(state, u"unused", 19);
    WriteIni(state, u"unused");
    const std::string before = fileio::ReadWholeFile(Utf16Of(iniPath)).bytes;
    ASSERT_TRUE(SetFileAttributesA(iniPath.c_str(), FILE_ATTRIBUTE_READONLY));
    // Differs from the saved value, so a save that got through in spite of the attribute would
    // show in the byte comparison at the end.
    state.WinSet.Split = 77;
    try {
        WriteIni(state, u"unused");
        ADD_FAILURE() << "no error";
    } catch (const TIniWriteError& e) {
        // The same message is carried twice, as narrow text in what() and as UTF-16 in Text().
        EXPECT_EQ(std::string(e.what()), iniPath + " に書き込めません");
        EXPECT_EQ(e.Text(), Utf16Of(iniPath + " に書き込めません"));
    }
    EXPECT_EQ(fileio::ReadWholeFile(Utf16Of(iniPath)).bytes, before);
    SetFileAttributesA(iniPath.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(ProfileCompat, AUnicodeFileStaysUnicodeForBothSides) {
    // The platform writes a Unicode file when the file starts with its mark.
    const std::string path = TempFile("compat-utf16.ini");
    const std::wstring widePath(path.begin(), path.end());
    {
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        // FF FE is the byte order mark of UTF-16 little-endian. It has to be in the file before
        // the first platform write, which then goes on in that encoding.
        ASSERT_TRUE(WriteFile(h, "\xFF\xFE", 2, &written, nullptr));
        CloseHandle(h);
    }
    ASSERT_TRUE(WritePrivateProfileStringW(L"WinApp", L"AKey", L"\x30E1\x30E2\x5E33",
                                           widePath.c_str())); // メモ帳
    TBarState state;
    state.IniPath = Utf16Of(path);
    ReadIni(state, u"unused", 19);
    EXPECT_EQ(state.AKey, u"メモ帳");
    state.BKey = u"ﾌｧｲﾙ";
    WriteIni(state, u"unused");

    const std::string text = fileio::ReadWholeFile(Utf16Of(path)).bytes;
    EXPECT_EQ(text.substr(0, 2), "\xFF\xFE");
    // In UTF-16 a zero byte follows each of these letters, so the four bytes "BKey" can stand next
    // to each other only in a line written as narrow text.
    EXPECT_EQ(text.find("BKey"), std::string::npos); // no line added in ANSI
    EXPECT_EQ(PlatformValue(path, "WinApp", "BKey"), "ﾌｧｲﾙ");
    EXPECT_EQ(PlatformValue(path, "WinApp", "AKey"), "メモ帳");
    EXPECT_EQ(PlatformValue(path, "Pop0", "AppName0"), "電卓");
    wchar_t wide[64] = {};
    GetPrivateProfileStringW(L"WinApp", L"BKey", L"", wide, 64, widePath.c_str());
    EXPECT_EQ(std::wstring(wide), L"\xFF8C\xFF67\xFF72\xFF99"); // ﾌｧｲﾙ
}

TEST(ProfileCompat, AValueOutsideTheCodePageIsReadWholeByBothSides) {
    TBarState state;
    const std::string iniPath = TempFile("compat-wide.ini");
    state.IniPath = Utf16Of(iniPath);
    ReadIni(state, u"unused", 19);
    WriteIni(state, u"unused"); // an ANSI file of every setting
    const std::wstring widePath(iniPath.begin(), iniPath.end());
    // Hangul, an accented letter and an emoji, which takes two UTF-16 units; code page 932 has
    // none of them.
    const std::u16string editor = u"C:\\\uD55C\u00E9\U0001F600\\ed.exe";

    state.EditPath = editor; // as the editor's browse dialog leaves it
    WriteIni(state, u"unused");
    wchar_t wide[64] = {};
    // The wide function can return these characters only from a Unicode file, so the save has to
    // turn the ANSI file into one. The checks after it show that the other settings came through
    // the change.
    GetPrivateProfileStringW(L"Edit", L"EditPath", L"", wide, 64, widePath.c_str());
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wide)), editor);
    EXPECT_EQ(PlatformValue(iniPath, "Pop0", "AppName0"), "電卓");
    // A fresh state, so what is compared below comes from the file and not from values still in
    // memory.
    TBarState again;
    again.IniPath = Utf16Of(iniPath);
    ReadIni(again, u"unused", 19);
    EXPECT_EQ(again.AKey, state.AKey);
    EXPECT_EQ(again.AppPath[0][0], u"calc.exe");
    EXPECT_EQ(again.EditPath, editor);

    // What the platform writes wide is read whole by ours.
    ASSERT_TRUE(WritePrivateProfileStringW(L"WinApp", L"Adir", L"D:\\\xAD6D\\", widePath.c_str()));
    ReadIni(again, u"unused", 19);
    EXPECT_EQ(again.Adir, u"D:\\\uAD6D\\");
}

TEST(ProfileCompat, ASaveKeepsAHiddenFileHiddenAndClearsALeftover) {
    TBarState state;
    const std::string iniPath = TempFile("compat-hidden.ini");
    state.IniPath = Utf16Of(iniPath);
    ReadIni(state, u"unused", 19);
    WriteIni(state, u"unused");
    ASSERT_TRUE(SetFileAttributesA(iniPath.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The name under which a save makes its new file. One left by a save that was cut short must
    // neither stop the next save nor outlast it.
    const std::string leftover = iniPath + ".~new";
    HANDLE h = CreateFileA(leftover.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(h);
    state.WinSet.Split = 61;
    WriteIni(state, u"unused");
    EXPECT_EQ(PlatformValue(iniPath, "Mode", "Split"), "61");
    const DWORD attributes = GetFileAttributesA(iniPath.c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, so for a missing file the test of the hidden
    // bit below would pass.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(GetFileAttributesA(leftover.c_str()), INVALID_FILE_ATTRIBUTES);
    SetFileAttributesA(iniPath.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(ProfileCompat, WhenTheNewFileCannotBeMadeTheFileIsWrittenInPlace) {
    // The place of the new file is refused (a folder stands there), as a folder
    // without the right to add files refuses it; the file itself may be written.
    TBarState state;
    const std::string iniPath = TempFile("compat-inplace.ini");
    state.IniPath = Utf16Of(iniPath);
    ReadIni(state, u"unused", 19);
    state.WinSet.Split = 33;
    WriteIni(state, u"unused");
    const std::string blocker = iniPath + ".~new";
    ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
    state.WinSet.Split = 62;
    state.EditFilter = u"x"; // shorter than before: the rest is cut off
    EXPECT_NO_THROW(WriteIni(state, u"unused"));
    // Removed before the checks: TempFile clears only the settings file's path, and a folder left
    // here would make CreateDirectoryA fail in the next run.
    RemoveDirectoryA(blocker.c_str());
    EXPECT_EQ(PlatformValue(iniPath, "Mode", "Split"), "62");
    EXPECT_EQ(PlatformValue(iniPath, "Edit", "EditFilter"), "x");
    const std::string text = fileio::ReadWholeFile(Utf16Of(iniPath)).bytes;
    // The last line of the file is an empty AppPath7. Bytes of the longer old text, left behind by
    // a save in place, would follow it.
    EXPECT_TRUE(text.ends_with("AppPath7=\r\n")) << text.substr(text.size() - 40);
}

// Settings files in folders named outside the code page, and over MAX_PATH
// characters: written and read back, a save cut short mended, and a file that
// cannot be written named whole in the message.
TEST(ProfileCompat, SettingsFilesInFoldersOutsideTheCodePage) {
    const auto put = [](const std::wstring& path, std::string_view bytes) {
        WriteAll(L"\\\\?\\" + path, bytes);
    };
    TTempDir dir;
    for (const TOutsideName& name : OutsideNames()) {
        SCOPED_TRACE(name.what);
        // Drops the last four characters, the length of an ending such as ".exe", so that the
        // outside name serves as a folder name.
        const std::wstring folder = name.relative.substr(0, name.relative.size() - 4);
        const std::wstring file =
            WriteOutside(dir, folder + L"\\Wingbar.INI", "[Mode]\r\nSplit=20\r\n");
        TBarState state;
        state.IniPath.assign(file.begin(), file.end());
        ReadIni(state, u"unused", 19);
        EXPECT_EQ(state.WinSet.Split, 20);
        state.WinSet.Split = 64;
        WriteIni(state, u"unused");
        TBarState again;
        again.IniPath = state.IniPath;
        ReadIni(again, u"unused", 19);
        EXPECT_EQ(again.WinSet.Split, 64);

        // An in-place save of Split=99 cut short: its first bytes written, the
        // old ones after them.
        const std::string saved = ReadAll(L"\\\\?\\" + file);
        // The offset of the digits: six characters past the start of "Split=64". The next line
        // puts "99" in their place, and the length stays the same.
        const std::size_t split = saved.find("Split=64") + 6;
        const std::string next = saved.substr(0, split) + "99" + saved.substr(split + 2);
        const std::u16string backup = fileio::SaveBackupPath(state.IniPath);
        // The backup is made from both the old bytes and the ones being saved, and has to be in
        // place before the read that mends the file.
        put(std::wstring(backup.begin(), backup.end()), fileio::SaveBackupBytes(saved, next));
        // Only the first digit is new here, so the file says Split=94, a value that neither the
        // old nor the new settings held.
        put(file, next.substr(0, split + 1) + saved.substr(split + 1));
        put(file + L".~new", "[Mode]");
        // The read does the mending: the old bytes return, so Split is 64 and not 94 or 99, and
        // both the backup and the half-made new file are gone.
        ReadIni(again, u"unused", 19);
        EXPECT_EQ(again.WinSet.Split, 64);
        EXPECT_EQ(ReadAll(L"\\\\?\\" + file), saved);
        EXPECT_EQ(GetFileAttributesW(std::wstring(backup.begin(), backup.end()).c_str()),
                  INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetFileAttributesW((L"\\\\?\\" + file + L".~new").c_str()),
                  INVALID_FILE_ATTRIBUTES);

        ASSERT_TRUE(SetFileAttributesW((L"\\\\?\\" + file).c_str(), FILE_ATTRIBUTE_READONLY));
        try {
            // Split is 64 in the state and in the file alike, and the save must still report that
            // it cannot write.
            WriteIni(state, u"unused");
            ADD_FAILURE() << "no error";
        } catch (const TIniWriteError& e) {
            EXPECT_EQ(e.Text(), state.IniPath + Utf16Of(" に書き込めません"));
        }
        SetFileAttributesW((L"\\\\?\\" + file).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A settings file held open by another program without sharing, at start: the
// user is told, the program starts from its defaults, and neither program puts
// them over the file once it is free again; what the user changed meanwhile is
// written, every other line kept.
TEST(ProfileCompat, AFileHeldOpenAtStartIsToldAndNeverSavedOverWithDefaults) {
    const std::string iniPath = TempFile("compat-held.ini");
    const std::wstring widePath(iniPath.begin(), iniPath.end());
    const std::string users = "; mine\r\n[Mode]\r\nSplit=30\r\n[WinApp]\r\nAppA=1\r\n"
                              "AFile=C:\\ed\\ed.exe\r\nAKey=ed\r\n[Pop0]\r\nAppName0=ﾒﾓ帳\r\n"
                              "AppPath0=notepad.exe\r\n";
    WriteAll(widePath, users);
    // A share mode of 0 makes other opens fail until the handle is closed, those of this same
    // process included.
    HANDLE held = CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const TStartIni start = ReadStartIni(u"C:\\x\\Wingbar.exe", Utf16Of(iniPath));
    EXPECT_EQ(start.file.Status(), fileio::TReadStatus::Unreadable);
    EXPECT_EQ(SettingsFileNotice(start),
              Utf16Of(iniPath + " を読み込めません。\nこのﾌｧｲﾙを読めないときは"
                                "既定の設定で起動し、変更した設定だけを書き込みます。"));
    TBarState state;
    state.IniPath = Utf16Of(iniPath);
    ReadIni(state, u"unused", 19);
    // The default 50, not the file's 30. The path is noted as unread, and the read itself does not
    // throw.
    EXPECT_EQ(state.WinSet.Split, 50);
    EXPECT_EQ(state.UnreadIniPath, Utf16Of(iniPath));
    TViewSettings view = LoadViewIni(Utf16Of(iniPath));
    EXPECT_EQ(view.EditPath, u"notepad.exe");
    // The file is still held, so an attempt to write it would fail; that no error comes shows that
    // unchanged settings are not written.
    EXPECT_NO_THROW(WriteIni(state, u"unused")); // unchanged: nothing to write
    EXPECT_TRUE(SaveViewIni(Utf16Of(iniPath), view));
    CloseHandle(held);
    EXPECT_EQ(ReadAll(widePath), users);

    // Free again at exit: unchanged, the file stays byte for byte.
    WriteIni(state, u"unused");
    EXPECT_TRUE(SaveViewIni(Utf16Of(iniPath), view));
    EXPECT_EQ(ReadAll(widePath), users);
    // The user moved the split and the viewer's window: those lines are written.
    state.WinSet.Split = 64;
    // The file has no [Pos] section, so this save has to add one, while Split=30 is replaced where
    // it stands.
    view.Left = 321;
    WriteIni(state, u"unused");
    EXPECT_TRUE(SaveViewIni(Utf16Of(iniPath), view));
    EXPECT_EQ(PlatformValue(iniPath, "Mode", "Split"), "64");
    EXPECT_EQ(PlatformValue(iniPath, "Pos", "Left"), "321");
    // Both states still hold defaults for what they could not read. These checks show that the
    // defaults did not replace the user's lines.
    EXPECT_EQ(PlatformValue(iniPath, "WinApp", "AFile"), "C:\\ed\\ed.exe");
    EXPECT_EQ(PlatformValue(iniPath, "WinApp", "AppA"), "1");
    EXPECT_EQ(PlatformValue(iniPath, "Pop0", "AppName0"), "ﾒﾓ帳");
    EXPECT_TRUE(ReadAll(widePath).starts_with("; mine\r\n"));

    // Held again while a save with changes is due: the save fails, and says so.
    held = CreateFileW(widePath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    // Unlike the save of unchanged settings earlier, this one has something to write, so the held
    // file must end in an error and keep 64.
    state.WinSet.Split = 22;
    EXPECT_THROW(WriteIni(state, u"unused"), TIniWriteError);
    CloseHandle(held);
    EXPECT_EQ(PlatformValue(iniPath, "Mode", "Split"), "64");
}

// A device name as the settings file is refused before it is opened: a serial
// port would keep the start waiting for good.
TEST(ProfileCompat, ADeviceNameIsRefusedBeforeItIsOpened) {
    // Windows takes these names as devices whatever their ending or case, so the list varies both
    // and adds one with a folder in front.
    for (const char* name : {"COM1.ini", "AUX.ini", "nul.INI", "C:\\sets\\lpt1.ini"}) {
        SCOPED_TRACE(name);
        TBarState state;
        state.IniPath = Utf16Of(name);
        EXPECT_NE(SettingsFileNotice(ReadStartIni(u"C:\\x\\Wingbar.exe", Utf16Of(name))), u"");
        ReadIni(state, u"unused", 19);
        EXPECT_EQ(state.WinSet.Split, 50);
        // With no file to write to, the save does nothing and raises no error; the user has
        // already been told by the notice at the start.
        EXPECT_NO_THROW(WriteIni(state, u"unused"));
        // A status of its own, apart from the Unreadable given for a file that another program
        // holds open.
        EXPECT_EQ(fileio::ReadWholeFile(Utf16Of(name)).status, fileio::TReadStatus::NotAFile);
    }
}

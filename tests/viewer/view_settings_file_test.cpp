// Peekpad's settings file goes through the same reader and writer: a file the
// user keeps in UTF-16 stays UTF-16, and a leftover of a save cut short goes.
#include "viewer/view_settings.h"

#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::u16string Utf16(const std::string& path) {
    return std::filesystem::path(path).u16string();
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Utf16Le(std::u16string_view text) {
    std::string out = "\xFF\xFE";
    for (const char16_t u : text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// A folder of its own under the temporary one, made empty for the test and
// removed after it, an early return of a failed assertion included.
struct TFreshDir {
    explicit TFreshDir(const char* name) : path(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TFreshDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

} // namespace

TEST(ViewSettingsFile, AUtf16FileIsReadAndSavedInUtf16) {
    const TFreshDir fresh("peekpad_view_settings_file");
    const auto& dir = fresh.path;
    const std::string path = (dir / "Peekpad.INI").string();
    std::ofstream(path, std::ios::binary)
        << Utf16Le(u"[Font]\r\nName=ＭＳ ゴシック\r\nSize=12\r\n");
    std::ofstream(path + ".~new", std::ios::binary) << "[Pos]\r\nLef";

    TViewSettings s = LoadViewIni(Utf16(path));
    EXPECT_EQ(s.FontName, u"ＭＳ ゴシック");
    EXPECT_EQ(s.FontSize, 12);
    s.EditPath = u"秀丸.exe";
    ASSERT_TRUE(SaveViewIni(Utf16(path), s));

    const std::string text = Slurp(path);
    EXPECT_TRUE(text.starts_with(Utf16Le(u"[Font]\r\nName=ＭＳ ゴシック\r\nSize=12\r\n[Pos]\r\n")));
    EXPECT_NE(text.find(Utf16Le(u"EditPath=秀丸.exe\r\n").substr(2)), std::string::npos);
    EXPECT_EQ(text.find("EditPath"), std::string::npos); // nothing added in ANSI
    EXPECT_EQ(LoadViewIni(Utf16(path)).EditPath, u"秀丸.exe");
    EXPECT_FALSE(std::filesystem::exists(path + ".~new"));
}

// An editor the code page cannot name turns a file in the code page into UTF-16
// LE with its mark, the other values kept; an editor it can name leaves the
// file byte for byte as it was.
TEST(ViewSettingsFile, AnEditorOutsideTheCodePageTurnsTheFileIntoUtf16) {
    const TFreshDir fresh("peekpad_view_settings_wide");
    const auto& dir = fresh.path;
    const std::string path = (dir / "Peekpad.INI").string();
    const std::string fitting = "[Pos]\r\nLeft=7\r\nTop=8\r\nWidth=300\r\nHeight=200\r\n"
                                "TopMost=0\r\n[Edit]\r\nEditPath=C:\\表\\秀丸.exe\r\n"
                                "[Font]\r\nName=ＭＳ ゴシック\r\nSize=12\r\n";
    std::ofstream(path, std::ios::binary) << fitting;
    TViewSettings s = LoadViewIni(Utf16(path));
    EXPECT_EQ(s.EditPath, u"C:\\表\\秀丸.exe");
    ASSERT_TRUE(SaveViewIni(Utf16(path), s));
    EXPECT_EQ(Slurp(path), fitting);

    const std::u16string editor =
        u"C:\\Tööls 한글 \U0001F600\\" + std::u16string(280, u'e') + u"\\éd.exe";
    s.EditPath = editor;
    ASSERT_TRUE(SaveViewIni(Utf16(path), s));
    const std::string text = Slurp(path);
    EXPECT_TRUE(text.starts_with(Utf16Le(u"[Pos]\r\nLeft=7\r\n")));
    EXPECT_NE(text.find(Utf16Le(u"EditPath=" + editor + u"\r\n").substr(2)), std::string::npos);
    const TViewSettings r = LoadViewIni(Utf16(path));
    EXPECT_EQ(r.EditPath, editor);
    EXPECT_EQ(r.FontName, u"ＭＳ ゴシック");
    EXPECT_EQ(r.Left, 7);
}

// Peekpad's file alike: one that cannot be read at start (a folder stands in
// its place) loads as the defaults and is saved into only with what changed.
TEST(ViewSettingsFile, AFileThatCouldNotBeReadKeepsEveryLineThatWasNotChanged) {
    const TFreshDir fresh("peekpad_unread_settings");
    const auto& dir = fresh.path;
    std::filesystem::create_directory(dir / "Peekpad.INI");
    const std::u16string path = (dir / "Peekpad.INI").u16string();
    TViewSettings s = LoadViewIni(path);
    EXPECT_EQ(s.EditPath, u"notepad.exe");
    EXPECT_TRUE(SaveViewIni(path, s)); // nothing changed
    std::filesystem::remove(dir / "Peekpad.INI");
    const std::string users = "[Edit]\r\nEditPath=C:\\ed\\秀丸.exe\r\n[Font]\r\nName=ＭＳ 明朝\r\n"
                              "Size=14\r\n";
    std::ofstream(dir / "Peekpad.INI", std::ios::binary) << users;
    EXPECT_TRUE(SaveViewIni(path, s));
    EXPECT_EQ(Slurp((dir / "Peekpad.INI").string()), users);
    s.Left = 300;
    EXPECT_TRUE(SaveViewIni(path, s));
    EXPECT_EQ(Slurp((dir / "Peekpad.INI").string()), users + "[Pos]\r\nLeft=300\r\n");
}

// The file is read once at start: how that reading found it is what the
// notice tells, and what it gave is what the viewer starts from.
TEST(ViewSettingsFile, OneReadingGivesTheSettingsAndHowTheFileWasFound) {
    const TFreshDir fresh("peekpad_settings_found");
    const auto& dir = fresh.path;
    using fileio::TReadStatus;
    struct Case {
        const char* name;
        TReadStatus found;
        std::int32_t left;
    } cases[] = {
        {"a file", TReadStatus::Read, 7},
        {"no file", TReadStatus::Missing, 100},
        {"a folder", TReadStatus::NotAFile, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::u16string path = (dir / "Peekpad.INI").u16string();
        if (c.found == TReadStatus::Read)
            std::ofstream(dir / "Peekpad.INI", std::ios::binary) << "[Pos]\r\nLeft=7\r\n";
        if (c.found == TReadStatus::NotAFile)
            std::filesystem::create_directory(dir / "Peekpad.INI");
        TReadStatus found = TReadStatus::Read;
        const TViewSettings s = LoadViewIni(path, 96, &found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(s.Left, c.left);
        const bool told = !TIniFile::StartNotice(path, found).empty();
        EXPECT_EQ(told, c.found == TReadStatus::NotAFile);
        EXPECT_EQ(!s.UnreadIniStart.empty(), told); // told, the file is kept from the defaults
    }
}

// The font's face name outside the code page, with the editor's path: ten
// starts and exits leave the file byte for byte. The font layer takes names
// in the code page, so the name stays the one read while the font keeps the
// face it gave, and becomes the font's own once the user chose another.
TEST(ViewSettingsFile, AFaceNameOutsideTheCodePageSurvivesTenStartsAndExits) {
    const TFreshDir fresh("peekpad_wide_face");
    const auto& dir = fresh.path;
    const std::u16string path = (dir / "Peekpad.INI").u16string();
    TViewSettings s;
    s.FontName = u"\uB9D1\uC740 \uACE0\uB515"; // 맑은 고딕
    s.EditPath = u"C:\\\uD55C\\ed.exe";
    ASSERT_TRUE(SaveViewIni(path, s));
    const std::string written = Slurp((dir / "Peekpad.INI").string());
    for (int start = 0; start < 10; ++start) {
        TViewSettings again = LoadViewIni(path);
        again.FontName = FaceNameToStore(again.FontName, EffectiveFaceName(again.FontName));
        ASSERT_TRUE(SaveViewIni(path, again));
        ASSERT_EQ(Slurp((dir / "Peekpad.INI").string()), written) << "start " << start;
    }
    EXPECT_EQ(LoadViewIni(path).FontName, s.FontName);
    EXPECT_EQ(FaceNameToStore(s.FontName, "ＭＳ 明朝"), u"ＭＳ 明朝");
}

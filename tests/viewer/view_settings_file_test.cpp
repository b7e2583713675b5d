// Peekpad's settings file goes through the same reader and writer: a file the
// user keeps in UTF-16 stays UTF-16, and a leftover of a save cut short goes.
#include "viewer/view_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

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

} // namespace

TEST(ViewSettingsFile, AUtf16FileIsReadAndSavedInUtf16) {
    const auto dir = std::filesystem::temp_directory_path() / "peekpad_view_settings_file";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Peekpad.INI").string();
    std::ofstream(path, std::ios::binary)
        << Utf16Le(u"[Font]\r\nName=ＭＳ ゴシック\r\nSize=12\r\n");
    std::ofstream(path + ".~new", std::ios::binary) << "[Pos]\r\nLef";

    TViewSettings s = LoadViewIni(path);
    EXPECT_EQ(s.FontName, "ＭＳ ゴシック");
    EXPECT_EQ(s.FontSize, 12);
    s.EditPath = "秀丸.exe";
    ASSERT_TRUE(SaveViewIni(path, s));

    const std::string text = Slurp(path);
    EXPECT_TRUE(text.starts_with(Utf16Le(u"[Font]\r\nName=ＭＳ ゴシック\r\nSize=12\r\n[Pos]\r\n")));
    EXPECT_NE(text.find(Utf16Le(u"EditPath=秀丸.exe\r\n").substr(2)), std::string::npos);
    EXPECT_EQ(text.find("EditPath"), std::string::npos); // nothing added in ANSI
    EXPECT_EQ(LoadViewIni(path).EditPath, "秀丸.exe");
    EXPECT_FALSE(std::filesystem::exists(path + ".~new"));
    std::filesystem::remove_all(dir);
}

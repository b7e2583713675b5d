#include "ini_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("ini_test_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
                 std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec; // a read-only file must not keep its folder from going
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

} // namespace

TEST(IniFile, ReadsLikeTheProfileFunctions) {
    const TIniFile ini("; comment\r\n"
                       "[Pos]\r\n"
                       "  Left =  12  \r\n"
                       "top=7\n"
                       "[winapp]\r\n"
                       "AKey=ﾒﾓ帳\r\n"
                       "Quoted=\"  spaced  \"\r\n"
                       "Empty=\r\n"
                       "[Pos]\r\n"
                       "Left=99\r\n"
                       "[WinApp]\r\n"
                       "AKey=second\r\n"
                       "[Last]\r\n"
                       "NoNewline=1");
    EXPECT_EQ(ini.ReadInteger("pos", "LEFT", 0), 12); // first of duplicates wins
    EXPECT_EQ(ini.ReadInteger("Pos", "Top", 0), 7);
    EXPECT_EQ(ini.ReadString("WinApp", "akey", "-"), "ﾒﾓ帳");
    EXPECT_EQ(ini.ReadString("WinApp", "Quoted", "-"), "  spaced  ");
    EXPECT_EQ(ini.ReadString("WinApp", "Empty", "-"), ""); // present and empty
    EXPECT_EQ(ini.ReadString("WinApp", "Missing", "-"), "-");
    EXPECT_EQ(ini.ReadString("Nowhere", "AKey", "-"), "-");
    EXPECT_EQ(ini.ReadInteger("Last", "NoNewline", 0), 1);
    EXPECT_FALSE(ini.HasKey("Pos", "comment"));
}

TEST(IniFile, IntegersInDecimalOrHexadecimalElseTheDefault) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"42", true, 42},          {"-17", true, -17},        {"+5", true, 5},
        {"0x40", true, 64},        {"0X40", true, 64},        {"$40", true, 64},
        {"-$10", true, -16},       {"0xFFFFFFFF", true, -1},  {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},                     {"2147483648", false, 0},
        {"0x", false, 0},          {"0x1FFFFFFFF", false, 0}, {"abc", false, 0},
        {"12abc", false, 0},       {"", false, 0},            {"1 2", false, 0},
        {"0x-1", false, 0},        {"$", false, 0},           {"３", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t v = 0;
        EXPECT_EQ(TIniFile::ParseInteger(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        const TIniFile ini(std::string("[S]\r\nK=") + c.text + "\r\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", 100), c.ok ? c.value : 100) << c.text;
    }
}

TEST(IniFile, WritingChangesOnlyTheKeyAndKeepsEverythingElse) {
    TIniFile ini("; my notes\r\n"
                 "[Pos]\r\n"
                 "Left=1\r\n"
                 "Unknown=keep me\r\n"
                 "\r\n"
                 "[Other]\r\n"
                 "x=\x95\x5C\r\n");
    ini.WriteInteger("pos", "LEFT", 5);      // existing key, other capitals
    ini.WriteInteger("Pos", "Top", 6);       // new key: end of its section
    ini.WriteString("New", "Name", "電卓");  // new section: end of file
    EXPECT_EQ(ini.Text(), "; my notes\r\n"
                          "[Pos]\r\n"
                          "Left=5\r\n"
                          "Unknown=keep me\r\n"
                          "Top=6\r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "x=\x95\x5C\r\n"
                          "[New]\r\n"
                          "Name=電卓\r\n");
    EXPECT_EQ(ini.ReadInteger("Pos", "Top", 0), 6);
    EXPECT_EQ(ini.ReadString("new", "name", ""), "電卓");
}

TEST(IniFile, BadInputNeverBreaksReading) {
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 7919) & 0xFF));
    const std::string tenMegabytes = [] {
        std::string s = "[Pos]\r\nLeft=3\r\n";
        while (s.size() < 10u << 20)
            s += "Filler" + std::to_string(s.size()) + "=some value here\r\n";
        return s + "[Mode]\r\nSplit=30\r\n";
    }();
    static const char kWithNul[] = "[Pos]\r\nLeft=6\r\n[S]\r\nKey=a\0b\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::int32_t left;
        std::string key;
    } cases[] = {
        {"binary", binary, 100, "def"},
        {"binary then sections", binary + "\r\n[Pos]\r\nLeft=8\r\n[S]\r\nKey=v\r\n", 8, "v"},
        {"100 KB line", "[Pos]\r\nLeft=" + std::string(100 << 10, '9') + "\r\n[S]\r\nKey=v", 100, "v"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Pos]\r\nLeft=4\r\n[S]\r\nKey=v\r\n", 4, "v"},
        {"lone lead byte at the end", "[Pos]\r\nLeft=5\r\n[S]\r\nKey=ab\x81", 5, "ab\x81"},
        {"NUL bytes", std::string(kWithNul, sizeof kWithNul - 1), 6,
         std::string("a\0b", 3)},
        {"section without bracket", "[Pos\r\nLeft=7\r\n", 7, "def"},
    };
    for (const auto& c : cases) {
        const TIniFile ini(c.text);
        EXPECT_EQ(ini.ReadInteger("Pos", "Left", 100), c.left) << c.what;
        EXPECT_EQ(ini.ReadString("S", "Key", "def"), c.key) << c.what;
    }
    const TIniFile big(tenMegabytes);
    EXPECT_EQ(big.ReadInteger("Pos", "Left", 0), 3);
    EXPECT_EQ(big.ReadInteger("Mode", "Split", 0), 30);
    EXPECT_EQ(TIniFile(std::string(3000, 'v').insert(0, "[S]\r\nKey=")).ReadString("S", "Key", "")
                  .size(),
              TIniFile::MaxValueBytes);
}

TEST(IniFile, ByteOrderMarkAndUnknownBytesSurviveARewrite) {
    TIniFile ini("\xEF\xBB\xBF[Pos]\nLeft=1\n\x81\x40\xFF junk\n");
    ini.WriteInteger("Pos", "Left", 2);
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[Pos]\r\nLeft=2\r\n\x81\x40\xFF junk\r\n");
}

TEST(IniFile, SaveReplacesTheFileOrLeavesTheOldOneIntact) {
    TempDir dir;
    const std::string path = dir.File("set.ini");
    TIniFile ini;
    ini.WriteInteger("Pos", "Left", 1);
    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(Slurp(path), "[Pos]\r\nLeft=1\r\n");
    EXPECT_EQ(TIniFile::Load(path).ReadInteger("Pos", "Left", 0), 1);

    // The new text cannot be written (its temporary file's place is taken).
    std::filesystem::create_directory(path + ".~new");
    ini.WriteInteger("Pos", "Left", 2);
    EXPECT_FALSE(ini.Save(path));
    EXPECT_EQ(Slurp(path), "[Pos]\r\nLeft=1\r\n");
    std::filesystem::remove(path + ".~new");

    // A read-only file stays as it is.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(ini.Save(path));
    EXPECT_EQ(Slurp(path), "[Pos]\r\nLeft=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".~new"));

    EXPECT_FALSE(ini.Save(dir.File("no-such-folder/set.ini")));
    EXPECT_EQ(TIniFile::Load(dir.File("missing.ini")).Text(), "");
}

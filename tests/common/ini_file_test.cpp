#include "common/ini_file.h"

#include "common/file_io.h"
#include "common/file_io_parts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::u16string Utf16(const std::string& path) {
    return std::filesystem::path(path).u16string();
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
    EXPECT_EQ(ini.ReadString("Pos", "comment", "-"), "-");
}

TEST(IniFile, IntegersInDecimalOrHexadecimalElseTheDefault) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"42", true, 42},
        {"-17", true, -17},
        {"+5", true, 5},
        {"0x40", true, 64},
        {"0X40", true, 64},
        {"$40", true, 64},
        {"-$10", true, -16},
        {"0xFFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"0x", false, 0},
        {"0x1FFFFFFFF", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {"", false, 0},
        {"1 2", false, 0},
        {"0x-1", false, 0},
        {"$", false, 0},
        {"３", false, 0},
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
    ini.WriteInteger("pos", "LEFT", 5);     // existing key, other capitals
    ini.WriteInteger("Pos", "Top", 6);      // new key: end of its section
    ini.WriteString("New", "Name", "電卓"); // new section: end of file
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
        {"100 KB line", "[Pos]\r\nLeft=" + std::string(100 << 10, '9') + "\r\n[S]\r\nKey=v", 100,
         "v"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Pos]\r\nLeft=4\r\n[S]\r\nKey=v\r\n", 4, "v"},
        {"lone lead byte at the end", "[Pos]\r\nLeft=5\r\n[S]\r\nKey=ab\x81", 5, "ab\x81"},
        {"NUL bytes, read as blanks", std::string(kWithNul, sizeof kWithNul - 1), 6, "a b"},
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
}

TEST(IniFile, EveryValueWrittenReadsBackAlike) {
    // Reading trims blanks and drops enclosing quotes, so such values are
    // written in quotes; the platform's profile functions read them alike.
    struct Case {
        const char* value;
        const char* line;
    } cases[] = {
        {"plain", "K=plain"},
        {"  padded  ", "K=\"  padded  \""},
        {"\"quoted\"", "K=\"\"quoted\"\""},
        {"'single'", "K=\"'single'\""},
        {"\"half", "K=\"half"},
        {"a \"b\" c", "K=a \"b\" c"},
        {"\t", "K=\"\t\""},
        {"", "K="},
    };
    for (const Case& c : cases) {
        TIniFile ini;
        ini.WriteString("S", "K", c.value);
        EXPECT_EQ(ini.Text(), std::string("[S]\r\n") + c.line + "\r\n") << c.value;
        EXPECT_EQ(TIniFile(ini.Text()).ReadString("S", "K", "-"), c.value) << c.value;
    }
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
    ASSERT_TRUE(ini.Save(Utf16(path)));
    EXPECT_EQ(Slurp(path), "[Pos]\r\nLeft=1\r\n");
    EXPECT_EQ(TIniFile::Load(Utf16(path)).ReadInteger("Pos", "Left", 0), 1);

    // The new file's place is taken by a folder: the file is written in place.
    std::filesystem::create_directory(path + ".~new");
    ini.WriteInteger("Pos", "Left", 2);
    EXPECT_TRUE(ini.Save(Utf16(path)));
    EXPECT_EQ(Slurp(path), "[Pos]\r\nLeft=2\r\n");
    // The save completed: no copy is left.
    EXPECT_FALSE(std::filesystem::exists(fileio::SaveBackupPath(Utf16(path))));
    std::filesystem::remove(path + ".~new");
    ini.WriteInteger("Pos", "Left", 1);
    ASSERT_TRUE(ini.Save(Utf16(path)));

    // A read-only file stays as it is.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(ini.Save(Utf16(path)));
    EXPECT_EQ(Slurp(path), "[Pos]\r\nLeft=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".~new"));

    EXPECT_FALSE(ini.Save(Utf16(dir.File("no-such-folder/set.ini"))));
    EXPECT_EQ(TIniFile::Load(Utf16(dir.File("missing.ini"))).Text(), "");
}

// An in-place save keeps the old file's copy in the temporary folder, with the
// length and check value of the old and the new content. The next load puts
// the copy back only when it is whole and the file is as a cut-short write of
// that save leaves it; every other copy is removed, the file kept as it is. A
// new file left beside the file by a cut-short save is removed.
TEST(IniFile, LoadPutsBackOnlyAWholeCopyOverAFileThatSaveCut) {
    const std::string old = "[Pos]\r\nLeft=1\r\nTop=5\r\n";
    const std::string longer = "[Pos]\r\nLeft=22\r\nTop=5\r\nRight=9\r\n";
    const std::string shorter = "[Pos]\r\nLeft=3\r\n";
    const std::string whole = fileio::SaveBackupBytes(old, longer);
    const struct {
        const char* what;
        std::string copy, file, left; // the copy and the file as left, the file after the load
    } cases[] = {
        {"cut while the new bytes were written", whole, longer.substr(0, 12) + old.substr(12), old},
        {"cut past the old length", whole, longer.substr(0, old.size() + 3), old},
        {"cut before the length was set", fileio::SaveBackupBytes(old, shorter),
         shorter + old.substr(shorter.size()), old},
        {"the save completed", whole, longer, longer},
        {"the save never started", whole, old, old},
        {"the copy was cut short", whole.substr(0, whole.size() - 4), old, old},
        {"the copy was cut in its header", whole.substr(0, 20), old, old},
        {"a copy without a header", old, longer.substr(0, 12) + old.substr(12),
         longer.substr(0, 12) + old.substr(12)},
        {"a copy whose content is damaged", whole.substr(0, whole.size() - 1) + "X",
         longer.substr(0, 12) + old.substr(12), longer.substr(0, 12) + old.substr(12)},
        {"the file was changed since, by hand", whole, "[Pos]\r\nLeft=7\r\n",
         "[Pos]\r\nLeft=7\r\n"},
        {"changed since where no new byte was written", fileio::SaveBackupBytes(old, shorter),
         shorter + "Top=6\r\n", shorter + "Top=6\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("set.ini");
        const std::filesystem::path backup = fileio::SaveBackupPath(Utf16(path));
        std::ofstream(backup, std::ios::binary) << c.copy;
        std::ofstream(path, std::ios::binary) << c.file;
        std::ofstream(path + ".~new", std::ios::binary) << "[Pos]\r\nLef";
        const TIniFile ini = TIniFile::Load(Utf16(path));
        EXPECT_EQ(ini.Text(), c.left);
        EXPECT_EQ(Slurp(path), c.left);
        EXPECT_FALSE(std::filesystem::exists(backup));
        EXPECT_FALSE(std::filesystem::exists(path + ".~new"));
    }
}

// The same in folders whose names the ANSI code page cannot hold.
TEST(IniFile, SaveAndLoadMendingACutShortSaveInAnyFolder) {
    for (const std::u16string folder : {u"plain", u"Résumé", u"한글 폴더", u"note \U0001F600"}) {
        TempDir dir;
        const std::filesystem::path file = std::filesystem::path(dir.File("")) / folder / "set.ini";
        std::filesystem::create_directories(file.parent_path());
        const std::u16string path = file.u16string();
        const std::filesystem::path backup = fileio::SaveBackupPath(path);
        TIniFile saved;
        saved.WriteInteger("Pos", "Left", 1);
        saved.WriteInteger("Pos", "Top", 5);
        ASSERT_TRUE(saved.Save(path)) << file;
        const std::string old = Slurp(file);
        EXPECT_EQ(old, "[Pos]\r\nLeft=1\r\nTop=5\r\n");

        const std::string next = "[Pos]\r\nLeft=2\r\n[Mode]\r\nSplit=40\r\n";
        std::ofstream(backup, std::ios::binary) << fileio::SaveBackupBytes(old, next);
        std::ofstream(file, std::ios::binary) << next.substr(0, 14) + old.substr(14);
        const TIniFile ini = TIniFile::Load(path);
        EXPECT_EQ(ini.ReadInteger("Pos", "Left", 0), 1) << file;
        EXPECT_EQ(ini.ReadInteger("Pos", "Top", 0), 5);
        EXPECT_EQ(Slurp(file), old);
        EXPECT_FALSE(std::filesystem::exists(backup));
    }
}

namespace {

// UTF-16 bytes of UTF-8 text (BMP only), in either byte order.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string out;
    for (const char16_t u : text) {
        const auto hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

} // namespace

TEST(IniFile, Utf16FileIsReadAndWrittenBackInUtf16WithOrWithoutItsMark) {
    using E = TTextEncoding;
    for (const bool bigEndian : {false, true})
        for (const bool marked : {true, false}) {
            SCOPED_TRACE(testing::Message() << "big endian " << bigEndian << " mark " << marked);
            const std::string bom = !marked ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
            auto u = [&](std::u16string_view text) { return Utf16(text, bigEndian); };
            // "café" has no counterpart in the ANSI code page: its line is not ours
            // to change and must come back exactly.
            TIniFile ini(bom + u(u"; caf\u00E9\r\n[WinApp]\r\nAKey=メモ帳\r\nAFile=a.exe\r\n"
                                 u"[Pos]\nLeft=12\r\n"));
            EXPECT_EQ(ini.Encoding(), bigEndian ? (marked ? E::Utf16Be : E::Utf16BeNoBom)
                                                : (marked ? E::Utf16Le : E::Utf16LeNoBom));
            EXPECT_EQ(ini.ReadString("WinApp", "AKey", ""), "メモ帳");
            EXPECT_EQ(ini.ReadInteger("Pos", "Left", 0), 12);

            ini.WriteString("WinApp", "AFile", "表.exe");
            ini.WriteInteger("Mode", "Split", 30);
            EXPECT_EQ(ini.Text(),
                      bom + u(u"; caf\u00E9\r\n[WinApp]\r\nAKey=メモ帳\r\nAFile=表.exe\r\n"
                              u"[Pos]\r\nLeft=12\r\n[Mode]\r\nSplit=30\r\n"));
            EXPECT_EQ(TIniFile(ini.Text()).ReadString("WinApp", "AFile", ""), "表.exe");
        }
    // A lone byte after the last whole character is no text.
    const TIniFile odd("\xFF\xFE" + Utf16(u"[S]\r\nKey=v", false) + "\x41");
    EXPECT_EQ(odd.ReadString("S", "Key", ""), "v");
    EXPECT_EQ(TIniFile("\xFF\xFE").Text(), "\xFF\xFE");
}

// What is read from a file is read again from the file written back, in the
// same encoding: the writers never make bytes that the reader takes for
// another encoding.
TEST(IniFile, AFileWrittenBackIsReadAsItWas) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        // An odd size kept it from reading as UTF-16; its line end made it even.
        {"zero bytes in an ANSI file", "[\0S\0]\0\nK=v\0"s},
        {"a zero byte before a byte-order mark", "\0\xFF\xFE[S]\nK=v"s},
        {"a zero byte before a UTF-8 mark", "\0\xEF\xBB\xBF[S]\r\nK=v\r\n"s},
        {"a file a crash filled with zeros", std::string(7, '\0')},
        {"UTF-16 without a mark, little-endian", Utf16(u"[S]\r\nK=v\r\n", false)},
        {"UTF-16 without a mark, big-endian", Utf16(u"[S]\r\nK=v\r\n", true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TIniFile ini(c.bytes);
        const std::string value = ini.ReadString("S", "K", "<none>");
        const TIniFile again(ini.Text());
        EXPECT_EQ(again.Encoding(), ini.Encoding());
        EXPECT_EQ(again.ReadString("S", "K", "<none>"), value);
        EXPECT_EQ(again.Text(), ini.Text());
        // Values written, of half-width kana (no zero byte in UTF-16), read back.
        ini.WriteString("S", "Kana", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ");
        ini.WriteString("S", "More", "ﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜ");
        const TIniFile written(ini.Text());
        EXPECT_EQ(written.Encoding(), ini.Encoding());
        EXPECT_EQ(written.ReadString("S", "K", "<none>"), value);
        EXPECT_EQ(written.ReadString("S", "Kana", ""), "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ");
    }
    // A zero byte reads as a blank: trimmed around names and values.
    EXPECT_EQ(TIniFile("[\0S\0]\0\nK=v\0\0\n"s).ReadString("S", "K", ""), "v");
}

TEST(IniFile, SaveClearsALeftoverAndKeepsTheFilesPermissions) {
    TempDir dir;
    const std::string path = dir.File("set.ini");
    const std::string leftover = path + ".~new";
    TIniFile ini;
    ini.WriteInteger("Pos", "Left", 1);
    ASSERT_TRUE(ini.Save(Utf16(path)));

    // A save cut short left its new file behind: the next save clears it.
    std::ofstream(leftover, std::ios::binary) << "[Pos]\r\nLe";
#ifndef _WIN32
    std::filesystem::permissions(path, std::filesystem::perms(0640));
#endif
    ini.WriteInteger("Pos", "Left", 2);
    ASSERT_TRUE(ini.Save(Utf16(path)));
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(Slurp(path), "[Pos]\r\nLeft=2\r\n");
#ifndef _WIN32
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
#endif

    // A save that is refused clears it too, and leaves the file as it was.
    std::ofstream(leftover, std::ios::binary) << "junk";
    std::filesystem::permissions(path, std::filesystem::perms(0440));
    EXPECT_FALSE(ini.Save(Utf16(path)));
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(Slurp(path), "[Pos]\r\nLeft=2\r\n");
}

#ifndef _WIN32
// Runs f with the rights of an ordinary user: in a child process that drops
// root's rights when we have them (root may write into any folder).
template <class F> bool AsOrdinaryUser(const std::string& dir, const std::string& file, F f) {
    if (::geteuid() != 0)
        return f();
    constexpr uid_t nobody = 65534;
    if (::chown(dir.c_str(), nobody, nobody) != 0 || ::chown(file.c_str(), nobody, nobody) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgid(nobody) == 0 && ::setuid(nobody) == 0 && f();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(IniFile, SaveWritesInPlaceWhenOnlyTheFolderRefuses) {
    TempDir dir;
    const std::string folder = dir.File("locked");
    const std::string path = folder + "/set.ini";
    std::filesystem::create_directory(folder);
    std::ofstream(path, std::ios::binary) << "; mine\r\n[Pos]\r\nLeft=1\r\nTop=123456789\r\n";
    std::filesystem::permissions(path, std::filesystem::perms(0644));
    std::filesystem::permissions(folder, std::filesystem::perms(0555));

    const bool saved = AsOrdinaryUser(folder, path, [&] {
        TIniFile ini = TIniFile::Load(Utf16(path));
        ini.WriteInteger("Pos", "Left", 2);
        ini.WriteString("Pos", "Top", "");
        return ini.Save(Utf16(path));
    });
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    EXPECT_TRUE(saved);
    EXPECT_EQ(Slurp(path), "; mine\r\n[Pos]\r\nLeft=2\r\nTop=\r\n"); // shorter: cut to length
    EXPECT_FALSE(std::filesystem::exists(path + ".~new"));

    // With no file to write into, the folder's refusal stands.
    std::filesystem::remove(path);
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
    const bool created =
        AsOrdinaryUser(folder, folder, [&] { return TIniFile().Save(Utf16(path)); });
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    EXPECT_FALSE(created);
}
#endif // the Windows build has its own test of this under Wine

// UTF-8 with its mark is read as the profile functions read it (as Unicode, in
// the ANSI code page) and written back in UTF-8, never with ANSI bytes.
TEST(IniFile, Utf8FileWithAMarkIsReadAndWrittenBackInUtf8) {
    const auto utf8 = [](const char8_t* text) {
        return std::string(reinterpret_cast<const char*>(text));
    };
    TIniFile ini("\xEF\xBB\xBF" +
                 utf8(u8"; caf\u00E9\r\n[WinApp]\r\nAKey=メモ帳\r\n[Pos]\r\nLeft=4\r\n"));
    EXPECT_EQ(ini.Encoding(), TTextEncoding::Utf8Bom);
    EXPECT_EQ(ini.ReadString("WinApp", "AKey", ""), "メモ帳");
    EXPECT_EQ(ini.ReadInteger("Pos", "Left", 0), 4);
    ini.WriteString("WinApp", "BKey", "電卓");
    EXPECT_EQ(ini.Text(),
              "\xEF\xBB\xBF" + utf8(u8"; caf\u00E9\r\n[WinApp]\r\nAKey=メモ帳\r\nBKey=電卓\r\n"
                                    u8"[Pos]\r\nLeft=4\r\n"));
    // Bytes that are no UTF-8 read as a replacement character, never as a key.
    EXPECT_EQ(TIniFile("\xEF\xBB\xBF[S]\r\nKey=\xFF\r\n").ReadString("S", "Key", "def").empty(),
              false);
    // Read wide, a value keeps what the code page cannot hold, each byte that is
    // no UTF-8 reads as a replacement character in its place, and blanks and
    // quotes around it go as in any file.
    const TIniFile wide("\xEF\xBB\xBF[S]\r\nKey = \"\xE3\x81 " + utf8(u8"한") + "\xFF\" \r\n");
    const std::u16string replaced = u"\uFFFD\uFFFD \uD55C\uFFFD";
    EXPECT_EQ(wide.ReadWideString("S", "Key", u""), replaced);
}

// Lines end where the profile functions end them: at LF, or at CR where no LF
// follows. A file of CR-only lines is read whole and keeps its CR line ends.
TEST(IniFile, OldMacintoshLineEndsAreReadAndKept) {
    TIniFile ini("[Mode]\rSplit=30\rWinnum=1\r[Pos]\rLeft=5\r");
    EXPECT_EQ(ini.ReadInteger("Mode", "Split", 0), 30);
    EXPECT_EQ(ini.ReadInteger("Mode", "Winnum", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Pos", "Left", 0), 5);
    ini.WriteInteger("Mode", "Split", 40);
    ini.WriteInteger("Pos", "Top", 6);
    EXPECT_EQ(ini.Text(), "[Mode]\rSplit=40\rWinnum=1\r[Pos]\rLeft=5\rTop=6\r");
    // Before an LF, a CR is inside the line; the last line may end in CR alone.
    const TIniFile mixed("[S]\r\nA=1\rB=2\n[T]\nC=3\rD=4\r");
    EXPECT_EQ(mixed.ReadString("S", "A", ""), "1\rB=2");
    EXPECT_EQ(mixed.ReadInteger("T", "C", 0), 3);
    EXPECT_EQ(mixed.ReadInteger("T", "D", 0), 4);
}

// A value that the code page cannot hold turns an ANSI file into UTF-16 LE with
// its mark: every line is kept, and the value reads back whole.
TEST(IniFile, AValueOutsideTheCodePageTurnsTheFileIntoUtf16) {
    const std::string ansiFile = "; ﾒﾓ\r\n[WinApp]\r\nAKey=ﾒﾓ帳\r\nAdir=C:\\表\\\r\n"
                                 "[Pos]\r\nLeft=12\r\n";
    const std::u16string wideLines = u"; ﾒﾓ\r\n[WinApp]\r\nAKey=ﾒﾓ帳\r\nAdir=C:\\表\\\r\n"
                                     u"[Pos]\r\nLeft=12\r\n";
    const struct {
        const char* what;
        std::u16string value;
        std::u16string written; // as it stands after "EditPath="
    } cases[] = {
        {"accented Latin", u"C:\\Caf\u00E9\\ed.exe", u"C:\\Caf\u00E9\\ed.exe"},
        {"Hangul", u"D:\\\uD55C\uAD6D\\", u"D:\\\uD55C\uAD6D\\"},
        {"a surrogate pair", u"E:\\\U0001F600.exe", u"E:\\\U0001F600.exe"},
        {"blanks at the ends", u" \u00E9 ", u"\" \u00E9 \""},
    };
    const TempDir dir;
    const std::string path = dir.File("wide.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TIniFile ini(ansiFile);
        ini.WriteWideString("Edit", "EditPath", c.value);
        EXPECT_EQ(ini.Encoding(), TTextEncoding::Utf16Le);
        EXPECT_EQ(ini.Text(),
                  "\xFF\xFE" +
                      Utf16(wideLines + u"[Edit]\r\nEditPath=" + c.written + u"\r\n", false));
        ASSERT_TRUE(ini.Save(Utf16(path)));
        TIniFile read = TIniFile::Load(Utf16(path));
        EXPECT_EQ(read.ReadWideString("Edit", "EditPath", u""), c.value);
        EXPECT_EQ(read.ReadString("WinApp", "AKey", ""), "ﾒﾓ帳");
        EXPECT_EQ(read.ReadString("WinApp", "Adir", ""), "C:\\表\\");
        EXPECT_EQ(read.ReadInteger("Pos", "Left", 0), 12);
        // It stays UTF-16 on the next save, the value kept when others change.
        read.WriteString("WinApp", "AKey", "電卓");
        const TIniFile again(read.Text());
        EXPECT_EQ(again.Encoding(), TTextEncoding::Utf16Le);
        EXPECT_EQ(again.ReadWideString("Edit", "EditPath", u""), c.value);
        EXPECT_EQ(again.ReadString("WinApp", "AKey", ""), "電卓");
    }
}

// No value is cut, however long: a long command or folder must not name
// another one. Narrow and wide, from an ANSI, a UTF-16 and a UTF-8 file.
TEST(IniFile, LongValuesAreReadWhole) {
    for (const std::size_t length : {1022, 1023, 1024, 3000}) {
        const std::string ansiValue = std::string(length, 'v') + "表"; // past byte 1023 or over it
        const TIniFile ansi("[S]\r\nKey=" + ansiValue + "\r\n");
        EXPECT_EQ(ansi.ReadString("S", "Key", ""), ansiValue) << length;
        EXPECT_EQ(ansi.ReadWideString("S", "Key", u""), std::u16string(length, u'v') + u"表");
    }

    const std::u16string wideValue =
        std::u16string(1022, u'a') + u"\U0001F600" + std::u16string(3000, u'\uD55C');
    TIniFile utf16;
    utf16.WriteWideString("S", "Key", wideValue);
    EXPECT_EQ(TIniFile(utf16.Text()).ReadWideString("S", "Key", u""), wideValue);

    TIniFile utf8("\xEF\xBB\xBF[S]\r\n");
    utf8.WriteWideString("S", "Key", wideValue);
    EXPECT_EQ(TIniFile(utf8.Text()).ReadWideString("S", "Key", u""), wideValue);
}

// Values that fit (a 0x5C trail byte included) leave an ANSI file byte for byte
// as WriteString does, and reading them wide gives their characters.
TEST(IniFile, WideValuesThatFitKeepTheFileAnsi) {
    const std::string file = "[Edit]\r\nEditPath=C:\\表\\ﾒﾓ帳.exe\r\nFilePath=\" a \"\r\n";
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadWideString("Edit", "EditPath", u""), u"C:\\表\\ﾒﾓ帳.exe");
    EXPECT_EQ(ini.ReadWideString("Edit", "Missing", u"def"), u"def");
    ini.WriteWideString("Edit", "EditPath", u"C:\\表\\ﾒﾓ帳.exe");
    ini.WriteWideString("Edit", "FilePath", u" a ");
    EXPECT_EQ(ini.Encoding(), TTextEncoding::Ansi);
    EXPECT_EQ(ini.Text(), file);
    // In a UTF-16 file a value that fits is read wide alike.
    const TIniFile utf16("\xFF\xFE" + Utf16(u"[Edit]\r\nEditPath=C:\\表\\\r\n", false));
    EXPECT_EQ(utf16.ReadWideString("Edit", "EditPath", u""), u"C:\\表\\");
}

// Device names, in any capitals, with or without an extension, in any folder,
// and the device namespace, are no files; names that merely resemble them are.
TEST(IniFile, DeviceNamesAreToldFromFileNames) {
    const struct {
        std::u16string path;
        bool device;
    } cases[] = {
        {u"COM1", true},
        {u"com1.ini", true},
        {u"C:\\sets\\AUX.ini", true},
        {u"Nul", true},
        {u"D:/x/LPT9.txt.ini", true},
        {u"CON .ini", true},
        {u"COM3:", true},
        {u"C:prn.ini", true},
        {u"COM\u00B9.ini", true},
        {u"CONOUT$", true},
        {u"\\\\.\\pipe\\settings", true},
        {u"//./COM2", true},
        {u"\\\\?\\GLOBALROOT\\Device\\Null", true},
        {u"\\??\\C:\\a.ini", true},
        {u"COM10.ini", false},
        {u"COMA.ini", false},
        {u"CONFIG.ini", false},
        {u"AUXILIARY.ini", false},
        {u"nul-x.ini", false},
        {u"C:\\CON\\Wingbar.INI", false},
        {u"Wingbar.INI", false},
        {u"\\\\?\\C:\\sets\\a.ini", false},
        {u"\\\\?\\UNC\\server\\share\\a.ini", false},
        {u"\\\\server\\share\\a.ini", false},
        {u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileio::IsDeviceName(c.path), c.device) << std::filesystem::path(c.path).string();
}

// Nothing that is no plain file is read, written or waited on: a device name
// is refused unopened, a folder and a pipe without a writer are found out at
// once.
TEST(IniFile, WhatIsNoPlainFileIsRefusedAtOnce) {
    TempDir dir;
    using fileio::TReadStatus;
    std::filesystem::create_directory(dir.File("folder.ini"));
    std::vector<std::string> paths = {dir.File("COM1.ini"), dir.File("folder.ini")};
#ifndef _WIN32
    paths.push_back(dir.File("pipe.ini"));
    ASSERT_EQ(::mkfifo(paths.back().c_str(), 0600), 0);
#endif
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const TIniFile ini = TIniFile::Load(Utf16(path));
        EXPECT_EQ(ini.Status(), TReadStatus::NotAFile);
        EXPECT_NE(TIniFile::StartNotice(Utf16(path), ini.Status()), u"");
        EXPECT_FALSE(ini.Save(Utf16(path)));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("COM1.ini")));
    EXPECT_EQ(TIniFile::Load(Utf16(dir.File("missing.ini"))).Status(), TReadStatus::Missing);
    EXPECT_EQ(TIniFile::StartNotice(Utf16(dir.File("missing.ini")), TReadStatus::Missing), u"");
}

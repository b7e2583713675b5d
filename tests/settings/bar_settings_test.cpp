#include "settings/bar_settings.h"

#include "common/ini_file.h"
#include "engine/pair_engine.h"
#include "tests/support/fake_desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// The caption height given to ReadIni. The default bar is this plus 4, so 23 high; the literal
// "Height=23" in the expected texts below must change together with it.
constexpr int kCaption = 19;

// The text of a number, in UTF-16.
std::u16string Number(int n) {
    // Digits and the minus sign are ASCII, so widening char by char gives correct UTF-16.
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Text as a file in UTF-16 LE holds it, without the byte-order mark.
std::string Utf16LeBytes(std::u16string_view text) {
    // Low byte first: 表 (U+8868) becomes 68 88. A character above U+FFFF is already two units here
    // and needs no special case.
    std::string out;
    for (const char16_t u : text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// A path of the tests (the system's narrow form) in UTF-16, and back for messages.
std::u16string Utf16(const std::string& path) {
    return std::filesystem::path(path).u16string();
}
std::string Utf8(const std::u16string& path) {
    const auto utf8 = std::filesystem::path(path).u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Binary mode keeps every "\r\n" as it stands, since the tests compare line ends too. A file that
// cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program folder of its own for each test: Wingbar.exe and its settings file.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's own name keeps the folders of this fixture's tests apart, so one test never
        // reads another's settings.
        dir_ = std::filesystem::temp_directory_path() /
               ("wingbar_settings_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was stopped early may have left its folder; an old INI file in it would spoil
        // the tests that expect none.
        RemoveTree(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { RemoveTree(dir_); }
    static void RemoveTree(const std::filesystem::path& dir) {
        std::error_code ec; // a read-only file must not keep its folder from going
        // Write permission is given back to direct entries only, which is enough while the tests
        // put no files into subfolders. With ec passed, a folder that does not exist simply yields
        // no entries.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }

    std::u16string Program() const { return (dir_ / "Wingbar.exe").u16string(); }
    std::string IniBeside() const { return (dir_ / "Wingbar.INI").string(); }
    std::string File(const char* name) const { return (dir_ / name).string(); }
    void Put(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    TBarState Read(const std::string& iniPath = {}) const {
        TBarState g;
        g.IniPath = Utf16(iniPath);
        ReadIni(g, Program(), kCaption);
        return g;
    }

    // Set in SetUp and removed in TearDown; the path helpers are valid only between the two.
    std::filesystem::path dir_;
};

} // namespace

TEST_F(SettingsTest, NoFileGivesEveryDefault) {
    const TBarState g = Read();
    const TWinSet& s = g.WinSet;
    EXPECT_EQ(s.BarSlot.Left, 100);
    EXPECT_EQ(s.BarSlot.Top, 100);
    EXPECT_EQ(s.BarSlot.Right, 640);
    EXPECT_EQ(s.BarSlot.Bottom, 100 + kCaption + 4);
    EXPECT_EQ(s.GroupRight, 640);
    EXPECT_EQ(s.GroupBottom, 502);
    EXPECT_EQ(s.SlotB.Bottom, 502);
    EXPECT_EQ(s.Split, 50);
    EXPECT_EQ(s.Style, TLayoutStyle::Stacked);
    EXPECT_EQ(s.WinNum, TWindowChoice::Both);
    EXPECT_EQ(s.AppA, TWindowProgram::Explorer);
    EXPECT_EQ(s.AppB, TWindowProgram::Explorer);
    EXPECT_EQ(g.Boot, TBootWindows::AsAtExit);
    EXPECT_EQ(g.BarFix, TBarFrame::Sizable);
    EXPECT_EQ(g.Tray, TTrayMode::Off);
    EXPECT_EQ(g.Inet, TBrowserWindows::Skipped);
    EXPECT_EQ(g.ExplorerExe, u"explorer.exe");
    EXPECT_EQ(g.ExplorerKey, u"ｴｸｽﾌﾟﾛｰﾗ");
    EXPECT_EQ(g.AFile, u"explorer.exe");
    EXPECT_EQ(g.BFile, u"explorer.exe");
    EXPECT_EQ(g.AKey, u"ｴｸｽﾌﾟﾛｰﾗ");
    EXPECT_EQ(g.BKey, u"ｴｸｽﾌﾟﾛｰﾗ");
    EXPECT_EQ(g.Adir, u"");
    EXPECT_EQ(g.Bdir, u"");
    EXPECT_EQ(g.EditMode, TModeAction::OpenEditor);
    EXPECT_EQ(g.EditPath, u"notepad.exe");
    EXPECT_EQ(g.EditFilter, u"TextFile|*.txt;*.doc;*.log");
    EXPECT_EQ(g.FilePath, u"");
    EXPECT_EQ(g.AppName[0][0].Str(), "電卓");
    EXPECT_EQ(g.AppPath[0][0], u"calc.exe");
    for (int row = 0; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            if (row == 0 && n == 0)
                continue;
            EXPECT_TRUE(g.AppName[row][n].Empty()) << row << "/" << n;
            EXPECT_EQ(g.AppPath[row][n], u"") << row << "/" << n;
        }
    EXPECT_EQ(g.AppMode, (std::array<TLauncherEntryKind, 8>{}));
    EXPECT_FALSE(std::filesystem::exists(IniBeside())); // reading creates nothing
}

// The group's default place and size grow with the screen's resolution (the
// bar's height follows the caption, which the system scales); stored values
// are taken as they stand.
TEST_F(SettingsTest, DefaultGeometryScalesWithTheResolutionStoredDoesNot) {
    // Only the caption part of the bar's height differs here: 28 + 4 = 32. The 4 is not scaled, or
    // the bottom would be 184 instead of 182.
    const int caption144 = 28;
    TBarState g;
    ReadIni(g, Program(), caption144, 144);
    // 144 is one and a half times 96, so 100 becomes 150, 640 becomes 960 and 502 becomes 753.
    EXPECT_EQ(g.WinSet.BarSlot.Left, 150);
    EXPECT_EQ(g.WinSet.BarSlot.Top, 150);
    EXPECT_EQ(g.WinSet.BarSlot.Right, 960);
    EXPECT_EQ(g.WinSet.BarSlot.Bottom, 150 + caption144 + 4);
    EXPECT_EQ(g.WinSet.GroupRight, 960);
    EXPECT_EQ(g.WinSet.GroupBottom, 753);

    // Bottom in the file is the lower edge of the group, not of the bar; the bar's own lower edge
    // comes from Top and Height. Read at 144 again, these numbers must come back unscaled.
    Put(IniBeside(), "[Pos]\r\nLeft=10\r\nTop=20\r\nRight=400\r\nBottom=300\r\n");
    TBarState stored;
    ReadIni(stored, Program(), caption144, 144);
    EXPECT_EQ(stored.WinSet.BarSlot.Left, 10);
    EXPECT_EQ(stored.WinSet.BarSlot.Top, 20);
    EXPECT_EQ(stored.WinSet.BarSlot.Right, 400);
    EXPECT_EQ(stored.WinSet.GroupBottom, 300);
}

// Winnum codes are 0 for only A, 1 for only B and 2 for both. The stored code counts when Boot is
// 0, missing or unknown; Boot 1 and 2 override it.
TEST_F(SettingsTest, BootDecidesWhetherTheStoredWindowChoiceIsUsed) {
    struct Case {
        const char* mode;
        TWindowChoice winNum;
    } cases[] = {
        {"Boot=0\r\nWinnum=1\r\n", TWindowChoice::OnlyB},
        {"Winnum=0\r\n", TWindowChoice::OnlyA},
        {"Boot=0\r\n", TWindowChoice::Both},
        {"Boot=1\r\nWinnum=2\r\n", TWindowChoice::OnlyA}, // always only A, whatever is stored
        {"Boot=2\r\nWinnum=1\r\n", TWindowChoice::Both},  // always both
        {"Boot=7\r\nWinnum=1\r\n", TWindowChoice::OnlyB}, // unknown: as at the last exit
        {"Boot=-1\r\n", TWindowChoice::Both},
    };
    for (const auto& c : cases) {
        // Each case replaces the file, so a key left out of a case is really missing and takes its
        // default.
        Put(IniBeside(), std::string("[Mode]\r\n") + c.mode);
        EXPECT_EQ(Read().WinSet.WinNum, c.winNum) << c.mode;
    }
}

TEST_F(SettingsTest, FirstArgumentIsASettingsFileOnlyWithTheIniExtension) {
    struct Case {
        const char16_t* argument;
        const char16_t* iniPath;
    } cases[] = {
        {u"C:\\cfg\\X.INI", u"C:\\cfg\\X.INI"},
        {u"my.Ini", u"my.Ini"},
        {u"C:\\Tööls 한글\\set \U0001F600.iNi", u"C:\\Tööls 한글\\set \U0001F600.iNi"},
        {u"C:\\notes.txt", u""},
        {u"C:\\dir.ini\\file", u""},
        {u"C:\\set.ini.txt", u""},
        {u"ini", u""},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniPathFromArgument(c.argument), c.iniPath) << Utf8(c.argument);

    Put(IniBeside(), "[Mode]\r\nSplit=30\r\nBar=0\r\n");
    Put(File("OTHER.INI"), "[Mode]\r\nSplit=70\r\nBar=1\r\n");
    EXPECT_EQ(Read().WinSet.Split, 30);
    const TBarState named = Read(File("OTHER.INI"));
    EXPECT_EQ(named.WinSet.Split, 70);
    EXPECT_EQ(named.BarFix, TBarFrame::Fixed);
    EXPECT_EQ(IniFileName(named, Program()), Utf16(File("OTHER.INI")));
    EXPECT_EQ(IniFileName(TBarState{}, u"C:\\p\\Wingbar.exe"), u"C:\\p\\Wingbar.INI");
    const std::u16string outside = u"C:\\한글.d\\Wingbar"; // no extension: one is added
    EXPECT_EQ(IniFileName(TBarState{}, outside), outside + u".INI");
}

TEST_F(SettingsTest, NamesMatchInAnyCapitalsAndValuesMayBeHexadecimal) {
    Put(IniBeside(), "[pos]\r\nleft=0x40\r\nTOP=$20\r\nHeight=abc\r\nright=\r\n"
                     "[MODE]\r\nwinnum=1\r\nsplit=0X1E\r\nstyle=1\r\n"
                     "[winapp]\r\nakey=メモ帳\r\nINET=0\r\nAppA=junk\r\n");
    const TBarState g = Read();
    EXPECT_EQ(g.WinSet.BarSlot.Left, 64);
    EXPECT_EQ(g.WinSet.BarSlot.Top, 32);
    EXPECT_EQ(g.WinSet.BarSlot.Bottom, 32 + kCaption + 4); // unparsable height: default
    EXPECT_EQ(g.WinSet.BarSlot.Right, 640);                // empty value: default
    EXPECT_EQ(g.WinSet.WinNum, TWindowChoice::OnlyB);
    EXPECT_EQ(g.WinSet.Split, 30);
    EXPECT_EQ(g.WinSet.Style, TLayoutStyle::SideBySide);
    EXPECT_EQ(g.AKey, u"メモ帳");
    EXPECT_EQ(g.Inet, TBrowserWindows::Bound);
    EXPECT_EQ(g.WinSet.AppA, TWindowProgram::Explorer);
}

TEST_F(SettingsTest, UnknownStyleIsTakenAsStackedAndTheGeometryStillApplies) {
    Put(IniBeside(), "[Pos]\r\nLeft=10\r\nTop=20\r\nRight=300\r\nBottom=400\r\nHeight=30\r\n"
                     "[Mode]\r\nStyle=5\r\nSplit=35\r\nWinnum=0\r\n");
    const TWinSet s = Read().WinSet;
    EXPECT_EQ(s.Style, TLayoutStyle::Stacked);
    EXPECT_EQ(s.BarSlot.Left, 10);
    // Top 20 + Height 30. The file holds a height, the state a lower edge.
    EXPECT_EQ(s.BarSlot.Bottom, 50);
    EXPECT_EQ(s.GroupRight, 300);
    EXPECT_EQ(s.GroupBottom, 400);
    EXPECT_EQ(s.Split, 35);
    EXPECT_EQ(s.WinNum, TWindowChoice::OnlyA);
}

// A code no version wrote reads as its default, and the default is what is
// saved back, so it cannot repeat at every start.
TEST_F(SettingsTest, OutOfRangeCodesReadAsTheirDefaults) {
    using TCodeOf = int (*)(const TBarState&);
    const TCodeOf winNum = [](const TBarState& g) { return static_cast<int>(g.WinSet.WinNum); };
    const TCodeOf style = [](const TBarState& g) { return static_cast<int>(g.WinSet.Style); };
    const TCodeOf boot = [](const TBarState& g) { return static_cast<int>(g.Boot); };
    const TCodeOf appA = [](const TBarState& g) { return static_cast<int>(g.WinSet.AppA); };
    const TCodeOf appB = [](const TBarState& g) { return static_cast<int>(g.WinSet.AppB); };
    const TCodeOf editMode = [](const TBarState& g) { return static_cast<int>(g.EditMode); };
    const TCodeOf tray = [](const TBarState& g) { return static_cast<int>(g.Tray); };
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        TCodeOf read;
        int want;
    } cases[] = {
        {"Mode", "Winnum", "3", winNum, 2},     {"Mode", "Winnum", "99", winNum, 2},
        {"Mode", "Winnum", "-1", winNum, 2},    {"Mode", "Winnum", "1", winNum, 1},
        {"Mode", "Style", "2", style, 0},       {"Mode", "Style", "1", style, 1},
        {"Mode", "Boot", "3", boot, 0},         {"Mode", "Boot", "2", boot, 2},
        {"WinApp", "AppA", "3", appA, 0},       {"WinApp", "AppB", "-2", appB, 0},
        {"WinApp", "AppB", "2", appB, 2},       {"Edit", "EditMode", "7", editMode, 0},
        {"Edit", "EditMode", "2", editMode, 2}, {"Mode", "Tray", "2", tray, 0},
        {"Mode", "Tray", "1", tray, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        Put(IniBeside(), std::string("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
        const TBarState g = Read();
        EXPECT_EQ(c.read(g), c.want);
        WriteIni(g, Program());
        EXPECT_EQ(TIniFile::Load(Utf16(IniBeside())).ReadInteger(c.section, c.key, -100), c.want);
    }
}

// A group on no monitor does not store its place: the file keeps the last place
// that was on one, and the other settings are stored as ever.
TEST_F(SettingsTest, PlaceOnNoMonitorIsNotSaved) {
    const std::string stored = "[Pos]\r\nHeight=30\r\nLeft=100\r\nTop=10\r\nRight=700\r\n"
                               "Bottom=500\r\n";
    for (const TBarPlace place : {TBarPlace::OnAMonitor, TBarPlace::OnNoMonitor}) {
        Put(IniBeside(), stored);
        TBarState g = Read();
        g.WinSet.BarSlot = {0, TShowState::Normal, 5000, -900, 5600, -870};
        g.WinSet.SlotB.Bottom = -400;
        g.WinSet.Split = 70;
        WriteIni(g, Program(), place);
        const TIniFile saved = TIniFile::Load(Utf16(IniBeside()));
        const bool kept = place == TBarPlace::OnNoMonitor;
        EXPECT_EQ(saved.ReadInteger("Pos", "Left", 0), kept ? 100 : 5000);
        EXPECT_EQ(saved.ReadInteger("Pos", "Top", 0), kept ? 10 : -900);
        EXPECT_EQ(saved.ReadInteger("Pos", "Right", 0), kept ? 700 : 5600);
        EXPECT_EQ(saved.ReadInteger("Pos", "Bottom", 0), kept ? 500 : -400);
        EXPECT_EQ(saved.ReadInteger("Pos", "Height", 0), 30);
        EXPECT_EQ(saved.ReadInteger("Mode", "Split", 0), 70);
    }
}

// Every save of a running bar asks the desktop where the group is: one rule
// for the exit and the customise dialog's OK.
TEST_F(SettingsTest, SaveOfARunningBarStoresNoPlaceOnNoMonitor) {
    const std::string stored = "[Pos]\r\nHeight=30\r\nLeft=100\r\nTop=10\r\nRight=700\r\n"
                               "Bottom=500\r\n";
    for (const bool monitorLeft : {true, false}) {
        SCOPED_TRACE(monitorLeft);
        Put(IniBeside(), stored);
        TFakeDesktop desk;
        desk.Monitors = {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}}};
        if (monitorLeft)
            desk.Monitors.push_back({{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}});
        TBarState g = Read();
        TPairEngine engine(desk, g);
        g.WinSet.BarSlot = {0, TShowState::Normal, 1500, 20, 2000, 50};
        g.WinSet.GroupRight = 2000;
        g.WinSet.GroupBottom = g.WinSet.SlotB.Bottom = 600;
        SaveGroupSettings(engine, g, Program());
        const TIniFile saved = TIniFile::Load(Utf16(IniBeside()));
        EXPECT_EQ(saved.ReadInteger("Pos", "Left", 0), monitorLeft ? 1500 : 100);
        EXPECT_EQ(saved.ReadInteger("Pos", "Bottom", 0), monitorLeft ? 600 : 500);
    }
}

TEST_F(SettingsTest, LauncherNamesKeepTheirFirstSixteenBytes) {
    Put(IniBeside(), "[Pop0]\r\nAppName1=ABCDEFGHIJKLMNOPQRST\r\n"
                     "[Pop3]\r\nAppName7=あいうえおかきくけ\r\nAppPath7=C:\\x.exe\r\n"
                     "[Pop9]\r\nAppName0=scratch\r\n");
    TBarState g = Read();
    EXPECT_EQ(g.AppName[0][1].Str(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(g.AppName[3][7].Str(), "あいうえおかきく"); // 16 bytes exactly
    EXPECT_EQ(g.AppPath[3][7], u"C:\\x.exe");
    EXPECT_TRUE(g.AppName[9][0].Empty()); // the scratch row is never read...
    g.AppName[9][0] = "scratch2";
    WriteIni(g, Program());
    const std::string text = Slurp(IniBeside());
    EXPECT_NE(text.find("AppName1=ABCDEFGHIJKLMNOP\r\n"), std::string::npos);
    EXPECT_EQ(text.find("scratch2"), std::string::npos); // ...nor written
}

TEST_F(SettingsTest, EveryFieldSurvivesAWriteAndARead) {
    TBarState g = Read();
    TWinSet& s = g.WinSet;
    s.BarSlot = {0, TShowState::Normal, -5, 7, 900, 7 + 33};
    s.SlotB.Bottom = 777;
    s.Style = TLayoutStyle::SideBySide;
    s.WinNum = TWindowChoice::OnlyB;
    s.Split = 65;
    s.AppA = TWindowProgram::UserProgram2;
    s.AppB = TWindowProgram::UserProgram1;
    g.Boot = TBootWindows::AsAtExit;
    g.BarFix = TBarFrame::Fixed;
    g.Tray = TTrayMode::On;
    g.Inet = TBrowserWindows::Bound;
    g.AFile = u"C:\\Program Files\\表\\app.exe -x";
    g.BFile = u"notepad.exe";
    g.AKey = u"メモ帳";
    g.BKey = u"ﾌｧｲﾙ";
    g.Adir = u"C:\\ソフト";
    g.Bdir = u"D:\\";
    g.EditMode = TModeAction::ToggleOnlyAOrBoth;
    g.EditPath = u"C:\\ed\\ed.exe";
    g.EditFilter = u"All|*.*";
    g.FilePath = u"C:\\docs";
    for (int row = 0; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            g.AppName[row][n] = "名前" + std::to_string(row * 8 + n);
            g.AppPath[row][n] = u"C:\\p\\" + Number(row * 8 + n) + u".exe";
        }
    // Codes no name stands for are kept as they are.
    for (int n = 0; n < LauncherEntries; ++n)
        g.AppMode[n] = static_cast<TLauncherEntryKind>(std::array{1, 0, 3, 0, 0, 0, 0, -1}[n]);
    WriteIni(g, Program());

    const TBarState r = Read();
    EXPECT_EQ(r.WinSet.BarSlot.Left, -5);
    EXPECT_EQ(r.WinSet.BarSlot.Top, 7);
    EXPECT_EQ(r.WinSet.BarSlot.Right, 900);
    EXPECT_EQ(r.WinSet.BarSlot.Bottom, 40);
    EXPECT_EQ(r.WinSet.GroupRight, 900);
    EXPECT_EQ(r.WinSet.GroupBottom, 777);
    EXPECT_EQ(r.WinSet.SlotB.Bottom, 777);
    EXPECT_EQ(r.WinSet.Style, TLayoutStyle::SideBySide);
    EXPECT_EQ(r.WinSet.WinNum, TWindowChoice::OnlyB);
    EXPECT_EQ(r.WinSet.Split, 65);
    EXPECT_EQ(r.WinSet.AppA, TWindowProgram::UserProgram2);
    EXPECT_EQ(r.WinSet.AppB, TWindowProgram::UserProgram1);
    EXPECT_EQ(r.Boot, g.Boot);
    EXPECT_EQ(r.BarFix, g.BarFix);
    EXPECT_EQ(r.Tray, g.Tray);
    EXPECT_EQ(r.Inet, g.Inet);
    EXPECT_EQ(r.EditMode, g.EditMode);
    for (auto field : {&TBarState::AKey, &TBarState::BKey, &TBarState::EditFilter})
        EXPECT_EQ(r.*field, g.*field);
    for (auto field : {&TBarState::AFile, &TBarState::BFile, &TBarState::Adir, &TBarState::Bdir,
                       &TBarState::EditPath, &TBarState::FilePath})
        EXPECT_EQ(r.*field, g.*field);
    EXPECT_EQ(r.AppMode, g.AppMode);
    for (int row = 0; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            EXPECT_EQ(r.AppName[row][n], g.AppName[row][n]);
            EXPECT_EQ(r.AppPath[row][n], g.AppPath[row][n]);
        }
}

TEST_F(SettingsTest, AFreshFileListsTheKeysInTheirOrder) {
    // There is no file yet, so all of its text comes from the writer.
    WriteIni(Read(), Program());
    const std::string text = Slurp(IniBeside());
    const char* expected[] = {
        "[Pos]\r\nHeight=23\r\nLeft=100\r\nTop=100\r\nRight=640\r\nBottom=502\r\n",
        "[Mode]\r\nStyle=0\r\nBoot=0\r\nWinnum=2\r\nSplit=50\r\nBar=0\r\nTray=0\r\n",
        "[WinApp]\r\nAppA=0\r\nAppB=0\r\nAFile=explorer.exe\r\nBFile=explorer.exe\r\n"
        "AKey=ｴｸｽﾌﾟﾛｰﾗ\r\nBKey=ｴｸｽﾌﾟﾛｰﾗ\r\nAdir=\r\nBdir=\r\nInet=1\r\n",
        "[Edit]\r\nEditMode=0\r\nEditPath=notepad.exe\r\n"
        "EditFilter=TextFile|*.txt;*.doc;*.log\r\nFilePath=\r\n",
        "[Pop0]\r\nAppMode0=0\r\nAppName0=電卓\r\nAppPath0=calc.exe\r\nAppMode1=0\r\n"
        "AppName1=\r\nAppPath1=\r\nAppMode2=0\r\n",
        "[Pop1]\r\nAppName0=\r\nAppPath0=\r\nAppName1=\r\n",
        "[Pop8]\r\nAppName0=\r\n",
        "AppPath7=\r\n",
    };
    // Each search starts where the last part was found, so a part that stands too early in the
    // file fails even though it is there.
    std::size_t at = 0;
    for (const char* part : expected) {
        const auto found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    // Compares the whole last section, so nothing may follow it. It also shows that these later
    // rows have no AppMode lines, unlike [Pop0].
    EXPECT_TRUE(text.ends_with("[Pop8]\r\n" + [] {
        std::string s;
        for (int n = 0; n < 8; ++n)
            s += "AppName" + std::to_string(n) + "=\r\nAppPath" + std::to_string(n) + "=\r\n";
        return s;
    }()));
}

TEST_F(SettingsTest, RewritingKeepsForeignContentAndTheUsersSpelling) {
    // The section and key are spelled unlike the writer's own "Mode" and "Winnum", and a comment,
    // an unknown key and an unknown section stand around them.
    Put(IniBeside(), "; notes of the user\r\n[mode]\r\nWinNum=0\r\nMine=1\r\n[Extra]\r\nk=v\r\n");
    TBarState g = Read();
    g.WinSet.WinNum = TWindowChoice::OnlyB;
    WriteIni(g, Program());
    const std::string text = Slurp(IniBeside());
    // The new value goes into the existing line; its spelling, its place and its neighbours stay.
    EXPECT_TRUE(text.starts_with("; notes of the user\r\n[mode]\r\nWinNum=1\r\nMine=1\r\n"));
    EXPECT_NE(text.find("[Extra]\r\nk=v\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Winnum"), std::string::npos); // one key, not two
}

TEST_F(SettingsTest, AFailedSaveReportsThePathAndLeavesTheOldFile) {
    const std::string old = "[Mode]\r\nSplit=33\r\n";
    Put(IniBeside(), old);
    std::filesystem::permissions(IniBeside(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    TBarState g = Read();
    g.WinSet.Split = 44;
    try {
        WriteIni(g, Program());
        FAIL() << "no error";
    } catch (const TIniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), IniBeside() + " に書き込めません");
    }
    EXPECT_EQ(Slurp(IniBeside()), old);

    g.IniPath = Utf16(File("missing-folder/W.ini"));
    EXPECT_THROW(WriteIni(g, Program()), TIniWriteError);
}

TEST_F(SettingsTest, GeometryAtTheIntegerLimitsWrapsAsThePlatformsArithmetic) {
    // Top + Height and Bottom - Top pass the 32-bit limits: they wrap, and the
    // height written back is the one read (the sanitizer build checks that no
    // sum overflows on the way).
    struct Case {
        const char* pos;
        std::int32_t barBottom;
    } cases[] = {
        {"Top=2147483647\r\nHeight=23\r\n", -2147483626},
        {"Top=-2147483648\r\nHeight=-1\r\n", 2147483647},
        {"Top=0x7FFFFFFF\r\nHeight=0x7FFFFFFF\r\n", -2},
    };
    for (const Case& c : cases) {
        Put(IniBeside(), std::string("[Pos]\r\n") + c.pos);
        const TBarState g = Read();
        EXPECT_EQ(g.WinSet.BarSlot.Bottom, c.barBottom) << c.pos;
        WriteIni(g, Program());
        const TIniFile written = TIniFile::Load(Utf16(IniBeside()));
        const TIniFile given(std::string("[Pos]\r\n") + c.pos);
        EXPECT_EQ(written.ReadInteger("Pos", "Height", 0), given.ReadInteger("Pos", "Height", 1))
            << c.pos;
        EXPECT_EQ(written.ReadInteger("Pos", "Top", 0), given.ReadInteger("Pos", "Top", 1))
            << c.pos;
    }
}

TEST_F(SettingsTest, ALauncherNameKeepsWholeCharactersAtTheSixteenByteLimit) {
    // "あ" would take bytes 16 and 17: it is dropped whole, never cut in half.
    Put(IniBeside(), "[Pop0]\r\nAppName2=ABCDEFGHIJKLMNOあい\r\n"
                     "[Pop1]\r\nAppName0=ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ\r\n");
    TBarState g = Read();
    EXPECT_EQ(g.AppName[0][2].Str(), "ABCDEFGHIJKLMNO");  // 15 bytes
    EXPECT_EQ(g.AppName[1][0].Str(), "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"); // half-width: 16 bytes
    g.AppName[0][3] = "1234567表";                        // assigned, not read: the same rule
    EXPECT_EQ(g.AppName[0][3].Str(), "1234567表");
    g.AppName[0][3] = "12345678901234表";
    EXPECT_EQ(g.AppName[0][3].Str(), "12345678901234表");
    g.AppName[0][3] = "123456789012345表";
    EXPECT_EQ(g.AppName[0][3].Str(), "123456789012345");
    WriteIni(g, Program());
    EXPECT_NE(Slurp(IniBeside()).find("AppName2=ABCDEFGHIJKLMNO\r\n"), std::string::npos);
}

TEST_F(SettingsTest, AUtf16SettingsFileStaysUtf16) {
    // Made as the platform's profile functions keep a Unicode file: UTF-16LE
    // with its byte-order mark.
    auto utf16 = [](std::u16string_view text) {
        std::string out = "\xFF\xFE";
        for (const char16_t u : text) {
            out += static_cast<char>(u & 0xFF);
            out += static_cast<char>(u >> 8);
        }
        return out;
    };
    Put(IniBeside(), utf16(u"[Mode]\r\nSplit=35\r\n[WinApp]\r\nAKey=メモ帳\r\n"));
    TBarState g = Read();
    EXPECT_EQ(g.WinSet.Split, 35);
    EXPECT_EQ(g.AKey, u"メモ帳");
    g.BKey = u"ﾌｧｲﾙ";
    WriteIni(g, Program());
    const std::string text = Slurp(IniBeside());
    ASSERT_TRUE(text.starts_with("\xFF\xFE"));
    EXPECT_EQ(text.size() % 2, 0u);
    // No line was added in ANSI; the new ones are UTF-16 like the rest.
    for (const char* ansi : {"Height=", "Winnum=", "BKey=", "AppName0="})
        EXPECT_EQ(text.find(ansi), std::string::npos) << ansi;
    for (const char16_t* line : {u"Height=23\r\n", u"Winnum=2\r\n", u"AppName0=電卓\r\n"})
        EXPECT_NE(text.find(utf16(line).substr(2)), std::string::npos);
    EXPECT_NE(text.find(utf16(u"BKey=ﾌｧｲﾙ\r\n").substr(2)), std::string::npos);
    const TBarState r = Read();
    EXPECT_EQ(r.BKey, u"ﾌｧｲﾙ");
    EXPECT_EQ(r.WinSet.Split, 35);
}

// A path the code page cannot hold, in any setting that holds one, turns the
// file into UTF-16 LE with its mark: the path reads back whole and every other
// value stays. Saved again with values that all fit, a file in the code page
// stays in it.
TEST_F(SettingsTest, APathOutsideTheCodePageTurnsTheFileIntoUtf16AndReadsBackWhole) {
    const std::u16string outside = u"C:\\Tööls 한글 ✓\\\U0001F600 表 " + std::u16string(300, u'x') +
                                   u"\\R\u00e9sum\u00e9.exe -n";
    using TField = std::function<std::u16string&(TBarState&)>;
    const struct {
        const char* key;
        TField field;
    } fields[] = {
        {"AFile", [](TBarState& g) -> std::u16string& { return g.AFile; }},
        {"BFile", [](TBarState& g) -> std::u16string& { return g.BFile; }},
        {"Adir", [](TBarState& g) -> std::u16string& { return g.Adir; }},
        {"Bdir", [](TBarState& g) -> std::u16string& { return g.Bdir; }},
        {"EditPath", [](TBarState& g) -> std::u16string& { return g.EditPath; }},
        {"FilePath", [](TBarState& g) -> std::u16string& { return g.FilePath; }},
        {"AppPath3", [](TBarState& g) -> std::u16string& { return g.AppPath[0][3]; }},
        {"AppPath7", [](TBarState& g) -> std::u16string& { return g.AppPath[8][7]; }},
    };
    const std::string fitting = "[Mode]\r\nSplit=35\r\n[WinApp]\r\nAKey=メモ帳\r\n";
    for (const auto& f : fields) {
        SCOPED_TRACE(f.key);
        Put(IniBeside(), fitting);
        TBarState g = Read();
        f.field(g) = u"C:\\ソフト\\表.exe";
        WriteIni(g, Program());
        ASSERT_FALSE(Slurp(IniBeside()).starts_with("\xFF\xFE")) << "every value fits";
        TBarState fitted = Read();
        EXPECT_EQ(f.field(fitted), f.field(g));

        f.field(g) = outside;
        WriteIni(g, Program());
        const std::string text = Slurp(IniBeside());
        ASSERT_TRUE(text.starts_with("\xFF\xFE"));
        const std::string_view key = f.key;
        const std::u16string line =
            std::u16string(key.begin(), key.end()) + u"=" + outside + u"\r\n";
        EXPECT_NE(text.find(Utf16LeBytes(line)), std::string::npos);
        TBarState r = Read();
        EXPECT_EQ(f.field(r), outside);
        EXPECT_EQ(r.WinSet.Split, 35);
        EXPECT_EQ(r.AKey, u"メモ帳");
    }
}

// A settings file that is there but cannot be read at start (here a folder
// stands in its place) gives the defaults, and is never saved over with them:
// a save writes only what changed since, over the file as it reads by then.
TEST_F(SettingsTest, AFileThatCouldNotBeReadKeepsEveryLineThatWasNotChanged) {
    std::filesystem::create_directory(IniBeside());
    EXPECT_NE(SettingsFileNotice(ReadStartIni(Program(), u"")), u"");
    TBarState g = Read();
    EXPECT_EQ(g.WinSet.Split, 50);
    EXPECT_EQ(g.AppName[0][0].Str(), "電卓");
    // Nothing changed, nothing written, nothing to tell, whether or not it
    // reads by now.
    EXPECT_NO_THROW(WriteIni(g, Program()));
    EXPECT_TRUE(std::filesystem::is_directory(IniBeside()));
    std::filesystem::remove(IniBeside());
    const std::string users = "; mine\r\n[Mode]\r\nSplit=30\r\nStyle=1\r\n[Pop0]\r\n"
                              "AppName0=ﾒﾓ帳\r\nAppPath0=notepad.exe\r\n";
    Put(IniBeside(), users);
    EXPECT_NO_THROW(WriteIni(g, Program()));
    EXPECT_EQ(Slurp(IniBeside()), users);

    // The user changed the split and window A's keyword: those two are written.
    g.WinSet.Split = 70;
    g.AKey = u"ﾒﾓ";
    WriteIni(g, Program());
    EXPECT_EQ(Slurp(IniBeside()),
              "; mine\r\n[Mode]\r\nSplit=70\r\nStyle=1\r\n[Pop0]\r\n"
              "AppName0=ﾒﾓ帳\r\nAppPath0=notepad.exe\r\n[WinApp]\r\nAKey=ﾒﾓ\r\n");

    // Changed while it still cannot be read: the save fails, and says so.
    std::filesystem::remove(IniBeside());
    std::filesystem::create_directory(IniBeside());
    EXPECT_THROW(WriteIni(g, Program()), TIniWriteError);

    // A reading that finds the file ends the care: the next save is whole.
    std::filesystem::remove(IniBeside());
    Put(IniBeside(), users);
    TBarState again = Read();
    EXPECT_EQ(again.WinSet.Split, 30);
    EXPECT_TRUE(again.UnreadIniPath.empty());
    EXPECT_EQ(SettingsFileNotice(ReadStartIni(Program(), u"")), u"");
}

// The settings file in force is read once at start: the notice and the
// start-up's reading both take that one reading, so a file that changes in
// between (held by another program a moment later, or free again) can neither
// go untold nor be told about while its settings are read.
TEST_F(SettingsTest, TheNoticeAndTheSettingsInForceComeFromOneReading) {
    const std::string users = "[Mode]\r\nSplit=30\r\n";
    struct Case {
        const char* name;
        bool readableAtStart; // else a folder stands in its place
        bool told;
        std::int32_t split;
    } cases[] = {
        {"not a file at start, a file by the start-up", false, true, 50},
        {"a file at start, not one by the start-up", true, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(IniBeside());
        if (c.readableAtStart)
            Put(IniBeside(), users);
        else
            std::filesystem::create_directory(IniBeside());
        const TStartIni start = ReadStartIni(Program(), u"");
        std::filesystem::remove_all(IniBeside());
        if (c.readableAtStart)
            std::filesystem::create_directory(IniBeside());
        else
            Put(IniBeside(), users);

        EXPECT_EQ(SettingsFileNotice(start).empty(), !c.told);
        TBarState g;
        ReadIni(g, Program(), kCaption, 96, &start);
        EXPECT_EQ(g.WinSet.Split, c.split);
        // Told, the file is kept from the defaults; untold, it is saved whole.
        EXPECT_EQ(g.UnreadIniPath.empty(), !c.told);
    }
}

// With a settings file named on the command line, the reading made as the
// bar's window is created takes the file beside the program (read then), and
// the start-up's reading the named one as it was read at start.
TEST_F(SettingsTest, TheFileBesideTheProgramIsReadApartFromTheNamedOne) {
    Put(IniBeside(), "[Mode]\r\nSplit=10\r\n");
    const std::string named = File("sets.ini");
    Put(named, "[Mode]\r\nSplit=20\r\n");
    const TStartIni start = ReadStartIni(Program(), Utf16(named));
    Put(named, "[Mode]\r\nSplit=99\r\n");
    TBarState g;
    ReadIni(g, Program(), kCaption, 96, &start);
    EXPECT_EQ(g.WinSet.Split, 10);
    g.IniPath = IniPathFromArgument(Utf16(named));
    ReadIni(g, Program(), kCaption, 96, &start);
    EXPECT_EQ(g.WinSet.Split, 20);
    ReadIni(g, Program(), kCaption); // a later reading reads the file as it is now
    EXPECT_EQ(g.WinSet.Split, 99);
}

// A device name as the settings file is refused before anything opens it, and
// is never written; what changed is reported as a failed save.
TEST_F(SettingsTest, ADeviceNameIsRefusedAtOnce) {
    for (const char* name : {"COM1.ini", "aux.INI", "NUL.ini"}) {
        SCOPED_TRACE(name);
        const std::u16string argument = Utf16(File(name));
        EXPECT_EQ(SettingsFileNotice(ReadStartIni(Program(), argument)),
                  argument + u" はﾌｧｲﾙではないため、設定ﾌｧｲﾙに使えません。\n"
                             u"既定の設定で起動します。");
        TBarState g = Read(File(name));
        EXPECT_EQ(g.UnreadIniPath, argument);
        EXPECT_NO_THROW(WriteIni(g, Program()));
        g.WinSet.Split = 20;
        EXPECT_THROW(WriteIni(g, Program()), TIniWriteError);
        EXPECT_FALSE(std::filesystem::exists(File(name)));
    }
}

// Every text setting holding characters the code page cannot hold, in a file
// the user keeps in UTF-16: ten starts and exits leave it byte for byte, and
// every value comes back whole.
TEST_F(SettingsTest, TextOutsideTheCodePageSurvivesTenStartsAndExits) {
    TBarState g = Read();
    g.AFile = u"C:\\\uD55C\\a.exe -x";
    g.BFile = u"D:\\caf\u00E9\\b.exe";
    g.AKey = u"\uD55C\uAE00 - \u00E9diteur";
    g.BKey = u"\U0001F600 notes";
    g.Adir = u"C:\\\uB9D1\uC740\\";
    g.Bdir = u"C:\\\u0416\\";
    g.EditPath = u"C:\\\u00E9d\\ed.exe";
    g.EditFilter = u"\u30C6\u30AD\u30B9\u30C8 \u2713|*.txt";
    g.FilePath = u"E:\\\u05D0\\";
    for (int row = 0; row < LauncherStoredRows; ++row)
        for (int n = 0; n < LauncherEntries; ++n) {
            g.AppName[row][n] = u"\uD55C\uAE00\u30E1\u30CB\u30E5\u30FC"; // 한글メニュー
            g.AppPath[row][n] = u"C:\\\uD55C\\" + Number(row * 8 + n) + u".exe";
        }
    WriteIni(g, Program());
    const std::string written = Slurp(IniBeside());
    ASSERT_TRUE(written.starts_with("\xFF\xFE"));
    for (int start = 0; start < 10; ++start) {
        TBarState again = Read();
        WriteIni(again, Program());
        ASSERT_EQ(Slurp(IniBeside()), written) << "start " << start;
    }
    const TBarState last = Read();
    EXPECT_EQ(last.AFile, g.AFile);
    EXPECT_EQ(last.BFile, g.BFile);
    EXPECT_EQ(last.AKey, g.AKey);
    EXPECT_EQ(last.BKey, g.BKey);
    EXPECT_EQ(last.Adir, g.Adir);
    EXPECT_EQ(last.Bdir, g.Bdir);
    EXPECT_EQ(last.EditPath, g.EditPath);
    EXPECT_EQ(last.EditFilter, g.EditFilter);
    EXPECT_EQ(last.FilePath, g.FilePath);
    EXPECT_EQ(last.AppName[8][7].Wide(), u"\uD55C\uAE00\u30E1\u30CB\u30E5\u30FC");
    EXPECT_EQ(last.AppPath[8][7], u"C:\\\uD55C\\71.exe");
}

// A launcher name keeps at most 16 bytes as the code page counts them; a
// character it cannot hold counts two, as a double-byte character, and a
// surrogate pair is one character. No character is ever cut in half.
TEST_F(SettingsTest, LauncherNamesCountSixteenBytesWhateverTheyHold) {
    const struct {
        const char* what;
        std::u16string stored, kept;
    } cases[] = {
        {"Hangul and kana, 12 bytes", u"\uD55C\uAE00\u30E1\u30CB\u30E5\u30FC",
         u"\uD55C\uAE00\u30E1\u30CB\u30E5\u30FC"},
        {"nine Hangul syllables: eight fit", std::u16string(9, u'\uD55C'),
         std::u16string(8, u'\uD55C')},
        {"a pair after 14 bytes fits", std::u16string(14, u'a') + u"\U0001F600",
         std::u16string(14, u'a') + u"\U0001F600"},
        {"a pair after 15 bytes does not", std::u16string(15, u'a') + u"\U0001F600",
         std::u16string(15, u'a')},
        {"half-width katakana take one byte",
         u"\uFF71\uFF72\uFF73\uFF74\uFF75\uFF76\uFF77\uFF78"
         u"\uFF79\uFF7A\uFF7B\uFF7C\uFF7D\uFF7E\uFF7F\uFF80\uFF81",
         u"\uFF71\uFF72\uFF73\uFF74\uFF75\uFF76\uFF77\uFF78\uFF79\uFF7A\uFF7B\uFF7C\uFF7D\uFF7E"
         u"\uFF7F"
         u"\uFF80"},
        {"accented Latin, two each", u"caf\u00E9 cr\u00E8me br\u00FBl\u00E9e",
         u"caf\u00E9 cr\u00E8me br"}, // the next one would make 17
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(IniBeside(), "\xFF\xFE" + Utf16LeBytes(u"[Pop2]\r\nAppName5=" + c.stored + u"\r\n"));
        const TBarState g = Read();
        EXPECT_EQ(g.AppName[2][5].Wide(), c.kept);
        EXPECT_EQ(TAppName(c.kept).Wide(), c.kept);
    }
}

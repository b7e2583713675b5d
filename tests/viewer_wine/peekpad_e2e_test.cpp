// The real Peekpad.exe, started with files and settings made here and driven
// from outside: controls pressed by id, texts and rectangles read back, the
// settings file read after the program ended.
#include "tests/support/outside_names.h"
#include "tests/support/peekpad_run.h"

#include <gtest/gtest.h>

#include <richedit.h>

using namespace testing_util;

namespace {

// Reads through the wide profile call, so the path of the settings file may hold characters
// outside the code page. A key that is not there gives "<missing>", which keeps it apart from a
// key with an empty value: the EditPath checks depend on that difference.
std::string IniValue(const std::wstring& ini, const char* section, const char* key) {
    wchar_t buf[1024] = {};
    GetPrivateProfileStringW(WideOf(section).c_str(), WideOf(key).c_str(), L"<missing>", buf, 1024,
                             ini.c_str());
    // 2048 bytes leave two for each of the 1024 wide characters, enough for a double-byte code
    // page. The length -1 converts the terminator too, so the buffer can be returned as a C
    // string.
    char ansi[2048] = {};
    WideCharToMultiByte(CP_ACP, 0, buf, -1, ansi, sizeof ansi, nullptr, nullptr);
    return ansi;
}

// Builds the attribute row of the information sheet: 15 spaces to stand under the heading's label,
// then two characters per attribute, its letter or a dash and a space. 0x21 gives 15 spaces and "a
// - - - - r ", with the last space kept, 27 characters in all.
std::string Cells(DWORD attrs) {
    std::string s(15, ' ');
    const std::pair<DWORD, char> bits[] = {{0x20, 'a'}, {0x10, 'd'}, {0x08, 'v'},
                                           {0x04, 's'}, {0x02, 'h'}, {0x01, 'r'}};
    for (auto [bit, letter] : bits) {
        s += (attrs & bit) ? letter : '-';
        s += ' ';
    }
    return s;
}

// Works out the time stamp text the sheet should show, from the file's last write time and the
// user's own date and time formats, so the expectation follows the locale of the machine the test
// runs on.
std::string LocalStampText(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    FILETIME ft, local;
    GetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
    FileTimeToLocalFileTime(&ft, &local);
    SYSTEMTIME st;
    FileTimeToSystemTime(&local, &st);
    // Clears the lowest bit of the seconds, so an odd second becomes the even one below it:
    // 13:05:37 is expected as 13:05:36.
    st.wSecond = static_cast<WORD>(st.wSecond & ~1);
    st.wMilliseconds = 0;
    char date[64] = {}, time[64] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, sizeof time);
    // At midnight the date stands alone, with no space after it. The test comes after the
    // rounding, so 0:00:01 counts as midnight as well.
    if (st.wHour == 0 && st.wMinute == 0 && st.wSecond == 0)
        return date;
    return std::string(date) + " " + time;
}

} // namespace

TEST(PeekpadProgram, ShowsTheNamedFileAndWritesDefaultsAtExit) {
    TTempDir dir;
    const std::string file = dir.Write("日本語 名前.txt", "一行目 ﾃｷｽﾄ\r\nsecond line\r\n");
    TPeekpadRun run(dir);
    // The name holds a space, so the path is quoted to reach the program as one argument.
    ASSERT_TRUE(run.Start("\"" + file + "\""));
    ASSERT_TRUE(run.WaitShown());
    EXPECT_TRUE(run.WaitLines({"一行目 ﾃｷｽﾄ", "second line"})) << run.Text();
    const RECT r = run.Rect(); // no settings file: the defaults
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 240);
    EXPECT_EQ(WindowText(run.Form()), "Peekpad");
    EXPECT_EQ(WindowText(run.App()), "Peekpad");
    // The form is a top-level window owned by the application window, not its child. The tests on
    // minimising and on closing from the taskbar address the owner for this reason.
    EXPECT_EQ(GetWindow(run.Form(), GW_OWNER), run.App());
    EXPECT_FALSE(GetWindowLongA(run.Form(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The bar and its four buttons where the window's layout puts them.
    const struct {
        int id, x;
        const char* caption;
    } buttons[] = {{peekpad_ids::EditButton, 0, "Edit"},
                   {peekpad_ids::CopyButton, 48, "Copy"},
                   {peekpad_ids::InfoButton, 96, "Info"},
                   {peekpad_ids::CloseButton, 144, "Close"}};
    for (const auto& b : buttons) {
        HWND h = run.Button(b.id);
        ASSERT_TRUE(h) << b.caption;
        EXPECT_EQ(WindowText(h), b.caption);
        RECT br;
        GetWindowRect(h, &br);
        // GetWindowRect answers in screen coordinates. The rectangle is passed as two points, its
        // corners, and mapped into the button's parent, so the expected positions hold wherever
        // the window stands.
        MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&br), 2);
        EXPECT_EQ(br.left, b.x);
        EXPECT_EQ(br.top, 0);
        EXPECT_EQ(br.right - br.left, 48);
        EXPECT_EQ(br.bottom - br.top, 18);
    }
    RECT client, box, bar;
    GetClientRect(run.Form(), &client);
    HWND panel = GetDlgItem(run.Form(), peekpad_ids::ButtonBar);
    GetWindowRect(panel, &bar);
    MapWindowPoints(nullptr, run.Form(), reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(bar.bottom, 20);
    GetWindowRect(run.Box(), &box);
    MapWindowPoints(nullptr, run.Form(), reinterpret_cast<POINT*>(&box), 2);
    // The box starts where the 20-pixel bar ends and takes the rest of the client area, so no gap
    // or overlap is allowed between the two.
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, client.right);
    EXPECT_EQ(box.bottom, client.bottom);

    // The settings file is written as the program ends, so the program has to be closed before any
    // key is read.
    ASSERT_TRUE(run.CloseByButton());
    const struct {
        const char *section, *key, *value;
    } keys[] = {{"Pos", "Left", "100"},     {"Pos", "Top", "100"},
                {"Pos", "Width", "320"},    {"Pos", "Height", "240"},
                {"Pos", "TopMost", "0"},    {"Edit", "EditPath", "notepad.exe"},
                {"Font", "Name", "System"}, {"Font", "Size", "10"}};
    for (const auto& k : keys)
        EXPECT_EQ(IniValue(run.Ini(), k.section, k.key), k.value) << k.key;
}

// Names the code page cannot hold, and a path over MAX_PATH characters, named
// on the command line and dropped: the file is shown, and its sheet names it
// as it is.
TEST(PeekpadProgram, NamesOutsideTheCodePageByCommandLineAndDrop) {
    TTempDir dir;
    const auto names = OutsideNames();
    std::vector<std::wstring> files;
    // Each file's content carries its own index, so the text in the box tells which file is shown.
    // All files are written first because the command line loop and the drop loop both use them.
    for (std::size_t i = 0; i < names.size(); ++i)
        files.push_back(WriteOutside(dir, names[i].relative, "case " + std::to_string(i)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].what);
        const std::wstring shown = L"case " + std::to_wstring(i);
        TPeekpadRun run(dir);
        ASSERT_TRUE(run.Start(L"\"" + files[i] + L"\""));
        ASSERT_TRUE(run.WaitShown());
        // The comparison is made on wide text, since the narrow form could not hold every
        // character of the names compared in the same way below.
        EXPECT_TRUE(WaitFor([&] { return run.LinesW() == std::vector<std::wstring>{shown}; }));
        run.Click(peekpad_ids::InfoButton);
        // The content is a single line and the full sheet has eight, so the line count tells when
        // the sheet has replaced it.
        ASSERT_TRUE(WaitFor([&] { return run.LinesW().size() == 8; }));
        const std::vector<std::wstring> sheet = run.LinesW();
        EXPECT_EQ(sheet[0], files[i]);
        // The position after the last backslash splits the path so that the folder keeps its
        // backslash: C:\a\b.txt gives "C:\a\" and "b.txt".
        const std::size_t nameStart = files[i].rfind(L'\\') + 1;
        EXPECT_EQ(sheet[2], WideOf("ﾊﾟｽ名        ：") + files[i].substr(0, nameStart));
        EXPECT_EQ(sheet[3], WideOf("ﾌｧｲﾙ名       ：") + files[i].substr(nameStart));
        EXPECT_TRUE(run.CloseByButton());
    }
    // One running program takes all the drops in turn, so every drop has to replace the view left
    // by the one before.
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(""));
    ASSERT_TRUE(run.WaitShown());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].what);
        const std::wstring shown = L"case " + std::to_wstring(i);
        ASSERT_TRUE(XdndDrop(dir, run.Form(), files[i]));
        EXPECT_TRUE(WaitFor([&] { return run.LinesW() == std::vector<std::wstring>{shown}; }));
    }
    EXPECT_TRUE(run.CloseByButton());
}

// A copy of the program in a folder named outside the code page reads the
// settings file beside it and writes it back there at exit. (Wine 8 starts no
// program whose path is MAX_PATH characters or more; the file layer's test
// takes that path.)
TEST(PeekpadProgram, SettingsBesideAProgramInAFolderOutsideTheCodePage) {
    for (const TOutsideName& name : OutsideNames()) {
        SCOPED_TRACE(name.what);
        if (name.relative.size() >= MAX_PATH)
            continue;
        TTempDir dir;
        // Cuts the last four characters, the length of an extension such as ".txt", and uses what
        // is left as the name of a folder.
        const std::wstring relative = name.relative.substr(0, name.relative.size() - 4);
        const std::wstring ini =
            WriteOutside(dir, relative + L"\\Peekpad.INI", "[Pos]\r\nLeft=123\r\nTop=77\r\n");
        TPeekpadRun run(dir, ini.substr(0, ini.rfind(L'\\')));
        // Makes sure the run looks at the very file written above; otherwise the checks below
        // could pass or fail on another settings file.
        ASSERT_EQ(run.Ini(), ini);
        ASSERT_TRUE(run.Start(""));
        ASSERT_TRUE(run.WaitShown());
        EXPECT_EQ(run.Rect().left, 123);
        EXPECT_EQ(run.Rect().top, 77);
        ASSERT_TRUE(run.CloseByButton());
        const std::string written = ReadAll(L"\\\\?\\" + ini);
        // The two keys that were given must come back first and unchanged, while the [Font]
        // section, which the file did not have, must have been added with its defaults.
        EXPECT_TRUE(written.starts_with("[Pos]\r\nLeft=123\r\nTop=77\r\n")) << written;
        EXPECT_NE(written.find("[Font]\r\nName=System\r\nSize=10\r\n"), std::string::npos)
            << written;
    }
}

TEST(PeekpadProgram, InfoTogglesBetweenSheetAndContent) {
    TTempDir dir;
    std::string content;
    // Each line is 60 letters and a line break, 62 bytes, so the loop stops after 1992 lines at
    // 123504 bytes. The cut to 123456 leaves 14 letters in the last line and no break at the end.
    // The exact size is what the sheet must show as "123,456 Bytes".
    for (int i = 0; content.size() < 123456; ++i)
        content += std::string(60, static_cast<char>('a' + i % 26)) + "\r\n";
    content.resize(123456);
    const std::string file = dir.Write("data.bin", content);
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(file));
    ASSERT_TRUE(run.WaitShown());
    ASSERT_TRUE(run.WaitLoaded());
    run.Click(peekpad_ids::InfoButton);
    // The loaded content has far more than eight lines, so a count of exactly eight can only be
    // the sheet.
    ASSERT_TRUE(WaitFor([&] { return Lines(run.Text()).size() == 8; }))
        << run.Text().substr(0, 300);
    const std::vector<std::string> want = {
        file,
        "--------------",
        "ﾊﾟｽ名        ：" + dir.Path() + "\\",
        "ﾌｧｲﾙ名       ：data.bin",
        "ﾌｧｲﾙ属性     ：a:d:v:s:h:r:",
        Cells(GetFileAttributesA(file.c_str())),
        "ﾀｲﾑｽﾀﾝﾌﾟ     ：" + LocalStampText(file),
        "ﾌｧｲﾙ長       ：123,456 Bytes",
    };
    EXPECT_EQ(Lines(run.Text()), want);
    // The expected row was made from the attributes read back from the disk. Comparing it with a
    // fixed text makes sure that these are the two set above and no others.
    EXPECT_EQ(want[5], "               a - - - - r ");
    // Pressed again: the content, read from the file again.
    run.Click(peekpad_ids::InfoButton);
    // More than eight lines means that the content has begun to replace the sheet. The comparison
    // also needs the wait after it, because the text arrives over time.
    EXPECT_TRUE(WaitFor([&] { return Lines(run.Text()).size() > 8; }));
    EXPECT_TRUE(run.WaitLoaded());
    EXPECT_EQ(Lines(run.Text()), Lines(content));
    // Windows refuses to delete a read-only file, so the attribute is taken off before the
    // temporary folder is done with.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(PeekpadProgram, FolderShowsItsLineAndAnIncompleteSheet) {
    TTempDir dir;
    const std::string folder = dir.File("sub dir");
    CreateDirectoryA(folder.c_str(), nullptr);
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start("\"" + folder + "\""));
    ASSERT_TRUE(run.WaitShown());
    EXPECT_TRUE(run.WaitLines({"ﾃﾞｨﾚｸﾄﾘです"})) << run.Text();
    run.Click(peekpad_ids::InfoButton);
    EXPECT_EQ(run.TakeErrorBox(), "ﾌｧｲﾙ " + folder + " の情報を読めません");
    const auto lines = Lines(run.Text());
    // The sheet of a folder ends after the attribute row: the lines for the time stamp and the
    // length, the seventh and eighth of a full sheet, are absent.
    ASSERT_EQ(lines.size(), 6u) << run.Text();
    EXPECT_EQ(lines[5], "               - d - - - - ");
    // The sheet failed, so the content view is still the current one: Info
    // tries the sheet again rather than going back.
    run.Click(peekpad_ids::InfoButton);
    EXPECT_EQ(run.TakeErrorBox(), "ﾌｧｲﾙ " + folder + " の情報を読めません");
}

TEST(PeekpadProgram, SystemFileShowsItsLineAndTheFullSheet) {
    TTempDir dir;
    const std::string file = dir.Write("sys.dat", "secret");
    // SetFileAttributes replaces the whole set, so the archive attribute a new file may have is
    // dropped here.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_SYSTEM);
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(file));
    ASSERT_TRUE(run.WaitShown());
    // A line of its own stands in for the content of a system file. Unlike a folder, the file
    // still gets all eight lines of the sheet, with no error box.
    EXPECT_TRUE(run.WaitLines({"ｼｽﾃﾑﾌｧｲﾙです"})) << run.Text();
    run.Click(peekpad_ids::InfoButton);
    ASSERT_TRUE(WaitFor([&] { return Lines(run.Text()).size() == 8; })) << run.Text();
    const auto lines = Lines(run.Text());
    EXPECT_EQ(lines[5], Cells(GetFileAttributesA(file.c_str())));
    // After the 15 spaces come the cells for a, d and v, two characters each, so the cell for s
    // starts at 15 + 6 = 21.
    EXPECT_EQ(lines[5].substr(15 + 6, 2), "s ");
    EXPECT_EQ(lines[7], "ﾌｧｲﾙ長       ：6 Bytes");
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(PeekpadProgram, EmptyFileAndMidnightStamp) {
    TTempDir dir;
    const std::string file = dir.Write("empty.txt", "");
    // Last written at exactly 0:00:00 local time.
    SYSTEMTIME st{};
    // Only the date is filled in; the hour, minute and second stay zero from the initialiser,
    // which makes the stamp midnight.
    st.wYear = 2021;
    st.wMonth = 6;
    st.wDay = 15;
    FILETIME local, utc;
    SystemTimeToFileTime(&st, &local);
    // This call uses the offset from UTC in force now, not the one of June 2021. Midnight comes
    // back only if the way back to local time uses the same offset, as FileTimeToLocalFileTime
    // does.
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE h =
        CreateFileA(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, nullptr, nullptr, &utc);
    CloseHandle(h);
    char date[64] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date);

    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(file));
    ASSERT_TRUE(run.WaitShown());
    ASSERT_TRUE(run.WaitLoaded());
    EXPECT_EQ(run.Text(), "");
    run.Click(peekpad_ids::InfoButton);
    ASSERT_TRUE(WaitFor([&] { return Lines(run.Text()).size() == 8; })) << run.Text();
    const auto lines = Lines(run.Text());
    // Nothing may follow the date, neither a time of 0:00:00 nor a space.
    EXPECT_EQ(lines[6], std::string("ﾀｲﾑｽﾀﾝﾌﾟ     ：") + date);
    EXPECT_EQ(lines[7], "ﾌｧｲﾙ長       ：0 Bytes");
}

TEST(PeekpadProgram, FileHeldOpenGivesTheErrorAndKeepsTheView) {
    TTempDir dir;
    const std::string file = dir.Write("held.txt", "first content\r\n");
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(file));
    ASSERT_TRUE(run.WaitShown());
    ASSERT_TRUE(run.WaitLines({"first content"}));
    // Loading has to be over before the file is taken, so that the error seen later comes from the
    // resize and not from the first read.
    ASSERT_TRUE(run.WaitLoaded());
    // Share mode 0 makes every other attempt to read the file fail until this handle is closed.
    // The open itself would also fail if the program still had the file open for reading.
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // A resize reads the file again (asynchronous: the program's error box is modal).
    const RECT r = run.Rect();
    // The window grows from 320 by 240 to 360 by 270. SWP_NOMOVE makes the two zeros for the
    // position count for nothing.
    SetWindowPos(run.Form(), nullptr, 0, 0, r.right - r.left + 40, r.bottom - r.top + 30,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    EXPECT_EQ(run.TakeErrorBox(), "ﾌｧｲﾙ " + file + " は開けません");
    EXPECT_EQ(Lines(run.Text()), std::vector<std::string>{"first content"});
    CloseHandle(held);
}

TEST(PeekpadProgram, FileHeldOpenAtStartStillAppliesTheSettings) {
    TTempDir dir;
    const std::string file = dir.Write("held.txt", "x");
    // Both ways of writing hexadecimal give 64, a width that is no number falls back to 320, and
    // an empty EditPath must stay empty instead of turning into the default notepad.exe.
    dir.Write("Peekpad.INI", "[Pos]\r\nLeft=0x40\r\nTop=$40\r\nWidth=abc\r\nTopMost=2\r\n"
                             "[Edit]\r\nEditPath=\r\n");
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(file));
    // The error box comes up before the settings are applied, so it is answered first and the
    // window is looked at only afterwards.
    EXPECT_EQ(run.TakeErrorBox(), "ﾌｧｲﾙ " + file + " は開けません");
    CloseHandle(held);
    ASSERT_TRUE(run.WaitShown());
    const RECT r = run.Rect();
    EXPECT_EQ(r.left, 64);
    EXPECT_EQ(r.top, 64);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_FALSE(GetWindowLongA(run.Form(), GWL_EXSTYLE) & WS_EX_TOPMOST); // 2 is not 1
    EXPECT_EQ(run.Text(), "");
    ASSERT_TRUE(run.CloseByButton());
    // The position is written back in decimal, so 0x40 has become 64. TopMost keeps its 2,
    // although the window treated it as off.
    EXPECT_EQ(IniValue(run.Ini(), "Pos", "Left"), "64");
    EXPECT_EQ(IniValue(run.Ini(), "Pos", "TopMost"), "2");
    EXPECT_EQ(IniValue(run.Ini(), "Edit", "EditPath"), "");
}

TEST(PeekpadProgram, RichTextFormattedAndRichLookingTextPlain) {
    // All three names end in .rtf, so the name does not decide. Only the document whose very first
    // bytes are "{\rtf" is shown formatted: a missing backslash or a space in front makes the
    // others plain text, braces included.
    struct Case {
        const char* name;
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"doc.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b bold\\b0  world\\par}",
         "Hello bold world"},
        {"like.rtf", "{rtf1\\ansi Hello}", "{rtf1\\ansi Hello}"},
        {"spaced.rtf", " {\\rtf1 Hello}", " {\\rtf1 Hello}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        const std::string file = dir.Write(c.name, c.bytes);
        TPeekpadRun run(dir);
        ASSERT_TRUE(run.Start(file));
        ASSERT_TRUE(run.WaitShown());
        EXPECT_TRUE(run.WaitLines({c.shown})) << run.Text();
    }
}

TEST(PeekpadProgram, AlwaysOnTopSwitchedOnAndOff) {
    TTempDir dir;
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(""));
    ASSERT_TRUE(run.WaitShown());
    // Reads the window's style afresh at each call, so it can serve as the condition of a wait.
    const auto topmost = [&] {
        return (GetWindowLongA(run.Form(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    const RECT before = run.Rect();
    // The second round shows that switching off leaves a state from which the item works again.
    // After four presses the window is back where it began, and its rectangle must be the same
    // too.
    for (int round = 0; round < 2; ++round) {
        run.Menu(peekpad_ids::TopMostItem);
        EXPECT_TRUE(WaitFor(topmost)) << round;
        run.Menu(peekpad_ids::TopMostItem);
        EXPECT_TRUE(WaitFor([&] { return !topmost(); })) << round;
    }
    const RECT after = run.Rect();
    EXPECT_TRUE(EqualRect(&before, &after));
    // The fifth press leaves the setting on, so that the value written at exit differs from the
    // default 0.
    run.Menu(peekpad_ids::TopMostItem);
    ASSERT_TRUE(WaitFor(topmost));
    ASSERT_TRUE(run.CloseByButton());
    EXPECT_EQ(IniValue(run.Ini(), "Pos", "TopMost"), "1");
}

TEST(PeekpadProgram, StartShowCommands) {
    struct Case {
        int show;
        bool minimised, maximised;
    } cases[] = {{SW_SHOWMINNOACTIVE, true, false},
                 {SW_SHOWMINIMIZED, true, false},
                 {SW_MINIMIZE, true, false},
                 {SW_SHOWMAXIMIZED, false, true},
                 {SW_SHOWNORMAL, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        TTempDir dir;
        TPeekpadRun run(dir);
        ASSERT_TRUE(run.Start("", c.show));
        if (c.minimised) {
            // The application window may not exist yet while the program starts, so its handle is
            // checked before it is used. When minimised, that window is the icon and the form
            // itself is hidden.
            EXPECT_TRUE(WaitFor([&] { return run.App() && IsIconic(run.App()); }));
            EXPECT_FALSE(IsWindowVisible(run.Form()));
        } else {
            ASSERT_TRUE(run.WaitShown());
            EXPECT_FALSE(IsIconic(run.App()));
            EXPECT_EQ(IsZoomed(run.Form()) != 0, c.maximised);
        }
        // In the minimised cases the form is hidden, and its Close button still has to end the
        // program.
        ASSERT_TRUE(run.CloseByButton());
    }
}

TEST(PeekpadProgram, SettingsFileThatCannotBeWrittenIsLeftIntact) {
    TTempDir dir;
    // The remark in the file would be lost or moved by a rewrite, so comparing the whole text at
    // the end shows whether anything was touched.
    const std::string old = "[Pos]\r\nLeft=150\r\n; a note of the user\r\n";
    const std::string ini = dir.Write("Peekpad.INI", old);
    SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(""));
    ASSERT_TRUE(run.WaitShown());
    EXPECT_EQ(run.Rect().left, 150);
    // Only the button is pressed here, because an error box comes between the press and the end of
    // the program and has to be answered first.
    run.Click(peekpad_ids::CloseButton);
    EXPECT_EQ(run.TakeErrorBox(), ini + " に書き込めません");
    EXPECT_TRUE(run.WaitExit());
    EXPECT_EQ(ReadAll(ini), old);
    SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Closed while the error box about a missing file is up, before the settings
// were read: the settings file stays exactly as it was, whatever way it closes.
TEST(PeekpadProgram, EarlyCloseKeepsTheSettingsFile) {
    // Every value differs from the program's defaults, so writing the defaults over the file would
    // be noticed.
    const std::string old =
        "[Pos]\r\nLeft=150\r\nTop=160\r\nWidth=500\r\nHeight=400\r\n"
        "[Edit]\r\nEditPath=C:\\My Tools\\ed.exe\r\n[Font]\r\nName=Courier New\r\nSize=12\r\n";
    const struct {
        const char* name;
        bool byTaskbar; // the application window's close, as the taskbar sends it
    } cases[] = {{"window closed", false}, {"closed from the taskbar", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        const std::string ini = dir.Write("Peekpad.INI", old);
        TPeekpadRun run(dir);
        ASSERT_TRUE(run.Start("\"" + dir.File("missing.txt") + "\""));
        HWND box = nullptr;
        // #32770 is the window class of the system's dialogs, message boxes included. The
        // condition also stores the handle, which is needed below if the box has to be answered.
        ASSERT_TRUE(
            WaitFor([&] { return (box = run.Find("#32770")) != nullptr && IsWindowVisible(box); }));
        // Posted rather than sent, so the test does not wait for a program that is sitting in its
        // error box.
        PostMessageA(c.byTaskbar ? run.App() : run.Form(), WM_CLOSE, 0, 0);
        if (!run.WaitExit()) { // a box that keeps the loop: answer it, the close is queued
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(run.WaitExit());
        }
        EXPECT_EQ(ReadAll(ini), old);
    }
}

// A large view replaced by the information sheet and back, then by a resize
// that reads the changed file again: each replacement shows the new view (a box
// emptied the slow way would keep the window busy for minutes).
TEST(PeekpadProgram, LargeViewReplacedByInfoAndResize) {
    TTempDir dir;
    std::string content;
    for (int i = 0; content.size() < 1024 * 1024; ++i)
        content += "line " + std::to_string(i) + " of a large view\r\n";
    const std::string file = dir.Write("large.txt", content);
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start(file));
    ASSERT_TRUE(run.WaitShown());
    // The form carries this property while a view is being loaded; once it is gone the whole text
    // is in the box. The limit is two minutes, given the size of the file.
    ASSERT_TRUE(
        WaitFor([&] { return GetPropA(run.Form(), PEEKPAD_LOADING_PROP) == nullptr; }, 120000));
    run.Click(peekpad_ids::InfoButton);
    EXPECT_TRUE(WaitFor([&] { return Lines(run.Text()).size() == 8; }, 30000));
    run.Click(peekpad_ids::InfoButton);
    // The beginning of the text is enough to show that the sheet is gone; the next wait covers the
    // rest of the content.
    EXPECT_TRUE(WaitFor([&] { return run.Text().rfind("line 0 of", 0) == 0; }, 30000));
    ASSERT_TRUE(
        WaitFor([&] { return GetPropA(run.Form(), PEEKPAD_LOADING_PROP) == nullptr; }, 120000));
    // The resize reads the file again: it shows what the file holds now.
    dir.Write("large.txt", "resized " + content);
    const RECT r = run.Rect();
    SetWindowPos(run.Form(), nullptr, 0, 0, r.right - r.left + 40, r.bottom - r.top + 30,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    EXPECT_TRUE(WaitFor(
        [&] {
            // Both must hold at once: the window is 40 pixels wider, and the text starts with the
            // word that only the new file content has.
            return run.Rect().right - run.Rect().left == r.right - r.left + 40 &&
                   run.Text().rfind("resized line 0 of", 0) == 0;
        },
        30000));
    ASSERT_TRUE(run.CloseByButton());
}

// Another program (this one) reads the box's length and text in both forms:
// screen readers and automation see what the viewer shows, Japanese included.
TEST(PeekpadProgram, OtherProgramsReadTheBoxInBothForms) {
    // Each case gives the bytes of the file and the text expected in both forms. In the rich text,
    // \'93\'fa and \'96\'7b are two double-byte characters of code page 932, which the wide form
    // must give as U+65E5 and U+672C.
    const struct {
        const char* name;
        std::string bytes;
        std::string ansi;
        std::wstring wide;
    } cases[] = {
        {"sjis.txt", "日本語ﾃｷｽﾄの行", "日本語ﾃｷｽﾄの行",
         L"\u65E5\u672C\u8A9E\uFF83\uFF77\uFF7D\uFF84\u306E\u884C"},
        {"utf8.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E utf-8", "日本語 utf-8",
         L"\u65E5\u672C\u8A9E utf-8"},
        {"doc.rtf",
         "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 "
         "\\'93\\'fa\\'96\\'7b "
         "rich}",
         "日本 rich", L"\u65E5\u672C rich"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        const std::string file = dir.Write(c.name, c.bytes);
        TPeekpadRun run(dir);
        ASSERT_TRUE(run.Start(file));
        ASSERT_TRUE(run.WaitShown());
        ASSERT_TRUE(run.WaitLoaded());
        const HWND box = run.Box();
        DWORD_PTR ansiLength = 0, wideLength = 0;
        // The A and W calls ask for the length in code page bytes and in wide characters. The time
        // limit keeps the test from hanging if the program does not answer.
        ASSERT_TRUE(
            SendMessageTimeoutA(box, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &ansiLength));
        ASSERT_TRUE(
            SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &wideLength));
        // The length may be given larger than the text, never smaller.
        EXPECT_GE(ansiLength, c.ansi.size());
        EXPECT_GE(wideLength, c.wide.size());
        // WM_GETTEXT counts the terminator in the buffer size but not in its answer, so one more
        // is reserved here and the string is then cut to what was really copied. This also removes
        // the surplus when the length was given too large.
        std::string ansi(ansiLength + 1, '\0');
        DWORD_PTR got = 0;
        ASSERT_TRUE(SendMessageTimeoutA(box, WM_GETTEXT, ansi.size(),
                                        reinterpret_cast<LPARAM>(ansi.data()), SMTO_ABORTIFHUNG,
                                        5000, &got));
        ansi.resize(got);
        EXPECT_EQ(ansi, c.ansi);
        std::wstring wide(wideLength + 1, L'\0');
        ASSERT_TRUE(SendMessageTimeoutW(box, WM_GETTEXT, wide.size(),
                                        reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG,
                                        5000, &got));
        wide.resize(got);
        EXPECT_TRUE(wide == c.wide) << ansi;
        EXPECT_TRUE(run.CloseByButton());
    }
}

// The viewer's window in this process, hidden from nothing but driven directly:
// drops with real drop handles, the encodings table, loading in pieces, the
// buttons and the menu. The text loader has tests of its own.
#include "common/code_page.h"
#include "common/text_codec.h"
#include "forms/clipboard.h"
#include "forms/dpi.h"
#include "forms/wide_paths.h"
#include "tests/support/outside_names.h"
#include "tests/support/test_files.h"
#include "viewer/win/viewer_form.h"
#include "viewer/win/viewer_ids.h"
#include "viewer/win/win_file_facts.h"

#include <gtest/gtest.h>

#include <richedit.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

using namespace testing_util;

namespace {

// A drop handle as the shell makes one: DROPFILES and the ANSI path list.
HDROP MakeDrop(const std::vector<std::string>& paths) {
    std::string list;
    for (const auto& p : paths)
        list += p + '\0';
    list += '\0';
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size());
    auto* df = static_cast<DROPFILES*>(GlobalLock(mem));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES), list.data(), list.size());
    GlobalUnlock(mem);
    return static_cast<HDROP>(mem);
}

// The box's whole text as UTF-16, paragraph breaks as "\n".
std::u16string BoxText(HWND box) {
    GETTEXTLENGTHEX gl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const auto n = SendMessageW(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gl), 0);
    std::u16string s(static_cast<std::size_t>(n) + 1, u'\0');
    GETTEXTEX gt{};
    gt.cb = static_cast<DWORD>(s.size() * 2);
    gt.flags = GT_DEFAULT;
    gt.codepage = 1200;
    const auto got = SendMessageW(box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt),
                                  reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(got));
    for (auto& c : s)
        if (c == u'\r')
            c = u'\n';
    return s;
}

class ViewerWindow : public ::testing::Test {
  protected:
    void SetUp() override { Open(""); }

    void Open(const std::string& args, std::optional<TViewSettings> settings = std::nullopt) {
        form.reset();
        MSG quit; // a quit request left by an earlier main form
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        app = std::make_unique<forms::TApplication>();
        ASSERT_TRUE(app->Initialize("Peekpad"));
        form = std::make_unique<TViewerForm>(*app, TViewerStart{Utf16Of(dir.File("Peekpad.INI")),
                                                                WideOf("Peekpad.exe " + args),
                                                                std::move(settings)});
        form->showError = [this](const std::wstring& text) { errors.push_back(text); };
        form->runProgram = [this](const TProgramCall& call) {
            commands.push_back(codepage::AnsiFromUtf16(call.WideCommandLine()));
            return true;
        };
        app->SetMainForm(form.get());
        ASSERT_TRUE(form->Build());
        form->Show(SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        form.reset();
        app.reset();
    }
    void LoadAll() {
        while (form->LoadSlice()) {
            app->ProcessMessages();
        }
    }
    std::u16string Text() { return BoxText(form->textView.Handle()); }

    TTempDir dir;
    std::unique_ptr<forms::TApplication> app;
    std::unique_ptr<TViewerForm> form;
    std::vector<std::wstring> errors;
    std::vector<std::string> commands;
};

} // namespace

// The program reads its settings file once, before the window: the window
// applies what that reading gave and does not read the file again, whatever
// the file holds by then.
TEST_F(ViewerWindow, SettingsReadBeforeTheWindowAreTheOnesApplied) {
    form.reset(); // saves its settings: the file is written after it
    dir.Write("Peekpad.INI", "[Pos]\r\nLeft=10\r\nTop=20\r\n[Font]\r\nSize=30\r\n");
    TViewSettings read = DefaultViewSettings(forms::ScreenDpi());
    read.Left = 140;
    read.Top = 150;
    read.FontSize = 12;
    const std::string file = dir.Write("a.txt", "text\r\n");
    Open("\"" + file + "\"", read);
    EXPECT_TRUE(form->SettingsRead());
    EXPECT_EQ(form->ViewSettings.Left, 140);
    const RECT r = form->Bounds();
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(form->textView.Font().Points(), 12);
    EXPECT_EQ(Text(), u"text\n");
}

TEST_F(ViewerWindow, DropShowsOnlyTheFirstFile) {
    const std::string a = dir.Write("a.txt", "first\r\n");
    const std::string b = dir.Write("b.txt", "second\r\n");
    const std::string c = dir.Write("c.txt", "third\r\n");
    form->InfoMode = true;
    SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({a, b, c})), 0);
    EXPECT_EQ(form->ViewFile, WideOf(a));
    EXPECT_FALSE(form->InfoMode);
    EXPECT_EQ(Text(), u"first\n");
}

TEST_F(ViewerWindow, DropOnTheApplicationWindowIsForwardedAndRestores) {
    const std::string a = dir.Write("a.txt", "dropped");
    app->Minimize();
    ASSERT_TRUE(app->Minimized());
    form->InfoMode = true;
    PostMessageA(app->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({a})), 0);
    app->ProcessMessages();
    EXPECT_EQ(form->ViewFile, WideOf(a));
    EXPECT_FALSE(app->Minimized());
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(form->InfoMode);
    EXPECT_EQ(Text(), u"dropped");
}

TEST_F(ViewerWindow, DroppedPathIsTakenWhole) {
    // Never cut: a cut path could name some other file.
    const std::string longPath = "C:\\" + std::string(290, 'p') + ".txt";
    SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({longPath})), 0);
    EXPECT_EQ(form->ViewFile, WideOf(longPath));
    ASSERT_EQ(errors.size(), 1u); // no such file
    EXPECT_EQ(errors[0], WideOf("ﾌｧｲﾙ " + longPath + " は開けません"));
}

TEST_F(ViewerWindow, EncodingsTable) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string shown;
    } cases[] = {
        {"shift-jis", "日本語ﾃｷｽﾄ\r\n2行目",
         u"\u65E5\u672C\u8A9E\uFF83\uFF77\uFF7D\uFF84\n2\u884C\u76EE"},
        {"utf-8", "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x98\x83", u"\u65E5\u672C \u2603"},
        {"utf-8 mark", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"utf-16 le", std::string("\xFF\xFE\xE5\x65\x2C\x67\r\0\n\0x\0", 12), u"\u65E5\u672C\nx"},
        {"utf-16 be", std::string("\xFE\xFF\x65\xE5\x67\x2C", 6), u"\u65E5\u672C"},
        {"ascii", "plain", u"plain"},
        {"one byte", "z", u"z"},
        {"binary with nul", std::string("ab\0cd", 5), u"ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->ViewFile = WideOf(dir.Write(std::string(c.name) + ".txt", c.bytes));
        ASSERT_TRUE(form->LoadFileText());
        LoadAll();
        std::u16string shown = Text();
        while (!shown.empty() && shown.back() == u'\n')
            shown.pop_back();
        if (std::string(c.name) == "binary with nul")
            shown = shown.substr(0, 2); // what follows a NUL is the box's own business
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewerWindow, LargeFileArrivesInPiecesAndWhole) {
    // Lines that put double-byte characters and CR LF pairs across every kind
    // of piece boundary.
    std::string text;
    for (int i = 0; text.size() < 600u * 1024; ++i)
        text += std::to_string(i) + " 漢字ｶﾅ混じりの行 " +
                std::string(static_cast<std::size_t>(i % 37), 'x') + "\r\n";
    form->ViewFile = WideOf(dir.Write("big.txt", text));
    ASSERT_TRUE(form->LoadFileText());
    EXPECT_TRUE(form->Loading());
    EXPECT_TRUE(GetPropA(form->Handle(), PEEKPAD_LOADING_PROP));
    const long first = form->textView.TextLength();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 64 * 1024);
    // The user's place is kept while text arrives.
    form->textView.SetSelection(3, 7);
    LoadAll();
    EXPECT_FALSE(form->Loading());
    EXPECT_FALSE(GetPropA(form->Handle(), PEEKPAD_LOADING_PROP));
    EXPECT_EQ(form->textView.Selection(), std::make_pair(3L, 7L));
    std::string lf; // the box keeps one character per line break
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i] == '\r' ? '\n' : text[i];
    std::u16string want(lf.size(), u'\0');
    want.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_ACP, 0, lf.data(), static_cast<int>(lf.size()), reinterpret_cast<wchar_t*>(want.data()),
        static_cast<int>(want.size()))));
    std::u16string got = Text();
    if (got.size() == want.size() + 1 && got.back() == u'\n')
        got.pop_back(); // a final paragraph break of its own
    const auto diff = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    EXPECT_TRUE(got == want) << "sizes " << got.size() << " " << want.size()
                             << ", first difference at " << (diff.first - got.begin());
}

TEST_F(ViewerWindow, RichTextIsShownFormatted) {
    form->ViewFile = WideOf(
        dir.Write("doc.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain \\b bold\\b0\\par}"));
    ASSERT_TRUE(form->LoadFileText());
    EXPECT_EQ(Text().substr(0, 10), u"plain bold");
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    form->textView.SetSelection(7, 9);
    SendMessageA(form->textView.Handle(), EM_GETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    form->textView.SetSelection(0, 3);
    SendMessageA(form->textView.Handle(), EM_GETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&cf));
    EXPECT_FALSE(cf.dwEffects & CFE_BOLD);
}

// A document larger than the first piece arrives in several pieces; the box
// must end up as if it had read the whole document at once.
TEST_F(ViewerWindow, RichTextInPiecesLooksAsReadWhole) {
    std::string body;
    for (int i = 0; body.size() < 120 * 1024; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 9) {
        case 0:
            body +=
                "Paragraph " + n + " \\b bold\\b0 , \\i italic\\i0  and \\cf1 red\\cf0 .\\par\n";
            break;
        case 1:
            body += "{\\f1\\fs28 Arial in a group " + n + "\\par}\n";
            break;
        case 2:
            body += "\\pard\\qc centred " + n + "\\par\\pard\n";
            break;
        case 3:
            body += "\\cf2 blue from here " + n + "\\par\n";
            break; // stays on
        case 4:
            body += "\\li720 indented " + n + "\\par\\li0\n";
            break;
        case 5:
            body +=
                "\\trowd\\cellx2000\\cellx4000\\intbl cell " + n + "\\cell B\\cell\\row\\pard\n";
            break;
        case 6:
            body += "\\u26085?\\u26412? " + n + "\\par\n";
            break;
        case 7:
            body += "\\f2\\'93\\'fa\\'96\\'7b " + n + "\\par\\f0\\cf0\n";
            break;
        default:
            body += "{\\*\\bkmkstart m" + n + "}plain " + n + "{\\*\\bkmkend m" + n + "}\\par\n";
            break;
        }
    }
    const std::string head =
        "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss "
        "Arial;}"
        "{\\f2\\fmodern\\fcharset128 MS "
        "Gothic;}}{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue180;}"
        "{\\*\\generator test;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    forms::TRichEdit whole;
    forms::TCreateParams p;
    p.style = WS_CHILD | WS_VSCROLL | ES_READONLY;
    p.width = form->textView.Bounds().right - form->textView.Bounds().left;
    p.height = 200;
    ASSERT_TRUE(whole.Create(form->Handle(), p));
    whole.SetFont(form->textView.Font()); // table rows' marks take the box's default format
    const auto charFormat = [](HWND box, long at) {
        CHARRANGE r{at, at + 1};
        SendMessageA(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        CHARFORMAT2A cf{};
        cf.cbSize = sizeof cf;
        SendMessageA(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        PARAFORMAT2 pf{};
        pf.cbSize = sizeof pf;
        SendMessageA(box, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
        // Under the automatic colour the colour field means nothing: the 32-bit
        // box leaves stray values there.
        const std::string colour =
            cf.dwEffects & CFE_AUTOCOLOR ? std::string("auto") : std::to_string(cf.crTextColor);
        return std::string(cf.szFaceName) + " " + std::to_string(cf.yHeight) + " " +
               std::to_string(cf.dwEffects & (CFE_BOLD | CFE_ITALIC)) + " " + colour + " align " +
               std::to_string(pf.wAlignment) + " indent " + std::to_string(pf.dxStartIndent);
    };
    for (const std::string end : {"last words}", "last words\\par}", "\\par\\par}"}) {
        SCOPED_TRACE(end);
        const std::string rtf = head + body + end;
        form->ViewFile = WideOf(dir.Write("pieces.rtf", rtf));
        ASSERT_TRUE(form->LoadFileText());
        EXPECT_TRUE(form->Loading()) << "more than one piece";
        LoadAll();
        ASSERT_TRUE(whole.LoadRtf(rtf));
        const std::u16string got = Text(), want = BoxText(whole.Handle());
        ASSERT_EQ(got.size(), want.size());
        EXPECT_TRUE(got == want);
        int differences = 0;
        for (long at = 0; at < static_cast<long>(got.size()) && differences < 5; at += 331) {
            const std::string a = charFormat(form->textView.Handle(), at);
            const std::string b = charFormat(whole.Handle(), at);
            if (a != b)
                ADD_FAILURE() << "at " << at << ": " << a << " instead of " << b, ++differences;
        }
    }
}

TEST_F(ViewerWindow, ResizeReadsTheChangedFileAgain) {
    form->ViewFile = WideOf(dir.Write("live.txt", "before"));
    ASSERT_TRUE(form->LoadFileText());
    dir.Write("live.txt", "after");
    form->SetBounds(120, 130, 400, 300);
    LoadAll();
    EXPECT_EQ(Text(), u"after");
    // The layout: the box under the bar, filling the client area.
    const RECT r = form->textView.Bounds();
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, form->ClientWidth());
    EXPECT_EQ(r.bottom, form->ClientHeight());
}

TEST_F(ViewerWindow, CopyPutsTheSelectionOnTheClipboardAndCollapsesIt) {
    form->ViewFile = WideOf(dir.Write("c.txt", "copy this text"));
    ASSERT_TRUE(form->LoadFileText());
    form->textView.SetSelection(5, 9);
    form->copyButton.Click();
    EXPECT_EQ(forms::clipboard::Text(), std::optional<std::string>("this"));
    EXPECT_EQ(form->textView.Selection(), std::make_pair(5L, 5L));
    // Nothing selected: the clipboard ends empty.
    form->copyButton.Click();
    EXPECT_FALSE(forms::clipboard::Text().has_value());
}

// The editor setting's table: the program is the existing file the setting
// names (never a planted "My.exe"), its arguments follow, and the file comes
// last as one quoted argument; a bare name is the system's program.
TEST_F(ViewerWindow, EditStartsTheEditorTheSettingNamesWithTheFileQuoted) {
    CreateDirectoryA(dir.File("My Tools").c_str(), nullptr);
    CreateDirectoryA(dir.File("tools").c_str(), nullptr);
    const std::string blank = dir.Write("My Tools\\ed.exe", "");
    dir.Write("My.exe", "");
    const std::string exe = dir.Write("tools\\ed.exe", "");
    const std::string com = dir.Write("tools\\ed.com", "");
    form->ViewFile = WideOf(dir.Write("a b.txt", "x"));
    const std::string file = " \"" + forms::AnsiFromWide(form->ViewFile) + "\"";
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    struct Row {
        std::string editPath, started;
    } rows[] = {
        {blank, "\"" + blank + "\"" + file},
        {exe + " -n", "\"" + exe + "\" -n" + file},
        {com + " -x", "\"" + com + "\" -x" + file},
        {"\"" + blank + "\" -n", "\"" + blank + "\" -n" + file},
        {"notepad.exe", "\"" + std::string(system) + "\\notepad.exe\"" + file},
        // A relative folder is the settings file's folder's.
        {"tools\\ed.exe -n", "\"" + exe + "\" -n" + file},
        {".\\tools\\ed.com -x", "\"" + com + "\" -x" + file},
        {"", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.editPath);
        commands.clear();
        form->ViewSettings.EditPath = testing_util::Utf16Of(r.editPath);
        form->editButton.Click();
        EXPECT_EQ(commands, r.started.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{r.started});
    }
    EXPECT_TRUE(errors.empty());
    // A missing editor starts nothing and says so.
    commands.clear();
    form->ViewSettings.EditPath = testing_util::Utf16Of(dir.File("gone\\ed.exe"));
    form->editButton.Click();
    EXPECT_TRUE(commands.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(WideOf(dir.File("gone\\ed.exe"))), std::wstring::npos);
    // A batch file as the editor is refused a name its interpreter would expand.
    errors.clear();
    form->ViewSettings.EditPath = testing_util::Utf16Of(dir.Write("tools\\ed.bat", ""));
    form->ViewFile = WideOf(dir.Write("%PATH%.txt", "x"));
    form->editButton.Click();
    EXPECT_TRUE(commands.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(L"%PATH%.txt"), std::wstring::npos);
}

TEST_F(ViewerWindow, EditorWithABlankInItsPathIsTheOneStartedWithTheWholeFileName) {
    // "My.exe" beside "My Tools": an unquoted path would start it with
    // "Tools\ed.exe" and the file as its arguments.
    CreateDirectoryA(dir.File("My Tools").c_str(), nullptr);
    const std::string editor = dir.File("My Tools\\ed.exe");
    const std::string planted = dir.File("My.exe");
    ASSERT_TRUE(CopyFileA(WinePath(ARGS_RECORDER_EXE).c_str(), editor.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(WinePath(ARGS_RECORDER_EXE).c_str(), planted.c_str(), FALSE));
    form->runProgram = [](const TProgramCall& call) { return StartProgramCall(0, call, SW_SHOW); };
    form->ViewSettings.EditPath = testing_util::Utf16Of(editor);
    // Longer than 255 bytes in all: the name reaches the editor whole.
    form->ViewFile = WideOf(dir.File(std::string(250, 'd') + "\\report.txt"));
    form->editButton.Click();
    ASSERT_TRUE(WaitFor([&] { return !ReadAll(editor + ".args").empty(); }));
    EXPECT_EQ(ReadAll(editor + ".args"),
              "\"" + editor + "\" \"" + forms::AnsiFromWide(form->ViewFile) + "\"");
    EXPECT_EQ(GetFileAttributesA((planted + ".args").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(errors.empty());
}

// Names the code page cannot hold, and a path over MAX_PATH characters, reach
// the editor whole.
TEST_F(ViewerWindow, EditStartsTheEditorWithTheWholeWideName) {
    const std::string editor = dir.File("ed.exe");
    ASSERT_TRUE(CopyFileA(WinePath(ARGS_RECORDER_EXE).c_str(), editor.c_str(), FALSE));
    form->runProgram = [](const TProgramCall& call) { return StartProgramCall(0, call, SW_SHOW); };
    form->ViewSettings.EditPath = testing_util::Utf16Of(editor);
    for (const TOutsideName& name : OutsideNames()) {
        SCOPED_TRACE(name.what);
        DeleteFileA((editor + ".args").c_str());
        form->ViewFile = WriteOutside(dir, name.relative, "x");
        form->editButton.Click();
        ASSERT_TRUE(WaitFor([&] { return !ReadAll(editor + ".args").empty(); }));
        EXPECT_EQ(WideOfUtf8(ReadAll(editor + ".args")),
                  L"\"" + WideOf(editor) + L"\" \"" + form->ViewFile + L"\"");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewerWindow, InfoDoesNothingWithoutAFile) {
    form->infoButton.Click();
    EXPECT_FALSE(form->InfoMode);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewerWindow, TopMostMenuItemKeepsCheckMarkAndWindowInStep) {
    auto& menu = form->settingsMenu;
    ASSERT_EQ(menu.Items().size(), 4u);
    const char* captions[] = {"ｴﾃﾞｨﾀ設定", "ﾌｫﾝﾄ設定", "常に前面", "About"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(menu.Items()[i].caption, captions[i]);
    const auto topmost = [&] {
        return (GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(menu.Select(peekpad_ids::TopMostItem));
        EXPECT_TRUE(form->TopMostChecked());
        EXPECT_EQ(form->ViewSettings.TopMost, 1);
        EXPECT_TRUE(topmost());
        // The built menu shows the check mark.
        forms::TUniqueMenu built = menu.Build();
        EXPECT_TRUE(GetMenuState(built.Get(), peekpad_ids::TopMostItem, MF_BYCOMMAND) & MF_CHECKED);
        ASSERT_TRUE(menu.Select(peekpad_ids::TopMostItem));
        EXPECT_FALSE(form->TopMostChecked());
        EXPECT_EQ(form->ViewSettings.TopMost, 0);
        EXPECT_FALSE(topmost());
    }
    // A load raises the window and keeps it in the band while the option is on.
    menu.Select(peekpad_ids::TopMostItem);
    form->ViewFile = WideOf(dir.Write("t.txt", "t"));
    ASSERT_TRUE(form->LoadFileText());
    EXPECT_TRUE(topmost());
}

TEST_F(ViewerWindow, FontChoiceOfTheRunAndWhatIsStored) {
    forms::TFont red("Courier New", 20, RGB(255, 0, 0), forms::fsUnderline);
    red.SetSize(14);
    form->textView.SetFont(red);
    form.reset(); // the end of the run stores face and size
    const std::string ini = ReadAll(dir.File("Peekpad.INI"));
    EXPECT_NE(ini.find("Name=Courier New\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Size=14\r\n"), std::string::npos) << ini;
    Open("");
    EXPECT_EQ(form->textView.Font().Name(), "Courier New");
    EXPECT_EQ(form->textView.Font().Size(), 14);
    EXPECT_EQ(form->textView.Font().Color(), RGB(0, 0, 0));
    EXPECT_EQ(form->textView.Font().Style(), 0u);
}

// Rich text the box's reader cannot take safely, or refuses, is shown as its
// source text, and the closing note says so.
TEST_F(ViewerWindow, HostileRichTextIsShownAsTextAndEmptyRichTextAsNothing) {
    const std::string deep =
        "{\\rtf1 " + std::string(100, '{') + "deep" + std::string(100, '}') + "}";
    const std::string longWord = "{\\rtf1 \\" + std::string(2000, 'a') + " x}";
    // Braces after \\binN are syntax to the reader: 32 of them brought it down.
    const std::string afterBin = "{\\rtf1 \\bin5 " + std::string(32, '{') + "x}";
    std::u16string refused;
    text_codec::AppendFromAnsi(RichTextRefusedNote(), refused);
    const struct {
        const char* name;
        std::string bytes, shown;
        bool refused;
    } cases[] = {
        {"nested 100 deep", deep, deep, true},
        {"2000-letter control word", longWord, longWord, true},
        {"braces after \\bin", afterBin, afterBin, true},
        {"empty document", "{\\rtf1}", "", false},
        {"ordinary", "{\\rtf1\\ansi plain \\b bold\\b0}", "plain bold", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->ViewFile = WideOf(dir.Write("h.rtf", c.bytes));
        ASSERT_TRUE(form->LoadFileText());
        LoadAll();
        std::u16string shown = Text();
        while (!shown.empty() && shown.back() == u'\n')
            shown.pop_back();
        std::u16string want(c.shown.begin(), c.shown.end());
        if (c.refused)
            want += u"\n" + refused;
        EXPECT_TRUE(shown == want) << shown.size() << " characters shown";
    }
}

// A line longer than the box takes is shown in segments, and the closing note
// gives their count and length; the text itself is all there.
TEST_F(ViewerWindow, LongLinesAreShownInSegmentsWithANote) {
    std::string text = std::string(kMaxLineChars * 2 + 100, 'x') + "\r\nshort\r\n";
    for (int i = 0; i < 20; ++i)
        text += std::string(kMaxLineChars + 1, static_cast<char>('a' + i)) + "\r\n";
    form->ViewFile = WideOf(dir.Write("long.txt", text));
    ASSERT_TRUE(form->LoadFileText());
    LoadAll();
    const std::u16string shown = Text();
    std::u16string note;
    text_codec::AppendFromAnsi(LongLinesNote(21, kMaxLineChars), note);
    ASSERT_GE(shown.size(), note.size());
    EXPECT_TRUE(shown.substr(shown.size() - note.size()) == note);
    std::size_t longest = 0, run = 0, letters = 0;
    for (char16_t c : shown.substr(0, shown.size() - note.size())) {
        run = c == u'\n' ? 0 : run + 1;
        letters += c == u'\n' ? 0 : 1;
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, kMaxLineChars);
    EXPECT_EQ(letters, text.size() - 2 * 22); // every character but the 22 line breaks
}

// The box emptied for a new view is a fresh one: what it showed before is gone
// at once, whatever its size, and the new view is complete.
TEST_F(ViewerWindow, ReplacingALargeViewGivesAFreshBox) {
    std::string big;
    for (int i = 0; big.size() < 400u * 1024; ++i)
        big += "line " + std::to_string(i) + " of a large view\r\n";
    const std::string bigFile = dir.Write("big.txt", big);
    const std::string small = dir.Write("small.txt", "small\r\n");
    const struct {
        const char* name;
        std::function<void()> replace;
        std::function<bool(const std::u16string&)> shows;
    } cases[] = {
        {"info", [&] { form->infoButton.Click(); },
         [&](const std::u16string& t) { return std::count(t.begin(), t.end(), u'\n') == 8; }},
        {"resize", [&] { form->SetBounds(50, 60, 500, 400); },
         [&](const std::u16string& t) {
             return t.size() + 1 >= Lines(big).size() + big.size() / 2;
         }},
        {"drop",
         [&] {
             SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({small})),
                          0);
         },
         [&](const std::u16string& t) { return t == u"small\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->SetBounds(100, 100, 320, 240);
        form->ViewFile = WideOf(bigFile);
        form->InfoMode = false;
        ASSERT_TRUE(form->LoadFileText());
        LoadAll();
        const HWND before = form->textView.Handle();
        const LRESULT tools = SendMessageA(form->hints.Handle(), TTM_GETTOOLCOUNT, 0, 0);
        c.replace();
        LoadAll();
        EXPECT_EQ(SendMessageA(form->hints.Handle(), TTM_GETTOOLCOUNT, 0, 0), tools)
            << "the gone box's tool tip goes with it";
        EXPECT_NE(form->textView.Handle(), before);
        EXPECT_FALSE(IsWindow(before));
        EXPECT_EQ(GetDlgItem(form->Handle(), peekpad_ids::TextView), form->textView.Handle());
        EXPECT_EQ(form->hints.Text(form->textView.Handle()), form->hint);
        EXPECT_TRUE(c.shows(Text())) << Text().size();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewerWindow, ShownLimitAndItsNote) {
    const std::uint64_t limit = 100 * 1024;
    std::string text;
    for (int i = 0; text.size() < limit + 64; ++i)
        text += "row " + std::to_string(i) + "\r\n";
    std::string rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < limit + 64)
        rtf += "rich words\\par\n";
    const auto note = [](std::uint64_t shown, std::uint64_t size) {
        const std::string n = ShownPartNote(shown, size);
        std::u16string u;
        text_codec::AppendFromAnsi(n, u);
        return u;
    };
    // Plain text is cut after the last whole line within the limit.
    const std::uint64_t wholeLines = text.rfind('\n', limit - 1) + 1;
    const struct {
        const char* name;
        std::string bytes;
        bool cut;
        std::uint64_t shownBytes;
    } cases[] = {
        {"text just under", text.substr(0, limit), false, limit},
        {"text just over", text.substr(0, limit + 1), true, wholeLines},
        {"rich text just under", rtf.substr(0, limit - 1) + "}", false, limit},
        // The limit falls inside "\\par": the view ends before the word.
        {"rich text just over", rtf.substr(0, limit) + "}", true, rtf.rfind('\\', limit - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->load.shownLimit = limit;
        form->ViewFile = WideOf(dir.Write("limit.txt", c.bytes));
        ASSERT_TRUE(form->LoadFileText());
        LoadAll();
        const std::u16string shown = Text();
        const std::u16string want = note(c.shownBytes, c.bytes.size());
        // A cut view says so above its text and below it.
        const bool noteAtEnd = shown.size() >= want.size() &&
                               shown.compare(shown.size() - want.size(), want.size(), want) == 0;
        const bool noteOnTop = shown.rfind(want + u"\n", 0) == 0;
        EXPECT_EQ(noteAtEnd, c.cut) << shown.size() << " characters shown";
        EXPECT_EQ(noteOnTop, c.cut);
        if (c.cut && c.shownBytes == wholeLines) {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), u'\n'),
                      1 + std::count(text.begin(),
                                     text.begin() + static_cast<std::ptrdiff_t>(wholeLines), '\n'));
        }
    }
    // Within the memory budget: with none left, the first screen and a note
    // giving the real amount shown.
    form->load.shownLimit = kMaxShownBytes;
    form->load.memoryBudget = 0;
    form->ViewFile = WideOf(dir.Write("limit.txt", text));
    ASSERT_TRUE(form->LoadFileText());
    LoadAll();
    const std::u16string shown = Text();
    const std::size_t at = shown.rfind(u"(");
    const std::size_t topEnd = shown.find(u'\n');
    ASSERT_NE(at, std::u16string::npos);
    ASSERT_LT(topEnd, at);
    EXPECT_TRUE(shown.substr(0, topEnd) == shown.substr(at)) << "the same note on top";
    std::u16string before = shown.substr(topEnd + 1, at - topEnd - 1);
    while (!before.empty() && before.back() == u'\n')
        before.pop_back();
    const std::size_t shownBytes = before.size() + std::count(before.begin(), before.end(), u'\n');
    // Cut after a whole line: the note counts its line break.
    EXPECT_TRUE(shown.substr(at).rfind(note(shownBytes + 2, text.size()), 0) == 0) << shownBytes;
    EXPECT_EQ(text.substr(shownBytes, 2), "\r\n");
}

// Rich text cut at the shown limit or the memory budget is cut back to the end
// of its last whole token: the reader takes every piece, the text up to the
// cut is shown formatted, and the note counts the bytes shown.
TEST_F(ViewerWindow, RichTextCutAtALimitIsShownFormattedUpToTheCut) {
    const std::uint64_t limit = 20 * 1024;
    std::u16string refused;
    text_codec::AppendFromAnsi(RichTextRefusedNote(), refused);
    const auto note = [](std::uint64_t shown, std::uint64_t size) {
        std::u16string u;
        text_codec::AppendFromAnsi(ShownPartNote(shown, size), u);
        return u;
    };
    const struct {
        const char* name;
        bool grouped;       // the paragraphs stand in one group: no piece ends before the cut
        std::string before; // the last token the limit falls in
        std::size_t inside; // its bytes before the limit
    } cases[] = {
        {"inside an escaped byte", false, "\\'e9", 3},
        {"after the escape's quote", false, "\\'e9", 2},
        {"inside a control word", false, "\\plain ", 3},
        {"inside a word's number", false, "\\fs24 ", 4},
        {"before the blank that ends a word", false, "\\b ", 2},
        {"inside the bytes after \\bin", false, "\\bin6 abcdef", 9},
        {"inside a group with no paragraph's end after it", true, "\\'e9", 3},
        {"inside a group, in a word", true, "\\fs24 ", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 ";
        if (c.grouped)
            rtf += "{\\i ";
        for (int i = 0; rtf.size() + 64 < limit; ++i)
            rtf += "words " + std::to_string(i) + "\\par\n";
        rtf += "LAST";
        const std::size_t shownBytes = static_cast<std::size_t>(limit) - c.inside;
        rtf.append(shownBytes - rtf.size(), 'x');
        rtf += c.before + " after\\par" + (c.grouped ? "}" : "") + " more\\par}";
        ASSERT_EQ(rtf.substr(limit - c.inside, c.inside), c.before.substr(0, c.inside));
        form->load.shownLimit = limit;
        form->ViewFile = WideOf(dir.Write("cut.rtf", rtf));
        ASSERT_TRUE(form->LoadFileText());
        LoadAll();
        const std::u16string shown = Text();
        EXPECT_FALSE(form->textView.Plain());
        EXPECT_EQ(shown.find(u"\\rtf1"), std::u16string::npos) << "shown as source";
        EXPECT_EQ(shown.find(refused), std::u16string::npos);
        const std::u16string want = note(shownBytes, rtf.size());
        EXPECT_EQ(shown.rfind(want + u"\n", 0), 0u) << "the note on top";
        // The text up to the cut, then the note: nothing of the token cut.
        const std::u16string end = u"xx\n" + want;
        EXPECT_TRUE(shown.size() > end.size() &&
                    shown.compare(shown.size() - end.size(), end.size(), end) == 0)
            << shown.size() << " characters shown";
        EXPECT_NE(shown.find(u"words 1\n"), std::u16string::npos);
    }
    form->load.shownLimit = kMaxShownBytes;
}

TEST_F(ViewerWindow, RichTextCutAtTheMemoryBudgetIsShownFormattedUpToTheCut) {
    // Escaped bytes in one paragraph: nearly every byte lies inside one, and no
    // piece can end before the document's end.
    const std::string head = "{\\rtf1\\ansi\\ansicpg1252 ";
    std::string rtf = head;
    for (int i = 0; i < 64 * 1024; ++i)
        rtf += "\\'e9";
    rtf += "}";
    const std::string path = dir.Write("budget.rtf", rtf);
    constexpr std::uint64_t kPerChar = 200; // what the load assumes the box takes
    const struct {
        const char* name;
        std::size_t roomBytes; // of the document, within the budget
        std::size_t leastChars;
    } cases[] = {
        {"room for a fifth", rtf.size() / 5, rtf.size() / 4 / 8},
        // With no room left the first screen still shows, as for plain text.
        {"no room at all", 0, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->load.memoryBudget = std::uint64_t{1} << 40;
        const std::uint64_t used =
            form->load.memoryBudget - form->load.AffordableBytes() * kPerChar;
        form->load.memoryBudget = c.roomBytes ? used + kPerChar * c.roomBytes : 0;
        form->ViewFile = WideOf(path);
        ASSERT_TRUE(form->LoadFileText());
        LoadAll();
        form->load.memoryBudget = DefaultMemoryBudget();
        const std::u16string shown = Text();
        EXPECT_FALSE(form->textView.Plain());
        EXPECT_EQ(shown.find(u"\\rtf1"), std::u16string::npos) << "shown as source";
        const std::size_t first = shown.find(u'\x00e9');
        const std::size_t last = shown.rfind(u'\x00e9');
        ASSERT_NE(first, std::u16string::npos);
        const std::size_t chars = last - first + 1;
        EXPECT_LT(chars, 64u * 1024) << "cut";
        EXPECT_GE(chars, c.leastChars);
        EXPECT_EQ(std::count(shown.begin() + first, shown.begin() + last, u'\x00e9'), chars - 1);
        std::u16string want;
        text_codec::AppendFromAnsi(ShownPartNote(head.size() + 4 * chars, rtf.size()), want);
        EXPECT_EQ(shown.substr(0, first), want + u"\n");
        EXPECT_EQ(shown.substr(last + 1), u"\n" + want);
    }
}

// A load still running when something else takes the box: the file was let
// go as soon as it was read, nothing of the old text stays, and at the end the
// settings are written.
TEST_F(ViewerWindow, LoadInterruptedByDropInfoResizeAndClose) {
    std::string big;
    for (int i = 0; big.size() < 1200u * 1024; ++i) // more than is read ahead at the start
        big += "row " + std::to_string(i) + "\r\n";
    const std::string bigFile = dir.Write("big.txt", big);
    const std::string small = dir.Write("small.txt", "small");
    const auto fileFree = [&] {
        HANDLE h =
            CreateFileA(bigFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(h);
        return true;
    };
    const struct {
        const char* name;
        std::function<void()> interrupt;
        bool stillShowsBig; // a resize reads the same file again; an unreadable one leaves it
        std::u16string shown;
    } cases[] = {
        {"drop",
         [&] {
             SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({small})),
                          0);
         },
         false, u"small"},
        {"info", [&] { form->infoButton.Click(); }, false, {}},
        {"resize", [&] { form->SetBounds(80, 90, 450, 350); }, true, {}},
        // A file that cannot be read leaves the view filling as it was.
        {"drop of a file held by another program",
         [&] {
             HANDLE held =
                 CreateFileA(small.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
             SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({small})),
                          0);
             CloseHandle(held);
             EXPECT_EQ(errors.size(), 1u);
             errors.clear();
         },
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->SetBounds(100, 100, 320, 240);
        form->InfoMode = false;
        form->ViewFile = WideOf(bigFile);
        ASSERT_TRUE(form->LoadFileText());
        ASSERT_TRUE(form->Loading());
        EXPECT_TRUE(fileFree()) << "read once and let go while the box still fills";
        c.interrupt();
        if (!c.stillShowsBig) {
            EXPECT_FALSE(form->Loading());
            EXPECT_TRUE(fileFree());
        }
        LoadAll();
        const std::u16string t = Text();
        if (!c.shown.empty())
            EXPECT_TRUE(t == c.shown);
        else if (c.stillShowsBig)
            EXPECT_EQ(t.size(), big.size() - Lines(big).size());
        else
            EXPECT_EQ(std::count(t.begin(), t.end(), u'\n'), 8) << "the sheet alone";
        EXPECT_TRUE(fileFree());
    }
    // Rich text still arriving in pieces gives way to a drop the same way:
    // no piece of it comes after the new view.
    std::string rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < 300u * 1024)
        rtf += "rich paragraph\\par\n";
    rtf += "}";
    form->ViewFile = WideOf(dir.Write("big.rtf", rtf));
    ASSERT_TRUE(form->LoadFileText());
    ASSERT_TRUE(form->Loading());
    SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({small})), 0);
    EXPECT_FALSE(form->Loading());
    LoadAll();
    EXPECT_TRUE(Text() == u"small");
    // Close while loading.
    form->ViewFile = WideOf(bigFile);
    ASSERT_TRUE(form->LoadFileText());
    ASSERT_TRUE(form->Loading());
    form->Close();
    EXPECT_TRUE(fileFree());
    form.reset();
    EXPECT_NE(ReadAll(dir.File("Peekpad.INI")).find("[Pos]"), std::string::npos);
}

TEST_F(ViewerWindow, HugeFontSizeIsCappedNotOverflowed) {
    form.reset();
    dir.Write("Peekpad.INI", "[Font]\r\nSize=2147483647\r\n");
    Open("");
    EXPECT_EQ(form->textView.Font().Size(), kMaxFontSize);
    form.reset();
    EXPECT_NE(ReadAll(dir.File("Peekpad.INI")).find("Size=1638\r\n"), std::string::npos)
        << ReadAll(dir.File("Peekpad.INI"));
}

// A resolution change re-lays the window out as at start for the new one: the
// bar, the buttons, their font, the window's font, the box and its text's size.
TEST_F(ViewerWindow, ResolutionChangeLaysTheWindowOutAgain) {
    form->ViewFile = WideOf(dir.Write("d.txt", "resolution\r\n"));
    ASSERT_TRUE(form->LoadFileText());
    const int dpi = forms::ScreenDpi();
    const int boxFont = form->textView.Font().Height();
    for (const int to : {dpi * 3 / 2, dpi}) {
        SCOPED_TRACE(to);
        RECT suggested{40, 50, 40 + forms::ScaledFor(320, to), 50 + forms::ScaledFor(240, to)};
        SendMessageA(form->Handle(), WM_DPICHANGED, MAKEWPARAM(to, to),
                     reinterpret_cast<LPARAM>(&suggested));
        LoadAll();
        const RECT window = form->Bounds();
        EXPECT_EQ(window.left, 40);
        EXPECT_EQ(window.right - window.left, forms::ScaledFor(320, to));
        const int bar = forms::ScaledFor(20, to);
        const RECT barRect = form->buttonBar.Bounds();
        EXPECT_EQ(barRect.bottom - barRect.top, bar);
        EXPECT_EQ(barRect.right - barRect.left, form->ClientWidth());
        const RECT box = form->textView.Bounds();
        EXPECT_EQ(box.top, bar);
        EXPECT_EQ(box.bottom, form->ClientHeight());
        int left = 0;
        for (const forms::TOwnerDrawnButton* b :
             {&form->editButton, &form->copyButton, &form->infoButton, &form->closeButton}) {
            const RECT r = b->Bounds();
            EXPECT_EQ(r.left, left);
            EXPECT_EQ(r.right - r.left, forms::ScaledFor(48, to));
            EXPECT_EQ(r.bottom - r.top, forms::ScaledFor(18, to));
            EXPECT_EQ(b->Font().Height(), forms::ScaledFor(13, to));
            left = r.right;
        }
        EXPECT_EQ(form->font.Height(), forms::ScaledFor(19, to));
        EXPECT_EQ(form->textView.Font().Height(), MulDiv(boxFont, to, dpi));
        EXPECT_EQ(Text(), u"resolution\n");
    }
}

// Moved to a screen of 144 pixels per inch, the window keeps its size in
// points and on the designed grid: it saves the first start's 10 points and
// 320 by 240 pixels at the program's own resolution, run after run.
TEST_F(ViewerWindow, SavedSizesDoNotGrowAfterAResolutionChange) {
    const int dpi = forms::ScreenDpi();
    const auto key = [&](const char* section, const char* name) {
        char value[32] = {};
        GetPrivateProfileStringA(section, name, "", value, sizeof value,
                                 dir.File("Peekpad.INI").c_str());
        return std::string(value);
    };
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        RECT suggested{40, 50, 40 + MulDiv(form->Bounds().right - form->Bounds().left, 144, dpi),
                       50 + MulDiv(form->Bounds().bottom - form->Bounds().top, 144, dpi)};
        SendMessageA(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(form->textView.Font().Height(), MulDiv(10, 144, 72));
        form.reset();
        EXPECT_EQ(key("Font", "Size"), "10");
        EXPECT_EQ(key("Pos", "Width"), std::to_string(forms::ScaledFor(320, dpi)));
        EXPECT_EQ(key("Pos", "Height"), std::to_string(forms::ScaledFor(240, dpi)));
        EXPECT_EQ(key("Pos", "Left"), "40");
        Open("");
    }
}

// Stored places around the screen and the place the window takes at start:
// one on a monitor, even in part, stays where it is; one on no monitor (a
// monitor since removed, a smaller screen) comes onto the work area the
// shortest way, its size kept where it fits and cut where it does not.
TEST_F(ViewerWindow, StoredPlaceOnNoMonitorComesOntoTheScreen) {
    if (GetSystemMetrics(SM_CMONITORS) != 1)
        GTEST_SKIP() << "the expected places are those of a single monitor";
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const int w = work.right - work.left, h = work.bottom - work.top;
    const int beyond = GetSystemMetrics(SM_CXSCREEN) + 1000;
    const struct {
        const char* what;
        RECT stored, taken; // left, top, width, height
    } cases[] = {
        {"on the screen",
         {work.left + 100, work.top + 80, 330, 250},
         {work.left + 100, work.top + 80, 330, 250}},
        {"partly over the right edge",
         {work.right - 100, work.top + 80, 330, 250},
         {work.right - 100, work.top + 80, 330, 250}},
        {"off to the right",
         {beyond, work.top + 80, 330, 250},
         {work.right - 330, work.top + 80, 330, 250}},
        {"off at negative coordinates", {-5000, -4000, 330, 250}, {work.left, work.top, 330, 250}},
        {"larger than the screen", {beyond, -3000, w + 600, h + 400}, {work.left, work.top, w, h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TViewSettings stored = DefaultViewSettings(forms::ScreenDpi());
        stored.Left = c.stored.left;
        stored.Top = c.stored.top;
        stored.Width = c.stored.right;
        stored.Height = c.stored.bottom;
        Open("", stored);
        const RECT r = form->Bounds();
        EXPECT_EQ(r.left, c.taken.left);
        EXPECT_EQ(r.top, c.taken.top);
        EXPECT_EQ(r.right - r.left, c.taken.right);
        EXPECT_EQ(r.bottom - r.top, c.taken.bottom);
    }
}

// Minimised before the exit (by the user, or by another program that calls
// ShowWindow on the window itself), the window stores the place a restore
// gives it back, never its icon's; maximised, it stores the maximised bounds.
TEST_F(ViewerWindow, MinimisedWindowStoresThePlaceItIsRestoredTo) {
    const auto key = [&](const char* name) {
        char value[32] = {};
        GetPrivateProfileStringA("Pos", name, "", value, sizeof value,
                                 dir.File("Peekpad.INI").c_str());
        return std::string(value);
    };
    const auto minimise = [](HWND w) { ShowWindow(w, SW_MINIMIZE); };
    const auto maximise = [](HWND w) { ShowWindow(w, SW_MAXIMIZE); };
    const auto fromSystemMenu = [](HWND w) { SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0); };
    const struct {
        const char* what;
        std::vector<std::function<void(HWND)>> steps;
        bool iconic, maximised;
    } cases[] = {
        {"minimised by another program", {minimise}, true, false},
        {"minimised from its system menu", {fromSystemMenu}, false, false},
        {"maximised", {maximise}, false, true},
        {"maximised, then minimised", {maximise, minimise}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TViewSettings stored = DefaultViewSettings(forms::ScreenDpi());
        stored.Left = 150;
        stored.Top = 120;
        stored.Width = 330;
        stored.Height = 250;
        Open("", stored);
        RECT expected{150, 120, 150 + 330, 120 + 250};
        for (const auto& step : c.steps) {
            step(form->Handle());
            app->ProcessMessages();
            if (IsZoomed(form->Handle()))
                expected = form->Bounds();
        }
        ASSERT_EQ(IsIconic(form->Handle()) != FALSE, c.iconic);
        if (c.maximised) {
            ASSERT_NE(expected.left, 150) << "not maximised";
        }
        form.reset();
        EXPECT_EQ(key("Left"), std::to_string(expected.left));
        EXPECT_EQ(key("Top"), std::to_string(expected.top));
        EXPECT_EQ(key("Width"), std::to_string(expected.right - expected.left));
        EXPECT_EQ(key("Height"), std::to_string(expected.bottom - expected.top));
    }
}

// After a resize the button bar is drawn whole again, so no bevel line stays
// where its old edge was.
TEST_F(ViewerWindow, ButtonBarIsDrawnWholeAfterAResize) {
    form->SetBounds(100, 100, 320, 240);
    app->ProcessMessages();
    UpdateWindow(form->buttonBar.Handle());
    form->SetBounds(100, 100, 420, 240);
    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(form->buttonBar.Handle(), &dirty, FALSE));
    RECT client{};
    GetClientRect(form->buttonBar.Handle(), &client);
    EXPECT_TRUE(EqualRect(&dirty, &client)) << dirty.left << " " << dirty.right;
}

namespace {

// Lines of the box whose last character reaches past its visible client
// width, as "line: right edge > width". Every character of the text is the
// same, so a character's width is the step between two neighbours.
std::vector<std::string> LinesPastTheVisibleWidth(HWND box) {
    RECT client{};
    GetClientRect(box, &client);
    std::vector<std::string> past;
    const auto lines = SendMessageA(box, EM_GETLINECOUNT, 0, 0);
    for (LRESULT line = 0; line + 1 < lines; ++line) {
        const auto next = SendMessageA(box, EM_LINEINDEX, line + 1, 0);
        const auto start = SendMessageA(box, EM_LINEINDEX, line, 0);
        if (next - start < 2)
            continue;
        POINTL last{}, before{};
        SendMessageA(box, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&last), next - 1);
        SendMessageA(box, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&before), next - 2);
        const long right = last.x + (last.x - before.x);
        if (right > client.right)
            past.push_back(std::to_string(line) + ": " + std::to_string(right) + " > " +
                           std::to_string(client.right));
    }
    return past;
}

} // namespace

// Wrapped lines end inside the box's visible width, the vertical scroll bar
// taken off: at the first-start size and font, after a font change, after a
// resize and at 144 pixels per inch.
TEST_F(ViewerWindow, WrappedLinesEndInsideTheVisibleWidth) {
    form->ViewFile = WideOf(dir.Write("wrap.txt", std::string(3000, 'm') + "\r\n"));
    ASSERT_TRUE(form->LoadFileText());
    LoadAll();
    HWND box = form->textView.Handle();
    ASSERT_GT(SendMessageA(box, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(LinesPastTheVisibleWidth(box), std::vector<std::string>{}) << "first start";
    for (const int size : {12, 9, 20}) {
        forms::TFont f("Courier New", 16);
        f.SetSize(size);
        form->textView.SetFont(f);
        app->ProcessMessages();
        box = form->textView.Handle();
        EXPECT_EQ(LinesPastTheVisibleWidth(box), std::vector<std::string>{}) << "size " << size;
    }
    // A new size, and a screen of 144 pixels per inch.
    form->SetBounds(60, 60, 410, 300);
    LoadAll();
    EXPECT_EQ(LinesPastTheVisibleWidth(form->textView.Handle()), std::vector<std::string>{})
        << "resized";
    RECT suggested{40, 50, 40 + forms::ScaledFor(320, 144), 50 + forms::ScaledFor(240, 144)};
    SendMessageA(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    LoadAll();
    EXPECT_EQ(LinesPastTheVisibleWidth(form->textView.Handle()), std::vector<std::string>{})
        << "144 dpi";
}

namespace {

int CALLBACK CountFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return 1;
}

bool ScreenHasFace(const std::string& face) {
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    int count = 0;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExA(dc, &lf, CountFace, reinterpret_cast<LPARAM>(&count), 0);
    ReleaseDC(nullptr, dc);
    return count > 0;
}

} // namespace

// The font dialog opens on a face the screen has, the one the box shows, at
// the box's size; a stored face the system lacks is not proposed, nor any
// vertical "@" face.
TEST_F(ViewerWindow, FontDialogOpensOnTheFaceAndSizeShown) {
    for (const char* stored : {"System", "No Such Face", "Courier New"}) {
        SCOPED_TRACE(stored);
        forms::TFont f(stored, 16);
        f.SetSize(10);
        form->textView.SetFont(f);
        form->PrepareFontDialog();
        LOGFONTA lf{};
        const CHOOSEFONTA cf = form->fontDialog.Choice(form->Handle(), lf);
        EXPECT_TRUE(ScreenHasFace(lf.lfFaceName)) << lf.lfFaceName;
        EXPECT_NE(lf.lfFaceName[0], '@') << lf.lfFaceName;
        EXPECT_EQ(-lf.lfHeight, f.Height());
        EXPECT_EQ(cf.lpLogFont, &lf);
        EXPECT_EQ(cf.Flags & (CF_NOVERTFONTS | CF_INITTOLOGFONTSTRUCT),
                  static_cast<DWORD>(CF_NOVERTFONTS | CF_INITTOLOGFONTSTRUCT));
        if (ScreenHasFace(stored)) {
            EXPECT_STREQ(lf.lfFaceName, stored);
        }
    }
}

// A font table whose entry sits in nested groups still lets the document's
// text be shown.
TEST_F(ViewerWindow, NestedFontTableStillShowsTheText) {
    for (const int depth : {2, 5, 20, 26}) {
        SCOPED_TRACE(depth);
        const std::string rtf = "{\\rtf1\\ansi{\\fonttbl" + std::string(depth, '{') +
                                "\\f0 Arial;" + std::string(depth, '}') + "}\\f0 shown text\\par}";
        form->ViewFile = WideOf(dir.Write("nested.rtf", rtf));
        ASSERT_TRUE(form->LoadFileText());
        LoadAll();
        EXPECT_EQ(Text().substr(0, 10), u"shown text");
        // Every byte of the file is shown: no closing note says otherwise.
        EXPECT_EQ(Text().find(u"表示しています"), std::u16string::npos) << rtf.size();
    }
}

// The sheet's length is grouped in threes with "," on this Japanese locale,
// whatever the platform's currency formatting makes of it ("10485,783").
TEST(WinFileFacts, LengthIsGroupedAsTheLocaleMeansIt) {
    TTempDir dir;
    for (const std::uint64_t size : {0ull, 123456ull, 1234567ull, 10485783ull}) {
        SCOPED_TRACE(size);
        const std::string file = dir.Write("sized.bin", "");
        HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(size);
        SetFilePointerEx(h, at, nullptr, FILE_BEGIN);
        SetEndOfFile(h);
        CloseHandle(h);
        TWinFileFacts facts;
        const TInfoSheet sheet = BuildInfoSheet(Utf16Of(file), facts);
        ASSERT_TRUE(sheet.complete);
        ASSERT_EQ(sheet.lines.size(), 8u);
        EXPECT_EQ(codepage::AnsiFromUtf16(sheet.lines[7]),
                  "ﾌｧｲﾙ長       ：" + GroupedDigits(size) + " Bytes");
    }
}

namespace {
// What the clipboard holds as UTF-16 text, and as rich text ("" for none).
std::u16string ClipboardUnicode() {
    std::u16string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const char16_t*>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}
std::string ClipboardRichText() {
    std::string rtf;
    if (!OpenClipboard(nullptr))
        return rtf;
    if (HANDLE h = GetClipboardData(RegisterClipboardFormatA("Rich Text Format"))) {
        if (const auto* p = static_cast<const char*>(GlobalLock(h))) {
            rtf = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return rtf;
}
// The file's text as the clipboard gives text: UTF-16, every line end CR LF.
std::u16string AsCopied(const std::string& ansi) {
    std::string crlf;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        if (ansi[i] == '\r' || ansi[i] == '\n') {
            crlf += "\r\n";
            if (ansi[i] == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n')
                ++i;
        } else {
            crlf += ansi[i];
        }
    }
    return Utf16Of(crlf);
}
} // namespace

// Every way of copying gives the file's own text for the selection: long lines
// whole again (no segment breaks), no notes above or below the text, at once
// however large the view (a Shift-JIS file with a 7,000-character line, then
// short lines, of 1.2 MB).
TEST_F(ViewerWindow, EveryCopyGivesTheFilesOwnText) {
    std::string text(7000 * 2, '\0');
    for (std::size_t i = 0; i < text.size(); i += 2)
        text.replace(i, 2, "漢");
    text += "\r\n";
    for (int i = 0; text.size() < 1200u * 1024; ++i)
        text += "短い行 " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
    text += "no line end at the end";
    const auto pressCtrl = [](BYTE key, const std::function<void()>& send) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE was = keys[key];
        keys[key] = 0x80;
        SetKeyboardState(keys);
        send();
        keys[key] = was;
        SetKeyboardState(keys);
    };
    const struct {
        const char* name;
        std::function<void()> copy;
        bool collapses;
    } ways[] = {
        {"Copy button", [&] { form->copyButton.Click(); }, true},
        {"Ctrl+C",
         [&] {
             pressCtrl(VK_CONTROL,
                       [&] { SendMessageA(form->textView.Handle(), WM_KEYDOWN, 'C', 0x002E0001); });
         },
         false},
        {"Ctrl+Insert",
         [&] {
             pressCtrl(VK_CONTROL, [&] {
                 SendMessageA(form->textView.Handle(), WM_KEYDOWN, VK_INSERT, 0x01520001);
             });
         },
         false},
        {"WM_COPY", [&] { SendMessageA(form->textView.Handle(), WM_COPY, 0, 0); }, false},
    };
    form->ViewFile = WideOf(dir.Write("long.txt", text));
    ASSERT_TRUE(form->LoadFileText());
    LoadAll();
    const std::u16string whole = AsCopied(text);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        forms::clipboard::Clear(form->Handle());
        form->textView.SetSelection(0, -1);
        way.copy();
        const std::u16string got = ClipboardUnicode();
        const auto diff = std::mismatch(got.begin(), got.end(), whole.begin(), whole.end());
        EXPECT_TRUE(got == whole) << "sizes " << got.size() << " " << whole.size()
                                  << ", first difference at " << (diff.first - got.begin());
        EXPECT_TRUE(ClipboardRichText().empty()) << "plain text has no rich flavour";
        const auto sel = form->textView.Selection();
        EXPECT_EQ(sel.first == sel.second, way.collapses);
    }
    // A part that runs over two segment breaks of the long line, and one that
    // begins in the closing note: only the file's text of it.
    form->textView.SetSelection(kMaxLineChars - 2, 2 * kMaxLineChars + 5);
    form->copyButton.Click();
    EXPECT_TRUE(ClipboardUnicode() == whole.substr(kMaxLineChars - 2, kMaxLineChars + 5));
    const long end = form->textView.TextLength();
    form->textView.SetSelection(end - 3, end);
    form->copyButton.Click();
    EXPECT_FALSE(forms::clipboard::HasData()) << "nothing of the file selected";
}

// A cut view's notes above and below are not copied; rich text keeps its rich
// flavour, and the flavour holds the selection only.
TEST_F(ViewerWindow, CopyOfACutViewAndOfRichText) {
    std::string text;
    for (int i = 0; text.size() < 64 * 1024; ++i)
        text += "row " + std::to_string(i) + "\r\n";
    form->load.shownLimit = 32 * 1024;
    form->ViewFile = WideOf(dir.Write("cut.txt", text));
    ASSERT_TRUE(form->LoadFileText());
    LoadAll();
    const std::size_t shown = text.rfind("\r\n", 32 * 1024 - 2) + 2;
    form->textView.SetSelection(0, -1);
    form->copyButton.Click();
    EXPECT_TRUE(ClipboardUnicode() == AsCopied(text.substr(0, shown)));

    form->load.shownLimit = kMaxShownBytes;
    form->ViewFile =
        WideOf(dir.Write("doc.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain \\b bold\\b0  "
                                    "after\\par second\\par}"));
    ASSERT_TRUE(form->LoadFileText());
    LoadAll();
    form->textView.SetSelection(6, 10);
    form->copyButton.Click();
    EXPECT_TRUE(ClipboardUnicode() == u"bold");
    const std::string rtf = ClipboardRichText();
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("bold"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("after"), std::string::npos) << rtf;
    form->textView.SetSelection(0, -1);
    form->copyButton.Click();
    EXPECT_EQ(forms::clipboard::Text(), std::optional<std::string>("plain bold after\r\nsecond"));
}

namespace {
// Answers the next file dialog of this thread with a file name typed in.
std::wstring typedFileName;
BOOL CALLBACK FindShownDialog(HWND w, LPARAM lp) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(w))
        return TRUE;
    *reinterpret_cast<HWND*>(lp) = w;
    return FALSE;
}
void CALLBACK AnswerFileDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    struct Found {
        HWND dialog = nullptr;
    } found;
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog,
                      reinterpret_cast<LPARAM>(&found.dialog));
    if (!found.dialog)
        return;
    KillTimer(nullptr, timer);
    // The file name box of the dialog (cmb13, or edt1 in older forms).
    HWND name = GetDlgItem(found.dialog, 0x47C);
    if (!name)
        name = GetDlgItem(found.dialog, 0x480);
    SetWindowTextW(name, typedFileName.c_str());
    PostMessageW(found.dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(found.dialog, IDOK)));
}
} // namespace

// A file named relative to the current folder is made full at intake, on the
// command line and in a drop; the editor browse leaves the current folder as it
// was; a drop that names no file keeps the file viewed.
TEST_F(ViewerWindow, PathsAreMadeFullAtIntakeAndStaySo) {
    char was[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, was);
    CreateDirectoryA(dir.File("other").c_str(), nullptr);
    const std::string named = dir.Write("named.txt", "named\r\n");
    const std::string dropped = dir.Write("dropped.txt", "dropped\r\n");
    const std::string editor = dir.Write("other\\ed.exe", "");
    ASSERT_TRUE(SetCurrentDirectoryA(dir.Path().c_str()));
    Open("named.txt");
    EXPECT_EQ(form->ViewFile, WideOf(named));
    EXPECT_EQ(Text(), u"named\n");
    SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"dropped.txt"})),
                 0);
    EXPECT_EQ(form->ViewFile, WideOf(dropped));

    SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({})), 0);
    EXPECT_EQ(form->ViewFile, WideOf(dropped)) << "an empty drop keeps the file";
    EXPECT_EQ(Text(), u"dropped\n");

    typedFileName = WideOf(editor);
    SetTimer(nullptr, 0, 50, AnswerFileDialog);
    form->ChooseEditor();
    EXPECT_EQ(form->ViewSettings.EditPath, Utf16Of(editor));
    char now[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, now);
    EXPECT_EQ(std::string(now), dir.Path()) << "browsing kept the current folder";
    SetCurrentDirectoryA(was);
    EXPECT_TRUE(errors.empty());
}

// A drag of the frame with a large view: the box stays as it is while the
// frame moves, and is laid out and read again once when the drag ends.
TEST_F(ViewerWindow, FrameDragReadsTheViewAgainOnlyAtItsEnd) {
    std::string big;
    for (int i = 0; big.size() < 400u * 1024; ++i)
        big += "line " + std::to_string(i) + " of a large view\r\n";
    const std::string file = dir.Write("big.txt", big);
    form->ViewFile = WideOf(file);
    ASSERT_TRUE(form->LoadFileText());
    LoadAll();
    const HWND box = form->textView.Handle();
    const RECT boxWas = form->textView.Bounds();
    dir.Write("big.txt", "changed\r\n");
    SendMessageA(form->Handle(), WM_ENTERSIZEMOVE, 0, 0);
    for (int step = 1; step <= 5; ++step) {
        form->SetBounds(100, 100, 320 + 20 * step, 240 + 10 * step);
        app->ProcessMessages();
        EXPECT_EQ(form->textView.Handle(), box) << step;
        EXPECT_FALSE(form->Loading());
    }
    EXPECT_EQ(form->textView.Bounds().right, boxWas.right);
    const RECT bar = form->buttonBar.Bounds();
    EXPECT_EQ(bar.right - bar.left, form->ClientWidth()) << "the bar follows the frame";
    SendMessageA(form->Handle(), WM_EXITSIZEMOVE, 0, 0);
    LoadAll();
    EXPECT_EQ(Text(), u"changed\n");
    EXPECT_EQ(form->textView.Bounds().right, form->ClientWidth());
    EXPECT_EQ(form->textView.Bounds().bottom, form->ClientHeight());
}

// More text than the file's length said (it grew between the two) with the
// memory budget spent: the load ends, never turning on pieces of no bytes.
TEST_F(ViewerWindow, LoadEndsWhenTextOutgrowsTheFileLengthAtTheBudget) {
    std::string text;
    for (int i = 0; text.size() < 100u * 1024; ++i)
        text += "grown " + std::to_string(i) + "\r\n";
    form->load.memoryBudget = 0;
    ASSERT_TRUE(form->load.Start(std::make_unique<TPlainTextFormat>(text, true), 4u * 1024));
    int slices = 0;
    while (form->load.Slice() && slices < 1000)
        ++slices;
    EXPECT_FALSE(form->load.Active());
    EXPECT_LT(slices, 10);
}

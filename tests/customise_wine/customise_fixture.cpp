#include "tests/customise_wine/customise_fixture.h"
#include "common/code_page.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {
// The working folder found by the first SetUp, kept for all tests of the process. TearDown returns
// to it, because Windows will not remove a folder that is a process's current one.
std::string startFolder;
} // namespace

void CustomiseFixture::SetUp() {
    MSG quit; // a quit request left by an earlier test
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    static int serial = 0;
    token = "wbc" + std::to_string(GetCurrentProcessId()) + "x" + std::to_string(++serial);
    ASSERT_TRUE(app.Initialize("CustomiseTest"));

    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    folder = std::string(temp) + token;
    std::error_code ignored; // left by an earlier run whose process had this id
    std::filesystem::remove_all(folder, ignored);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    programPath = testing_util::Utf16Of(folder + "\\Wingbar.exe");
    if (startFolder.empty()) {
        char cwd[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof cwd, cwd);
        startFolder = cwd;
    }

    bar = std::make_unique<forms::TForm>(app);
    bar->caption = "Wingbar";
    bar->style = WS_POPUP;
    bar->left = 100;
    bar->top = 50;
    bar->width = 400;
    bar->height = 40;
    ASSERT_TRUE(bar->Create());
    bar->Show(SW_SHOWNOACTIVATE);

    TWinSet& set = shared.WinSet;
    set.BarSlot = {FromHwnd(bar->Handle()), TShowState::Normal, 100, 50, 500, 90};
    set.GroupRight = 500;
    set.GroupBottom = 450;
    set.Split = 50;
    set.WinNum = TWindowChoice::Both;
    set.RunPhase = TRunPhase::Running;
    shared.ExplorerExe = u"explorer.exe";
    shared.ExplorerKey = u"ｴｸｽﾌﾟﾛｰﾗ";
    shared.Inet = TBrowserWindows::Skipped;
    shared.EditPath = u"C:\\Editors\\Ed.exe";
    shared.EditFilter = u".txt;.ini";
    for (int i = 0; i < LauncherEntries; ++i) {
        shared.AppName[0][i] = "main" + std::to_string(i);
        shared.AppPath[0][i] = testing_util::Utf16Of("C:\\Main\\m" + std::to_string(i) + ".exe");
        for (int j = 0; j < LauncherEntries; ++j)
            shared.AppName[i + 1][j] = "sub" + std::to_string(i) + "." + std::to_string(j);
    }
    shared.AppMode[2] = TLauncherEntryKind::SubMenu;
}

void CustomiseFixture::TearDown() {
    dialog.reset();
    for (const std::string& caption : helpers)
        if (HWND w = FindHelper(caption))
            PostMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] {
        for (const std::string& caption : helpers)
            if (FindHelper(caption))
                return false;
        return true;
    }));
    bar.reset();
    SetCurrentDirectoryA(startFolder.c_str());
    std::error_code ignored; // what a test made there, folders and all
    std::filesystem::remove_all(folder, ignored);
}

TCustomiseDialog& CustomiseFixture::OpenDialog() {
    dialog.reset();
    TCustomiseHost host;
    host.layoutBar = [this] { ++layouts; };
    host.showTrayIcon = [this](bool on) { trayShown = on ? 1 : 0; };
    host.drafts = &drafts;
    dialog = std::make_unique<TCustomiseDialog>(app, shared, engine, programPath, host);
    return *dialog;
}

int CustomiseFixture::Run(const std::function<void()>& actions) {
    if (!dialog)
        OpenDialog();
    // The actions run inside ShowModal, so whatever they capture is still alive. They must lead to
    // OK, Cancel or a close, or the call does not return.
    dialog->onShown = actions;
    return dialog->ShowModal(180, 50);
}

HWND CustomiseFixture::Control(HWND form, int id) {
    return ControlById(form, id);
}

// Posts the notice a button sends to its parent when clicked, not the click itself, so a check
// mark does not change; Check is there for that.
void CustomiseFixture::PostClick(HWND control) {
    PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

void CustomiseFixture::SendClick(HWND control) {
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

// BM_SETCHECK changes the mark without telling the parent, so the click notice is sent by hand
// afterwards, when a handler can already read the new state.
void CustomiseFixture::Check(HWND control, bool checked) {
    SendMessageA(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

void CustomiseFixture::Type(int id, const std::string& text) const {
    SendMessageA(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string CustomiseFixture::TextOf(int id) const {
    char buf[1024] = {};
    GetWindowTextA(Control(id), buf, sizeof buf);
    return buf;
}

void CustomiseFixture::ScrollTo(int id, int position) const {
    HWND scroll = Control(id);
    // Sends what the parent hears when the thumb is let go. The position travels in the high word
    // and so has 16 bits.
    SendMessageA(GetParent(scroll), WM_HSCROLL,
                 MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(scroll));
}

void CustomiseFixture::SelectItem(int id, int index) const {
    HWND combo = Control(id);
    // CB_SETCURSEL does not notify the parent either, so the selection change is reported
    // separately.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

int CustomiseFixture::IniInt(const char* section, const char* key, int fallback) const {
    return static_cast<int>(
        GetPrivateProfileIntA(section, key, fallback, (folder + "\\Wingbar.INI").c_str()));
}

std::string CustomiseFixture::IniString(const char* section, const char* key) const {
    char buf[1024] = {};
    // A missing key reads as an empty string, the same as a key stored empty.
    GetPrivateProfileStringA(section, key, "", buf, sizeof buf, (folder + "\\Wingbar.INI").c_str());
    return buf;
}

std::string CustomiseFixture::HelperCommand(const std::string& options,
                                            const std::string& caption) {
    // Listed before anything is started, so tear-down closes the helper even when a test stops
    // early.
    helpers.push_back(caption);
    return TestWinPath() + " " + options + (options.empty() ? "" : " ") + caption;
}

THandle CustomiseFixture::StartHelper(const std::string& caption) {
    helpers.push_back(caption);
    engine.RunCommand(testing_util::Utf16Of("\"" + TestWinPath() + "\" " + caption),
                      SW_SHOWNOACTIVATE);
    HWND found = nullptr;
    // Waits until the window is visible as well as present. If the wait ends first, the result is
    // whatever was found last, possibly no window.
    PumpUntil([&] {
        found = FindHelper(caption);
        return found && IsWindowVisible(found);
    });
    return FromHwnd(found);
}

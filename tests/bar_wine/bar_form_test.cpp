// The bar form in this process, with the test helper's windows as A and B: a
// drop built here, the launcher menu read as data and chosen from, the tray
// icon's buttons.
#include "bar/win/bar_form.h"
#include "bar/win/bar_ids.h"
#include "common/code_page.h"
#include "customise/win/customise_ids.h"
#include "forms/application.h"
#include "platform/win32_window_system.h"
#include "tests/support/outside_names.h"
#include "tests/support/test_files.h"
#include "tests/support/z_order.h"
#include "trayicon/tray_callback_window.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace testing_util;

namespace {

std::string Helper() {
    return WinePath(TESTWIN_EXE);
}

BOOL CALLBACK CloseByCaption(HWND w, LPARAM lp) {
    const auto* part = reinterpret_cast<const std::string*>(lp);
    char text[256] = {};
    GetWindowTextA(w, text, sizeof text);
    if (std::string(text).find(*part) != std::string::npos)
        PostMessageA(w, WM_CLOSE, 0, 0);
    return TRUE;
}

BOOL CALLBACK HasCaption(HWND w, LPARAM lp) {
    auto* want = reinterpret_cast<std::pair<std::string, bool>*>(lp);
    char text[256] = {};
    GetWindowTextA(w, text, sizeof text);
    if (IsWindowVisible(w) && std::string(text).find(want->first) != std::string::npos) {
        want->second = true;
        return FALSE;
    }
    return TRUE;
}

bool WindowShown(const std::string& captionPart) {
    std::pair<std::string, bool> want{captionPart, false};
    EnumWindows(HasCaption, reinterpret_cast<LPARAM>(&want));
    return want.second;
}

void CloseAll(const std::string& captionPart) {
    EnumWindows(CloseByCaption, reinterpret_cast<LPARAM>(&captionPart));
}

// A drop of these files, as the shell hands it to a window: owned by the receiver.
HDROP MakeDrop(const std::vector<std::string>& files) {
    std::string list;
    for (const auto& f : files)
        list += f + '\0';
    list += '\0';
    HGLOBAL mem = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
    auto* df = static_cast<DROPFILES*>(GlobalLock(mem));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = FALSE;
    std::copy(list.begin(), list.end(), reinterpret_cast<char*>(df + 1));
    GlobalUnlock(mem);
    return static_cast<HDROP>(mem);
}

// True once the program of w has handled every message sent to it before:
// a show or a move handed on without waiting included.
bool HandledWhatWasSent(HWND w) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, GuardMs, &answer) != 0;
}

// The platform's window system with a record of every program it was asked to
// start and every path it was asked to open, and whether it did.
class TRecordingWindowSystem : public TWin32WindowSystem {
  public:
    struct TStart {
        std::u16string what; // the program and its arguments, or the path
        bool started;
        DWORD process; // 0: none known
    };
    bool StartProgram(THandle owner, const TProgramCall& call, int showCommand) override {
        starts.push_back({call.Program + u" " + call.Args, false, 0});
        const std::size_t at = starts.size() - 1;
        starts[at].started = TWin32WindowSystem::StartProgram(owner, call, showCommand);
        starts[at].process = starts[at].started ? StartedProcess() : 0;
        return starts[at].started;
    }
    bool ShellOpenPath(THandle owner, const std::u16string& path, int showCommand) override {
        starts.push_back({path, false, 0});
        const std::size_t at = starts.size() - 1;
        starts[at].started = TWin32WindowSystem::ShellOpenPath(owner, path, showCommand);
        return starts[at].started;
    }
    // How many of the requests from the from'th on started something.
    std::size_t StartedSince(std::size_t from) const { return Count(from, "", true); }
    // How many of them name part, started or not.
    std::size_t AskedSince(std::size_t from, const std::string& part) const {
        return Count(from, part, false);
    }

    std::vector<TStart> starts;

  private:
    std::size_t Count(std::size_t from, const std::string& part, bool startedOnly) const {
        const std::u16string wanted = Utf16Of(part);
        std::size_t n = 0;
        for (std::size_t i = from; i < starts.size(); ++i)
            if ((!startedOnly || starts[i].started) &&
                starts[i].what.find(wanted) != std::u16string::npos)
                ++n;
        return n;
    }
};

// Forgets the actions scheduled and not yet run (a condition that never came).
void CancelScheduled();

class BarForm : public ::testing::Test {
  protected:
    void SetUp() override {
        MSG quit; // a quit request left by the main form of an earlier test
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        static int serial = 0;
        token = "bf" + std::to_string(GetCurrentProcessId()) + "x" + std::to_string(++serial);
        ASSERT_TRUE(app.Initialize("BarFormTest"));
    }
    void TearDown() override {
        CancelScheduled();
        if (bar && bar->Handle())
            bar->ExitCommand();
        bar.reset();
        CloseAll(token);
        WaitFor([&] { return !WindowShown(token); });
    }
    // A bar built over two helper programs, with these keywords, more
    // settings lines and options of A's helper; not started.
    void MakeBar(const std::string& keyA, const std::string& keyB, const std::string& more = "",
                 const std::string& optionsA = "", const std::string& optionsB = "") {
        const std::string text =
            "[Pos]\r\nHeight=26\r\nLeft=60\r\nTop=40\r\nRight=660\r\nBottom=600\r\n"
            "[Mode]\r\nTray=1\r\n[WinApp]\r\nAppA=1\r\nAppB=2\r\nAFile=" +
            Helper() + " " + (optionsA.empty() ? "" : optionsA + " ") + token +
            "A\r\nBFile=" + Helper() + " " + (optionsB.empty() ? "" : optionsB + " ") + token +
            "B\r\nAKey=" + keyA + "\r\nBKey=" + keyB + "\r\n" + more;
        dir.Write("Wingbar.INI", text);
        bar = std::make_unique<TBarForm>(
            app, shared, system, TBarStart{Utf16Of(dir.File("Wingbar.exe")), u"", SW_SHOWNORMAL});
        app.SetMainForm(bar.get());
        ASSERT_TRUE(bar->Build());
    }
    // A bar over two helper windows, with more settings lines.
    void StartBar(const std::string& more = "") {
        MakeBar(token + "A", token + "B", more);
        ASSERT_TRUE(bar->StartUp());
        bar->ApplyStartShowCommand();
        ASSERT_NE(shared.WinSet.SlotA.Handle, 0u);
        ASSERT_NE(shared.WinSet.SlotB.Handle, 0u);
    }
    bool Pump(const std::function<bool()>& done, ULONGLONG timeoutMs = 10000) {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (GetTickCount64() < end) {
            system.ProcessMessages();
            if (done())
                return true;
            system.WaitForMessage(10);
        }
        return false;
    }
    // Closes the helpers' windows until every program started from the
    // from'th request on has ended (one whose window comes late included).
    bool EndStartedSince(std::size_t from) {
        std::vector<HANDLE> processes;
        for (std::size_t i = from; i < system.starts.size(); ++i)
            if (system.starts[i].process != 0)
                if (HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, system.starts[i].process))
                    processes.push_back(h);
        const bool ended = Pump(
            [&] {
                CloseAll(token);
                return std::all_of(processes.begin(), processes.end(), [](HANDLE h) {
                    return WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
                });
            },
            GuardMs);
        for (HANDLE h : processes)
            CloseHandle(h);
        return ended;
    }

    TTempDir dir;
    std::string token;
    forms::TApplication app;
    TRecordingWindowSystem system;
    TBarState shared;
    std::unique_ptr<TBarForm> bar;
};

// Three files dropped: only the first is opened (a document, by its program,
// in its folder), and the group is minimised.
TEST_F(BarForm, DropOpensTheFirstFileAndMinimises) {
    StartBar();
    std::vector<std::string> files;
    for (const char* name : {"first", "second", "third"})
        files.push_back(dir.Write(token + name + ".txt", "text\r\n"));
    SendMessageA(bar->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(files)), 0);
    EXPECT_EQ(shared.WinSet.GroupState, TGroupState::Minimized);
    EXPECT_FALSE(IsWindowVisible(bar->Handle()));
    EXPECT_FALSE(IsWindowVisible(ToHwnd(shared.WinSet.SlotA.Handle)));
    EXPECT_FALSE(IsWindowVisible(ToHwnd(shared.WinSet.SlotB.Handle)));
    EXPECT_TRUE(Pump([&] { return WindowShown(token + "first"); }));
    EXPECT_FALSE(WindowShown(token + "second"));
    EXPECT_FALSE(WindowShown(token + "third"));
}

// Paths that must start nothing: a dropped file that does not exist (taken
// whole, over MAX_PATH characters), and a program that does not exist; no
// crash, the drop is still released, and each is told.
TEST_F(BarForm, DropOfAMissingPathOrAMissingProgramStartsNothing) {
    StartBar();
    const std::size_t startsBefore = system.starts.size();
    std::vector<std::string> notices;
    bar->showNotice = [&](const std::string& text) { notices.push_back(text); };
    const std::string longName = dir.Path() + "\\" + std::string(260, 'x') + token + ".txt";
    SendMessageA(bar->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({longName})), 0);
    EXPECT_EQ(shared.WinSet.GroupState, TGroupState::Minimized);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(token + ".txt"), std::string::npos);
    shared.AppPath[0][3] = testing_util::Utf16Of("C:\\nowhere\\testwin.exe " + token + "M");
    bar->Launcher().LaunchEntry(3);
    app.ProcessMessages();
    EXPECT_FALSE(WindowShown(token + "x.txt"));
    EXPECT_EQ(system.StartedSince(startsBefore), 0u) << "nothing was started or opened";
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[1].find("C:\\nowhere\\testwin.exe"), std::string::npos);
}

// A launcher entry whose program lies under each name of the table starts it,
// with its arguments; the recorder program writes its command line beside
// itself. Programs over MAX_PATH characters are left out: the platform starts
// none.
TEST_F(BarForm, LauncherEntriesOutsideTheCodePageStartTheirPrograms) {
    StartBar();
    std::vector<std::string> notices;
    bar->showNotice = [&](const std::string& text) { notices.push_back(text); };
    const std::wstring recorder = WideOf(WinePath(ARGS_RECORDER_EXE));
    for (const TOutsideName& name : OutsideNames()) {
        SCOPED_TRACE(name.what);
        std::wstring relative = name.relative;
        relative.replace(relative.size() - 4, 4, L" \u00e9d.exe");
        const std::wstring program = WriteOutside(dir, relative, "");
        if (program.size() >= MAX_PATH)
            continue;
        ASSERT_TRUE(CopyFileW(recorder.c_str(), program.c_str(), FALSE));
        shared.AppPath[0][3] = std::u16string(program.begin(), program.end()) + u" -x";
        bar->Launcher().LaunchEntry(3);
        std::string args;
        EXPECT_TRUE(
            WaitFor([&] { return !(args = ReadAll(L"\\\\?\\" + program + L".args")).empty(); }));
        EXPECT_EQ(WideOfUtf8(args), L"\"" + program + L"\" -x");
    }
    EXPECT_TRUE(notices.empty());
}

// A window that hangs, when asked to close or already while the group runs,
// holds the exit up for its close limit at most: the exit neither moves nor
// shows it in a way that waits for it, B is closed and the bar ends while A
// still hangs.
TEST_F(BarForm, ExitGoesOnPastAWindowThatHangs) {
    const struct {
        const char* when;
        const char* optionsA;
        bool hangsFirst; // stops answering before the exit
    } cases[] = {
        {"when asked to close", "--hang-on-close=12000", false},
        {"while running", "--hang-after=1500,12000", true},
    };
    const auto answers = [](HWND w) {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer) != 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        MakeBar(token + "A", token + "B", "", c.optionsA);
        ASSERT_TRUE(bar->StartUp());
        bar->ApplyStartShowCommand();
        const HWND a = ToHwnd(shared.WinSet.SlotA.Handle), b = ToHwnd(shared.WinSet.SlotB.Handle);
        ASSERT_TRUE(a && b);
        if (c.hangsFirst) {
            ASSERT_TRUE(Pump([&] { return !answers(a); }));
        }
        const ULONGLONG start = GetTickCount64();
        bar->ExitCommand();
        std::printf("[ measured ] the exit past a window that hangs %s took %llu ms\n", c.when,
                    GetTickCount64() - start);
        EXPECT_FALSE(bar->Handle());
        EXPECT_FALSE(answers(a)) << "the exit did not wait for A to answer again";
        EXPECT_TRUE(Pump([&] { return !IsWindow(b); }));
        CloseAll(token);
        EXPECT_TRUE(Pump([&] { return !IsWindow(a); }, 15000)) << "A closes once it answers";
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        bar.reset();
    }
}

// The menu as built from the tables, read back and chosen from.
TEST_F(BarForm, LauncherMenuFromTheTables) {
    const std::string log = dir.File("entry.log");
    StartBar("[Pop0]\r\nAppMode0=0\r\nAppName0=電卓\r\nAppPath0=calc.exe\r\nAppMode2=1\r\nAppName2="
             "Tools\r\n"
             "[Pop3]\r\nAppName0=zero\r\nAppName3=three\r\nAppPath3=" +
             Helper() + " --log=" + log + " --hidden " + token + "E\r\n");
    const auto& items = bar->launcherMenu.Items();
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items[0].caption, "電卓");
    EXPECT_TRUE(items[0].visible);
    EXPECT_EQ(items[0].id, 1u);
    EXPECT_FALSE(items[4].visible); // the direct item of main entry 3
    EXPECT_TRUE(items[5].visible);  // its sub-menu title
    EXPECT_EQ(items[5].caption, "Tools");
    std::vector<int> shownTags;
    for (const auto& sub : items[5].items)
        if (sub.visible)
            shownTags.push_back(sub.tag);
    EXPECT_EQ(shownTags, (std::vector<int>{25, 28}));
    EXPECT_TRUE(bar->launcherMenu.Select(28));
    EXPECT_TRUE(Pump([&] { return !ReadAll(log).empty(); }));
    EXPECT_FALSE(bar->launcherMenu.Select(26)); // hidden: nothing to choose
    CloseAll(token + "E");
}

// The tray icon: the left button opens the system menu once its click has
// settled, the right one the launcher menu; a double-click minimises the group,
// another restores it.
TEST_F(BarForm, TrayIconButtons) {
    StartBar();
    ASSERT_TRUE(bar->tray.icon);
    ASSERT_TRUE(bar->tray.icon->InTray());
    std::vector<forms::TPopupMenu*> opened;
    bar->tray.icon->menuPopup = [&](forms::TPopupMenu& menu, POINT) { opened.push_back(&menu); };
    HWND callback = FindWindowExA(bar->Handle(), nullptr, "TrayIconCallback", nullptr);
    ASSERT_NE(callback, nullptr);
    const auto id = static_cast<WPARAM>(bar->tray.icon->Id());
    const auto mouse = [&](UINT message) {
        SendMessageA(callback, TTrayCallbackWindow::CallbackMessage, id, message);
    };
    mouse(WM_RBUTTONDOWN);
    mouse(WM_LBUTTONDOWN);
    mouse(WM_LBUTTONUP);
    EXPECT_TRUE(Pump([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened, (std::vector<forms::TPopupMenu*>{&bar->launcherMenu, &bar->systemMenu}));
    mouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(shared.WinSet.GroupState, TGroupState::Minimized);
    EXPECT_FALSE(IsWindowVisible(app.Handle())); // in the tray alone
    mouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(shared.WinSet.GroupState, TGroupState::Normal);
    EXPECT_TRUE(IsWindowVisible(bar->Handle()));
    EXPECT_TRUE(IsWindowVisible(ToHwnd(shared.WinSet.SlotB.Handle)));
}

// Quick minimise and restore from the tray: a restore that arrives while the
// group is being hidden wins, and the window-state items follow the state the
// group is in, maximised included.
TEST_F(BarForm, TrayRestoreDuringTheHideAndTheStateItems) {
    StartBar();
    HWND callback = FindWindowExA(bar->Handle(), nullptr, "TrayIconCallback", nullptr);
    ASSERT_NE(callback, nullptr);
    const auto id = static_cast<WPARAM>(bar->tray.icon->Id());
    const TWinSet& set = shared.WinSet;
    for (int round = 0; round < 4; ++round) {
        // The restore waits in the queue; the hide's pauses handle it.
        PostMessageA(callback, TTrayCallbackWindow::CallbackMessage, id, WM_LBUTTONDBLCLK);
        SendMessageA(callback, TTrayCallbackWindow::CallbackMessage, id, WM_LBUTTONDBLCLK);
        // The hide is over (while it lasts the phase says so) and A and B have
        // taken every show and hide it sent them.
        EXPECT_TRUE(Pump([&] {
            return bar->Life().Phase() == TLifePhase::Running &&
                   HandledWhatWasSent(ToHwnd(set.SlotA.Handle)) &&
                   HandledWhatWasSent(ToHwnd(set.SlotB.Handle));
        })) << round;
        EXPECT_EQ(set.GroupState, TGroupState::Normal) << round;
        EXPECT_TRUE(IsWindowVisible(bar->Handle())) << round;
        EXPECT_TRUE(IsWindowVisible(ToHwnd(set.SlotA.Handle))) << round;
        EXPECT_TRUE(IsWindowVisible(ToHwnd(set.SlotB.Handle))) << round;
    }

    namespace ids = wingbar_ids;
    const auto items = [&] {
        return std::string(bar->systemMenu.Find(ids::RestoreItem)->enabled ? "R" : "-") +
               (bar->systemMenu.Find(ids::MaximizeItem)->enabled ? "X" : "-") +
               (bar->systemMenu.Find(ids::MinimizeItem)->enabled ? "N" : "-");
    };
    bar->MaximizeGroup();
    EXPECT_EQ(items(), "R-N");
    SendMessageA(callback, TTrayCallbackWindow::CallbackMessage, id, WM_LBUTTONDBLCLK);
    EXPECT_EQ(set.GroupState, TGroupState::Minimized);
    EXPECT_EQ(items(), "RX-");
    SendMessageA(callback, TTrayCallbackWindow::CallbackMessage, id, WM_LBUTTONDBLCLK);
    EXPECT_EQ(set.GroupState, TGroupState::Maximized);
    EXPECT_EQ(items(), "R-N");
}

// What the test does while the customise dialog runs its own message loop.
struct TCustomiseVisit {
    std::string newName;
    HWND bar = nullptr;
    RECT dialogAt{};
    bool barEnabled = true;
    bool found = false;
};
TCustomiseVisit* customiseVisit = nullptr;

BOOL CALLBACK FindById(HWND w, LPARAM lp) {
    auto* want = reinterpret_cast<std::pair<int, HWND>*>(lp);
    if (GetDlgCtrlID(w) != want->first)
        return TRUE;
    want->second = w;
    return FALSE;
}

HWND ChildById(HWND form, int id) {
    std::pair<int, HWND> want{id, nullptr};
    EnumChildWindows(form, FindById, reinterpret_cast<LPARAM>(&want));
    return want.second;
}

void CALLBACK VisitCustomiseDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    TCustomiseVisit& visit = *customiseVisit;
    HWND dialog = FindWindowA("FormsForm", "Wingbarｶｽﾀﾏｲｽﾞ");
    if (!dialog)
        return;
    visit.found = true;
    GetWindowRect(dialog, &visit.dialogAt);
    visit.barEnabled = IsWindowEnabled(visit.bar) != 0;
    HWND name = ChildById(dialog, customise_ids::MainNameCombo);
    SetWindowTextA(name, visit.newName.c_str());
    for (int id : {int(customise_ids::MainRegisterButton), int(customise_ids::OkButton)}) {
        HWND button = ChildById(dialog, id);
        PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
}

// The settings button opens the customise dialog beside the bar, with the bar
// disabled; after OK the settings are saved and the launcher menu is built again
// from the tables the dialog changed.
TEST_F(BarForm, SettingsButtonOpensTheCustomiseDialogAndOkRebuildsTheLauncherMenu) {
    StartBar();
    TCustomiseVisit visit;
    visit.newName = "New" + token.substr(0, 8);
    visit.bar = bar->Handle();
    customiseVisit = &visit;
    SetTimer(nullptr, 0, 0, VisitCustomiseDialog);
    SendMessageA(bar->Handle(), WM_COMMAND, MAKEWPARAM(wingbar_ids::SettingsButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar->settingsButton.Handle()));
    customiseVisit = nullptr;
    ASSERT_TRUE(visit.found);
    const RECT barAt = bar->Bounds();
    EXPECT_EQ(visit.dialogAt.left, barAt.left + 80);
    EXPECT_EQ(visit.dialogAt.top, barAt.top);
    EXPECT_FALSE(visit.barEnabled);
    EXPECT_TRUE(IsWindowEnabled(bar->Handle()));
    EXPECT_EQ(shared.AppName[0][0].Str(), visit.newName);
    EXPECT_EQ(bar->launcherMenu.Items()[0].caption, visit.newName);
    char saved[64] = {};
    GetPrivateProfileStringA("Pop0", "AppName0", "", saved, sizeof saved,
                             dir.File("Wingbar.INI").c_str());
    EXPECT_EQ(std::string(saved), visit.newName);
}

// --- ways out of a wait

// Runs action once, ms milliseconds from now, from this thread's message loop
// (whichever loop is running then: a wait's, a dialog's).
std::map<UINT_PTR, std::function<void()>> scheduled;
void CALLBACK RunScheduled(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    auto action = std::move(scheduled[timer]);
    scheduled.erase(timer);
    action();
}
void After(UINT ms, std::function<void()> action) {
    scheduled[SetTimer(nullptr, 0, ms, RunScheduled)] = std::move(action);
}
void CancelScheduled() {
    for (const auto& entry : scheduled)
        KillTimer(nullptr, entry.first);
    scheduled.clear();
}

// Runs action once, at the first check (every 10 ms, from whichever message
// loop runs) at which ready holds.
void When(std::function<bool()> ready, std::function<void()> action) {
    After(10, [ready = std::move(ready), action = std::move(action)]() mutable {
        if (ready())
            action();
        else
            When(std::move(ready), std::move(action));
    });
}

// The taskbar's close: WM_CLOSE to the window that carries the taskbar button.
// During the start-up wait it ends the wait at once; window B's program is
// never started, and the close sequence runs once, before the start-up
// returns: settings saved, the bar gone, the program ending.
TEST_F(BarForm, TaskbarCloseDuringTheStartUpWaitEndsItAndClosesOnce) {
    MakeBar(token + "never", token + "B");
    const std::string before = ReadAll(dir.File("Wingbar.INI"));
    bool shownWhileWaiting = false;
    When([&] { return bar->Life().Phase() == TLifePhase::AwaitingA; },
         [&] {
             shownWhileWaiting = IsWindowVisible(bar->Handle()) != 0;
             PostMessageA(app.Handle(), WM_CLOSE, 0, 0);
         });
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(bar->StartUp());
    EXPECT_LT(GetTickCount64() - start, 5000u);
    EXPECT_TRUE(shownWhileWaiting) << "the bar is shown while it waits";
    EXPECT_EQ(shared.WinSet.SlotA.Handle, 0u);
    EXPECT_EQ(bar->Handle(), nullptr);
    bar->ExitCommand(); // as the program's entry does after a start-up that ended
    EXPECT_NE(ReadAll(dir.File("Wingbar.INI")), before) << "the settings are saved";
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    bar->ExitCommand(); // a second request finds nothing more to do
    EXPECT_EQ(system.AskedSince(0, token + "B"), 0u)
        << "B's program is not started after the close";
    EXPECT_TRUE(EndStartedSince(0)); // A's, its window shown yet or not
}

// Settings that cannot be written are told once, though the close runs again
// when the bar's window goes.
TEST_F(BarForm, ASaveThatFailsAtExitIsToldOnce) {
    StartBar();
    std::vector<std::wstring> errors;
    bar->showError = [&](const std::wstring& text) { errors.push_back(text); };
    const std::string ini = dir.File("Wingbar.INI");
    ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
    bar->ExitCommand();
    EXPECT_EQ(bar->Handle(), nullptr);
    SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(WideOf(ini)), std::wstring::npos);
}

// The same close while the customise dialog waits for a relaunched window A:
// the wait and the dialog end, then the bar closes.
TEST_F(BarForm, TaskbarCloseDuringTheDialogsWaitEndsItAndClosesTheBar) {
    StartBar();
    shared.AKey = codepage::Utf16FromAnsi(token + "never");
    shared.BKey = codepage::Utf16FromAnsi(token + "never");
    const auto findDialog = [] { return FindWindowA("FormsForm", "Wingbarｶｽﾀﾏｲｽﾞ"); };
    bool closedInTheWait = false;
    When([&] { return findDialog() != nullptr; },
         [&] {
             const HWND dialog = findDialog();
             SendMessageA(ChildById(dialog, customise_ids::AUserProgram2Radio), BM_CLICK, 0, 0);
             HWND ok = ChildById(dialog, customise_ids::OkButton);
             PostMessageA(GetParent(ok), WM_COMMAND,
                          MAKEWPARAM(customise_ids::OkButton, BN_CLICKED),
                          reinterpret_cast<LPARAM>(ok));
             // Once the dialog waits for the new window A and says so.
             When(
                 [&, dialog] {
                     char text[64] = {};
                     GetWindowTextA(ChildById(dialog, customise_ids::WaitLabel), text, sizeof text);
                     return shared.WinSet.RunPhase == TRunPhase::Awaiting && text[0] != '\0';
                 },
                 [&] {
                     closedInTheWait = true;
                     PostMessageA(app.Handle(), WM_CLOSE, 0, 0);
                 });
         });
    const ULONGLONG start = GetTickCount64();
    SendMessageA(bar->Handle(), WM_COMMAND, MAKEWPARAM(wingbar_ids::SettingsButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar->settingsButton.Handle()));
    EXPECT_TRUE(closedInTheWait) << "the dialog waits";
    EXPECT_LT(GetTickCount64() - start, 8000u);
    EXPECT_EQ(findDialog(), nullptr);
    EXPECT_EQ(bar->Handle(), nullptr) << "the bar ran its close sequence";
    EXPECT_EQ(shared.WinSet.RunPhase, TRunPhase::Idle);
    EXPECT_TRUE(EndStartedSince(0)); // the relaunched A's, its window shown yet or not
}

// A window that never comes: after the wait's limit the user is told which
// window, its command and its keyword, and the group starts with what it has.
TEST_F(BarForm, AWaitThatFindsNothingSaysSoAndGoesOn) {
    MakeBar(token + "never", token + "B");
    std::vector<std::string> notices;
    bar->showNotice = [&](const std::string& text) { notices.push_back(text); };
    bar->waitOptions.LimitMs = 1500;
    ASSERT_TRUE(bar->StartUp());
    ASSERT_EQ(notices.size(), 1u);
    for (const std::string& part :
         {std::string("窓Ａ"), Helper() + " " + token + "A", token + "never"})
        EXPECT_NE(notices[0].find(part), std::string::npos) << part;
    EXPECT_EQ(shared.WinSet.SlotA.Handle, 0u);
    EXPECT_NE(shared.WinSet.SlotB.Handle, 0u);
    EXPECT_EQ(shared.WinSet.RunPhase, TRunPhase::Running);
    bar->ApplyStartShowCommand();
    EXPECT_TRUE(IsWindowVisible(bar->Handle()));
}

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

// What the test finds while the customise dialog's loop runs, right after
// "ｼｽﾃﾑ類似" was pressed and before anything was drawn.
struct TSystemHeightVisit {
    TBarForm* bar = nullptr;
    bool found = false;
    int clientHeight = 0;
    RECT image{}, mode{};             // the controls' places in the bar
    RECT imageUpdate{}, modeUpdate{}; // what of them is to be drawn again
};
TSystemHeightVisit* systemHeightVisit = nullptr;

void CALLBACK PressSystemLikeHeight(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    TSystemHeightVisit& visit = *systemHeightVisit;
    HWND dialog = FindWindowA("FormsForm", "Wingbarｶｽﾀﾏｲｽﾞ");
    if (!dialog)
        return;
    visit.found = true;
    HWND button = ChildById(dialog, customise_ids::SystemHeightButton);
    SendMessageA(GetParent(button), WM_COMMAND,
                 MAKEWPARAM(customise_ids::SystemHeightButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    TBarForm& bar = *visit.bar;
    visit.clientHeight = bar.ClientHeight();
    visit.image = bar.systemMenuImage.Bounds();
    visit.mode = bar.modeLabel.Bounds();
    GetUpdateRect(bar.systemMenuImage.Handle(), &visit.imageUpdate, FALSE);
    GetUpdateRect(bar.modeLabel.Handle(), &visit.modeUpdate, FALSE);
    HWND cancel = ChildById(dialog, customise_ids::CancelButton);
    PostMessageA(GetParent(cancel), WM_COMMAND, MAKEWPARAM(customise_ids::CancelButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(cancel));
}

// "ｼｽﾃﾑ類似" gives the bar the caption bar's height at once: the controls are laid
// out for the new client height and drawn again whole (a picture drawn for the
// old size would otherwise stay, cut off, until a restart).
TEST_F(BarForm, SystemLikeHeightLaysTheControlsOutAgainAtOnce) {
    StartBar(); // 26 high: more than the system-like height
    RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int heightBefore = bar->ClientHeight();
    TSystemHeightVisit visit;
    visit.bar = bar.get();
    systemHeightVisit = &visit;
    SetTimer(nullptr, 0, 0, PressSystemLikeHeight);
    SendMessageA(bar->Handle(), WM_COMMAND, MAKEWPARAM(wingbar_ids::SettingsButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar->settingsButton.Handle()));
    systemHeightVisit = nullptr;
    ASSERT_TRUE(visit.found);
    const int h = visit.clientHeight;
    ASSERT_NE(h, heightBefore) << "the system-like height must differ from the stored one";
    EXPECT_TRUE(Same(visit.image, RECT{0, 0, h, h}));
    EXPECT_TRUE(Same(visit.mode, RECT{6 * h, 0, 7 * h, h}));
    const RECT whole{0, 0, h, h};
    EXPECT_TRUE(Same(visit.imageUpdate, whole));
    EXPECT_TRUE(Same(visit.modeUpdate, whole));
}

// A change of resolution while running (the bar moved to another monitor, or
// the scale was changed), sent as the system sends it: the bar takes the
// suggested rectangle, its controls and fonts are made for the new resolution
// and the group grows with it, laid out again flush under the bar; and back.
TEST_F(BarForm, ResolutionChangeLaysTheBarAndTheGroupOutAgain) {
    StartBar(); // the bar 60,40 to 660 wide, 26 high; the group down to 600
    struct Row {
        int dpi;
        RECT suggested;
        int modeFontPx, groupRight, groupBottom;
    } rows[] = {
        {144, {60, 40, 960, 79}, 24, 960, 880},
        {96, {60, 40, 660, 66}, 16, 660, 600},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dpi);
        RECT suggested = r.suggested;
        SendMessageA(bar->Handle(), WM_DPICHANGED, MAKEWPARAM(r.dpi, r.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(bar->Dpi(), r.dpi);
        const RECT at = bar->Bounds();
        EXPECT_TRUE(Same(at, r.suggested));
        const int h = bar->ClientHeight(), w = bar->ClientWidth();
        const RECT settings = bar->settingsButton.Bounds(), exit = bar->exitButton.Bounds();
        EXPECT_TRUE(Same(settings, RECT{h, 0, 5 * h, h}));
        EXPECT_EQ(exit.right, w - h - h / 8 + h - 1);
        EXPECT_EQ(bar->modeLabel.Font().Height(), r.modeFontPx);
        EXPECT_EQ(bar->settingsButton.Font().Height(), (h * 3) / 5);
        EXPECT_EQ(shared.WinSet.GroupRight, r.groupRight);
        EXPECT_EQ(shared.WinSet.GroupBottom, r.groupBottom);
        RECT a{}, b{};
        GetWindowRect(ToHwnd(shared.WinSet.SlotA.Handle), &a);
        GetWindowRect(ToHwnd(shared.WinSet.SlotB.Handle), &b);
        EXPECT_TRUE(Same(a, RECT{60, r.suggested.bottom, r.groupRight, a.bottom}));
        EXPECT_EQ(b.top, a.bottom);
        EXPECT_TRUE(Same(b, RECT{60, a.bottom, r.groupRight, r.groupBottom}));
        std::printf("[ measured ] %d dpi: bar %ld,%ld-%ld,%ld client %dx%d, mode font %d px, "
                    "settings font %d px, A %ld,%ld-%ld,%ld, B %ld,%ld-%ld,%ld\n",
                    r.dpi, at.left, at.top, at.right, at.bottom, w, h,
                    bar->modeLabel.Font().Height(), bar->settingsButton.Font().Height(), a.left,
                    a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
    }
}

// --- the life's phases under the real bar

// A close request in any step of the start-up (A's wait, the pause between A
// and B, the notice that a window was not found, B's wait) ends the program:
// the settings saved, the bar gone, before the start-up returns; a later
// close request finds nothing to do.
TEST_F(BarForm, ACloseInEveryStepOfTheStartUpEndsTheProgram) {
    const struct {
        const char* step;
        std::string keyA, optionsB;
        bool closeInNotice;
    } cases[] = {
        {"A's wait", "never", "", false},
        {"the pause", "A", "--delay=3000", false},
        {"the notice", "never", "", true},
        {"B's wait", "A", "--delay=3000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const std::size_t startsBefore = system.starts.size();
        MakeBar(token + c.keyA, token + "B", "", "", c.optionsB);
        const std::string before = ReadAll(dir.File("Wingbar.INI"));
        bar->waitOptions.LimitMs = 1500;
        const TWinSet& set = shared.WinSet;
        const std::string step = c.step;
        // The taskbar's close, and how many programs were asked for by then.
        std::size_t startsAtClose = SIZE_MAX;
        const auto close = [&] {
            startsAtClose = system.starts.size();
            PostMessageA(app.Handle(), WM_CLOSE, 0, 0);
        };
        std::vector<std::string> notices;
        bar->showNotice = [&](const std::string& text) {
            notices.push_back(text);
            if (c.closeInNotice) { // the close while the notice is open
                close();
                // As a message box does: messages handled until the close
                // asks the notice to end.
                Pump([&] { return bar->Life().ClosePending(); });
            }
        };
        const auto phaseIs = [&](TLifePhase phase) {
            return [&, phase] { return bar->Life().Phase() == phase; };
        };
        if (step == "A's wait")
            When(phaseIs(TLifePhase::AwaitingA), close);
        if (step == "the pause")
            When(phaseIs(TLifePhase::PauseAB), close);
        if (step == "B's wait")
            When(phaseIs(TLifePhase::AwaitingB), close);
        EXPECT_FALSE(bar->StartUp());
        ASSERT_NE(startsAtClose, SIZE_MAX) << "the close came in the step";
        EXPECT_EQ(bar->Handle(), nullptr) << "the close sequence ran";
        EXPECT_EQ(bar->Life().Phase(), TLifePhase::Ended);
        EXPECT_NE(ReadAll(dir.File("Wingbar.INI")), before) << "the settings are saved";
        EXPECT_EQ(notices.size(), c.closeInNotice ? 1u : 0u);
        const HWND boundA = ToHwnd(set.SlotA.Handle);
        bar->ExitCommand(); // as the program's entry does: nothing more to do
        if (boundA) {
            EXPECT_TRUE(Pump([&] { return !IsWindow(boundA); })) << "A was asked to close";
        }
        EXPECT_EQ(system.AskedSince(startsAtClose, token + "B"), 0u)
            << "B's program is not started after the close";
        EXPECT_TRUE(EndStartedSince(startsBefore));
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        bar.reset();
    }
}

// While window B is awaited the bar is shown, but a swap is refused (greyed):
// it would move the slot the wait binds into. B's own window is bound, and A
// and B keep their programs. A drop meanwhile opens its file but leaves the
// group shown, not marked minimised.
TEST_F(BarForm, SwapAndDropWhileAWindowIsAwaited) {
    MakeBar(token + "A", token + "B", "", "", "--delay=1500");
    const TWinSet& set = shared.WinSet;
    bool swapGreyed = false;
    const std::string file = dir.Write(token + "dropped.txt", "text\r\n");
    When([&] { return set.SlotA.Handle != 0 && bar->Life().Phase() == TLifePhase::AwaitingB; },
         [&] {
             swapGreyed = !IsWindowEnabled(bar->swapButton.Handle());
             SendMessageA(bar->Handle(), WM_COMMAND,
                          MAKEWPARAM(wingbar_ids::SwapButton, BN_CLICKED),
                          reinterpret_cast<LPARAM>(bar->swapButton.Handle()));
             bar->SwapWindows();
             SendMessageA(bar->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({file})),
                          0);
         });
    ASSERT_TRUE(bar->StartUp());
    EXPECT_TRUE(swapGreyed);
    char caption[128] = {};
    GetWindowTextA(ToHwnd(set.SlotB.Handle), caption, sizeof caption);
    EXPECT_EQ(std::string(caption), token + "B");
    GetWindowTextA(ToHwnd(set.SlotA.Handle), caption, sizeof caption);
    EXPECT_EQ(std::string(caption), token + "A");
    EXPECT_EQ(set.AppA, TWindowProgram::UserProgram1);
    EXPECT_EQ(set.AppB, TWindowProgram::UserProgram2);
    EXPECT_EQ(set.GroupState, TGroupState::Normal);
    EXPECT_TRUE(IsWindowVisible(bar->Handle()));
    EXPECT_TRUE(Pump([&] { return WindowShown(token + "dropped"); }));
    EXPECT_TRUE(IsWindowEnabled(bar->swapButton.Handle())) << "enabled again once running";
}

// The exit while a window is hidden (the group in the tray, B hidden by the
// window choice) or during the pauses of the hide: a window that refuses to
// close is left visible, never hidden after the bar has gone.
TEST_F(BarForm, NoWindowIsLeftHiddenByTheExit) {
    const struct {
        const char* when;
        std::function<void(TBarForm&)> exit;
    } cases[] = {
        {"in the tray",
         [](TBarForm& b) {
             b.HideGroup();
             b.ExitCommand();
         }},
        {"B hidden by the choice",
         [](TBarForm& b) {
             b.ShowOnlyA();
             b.ExitCommand();
         }},
        {"during the hide",
         [](TBarForm& b) {
             // The tray's 終了, waiting in the queue: the hide's first pause takes it.
             PostMessageA(b.Handle(), WM_COMMAND, wingbar_ids::ExitItem, 0);
             b.HideGroup();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        MakeBar(token + "A", token + "B", "", "--refuse-close", "--refuse-close");
        ASSERT_TRUE(bar->StartUp());
        bar->ApplyStartShowCommand();
        const HWND a = ToHwnd(shared.WinSet.SlotA.Handle), b = ToHwnd(shared.WinSet.SlotB.Handle);
        ASSERT_TRUE(a && b);
        c.exit(*bar);
        // The life has ended, so the hide takes no step more, and A and B
        // have taken every show and hide sent to them before.
        EXPECT_TRUE(Pump([&] {
            return bar->Life().Phase() == TLifePhase::Ended && HandledWhatWasSent(a) &&
                   HandledWhatWasSent(b);
        }));
        EXPECT_EQ(bar->Handle(), nullptr);
        EXPECT_TRUE(IsWindowVisible(a));
        EXPECT_TRUE(IsWindowVisible(b));
        CloseAll(token);
        EXPECT_TRUE(Pump([&] { return !IsWindow(a) && !IsWindow(b); }));
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        bar.reset();
    }
}

// While it waits at start-up the bar is laid out for its size (the exit
// button at its right end), says which window it waits for, and greys the
// commands that cannot run; once running the strip is clear again.
TEST_F(BarForm, TheBarSaysWhatItWaitsFor) {
    MakeBar(token + "A", token + "B", "", "--delay=1500");
    RECT exitAt{}, client{};
    std::string strip;
    bool exitEnabled = false, bothEnabled = true, settingsEnabled = true;
    When([&] { return bar->Life().Phase() == TLifePhase::AwaitingA; },
         [&] {
             GetWindowRect(bar->exitButton.Handle(), &exitAt);
             MapWindowPoints(nullptr, bar->Handle(), reinterpret_cast<POINT*>(&exitAt), 2);
             GetClientRect(bar->Handle(), &client);
             char text[64] = {};
             GetWindowTextA(bar->activeStrip.Handle(), text, sizeof text);
             strip = text;
             exitEnabled = IsWindowEnabled(bar->exitButton.Handle()) != 0;
             bothEnabled = IsWindowEnabled(bar->bothButton.Handle()) != 0;
             settingsEnabled = IsWindowEnabled(bar->settingsButton.Handle()) != 0;
         });
    ASSERT_TRUE(bar->StartUp());
    RECT exitRunning{};
    GetWindowRect(bar->exitButton.Handle(), &exitRunning);
    MapWindowPoints(nullptr, bar->Handle(), reinterpret_cast<POINT*>(&exitRunning), 2);
    EXPECT_TRUE(Same(exitAt, exitRunning)) << "the exit button where it stays, at the right end";
    EXPECT_GT(exitAt.right, client.right - 8);
    EXPECT_EQ(strip, "窓Ａを待っています…");
    EXPECT_TRUE(exitEnabled);
    EXPECT_FALSE(bothEnabled);
    EXPECT_FALSE(settingsEnabled);
    char text[64] = {};
    GetWindowTextA(bar->activeStrip.Handle(), text, sizeof text);
    EXPECT_EQ(std::string(text), "");
    EXPECT_TRUE(IsWindowEnabled(bar->bothButton.Handle()));
}

// A click on window A while the customise dialog is open buries the dialog;
// a click on the bar, which the dialog holds disabled, brings the group back
// to the front and the dialog above it.
TEST_F(BarForm, AClickOnTheDisabledBarBringsTheDialogBack) {
    StartBar();
    const HWND a = ToHwnd(shared.WinSet.SlotA.Handle);
    bool buried = false, backAbove = false, barAboveA = false;
    After(300, [&] {
        HWND dialog = FindWindowA("FormsForm", "Wingbarｶｽﾀﾏｲｽﾞ");
        ASSERT_NE(dialog, nullptr);
        // A comes to the front as a click on it brings it; Wine may restack
        // the windows of two programs once more after the call, so A is
        // brought up again until it stays above the dialog.
        auto raise = std::make_shared<std::function<void(int)>>();
        *raise = [&, dialog, raise](int tries) {
            SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetForegroundWindow(a);
            After(100, [&, dialog, raise, tries] {
                if (!IsAbove(a, dialog) && tries > 1)
                    (*raise)(tries - 1);
            });
        };
        (*raise)(20);
        After(2200, [&, dialog, raise] {
            *raise = [](int) {}; // no further raises
            buried = IsAbove(a, dialog);
            // What a click on the disabled bar's strip sends it.
            SendMessageA(bar->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(bar->Handle()),
                         MAKELPARAM(HTERROR, WM_LBUTTONDOWN));
            After(300, [&, dialog] {
                backAbove = IsAbove(dialog, a);
                barAboveA = IsAbove(bar->Handle(), a);
                PostMessageA(dialog, WM_CLOSE, 0, 0);
            });
        });
    });
    SendMessageA(bar->Handle(), WM_COMMAND, MAKEWPARAM(wingbar_ids::SettingsButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar->settingsButton.Handle()));
    EXPECT_TRUE(buried) << "A was brought over the dialog";
    EXPECT_TRUE(backAbove) << "the dialog is above A again";
    EXPECT_TRUE(barAboveA) << "and the group with it";
    EXPECT_EQ(bar->Life().Phase(), TLifePhase::Running);
}

// A change of resolution while maximised: the suggested rectangle is the
// maximised bar's, which must not become the place restored to; the normal
// place keeps its corner and grows with the resolution, and the exit's save
// holds it.
TEST_F(BarForm, ResolutionChangeWhileMaximisedKeepsTheNormalPlace) {
    StartBar(); // the bar 60,40 to 660 wide, 26 high; the group down to 600
    bar->MaximizeGroup();
    RECT suggested{0, 0, 1280, 39};
    SendMessageA(bar->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    const TWinSet& set = shared.WinSet;
    EXPECT_EQ((TRect{set.BarSlot.Left, set.BarSlot.Top, set.BarSlot.Right, set.BarSlot.Bottom}),
              (TRect{60, 40, 960, 79}));
    EXPECT_EQ(set.GroupRight, 960);
    EXPECT_EQ(set.GroupBottom, 880);
    const RECT maximised = bar->Bounds();
    EXPECT_EQ(maximised.top, 0) << "still maximised";
    bar->RestoreNormal();
    EXPECT_TRUE(Same(bar->Bounds(), RECT{60, 40, 960, 79}));
    RECT b{};
    GetWindowRect(ToHwnd(set.SlotB.Handle), &b);
    EXPECT_TRUE(Same(b, RECT{b.left, b.top, 960, 880}));
}

// A monitor gone while running leaves the group's place on none: the display
// change brings the group onto the monitor left, as a start there would, and
// it stays there at the next arrange.
TEST_F(BarForm, DisplayChangeBringsAGroupOnNoMonitorBack) {
    StartBar(); // the bar 60,40 to 660 wide, 26 high; the group down to 600
    TWinSet& set = shared.WinSet;
    // Where the group stood on a second monitor right of this one.
    const int shift = GetSystemMetrics(SM_CXVIRTUALSCREEN) + 500;
    for (TWinSlot* slot : {&set.BarSlot, &set.SlotA, &set.SlotB})
        slot->Left += shift, slot->Right += shift;
    set.GroupRight += shift;
    TPairEngine(system, shared).ArrangeWindows(set);
    ASSERT_FALSE(TPairEngine(system, shared).GroupOnAMonitor(set));
    SendMessageA(bar->Handle(), WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_TRUE(TPairEngine(system, shared).GroupOnAMonitor(set));
    RECT a{}, b{};
    GetWindowRect(ToHwnd(set.SlotA.Handle), &a);
    GetWindowRect(ToHwnd(set.SlotB.Handle), &b);
    const RECT at = bar->Bounds();
    EXPECT_LT(at.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(at.right - at.left, 600) << "its size kept where it fits";
    EXPECT_TRUE(Same(a, RECT{at.left, at.bottom, at.right, a.bottom}));
    EXPECT_TRUE(Same(b, RECT{at.left, a.bottom, at.right, 600}));
    bar->RestoreNormal();
    EXPECT_TRUE(Same(bar->Bounds(), at));
}

// Window A's program shows a splash window with the keyword first, bound as
// A, which goes only seconds after the start-up is over; its main window
// comes after that. While the launch's time lasts the bar binds the main
// window as A, without a wait of its own, and arranges it under the bar.
TEST_F(BarForm, ASplashWindowThatGoesAfterTheStartUpGivesWayToTheMainWindow) {
    MakeBar(token + "A", token + "B", "", "--splash=5000,500");
    ASSERT_TRUE(bar->StartUp());
    bar->ApplyStartShowCommand();
    const HWND splash = ToHwnd(shared.WinSet.SlotA.Handle);
    ASSERT_TRUE(IsWindow(splash)) << "the splash window still stands after the start-up";
    EXPECT_EQ(bar->Life().Phase(), TLifePhase::Running);
    HWND a = nullptr;
    ASSERT_TRUE(Pump(
        [&] {
            a = ToHwnd(shared.WinSet.SlotA.Handle);
            return a != nullptr && a != splash && IsWindowVisible(a);
        },
        30000))
        << "the main window is bound as A";
    EXPECT_FALSE(IsWindow(splash));
    const RECT at = bar->Bounds();
    RECT r{};
    ASSERT_TRUE(Pump([&] {
        GetWindowRect(a, &r);
        return Same(r, RECT{at.left, at.bottom, at.right, r.bottom});
    })) << "arranged under the bar";
    EXPECT_NE(shared.WinSet.SlotB.Handle, 0u);
}

} // namespace

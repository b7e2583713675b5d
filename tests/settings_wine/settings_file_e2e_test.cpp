// Both programs started while their settings file is held open by another
// program without sharing, or named as a device: the user is told once, at
// start, before anything else shows, and the file is never written over. The
// real Wingbar.exe and Peekpad.exe, from copies in the test's folder.
#include "bar/win/bar_ids.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace testing_util;

namespace {

struct TFind {
    DWORD pid;
    const char* className;
    HWND found;
};

BOOL CALLBACK FindOfProcess(HWND w, LPARAM lp) {
    auto* f = reinterpret_cast<TFind*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid == f->pid && lstrcmpA(cls, f->className) == 0 && IsWindowVisible(w)) {
        f->found = w;
        return FALSE;
    }
    return TRUE;
}

// A program run from a copy of it in the test's folder.
class TRun {
  public:
    TRun(const TTempDir& dir, const char* exe, const char* copyName) {
        exe_ = dir.File(copyName);
        CopyFileA(WinePath(exe).c_str(), exe_.c_str(), FALSE);
        folder_ = dir.Path();
    }
    ~TRun() {
        if (pi_.hProcess) {
            if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(pi_.hProcess, 1);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
    }
    bool Start(const std::string& args) {
        return StartProgramIn(folder_, "\"" + exe_ + "\"" + (args.empty() ? "" : " " + args), -1,
                              pi_);
    }
    HWND Find(const char* cls) const {
        TFind f{pi_.dwProcessId, cls, nullptr};
        EnumWindows(FindOfProcess, reinterpret_cast<LPARAM>(&f));
        return f.found;
    }
    // The message box the program shows, its text, and OK pressed; "<no box>"
    // when none comes.
    std::string TakeBox(DWORD timeoutMs = 10000) const {
        HWND box = nullptr;
        if (!WaitFor([&] { return (box = Find("#32770")) != nullptr; }, timeoutMs))
            return "<no box>";
        char text[2048] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !IsWindow(box); });
        return text;
    }
    bool Running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
    bool WaitExit(DWORD ms = 20000) const {
        return WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0;
    }

  private:
    std::string exe_, folder_;
    PROCESS_INFORMATION pi_{};
};

HANDLE HoldUnshared(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// What both programs tell when their settings file cannot be read at start.
std::string CannotReadNote(const std::string& ini) {
    return ini + " を読み込めません。\nこのﾌｧｲﾙを読めないときは"
                 "既定の設定で起動し、変更した設定だけを書き込みます。";
}

} // namespace

TEST(SettingsFileAtStart, PeekpadTellsOnceAndKeepsAFileHeldOpenByAnotherProgram) {
    TTempDir dir;
    const std::string users = "[Pos]\r\nLeft=150\r\nTop=160\r\n; a note of the user\r\n"
                              "[Edit]\r\nEditPath=C:\\My Tools\\ed.exe\r\n[Font]\r\n"
                              "Name=Courier New\r\nSize=12\r\n";
    const std::string ini = dir.Write("Peekpad.INI", users);
    TRun run(dir, PEEKPAD_EXE, "Peekpad.exe");
    HANDLE held = HoldUnshared(ini);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(run.Start(""));
    EXPECT_EQ(run.TakeBox(), CannotReadNote(ini));
    HWND form = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (form = run.Find("FormsForm")) != nullptr; }));
    EXPECT_EQ(run.Find("#32770"), nullptr); // told once
    CloseHandle(held);                      // free again before the end
    PostMessageA(form, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.WaitExit());
    EXPECT_EQ(ReadAll(ini), users);
}

TEST(SettingsFileAtStart, WingbarTellsOnceAndKeepsAFileHeldOpenByAnotherProgram) {
    TTempDir dir;
    const std::string users =
        "[Mode]\r\nSplit=30\r\n; a note of the user\r\n[WinApp]\r\nAppA=1\r\n"
        "AFile=C:\\My "
        "Tools\\ed.exe\r\nAKey=ed\r\n[Pop0]\r\nAppName0=ﾒﾓ帳\r\nAppPath0=notepad.exe\r\n";
    const std::string ini = dir.Write("sets.ini", users);
    TRun run(dir, WINGBAR_EXE, "Wingbar.exe");
    HANDLE held = HoldUnshared(ini);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(run.Start("\"" + ini + "\""));
    EXPECT_EQ(run.TakeBox(), CannotReadNote(ini));
    // The bar is shown once the settings are read: still held, they are the
    // defaults; the file is free again before the exit.
    HWND bar = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (bar = run.Find("FormsForm")) != nullptr; }, 20000));
    EXPECT_EQ(run.Find("#32770"), nullptr); // told once
    CloseHandle(held);
    PostMessageA(bar, WM_COMMAND, wingbar_ids::ExitItem, 0);
    ASSERT_TRUE(run.WaitExit(30000)) << run.TakeBox(1000);
    // What the run changed (the group's place, found by its windows) may be
    // written; every line of the user stays.
    const std::string after = ReadAll(ini);
    for (const char* line : {"Split=30\r\n", "; a note of the user\r\n", "AppA=1\r\n",
                             "AFile=C:\\My Tools\\ed.exe\r\n", "AKey=ed\r\n", "AppName0=ﾒﾓ帳\r\n",
                             "AppPath0=notepad.exe\r\n"})
        EXPECT_NE(after.find(line), std::string::npos) << line << " in\n" << after;
}

TEST(SettingsFileAtStart, WingbarRefusesADeviceNameAtOnce) {
    TTempDir dir;
    TRun run(dir, WINGBAR_EXE, "Wingbar.exe");
    ASSERT_TRUE(run.Start("COM1.ini"));
    const std::string text = run.TakeBox();
    EXPECT_NE(text.find("COM1.ini はﾌｧｲﾙではないため、設定ﾌｧｲﾙに使えません。"), std::string::npos)
        << text;
    EXPECT_TRUE(run.Running()); // it goes on, from its defaults
    HWND bar = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (bar = run.Find("FormsForm")) != nullptr; }, 20000));
    PostMessageA(bar, WM_COMMAND, wingbar_ids::ExitItem, 0);
    ASSERT_TRUE(run.WaitExit(30000));
}

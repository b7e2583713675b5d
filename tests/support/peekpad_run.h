#pragma once
// Peekpad.exe started from a test, from a copy of it in the test's folder, and
// driven from outside: its window found, buttons clicked, texts and rectangles
// read back. The test program defines PEEKPAD_EXE.
#include "tests/support/test_files.h"
#include "viewer/win/viewer_ids.h"

#include <string>
#include <vector>

namespace testing_util {

struct FindData {
    DWORD pid;
    const char* className;
    HWND found;
};

inline BOOL CALLBACK FindOfProcess(HWND w, LPARAM lp) {
    auto* d = reinterpret_cast<FindData*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid == d->pid && lstrcmpA(cls, d->className) == 0) {
        d->found = w;
        return FALSE;
    }
    return TRUE;
}

// A window's text as UTF-16. The length is not asked first: across processes
// the rich-text box of the ANSI kind reports its length in characters, too
// short for the double-byte text.
inline std::wstring WindowTextW(HWND w) {
    std::wstring s(4u << 20, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()),
                             SMTO_ABORTIFHUNG, 5000, &got))
        return L"<no answer>";
    s.resize(got);
    return s;
}

// A window's text, read as UTF-16 and given in the ANSI code page.
inline std::string WindowText(HWND w) {
    const std::wstring s = WindowTextW(w);
    std::string a(s.size() * 2 + 1, '\0');
    const int len = WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), a.data(),
                                        static_cast<int>(a.size()), nullptr, nullptr);
    a.resize(static_cast<std::size_t>(len > 0 ? len : 0));
    return a;
}

// One run of the program, from a copy of it in a folder of the test's own, so
// that its settings file is the test's.
class TPeekpadRun {
  public:
    explicit TPeekpadRun(const TTempDir& dir) : TPeekpadRun(dir, WideOf(dir.Path())) {}
    // The copy in folder (an existing folder of any name); the program still
    // starts in the test's folder.
    TPeekpadRun(const TTempDir& dir, const std::wstring& folder) : dir_(dir) {
        exe_ = folder + L"\\Peekpad.exe";
        CopyFileW(WideOf(WinePath(PEEKPAD_EXE)).c_str(), (L"\\\\?\\" + exe_).c_str(), FALSE);
        ini_ = folder + L"\\Peekpad.INI";
    }
    ~TPeekpadRun() {
        if (pi_.hProcess) {
            if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(pi_.hProcess, 1);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
    }
    const std::wstring& Ini() const { return ini_; }

    // Starts the program with arguments; waits until its window exists.
    bool Start(const std::string& args, int showCommand = -1) {
        return Start(WideOf(args), showCommand);
    }
    bool Start(const std::wstring& args, int showCommand = -1) {
        const std::wstring cl = L"\"" + exe_ + L"\"" + (args.empty() ? L"" : L" " + args);
        if (!StartProgramIn(dir_.Path(), cl, showCommand, pi_))
            return false;
        return WaitFor([&] { return Find("FormsForm") != nullptr; });
    }
    HWND Find(const char* cls) const {
        FindData d{pi_.dwProcessId, cls, nullptr};
        EnumWindows(FindOfProcess, reinterpret_cast<LPARAM>(&d));
        return d.found;
    }
    HWND Form() const { return Find("FormsForm"); }
    HWND App() const { return Find("FormsApplication"); }
    HWND Box() const { return GetDlgItem(Form(), peekpad_ids::TextView); }
    HWND Button(int id) const { return GetDlgItem(GetDlgItem(Form(), peekpad_ids::ButtonBar), id); }
    bool WaitShown() const {
        return WaitFor([&] { return Form() && IsWindowVisible(Form()); });
    }
    // The box's text with its paragraph breaks as "\n".
    std::string Text() const {
        std::string t = WindowText(Box()), out;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '\r') {
                out += '\n';
                if (i + 1 < t.size() && t[i + 1] == '\n')
                    ++i;
            } else {
                out += t[i];
            }
        }
        return out;
    }
    // The box's lines as UTF-16, whatever the code page holds.
    std::vector<std::wstring> LinesW() const {
        const std::wstring text = WindowTextW(Box());
        return SplitLines(std::wstring_view(text));
    }
    // Waits until the box shows these lines (a final paragraph break or not).
    bool WaitLines(const std::vector<std::string>& want) const {
        return WaitFor([&] { return Lines(Text()) == want; });
    }
    bool WaitLoaded() const {
        return WaitFor([&] { return GetPropA(Form(), PEEKPAD_LOADING_PROP) == nullptr; });
    }
    // Presses a button as a click would: its notification to the bar.
    void Click(int id) const {
        PostMessageA(GetDlgItem(Form(), peekpad_ids::ButtonBar), WM_COMMAND,
                     MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Button(id)));
    }
    void Menu(int id) const { PostMessageA(Form(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // The program's error box, its text, and OK pressed.
    std::string TakeErrorBox() const {
        HWND box = nullptr;
        if (!WaitFor([&] { return (box = Find("#32770")) != nullptr && IsWindowVisible(box); }))
            return "<no box>";
        char text[1024] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !IsWindow(box); });
        return text;
    }
    bool WaitExit() const { return WaitForSingleObject(pi_.hProcess, 10000) == WAIT_OBJECT_0; }
    // Close button; true when the program ended.
    bool CloseByButton() const {
        Click(peekpad_ids::CloseButton);
        return WaitExit();
    }
    RECT Rect() const {
        RECT r{};
        GetWindowRect(Form(), &r);
        return r;
    }

  private:
    const TTempDir& dir_;
    std::wstring exe_, ini_;
    PROCESS_INFORMATION pi_{};
};

} // namespace testing_util

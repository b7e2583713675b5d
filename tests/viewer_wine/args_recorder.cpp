// Stands in for the user's editor: writes the command line it was started with
// to a file named after itself with ".args" added, then ends.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char self[MAX_PATH * 2] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    lstrcatA(self, ".args");
    HANDLE h = CreateFileA(self, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    const char* cl = GetCommandLineA();
    DWORD n = 0;
    WriteFile(h, cl, static_cast<DWORD>(lstrlenA(cl)), &n, nullptr);
    CloseHandle(h);
    return 0;
}

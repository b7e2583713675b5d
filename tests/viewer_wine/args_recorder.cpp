// Stands in for the user's editor or a dropped program: writes the command line
// it was started with to a file named after itself with ".args" added, then
// ends. Its own name may be outside the code page and over MAX_PATH characters.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    if (self.rfind(L"\\\\?\\", 0) != 0)
        self = L"\\\\?\\" + self;
    HANDLE h = CreateFileW((self + L".args").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    const char* cl = GetCommandLineA();
    DWORD n = 0;
    WriteFile(h, cl, static_cast<DWORD>(lstrlenA(cl)), &n, nullptr);
    CloseHandle(h);
    return 0;
}

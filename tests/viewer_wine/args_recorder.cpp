// Stands in for the user's editor or a dropped program: writes the command line
// it was started with, as UTF-8, to a file named after itself with ".args"
// added, then ends. Its own name may be outside the code page and over MAX_PATH characters.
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
    const wchar_t* cl = GetCommandLineW();
    const int length = lstrlenW(cl);
    std::string utf8(static_cast<std::size_t>(
                         WideCharToMultiByte(CP_UTF8, 0, cl, length, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, cl, length, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                        nullptr);
    DWORD n = 0;
    WriteFile(h, utf8.data(), static_cast<DWORD>(utf8.size()), &n, nullptr);
    CloseHandle(h);
    return 0;
}

// A program that carries the programs' manifest: the system loads common
// controls 6 for it and makes it aware of each monitor's DPI.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// A function of a system library, looked up by name (null when it has none).
template <typename F> F Function(const char* library, const char* name) {
    FARPROC f = GetProcAddress(GetModuleHandleA(library), name);
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(f));
}

} // namespace

TEST(ProgramManifest, CommonControlsSix) {
    // Version 6 comes from its side-by-side assembly, not the system folder.
    InitCommonControls();
    char path[MAX_PATH] = "";
    GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, MAX_PATH);
    std::string lower = path;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
              std::string::npos)
        << path;
}

TEST(ProgramManifest, AwareOfEachMonitorsDpi) {
    // Looked up: the build targets systems older than these functions.
    const auto getContext =
        Function<HANDLE(WINAPI*)()>("user32.dll", "GetThreadDpiAwarenessContext");
    const auto getAwareness =
        Function<int(WINAPI*)(HANDLE)>("user32.dll", "GetAwarenessFromDpiAwarenessContext");
    ASSERT_NE(getContext, nullptr);
    ASSERT_NE(getAwareness, nullptr);
    EXPECT_EQ(getAwareness(getContext()), 2); // DPI_AWARENESS_PER_MONITOR_AWARE
}

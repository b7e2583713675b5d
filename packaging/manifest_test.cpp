// A program that carries the programs' manifest: the system's loader takes it
// and loads common controls 6. (Its DPI awareness cannot be told apart here:
// Wine reports every process as aware of each monitor's DPI, manifest or not.)
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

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

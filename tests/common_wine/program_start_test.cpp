// Where a bare program name is found on Windows: the system's places only.
#include "common/program_command.h"
#include "tests/support/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {
using testing_util::TTempDir;

std::string SystemFolder() {
    char dir[MAX_PATH] = {};
    GetSystemDirectoryA(dir, MAX_PATH);
    return dir;
}

std::string OwnFolder() {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path = self;
    return path.substr(0, path.rfind('\\'));
}

std::string Environment(const char* name) {
    char value[32767] = {};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return std::string(value, n < sizeof value ? n : 0);
}

const char* AppPathsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\wb_registered.exe";

} // namespace

TEST(ProgramPlaces, BareNamesComeFromTheSystemsPlacesOnly) {
    const TProgramPlaces places = SystemProgramPlaces();
    TTempDir current, onPath, registered;
    // Planted in the current folder and beside this program: never found.
    current.Write("wb_planted.exe", "");
    const std::string beside = OwnFolder() + "\\wb_planted.exe";
    ASSERT_TRUE(CopyFileA(current.File("wb_planted.exe").c_str(), beside.c_str(), FALSE));
    char oldCurrent[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, oldCurrent);
    SetCurrentDirectoryA(current.Path().c_str());
    // On PATH (an absolute folder) and registered under App Paths: found.
    const std::string pathTool = onPath.Write("wb_pathtool.exe", "");
    const std::string oldPath = Environment("PATH");
    SetEnvironmentVariableA("PATH", (oldPath + ";.;" + onPath.Path()).c_str());
    const std::string registeredTool = registered.Write("elsewhere.exe", "");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, AppPathsKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const std::string value = "\"" + registeredTool + "\"";
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);

    EXPECT_EQ(places.findBareName("wb_planted.exe"), "");
    EXPECT_EQ(places.findBareName("wb_planted"), "");
    EXPECT_EQ(places.findBareName("notepad.exe"), SystemFolder() + "\\notepad.exe");
    EXPECT_EQ(places.findBareName("notepad"), SystemFolder() + "\\notepad.exe");
    EXPECT_EQ(places.findBareName("wb_pathtool.exe"), pathTool);
    EXPECT_EQ(places.findBareName("wb_registered.exe"), registeredTool);
    EXPECT_EQ(places.findBareName("wb_missing.exe"), "");
    // A command with a folder is that file or nothing.
    EXPECT_EQ(ResolveCommand("Z:\\nowhere\\notepad.exe", places).Fault, TCommandFault::Missing);
    EXPECT_TRUE(places.isFolder(current.Path()));
    EXPECT_FALSE(places.isFile(current.Path()));

    RegDeleteKeyA(HKEY_CURRENT_USER, AppPathsKey);
    SetEnvironmentVariableA("PATH", oldPath.c_str());
    SetCurrentDirectoryA(oldCurrent);
    DeleteFileA(beside.c_str());
}

// The platform starts what resolved, and refuses a file it cannot start.
TEST(ProgramPlaces, StartReportsARefusal) {
    TTempDir dir;
    const std::string odd = dir.Write("no_program.wbunknown", "");
    const TProgramCall call = ResolveCommand(odd, SystemProgramPlaces());
    ASSERT_TRUE(call.Startable());
    EXPECT_FALSE(StartProgramCall(0, call, SW_HIDE));
}

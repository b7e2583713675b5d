// Where a bare program name is found on Windows: the system's places only.
#include "common/program_command.h"
#include "tests/support/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {
using testing_util::TTempDir;
using testing_util::Utf16Of;

// Callers append "\\" and a file name, which works because GetSystemDirectoryA gives the folder
// without a trailing backslash unless it is a drive root. The zeroed buffer makes a failed call
// come back as an empty string.
std::string SystemFolder() {
    char dir[MAX_PATH] = {};
    GetSystemDirectoryA(dir, MAX_PATH);
    return dir;
}

// A null module handle means the running executable, so this is the test program's folder, cut
// before the last backslash.
std::string OwnFolder() {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path = self;
    return path.substr(0, path.rfind('\\'));
}

// On success GetEnvironmentVariableA returns the length without the terminator, for a missing
// variable 0, and for a value that does not fit the size it needs. So n < sizeof value holds only
// when the buffer is usable, and a value too long is read as empty, like a missing one.
std::string Environment(const char* name) {
    char value[32767] = {};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return std::string(value, n < sizeof value ? n : 0);
}

// The key's last part is the bare name that gets looked up, while the file it points to has
// another name, so a hit can only come from the registration.
const char* AppPathsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\wb_registered.exe";

} // namespace

TEST(ProgramPlaces, BareNamesComeFromTheSystemsPlacesOnly) {
    // The places are made before the current folder, PATH and the registry change. The lookups
    // below therefore pass only if findBareName reads those at the time of the call.
    const TProgramPlaces places = SystemProgramPlaces({});
    // One folder for each source, so the path that comes back also tells which source supplied it.
    TTempDir current, onPath, registered;
    // Planted in the current folder and beside this program: never found.
    current.Write("wb_planted.exe", "");
    const std::string beside = OwnFolder() + "\\wb_planted.exe";
    // FALSE lets the copy replace one left by an earlier run.
    ASSERT_TRUE(CopyFileA(current.File("wb_planted.exe").c_str(), beside.c_str(), FALSE));
    char oldCurrent[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, oldCurrent);
    SetCurrentDirectoryA(current.Path().c_str());
    // On PATH (an absolute folder) and registered under App Paths: found.
    const std::string pathTool = onPath.Write("wb_pathtool.exe", "");
    const std::string oldPath = Environment("PATH");
    // A PATH folder whose name the code page cannot hold is searched too.
    const std::wstring wideFolder =
        testing_util::WideOf(onPath.Path()) + L"\\T\u00f6\u00f6ls \uD55C\uAE00";
    CreateDirectoryW(wideFolder.c_str(), nullptr);
    const std::wstring wideTool = wideFolder + L"\\wb_widetool.exe";
    // The file only has to exist. It is opened without sharing, so the handle is closed at once to
    // leave it free for the lookup and the deletion.
    CloseHandle(CreateFileW(wideTool.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    // The "." entry would lead to the current folder, where wb_planted.exe lies, so the lookups of
    // that name also check that a relative PATH entry is not followed. The wide call is needed to
    // keep the Hangul folder name intact.
    SetEnvironmentVariableW(L"PATH", (testing_util::WideOf(oldPath) + L";.;" +
                                      testing_util::WideOf(onPath.Path()) + L";" + wideFolder)
                                         .c_str());
    const std::string registeredTool = registered.Write("elsewhere.exe", "");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, AppPathsKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // The value is stored in quotes, while the lookup is expected to return the bare path. The
    // size passed below counts the terminating zero, as REG_SZ data should.
    const std::string value = "\"" + registeredTool + "\"";
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);

    EXPECT_EQ(places.findBareName(u"wb_planted.exe"), u"");
    // A name without an extension is tried too, since "notepad" below is found as notepad.exe.
    EXPECT_EQ(places.findBareName(u"wb_planted"), u"");
    EXPECT_EQ(places.findBareName(u"notepad.exe"), Utf16Of(SystemFolder() + "\\notepad.exe"));
    EXPECT_EQ(places.findBareName(u"notepad"), Utf16Of(SystemFolder() + "\\notepad.exe"));
    EXPECT_EQ(places.findBareName(u"wb_pathtool.exe"), Utf16Of(pathTool));
    EXPECT_EQ(places.findBareName(u"wb_registered.exe"), Utf16Of(registeredTool));
    // A wchar_t is one UTF-16 unit on Windows, so copying unit by unit converts the string.
    EXPECT_EQ(places.findBareName(u"wb_widetool"),
              std::u16string(wideTool.begin(), wideTool.end()));
    EXPECT_EQ(places.findBareName(u"wb_missing.exe"), u"");
    // A command with a folder is that file or nothing.
    EXPECT_EQ(ResolveCommand(u"Z:\\nowhere\\notepad.exe", places).Fault, TCommandFault::Missing);
    EXPECT_TRUE(places.isFolder(Utf16Of(current.Path())));
    // The folder exists, so a mere test for existence would wrongly pass as isFile.
    EXPECT_FALSE(places.isFile(Utf16Of(current.Path())));
    // RemoveDirectoryW takes only an empty folder, so the file goes first.
    DeleteFileW(wideTool.c_str());
    RemoveDirectoryW(wideFolder.c_str());

    // The registry key would outlast the process, and PATH and the current folder are shared by
    // the whole process, so all three are put back for later tests.
    RegDeleteKeyA(HKEY_CURRENT_USER, AppPathsKey);
    SetEnvironmentVariableA("PATH", oldPath.c_str());
    SetCurrentDirectoryA(oldCurrent);
    DeleteFileA(beside.c_str());
}

// The platform starts what resolved, and refuses a file it cannot start.
TEST(ProgramPlaces, StartReportsARefusal) {
    TTempDir dir;
    const std::string odd = dir.Write("no_program.wbunknown", "");
    const TProgramCall call = ResolveCommand(Utf16Of(odd), SystemProgramPlaces({}));
    // Resolving asks only whether the file exists. The refusal comes later, from the platform,
    // which has no program for this extension.
    ASSERT_TRUE(call.Startable());
    EXPECT_FALSE(StartProgramCall(0, call, SW_HIDE));
}

// A program with a relative folder is the settings folder's, never the current
// folder's copy, and starts from there; a settings folder beyond MAX_PATH finds
// it too.
TEST(ProgramPlaces, RelativeProgramIsTheSettingsFoldersNeverTheCurrentFolders) {
    TTempDir settings, current;
    const std::wstring recorder = testing_util::WideOf(testing_util::WinePath(ARGS_RECORDER_EXE));
    const std::wstring settingsFolder = testing_util::WideOf(settings.Path());
    const std::wstring currentFolder = testing_util::WideOf(current.Path());
    for (const std::wstring& folder : {settingsFolder, currentFolder}) {
        CreateDirectoryW((folder + L"\\tools").c_str(), nullptr);
        // Both folders get the same recorder, so only the ".args" file written beside a copy tells
        // which one ran.
        ASSERT_TRUE(CopyFileW(recorder.c_str(), (folder + L"\\tools\\wb_ed.exe").c_str(), FALSE));
    }
    // The destructor also runs when an ASSERT returns early. Being declared after the temporary
    // folders, backTo is destroyed before them, so the process has left the folder "current" by
    // the time that one is cleaned up; Windows does not remove a process's current folder.
    struct TBackTo {
        char folder[MAX_PATH] = {};
        TBackTo() { GetCurrentDirectoryA(MAX_PATH, folder); }
        ~TBackTo() { SetCurrentDirectoryA(folder); }
    } backTo;
    SetCurrentDirectoryA(current.Path().c_str());

    const std::u16string base(settingsFolder.begin(), settingsFolder.end());
    const std::wstring program = settingsFolder + L"\\tools\\wb_ed.exe";
    for (const char16_t* command : {u"tools\\wb_ed.exe -n", u".\\tools\\wb_ed.exe -n"}) {
        // The planted copy's record would say it ran.
        SCOPED_TRACE(command[0] == u'.' ? "from .\\" : "from tools\\");
        // The settings folder is passed with a trailing backslash here and without one in the deep
        // case below. Both must give a path with a single separator.
        const TProgramCall call = ResolveCommand(command, SystemProgramPlaces(base + u"\\"));
        ASSERT_TRUE(call.Startable());
        EXPECT_EQ(call.Program, std::u16string(program.begin(), program.end()));
        // Both rounds start the same program, so the record of the first is deleted, or it would
        // satisfy the wait in the second.
        DeleteFileW((program + L".args").c_str());
        ASSERT_TRUE(StartProgramCall(0, call, SW_HIDE));
        // The start does not wait for the program to finish, so the record is polled for. Only
        // after it appears does the empty record of the other copy mean anything.
        EXPECT_TRUE(testing_util::WaitFor(
            [&] { return !testing_util::ReadAll(program + L".args").empty(); }));
        EXPECT_TRUE(testing_util::ReadAll(currentFolder + L"\\tools\\wb_ed.exe.args").empty());
    }
    // Without a settings folder it is found nowhere.
    EXPECT_EQ(ResolveCommand(u"tools\\wb_ed.exe", SystemProgramPlaces({})).Fault,
              TCommandFault::Missing);

    // A settings folder beyond MAX_PATH.
    std::wstring deep = L"\\\\?\\" + settingsFolder;
    // Four names of 80 characters, each with a separator, add 324 to the path, beyond MAX_PATH
    // (260), while each name stays below the limit for a single one. CreateDirectoryW makes just
    // the last level, hence one call per step.
    for (int i = 0; i < 4; ++i) {
        deep += L"\\" + std::wstring(80, static_cast<wchar_t>(L'a' + i));
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    }
    ASSERT_TRUE(CreateDirectoryW((deep + L"\\tools").c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(recorder.c_str(), (deep + L"\\tools\\wb_ed.exe").c_str(), FALSE));
    // Drops the four characters of the "\\\\?\\" prefix, so the code under test gets a plain long
    // path. The test's own file calls keep the prefix, which lifts the length limit for them.
    const std::wstring deepFolder = deep.substr(4);
    ASSERT_GT(deepFolder.size(), static_cast<std::size_t>(MAX_PATH));
    const TProgramCall deepCall =
        ResolveCommand(u"tools\\wb_ed.exe",
                       SystemProgramPlaces(std::u16string(deepFolder.begin(), deepFolder.end())));
    ASSERT_TRUE(deepCall.Startable());
    const std::wstring deepProgram = deepFolder + L"\\tools\\wb_ed.exe";
    EXPECT_EQ(deepCall.Program, std::u16string(deepProgram.begin(), deepProgram.end()));
    ASSERT_TRUE(StartProgramCall(0, deepCall, SW_HIDE));
    EXPECT_TRUE(testing_util::WaitFor(
        [&] { return !testing_util::ReadAll(deep + L"\\tools\\wb_ed.exe.args").empty(); }));
}

// The file and folder picker on its own and through the dialog's browse buttons.
#include "common/wide_path.h"
#include "customise/win/customise_ids.h"
#include "forms/wide_paths.h"
#include "tests/customise_wine/customise_fixture.h"
#include "tests/support/outside_names.h"

namespace ids = customise_ids;

namespace {

// Leaves an empty file at the path, emptying one already there. The handle is opened with share
// mode 0, so until it is closed no one else can open or delete the file, TearDown included.
void MakeFile(const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(f);
}

using testing_util::Utf16Of;

// Gives each test a small known tree: Tools with the two files App.exe and Readme.txt, and Other
// with nothing in it. Both hang under folder, which is also made the current directory.
class PickerTest : public CustomiseFixture {
  protected:
    void SetUp() override {
        // The base fixture owns folder, so it is set up before any path is built from it.
        CustomiseFixture::SetUp();
        CreateDirectoryA((folder + "\\Tools").c_str(), nullptr);
        CreateDirectoryA((folder + "\\Other").c_str(), nullptr);
        MakeFile(folder + "\\Tools\\App.exe");
        MakeFile(folder + "\\Tools\\Readme.txt");
        // Tests compare against this: the current folder must stay here while a picker moves
        // about, and it is the fallback for a start folder that does not exist.
        SetCurrentDirectoryA(folder.c_str());
    }
    void TearDown() override {
        // Windows does not remove a directory that is some process's current one, so this process
        // steps back to folder before Tools and Other go.
        SetCurrentDirectoryA(folder.c_str());
        // RemoveDirectoryA takes empty directories only, hence files first. Results are not
        // checked, so a test may have removed Other itself.
        DeleteFileA((folder + "\\Tools\\App.exe").c_str());
        DeleteFileA((folder + "\\Tools\\Readme.txt").c_str());
        RemoveDirectoryA((folder + "\\Tools").c_str());
        RemoveDirectoryA((folder + "\\Other").c_str());
        CustomiseFixture::TearDown();
    }
    // The line of the folder list that opens name, or -1.
    static int FolderLine(forms::TDirectoryListBox& list, const std::u16string& name) {
        for (int i = 0; i < list.Count(); ++i) {
            std::u16string item = list.WideItem(i);
            // Takes off the leading spaces before comparing, so an item "  Tools" is found as
            // "Tools". An item of nothing but spaces becomes empty, because erase then gets npos
            // as its count.
            item.erase(0, item.find_first_not_of(u' '));
            if (item == name)
                return i;
        }
        return -1;
    }
    // Acts out a double-click on a line. LB_SETCURSEL notifies nobody, so the LBN_DBLCLK
    // notification is sent to the parent by hand, after the selection as with a real mouse.
    // Because it is sent and not posted, the folder has been dealt with when this returns.
    static void OpenFolderLine(forms::TDirectoryListBox& list, int line) {
        SendMessageA(list.Handle(), LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        SendMessageA(GetParent(list.Handle()), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(list.Handle()), LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list.Handle()));
    }
    // Looks the name up with the wide message, so that letters outside the code page arrive
    // intact; start index -1 searches from the first line. The second message carries only a
    // number, so its narrow form loses nothing. A name not in the list gives LB_ERR (-1), which
    // clears the selection.
    static void SelectFile(forms::TFileListBox& list, const std::u16string& name) {
        const LRESULT i = SendMessageW(list.Handle(), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(name.c_str()));
        SendMessageA(list.Handle(), LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
};

} // namespace

TEST_F(PickerTest, FolderModeOkReturnsTheShownFolderAndOpeningAFolderLeavesTheCurrentOneAlone) {
    TPickerForm first(app, TPickKind::Folder, Utf16Of(folder));
    EXPECT_EQ(first.Text(), "ﾌｧｲﾙ&ﾃﾞｨﾚｸﾄﾘ選択");
    EXPECT_EQ(first.ClientWidth(), 332);
    EXPECT_EQ(first.ClientHeight(), 267);
    EXPECT_EQ(first.folderList.Directory(), Utf16Of(folder));
    // The click is queued from onShown, so that the modal loop handles it once the form is up.
    first.onShown = [&] { PostClick(Control(first.Handle(), ids::OkButton)); };
    EXPECT_EQ(first.ShowModal(), IDOK);
    EXPECT_EQ(first.Result(), Utf16Of(folder));

    TPickerForm second(app, TPickKind::File, Utf16Of(folder));
    const int line = FolderLine(second.folderList, u"Tools");
    ASSERT_GE(line, 0);
    second.onShown = [&] {
        // Opening the folder finishes inside this call, before the cancel click is even queued.
        OpenFolderLine(second.folderList, line);
        PostClick(Control(second.Handle(), ids::CancelButton));
    };
    EXPECT_EQ(second.ShowModal(), IDCANCEL);
    EXPECT_EQ(second.folderList.Directory(), Utf16Of(folder + "\\Tools"));
    EXPECT_EQ(forms::CurrentFolder(), Utf16Of(folder));
    // Fatal on failure, because the next line reads item 0. The two files are those SetUp put into
    // Tools.
    ASSERT_EQ(second.fileList.Count(), 2);
    EXPECT_EQ(second.fileList.WideItem(0), u"App.exe");

    // A start folder that is gone: the current folder.
    TPickerForm third(app, TPickKind::File, Utf16Of(folder + "\\Gone"));
    EXPECT_EQ(third.folderList.Directory(), Utf16Of(folder));
}

TEST_F(PickerTest, AFolderThatIsGoneIsNotEnteredAndNothingElseChanges) {
    TPickerForm picker(app, TPickKind::File, Utf16Of(folder));
    const int line = FolderLine(picker.folderList, u"Other");
    ASSERT_GE(line, 0);
    // Removed only after the line was looked up, so the list still holds an entry for a folder
    // that no longer exists.
    ASSERT_TRUE(RemoveDirectoryA((folder + "\\Other").c_str()));
    OpenFolderLine(picker.folderList, line);
    EXPECT_EQ(picker.folderList.Directory(), Utf16Of(folder));
    EXPECT_EQ(FolderLine(picker.folderList, u"Other"), -1) << "the list shows what is there";
    EXPECT_GE(FolderLine(picker.folderList, u"Tools"), 0);
}

// Each name of the table as a folder and as a file in it: the folder list
// shows the folder and opens it, the file list shows the file, and OK returns
// the whole path, long or not, whatever the code page holds.
TEST_F(PickerTest, NamesOutsideTheCodePageAreListedAndChosenWhole) {
    testing_util::TTempDir dir;
    for (const testing_util::TOutsideName& name : testing_util::OutsideNames()) {
        SCOPED_TRACE(name.what);
        const std::wstring fileName = widepath::NamePart(std::wstring_view(name.relative));
        // The suffix keeps folder and file names apart: a name "ab" gives the file "ab folder\ab".
        const std::wstring folderRelative = name.relative + L" folder";
        const std::wstring file =
            testing_util::WriteOutside(dir, folderRelative + L"\\" + fileName, "x");
        const std::u16string wideFile(file.begin(), file.end());
        // FolderPart keeps the closing backslash, so it is cut off before the next level is taken.
        // For "C:\T\ab folder\ab" the target is "C:\T\ab folder\", the parent "C:\T\" and the
        // target name "ab folder".
        const std::u16string target = widepath::FolderPart(std::u16string_view(wideFile));
        const std::u16string parent =
            widepath::FolderPart(std::u16string_view(target).substr(0, target.size() - 1));
        const std::u16string targetName =
            widepath::NamePart(std::u16string_view(target).substr(0, target.size() - 1));

        TPickerForm folderPicker(app, TPickKind::Folder, parent);
        const int line = FolderLine(folderPicker.folderList, targetName);
        ASSERT_GE(line, 0);
        folderPicker.onShown = [&] {
            OpenFolderLine(folderPicker.folderList, line);
            PostClick(Control(folderPicker.Handle(), ids::OkButton));
        };
        EXPECT_EQ(folderPicker.ShowModal(), IDOK);
        // Result() comes without a closing backslash, target has one.
        EXPECT_EQ(folderPicker.Result() + u"\\", target);

        // Starts where the folder picker ended, so its answer is also proved usable as a start
        // folder.
        TPickerForm filePicker(app, TPickKind::File, folderPicker.Result());
        ASSERT_EQ(filePicker.fileList.Count(), 1);
        filePicker.onShown = [&] {
            SelectFile(filePicker.fileList, std::u16string(fileName.begin(), fileName.end()));
            PostClick(Control(filePicker.Handle(), ids::OkButton));
        };
        EXPECT_EQ(filePicker.ShowModal(), IDOK);
        EXPECT_EQ(filePicker.Result(), wideFile);
    }
}

TEST_F(PickerTest, BrowseButtonsFillTheWorkingCopiesAndTheirBoxes) {
    shared.AFile = u"C:\\Old\\App.exe -x";
    shared.Adir = u"C:\\Old";
    OpenDialog();
    int pickerRound = 0;
    dialog->onPickerShown = [&](TPickerForm& picker) {
        ++pickerRound;
        switch (pickerRound) {
        case 1: // file mode, no file selected: nothing changes
            EXPECT_EQ(picker.Kind(), TPickKind::File);
            break;
        case 2: // the file App.exe in the folder Tools
            OpenFolderLine(picker.folderList, FolderLine(picker.folderList, u"Tools"));
            SelectFile(picker.fileList, u"App.exe");
            break;
        case 3: // folder mode, untouched: where the last picker was left
            EXPECT_EQ(picker.Kind(), TPickKind::Folder);
            EXPECT_EQ(picker.folderList.Directory(), Utf16Of(folder + "\\Tools"));
            break;
        case 4: // cancelled: nothing changes
            PostClick(Control(picker.Handle(), ids::CancelButton));
            return;
        default:
            break;
        }
        PostClick(Control(picker.Handle(), ids::OkButton));
    };
    std::string afterEmptyPick, afterPick;
    // Each browse click is sent, so its picker has closed when the send returns.
    const int result = Run([&] {
        SendClick(Control(ids::UserProgram1BrowseButton));
        afterEmptyPick = TextOf(ids::UserProgram1CommandEdit) + "|" +
                         forms::AnsiFromWide(forms::WideFromUtf16(drafts.userProgram1Command));
        SendClick(Control(ids::UserProgram1BrowseButton));
        afterPick = TextOf(ids::UserProgram1CommandEdit);
        Type(ids::UserProgram1CommandEdit, afterPick + " -q");
        SendClick(Control(ids::StartFolderBBrowseButton));
        SendClick(Control(ids::StartFolderABrowseButton));
        PostClick(ids::OkButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(pickerRound, 4);
    EXPECT_EQ(afterEmptyPick, "App.exe -x|C:\\Old\\App.exe -x");
    EXPECT_EQ(afterPick, "App.exe");
    EXPECT_EQ(shared.AFile, testing_util::Utf16Of(folder + "\\Tools\\App.exe -q"));
    EXPECT_EQ(shared.Bdir, testing_util::Utf16Of(folder + "\\Tools"));
    EXPECT_EQ(shared.Adir, u"C:\\Old");
}

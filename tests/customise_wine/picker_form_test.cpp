// The file and folder picker on its own and through the dialog's browse buttons.
#include "customise/win/customise_ids.h"
#include "tests/customise_wine/customise_fixture.h"

namespace ids = customise_ids;

namespace {

void MakeFile(const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(f);
}

std::string CurrentFolder() {
    char buf[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof buf, buf);
    return buf;
}

class PickerTest : public CustomiseFixture {
  protected:
    void SetUp() override {
        CustomiseFixture::SetUp();
        CreateDirectoryA((folder + "\\Tools").c_str(), nullptr);
        CreateDirectoryA((folder + "\\Other").c_str(), nullptr);
        MakeFile(folder + "\\Tools\\App.exe");
        MakeFile(folder + "\\Tools\\Readme.txt");
        SetCurrentDirectoryA(folder.c_str());
    }
    void TearDown() override {
        SetCurrentDirectoryA(folder.c_str());
        DeleteFileA((folder + "\\Tools\\App.exe").c_str());
        DeleteFileA((folder + "\\Tools\\Readme.txt").c_str());
        RemoveDirectoryA((folder + "\\Tools").c_str());
        RemoveDirectoryA((folder + "\\Other").c_str());
        CustomiseFixture::TearDown();
    }
    // The line of the folder list that opens name, or -1.
    static int FolderLine(forms::TDirectoryListBox& list, const std::string& name) {
        for (int i = 0; i < list.Count(); ++i) {
            std::string item = list.Item(i);
            item.erase(0, item.find_first_not_of(' '));
            if (item == name)
                return i;
        }
        return -1;
    }
    static void OpenFolderLine(forms::TDirectoryListBox& list, int line) {
        SendMessageA(list.Handle(), LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        SendMessageA(GetParent(list.Handle()), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(list.Handle()), LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list.Handle()));
    }
    static void SelectFile(forms::TFileListBox& list, const std::string& name) {
        const LRESULT i = SendMessageA(list.Handle(), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(name.c_str()));
        SendMessageA(list.Handle(), LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
};

} // namespace

TEST_F(PickerTest, FolderModeOkReturnsTheCurrentFolderAndTheNextPickerOpensWhereThisOneWasLeft) {
    TPickerForm first(app, TPickKind::Folder);
    EXPECT_EQ(first.Text(), "ﾌｧｲﾙ&ﾃﾞｨﾚｸﾄﾘ選択");
    EXPECT_EQ(first.ClientWidth(), 332);
    EXPECT_EQ(first.ClientHeight(), 267);
    EXPECT_EQ(first.folderList.Directory(), folder);
    first.onShown = [&] { PostClick(Control(first.Handle(), ids::OkButton)); };
    EXPECT_EQ(first.ShowModal(), IDOK);
    EXPECT_EQ(first.Result(), folder);

    // Opening a folder makes it the process's current folder.
    TPickerForm second(app, TPickKind::File);
    const int line = FolderLine(second.folderList, "Tools");
    ASSERT_GE(line, 0);
    second.onShown = [&] {
        OpenFolderLine(second.folderList, line);
        PostClick(Control(second.Handle(), ids::CancelButton));
    };
    EXPECT_EQ(second.ShowModal(), IDCANCEL);
    EXPECT_EQ(CurrentFolder(), folder + "\\Tools");
    EXPECT_EQ(second.fileList.Count(), 2);

    TPickerForm third(app, TPickKind::File);
    EXPECT_EQ(third.folderList.Directory(), folder + "\\Tools");
    EXPECT_EQ(third.fileList.Item(0), "App.exe");
}

TEST_F(PickerTest, AFolderThatIsGoneIsNotEnteredAndNothingElseChanges) {
    TPickerForm picker(app, TPickKind::File);
    const int line = FolderLine(picker.folderList, "Other");
    ASSERT_GE(line, 0);
    ASSERT_TRUE(RemoveDirectoryA((folder + "\\Other").c_str()));
    OpenFolderLine(picker.folderList, line);
    EXPECT_EQ(picker.folderList.Directory(), folder);
    EXPECT_EQ(CurrentFolder(), folder);
    EXPECT_EQ(FolderLine(picker.folderList, "Other"), -1) << "the list shows what is there";
    EXPECT_GE(FolderLine(picker.folderList, "Tools"), 0);
}

TEST_F(PickerTest, BrowseButtonsFillTheWorkingCopiesAndTheirBoxes) {
    shared.AFile = "C:\\Old\\App.exe -x";
    shared.Adir = "C:\\Old";
    OpenDialog();
    int pickerRound = 0;
    dialog->onPickerShown = [&](TPickerForm& picker) {
        ++pickerRound;
        switch (pickerRound) {
        case 1: // file mode, no file selected: nothing changes
            EXPECT_EQ(picker.Kind(), TPickKind::File);
            break;
        case 2: // the file App.exe in the folder Tools
            OpenFolderLine(picker.folderList, FolderLine(picker.folderList, "Tools"));
            SelectFile(picker.fileList, "App.exe");
            break;
        case 3: // folder mode, untouched: the current folder
            EXPECT_EQ(picker.Kind(), TPickKind::Folder);
            EXPECT_EQ(picker.folderList.Directory(), folder + "\\Tools");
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
        afterEmptyPick =
            TextOf(ids::UserProgram1CommandEdit) + "|" + CustomiseDrafts().userProgram1Command;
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
    EXPECT_EQ(shared.AFile, folder + "\\Tools\\App.exe -q");
    EXPECT_EQ(shared.Bdir, folder + "\\Tools");
    EXPECT_EQ(shared.Adir, "C:\\Old");
}

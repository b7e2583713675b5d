#include "customise/win/picker_form.h"

#include "customise/win/customise_ids.h"
#include "customise/win/customise_page.h"

namespace ids = customise_ids;

TPickerForm::TPickerForm(forms::TApplication& app, TPickKind kind) : TModalForm(app), kind_(kind) {
    caption = "ﾌｧｲﾙ&ﾃﾞｨﾚｸﾄﾘ選択";
    font = forms::TFont("ＭＳ Ｐゴシック", forms::Scaled(12));
    SetDialogFrame(332, 267);
    if (!Create())
        return;
    const HWND f = Handle();
    driveCombo.Create(f, At(ids::DriveCombo, 8, 8, 154, 240));
    folderList.Create(f, At(ids::FolderList, 8, 36, 154, 223));
    fileList.Create(f, At(ids::FileList, 170, 8, 154, 215));
    okButton.Create(f, At(ids::OkButton, 170, 232, 74, 27, "OK"), true);
    cancelButton.Create(f, At(ids::CancelButton, 250, 232, 74, 27, "ｷｬﾝｾﾙ"));
    SetDefaultButton(okButton);
    SetCancelButton(cancelButton);
    fileList.mask = "*.*";

    folderList.onChange = [this] { ShowFolder(); };
    driveCombo.onSelect = [this] { ChooseDrive(); };
    okButton.onClick = [this] { Confirm(); };
    cancelButton.onClick = [this] { modalResult = IDCANCEL; };

    folderList.ShowCurrent();
    ShowFolder();
}

void TPickerForm::ShowFolder() {
    const std::string& folder = folderList.Directory();
    driveCombo.Refresh(folder.empty() ? '\0' : folder[0]);
    fileList.SetDirectory(folder);
}

void TPickerForm::ChooseDrive() {
    const char drive = driveCombo.Drive();
    if (!drive)
        return;
    // The drive's own current folder, as the system keeps one per drive.
    const std::string root = std::string(1, drive) + ":";
    char full[MAX_PATH * 2] = {};
    const DWORD n = GetFullPathNameA(root.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full || !folderList.SetDirectory(full))
        folderList.SetDirectory(root + "\\");
}

void TPickerForm::Confirm() {
    if (kind_ == TPickKind::Folder)
        result_ = folderList.Directory();
    else if (fileList.FileName().empty())
        result_.clear();
    else {
        std::string folder = folderList.Directory();
        if (!folder.empty() && folder.back() != '\\')
            folder += '\\';
        result_ = folder + fileList.FileName();
    }
    modalResult = IDOK;
}

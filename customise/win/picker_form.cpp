/*
 * Runs a modal chooser with three chained lists: choosing a drive sets the folder, and a changed
 * folder updates the drive box and the file list. OK stores the outcome in result_ before the form
 * ends with IDOK. The constructor wires the handlers before it sets the first folder, so that they
 * are in place for that change.
 */
#include "customise/win/picker_form.h"

#include "customise/win/customise_ids.h"
#include "customise/win/customise_page.h"
#include "forms/folder_listing.h"
#include "forms/wide_paths.h"

namespace ids = customise_ids;

TPickerForm::TPickerForm(forms::TApplication& app, TPickKind kind,
                         const std::u16string& startFolder)
    : TModalForm(app), kind_(kind) {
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

    // A start folder that cannot be set, for instance one deleted since, gives way to the current
    // folder.
    if (!folderList.SetDirectory(startFolder))
        folderList.SetDirectory(forms::CurrentFolder());
}

void TPickerForm::ShowFolder() {
    const std::u16string& folder = folderList.Directory();
    // A first character below 0x80 fits a char unchanged; an empty path or any other character
    // passes '\0'.
    const bool driveLetter = !folder.empty() && folder[0] < 0x80;
    driveCombo.Refresh(driveLetter ? static_cast<char>(folder[0]) : '\0');
    fileList.SetDirectory(folder);
}

void TPickerForm::ChooseDrive() {
    const char drive = driveCombo.Drive();
    if (!drive)
        return;
    // The drive's own current folder, as the system keeps one per drive.
    const std::wstring root = {static_cast<wchar_t>(drive), L':'};
    // The first call returns the size with the closing null, the second the length without it: 8
    // and then 7 for D:\work. A second result that is not below the size counts as a failure,
    // leaves full empty and leads to the drive's root.
    const DWORD size = GetFullPathNameW(root.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD n = size > 0 ? GetFullPathNameW(root.c_str(), size, full.data(), nullptr) : 0;
    full.resize(n < size ? n : 0);
    if (full.empty() || !folderList.SetDirectory(forms::Utf16FromWide(full)))
        folderList.SetDirectory(forms::Utf16FromWide(root + L"\\"));
}

void TPickerForm::Confirm() {
    if (kind_ == TPickKind::Folder)
        result_ = folderList.Directory();
    else if (fileList.FileName().empty())
        result_.clear();
    else {
        result_ = forms::WithBackslash(folderList.Directory()) + fileList.FileName();
    }
    modalResult = IDOK;
}

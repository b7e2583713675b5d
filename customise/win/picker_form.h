#pragma once
// "ﾌｧｲﾙ&ﾃﾞｨﾚｸﾄﾘ選択": a file or folder chosen with linked drive, folder and file
// lists. It opens at the process's current folder, and opening a folder makes
// that the current folder, so each picker opens where the last one was left.
#include "forms/directory_list_box.h"
#include "forms/drive_combo_box.h"
#include "forms/file_list_box.h"
#include "forms/modal_form.h"
#include "forms/push_button.h"

#include <string>

// What a picker chooses.
enum class TPickKind { File, Folder };

class TPickerForm : public forms::TModalForm {
  public:
    TPickerForm(forms::TApplication& app, TPickKind kind);
    TPickKind Kind() const { return kind_; }
    // After OK: the folder, or the file's full path ("" when no file was chosen).
    const std::string& Result() const { return result_; }

    forms::TDriveComboBox driveCombo;
    forms::TDirectoryListBox folderList;
    forms::TFileListBox fileList;
    forms::TPushButton okButton, cancelButton;

  private:
    void ShowFolder();
    void ChooseDrive();
    void Confirm();
    const TPickKind kind_;
    std::string result_;
};

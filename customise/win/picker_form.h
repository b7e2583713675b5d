#pragma once
// "ﾌｧｲﾙ&ﾃﾞｨﾚｸﾄﾘ選択": a file or folder chosen with linked drive, folder and file
// lists. It opens at the folder it is given (its opener passes the folder the
// last picker was left in); paths are UTF-16, whole at any length.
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
    TPickerForm(forms::TApplication& app, TPickKind kind, const std::u16string& startFolder);
    TPickKind Kind() const { return kind_; }
    // After OK: the folder, or the file's full path ("" when no file was chosen).
    const std::u16string& Result() const { return result_; }

    forms::TDriveComboBox driveCombo;
    forms::TDirectoryListBox folderList;
    forms::TFileListBox fileList;
    forms::TPushButton okButton, cancelButton;

  private:
    void ShowFolder();
    void ChooseDrive();
    void Confirm();
    const TPickKind kind_;
    std::u16string result_;
};

#pragma once
// "ﾌｧｲﾙ&ﾃﾞｨﾚｸﾄﾘ選択": a file or folder chosen with linked drive, folder and file
// lists. It opens at the process's current folder, and opening a folder makes
// that the current folder, so each picker opens where the last one was left.
#include "engine/win_set.h"
#include "forms/directory_list_box.h"
#include "forms/drive_combo_box.h"
#include "forms/file_list_box.h"
#include "forms/modal_form.h"
#include "forms/push_button.h"

class TPickerForm : public forms::TModalForm {
  public:
    // The choice goes to shared.PickResult; shared.PickDirMode says what is chosen.
    TPickerForm(forms::TApplication& app, TShared& shared);

    forms::TDriveComboBox driveCombo;
    forms::TDirectoryListBox folderList;
    forms::TFileListBox fileList;
    forms::TPushButton okButton, cancelButton;

  private:
    void ShowFolder();
    void ChooseDrive();
    void Confirm();
    TShared& shared_;
};

#pragma once
// The files of one folder that match a mask, sorted by name. Folder and names
// are UTF-16, whole at any length.
#include "forms/list_box.h"

#include <string>

namespace forms {

class TFileListBox : public TListBox {
  public:
    std::string mask = "*.*";
    // Shows the files of folder (nothing selected).
    void SetDirectory(const std::u16string& folder);
    // The selected file's name, or "" when none is selected.
    std::u16string FileName() const;
};

} // namespace forms

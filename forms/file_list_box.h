#pragma once
// The files of one folder that match a mask, sorted by name.
#include "forms/list_box.h"

#include <string>

namespace forms {

class TFileListBox : public TListBox {
  public:
    std::string mask = "*.*";
    // Shows the files of folder (nothing selected).
    void SetDirectory(const std::string& folder);
    // The selected file's name, or "" when none is selected.
    std::string FileName() const;
};

} // namespace forms

#pragma once
// A folder list: the shown folder's path from the drive's root down, one
// indented line a level, then the folders inside it. Opening a line (double
// click) shows that folder. Paths are UTF-16, whole at any length; the
// process's current folder is never changed.
#include "forms/list_box.h"

#include <string>
#include <vector>

namespace forms {

class TDirectoryListBox : public TListBox {
  public:
    TDirectoryListBox();
    // Shows folder. False when it is no folder: the list then shows the folder
    // it showed, listed again.
    bool SetDirectory(const std::u16string& folder);
    const std::u16string& Directory() const { return directory_; }
    // Opens the folder of line index, as a double click does.
    bool OpenItem(int index);
    std::function<void()> onChange; // the shown folder changed, or was listed again

  private:
    void Fill();
    std::u16string directory_;
    std::vector<std::u16string> paths_; // the folder each line stands for
};

// The process's current folder.
std::u16string CurrentFolder();

} // namespace forms

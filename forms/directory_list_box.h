#pragma once
// A folder list: the current folder's path from the drive's root down, one
// indented line a level, then the folders inside it. Opening a line (double
// click) makes that folder the process's current folder and the list's.
#include "forms/list_box.h"

#include <string>
#include <vector>

namespace forms {

class TDirectoryListBox : public TListBox {
  public:
    TDirectoryListBox();
    // Shows the process's current folder.
    void ShowCurrent();
    // Makes folder the process's current folder and shows it. False when the
    // folder cannot be entered: the list then shows the current folder again.
    bool SetDirectory(const std::string& folder);
    const std::string& Directory() const { return directory_; }
    // Opens the folder of line index, as a double click does.
    bool OpenItem(int index);
    std::function<void()> onChange; // the shown folder changed

  private:
    void Fill();
    std::string directory_;
    std::vector<std::string> paths_; // the folder each line stands for
};

} // namespace forms

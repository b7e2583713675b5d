#include "forms/directory_list_box.h"

#include <algorithm>

namespace forms {

namespace {
std::string CurrentFolder() {
    char buf[MAX_PATH * 2] = {};
    const DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
}

std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// The folders of "C:\a\b": "C:\", "C:\a", "C:\a\b". Backslashes are looked for
// only at character starts, so a double-byte name keeps its trail bytes.
std::vector<std::string> PathLevels(const std::string& folder) {
    std::vector<std::string> levels;
    std::size_t i = 0;
    while (i < folder.size()) {
        if (IsDBCSLeadByte(static_cast<BYTE>(folder[i])) && i + 1 < folder.size()) {
            i += 2;
            continue;
        }
        if (folder[i] == '\\') {
            const std::string upTo = folder.substr(0, levels.empty() ? i + 1 : i);
            if (upTo.size() > 1 && (levels.empty() || upTo != levels.back()))
                levels.push_back(upTo);
        }
        ++i;
    }
    if (levels.empty() || WithBackslash(levels.back()) != WithBackslash(folder))
        levels.push_back(folder);
    return levels;
}
} // namespace

TDirectoryListBox::TDirectoryListBox() {
    onDoubleClick = [this] { OpenItem(ItemIndex()); };
}

void TDirectoryListBox::ShowCurrent() {
    directory_ = CurrentFolder();
    Fill();
}

bool TDirectoryListBox::SetDirectory(const std::string& folder) {
    const bool entered = SetCurrentDirectoryA(folder.c_str()) != 0;
    ShowCurrent();
    if (onChange)
        onChange();
    return entered;
}

bool TDirectoryListBox::OpenItem(int index) {
    if (index < 0 || index >= static_cast<int>(paths_.size()))
        return false;
    return SetDirectory(paths_[static_cast<std::size_t>(index)]);
}

void TDirectoryListBox::Fill() {
    Clear();
    paths_.clear();
    if (directory_.empty())
        return;
    const std::vector<std::string> levels = PathLevels(directory_);
    std::string indent;
    for (const std::string& level : levels) {
        const std::size_t cut = level.find_last_of('\\', level.size() - 2);
        std::string name =
            level.size() <= 3 || cut == std::string::npos ? level : level.substr(cut + 1);
        Add(indent + name);
        paths_.push_back(level);
        indent += "  ";
    }
    const int currentLine = Count() - 1;
    std::vector<std::string> inside;
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((WithBackslash(directory_) + "*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = fd.cFileName;
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
                inside.push_back(name);
        } while (FindNextFileA(find, &fd));
        FindClose(find);
    }
    std::sort(inside.begin(), inside.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    for (const std::string& name : inside) {
        Add(indent + name);
        paths_.push_back(WithBackslash(directory_) + name);
    }
    SetItemIndex(currentLine);
}

} // namespace forms

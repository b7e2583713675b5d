#include "forms/file_list_box.h"

#include <algorithm>
#include <vector>

namespace forms {

void TFileListBox::SetDirectory(const std::string& folder) {
    Clear();
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\')
        pattern += '\\';
    pattern += mask;
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA(pattern.c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.emplace_back(fd.cFileName);
        } while (FindNextFileA(find, &fd));
        FindClose(find);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    for (const std::string& name : names)
        Add(name);
}

std::string TFileListBox::FileName() const {
    const int i = ItemIndex();
    return i < 0 ? std::string() : Item(i);
}

} // namespace forms

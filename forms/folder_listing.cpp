/*
 * Lists and tests folders through the wide file calls, with each path put through LongPathForm
 * first.
 */
#include "forms/folder_listing.h"

#include "forms/wide_paths.h"

#include <algorithm>

namespace forms {

// "c:\x" becomes "c:\x\"; an empty folder stays empty.
std::u16string WithBackslash(std::u16string folder) {
    if (!folder.empty() && folder.back() != u'\\')
        folder += u'\\';
    return folder;
}

bool IsFolder(const std::u16string& path) {
    const DWORD a = GetFileAttributesW(LongPathForm(WideFromUtf16(path)).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
    // first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::u16string> FolderEntries(const std::u16string& folder,
                                          const std::u16string& pattern, TEntryKind kind) {
    std::vector<std::u16string> names;
    // With an empty folder the pattern alone would become the path.
    if (folder.empty())
        return names;
    const std::wstring search = LongPathForm(WideFromUtf16(WithBackslash(folder) + pattern));
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(search.c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring_view name = fd.cFileName;
        const bool isFolder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Files takes whatever is not a folder; Folders takes folders except the two dot entries.
        if (kind == TEntryKind::Files ? !isFolder : isFolder && name != L"." && name != L"..")
            names.push_back(Utf16FromWide(name));
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        return lstrcmpiW(WideFromUtf16(a).c_str(), WideFromUtf16(b).c_str()) < 0;
    });
    return names;
}

} // namespace forms

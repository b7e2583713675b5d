/*
 * Lists the levels of a path and the folders inside it, and moves to another folder when a line is
 * opened. SetDirectory stores the folder and has Fill rebuild the lines; OpenItem finds a line's
 * path and goes back through SetDirectory. Line and path share one index, so the list and paths_
 * must be cleared and filled together.
 */
#include "forms/directory_list_box.h"

#include "forms/folder_listing.h"
#include "forms/wide_paths.h"

namespace forms {

namespace {

// The folders of "C:\a\b": "C:\", "C:\a", "C:\a\b".
std::vector<std::u16string> PathLevels(const std::u16string& folder) {
    std::vector<std::u16string> levels;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        if (folder[i] != u'\\')
            continue;
        // Only the first level keeps its backslash: "C:\a\b" gives "C:\" at i = 2 and "C:\a" at i
        // = 4. The full path has no backslash after it and is added below the loop.
        const std::u16string upTo = folder.substr(0, levels.empty() ? i + 1 : i);
        if (upTo.size() > 1 && (levels.empty() || upTo != levels.back()))
            levels.push_back(upTo);
    }
    if (levels.empty() || WithBackslash(levels.back()) != WithBackslash(folder))
        levels.push_back(folder);
    return levels;
}

// A folder as the list names it: no final "\" but at a drive's root.
std::u16string Tidied(std::u16string folder) {
    // A root such as "C:\" has 3 characters and is left alone, as "C:" would mean the current
    // folder on that drive.
    while (folder.size() > 3 && folder.back() == u'\\')
        folder.pop_back();
    return folder;
}

} // namespace

std::u16string CurrentFolder() {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring buf(n, L'\0');
    const DWORD got = n > 0 ? GetCurrentDirectoryW(n, buf.data()) : 0;
    // The first call counts the terminating null, the second does not, so got is below n on
    // success. If the folder's path grew in between, the result is empty.
    buf.resize(got < n ? got : 0);
    return Utf16FromWide(buf);
}

TDirectoryListBox::TDirectoryListBox() {
    onDoubleClick = [this] { OpenItem(ItemIndex()); };
}

bool TDirectoryListBox::SetDirectory(const std::u16string& folder) {
    const bool entered = IsFolder(folder);
    if (entered)
        directory_ = Tidied(folder);
    // From OpenItem, folder refers to an element of paths_, which Fill clears: it must not be read
    // after this call.
    Fill();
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
    std::u16string indent;
    for (const std::u16string& level : PathLevels(directory_)) {
        // The search skips the last character, so a closing backslash is not taken for the
        // separator; "C:\a\b" is cut at 4 and shown as "b".
        const std::size_t cut = level.find_last_of(u'\\', level.size() - 2);
        AddWide(indent +
                (level.size() <= 3 || cut == std::u16string::npos ? level : level.substr(cut + 1)));
        paths_.push_back(level);
        indent += u"  ";
    }
    const int currentLine = Count() - 1;
    for (const std::u16string& name : FolderEntries(directory_, u"*", TEntryKind::Folders)) {
        AddWide(indent + name);
        paths_.push_back(WithBackslash(directory_) + name);
    }
    SetItemIndex(currentLine);
}

} // namespace forms

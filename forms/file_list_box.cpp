/*
 * Fills a list box with the names FolderEntries finds.
 */
#include "forms/file_list_box.h"

#include "forms/folder_listing.h"
#include "forms/wide_paths.h"

namespace forms {

void TFileListBox::SetDirectory(const std::u16string& folder) {
    // Cleared first, so a folder that cannot be listed leaves the list empty.
    Clear();
    for (const std::u16string& name :
         FolderEntries(folder, Utf16FromWide(WideFromAnsi(mask)), TEntryKind::Files))
        AddWide(name);
}

std::u16string TFileListBox::FileName() const {
    const int i = ItemIndex();
    return i < 0 ? std::u16string() : WideItem(i);
}

} // namespace forms

#pragma once
// The entries of a folder, by the wide calls at any length of path.
#include <string>
#include <vector>

namespace forms {

enum class TEntryKind { Files, Folders };

// The names of folder's files (or of its folders, "." and ".." left out) that
// match pattern, sorted by name without regard to case; none when it cannot
// be listed.
std::vector<std::u16string> FolderEntries(const std::u16string& folder,
                                          const std::u16string& pattern, TEntryKind kind);

// folder with a final "\".
std::u16string WithBackslash(std::u16string folder);

// True for an existing folder.
bool IsFolder(const std::u16string& path);

} // namespace forms

#pragma once
// The file primitives each platform's file functions provide, for the save and
// recovery steps written once in file_save.cpp.
#include <cstdint>
#include <string>
#include <string_view>

namespace fileio {
// The file itself rewritten, its whole content in one write: for a folder that
// lets us change the file but not add one beside it.
bool WriteInPlace(const std::u16string& path, std::string_view bytes);
// The whole of bytes in one write, to a file made anew (replacing one there),
// flushed to the disk before it returns.
bool WriteNewFile(const std::u16string& path, std::string_view bytes);
// Removes the file, read-only or not; nothing when there is none.
void RemoveFile(const std::u16string& path);
// An in-place save: the old file's copy in the temporary folder until the new
// content is complete, so the next start can put it back.
bool WriteInPlaceKeepingACopy(const std::u16string& path, std::string_view bytes);

// The copy an in-place save keeps: a header with the length and check value
// of the old content (which follows it) and of the new content, and a check
// value of the header itself.
std::string SaveBackupBytes(std::string_view oldBytes, std::string_view newBytes);
// The check value of a content (64-bit FNV-1a).
std::uint64_t ContentCheck(std::string_view bytes);
} // namespace fileio

#pragma once
// The form of a path the wide file calls take at any length.
#include <string>
#include <string_view>

namespace fileio {

// A path of MAX_PATH characters or more is made full (relative parts resolved)
// and gets the "\\?\" prefix ("\\?\UNC\" for a share); shorter paths are
// returned as they are.
std::wstring LongPathForm(std::wstring_view path);

} // namespace fileio

#include "forms/wide_paths.h"

#include "common/code_page.h"

#include <memory>

namespace forms {

// wchar_t is UTF-16 on Windows: the code page conversions serve both types.
std::wstring WideFromAnsi(std::string_view ansi) {
    const std::u16string wide = codepage::Utf16FromAnsi(ansi);
    return {wide.begin(), wide.end()};
}

std::string AnsiFromWide(std::wstring_view wide) {
    return codepage::AnsiFromUtf16({reinterpret_cast<const char16_t*>(wide.data()), wide.size()});
}

std::u16string Utf16FromWide(std::wstring_view wide) {
    return std::u16string(wide.begin(), wide.end());
}

std::wstring WideFromUtf16(std::u16string_view utf16) {
    return std::wstring(utf16.begin(), utf16.end());
}

std::wstring DroppedPath(HDROP drop) {
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length == 0)
        return {};
    std::wstring path(length + 1, L'\0');
    const UINT got = DragQueryFileW(drop, 0, path.data(), length + 1);
    path.resize(got);
    return path;
}

std::optional<std::wstring> FirstArgument(const std::wstring& commandLine) {
    int count = 0;
    // An empty line would give this program's own name as the program name;
    // it has no arguments either way.
    if (commandLine.empty())
        return std::nullopt;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> args(
        CommandLineToArgvW(commandLine.c_str(), &count), &LocalFree);
    if (!args || count < 2)
        return std::nullopt;
    return std::wstring(args.get()[1]);
}

std::wstring LongPathForm(std::wstring_view path) {
    if (path.size() < MAX_PATH || path.substr(0, 4) == L"\\\\?\\")
        return std::wstring(path);
    // The prefix turns off the system's tidying of the path: the full path is
    // made first, with "." and ".." resolved and "/" turned into "\".
    const std::wstring given(path);
    const DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return given;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(given.c_str(), size, full.data(), nullptr));
    if (full.size() > 2 && full[1] == L':' && full[2] == L'\\')
        return L"\\\\?\\" + full;
    if (full.substr(0, 2) == L"\\\\" && full.substr(0, 4) != L"\\\\.\\")
        return L"\\\\?\\UNC\\" + full.substr(2);
    return full;
}

} // namespace forms

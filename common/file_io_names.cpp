// Names that the system takes for devices rather than files.
#include "common/file_io.h"

#include <array>

namespace fileio {

namespace {

char16_t LowerAZ(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool IsSlash(char16_t c) {
    return c == u'\\' || c == u'/';
}

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The path's first units with "/" as "\" and A to Z in lower case.
std::u16string Head(std::u16string_view path, std::size_t size) {
    std::u16string head(path.substr(0, size));
    for (char16_t& c : head)
        c = c == u'/' ? u'\\' : LowerAZ(c);
    return head;
}

bool InDeviceNamespace(std::u16string_view path) {
    const std::u16string head = Head(path, 8);
    if (head.starts_with(u"\\\\.\\") || head.starts_with(u"\\??\\"))
        return true;
    if (!head.starts_with(u"\\\\?\\"))
        return false;
    // "\\?\C:\..." and "\\?\UNC\server\..." name files; anything else there
    // (GLOBALROOT, a volume, a device) is not a settings file.
    const std::u16string_view rest = path.substr(4);
    const bool drive = rest.size() >= 3 && IsLetter(rest[0]) && rest[1] == u':' && IsSlash(rest[2]);
    return !drive && !head.substr(4).starts_with(u"unc\\");
}

} // namespace

bool IsDeviceName(std::u16string_view path) {
    if (InDeviceNamespace(path))
        return true;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (IsSlash(path[i]))
            start = i + 1;
    std::u16string_view name = path.substr(start);
    if (start == 0 && name.size() >= 2 && IsLetter(name[0]) && name[1] == u':')
        name.remove_prefix(2); // "C:COM1.ini", relative to the drive's folder
    // "COM1:" is the port too, and "NUL.txt:stream" the device.
    name = name.substr(0, name.find(u':'));
    name = name.substr(0, name.find(u'.'));
    while (!name.empty() && name.back() == u' ')
        name.remove_suffix(1);
    if (name.size() < 3 || name.size() > 7)
        return false;
    std::u16string lower(name);
    for (char16_t& c : lower)
        c = LowerAZ(c);
    static constexpr std::array<std::u16string_view, 6> kNames = {u"con", u"prn",    u"aux",
                                                                  u"nul", u"conin$", u"conout$"};
    for (const std::u16string_view device : kNames)
        if (lower == device)
            return true;
    if (lower.size() != 4 || !(lower.starts_with(u"com") || lower.starts_with(u"lpt")))
        return false;
    const char16_t digit = lower[3];
    return (digit >= u'0' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' ||
           digit == u'\u00B3';
}

} // namespace fileio

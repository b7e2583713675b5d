#include "viewer/win/win_file_facts.h"

#include "forms/handles.h"
#include "forms/wide_paths.h"

#include <windows.h>

namespace {
SYSTEMTIME ToSystemTime(const TStamp& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    // The day of the week, for date formats that show it.
    FILETIME ft;
    // SystemTimeToFileTime ignores wDayOfWeek, and the conversion back fills it in. An impossible
    // date such as month 13 fails here, and st keeps its fields with weekday 0.
    if (SystemTimeToFileTime(&st, &ft))
        FileTimeToSystemTime(&ft, &st);
    return st;
}

// The path as the wide file calls take it, at any length.
std::wstring FileCallPath(const std::u16string& path) {
    // Copies unit by unit; wchar_t is 16 bits on Windows, so surrogate pairs survive.
    return forms::LongPathForm(std::wstring(path.begin(), path.end()));
}
} // namespace

std::optional<std::uint32_t> TWinFileFacts::Attributes(const std::u16string& path) {
    const DWORD a = GetFileAttributesW(FileCallPath(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return a;
}

std::optional<TStamp> TWinFileFacts::LastWrite(const std::u16string& path) {
    // Opened for reading and not shared, as long as the time is read.
    forms::TUniqueFile f(CreateFileW(FileCallPath(path).c_str(), GENERIC_READ, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f)
        return std::nullopt;
    FILETIME written, local;
    SYSTEMTIME st;
    // The file system keeps UTC. The shift to local time uses today's daylight-saving setting, not
    // the one in force on the file's date.
    if (!GetFileTime(f.Get(), nullptr, nullptr, &written) ||
        !FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, &st))
        return std::nullopt;
    return TStamp{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

std::optional<std::uint64_t> TWinFileFacts::Length(const std::u16string& path) {
    // Sharing everything lets a file that another program is writing still be measured.
    forms::TUniqueFile f(CreateFileW(FileCallPath(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!f || !GetFileSizeEx(f.Get(), &size))
        return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::string TWinFileFacts::FormatDate(const TStamp& t) {
    const SYSTEMTIME st = ToSystemTime(t);
    // Zeroed, so a call that writes nothing yields an empty string.
    char buf[128] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, sizeof buf);
    return buf;
}

std::string TWinFileFacts::FormatTime(const TStamp& t) {
    const SYSTEMTIME st = ToSystemTime(t);
    char buf[128] = {};
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, sizeof buf);
    return buf;
}

TDigitGrouping TWinFileFacts::AmountGrouping() {
    // The currency's separator and grouping, read from the locale itself.
    TDigitGrouping g;
    char buf[32] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHOUSANDSEP, buf, sizeof buf) > 0)
        g.separator = buf;
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONGROUPING, buf, sizeof buf) > 0)
        g.groups = buf;
    return g;
}

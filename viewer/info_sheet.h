#pragma once
// The information sheet of a viewed file: eight lines of fixed labels and values,
// in UTF-16, so the file's name is shown as it is whatever the code page holds.
// The facts come from the platform through a small interface, so the text and
// the order in which a failure cuts it short can be checked without files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A local time at the two-second resolution of a DOS date and time.
struct TStamp {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// A locale's grouping of digits: its separator (ANSI code page) and the sizes
// of its groups from the right, as the platform writes them: "3;0" is groups of
// three throughout, "3;2;0" three then twos, "3" one group of three and the
// rest whole, "0" none.
struct TDigitGrouping {
    std::string separator = ",";
    std::string groups = "3;0";
};

// What the sheet asks of the platform. Each query may fail (nullopt).
class TFileFacts {
  public:
    virtual ~TFileFacts() = default;
    virtual std::optional<std::uint32_t> Attributes(const std::u16string& path) = 0;
    // Last-write time in local time; seconds may be odd (rounded by the sheet).
    virtual std::optional<TStamp> LastWrite(const std::u16string& path) = 0;
    virtual std::optional<std::uint64_t> Length(const std::u16string& path) = 0;
    // The user's short date and long time formats, in the ANSI code page.
    virtual std::string FormatDate(const TStamp& t) = 0;
    virtual std::string FormatTime(const TStamp& t) = 0;
    // How the user's locale groups the digits of an amount.
    virtual TDigitGrouping AmountGrouping() = 0;
};

namespace sheet {
inline constexpr std::uint32_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kVolume = 0x08,
                               kDirectory = 0x10, kArchive = 0x20;

// "a - - s - r " style cells for the six attribute bits.
std::string AttributeCells(std::uint32_t attrs);
// The time at DOS resolution: seconds rounded down to an even number.
TStamp DosRound(const TStamp& t);
// Date, blank, time; only the date at exactly 0:00:00.
std::string StampText(const TStamp& dosTime, std::string_view date, std::string_view time);
// The decimal digits of n grouped as the locale groups an amount: on a
// Japanese locale 1,234,567.
std::string GroupedNumber(std::uint64_t n, const TDigitGrouping& grouping);
} // namespace sheet

struct TInfoSheet {
    std::vector<std::u16string> lines;
    bool complete = false; // false: the lines stop where a fact could not be read
};

TInfoSheet BuildInfoSheet(const std::u16string& path, TFileFacts& facts);

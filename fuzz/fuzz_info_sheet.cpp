// What Peekpad shows of a file from outside: the closing notice of a part
// shown, the information sheet's cells, stamps and grouped length, for any
// sizes, dates and locale texts. Each must say what it was given, and nothing
// else: the digits of a number in their order, a cell for every bit.
#include "viewer/info_sheet.h"
#include "viewer/shown_part.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {
void Check(bool holds) {
    if (!holds)
        std::abort();
}

// The text without every occurrence of the separator.
std::string Without(std::string text, const std::string& separator) {
    if (separator.empty())
        return text;
    for (std::size_t at; (at = text.find(separator)) != std::string::npos;)
        text.erase(at, separator.size());
    return text;
}

// Groups of three from the right, split by ",", the first of one to three.
bool GroupedInThrees(const std::string& text) {
    std::size_t group = 0;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == ',') {
            if (group != 3)
                return false;
            group = 0;
        } else {
            ++group;
        }
    }
    return group >= 1 && group <= 3;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t n[2] = {};
    std::int32_t stamp[6] = {};
    const std::size_t head = sizeof n + sizeof stamp;
    if (size < head)
        return 0;
    std::memcpy(n, data, sizeof n);
    std::memcpy(stamp, data + sizeof n, sizeof stamp);
    const std::string_view rest(reinterpret_cast<const char*>(data) + head, size - head);

    const std::string grouped = GroupedDigits(n[0]);
    Check(Without(grouped, ",") == std::to_string(n[0]) && GroupedInThrees(grouped));
    const std::string note = ShownPartNote(n[0], n[1]);
    Check(note.find(" " + GroupedDigits(n[1]) + " ") != std::string::npos);
    Check(note.find(" " + grouped + " ") != std::string::npos);

    // Any grouping a locale may give: the digits stay, in their order, and the
    // Japanese one is the note's.
    const std::size_t cut = rest.find('\0');
    TDigitGrouping g;
    g.groups = std::string(rest.substr(0, cut));
    g.separator = cut == std::string_view::npos ? "," : std::string(rest.substr(cut + 1, 3));
    const bool digitFree = g.separator.find_first_of("0123456789") == std::string::npos;
    if (digitFree)
        Check(Without(sheet::GroupedNumber(n[0], g), g.separator) == std::to_string(n[0]));
    Check(sheet::GroupedNumber(n[0], TDigitGrouping{}) == grouped);

    const std::string cells = sheet::AttributeCells(static_cast<std::uint32_t>(n[1]));
    Check(cells.size() == 12);
    const char letters[] = "advshr";
    const std::uint32_t bits[] = {0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    for (int i = 0; i < 6; ++i)
        Check(cells[2 * i] == ((n[1] & bits[i]) ? letters[i] : '-') && cells[2 * i + 1] == ' ');

    const TStamp t{stamp[0], stamp[1], stamp[2], stamp[3], stamp[4], stamp[5]};
    const TStamp dos = sheet::DosRound(t);
    Check(dos.second % 2 == 0 && (dos.second == t.second || dos.second == t.second - 1));
    const std::size_t half = rest.size() / 2;
    const std::string_view date = rest.substr(0, half), time = rest.substr(half);
    const std::string text = sheet::StampText(dos, date, time);
    const bool midnight = dos.hour == 0 && dos.minute == 0 && dos.second == 0;
    Check(text == (midnight ? std::string(date) : std::string(date) + " " + std::string(time)));
    return 0;
}

#include "viewer/info_sheet.h"

#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/wide_path.h"

#include <algorithm>

namespace sheet {

std::string AttributeCells(std::uint32_t attrs) {
    // The order here is the order of the letters in the heading line. For 0x21 the result is "a -
    // - - - r ".
    static constexpr struct {
        std::uint32_t bit;
        char letter;
    } cells[] = {{kArchive, 'a'}, {kDirectory, 'd'}, {kVolume, 'v'},
                 {kSystem, 's'},  {kHidden, 'h'},    {kReadOnly, 'r'}};
    std::string text;
    for (const auto& c : cells) {
        text += (attrs & c.bit) ? c.letter : '-';
        text += ' ';
    }
    return text;
}

TStamp DosRound(const TStamp& t) {
    TStamp r = t;
    // Clears the lowest bit, so 59 becomes 58 and no carry into the minutes can occur.
    r.second = t.second & ~1;
    return r;
}

std::string StampText(const TStamp& dosTime, std::string_view date, std::string_view time) {
    std::string text(date);
    // The test sees the rounded time, so a file written at 0:00:01 also shows its date alone.
    if (dosTime.hour != 0 || dosTime.minute != 0 || dosTime.second != 0) {
        text += ' ';
        text += time;
    }
    return text;
}

std::string GroupedNumber(std::uint64_t n, const TDigitGrouping& grouping) {
    // The group sizes, the rightmost first; a final 0 repeats the one before it.
    std::vector<std::size_t> sizes;
    bool repeat = false;
    std::size_t size = 0;
    bool any = false;
    for (const char c : grouping.groups + ";") {
        if (c >= '0' && c <= '9') {
            size = std::min<std::size_t>(size * 10 + static_cast<std::size_t>(c - '0'), 64);
            any = true;
        } else if (c == ';' && any) {
            if (size == 0)
                repeat = !sizes.empty();
            else if (!repeat)
                sizes.push_back(size);
            size = 0;
            any = false;
        }
    }
    const std::string digits = std::to_string(n);
    std::vector<std::string_view> groups; // from the right
    std::string_view rest = digits;
    for (std::size_t i = 0; !rest.empty() && !sizes.empty(); ++i) {
        const std::size_t take = i < sizes.size() ? sizes[i] : repeat ? sizes.back() : 0;
        if (take == 0 || take >= rest.size())
            break;
        groups.push_back(rest.substr(rest.size() - take));
        rest.remove_suffix(take);
    }
    std::string text(rest);
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
        text.append(grouping.separator).append(*g);
    return text;
}

} // namespace sheet

TInfoSheet BuildInfoSheet(const std::u16string& path, TFileFacts& facts) {
    // Labels and the platform's formats are code page text; the path is not.
    const auto line = [](std::string_view ansiText, std::u16string_view rest = {}) {
        return codepage::Utf16FromAnsi(ansiText) + std::u16string(rest);
    };
    const std::u16string_view p = path;
    TInfoSheet s;
    s.lines.push_back(path);
    s.lines.push_back(line("--------------"));
    s.lines.push_back(line("ﾊﾟｽ名        ：", widepath::FolderPart(p)));
    s.lines.push_back(line("ﾌｧｲﾙ名       ：", widepath::NamePart(p)));
    s.lines.push_back(line("ﾌｧｲﾙ属性     ：a:d:v:s:h:r:"));
    const auto attrs = facts.Attributes(path);
    if (!attrs)
        return s;
    s.lines.push_back(line(std::string(15, ' ') + sheet::AttributeCells(*attrs)));
    const auto written = facts.LastWrite(path);
    if (!written)
        return s;
    const TStamp dos = sheet::DosRound(*written);
    s.lines.push_back(line("ﾀｲﾑｽﾀﾝﾌﾟ     ：" +
                           sheet::StampText(dos, facts.FormatDate(dos), facts.FormatTime(dos))));
    const auto length = facts.Length(path);
    if (!length)
        return s;
    // The locale's grouping of an amount, as its currency format means it (a
    // Japanese locale: 1,234,567), applied here: some platforms' currency
    // formatting separates only the last group.
    s.lines.push_back(
        line("ﾌｧｲﾙ長       ：" + sheet::GroupedNumber(*length, facts.AmountGrouping()) + " Bytes"));
    s.complete = true;
    return s;
}

/*
 * Builds the sheet's text line by line, asking for attributes, write time and length in that
 * order. The first query that fails ends the sheet with the lines made so far: five without
 * attributes, six without a time, seven without a length. The helpers in the sheet namespace only
 * shape text and call no platform query.
 */
#include "viewer/info_sheet.h"

#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/wide_path.h"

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

std::string DropCurrencySign(std::string_view currency) {
    if (currency.empty())
        return {};
    // A lone lead byte counts as one byte, so substr cannot start past the end.
    const std::size_t first =
        ansi::IsLeadByte(static_cast<unsigned char>(currency[0])) && currency.size() > 1 ? 2 : 1;
    return std::string(currency.substr(first));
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
    // Fifteen blanks match the label's width in half-width columns (4 + 4 + 5 + 2), which puts
    // each cell under its letter.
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
    s.lines.push_back(line("ﾌｧｲﾙ長       ：" +
                           sheet::DropCurrencySign(facts.FormatCurrency(std::to_string(*length))) +
                           " Bytes"));
    s.complete = true;
    return s;
}

/*
 * Builds the closing notes by joining fixed text with counts that have passed through
 * GroupedDigits.
 */
#include "viewer/shown_part.h"

std::string GroupedDigits(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 1234567 gets one before i = 1
        // and i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string ShownPartNote(std::uint64_t shownBytes, std::uint64_t fileBytes) {
    return "(ﾌｧｲﾙが大きいため " + GroupedDigits(fileBytes) + " ﾊﾞｲﾄのうち先頭 " +
           GroupedDigits(shownBytes) + " ﾊﾞｲﾄだけを表示しています)";
}

std::string LongLinesNote(std::uint64_t brokenLines, std::uint64_t segmentChars) {
    return "(長い行 " + GroupedDigits(brokenLines) + " 行を " + GroupedDigits(segmentChars) +
           " 文字ごとに区切って表示しています)";
}

std::string RichTextRefusedNote() {
    return "(ﾘｯﾁﾃｷｽﾄとして読めないため、そのままﾃｷｽﾄとして表示しています)";
}

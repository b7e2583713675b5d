#include "viewer/rich_text_guard.h"

#include <vector>

namespace rich_text_guard {

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// What follows a backslash at i - 1: false for a control symbol (\{ \} \\ \'
// and the like), then i is past it; true for a control word, then its letters
// run from wordStart to i.
bool ReadWordLetters(std::string_view rtf, std::size_t& i, std::size_t& wordStart) {
    if (!IsLetter(rtf[i])) {
        ++i;
        return false;
    }
    wordStart = i;
    while (i < rtf.size() && IsLetter(rtf[i]))
        ++i;
    return true;
}
} // namespace

bool IsSafe(std::string_view rtf) {
    int depth = 0;
    std::size_t i = 0;
    const std::size_t n = rtf.size();
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            if (++depth > kMaxGroupDepth)
                return false;
            ++i;
        } else if (c == '}') {
            if (depth > 0)
                --depth;
            ++i;
        } else if (c == '\\') {
            ++i;
            std::size_t wordStart = 0;
            if (i >= n)
                break;
            if (!ReadWordLetters(rtf, i, wordStart))
                continue;
            if (i - wordStart > kMaxWordLetters)
                return false;
            if (i < n && rtf[i] == '-')
                ++i;
            const std::size_t digitStart = i;
            while (i < n && IsDigit(rtf[i]))
                ++i;
            if (i - digitStart > kMaxParameterDigits)
                return false;
            if (i < n && rtf[i] == ' ')
                ++i; // the blank that ends a control word belongs to it
            // Nothing is skipped after \binN: the platform's reader reads those
            // bytes as syntax too, so they count as such.
        } else {
            ++i;
        }
    }
    return true;
}

namespace {
// The first character after i that is not a blank or a line break.
std::size_t NextContent(std::string_view rtf, std::size_t i) {
    while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\r' || rtf[i] == '\n'))
        ++i;
    return i;
}
} // namespace

void FlattenFontTable(std::string& rtf) {
    const std::string_view text = rtf;
    const std::size_t n = text.size();
    int depth = 0;
    int tableDepth = 0; // the depth of the font table's group, 0 outside it
    bool tableDone = false;
    std::vector<bool> dropped; // per open group inside the table: a wrapper
    std::vector<std::size_t> removed;
    std::size_t i = 0;
    while (i < n && !tableDone) {
        const char c = text[i];
        if (c == '{') {
            ++depth;
            if (tableDepth > 0) {
                const std::size_t next = NextContent(text, i + 1);
                const bool wrapper = next < n && text[next] == '{';
                dropped.push_back(wrapper);
                if (wrapper)
                    removed.push_back(i);
            }
            ++i;
        } else if (c == '}') {
            if (tableDepth > 0 && depth == tableDepth) {
                tableDone = true;
            } else if (tableDepth > 0 && !dropped.empty()) {
                if (dropped.back())
                    removed.push_back(i);
                dropped.pop_back();
            }
            if (depth > 0)
                --depth;
            ++i;
        } else if (c == '\\') {
            ++i;
            std::size_t wordStart = 0;
            if (i >= n)
                break;
            if (!ReadWordLetters(text, i, wordStart))
                continue;
            if (tableDepth == 0 && text.substr(wordStart, i - wordStart) == "fonttbl")
                tableDepth = depth;
        } else {
            ++i;
        }
    }
    if (removed.empty())
        return;
    std::string flat;
    flat.reserve(n - removed.size());
    std::size_t from = 0;
    for (const std::size_t at : removed) { // in ascending order: each brace is seen once
        flat.append(text.substr(from, at - from));
        from = at + 1;
    }
    flat.append(text.substr(from));
    rtf = std::move(flat);
}

} // namespace rich_text_guard

#include "viewer/rich_text_guard.h"

namespace rich_text_guard {

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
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
            if (i >= n)
                break;
            if (!IsLetter(rtf[i])) {
                ++i; // a control symbol: \{ \} \\ \' and the like
                continue;
            }
            const std::size_t wordStart = i;
            while (i < n && IsLetter(rtf[i]))
                ++i;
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

} // namespace rich_text_guard

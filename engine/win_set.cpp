#include "engine/win_set.h"

#include "common/ansi_text.h"
#include "common/code_page.h"

#include <algorithm>

namespace {

// The bytes a character takes in the code page: its own count there, two for
// one the code page cannot hold.
std::size_t CodePageBytes(std::u16string_view character) {
    const char16_t c = character.front();
    if (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) // ASCII and half-width katakana
        return 1;
    const std::string ansi = codepage::AnsiFromUtf16(character);
    return codepage::Utf16FromAnsi(ansi) == character ? ansi.size() : 2;
}

} // namespace

TAppName& TAppName::Assign(std::u16string_view text) {
    std::size_t bytes = 0, units = 0;
    while (units < text.size()) {
        const char16_t c = text[units];
        const bool pair = c >= 0xD800 && c < 0xDC00 && units + 1 < text.size() &&
                          text[units + 1] >= 0xDC00 && text[units + 1] < 0xE000;
        const std::size_t length = pair ? 2 : 1;
        bytes += CodePageBytes(text.substr(units, length));
        if (bytes > MaxBytes)
            break;
        units += length;
    }
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(units), buf_.begin());
    len_ = units;
    return *this;
}

TAppName& TAppName::Assign(std::string_view text) {
    return Assign(codepage::Utf16FromAnsi(ansi::CutBytes(text, MaxBytes)));
}

std::string TAppName::Str() const {
    return codepage::AnsiFromUtf16(Wide());
}

// The Shift-JIS helpers: cuts keep whole characters.
#include "common/ansi_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{16}, size / 2}) {
        const std::string cut = ansi::CutBytes(text, limit);
        if (size > limit && cut.size() > limit)
            std::abort();
        if (text.substr(0, cut.size()) != cut)
            std::abort();
        // Never half a character: the cut ends where a character of the text ends.
        std::size_t at = 0;
        while (at < cut.size())
            at += ansi::IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at != cut.size() && cut.size() != size)
            std::abort();
    }
    return 0;
}

// Peekpad's settings reader: any file reads; what is written reads back the
// same, and the text written is a fixed point.
#include "viewer/view_settings.h"

#include "common/ini_file.h"

#include "common/code_page.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
// A text without a UTF-16 counterpart (not valid in the ANSI code page, as
// this build's own UTF-8 literals) cannot be kept in a UTF-16 file.
bool Stable(const std::string& s) {
    bool ascii = true;
    for (const char c : s)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return ascii || codepage::AnsiFromUtf16(codepage::Utf16FromAnsi(s)) == s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TIniFile ini(std::string_view(reinterpret_cast<const char*>(data), size));
    const TViewSettings s = ReadViewSettings(ini);
    WriteViewSettings(ini, s);
    const std::string text = ini.Text();
    const TViewSettings r = ReadViewSettings(TIniFile(text));
    if (r.Left != s.Left || r.Top != s.Top || r.Width != s.Width || r.Height != s.Height ||
        r.TopMost != s.TopMost || r.FontSize != s.FontSize)
        std::abort();
    if (r.EditPath != s.EditPath || (Stable(s.FontName) && r.FontName != s.FontName))
        std::abort();
    (void)EffectiveFaceName(s.FontName);
    return 0;
}

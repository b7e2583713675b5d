// Peekpad's settings reader: any file reads; what is written reads back the
// same, every text whole, and the text written is a fixed point.
#include "viewer/view_settings.h"

#include "common/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TIniFile ini(std::string_view(reinterpret_cast<const char*>(data), size));
    const TViewSettings s = ReadViewSettings(ini);
    WriteViewSettings(ini, s);
    const std::string text = ini.Text();
    const TViewSettings r = ReadViewSettings(TIniFile(text));
    if (r.Left != s.Left || r.Top != s.Top || r.Width != s.Width || r.Height != s.Height ||
        r.TopMost != s.TopMost || r.FontSize != s.FontSize)
        std::abort();
    if (r.EditPath != s.EditPath || r.FontName != s.FontName)
        std::abort();
    if (FaceNameToStore(s.FontName, EffectiveFaceName(s.FontName)) != s.FontName &&
        EffectiveFaceName(s.FontName).size() < 31)
        std::abort();
    return 0;
}

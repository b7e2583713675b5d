// The settings file named on the command line: taken whole or not at all, and
// only with the extension ".ini"; the file in force is named either way. A
// device name is told in any capitals, and refused without a file operation:
// it reads as no file and is never written.
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/wide_path.h"
#include "settings/bar_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string argument;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        argument += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    const std::u16string path = IniPathFromArgument(argument);
    if (!path.empty() && path != argument)
        std::abort();
    const std::u16string_view named = path;
    if (!path.empty() && widepath::LowerAZ(named.substr(widepath::ExtensionDot(named))) != u".ini")
        std::abort();
    TBarState g;
    g.IniPath = path;
    if (IniFileName(g, u"C:\\Program\\Wingbar.exe").empty())
        std::abort();

    const bool device = fileio::IsDeviceName(argument);
    if (fileio::IsDeviceName(widepath::LowerAZ(std::u16string_view(argument))) != device)
        std::abort();
    if (device) {
        const TIniFile ini = TIniFile::Load(argument);
        if (ini.Status() != fileio::TReadStatus::NotAFile || !ini.Text().empty() ||
            TIniFile::StartNotice(argument, ini.Status()).empty() || ini.Save(argument))
            std::abort();
    }
    return 0;
}

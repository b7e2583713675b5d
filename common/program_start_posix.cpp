// Program places for the native build, where the portable core is tested: files
// and folders as the file system has them (names in the code page), bare
// names on PATH. Nothing starts.
#include "common/code_page.h"
#include "common/program_command.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {
bool HasMode(const std::string& path, mode_t kind) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}
} // namespace

TProgramPlaces SystemProgramPlaces(const std::u16string& commandFolder) {
    TProgramPlaces places;
    places.commandFolder = commandFolder;
    places.isFile = [](const std::u16string& p) {
        return HasMode(codepage::AnsiFromUtf16(p), S_IFREG);
    };
    places.isFolder = [](const std::u16string& p) {
        return HasMode(codepage::AnsiFromUtf16(p), S_IFDIR);
    };
    places.findBareName = [](const std::u16string& wideName) -> std::u16string {
        const std::string name = codepage::AnsiFromUtf16(wideName);
        const char* path = std::getenv("PATH");
        std::string list = path ? path : "";
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            const std::string folder = list.substr(start, end - start);
            if (!folder.empty() && folder.front() == '/' && HasMode(folder + "/" + name, S_IFREG))
                return codepage::Utf16FromAnsi(folder + "/" + name);
            start = end + 1;
        }
        return {};
    };
    return places;
}

bool StartProgramCall(std::uintptr_t, const TProgramCall&, int) {
    return false;
}

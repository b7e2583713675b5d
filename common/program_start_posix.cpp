// Program places for the native build, where the portable core is tested: files
// and folders as the file system has them, bare names on PATH. Nothing starts.
#include "common/program_command.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {
bool HasMode(const std::string& path, mode_t kind) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}
} // namespace

TProgramPlaces SystemProgramPlaces() {
    TProgramPlaces places;
    places.isFile = [](const std::string& p) { return HasMode(p, S_IFREG); };
    places.isFolder = [](const std::string& p) { return HasMode(p, S_IFDIR); };
    places.findBareName = [](const std::string& name) -> std::string {
        const char* path = std::getenv("PATH");
        std::string list = path ? path : "";
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            const std::string folder = list.substr(start, end - start);
            if (!folder.empty() && folder.front() == '/' && HasMode(folder + "/" + name, S_IFREG))
                return folder + "/" + name;
            start = end + 1;
        }
        return {};
    };
    return places;
}

bool StartProgramCall(std::uintptr_t, const TProgramCall&, int) {
    return false;
}

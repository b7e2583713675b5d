#pragma once
// Where a benchmark finds the programs it runs: in the folder a first argument
// "--programs=FOLDER" names, else in the benchmark's own folder, where the build
// puts a copy of each. A benchmark copied elsewhere with its folder runs the
// programs copied with it, never those of the tree it was built in.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bench {

// The folder, ending in a backslash; a leading "--programs=FOLDER" (a Windows
// path, or a Unix one seen through the Z: drive) is taken out of the arguments.
inline std::string ProgramFolder(int& argc, char** argv) {
    std::string folder;
    if (argc > 1 && std::strncmp(argv[1], "--programs=", 11) == 0) {
        folder = argv[1] + 11;
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
    } else {
        char self[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
        folder.assign(self, n);
        folder.erase(folder.find_last_of("\\/") + 1);
    }
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    if (!folder.empty() && folder[0] == '\\')
        folder = "Z:" + folder;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// The program name in folder; ends the benchmark, saying so, when it is not there.
inline std::string ProgramIn(const std::string& folder, const char* name) {
    const std::string path = folder + name;
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "%s: not found (name the folder with --programs=FOLDER)\n",
                     path.c_str());
        std::exit(2);
    }
    return path;
}

} // namespace bench

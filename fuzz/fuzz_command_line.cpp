// The viewer's command line: the first argument is a piece of the command line
// or empty-quoted.
#include "viewer/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto first = FirstArgument(input);
    if (first && first->size() > size)
        std::abort();
    return 0;
}

// The command-text splitters: folder, program and arguments join again to the
// command when it names a program ending in ".exe".
#include "engine/cmd_text.h"

#include "common/code_page.h"
#include "common/wide_path.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text =
        codepage::Utf16FromAnsi(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::u16string file = CmdFileName(text);
    const std::u16string params = CmdParams(text);
    const std::u16string dir = CmdDir(text);
    const std::u16string shown = CmdNameArgs(text);
    // This must hold for any text, with or without ".exe".
    if (shown != file + params)
        std::abort();
    std::u16string lower = text;
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    // Found anywhere in the text and in either case, so "C:\a\b.EXE -x" counts, and its three
    // pieces must join again with no character lost.
    const bool hasExe = lower.find(u".exe") != std::u16string::npos;
    if (hasExe && dir + file + params != text)
        std::abort();
    // Without ".exe" the whole text is taken as a path: only its name part is kept, so joining the
    // pieces need not give the text back.
    if (!hasExe &&
        (!params.empty() || !dir.empty() || file != widepath::NamePart(std::u16string_view(text))))
        std::abort();
    return 0;
}

// The settings file reader and writer: any bytes parse; the text written is a
// fixed point (parsing it and writing again gives the same bytes); a value
// written reads back, and keys not written keep what they held; a value
// outside the code page, and a long one, read back whole.
#include "common/code_page.h"
#include "common/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TIniFile ini(input);
    (void)ini.ReadString("Pos", "Left", "");
    (void)ini.ReadInteger("Mode", "Split", 50);
    const std::string text = ini.Text();
    if (TIniFile(text).Text() != text)
        std::abort();

    // The first line of the input, if short, names a key whose value we keep
    // an eye on while another is written.
    // (The value is 電卓 in the ANSI code page, whatever this build's literals.)
    const std::string before = ini.ReadString("WinApp", "AKey", "<none>");
    ini.WriteString("Fuzz", "Value", "\x93\x64\x91\xEC x=1");
    ini.WriteInteger("Fuzz", "Number", static_cast<std::int32_t>(size) - 1000);
    const TIniFile again(ini.Text());
    if (again.ReadString("Fuzz", "Value", "") != "\x93\x64\x91\xEC x=1" ||
        again.ReadInteger("Fuzz", "Number", 0) != static_cast<std::int32_t>(size) - 1000)
        std::abort();
    if (again.ReadString("WinApp", "AKey", "<none>") != before)
        std::abort();

    // A value the code page cannot hold turns the file into UTF-16, which keeps
    // every value that is text of the code page.
    const std::u16string wide = u"\u00E9\U0001F600 x=1";
    ini.WriteWideString("Fuzz", "Wide", wide);
    const std::string wideText = ini.Text();
    const TIniFile widened(wideText);
    if (widened.Text() != wideText || widened.ReadWideString("Fuzz", "Wide", u"") != wide ||
        widened.ReadString("Fuzz", "Value", "") != "\x93\x64\x91\xEC x=1")
        std::abort();
    const bool beforeIsText = codepage::AnsiFromUtf16(codepage::Utf16FromAnsi(before)) == before;
    if (beforeIsText && widened.ReadString("WinApp", "AKey", "<none>") != before)
        std::abort();
    // A long value, past the old 1023-unit buffer, reads back whole.
    std::u16string longValue = u"\uD55C";
    for (std::size_t i = 0; longValue.size() < 1024 + size % 3000; ++i)
        longValue += static_cast<char16_t>(u'a' + (i + size) % 26);
    ini.WriteWideString("Fuzz", "Long", longValue);
    if (TIniFile(ini.Text()).ReadWideString("Fuzz", "Long", u"") != longValue)
        std::abort();
    std::int32_t number = 0;
    (void)TIniFile::ParseInteger(input.substr(0, 40), number);
    return 0;
}

// Paths from outside as the programs take them: the first argument of a
// command line, and the form the wide file calls take at any length.
#include "forms/wide_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(WidePaths, FirstArgumentOfTheCommandLine) {
    struct Case {
        std::wstring line;
        std::optional<std::wstring> want;
    } cases[] = {
        {L"Peekpad.exe", std::nullopt},
        {L"Peekpad.exe   ", std::nullopt},
        {L"", std::nullopt},
        {L"Peekpad.exe a.txt b.txt", L"a.txt"},
        {L"\"C:\\My Tools\\Peekpad.exe\" \"C:\\My Docs\\a b.txt\" x", L"C:\\My Docs\\a b.txt"},
        {L"P.exe C:\\表\\ソ.txt", L"C:\\表\\ソ.txt"}, // 0x5C second bytes in the code page
        {L"P.exe \"C:\\Résumé 한글 \U0001F600.txt\"", L"C:\\Résumé 한글 \U0001F600.txt"},
        {L"P.exe \"\"", L""},
        {L"P.exe a\"b c\"d e", L"ab cd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(forms::AnsiFromWide(c.line));
        EXPECT_EQ(forms::FirstArgument(c.line), c.want);
    }
}

TEST(WidePaths, LongPathFormOnlyFromMaxPathOn) {
    const std::wstring folder(120, L'f');
    const std::wstring shortPath = L"C:\\" + folder + L"\\a.txt";
    EXPECT_EQ(forms::LongPathForm(shortPath), shortPath);
    const std::wstring longPath =
        L"C:\\" + folder + L"\\" + folder + L"\\..\\" + folder + L"\\a.txt";
    ASSERT_GE(longPath.size(), static_cast<std::size_t>(MAX_PATH));
    // Made full first: the prefix turns off the resolving of "..".
    EXPECT_EQ(forms::LongPathForm(longPath), L"\\\\?\\C:\\" + folder + L"\\" + folder + L"\\a.txt");
    EXPECT_EQ(forms::LongPathForm(L"\\\\server\\share\\" + folder + L"\\" + folder + L".txt"),
              L"\\\\?\\UNC\\server\\share\\" + folder + L"\\" + folder + L".txt");
    const std::wstring prefixed = L"\\\\?\\C:\\" + folder + L"\\" + folder + L"\\x.txt";
    EXPECT_EQ(forms::LongPathForm(prefixed), prefixed);
}

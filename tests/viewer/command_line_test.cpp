/*
 * Runs FirstArgument over whole command lines: the program name, quoted or bare, is skipped,
 * quotes keep blanks inside an argument, and an empty quoted argument gives an empty string where
 * no argument gives nullopt.
 */
#include "viewer/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, FirstArgument) {
    struct Case {
        const char* line;
        std::optional<std::string> want;
    } cases[] = {
        {"Peekpad.exe", std::nullopt},
        {"Peekpad.exe   ", std::nullopt},
        {"Peekpad.exe a.txt b.txt", "a.txt"},
        {"\"C:\\My Tools\\Peekpad.exe\" \"C:\\My Docs\\a b.txt\" x", "C:\\My Docs\\a b.txt"},
        {"\"C:\\P.exe\"C:\\a.txt", "C:\\a.txt"},
        {"P.exe C:\\表\\ソ.txt", "C:\\表\\ソ.txt"},
        {"P.exe \"\"", ""},
        {"P.exe a\"b c\"d e", "ab cd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstArgument(c.line), c.want) << c.line;
}

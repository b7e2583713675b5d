#include "bar/editor_command.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorCommand, ProgramAndFileQuoted) {
    struct Case {
        const char* setting;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"notepad.exe", "C:\\a.txt", "\"notepad.exe\" \"C:\\a.txt\""},
        // A blank in the editor's folder never lets C:\My.exe start instead.
        {"C:\\My Tools\\ed.exe", "C:\\b.txt", "\"C:\\My Tools\\ed.exe\" \"C:\\b.txt\""},
        {"C:\\Tools\\ed.EXE -r", "C:\\My Docs\\c d.txt",
         "\"C:\\Tools\\ed.EXE\" -r \"C:\\My Docs\\c d.txt\""},
        {"\"C:\\Program Files\\ed.exe\" -x", "f", "\"C:\\Program Files\\ed.exe\" -x \"f\""},
        {"C:\\bin\\edit.bat", "g", "\"C:\\bin\\edit.bat\" \"g\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorCommandLine(c.setting, c.file), c.expected) << c.setting;
}

// Longer than the 254 characters a fixed buffer would hold: passed whole.
TEST(EditorCommand, LongPathsPassWhole) {
    const std::string file = "C:\\" + std::string(300, 'x') + ".txt";
    const std::string line = EditorCommandLine("ed.exe", file);
    EXPECT_EQ(line, "\"ed.exe\" \"" + file + "\"");
}

} // namespace

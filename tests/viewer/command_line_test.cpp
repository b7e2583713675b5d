#include "viewer/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, EditorGetsTheFileQuoted) {
    struct Case {
        const char* editor;
        const char* file;
        const char* want;
    } cases[] = {
        {"notepad.exe", "C:\\My Docs\\a b.txt", "\"notepad.exe\" \"C:\\My Docs\\a b.txt\""},
        {"notepad.exe", "", "\"notepad.exe\""},
        // A blank in the editor's path: the whole path is the program, never
        // "C:\My.exe" with "Tools\ed.exe" as its first argument.
        {"C:\\My Tools\\ed.exe", "C:\\a b.txt", "\"C:\\My Tools\\ed.exe\" \"C:\\a b.txt\""},
        {" C:\\My Tools\\ed.exe ", "", "\"C:\\My Tools\\ed.exe\""},
        // Quoted by the user: taken as it is, arguments included.
        {"\"C:\\My Tools\\ed.exe\" -n", "a.txt", "\"C:\\My Tools\\ed.exe\" -n \"a.txt\""},
        // No editor: nothing to start (never the viewed file itself).
        {"", "C:\\a.exe", ""},
        {"  ", "C:\\a.exe", ""},
        {"\"\"", "C:\\a.exe", ""},
        // A crafted name cannot close the quotes and add arguments.
        {"ed.exe", "a\" /evil \"b", "\"ed.exe\" \"a /evil b\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorCommand(c.editor, c.file), c.want);
}

TEST(CommandLine, LongCommandCutOnACharacterBoundary) {
    const std::string editor(250, 'e');
    EXPECT_EQ(EditorCommand(editor, "abc").size(), 255u);
    const std::string cmd = EditorCommand(std::string(249, 'e'), "表表");
    EXPECT_EQ(cmd, "\"" + std::string(249, 'e') + "\" \"表");
    EXPECT_EQ(cmd.size(), 255u);
    // The 255th byte would be the first half of "表": the character is left out whole.
    const std::string odd = EditorCommand(std::string(250, 'e'), "表表");
    EXPECT_EQ(odd, "\"" + std::string(250, 'e') + "\" \"");
}

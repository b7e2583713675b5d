/*
 * Checks how a command text is taken apart into program name, arguments and folder, and into the
 * name with its arguments still attached. A table holds one text per row with the four expected
 * pieces, and the parameterized test runs all four functions on each row. CaseName turns a row's
 * label into the test's name. A separate test feeds a text of 1000 units to show that length cuts
 * nothing off.
 */
#include "engine/cmd_text.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

struct CmdCase {
    const char* name;
    std::u16string text;
    std::u16string file, params, dir, nameArgs;
};

// "表" is 0x95 0x5C in Shift-JIS, whose second byte is the code of "\\"; in
// UTF-16 it is one unit of its own.
const std::u16string Hyo = u"表";

// The rows pin two ways of splitting. With ".exe" in any letter case, the first one ends the
// program, so "C:\my.exe.d\tool.exe /q" gives "my.exe". Without it, all after the last separator
// counts as the name, arguments included, and the folder stays empty.
const CmdCase cases[] = {
    {"capital extension with one argument", u"C:\\Tools\\Edit.EXE readme.txt", u"Edit.EXE",
     u" readme.txt", u"C:\\Tools\\", u"Edit.EXE readme.txt"},
    {"bare program", u"explorer.exe", u"explorer.exe", u"", u"", u"explorer.exe"},
    {"explorer with a start folder", u"explorer.exe /n,/e,C:\\Data", u"explorer.exe",
     u" /n,/e,C:\\Data", u"", u"explorer.exe /n,/e,C:\\Data"},
    {"batch file with arguments", u"C:\\bin\\run.bat -x -y", u"run.bat -x -y", u"", u"",
     u"run.bat -x -y"},
    {"batch file whose argument is a path", u"C:\\bin\\run.bat D:\\in", u"in", u"", u"", u"in"},
    {".exe inside a folder name", u"C:\\my.exe.d\\tool.exe /q", u"my.exe", u".d\\tool.exe /q",
     u"C:\\", u"my.exe.d\\tool.exe /q"},
    {"drive colon is a separator", u"D:prog.exe", u"prog.exe", u"", u"D:", u"prog.exe"},
    {"double-byte folder with 0x5C second byte", u"C:\\" + Hyo + u"\\" + Hyo + u"計.exe -a",
     Hyo + u"計.exe", u" -a", u"C:\\" + Hyo + u"\\", Hyo + u"計.exe -a"},
    {"double-byte name without .exe", u"C:\\" + Hyo + u"\\" + Hyo + u".txt", Hyo + u".txt", u"",
     u"", Hyo + u".txt"},
    {"names outside the code page", u"C:\\Tööls 한글\\R\u00e9sum\U0001F600.exe -v",
     u"R\u00e9sum\U0001F600.exe", u" -v", u"C:\\Tööls 한글\\", u"R\u00e9sum\U0001F600.exe -v"},
    {"empty text", u"", u"", u"", u"", u""},
};

class CmdText : public ::testing::TestWithParam<CmdCase> {};

TEST_P(CmdText, SplitsProgramArgumentsAndFolder) {
    const CmdCase& c = GetParam();
    EXPECT_EQ(CmdFileName(c.text), c.file);
    EXPECT_EQ(CmdParams(c.text), c.params);
    EXPECT_EQ(CmdDir(c.text), c.dir);
    EXPECT_EQ(CmdNameArgs(c.text), c.nameArgs);
}

// gtest accepts only letters, digits and underscores in such names, and they must differ within
// the suite. The cast matters because isalnum is undefined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<CmdCase>& param) {
    std::string n = param.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, CmdText, ::testing::ValuesIn(cases), CaseName);

TEST(CmdTextLong, ThousandCharacterTextIsSplitWhole) {
    // 604 units of folder, 5 of name and 391 of arguments make 1000.
    const std::u16string folder = u"C:\\" + std::u16string(600, u'd') + u"\\";
    const std::u16string args = u" " + std::u16string(390, u'a');
    const std::u16string text = folder + u"p.exe" + args;
    ASSERT_GT(text.size(), 999u);
    EXPECT_EQ(CmdFileName(text), u"p.exe");
    EXPECT_EQ(CmdParams(text), args);
    EXPECT_EQ(CmdDir(text), folder);
}

} // namespace

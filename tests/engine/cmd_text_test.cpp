#include "engine/cmd_text.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

struct CmdCase {
    const char* name;
    std::string text;
    std::string file, params, dir, nameArgs;
};

// "表" is 0x95 0x5C in Shift-JIS: its second byte is the code of "\".
const std::string Hyo = "表";

const CmdCase cases[] = {
    {"capital extension with one argument", "C:\\Tools\\Edit.EXE readme.txt", "Edit.EXE",
     " readme.txt", "C:\\Tools\\", "Edit.EXE readme.txt"},
    {"bare program", "explorer.exe", "explorer.exe", "", "", "explorer.exe"},
    {"explorer with a start folder", "explorer.exe /n,/e,C:\\Data", "explorer.exe",
     " /n,/e,C:\\Data", "", "explorer.exe /n,/e,C:\\Data"},
    {"batch file with arguments", "C:\\bin\\run.bat -x -y", "run.bat -x -y", "", "",
     "run.bat -x -y"},
    {"batch file whose argument is a path", "C:\\bin\\run.bat D:\\in", "in", "", "", "in"},
    {".exe inside a folder name", "C:\\my.exe.d\\tool.exe /q", "my.exe", ".d\\tool.exe /q", "C:\\",
     "my.exe.d\\tool.exe /q"},
    {"drive colon is a separator", "D:prog.exe", "prog.exe", "", "D:", "prog.exe"},
    {"double-byte folder with 0x5C second byte", "C:\\" + Hyo + "\\" + Hyo + "計.exe -a",
     Hyo + "計.exe", " -a", "C:\\" + Hyo + "\\", Hyo + "計.exe -a"},
    {"double-byte name without .exe", "C:\\" + Hyo + "\\" + Hyo + ".txt", Hyo + ".txt", "", "",
     Hyo + ".txt"},
    {"empty text", "", "", "", "", ""},
};

class CmdText : public ::testing::TestWithParam<CmdCase> {};

TEST_P(CmdText, SplitsProgramArgumentsAndFolder) {
    const CmdCase& c = GetParam();
    EXPECT_EQ(CmdFileName(c.text), c.file);
    EXPECT_EQ(CmdParams(c.text), c.params);
    EXPECT_EQ(CmdDir(c.text), c.dir);
    EXPECT_EQ(CmdNameArgs(c.text), c.nameArgs);
}

std::string CaseName(const ::testing::TestParamInfo<CmdCase>& param) {
    std::string n = param.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, CmdText, ::testing::ValuesIn(cases), CaseName);

TEST(CmdTextLong, ThousandByteTextIsSplitWhole) {
    const std::string folder = "C:\\" + std::string(600, 'd') + "\\";
    const std::string args = " " + std::string(390, 'a');
    const std::string text = folder + "p.exe" + args;
    ASSERT_GT(text.size(), 999u);
    EXPECT_EQ(CmdFileName(text), "p.exe");
    EXPECT_EQ(CmdParams(text), args);
    EXPECT_EQ(CmdDir(text), folder);
}

} // namespace

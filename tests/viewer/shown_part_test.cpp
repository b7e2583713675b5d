#include "viewer/shown_part.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The note with the first occurrence of each amount, in the order given,
// replaced by "#": the wording around the amounts.
std::string Wording(std::string note, std::initializer_list<std::uint64_t> amounts) {
    std::size_t from = 0;
    for (const std::uint64_t n : amounts) {
        const std::string digits = " " + GroupedDigits(n) + " ";
        const std::size_t at = note.find(digits, from);
        if (at == std::string::npos)
            return "amount " + std::to_string(n) + " missing or out of order in " + note;
        note.replace(at, digits.size(), " # ");
        from = at + 3;
    }
    return note;
}
bool OneLineInParentheses(const std::string& note) {
    return note.size() > 2 && note.front() == '(' && note.back() == ')' &&
           note.find_first_of("\r\n") == std::string::npos;
}
} // namespace

TEST(ShownPart, DigitsAreGroupedInThrees) {
    const struct {
        std::uint64_t n;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {10485783, "10,485,783"},
                 {16777216, "16,777,216"},
                 {18446744073709551615ull, "18,446,744,073,709,551,615"}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupedDigits(c.n), c.text);
}

// Each note is one line that gives its real amounts, grouped, in the order the
// sentence needs them (the file's size, then what is shown); only the amounts
// change from one file to another.
TEST(ShownPart, NotesGiveTheirAmountsInOneFixedWording) {
    const std::string shown = Wording(ShownPartNote(5242880, 104857600), {104857600, 5242880});
    const std::string lines = Wording(LongLinesNote(1234, 16384), {1234, 16384});
    EXPECT_EQ(shown.find("missing"), std::string::npos) << shown;
    EXPECT_EQ(lines.find("missing"), std::string::npos) << lines;
    const struct {
        std::uint64_t a, b;
    } amounts[] = {
        {0, 1}, {63, 67}, {999, 1000}, {5684987, 10485783}, {1, 18446744073709551615ull}};
    for (const auto& c : amounts) {
        SCOPED_TRACE(c.b);
        EXPECT_TRUE(OneLineInParentheses(ShownPartNote(c.a, c.b)));
        EXPECT_EQ(Wording(ShownPartNote(c.a, c.b), {c.b, c.a}), shown);
        EXPECT_TRUE(OneLineInParentheses(LongLinesNote(c.a, c.b)));
        EXPECT_EQ(Wording(LongLinesNote(c.a, c.b), {c.a, c.b}), lines);
    }
    EXPECT_TRUE(OneLineInParentheses(RichTextRefusedNote()));
    EXPECT_EQ(RichTextRefusedNote().find_first_of("0123456789"), std::string::npos);
}

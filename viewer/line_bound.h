#pragma once
// The text box's cost for each piece grows with the length of the line it ends
// in, so no line it takes is longer than a bound: a longer line is shown in
// segments of that length, each a line of its own, broken between whole
// characters (never inside a UTF-16 surrogate pair). Where each break was put
// in is kept, so a copy from the box gives the file's own lines back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Measured under Wine: every piece costs the box time for each character already
// in its line, and a line without blanks costs it far more (16 K letters took
// seconds a piece). At this length pieces of one-line files stay near the speed
// of ordinary text.
constexpr std::size_t kMaxLineChars = 2 * 1024;

class TLineBound {
  public:
    explicit TLineBound(std::size_t maxChars = kMaxLineChars) : maxChars_(maxChars) {}

    // Breaks the lines of the next piece of the text that are too long, counting
    // from what the earlier pieces left open.
    void Apply(std::u16string& piece);
    // Lines of the text that were broken into segments so far.
    std::uint64_t BrokenLines() const { return brokenLines_; }
    std::size_t MaxChars() const { return maxChars_; }
    // Where the breaks put in stand in the box's text, in its characters (a
    // line break of the text, CR LF included, is one), in ascending order.
    const std::vector<std::uint64_t>& InsertedBreaks() const { return inserted_; }

  private:
    std::size_t maxChars_;
    std::size_t lineChars_ = 0; // characters of the open line so far
    bool lineBroken_ = false;
    bool afterCr_ = false;       // the last character seen was a CR
    std::uint64_t boxChars_ = 0; // characters of the box's text so far
    std::uint64_t brokenLines_ = 0;
    std::vector<std::uint64_t> inserted_;
};

// The file's own text for a part of the box's text (its paragraph marks one CR
// each) that begins at box character `from`: the breaks put in (box positions,
// ascending) are left out, and every other paragraph mark becomes CR LF.
std::u16string FileTextOf(std::u16string_view boxText, std::uint64_t from,
                          const std::vector<std::uint64_t>& insertedBreaks);

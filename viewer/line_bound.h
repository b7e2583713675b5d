#pragma once
// The text box's cost for each piece grows with the length of the line it ends
// in, so no line it takes is longer than a bound: a longer line is shown in
// segments of that length, each a line of its own, broken between whole
// characters (never inside a UTF-16 surrogate pair).
#include <cstddef>
#include <cstdint>
#include <string>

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

  private:
    std::size_t maxChars_;
    std::size_t lineChars_ = 0; // characters of the open line so far
    bool lineBroken_ = false;
    std::uint64_t brokenLines_ = 0;
};

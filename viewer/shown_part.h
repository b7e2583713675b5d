#pragma once
// How much of a large file the text box shows: the box costs far more memory per
// character than the file, so it takes text only up to a memory budget, and
// never more than a fixed number of bytes; a last line says what was left out.
#include <cstdint>
#include <string>

// The most bytes of a file shown, whatever the memory.
constexpr std::uint64_t kMaxShownBytes = 16ull << 20;

// The closing line when only the first shownBytes of fileBytes are shown, with
// the real amounts: "(ﾌｧｲﾙが大きいため 104,857,600 ﾊﾞｲﾄのうち先頭 5,242,880
// ﾊﾞｲﾄだけを表示しています)".
std::string ShownPartNote(std::uint64_t shownBytes, std::uint64_t fileBytes);

// Digits in groups of three separated by ",".
std::string GroupedDigits(std::uint64_t n);

// The closing line when lines longer than the box takes were shown in
// segments: "(長い行 3 行を 16,384 文字ごとに区切って表示しています)".
std::string LongLinesNote(std::uint64_t brokenLines, std::uint64_t segmentChars);

// The closing line of a rich-text document the box's reader refused, shown as
// its source text instead.
std::string RichTextRefusedNote();

#include "viewer/rich_text_pieces.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Words that put a character or a break into the text: they belong to the
// paragraph they stand in, never to the formatting a piece starts with.
bool IsTextWord(std::string_view w) {
    static constexpr std::array<std::string_view, 30> words = {
        "par",     "line",    "tab",    "page",      "sect",      "column", "cell",    "nestcell",
        "row",     "nestrow", "u",      "bullet",    "emdash",    "endash", "emspace", "enspace",
        "qmspace", "lquote",  "rquote", "ldblquote", "rdblquote", "zwj",    "zwnj",    "ltrmark",
        "rtlmark", "chftn",   "chdate", "chtime",    "chpgn",     "bin"};
    return std::find(words.begin(), words.end(), w) != words.end();
}

// Words the reader needs before the tables (code page, default font).
bool IsHeaderWord(std::string_view w) {
    static constexpr std::array<std::string_view, 10> words = {
        "ansi", "mac", "pc", "pca", "ansicpg", "deff", "adeff", "deflang", "deflangfe", "uc"};
    return std::find(words.begin(), words.end(), w) != words.end();
}

// Bounds on what each piece repeats in front of its paragraphs.
constexpr std::size_t kMostSettings = 512;
constexpr std::size_t kMostTableBytes = 256 * 1024;

// Words that define table rows and cells. Pieces never end inside a table, so
// a piece starts outside one: repeated, they would open an empty row.
bool IsTableWord(std::string_view w) {
    return w.substr(0, 2) == "tr" || w.substr(0, 2) == "cl" || w == "cellx" || w == "intbl" ||
           w == "itap" || w == "irow" || w == "irowband" || w == "lastrow";
}

bool IsNeededTable(std::string_view w) {
    return w == "fonttbl" || w == "colortbl" || w == "stylesheet";
}

} // namespace

void TRichTextPieces::RememberSetting(std::string_view name, std::string_view text) {
    if (!splittable_)
        return;
    const auto known = settings_.find(name);
    if (known != settings_.end()) {
        known->second = TSetting{settingsGiven_++, std::string(text)};
        return;
    }
    if (settings_.size() >= kMostSettings) {
        splittable_ = false;
        return;
    }
    settings_.emplace(std::string(name), TSetting{settingsGiven_++, std::string(text)});
}

void TRichTextPieces::NoteWord(std::string_view name, std::size_t start) {
    if (name == "par" || name == "sect") {
        paragraphEnded_ = true;
        if (depth_ == 1 && !inTable_ && splittable_)
            splitAt_ = scan_;
        return;
    }
    if (name == "intbl") {
        inTable_ = true;
    } else if (name == "trowd") {
        inTable_ = rowOpen_ = true;
    } else if (name == "row") {
        rowOpen_ = false;
    } else if (name == "pard" && depth_ == 1 && !rowOpen_) {
        inTable_ = false;
    }
    if (IsTextWord(name)) {
        paragraphEnded_ = false;
        return;
    }
    if (depth_ == 1 && name != "rtf" && !IsTableWord(name)) {
        std::string_view text = rtf_.substr(start, scan_ - start);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        RememberSetting(name, text);
    }
}

void TRichTextPieces::ScanToken() {
    const std::size_t n = rtf_.size();
    const std::size_t start = scan_;
    const char c = rtf_[scan_++];
    if (c == '{') {
        ++depth_;
        if (depth_ == 2) {
            groupStart_ = start;
            // The group's first word names it; "\*" marks one the reader may skip.
            std::size_t i = scan_;
            if (i + 1 < n && rtf_[i] == '\\' && IsLetter(rtf_[i + 1])) {
                std::size_t end = i + 1;
                while (end < n && IsLetter(rtf_[end]))
                    ++end;
                tableGroup_ = IsNeededTable(rtf_.substr(i + 1, end - i - 1));
            } else {
                tableGroup_ = false;
            }
        }
        return;
    }
    if (c == '}') {
        if (depth_ == 2 && tableGroup_ && splittable_) {
            tables_.append(rtf_.substr(groupStart_, scan_ - groupStart_));
            splittable_ = tables_.size() <= kMostTableBytes;
        }
        if (depth_ > 0)
            --depth_;
        if (depth_ == 1 && paragraphEnded_ && !inTable_ && splittable_)
            splitAt_ = scan_;
        return;
    }
    if (c == '\r' || c == '\n')
        return; // line ends in the source mean nothing
    if (c != '\\') {
        paragraphEnded_ = false; // text
        return;
    }
    if (scan_ >= n)
        return;
    const char s = rtf_[scan_];
    if (!IsLetter(s)) {
        ++scan_;
        if (s == '\r' || s == '\n') { // a backslash before a line end is \par
            NoteWord("par", start);
        } else if (s != '*') {
            paragraphEnded_ = false; // \' \~ \{ and the other symbols are text
            if (s == '\'')
                scan_ = std::min(n, scan_ + 2);
        }
        return;
    }
    const std::size_t nameStart = scan_;
    while (scan_ < n && IsLetter(rtf_[scan_]))
        ++scan_;
    const std::string_view name = rtf_.substr(nameStart, scan_ - nameStart);
    if (scan_ < n && rtf_[scan_] == '-')
        ++scan_;
    const std::size_t digits = scan_;
    std::size_t value = 0;
    while (scan_ < n && IsDigit(rtf_[scan_])) {
        value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(rtf_[scan_] - '0'), n);
        ++scan_;
    }
    if (scan_ < n && rtf_[scan_] == ' ')
        ++scan_; // the blank that ends a word belongs to it
    if (name == "bin" && scan_ > digits && rtf_[digits - 1] != '-')
        scan_ = std::min(n, scan_ + value); // raw bytes, never syntax
    NoteWord(name, start);
}

bool TRichTextPieces::OnlyEndFollows() const {
    std::size_t i = scan_;
    while (i < rtf_.size() && (rtf_[i] == ' ' || rtf_[i] == '\r' || rtf_[i] == '\n'))
        ++i;
    return depth_ == 1 && i < rtf_.size() && rtf_[i] == '}';
}

std::string TRichTextPieces::Prefix() const {
    std::vector<std::pair<std::size_t, std::string_view>> header, rest;
    for (const auto& [name, setting] : settings_)
        (IsHeaderWord(name) ? header : rest).emplace_back(setting.order, setting.text);
    std::sort(header.begin(), header.end());
    std::sort(rest.begin(), rest.end());
    std::string p = "{\\rtf1";
    for (const auto& s : header)
        p += s.second;
    p += tables_;
    for (const auto& s : rest)
        p += s.second;
    if (p.back() != '}')
        p += ' '; // ends the last word; a blank after a group would be text
    return p;
}

bool TRichTextPieces::Next(std::size_t minBytes, std::string& piece) {
    piece.clear();
    if (Done())
        return false;
    // The prefix describes the state where the piece starts: take it first.
    if (taken_ > 0)
        piece = Prefix();
    const std::size_t target = taken_ + std::max<std::size_t>(minBytes, 1);
    splitAt_ = 0;
    while (scan_ < rtf_.size()) {
        ScanToken();
        if (splitAt_ >= target || (depth_ == 0 && scan_ > taken_))
            break;
    }
    // At the document's end (its last brace, or bytes without one), the rest.
    const bool last = depth_ == 0 || scan_ >= rtf_.size() || splitAt_ < target || OnlyEndFollows();
    const std::size_t end = last ? rtf_.size() : splitAt_;
    piece.append(rtf_.substr(taken_, end - taken_));
    if (!last)
        piece += '}';
    taken_ = end;
    if (last)
        scan_ = taken_;
    return true;
}

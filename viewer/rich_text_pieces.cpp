#include "viewer/rich_text_pieces.h"

#include "viewer/rich_text_tokens.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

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

// Words that make the rest of their group a table: said at the document's own
// level, they are no formatting a piece could start with.
bool IsDestination(std::string_view w) {
    return rich_text::IsNameTable(w) || w == "info";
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
    if (depth_ == 1 && IsDestination(name)) {
        // The reader reads the rest of the document as that table: cut, the
        // pieces after this one would be read otherwise. The rest is one piece.
        splittable_ = false;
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
    rich_text::TTokenizer tokens(rtf_, scan_);
    rich_text::TToken t;
    if (!tokens.Next(t))
        return;
    scan_ = tokens.Position();
    switch (t.kind) {
    case rich_text::TTokenKind::GroupOpen:
        ++depth_;
        if (depth_ == 2) {
            groupStart_ = t.start;
            // The group's first word names it.
            rich_text::TToken first;
            tableGroup_ = tokens.Next(first) && first.kind == rich_text::TTokenKind::Word &&
                          IsNeededTable(first.name);
        }
        return;
    case rich_text::TTokenKind::GroupClose:
        if (depth_ == 2 && tableGroup_ && splittable_) {
            tables_.append(rtf_.substr(groupStart_, scan_ - groupStart_));
            splittable_ = tables_.size() <= kMostTableBytes;
        }
        if (depth_ > 0)
            --depth_;
        if (depth_ == 1 && paragraphEnded_ && !inTable_ && splittable_)
            splitAt_ = scan_;
        return;
    case rich_text::TTokenKind::LineEnd:
        return; // line ends in the source mean nothing
    case rich_text::TTokenKind::Text:
        paragraphEnded_ = false;
        return;
    case rich_text::TTokenKind::Symbol:
        if (t.name == "\r" || t.name == "\n") // a backslash before a line end is \par
            NoteWord("par", t.start);
        else if (!t.name.empty() && t.name != "*")
            paragraphEnded_ = false; // \' \~ \{ and the other symbols are text
        return;
    case rich_text::TTokenKind::Word:
        NoteWord(t.name, t.start);
        return;
    }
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

#include "common/ini_file.h"

#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/file_io.h"

#include <charconv>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// "[name]" -> name; false for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return false;
    line.remove_prefix(1);
    name = Trim(line.substr(0, line.find(']')));
    return true;
}

// "key = value" -> key, value; false for blank lines, comments and lines without "=".
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    line = Trim(line);
    if (line.empty() || line.front() == ';')
        return false;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return !key.empty();
}

std::string Lower(std::string_view s) {
    return ansi::LowerAZ(s);
}

} // namespace

TIniFile::TIniFile(std::string_view text) {
    // UTF-16 text is split into its lines first, each line kept as read and
    // converted to ANSI for reading.
    std::vector<Line> all;
    auto addLine = [&](std::string line, std::string original) {
        all.push_back(Line{std::move(line), std::move(original)});
    };
    if (text.size() >= 2 &&
        (text.substr(0, 2) == kUtf16LeBom || text.substr(0, 2) == kUtf16BeBom)) {
        encoding_ = text.substr(0, 2) == kUtf16LeBom ? TEncoding::Utf16Le : TEncoding::Utf16Be;
        const bool bigEndian = encoding_ == TEncoding::Utf16Be;
        text.remove_prefix(2);
        std::u16string units(text.size() / 2, u'\0'); // an odd last byte is no character
        for (std::size_t i = 0; i < units.size(); ++i) {
            const auto b0 = static_cast<unsigned char>(text[2 * i]);
            const auto b1 = static_cast<unsigned char>(text[2 * i + 1]);
            units[i] = static_cast<char16_t>(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0));
        }
        std::u16string_view rest = units;
        std::size_t byteAt = 0;
        while (!rest.empty()) {
            const auto nl = rest.find(u'\n');
            std::u16string_view line = rest.substr(0, nl);
            const std::size_t used = nl == std::u16string_view::npos ? rest.size() : nl + 1;
            rest.remove_prefix(used);
            if (!line.empty() && line.back() == u'\r')
                line.remove_suffix(1);
            addLine(codepage::AnsiFromUtf16(line),
                    std::string(text.substr(byteAt, line.size() * 2)));
            byteAt += used * 2;
        }
    } else {
        if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            encoding_ = TEncoding::Utf8Bom;
            text.remove_prefix(kUtf8Bom.size());
        }
        while (!text.empty()) {
            const auto nl = text.find('\n');
            std::string_view line = text.substr(0, nl);
            text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            addLine(std::string(line), {});
        }
    }
    sections_.emplace_back(); // lines before the first section
    for (Line& line : all) {
        std::string_view name;
        if (SectionName(line.text, name)) {
            sectionIndex_.try_emplace(Lower(name), sections_.size());
            sections_.push_back(Section{std::move(line), {}, {}});
            continue;
        }
        Section& s = sections_.back();
        s.lines.push_back(std::move(line));
        IndexLine(s, s.lines.size() - 1);
    }
}

TIniFile TIniFile::Load(const std::string& path) {
    const auto text = fileio::ReadWholeFile(path);
    return TIniFile(text ? std::string_view(*text) : std::string_view());
}

void TIniFile::IndexLine(Section& s, std::size_t index) {
    std::string_view key, value;
    if (KeyValue(s.lines[index].text, key, value))
        s.keys.try_emplace(Lower(key), index);
}

const std::string* TIniFile::FindValueLine(std::string_view section, std::string_view key) const {
    const auto sec = sectionIndex_.find(Lower(section));
    if (sec == sectionIndex_.end())
        return nullptr;
    const Section& s = sections_[sec->second];
    const auto k = s.keys.find(Lower(key));
    return k == s.keys.end() ? nullptr : &s.lines[k->second].text;
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
    return FindValueLine(section, key) != nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    const std::string* line = FindValueLine(section, key);
    if (!line)
        return std::string(def);
    std::string_view k, value;
    KeyValue(*line, k, value);
    return ansi::CutBytes(value, MaxValueBytes);
}

bool TIniFile::ParseInteger(std::string_view text, std::int32_t& out) {
    std::string_view v = Trim(text);
    bool negative = false, hex = false;
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        hex = true; // "0x40" reads as "$40"
        v.remove_prefix(2);
    } else {
        if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
            negative = v.front() == '-';
            v.remove_prefix(1);
        }
        hex = !v.empty() && v.front() == '$';
        if (hex)
            v.remove_prefix(1);
    }
    if (v.empty())
        return false;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, hex ? 16 : 10);
    if (ec != std::errc() || end != v.data() + v.size())
        return false;
    if (hex) { // up to 32 bits, taken as a signed pattern: $FFFFFFFF is -1
        if (value > 0xFFFFFFFFull)
            return false;
        const auto bits = static_cast<std::uint32_t>(value);
        out = static_cast<std::int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    if (value > (negative ? 2147483648ull : 2147483647ull))
        return false;
    out = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                             : static_cast<std::int64_t>(value));
    return true;
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t def) const {
    const std::string* line = FindValueLine(section, key);
    if (!line)
        return def;
    std::string_view k, value;
    KeyValue(*line, k, value);
    std::int32_t out = 0;
    return ParseInteger(value, out) ? out : def;
}

TIniFile::Section& TIniFile::SectionForWrite(std::string_view section) {
    const auto [it, added] = sectionIndex_.try_emplace(Lower(section), sections_.size());
    if (added)
        sections_.push_back(Section{Line{"[" + std::string(section) + "]", {}}, {}, {}});
    return sections_[it->second];
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view text) {
    // Reading trims blanks and takes one pair of enclosing quotes off; a value
    // that would lose either is written in quotes, so that it reads back alike.
    const bool enclosed = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                          text.back() == text.front();
    const bool padded = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
    const std::string quoted = enclosed || padded ? "\"" + std::string(text) + "\"" : std::string();
    const std::string_view value = quoted.empty() ? text : std::string_view(quoted);
    Section& s = SectionForWrite(section);
    const auto k = s.keys.find(Lower(key));
    if (k != s.keys.end()) {
        std::string_view oldKey, oldValue;
        KeyValue(s.lines[k->second].text, oldKey, oldValue);
        s.lines[k->second] = Line{std::string(oldKey) + "=" + std::string(value), {}};
        return;
    }
    // After the section's last non-blank line, so blank lines stay before the next section.
    std::size_t at = s.lines.size();
    while (at > 0 && Trim(s.lines[at - 1].text).empty())
        --at;
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Line{std::string(key) + "=" + std::string(value), {}});
    s.keys.emplace(Lower(key), at); // later lines moved are blank, so no index shifts
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

std::string TIniFile::Encode(const Line& line) const {
    if (encoding_ != TEncoding::Utf16Le && encoding_ != TEncoding::Utf16Be)
        return line.text;
    if (!line.original.empty() || line.text.empty())
        return line.original;
    const bool bigEndian = encoding_ == TEncoding::Utf16Be;
    std::string out;
    for (const char16_t u : codepage::Utf16FromAnsi(line.text)) {
        const auto hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

std::string TIniFile::Text() const {
    const bool utf16 = encoding_ == TEncoding::Utf16Le || encoding_ == TEncoding::Utf16Be;
    const std::string lineEnd = !utf16                            ? std::string("\r\n")
                                : encoding_ == TEncoding::Utf16Le ? std::string("\r\0\n\0", 4)
                                                                  : std::string("\0\r\0\n", 4);
    std::string out;
    if (encoding_ == TEncoding::Utf8Bom)
        out += kUtf8Bom;
    else if (utf16)
        out += encoding_ == TEncoding::Utf16Le ? kUtf16LeBom : kUtf16BeBom;
    for (const Section& s : sections_) {
        if (!s.header.text.empty())
            out += Encode(s.header) + lineEnd;
        for (const Line& line : s.lines)
            out += Encode(line) + lineEnd;
    }
    return out;
}

bool TIniFile::Save(const std::string& path) const {
    return fileio::ReplaceFileContents(path, Text());
}

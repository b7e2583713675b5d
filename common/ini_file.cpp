#include "ini_file.h"

#include "ansi_text.h"
#include "file_io.h"

#include <charconv>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\x1a'; }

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

std::string Lower(std::string_view s) { return ansi::LowerAZ(s); }

} // namespace

TIniFile::TIniFile(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) {
        bom_ = true;
        text.remove_prefix(kBom.size());
    }
    sections_.emplace_back(); // lines before the first section
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view name;
        if (SectionName(line, name)) {
            sectionIndex_.try_emplace(Lower(name), sections_.size());
            sections_.push_back(Section{std::string(line), {}, {}});
            continue;
        }
        Section& s = sections_.back();
        s.lines.emplace_back(line);
        IndexLine(s, s.lines.size() - 1);
    }
}

TIniFile TIniFile::Load(const std::string& path) {
    const auto text = fileio::ReadWholeFile(path);
    return TIniFile(text ? std::string_view(*text) : std::string_view());
}

void TIniFile::IndexLine(Section& s, std::size_t index) {
    std::string_view key, value;
    if (KeyValue(s.lines[index], key, value))
        s.keys.try_emplace(Lower(key), index);
}

const std::string* TIniFile::FindValueLine(std::string_view section, std::string_view key) const {
    const auto sec = sectionIndex_.find(Lower(section));
    if (sec == sectionIndex_.end())
        return nullptr;
    const Section& s = sections_[sec->second];
    const auto k = s.keys.find(Lower(key));
    return k == s.keys.end() ? nullptr : &s.lines[k->second];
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
        sections_.push_back(Section{"[" + std::string(section) + "]", {}, {}});
    return sections_[it->second];
}

void TIniFile::WriteString(std::string_view section, std::string_view key,
                           std::string_view value) {
    Section& s = SectionForWrite(section);
    const auto k = s.keys.find(Lower(key));
    if (k != s.keys.end()) {
        std::string_view oldKey, oldValue;
        KeyValue(s.lines[k->second], oldKey, oldValue);
        s.lines[k->second] = std::string(oldKey) + "=" + std::string(value);
        return;
    }
    // After the section's last non-blank line, so blank lines stay before the next section.
    std::size_t at = s.lines.size();
    while (at > 0 && Trim(s.lines[at - 1]).empty())
        --at;
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at),
                   std::string(key) + "=" + std::string(value));
    s.keys.emplace(Lower(key), at); // later lines moved are blank, so no index shifts
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

std::string TIniFile::Text() const {
    std::string out;
    if (bom_)
        out += kBom;
    for (const Section& s : sections_) {
        if (!s.header.empty())
            out += s.header + "\r\n";
        for (const std::string& line : s.lines)
            out += line + "\r\n";
    }
    return out;
}

bool TIniFile::Save(const std::string& path) const {
    return fileio::ReplaceFileContents(path, Text());
}

#include "common/ini_file.h"

#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/file_io.h"

#include <charconv>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

template <class Char> bool IsBlank(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\r') || c == Char('\x1a');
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

char LowerAZ(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first entry of a name in an index; a later one of the same name is not
// added.
template <class TIndex> void AddFirst(TIndex& index, std::string_view name, std::size_t at) {
    if (index.find(name) == index.end())
        index.emplace(std::string(name), at);
}

// The lines of a text as the platform's profile functions find them: a line
// ends at the next LF, or, when no LF follows, at the next CR; a CR before the
// end is not part of the line. crOnly tells a text whose lines all end in CR.
template <class View> std::vector<View> SplitLines(View text, bool& crOnly) {
    using Char = typename View::value_type;
    crOnly = text.find(Char('\n')) == View::npos && text.find(Char('\r')) != View::npos;
    std::vector<View> lines;
    while (!text.empty()) {
        auto end = text.find(Char('\n'));
        if (end == View::npos)
            end = text.find(Char('\r'));
        View line = text.substr(0, end);
        text = end == View::npos ? View() : text.substr(end + 1);
        if (!line.empty() && line.back() == Char('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80                ? 1
                           : b >= 0xC2 && b < 0xE0 ? 2
                           : b >= 0xE0 && b < 0xF0 ? 3
                           : b >= 0xF0 && b < 0xF5 ? 4
                                                   : 0;
        char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto t = static_cast<unsigned char>(text[i + k]);
            valid = (t & 0xC0) == 0x80;
            c = c << 6 | (t & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= least[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!valid) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD; // a lone surrogate
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A value as written: reading trims blanks and takes one pair of enclosing
// quotes off, so a value that would lose either is written in quotes, so that
// it reads back alike.
template <class Char> std::basic_string<Char> QuotedForWrite(std::basic_string_view<Char> text) {
    const bool enclosed = text.size() >= 2 &&
                          (text.front() == Char('"') || text.front() == Char('\'')) &&
                          text.back() == text.front();
    const bool padded = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
    if (!enclosed && !padded)
        return std::basic_string<Char>(text);
    return Char('"') + std::basic_string<Char>(text) + Char('"');
}

// UTF-16 bytes in either order; an odd last byte is no character.
std::u16string UnitsFromBytes(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0));
    }
    return units;
}

// An ANSI line as text: a zero byte is no character of the code page (a file
// damaged by a crash may hold runs of them) and reads as a blank, so it is
// never written back, and a rewritten file never turns into one that reads as
// UTF-16 or begins with a byte-order mark.
std::string ZeroBytesAsBlanks(std::string_view line) {
    std::string text(line);
    for (char& c : text)
        if (c == '\0')
            c = ' ';
    return text;
}

} // namespace

TIniFile::TIniFile(std::string_view text) {
    sections_.emplace_back(); // lines before the first section
    auto add = [this](Line line) {
        std::string_view name;
        if (SectionName(line.text, name)) {
            AddFirst(sectionIndex_, name, sections_.size());
            sections_.push_back(Section{std::move(line), {}, {}});
            return;
        }
        Section& s = sections_.back();
        s.lines.push_back(std::move(line));
        IndexLine(s, s.lines.size() - 1);
    };
    if (text.size() >= 2 &&
        (text.substr(0, 2) == kUtf16LeBom || text.substr(0, 2) == kUtf16BeBom)) {
        encoding_ = text.substr(0, 2) == kUtf16LeBom ? TEncoding::Utf16Le : TEncoding::Utf16Be;
        text.remove_prefix(2);
    } else if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        encoding_ = TEncoding::Utf8Bom;
        text.remove_prefix(kUtf8Bom.size());
    } else {
        // UTF-16 without its mark: no ANSI text holds a zero byte, and a
        // settings file begins with an ASCII character ("[", ";", a blank or a
        // line end), which has one, on the side that tells the byte order. The
        // ANSI writer writes no zero byte and the UTF-16 writer keeps the first
        // character and whole characters, so a rewrite is read as it was.
        const bool even = text.size() >= 2 && text.size() % 2 == 0;
        if (even && text[0] != '\0' && text[1] == '\0')
            encoding_ = TEncoding::Utf16LeNoBom;
        else if (even && text[0] == '\0' && text[1] != '\0')
            encoding_ = TEncoding::Utf16BeNoBom;
    }
    if (IsUtf16()) {
        // Split into lines by characters, each line kept as read and converted
        // to ANSI for reading.
        const bool bigEndian =
            encoding_ == TEncoding::Utf16Be || encoding_ == TEncoding::Utf16BeNoBom;
        const std::u16string units = UnitsFromBytes(text, bigEndian);
        const std::u16string_view whole = units;
        for (const std::u16string_view line : SplitLines(whole, crOnly_))
            add(Line{codepage::AnsiFromUtf16(line),
                     std::string(text.substr(2 * (line.data() - whole.data()), 2 * line.size()))});
    } else {
        for (const std::string_view line : SplitLines(text, crOnly_)) {
            if (encoding_ == TEncoding::Utf8Bom)
                add(Line{codepage::AnsiFromUtf16(Utf16FromUtf8(line)), std::string(line)});
            else
                add(Line{ZeroBytesAsBlanks(line), {}});
        }
    }
}

std::size_t TIniFile::TNameHash::operator()(std::string_view name) const {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(LowerAZ(c))) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

bool TIniFile::TNameEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAZ(a[i]) != LowerAZ(b[i]))
            return false;
    return true;
}

TIniFile TIniFile::Load(const std::u16string& path) {
    fileio::RecoverInterruptedSave(path);
    const auto text = fileio::ReadWholeFile(path);
    return TIniFile(text ? std::string_view(*text) : std::string_view());
}

TIniFile TIniFile::Load(const std::string& path) {
    return Load(codepage::Utf16FromAnsi(path));
}

void TIniFile::IndexLine(Section& s, std::size_t index) {
    std::string_view key, value;
    if (KeyValue(s.lines[index].text, key, value))
        AddFirst(s.keys, key, index);
}

const TIniFile::Line* TIniFile::FindValueLine(std::string_view section,
                                              std::string_view key) const {
    const auto sec = sectionIndex_.find(section);
    if (sec == sectionIndex_.end())
        return nullptr;
    const Section& s = sections_[sec->second];
    const auto k = s.keys.find(key);
    return k == s.keys.end() ? nullptr : &s.lines[k->second];
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
    return FindValueLine(section, key) != nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    const Line* line = FindValueLine(section, key);
    if (!line)
        return std::string(def);
    std::string_view k, value;
    KeyValue(line->text, k, value);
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
    const Line* line = FindValueLine(section, key);
    if (!line)
        return def;
    std::string_view k, value;
    KeyValue(line->text, k, value);
    std::int32_t out = 0;
    return ParseInteger(value, out) ? out : def;
}

TIniFile::Section& TIniFile::SectionForWrite(std::string_view section) {
    const auto it = sectionIndex_.find(section);
    if (it != sectionIndex_.end())
        return sections_[it->second];
    sectionIndex_.emplace(std::string(section), sections_.size());
    sections_.push_back(Section{Line{"[" + std::string(section) + "]", {}}, {}, {}});
    return sections_.back();
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view text) {
    SetValueLine(section, key, QuotedForWrite(text));
}

TIniFile::Line& TIniFile::SetValueLine(std::string_view section, std::string_view key,
                                       std::string_view value) {
    Section& s = SectionForWrite(section);
    const auto k = s.keys.find(key);
    if (k != s.keys.end()) {
        std::string_view oldKey, oldValue;
        KeyValue(s.lines[k->second].text, oldKey, oldValue);
        s.lines[k->second] = Line{std::string(oldKey) + "=" + std::string(value), {}};
        return s.lines[k->second];
    }
    // After the section's last non-blank line, so blank lines stay before the next section.
    std::size_t at = s.lines.size();
    while (at > 0 && Trim(s.lines[at - 1].text).empty())
        --at;
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Line{std::string(key) + "=" + std::string(value), {}});
    s.keys.emplace(std::string(key), at); // later lines moved are blank, so no index shifts
    return s.lines[at];
}

std::u16string TIniFile::WideText(const Line& line) const {
    if (encoding_ == TEncoding::Utf8Bom)
        return Utf16FromUtf8(line.original);
    return UnitsFromBytes(line.original,
                          encoding_ == TEncoding::Utf16Be || encoding_ == TEncoding::Utf16BeNoBom);
}

std::u16string TIniFile::ReadWideString(std::string_view section, std::string_view key,
                                        std::u16string_view def) const {
    const Line* line = FindValueLine(section, key);
    if (!line)
        return std::u16string(def);
    if (line->original.empty()) // every character of the line is one of the code page
        return codepage::Utf16FromAnsi(ReadString(section, key, {}));
    // Names, "=", blanks and quotes are ASCII, and so the same bytes in UTF-8.
    const std::string utf8 = Utf8FromUtf16(WideText(*line));
    std::string_view k, value;
    KeyValue(utf8, k, value);
    std::u16string wide = Utf16FromUtf8(value);
    if (wide.size() > MaxValueBytes) {
        const bool splitsAPair = wide[MaxValueBytes] >= 0xDC00 && wide[MaxValueBytes] < 0xE000 &&
                                 wide[MaxValueBytes - 1] >= 0xD800 &&
                                 wide[MaxValueBytes - 1] < 0xDC00;
        wide.resize(splitsAPair ? MaxValueBytes - 1 : MaxValueBytes);
    }
    return wide;
}

void TIniFile::WriteWideString(std::string_view section, std::string_view key,
                               std::u16string_view value) {
    const std::string ansiValue = codepage::AnsiFromUtf16(value);
    if (codepage::Utf16FromAnsi(ansiValue) == value) {
        WriteString(section, key, ansiValue);
        return;
    }
    // The code page cannot hold the value: the file turns into UTF-16, which
    // holds every line as it was. The line's ANSI text, with "?" for what has
    // no counterpart, serves ReadString.
    if (encoding_ == TEncoding::Ansi)
        encoding_ = TEncoding::Utf16Le;
    Line& line = SetValueLine(section, key, QuotedForWrite(std::string_view(ansiValue)));
    const std::string_view keyText = std::string_view(line.text).substr(0, line.text.find('='));
    line.original = EncodeUnits(codepage::Utf16FromAnsi(keyText) + u"=" + QuotedForWrite(value));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

bool TIniFile::IsUtf16() const {
    return encoding_ == TEncoding::Utf16Le || encoding_ == TEncoding::Utf16Be ||
           encoding_ == TEncoding::Utf16LeNoBom || encoding_ == TEncoding::Utf16BeNoBom;
}

std::string TIniFile::Encode(std::string_view ansiText, const std::string& original) const {
    if (encoding_ == TEncoding::Ansi)
        return std::string(ansiText);
    if (!original.empty() || ansiText.empty())
        return original;
    return EncodeUnits(codepage::Utf16FromAnsi(ansiText));
}

std::string TIniFile::EncodeUnits(std::u16string_view units) const {
    if (encoding_ == TEncoding::Utf8Bom)
        return Utf8FromUtf16(units);
    const bool bigEndian = encoding_ == TEncoding::Utf16Be || encoding_ == TEncoding::Utf16BeNoBom;
    std::string out;
    for (const char16_t u : units) {
        const auto hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

std::string TIniFile::Text() const {
    const std::string lineEnd = Encode(crOnly_ ? "\r" : "\r\n", {});
    std::string out;
    if (encoding_ == TEncoding::Utf8Bom)
        out += kUtf8Bom;
    else if (encoding_ == TEncoding::Utf16Le)
        out += kUtf16LeBom;
    else if (encoding_ == TEncoding::Utf16Be)
        out += kUtf16BeBom;
    for (const Section& s : sections_) {
        if (!s.header.text.empty())
            out += Encode(s.header.text, s.header.original) + lineEnd;
        for (const Line& line : s.lines)
            out += Encode(line.text, line.original) + lineEnd;
    }
    return out;
}

bool TIniFile::Save(const std::u16string& path) const {
    return fileio::ReplaceFileContents(path, Text());
}

bool TIniFile::Save(const std::string& path) const {
    return Save(codepage::Utf16FromAnsi(path));
}

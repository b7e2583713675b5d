#include "common/ini_file.h"

#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/file_io.h"
#include "common/text_codec.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

template <class Char> bool IsBlank(Char c) {
    const auto u = static_cast<std::make_unsigned_t<Char>>(c);
    return u <= 0x20 && (u == 0x20 || u == '\t' || u == '\r' || u == 0x1a);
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

// Eight bytes of a name from at, those past its end zero, with A to Z in lower
// case: all eight at once, as names are hashed and compared on every look-up.
std::uint64_t LowerWord(std::string_view name, std::size_t at) {
    std::uint64_t word = 0;
    if (name.size() - at >= 8)
        std::memcpy(&word, name.data() + at, 8);
    else
        std::memcpy(&word, name.data() + at, name.size() - at);
    constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
    const std::uint64_t low7 = word & 0x7F * kEachByte;
    const std::uint64_t fromA = low7 + (0x80 - 'A') * kEachByte;     // top bit: 'A' or above
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kEachByte; // top bit: above 'Z'
    const std::uint64_t upper = fromA & ~pastZ & ~word & 0x80 * kEachByte;
    return word | upper >> 2; // 0x20 more in each byte from A to Z
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t at = 0; at < a.size(); at += 8)
        if (LowerWord(a, at) != LowerWord(b, at))
            return false;
    return true;
}

std::size_t NameHash(std::string_view name, std::size_t owner) {
    std::uint64_t hash = (owner + name.size()) * 0x9E3779B97F4A7C15ull;
    for (std::size_t at = 0; at < name.size(); at += 8) {
        hash = (hash ^ LowerWord(name, at)) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 32;
    }
    return static_cast<std::size_t>(hash) | 1; // never zero, which marks a free slot
}

// Whether every line of a text ends in CR alone.
template <class View> bool EndsLinesInCrOnly(View text) {
    using Char = typename View::value_type;
    return text.find(Char('\n')) == View::npos && text.find(Char('\r')) != View::npos;
}

// The lines of a text as the platform's profile functions find them: a line
// ends at the next LF, or, when no LF follows, at the next CR; a CR before the
// end is not part of the line.
template <class View, class OnLine> void ForEachLine(View text, OnLine onLine) {
    using Char = typename View::value_type;
    bool lfFollows = true;
    while (!text.empty()) {
        auto end = lfFollows ? text.find(Char('\n')) : View::npos;
        if (end == View::npos) {
            lfFollows = false;
            end = text.find(Char('\r'));
        }
        View line = text.substr(0, end);
        text = end == View::npos ? View() : text.substr(end + 1);
        if (!line.empty() && line.back() == Char('\r'))
            line.remove_suffix(1);
        onLine(line);
    }
}

// Characters below 0x80 are the same units in every ANSI code page, in UTF-8
// and in UTF-16, and need no conversion.
template <class Char> bool IsAscii(std::basic_string_view<Char> text) {
    for (const Char c : text)
        if (static_cast<std::make_unsigned_t<Char>>(c) >= 0x80)
            return false;
    return true;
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
template <class Char> bool NeedsQuotes(std::basic_string_view<Char> text) {
    const bool enclosed = text.size() >= 2 &&
                          (text.front() == Char('"') || text.front() == Char('\'')) &&
                          text.back() == text.front();
    const bool padded = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
    return enclosed || padded;
}
std::u16string QuotedForWrite(std::u16string_view text) {
    if (!NeedsQuotes(text))
        return std::u16string(text);
    return u'"' + std::u16string(text) + u'"';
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

// Appends UTF-16 units (or ASCII characters) as bytes in either order.
template <class Char>
void AppendUtf16(std::string& out, std::basic_string_view<Char> units, bool bigEndian) {
    std::size_t at = out.size();
    out.resize(at + 2 * units.size());
    for (const Char c : units) {
        const auto unit = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c));
        out[at++] = static_cast<char>(bigEndian ? unit >> 8 : unit & 0xFF);
        out[at++] = static_cast<char>(bigEndian ? unit & 0xFF : unit >> 8);
    }
}

// The number of lines of a text, or near it, told by its LF and CR bytes.
std::size_t LineCountHint(std::string_view bytes) {
    const auto count = [](std::string_view text, char c) {
        std::size_t n = 0;
        for (auto at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1))
            ++n;
        return n;
    };
    const auto lastLf = bytes.rfind('\n');
    return 1 + count(bytes, '\n') +
           count(bytes.substr(lastLf == std::string_view::npos ? 0 : lastLf), '\r');
}

} // namespace

TIniFile::TIniFile(std::string_view text) {
    if (text.size() >= 2 &&
        (text.substr(0, 2) == kUtf16LeBom || text.substr(0, 2) == kUtf16BeBom)) {
        encoding_ =
            text.substr(0, 2) == kUtf16LeBom ? TTextEncoding::Utf16Le : TTextEncoding::Utf16Be;
        text.remove_prefix(2);
    } else if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        encoding_ = TTextEncoding::Utf8Bom;
        text.remove_prefix(kUtf8Bom.size());
    } else {
        // UTF-16 without its mark: no ANSI text holds a zero byte, and a
        // settings file begins with an ASCII character ("[", ";", a blank or a
        // line end), which has one, on the side that tells the byte order. The
        // ANSI writer writes no zero byte and the UTF-16 writer keeps the first
        // character and whole characters, so a rewrite is read as it was.
        const bool even = text.size() >= 2 && text.size() % 2 == 0;
        if (even && text[0] != '\0' && text[1] == '\0')
            encoding_ = TTextEncoding::Utf16LeNoBom;
        else if (even && text[0] == '\0' && text[1] != '\0')
            encoding_ = TTextEncoding::Utf16BeNoBom;
    }
    const std::size_t lineCount = LineCountHint(text);
    lines_.reserve(lineCount);
    GrowNames(2 * lineCount);

    // Adds a line's ANSI text, written by appendText, with its bytes.
    auto addLine = [this](Piece bytes, auto appendText) {
        const std::size_t at = text_.size();
        appendText();
        AddLine(Piece{at, text_.size() - at}, bytes);
    };
    if (IsUtf16()) {
        // Split into lines by characters, each line kept as read and converted
        // to ANSI for reading.
        bytes_.assign(text);
        const std::u16string units = UnitsFromBytes(text, IsBigEndian());
        const std::u16string_view whole = units;
        crOnly_ = EndsLinesInCrOnly(whole);
        text_.reserve(2 * units.size()); // an ANSI character takes at most two bytes
        ForEachLine(whole, [&](std::u16string_view line) {
            addLine(
                Piece{2 * static_cast<std::size_t>(line.data() - whole.data()), 2 * line.size()},
                [&] {
                    if (IsAscii(line))
                        text_.append(line.begin(), line.end());
                    else
                        text_ += codepage::AnsiFromUtf16(line);
                });
        });
    } else if (encoding_ == TTextEncoding::Utf8Bom) {
        bytes_.assign(text);
        crOnly_ = EndsLinesInCrOnly(text);
        text_.reserve(2 * text.size());
        ForEachLine(text, [&](std::string_view line) {
            addLine(Piece{static_cast<std::size_t>(line.data() - text.data()), line.size()}, [&] {
                if (IsAscii(line))
                    text_ += line;
                else
                    text_ += codepage::AnsiFromUtf16(text_codec::FromUtf8(line));
            });
        });
    } else {
        // A zero byte is no character of the code page (a file damaged by a
        // crash may hold runs of them) and reads as a blank, so it is never
        // written back, and a rewritten file never turns into one that reads as
        // UTF-16 or begins with a byte-order mark. Every line is a piece of the
        // text as read.
        text_.assign(text);
        for (auto zero = text_.find('\0'); zero != std::string::npos; zero = text_.find('\0', zero))
            text_[zero] = ' ';
        crOnly_ = EndsLinesInCrOnly(text);
        const std::string_view whole = text_;
        ForEachLine(whole, [&](std::string_view line) {
            AddLine(Piece{static_cast<std::size_t>(line.data() - whole.data()), line.size()}, {});
        });
    }
}

std::string_view TIniFile::TextOf(Piece piece) const {
    return std::string_view(text_.data() + piece.at, piece.size);
}

TIniFile::Piece TIniFile::PieceOf(std::string_view text) const {
    if (text.empty())
        return {};
    return Piece{static_cast<std::size_t>(text.data() - text_.data()), text.size()};
}

std::string_view TIniFile::BytesOf(Piece piece) const {
    return std::string_view(bytes_.data() + piece.at, piece.size);
}

void TIniFile::AddLine(Piece text, Piece bytes) {
    const std::size_t at = InsertLine(lastLine_, text);
    lines_[at].bytes = bytes;
    const std::string_view line = Trim(TextOf(text));
    std::string_view name, value;
    if (SectionName(line, name)) {
        NameSlot& slot = SlotForName(name, kNoSection);
        if (slot.at == kNotSet) {
            slot.name = PieceOf(name);
            slot.at = sectionEnds_.size();
        }
        sectionEnds_.push_back(at);
        return;
    }
    if (sectionEnds_.empty()) // lines before the first section are read by no name
        return;
    if (!line.empty())
        sectionEnds_.back() = at;
    if (KeyValue(line, name, value)) {
        lines_[at].key = PieceOf(name);
        lines_[at].value = PieceOf(value);
        NameSlot& slot = SlotForName(name, sectionEnds_.size() - 1);
        if (slot.at == kNotSet) {
            slot.name = PieceOf(name);
            slot.at = at;
        }
    }
}

std::size_t TIniFile::InsertLine(std::size_t at, Piece text) {
    const std::size_t added = lines_.size();
    std::size_t& link = at == kNoLine ? firstLine_ : lines_[at].next;
    const std::size_t next = link;
    link = added;
    lines_.push_back(Line{text, {}, {}, {}, next});
    if (at == lastLine_)
        lastLine_ = added;
    return added;
}

TIniFile::TIniFile(const TIniFile& other)
    : encoding_(other.encoding_), crOnly_(other.crOnly_), text_(other.text_), bytes_(other.bytes_),
      lines_(other.lines_), firstLine_(other.firstLine_), lastLine_(other.lastLine_),
      sectionEnds_(other.sectionEnds_), names_(std::make_unique<NameSlot[]>(other.nameSlots_)),
      nameSlots_(other.nameSlots_), nameCount_(other.nameCount_) {
    std::copy(other.names_.get(), other.names_.get() + nameSlots_, names_.get());
}

TIniFile& TIniFile::operator=(const TIniFile& other) {
    if (this != &other)
        *this = TIniFile(other);
    return *this;
}

const TIniFile::NameSlot* TIniFile::FindName(std::string_view name, std::size_t owner) const {
    if (nameSlots_ == 0)
        return nullptr;
    const std::size_t hash = NameHash(name, owner), mask = nameSlots_ - 1;
    for (std::size_t i = hash & mask; names_[i].hash != 0; i = (i + 1) & mask) {
        const NameSlot& slot = names_[i];
        if (slot.hash == hash && slot.owner == owner && SameName(TextOf(slot.name), name))
            return &slot;
    }
    return nullptr;
}

void TIniFile::GrowNames(std::size_t size) {
    std::size_t grown = 16;
    while (grown < size)
        grown *= 2;
    if (grown <= nameSlots_)
        return;
    std::unique_ptr<NameSlot[]> old = std::exchange(names_, std::make_unique<NameSlot[]>(grown));
    const std::size_t oldSlots = std::exchange(nameSlots_, grown);
    const std::size_t mask = nameSlots_ - 1;
    for (std::size_t at = 0; at < oldSlots; ++at) {
        const NameSlot& slot = old[at];
        if (slot.hash == 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (names_[i].hash != 0)
            i = (i + 1) & mask;
        names_[i] = slot;
    }
}

TIniFile::NameSlot& TIniFile::SlotForName(std::string_view name, std::size_t owner) {
    if (2 * (nameCount_ + 1) > nameSlots_) // at most half full
        GrowNames(2 * nameSlots_);
    const std::size_t hash = NameHash(name, owner), mask = nameSlots_ - 1;
    std::size_t i = hash & mask;
    for (; names_[i].hash != 0; i = (i + 1) & mask) {
        NameSlot& slot = names_[i];
        if (slot.hash == hash && slot.owner == owner && SameName(TextOf(slot.name), name))
            return slot;
    }
    ++nameCount_;
    names_[i] = NameSlot{hash, {}, owner, kNotSet};
    return names_[i];
}

TIniFile TIniFile::Load(const std::u16string& path) {
    fileio::RecoverInterruptedSave(path);
    const fileio::TFileContents contents = fileio::ReadWholeFile(path);
    TIniFile ini(contents.bytes);
    ini.status_ = contents.status;
    return ini;
}

const TIniFile::Line* TIniFile::FindValueLine(std::string_view section,
                                              std::string_view key) const {
    const NameSlot* sec = FindName(section, kNoSection);
    if (!sec)
        return nullptr;
    const NameSlot* k = FindName(key, sec->at);
    return k ? &lines_[k->at] : nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    const Line* line = FindValueLine(section, key);
    if (!line)
        return std::string(def);
    return std::string(TextOf(line->value));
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
    std::int32_t out = 0;
    return ParseInteger(TextOf(line->value), out) ? out : def;
}

std::size_t TIniFile::SectionForWrite(std::string_view section) {
    NameSlot& slot = SlotForName(section, kNoSection);
    if (slot.at != kNotSet)
        return slot.at;
    const std::size_t at = text_.size();
    text_ += '[';
    text_ += section;
    text_ += ']';
    slot.name = Piece{at + 1, section.size()};
    slot.at = sectionEnds_.size();
    sectionEnds_.push_back(InsertLine(lastLine_, Piece{at, text_.size() - at}));
    return slot.at;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view text) {
    SetValueLine(section, key, text, NeedsQuotes(text));
}

TIniFile::Line& TIniFile::SetValueLine(std::string_view section, std::string_view key,
                                       std::string_view value, bool quoted) {
    const std::size_t sectionAt = SectionForWrite(section);
    NameSlot& slot = SlotForName(key, sectionAt);
    const std::size_t at = text_.size();
    if (slot.at != kNotSet) {
        // The key keeps its spelling, as the line reads.
        const Piece keyRead = lines_[slot.at].key;
        text_.reserve(at + keyRead.size + value.size() + 3); // so the key is not moved
        text_.append(text_, keyRead.at, keyRead.size);
    } else {
        text_.reserve(at + key.size() + value.size() + 3);
        text_ += key;
        slot.name = Piece{at, key.size()};
        slot.at = InsertLine(sectionEnds_[sectionAt], {});
        sectionEnds_[sectionAt] = slot.at;
    }
    text_ += '=';
    if (quoted)
        text_ += '"';
    text_ += value;
    if (quoted)
        text_ += '"';
    Line& line = lines_[slot.at];
    line.text = Piece{at, text_.size() - at};
    line.bytes = {};
    std::string_view keyRead, valueRead;
    KeyValue(TextOf(line.text), keyRead, valueRead);
    line.key = PieceOf(keyRead);
    line.value = PieceOf(valueRead);
    return line;
}

std::u16string TIniFile::ReadWideString(std::string_view section, std::string_view key,
                                        std::u16string_view def) const {
    const Line* line = FindValueLine(section, key);
    if (!line)
        return std::u16string(def);
    if (line->bytes.size == 0) { // every character of the line is one of the code page
        const std::string_view text = TextOf(line->value);
        if (IsAscii(text))
            return std::u16string(text.begin(), text.end());
        return codepage::Utf16FromAnsi(text);
    }
    // Names, "=", blanks and quotes are ASCII, and so the same bytes in UTF-8;
    // no ASCII byte is ever part of a longer sequence, valid or not, so a
    // UTF-8 line is split where its decoded text would be.
    std::string utf8;
    std::string_view k, value;
    if (encoding_ == TTextEncoding::Utf8Bom) {
        KeyValue(BytesOf(line->bytes), k, value);
    } else {
        utf8 = Utf8FromUtf16(UnitsFromBytes(BytesOf(line->bytes), IsBigEndian()));
        KeyValue(utf8, k, value);
    }
    return text_codec::FromUtf8(value);
}

void TIniFile::WriteWideString(std::string_view section, std::string_view key,
                               std::u16string_view value) {
    if (IsAscii(value)) {
        WriteString(section, key, std::string(value.begin(), value.end()));
        return;
    }
    const std::string ansiValue = codepage::AnsiFromUtf16(value);
    if (codepage::Utf16FromAnsi(ansiValue) == value) {
        WriteString(section, key, ansiValue);
        return;
    }
    // The code page cannot hold the value: the file turns into UTF-16, which
    // holds every line as it was. The line's ANSI text, with "?" for what has
    // no counterpart, serves ReadString.
    if (encoding_ == TTextEncoding::Ansi)
        encoding_ = TTextEncoding::Utf16Le;
    Line& line = SetValueLine(section, key, ansiValue, NeedsQuotes(std::string_view(ansiValue)));
    const std::string_view lineText = TextOf(line.text);
    const std::string_view keyText = lineText.substr(0, lineText.find('='));
    const std::size_t at = bytes_.size();
    AppendUnits(bytes_, codepage::Utf16FromAnsi(keyText) + u"=" + QuotedForWrite(value));
    line.bytes = Piece{at, bytes_.size() - at};
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    SetValueLine(section, key, std::string_view(digits, static_cast<std::size_t>(end - digits)),
                 false);
}

bool TIniFile::IsUtf16() const {
    return text_codec::IsUtf16(encoding_);
}

bool TIniFile::IsBigEndian() const {
    return text_codec::IsBigEndian(encoding_);
}

void TIniFile::AppendEncoded(std::string& out, const Line& line) const {
    if (encoding_ != TTextEncoding::Ansi && (line.bytes.size != 0 || line.text.size == 0))
        out += BytesOf(line.bytes);
    else
        AppendEncoded(out, TextOf(line.text));
}

void TIniFile::AppendEncoded(std::string& out, std::string_view ansiText) const {
    if (encoding_ == TTextEncoding::Ansi ||
        (encoding_ == TTextEncoding::Utf8Bom && IsAscii(ansiText)))
        out += ansiText;
    else if (IsAscii(ansiText))
        AppendUtf16(out, ansiText, IsBigEndian());
    else
        AppendUnits(out, codepage::Utf16FromAnsi(ansiText));
}

void TIniFile::AppendUnits(std::string& out, std::u16string_view units) const {
    if (encoding_ == TTextEncoding::Utf8Bom) {
        out += Utf8FromUtf16(units);
        return;
    }
    AppendUtf16(out, units, IsBigEndian());
}

std::string TIniFile::Text() const {
    const std::string_view lineEnd = crOnly_ ? "\r" : "\r\n";
    // The size when every line keeps its bytes; a changed line in UTF-8 or
    // UTF-16 takes at most three bytes for each of its ANSI ones.
    const std::size_t grow = encoding_ == TTextEncoding::Ansi ? 1 : 3;
    std::size_t size = 3;
    for (const Line& line : lines_)
        size += (line.bytes.size != 0 ? line.bytes.size : grow * line.text.size) +
                grow * lineEnd.size();
    std::string out;
    out.reserve(size);
    if (encoding_ == TTextEncoding::Utf8Bom)
        out += kUtf8Bom;
    else if (encoding_ == TTextEncoding::Utf16Le)
        out += kUtf16LeBom;
    else if (encoding_ == TTextEncoding::Utf16Be)
        out += kUtf16BeBom;
    for (std::size_t at = firstLine_; at != kNoLine; at = lines_[at].next) {
        AppendEncoded(out, lines_[at]);
        AppendEncoded(out, lineEnd);
    }
    return out;
}

bool TIniFile::Save(const std::u16string& path) const {
    return fileio::ReplaceFileContents(path, Text());
}

std::u16string TIniFile::CannotWriteText(const std::u16string& path) {
    return path + codepage::Utf16FromAnsi(" に書き込めません");
}

std::u16string TIniFile::StartNotice(const std::u16string& path, fileio::TReadStatus status) {
    switch (status) {
    case fileio::TReadStatus::Unreadable:
        return path +
               codepage::Utf16FromAnsi(" を読み込めません。\nこのﾌｧｲﾙを読めないときは"
                                       "既定の設定で起動し、変更した設定だけを書き込みます。");
    case fileio::TReadStatus::NotAFile:
        return path + codepage::Utf16FromAnsi(" はﾌｧｲﾙではないため、設定ﾌｧｲﾙに使えません。\n"
                                              "既定の設定で起動します。");
    default:
        return {};
    }
}

bool TIniFile::WriteChanged(const TIniFile& before, const TIniFile& after) {
    bool wrote = false;
    std::string section;
    bool inSection = false;
    for (std::size_t at = after.firstLine_; at != kNoLine; at = after.lines_[at].next) {
        const Line& line = after.lines_[at];
        std::string_view name;
        if (SectionName(after.TextOf(line.text), name)) {
            section.assign(name);
            inSection = true;
            continue;
        }
        if (!inSection || line.key.size == 0)
            continue;
        const std::string key(after.TextOf(line.key));
        const Line* found = after.FindValueLine(section, key);
        if (found != &line)
            continue; // a later duplicate, read by no one
        const std::u16string value = after.ReadWideString(section, key, u"");
        if (before.FindValueLine(section, key) && before.ReadWideString(section, key, u"") == value)
            continue;
        WriteWideString(section, key, value);
        wrote = true;
    }
    return wrote;
}

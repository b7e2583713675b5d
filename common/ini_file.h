#pragma once
// A settings file in the platform's private-profile format, held in memory.
//
// Reading follows the profile functions: section and key names match without
// regard to case, names and values are trimmed, a value in matching quotes loses
// them, the first of duplicate sections or keys wins. Writing changes only the
// line of the key concerned: a new key goes to the end of its section, a new
// section to the end of the file, and every other line stays byte for byte.
// Lines end as the profile functions find them: at an LF, or at a CR where no
// LF follows, so a file whose lines end in CR alone (old Macintosh files) is
// read line by line and written back with CR line ends; every other file is
// written with CRLF.
// A file in UTF-16 (with its byte-order mark, as the profile functions read it,
// or without one, told by its zero bytes: an even size, and a first character
// with a zero byte on the side that tells the byte order) or in UTF-8 with its
// mark is read as ANSI text and written back in its own encoding, mark or none;
// its untouched lines keep their exact characters, even those that have no
// ANSI counterpart. In any other file a zero byte is no text and reads as a
// blank, and is written back as one, so a file written back is always read as
// it was.
// A value that the ANSI code page cannot hold is written with WriteWideString:
// an ANSI file is then turned into UTF-16 LE with its byte-order mark (which
// the profile functions read too), every line kept; a file in UTF-16 or UTF-8
// holds it as it is. ReadWideString reads it back whole, while ReadString reads
// it as ANSI text with "?" for what has no counterpart. A file whose values
// all fit is written exactly as with WriteString. Values are read whole, at any
// length.
// Save() writes the whole text into a new file and only then replaces the old
// one, so a failed save never leaves a damaged file behind.
#include "common/file_io.h"
#include "common/text_codec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
  public:
    // Text of a file; an empty text is an empty (or missing) file.
    explicit TIniFile(std::string_view text = {});
    TIniFile(const TIniFile& other);
    TIniFile& operator=(const TIniFile& other);
    TIniFile(TIniFile&&) noexcept = default;
    TIniFile& operator=(TIniFile&&) noexcept = default;
    ~TIniFile() = default;
    // Reads path (UTF-16); a save of path that was cut short is mended first
    // (fileio::RecoverInterruptedSave). A file that is missing, cannot be read
    // or is no plain file gives an empty one, and Status() tells which: one that
    // could not be read must not be saved over as if it were empty.
    static TIniFile Load(const std::u16string& path);
    // How Load found the file; a file made from a text is Read.
    fileio::TReadStatus Status() const { return status_; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Decimal, or hexadecimal after "0x", "0X" or "$", with an optional sign;
    // a missing key or a text that is not such a 32-bit number gives def.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t def) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    // The value in UTF-16, whole.
    std::u16string ReadWideString(std::string_view section, std::string_view key,
                                  std::u16string_view def) const;
    void WriteWideString(std::string_view section, std::string_view key, std::u16string_view value);

    // How the file's bytes hold its text (never Utf8: without a mark it is Ansi).
    TTextEncoding Encoding() const { return encoding_; }
    // The whole file as it would be saved, in its encoding.
    std::string Text() const;
    bool Save(const std::u16string& path) const;
    // What the user is told when Save fails: the file named whole.
    static std::u16string CannotWriteText(const std::u16string& path);
    // What the user is told at start about a settings file that is there but
    // cannot be read, or is no plain file (the file named whole), from how its
    // one reading found it (Status()); empty for one that reads, or is missing.
    static std::u16string StartNotice(const std::u16string& path, fileio::TReadStatus status);

    // Writes into this file every key of after whose value differs from the one
    // before holds (or that before lacks), in after's order, and nothing else:
    // for a file that could not be read when the values before were taken
    // instead of its own. Returns whether anything was written.
    bool WriteChanged(const TIniFile& before, const TIniFile& after);

    // Parses a number the way ReadInteger does; false when text is no number.
    static bool ParseInteger(std::string_view text, std::int32_t& out);

  private:
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
    static constexpr std::size_t kNotSet = static_cast<std::size_t>(-1);

    // A run of bytes in one of the file's two buffers.
    struct Piece {
        std::size_t at;
        std::size_t size;
    };
    // A line: its ANSI text (in text_) and its bytes in the file's encoding (in
    // bytes_): as read, or as written by WriteWideString; none once the line is
    // changed otherwise, or when the encoding is ANSI. The line of a key holds
    // its name and value as read (in text_). Lines stay where they are added;
    // next tells the line that follows in the file.
    struct Line {
        Piece text;
        Piece bytes;
        Piece key;
        Piece value;
        std::size_t next = kNoLine;
    };
    // An entry of the name index: a section (owner kNoSection, at its number)
    // or a key (owner the number of its section, at its line). Only the first
    // of a name is in it. A free entry is all zero: no hash is zero.
    struct NameSlot {
        std::size_t hash;
        Piece name; // in text_, as spelt in the file
        std::size_t owner;
        std::size_t at;
    };
    std::string_view TextOf(Piece piece) const;
    std::string_view BytesOf(Piece piece) const;
    // The piece of text_ that text is (empty when text is).
    Piece PieceOf(std::string_view text) const;
    // Adds a line whose ANSI text is in text_ at the end of the file, and
    // indexes it as a section or a key.
    void AddLine(Piece text, Piece bytes);
    // Adds a line after line at (the file's first line when at is kNoLine).
    std::size_t InsertLine(std::size_t at, Piece text);

    // Section and key names match without regard to case (A to Z).
    const NameSlot* FindName(std::string_view name, std::size_t owner) const;
    // The slot of name, or a new one (at kNotSet) when it has none.
    NameSlot& SlotForName(std::string_view name, std::size_t owner);
    // Makes the index at least size entries, a power of two.
    void GrowNames(std::size_t size);

    const Line* FindValueLine(std::string_view section, std::string_view key) const;
    // Makes the key's line "key=value" (an existing key keeps its spelling);
    // value is in quotes when quoted.
    Line& SetValueLine(std::string_view section, std::string_view key, std::string_view value,
                       bool quoted);
    std::size_t SectionForWrite(std::string_view section);

    bool IsUtf16() const;
    bool IsBigEndian() const;
    // Appends a line's bytes in the file's encoding: as read when unchanged.
    void AppendEncoded(std::string& out, const Line& line) const;
    void AppendEncoded(std::string& out, std::string_view ansiText) const;
    // Appends UTF-16 text in the file's encoding, which is not ANSI.
    void AppendUnits(std::string& out, std::u16string_view units) const;

    TTextEncoding encoding_ = TTextEncoding::Ansi;
    fileio::TReadStatus status_ = fileio::TReadStatus::Read;
    bool crOnly_ = false; // every line ends in CR alone
    // The ANSI text of every line, and the bytes of the lines of a file that is
    // not ANSI, each read once; a line changed later is added at the end, and
    // what it held before stays unused.
    std::string text_;
    std::string bytes_;
    std::vector<Line> lines_;
    std::size_t firstLine_ = kNoLine;
    std::size_t lastLine_ = kNoLine;
    // For each section, in the order of the file, its last line that is not
    // blank (at least its header): a new key goes after it, so that blank lines
    // stay before the next section.
    std::vector<std::size_t> sectionEnds_;
    // Open addressing, a power of two in size; made with new[] so that its
    // slots start zero all at once.
    std::unique_ptr<NameSlot[]> names_;
    std::size_t nameSlots_ = 0;
    std::size_t nameCount_ = 0;
};

#pragma once
// A file read once: what will be shown of it is read into memory in one go and
// the file let go at once; the plain-text loader then hands that text out as
// UTF-16 in pieces, so the first screen shows at once and the rest follows
// while the window keeps answering.
#include "viewer/text_encoding.h"

#include <cstdint>
#include <string>
#include <string_view>

// The bytes of a file that will be shown, and the file's whole length.
struct TFileBytes {
    std::string bytes; // the first bytes of the file, at most the limit read
    std::uint64_t fileSize = 0;
    bool Whole() const { return bytes.size() >= fileSize; }
};

// Opens the file for reading, not shared with other programs, reads at most
// limit bytes of it in one go and closes it. False when it cannot be opened.
// A file that grows meanwhile is read as far as its length at the open.
bool ReadShownBytes(const std::wstring& path, std::uint64_t limit, TFileBytes& out);

// Where a piece may end: anywhere, after its last line end when it has one, or
// only after a line end (the piece is then empty when it holds none).
enum class TLineEnd { Anywhere, Preferred, Required };

class TTextLoader {
  public:
    // Takes the bytes read; whole: they are the whole file. The encoding is
    // decided on all of them.
    void Start(std::string bytes, bool whole);
    // The next piece of at most maxBytes (2 or more) of the text, decoded;
    // false once the text is handed out to its end. The end of the text ends a
    // line too.
    bool NextPiece(std::size_t maxBytes, std::u16string& out,
                   TLineEnd lineEnd = TLineEnd::Anywhere);
    void Stop();
    bool Active() const { return taken_ < bytes_.size(); }
    TTextEncoding Encoding() const { return encoding_; }
    // Bytes of the file handed out as text so far (a byte-order mark included).
    std::uint64_t BytesTaken() const { return taken_; }
    // Bytes still to hand out.
    std::uint64_t BytesLeft() const { return bytes_.size() - taken_; }

  private:
    void Decode(std::string_view bytes, std::u16string& out) const;
    // Bytes of the first n of rest up to and with their last line end (0: none).
    std::size_t WholeLinesLength(std::string_view rest, std::size_t n) const;

    std::string bytes_;
    bool whole_ = true;
    TTextEncoding encoding_ = TTextEncoding::Ansi;
    std::size_t taken_ = 0;
};

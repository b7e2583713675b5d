#pragma once
// Reads a plain-text file piece by piece as UTF-16, holding the file open (not
// shared) until its end, so the first screen shows at once and the rest follows
// while the window keeps answering.
#include "forms/handles.h"
#include "viewer/text_encoding.h"

#include <cstdint>
#include <string>

// Appends text of the ANSI code page to out as UTF-16.
void AppendAnsi(std::string_view bytes, std::u16string& out);

// Where a piece may end: anywhere, after its last line end when it has one, or
// only after a line end (the piece is then empty when it holds none).
enum class TLineEnd { Anywhere, Preferred, Required };

class TTextLoader {
  public:
    // Takes the open file; bytes already read from its start are passed as head.
    void Start(forms::TUniqueFile file, std::string head, std::uint64_t fileSize);
    // The next piece of at most maxBytes (2 or more) of the file, decoded; false
    // once the file is read to its end (the file is then closed). The end of
    // the file ends a line too.
    bool NextPiece(std::size_t maxBytes, std::u16string& out,
                   TLineEnd lineEnd = TLineEnd::Anywhere);
    void Stop();
    bool Active() const { return static_cast<bool>(file_) || !pending_.empty(); }
    TTextEncoding Encoding() const { return encoding_; }
    std::uint64_t BytesRead() const { return bytesRead_; }
    // Bytes of the file handed out as text so far (a byte-order mark included).
    std::uint64_t BytesTaken() const { return bytesTaken_; }

  private:
    void Decode(std::string_view bytes, std::u16string& out) const;
    // Bytes of the first n pending ones up to and with their last line end (0: none).
    std::size_t WholeLinesLength(std::size_t n) const;

    forms::TUniqueFile file_;
    TTextEncoding encoding_ = TTextEncoding::Ansi;
    std::string pending_; // read, not yet decoded
    std::uint64_t bytesRead_ = 0;
    std::uint64_t bytesTaken_ = 0;
    std::uint64_t fileSize_ = 0;
};

#pragma once
// How a plain-text file's bytes are read: the ANSI code page unless a byte-order
// mark or valid UTF-8 with non-ASCII bytes says otherwise. Text is handed to the
// text box as UTF-16 in pieces, so each piece ends on a character boundary.
#include "common/text_codec.h"

#include <cstddef>
#include <string>
#include <string_view>

// Decides on the first bytes of a file. `complete` says that head is the whole
// file; otherwise an unfinished UTF-8 sequence at its end is not held against it.
TTextEncoding DetectEncoding(std::string_view head, bool complete);

// Bytes of the byte-order mark to skip for the encoding.
std::size_t BomLength(TTextEncoding e);

// How many bytes of `bytes` can be decoded now without splitting a character
// (or a CR LF pair, or a UTF-16 surrogate pair); the rest waits for more input.
// With `last` set everything is taken.
std::size_t DecodableLength(TTextEncoding e, std::string_view bytes, bool last);

// Appends the UTF-16 text of the bytes in the encoding (common/text_codec.h); a
// malformed UTF-8 sequence becomes U+FFFD.
void AppendUtf16(TTextEncoding e, std::string_view bytes, std::u16string& out);

// True when the bytes begin like a rich-text document.
bool LooksLikeRtf(std::string_view head);

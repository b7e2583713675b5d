// Cutting rich text into pieces: every byte is handed out once and in order,
// each piece ends with its part of the document, and a piece of a document the
// box's reader can take safely is safe too (its prefix repeats only words and
// tables of the document at their own depth).
#include "viewer/rich_text_guard.h"
#include "viewer/rich_text_pieces.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t minBytes = data[0] % 64;
    const std::string_view rtf(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool safe = rich_text_guard::IsSafe(rtf);
    TRichTextPieces pieces(rtf);
    std::string piece;
    std::size_t before = 0;
    while (pieces.Next(minBytes, piece)) {
        const std::size_t taken = pieces.Taken();
        if (taken <= before || taken > rtf.size())
            std::abort();
        std::string part(rtf.substr(before, taken - before));
        if (!pieces.Done())
            part += '}';
        if (piece.size() < part.size() ||
            piece.compare(piece.size() - part.size(), part.size(), part) != 0)
            std::abort();
        if (safe && !rich_text_guard::IsSafe(piece))
            std::abort();
        before = taken;
    }
    if (before != rtf.size())
        std::abort();
    return 0;
}

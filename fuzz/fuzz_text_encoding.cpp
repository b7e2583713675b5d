// Encoding detection and decoding in pieces: any bytes are classified, a piece
// never reaches past what was given, and decoding piece by piece gives the same
// text as decoding everything at once.
#include "viewer/text_encoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)LooksLikeRtf(bytes);
    (void)DetectEncoding(bytes.substr(0, size / 2), false);
    const TTextEncoding e = DetectEncoding(bytes, true);
    const std::size_t bom = BomLength(e);
    if (bom > size)
        std::abort();
    const std::string_view body = bytes.substr(bom);
    if (e == TTextEncoding::Ansi)
        return 0; // converted by the platform
    std::u16string whole;
    AppendUtf16(e, body, whole);

    // Pieces of 1 to 8 bytes as the loader takes them: each decodable part now,
    // the rest kept for the next piece.
    std::u16string pieces;
    std::string pending;
    const std::size_t step = 1 + (size > 0 ? data[0] % 8 : 0);
    for (std::size_t at = 0; at < body.size(); at += step) {
        pending += body.substr(at, step);
        const bool last = at + step >= body.size();
        const std::size_t n = DecodableLength(e, pending, last);
        if (n > pending.size())
            std::abort();
        AppendUtf16(e, std::string_view(pending).substr(0, n), pieces);
        pending.erase(0, n);
    }
    if (!pending.empty())
        AppendUtf16(e, pending, pieces);
    if (pieces != whole)
        std::abort();
    return 0;
}

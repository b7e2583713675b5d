#include "viewer/win/text_loader.h"

#include "forms/handles.h"

#include <windows.h>

#include <algorithm>

bool ReadShownBytes(const std::wstring& path, std::uint64_t limit, TFileBytes& out) {
    forms::TUniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return false;
    LARGE_INTEGER size{};
    GetFileSizeEx(file.Get(), &size);
    out.fileSize = static_cast<std::uint64_t>(std::max<LONGLONG>(size.QuadPart, 0));
    out.bytes.assign(static_cast<std::size_t>(std::min(out.fileSize, limit)), '\0');
    std::size_t got = 0;
    while (got < out.bytes.size()) {
        DWORD n = 0;
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(out.bytes.size() - got, 1u << 30));
        if (!ReadFile(file.Get(), out.bytes.data() + got, want, &n, nullptr) || n == 0)
            break; // the file ended sooner than it said: what was read is all
        got += n;
    }
    out.bytes.resize(got);
    if (got < out.bytes.capacity() / 2)
        out.bytes.shrink_to_fit();
    if (out.fileSize < got)
        out.fileSize = got;
    return true;
}

void TTextLoader::Start(std::string bytes, bool whole) {
    bytes_ = std::move(bytes);
    whole_ = whole;
    encoding_ = DetectEncoding(bytes_, whole_);
    taken_ = std::min(bytes_.size(), BomLength(encoding_));
    // The text cut at the limit ends on a whole character: the rest of one
    // that the limit cut is not shown.
    if (!whole_)
        bytes_.resize(taken_ +
                      DecodableLength(encoding_, std::string_view(bytes_).substr(taken_), false));
}

void TTextLoader::Stop() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    taken_ = 0;
}

void TTextLoader::Decode(std::string_view bytes, std::u16string& out) const {
    AppendUtf16(encoding_, bytes, out);
}

std::size_t TTextLoader::WholeLinesLength(std::string_view rest, std::size_t n) const {
    const bool wide = encoding_ == TTextEncoding::Utf16Le || encoding_ == TTextEncoding::Utf16Be;
    if (!wide) {
        // In Shift-JIS, UTF-8 and ASCII no byte of a double-byte character is a CR or LF.
        const std::size_t at = rest.substr(0, n).find_last_of("\r\n");
        return at == std::string_view::npos ? 0 : at + 1;
    }
    const std::size_t low = encoding_ == TTextEncoding::Utf16Le ? 0 : 1;
    for (std::size_t at = n & ~std::size_t{1}; at >= 2; at -= 2) {
        const char c = rest[at - 2 + low], other = rest[at - 1 - low];
        if (other == 0 && (c == '\r' || c == '\n'))
            return at;
    }
    return 0;
}

bool TTextLoader::NextPiece(std::size_t maxBytes, std::u16string& out, TLineEnd lineEnd) {
    out.clear();
    const std::string_view rest = std::string_view(bytes_).substr(taken_);
    const std::size_t take = std::min(rest.size(), maxBytes);
    std::size_t n = DecodableLength(encoding_, rest.substr(0, take), take == rest.size());
    if (n == 0 && take > 0 && take == maxBytes) {
        // A piece too small for one character: never stall, yet keep UTF-16
        // in whole units so the rest stays aligned.
        const bool wide =
            encoding_ == TTextEncoding::Utf16Le || encoding_ == TTextEncoding::Utf16Be;
        n = wide ? take & ~std::size_t{1} : take;
    }
    // The end of the file ends a line; the end of a cut text does not: a
    // piece that reaches it ends after a whole line, and the rest of the
    // line the cut went through is not shown.
    const bool toTheEnd = n == rest.size();
    if (toTheEnd && !whole_)
        lineEnd = TLineEnd::Required;
    if (lineEnd != TLineEnd::Anywhere && !(toTheEnd && whole_)) {
        const std::size_t lines = WholeLinesLength(rest, n);
        if (lines > 0 || lineEnd == TLineEnd::Required)
            n = lines;
    }
    Decode(rest.substr(0, n), out);
    taken_ += n;
    if (toTheEnd && !whole_ && n == 0)
        bytes_.resize(taken_);
    return Active();
}

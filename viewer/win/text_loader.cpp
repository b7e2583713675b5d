#include "viewer/win/text_loader.h"

#include "common/text_codec.h"

#include <windows.h>

#include <algorithm>

void AppendAnsi(std::string_view bytes, std::u16string& out) {
    text_codec::AppendFromAnsi(bytes, out);
}

void TTextLoader::Start(forms::TUniqueFile file, std::string head, std::uint64_t fileSize) {
    file_ = std::move(file);
    fileSize_ = fileSize;
    bytesRead_ = head.size();
    const bool complete = bytesRead_ >= fileSize_;
    encoding_ = DetectEncoding(head, complete);
    bytesTaken_ = std::min<std::uint64_t>(head.size(), BomLength(encoding_));
    pending_ = head.substr(static_cast<std::size_t>(bytesTaken_));
    if (complete)
        file_.Reset();
}

void TTextLoader::Stop() {
    file_.Reset();
    pending_.clear();
    pending_.shrink_to_fit();
}

void TTextLoader::Decode(std::string_view bytes, std::u16string& out) const {
    AppendUtf16(encoding_, bytes, out);
}

std::size_t TTextLoader::WholeLinesLength(std::size_t n) const {
    const bool wide = encoding_ == TTextEncoding::Utf16Le || encoding_ == TTextEncoding::Utf16Be;
    if (!wide) {
        // In Shift-JIS, UTF-8 and ASCII no byte of a double-byte character is a CR or LF.
        const std::size_t at = std::string_view(pending_).substr(0, n).find_last_of("\r\n");
        return at == std::string_view::npos ? 0 : at + 1;
    }
    const std::size_t low = encoding_ == TTextEncoding::Utf16Le ? 0 : 1;
    for (std::size_t at = n & ~std::size_t{1}; at >= 2; at -= 2) {
        const char c = pending_[at - 2 + low], other = pending_[at - 1 - low];
        if (other == 0 && (c == '\r' || c == '\n'))
            return at;
    }
    return 0;
}

bool TTextLoader::NextPiece(std::size_t maxBytes, std::u16string& out, TLineEnd lineEnd) {
    out.clear();
    while (file_ && pending_.size() < maxBytes) {
        const std::size_t want = maxBytes - pending_.size();
        const std::size_t at = pending_.size();
        pending_.resize(at + want);
        DWORD got = 0;
        const BOOL ok =
            ReadFile(file_.Get(), pending_.data() + at, static_cast<DWORD>(want), &got, nullptr);
        pending_.resize(at + got);
        bytesRead_ += got;
        if (!ok || got == 0)
            file_.Reset();
    }
    const bool last = !file_;
    const std::size_t take = std::min(pending_.size(), maxBytes);
    std::size_t n = DecodableLength(encoding_, std::string_view(pending_).substr(0, take),
                                    last && take == pending_.size());
    if (n == 0 && take > 0 && take == maxBytes) {
        // A piece too small for one character: never stall, yet keep UTF-16
        // in whole units so the rest stays aligned.
        const bool wide =
            encoding_ == TTextEncoding::Utf16Le || encoding_ == TTextEncoding::Utf16Be;
        n = wide ? take & ~std::size_t{1} : take;
    }
    const bool toTheEnd = last && n == pending_.size();
    if (lineEnd != TLineEnd::Anywhere && !toTheEnd) {
        const std::size_t lines = WholeLinesLength(n);
        if (lines > 0 || lineEnd == TLineEnd::Required)
            n = lines;
    }
    Decode(std::string_view(pending_).substr(0, n), out);
    pending_.erase(0, n);
    bytesTaken_ += n;
    return Active();
}

// The text loader that feeds the viewer's box: a file read in pieces of any
// size joins to the whole text, in every encoding.
#include "forms/handles.h"
#include "tests/support/test_files.h"
#include "viewer/win/text_loader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace testing_util;

namespace {
// The file through the loader as the window reads it: the head first, then
// pieces of at most pieceBytes until the end.
std::vector<std::u16string> LoadInPieces(TTextLoader& loader, const std::string& path,
                                         DWORD headBytes, std::uint64_t fileSize,
                                         std::size_t pieceBytes) {
    forms::TUniqueFile f(
        CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string head(headBytes, '\0');
    DWORD got = 0;
    ReadFile(f.Get(), head.data(), headBytes, &got, nullptr);
    head.resize(got);
    loader.Start(std::move(f), head, fileSize);
    std::vector<std::u16string> pieces;
    for (bool more = true; more;) {
        pieces.emplace_back();
        more = loader.NextPiece(pieceBytes, pieces.back());
    }
    return pieces;
}
} // namespace

TEST(TextLoader, PiecesOfAnySizeJoinToTheWholeText) {
    TTempDir dir;
    std::string text;
    for (int i = 0; text.size() < 200000; ++i)
        text += std::to_string(i) + " 漢字ｶﾅ\x95\x5C " +
                std::string(static_cast<std::size_t>(i % 7), 'x') + "\r\n";
    const std::string path = dir.Write("t.txt", text);
    std::u16string whole(text.size(), u'\0');
    whole.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_ACP, 0, text.data(), static_cast<int>(text.size()),
        reinterpret_cast<wchar_t*>(whole.data()), static_cast<int>(whole.size()))));
    for (std::size_t piece : {1000u, 4097u, 65536u}) {
        TTextLoader loader;
        std::u16string all;
        for (const std::u16string& out : LoadInPieces(loader, path, 1000, text.size(), piece)) {
            // No piece ends inside a CR LF pair.
            EXPECT_TRUE(out.empty() || out.back() != u'\r') << piece;
            all += out;
        }
        EXPECT_TRUE(all == whole) << piece << ": " << all.size() << " vs " << whole.size();
    }
}

// UTF-16 in pieces too small for what they end with (a CR, a high surrogate)
// stays in whole units: nothing after such a piece is shifted by a byte.
TEST(TextLoader, Utf16InTinyPiecesStaysAligned) {
    TTempDir dir;
    const std::u16string smile{char16_t(0xD83D), char16_t(0xDE00)}; // one character, two units
    std::u16string text = u"a\r\nb" + smile + u"c\r\r\n\u65E5\u672C";
    for (int i = 0; i < 200; ++i)
        text += smile + u"\r\nx";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    const std::string path = dir.Write("w.txt", bytes);
    for (std::size_t piece : {2u, 3u, 5u}) {
        TTextLoader loader;
        std::u16string all;
        for (const std::u16string& out : LoadInPieces(loader, path, 4, bytes.size(), piece))
            all += out;
        EXPECT_TRUE(all == text) << piece << ": " << all.size() << " vs " << text.size();
        EXPECT_EQ(loader.BytesTaken(), bytes.size());
    }
}

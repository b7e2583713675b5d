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
// The file through the loader as the window reads it: read once, then pieces
// of at most pieceBytes until the end.
std::vector<std::u16string> LoadInPieces(TTextLoader& loader, const std::string& path,
                                         std::size_t pieceBytes) {
    TFileBytes file;
    EXPECT_TRUE(ReadShownBytes(WideOf(path), 1ull << 30, file));
    const bool whole = file.Whole();
    loader.Start(std::move(file.bytes), whole);
    std::vector<std::u16string> pieces;
    for (bool more = true; more;) {
        pieces.emplace_back();
        more = loader.NextPiece(pieceBytes, pieces.back());
    }
    return pieces;
}

std::u16string Decoded(const std::string& text, UINT codePage) {
    std::u16string whole(text.size(), u'\0');
    whole.resize(static_cast<std::size_t>(MultiByteToWideChar(
        codePage, 0, text.data(), static_cast<int>(text.size()),
        reinterpret_cast<wchar_t*>(whole.data()), static_cast<int>(whole.size()))));
    return whole;
}
} // namespace

TEST(TextLoader, PiecesOfAnySizeJoinToTheWholeText) {
    TTempDir dir;
    std::string text;
    for (int i = 0; text.size() < 200000; ++i)
        text += std::to_string(i) + " 漢字ｶﾅ\x95\x5C " +
                std::string(static_cast<std::size_t>(i % 7), 'x') + "\r\n";
    const std::string path = dir.Write("t.txt", text);
    const std::u16string whole = Decoded(text, CP_ACP);
    for (std::size_t piece : {1000u, 4097u, 65536u}) {
        TTextLoader loader;
        std::u16string all;
        for (const std::u16string& out : LoadInPieces(loader, path, piece)) {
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
        for (const std::u16string& out : LoadInPieces(loader, path, piece))
            all += out;
        EXPECT_TRUE(all == text) << piece << ": " << all.size() << " vs " << text.size();
        EXPECT_EQ(loader.BytesTaken(), bytes.size());
    }
}

// The file is read in one go and let go at once, as far as the limit; the
// encoding is judged on all that was read, and a cut never splits a character.
TEST(TextLoader, FileReadOnceUpToTheLimitAndJudgedOnAllOfIt) {
    TTempDir dir;
    // Non-ASCII UTF-8 only after the first two MiB.
    std::string late(2u << 20, 'a');
    late += "\xE6\x97\xA5\xE6\x9C\xAC";
    const std::string latePath = dir.Write("late.txt", late);
    TFileBytes file;
    ASSERT_TRUE(ReadShownBytes(WideOf(latePath), 16u << 20, file));
    EXPECT_EQ(file.fileSize, late.size());
    EXPECT_TRUE(file.Whole());
    HANDLE h = CreateFileA(latePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << "the file is free again";
    CloseHandle(h);
    TTextLoader loader;
    loader.Start(std::move(file.bytes), true);
    EXPECT_EQ(loader.Encoding(), TTextEncoding::Utf8);

    // Cut by the limit inside a double-byte character of its second line: the
    // view ends after the last whole line.
    const std::string sjis = "ab\r\n\x93\xfa\x96\x7b";
    const std::string sjisPath = dir.Write("sjis.txt", sjis);
    ASSERT_TRUE(ReadShownBytes(WideOf(sjisPath), 7, file));
    EXPECT_EQ(file.bytes, sjis.substr(0, 7));
    EXPECT_EQ(file.fileSize, sjis.size());
    EXPECT_FALSE(file.Whole());
    loader.Start(std::move(file.bytes), false);
    std::u16string all, out;
    for (int i = 0; i < 3 && loader.NextPiece(64, out); ++i)
        all += out;
    all += out;
    EXPECT_FALSE(loader.Active());
    EXPECT_TRUE(all == u"ab\r\n");
    EXPECT_EQ(loader.BytesTaken(), 4u);

    // A file another program holds cannot be read.
    HANDLE held =
        CreateFileA(sjisPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(ReadShownBytes(WideOf(sjisPath), 16, file));
    CloseHandle(held);
}

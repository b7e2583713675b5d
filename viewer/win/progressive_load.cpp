#include "viewer/win/progressive_load.h"

#include "common/text_codec.h"
#include "viewer/rich_text_guard.h"
#include "viewer/rich_text_tokens.h"
#include "viewer/shown_part.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>

namespace {
constexpr std::size_t kFirstPieceBytes = 8 * 1024; // enough for the first screen
// Each later piece is sized so the box takes about this long over it: a message
// that comes while a piece goes in waits at most that long. While somebody asks
// the window things, pieces are short so each is answered soon; while nobody
// does, longer pieces spare the load the box's cost per piece (the redraw of
// its first screen and scroll bar after each).
constexpr double kAnsweringPieceSeconds = 0.04;
constexpr double kUnwatchedPieceSeconds = 0.1;
constexpr std::size_t kMinPieceBytes = 16 * 1024;
constexpr std::size_t kMaxPieceBytes = 2 * 1024 * 1024;
// The box's memory per character before it was measured (its worst seen: lines
// wrapped in a narrow window), and the least piece worth adding at the end.
constexpr std::uint64_t kAssumedBytesPerChar = 200;
constexpr std::uint64_t kLeastPieceBytes = 4 * 1024;

double Seconds() {
    static const double perSecond = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / perSecond;
}

// The next piece takes the box about pieceSeconds at the speed just seen.
std::size_t NextPieceBytes(std::size_t bytes, double secondsSpent, double pieceSeconds) {
    const double ratio = std::min(4.0, pieceSeconds / std::max(1e-3, secondsSpent));
    return static_cast<std::size_t>(std::clamp(static_cast<double>(bytes) * ratio,
                                               double(kMinPieceBytes), double(kMaxPieceBytes)));
}

// Memory the process uses: its private bytes (under Wine, which reports none,
// its resident anonymous memory) or, when more, the address space in use.
std::uint64_t ProcessMemory() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    std::uint64_t used = 0;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                             sizeof pmc))
        used = std::max<std::uint64_t>(pmc.PrivateUsage, pmc.PagefileUsage);
    MEMORYSTATUSEX ms{};
    ms.dwLength = sizeof ms;
    if (GlobalMemoryStatusEx(&ms) && ms.ullTotalVirtual < (1ull << 40)) // a 32-bit process
        used = std::max<std::uint64_t>(used, ms.ullTotalVirtual - ms.ullAvailVirtual);
    return used;
}
} // namespace

std::uint64_t DefaultMemoryBudget() {
    std::uint64_t budget = 900ull << 20;
    MEMORYSTATUSEX ms{};
    ms.dwLength = sizeof ms;
    if (GlobalMemoryStatusEx(&ms))
        budget = std::min<std::uint64_t>(budget, ms.ullTotalVirtual * 9 / 20);
    return budget;
}

const std::vector<std::uint64_t>& TPieceFormat::InsertedBreaks() const {
    static const std::vector<std::uint64_t> none;
    return none;
}

// Plain text.

TPlainTextFormat::TPlainTextFormat(std::string bytes, bool whole) {
    loader_.Start(std::move(bytes), whole);
}

unsigned TPlainTextFormat::BytesPerChar() const {
    const bool wide = loader_.Encoding() == TTextEncoding::Utf16Le ||
                      loader_.Encoding() == TTextEncoding::Utf16Be;
    return wide ? 2 : 1;
}

bool TPlainTextFormat::AppendNext(forms::TRichEdit& box, std::size_t maxBytes, bool first,
                                  bool lastThatFits) {
    std::u16string text;
    loader_.NextPiece(maxBytes, text, lastThatFits ? TLineEnd::Required : TLineEnd::Preferred);
    lines_.Apply(text);
    // A piece is appended after the box's last paragraph; one that ended with a
    // line break would leave an empty paragraph between it and the next, so a
    // trailing break waits and goes in front of the next piece (after the
    // last piece, Finish decides).
    std::u16string piece = std::move(heldBreak_);
    heldBreak_.clear();
    piece += text;
    std::size_t keep = piece.size();
    while (keep > 0 && (piece[keep - 1] == u'\r' || piece[keep - 1] == u'\n'))
        --keep;
    heldBreak_ = piece.substr(keep);
    piece.resize(keep);
    charsShown_ += piece.size();
    if (first) {
        box.AppendText(piece, true);
        box.ApplyFontToAll();
    } else if (!piece.empty()) {
        box.AppendText(piece, false);
    }
    return true;
}

std::size_t TPlainTextFormat::UnshownBreaks() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < heldBreak_.size(); ++i)
        if (!(heldBreak_[i] == u'\n' && i > 0 && heldBreak_[i - 1] == u'\r'))
            ++n;
    return n;
}

void TPlainTextFormat::Finish(forms::TRichEdit& box, bool notesFollow) {
    if (!heldBreak_.empty() && !notesFollow) {
        charsShown_ += heldBreak_.size();
        box.AppendText(heldBreak_, false);
    }
    heldBreak_.clear();
    loader_.Stop();
}

void TPlainTextFormat::AddNotes(std::vector<std::string>& notes) const {
    if (lines_.BrokenLines())
        notes.push_back(LongLinesNote(lines_.BrokenLines(), lines_.MaxChars()));
}

// Rich text.

TRichTextFormat::TRichTextFormat(std::string source, std::uint64_t fileBytes)
    : fileBytes_(fileBytes), source_(std::move(source)), pieces_(source_) {}

bool TRichTextFormat::AppendNext(forms::TRichEdit& box, std::size_t maxBytes, bool first, bool) {
    std::string piece;
    pieces_.Next(maxBytes, piece);
    return box.AppendRtf(piece, first);
}

void TRichTextFormat::Finish(forms::TRichEdit& box, bool) {
    // The last paragraph mark goes, as when the whole document is read at once.
    box.RemoveTrailingBreak();
}

// The pipeline.

bool TProgressiveLoad::Open(const std::wstring& path) {
    TFileBytes file;
    if (!ReadShownBytes(path, shownLimit, file))
        return false;
    Show(std::move(file));
    return true;
}

void TProgressiveLoad::Show(TFileBytes file) {
    Stop();
    std::vector<std::string> notes;
    if (LooksLikeRtf(file.bytes)) {
        // The old view goes first, so its memory counts no more.
        box_.Clear();
        // The document as far as the memory budget allows; what the box's
        // reader cannot take safely is plain text.
        std::string source = file.bytes;
        // The first screen is shown whatever the budget, as for plain text.
        const std::uint64_t affordable =
            std::max<std::uint64_t>(AffordableBytes(), kFirstPieceBytes);
        if (affordable < source.size())
            source.resize(static_cast<std::size_t>(affordable));
        // Cut by the budget or the shown limit, it ends after its last whole
        // token and its groups are closed there: the reader refuses a
        // document that ends inside a token or a group.
        const bool cut = source.size() < file.fileSize;
        if (cut)
            source.resize(rich_text::WholeTokensEnd(source));
        const std::uint64_t sourceBytes = source.size();
        if (cut)
            source.append(static_cast<std::size_t>(rich_text::OpenGroups(source)), '}');
        rich_text_guard::FlattenFontTable(source);
        if (rich_text_guard::IsSafe(source) &&
            Start(std::make_unique<TRichTextFormat>(std::move(source), sourceBytes), file.fileSize))
            return;
        // Not rich text the box can take: its bytes as plain text, and the
        // closing note says so.
        notes.push_back(RichTextRefusedNote());
    }
    const bool whole = file.Whole();
    Start(std::make_unique<TPlainTextFormat>(std::move(file.bytes), whole), file.fileSize,
          std::move(notes));
}

void TProgressiveLoad::ShowLines(const std::vector<std::u16string>& lines) {
    Stop();
    box_.SetLines(lines);
    contentStart_ = 0;
    contentEnd_ = -1;
    insertedBreaks_.clear();
    unshownBreaks_ = 0;
}

TCopiedText TProgressiveLoad::CopyOf(long start, long end) {
    TCopiedText copy;
    const long boxEnd = box_.TextLength();
    const long from = std::max(start, contentStart_);
    const long to = std::min(end < 0 ? boxEnd : end, contentEnd_ < 0 ? boxEnd : contentEnd_);
    if (to <= from)
        return copy;
    const std::vector<std::uint64_t>& breaks =
        format_ ? format_->InsertedBreaks() : insertedBreaks_;
    copy.text = FileTextOf(box_.TextRange(from, to),
                           static_cast<std::uint64_t>(from - contentStart_), breaks);
    if (!format_ && contentEnd_ >= 0 && to == contentEnd_)
        for (std::size_t i = 0; i < unshownBreaks_; ++i)
            copy.text += u"\r\n";
    if (!box_.Plain())
        copy.rtf = box_.RtfOfRange(from, to);
    return copy;
}

bool TProgressiveLoad::Start(std::unique_ptr<TPieceFormat> format, std::uint64_t fileSize,
                             std::vector<std::string> notes) {
    format_ = std::move(format);
    contentStart_ = 0;
    contentEnd_ = -1;
    insertedBreaks_.clear();
    unshownBreaks_ = 0;
    fileSize_ = fileSize;
    notes_ = std::move(notes);
    memoryAtStart_ = 0;
    charsAtStart_ = 0;
    lastPieceBytes_ = 0;
    lastPieceSeconds_ = 0;
    const std::size_t first =
        static_cast<std::size_t>(std::clamp<std::uint64_t>(shownLimit, 2, kFirstPieceBytes));
    if (!format_->AppendNext(box_, first, true, shownLimit <= kFirstPieceBytes)) {
        format_.reset();
        return false;
    }
    if (format_->Done() || shownLimit <= kFirstPieceBytes)
        Finish();
    return true;
}

std::uint64_t TProgressiveLoad::AffordableBytes(unsigned bytesPerChar) {
    const std::uint64_t used = ProcessMemory();
    if (used >= memoryBudget)
        return 0;
    // The measured cost can only raise the assumed one: memory the last box
    // gave back is used again first and would make the box look cheap.
    std::uint64_t perChar = kAssumedBytesPerChar;
    const std::uint64_t chars = format_ ? format_->CharsShown() : 0;
    if (memoryAtStart_ && chars > charsAtStart_ + 64 * 1024 && used > memoryAtStart_)
        perChar = std::max<std::uint64_t>(perChar, (used - memoryAtStart_) /
                                                       (chars - charsAtStart_) * 5 / 4);
    return (memoryBudget - used) / perChar * bytesPerChar;
}

bool TProgressiveLoad::Slice(bool asked) {
    if (!format_)
        return false;
    // The box's cost per character is measured from the first piece after the first screen.
    if (!memoryAtStart_) {
        memoryAtStart_ = ProcessMemory();
        charsAtStart_ = format_->CharsShown();
    }
    const std::uint64_t taken = format_->BytesTaken();
    const std::uint64_t remaining = fileSize_ > taken ? fileSize_ - taken : 0;
    const std::uint64_t byLimit = shownLimit - std::min(shownLimit, taken);
    const std::uint64_t byMemory = AffordableBytes(format_->BytesPerChar());
    if ((byMemory < kLeastPieceBytes && byMemory < remaining) ||
        (byLimit < format_->BytesPerChar() && remaining > 0)) {
        Finish(); // the memory budget or the limit is reached
        return false;
    }
    // Sized from the last piece for what the window is doing now.
    const std::size_t pieceBytes =
        lastPieceBytes_ ? NextPieceBytes(lastPieceBytes_, lastPieceSeconds_,
                                         asked ? kAnsweringPieceSeconds : kUnwatchedPieceSeconds)
                        : kMinPieceBytes;
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>({pieceBytes, byLimit, byMemory}));
    // A piece cut short by a limit may be the last: it ends after a whole line.
    const bool lastThatFits = want < pieceBytes && want < remaining;
    if (want == 0) {
        Finish(); // nothing more can go in: never a piece of no bytes
        return false;
    }
    const double t0 = Seconds();
    const std::uint64_t before = format_->BytesTaken();
    if (!format_->AppendNext(box_, want, false, lastThatFits)) {
        Finish(); // what the box took so far stays, with the note
        return false;
    }
    lastPieceBytes_ = want;
    lastPieceSeconds_ = Seconds() - t0;
    if (format_->Done() || (lastThatFits && format_->BytesTaken() == before)) {
        Finish();
        return false;
    }
    return true;
}

void TProgressiveLoad::Finish() {
    const std::uint64_t shown = format_->BytesTaken();
    std::vector<std::string> notes = std::move(notes_);
    const bool cut = shown < fileSize_;
    if (cut)
        notes.insert(notes.begin(), ShownPartNote(shown, fileSize_));
    format_->AddNotes(notes);
    unshownBreaks_ = notes.empty() ? 0 : format_->UnshownBreaks();
    format_->Finish(box_, !notes.empty());
    insertedBreaks_ = format_->InsertedBreaks();
    format_.reset();
    contentEnd_ = box_.TextLength();
    for (const auto& note : notes) {
        std::u16string u = u"\r\n";
        text_codec::AppendFromAnsi(note, u);
        box_.AppendText(u, false);
    }
    if (cut) {
        // A cut view says so where the user looks first too: above the text.
        std::u16string u;
        text_codec::AppendFromAnsi(notes.front(), u);
        u += u"\r\n";
        const long before = box_.TextLength();
        box_.InsertTextAtStart(u);
        const long added = box_.TextLength() - before;
        contentStart_ += added;
        contentEnd_ += added;
    }
    box_.Refresh();
}

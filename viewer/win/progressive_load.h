#pragma once
// A file shown in pieces: read once into memory (the file is let go at once),
// the first screen shown at once, the rest from the idle loop while the window
// keeps answering. One pipeline decides how the bytes are shown, sizes the
// pieces to the box's speed, keeps the box within the memory budget and the
// shown limit, ends with the notes, and knows which of the box's text is the
// file's, so a copy gives the file's own text; a format (plain text, rich
// text) says how the file's bytes become pieces of the box.
#include "forms/handles.h"
#include "forms/rich_edit.h"
#include "viewer/line_bound.h"
#include "viewer/rich_text_pieces.h"
#include "viewer/shown_part.h"
#include "viewer/win/text_loader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 900 MiB, or less than half the address space of a 32-bit process.
std::uint64_t DefaultMemoryBudget();

// How one kind of document goes into the box, piece by piece.
class TPieceFormat {
  public:
    virtual ~TPieceFormat() = default;
    // Puts the next piece of at most maxBytes of the file into the box (the
    // first one replaces what it held). With lastThatFits the piece is the last
    // the limits allow: it ends after a whole line, and is empty when no line
    // end fits. False when the box refused the piece.
    virtual bool AppendNext(forms::TRichEdit& box, std::size_t maxBytes, bool first,
                            bool lastThatFits) = 0;
    virtual bool Done() const = 0;
    // Bytes of the file in the box so far, and characters the box got for them.
    virtual std::uint64_t BytesTaken() const = 0;
    virtual std::uint64_t CharsShown() const = 0;
    // The fewest bytes of the file a character of the box stands for.
    virtual unsigned BytesPerChar() const { return 1; }
    // After the last piece; notesFollow: closing notes come next, each on a
    // line of its own.
    virtual void Finish(forms::TRichEdit& box, bool notesFollow) = 0;
    // Closing notes of the format's own, one line each.
    virtual void AddNotes(std::vector<std::string>&) const {}
    // Line breaks the format put into the box's text that are not the file's,
    // as box characters from the start of the file's text, ascending.
    virtual const std::vector<std::uint64_t>& InsertedBreaks() const;
    // Line breaks that end the file's text in the box but are not shown, as
    // the notes take their place (counted CR LF as one).
    virtual std::size_t UnshownBreaks() const { return 0; }
};

// Plain text in any of the encodings, its long lines shown in segments.
class TPlainTextFormat : public TPieceFormat {
  public:
    // The bytes read of the file; whole: they are all of it.
    TPlainTextFormat(std::string bytes, bool whole);
    bool AppendNext(forms::TRichEdit& box, std::size_t maxBytes, bool first,
                    bool lastThatFits) override;
    bool Done() const override { return !loader_.Active(); }
    std::uint64_t BytesTaken() const override { return loader_.BytesTaken(); }
    std::uint64_t CharsShown() const override { return charsShown_; }
    unsigned BytesPerChar() const override;
    void Finish(forms::TRichEdit& box, bool notesFollow) override;
    void AddNotes(std::vector<std::string>& notes) const override;
    const std::vector<std::uint64_t>& InsertedBreaks() const override {
        return lines_.InsertedBreaks();
    }
    std::size_t UnshownBreaks() const override;

  private:
    TTextLoader loader_;
    TLineBound lines_;
    std::uint64_t charsShown_ = 0;
    std::u16string heldBreak_; // line breaks at the end of the last piece, not yet shown
};

// A rich-text document, read whole up to what may be shown, handed to the box
// in pieces that each are a document of their own.
class TRichTextFormat : public TPieceFormat {
  public:
    // The document as far as it is shown; fileBytes: the bytes of the file it
    // was made of (its font table may have been flattened since).
    TRichTextFormat(std::string source, std::uint64_t fileBytes);
    bool AppendNext(forms::TRichEdit& box, std::size_t maxBytes, bool first,
                    bool lastThatFits) override;
    bool Done() const override { return pieces_.Done(); }
    // Of the file: all its bytes once the document is shown whole.
    std::uint64_t BytesTaken() const override {
        return pieces_.Done() ? fileBytes_ : std::min<std::uint64_t>(pieces_.Taken(), fileBytes_);
    }
    std::uint64_t CharsShown() const override { return pieces_.Taken(); }
    void Finish(forms::TRichEdit& box, bool notesFollow) override;

  private:
    std::uint64_t fileBytes_;
    std::string source_; // the document as far as it is shown
    TRichTextPieces pieces_;
};

// What a copy of a part of the box gives: the file's own text, and for rich
// text the same part as a rich-text document.
struct TCopiedText {
    std::u16string text;
    std::string rtf;
};

class TProgressiveLoad {
  public:
    explicit TProgressiveLoad(forms::TRichEdit& box) : box_(box) {}

    // The file, read once and let go: rich text the box's reader can take
    // safely is shown formatted, anything else as plain text. Its first
    // screen is in the box on return. False when the file cannot be opened;
    // the box then keeps what it showed.
    bool Open(const std::wstring& path);
    // Shows the bytes read of a file: its first screen at once.
    void Show(TFileBytes file);
    // Shows the format's document (fileSize bytes of the file); notes are
    // closing notes known already. False when the box refused the first piece.
    bool Start(std::unique_ptr<TPieceFormat> format, std::uint64_t fileSize,
               std::vector<std::string> notes = {});
    // Replaces the box's contents by lines of the program's own (the
    // information sheet, a one-line message); a copy gives them as shown.
    void ShowLines(const std::vector<std::u16string>& lines);
    // The file's own text for the box's characters start to end: the notes
    // and the breaks put in are left out.
    TCopiedText CopyOf(long start, long end);
    // One piece more; true while more remains. asked: somebody asked the
    // window something lately, so the piece is kept short.
    bool Slice(bool asked = false);
    void Stop() { format_.reset(); }
    bool Active() const { return static_cast<bool>(format_); }

    // Bytes of the file the box can still take within the memory budget.
    std::uint64_t AffordableBytes(unsigned bytesPerChar = 1);

    // The process memory up to which the box takes text: it costs far more per
    // character than the file, and stops growing here with a closing note.
    std::uint64_t memoryBudget = DefaultMemoryBudget();
    // Bytes of a file shown at most.
    std::uint64_t shownLimit = kMaxShownBytes;

  private:
    void Finish();

    forms::TRichEdit& box_;
    // The file's text in the box: from contentStart_ to contentEnd_ (-1: the
    // box's end), with the breaks the format put in.
    long contentStart_ = 0;
    long contentEnd_ = -1;
    std::vector<std::uint64_t> insertedBreaks_; // of a finished load
    std::size_t unshownBreaks_ = 0;             // after contentEnd_
    std::unique_ptr<TPieceFormat> format_;
    std::uint64_t fileSize_ = 0;
    std::vector<std::string> notes_;
    std::size_t lastPieceBytes_ = 0; // the last piece and its time: the box's speed
    double lastPieceSeconds_ = 0;
    std::uint64_t memoryAtStart_ = 0; // process memory when the box held the first piece
    std::uint64_t charsAtStart_ = 0;
};

#pragma once
// A file shown in pieces: the first screen at once, the rest from the idle loop
// while the window keeps answering. One pipeline sizes the pieces to the box's
// speed, keeps the box within the memory budget and the shown limit, and ends
// with the closing notes; a format (plain text, rich text) says how the file's
// bytes become pieces of the box.
#include "forms/handles.h"
#include "forms/rich_edit.h"
#include "viewer/line_bound.h"
#include "viewer/rich_text_pieces.h"
#include "viewer/shown_part.h"
#include "viewer/win/text_loader.h"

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
};

// Plain text in any of the encodings, its long lines shown in segments.
class TPlainTextFormat : public TPieceFormat {
  public:
    TPlainTextFormat(forms::TUniqueFile file, std::string head, std::uint64_t fileSize);
    bool AppendNext(forms::TRichEdit& box, std::size_t maxBytes, bool first,
                    bool lastThatFits) override;
    bool Done() const override { return !loader_.Active(); }
    std::uint64_t BytesTaken() const override { return loader_.BytesTaken(); }
    std::uint64_t CharsShown() const override { return charsShown_; }
    unsigned BytesPerChar() const override;
    void Finish(forms::TRichEdit& box, bool notesFollow) override;
    void AddNotes(std::vector<std::string>& notes) const override;

  private:
    TTextLoader loader_;
    TLineBound lines_;
    std::uint64_t charsShown_ = 0;
    std::u16string heldBreak_; // line breaks at the end of the last piece, not yet shown
};

// A rich-text document, read whole up to what may be shown, handed to the box
// in pieces that each are a document of their own. leftOut: bytes of the file
// taken out of its font table before (rich_text_guard::FlattenFontTable).
class TRichTextFormat : public TPieceFormat {
  public:
    explicit TRichTextFormat(std::string source, std::uint64_t leftOut = 0);
    bool AppendNext(forms::TRichEdit& box, std::size_t maxBytes, bool first,
                    bool lastThatFits) override;
    bool Done() const override { return pieces_.Done(); }
    // The font table comes first, in the first piece: from then on every byte
    // left out of it is a byte of the file shown.
    std::uint64_t BytesTaken() const override {
        return pieces_.Taken() ? pieces_.Taken() + leftOut_ : 0;
    }
    std::uint64_t CharsShown() const override { return pieces_.Taken(); }
    void Finish(forms::TRichEdit& box, bool notesFollow) override;

  private:
    std::string source_; // the document as far as it is shown
    TRichTextPieces pieces_;
    std::uint64_t leftOut_ = 0;
};

class TProgressiveLoad {
  public:
    explicit TProgressiveLoad(forms::TRichEdit& box) : box_(box) {}

    // Shows the first screen of the format's file (fileSize bytes); notes are
    // closing notes known already. False when the box refused the first piece.
    bool Start(std::unique_ptr<TPieceFormat> format, std::uint64_t fileSize,
               std::vector<std::string> notes = {});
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
    std::unique_ptr<TPieceFormat> format_;
    std::uint64_t fileSize_ = 0;
    std::vector<std::string> notes_;
    std::size_t lastPieceBytes_ = 0; // the last piece and its time: the box's speed
    double lastPieceSeconds_ = 0;
    std::uint64_t memoryAtStart_ = 0; // process memory when the box held the first piece
    std::uint64_t charsAtStart_ = 0;
};

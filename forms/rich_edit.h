#pragma once
// The rich-text box (RichEdit 2.0), with its font kept as a description so it
// can be read back and handed to the font dialog, and text streamed in pieces.
#include "forms/font.h"
#include "forms/window.h"

#include <richedit.h>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

class TRichEdit : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);

    // The font of plain text; a rich-text document keeps its own formatting.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // The font as the box shows it: the face the system really drew with
    // (a stored face it does not have is replaced by another), same size.
    TFont ShownFont() const;
    // Applies the font to the text now in the box when it is plain text.
    void ApplyFontToAll();

    void Clear();
    // Replaces the contents by lines, each ended by a paragraph break.
    void SetLines(const std::vector<std::u16string>& lines);
    std::string TextA() const; // the whole text in the ANSI code page

    // Replaces the contents with a rich-text document; false (and the box
    // emptied) when the box does not take the bytes as rich text.
    bool LoadRtf(std::string_view rtf);
    // Appends UTF-16 text at the end without moving the caret, the selection or
    // the view. Replace: the box is emptied first.
    void AppendText(std::u16string_view text, bool replace);
    // Appends a rich-text document (a piece of a larger one) at the end, as
    // AppendText does; its last paragraph mark is kept, so the next piece
    // starts a paragraph of its own. False when the box's reader refused it.
    bool AppendRtf(std::string_view rtf, bool replace);
    // Puts UTF-16 text in front of the box's text, in the box's font; the
    // selection stays on the same characters.
    void InsertTextAtStart(std::u16string_view text);
    // Removes a paragraph mark at the very end, as loading a whole document at
    // once does: the box's own last paragraph takes its place.
    void RemoveTrailingBreak();
    // Draws the text and the scroll bars again (after the last piece).
    void Refresh();

    long TextLength() const; // in characters
    void SetSelection(long start, long end);
    std::pair<long, long> Selection() const;
    // The text of characters start to end, each paragraph mark one CR.
    std::u16string TextRange(long start, long end) const;
    // Characters start to end as a rich-text document of their own.
    std::string RtfOfRange(long start, long end);
    // True while the box holds plain text (no formatting of its own).
    bool Plain() const { return plain_; }

    // Every copy the user asks of the box (Ctrl+C, Ctrl+Insert, a WM_COPY from
    // anywhere) runs this in place of the box's own copy, which writes the
    // whole selection as rich text first and takes minutes for a large one.
    std::function<void()> onCopy;
    // Runs after the box was made anew in place of one that held text (its
    // handle changed, old is gone); replacing text that way costs no more than
    // showing it.
    std::function<void(HWND old)> onRenewed;

  protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void WrapAtClientWidth();
    void RenewIfFilled();
    // Streams at the end of the text (at -1) or in front of character at,
    // leaving the selection on its characters and the view as it was.
    void StreamAt(EDITSTREAM& es, UINT format, long at);
    static constexpr DWORD kFrameInterval =
        250; // ms between scroll bar drawings while text arrives
    DWORD frameDrawnAt_ = 0;

    TCreateParams params_;
    TFont font_;
    bool plain_ = true; // the box holds plain text (no formatting of its own)
};

} // namespace forms

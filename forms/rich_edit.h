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
    // Removes a paragraph mark at the very end, as loading a whole document at
    // once does: the box's own last paragraph takes its place.
    void RemoveTrailingBreak();
    // Draws the text and the scroll bars again (after the last piece).
    void Refresh();

    long TextLength() const; // in characters
    void SetSelection(long start, long end);
    std::pair<long, long> Selection() const;
    void CopyToClipboard();

    // Runs after the box was made anew in place of one that held text (its
    // handle changed); replacing text that way costs no more than showing it.
    std::function<void()> onRenewed;

  protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void WrapAtClientWidth();
    void RenewIfFilled();
    // Streams at the end of the text, leaving the selection and the view as they were.
    void StreamAtEnd(EDITSTREAM& es, UINT format);
    static constexpr DWORD kFrameInterval =
        250; // ms between scroll bar drawings while text arrives
    DWORD frameDrawnAt_ = 0;

    TCreateParams params_;
    TFont font_;
    bool plain_ = true; // the box holds plain text (no formatting of its own)
};

} // namespace forms

#pragma once
// A push button that shows a picture drawn by its owner instead of text, at
// whatever size the button has.
#include "forms/window.h"

#include <functional>

namespace forms {

class TGlyphButton : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    void Click(); // as if pressed
    std::function<void()> onClick;
    // Draws the glyph into the button's face (rect), pushed or not, in the
    // colours of an enabled or a disabled button.
    std::function<void(HDC dc, const RECT& face, bool enabled)> paintGlyph;

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

} // namespace forms

#pragma once
// The simple controls: panel with bevels, push button with its own font and
// colour, label.
#include "forms/font.h"
#include "forms/window.h"

#include <functional>

namespace forms {

enum class TBevel { None, Lowered, Raised };

class TPanel : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    TBevel bevelOuter = TBevel::Raised;
    TBevel bevelInner = TBevel::None;
    bool singleBorder = false;
    COLORREF color = GetSysColor(COLOR_BTNFACE);

  protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

class TOwnerDrawnButton : public TWindow {
  public:
    // Made with the font given here (its colour included), drawn by us.
    bool Create(HWND parent, const TCreateParams& p, const TFont& font);
    void Click(); // as if pressed
    std::function<void()> onClick;
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    bool ScaleOwnFont(int oldDpi, int newDpi) override;

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    void Draw(const DRAWITEMSTRUCT& d);
    TFont font_;
};

class TLabel : public TWindow {
  public:
    // A label with onClick set when it is made takes mouse clicks; any other
    // lets the mouse through to its parent.
    bool Create(HWND parent, const TCreateParams& p, const TFont& font);
    COLORREF color = GetSysColor(COLOR_BTNFACE);
    bool transparent = false;
    std::function<void()> onClick;
    void SetColor(COLORREF c);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    bool ScaleOwnFont(int oldDpi, int newDpi) override;

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    TFont font_;
    TUniqueBrush brush_;
};

} // namespace forms

#pragma once
// A font as a description (face, height, colour, style) with its GDI font made
// on demand. Height in pixels of the characters; the size in points follows it,
// at the screen's resolution or at the one the font was scaled for.
#include "forms/handles.h"

#include <string>

namespace forms {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
  public:
    TFont() = default;
    TFont(std::string name, int heightPx, COLORREF color = RGB(0, 0, 0), unsigned style = 0);
    TFont(const TFont& o);
    TFont& operator=(const TFont& o);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    int Height() const { return height_; } // pixels, character height
    void SetHeight(int px);
    int Size() const; // points at the screen's resolution, as the system draws them
    void SetSize(int points);
    // Pixels per inch the height is for, and the size in points there: the
    // size chosen, whatever screen the font was scaled for since.
    int Dpi() const;
    int Points() const;
    // The same size in points at another resolution: the height follows.
    void ScaleTo(int dpi);
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF c) { color_ = c; }
    unsigned Style() const { return style_; }
    void SetStyle(unsigned s);

    LOGFONTA ToLogFont() const;
    void FromLogFont(const LOGFONTA& lf);
    // The GDI font, made at first use after a change; owned by this object.
    HFONT Handle() const;

    static int ScreenDpi();

  private:
    std::string name_ = "System";
    int height_ = 16;
    COLORREF color_ = RGB(0, 0, 0);
    unsigned style_ = 0;
    int dpi_ = 0; // 0: the screen's
    mutable TUniqueFont handle_;
};

} // namespace forms

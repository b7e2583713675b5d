#include "forms/font.h"

#include "forms/dpi.h"

#include <cstring>

namespace forms {

TFont::TFont(std::string name, int heightPx, COLORREF color, unsigned style)
    : name_(std::move(name)), height_(heightPx), color_(color), style_(style) {}

TFont::TFont(const TFont& o)
    : name_(o.name_), height_(o.height_), color_(o.color_), style_(o.style_), dpi_(o.dpi_) {}

TFont& TFont::operator=(const TFont& o) {
    if (this != &o) {
        name_ = o.name_;
        height_ = o.height_;
        color_ = o.color_;
        style_ = o.style_;
        dpi_ = o.dpi_;
        handle_.Reset();
    }
    return *this;
}

void TFont::SetName(std::string name) {
    name_ = std::move(name);
    handle_.Reset();
}
void TFont::SetHeight(int px) {
    height_ = px;
    handle_.Reset();
}
void TFont::SetStyle(unsigned s) {
    style_ = s;
    handle_.Reset();
}

int TFont::ScreenDpi() {
    return forms::ScreenDpi();
}

int TFont::Dpi() const {
    return dpi_ > 0 ? dpi_ : ScreenDpi();
}
int TFont::Points() const {
    return MulDiv(height_, 72, Dpi());
}
int TFont::Size() const {
    return MulDiv(height_, 72, ScreenDpi());
}
void TFont::SetSize(int points) {
    SetHeight(MulDiv(points, ScreenDpi(), 72));
}
void TFont::ScaleTo(int dpi) {
    if (dpi <= 0)
        return;
    SetHeight(MulDiv(height_, dpi, Dpi()));
    dpi_ = dpi;
}

LOGFONTA TFont::ToLogFont() const {
    LOGFONTA lf{};
    // A negative lfHeight asks for character height; a positive one would mean the cell height.
    lf.lfHeight = -height_;
    lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
    lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    // lf starts zeroed and the last byte is never written, so a cut name still ends in a null.
    std::strncpy(lf.lfFaceName, name_.c_str(), LF_FACESIZE - 1);
    return lf;
}

void TFont::FromLogFont(const LOGFONTA& lf) {
    name_ = lf.lfFaceName;
    height_ = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // Weights below FW_BOLD, semibold included, become normal. The colour stays, as LOGFONTA has
    // none.
    style_ = (lf.lfWeight >= FW_BOLD ? fsBold : 0u) | (lf.lfItalic ? fsItalic : 0u) |
             (lf.lfUnderline ? fsUnderline : 0u) | (lf.lfStrikeOut ? fsStrikeOut : 0u);
    handle_.Reset();
}

HFONT TFont::Handle() const {
    if (!handle_) {
        const LOGFONTA lf = ToLogFont();
        handle_.Reset(CreateFontIndirectA(&lf));
    }
    return handle_.Get();
}

} // namespace forms

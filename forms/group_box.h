#pragma once
// A captioned frame that holds controls: they are its children, so hiding the
// frame hides them, and it passes their notifications on to them.
#include "window.h"

namespace forms {

class TGroupBox : public TWindow {
public:
    bool Create(HWND parent, const TCreateParams& p);
};

} // namespace forms

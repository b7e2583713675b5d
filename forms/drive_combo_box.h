#pragma once
// The drives of the machine as a drop-down list ("c:", "d:", ...).
#include "forms/combo_box.h"

namespace forms {

class TDriveComboBox : public TComboBox {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    // Fills the list again and selects the drive of path ('C' for "C:\x").
    void Refresh(char drive);
    char Drive() const; // upper case; 0 when none is selected
};

} // namespace forms

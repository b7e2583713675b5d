/*
 * Turns the bit mask of GetLogicalDrives into a list of drive letters, and reads the chosen letter
 * back from the selected item's first character.
 */
#include "forms/drive_combo_box.h"

#include <cctype>
#include <string>

namespace forms {

bool TDriveComboBox::Create(HWND parent, const TCreateParams& p) {
    return TComboBox::Create(parent, p, false);
}

void TDriveComboBox::Refresh(char drive) {
    Clear();
    const DWORD mask = GetLogicalDrives();
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    for (int i = 0; i < 26; ++i) {
        // Bit 0 is drive A: a mask of 0x0C lists "c:" and "d:".
        if (!(mask & (1u << i)))
            continue;
        const char letter = static_cast<char>('A' + i);
        Add(std::string(1, static_cast<char>('a' + i)) + ":");
        if (letter == wanted)
            SetItemIndex(Count() - 1);
    }
}

char TDriveComboBox::Drive() const {
    // An empty item text gives 0.
    const std::string item = Item(ItemIndex());
    return item.empty() ? '\0'
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
}

} // namespace forms

/*
 * Radio buttons whose check mark is moved by this code, since BS_RADIOBUTTON does not check
 * itself. A click arrives as a reflected WM_COMMAND and moves the check, through the group if
 * there is one; then the button's onClick runs, then the group's onChange. The checks are stored
 * only in the system controls, and the group reads its index back from them.
 */
#include "forms/radio_button.h"

#include "forms/parent_font.h"

namespace forms {

bool TRadioButton::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_TABSTOP | BS_RADIOBUTTON;
    if (!CreateSystem("BUTTON", p))
        return false;
    UseParentFont(Handle());
    return true;
}

bool TRadioButton::Checked() const {
    return Handle() && SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TRadioButton::SetChecked(bool checked) {
    if (Handle())
        SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TRadioButton::Reflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED)
        return false;
    if (group_)
        group_->Clicked(*this);
    else
        SetChecked(true);
    if (onClick)
        onClick();
    // Runs even when the clicked button was already checked.
    if (group_ && group_->onChange)
        group_->onChange();
    result = 0;
    return true;
}

void TRadioGroup::Add(TRadioButton& button) {
    button.group_ = this;
    buttons_.push_back(&button);
}

int TRadioGroup::ItemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->Checked())
            return static_cast<int>(i);
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    // An index that matches no button, such as -1, clears them all.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->SetChecked(static_cast<int>(i) == index);
}

void TRadioGroup::Clicked(TRadioButton& button) {
    for (TRadioButton* b : buttons_)
        b->SetChecked(b == &button);
}

} // namespace forms

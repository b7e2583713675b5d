#include "trayicon/tray_icon.h"

#include "trayicon/tray_callback_window.h"
#include "trayicon/tray_icon_list.h"

#include "common/ansi_text.h"
#include "forms/application.h"

#include <cstring>
#include <utility>

namespace {

int TakeId(const TTrayIconList& icons) {
    const int id = icons.NextId();
    if (id > TTrayIconList::MaxId)
        throw TTrayError();
    return id;
}

// Calls a handler that is set. It runs from a copy: the handler may free the
// icon that holds it (the program's close command from the icon's menu).
template <typename... A, typename... B>
void Call(const std::function<void(A...)>& handler, B&&... args) {
    if (const auto copy = handler)
        copy(std::forward<B>(args)...);
}

} // namespace

TTrayIcon::TTrayIcon(TTrayIconList& icons, forms::TForm& owner)
    : icons_(icons), app_(owner.Application()), id_(TakeId(icons)) {
    HWND callback = icons_.CallbackWindow(owner.Handle());
    if (!callback)
        throw TTrayError();
    // The record's first form: the one every shell version takes.
    data_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data_.hWnd = callback;
    data_.uID = static_cast<UINT>(id_);
    data_.uCallbackMessage = TTrayCallbackWindow::CallbackMessage;
    shellNotify = [](DWORD action, NOTIFYICONDATAA& data) {
        return Shell_NotifyIconA(action, &data) != FALSE;
    };
    menuPopup = [this](forms::TPopupMenu& menu, POINT screen) {
        menu.Popup(app_.Handle(), screen);
    };
    icons_.Add(id_, this);
}

TTrayIcon::~TTrayIcon() {
    if (leftClickPending_)
        KillTimer(data_.hWnd, static_cast<UINT_PTR>(id_));
    if (inTray_)
        Notify(NIM_DELETE);
    icons_.Remove(id_);
}

bool TTrayIcon::Notify(DWORD action) {
    data_.hIcon = icon_.Get();
    std::memset(data_.szTip, 0, sizeof data_.szTip);
    std::memcpy(data_.szTip, tip_.data(), tip_.size()); // at most MaxTipBytes
    data_.uFlags = NIF_MESSAGE | NIF_ICON | (tip_.empty() ? 0u : static_cast<UINT>(NIF_TIP));
    return shellNotify && shellNotify(action, data_);
}

void TTrayIcon::UpdateTray(TAction action) {
    switch (action) {
    case TAction::Add:
        if (!visible_)
            return;
        if (!Notify(NIM_ADD))
            throw TTrayError();
        inTray_ = true;
        break;
    case TAction::Modify:
        if (!Notify(NIM_MODIFY))
            throw TTrayError();
        break;
    case TAction::Delete:
        Notify(NIM_DELETE); // a refusal changes nothing for us: the icon is gone either way
        inTray_ = false;
        break;
    }
}

void TTrayIcon::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible && icon_;
    if (visible_)
        UpdateTray(TAction::Add);
    else if (inTray_)
        UpdateTray(TAction::Delete);
}

void TTrayIcon::SetIcon(HICON icon) {
    if (icon && icon == icon_.Get())
        return;
    forms::TUniqueIcon copy(icon ? CopyIcon(icon) : nullptr);
    if (!copy) { // none, or nothing that could be copied
        icon_.Reset();
        SetVisible(false);
        return;
    }
    icon_ = std::move(copy);
    if (inTray_)
        UpdateTray(TAction::Modify);
}

void TTrayIcon::SetTipHelp(std::string_view tip) {
    std::string cut = ansi::CutBytes(tip, MaxTipBytes);
    if (cut == tip_)
        return;
    tip_ = std::move(cut);
    if (inTray_)
        UpdateTray(TAction::Modify);
}

void TTrayIcon::ShellRestarted() {
    inTray_ = false; // the new taskbar knows no icon
    if (visible_ && Notify(NIM_ADD))
        inTray_ = true;
}

void TTrayIcon::OpenMenu(forms::TPopupMenu* TTrayIcon::*menu, POINT screen) {
    // The program must be in front, or the menu would not close on a click elsewhere.
    SetForegroundWindow(app_.Handle());
    const std::weak_ptr<int> alive = alive_;
    app_.ProcessMessages();
    // The messages just handled may have freed this icon, taken its menu away or
    // ended the program.
    if (alive.expired() || app_.Terminated() || !(this->*menu))
        return;
    // One of them may have moved the foreground on (a focus change the window
    // system told late): in front again, right before the menu.
    if (GetForegroundWindow() != app_.Handle())
        SetForegroundWindow(app_.Handle());
    Call(menuPopup, *(this->*menu), screen);
}

void TTrayIcon::LeftClickSettled() {
    KillTimer(data_.hWnd, static_cast<UINT_PTR>(id_));
    if (!leftClickPending_)
        return;
    leftClickPending_ = false;
    if (leftMenu && autoPopup)
        OpenMenu(&TTrayIcon::leftMenu, leftClickAt_);
}

void TTrayIcon::ShellMouseMessage(UINT mouseMessage) {
    POINT pt{};
    GetCursorPos(&pt);
    using TMenuMember = forms::TPopupMenu* TTrayIcon::*;
    const auto down = [&](TTrayButton button, TTrayShift shift, TMenuMember menu) {
        if (menu && this->*menu && autoPopup)
            OpenMenu(menu, pt);
        else
            Call(onMouseDown, button, shift, pt.x, pt.y);
    };
    const auto up = [&](TTrayButton button, TTrayShift shift) {
        Call(onMouseUp, button, shift, pt.x, pt.y);
    };
    switch (mouseMessage) {
    case WM_MOUSEMOVE:
        Call(onMouseMove, TTrayShift::None, pt.x, pt.y);
        break;
    case WM_LBUTTONDOWN:
        if (!(leftMenu && autoPopup)) // with a menu, the click decides on button-up
            down(TTrayButton::Left, TTrayShift::Left, nullptr);
        break;
    case WM_LBUTTONUP:
        if (leftMenu && autoPopup && !afterDoubleClick_) {
            leftClickPending_ = true;
            leftClickAt_ = pt;
            SetTimer(data_.hWnd, static_cast<UINT_PTR>(id_), GetDoubleClickTime(), nullptr);
        }
        afterDoubleClick_ = false;
        up(TTrayButton::Left, TTrayShift::Left);
        break;
    case WM_LBUTTONDBLCLK:
        if (leftClickPending_) {
            KillTimer(data_.hWnd, static_cast<UINT_PTR>(id_));
            leftClickPending_ = false;
        }
        afterDoubleClick_ = true;
        Call(onDblClick);
        break;
    case WM_RBUTTONDOWN:
        down(TTrayButton::Right, TTrayShift::Right, &TTrayIcon::rightMenu);
        break;
    case WM_RBUTTONUP:
        up(TTrayButton::Right, TTrayShift::Right);
        break;
    case WM_MBUTTONDOWN:
        down(TTrayButton::Middle, TTrayShift::Middle, nullptr);
        break;
    case WM_MBUTTONUP:
        up(TTrayButton::Middle, TTrayShift::Middle);
        break;
    default:
        break; // the right and middle double-clicks among them
    }
}

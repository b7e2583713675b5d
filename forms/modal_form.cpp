#include "forms/modal_form.h"

#include "forms/application.h"
#include "forms/dpi.h"
#include "forms/message_pump.h"

#include <vector>

namespace forms {

namespace {
struct TDisabled {
    HWND except;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableThreadWindow(HWND w, LPARAM lp) {
    auto* d = reinterpret_cast<TDisabled*>(lp);
    // Only windows that were enabled are noted, so one disabled earlier, by an outer dialog for
    // instance, stays disabled afterwards.
    if (w != d->except && IsWindowEnabled(w)) {
        EnableWindow(w, FALSE);
        d->windows.push_back(w);
    }
    return TRUE;
}

// Marks the window of a modal form while its loop runs.
constexpr const char* ModalProperty = "FormsModalForm";

BOOL CALLBACK CollectModal(HWND w, LPARAM lp) {
    auto* found = reinterpret_cast<std::vector<HWND>*>(lp);
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (IsWindowVisible(w) &&
        (GetPropA(w, ModalProperty) != nullptr || lstrcmpA(cls, "#32770") == 0))
        found->push_back(w);
    return TRUE;
}

bool IsDroppedCombo(HWND w) {
    char cls[16] = {};
    // Looks at the window and its parent, since the focus may be in the edit box inside a combo
    // box.
    for (int depth = 0; w && depth < 2; ++depth, w = GetParent(w)) {
        GetClassNameA(w, cls, sizeof cls);
        if (lstrcmpiA(cls, "ComboBox") == 0)
            return SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0) != 0;
    }
    return false;
}
} // namespace

std::vector<HWND> ModalWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), CollectModal, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND InputModalWindow() {
    // The others are disabled by the one that takes input.
    for (HWND w : ModalWindows())
        if (IsWindowEnabled(w))
            return w;
    return nullptr;
}

bool BringModalToFront() {
    HWND modal = InputModalWindow();
    if (!modal)
        return false;
    SetWindowPos(modal, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(modal);
    SetActiveWindow(modal);
    FlashWindow(modal, TRUE);
    return true;
}

TModalForm::TModalForm(TApplication& app) : TForm(app), dpi_(ScreenDpi()) {}

void TModalForm::ChangeResolution(int dpi, const RECT& suggested) {
    if (dpi <= 0 || dpi == dpi_ || !Handle())
        return;
    const int old = dpi_;
    dpi_ = dpi;
    RECT client{};
    GetClientRect(Handle(), &client);
    // The client area is scaled and the frame added after: from 96 to 144, 320 by 200 becomes 480
    // by 300. Only the position comes from the suggested rectangle.
    RECT frame{0, 0, MulDiv(client.right, dpi, old), MulDiv(client.bottom, dpi, old)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(Handle(), GWL_EXSTYLE)));
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Must come before ScaleControls, which can give the controls their parent's font.
    font.SetHeight(MulDiv(font.Height(), dpi, old));
    ScaleControls(Handle(), old, dpi);
    ResolutionChanged(old, dpi);
    InvalidateRect(Handle(), nullptr, TRUE);
}

bool TModalForm::DialogKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
        return false;
    if (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd))
        return false;
    if (IsDroppedCombo(msg.hwnd))
        return false; // the key closes the list
    TPushButton* button = msg.wParam == VK_RETURN ? defaultButton_ : cancelButton_;
    if (msg.wParam == VK_RETURN) {
        // Enter on a focused push button presses that one.
        if (auto* focused = dynamic_cast<TPushButton*>(TWindow::FromHandle(msg.hwnd)))
            button = focused;
    }
    if (!button)
        return false;
    // A disabled button still uses up the key, so IsDialogMessageA does not see it.
    if (IsWindowEnabled(button->Handle()))
        button->Click();
    return true;
}

// Call it before Create, which reads the fields set here. The sizes are for the client area at 96
// pixels per inch.
void TModalForm::SetDialogFrame(int clientWidth, int clientHeight) {
    style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT r{0, 0, Scaled(clientWidth), Scaled(clientHeight)};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    width = r.right - r.left;
    height = r.bottom - r.top;
}

int TModalForm::ShowModal() {
    if (!Handle() && !Create())
        return IDCANCEL;
    modalResult = 0;
    HWND previous = GetActiveWindow();
    TDisabled disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableThreadWindow,
                      reinterpret_cast<LPARAM>(&disabled));
    SetPropA(Handle(), ModalProperty, reinterpret_cast<HANDLE>(1));
    // Its keys hold in every loop that runs meanwhile, a wait of its own included.
    {
        pump::TDialogScope keys(Handle(), [this](const MSG& msg) { return DialogKey(msg); });
        ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
        if (onShown)
            onShown();
        while (modalResult == 0 && Handle()) {
            int exitCode = 0;
            if (pump::PumpOne(true, &exitCode) == pump::TPumped::Quit) {
                PostQuitMessage(exitCode); // for the outer loop
                modalResult = IDCANCEL;
                break;
            }
        }
    }
    // Re-enabled before the form goes, so the system activates one of them.
    for (HWND w : disabled.windows)
        if (IsWindow(w))
            EnableWindow(w, TRUE);
    if (Handle()) {
        RemovePropA(Handle(), ModalProperty);
        ShowWindow(Handle(), SW_HIDE);
    }
    if (previous && IsWindow(previous))
        SetActiveWindow(previous);
    return modalResult;
}

LRESULT TModalForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE:
        // Only ends the loop: TForm's Close is not reached, so onCloseQuery is not asked and the
        // window is kept.
        modalResult = IDCANCEL;
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font.Handle());
    case WM_DPICHANGED:
        ChangeResolution(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
        return 0;
    case DM_GETDEFID:
        // Tells the dialog manager which button is the default one.
        if (defaultButton_ && defaultButton_->Handle())
            return MAKELRESULT(defaultButton_->Id(), DC_HASDEFID);
        return 0;
    default:
        break;
    }
    return TForm::WndProc(msg, wp, lp);
}

} // namespace forms

/*
 * Ties a TWindow object to its HWND through a window property and carries each message from the
 * system's callback to the virtual WndProc. CreateOwn and CreateSystem end in the same state, a
 * bound handle, but reach it at different moments. From then on OwnProc or SubclassProc looks the
 * object up and calls Dispatch. The accessors further down work on the bound handle and fall back
 * to zero, false or empty text without one.
 */
#include "forms/window.h"

#include "forms/wide_paths.h"

#include <commctrl.h>

namespace forms {

namespace {
const char kObjectProp[] = "forms.object";
constexpr UINT_PTR kSubclassId = 0x464F524D; // any fixed number of ours
} // namespace

TWindow::~TWindow() {
    // The derived part is already gone here, so WM_NCDESTROY reaches the base WndProc and
    // Destroyed. A class that needs its own overrides to run must call Destroy earlier.
    Destroy();
}

void TWindow::Destroy() {
    if (hwnd_)
        DestroyWindow(hwnd_); // WM_NCDESTROY unbinds
    hwnd_ = nullptr;
}

TWindow* TWindow::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<TWindow*>(GetPropA(hwnd, kObjectProp)) : nullptr;
}

void TWindow::Bind(HWND hwnd) {
    hwnd_ = hwnd;
    SetPropA(hwnd, kObjectProp, this);
}

// The property and the subclass come off while hwnd_ still names the window. Destroyed runs last,
// so an override already sees HandleAllocated() as false.
void TWindow::Unbind() {
    RemovePropA(hwnd_, kObjectProp);
    if (subclassed_)
        RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
    subclassed_ = false;
    hwnd_ = nullptr;
    Destroyed();
}

// The first call for a class name fixes its icon and style; later calls find the class registered
// and their icon and classStyle have no effect.
bool TWindow::CreateOwn(const char* className, const TCreateParams& p, HICON icon,
                        UINT classStyle) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    if (!GetClassInfoExA(inst, className, &wc)) {
        wc = WNDCLASSEXA{};
        wc.cbSize = sizeof wc;
        wc.style = classStyle;
        wc.lpfnWndProc = OwnProc;
        wc.hInstance = inst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = icon;
        wc.hIconSm = icon;
        wc.lpszClassName = className;
        if (!RegisterClassExA(&wc))
            return false;
    }
    // CreateWindowEx reads this argument as a control id for a child and as a menu handle
    // otherwise, so p.id must not reach a top-level window.
    const auto menuOrId =
        (p.style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(p.id)) : nullptr;
    return CreateWindowExA(p.exStyle, className, p.caption.c_str(), p.style, p.x, p.y, p.width,
                           p.height, p.parent, menuOrId, inst, this) != nullptr;
}

bool TWindow::CreateSystem(const char* className, const TCreateParams& p) {
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(p.id));
    HWND h =
        p.unicode
            ? CreateWindowExW(p.exStyle, WideFromAnsi(className).c_str(),
                              WideFromAnsi(p.caption).c_str(), p.style, p.x, p.y, p.width, p.height,
                              p.parent, id, GetModuleHandleW(nullptr), nullptr)
            : CreateWindowExA(p.exStyle, className, p.caption.c_str(), p.style, p.x, p.y, p.width,
                              p.height, p.parent, id, GetModuleHandleA(nullptr), nullptr);
    if (!h)
        return false;
    // Bound before subclassing, so SubclassProc finds the object from its first message. What the
    // control received during its creation never passed through WndProc.
    Bind(h);
    subclassed_ = SetWindowSubclass(h, SubclassProc, kSubclassId, 0) != 0;
    return true;
}

LRESULT CALLBACK TWindow::OwnProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        static_cast<TWindow*>(cs->lpCreateParams)->Bind(hwnd);
    }
    // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object yet and get
    // the default handling.
    TWindow* self = FromHandle(hwnd);
    return self ? self->Dispatch(msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK TWindow::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                       DWORD_PTR) {
    TWindow* self = FromHandle(hwnd);
    return self ? self->Dispatch(msg, wp, lp) : DefSubclassProc(hwnd, msg, wp, lp);
}

namespace {
unsigned messagesDispatched = 0; // the programs' windows live on one thread
} // namespace

unsigned TWindow::MessagesDispatched() {
    return messagesDispatched;
}

LRESULT TWindow::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    ++messagesDispatched;
    // WndProc runs before Unbind, so a WM_NCDESTROY handler can still use the handle and
    // DefaultProc.
    const LRESULT r = WndProc(msg, wp, lp);
    if (msg == WM_NCDESTROY) // the window's last message: the object lets go of it
        Unbind();
    return r;
}

LRESULT TWindow::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
    // A subclassed control must go on to its class's own procedure; DefWindowProcA would skip the
    // control's built-in behaviour.
    return subclassed_ ? DefSubclassProc(hwnd_, msg, wp, lp) : DefWindowProcA(hwnd_, msg, wp, lp);
}

bool TWindow::Reflected(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

LRESULT TWindow::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    HWND child = nullptr;
    switch (msg) {
    case WM_COMMAND:
        child = reinterpret_cast<HWND>(lp);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<NMHDR*>(lp)->hwndFrom;
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem;
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_HSCROLL: // from a scroll bar control; 0 for the window's own bars
    case WM_VSCROLL:
        child = reinterpret_cast<HWND>(lp);
        break;
    default:
        break;
    }
    // A menu or accelerator WM_COMMAND has lp 0, so child stays null and the message takes the
    // default path, as does one from a control with no bound object.
    if (child && child != hwnd_) {
        LRESULT result = 0;
        if (TWindow* obj = FromHandle(child); obj && obj->Reflected(msg, wp, lp, result))
            return result;
    }
    return DefaultProc(msg, wp, lp);
}

int TWindow::Id() const {
    return hwnd_ ? GetDlgCtrlID(hwnd_) : 0;
}

void TWindow::SetBounds(int x, int y, int width, int height) {
    if (hwnd_)
        MoveWindow(hwnd_, x, y, width, height, TRUE);
}

RECT TWindow::Bounds() const {
    RECT r{};
    if (!hwnd_)
        return r;
    GetWindowRect(hwnd_, &r);
    // GetParent also returns the owner of a popup, hence the WS_CHILD test. The RECT is mapped as
    // two points: with the parent's client origin at screen x 100, a left edge of 130 becomes 30.
    if (HWND parent = GetParent(hwnd_); parent && (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int TWindow::ClientWidth() const {
    RECT r{};
    if (hwnd_)
        GetClientRect(hwnd_, &r);
    return r.right;
}

int TWindow::ClientHeight() const {
    RECT r{};
    if (hwnd_)
        GetClientRect(hwnd_, &r);
    return r.bottom;
}

void TWindow::SetText(std::string_view text) {
    // The view need not end in a zero, so it is copied into a string first.
    if (hwnd_)
        SetWindowTextA(hwnd_, std::string(text).c_str());
}

std::string TWindow::Text() const {
    if (!hwnd_)
        return {};
    const int n = GetWindowTextLengthA(hwnd_);
    // One extra place takes the terminating zero: for n = 5 the buffer has 6. The reported length
    // can exceed the real one, so the string is cut to the count copied.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    const int got = GetWindowTextA(hwnd_, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return s;
}

void TWindow::SetWideText(std::u16string_view text) {
    if (hwnd_)
        SetWindowTextW(hwnd_, WideFromUtf16(text).c_str());
}

std::u16string TWindow::WideText() const {
    if (!hwnd_)
        return {};
    const int n = GetWindowTextLengthW(hwnd_);
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(hwnd_, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return Utf16FromWide(s);
}

void TWindow::SetVisible(bool visible) {
    if (hwnd_)
        ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}
bool TWindow::Visible() const {
    // False as well when a parent is hidden, even after SetVisible(true).
    return hwnd_ && IsWindowVisible(hwnd_);
}
void TWindow::SetEnabled(bool enabled) {
    if (hwnd_)
        EnableWindow(hwnd_, enabled);
}
bool TWindow::ScaleOwnFont(int, int) {
    return false;
}

void TWindow::Invalidate() {
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, TRUE);
}

} // namespace forms

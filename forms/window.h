#pragma once
// The base of every window object. One dispatch path: an object is bound to its
// window when the window is made (WM_NCCREATE for our own classes, right after
// creation for system classes, which are subclassed) and unbound at WM_NCDESTROY.
// A window reflects the notifications of its child controls (WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*, WM_HSCROLL and WM_VSCROLL) to the child's
// object, so code reads `button.onClick = ...` and never switches on control ids.
#include <windows.h>

#include <string>
#include <string_view>

namespace forms {

// What a window is made with; defaults suit a visible child control.
struct TCreateParams {
    std::string caption;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = nullptr; // parent of a child, owner of a top-level window (borrowed)
    int id = 0;            // control id of a child
    // A system control made as a Unicode window: its text holds every
    // character, whatever the code page can hold (SetWideText, WideText).
    bool unicode = false;
};

class TWindow {
  public:
    TWindow() = default;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    virtual ~TWindow();

    HWND Handle() const { return hwnd_; }
    bool HandleAllocated() const { return hwnd_ != nullptr; }
    int Id() const;

    // Position relative to the parent's client area (top-level: the screen).
    void SetBounds(int x, int y, int width, int height);
    RECT Bounds() const;
    int ClientWidth() const;
    int ClientHeight() const;

    void SetText(std::string_view text);
    std::string Text() const;
    // The text in UTF-16; whole only in a window made with unicode set.
    void SetWideText(std::u16string_view text);
    std::u16string WideText() const;
    void SetVisible(bool visible);
    bool Visible() const;
    void SetEnabled(bool enabled);
    void Invalidate();
    void Destroy();

    // The object bound to a window of this process, or null.
    static TWindow* FromHandle(HWND hwnd);
    // How many messages the program's windows have been handed so far, sent
    // ones included: a loop tells by it that a message came in a call that
    // reports none (a peek that answered a message of another thread).
    static unsigned MessagesDispatched();

    std::string hint; // tool tip text, shown when the form's hints are on

    // The resolution changed from oldDpi to newDpi: a control with a font of
    // its own makes it for the new one and says so; false for a control that
    // takes its parent's font.
    virtual bool ScaleOwnFont(int oldDpi, int newDpi);

  protected:
    // A window of one of our own classes (registered at first use).
    bool CreateOwn(const char* className, const TCreateParams& p, HICON icon = nullptr,
                   UINT classStyle = CS_DBLCLKS);
    // A window of a system class (button, rich edit), subclassed to reach us.
    bool CreateSystem(const char* className, const TCreateParams& p);

    // Every message of the window. The base reflects child notifications and
    // hands the rest to DefaultProc.
    virtual LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);
    // A notification of this control, reflected by its parent. True: handled.
    virtual bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // The window is gone (after WM_NCDESTROY); the object may live on.
    virtual void Destroyed() {}

  private:
    static LRESULT CALLBACK OwnProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    // WndProc, and after the window's last message the object lets go of it.
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
    void Bind(HWND hwnd);
    void Unbind();

    HWND hwnd_ = nullptr;
    bool subclassed_ = false;
};

} // namespace forms

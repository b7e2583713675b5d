#pragma once
// One icon with a tool tip in the task tray. The shell reports the mouse over
// the icon to the process's callback window, which hands it to the icon: with
// autoPopup, the right button's press opens its menu, and the left button's menu
// opens once the double-click time has passed after a click without a second
// one (as the system's own icons do, so a double-click reaches onDblClick);
// otherwise the mouse events are called. Setting the icon, the tip or the visibility updates the
// shell at once; a refusal by the shell throws TTrayError.
#include "trayicon/tray_error.h"
#include "trayicon/tray_icon_list.h"
#include "trayicon/tray_mouse.h"

#include "forms/form.h"
#include "forms/handles.h"
#include "forms/popup_menu.h"

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TTrayIcon {
  public:
    // The shell's notification call (NIM_ADD, NIM_MODIFY, NIM_DELETE); false:
    // refused. Shell_NotifyIconA unless replaced.
    using TShellNotify = std::function<bool(DWORD action, NOTIFYICONDATAA& data)>;
    // Opens a menu at a screen point; the menu's own Popup unless replaced.
    using TMenuPopup = std::function<void(forms::TPopupMenu& menu, POINT screen)>;

    // One of the program's icons: the list holds it while it lives. The owner
    // form must have its window: the list's first icon puts the list's callback
    // window into it. Numbers 1 to 999; beyond, throws TTrayError.
    TTrayIcon(TTrayIconList& icons, forms::TForm& owner);
    ~TTrayIcon();
    TTrayIcon(const TTrayIcon&) = delete;
    TTrayIcon& operator=(const TTrayIcon&) = delete;

    // A copy of icon is kept; nullptr removes the icon and makes it invisible.
    void SetIcon(HICON icon);
    HICON Icon() const { return icon_.Get(); } // borrowed
    // Cut to 62 bytes, whole characters only.
    void SetTipHelp(std::string_view tip);
    const std::string& TipHelp() const { return tip_; }
    // Refused (stays false) while there is no icon.
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    bool InTray() const { return inTray_; }
    int Id() const { return id_; }

    forms::TPopupMenu* leftMenu = nullptr;  // borrowed
    forms::TPopupMenu* rightMenu = nullptr; // borrowed
    bool autoPopup = true;
    std::function<void()> onDblClick;
    std::function<void(TTrayButton button, TTrayShift shift, int x, int y)> onMouseDown, onMouseUp;
    std::function<void(TTrayShift shift, int x, int y)> onMouseMove;

    TShellNotify shellNotify;
    TMenuPopup menuPopup;

    // From the callback window: a mouse message over this icon.
    void ShellMouseMessage(UINT mouseMessage);
    // From the callback window: the double-click time after a left click has
    // passed without a second click.
    void LeftClickSettled();
    // From the callback window: the taskbar was made anew; a visible icon is
    // added again (a refusal leaves it out of the tray, without an error).
    void ShellRestarted();

    static constexpr std::size_t MaxTipBytes = 62;

  private:
    enum class TAction { Add, Modify, Delete };
    // Sends the current icon and tip; add only while visible. Throws on a
    // refused add or modify.
    void UpdateTray(TAction action);
    bool Notify(DWORD action);
    // Brings the program to the front, lets that take effect, then opens the menu.
    void OpenMenu(forms::TPopupMenu* TTrayIcon::*menu, POINT screen);

    TTrayIconList& icons_;
    forms::TApplication& app_;
    const int id_;
    forms::TUniqueIcon icon_;
    std::string tip_ = "TipHelp";
    bool visible_ = false;
    bool inTray_ = false;
    // The left menu waits for the double-click time; where the click was.
    bool leftClickPending_ = false;
    bool afterDoubleClick_ = false; // the button-up that ends a double-click opens nothing
    POINT leftClickAt_{};
    NOTIFYICONDATAA data_{};
    // Dropped with the icon: code that waits on messages checks it is still alive.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

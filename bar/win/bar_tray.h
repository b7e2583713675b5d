#pragma once
// The tray icon that stands for the group: the system menu on its left
// button, the launcher menu on its right, the group minimised or back on a
// double click.
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/popup_menu.h"
#include "trayicon/tray_icon.h"
#include "trayicon/tray_icon_list.h"

#include <functional>
#include <memory>

class TBarTray {
  public:
    // Makes the icon, hidden; an icon the shell refuses is told and left out.
    void Make(forms::TForm& bar, forms::TPopupMenu& leftMenu, forms::TPopupMenu& rightMenu,
              std::function<void()> doubleClick);
    // Shows or hides it (a refusal by the shell is told).
    void Show(bool visible);
    // Before the bar's window goes: the icon leaves the tray.
    void Release();

    TTrayIconList icons; // the program's tray icons: the one below
    std::unique_ptr<TTrayIcon> icon;

  private:
    forms::TApplication* app_ = nullptr;
    forms::TUniqueIcon picture_;
};

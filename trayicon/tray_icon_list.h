#pragma once
// The live tray icons of a program, in the order they were made, and the
// hidden window that hears the shell for them. The program makes one list and
// hands it to each icon. The next icon's number follows the last entry's; the
// callback window finds an icon by the number the shell hands back.
#include "trayicon/tray_callback_window.h"

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

class TTrayIcon;

class TTrayIconList {
  public:
    static constexpr int MaxId = 999;

    TTrayIconList() : callback_(*this) {}
    TTrayIconList(const TTrayIconList&) = delete;
    TTrayIconList& operator=(const TTrayIconList&) = delete;

    // 1 for an empty list, else the last entry's number plus 1 (may exceed MaxId).
    int NextId() const;
    void Add(int id, TTrayIcon* icon);
    void Remove(int id);
    // The icon with this number, or null.
    TTrayIcon* Find(WPARAM id) const;
    // Runs f for each live icon; icons made or freed by f are not visited.
    void ForEach(const std::function<void(TTrayIcon&)>& f);
    // The callback window's handle, made as a child of owner when there is
    // none yet (or when the form it lived in is gone). Null when it cannot be made.
    HWND CallbackWindow(HWND owner) { return callback_.Ensure(owner); }

  private:
    std::vector<std::pair<int, TTrayIcon*>> entries_;
    TTrayCallbackWindow callback_;
};

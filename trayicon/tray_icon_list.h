#pragma once
// The live tray icons of the process, in the order they were made. The next
// icon's number follows the last entry's; the callback window finds an icon by
// the number the shell hands back.
#include <windows.h>

#include <functional>

class TTrayIcon;

class TTrayIconList {
  public:
    static constexpr int MaxId = 999;

    // 1 for an empty list, else the last entry's number plus 1 (may exceed MaxId).
    static int NextId();
    static void Add(int id, TTrayIcon* icon);
    static void Remove(int id);
    // The icon with this number, or null.
    static TTrayIcon* Find(WPARAM id);
    // Runs f for each live icon; icons made or freed by f are not visited.
    static void ForEach(const std::function<void(TTrayIcon&)>& f);
};

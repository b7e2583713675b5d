#pragma once
// What the bar starts besides windows A and B: the launcher menu's entries,
// built from the settings' tables, and a file dropped on the bar.
#include "engine/pair_engine.h"
#include "forms/popup_menu.h"
#include "life/group_life.h"

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>

class TBarLauncher {
  public:
    // tell shows why a program did not start (a message box; tests replace it).
    TBarLauncher(TBarState& shared, TPairEngine& engine, TGroupLife& life, forms::TPopupMenu& menu,
                 std::function<void(const std::string&)>& tell)
        : shared_(shared), engine_(engine), life_(life), menu_(menu), tell_(tell) {}

    // The menu's items, once: each main entry as a direct item and as a
    // sub-menu title.
    void MakeMenu();
    // Which items show, and their captions, from the tables.
    void BuildMenu();
    void LaunchEntry(int entry); // flat entry number 0 to 71
    // Opens the first file of a drop, then minimises the group where the
    // phase lets it.
    void OpenDroppedFile(HDROP drop);
    // Shows why a program did not start; nothing for "".
    void ReportFault(const std::string& message);

  private:
    TBarState& shared_;
    TPairEngine& engine_;
    TGroupLife& life_;
    forms::TPopupMenu& menu_;
    std::function<void(const std::string&)>& tell_;
};

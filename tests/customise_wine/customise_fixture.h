#pragma once
// A bar of this process, the shared values it stands for, a settings file of
// the test's own, and the customise dialog driven by messages.
#include "customise/win/customise_dialog.h"
#include "forms/application.h"
#include "forms/form.h"
#include "platform/win32_window_system.h"
#include "tests/support/test_files.h"
#include "tests/support/win32_desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class CustomiseFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new dialog over the fixture's shared values.
    TCustomiseDialog& OpenDialog();
    // Shows the dialog; actions run once it is shown (post clicks from there).
    int Run(const std::function<void()>& actions);

    // Control of the dialog (or of another form) by id; pages included.
    static HWND Control(HWND form, int id);
    HWND Control(int id) const { return Control(dialog->Handle(), id); }
    // As the user's clicks arrive: posted, handled by the modal loop in turn.
    static void PostClick(HWND control);
    void PostClick(int id) const { PostClick(Control(id)); }
    // A click handled before this returns (a picker it opens has closed again).
    static void SendClick(HWND control);
    // Checks a radio button or check box and reports the click at once.
    static void Check(HWND control, bool checked = true);
    void Check(int id, bool checked = true) const { Check(Control(id), checked); }
    void Type(int id, const std::string& text) const;
    std::string TextOf(int id) const;
    void ScrollTo(int id, int position) const;
    void SelectItem(int id, int index) const;

    // Integer and string keys of the fixture's settings file (fallback when missing).
    int IniInt(const char* section, const char* key, int fallback = -1) const;
    std::string IniString(const char* section, const char* key) const;

    // The test helper started through the shell, and closed at tear-down.
    std::string HelperCommand(const std::string& options, const std::string& caption);
    // A helper's window, shown and waited for: a window of another program.
    THandle StartHelper(const std::string& caption);

    forms::TApplication app;
    std::unique_ptr<forms::TForm> bar;
    TBarState shared;
    TWin32WindowSystem sys;
    TPairEngine engine{sys, shared};
    TWin32Driver desk;
    std::string folder;         // the test's own folder (its settings file lives here)
    std::u16string programPath; // the program's path as the dialog sees it
    int layouts = 0;
    int trayShown = -1;
    TCustomiseDrafts drafts; // kept between the dialogs a test opens
    std::unique_ptr<TCustomiseDialog> dialog;
    std::vector<std::string> helpers;
    std::string token;
};

#pragma once
// Behaviour of the window system that the engine relies on, written once and run
// against every IWindowSystem: the in-memory desktop natively, the Win32 one
// under Wine. Each test program instantiates the suite with its driver:
//
//   WINGBAR_DESKTOP_CONTRACT(Fake, &MakeFake);
#include "engine/win_set.h"
#include "engine/window_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Opens and drives test windows on one desktop, and reads what IWindowSystem
// does not offer.
class TDesktopDriver {
  public:
    virtual ~TDesktopDriver() = default;
    virtual IWindowSystem& System() = 0;
    // A new top-level window on top of the normal band, shown unless visible is
    // false, owned by owner when it is not 0.
    virtual THandle Open(const std::string& caption, bool visible = true, THandle owner = 0) = 0;
    // A shown window of the named class, such as a file manager's.
    virtual THandle OpenOfClass(const std::string& caption, const std::string& windowClass) = 0;
    // The class of the windows Open makes.
    virtual std::string ClassOfOpened() = 0;
    virtual void Close(THandle w) = 0;
    virtual void Minimize(THandle w) = 0;
    virtual void Maximize(THandle w) = 0;
    virtual bool IsTopMost(THandle w) = 0;
    // Lets pending window-system work finish (messages, repaints).
    virtual void Settle() {}
};

using TDriverFactory = std::unique_ptr<TDesktopDriver> (*)();

class WindowSystemContract : public ::testing::TestWithParam<TDriverFactory> {
  protected:
    void SetUp() override { desk = GetParam()(); }
    void TearDown() override { desk.reset(); }
    IWindowSystem& Sys() { return desk->System(); }
    std::unique_ptr<TDesktopDriver> desk;
};

// The engine's own use of these operations, on the same desktops.
class EngineOnDesktop : public WindowSystemContract {
  protected:
    void SetUp() override {
        WindowSystemContract::SetUp();
        shared.CurKeyA = u"Contract-A";
        shared.CurKeyB = u"Contract-B";
        shared.Inet = TBrowserWindows::Skipped;
    }
    TBarState shared;
    TWinSet& set = shared.WinSet;
};

#define WINGBAR_DESKTOP_CONTRACT(prefix, factory)                                                  \
    INSTANTIATE_TEST_SUITE_P(prefix, WindowSystemContract, ::testing::Values(factory));            \
    INSTANTIATE_TEST_SUITE_P(prefix, EngineOnDesktop, ::testing::Values(factory))

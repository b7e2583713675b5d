// The window-system contract against the in-memory desktop, so the double
// behaves as the Win32 implementation does under Wine.
#include "tests/support/fake_desktop.h"
#include "tests/support/window_system_contract.h"

namespace {

// Adapts the in-memory desktop to the driver interface the shared contract tests work through, so
// the same checks can run on it.
class TFakeDriver : public TDesktopDriver {
  public:
    IWindowSystem& System() override { return desk_; }
    THandle Open(const std::string& caption, bool visible, THandle owner) override {
        TFakeWindow w;
        w.Visible = visible;
        // Just the fact of having an owner is kept, not which window it is.
        w.Owned = owner != 0;
        w.Rect = {10, 10, 210, 160};
        w.Class = ClassOfOpened();
        return desk_.Open(caption, w);
    }
    THandle OpenOfClass(const std::string& caption, const std::string& windowClass) override {
        // Open stamps its own class on the window, so the wanted class is written over it
        // afterwards.
        const THandle w = Open(caption, true, 0);
        desk_.Window(w).Class = windowClass;
        return w;
    }
    std::string ClassOfOpened() override { return "FakeWindow"; }
    void Close(THandle w) override { desk_.Close(w); }
    void Minimize(THandle w) override { desk_.Window(w).Minimized = true; }
    void Maximize(THandle w) override { desk_.Window(w).Maximized = true; }
    bool IsTopMost(THandle w) override { return desk_.Window(w).TopMost; }

  private:
    TFakeDesktop desk_;
};

// Each call makes a driver with a desktop of its own, so no windows carry over between drivers.
std::unique_ptr<TDesktopDriver> MakeFake() {
    return std::make_unique<TFakeDriver>();
}

} // namespace

WINGBAR_DESKTOP_CONTRACT(Fake, &MakeFake);

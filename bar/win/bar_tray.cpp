#include "bar/win/bar_tray.h"

#include "bar/win/bar_glyphs.h"
#include "forms/application.h"

void TBarTray::Make(forms::TForm& bar, forms::TPopupMenu& leftMenu, forms::TPopupMenu& rightMenu,
                    std::function<void()> doubleClick) {
    app_ = &bar.Application();
    try {
        icon = std::make_unique<TTrayIcon>(icons, bar);
    } catch (const TTrayError& e) {
        app_->ShowError(e.what());
        return;
    }
    picture_.Reset(MakeProgramIcon(GetSystemMetrics(SM_CXSMICON)));
    icon->SetIcon(picture_.Get());
    icon->SetTipHelp("Wingbar");
    icon->leftMenu = &leftMenu;
    icon->rightMenu = &rightMenu;
    icon->onDblClick = std::move(doubleClick);
}

void TBarTray::Show(bool visible) {
    if (!icon)
        return;
    try {
        icon->SetVisible(visible);
    } catch (const TTrayError& e) {
        app_->ShowError(e.what());
    }
}

void TBarTray::Release() {
    Show(false);
}

#include "forms/hints.h"

#include <commctrl.h>

#include <string>

namespace forms {

THints::~THints() {
    if (tip_ && IsWindow(tip_))
        DestroyWindow(tip_);
}

void THints::Attach(HWND form) {
    form_ = form;
}

bool THints::Add(HWND tool, std::string_view text) {
    if (!form_ || !tool)
        return false;
    if (!tip_ || !IsWindow(tip_)) {
        // Owned by the form's owner rather than the form: a topmost window owned
        // by the form would keep the form itself out of the topmost band under
        // some window managers, as owned windows are stacked above their owner.
        HWND owner = GetWindow(form_, GW_OWNER);
        tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner ? owner : form_,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!tip_)
            return false;
    }
    // A label hears the mouse only with SS_NOTIFY; without it the mouse passes
    // to the parent and the label's hint never shows.
    char cls[16] = {};
    GetClassNameA(tool, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0) {
        const LONG_PTR style = GetWindowLongPtrA(tool, GWL_STYLE);
        if (!(style & SS_NOTIFY))
            SetWindowLongPtrA(tool, GWL_STYLE, style | SS_NOTIFY);
    }
    std::string copy(text);
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = form_;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = copy.data();
    SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    return SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
}

void THints::Remove(HWND tool) {
    if (!tip_ || !tool)
        return;
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = form_;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void THints::SetEnabled(bool on) {
    if (tip_)
        SendMessageA(tip_, TTM_ACTIVATE, on ? TRUE : FALSE, 0);
}

std::string THints::Text(HWND tool) const {
    if (!tip_)
        return {};
    char buf[1024] = {};
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = form_;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = buf;
    if (!SendMessageA(tip_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)))
        return {};
    SendMessageA(tip_, TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
    return buf;
}

} // namespace forms

// The tray icon in process under Wine, with a real form, application window and
// callback window; the shell call and the menu are recorded instead of made.
#include "trayicon/tray_icon.h"

#include "forms/application.h"
#include "forms/form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace forms;

namespace {

const std::string kCannotRegister = "タスクトレイにアイコンを登録できません。";

struct TShellCall {
    DWORD action;
    NOTIFYICONDATAA data;
};

class TrayIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MSG quit; // a quit request left by the main form of an earlier test
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        ASSERT_TRUE(app.Initialize("TrayIconTest"));
        form = std::make_unique<TForm>(app);
        form->caption = "Tray";
        app.SetMainForm(form.get());
        ASSERT_TRUE(form->Create());
        icon = LoadIconA(nullptr, IDI_APPLICATION);
        ASSERT_NE(icon, nullptr);
    }

    // An icon whose shell calls and menus are recorded; refuse makes the shell say no.
    std::unique_ptr<TTrayIcon> MakeIcon() {
        auto tray = std::make_unique<TTrayIcon>(trayIcons, *form);
        tray->shellNotify = [this](DWORD action, NOTIFYICONDATAA& data) {
            calls.push_back({action, data});
            return !refuse;
        };
        tray->menuPopup = [this](TPopupMenu& menu, POINT at) {
            const bool front = GetForegroundWindow() == app.Handle();
            events.push_back(std::string("popup ") + (&menu == &leftMenu ? "left" : "right") +
                             At(at) + (front ? "" : " (program not in front)"));
        };
        return tray;
    }

    std::unique_ptr<TTrayIcon> MakeShownIcon(const char* tip) {
        auto tray = MakeIcon();
        tray->SetTipHelp(tip);
        tray->SetIcon(icon);
        tray->SetVisible(true);
        return tray;
    }

    HWND CallbackWindow() const {
        return FindWindowExA(form->Handle(), nullptr, "TrayIconCallback", nullptr);
    }

    static std::string At(POINT p) { return " " + std::to_string(p.x) + "," + std::to_string(p.y); }

    TApplication app;
    TTrayIconList trayIcons; // outlives the form and every icon
    std::unique_ptr<TForm> form;
    HICON icon = nullptr; // shared system icon: never destroyed
    std::vector<TShellCall> calls;
    bool refuse = false;
    std::vector<std::string> events;
    TPopupMenu leftMenu, rightMenu;
};

std::string Tip(const NOTIFYICONDATAA& d) {
    return std::string(d.szTip, strnlen(d.szTip, sizeof d.szTip));
}

} // namespace

TEST_F(TrayIconTest, NumbersFollowTheLastLiveIcon) {
    auto first = MakeIcon(), second = MakeIcon(), third = MakeIcon();
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(second->Id(), 2);
    EXPECT_EQ(third->Id(), 3);
    third.reset();
    auto again = MakeIcon();
    EXPECT_EQ(again->Id(), 3);
    second.reset();
    auto next = MakeIcon();
    EXPECT_EQ(next->Id(), 4);
}

TEST_F(TrayIconTest, NoNumberBeyond999AndNothingLeftBehind) {
    std::vector<std::unique_ptr<TTrayIcon>> icons;
    for (int i = 0; i < 999; ++i)
        icons.push_back(MakeIcon());
    EXPECT_EQ(icons.back()->Id(), 999);
    try {
        TTrayIcon tooMany(trayIcons, *form);
        FAIL() << "made icon " << tooMany.Id();
    } catch (const TTrayError& e) {
        EXPECT_EQ(e.what(), kCannotRegister);
    }
    icons.pop_back();
    EXPECT_EQ(MakeIcon()->Id(), 999); // the refused one took no place in the list
}

TEST_F(TrayIconTest, RecordIsTheFirstFormAddressedToTheCallbackWindow) {
    auto tray = MakeShownIcon("");
    ASSERT_EQ(calls.size(), 1u);
    const NOTIFYICONDATAA& d = calls[0].data;
    EXPECT_EQ(calls[0].action, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(d.cbSize, NOTIFYICONDATAA_V1_SIZE);
    EXPECT_EQ(d.cbSize, sizeof(void*) == 8 ? 104u : 88u);
    EXPECT_EQ(d.uID, 1u);
    EXPECT_EQ(d.uCallbackMessage, 0x04C8u);
    EXPECT_EQ(d.uFlags, 3u); // message and icon, no tip
    EXPECT_NE(d.hIcon, nullptr);
    EXPECT_NE(d.hIcon, icon); // a copy of its own
    EXPECT_TRUE(tray->InTray());
    // The callback window: a hidden child of the form, of no size.
    ASSERT_NE(CallbackWindow(), nullptr);
    EXPECT_EQ(d.hWnd, CallbackWindow());
    RECT r{};
    GetWindowRect(d.hWnd, &r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    EXPECT_FALSE(IsWindowVisible(d.hWnd));

    tray->SetTipHelp("Wingbar");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].action, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(calls[1].data.uFlags, 7u);
    EXPECT_EQ(Tip(calls[1].data), "Wingbar");
}

TEST_F(TrayIconTest, TipIsCutTo62BytesOfWholeCharacters) {
    const std::string a60(60, 'a'), a61(61, 'a');
    const struct {
        std::string given, kept;
    } cases[] = {
        {std::string(70, 'x'), std::string(62, 'x')},
        {a61 + "あ", a61},          // a double-byte character across the limit goes whole
        {a60 + "あい", a60 + "あ"}, // one that ends on it stays
        {"ｱｲｺﾝ", "ｱｲｺﾝ"},           // half-width katakana: one byte each
    };
    for (const auto& c : cases) {
        calls.clear();
        auto tray = MakeShownIcon(c.given.c_str());
        EXPECT_EQ(tray->TipHelp(), c.kept) << c.given;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(Tip(calls[0].data), c.kept);
    }
}

TEST_F(TrayIconTest, UnchangedTipMakesNoShellCall) {
    auto tray = MakeShownIcon("Wingbar");
    EXPECT_EQ(MakeIcon()->TipHelp(), "TipHelp"); // a new icon's tip
    calls.clear();
    tray->SetTipHelp("Wingbar");
    EXPECT_TRUE(calls.empty());
    tray->SetTipHelp(std::string(70, 'x'));
    EXPECT_EQ(calls.size(), 1u);
    tray->SetTipHelp(std::string(62, 'x') + "different beyond the cut");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TrayIconTest, IconDecidesWhetherItCanBeShown) {
    auto tray = MakeIcon();
    tray->SetVisible(true); // no icon yet: refused without a word
    EXPECT_FALSE(tray->Visible());
    tray->SetIcon(icon); // out of the tray: kept for the next add
    EXPECT_TRUE(calls.empty());
    tray->SetVisible(true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].action, static_cast<DWORD>(NIM_ADD));

    HICON other = LoadIconA(nullptr, IDI_QUESTION);
    tray->SetIcon(other); // in the tray: shown at once
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].action, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(calls[1].data.hIcon, tray->Icon());

    tray->SetIcon(nullptr);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].action, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(calls[2].data.uID, static_cast<UINT>(tray->Id()));
    EXPECT_FALSE(tray->Visible());
    EXPECT_FALSE(tray->InTray());
    EXPECT_EQ(tray->Icon(), nullptr);
}

TEST_F(TrayIconTest, ShellRefusalsAndRemovalAtTheEnd) {
    auto tray = MakeIcon();
    tray->SetIcon(icon);
    refuse = true;
    try {
        tray->SetVisible(true);
        FAIL() << "a refused add went unreported";
    } catch (const TTrayError& e) {
        EXPECT_EQ(e.what(), kCannotRegister);
    }
    EXPECT_FALSE(tray->InTray());

    refuse = false;
    tray->SetVisible(false);
    tray->SetVisible(true);
    EXPECT_TRUE(tray->InTray());
    refuse = true;
    EXPECT_THROW(tray->SetTipHelp("new tip"), TTrayError);
    EXPECT_TRUE(tray->InTray());
    tray->SetVisible(false); // a refused delete: the icon counts as gone
    EXPECT_FALSE(tray->InTray());

    refuse = false;
    tray->SetVisible(true);
    calls.clear();
    const int id = tray->Id();
    tray.reset();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].action, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(calls[0].data.uID, static_cast<UINT>(id));
}

TEST_F(TrayIconTest, MouseMessagesBecomeEventsOrMenus) {
    auto tray = MakeShownIcon("Wingbar");
    auto bystander = MakeShownIcon("other"); // hears nothing meant for the first
    const auto record = [this](const char* who) {
        return [this, who](TTrayButton b, TTrayShift s, int x, int y) {
            const char* button = b == TTrayButton::Left ? "L" : b == TTrayButton::Right ? "R" : "M";
            events.push_back(std::string(who) + " " + button + " shift " +
                             std::to_string(static_cast<unsigned>(s)) + At({x, y}));
        };
    };
    for (TTrayIcon* t : {tray.get(), bystander.get()}) {
        const std::string name = t == tray.get() ? "" : "bystander ";
        t->onMouseDown = record(t == tray.get() ? "down" : "bystander down");
        t->onMouseUp = record(t == tray.get() ? "up" : "bystander up");
        t->onMouseMove = [this, name](TTrayShift s, int x, int y) {
            events.push_back(name + "move shift " + std::to_string(static_cast<unsigned>(s)) +
                             At({x, y}));
        };
        t->onDblClick = [this, name] { events.push_back(name + "double-click"); };
        t->leftMenu = &leftMenu;
        t->rightMenu = &rightMenu;
    }
    SetCursorPos(321, 123);
    POINT cursor{};
    GetCursorPos(&cursor);
    const std::string at = At(cursor);

    const struct {
        UINT message;
        bool autoPopup;
        std::string expected; // "" : nothing happens
    } cases[] = {
        {WM_MOUSEMOVE, true, "move shift 0" + at},
        {WM_LBUTTONDOWN, true, ""}, // the left menu waits for the button-up (below)
        {WM_LBUTTONDOWN, false, "down L shift 1" + at},
        {WM_LBUTTONUP, false, "up L shift 1" + at},
        {WM_LBUTTONDBLCLK, true, "double-click"},
        {WM_RBUTTONDOWN, true, "popup right" + at},
        {WM_RBUTTONDOWN, false, "down R shift 2" + at},
        {WM_RBUTTONUP, true, "up R shift 2" + at},
        {WM_RBUTTONDBLCLK, true, ""},
        {WM_MBUTTONDOWN, true, "down M shift 4" + at},
        {WM_MBUTTONUP, true, "up M shift 4" + at},
        {WM_MBUTTONDBLCLK, true, ""},
        {WM_USER, true, ""},
    };
    for (const auto& c : cases) {
        events.clear();
        tray->autoPopup = c.autoPopup;
        SendMessageA(CallbackWindow(), 0x04C8, 1, c.message);
        const std::vector<std::string> expected =
            c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
        EXPECT_EQ(events, expected)
            << "message 0x" << std::hex << c.message << " autoPopup " << c.autoPopup;
    }

    // Without a menu, the press is an event even with autoPopup.
    tray->autoPopup = true;
    tray->leftMenu = nullptr;
    events.clear();
    SendMessageA(CallbackWindow(), 0x04C8, 1, WM_LBUTTONDOWN);
    EXPECT_EQ(events, std::vector<std::string>{"down L shift 1" + at});

    // The second icon by its number; a number no icon has is ignored.
    events.clear();
    SendMessageA(CallbackWindow(), 0x04C8, 2, WM_LBUTTONDBLCLK);
    SendMessageA(CallbackWindow(), 0x04C8, 77, WM_LBUTTONDBLCLK);
    EXPECT_EQ(events, std::vector<std::string>{"bystander double-click"});
}

// The left menu opens once the double-click time has passed after a click, so
// that a double-click reaches its handler instead of a menu that swallows it.
TEST_F(TrayIconTest, LeftMenuOpensAfterTheDoubleClickTimeAndNeverOnADoubleClick) {
    auto tray = MakeShownIcon("Wingbar");
    tray->leftMenu = &leftMenu;
    tray->onDblClick = [this] { events.push_back("double-click"); };
    const auto send = [&](UINT mouse) { SendMessageA(CallbackWindow(), 0x04C8, 1, mouse); };
    // Messages for twice the double-click time, timers included.
    const auto settle = [] {
        const DWORD end = GetTickCount() + 2 * GetDoubleClickTime() + 100;
        for (MSG msg; GetTickCount() < end;) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
        }
    };
    SetCursorPos(200, 100);
    POINT cursor{};
    GetCursorPos(&cursor);

    send(WM_LBUTTONDOWN);
    send(WM_LBUTTONUP);
    EXPECT_TRUE(events.empty()) << "no menu before the double-click time has passed";
    settle();
    EXPECT_EQ(events, std::vector<std::string>{"popup left" + At(cursor)});

    for (int round = 0; round < 3; ++round) { // quick double-clicks, one after another
        events.clear();
        send(WM_LBUTTONDOWN);
        send(WM_LBUTTONUP);
        send(WM_LBUTTONDBLCLK);
        send(WM_LBUTTONUP);
        settle();
        EXPECT_EQ(events, std::vector<std::string>{"double-click"}) << round;
    }

    // An icon freed while its click settles leaves no timer behind to open a menu.
    send(WM_LBUTTONDOWN);
    send(WM_LBUTTONUP);
    tray.reset();
    events.clear();
    settle();
    EXPECT_TRUE(events.empty());
}

TEST_F(TrayIconTest, IconFreedWhileTheProgramComesToTheFrontOpensNoMenu) {
    auto tray = MakeShownIcon("Wingbar");
    tray->rightMenu = &rightMenu;
    // A message already waiting frees the icon while its menu is being prepared.
    form->onMessage = [&](UINT msg, WPARAM, LPARAM, bool& handled) {
        if (msg == WM_APP) {
            tray.reset();
            handled = true;
        }
    };
    PostMessageA(form->Handle(), WM_APP, 0, 0);
    SendMessageA(CallbackWindow(), 0x04C8, 1, WM_RBUTTONDOWN);
    EXPECT_EQ(tray, nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(TrayIconTest, NewTaskbarGetsTheVisibleIconsBack) {
    auto shown = MakeShownIcon("shown");
    auto hidden = MakeIcon();
    hidden->SetIcon(icon);
    // No taskbar yet when this one was shown: it stays visible, out of the tray.
    auto waiting = MakeIcon();
    waiting->SetIcon(icon);
    refuse = true;
    EXPECT_THROW(waiting->SetVisible(true), TTrayError);
    refuse = false;
    calls.clear();

    // The broadcast reaches top-level windows: the form of the callback window.
    SendMessageA(form->Handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].action, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls[0].data.uID, static_cast<UINT>(shown->Id()));
    EXPECT_EQ(Tip(calls[0].data), "shown");
    EXPECT_EQ(calls[1].action, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls[1].data.uID, static_cast<UINT>(waiting->Id()));
    EXPECT_TRUE(shown->InTray());
    EXPECT_TRUE(waiting->InTray());
    EXPECT_FALSE(hidden->InTray());

    // A taskbar that refuses: no error from a window message, the icon is out.
    refuse = true;
    SendMessageA(form->Handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_FALSE(shown->InTray());
}

TEST_F(TrayIconTest, RealShellTakesTheFirstFormOfTheRecord) {
    TTrayIcon tray(trayIcons, *form); // the shell itself, not a recorder
    tray.SetIcon(icon);
    tray.SetTipHelp("Wingbar");
    tray.SetVisible(true);
    EXPECT_TRUE(tray.InTray());
    tray.SetTipHelp("ｳｨﾝｸﾞﾊﾞｰ");
    tray.SetVisible(false);
    EXPECT_FALSE(tray.InTray());
}

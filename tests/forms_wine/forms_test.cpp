// The forms layer with real windows under Wine: binding and reflection, the
// application window and its events, menus, hints, fonts, clipboard, rich text.
#include "forms/application.h"
#include "forms/clipboard.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/group_box.h"
#include "forms/popup_menu.h"
#include "forms/rich_edit.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <memory>
#include <vector>

using namespace forms;

namespace {

// Gives each test a fresh application window and a shown main form of 300 by 200 at (50, 60).
// Controls declared in a test body are destroyed before these members, and the form goes before
// the application it was built with, because members are destroyed in reverse order.
class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MSG quit; // a quit request left by the main form of an earlier test
        // The filter takes out WM_QUIT alone and leaves other messages queued. A leftover one
        // would end the next message loop at once. Finding none is normal, so the result is
        // ignored.
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        ASSERT_TRUE(app.Initialize("FormsTest"));
        form = std::make_unique<TForm>(app);
        form->caption = "Form";
        form->left = 50;
        form->top = 60;
        form->width = 300;
        form->height = 200;
        // Run ends when the form registered here is destroyed, which the idle test depends on.
        app.SetMainForm(form.get());
        ASSERT_TRUE(form->Create());
        form->Show(SW_SHOWNOACTIVATE);
    }
    TApplication app;
    std::unique_ptr<TForm> form;
};

// Fills in only the identifier, bounds and caption. The other fields keep their defaults, so a
// test that needs a special style sets it on the result, as the rich edit test does.
TCreateParams At(int id, int x, int y, int w, int h, const char* caption = "") {
    TCreateParams p;
    p.id = id;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.caption = caption;
    return p;
}

} // namespace

TEST_F(FormsTest, FormIsOwnedByTheApplicationWindowWithItsBounds) {
    EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), app.Handle());
    EXPECT_EQ(TWindow::FromHandle(form->Handle()), form.get());
    EXPECT_EQ(form->Text(), "Form");
    const RECT r = form->Bounds();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    // The right and bottom edges of a RECT are exclusive, so the differences are the exact size:
    // 350 - 50 = 300.
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_EQ(app.Title(), "FormsTest");
}

TEST_F(FormsTest, ButtonOnAPanelReflectsItsClick) {
    TPanel panel;
    panel.bevelInner = TBevel::Lowered;
    panel.singleBorder = true;
    ASSERT_TRUE(panel.Create(form->Handle(), At(10, 0, 0, 300, 20)));
    TOwnerDrawnButton button;
    ASSERT_TRUE(button.Create(panel.Handle(), At(11, 48, 0, 48, 18, "Copy"),
                              TFont("ＭＳ Ｐゴシック", 13, RGB(0, 0, 128), fsBold | fsItalic)));
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    EXPECT_EQ(GetDlgItem(panel.Handle(), 11), button.Handle());
    EXPECT_EQ(button.Text(), "Copy");
    EXPECT_EQ(button.Font().Color(), RGB(0, 0, 128));
    // As a click arrives: the notification to the parent, reflected to the button.
    SendMessageA(panel.Handle(), WM_COMMAND, MAKEWPARAM(11, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button.Handle()));
    // BM_CLICK makes the button itself notify its parent, so this click travels the whole route
    // through the panel, while the one above starts halfway. One click from each gives the count
    // of 2.
    SendMessageA(button.Handle(), BM_CLICK, 0, 0);
    app.ProcessMessages();
    EXPECT_EQ(clicks, 2);
    const RECT r = button.Bounds();
    // A child's bounds are measured from its parent: the left edge is the 48 given at creation,
    // although the form stands at x = 50 on the screen.
    EXPECT_EQ(r.left, 48);
    EXPECT_EQ(r.right - r.left, 48);
}

TEST_F(FormsTest, LabelGetsItsColoursFromItsParent) {
    TLabel label;
    label.color = RGB(10, 20, 30);
    ASSERT_TRUE(label.Create(form->Handle(), At(12, 5, 30, 100, 16, "ﾗﾍﾞﾙ"),
                             TFont("System", 16, RGB(200, 0, 0))));
    HDC dc = GetDC(label.Handle());
    // Plays the part of a static control about to paint: the parent gets the device context and
    // the label's handle, must put the label's colours into that context and return a background
    // brush. The colours are read back before the context is released.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(label.Handle())));
    EXPECT_NE(brush, nullptr);
    EXPECT_EQ(GetTextColor(dc), RGB(200, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(10, 20, 30));
    ReleaseDC(label.Handle(), dc);
    EXPECT_EQ(label.Text(), "ﾗﾍﾞﾙ");
}

TEST_F(FormsTest, ObjectsAreUnboundWhenTheirWindowsGo) {
    auto panel = std::make_unique<TPanel>();
    ASSERT_TRUE(panel->Create(form->Handle(), At(10, 0, 0, 100, 20)));
    TOwnerDrawnButton button;
    ASSERT_TRUE(button.Create(panel->Handle(), At(11, 0, 0, 48, 18, "x"), TFont()));
    // Kept in a local because the button's own handle is expected to be null once its window is
    // gone.
    HWND h = button.Handle();
    panel.reset(); // the panel's window takes its child with it
    EXPECT_FALSE(IsWindow(h));
    // The button object outlives its window here, so it has to let go of the handle when the
    // window is destroyed from outside, not just in its own destructor.
    EXPECT_EQ(button.Handle(), nullptr);
    EXPECT_EQ(TWindow::FromHandle(h), nullptr);
}

TEST_F(FormsTest, PopupMenuBuiltFromItsItems) {
    TPopupMenu menu;
    int chosen = 0;
    menu.Add("ｴﾃﾞｨﾀ設定", 201, [&] { chosen = 201; });
    // This reference is used again after two more items are added, so the test needs it to stay
    // valid while the menu grows.
    auto& top = menu.Add("常に前面", 203, [&] { chosen = 203; });
    menu.Add("-", 0);
    auto& sub = menu.Add("Sub", 0);
    TMenuItem inner;
    inner.caption = "Inner";
    inner.id = 301;
    inner.onClick = [&] { chosen = 301; };
    // The item is copied into the submenu, so its identifier and handler must be set before this
    // call.
    sub.items.push_back(inner);
    top.checked = true;

    TUniqueMenu built = menu.Build();
    // Two commands, the separator and the submenu make four; the inner item belongs to the submenu
    // and is not counted.
    ASSERT_EQ(GetMenuItemCount(built.Get()), 4);
    char text[64] = {};
    GetMenuStringA(built.Get(), 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "ｴﾃﾞｨﾀ設定");
    EXPECT_TRUE(GetMenuState(built.Get(), 203, MF_BYCOMMAND) & MF_CHECKED);
    // GetMenuState returns all bits set for an item it cannot find, so this check also fails if
    // 201 is absent, where a test for a set bit would pass.
    EXPECT_FALSE(GetMenuState(built.Get(), 201, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(built.Get(), 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(built.Get(), 3), 0), 301u);

    // Item 301 sits one level down, so the search has to go into submenus. An unknown identifier
    // runs nothing and gives false.
    EXPECT_TRUE(menu.Select(301));
    EXPECT_EQ(chosen, 301);
    EXPECT_FALSE(menu.Select(999));
    // A menu command sent to the form reaches the form's menu.
    form->popupMenu = &menu;
    SendMessageA(form->Handle(), WM_COMMAND, MAKEWPARAM(201, 0), 0);
    EXPECT_EQ(chosen, 201);
}

TEST_F(FormsTest, MinimiseAndRestoreTheProgram) {
    int minimised = 0, restored = 0;
    app.onMinimize = [&] { ++minimised; };
    app.onRestore = [&] { ++restored; };
    // The command goes to the form but the application window is what becomes an icon; the form is
    // merely hidden. SendMessageA returns after the handling is done, so the state can be checked
    // without pumping messages.
    SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(app.Minimized());
    EXPECT_TRUE(IsIconic(app.Handle()));
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsIconic(form->Handle()));
    SendMessageA(app.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(app.Minimized());
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(minimised, 1);
    EXPECT_EQ(restored, 1);
}

TEST_F(FormsTest, ActivationEventsRunFromTheQueueAfterTheCallThatMadeThem) {
    std::vector<int> events; // 1: activated, 0: deactivated
    app.onActivate = [&] { events.push_back(1); };
    app.onDeactivate = [&] { events.push_back(0); };
    SendMessageA(app.Handle(), WM_ACTIVATEAPP, TRUE, 0);
    SendMessageA(app.Handle(), WM_ACTIVATEAPP, FALSE, 0);
    // Handlers run later from the queue, yet both changes must be kept and in order: merging them
    // or reporting just the last state would not give 1, 0.
    EXPECT_TRUE(events.empty()); // not inside the change of activation
    app.ProcessMessages();
    EXPECT_EQ(events, (std::vector<int>{1, 0}));
}

TEST_F(FormsTest, MessageHookSeesQueuedMessagesAndIdleWorkRunsUntilDone) {
    // A registered message number is unique across the desktop session, so no control or system
    // message can be counted by mistake.
    const UINT mine = RegisterWindowMessageA("forms.test.message");
    int seen = 0, dispatched = 0, idleTurns = 0;
    // Runs before dispatch. Both messages are seen, but the one with wParam 1 is marked handled
    // and stops here, so the form receives only the second.
    app.onMessage = [&](MSG& msg, bool& handled) {
        if (msg.message == mine) {
            ++seen;
            handled = msg.wParam == 1; // the first is kept from the form
        }
    };
    form->onMessage = [&](UINT msg, WPARAM, LPARAM, bool&) {
        if (msg == mine)
            ++dispatched;
    };
    PostMessageA(form->Handle(), mine, 1, 0);
    PostMessageA(form->Handle(), mine, 2, 0);
    app.ProcessMessages();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(dispatched, 1);

    bool destroyed = false;
    form->onDestroy = [&] { destroyed = true; };
    // Returning true asks for another idle turn. Turns 1 and 2 do so; turn 3 posts the close and
    // returns false, and Run must then pick up that message, destroy the form and finish without a
    // fourth turn.
    app.onIdle = [&] {
        if (++idleTurns == 3)
            PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
        return idleTurns < 3;
    };
    EXPECT_EQ(app.Run(), 0); // ends when the main form is gone
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(idleTurns, 3);
    EXPECT_EQ(form->Handle(), nullptr);
}

TEST_F(FormsTest, HintsAreToolTipsOfTheirWindows) {
    TOwnerDrawnButton button;
    ASSERT_TRUE(button.Create(form->Handle(), At(11, 0, 0, 48, 18, "Edit"), TFont()));
    ASSERT_TRUE(form->hints.Add(button.Handle(), "ｴﾃﾞｨﾀ起動"));
    ASSERT_TRUE(form->hints.Add(form->Handle(), "PopUpで設定他"));
    EXPECT_EQ(form->hints.Text(button.Handle()), "ｴﾃﾞｨﾀ起動");
    EXPECT_EQ(form->hints.Text(form->Handle()), "PopUpで設定他");
    // A window without a hint gives an empty text, not an error.
    EXPECT_EQ(form->hints.Text(nullptr), "");
}

// A tool tip hears only what reaches its window: the group box's frame and a
// label must take the mouse (the system's own let it through to the parent),
// while a control inside the group box still gets it over itself.
TEST_F(FormsTest, GroupBoxesAndLabelsWithHintsTakeTheMouse) {
    TGroupBox group;
    ASSERT_TRUE(group.Create(form->Handle(), At(12, 10, 10, 180, 120, "Group")));
    TOwnerDrawnButton inside;
    ASSERT_TRUE(inside.Create(group.Handle(), At(13, 10, 20, 60, 22, "In"), TFont()));
    TLabel label;
    ASSERT_TRUE(label.Create(form->Handle(), At(14, 200, 10, 60, 20, "Label"), TFont()));
    ASSERT_TRUE(form->hints.Add(group.Handle(), "窓ｽﾀｲﾙ指定"));
    ASSERT_TRUE(form->hints.Add(label.Handle(), "ﾒｲﾝ番号"));
    // WindowFromPoint wants screen coordinates and passes over windows that report themselves
    // transparent to the mouse. The form must not be covered by another window at the tested
    // points.
    const auto windowAt = [&](HWND w, int x, int y) {
        POINT p{x, y};
        ClientToScreen(w, &p);
        return WindowFromPoint(p);
    };
    EXPECT_EQ(windowAt(group.Handle(), 120, 90), group.Handle()); // the frame's empty area
    // The inner button covers x 10 to 69 and y 20 to 41 of the group box, so (30, 30) hits it and
    // (120, 90) above does not.
    EXPECT_EQ(windowAt(group.Handle(), 30, 30), inside.Handle());
    EXPECT_EQ(windowAt(label.Handle(), 20, 10), label.Handle());
    EXPECT_EQ(form->hints.Text(group.Handle()), "窓ｽﾀｲﾙ指定");
    EXPECT_EQ(form->hints.Text(label.Handle()), "ﾒｲﾝ番号");
}

TEST_F(FormsTest, TopMostBandInAndOut) {
    ASSERT_TRUE(form->hints.Add(form->Handle(), "tip")); // a topmost tool tip exists
    // The second round shows that leaving the topmost band does not hinder entering it again.
    for (int i = 0; i < 2; ++i) {
        form->SetTopMost(true);
        EXPECT_TRUE(form->TopMost());
        form->SetTopMost(false);
        EXPECT_FALSE(form->TopMost());
        EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), app.Handle());
    }
}

TEST(Font, SizeStyleAndLogFont) {
    TFont f("ＭＳ Ｐゴシック", 13, RGB(0, 0, 128), fsBold | fsItalic);
    const LOGFONTA lf = f.ToLogFont();
    // A negative lfHeight asks for the character height without internal leading; a positive one
    // would mean the cell height. FromLogFont has to turn it back into 13.
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_FALSE(lf.lfUnderline);
    EXPECT_STREQ(lf.lfFaceName, "ＭＳ Ｐゴシック");
    EXPECT_NE(f.Handle(), nullptr);
    TFont g;
    g.FromLogFont(lf);
    EXPECT_EQ(g.Name(), f.Name());
    EXPECT_EQ(g.Style(), f.Style());
    EXPECT_EQ(g.Height(), 13);
    // Points and pixels do not divide evenly, so the conversion must round. At 96 dpi, 8 points
    // are 10.67 pixels: 11 pixels lead back to 8.25 and so 8, while a truncated 10 would give 7.5.
    for (int points : {8, 10, 12, 20}) {
        g.SetSize(points);
        EXPECT_EQ(g.Size(), points);
    }
}

// Works on the desktop's shared clipboard, so earlier contents are lost, and another program
// writing to it meanwhile would upset the checks.
TEST(Clipboard, TextRoundTripAndClear) {
    ASSERT_TRUE(clipboard::SetText(nullptr, "ｸﾘｯﾌﾟ 日本語"));
    EXPECT_EQ(clipboard::Text(), std::optional<std::string>("ｸﾘｯﾌﾟ 日本語"));
    ASSERT_TRUE(clipboard::Clear(nullptr));
    EXPECT_FALSE(clipboard::Text().has_value());
    EXPECT_FALSE(clipboard::HasData());
}

TEST_F(FormsTest, RichEditTextFontAndRichText) {
    TRichEdit box;
    TCreateParams p = At(20, 0, 20, 280, 120);
    p.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_READONLY;
    ASSERT_TRUE(box.Create(form->Handle(), p));
    box.SetFont(TFont("Courier New", 16));
    box.AppendText(u"line one\r\nline two", true);
    box.SetSelection(2, 4);
    // Appends at the end although characters 2 to 4 are selected: the selected text must be
    // neither replaced nor left unselected.
    box.AppendText(u"\r\nline three", false);
    EXPECT_EQ(box.Selection(), std::make_pair(2L, 4L)); // the reader's place is kept
    EXPECT_EQ(box.TextA(), "line one\r\nline two\r\nline three");
    box.SetLines({u"a", u"b"});
    // SetLines replaces the whole text and ends each line with a break, the last one included.
    EXPECT_EQ(box.TextA(), "a\r\nb\r\n");

    EXPECT_FALSE(box.LoadRtf("not rich text"));
    EXPECT_TRUE(box.LoadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 x \\b bold\\b0\\par}"));
    // Setting the box's font leaves a document's own formatting alone.
    box.SetFont(TFont("Courier New", 20));
    CHARFORMAT2A cf{};
    // The size tells the control which version of the structure it is given, so it must be set
    // before the message is sent.
    cf.cbSize = sizeof cf;
    // The document reads "x bold", so positions 2 to 6 cover exactly the bold word.
    box.SetSelection(2, 6);
    SendMessageA(box.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    EXPECT_STREQ(cf.szFaceName, "Arial");
}

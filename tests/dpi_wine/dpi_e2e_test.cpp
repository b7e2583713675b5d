// Wingbar.exe and Peekpad.exe started at the screen resolution this program was
// started at (96 pixels per inch, or 144 = 150 % when run by with_screen_dpi) and
// measured from outside: the bar's height and buttons and the group laid flush
// under it, the customise dialog and the picker, Peekpad's button bar; and the
// fonts, in this process. At 96 every figure is the designed one; at 144 each is
// one and a half times it.
#include "common/dpi_scale.h"
#include "customise/win/customise_dialog.h"
#include "customise/win/customise_ids.h"
#include "forms/application.h"
#include "forms/dpi.h"
#include "platform/win32_window_system.h"
#include "tests/support/peekpad_run.h"
#include "tests/support/win32_desktop.h"
#include "tests/support/wingbar_run.h"
#include "viewer/win/viewer_form.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace testing_util;

namespace {

// What each resolution gives: the designed figures at 96, one and a half times
// them at 144 (halves rounded up).
struct TScale {
    int dpi;
    int viewerBarHeight, viewerButtonWidth, viewerButtonHeight;
    int viewerFontPx, viewerButtonFontPx; // characters' heights
    SIZE dialogClient, pickerClient;
    RECT okButton;    // in the dialog's client area
    int dialogOffset; // the dialog and the picker open this far right of the bar
    int dialogFontPx;
};
const TScale scales[] = {
    {96, 20, 48, 18, 19, 13, {330, 266}, {332, 267}, {166, 233, 242, 260}, 80, 12},
    {144, 30, 72, 27, 29, 20, {495, 399}, {498, 401}, {249, 350, 363, 391}, 120, 18},
};

// The row of the table for this program's screen resolution (null: none).
const TScale* ScaleOfScreen() {
    const int dpi = forms::ScreenDpi();
    for (const TScale& scale : scales)
        if (scale.dpi == dpi)
            return &scale;
    return nullptr;
}

// The row for this program's resolution, which is the one the program was
// started for (SCREEN_DPI, set by with_screen_dpi); a screen at a resolution
// the table has no row for (a Windows machine's own) skips the test.
void TakeScale(const TScale*& scale) {
    scale = ScaleOfScreen();
    const char* wanted = std::getenv("SCREEN_DPI");
    if (!scale && !wanted)
        GTEST_SKIP() << "no figures for this screen resolution";
    ASSERT_TRUE(scale) << "no figures for this screen resolution";
    if (wanted) {
        ASSERT_EQ(scale->dpi, std::atoi(wanted));
    }
}

class ScreenDpiTest : public ::testing::Test {
  protected:
    void SetUp() override { TakeScale(scale_); }
    const TScale& Scale() const { return *scale_; }

  private:
    const TScale* scale_ = nullptr;
};

// The caption bar's height at a resolution, as a program started there reads it.
int CaptionHeightFor(int dpi) {
    using TForDpi = int(WINAPI*)(int, UINT);
    const auto forDpi = reinterpret_cast<TForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi ? forDpi(SM_CYCAPTION, static_cast<UINT>(dpi)) : -1;
}

// A child window's rectangle in its parent's client area (or the given window's).
RECT RectIn(HWND w, HWND in = nullptr) {
    RECT r = RectOf(w);
    MapWindowPoints(nullptr, in ? in : GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE ClientSize(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    return {r.right, r.bottom};
}

// As a click of the button arrives: its notification, posted to its parent.
void PostClick(HWND button) {
    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

class WingbarAtScreenDpi : public WingbarRun {
  protected:
    void SetUp() override {
        TakeScale(scale_);
        if (!HasFatalFailure() && !IsSkipped())
            WingbarRun::SetUp();
    }
    const TScale& Scale() const { return *scale_; }
    // A visible top-level window of the program with this caption.
    HWND Shown(const char* caption) const {
        HWND w = nullptr;
        WaitFor([&] {
            return (w = FindTop(pi.dwProcessId, "FormsForm", caption)) && IsWindowVisible(w);
        });
        return w;
    }

  private:
    const TScale* scale_ = nullptr;
};

// The bar's height is the caption bar's (plus 4) at the screen's resolution, its
// buttons follow its height, and windows A and B fill the area under it, flush
// with the bar and with each other, stacked and side by side.
TEST_F(WingbarAtScreenDpi, BarScaledAndGroupFlush) {
    const TScale& scale = Scale();
    const int barHeight = CaptionHeightFor(scale.dpi) + 4;
    ASSERT_GT(barHeight, 4);
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        TSettings s;
        s.style = style;
        s.barHeight = 0; // the program's default
        StartArranged(s);
        const RECT bar = RectOf(Bar());
        EXPECT_TRUE(SameRect(bar, RECT{Left, Top, Right, Top + barHeight})) << Show(bar);
        const int h = ClientSize(Bar()).cy;
        const RECT settings = RectIn(Control(ids::SettingsButton));
        EXPECT_TRUE(SameRect(settings, RECT{h, 0, 5 * h, h})) << Show(settings);

        const RECT a = RectOf(WinA()), b = RectOf(WinB());
        EXPECT_EQ(a.top, bar.bottom) << Show(a);
        EXPECT_EQ(a.left, Left) << Show(a);
        EXPECT_EQ(b.right, Right) << Show(b);
        EXPECT_EQ(b.bottom, Bottom) << Show(b);
        if (style == 0) { // A over B across the bar's width
            EXPECT_EQ(a.right, Right) << Show(a);
            EXPECT_EQ(b.left, Left) << Show(b);
            EXPECT_EQ(b.top, a.bottom) << Show(a) << " " << Show(b);
            EXPECT_LE(std::abs((a.bottom - a.top) - (b.bottom - b.top)), 1);
        } else { // A left of B, both the area's height
            EXPECT_EQ(a.bottom, Bottom) << Show(a);
            EXPECT_EQ(b.top, bar.bottom) << Show(b);
            EXPECT_EQ(b.left, a.right) << Show(a) << " " << Show(b);
            EXPECT_LE(std::abs((a.right - a.left) - (b.right - b.left)), 1);
        }
        std::printf("[ measured ] %d dpi, style %d: bar %s (client height %d, settings button %s), "
                    "A %s, B %s\n",
                    scale.dpi, style, Show(bar).c_str(), h, Show(settings).c_str(), Show(a).c_str(),
                    Show(b).c_str());
        Menu(ids::ExitItem);
        ASSERT_TRUE(Exited());
        TearDown();
        pi = {};
        SetUp();
    }
}

// The settings button opens the dialog at the scaled offset with its client area
// and controls scaled; a browse button opens the picker, scaled the same way.
TEST_F(WingbarAtScreenDpi, CustomiseDialogAndPickerScaled) {
    const TScale& scale = Scale();
    StartArranged({});
    const RECT bar = RectOf(Bar());
    Press(ids::SettingsButton);
    HWND dialog = Shown("Wingbarｶｽﾀﾏｲｽﾞ");
    ASSERT_TRUE(dialog);
    const SIZE client = ClientSize(dialog);
    EXPECT_EQ(client.cx, scale.dialogClient.cx);
    EXPECT_EQ(client.cy, scale.dialogClient.cy);
    EXPECT_EQ(RectOf(dialog).left, bar.left + scale.dialogOffset);
    EXPECT_EQ(RectOf(dialog).top, bar.top);
    const RECT ok = RectIn(ControlById(dialog, customise_ids::OkButton), dialog);
    EXPECT_TRUE(SameRect(ok, scale.okButton)) << Show(ok);

    PostClick(ControlById(dialog, customise_ids::UserProgram1BrowseButton));
    HWND picker = Shown("ﾌｧｲﾙ&ﾃﾞｨﾚｸﾄﾘ選択");
    ASSERT_TRUE(picker);
    const SIZE pickerClient = ClientSize(picker);
    EXPECT_EQ(pickerClient.cx, scale.pickerClient.cx);
    EXPECT_EQ(pickerClient.cy, scale.pickerClient.cy);
    EXPECT_EQ(RectOf(picker).left, bar.left + scale.dialogOffset);
    std::printf("[ measured ] %d dpi: customise dialog client %ldx%ld at %s, OK button %s; "
                "picker client %ldx%ld\n",
                scale.dpi, client.cx, client.cy, Show(RectOf(dialog)).c_str(), Show(ok).c_str(),
                pickerClient.cx, pickerClient.cy);

    PostClick(ControlById(picker, customise_ids::CancelButton));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(picker); }));
    PostClick(ControlById(dialog, customise_ids::CancelButton));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
}

// The button bar across the top, its four buttons side by side from the left,
// the text box under the bar filling the rest of the client area.
TEST_F(ScreenDpiTest, PeekpadButtonBarScaled) {
    const TScale& scale = Scale();
    TTempDir dir;
    const std::string file = dir.Write("a.txt", "text\r\n");
    TPeekpadRun run(dir);
    ASSERT_TRUE(run.Start("\"" + file + "\""));
    ASSERT_TRUE(run.WaitShown());
    // No settings file yet: the window opens at its designed size for this resolution.
    RECT window{};
    GetWindowRect(run.Form(), &window);
    EXPECT_EQ(window.right - window.left, ScaledFrom96(320, scale.dpi));
    EXPECT_EQ(window.bottom - window.top, ScaledFrom96(240, scale.dpi));
    const SIZE client = ClientSize(run.Form());
    const RECT bar = RectIn(GetDlgItem(run.Form(), peekpad_ids::ButtonBar));
    EXPECT_TRUE(SameRect(bar, RECT{0, 0, client.cx, scale.viewerBarHeight})) << Show(bar);
    const RECT box = RectIn(run.Box());
    EXPECT_TRUE(SameRect(box, RECT{0, scale.viewerBarHeight, client.cx, client.cy})) << Show(box);
    const int buttonIds[] = {peekpad_ids::EditButton, peekpad_ids::CopyButton,
                             peekpad_ids::InfoButton, peekpad_ids::CloseButton};
    std::string shown;
    for (int i = 0; i < 4; ++i) {
        const RECT r = RectIn(run.Button(buttonIds[i]));
        const int left = i * scale.viewerButtonWidth;
        EXPECT_TRUE(
            SameRect(r, RECT{left, 0, left + scale.viewerButtonWidth, scale.viewerButtonHeight}))
            << i << ": " << Show(r);
        shown += " " + Show(r);
    }
    std::printf("[ measured ] %d dpi: Peekpad client %ldx%ld, bar %s, box %s, buttons%s\n",
                scale.dpi, client.cx, client.cy, Show(bar).c_str(), Show(box).c_str(),
                shown.c_str());
    EXPECT_TRUE(run.CloseByButton());
}

// The fonts, which cannot be read from outside, in this process (started at the
// same resolution): Peekpad's window and buttons, the customise dialog's.
TEST_F(ScreenDpiTest, FontsScaled) {
    const TScale& scale = Scale();
    TTempDir dir;
    dir.Write("Peekpad.INI", "[Font]\r\nSize=0\r\n"); // no size of its own: the window's font
    {
        MSG quit; // a quit request left by an earlier main form
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        forms::TApplication app;
        ASSERT_TRUE(app.Initialize("Peekpad"));
        TViewerForm viewer(app, TViewerStart{dir.File("Peekpad.INI"), L"Peekpad.exe"});
        app.SetMainForm(&viewer);
        ASSERT_TRUE(viewer.Build());
        EXPECT_EQ(viewer.font.Height(), scale.viewerFontPx);
        EXPECT_EQ(viewer.textView.Font().Height(), scale.viewerFontPx);
        for (const forms::TOwnerDrawnButton* button :
             {&viewer.editButton, &viewer.copyButton, &viewer.infoButton, &viewer.closeButton})
            EXPECT_EQ(button->Font().Height(), scale.viewerButtonFontPx);
        viewer.Destroy();
    }
    forms::TApplication app;
    ASSERT_TRUE(app.Initialize("Wingbar"));
    TBarState shared;
    TWin32WindowSystem system;
    TPairEngine engine{system, shared};
    TCustomiseDialog dialog(app, shared, engine, dir.File("Wingbar.exe"), TCustomiseHost{});
    ASSERT_TRUE(dialog.Handle());
    EXPECT_EQ(dialog.font.Height(), scale.dialogFontPx);
    EXPECT_EQ(ClientSize(dialog.Handle()).cx, scale.dialogClient.cx);
}

// A change of resolution while the customise dialog or the picker is open, sent
// as the system sends it: each lays itself out for the new resolution, to the
// figures a program started there shows (the other row of the table), fonts
// included; and back.
TEST_F(ScreenDpiTest, CustomiseDialogAndPickerFollowAResolutionChange) {
    const TScale& start = Scale();
    const TScale& other = start.dpi == scales[0].dpi ? scales[1] : scales[0];
    TTempDir dir;
    forms::TApplication app;
    ASSERT_TRUE(app.Initialize("Wingbar"));
    TBarState shared;
    TWin32WindowSystem system;
    TPairEngine engine{system, shared};
    TCustomiseDialog dialog(app, shared, engine, dir.File("Wingbar.exe"), TCustomiseHost{});
    TPickerForm picker(app, TPickKind::File, forms::CurrentFolder());
    ASSERT_TRUE(dialog.Handle());
    ASSERT_TRUE(picker.Handle());
    for (const TScale* scale : {&other, &start}) {
        SCOPED_TRACE(scale->dpi);
        RECT suggested{40, 30, 900, 800};
        SendMessageA(dialog.Handle(), WM_DPICHANGED, MAKEWPARAM(scale->dpi, scale->dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        SendMessageA(picker.Handle(), WM_DPICHANGED, MAKEWPARAM(scale->dpi, scale->dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(RectOf(dialog.Handle()).left, 40);
        EXPECT_EQ(RectOf(dialog.Handle()).top, 30);
        const SIZE client = ClientSize(dialog.Handle());
        EXPECT_EQ(client.cx, scale->dialogClient.cx);
        EXPECT_EQ(client.cy, scale->dialogClient.cy);
        const RECT ok = RectIn(dialog.okButton.Handle(), dialog.Handle());
        EXPECT_TRUE(SameRect(ok, scale->okButton)) << Show(ok);
        EXPECT_EQ(dialog.font.Height(), scale->dialogFontPx);
        EXPECT_EQ(dialog.stylePage.splitCaptionLabel.Font().Height(), scale->dialogFontPx);
        const auto font = reinterpret_cast<HFONT>(
            SendMessageA(dialog.stylePage.trayCheck.Handle(), WM_GETFONT, 0, 0));
        EXPECT_EQ(font, dialog.font.Handle()) << "system controls take the dialog's new font";
        const SIZE pickerClient = ClientSize(picker.Handle());
        EXPECT_EQ(pickerClient.cx, scale->pickerClient.cx);
        EXPECT_EQ(pickerClient.cy, scale->pickerClient.cy);
        EXPECT_EQ(picker.font.Height(), scale->dialogFontPx);
        std::printf("[ measured ] %d dpi after a change: customise dialog client %ldx%ld, OK "
                    "button %s, font %d px; picker client %ldx%ld\n",
                    scale->dpi, client.cx, client.cy, Show(ok).c_str(), dialog.font.Height(),
                    pickerClient.cx, pickerClient.cy);
    }
}

} // namespace

// The one message pump: the application's loop asks its idle work again after
// any message, and a wait inside a modal form's handler keeps the form's keys.
#include "forms/application.h"
#include "forms/message_pump.h"
#include "forms/modal_form.h"
#include "forms/push_button.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

using namespace forms;

namespace {
class MessagePump : public ::testing::Test {
  protected:
    void SetUp() override {
        MSG quit; // a quit request left by the main form of an earlier test
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        ASSERT_TRUE(app.Initialize("PumpTest"));
        form = std::make_unique<TForm>(app);
        form->width = 200;
        form->height = 100;
        app.SetMainForm(form.get());
        ASSERT_TRUE(form->Create());
        form->Show(SW_SHOWNOACTIVATE);
    }
    TApplication app;
    std::unique_ptr<TForm> form;
};
} // namespace

// Work brought by a message the loop took while its idle work had just ended
// runs at once, not at the next input (the guard timer).
TEST_F(MessagePump, IdleWorkBroughtByAQueuedMessageRuns) {
    const UINT bringWork = RegisterWindowMessageA("forms.test.bring-work");
    int work = 0, idleTurns = 0;
    bool guardFired = false;
    app.onMessage = [&](MSG& msg, bool& handled) {
        if (msg.message == bringWork) {
            work = 3;
            handled = true;
        } else if (msg.message == WM_TIMER && msg.hwnd == form->Handle()) {
            guardFired = true;
            PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
        }
    };
    app.onIdle = [&] {
        if (++idleTurns == 1) // no work yet; it comes with the next message
            PostMessageA(form->Handle(), bringWork, 0, 0);
        if (work > 0 && --work == 0)
            PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
        return work > 0;
    };
    SetTimer(form->Handle(), 1, 5000, nullptr);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(guardFired);
    EXPECT_EQ(work, 0);
}

// Work brought by a message that another thread (or program) sends while the
// loop sleeps runs at once: the message is answered inside the next look at
// the queue, which then reports none, and the loop must still ask its idle
// work again rather than sleep until the next input (the guard timer).
TEST_F(MessagePump, IdleWorkBroughtByASentMessageRuns) {
    const UINT bringWork = RegisterWindowMessageA("forms.test.bring-sent-work");
    bool work = false, done = false, guardFired = false;
    form->onMessage = [&](UINT msg, WPARAM, LPARAM, bool&) {
        if (msg == bringWork)
            work = true;
    };
    app.onMessage = [&](MSG& msg, bool&) {
        if (msg.message == WM_TIMER && msg.hwnd == form->Handle()) {
            guardFired = true;
            PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
        }
    };
    const HANDLE idleRan = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    app.onIdle = [&] {
        SetEvent(idleRan); // nothing to do: the loop goes to sleep next
        if (work) {
            work = false;
            done = true;
            PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
        }
        return false;
    };
    const HWND target = form->Handle();
    std::thread sender([&] {
        WaitForSingleObject(idleRan, 5000);
        SendMessageA(target, bringWork, 0, 0);
    });
    SetTimer(form->Handle(), 1, 5000, nullptr);
    EXPECT_EQ(app.Run(), 0);
    sender.join();
    CloseHandle(idleRan);
    EXPECT_TRUE(done);
    EXPECT_FALSE(guardFired);
}

// While a modal form's handler waits (pumping messages itself), Tab still
// moves between the form's controls, Esc presses its cancel button inside the
// wait, and the hook still sees every message.
TEST_F(MessagePump, WaitInsideAModalFormKeepsItsKeys) {
    TModalForm dialog(app);
    dialog.SetDialogFrame(200, 80);
    ASSERT_TRUE(dialog.Create());
    TPushButton first, second;
    TCreateParams p;
    p.style |= WS_TABSTOP;
    p.width = 80;
    p.height = 24;
    p.caption = "first";
    p.id = 11;
    ASSERT_TRUE(first.Create(dialog.Handle(), p, true));
    p.x = 100;
    p.caption = "second";
    p.id = 12;
    ASSERT_TRUE(second.Create(dialog.Handle(), p));
    dialog.SetCancelButton(second);
    bool waiting = false, cancelledInWait = false;
    second.onClick = [&] { cancelledInWait = waiting; };
    const UINT mine = RegisterWindowMessageA("forms.test.seen-in-wait");
    bool hookSaw = false;
    app.onMessage = [&](MSG& msg, bool&) { hookSaw = hookSaw || msg.message == mine; };
    HWND focusAfterTab = nullptr;
    dialog.onShown = [&] {
        SetFocus(first.Handle());
        PostMessageA(first.Handle(), WM_KEYDOWN, VK_TAB, 0x000F0001);
        PostMessageA(first.Handle(), WM_KEYUP, VK_TAB, 0xC00F0001);
        PostMessageA(dialog.Handle(), mine, 0, 0);
        // A wait of the kind OK runs while a started program's window comes.
        waiting = true;
        const auto pumpAndWait = [] {
            pump::PumpWaiting();
            pump::WaitForMessage(20);
        };
        testing_util::WaitFor([&] { return GetFocus() == second.Handle(); }, testing_util::GuardMs,
                              pumpAndWait);
        focusAfterTab = GetFocus();
        PostMessageA(focusAfterTab, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        testing_util::WaitFor([&] { return cancelledInWait; }, testing_util::GuardMs, pumpAndWait);
        waiting = false;
        dialog.modalResult = IDOK;
    };
    EXPECT_EQ(dialog.ShowModal(), IDOK);
    EXPECT_EQ(focusAfterTab, second.Handle());
    EXPECT_TRUE(cancelledInWait);
    EXPECT_TRUE(hookSaw);
}

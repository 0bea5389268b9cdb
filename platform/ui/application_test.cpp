/*
 * Tests the message queue, timers, window table and screen against the process-wide Application()
 * and Screen() objects. The fixture puts the application on the manual clock and empties the queue
 * and error list before each test. It also unregisters the windows it registered afterwards, so
 * state from one test does not reach the next.
 */
#include "ui/application.h"

#include <gtest/gtest.h>

#include <vector>

#include "rtl/exceptions.h"

namespace ui {
namespace {

class ApplicationLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock makes timers fire only through AdvanceClock, independent of how long
        // the test takes.
        Application().SetManualClock(true);
        Application().DiscardPostedMessages();
        Application().LastErrors().clear();
    }
    void TearDown() override {
        for (HWND h : windows_)
            UnregisterWindow(h);
        Application().DiscardPostedMessages();
    }
    // Windows made here are remembered for TearDown; a window registered directly must be removed
    // by its test.
    HWND Window(const rtl::String& cls, const rtl::String& title, TWindowProc proc = {}) {
        windows_.push_back(RegisterWindow(cls, title, std::move(proc)));
        return windows_.back();
    }
    std::vector<HWND> windows_;
};

TEST_F(ApplicationLoop, PostedMessagesWaitForProcessMessagesAndArriveInOrder) {
    std::vector<WPARAM> seen;
    // Declared before the lambda so the procedure, which captures by reference, sees the handle
    // assigned after registration.
    HWND w = 0;
    w = Window(u"TTest", u"one", [&](TMessage& m) {
        seen.push_back(m.WParam);
        if (m.WParam == 1) // posted from inside a handler: delivered by the same call
            PostMessage(w, WM_USER, 3, 0);
    });
    EXPECT_TRUE(PostMessage(w, WM_USER, 1, 0));
    EXPECT_TRUE(PostMessage(w, WM_USER, 2, 0));
    EXPECT_TRUE(seen.empty());
    Application().ProcessMessages();
    // 3 is appended behind the waiting 2, so the single ProcessMessages call delivers all three in
    // posting order.
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_EQ(Application().PostedCount(), 0u);
}

TEST_F(ApplicationLoop, PostedMessagesCarryingAParameterCanBeTakenBack) {
    std::vector<LPARAM> seen;
    HWND w = Window(u"TTest", u"take back", [&](TMessage& m) { seen.push_back(m.LParam); });
    PostMessage(w, WM_USER, 0, 7);
    PostMessage(w, WM_USER + 1, 0, 7); // another message with the same parameter stays
    PostMessage(w, WM_USER, 0, 8);
    PostMessage(w, WM_USER, 0, 7);
    // Only the first and fourth posts match both the message and the parameter; WM_USER+1 with 7
    // and WM_USER with 8 remain, delivered as 7 then 8.
    Application().DiscardPostedMessages(WM_USER, 7);
    EXPECT_EQ(Application().PostedCount(), 2u);
    Application().ProcessMessages();
    EXPECT_EQ(seen, (std::vector<LPARAM>{7, 8}));
}

TEST_F(ApplicationLoop, MessagesForWindowsThatWentAwayAreDropped) {
    int delivered = 0;
    HWND w = RegisterWindow(u"TTest", u"gone", [&](TMessage&) { ++delivered; });
    EXPECT_TRUE(PostMessage(w, WM_USER, 0, 0));
    UnregisterWindow(w);
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
    Application().ProcessMessages();
    EXPECT_EQ(delivered, 0);
}

TEST_F(ApplicationLoop, SendMessageAnswersAtOnce) {
    HWND w = Window(u"TTest", u"answer", [](TMessage& m) { m.Result = m.WParam + m.LParam; });
    EXPECT_EQ(SendMessage(w, WM_USER + 1, 40, 2), 42);
}

TEST_F(ApplicationLoop, AHandlerThatThrowsDoesNotStopTheLoop) {
    int after = 0;
    // The stored error is the rtl::Exception's Message, not what().
    HWND bad = Window(u"TTest", u"bad", [](TMessage&) { throw rtl::Exception(u"broken"); });
    HWND good = Window(u"TTest", u"good", [&](TMessage&) { ++after; });
    PostMessage(bad, WM_USER, 0, 0);
    PostMessage(good, WM_USER, 0, 0);
    Application().ProcessMessages();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(Application().LastErrors().size(), 1u);
    EXPECT_EQ(Application().LastErrors()[0], u"broken");
}

TEST_F(ApplicationLoop, TimersFireOnTheManualClock) {
    int ticks = 0;
    uint32_t id = Application().SetTimer(1000, [&] { ++ticks; });
    // The timer falls due 1000 ms after SetTimer; 999 stops one short, the next 1 reaches it, and
    // 3500 more passes three further due times for 4 in all.
    Application().AdvanceClock(999);
    EXPECT_EQ(ticks, 0);
    Application().AdvanceClock(1);
    EXPECT_EQ(ticks, 1);
    Application().AdvanceClock(3500);
    EXPECT_EQ(ticks, 4);
    Application().KillTimer(id);
    Application().AdvanceClock(5000);
    EXPECT_EQ(ticks, 4);
}

TEST_F(ApplicationLoop, ProcessMessagesFiresADueTimerOnceAndATimerMayKillItself) {
    int a = 0, b = 0;
    uint32_t idA = 0;
    idA = Application().SetTimer(10, [&] {
        ++a;
        Application().KillTimer(idA);
    });
    uint32_t idB = Application().SetTimer(10, [&] { ++b; });
    // On the real clock AdvanceClock(50) only adds to the offset, so both 10 ms timers are overdue
    // and ProcessMessages fires each exactly once through its fired set; A kills itself inside its
    // own call.
    Application().SetManualClock(false);
    Application().AdvanceClock(50); // a real clock only moves forward
    Application().ProcessMessages();
    Application().SetManualClock(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // B's next due was set about 10 ms after its real firing, so the frozen manual clock passes
    // two more due times within 20 ms, giving 3.
    Application().AdvanceClock(20);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    Application().KillTimer(idB);
    EXPECT_EQ(Application().TimerCount(), 0u);
}

TEST_F(ApplicationLoop, WindowsAreFoundMinimisedAndRestored) {
    Application().SetTitle(u"Word Tool");
    // SetTitle also renames the application's registered window, which is what lets FindWindow
    // match it here.
    HWND app = FindWindow(u"TApplication", u"Word Tool");
    ASSERT_EQ(app, Application().Handle());
    EXPECT_EQ(FindWindow(u"TApplication", u"Other Tool"), 0);

    HWND w = Window(u"TForm", u"List");
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    // The window has no procedure, so SendMessage falls through to DefWindowProc, which restores
    // it.
    SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(w));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(SetForegroundWindow(w));
    EXPECT_EQ(GetForegroundWindow(), w);
    UnregisterWindow(w);
    // Cleared so TearDown does not unregister w a second time.
    windows_.clear();
    EXPECT_EQ(GetForegroundWindow(), 0);
}

TEST(Screen, RecordsCursorChangesAndKeepsTheWorkArea) {
    TScreen& s = Screen();
    s.CursorHistory().clear();
    s.SetCursor(crHourGlass);
    s.SetCursor(crDefault);
    EXPECT_EQ(s.CursorHistory(), (std::vector<TCursor>{crHourGlass, crDefault}));
    s.SetMonitorSize(1280, 1024);
    // 1024 less the 40-pixel task bar gives a work area height of 984.
    EXPECT_EQ(s.WorkAreaRect(), gfx::Rect(0, 0, 1280, 984));
    // Restores the default size because Screen() is shared by every test.
    s.SetMonitorSize(1920, 1080);
}

} // namespace
} // namespace ui

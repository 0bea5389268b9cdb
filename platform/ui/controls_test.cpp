/*
 * Tests for the ui library's components, messages, keyboard, mouse, timers, check boxes and form
 * parenting, with time advanced by hand. Each case builds its controls on the stack or under an
 * owner and checks the order and count of the events they raise. The fixture resets shared
 * application and keyboard state before every case, because the clock, the posted-message queue
 * and the key states are global and would otherwise carry over from one case to the next.
 */
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/forms.h"

namespace ui {
namespace {

class Controls : public ::testing::Test {
protected:
    // Before each case: switches to a manual clock, discards posted messages and releases all
    // keys, so a key held or a message posted earlier cannot reach this case.
    void SetUp() override {
        Application().SetManualClock(true);
        Application().DiscardPostedMessages();
        ResetKeyStates();
    }
};

// Logs its id when destroyed and 100 plus its id when Loaded runs, so one vector records the order
// of both events.
struct Tracked : TComponent {
    Tracked(TComponent* owner, std::vector<int>* log, int id)
        : TComponent(owner), log_(log), id_(id) {}
    ~Tracked() override { log_->push_back(id_); }
    void Loaded() override { log_->push_back(100 + id_); }
    std::vector<int>* log_;
    int id_;
};

// Lookup ignores case ("first" finds "First"), so "FIRST" counts as a duplicate and throws.
// Deleting c early logs 3 and takes it out of the owner's list, leaving 2. The owner then frees
// the rest newest first, giving 3, 2, 1. A null owner is refused.
TEST_F(Controls, AnOwnerFreesWhatItStillOwnsLastFirst) {
    std::vector<int> freed;
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* a = MakeOwned<Tracked>(owner.get(), &freed, 1);
    MakeOwned<Tracked>(owner.get(), &freed, 2);
    auto* c = MakeOwned<Tracked>(owner.get(), &freed, 3);
    a->SetName(u"First");
    EXPECT_EQ(owner->FindComponent(u"first"), a);
    EXPECT_THROW(c->SetName(u"FIRST"), EComponentError);
    delete c; // freed early: leaves the owner's list (owned until now, so no leak)
    EXPECT_EQ(owner->ComponentCount(), 2);
    owner.reset();
    EXPECT_EQ(freed, (std::vector<int>{3, 2, 1}));
    EXPECT_THROW(MakeOwned<TComponent>(nullptr), EInvalidOperation);
}

// SetLoading(true) sets csLoading and csReading. SetLoading(false) clears csLoading and calls
// Loaded exactly once, which logs 100 + 7 = 107.
TEST_F(Controls, LoadingStateEndsWithLoaded) {
    std::vector<int> log;
    Tracked t(nullptr, &log, 7);
    t.SetLoading(true);
    EXPECT_TRUE(t.ComponentState().Contains(csLoading));
    EXPECT_TRUE(t.ComponentState().Contains(csReading));
    t.SetLoading(false);
    EXPECT_FALSE(t.ComponentState().Contains(csLoading));
    EXPECT_EQ(log, (std::vector<int>{107}));
    log.clear();
}

// Perform and SendMessage run the handler at once and return its Result (77). PostMessage only
// queues the message, so nothing is recorded until ProcessMessages runs.
TEST_F(Controls, MessagesGoThroughTheMessageTableByPerformSendAndPost) {
    TWinControl c(nullptr);
    std::vector<WPARAM> got;
    c.SetMessageHandler(WM_USER + 5000, [&](TMessage& m) {
        got.push_back(m.WParam);
        m.Result = 0;
    });
    c.SetMessageHandler(WM_USER + 1, [](TMessage& m) { m.Result = 77; });
    EXPECT_EQ(c.Perform(WM_USER + 1, 0, 0), 77);
    EXPECT_EQ(SendMessage(c.Handle(), WM_USER + 1, 0, 0), 77);
    PostMessage(c.Handle(), WM_USER + 5000, 5022, 0);
    EXPECT_TRUE(got.empty());
    Application().ProcessMessages();
    EXPECT_EQ(got, (std::vector<WPARAM>{5022}));
    TWindowInfo info;
    ASSERT_TRUE(GetWindowInfo(c.Handle(), info));
    EXPECT_EQ(info.ClassName, u"TWinControl");
}

// A control that sets up its window: CreateWnd runs once, with the handle already made.
struct WindowSetUp : TWinControl {
    using TWinControl::TWinControl;
    // Calls the base first so the window exists, then records the handle it got.
    void CreateWnd() override {
        TWinControl::CreateWnd();
        handles.push_back(Handle());
    }
    std::vector<HWND> handles;
};

// The window is made lazily on the first Handle() call. A second call returns the same handle
// without running CreateWnd again, so one handle is recorded.
TEST_F(Controls, CreateWndRunsOnceWhenTheHandleIsFirstNeeded) {
    WindowSetUp c(nullptr);
    EXPECT_FALSE(c.HandleAllocated());
    EXPECT_TRUE(c.handles.empty()) << "no window until one is needed";
    const HWND h = c.Handle();
    EXPECT_NE(h, 0);
    EXPECT_EQ(c.Handle(), h);
    EXPECT_EQ(c.handles, std::vector<HWND>{h});
    EXPECT_TRUE(IsWindow(h));
}

struct Painter : TCustomControl {
    using TCustomControl::TCustomControl;
    // Each paint adds exactly one fill, so the recorded op count equals the number of paints.
    void Paint() override { Canvas().FillRect(gfx::Rect(0, 0, 4, 4)); }
};

// Each WM_SETREDRAW 0 adds a lock level, and each WM_SETREDRAW 1 removes one, never going below
// zero (two locks, three unlocks gives depth 0). A Refresh while locked is counted but not
// painted, so there are 2 refreshes and 1 paint.
TEST_F(Controls, SetRedrawNestsAndSuspendsPainting) {
    Painter p(nullptr);
    p.SetBounds(0, 0, 50, 50);
    p.Perform(WM_SETREDRAW, 0, 0);
    p.Perform(WM_SETREDRAW, 0, 0);
    p.Refresh();
    EXPECT_EQ(p.PaintCount(), 0);
    p.Perform(WM_SETREDRAW, 1, 0);
    EXPECT_EQ(p.RedrawLockDepth(), 1);
    p.Perform(WM_SETREDRAW, 1, 0);
    p.Perform(WM_SETREDRAW, 1, 0); // one too many: stays balanced at none
    EXPECT_TRUE(p.RedrawEnabled());
    p.Refresh();
    EXPECT_EQ(p.PaintCount(), 1);
    EXPECT_EQ(p.RefreshCount(), 2);
    EXPECT_EQ(p.Recording().Ops().size(), 1u);
}

// PressKey holds the modifier keys down only while the handlers run. Ctrl+C yields character 3,
// Shift+A yields 'A', a plain A yields 'a', and Ctrl+7 yields no character. A key-down handler
// that sets key to 0 swallows Delete, and PressKey then returns 0.
TEST_F(Controls, PressKeyHoldsTheShiftKeysWhileTheHandlersRun) {
    TWinControl c(nullptr);
    bool ctrlSeen = false;
    std::vector<char16_t> chars;
    c.OnKeyDown = [&](rtl::TObject*, Word& key, TShiftState shift) {
        ctrlSeen = GetKeyState(VK_CONTROL) < 0 && shift.Contains(ssCtrl);
        if (key == VK_DELETE)
            key = 0;
    };
    c.OnKeyPress = [&](rtl::TObject*, char16_t& ch) { chars.push_back(ch); };
    EXPECT_EQ(c.PressKey('C', {ssCtrl}), 'C');
    EXPECT_TRUE(ctrlSeen);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    c.PressKey('A', {ssShift});
    c.PressKey('A');
    c.PressKey('7', {ssCtrl}); // no character
    EXPECT_EQ(c.PressKey(VK_DELETE), 0);
    EXPECT_EQ(chars, (std::vector<char16_t>{3, u'A', u'a'}));
}

// One full press of Caps Lock flips its toggle bit, so the state is 1: toggled but not held. A key
// code out of range reads as 0.
TEST_F(Controls, ToggleKeysToggle) {
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    SetKeyDown(VK_CAPITAL, true);
    SetKeyDown(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    EXPECT_EQ(GetKeyState(300), 0);
}

// BeginDrag(false) in the mouse-down only makes the drag pending, and the left button stays down.
// A move of 5 pixels from (10,10) is not enough; 6 pixels starts the drag. Mouse moves do not
// reach OnMouseMove while a drag is pending or active.
TEST_F(Controls, APendingDragBeginsPastTheThreshold) {
    TWinControl c(nullptr);
    c.SetBounds(0, 0, 100, 100);
    int started = 0, ended = 0, moves = 0;
    c.OnMouseDown = [&](rtl::TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
        c.BeginDrag(false);
    };
    c.OnMouseMove = [&](rtl::TObject*, TShiftState, int32_t, int32_t) { ++moves; };
    c.OnStartDrag = [&](rtl::TObject*) { ++started; };
    c.OnEndDrag = [&](rtl::TObject*, rtl::TObject*, int32_t, int32_t) { ++ended; };
    c.MouseDownAt(10, 10);
    EXPECT_TRUE(c.DragPending());
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0); // held until the mouse-up
    EXPECT_TRUE(KeyboardShiftState().Contains(ssLeft));
    c.MouseMoveTo(15, 10, {ssLeft}); // exactly the threshold: not yet
    EXPECT_FALSE(c.Dragging());
    c.MouseMoveTo(16, 10, {ssLeft});
    EXPECT_TRUE(c.Dragging());
    c.MouseUpAt(40, 10);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(c.Dragging());
    // A click without moving ends the pending drag and reaches OnMouseUp.
    int ups = 0;
    c.OnMouseUp = [&](rtl::TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++ups; };
    c.ClickAt(20, 20);
    EXPECT_FALSE(c.DragPending());
    EXPECT_EQ(ups, 1);
}

// A double click gives a plain mouse-down, then OnDblClick, then a second mouse-down carrying
// ssDouble.
TEST_F(Controls, DoubleClickComesBeforeTheSecondMouseDown) {
    TWinControl c(nullptr);
    std::vector<int> order;
    c.OnDblClick = [&](rtl::TObject*) { order.push_back(2); };
    c.OnMouseDown = [&](rtl::TObject*, TMouseButton, TShiftState s, int32_t, int32_t) {
        order.push_back(s.Contains(ssDouble) ? 3 : 1);
    };
    c.DoubleClickAt(5, 5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// An interval of 250 ms over 1000 ms gives 4 ticks. A disabled timer does not tick, calling
// Timer() runs the handler directly, and a freed timer never ticks again.
TEST_F(Controls, TimersFireWhileEnabledAndStopWhenFreed) {
    int ticks = 0;
    auto t = std::make_unique<TTimer>(nullptr);
    t->SetInterval(250);
    t->SetOnTimer([&](rtl::TObject*) { ++ticks; });
    Application().AdvanceClock(1000);
    EXPECT_EQ(ticks, 4);
    t->SetEnabled(false);
    Application().AdvanceClock(1000);
    EXPECT_EQ(ticks, 4);
    t->SetEnabled(true);
    t->Timer(); // stepped by hand
    EXPECT_EQ(ticks, 5);
    t.reset();
    Application().AdvanceClock(1000);
    EXPECT_EQ(ticks, 5);
}

// The handler deletes its own timer on the first tick. No later tick comes in 5000 ms, and both
// the owner and the application lose track of it.
TEST_F(Controls, ATimerMayBeFreedByItsOwnHandler) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* t = MakeOwned<TTimer>(owner.get());
    int ticks = 0;
    t->SetOnTimer([&](rtl::TObject* sender) {
        ++ticks;
        delete static_cast<TTimer*>(sender); // leaves its owner's list
    });
    Application().AdvanceClock(5000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(owner->ComponentCount(), 0);
    EXPECT_EQ(Application().TimerCount(), 0u);
}

// Click and the space key each toggle the box and raise OnClick. Setting the value it already has
// raises nothing, so there are 2 clicks in total.
TEST_F(Controls, ACheckBoxToggles) {
    TCheckBox box(nullptr);
    int clicks = 0;
    box.OnClick = [&](rtl::TObject*) { ++clicks; };
    box.Click();
    EXPECT_TRUE(box.Checked());
    box.PressKey(VK_SPACE);
    EXPECT_FALSE(box.Checked());
    box.SetChecked(false); // no change, no click
    EXPECT_EQ(clicks, 2);
}

// A control is Showing only if it is visible and every parent is too. Forms start hidden. Setting
// the parent to null takes the control out of the form's control list.
TEST_F(Controls, ShowingFollowsTheParents) {
    TForm form(nullptr);
    TWinControl inner(nullptr);
    inner.SetParent(&form);
    EXPECT_FALSE(inner.Showing());
    form.Show();
    EXPECT_TRUE(inner.Showing());
    inner.Hide();
    EXPECT_FALSE(inner.Showing());
    EXPECT_EQ(GetParentForm(&inner), &form);
    inner.SetParent(nullptr);
    EXPECT_EQ(form.ControlCount(), 0);
}

} // namespace
} // namespace ui

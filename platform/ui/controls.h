// Components and controls of the headless platform: TComponent (owner, owned components,
// name, tag, state), TControl (bounds, visibility, font, colour, hint, help context, mouse input,
// dragging), TWinControl (window handle, messages through a message-method table, children,
// focus, keys, wheel, WM_SETREDRAW), TCustomControl (a canvas that records what Paint draws),
// TTimer, and the small standard controls TLabel, TButton and TCheckBox.
//
// Nothing is shown on a screen: input comes from the drivers (PressKey, MouseDownAt, ...) that
// hosts' tests call, and painting goes into a recording (gfx::TMetafile) or onto a given canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/colors.h"
#include "gfx/fonts.h"
#include "gfx/metafile.h"
#include "rtl/exceptions.h"
#include "rtl/object.h"
#include "rtl/set.h"
#include "rtl/strings.h"
#include "ui/application.h"
#include "ui/keys.h"

namespace ui {

using gfx::TColor;
using gfx::TPoint;
using gfx::TRect;

class TWinControl;
class TForm;

class EComponentError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
class EInvalidOperation : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

using TNotifyEvent = std::function<void(rtl::TObject* Sender)>;
using TKeyEvent = std::function<void(rtl::TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(rtl::TObject* Sender, char16_t& Key)>;
using TMouseEvent = std::function<void(rtl::TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(rtl::TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseWheelEvent = std::function<void(rtl::TObject* Sender, TShiftState Shift,
                                            int32_t WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(rtl::TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TStartDragEvent = std::function<void(rtl::TObject* Sender)>;
using TEndDragEvent =
    std::function<void(rtl::TObject* Sender, rtl::TObject* Target, int32_t X, int32_t Y)>;

enum TComponentStateItem : uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = rtl::Set<TComponentStateItem>;

// A component belongs to its owner, which frees the components it still owns when it is
// destroyed; a component destroyed earlier leaves its owner's list by itself. A component
// without an owner belongs to whoever made it (held in a std::unique_ptr).
class TComponent : public rtl::TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int32_t ComponentCount() const { return static_cast<int32_t>(components_.size()); }
    // nullptr for an index out of range.
    TComponent* Components(int32_t index) const;
    // The owned component of that name (case-insensitive); nullptr when none.
    TComponent* FindComponent(const rtl::String& name) const;
    // Takes a component into this one's list (leaving its former owner's) / lets it go.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees the owned components, the last first.
    void DestroyComponents();

    const rtl::String& Name() const { return name_; }
    // Raises EComponentError when a sibling of the same owner has that name already.
    void SetName(const rtl::String& name);
    intptr_t Tag = 0;

    TComponentState ComponentState() const { return state_; }
    // Loading from a stored form: csLoading and csReading while on; switching off calls Loaded.
    void SetLoading(bool loading);
    virtual void Loaded() {}
    // Marks the component as being destroyed (destructors of derived classes call it first).
    void Destroying() { state_.Include(csDestroying); }

private:
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    rtl::String name_;
    TComponentState state_;
};

// Makes a component that its owner frees (the platform's Create(AOwner)); the owner must exist.
template <class T, class... A> T* MakeOwned(TComponent* owner, A&&... args) {
    if (!owner)
        throw EInvalidOperation(u"A component made this way needs an owner");
    return new T(owner, std::forward<A>(args)...); // owned: freed by the owner
}

struct TMouse {
    // Pixels the mouse must move with a button held before a pending drag begins.
    int32_t DragThreshold = 5;
    int32_t WheelScrollLines = 3;
};
TMouse& Mouse();

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetLeft(int32_t v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int32_t v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int32_t v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int32_t v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    TRect BoundsRect() const { return gfx::Bounds(left_, top_, width_, height_); }
    // The client area; a plain control's is its whole size (forms take off their frame).
    virtual int32_t ClientWidth() const { return width_; }
    virtual int32_t ClientHeight() const { return height_; }
    virtual void SetClientWidth(int32_t v) { SetWidth(v); }
    virtual void SetClientHeight(int32_t v) { SetHeight(v); }
    TRect ClientRect() const { return gfx::Rect(0, 0, ClientWidth(), ClientHeight()); }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    // Visible, and so is every parent (a form: visible itself).
    virtual bool Showing() const;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    const rtl::String& Caption() const { return text_; }
    void SetCaption(const rtl::String& s) { SetText(s); }
    const rtl::String& Text() const { return text_; }
    virtual void SetText(const rtl::String& s);

    gfx::TFont Font;
    TColor Color = gfx::clBtnFace;
    rtl::String Hint;
    bool ShowHint = false;
    int32_t HelpContext = 0;
    TCursor Cursor = crDefault;

    // Repainting: Invalidate asks for a repaint later; Repaint and Refresh paint now. Each call
    // is counted.
    virtual void Invalidate();
    virtual void Repaint();
    void Refresh();
    int32_t InvalidateCount() const { return invalidateCount_; }
    int32_t RefreshCount() const { return refreshCount_; }

    // Messages: a handler set for a message number takes it; others go to DefaultHandler.
    LRESULT Perform(uint32_t msg, WPARAM wParam, LPARAM lParam);
    void SetMessageHandler(uint32_t msg, std::function<void(TMessage&)> handler);
    virtual void WndProc(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    // Mouse input. The virtual operations fire the matching events; the drivers hold the
    // shift state's keys down while they run.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void MouseDownAt(int32_t X, int32_t Y, TShiftState Shift = {}, TMouseButton b = mbLeft);
    void MouseMoveTo(int32_t X, int32_t Y, TShiftState Shift = {});
    void MouseUpAt(int32_t X, int32_t Y, TShiftState Shift = {}, TMouseButton b = mbLeft);
    // Down, up and click at one point.
    void ClickAt(int32_t X, int32_t Y, TShiftState Shift = {});
    // A first click, then the platform's double-click order: DblClick, a mouse down with
    // ssDouble, a mouse up.
    void DoubleClickAt(int32_t X, int32_t Y, TShiftState Shift = {});
    // Down at (x1, y1), moves in steps of at most 4 pixels to (x2, y2), up there.
    void DragMouse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TShiftState Shift = {});

    // Dragging. A drag that is not immediate begins once the mouse, with the button held,
    // moves more than the threshold (Mouse().DragThreshold when negative) from where the
    // button went down; the mouse-up ends it. While dragging, mouse moves go to the drag.
    void BeginDrag(bool Immediate, int32_t Threshold = -1);
    void EndDrag(bool Drop);
    bool Dragging() const { return dragging_; }
    bool DragPending() const { return dragPending_; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;

protected:
    virtual void Resize();
    virtual void VisibleChanging() {}
    TPoint lastDown_;

private:
    friend class TWinControl;
    bool DragMove(int32_t X, int32_t Y);

    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TWinControl* parent_ = nullptr;
    rtl::String text_;
    int32_t invalidateCount_ = 0;
    int32_t refreshCount_ = 0;
    std::map<uint32_t, std::function<void(TMessage&)>> handlers_;
    bool dragPending_ = false;
    bool dragging_ = false;
    int32_t dragThreshold_ = 5;
    TPoint dragStart_;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    // Children that outlive their parent are detached from it, not freed.
    ~TWinControl() override;

    // The window, made on first use by CreateWnd.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    void SetText(const rtl::String& s) override;

    int32_t ControlCount() const { return static_cast<int32_t>(controls_.size()); }
    TControl* Controls(int32_t index) const;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);

    // Focus: one control of the process has it.
    bool Focused() const;
    bool CanFocus() const;
    virtual void SetFocus();

    // WM_SETREDRAW: each 0 suspends painting one level deeper, each non-zero undoes one
    // (never below none); painting happens only at depth 0.
    int32_t RedrawLockDepth() const { return redrawLocks_; }
    bool RedrawEnabled() const { return redrawLocks_ == 0; }

    void DefaultHandler(TMessage& message) override;

    // Keys. KeyDown and KeyUp fire OnKeyDown / OnKeyUp; KeyPress fires OnKeyPress.
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(char16_t& Key);
    // Wheel: OnMouseWheel first; unless handled, DoMouseWheelDown (negative delta) or
    // DoMouseWheelUp, which fire OnMouseWheelDown / OnMouseWheelUp.
    virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);

    // Input drivers. PressKey holds the shift keys and the key down, runs KeyDown, then (when
    // the key is still not 0 and makes a character) KeyPress, then KeyUp; it returns the key
    // as KeyDown left it. TurnWheel turns by notches of 120 (positive: away from the user).
    Word PressKey(Word Key, TShiftState Shift = {});
    void TypeChar(char16_t ch);
    bool TurnWheel(int32_t notches, TShiftState Shift = {}, TPoint MousePos = {});

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // Makes the window: registers it (with the class name and the text) and shows it when the
    // control is showing. Runs once, when the handle is first needed; a control that sets up its
    // window overrides it and calls this first.
    virtual void CreateWnd();
    bool TabStop_ = true;

private:
    HWND handle_ = 0;
    std::vector<TControl*> controls_;
    int32_t redrawLocks_ = 0;
};

// A windowed control that paints itself: Paint draws on Canvas(), which is a recording of the
// control's size (Recording()) unless PaintTo hands another canvas for the time of one paint.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    gfx::TCanvas& Canvas();
    // What the last paint drew (cleared at the start of each paint into the recording).
    const gfx::TMetafile& Recording() const { return recording_; }
    // Paints now into the recording, unless WM_SETREDRAW has painting suspended.
    void Repaint() override;
    // Paints onto canvas (a bitmap's, a printer's) whatever the redraw state.
    void PaintTo(gfx::TCanvas& canvas);
    // Draws the control; the canvas has the control's font and colour as its font and brush.
    virtual void Paint() {}
    int32_t PaintCount() const { return paintCount_; }

private:
    void PaintOn(gfx::TCanvas& canvas);
    gfx::TMetafile recording_;
    std::unique_ptr<gfx::TRecordingCanvas> own_;
    gfx::TCanvas* current_ = nullptr;
    int32_t paintCount_ = 0;
};

// Fires OnTimer every Interval milliseconds while Enabled, Interval > 0 and OnTimer is set,
// through the application's timers (so only ProcessMessages or AdvanceClock fire it).
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    void SetOnTimer(TNotifyEvent handler);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    // One tick: fires OnTimer when set (tests may step a timer by calling it).
    virtual void Timer();
    bool Running() const { return id_ != 0; }

private:
    void Update();
    uint32_t interval_ = 1000;
    bool enabled_ = true;
    TNotifyEvent onTimer_;
    uint32_t id_ = 0;
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    bool WordWrap = false;
    bool AutoSize = true;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    // Sets the parent form's ModalResult to the button's (when not 0), then fires OnClick.
    void Click() override;
    int32_t ModalResult = 0;
    bool Default = false;
    bool Cancel = false;
};

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool on);
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState s);
    // A click (or Space) toggles the box and fires OnClick.
    void Click() override;
    void KeyPress(char16_t& Key) override;
    bool AllowGrayed = false;

private:
    TCheckBoxState state_ = cbUnchecked;
};

// The form that holds the control (through its parents); nullptr when none.
TForm* GetParentForm(TControl* control);
// The control with the focus; nullptr when none.
TWinControl* FocusedControl();

} // namespace ui

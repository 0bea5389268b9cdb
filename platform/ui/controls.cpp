/*
 * Implements the headless component tree and control hierarchy. TComponent keeps raw pointers to
 * the components it owns and deletes them last first when destroyed; TControl adds bounds, repaint
 * counters, a per-message handler map and mouse drivers that simulate presses, moves and drags;
 * TWinControl adds children, the one process-wide focused control held in gFocused, key and wheel
 * dispatch and a window handle made on first use. TCustomControl paints into a recording metafile
 * or a borrowed canvas, and TTimer replaces its application timer whenever its interval, enabled
 * flag or handler changes. Destructors mark the component as destroying first, which
 * TCustomControl::Repaint checks.
 */
#include "ui/controls.h"

#include <algorithm>
#include <cstdlib>

#include "rtl/format.h"
#include "ui/forms.h"

namespace ui {

namespace {

// Cleared by ~TWinControl and by RemoveControl when it names the control being destroyed or
// detached.
TWinControl* gFocused = nullptr;

// The character a key makes, or 0 (Ctrl with a letter gives its control code).
char16_t CharOfKey(Word key, TShiftState shift) {
    if (shift.Contains(ssAlt))
        return 0;
    if (key >= 'A' && key <= 'Z') {
        if (shift.Contains(ssCtrl))
            return static_cast<char16_t>(key - 'A' + 1);
        return shift.Contains(ssShift) ? key : static_cast<char16_t>(key + 32);
    }
    if (shift.Contains(ssCtrl))
        return 0;
    if (key >= '0' && key <= '9')
        return key;
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return static_cast<char16_t>('0' + (key - VK_NUMPAD0));
    switch (key) {
    case VK_SPACE:
        return u' ';
    case VK_RETURN:
        return u'\r';
    case VK_ESCAPE:
        return 27;
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    default:
        return 0;
    }
}

} // namespace

// ---- TComponent ----

TComponent::TComponent(TComponent* AOwner) {
    // A new component has no name yet, so InsertComponent's duplicate-name check is skipped here.
    if (AOwner)
        AOwner->InsertComponent(this);
}

// Order matters: mark as destroying, free the owned components, then leave the owner's list. When
// the owner's DestroyComponents is the one deleting, owner_ is already null, so RemoveComponent is
// not called on a list being emptied.
TComponent::~TComponent() {
    Destroying();
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int32_t index) const {
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return components_[static_cast<size_t>(index)];
}

// An empty name never matches, so unnamed components cannot be found; comparison ignores case.
TComponent* TComponent::FindComponent(const rtl::String& name) const {
    if (name.empty())
        return nullptr;
    for (auto* c : components_)
        if (rtl::SameText(c->name_, name))
            return c;
    return nullptr;
}

// Inserting into the current owner does nothing. A name clash throws before the component leaves
// its former owner, so a failed insert leaves it where it was.
void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this)
        return;
    if (!component->name_.empty() && FindComponent(component->name_))
        throw EComponentError(
            rtl::Format(u"A component named %s already exists", {rtl::TVarRec(component->name_)}));
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end())
        return;
    components_.erase(it);
    component->owner_ = nullptr;
}

// Each child is popped and its owner_ cleared before delete, so its destructor does not search
// this list again.
void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        c->owner_ = nullptr;
        delete c; // owned by this component
    }
}

// Only siblings under the same owner are checked, ignoring case; an unowned component can take any
// name. Renaming "Btn" to "BTN" passes because the match found is the component itself.
void TComponent::SetName(const rtl::String& name) {
    if (name == name_)
        return;
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentError(
                rtl::Format(u"A component named %s already exists", {rtl::TVarRec(name)}));
    }
    name_ = name;
}

// Loaded fires only on the change from loading to not loading; switching off twice calls it once.
void TComponent::SetLoading(bool loading) {
    if (loading) {
        state_.Include(csLoading);
        state_.Include(csReading);
        return;
    }
    bool was = state_.Contains(csLoading);
    state_.Exclude(csLoading);
    state_.Exclude(csReading);
    if (was)
        Loaded();
}

TMouse& Mouse() {
    static TMouse mouse;
    return mouse;
}

// ---- TControl ----

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
    Destroying();
    DestroyComponents(); // while this control is still whole
    // Leaving the parent's list keeps the parent from holding a pointer to a freed child.
    if (parent_)
        parent_->RemoveControl(this);
}

// Negative sizes clamp to 0. A move alone only invalidates; Resize fires only when the size
// changes. Example: a 0 by 10 control at (0,0) given SetBounds(0, 0, -3, 10) ends up with width 0,
// nothing changed, and returns early.
void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    bool resized = width != width_ || height != height_;
    if (left == left_ && top == top_ && !resized)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    if (resized)
        Resize();
}

void TControl::Resize() {
    if (OnResize)
        OnResize(this);
}

void TControl::SetVisible(bool v) {
    if (v == visible_)
        return;
    // Runs before the flag changes, so an override still sees the old visibility.
    VisibleChanging();
    visible_ = v;
    Invalidate();
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    Invalidate();
}

bool TControl::Showing() const {
    if (!visible_)
        return false;
    // Without a parent a control counts as not showing, even when visible.
    return parent_ ? parent_->Showing() : false;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    // Only direct self-parenting is refused; InsertControl on the new parent sets parent_.
    if (parent == this)
        throw EInvalidOperation(u"A control cannot have itself as its parent");
    if (parent_)
        parent_->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

void TControl::SetText(const rtl::String& s) {
    if (s == text_)
        return;
    text_ = s;
    Invalidate();
}

void TControl::Invalidate() {
    ++invalidateCount_;
}

void TControl::Repaint() {
    Invalidate();
}

void TControl::Refresh() {
    ++refreshCount_;
    Repaint();
}

LRESULT TControl::Perform(uint32_t msg, WPARAM wParam, LPARAM lParam) {
    // Result starts at 0; Perform returns whatever the handler or DefaultHandler leaves there.
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::SetMessageHandler(uint32_t msg, std::function<void(TMessage&)> handler) {
    // An empty handler removes the entry, so that message goes back to DefaultHandler.
    if (handler)
        handlers_[msg] = std::move(handler);
    else
        handlers_.erase(msg);
}

void TControl::WndProc(TMessage& message) {
    auto it = handlers_.find(message.Msg);
    if (it != handlers_.end()) {
        // The copy keeps the handler alive if it replaces or erases its own map entry while
        // running.
        auto handler = it->second; // the handler may replace itself
        handler(message);
        return;
    }
    DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage& message) {
    message.Result = 0;
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

namespace {
TShiftState WithButton(TShiftState s, TMouseButton b) {
    // Any button other than left or right counts as middle.
    s.Include(b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle);
    return s;
}
} // namespace

void TControl::MouseDownAt(int32_t X, int32_t Y, TShiftState Shift, TMouseButton b) {
    // The button stays down until MouseUpAt; the shift keys only while the press is handled.
    SetKeyDown(b == mbLeft ? VK_LBUTTON : b == mbRight ? VK_RBUTTON : VK_MBUTTON, true);
    TShiftState s = WithButton(Shift, b);
    TShiftKeysHeld held(s);
    lastDown_ = {X, Y};
    // A windowed control that can take focus does so before MouseDown, so OnEnter fires ahead of
    // OnMouseDown.
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->CanFocus() && !w->Focused())
        w->SetFocus();
    MouseDown(b, s, X, Y);
}

// Returns true when the move belongs to a drag, active or pending, so MouseMoveTo skips MouseMove.
// A pending drag starts when either axis moves strictly more than the threshold: with threshold 5
// and a start of (10,10), a move to (15,10) stays pending and (16,10) starts it.
bool TControl::DragMove(int32_t X, int32_t Y) {
    if (dragging_)
        return true;
    if (!dragPending_)
        return false;
    if (std::abs(X - dragStart_.X) > dragThreshold_ ||
        std::abs(Y - dragStart_.Y) > dragThreshold_) {
        dragPending_ = false;
        dragging_ = true;
        if (OnStartDrag)
            OnStartDrag(this);
    }
    return true;
}

void TControl::MouseMoveTo(int32_t X, int32_t Y, TShiftState Shift) {
    TShiftState s = Shift + KeyboardShiftState();
    TShiftKeysHeld held(s);
    if (DragMove(X, Y))
        return;
    MouseMove(s, X, Y);
}

void TControl::MouseUpAt(int32_t X, int32_t Y, TShiftState Shift, TMouseButton b) {
    int32_t vk = b == mbLeft ? VK_LBUTTON : b == mbRight ? VK_RBUTTON : VK_MBUTTON;
    SetKeyDown(vk, false);
    TShiftKeysHeld held(Shift);
    // A mouse-up during a drag fires OnEndDrag with a null target instead of MouseUp; otherwise
    // any pending drag is dropped before MouseUp.
    if (dragging_) {
        dragging_ = false;
        if (OnEndDrag)
            OnEndDrag(this, nullptr, X, Y);
        return;
    }
    dragPending_ = false;
    MouseUp(b, Shift, X, Y);
}

void TControl::ClickAt(int32_t X, int32_t Y, TShiftState Shift) {
    MouseDownAt(X, Y, Shift);
    MouseUpAt(X, Y, Shift);
    // Click comes after the mouse-up, so a TCheckBox toggles once per ClickAt.
    Click();
}

void TControl::DoubleClickAt(int32_t X, int32_t Y, TShiftState Shift) {
    ClickAt(X, Y, Shift);
    {
        TShiftKeysHeld held(Shift);
        DblClick();
    }
    TShiftState s = Shift;
    s.Include(ssDouble);
    MouseDownAt(X, Y, s);
    MouseUpAt(X, Y, Shift);
}

void TControl::DragMouse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TShiftState Shift) {
    MouseDownAt(x1, y1, Shift);
    // Integer division: from (0,0) to (10,0) gives 10 / 4 + 1 = 3 steps, moving to x = 3, 6 and
    // 10. Equal end points still give one move, at the starting point.
    int32_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1)) / 4 + 1;
    TShiftState held = Shift;
    // ssLeft marks the moves as made with the button held, as MouseDownAt's default button is
    // left.
    held.Include(ssLeft);
    for (int32_t i = 1; i <= steps; ++i)
        MouseMoveTo(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps, held);
    MouseUpAt(x2, y2, Shift);
}

// Measures from the last mouse-down position, so a call from OnMouseDown measures from that press.
// A negative threshold takes Mouse().DragThreshold; a call during a drag does nothing.
void TControl::BeginDrag(bool Immediate, int32_t Threshold) {
    if (dragging_)
        return;
    dragStart_ = lastDown_;
    dragThreshold_ = Threshold < 0 ? Mouse().DragThreshold : Threshold;
    if (Immediate) {
        dragPending_ = false;
        dragging_ = true;
        if (OnStartDrag)
            OnStartDrag(this);
    } else {
        dragPending_ = true;
    }
}

// Always cancels a pending drag; an active drag reports its start point when Drop is set,
// otherwise (0,0).
void TControl::EndDrag(bool Drop) {
    dragPending_ = false;
    if (!dragging_)
        return;
    dragging_ = false;
    if (OnEndDrag)
        OnEndDrag(this, nullptr, Drop ? dragStart_.X : 0, Drop ? dragStart_.Y : 0);
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    Destroying();
    if (gFocused == this)
        gFocused = nullptr;
    // Children are detached, not freed; each SetParent(nullptr) erases the last entry through
    // RemoveControl, so the loop ends.
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
    if (handle_)
        UnregisterWindow(handle_);
}

HWND TWinControl::Handle() {
    if (!handle_)
        CreateWnd();
    return handle_;
}

void TWinControl::CreateWnd() {
    if (handle_)
        return;
    // The callback captures this and routes messages to WndProc; the destructor unregisters the
    // handle.
    handle_ = RegisterWindow(ClassName(), Text(), [this](TMessage& m) { WndProc(m); });
    if (Showing())
        ShowWindow(handle_, SW_SHOW);
}

void TWinControl::SetText(const rtl::String& s) {
    TControl::SetText(s);
    // Before a handle exists nothing is sent; CreateWnd later takes the text from Text().
    if (handle_)
        SetWindowText(handle_, s);
}

TControl* TWinControl::Controls(int32_t index) const {
    if (index < 0 || index >= ControlCount())
        return nullptr;
    return controls_[static_cast<size_t>(index)];
}

// Sets only the parent: the owner, which frees the control, stays as it was. Duplicates are
// ignored, and a control under another parent leaves it first.
void TWinControl::InsertControl(TControl* c) {
    if (!c || std::find(controls_.begin(), controls_.end(), c) != controls_.end())
        return;
    if (c->Parent() && c->Parent() != this)
        c->Parent()->RemoveControl(c);
    controls_.push_back(c);
    c->parent_ = this;
    c->Invalidate();
}

void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it == controls_.end())
        return;
    controls_.erase(it);
    // Detaching the focused control clears the focus.
    if (gFocused == c)
        gFocused = nullptr;
    c->parent_ = nullptr;
}

bool TWinControl::Focused() const {
    return gFocused == this;
}

bool TWinControl::CanFocus() const {
    return Visible() && Enabled();
}

// CanFocus is not checked here. gFocused changes before OnExit and OnEnter fire, so
// FocusedControl() in either handler returns the new control.
void TWinControl::SetFocus() {
    if (gFocused == this)
        return;
    TWinControl* old = gFocused;
    gFocused = this;
    if (old && old->OnExit)
        old->OnExit(old);
    if (OnEnter)
        OnEnter(this);
}

// Result is always 0. For WM_SETREDRAW, two 0 messages then one non-zero leave depth 1 with
// painting still suspended; a non-zero at depth 0 is ignored. Key messages go to the virtual key
// methods with the current KeyboardShiftState.
void TWinControl::DefaultHandler(TMessage& message) {
    message.Result = 0;
    switch (message.Msg) {
    case WM_SETREDRAW:
        if (message.WParam == 0)
            ++redrawLocks_;
        else if (redrawLocks_ > 0)
            --redrawLocks_;
        return;
    case WM_KEYDOWN: {
        Word key = static_cast<Word>(message.WParam);
        KeyDown(key, KeyboardShiftState());
        return;
    }
    case WM_KEYUP: {
        Word key = static_cast<Word>(message.WParam);
        KeyUp(key, KeyboardShiftState());
        return;
    }
    case WM_CHAR: {
        char16_t ch = static_cast<char16_t>(message.WParam);
        KeyPress(ch);
        return;
    }
    case WM_SYSCOMMAND:
        // Handle() makes the window first if it does not exist yet.
        DefWindowProc(Handle(), message);
        return;
    default:
        return;
    }
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key) {
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

// Setting Handled in OnMouseWheel skips the up and down handlers; a zero delta reaches neither and
// returns false.
bool TWinControl::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled)
        return true;
    if (WheelDelta < 0)
        return DoMouseWheelDown(Shift, MousePos);
    if (WheelDelta > 0)
        return DoMouseWheelUp(Shift, MousePos);
    return false;
}

bool TWinControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TWinControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

// KeyDown may change the key or zero it; 0 stops KeyPress and is what PressKey returns, and
// KeyPress's character comes from the changed key. KeyUp always gets the original key.
Word TWinControl::PressKey(Word Key, TShiftState Shift) {
    TShiftKeysHeld held(Shift);
    SetKeyDown(Key, true);
    Word k = Key;
    KeyDown(k, Shift);
    Word result = k;
    if (k != 0) {
        char16_t ch = CharOfKey(k, Shift);
        if (ch != 0)
            KeyPress(ch);
    }
    SetKeyDown(Key, false);
    Word up = Key;
    KeyUp(up, Shift);
    return result;
}

void TWinControl::TypeChar(char16_t ch) {
    KeyPress(ch);
}

// Delivers one 120-unit call per notch in the sign's direction: -2 makes two calls with -120, 0
// makes none and returns false. The call comes before || so every notch is delivered after one is
// handled.
bool TWinControl::TurnWheel(int32_t notches, TShiftState Shift, TPoint MousePos) {
    TShiftKeysHeld held(Shift);
    bool handled = false;
    int32_t step = notches < 0 ? -1 : 1;
    for (int32_t i = 0; i != notches; i += step)
        handled = DoMouseWheel(Shift, 120 * step, MousePos) || handled;
    return handled;
}

// ---- TCustomControl ----

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() {
    Destroying();
}

// During a paint, returns the canvas handed to PaintOn; otherwise a recording canvas over
// recording_, made again whenever the control's size has changed.
gfx::TCanvas& TCustomControl::Canvas() {
    if (current_)
        return *current_;
    if (!own_ || own_->Width() != Width() || own_->Height() != Height())
        own_ = std::make_unique<gfx::TRecordingCanvas>(recording_, Width(), Height(),
                                                       Font.PixelsPerInch());
    return *own_;
}

void TCustomControl::PaintOn(gfx::TCanvas& canvas) {
    gfx::TCanvas* saved = current_;
    current_ = &canvas;
    // The canvas takes the control's font and colour on every paint, whichever canvas it is.
    canvas.Font.Assign(Font);
    canvas.Brush.Color = Color;
    canvas.Brush.Style = gfx::bsSolid;
    ++paintCount_;
    try {
        Paint();
    } catch (...) {
        current_ = saved;
        throw;
    }
    current_ = saved;
}

void TCustomControl::Repaint() {
    // The base call counts an invalidation even when painting is then skipped.
    TWinControl::Repaint();
    if (!RedrawEnabled() || ComponentState().Contains(csDestroying))
        return;
    recording_.Clear();
    recording_.SetWidth(Width());
    recording_.SetHeight(Height());
    // Dropping the canvas makes Canvas() build a new one over the just-cleared and resized
    // recording.
    own_.reset();
    PaintOn(Canvas());
}

void TCustomControl::PaintTo(gfx::TCanvas& canvas) {
    PaintOn(canvas);
}

// ---- TTimer ----

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    Destroying();
    if (id_)
        Application().KillTimer(id_);
}

void TTimer::Update() {
    // Any running timer is killed first, so each change replaces it; a new one starts only when
    // enabled, with an interval above 0 and a handler set.
    if (id_) {
        Application().KillTimer(id_);
        id_ = 0;
    }
    if (enabled_ && interval_ > 0 && onTimer_)
        id_ = Application().SetTimer(interval_, [this] { Timer(); });
}

void TTimer::SetInterval(uint32_t ms) {
    if (ms == interval_)
        return;
    interval_ = ms;
    Update();
}

void TTimer::SetEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Update();
}

void TTimer::Timer() {
    if (onTimer_) {
        TNotifyEvent h = onTimer_; // the handler may free or change the timer
        h(this);
    }
}

// ---- standard controls ----

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 65, 17);
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 75, 25);
}

void TButton::Click() {
    // The form's ModalResult is set before OnClick, so the handler sees it already set.
    if (ModalResult != 0)
        if (TForm* f = GetParentForm(this))
            f->SetModalResult(ModalResult);
    TWinControl::Click();
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 97, 17);
}

// Calls the base Click rather than TCheckBox::Click, which would set the state again; setting the
// current state fires nothing.
void TCheckBox::SetState(TCheckBoxState s) {
    if (s == state_)
        return;
    state_ = s;
    Invalidate();
    TWinControl::Click();
}

void TCheckBox::SetChecked(bool on) {
    SetState(on ? cbChecked : cbUnchecked);
}

// unchecked goes to checked; checked goes to grayed when AllowGrayed, otherwise to unchecked;
// grayed goes to unchecked. OnClick fires once, through SetState.
void TCheckBox::Click() {
    switch (state_) {
    case cbUnchecked:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(AllowGrayed ? cbGrayed : cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbUnchecked);
        break;
    }
}

void TCheckBox::KeyPress(char16_t& Key) {
    // OnKeyPress sees the space first and can zero it to stop the toggle; Key is zeroed after a
    // toggle.
    TWinControl::KeyPress(Key);
    if (Key == u' ') {
        Click();
        Key = 0;
    }
}

TForm* GetParentForm(TControl* control) {
    // The search starts at the control itself, so a form returns itself.
    while (control) {
        if (auto* f = dynamic_cast<TForm*>(control))
            return f;
        control = control->Parent();
    }
    return nullptr;
}

TWinControl* FocusedControl() {
    return gFocused;
}

} // namespace ui

/*
 * Forms, modal display and message dialogs. TForm derives its client size from its outer size and
 * frame, centres itself when shown, and tracks modal state. ShowModal runs no message loop of its
 * own: it hands the form to a process-wide, replaceable presenter function, which settles the
 * result by clicking a button or closing the form. CreateMessageDialog lays out a label and a row
 * of buttons scaled to the screen's pixels per inch, and MessageDlg and MessageBox are built on
 * it. TRecordingPresenter installs itself as the presenter for its lifetime, answers each dialog
 * from a queue or a standing answer, and records how each dialog looked.
 */
#include "ui/forms.h"

#include <algorithm>

#include "gfx/raster.h"

namespace ui {

namespace {

// A function-local static, so the presenter starts as the default on first use. SetDialogPresenter
// assigns through this reference.
TDialogPresenter& Presenter() {
    static TDialogPresenter presenter = DefaultDialogPresenter;
    return presenter;
}

// Rounds v * ppi / 96 to the nearest whole number, using 64 bits for the product. For example, 75
// at 120 ppi gives (9000 + 48) / 96 = 94.
int32_t Scaled(int32_t v, int32_t ppi) {
    return static_cast<int32_t>((static_cast<int64_t>(v) * ppi + 48) / 96);
}

// Every border style except bsNone counts as having a frame.
bool HasFrame(TFormBorderStyle s) {
    return s != bsNone;
}

// Width and height of the message text in the font, wrapped at maxWidth. Without a usable
// face the size is estimated (6 by 13 pixels a character at 8 points).
gfx::TSize MeasureText(const rtl::String& text, const gfx::TFont& font, int32_t maxWidth) {
    // Empty text measures 0 by 0 without building a canvas.
    if (text.empty())
        return {0, 0};
    // A 1×1 bitmap serves only as a canvas to measure on.
    gfx::TBitmap bmp(1, 1);
    gfx::TCanvas& c = bmp.Canvas();
    c.Font.Assign(font);
    gfx::TRect r = gfx::Rect(0, 0, maxWidth, 0);
    // DT_CALCRECT measures the text without drawing it, widening r and returning the height.
    int32_t h = c.DrawText(text, r, gfx::DT_CALCRECT | gfx::DT_WORDBREAK | gfx::DT_NOPREFIX);
    if (h > 0)
        return {r.Width(), h};
    // Fallback estimate: a CR LF pair counts as one line break. For example, "ab\r\ncde" has 2
    // lines with a longest line of 3, giving {18, 26}, with the width capped at maxWidth.
    int32_t lines = 1, longest = 0, cur = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++lines;
            cur = 0;
            continue;
        }
        longest = std::max(longest, ++cur);
    }
    return {std::min(longest * 6, maxWidth), lines * 13};
}

// Fixes the left-to-right order of a dialog's buttons, however the button set was built.
constexpr TMsgDlgBtn kAllButtons[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                      mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

} // namespace

// ---- TForm ----

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), PixelsPerInch(Screen().PixelsPerInch) {
    // Qualified call to TControl's setter, so construction skips TForm::SetVisible: there is no
    // placement and no OnShow.
    TControl::SetVisible(false);
    SetBounds(0, 0, 640, 480);
    Font.SetPixelsPerInch(96);
}

// Clears the application's and the screen's references to this form, so neither keeps a pointer to
// a freed form.
TForm::~TForm() {
    Destroying();
    if (Application().MainForm() == this)
        Application().SetMainForm(nullptr);
    if (Screen().ActiveForm == this)
        Screen().ActiveForm = nullptr;
    // Owned components go before the form's own parts do.
    DestroyComponents();
}

// The client size is the outer size minus the frame, clamped at 0. SetClientWidth and
// SetClientHeight below add the frame back.
int32_t TForm::ClientWidth() const {
    return std::max(0, Width() - (HasFrame(BorderStyle) ? kFrameWidth : 0));
}

int32_t TForm::ClientHeight() const {
    return std::max(0, Height() - (HasFrame(BorderStyle) ? kFrameHeight : 0));
}

void TForm::SetClientWidth(int32_t v) {
    SetWidth(v + (HasFrame(BorderStyle) ? kFrameWidth : 0));
}

void TForm::SetClientHeight(int32_t v) {
    SetHeight(v + (HasFrame(BorderStyle) ? kFrameHeight : 0));
}

TMonitor* TForm::Monitor() const {
    return &Screen().Monitor();
}

// Picks a form to centre on from Position. Any other Position leaves the bounds unchanged. If the
// owner is not a form, owner-centred falls back to the main form, and centring on itself falls
// back to the screen. For example, a 640×480 form on a 1024×768 screen goes to (192,144).
void TForm::Place() {
    TForm* centre = nullptr;
    switch (Position) {
    case poOwnerFormCenter:
        centre = dynamic_cast<TForm*>(Owner());
        if (!centre)
            centre = Application().MainForm();
        break;
    case poMainFormCenter:
        centre = Application().MainForm();
        break;
    case poScreenCenter:
    case poDesktopCenter:
        break;
    default:
        return;
    }
    if (centre == this)
        centre = nullptr;
    int32_t x, y;
    if (centre) {
        x = centre->Left() + (centre->Width() - Width()) / 2;
        y = centre->Top() + (centre->Height() - Height()) / 2;
    } else {
        x = (Screen().Width() - Width()) / 2;
        y = (Screen().Height() - Height()) / 2;
    }
    // Kept on the desktop's top-left edge, as the platform does.
    x = std::max(x, Screen().WorkAreaLeft());
    y = std::max(y, Screen().WorkAreaTop());
    SetBounds(x, y, Width(), Height());
}

// An unchanged value returns early, so OnShow and OnHide never fire twice. Placement happens
// before the form becomes visible.
void TForm::SetVisible(bool v) {
    if (v == Visible())
        return;
    if (v)
        Place();
    TWinControl::SetVisible(v);
    if (HandleAllocated())
        ShowWindow(Handle(), v ? SW_SHOW : SW_HIDE);
    if (v) {
        Screen().ActiveForm = this;
        if (OnShow)
            OnShow(this);
    } else {
        if (Screen().ActiveForm == this)
            Screen().ActiveForm = nullptr;
        if (OnHide)
            OnHide(this);
    }
}

// Refuses a form that is already visible, already modal or disabled. The Leave guard hides the
// form and ends modal state on every exit, including an exception thrown by the presenter.
int32_t TForm::ShowModal() {
    if (Visible() || modal_ || !Enabled())
        throw EInvalidOperation(u"Cannot make a visible window modal");
    modal_ = true;
    modalResult_ = mrNone;
    Application().EnterModal();
    struct Leave {
        TForm* f;
        ~Leave() {
            f->modal_ = false;
            f->SetVisible(false);
            Application().LeaveModal();
        }
    } leave{this};
    SetVisible(true);
    // Copies the presenter, so the callable stays alive even if it replaces the installed
    // presenter during the call.
    TDialogPresenter p = Presenter();
    p(*this);
    // If the presenter set no result, the result is mrCancel.
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    return modalResult_;
}

// While modal, closing only sets mrCancel; ShowModal's guard does the hiding. Otherwise OnClose
// may change the action.
void TForm::Close() {
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    switch (action) {
    case caHide:
    case caFree: // the form's owner frees it; closing hides it
        SetVisible(false);
        break;
    case caMinimize:
        ShowWindow(Handle(), SW_MINIMIZE);
        break;
    case caNone:
        break;
    }
}

// Returns the first owned button marked Default, in component order. CancelButton below does the
// same for Cancel.
TButton* TForm::DefaultButton() const {
    for (int32_t i = 0; i < ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Components(i)); b && b->Default)
            return b;
    return nullptr;
}

TButton* TForm::CancelButton() const {
    for (int32_t i = 0; i < ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(Components(i)); b && b->Cancel)
            return b;
    return nullptr;
}

TButton* TForm::FindButton(const rtl::String& name) const {
    return dynamic_cast<TButton*>(FindComponent(name));
}

// ---- message dialogs ----

rtl::String ButtonName(TMsgDlgBtn b) {
    // Indexed by the TMsgDlgBtn value, so entries must stay in the enumerators' order. This holds
    // for the two tables below as well.
    static const char16_t* const names[] = {u"Yes",     u"No",       u"OK",     u"Cancel",
                                            u"Abort",   u"Retry",    u"Ignore", u"All",
                                            u"NoToAll", u"YesToAll", u"Help",   u"Close"};
    // Any value past mbClose gives an empty string.
    return b <= mbClose ? names[b] : u"";
}

rtl::String ButtonCaption(TMsgDlgBtn b) {
    static const char16_t* const captions[] = {
        u"&Yes",    u"&No",  u"OK",         u"Cancel",      u"&Abort", u"&Retry",
        u"&Ignore", u"&All", u"N&o to All", u"Yes to &All", u"&Help",  u"&Close"};
    return b <= mbClose ? captions[b] : u"";
}

int32_t ButtonModalResult(TMsgDlgBtn b) {
    // mbHelp maps to mrNone.
    static const int32_t results[] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                      mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone,  mrClose};
    return b <= mbClose ? results[b] : mrNone;
}

// Prefers OK, then Yes, and otherwise returns mbRetry.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons buttons) {
    if (buttons.Contains(mbOK))
        return mbOK;
    if (buttons.Contains(mbYes))
        return mbYes;
    return mbRetry;
}

namespace {

class TMessageForm : public TForm {
public:
    explicit TMessageForm(TComponent* AOwner) : TForm(AOwner) {}
};

// mtCustom and any other type fall back to the application title.
rtl::String CaptionOf(TMsgDlgType t) {
    switch (t) {
    case mtWarning:
        return u"Warning";
    case mtError:
        return u"Error";
    case mtInformation:
        return u"Information";
    case mtConfirmation:
        return u"Confirm";
    default:
        return Application().Title();
    }
}

} // namespace

// Example at 96 ppi with an icon, two buttons and 200×26 text: the label starts at x = 8 + 32 + 10
// = 50, the row width is 2 × 75 + 6 = 156, the client width is max(258, 172) = 258, the buttons
// sit at y = 8 + 32 + 12 = 52, the client height is 85, and the first button is at x = 51.
std::unique_ptr<TForm> CreateMessageDialog(const rtl::String& Msg, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton) {
    auto form = std::make_unique<TMessageForm>(nullptr);
    form->BorderStyle = bsDialog;
    form->Position = poScreenCenter;
    form->SetCaption(CaptionOf(DlgType));
    const int32_t ppi = Screen().PixelsPerInch;
    const int32_t margin = Scaled(8, ppi);
    const int32_t iconSize = DlgType == mtCustom ? 0 : Scaled(32, ppi);
    const int32_t iconGap = DlgType == mtCustom ? 0 : Scaled(10, ppi);
    const int32_t buttonWidth = Scaled(75, ppi);
    const int32_t buttonHeight = Scaled(25, ppi);
    const int32_t buttonGap = Scaled(6, ppi);

    // Wraps the message at half the screen's width.
    gfx::TSize text = MeasureText(Msg, form->Font, Screen().Width() / 2);
    auto* label = MakeOwned<TLabel>(form.get());
    // TRecordingPresenter finds the message text by this name.
    label->SetName(u"Message");
    label->SetCaption(Msg);
    label->WordWrap = true;
    label->SetBounds(margin + iconSize + iconGap, margin, text.cx, text.cy);
    label->SetParent(form.get());

    int32_t count = 0;
    for (TMsgDlgBtn b : kAllButtons)
        if (Buttons.Contains(b))
            ++count;
    const int32_t rowWidth = count > 0 ? count * buttonWidth + (count - 1) * buttonGap : 0;
    const int32_t textRight = label->Left() + text.cx;
    const int32_t clientWidth = std::max(textRight + margin, rowWidth + 2 * margin);
    const int32_t buttonTop = margin + std::max(text.cy, iconSize) + Scaled(12, ppi);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(count > 0 ? buttonTop + buttonHeight + margin : buttonTop);

    // The Cancel button is Cancel if present, else No, else OK.
    TMsgDlgBtn cancel = Buttons.Contains(mbCancel) ? mbCancel
                        : Buttons.Contains(mbNo)   ? mbNo
                                                   : mbOK;
    int32_t x = (clientWidth - rowWidth) / 2;
    for (TMsgDlgBtn b : kAllButtons) {
        if (!Buttons.Contains(b))
            continue;
        auto* button = MakeOwned<TButton>(form.get());
        button->SetName(ButtonName(b));
        button->SetCaption(ButtonCaption(b));
        button->ModalResult = ButtonModalResult(b);
        button->Default = b == DefaultButton;
        button->Cancel = b == cancel;
        button->SetBounds(x, buttonTop, buttonWidth, buttonHeight);
        button->SetParent(form.get());
        x += buttonWidth + buttonGap;
    }
    return form;
}

std::unique_ptr<TForm> CreateMessageDialog(const rtl::String& Msg, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons) {
    return CreateMessageDialog(Msg, DlgType, Buttons, DefaultButtonOf(Buttons));
}

int32_t MessageDlg(const rtl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int32_t HelpCtx, TMsgDlgBtn DefaultButton) {
    auto dlg = CreateMessageDialog(Msg, DlgType, Buttons, DefaultButton);
    dlg->HelpContext = HelpCtx;
    dlg->Position = poScreenCenter;
    return dlg->ShowModal();
}

int32_t MessageDlg(const rtl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int32_t HelpCtx) {
    return MessageDlg(Msg, DlgType, Buttons, HelpCtx, DefaultButtonOf(Buttons));
}

// The low four bits pick the button set, the next four pick the dialog type, and bits 8 to 11 pick
// the index of the default button. An index past the set falls back to the first button; for
// example, MB_YESNO with index 1 makes No the default. An empty caption becomes "Error".
int32_t MessageBox(HWND, const rtl::String& Text, const rtl::String& Caption, uint32_t Flags) {
    std::vector<TMsgDlgBtn> order;
    switch (Flags & 0xF) {
    case MB_OKCANCEL:
        order = {mbOK, mbCancel};
        break;
    case MB_ABORTRETRYIGNORE:
        order = {mbAbort, mbRetry, mbIgnore};
        break;
    case MB_YESNOCANCEL:
        order = {mbYes, mbNo, mbCancel};
        break;
    case MB_YESNO:
        order = {mbYes, mbNo};
        break;
    case MB_RETRYCANCEL:
        order = {mbRetry, mbCancel};
        break;
    default:
        order = {mbOK};
        break;
    }
    TMsgDlgType type = mtCustom;
    switch (Flags & 0xF0) {
    case MB_ICONHAND:
        type = mtError;
        break;
    case MB_ICONQUESTION:
        type = mtConfirmation;
        break;
    case MB_ICONEXCLAMATION:
        type = mtWarning;
        break;
    case MB_ICONASTERISK:
        type = mtInformation;
        break;
    default:
        break;
    }
    size_t def = (Flags & 0xF00) >> 8;
    if (def >= order.size())
        def = 0;
    TMsgDlgButtons set;
    for (auto b : order)
        set.Include(b);
    auto dlg = CreateMessageDialog(Text, type, set, order[def]);
    dlg->SetCaption(Caption.empty() ? rtl::String(u"Error") : Caption);
    return dlg->ShowModal();
}

// ---- presenters ----

TDialogPresenter SetDialogPresenter(TDialogPresenter presenter) {
    // Returns the previous presenter. An empty function installs the default again.
    TDialogPresenter old = Presenter();
    Presenter() = presenter ? std::move(presenter) : TDialogPresenter(DefaultDialogPresenter);
    return old;
}

// Clicks the default button if there is one. If still no result, Close sets mrCancel on a modal
// form.
void DefaultDialogPresenter(TForm& form) {
    if (TButton* b = form.DefaultButton())
        b->Click();
    if (form.ModalResult() == mrNone)
        form.Close();
}

TRecordingPresenter::TRecordingPresenter() {
    // Instances nest: each restores, in its destructor, whichever presenter was installed before
    // it.
    previous_ = SetDialogPresenter([this](TForm& f) { Present(f); });
}

TRecordingPresenter::TRecordingPresenter(TDialogAnswer standing) : TRecordingPresenter() {
    Standing = std::move(standing);
}

TRecordingPresenter::~TRecordingPresenter() {
    SetDialogPresenter(previous_);
}

// Takes the next queued answer, or the standing answer if the queue is empty. It records the
// dialog's caption, bounds, buttons, text and first check box before answering.
void TRecordingPresenter::Present(TForm& form) {
    TDialogAnswer answer = Standing;
    if (!queued_.empty()) {
        answer = queued_.front();
        queued_.pop_front();
    }
    TDialogRecord rec;
    rec.ClassName = form.ClassName();
    rec.Caption = form.Caption();
    rec.Bounds = form.BoundsRect();
    rec.ClientWidth = form.ClientWidth();
    rec.ClientHeight = form.ClientHeight();
    rec.HelpContext = form.HelpContext;
    rec.Owner = dynamic_cast<TForm*>(form.Owner());
    TCheckBox* box = nullptr;
    for (int32_t i = 0; i < form.ComponentCount(); ++i) {
        TComponent* c = form.Components(i);
        if (auto* b = dynamic_cast<TButton*>(c)) {
            rec.Buttons.push_back(b->Name());
            rec.ButtonRects.push_back(b->BoundsRect());
            if (b->Default)
                rec.DefaultButton = b->Name();
        } else if (auto* cb = dynamic_cast<TCheckBox*>(c); cb && !box) {
            box = cb;
        } else if (auto* l = dynamic_cast<TLabel*>(c); l && l->Name() == u"Message") {
            rec.Text = l->Caption();
        }
    }
    if (box) {
        rec.HasCheckBox = true;
        rec.CheckBoxCaption = box->Caption();
        rec.CheckBoxRect = box->BoundsRect();
        if (answer.TickBox)
            box->SetChecked(true);
    }
    // Forces the manual clock and advances one second at a time, processing messages after each
    // step. It stops early once a result is set, then restores the previous clock mode.
    if (answer.WaitSeconds > 0) {
        TApplication& app = Application();
        bool manual = app.ManualClock();
        app.SetManualClock(true);
        for (int32_t s = 0; s < answer.WaitSeconds && form.ModalResult() == mrNone; ++s) {
            app.AdvanceClock(1000);
            app.ProcessMessages();
            ++rec.SecondsWaited;
        }
        app.SetManualClock(manual);
    }
    if (form.ModalResult() == mrNone) {
        // Presses the named button if it exists, and otherwise behaves like the default presenter.
        TButton* b = answer.Press.empty() ? nullptr : form.FindButton(answer.Press);
        if (b)
            b->Click();
        else
            DefaultDialogPresenter(form);
    }
    // The box may have gone with the timer's handling; look it up again.
    for (int32_t i = 0; i < form.ComponentCount(); ++i)
        if (auto* cb = dynamic_cast<TCheckBox*>(form.Components(i))) {
            rec.CheckBoxChecked = cb->Checked();
            break;
        }
    // Records mrNone as mrCancel, matching what ShowModal returns.
    rec.ModalResult = form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
    Dialogs.push_back(std::move(rec));
}

} // namespace ui

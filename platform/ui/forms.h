// Forms and dialogs: TForm (caption, frame and client size, pixels per inch, position, modal
// showing, closing), message dialogs built as forms (CreateMessageDialog, MessageDlg,
// MessageBox) and the presenter that answers modal forms. With no screen to show them on, a
// modal form is handed to the presenter the host installed (SetDialogPresenter); the default
// presenter presses the form's default button at once. TRecordingPresenter, for tests, records
// each dialog and answers it by a button, a ticked box or a time-out.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "rtl/set.h"
#include "rtl/strings.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace ui {

// Modal results, also the results of MessageBox (IDOK ... IDNO).
constexpr int32_t mrNone = 0;
constexpr int32_t mrOk = 1;
constexpr int32_t mrCancel = 2;
constexpr int32_t mrAbort = 3;
constexpr int32_t mrRetry = 4;
constexpr int32_t mrIgnore = 5;
constexpr int32_t mrYes = 6;
constexpr int32_t mrNo = 7;
constexpr int32_t mrAll = 8;
constexpr int32_t mrNoToAll = 9;
constexpr int32_t mrYesToAll = 10;
constexpr int32_t mrClose = 11;

constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDABORT = 3;
constexpr int32_t IDRETRY = 4;
constexpr int32_t IDIGNORE = 5;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;

enum TPosition : uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TFormBorderStyle : uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(rtl::TObject* Sender, TCloseAction& Action)>;

class TForm : public TWinControl {
public:
    // The frame around the client area of a form with borders: 8 pixels left and right, a
    // 31-pixel caption bar and 8 pixels at the bottom.
    static constexpr int32_t kFrameWidth = 16;
    static constexpr int32_t kFrameHeight = 39;

    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    int32_t ClientWidth() const override;
    int32_t ClientHeight() const override;
    void SetClientWidth(int32_t v) override;
    void SetClientHeight(int32_t v) override;
    bool Showing() const override { return Visible(); }
    void SetVisible(bool v) override;

    TFormBorderStyle BorderStyle = bsSizeable;
    TPosition Position = poDesigned;
    // The screen's at creation.
    int32_t PixelsPerInch = 96;
    TMonitor* Monitor() const;

    int32_t ModalResult() const { return modalResult_; }
    void SetModalResult(int32_t r) { modalResult_ = r; }
    bool Modal() const { return modal_; }
    // Shows the form modally: it becomes visible (placed by Position), goes to the dialog
    // presenter, and the result is the ModalResult the presenter left (Cancel when it left
    // none). Raises EInvalidOperation for a form that is already visible or modal.
    int32_t ShowModal();
    // Inside a modal showing the result becomes Cancel; otherwise OnClose decides (hide by
    // default; caMinimize minimises; caNone keeps the form open).
    void Close();

    // The button marked Default, the button marked Cancel; nullptr when none.
    TButton* DefaultButton() const;
    TButton* CancelButton() const;
    // An owned button by name; nullptr when none.
    TButton* FindButton(const rtl::String& name) const;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;

private:
    void Place();
    int32_t modalResult_ = 0;
    bool modal_ = false;
};

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
using TMsgDlgButtons = rtl::Set<TMsgDlgBtn>;

// The button's component name ("Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All",
// "NoToAll", "YesToAll", "Help", "Close"), caption and modal result (Help has none: 0).
rtl::String ButtonName(TMsgDlgBtn b);
rtl::String ButtonCaption(TMsgDlgBtn b);
int32_t ButtonModalResult(TMsgDlgBtn b);
// OK when among the buttons, else Yes when among them, else Retry.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons buttons);

// A message dialog form, not yet shown: caption by type ("Warning", "Error", "Information",
// "Confirm"; the application's title for mtCustom), a label named "Message" holding Msg, and
// one TButton per kind in the set, in the order of TMsgDlgBtn, named by ButtonName, each with
// its modal result; DefaultButton is marked Default; Cancel, else No, else OK is marked Cancel.
//
// Layout at 96 dots per inch (scaled to the screen's): an 8-pixel margin; a 32-pixel icon
// (not for mtCustom) followed by 10 pixels; the text measured in the form's font, wrapped at
// half the screen width; 12 pixels below the text (or the icon, if taller); buttons of 75 by
// 25 pixels, 6 apart, centred; 8 pixels below them. The client width is the larger of the text
// row and the button row plus the margins.
std::unique_ptr<TForm> CreateMessageDialog(const rtl::String& Msg, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton);
std::unique_ptr<TForm> CreateMessageDialog(const rtl::String& Msg, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons);

// Shows a message dialog centred on the screen with the help context; the result is the modal
// result of the button pressed.
int32_t MessageDlg(const rtl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int32_t HelpCtx);
int32_t MessageDlg(const rtl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int32_t HelpCtx, TMsgDlgBtn DefaultButton);

// MessageBox flags.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_ICONHAND = 0x10;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONASTERISK = 0x40;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_DEFBUTTON1 = 0x000;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFBUTTON3 = 0x200;

// The plain message box, built as a message dialog: buttons by the low flag bits, type by the
// icon bits, default by MB_DEFBUTTONn (the first when out of range); an empty caption gives
// "Error". The result is IDOK ... IDNO. The owner window is not used.
int32_t MessageBox(HWND owner, const rtl::String& Text, const rtl::String& Caption, uint32_t Flags);

// The presenter answers a modal form: it may click buttons, tick boxes, let the clock run
// (Application().AdvanceClock) or close the form; whatever ModalResult it leaves is the result.
using TDialogPresenter = std::function<void(TForm& form)>;
// Installs a presenter (an empty one reinstalls the default) and returns the one it replaces.
TDialogPresenter SetDialogPresenter(TDialogPresenter presenter);
// Clicks the default button; a form without one (or whose default button has no modal
// result) is closed, which gives Cancel.
void DefaultDialogPresenter(TForm& form);

struct TDialogRecord {
    rtl::String ClassName;
    rtl::String Caption;
    rtl::String Text; // the "Message" label's caption, when the form has one
    std::vector<rtl::String> Buttons;
    std::vector<TRect> ButtonRects;
    rtl::String DefaultButton;
    bool HasCheckBox = false;
    rtl::String CheckBoxCaption;
    TRect CheckBoxRect;
    bool CheckBoxChecked = false; // when the dialog ended
    TRect Bounds;                 // when it was shown
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    int32_t HelpContext = 0;
    TForm* Owner = nullptr;
    int32_t SecondsWaited = 0;
    int32_t ModalResult = 0;
};

// How to answer one dialog: tick its first check box first when TickBox; let WaitSeconds pass
// on the application's (manual) clock, one second at a time, delivering messages, until the
// form has a result; then, when it still has none, click the button named Press (the default
// presenter's answer when Press is empty or names no button).
struct TDialogAnswer {
    rtl::String Press;
    bool TickBox = false;
    int32_t WaitSeconds = 0;
};

// Installs itself while it lives (the earlier presenter comes back at its end). Dialogs take
// the queued answers in turn, then the standing answer.
class TRecordingPresenter {
public:
    TRecordingPresenter();
    explicit TRecordingPresenter(TDialogAnswer standing);
    ~TRecordingPresenter();
    TRecordingPresenter(const TRecordingPresenter&) = delete;
    TRecordingPresenter& operator=(const TRecordingPresenter&) = delete;

    void Queue(TDialogAnswer answer) { queued_.push_back(std::move(answer)); }
    TDialogAnswer Standing;
    std::vector<TDialogRecord> Dialogs;

private:
    void Present(TForm& form);
    TDialogPresenter previous_;
    std::deque<TDialogAnswer> queued_;
};

} // namespace ui

// The owner-centred message dialog that every message and question of the libraries and the
// host tools goes through: a standard message box centred over the form that asks, its Help
// button wired to the caller's help routine, an optional time-out, and an optional "never show
// this again" check box remembered as a marker file in the user's read-write folder.
//
// The marker of a message is a plain file in Wdef::Global_user_ReadWrite_folder named by the
// first 50 characters of the message with every character that is not allowed in a file name
// (path delimiters included) removed, followed by ".QXDontTellMeAgain"; it holds today's date.
// While it exists, that message is not shown and its default button answers.
#pragma once

#include <cstdint>
#include <functional>

#include "rtl/strings.h"
#include "ui/forms.h"

namespace dont_remind_me_dlg {

// Why a dialog ended.
enum TQuitType : uint8_t {
    q_ordinary_close, // the user closed it
    q_already_saved,  // a marker exists: not shown
    q_timed_out       // the time-out closed it
};

// The name ending of marker files.
extern const char16_t* const kMarkerExtension;

// Shows Msg and returns the modal result of the button pressed.
// - With Wdef::Global_run_without_error_messages set: nothing is shown, the result is 0.
// - Form nil: the plain message dialog (centred on the screen) answers.
// - Otherwise the dialog is centred over Form and belongs to it while shown; HelpCtx goes to
//   Wdef::Global_MessageHelpCtx and the Help button calls OnHelp (the dialog stays open); an
//   empty Caption keeps the caption of the dialog type. TimeOutSeconds > 0 closes it after
//   that many seconds with result 2. WithDontShow adds the check box; a ticked box writes the
//   marker (a failed write raises to the caller), and an existing marker suppresses the dialog:
//   the result is then the default button's (Yes, All, YesToAll 6; No, NoToAll 7; OK 1;
//   Cancel 2; Abort 3; Retry 4; Ignore 5; Close 11; Help, which has no result, 2).
// TimedOut is True exactly when the time-out closed the dialog.
int32_t FormCentredMessageDlg(ui::TForm* Form, bool& TimedOut, const rtl::String& Caption,
                              const rtl::String& Msg, ui::TMsgDlgType DlgType,
                              ui::TMsgDlgButtons Buttons, int32_t HelpCtx,
                              const ui::TNotifyEvent& OnHelp, ui::TMsgDlgBtn DefaultButton,
                              int32_t TimeOutSeconds, bool WithDontShow);
// With an empty caption.
int32_t FormCentredMessageDlg(ui::TForm* Form, bool& TimedOut, const rtl::String& Msg,
                              ui::TMsgDlgType DlgType, ui::TMsgDlgButtons Buttons, int32_t HelpCtx,
                              const ui::TNotifyEvent& OnHelp, ui::TMsgDlgBtn DefaultButton,
                              int32_t TimeOutSeconds, bool WithDontShow);
// The default button is OK when among the buttons, else Yes when among them, else Retry.
int32_t FormCentredMessageDlg(ui::TForm* Form, bool& TimedOut, const rtl::String& Caption,
                              const rtl::String& Msg, ui::TMsgDlgType DlgType,
                              ui::TMsgDlgButtons Buttons, int32_t HelpCtx,
                              const ui::TNotifyEvent& OnHelp, int32_t TimeOutSeconds,
                              bool WithDontShow);
// An empty caption and the default button chosen as above.
int32_t FormCentredMessageDlg(ui::TForm* Form, bool& TimedOut, const rtl::String& Msg,
                              ui::TMsgDlgType DlgType, ui::TMsgDlgButtons Buttons, int32_t HelpCtx,
                              const ui::TNotifyEvent& OnHelp, int32_t TimeOutSeconds,
                              bool WithDontShow);

// Runs show, which shows a self-closing dialog, once no other one is showing: with WaitSeconds > 0
// it first waits up to that long for my_kpSmall::Global_ErrorMessageBusy to clear, then holds
// the flag set while show runs and puts back the value it found, also when show raises (after a
// wait that gave up, the dialog still open elsewhere keeps its flag). With 0 it shows at once.
int32_t ShowWhenNotBusy(int32_t WaitSeconds, const std::function<int32_t()>& show);

} // namespace dont_remind_me_dlg

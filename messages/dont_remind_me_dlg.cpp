#include "messages/dont_remind_me_dlg.h"

#include <algorithm>
#include <memory>

#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "rtl/dates.h"
#include "rtl/keep_value.h"
#include "rtl/object.h"
#include "rtl/stringlist.h"
#include "textproc/file_utils.h"

namespace dont_remind_me_dlg {

const char16_t* const kMarkerExtension = u".QXDontTellMeAgain";

namespace {

constexpr size_t kMarkerNameLength = 50;
constexpr int32_t kBoxWidth = 150;
constexpr int32_t kBoxGap = 16;
constexpr int32_t kBoxLeft = 8;

// The companion of one dialog: its time-out and its "never show this again" marker.
class TWrapper : public rtl::TObject {
public:
    TWrapper(ui::TForm* AForm, const rtl::String& AnInstruction, int32_t aTimeOut,
             bool AWithDontShow)
        : current_instruction(AnInstruction), PaiForm(AForm), TimeoutSeconds(aTimeOut),
          WithDontShow(AWithDontShow) {
        if (aTimeOut > 0) {
            FTimer = ui::MakeOwned<ui::TTimer>(PaiForm);
            FTimer->SetInterval(1000);
            FTimer->SetOnTimer([this](rtl::TObject* Sender) { HandleTimer(Sender); });
            FTimer->SetEnabled(true);
        }
        if (WithDontShow && MarkerFileExists())
            Quit(q_already_saved);
    }
    ~TWrapper() override { delete retiredTimer_; } // the dialog still owns it until then

    TQuitType QuitReason = q_ordinary_close;
    rtl::String current_instruction;
    ui::TTimer* FTimer = nullptr; // owned by the dialog
    ui::TForm* PaiForm;
    int32_t TimeoutSeconds;
    int32_t seconds = 0;
    bool WithDontShow;

    // Stops the timer and closes the dialog (a modal dialog closed so answers Cancel). Quit
    // runs inside the timer's own event, so the timer is only switched off here and freed with
    // the wrapper, once its event has returned.
    void Quit(TQuitType how) {
        QuitReason = how;
        seconds = 0;
        if (FTimer) {
            FTimer->SetEnabled(false);
            retiredTimer_ = FTimer;
            FTimer = nullptr;
        }
        PaiForm->Close();
    }

    void HandleTimer(rtl::TObject*) {
        ++seconds;
        if (seconds >= TimeoutSeconds)
            Quit(q_timed_out);
    }

    // Empty when the message or the read-write folder is empty. The cleaning removes the path
    // delimiters as well, so the marker is always a plain file inside the folder.
    rtl::String Filename() const {
        if (current_instruction.empty() || Wdef::Global_user_ReadWrite_folder.empty())
            return {};
        rtl::String name = current_instruction.substr(0, kMarkerNameLength);
        std::replace(name.begin(), name.end(), u'\\', u'/');
        name.erase(std::remove(name.begin(), name.end(), u'/'), name.end());
        return os::IncludeTrailingPathDelimiter(Wdef::Global_user_ReadWrite_folder) +
               file_utils::CleanedUpFilename(name) + kMarkerExtension;
    }

    bool MarkerFileExists() const {
        const rtl::String name = Filename();
        return !name.empty() && file_utils::DriveAndFileExist(name);
    }

    // Writes the marker when the box was ticked and the folder exists; a write error raises.
    void SaveDontShowMarker(bool ticked) const {
        if (!ticked || !PaiForm || Wdef::Global_user_ReadWrite_folder.empty() ||
            !os::DirectoryExists(Wdef::Global_user_ReadWrite_folder))
            return;
        rtl::TStringList lines;
        lines.Add(rtl::DateToStr(rtl::Date()));
        os::WriteFileReplacing(Filename(), [&lines](rtl::TStream& f) { lines.SaveToStream(f); });
    }

private:
    ui::TTimer* retiredTimer_ = nullptr;
};

// The answer of a dialog that a marker suppresses. Help has no result of its own, so it
// answers as a dialog closed without an answer.
int32_t SuppressedResult(ui::TMsgDlgBtn b) {
    switch (b) {
    case ui::mbYes:
    case ui::mbAll:
    case ui::mbYesToAll:
        return ui::mrYes;
    case ui::mbNo:
    case ui::mbNoToAll:
        return ui::mrNo;
    case ui::mbOK:
        return ui::mrOk;
    case ui::mbCancel:
        return ui::mrCancel;
    case ui::mbAbort:
        return ui::mrAbort;
    case ui::mbRetry:
        return ui::mrRetry;
    case ui::mbIgnore:
        return ui::mrIgnore;
    case ui::mbClose:
        return ui::mrClose;
    case ui::mbHelp:
    default:
        return ui::mrCancel;
    }
}

// The check box level with the buttons, which move right to make room for it.
ui::TCheckBox* AddDontShowBox(ui::TForm& dlg) {
    auto* box = ui::MakeOwned<ui::TCheckBox>(&dlg);
    box->SetName(u"DontShowAgain");
    box->SetWidth(kBoxWidth);
    box->SetCaption(GeneralRuntime2Const::_QXNeverShowThisAgain());
    box->SetParent(&dlg);
    dlg.SetWidth(std::max(dlg.Width(), 2 * box->Width()));
    ui::TButton* last = nullptr;
    for (int32_t i = 0; i < dlg.ComponentCount(); ++i) {
        auto* b = dynamic_cast<ui::TButton*>(dlg.Components(i));
        if (!b)
            continue;
        b->SetLeft(b->Left() + box->Width() + kBoxGap);
        dlg.SetClientWidth(std::max(dlg.ClientWidth(), b->Left() + b->Width() + kBoxGap));
        last = b;
    }
    if (last)
        box->SetTop(last->Top() + last->Height() - box->Height());
    else
        box->SetTop(dlg.ClientHeight() - box->Height() - kBoxGap);
    box->SetLeft(kBoxLeft);
    return box;
}

// Keeps the dialog among the owner's components while it is shown.
class TInsertedInOwner {
public:
    TInsertedInOwner(ui::TForm& owner, ui::TForm& dlg) : owner_(owner), dlg_(dlg) {
        owner_.InsertComponent(&dlg_);
    }
    ~TInsertedInOwner() {
        if (dlg_.Owner() == &owner_)
            owner_.RemoveComponent(&dlg_);
    }
    TInsertedInOwner(const TInsertedInOwner&) = delete;
    TInsertedInOwner& operator=(const TInsertedInOwner&) = delete;

private:
    ui::TForm& owner_;
    ui::TForm& dlg_;
};

} // namespace

int32_t FormCentredMessageDlg(ui::TForm* Form, bool& TimedOut, const rtl::String& Caption,
                              const rtl::String& Msg, ui::TMsgDlgType DlgType,
                              ui::TMsgDlgButtons Buttons, int32_t HelpCtx,
                              const ui::TNotifyEvent& OnHelp, ui::TMsgDlgBtn DefaultButton,
                              int32_t TimeOutSeconds, bool WithDontShow) {
    // Only a time-out sets the flag: an earlier time-out must not answer for this dialog.
    TimedOut = false;
    if (Wdef::Global_run_without_error_messages)
        return 0;
    if (!Form)
        return ui::MessageDlg(Msg, DlgType, Buttons, HelpCtx, DefaultButton);

    std::unique_ptr<ui::TForm> dlg = ui::CreateMessageDialog(Msg, DlgType, Buttons, DefaultButton);
    Wdef::Global_MessageHelpCtx = HelpCtx;
    dlg->HelpContext = HelpCtx;
    if (ui::TButton* help = dlg->FindButton(ui::ButtonName(ui::mbHelp)))
        help->OnClick = OnHelp;
    if (!Caption.empty())
        dlg->SetCaption(Caption);
    ui::TCheckBox* box = WithDontShow ? AddDontShowBox(*dlg) : nullptr;

    TWrapper wrapper(dlg.get(), Msg, TimeOutSeconds, WithDontShow);
    if (wrapper.QuitReason == q_already_saved)
        return SuppressedResult(DefaultButton);

    int32_t result;
    {
        TInsertedInOwner inserted(*Form, *dlg);
        dlg->Position = ui::poOwnerFormCenter;
        result = dlg->ShowModal();
    }
    if (box) {
        const bool ticked = box->Checked();
        delete box; // owned by the dialog until now
        wrapper.SaveDontShowMarker(ticked);
    }
    TimedOut = wrapper.QuitReason == q_timed_out;
    return result;
}

int32_t FormCentredMessageDlg(ui::TForm* Form, bool& TimedOut, const rtl::String& Msg,
                              ui::TMsgDlgType DlgType, ui::TMsgDlgButtons Buttons, int32_t HelpCtx,
                              const ui::TNotifyEvent& OnHelp, ui::TMsgDlgBtn DefaultButton,
                              int32_t TimeOutSeconds, bool WithDontShow) {
    return FormCentredMessageDlg(Form, TimedOut, rtl::String(), Msg, DlgType, Buttons, HelpCtx,
                                 OnHelp, DefaultButton, TimeOutSeconds, WithDontShow);
}

int32_t FormCentredMessageDlg(ui::TForm* Form, bool& TimedOut, const rtl::String& Caption,
                              const rtl::String& Msg, ui::TMsgDlgType DlgType,
                              ui::TMsgDlgButtons Buttons, int32_t HelpCtx,
                              const ui::TNotifyEvent& OnHelp, int32_t TimeOutSeconds,
                              bool WithDontShow) {
    return FormCentredMessageDlg(Form, TimedOut, Caption, Msg, DlgType, Buttons, HelpCtx, OnHelp,
                                 ui::DefaultButtonOf(Buttons), TimeOutSeconds, WithDontShow);
}

int32_t FormCentredMessageDlg(ui::TForm* Form, bool& TimedOut, const rtl::String& Msg,
                              ui::TMsgDlgType DlgType, ui::TMsgDlgButtons Buttons, int32_t HelpCtx,
                              const ui::TNotifyEvent& OnHelp, int32_t TimeOutSeconds,
                              bool WithDontShow) {
    return FormCentredMessageDlg(Form, TimedOut, rtl::String(), Msg, DlgType, Buttons, HelpCtx,
                                 OnHelp, ui::DefaultButtonOf(Buttons), TimeOutSeconds,
                                 WithDontShow);
}

int32_t ShowWhenNotBusy(int32_t WaitSeconds, const std::function<int32_t()>& show) {
    if (WaitSeconds <= 0)
        return show();
    my_kpSmall::WaitTillUntrue(my_kpSmall::Global_ErrorMessageBusy, WaitSeconds);
    rtl::TKeepValue<bool> busy(my_kpSmall::Global_ErrorMessageBusy, true);
    return show();
}

} // namespace dont_remind_me_dlg

// A fixture for dialog tests: a fresh read-write folder, an owner form, messages on, no help
// routine, the time-out and busy flags clear; everything is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/Wdef_host_variables.h"
#include "foundation/my_kpSmall.h"
#include "os/temp_folder_testing.h"
#include "rtl/strings.h"
#include "ui/forms.h"

namespace dont_remind_me_dlg_testing {

struct DialogFixture : ::testing::Test {
    ui::TForm form{nullptr};
    std::string folder;

    void SetUp() override {
        folder = qx_testing::MakeTempFolder("dialogs_").string();
        Wdef::Global_user_ReadWrite_folder = rtl::Utf8ToString(folder);
        Wdef::Global_run_without_error_messages = false;
        Wdef::Global_TimedOut = false;
        Wdef::Global_HelpProc = nullptr;
        my_kpSmall::Global_ErrorMessageBusy = false;
        my_kpSmall::Global_YieldProcessProc = nullptr;
        form.SetBounds(100, 100, 800, 600);
    }
    void TearDown() override {
        Wdef::Global_user_ReadWrite_folder.clear();
        Wdef::Global_run_without_error_messages = false;
        Wdef::Global_TimedOut = false;
        my_kpSmall::Global_ErrorMessageBusy = false;
        my_kpSmall::Global_YieldProcessProc = nullptr;
        std::filesystem::remove_all(folder);
    }
};

// The caption a dialog of type t gets when its function names none.
inline rtl::String DefaultCaption(ui::TMsgDlgType t) {
    switch (t) {
    case ui::mtConfirmation:
        return u"Confirm";
    case ui::mtWarning:
        return u"Warning";
    case ui::mtError:
        return u"Error";
    default:
        return u"Information";
    }
}

// The caption a dialog shows: the one its function names, else the dialog type's.
inline rtl::String CaptionOf(const rtl::String& named, ui::TMsgDlgType t) {
    return named.empty() ? DefaultCaption(t) : named;
}

// The helpers of a table test of dialog functions, one row per function (its name, call, result
// kind, buttons, help context, box), brought in with `using namespace
// dont_remind_me_dlg_testing::table`.
namespace table {

// What a dialog function answers for the modal result of the button pressed (0 when nothing
// showed): kNoResult for a function that answers nothing.
constexpr int32_t kNoResult = -1;
enum TResultKind { kYes, kOk, kNotOk, kModal, kNone, kTrue, kFalse };
inline int32_t Expected(TResultKind k, int32_t modal) {
    switch (k) {
    case kYes:
        return modal == ui::mrYes;
    case kOk:
        return modal == ui::mrOk;
    case kNotOk:
        return modal != ui::mrOk;
    case kModal:
        return modal;
    case kNone:
        return kNoResult;
    case kTrue:
        return 1;
    case kFalse:
        return 0;
    }
    return -100;
}

// Expects the dialog d to be shown as the table row r says, with the caption and default button
// given: its buttons, help context, check box, owner and a text.
template <class Row>
void ExpectShownAsRow(const ui::TDialogRecord& d, const Row& r, const rtl::String& caption,
                      const rtl::String& default_button, const ui::TForm* owner) {
    EXPECT_EQ(d.Caption, caption);
    EXPECT_EQ(d.Buttons, r.buttons);
    EXPECT_EQ(d.DefaultButton, default_button);
    EXPECT_EQ(d.HelpContext, r.help);
    EXPECT_EQ(d.HasCheckBox, r.never_show);
    EXPECT_EQ(d.Owner, owner);
    EXPECT_FALSE(d.Text.empty());
}

// Expects no row's call to show anything with messages switched off, each answering as for a
// dialog that never showed.
template <class Rows> void ExpectNothingShownWithMessagesOff(const Rows& rows, ui::TForm* form) {
    Wdef::Global_run_without_error_messages = true;
    ui::TRecordingPresenter rec;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.call(form), Expected(r.result, 0));
    }
    EXPECT_TRUE(rec.Dialogs.empty());
}
} // namespace table

// The result a dialog gives when the button of that name is pressed (Help closes without an
// answer); -100 for no such button.
inline int32_t ModalResultOf(const rtl::String& button) {
    for (int b = ui::mbYes; b <= ui::mbClose; ++b)
        if (ui::ButtonName(static_cast<ui::TMsgDlgBtn>(b)) == button)
            return button == u"Help" ? ui::mrCancel
                                     : ui::ButtonModalResult(static_cast<ui::TMsgDlgBtn>(b));
    return -100;
}

// The text of the first dialog call shows, pressing press; "<none>" when it shows none.
inline rtl::String TextOf(const std::function<void()>& call, const rtl::String& press = u"") {
    ui::TRecordingPresenter rec({press});
    call();
    return rec.Dialogs.empty() ? u"<none>" : rec.Dialogs[0].Text;
}

// What a self-closing notice did when call showed it with the busy flag held set: the flag is
// cleared at the third yield; shown_while_busy says whether it was still set when the notice
// showed.
struct TBusyWait {
    int32_t yields = 0;
    bool shown_while_busy = false;
};
inline TBusyWait ShowWhileBusy(const std::function<void()>& call) {
    TBusyWait w;
    // The yield routine and the presenter are put back however call ends, so that neither is
    // left pointing at w.
    struct TRestore {
        basic_types::TYieldProcessProc yield = my_kpSmall::Global_YieldProcessProc;
        ui::TDialogPresenter presenter;
        ~TRestore() {
            my_kpSmall::Global_YieldProcessProc = yield;
            ui::SetDialogPresenter(presenter);
        }
    } restore;
    my_kpSmall::Global_ErrorMessageBusy = true;
    my_kpSmall::Global_YieldProcessProc = [&w] {
        if (++w.yields == 3)
            my_kpSmall::Global_ErrorMessageBusy = false;
    };
    restore.presenter = ui::SetDialogPresenter([&w](ui::TForm& f) {
        w.shown_while_busy = my_kpSmall::Global_ErrorMessageBusy;
        ui::DefaultDialogPresenter(f);
    });
    call();
    return w;
}

} // namespace dont_remind_me_dlg_testing

/*
 * Tests message dialogs as forms, the presenters that answer modal forms, and TForm's sizing,
 * placing and closing. Each test drives the application directly. SetUp puts it on a manual clock,
 * so time passes only when a presenter waits or a test advances it, and it drops queued messages.
 * A test that installs a presenter either uses a TRecordingPresenter, which reinstalls the earlier
 * presenter when it goes out of scope, or restores the one SetDialogPresenter returned. Otherwise
 * a test's presenter would answer the dialogs of the tests that follow.
 */
#include "ui/forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace ui {
namespace {

class Forms : public ::testing::Test {
protected:
    // A manual clock makes a TDialogAnswer's WaitSeconds and the timers they fire deterministic,
    // and discarding posted messages keeps one test's messages from arriving in the next.
    void SetUp() override {
        Application().SetManualClock(true);
        Application().DiscardPostedMessages();
    }
};

TEST_F(Forms, AMessageDialogHasItsButtonsNamedInOrderWithTheirResults) {
    // The set is given out of order, but the buttons come out in TMsgDlgBtn order: Yes, No, Help.
    // No is the default by argument, and with no Cancel in the set, No is also marked Cancel.
    auto dlg = CreateMessageDialog(u"Save the list?", mtConfirmation, {mbHelp, mbNo, mbYes}, mbNo);
    EXPECT_EQ(dlg->Caption(), u"Confirm");
    struct Want {
        const char16_t* name;
        int32_t result;
        bool isDefault;
        bool isCancel;
    };
    const Want want[] = {
        {u"Yes", mrYes, false, false}, {u"No", mrNo, true, true}, {u"Help", mrNone, false, false}};
    std::vector<TButton*> buttons;
    // Component order is creation order, so the collected buttons can be checked against want by
    // index.
    for (int32_t i = 0; i < dlg->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(dlg->Components(i)))
            buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->Name(), want[i].name);
        EXPECT_EQ(buttons[i]->ModalResult, want[i].result);
        EXPECT_EQ(buttons[i]->Default, want[i].isDefault);
        EXPECT_EQ(buttons[i]->Cancel, want[i].isCancel);
        EXPECT_EQ(buttons[i]->Parent(), dlg.get());
    }
    // Fixed layout: one row of 75 x 25 buttons, 6 apart, centred, 8 from the bottom.
    const int32_t rowLeft = buttons[0]->Left();
    // 81 = the 75-pixel width plus the 6-pixel gap; the third button is two such steps from the
    // first.
    EXPECT_EQ(buttons[1]->Left(), rowLeft + 81);
    EXPECT_EQ(buttons[2]->Left(), rowLeft + 162);
    EXPECT_EQ(buttons[0]->Width(), 75);
    EXPECT_EQ(buttons[0]->Height(), 25);
    // The row is 3 * 75 + 2 * 6 = 237 pixels, centred by integer halving of what is left of the
    // client width.
    EXPECT_EQ(rowLeft, (dlg->ClientWidth() - (3 * 75 + 2 * 6)) / 2);
    EXPECT_EQ(dlg->ClientHeight(), buttons[0]->Top() + 25 + 8);
    auto* text = dynamic_cast<TLabel*>(dlg->FindComponent(u"Message"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Caption(), u"Save the list?");
    // mtConfirmation has an icon: 8 margin + 32 icon + 10 gap = 50.
    EXPECT_EQ(text->Left(), 8 + 32 + 10);
    EXPECT_EQ(text->Top(), 8);
    // At least rather than equal, because the 12-pixel gap is measured below the icon when the
    // icon is taller than the text.
    EXPECT_GE(buttons[0]->Top(), text->Top() + text->Height() + 12);
    EXPECT_EQ(dlg->Width(), dlg->ClientWidth() + TForm::kFrameWidth);
}

TEST_F(Forms, CaptionsFollowTheDialogType) {
    Application().SetTitle(u"Tool");
    const std::pair<TMsgDlgType, const char16_t*> cases[] = {{mtWarning, u"Warning"},
                                                             {mtError, u"Error"},
                                                             {mtInformation, u"Information"},
                                                             {mtConfirmation, u"Confirm"},
                                                             {mtCustom, u"Tool"}};
    // mtCustom takes the application title set just above instead of a fixed word.
    for (auto [type, caption] : cases)
        EXPECT_EQ(CreateMessageDialog(u"x", type, {mbOK})->Caption(), caption);
}

TEST_F(Forms, TheDefaultPresenterPressesTheDefaultButton) {
    // No default is given and OK is absent, so DefaultButtonOf picks Yes.
    EXPECT_EQ(MessageDlg(u"Go on?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0), mrYes);
    EXPECT_EQ(MessageDlg(u"Go on?", mtConfirmation, {mbYes, mbNo}, 0, mbNo), mrNo);
    // Retry is the default of a set without OK or Yes; absent, nothing is pressed: Cancel.
    EXPECT_EQ(MessageDlg(u"Help?", mtInformation, {mbHelp}, 0), mrCancel);
    // MB_YESNO gives Yes, No and MB_DEFBUTTON2 picks the second, No. In the next line
    // MB_DEFBUTTON3 is beyond the two buttons of MB_OKCANCEL, so the first, OK, is pressed.
    EXPECT_EQ(MessageBox(0, u"Delete?", u"", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(0, u"Stop?", u"", MB_OKCANCEL | MB_DEFBUTTON3), IDOK);
}

TEST_F(Forms, TheRecordingPresenterPressesAButtonAndRecordsTheDialog) {
    // The standing answer presses No. The queued Cancel is taken by the first dialog only, the
    // second falls back to the standing answer, and the third has no button named No, so the
    // default presenter's answer applies.
    TRecordingPresenter rec({u"No"});
    rec.Queue({u"Cancel"});
    EXPECT_EQ(MessageDlg(u"First", mtWarning, {mbOK, mbCancel}, 12), mrCancel);
    EXPECT_EQ(MessageDlg(u"Second", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
    EXPECT_EQ(MessageBox(0, u"Third", u"Title", MB_OK), IDOK); // no button "No": the default
    ASSERT_EQ(rec.Dialogs.size(), 3u);
    EXPECT_EQ(rec.Dialogs[0].Text, u"First");
    EXPECT_EQ(rec.Dialogs[0].Caption, u"Warning");
    EXPECT_EQ(rec.Dialogs[0].Buttons, (std::vector<rtl::String>{u"OK", u"Cancel"}));
    // OK is among the buttons, so it is the default even though Cancel was pressed.
    EXPECT_EQ(rec.Dialogs[0].DefaultButton, u"OK");
    EXPECT_EQ(rec.Dialogs[0].HelpContext, 12);
    EXPECT_EQ(rec.Dialogs[1].ModalResult, mrNo);
    EXPECT_EQ(rec.Dialogs[2].Caption, u"Title");
}

// A dialog that closes itself after a number of one-second ticks, with a box its caller adds.
struct SelfClosing {
    // The check box is added after CreateMessageDialog has laid the form out. The timer's 1000 ms
    // interval gives one tick per second the presenter lets pass. The handler captures this, so
    // the struct must stay where it was built while the timer can fire.
    SelfClosing(TForm* owner, int seconds) {
        dlg = CreateMessageDialog(u"Closing soon", mtInformation, {mbOK});
        box = MakeOwned<TCheckBox>(dlg.get());
        box->SetParent(dlg.get());
        box->SetCaption(u"Never show this again");
        box->SetBounds(8, 40, 150, 17);
        timer = MakeOwned<TTimer>(dlg.get());
        timer->SetInterval(1000);
        timer->SetOnTimer([this, seconds](rtl::TObject*) {
            if (++ticks >= seconds)
                dlg->Close();
        });
        // The owner only gets the form into its component list; dlg still owns the memory, and
        // poOwnerFormCenter places the form over that owner.
        if (owner) {
            owner->InsertComponent(dlg.get());
            dlg->Position = poOwnerFormCenter;
        }
    }
    // Taking the form out of the owner's list before dlg frees it. In the owner test, d is
    // declared after owner, so it is destroyed first and the owner still exists here.
    ~SelfClosing() {
        if (dlg && dlg->Owner())
            dlg->Owner()->RemoveComponent(dlg.get());
    }
    std::unique_ptr<TForm> dlg;
    TCheckBox* box = nullptr;
    TTimer* timer = nullptr;
    int ticks = 0;
};

TEST_F(Forms, ATimeOutClosesAModalDialogWithCancel) {
    // Tick the box, wait up to 60 seconds, press nothing. The timer closes the form after 5 ticks;
    // that is a Close inside a modal showing, so the result is Cancel and waiting stops early.
    TRecordingPresenter rec({u"", true, 60});
    SelfClosing d(nullptr, 5);
    EXPECT_EQ(d.dlg->ShowModal(), mrCancel);
    EXPECT_EQ(d.ticks, 5);
    ASSERT_EQ(rec.Dialogs.size(), 1u);
    EXPECT_EQ(rec.Dialogs[0].SecondsWaited, 5);
    EXPECT_TRUE(rec.Dialogs[0].HasCheckBox);
    EXPECT_EQ(rec.Dialogs[0].CheckBoxCaption, u"Never show this again");
    EXPECT_TRUE(rec.Dialogs[0].CheckBoxChecked);
    EXPECT_TRUE(d.box->Checked());
    EXPECT_FALSE(d.dlg->Visible());
    EXPECT_EQ(Application().ModalLevel(), 0);
}

TEST_F(Forms, AnAnswerBeforeTheTimeOutWins) {
    // Three seconds pass before the 5-second timer fires, so the form still has no result and OK
    // is pressed.
    TRecordingPresenter rec({u"OK", false, 3});
    SelfClosing d(nullptr, 5);
    EXPECT_EQ(d.dlg->ShowModal(), mrOk);
    EXPECT_EQ(rec.Dialogs[0].SecondsWaited, 3);
    EXPECT_FALSE(rec.Dialogs[0].CheckBoxChecked);
}

TEST_F(Forms, AnOwnerCentredDialogSitsOverItsOwner) {
    TForm owner(nullptr);
    owner.SetBounds(100, 200, 800, 600);
    TRecordingPresenter rec({u"OK"});
    // 99 seconds keeps the timer out of the way, since the answer presses OK without waiting.
    SelfClosing d(&owner, 99);
    EXPECT_EQ(d.dlg->Owner(), &owner);
    d.dlg->ShowModal();
    const TRect b = rec.Dialogs[0].Bounds;
    // Centred on the owner's 800 x 600 frame at 100, 200, using the dialog's own size from the
    // record.
    EXPECT_EQ(b.Left, 100 + (800 - b.Width()) / 2);
    EXPECT_EQ(b.Top, 200 + (600 - b.Height()) / 2);
    EXPECT_EQ(rec.Dialogs[0].Owner, &owner);
    // Pushed back onto the work area when the owner is off its top-left edge.
    owner.SetBounds(-500, -400, 200, 100);
    d.dlg->ShowModal();
    EXPECT_EQ(rec.Dialogs[1].Bounds.Left, 0);
    EXPECT_EQ(rec.Dialogs[1].Bounds.Top, 0);
}

TEST_F(Forms, CloseOutsideAModalShowingAsksOnClose) {
    TForm f(nullptr);
    f.SetClientWidth(300);
    f.SetClientHeight(200);
    // Client size plus the frame: 300 + 16 and 200 + 39.
    EXPECT_EQ(f.Width(), 316);
    EXPECT_EQ(f.Height(), 239);
    f.Show();
    TCloseAction next = caNone;
    // OnClose hands back whatever next holds: caNone keeps the form shown, caHide hides it.
    f.OnClose = [&](rtl::TObject*, TCloseAction& a) { a = next; };
    f.Close();
    EXPECT_TRUE(f.Visible());
    next = caHide;
    f.Close();
    EXPECT_FALSE(f.Visible());
    f.Show();
    // ShowModal raises EInvalidOperation for a form that is already visible.
    EXPECT_THROW(f.ShowModal(), EInvalidOperation);
}

TEST_F(Forms, AMessagePostedToTheMainFormArrivesThroughTheLoop) {
    TForm main(nullptr);
    Application().SetMainForm(&main);
    std::vector<std::pair<WPARAM, LPARAM>> got;
    main.SetMessageHandler(WM_USER + 144, [&](TMessage& m) {
        got.push_back({m.WParam, m.LParam});
    });
    TWinControl sender(nullptr);
    // The pointer to sender travels in LPARAM and is cast back in the handler. Posting only queues
    // the message, so nothing arrives until ProcessMessages runs the loop.
    PostMessage(Application().MainForm()->Handle(), WM_USER + 144, 2040,
                reinterpret_cast<LPARAM>(&sender));
    EXPECT_TRUE(got.empty());
    Application().ProcessMessages();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 2040);
    EXPECT_EQ(reinterpret_cast<TWinControl*>(got[0].second), &sender);
    TWindowInfo info;
    ASSERT_TRUE(GetWindowInfo(main.Handle(), info));
    EXPECT_EQ(info.ClassName, u"TForm");
    // The handle exists before Show, but the window is not visible yet.
    EXPECT_FALSE(info.Visible);
    main.Show();
    ASSERT_TRUE(GetWindowInfo(main.Handle(), info));
    EXPECT_TRUE(info.Visible);
}

TEST_F(Forms, ACustomPresenterSeesTheModalForm) {
    // The presenter runs while the form is modal and visible; the ModalResult it leaves is what
    // ShowModal returns.
    auto old = SetDialogPresenter([](TForm& f) {
        EXPECT_TRUE(f.Modal());
        EXPECT_TRUE(f.Visible());
        f.SetModalResult(mrRetry);
    });
    TForm f(nullptr);
    EXPECT_EQ(f.ShowModal(), mrRetry);
    SetDialogPresenter(old);
    // Back on the default presenter, a plain form has no default button, so it is closed, which
    // gives Cancel. This second ShowModal being accepted shows the first one left the form hidden.
    EXPECT_EQ(f.ShowModal(), mrCancel); // no default button: closed
}

} // namespace
} // namespace ui

// The owner-centred message dialog: its paths (messages off, no form, buttons, help, time-out,
// markers), the marker file names, the check box's geometry, and the help-topic lookup.
#include "messages/dont_remind_me_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Wdef_host_variables.h"
#include "messages/dont_remind_me_dlg_testing.h"
#include "messages/help_file_includes.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace {

using dont_remind_me_dlg::FormCentredMessageDlg;
using dont_remind_me_dlg_testing::DialogFixture;
namespace fs = std::filesystem;

// Help is in the set so that the Help button exists and gets wired to the help routine.
const ui::TMsgDlgButtons kYesNoHelp{ui::mbYes, ui::mbNo, ui::mbHelp};

// Adds to DialogFixture's form and folder a caller of the full overload and helpers that name and
// write marker files.
struct Dialog : DialogFixture {
    // The full overload with the usual arguments.
    int32_t Ask(const rtl::String& msg, ui::TMsgDlgButtons buttons, ui::TMsgDlgBtn def,
                int32_t timeout = 0, bool dontShow = false, ui::TForm* owner = nullptr) {
        // The owner defaults to the fixture's form, and the empty caption keeps the dialog type's
        // own caption.
        return FormCentredMessageDlg(owner ? owner : &form, timedOut, u"", msg, ui::mtConfirmation,
                                     buttons, 55, Wdef::Global_HelpProc, def, timeout, dontShow);
    }
    // The marker name a message gives: its first 50 characters less those a file name cannot
    // hold, then the marker extension.
    fs::path Marker(const std::string& cleanedName) const {
        // The name is not cleaned here, so callers pass it already in its cleaned form.
        return fs::path(folder) / (cleanedName + ".QXDontTellMeAgain");
    }
    void WriteMarker(const std::string& cleanedName) const {
        // Only the file's existence is checked when a dialog is suppressed, so its contents do not
        // matter.
        std::ofstream(Marker(cleanedName)) << "2026/01/01\n";
    }
    bool timedOut = true; // stale: every path but a time-out must clear it
};

TEST_F(Dialog, PathsGiveTheirResultsAndClearTheTimeOutFlag) {
    struct Case {
        const char* what;
        bool messagesOff;
        bool noForm;
        const char16_t* press;
        int32_t result;
        size_t shown;
    };
    // With messages off the result is 0 and nothing is shown. Without a form the plain dialog
    // answers and has no owner. Pressing Help is expected to end with mrCancel.
    const Case cases[] = {
        {"messages off", true, false, u"No", 0, 0},
        {"no form", false, true, u"No", ui::mrNo, 1},
        {"yes", false, false, u"Yes", ui::mrYes, 1},
        {"no", false, false, u"No", ui::mrNo, 1},
        {"help has no result", false, false, u"Help", ui::mrCancel, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::TRecordingPresenter rec({c.press});
        Wdef::Global_run_without_error_messages = c.messagesOff;
        // The flag is made stale again in every round, so each path must clear it by itself.
        timedOut = true;
        const int32_t r =
            FormCentredMessageDlg(c.noForm ? nullptr : &form, timedOut, u"", u"Go on?",
                                  ui::mtConfirmation, kYesNoHelp, 55, {}, ui::mbYes, 0, false);
        EXPECT_EQ(r, c.result);
        EXPECT_FALSE(timedOut);
        ASSERT_EQ(rec.Dialogs.size(), c.shown);
        if (c.shown) {
            EXPECT_EQ(rec.Dialogs[0].Owner, c.noForm ? nullptr : &form);
        }
    }
}

TEST_F(Dialog, EachButtonAnswersItsModalResult) {
    const ui::TMsgDlgBtn buttons[] = {ui::mbYes,     ui::mbNo,       ui::mbOK,     ui::mbCancel,
                                      ui::mbAbort,   ui::mbRetry,    ui::mbIgnore, ui::mbAll,
                                      ui::mbNoToAll, ui::mbYesToAll, ui::mbClose};
    // All, NoToAll and YesToAll give 8, 9 and 10 here, whereas a suppressed dialog maps them to 6,
    // 7 and 6.
    const int32_t results[] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 11};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(i);
        ui::TRecordingPresenter rec({ui::ButtonName(buttons[i])});
        ui::TMsgDlgButtons set{buttons[i], ui::mbHelp};
        EXPECT_EQ(Ask(u"Which?", set, buttons[i]), results[i]);
        ASSERT_EQ(rec.Dialogs.size(), 1u);
        EXPECT_EQ(rec.Dialogs[0].DefaultButton, ui::ButtonName(buttons[i]));
        EXPECT_EQ(rec.Dialogs[0].HelpContext, 55);
    }
}

TEST_F(Dialog, HelpRunsTheHelpRoutineAndTheDialogStaysOpen) {
    int32_t helped = 0, contextSeen = -1;
    Wdef::Global_MessageHelpCtx = 0;
    ui::TNotifyEvent onHelp = [&](rtl::TObject*) {
        ++helped;
        contextSeen = Wdef::Global_MessageHelpCtx;
    };
    bool stayedOpen = false;
    // The presenter clicks Help and checks that the dialog is still visible with no modal result
    // before it closes the dialog with No.
    ui::TDialogPresenter old = ui::SetDialogPresenter([&](ui::TForm& f) {
        f.FindButton(u"Help")->Click();
        stayedOpen = f.ModalResult() == ui::mrNone && f.Visible();
        f.FindButton(u"No")->Click();
    });
    const int32_t r =
        FormCentredMessageDlg(&form, timedOut, u"Caption", u"Help?", ui::mtConfirmation, kYesNoHelp,
                              4321, onHelp, ui::mbYes, 0, false);
    // The earlier presenter is restored before the checks so that the following tests use it.
    ui::SetDialogPresenter(old);
    EXPECT_EQ(r, ui::mrNo);
    EXPECT_EQ(helped, 1);
    // The handler sees 4321 because the help context is stored before the dialog is shown.
    EXPECT_EQ(contextSeen, 4321);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(Dialog, TimeOutClosesAfterItsSecondsAndATickedBoxStillWritesTheMarker) {
    // No button is pressed and the box is ticked, so only the five-second time-out can end the
    // dialog.
    ui::TRecordingPresenter rec({u"", true, 10});
    const int32_t r = Ask(u"Closing soon", kYesNoHelp, ui::mbYes, 5, true);
    // The time-out closes the dialog with Close, which a modal dialog answers as Cancel.
    EXPECT_EQ(r, ui::mrCancel);
    EXPECT_TRUE(timedOut);
    ASSERT_EQ(rec.Dialogs.size(), 1u);
    EXPECT_EQ(rec.Dialogs[0].SecondsWaited, 5); // still open after 4 ticks, closed by the 5th
    EXPECT_TRUE(fs::exists(Marker("Closing soon")));
    // No timer is left running: the stopped timer is freed along with the wrapper once the dialog
    // has returned.
    EXPECT_EQ(ui::Application().TimerCount(), 0u);
    // The next dialog of that text is suppressed and answers its default.
    ui::TRecordingPresenter again({u"No"});
    // The presenter would press No, but the dialog is suppressed, so the default Yes answers and
    // TimedOut stays false.
    EXPECT_EQ(Ask(u"Closing soon", kYesNoHelp, ui::mbYes, 5, true), ui::mrYes);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(again.Dialogs.empty());
}

TEST_F(Dialog, AMarkerSuppressesTheDialogAndTheDefaultButtonAnswers) {
    const struct {
        ui::TMsgDlgBtn def;
        int32_t result;
    } cases[] = {{ui::mbYes, 6},     {ui::mbAll, 6},    {ui::mbYesToAll, 6}, {ui::mbNo, 7},
                 {ui::mbNoToAll, 7}, {ui::mbOK, 1},     {ui::mbCancel, 2},   {ui::mbAbort, 3},
                 {ui::mbRetry, 4},   {ui::mbIgnore, 5}, {ui::mbClose, 11},   {ui::mbHelp, 2}};
    // One marker serves every row because its name depends only on the message text, which needs
    // no cleaning here.
    WriteMarker("Known already");
    for (const auto& c : cases) {
        SCOPED_TRACE(rtl::StringToUtf8(ui::ButtonName(c.def)));
        ui::TRecordingPresenter rec({u"No"});
        timedOut = true;
        EXPECT_EQ(Ask(u"Known already", {c.def, ui::mbNo, ui::mbHelp}, c.def, 0, true), c.result);
        EXPECT_FALSE(timedOut);
        EXPECT_TRUE(rec.Dialogs.empty());
    }
    // Without the box the marker is not consulted.
    ui::TRecordingPresenter rec({u"No"});
    // With WithDontShow false the marker is never consulted, so the dialog shows and the pressed
    // No answers.
    EXPECT_EQ(Ask(u"Known already", kYesNoHelp, ui::mbYes), ui::mrNo);
    EXPECT_EQ(rec.Dialogs.size(), 1u);
}

TEST_F(Dialog, AnEmptyOrMissingFolderShowsTheDialogAndWritesNothing) {
    // An empty folder gives an empty marker name, and a missing folder stops the write before
    // anything is created.
    const rtl::String folders[] = {u"", rtl::Utf8ToString(folder + "/missing")};
    for (const rtl::String& f : folders) {
        SCOPED_TRACE(rtl::StringToUtf8(f));
        Wdef::Global_user_ReadWrite_folder = f;
        // Each message is asked twice with the box ticked, so the second dialog proves the first
        // one saved nothing.
        for (int i = 0; i < 2; ++i) {
            ui::TRecordingPresenter rec({u"No", true});
            EXPECT_EQ(Ask(u"Always asked", kYesNoHelp, ui::mbYes, 0, true), ui::mrNo);
            ASSERT_EQ(rec.Dialogs.size(), 1u);
            EXPECT_TRUE(rec.Dialogs[0].HasCheckBox);
        }
    }
    // The missing subfolder was not created either.
    EXPECT_TRUE(fs::is_empty(folder));
}

// The cases show that colons, question marks, slashes, backslashes and carriage returns are
// dropped while dots stay. In the last case the message is cut to 50 characters first, ending in
// the slash, and then the slash is removed, which leaves 49 characters.
TEST_F(Dialog, MarkerNamesArePlainFilesInTheFolder) {
    const struct {
        const char16_t* msg;
        const char* file;
    } cases[] = {
        {u"Drive C: full? Retry", "Drive C full Retry"},
        {u"use and/or here", "use andor here"},
        {u"../../escape", "....escape"},
        {u"a\\b", "ab"},
        {u"first line\rsecond line", "first linesecond line"},
        // only the first 50 characters count
        {u"0123456789012345678901234567890123456789012345678/9 tail",
         "0123456789012345678901234567890123456789012345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The first dialog presses Yes with the box ticked to write the marker, and the second
        // must then be suppressed and answer Yes.
        ui::TRecordingPresenter rec({u"Yes", true});
        Ask(c.msg, kYesNoHelp, ui::mbYes, 0, true);
        EXPECT_TRUE(fs::is_regular_file(Marker(c.file)));
        ui::TRecordingPresenter again({u"No"});
        EXPECT_EQ(Ask(c.msg, kYesNoHelp, ui::mbYes, 0, true), ui::mrYes);
        EXPECT_TRUE(again.Dialogs.empty());
    }
    // No path fragment of a message may turn into a subfolder.
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_TRUE(e.is_regular_file()) << e.path();
    // Without its slashes "../../escape" cannot reach the folder's parent.
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "escape.QXDontTellMeAgain"));
}

// A directory placed at the marker's path makes the write fail after the dialog has already been
// shown.
TEST_F(Dialog, AFailedMarkerWriteRaisesToTheCaller) {
    fs::create_directory(Marker("Blocked"));
    ui::TRecordingPresenter rec({u"Yes", true});
    EXPECT_THROW(Ask(u"Blocked", kYesNoHelp, ui::mbYes, 0, true), rtl::Exception);
    EXPECT_EQ(rec.Dialogs.size(), 1u);
    // The dialog leaves its owner before the marker is written, so the exception finds the form
    // empty.
    EXPECT_EQ(form.ComponentCount(), 0); // the dialog has left its owner
}

TEST_F(Dialog, AMarkerWriteThatFailsAtAnyStepLeavesNoFile) {
    // A fault is injected in turn at the write, the close and the rename, and after each the
    // folder must hold neither a marker nor a partial file.
    for (int32_t step = 1; step <= 3; ++step) { // write, close, rename
        SCOPED_TRACE(step);
        ui::TRecordingPresenter rec({u"Yes", true});
        rtl::TIoFaults failing;
        failing.fail_step = step;
        rtl::TIoFaultScope scope(failing);
        EXPECT_THROW(Ask(u"Cut short", kYesNoHelp, ui::mbYes, 0, true), rtl::Exception);
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

TEST_F(Dialog, OverloadsChooseCaptionAndDefaultButton) {
    ui::TRecordingPresenter rec;
    using dont_remind_me_dlg::FormCentredMessageDlg;
    // When the default is given as No and the caption is empty, the caption of the warning type is
    // used.
    FormCentredMessageDlg(&form, timedOut, u"m", ui::mtWarning, {ui::mbYes, ui::mbNo}, 0, {},
                          ui::mbNo, 0, false);
    // OK wins over Yes when both are offered.
    FormCentredMessageDlg(&form, timedOut, u"Mine", u"m", ui::mtWarning, {ui::mbYes, ui::mbOK}, 0,
                          {}, 0, false);
    // Yes is chosen when OK is absent.
    FormCentredMessageDlg(&form, timedOut, u"m", ui::mtWarning, {ui::mbYes, ui::mbNo}, 0, {}, 0,
                          false);
    // Retry is chosen when there is neither OK nor Yes.
    FormCentredMessageDlg(&form, timedOut, u"m", ui::mtWarning, {ui::mbAbort, ui::mbRetry}, 0, {},
                          0, false);
    ASSERT_EQ(rec.Dialogs.size(), 4u);
    EXPECT_EQ(rec.Dialogs[0].Caption, u"Warning");
    EXPECT_EQ(rec.Dialogs[0].DefaultButton, u"No");
    EXPECT_EQ(rec.Dialogs[1].Caption, u"Mine");
    EXPECT_EQ(rec.Dialogs[1].DefaultButton, u"OK");
    EXPECT_EQ(rec.Dialogs[2].DefaultButton, u"Yes");
    EXPECT_EQ(rec.Dialogs[3].DefaultButton, u"Retry");
}

TEST_F(Dialog, TheBoxSitsLevelWithTheButtonsWhichMoveRight) {
    // The empty set exercises the case with no button, where the box is placed against the client
    // area's bottom edge.
    const ui::TMsgDlgButtons sets[] = {kYesNoHelp, {}};
    for (const ui::TMsgDlgButtons& set : sets) {
        // The same dialog without the box, as the platform lays it out.
        auto plain = ui::CreateMessageDialog(u"Layout", ui::mtConfirmation, set, ui::mbYes);
        ui::TRecordingPresenter rec;
        Ask(u"Layout", set, ui::mbYes, 0, true);
        ASSERT_EQ(rec.Dialogs.size(), 1u);
        const ui::TDialogRecord& d = rec.Dialogs[0];
        ASSERT_TRUE(d.HasCheckBox);
        EXPECT_EQ(d.CheckBoxCaption, GeneralRuntime2Const::_QXNeverShowThisAgain());
        EXPECT_EQ(d.CheckBoxRect.Left, 8);
        EXPECT_EQ(d.CheckBoxRect.Width(), 150);
        // The dialog is widened to at least twice the box's width of 150.
        EXPECT_GE(d.Bounds.Width(), 300);
        int32_t clientWidth = plain->ClientWidth();
        int32_t i = 0;
        for (int32_t c = 0; c < plain->ComponentCount(); ++c) {
            auto* b = dynamic_cast<ui::TButton*>(plain->Components(c));
            if (!b)
                continue;
            // The offset of 166 is the box width 150 plus the gap of 16.
            EXPECT_EQ(d.ButtonRects[i].Left, b->Left() + 166);
            EXPECT_EQ(d.ButtonRects[i].Top, b->Top());
            // The client width grows to reach each moved button's right edge plus 16.
            clientWidth = std::max(clientWidth, d.ButtonRects[i].Right + 16);
            ++i;
        }
        // The floor is the 300-wide form less its frame, so the result is the larger of that and
        // the button-driven width.
        EXPECT_EQ(d.ClientWidth, std::max(clientWidth, 300 - ui::TForm::kFrameWidth));
        // The box's bottom lines up with the last button's bottom, or sits 16 above the client
        // bottom when there are no buttons.
        if (d.ButtonRects.empty())
            EXPECT_EQ(d.CheckBoxRect.Bottom, plain->ClientHeight() - 16);
        else
            EXPECT_EQ(d.CheckBoxRect.Bottom, d.ButtonRects.back().Bottom);
    }
}

TEST_F(Dialog, TheDialogIsCentredOnItsOwner) {
    form.SetBounds(200, 100, 900, 700);
    ui::TRecordingPresenter rec;
    Ask(u"Centred", kYesNoHelp, ui::mbYes);
    ASSERT_EQ(rec.Dialogs.size(), 1u);
    const gfx::TRect& b = rec.Dialogs[0].Bounds;
    // For example, a dialog 400 wide gets left 200 + (900 - 400) / 2 = 450.
    EXPECT_EQ(b.Left, 200 + (900 - b.Width()) / 2);
    EXPECT_EQ(b.Top, 100 + (700 - b.Height()) / 2);
    // The dialog has left the form's components after it was shown.
    EXPECT_EQ(form.ComponentCount(), 0);
}

// ---- help topics ----

struct HelpTopics : DialogFixture {
    // Writes the text as a topics file in the fixture folder and returns its path.
    rtl::String Include(const std::string& text) {
        const std::string name = folder + "/topics.h";
        std::ofstream(name) << text;
        return rtl::Utf8ToString(name);
    }
};

TEST_F(HelpTopics, NumbersFindTheirTopicNames) {
    // The lines cover leading spaces, a trailing non-digit, a missing "=", a number beyond Int32,
    // a repeated number, a tab and a name containing a space.
    const rtl::String file = Include("// topics\n"
                                     "  Topic_one = 42\n"
                                     "Topic_two=42x\n"
                                     "No_equals 7\n"
                                     "Huge = 99999999999\n"
                                     "Second_match = 42\n"
                                     "Tabbed\t= 8 comment\n"
                                     "Spaced name = 9\n");
    const struct {
        int32_t number;
        const char16_t* name;
    } cases[] = {
        {42, u"Topic_one"}, // the first match wins
        {7, u""},           // no "="
        {8, u"Tabbed"},     {9, u"Spaced"},
        {1215752191, u""}, // a digit run beyond Int32 matches nothing
        {5, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(help_file_includes::NameFromNumber(c.number, file), c.name) << c.number;
    // On its own, the line without spaces is expected to match 42 and to give its whole text as
    // the name.
    EXPECT_EQ(help_file_includes::NameFromNumber(42, Include("Topic_two=42x\n")), u"Topic_two=42x");
}

TEST_F(HelpTopics, AMissingFileRaises) {
    // A file that cannot be opened raises EFOpenError rather than giving an empty name.
    EXPECT_THROW(help_file_includes::NameFromNumber(1, rtl::Utf8ToString(folder + "/none.h")),
                 rtl::EFOpenError);
}

} // namespace

/*
 * Shows the tool's warning, error and confirmation dialogs, each described by one row of settings
 * and turned into a message box by one shared routine. Each public function builds its message
 * from the _QX text functions and its arguments, then hands a row to ShowToolDialog: its TRowId
 * entry in kRows, a fixed row, or one built per call. ShowToolDialog picks the caption and help
 * context, shows the dialog through the dont-remind-me helper once it is not busy, and maps the
 * modal result to a return value by the row's answer rule. The enum order and the kRows order must
 * match entry for entry; the static_assert checks only the count. One flag makes a notice appear
 * only once between Initialize calls.
 */
#include "toolservices/qvex_error_dlgs_2.h"

#include <iterator>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/WinGenOk_state.h"
#include "foundation/my_types_tools.h"
#include "messages/dont_remind_me_dlg.h"
#include "rtl/format.h"
#include "rtl/units.h"

namespace qvex_error_dlgs_2 {

using namespace GeneralRuntime1Const;
using namespace GeneralRuntime2Const;
using namespace ui;

// Set after the key-words-plot notice has been shown; while it is set,
// KeyWordsPlotIsOneTextFileOnly returns true without showing the notice again. Initialize clears
// it.
bool KeyWordsPlotIsOneTextFileOnly_Shown = false;
// Cleared by Initialize together with the flag above.
bool SourceTextIsOneTextFileOnly_Shown = false;

namespace {

// Gates Initialize, so the flags are reset only when Enter succeeds. Finalize calls Leave.
rtl::LoadCounter load_counter;

// Formats with the user's default format settings, so the float counts and percentages passed
// below follow the user's number formatting.
rtl::String Fmt(const rtl::String& format, rtl::TVarRecs args) {
    return rtl::Format(format, args, WinGenOk::UserDefaultFormatSettings());
}

// Builds the caption at call time from the current tool, so it names whichever tool is active when
// CannotChooseSameColours runs. The row stores a pointer to this function, not a fixed string.
rtl::String ColoursCaption() {
    return Fmt(_QXColoursForX(), {my_types::Tool_Name(my_types_mini::current_tool_var)});
}

// Adds the asterisk hint on a new line only when the search text has no '*' yet. For example,
// "cat" gets the hint and "cat*" does not.
rtl::String TryAsterisk(const rtl::String& SearchText) {
    rtl::String s = Fmt(_QXSearchFailedToFindS(), {SearchText});
    if (SearchText.find(u'*') == rtl::String::npos)
        s += u'\r' + _QXTryAnAsterisk();
    return s;
}

// Index of each dialog's row in kRows. The enumerators must stay in the same order as the rows:
// each function reads kRows[r_...] directly, so a shift would show another dialog's settings
// without any build error.
enum TRowId : size_t {
    r_WarnAboutAndASKOK,
    r_WarnAboutAndRecommend,
    r_CannotWriteToXFolder,
    r_UnsafeToConvertInPlace,
    r_PDF_RTF_ConversionNotReliable,
    r_FailedToImport,
    r_NotApplicableExplanation,
    r_PleaseCheckSettings,
    r_PleaseLoadTags,
    r_PleaseMakeAChoiceForXAction,
    r_TreatTagsAsPrefixInQ,
    r_VideoLANPlayerVersionError,
    r_YouChoseXbutLowestPossibleIsYQuitQ,
    r_PhraseFramesLookLikeJoined,
    r_AnyWordsNotPresentInXPercentOfTextFilesIgnored,
    r_MoreUptodateVersionAvailableDownloadNowQ,
    r_ProblemReport,
    r_KeyWordsFoundLessThanNPercentMatches,
    r_WordListsMightNeedResortingQuitQ,
    r_OKToZapNow,
    r_OKToZapRemainderNow,
    r_ComputeColumnTotalsQ,
    r_IsThisTheTalkLanguageQ,
    r_YouMayNeedAdministratorRights,
    r_YouMayNeedToAddLanguages,
    r_NFilesDeleted,
    r_NItemsMatched,
    r_NFilesCopiedOrMoved,
    r_AllCopiedOrMoved,
    r_CannotEncryptOriginals,
    r_CannotChooseSameColours,
    r_CannotEncryptWithoutEncryptStr,
    r_CannotReplaceLineFeedsWithoutDefinedParaStr,
    r_ChooseACharacterNumber,
    r_ClearTheSearch,
    r_FileIsInUnicodeShowInUnicode,
    r_FileNamesMismatchCorrectQ,
    r_NTextFilesConverted,
    r_ConvertToTXTRegardlessOfExtension,
    r_MoreLikelyToBeXThanY,
    r_FormNotFilled,
    r_DoQuickTextFormatCheck,
    r_EscapePressedWantToQuit,
    r_FinishThisProcessFirst,
    r_FinishThisFolderFirst,
    r_NoMWUsFound,
    r_SearchFailedToFindTryAsterisk,
    r_SearchFailedToFindX,
    r_SearchFoundX,
    r_SearchFailedToFindAnyMoreX,
    r_ControlPlotmarksInfoUsing,
    r_CopyResultsToExcelToo,
    r_OKToUseTempDirAsTempDrive,
    r_CantChooseZScoreForKWDBase,
    r_AllConversionsAreLandRBounded,
    r_AlterRegistry,
    r_FailedToAlterRegistry,
    r_RegistryAltered,
    r_RegistryCleared,
    r_CopyCurrentLineOfData,
    r_NotEnoughX,
    r_NoXFoundInY,
    r_NoCollocates,
    r_NoKWDBEntries,
    r_NoKWDBRelatedClustersFound,
    r_NotEnoughAssociatesFor,
    r_NoWordListWordsFoundIn,
    r_KeyWordsNotFullLemmaProcessing,
};

// One row per dialog, in the order of TRowId: caption, type, buttons, default by rule or the
// default button, help context, time-out, never-show box, busy wait, answer.
// clang-format off
constexpr TToolDialogRow kRows[] = {
    // WarnAboutAndASKOK
    {nullptr, mtConfirmation, {mbOK, mbCancel, mbHelp}, false, mbOK, kHelpFromCaller, 20, true, 5, ar_modal},
    // WarnAboutAndRecommend
    {nullptr, mtWarning, {mbOK, mbHelp}, false, mbOK, kHelpFromCaller, 10, true, 5, ar_none},
    // CannotWriteToXFolder
    {nullptr, mtError, {mbCancel}, true, mbOK, 0, 0, false, 0, ar_modal},
    // UnsafeToConvertInPlace
    {nullptr, mtWarning, {mbOK, mbHelp}, true, mbOK, 4850, 0, false, 0, ar_ok},
    // PDF_RTF_ConversionNotReliable
    {nullptr, mtWarning, {mbOK, mbHelp}, true, mbOK, 4850, 0, false, 0, ar_ok},
    // FailedToImport
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 2860, 0, false, 0, ar_ok},
    // NotApplicableExplanation
    {&_QXNonApplicable, mtInformation, {mbOK, mbHelp}, false, mbOK, 4563, 10, true, 5, ar_ok},
    // PleaseCheckSettings
    {nullptr, mtError, {mbOK}, true, mbOK, 0, 0, false, 0, ar_ok},
    // PleaseLoadTags
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 2120, 0, false, 0, ar_ok},
    // PleaseMakeAChoiceForXAction
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 2120, 0, false, 0, ar_ok},
    // TreatTagsAsPrefixInQ
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, true, mbOK, 6090, 0, false, 0, ar_yes},
    // VideoLANPlayerVersionError
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 5040, 0, false, 0, ar_ok},
    // YouChoseXbutLowestPossibleIsYQuitQ
    {nullptr, mtWarning, {mbOK, mbCancel, mbHelp}, false, mbCancel, kHelpFromCaller, 0, false, 0, ar_modal},
    // PhraseFramesLookLikeJoined
    {&_QXPhraseFrames, mtInformation, {mbOK, mbHelp}, false, mbOK, 2915, 10, true, 5, ar_ok},
    // AnyWordsNotPresentInXPercentOfTextFilesIgnored
    {&_QXKeywords, mtInformation, {mbOK, mbHelp}, false, mbOK, 2430, 10, true, 5, ar_ok},
    // MoreUptodateVersionAvailableDownloadNowQ
    {&_QXDownload, mtConfirmation, {mbYes, mbNo, mbHelp}, false, mbYes, 4360, 10, true, 5, ar_yes_in_time},
    // ProblemReport
    {&_QXError, mtError, {mbOK}, false, mbYes, kHelpFromCaller, 0, false, 0, ar_modal},
    // KeyWordsFoundLessThanNPercentMatches
    {nullptr, mtWarning, {mbOK, mbHelp}, true, mbOK, 5480, 0, false, 0, ar_ok},
    // WordListsMightNeedResortingQuitQ
    {nullptr, mtWarning, {mbYes, mbNo, mbHelp}, false, mbYes, 2320, 0, false, 0, ar_yes},
    // OKToZapNow
    {nullptr, mtConfirmation, {mbYes, mbNo}, false, mbYes, 1490, 0, false, 0, ar_yes},
    // OKToZapRemainderNow
    {nullptr, mtConfirmation, {mbYes, mbNo}, false, mbYes, 1490, 0, false, 0, ar_yes},
    // ComputeColumnTotalsQ
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, true, mbOK, 4750, 0, false, 0, ar_yes},
    // IsThisTheTalkLanguageQ
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, true, mbOK, 4859, 0, false, 0, ar_yes},
    // YouMayNeedAdministratorRights
    {nullptr, mtWarning, {mbOK, mbHelp}, true, mbOK, 5570, 0, false, 0, ar_ok},
    // YouMayNeedToAddLanguages
    {&_QXLanguage, mtInformation, {mbOK, mbCancel, mbHelp}, false, mbOK, 1230, 20, true, 10, ar_ok},
    // NFilesDeleted
    {nullptr, mtInformation, {mbOK}, true, mbOK, 5720, 0, false, 0, ar_ok},
    // NItemsMatched
    {nullptr, mtInformation, {mbOK}, true, mbOK, 1330, 0, false, 0, ar_ok},
    // NFilesCopiedOrMoved
    {nullptr, mtInformation, {mbOK}, true, mbOK, kHelpFromCaller, 0, false, 0, ar_ok},
    // AllCopiedOrMoved
    {nullptr, mtInformation, {mbOK}, true, mbOK, kHelpFromCaller, 0, false, 0, ar_ok},
    // CannotEncryptOriginals
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 4850, 0, false, 0, ar_ok},
    // CannotChooseSameColours
    {&ColoursCaption, mtError, {mbOK, mbHelp}, true, mbOK, kHelpFromCaller, 0, false, 0, ar_ok},
    // CannotEncryptWithoutEncryptStr
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 4850, 0, false, 0, ar_ok},
    // CannotReplaceLineFeedsWithoutDefinedParaStr
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 4850, 0, false, 0, ar_ok},
    // ChooseACharacterNumber
    {nullptr, mtError, {mbOK}, true, mbOK, 0, 0, false, 0, ar_modal},
    // ClearTheSearch
    {nullptr, mtConfirmation, {mbYes, mbNo}, true, mbOK, 0, 0, false, 0, ar_yes},
    // FileIsInUnicodeShowInUnicode
    {nullptr, mtConfirmation, {mbYes, mbNo}, true, mbOK, 0, 0, false, 0, ar_yes},
    // FileNamesMismatchCorrectQ
    {nullptr, mtWarning, {mbOK, mbIgnore, mbHelp}, true, mbOK, 5920, 0, false, 0, ar_ok},
    // NTextFilesConverted
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 4990, 0, false, 0, ar_true},
    // ConvertToTXTRegardlessOfExtension
    {nullptr, mtInformation, {mbYes, mbNo, mbHelp}, false, mbYes, 4850, 0, false, 0, ar_yes},
    // MoreLikelyToBeXThanY
    {nullptr, mtConfirmation, {mbYes, mbNo, mbNoToAll, mbYesToAll, mbHelp}, false, mbYes, 2550, 0, false, 0, ar_modal},
    // FormNotFilled
    {nullptr, mtWarning, {mbOK}, true, mbOK, 0, 0, false, 0, ar_none},
    // DoQuickTextFormatCheck
    {nullptr, mtConfirmation, {mbYes, mbNo}, false, mbNo, 1242, 15, false, 0, ar_yes},
    // EscapePressedWantToQuit
    {nullptr, mtConfirmation, {mbYes, mbNo}, false, mbYes, 0, 0, false, 0, ar_yes},
    // FinishThisProcessFirst
    {nullptr, mtConfirmation, {mbYes, mbNo}, false, mbYes, 0, 0, false, 0, ar_yes},
    // FinishThisFolderFirst
    {nullptr, mtConfirmation, {mbYes, mbNo}, false, mbYes, 0, 0, false, 0, ar_yes},
    // NoMWUsFound
    {nullptr, mtError, {mbOK}, true, mbOK, 5260, 0, false, 0, ar_ok},
    // SearchFailedToFindTryAsterisk
    {nullptr, mtConfirmation, {mbOK, mbHelp}, true, mbOK, 1440, 0, false, 0, ar_ok},
    // SearchFailedToFindX
    {nullptr, mtConfirmation, {mbOK, mbHelp}, true, mbOK, 1440, 0, false, 0, ar_ok},
    // SearchFoundX
    {nullptr, mtConfirmation, {mbOK, mbHelp}, true, mbOK, 1440, 0, false, 0, ar_ok},
    // SearchFailedToFindAnyMoreX
    {nullptr, mtConfirmation, {mbOK, mbCancel, mbHelp}, true, mbOK, 1440, 0, false, 0, ar_modal},
    // ControlPlotmarksInfoUsing
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, false, mbYes, 5870, 0, false, 0, ar_yes},
    // CopyResultsToExcelToo
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, false, mbYes, kHelpFromCaller, 0, false, 0, ar_yes},
    // OKToUseTempDirAsTempDrive
    {nullptr, mtConfirmation, {mbOK, mbCancel, mbHelp}, false, mbOK, 2730, 0, false, 0, ar_ok},
    // CantChooseZScoreForKWDBase
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 2270, 0, false, 0, ar_true},
    // AllConversionsAreLandRBounded
    {nullptr, mtConfirmation, {mbOK, mbCancel, mbHelp}, false, mbOK, 2560, 0, false, 0, ar_modal},
    // AlterRegistry
    {nullptr, mtConfirmation, {mbYes, mbNo, mbCancel, mbHelp}, false, mbYes, 4770, 0, false, 0, ar_modal},
    // FailedToAlterRegistry
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 4770, 0, false, 0, ar_ok},
    // RegistryAltered
    {nullptr, mtConfirmation, {mbOK, mbHelp}, true, mbOK, 4770, 0, false, 0, ar_ok},
    // RegistryCleared
    {nullptr, mtConfirmation, {mbOK, mbHelp}, true, mbOK, 4770, 0, false, 0, ar_ok},
    // CopyCurrentLineOfData
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, true, mbOK, 1300, 0, false, 0, ar_yes},
    // NotEnoughX
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, kHelpFromCaller, 0, false, 0, ar_true},
    // NoXFoundInY
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, kHelpFromCaller, 0, false, 0, ar_true},
    // NoCollocates
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 1990, 0, false, 0, ar_true},
    // NoKWDBEntries
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 2270, 0, false, 0, ar_true},
    // NoKWDBRelatedClustersFound
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 5300, 0, false, 0, ar_true},
    // NotEnoughAssociatesFor
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 2270, 0, false, 0, ar_true},
    // NoWordListWordsFoundIn
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 2860, 0, false, 0, ar_true},
    // KeyWordsNotFullLemmaProcessing
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 2436, 0, false, 0, ar_ok},
};
// clang-format on
static_assert(std::size(kRows) == 68);

// The rows of the composite dialogs whose settings are fixed.
// clang-format off
constexpr TToolDialogRow kReportedAFactOK{nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, kHelpFromCaller, 0, false, 0, ar_ok};
// Shared by the bool overload of DoYouWantToDoX and by OKToDoX. Yes is the default button, and the
// result is true only for Yes.
constexpr TToolDialogRow kDoYouWantToDoXYes{nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, false, mbYes, kHelpFromCaller, 0, false, 0, ar_yes};
constexpr TToolDialogRow kNotAValidQXFile{nullptr, mtError, {mbOK, mbHelp}, true, mbOK, kHelpFromCaller, 0, false, 0, ar_true};
// Help context 2390 is fixed. The notice is shown at most once until Initialize clears
// KeyWordsPlotIsOneTextFileOnly_Shown.
constexpr TToolDialogRow kKeyWordsPlotIsOneTextFileOnly{nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 2390, 0, false, 0, ar_ok};
// Offers Yes or No and answers true only for Yes. Both source-text rows use help context 3390.
constexpr TToolDialogRow kCancelAsSomeSourceTextsNotFound{nullptr, mtWarning, {mbYes, mbNo, mbHelp}, true, mbOK, 3390, 0, false, 0, ar_yes};
// Answer rule ar_true: the result is true whichever button closes the dialog.
constexpr TToolDialogRow kCancellingAsNoneOfTheSourceTextsFound{nullptr, mtWarning, {mbOK, mbHelp}, true, mbOK, 3390, 0, false, 0, ar_true};
// clang-format on

// A row of the caller's buttons with a fixed default Yes and the modal result as answer.
TToolDialogRow ConfirmationRow(TMsgDlgButtons Buttons) {
    // Built per call because the button set varies. The modal result is returned unchanged, so
    // callers compare it with mrYes, mrNo and the other results themselves.
    return {nullptr, mtConfirmation, Buttons, false, mbYes, kHelpFromCaller, 0, false, 0, ar_modal};
}

} // namespace

// Every dialog in this file goes through here. HelpCtx matters only for rows whose help context is
// kHelpFromCaller, and a non-null Caption overrides the row's caption.
int32_t ShowToolDialog(const TToolDialogRow& row, ui::TForm* Form, const rtl::String& msg,
                       int32_t HelpCtx, const rtl::String* Caption) {
    // Caption precedence: the explicit Caption, then the row's caption function, then an empty
    // string.
    const rtl::String caption = Caption ? *Caption : row.caption ? row.caption() : rtl::String();
    // kHelpFromCaller marks rows whose help context comes from the caller. For example,
    // ProblemReport with HelpCtx 1750 shows help 1750, while FailedToImport always shows 2860
    // whatever HelpCtx is.
    const int32_t help = row.help_context == kHelpFromCaller ? HelpCtx : row.help_context;
    // Wrapped in a lambda so that ShowWhenNotBusy controls when the dialog appears. With
    // default_by_rule set, the overload without a default button is called and row.default_button
    // is ignored; otherwise that button is passed explicitly. Both calls receive Global_TimedOut
    // and the row's time-out and never-show settings.
    auto show = [&] {
        if (row.default_by_rule)
            return dont_remind_me_dlg::FormCentredMessageDlg(
                Form, Wdef::Global_TimedOut, caption, msg, row.type, row.buttons, help,
                Wdef::Global_HelpProc, row.timeout_seconds, row.never_show);
        return dont_remind_me_dlg::FormCentredMessageDlg(
            Form, Wdef::Global_TimedOut, caption, msg, row.type, row.buttons, help,
            Wdef::Global_HelpProc, row.default_button, row.timeout_seconds, row.never_show);
    };
    // The row's busy wait is passed along with the lambda; most rows pass 0, and the never-show
    // rows pass 5 or 10.
    const int32_t modal = dont_remind_me_dlg::ShowWhenNotBusy(row.wait_seconds, show);
    // Turns the modal result into the return value. ar_ok and ar_yes give 1 or 0 depending on mrOk
    // or mrYes; ar_true always gives 1 and ar_none always 0, whatever was pressed; ar_modal
    // returns the raw modal result.
    switch (row.answer) {
    case ar_ok:
        return modal == mrOk;
    case ar_yes:
        return modal == mrYes;
    case ar_true:
        return 1;
    case ar_modal:
        return modal;
    case ar_none:
        return 0;
    // Yes counts only if Global_TimedOut is clear after the dialog, so a dialog that closed by
    // time-out does not yield true. The download offer uses this rule; its row has a 10-second
    // time-out and Yes as the default button.
    case ar_yes_in_time:
        return modal == mrYes && !Wdef::Global_TimedOut;
    }
    // Reached only for an answer value outside the enum.
    return 0;
}

// Returns the raw modal result. The row has OK, Cancel and Help, a 20-second time-out and a
// never-show box, and uses the caller's Caption and HelpCtx.
int32_t WarnAboutAndASKOK(ui::TForm* Form, const rtl::String& Caption, const rtl::String& What,
                          int32_t HelpCtx) {
    return ShowToolDialog(kRows[r_WarnAboutAndASKOK], Form,
                          _QXWarning() + u": " + Fmt(_QXCheckingXOK(), {What}), HelpCtx, &Caption);
}

// The result is discarded, since the row's answer rule is ar_none. Trim strips leading and
// trailing whitespace from the formatted text.
void WarnAboutAndRecommend(ui::TForm* Form, const rtl::String& Caption,
                           const rtl::String& Recommendation, const rtl::String& Reason,
                           int32_t HelpCtx) {
    ShowToolDialog(kRows[r_WarnAboutAndRecommend], Form,
                   rtl::Trim(Fmt(_QXRecommendXReasonY(), {Recommendation, Reason})), HelpCtx,
                   &Caption);
}

// Called without a help context, so the row's own context 0 applies. Returns the raw modal result.
int32_t CannotWriteToXFolder(ui::TForm* Form, const rtl::String& Folder) {
    return ShowToolDialog(kRows[r_CannotWriteToXFolder], Form, Fmt(_QXCannotWriteToX(), {Folder}));
}

// True only if OK closes the dialog; pressing Help does not count.
bool UnsafeToConvertInPlace(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_UnsafeToConvertInPlace], Form,
                          Fmt(_QXXIsntRecommended(), {_QXConversionInPLace()})) != 0;
}

bool PDF_RTF_ConversionNotReliable(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_PDF_RTF_ConversionNotReliable], Form,
                          _QXPDF_RTF_ConversionTricky()) != 0;
}

bool FailedToImport(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_FailedToImport], Form, _QXFailedToImport()) != 0;
}

// The caption comes from the row's _QXNonApplicable function. The 10-second time-out, the
// never-show box and the 5-second busy wait are all fixed in the row.
bool NotApplicableExplanation(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_NotApplicableExplanation], Form, _QXNonApplicableExplanation()) !=
           0;
}

bool PleaseCheckSettings(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_PleaseCheckSettings], Form, _QXPleaseCheckSettings()) != 0;
}

bool PleaseLoadTags(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_PleaseLoadTags], Form, _QXPleaseLoadTagFile()) != 0;
}

bool PleaseMakeAChoiceForXAction(ui::TForm* Form, const rtl::String& Action) {
    return ShowToolDialog(kRows[r_PleaseMakeAChoiceForXAction], Form,
                          Fmt(_QXPleaseMakeAChoiceForX(), {Action})) != 0;
}

// The inner Fmt fills the affix phrase with the prefix word. That phrase then becomes the second
// argument of the outer question, after ListName. True only for Yes.
bool TreatTagsAsPrefixInQ(ui::TForm* Form, const rtl::String& ListName) {
    return ShowToolDialog(kRows[r_TreatTagsAsPrefixInQ], Form,
                          Fmt(_QXInXListShowYQ(),
                              {ListName, Fmt(_QXTagsAsAffixToWords(), {_QXPrefix()})})) != 0;
}

bool VideoLANPlayerVersionError(ui::TForm* Form, const rtl::String& Version) {
    return ShowToolDialog(kRows[r_VideoLANPlayerVersionError], Form,
                          Fmt(_QXVideoLANPlayerVersionError(), {Version})) != 0;
}

// The three values fill the format in the order What, Chosen, Lowest. Cancel is the default
// button, and the raw modal result is returned so the caller can tell OK from Cancel.
int32_t YouChoseXbutLowestPossibleIsYQuitQ(ui::TForm* Form, const rtl::String& What, int32_t Chosen,
                                           int32_t Lowest, int32_t HelpCtx) {
    return ShowToolDialog(kRows[r_YouChoseXbutLowestPossibleIsYQuitQ], Form,
                          Fmt(_QXYouChoseXbutLowestPossibleIsYQuitQ(), {What, Chosen, Lowest}),
                          HelpCtx);
}

bool PhraseFramesLookLikeJoined(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_PhraseFramesLookLikeJoined], Form,
                          Fmt(_QXPhraseFramesCreateJoinedEntries(), {_QXPhraseFrames()})) != 0;
}

// MinTexts, TotalTexts and Percent fill the format in that order. True only for OK.
bool AnyWordsNotPresentInXPercentOfTextFilesIgnored(ui::TForm* Form, int32_t MinTexts,
                                                    int32_t TotalTexts, float Percent) {
    return ShowToolDialog(kRows[r_AnyWordsNotPresentInXPercentOfTextFilesIgnored], Form,
                          Fmt(_QXWillIgnoreEntriesNotInXYPercentOfTexts(),
                              {MinTexts, TotalTexts, Percent})) != 0;
}

// The dialog times out after 10 seconds; under the ar_yes_in_time rule, a timed-out dialog returns
// false.
bool MoreUptodateVersionAvailableDownloadNowQ(ui::TForm* Form, const rtl::String& NewVersion,
                                              const rtl::String& YourVersion) {
    return ShowToolDialog(kRows[r_MoreUptodateVersionAvailableDownloadNowQ], Form,
                          Fmt(_QXMoreupToDateVersionAvailable(), {NewVersion, YourVersion})) != 0;
}

// The row has only an OK button and takes its help context from HelpCtx. Returns the raw modal
// result.
int32_t ProblemReport(ui::TForm* Form, const rtl::String& Problem, int32_t HelpCtx) {
    return ShowToolDialog(kRows[r_ProblemReport], Form, Fmt(_QXProblemIs(), {Problem}), HelpCtx);
}

bool KeyWordsFoundLessThanNPercentMatches(ui::TForm* Form, int32_t Percent) {
    return ShowToolDialog(kRows[r_KeyWordsFoundLessThanNPercentMatches], Form,
                          Fmt(_QXKeyWordsFoundLessThanNPercentMatches(), {Percent})) != 0;
}

bool WordListsMightNeedResortingQuitQ(ui::TForm* Form, const rtl::String& List1,
                                      const rtl::String& List2) {
    return ShowToolDialog(kRows[r_WordListsMightNeedResortingQuitQ], Form,
                          Fmt(_QXWordlistFilesMightNeedResortingQuitQ(), {List1, List2})) != 0;
}

bool OKToZapNow(ui::TForm* Form, float N) {
    return ShowToolDialog(kRows[r_OKToZapNow], Form, Fmt(_QXOKToZapNmanyEntriesQuery(), {N})) != 0;
}

bool OKToZapRemainderNow(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_OKToZapRemainderNow], Form, _QXOKToZapRemainingEntriesQuery()) !=
           0;
}

bool ComputeColumnTotalsQ(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_ComputeColumnTotalsQ], Form, _QXComputeColumnTotalsQ()) != 0;
}

bool IsThisTheTalkLanguageQ(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_IsThisTheTalkLanguageQ], Form, _QXIsThisTheTalkLanguageQ()) != 0;
}

bool YouMayNeedAdministratorRights(ui::TForm* Form, const rtl::String& Action) {
    return ShowToolDialog(kRows[r_YouMayNeedAdministratorRights], Form,
                          Fmt(_QXAdministratorRightsNeeded(), {Action})) != 0;
}

bool YouMayNeedToAddLanguages(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_YouMayNeedToAddLanguages], Form,
                          _QXYouMayNeedToINstallLanguages()) != 0;
}

bool NFilesDeleted(ui::TForm* Form, float N) {
    return ShowToolDialog(kRows[r_NFilesDeleted], Form, Fmt(_QXNmanyDeleted(), {N})) != 0;
}

// Nested Fmt: the adjective-noun phrase is built first, then passed with N as the two format
// arguments.
bool NItemsMatched(ui::TForm* Form, float N) {
    return ShowToolDialog(
               kRows[r_NItemsMatched], Form,
               Fmt(_QXFunctionNFound(), {Fmt(_QXAdjNoun(), {_QXMatchList(), _QXItems()}), N})) != 0;
}

// Copied chooses between the copied and the moved format; N and Destination fill the chosen one.
// Help comes from HelpCtx.
bool NFilesCopiedOrMoved(ui::TForm* Form, float N, const rtl::String& Destination, int32_t HelpCtx,
                         bool Copied) {
    return ShowToolDialog(kRows[r_NFilesCopiedOrMoved], Form,
                          Fmt(Copied ? _QXNmanyCopiedToX() : _QXNmanyMovedToX(), {N, Destination}),
                          HelpCtx) != 0;
}

// Copied chooses the verb that fills the first slot, and Destination fills the second.
bool AllCopiedOrMoved(ui::TForm* Form, const rtl::String& Destination, int32_t HelpCtx,
                      bool Copied) {
    return ShowToolDialog(kRows[r_AllCopiedOrMoved], Form,
                          Fmt(_QXAllYedToX(), {Copied ? _QXCopied() : _QXMoved(), Destination}),
                          HelpCtx) != 0;
}

bool CannotEncryptOriginals(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_CannotEncryptOriginals], Form, _QXEncryptCopiesOnly()) != 0;
}

// The caption is built by ColoursCaption at call time. The text and background words fill the
// format.
bool CannotChooseSameColours(ui::TForm* Form, int32_t HelpCtx) {
    return ShowToolDialog(kRows[r_CannotChooseSameColours], Form,
                          Fmt(_QXSameColoursChosen(), {_QXText(), _QXBackground()}), HelpCtx) != 0;
}

bool CannotEncryptWithoutEncryptStr(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_CannotEncryptWithoutEncryptStr], Form,
                          _QXCannotEncryptWithoutEncryptStr()) != 0;
}

bool CannotReplaceLineFeedsWithoutDefinedParaStr(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_CannotReplaceLineFeedsWithoutDefinedParaStr], Form,
                          _QXToRemoveLineBreaksParaMustBeDefined()) != 0;
}

// The row has only an OK button and returns the raw modal result.
int32_t ChooseACharacterNumber(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_ChooseACharacterNumber], Form, _QXChooseACharacterNumber());
}

bool ClearTheSearch(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_ClearTheSearch], Form,
                          Fmt(_QXDoYouWantToX(), {_QXClearPreviousSearch()})) != 0;
}

bool FileIsInUnicodeShowInUnicode(ui::TForm* Form, const rtl::String& FileName) {
    return ShowToolDialog(kRows[r_FileIsInUnicodeShowInUnicode], Form,
                          Fmt(_QXFileInUnicodeShowInUnicode(), {FileName})) != 0;
}

bool FileNamesMismatchCorrectQ(ui::TForm* Form, const rtl::String& Where) {
    return ShowToolDialog(kRows[r_FileNamesMismatchCorrectQ], Form,
                          Fmt(_QXFilenamesMismatchInX(), {Where})) != 0;
}

bool NTextFilesConverted(ui::TForm* Form, float N) {
    return ShowToolDialog(kRows[r_NTextFilesConverted], Form,
                          Fmt(_QXNmanyFilesConvertedTo(), {N, _QXUnicode()})) != 0;
}

bool ConvertToTXTRegardlessOfExtension(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_ConvertToTXTRegardlessOfExtension], Form,
                          _QXConvertToTXTRegardlessOfExtension()) != 0;
}

// The message is built line by line with carriage returns: the lead-in, X, the "than" word, Y and
// the change question. The raw modal result is returned so the caller can tell Yes, No, Yes to All
// and No to All apart.
int32_t MoreLikelyToBeXThanY(ui::TForm* Form, const rtl::String& X, const rtl::String& Y) {
    return ShowToolDialog(kRows[r_MoreLikelyToBeXThanY], Form,
                          _QXMoreLikelyToBe() + u'\r' + X + u'\r' + _QXThan() + u'\r' + Y + u'\r' +
                              _QXChangeQ());
}

// Details go on a line after the fixed text. Nothing is returned, since the row answers ar_none.
void FormNotFilled(ui::TForm* Form, const rtl::String& Details) {
    ShowToolDialog(kRows[r_FormNotFilled], Form, _QXFormNotFilledInRight() + u'\r' + Details);
}

// No is the default button and the dialog times out after 15 seconds. True only for Yes.
bool DoQuickTextFormatCheck(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_DoQuickTextFormatCheck], Form, _QXQuickCheckQ()) != 0;
}

bool EscapePressedWantToQuit(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_EscapePressedWantToQuit], Form, _QXEscapePressed()) != 0;
}

bool FinishThisProcessFirst(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_FinishThisProcessFirst], Form, _QXFinishThisProcessFirst()) != 0;
}

bool FinishThisFolderFirst(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_FinishThisFolderFirst], Form, _QXFinishThisFolderFirst()) != 0;
}

bool NoMWUsFound(ui::TForm* Form, const rtl::String& Where) {
    return ShowToolDialog(kRows[r_NoMWUsFound], Form, Fmt(_QXNoMWUsFoundInX(), {Where})) != 0;
}

// The message is built by TryAsterisk, which adds the asterisk hint only when the search text has
// none.
bool SearchFailedToFindTryAsterisk(ui::TForm* Form, const rtl::String& SearchText) {
    return ShowToolDialog(kRows[r_SearchFailedToFindTryAsterisk], Form, TryAsterisk(SearchText)) !=
           0;
}

bool SearchFailedToFindX(ui::TForm* Form, const rtl::String& SearchText) {
    return ShowToolDialog(kRows[r_SearchFailedToFindX], Form,
                          Fmt(_QXSearchFailedToFindS(), {SearchText})) != 0;
}

bool SearchFoundX(ui::TForm* Form, const rtl::String& What) {
    return ShowToolDialog(kRows[r_SearchFoundX], Form, Fmt(_QXSearchFoundX(), {What})) != 0;
}

// The dialog has a Cancel button, so the raw modal result is returned to tell OK from Cancel.
int32_t SearchFailedToFindAnyMoreX(ui::TForm* Form, const rtl::String& SearchText) {
    return ShowToolDialog(kRows[r_SearchFailedToFindAnyMoreX], Form,
                          Fmt(_QXNoMoreSFound(), {SearchText}));
}

// UseMouse swaps the two format arguments. With the mouse chosen, the mouse word fills the first
// slot and the buttons word the second; otherwise the order is reversed.
bool ControlPlotmarksInfoUsing(ui::TForm* Form, bool UseMouse) {
    return ShowToolDialog(
               kRows[r_ControlPlotmarksInfoUsing], Form,
               UseMouse ? Fmt(_QXControlPlotmarksWithXNotY(), {_QXMouse(), _QXButtons()})
                        : Fmt(_QXControlPlotmarksWithXNotY(), {_QXButtons(), _QXMouse()})) != 0;
}

bool CopyResultsToExcelToo(ui::TForm* Form, int32_t HelpCtx) {
    return ShowToolDialog(kRows[r_CopyResultsToExcelToo], Form, _QXCopyResultsToExcelToo(),
                          HelpCtx) != 0;
}

// The cancel hint sits on its own line. True only for OK, so Cancel means the caller should choose
// another folder.
bool OKToUseTempDirAsTempDrive(ui::TForm* Form, const rtl::String& Folder) {
    return ShowToolDialog(kRows[r_OKToUseTempDirAsTempDrive], Form,
                          Fmt(_QXUseTempDir(), {Folder}) + u'\r' + _QXOrCancelToChooseNewOne()) !=
           0;
}

bool CantChooseZScoreForKWDBase(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_CantChooseZScoreForKWDBase], Form,
                          _QXCantChooseZScoreForKWDBase()) != 0;
}

// Returns the raw modal result, since OK and Cancel both matter to the caller.
int32_t AllConversionsAreLandRBounded(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_AllConversionsAreLandRBounded], Form,
                          _QXAllConversionsAreLandRBounded());
}

// Yes, No and Cancel each give a different modal result, which is returned as is.
int32_t AlterRegistry(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_AlterRegistry], Form, _QXAlterRegistry());
}

bool FailedToAlterRegistry(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_FailedToAlterRegistry], Form, _QXFailedToAlterRegistry()) != 0;
}

bool RegistryAltered(ui::TForm* Form, const rtl::String& FileTypes) {
    return ShowToolDialog(kRows[r_RegistryAltered], Form,
                          _QXRegistryFileTypes() + u'\r' + FileTypes) != 0;
}

bool RegistryCleared(ui::TForm* Form, const rtl::String& FileTypes) {
    return ShowToolDialog(kRows[r_RegistryCleared], Form,
                          _QXRegistryFileTypesUn() + u'\r' + FileTypes) != 0;
}

bool CopyCurrentLineOfData(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_CopyCurrentLineOfData], Form, _QXCopyCurrentLine()) != 0;
}

// Answer rule ar_true: returns true whatever button closes the dialog.
bool NotEnoughX(ui::TForm* Form, const rtl::String& What, int32_t HelpCtx) {
    return ShowToolDialog(kRows[r_NotEnoughX], Form, Fmt(_QXNotEnoughX(), {What}), HelpCtx) != 0;
}

// The "no" word from GeneralRuntime1Const fills the first slot, followed by What and Where.
bool NoXFoundInY(ui::TForm* Form, const rtl::String& What, const rtl::String& Where,
                 int32_t HelpCtx) {
    return ShowToolDialog(kRows[r_NoXFoundInY], Form,
                          Fmt(_QXXFoundAnywhereIn(), {GeneralRuntime1Const::_QXNo(), What, Where}),
                          HelpCtx) != 0;
}

bool NoCollocates(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_NoCollocates], Form, _QXNoCollocatesHere()) != 0;
}

bool NoKWDBEntries(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_NoKWDBEntries], Form, _QXKWDBSettingsWrongForKWDB()) != 0;
}

bool NoKWDBRelatedClustersFound(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_NoKWDBRelatedClustersFound], Form, _QXNoKWDBRelatedClusters()) !=
           0;
}

bool NotEnoughAssociatesFor(ui::TForm* Form, int32_t MinCount, const rtl::String& Word) {
    return ShowToolDialog(kRows[r_NotEnoughAssociatesFor], Form,
                          Fmt(_QXNoAssociatesFoundForS(), {MinCount, Word})) != 0;
}

// The inner Fmt formats the valid-words phrase with a count of 0, and that phrase fills the first
// slot, followed by Where. Always true.
bool NoWordListWordsFoundIn(ui::TForm* Form, const rtl::String& Where) {
    return ShowToolDialog(kRows[r_NoWordListWordsFoundIn], Form,
                          Fmt(_QXXFoundInY(), {Fmt(_QXNValidWordsAndFreqs(), {0}), Where})) != 0;
}

bool KeyWordsNotFullLemmaProcessing(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_KeyWordsNotFullLemmaProcessing], Form,
                          _QXNotLemmaProcessingButLemmasFound()) != 0;
}

// Builds a row per call from the caller's buttons, time-out and never-show choice, with the
// default chosen by rule and no busy wait. Returns the raw modal result.
int32_t ReportedAFact(ui::TForm* Form, const rtl::String& Msg, int32_t TimeOutSeconds,
                      int32_t HelpCtx, ui::TMsgDlgButtons Buttons, bool WithDontShow) {
    const TToolDialogRow row{nullptr,         mtInformation,  Buttons,      true, mbOK,
                             kHelpFromCaller, TimeOutSeconds, WithDontShow, 0,    ar_modal};
    return ShowToolDialog(row, Form, Msg, HelpCtx);
}

// Uses the fixed OK-and-Help row; true only for OK.
bool ReportedAFact(ui::TForm* Form, const rtl::String& Msg, int32_t HelpCtx) {
    return ShowToolDialog(kReportedAFactOK, Form, Msg, HelpCtx) != 0;
}

// The buttons are the caller's and Yes is the default; the raw modal result is returned. The bool
// overload below fixes the buttons to Yes, No and Help instead.
int32_t DoYouWantToDoX(ui::TForm* Form, const rtl::String& Action, ui::TMsgDlgButtons Buttons,
                       int32_t HelpCtx) {
    return ShowToolDialog(ConfirmationRow(Buttons), Form, Fmt(_QXDoYouWantToX(), {Action}),
                          HelpCtx);
}

int32_t OKToDoXWord(ui::TForm* Form, const rtl::String& Action, ui::TMsgDlgButtons Buttons,
                    int32_t HelpCtx) {
    return ShowToolDialog(ConfirmationRow(Buttons), Form, Fmt(_QXOKToDoXQ(), {Action}), HelpCtx);
}

// True only for Yes.
bool DoYouWantToDoX(ui::TForm* Form, const rtl::String& Action, int32_t HelpCtx) {
    return ShowToolDialog(kDoYouWantToDoXYes, Form, Fmt(_QXDoYouWantToX(), {Action}), HelpCtx) != 0;
}

bool OKToDoX(ui::TForm* Form, const rtl::String& Action, int32_t HelpCtx) {
    return ShowToolDialog(kDoYouWantToDoXYes, Form, Fmt(_QXOKToDoXQ(), {Action}), HelpCtx) != 0;
}

// The question comes first, then the preamble on its own line when it is non-empty. With an empty
// Preamble, the message is just the question.
int32_t ConfirmOK(ui::TForm* Form, const rtl::String& Preamble, const rtl::String& Action,
                  ui::TMsgDlgButtons Buttons, int32_t HelpCtx) {
    rtl::String msg = Fmt(_QXOKToDoXQ(), {Action});
    if (!Preamble.empty())
        msg += u'\r' + Preamble;
    return ShowToolDialog(ConfirmationRow(Buttons), Form, msg, HelpCtx);
}

// Help context 1310 is fixed. What and NFiles fill the format, which becomes OKToDoX's action
// text.
bool OKToShowWdsForNFiles(ui::TForm* Form, const rtl::String& What, float NFiles) {
    return OKToDoX(Form, Fmt(_QXShowSelectedWdsForTheseFilenames(), {What, NFiles}), 1310);
}

// The help context follows the tool: 3490 for word lists, 3240 for concordances, 3520 for key
// words and 3340 for any other tool. Always true.
bool NotAValidQXFile(ui::TForm* Form, const rtl::String& FileName, my_types_mini::tool_type Tool) {
    int32_t help = 3340;
    switch (Tool) {
    case my_types_mini::tt_wordlist:
        help = 3490;
        break;
    case my_types_mini::tt_concord:
        help = 3240;
        break;
    case my_types_mini::tt_keywords:
        help = 3520;
        break;
    default:
        break;
    }
    return ShowToolDialog(kNotAValidQXFile, Form,
                          Fmt(_QXInvalidFileForTool(), {FileName, my_types::Tool_Name(Tool)}),
                          help) != 0;
}

bool KeyWordsPlotIsOneTextFileOnly(ui::TForm* Form) {
    // Already shown since the last Initialize: report true without showing the notice again.
    if (KeyWordsPlotIsOneTextFileOnly_Shown)
        return true;
    const bool ok = ShowToolDialog(kKeyWordsPlotIsOneTextFileOnly, Form,
                                   _QXCannotComputeBecauseMultipleSourceTexts()) != 0;
    // Set after the dialog closes, whatever the answer, so only the first call between Initialize
    // calls shows the notice.
    KeyWordsPlotIsOneTextFileOnly_Shown = true;
    return ok;
}

// A found count of exactly 0 goes to the none-found dialog instead, so the "only N of M" text
// never shows 0. Otherwise the result is true only for Yes.
bool CancelAsSomeSourceTextsNotFound(ui::TForm* Form, float Found, float Total) {
    if (Found == 0)
        return CancellingAsNoneOfTheSourceTextsFound(Form, Total);
    return ShowToolDialog(kCancelAsSomeSourceTextsNotFound, Form,
                          Fmt(_QXOnlyNmanyOfNSourceTextsFound(), {Found, Total})) != 0;
}

bool CancellingAsNoneOfTheSourceTextsFound(ui::TForm* Form, float Total) {
    return ShowToolDialog(kCancellingAsNoneOfTheSourceTextsFound, Form,
                          Fmt(_QXNoneOfNSourceTextsFound(), {Total})) != 0;
}

// Shows no dialog. Returns the progress text formatted from N, FromLength and ToLength.
rtl::String ProcessingNRelatedClusters(ui::TForm*, float N, int32_t FromLength, int32_t ToLength) {
    return Fmt(_QXProcessingNRelatedClusters(), {N, FromLength, ToLength});
}

// Resets the show-once flags only when load_counter.Enter succeeds; if Enter returns false, the
// flags keep their values.
void Initialize() {
    if (!load_counter.Enter())
        return;
    KeyWordsPlotIsOneTextFileOnly_Shown = false;
    SourceTextIsOneTextFileOnly_Shown = false;
}

// Balances Initialize through the load counter and leaves the flags unchanged.
void Finalize() {
    load_counter.Leave();
}

} // namespace qvex_error_dlgs_2

// The canned dialogs of the host tools: one function per situation, each building its text
// from the message table when it is called and showing it through the owner-centred message
// dialog with the settings of its row (dialog type, buttons, help context, default button,
// time-out, "never show this again" box). The asking form comes first (nil: the plain message
// dialog); Wdef::Global_TimedOut receives whether the time-out closed the dialog and
// Wdef::Global_HelpProc serves the Help button. Numbers (float) are formatted with the user's
// locale settings.
//
// Answers: a Boolean question is True when the dialog ends with its OK (or Yes) button; a
// notice that always answers True says so; an Integer is the modal result. A dialog
// suppressed by its "never show this again" marker answers its default button; one closed by
// its time-out answers Cancel (2); with messages switched off every dialog answers 0.
//
// The self-closing notices (WarnAboutAndASKOK, WarnAboutAndRecommend,
// NotApplicableExplanation, PhraseFramesLookLikeJoined,
// AnyWordsNotPresentInXPercentOfTextFilesIgnored, MoreUptodateVersionAvailableDownloadNowQ,
// YouMayNeedToAddLanguages) first wait, yielding, up to 5 seconds (10 for
// YouMayNeedToAddLanguages) while my_kpSmall::Global_ErrorMessageBusy is set, show anyway when
// the wait gives up, and hold the flag set while they show, restoring the value they found.
#pragma once

#include <cstdint>

#include "foundation/my_types_mini_tools.h"
#include "rtl/strings.h"
#include "ui/forms.h"

namespace qvex_error_dlgs_2 {

// Shown-once flags, False at start-up. KeyWordsPlotIsOneTextFileOnly sets the first after its
// first showing; the second is the host tools' own.
extern bool KeyWordsPlotIsOneTextFileOnly_Shown;
extern bool SourceTextIsOneTextFileOnly_Shown;

// ---- the dialog rows, shared with qvex_error_dlgs_3 ----

using TKey = rtl::String (*)();

// How a dialog's modal result becomes the function's answer.
enum TAnswerRule : uint8_t {
    ar_ok,         // 1 when the result is OK, else 0
    ar_yes,        // 1 when the result is Yes, else 0
    ar_true,       // always 1
    ar_modal,      // the modal result
    ar_none,       // 0 (a procedure)
    ar_yes_in_time // 1 when the result is Yes and the time-out did not close the dialog
};

// The help context is the one the caller passes.
constexpr int32_t kHelpFromCaller = -1;

struct TToolDialogRow {
    TKey caption; // nullptr: none (or the caller's)
    ui::TMsgDlgType type;
    ui::TMsgDlgButtons buttons;
    bool default_by_rule;          // OK when offered, else Yes, else Retry
    ui::TMsgDlgBtn default_button; // otherwise this one
    int32_t help_context;          // or kHelpFromCaller
    int32_t timeout_seconds;       // 0: none
    bool never_show;               // offers the "never show this again" box
    int32_t wait_seconds;          // > 0: waits that long for the busy flag first
    TAnswerRule answer;
};

// Shows msg as row says (the caller's help context and caption where the row leaves them to
// the caller) and gives the answer of the row's rule. An exception while showing passes to
// the caller with the busy flag as it was found.
int32_t ShowToolDialog(const TToolDialogRow& row, ui::TForm* Form, const rtl::String& msg,
                       int32_t HelpCtx = 0, const rtl::String* Caption = nullptr);

// ---- the dialogs ----

int32_t WarnAboutAndASKOK(ui::TForm* Form, const rtl::String& Caption, const rtl::String& What,
                          int32_t HelpCtx);
void WarnAboutAndRecommend(ui::TForm* Form, const rtl::String& Caption,
                           const rtl::String& Recommendation, const rtl::String& Reason,
                           int32_t HelpCtx);
int32_t CannotWriteToXFolder(ui::TForm* Form, const rtl::String& Folder);
bool UnsafeToConvertInPlace(ui::TForm* Form);
bool PDF_RTF_ConversionNotReliable(ui::TForm* Form);
bool FailedToImport(ui::TForm* Form);
bool NotApplicableExplanation(ui::TForm* Form);
bool PleaseCheckSettings(ui::TForm* Form);
bool PleaseLoadTags(ui::TForm* Form);
bool PleaseMakeAChoiceForXAction(ui::TForm* Form, const rtl::String& Action);
bool TreatTagsAsPrefixInQ(ui::TForm* Form, const rtl::String& ListName);
bool VideoLANPlayerVersionError(ui::TForm* Form, const rtl::String& Version);
int32_t YouChoseXbutLowestPossibleIsYQuitQ(ui::TForm* Form, const rtl::String& What, int32_t Chosen,
                                           int32_t Lowest, int32_t HelpCtx);
bool PhraseFramesLookLikeJoined(ui::TForm* Form);
bool AnyWordsNotPresentInXPercentOfTextFilesIgnored(ui::TForm* Form, int32_t MinTexts,
                                                    int32_t TotalTexts, float Percent);
bool MoreUptodateVersionAvailableDownloadNowQ(ui::TForm* Form, const rtl::String& NewVersion,
                                              const rtl::String& YourVersion);
int32_t ProblemReport(ui::TForm* Form, const rtl::String& Problem, int32_t HelpCtx);
bool KeyWordsFoundLessThanNPercentMatches(ui::TForm* Form, int32_t Percent);
bool WordListsMightNeedResortingQuitQ(ui::TForm* Form, const rtl::String& List1,
                                      const rtl::String& List2);
bool OKToZapNow(ui::TForm* Form, float N);
bool OKToZapRemainderNow(ui::TForm* Form);
bool ComputeColumnTotalsQ(ui::TForm* Form);
bool IsThisTheTalkLanguageQ(ui::TForm* Form);
bool YouMayNeedAdministratorRights(ui::TForm* Form, const rtl::String& Action);
bool YouMayNeedToAddLanguages(ui::TForm* Form);
bool NFilesDeleted(ui::TForm* Form, float N);
bool NItemsMatched(ui::TForm* Form, float N);
bool NFilesCopiedOrMoved(ui::TForm* Form, float N, const rtl::String& Destination, int32_t HelpCtx,
                         bool Copied);
bool AllCopiedOrMoved(ui::TForm* Form, const rtl::String& Destination, int32_t HelpCtx,
                      bool Copied);
bool CannotEncryptOriginals(ui::TForm* Form);
bool CannotChooseSameColours(ui::TForm* Form, int32_t HelpCtx);
bool CannotEncryptWithoutEncryptStr(ui::TForm* Form);
bool CannotReplaceLineFeedsWithoutDefinedParaStr(ui::TForm* Form);
int32_t ChooseACharacterNumber(ui::TForm* Form);
bool ClearTheSearch(ui::TForm* Form);
bool FileIsInUnicodeShowInUnicode(ui::TForm* Form, const rtl::String& FileName);
bool FileNamesMismatchCorrectQ(ui::TForm* Form, const rtl::String& Where);
bool NTextFilesConverted(ui::TForm* Form, float N);
bool ConvertToTXTRegardlessOfExtension(ui::TForm* Form);
int32_t MoreLikelyToBeXThanY(ui::TForm* Form, const rtl::String& X, const rtl::String& Y);
void FormNotFilled(ui::TForm* Form, const rtl::String& Details);
bool DoQuickTextFormatCheck(ui::TForm* Form);
bool EscapePressedWantToQuit(ui::TForm* Form);
bool FinishThisProcessFirst(ui::TForm* Form);
bool FinishThisFolderFirst(ui::TForm* Form);
bool NoMWUsFound(ui::TForm* Form, const rtl::String& Where);
bool SearchFailedToFindTryAsterisk(ui::TForm* Form, const rtl::String& SearchText);
bool SearchFailedToFindX(ui::TForm* Form, const rtl::String& SearchText);
bool SearchFoundX(ui::TForm* Form, const rtl::String& What);
int32_t SearchFailedToFindAnyMoreX(ui::TForm* Form, const rtl::String& SearchText);
bool ControlPlotmarksInfoUsing(ui::TForm* Form, bool UseMouse);
bool CopyResultsToExcelToo(ui::TForm* Form, int32_t HelpCtx);
bool OKToUseTempDirAsTempDrive(ui::TForm* Form, const rtl::String& Folder);
bool CantChooseZScoreForKWDBase(ui::TForm* Form);
int32_t AllConversionsAreLandRBounded(ui::TForm* Form);
int32_t AlterRegistry(ui::TForm* Form);
bool FailedToAlterRegistry(ui::TForm* Form);
bool RegistryAltered(ui::TForm* Form, const rtl::String& FileTypes);
bool RegistryCleared(ui::TForm* Form, const rtl::String& FileTypes);
bool CopyCurrentLineOfData(ui::TForm* Form);
bool NotEnoughX(ui::TForm* Form, const rtl::String& What, int32_t HelpCtx);
bool NoXFoundInY(ui::TForm* Form, const rtl::String& What, const rtl::String& Where,
                 int32_t HelpCtx);
bool NoCollocates(ui::TForm* Form);
bool NoKWDBEntries(ui::TForm* Form);
bool NoKWDBRelatedClustersFound(ui::TForm* Form);
bool NotEnoughAssociatesFor(ui::TForm* Form, int32_t MinCount, const rtl::String& Word);
bool NoWordListWordsFoundIn(ui::TForm* Form, const rtl::String& Where);
bool KeyWordsNotFullLemmaProcessing(ui::TForm* Form);

// ---- composite dialogs ----

// An information dialog with the caller's text, buttons, help context, time-out and box;
// the modal result.
int32_t ReportedAFact(ui::TForm* Form, const rtl::String& Msg, int32_t TimeOutSeconds,
                      int32_t HelpCtx, ui::TMsgDlgButtons Buttons, bool WithDontShow);
// The same with OK and Help and no time-out or box; True on OK.
bool ReportedAFact(ui::TForm* Form, const rtl::String& Msg, int32_t HelpCtx);
// "Do you want to <Action>?" / "OK to <Action>?" with the caller's buttons, default Yes; the
// modal result.
int32_t DoYouWantToDoX(ui::TForm* Form, const rtl::String& Action, ui::TMsgDlgButtons Buttons,
                       int32_t HelpCtx);
int32_t OKToDoXWord(ui::TForm* Form, const rtl::String& Action, ui::TMsgDlgButtons Buttons,
                    int32_t HelpCtx);
// The same with Yes, No and Help; True on Yes.
bool DoYouWantToDoX(ui::TForm* Form, const rtl::String& Action, int32_t HelpCtx);
bool OKToDoX(ui::TForm* Form, const rtl::String& Action, int32_t HelpCtx);
// "OK to <Action>?", then on a new line Preamble when there is one; the modal result.
int32_t ConfirmOK(ui::TForm* Form, const rtl::String& Preamble, const rtl::String& Action,
                  ui::TMsgDlgButtons Buttons, int32_t HelpCtx);
// OKToDoX of showing the selected words for NFiles files.
bool OKToShowWdsForNFiles(ui::TForm* Form, const rtl::String& What, float NFiles);
// The file is no valid file for the tool; the help context follows the tool. True.
bool NotAValidQXFile(ui::TForm* Form, const rtl::String& FileName, my_types_mini::tool_type Tool);
// Shown once per process (True on OK); afterwards nothing is shown and the answer is True.
bool KeyWordsPlotIsOneTextFileOnly(ui::TForm* Form);
// With Found 0, CancellingAsNoneOfTheSourceTextsFound; else asks whether to cancel as only
// Found of Total source texts were found: True (cancel) on Yes.
bool CancelAsSomeSourceTextsNotFound(ui::TForm* Form, float Found, float Total);
// None of the Total source texts was found; True: the caller cancels.
bool CancellingAsNoneOfTheSourceTextsFound(ui::TForm* Form, float Total);
// The progress text of processing N related clusters of lengths FromLength to ToLength, in
// the user's locale; nothing is shown (the host puts the text where it wants it).
rtl::String ProcessingNRelatedClusters(ui::TForm* Form, float N, int32_t FromLength,
                                       int32_t ToLength);

void Initialize();
void Finalize();

} // namespace qvex_error_dlgs_2

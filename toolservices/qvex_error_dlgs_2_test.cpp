// The tool dialogs: every routine's dialog settings and answers in one table, the texts with
// rules of their own, messages switched off, markers, time-outs and the busy flag.
#include "toolservices/qvex_error_dlgs_2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/WinGenOk_state.h"
#include "foundation/my_kpSmall.h"
#include "foundation/my_types_tools.h"
#include "messages/dont_remind_me_dlg_testing.h"
#include "os/programs.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "toolservices/qvex_error_dlgs_3.h"

namespace {

using namespace GeneralRuntime1Const;
using namespace GeneralRuntime2Const;
using dont_remind_me_dlg_testing::DialogFixture;
using dont_remind_me_dlg_testing::ModalResultOf;
using dont_remind_me_dlg_testing::TextOf;

using namespace dont_remind_me_dlg_testing::table;

// Builds the caption the CannotChooseSameColours row expects: the colours-for-X text filled with
// the name of the tool held in my_types_mini::current_tool_var.
rtl::String ColoursCaption() {
    // Catalogue keeps its rows in a function-local static, so this runs once, on the first call.
    // The expected caption follows the tool that is current at that moment, not at the time a row
    // is checked.
    return rtl::Format(_QXColoursForX(), {my_types::Tool_Name(my_types_mini::current_tool_var)});
}

// One catalogue entry: a call of the routine with the sample arguments, the dialog that call must
// show, and how its answer must follow from the pressed button.
struct Row {
    const char* name;
    // Every routine is wrapped to give an int32_t: Boolean answers become 0 or 1, and procedures
    // return kNoResult, so all rows fit the same loops.
    std::function<int32_t(ui::TForm*)> call;
    rtl::String caption; // '' : the dialog type's
    ui::TMsgDlgType type;
    // Button captions in the order the dialog must offer them; the main test presses each of them
    // in turn.
    std::vector<rtl::String> buttons;
    // Expected default button; when it is not among the buttons, the dialog must mark none.
    rtl::String default_button;
    // Help context the dialog must carry; rows that take the caller's help context expect 4, the
    // sample Integer.
    int32_t help;
    // Seconds after which the dialog closes itself; 0 means it waits for a button.
    int32_t timeout;
    bool never_show;
    // The answer rule that turns the modal result into the routine's result, checked through
    // Expected.
    TResultKind result;
};

// Sample arguments: texts "sample.txt", Singles 3, Integers 4 (also the caller's help context),
// Booleans False, the tool Concord.
const std::vector<Row>& Catalogue() {
    // clang-format off
    static const std::vector<Row> rows = {
    {"WarnAboutAndASKOK", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::WarnAboutAndASKOK(f, u"sample.txt", u"sample.txt", 4)); },
     u"sample.txt", ui::mtConfirmation, {u"OK", u"Cancel", u"Help"}, u"OK", 4, 20, true, kModal},
    {"WarnAboutAndRecommend", [](ui::TForm* f) { qvex_error_dlgs_2::WarnAboutAndRecommend(f, u"sample.txt", u"sample.txt", u"sample.txt", 4); return kNoResult; },
     u"sample.txt", ui::mtWarning, {u"OK", u"Help"}, u"OK", 4, 10, true, kNone},
    {"CannotWriteToXFolder", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CannotWriteToXFolder(f, u"sample.txt")); },
     u"", ui::mtError, {u"Cancel"}, u"Retry", 0, 0, false, kModal},
    {"UnsafeToConvertInPlace", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::UnsafeToConvertInPlace(f)); },
     u"", ui::mtWarning, {u"OK", u"Help"}, u"OK", 4850, 0, false, kOk},
    {"PDF_RTF_ConversionNotReliable", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::PDF_RTF_ConversionNotReliable(f)); },
     u"", ui::mtWarning, {u"OK", u"Help"}, u"OK", 4850, 0, false, kOk},
    {"FailedToImport", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::FailedToImport(f)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 2860, 0, false, kOk},
    {"NotApplicableExplanation", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NotApplicableExplanation(f)); },
     _QXNonApplicable(), ui::mtInformation, {u"OK", u"Help"}, u"OK", 4563, 10, true, kOk},
    {"PleaseCheckSettings", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::PleaseCheckSettings(f)); },
     u"", ui::mtError, {u"OK"}, u"OK", 0, 0, false, kOk},
    {"PleaseLoadTags", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::PleaseLoadTags(f)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 2120, 0, false, kOk},
    {"PleaseMakeAChoiceForXAction", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::PleaseMakeAChoiceForXAction(f, u"sample.txt")); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 2120, 0, false, kOk},
    {"TreatTagsAsPrefixInQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::TreatTagsAsPrefixInQ(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 6090, 0, false, kYes},
    {"VideoLANPlayerVersionError", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::VideoLANPlayerVersionError(f, u"sample.txt")); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 5040, 0, false, kOk},
    {"YouChoseXbutLowestPossibleIsYQuitQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::YouChoseXbutLowestPossibleIsYQuitQ(f, u"sample.txt", 4, 4, 4)); },
     u"", ui::mtWarning, {u"OK", u"Cancel", u"Help"}, u"Cancel", 4, 0, false, kModal},
    {"PhraseFramesLookLikeJoined", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::PhraseFramesLookLikeJoined(f)); },
     _QXPhraseFrames(), ui::mtInformation, {u"OK", u"Help"}, u"OK", 2915, 10, true, kOk},
    {"AnyWordsNotPresentInXPercentOfTextFilesIgnored", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::AnyWordsNotPresentInXPercentOfTextFilesIgnored(f, 4, 4, 3.0f)); },
     _QXKeywords(), ui::mtInformation, {u"OK", u"Help"}, u"OK", 2430, 10, true, kOk},
    {"MoreUptodateVersionAvailableDownloadNowQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::MoreUptodateVersionAvailableDownloadNowQ(f, u"sample.txt", u"sample.txt")); },
     _QXDownload(), ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4360, 10, true, kYes},
    {"ProblemReport", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ProblemReport(f, u"sample.txt", 4)); },
     _QXError(), ui::mtError, {u"OK"}, u"Yes", 4, 0, false, kModal},
    {"KeyWordsFoundLessThanNPercentMatches", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::KeyWordsFoundLessThanNPercentMatches(f, 4)); },
     u"", ui::mtWarning, {u"OK", u"Help"}, u"OK", 5480, 0, false, kOk},
    {"WordListsMightNeedResortingQuitQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::WordListsMightNeedResortingQuitQ(f, u"sample.txt", u"sample.txt")); },
     u"", ui::mtWarning, {u"Yes", u"No", u"Help"}, u"Yes", 2320, 0, false, kYes},
    {"OKToZapNow", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::OKToZapNow(f, 3.0f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 1490, 0, false, kYes},
    {"OKToZapRemainderNow", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::OKToZapRemainderNow(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 1490, 0, false, kYes},
    {"ComputeColumnTotalsQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ComputeColumnTotalsQ(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4750, 0, false, kYes},
    {"IsThisTheTalkLanguageQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::IsThisTheTalkLanguageQ(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4859, 0, false, kYes},
    {"YouMayNeedAdministratorRights", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::YouMayNeedAdministratorRights(f, u"sample.txt")); },
     u"", ui::mtWarning, {u"OK", u"Help"}, u"OK", 5570, 0, false, kOk},
    {"YouMayNeedToAddLanguages", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::YouMayNeedToAddLanguages(f)); },
     _QXLanguage(), ui::mtInformation, {u"OK", u"Cancel", u"Help"}, u"OK", 1230, 20, true, kOk},
    {"NFilesDeleted", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NFilesDeleted(f, 3.0f)); },
     u"", ui::mtInformation, {u"OK"}, u"OK", 5720, 0, false, kOk},
    {"NItemsMatched", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NItemsMatched(f, 3.0f)); },
     u"", ui::mtInformation, {u"OK"}, u"OK", 1330, 0, false, kOk},
    {"NFilesCopiedOrMoved", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NFilesCopiedOrMoved(f, 3.0f, u"sample.txt", 4, false)); },
     u"", ui::mtInformation, {u"OK"}, u"OK", 4, 0, false, kOk},
    {"AllCopiedOrMoved", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::AllCopiedOrMoved(f, u"sample.txt", 4, false)); },
     u"", ui::mtInformation, {u"OK"}, u"OK", 4, 0, false, kOk},
    {"CannotEncryptOriginals", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CannotEncryptOriginals(f)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 4850, 0, false, kOk},
    {"CannotChooseSameColours", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CannotChooseSameColours(f, 4)); },
     ColoursCaption(), ui::mtError, {u"OK", u"Help"}, u"OK", 4, 0, false, kOk},
    {"CannotEncryptWithoutEncryptStr", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CannotEncryptWithoutEncryptStr(f)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 4850, 0, false, kOk},
    {"CannotReplaceLineFeedsWithoutDefinedParaStr", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CannotReplaceLineFeedsWithoutDefinedParaStr(f)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 4850, 0, false, kOk},
    {"ChooseACharacterNumber", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ChooseACharacterNumber(f)); },
     u"", ui::mtError, {u"OK"}, u"OK", 0, 0, false, kModal},
    {"ClearTheSearch", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ClearTheSearch(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"FileIsInUnicodeShowInUnicode", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::FileIsInUnicodeShowInUnicode(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"FileNamesMismatchCorrectQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::FileNamesMismatchCorrectQ(f, u"sample.txt")); },
     u"", ui::mtWarning, {u"OK", u"Ignore", u"Help"}, u"OK", 5920, 0, false, kOk},
    {"NTextFilesConverted", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NTextFilesConverted(f, 3.0f)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 4990, 0, false, kTrue},
    {"ConvertToTXTRegardlessOfExtension", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ConvertToTXTRegardlessOfExtension(f)); },
     u"", ui::mtInformation, {u"Yes", u"No", u"Help"}, u"Yes", 4850, 0, false, kYes},
    {"MoreLikelyToBeXThanY", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::MoreLikelyToBeXThanY(f, u"sample.txt", u"sample.txt")); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"NoToAll", u"YesToAll", u"Help"}, u"Yes", 2550, 0, false, kModal},
    {"FormNotFilled", [](ui::TForm* f) { qvex_error_dlgs_2::FormNotFilled(f, u"sample.txt"); return kNoResult; },
     u"", ui::mtWarning, {u"OK"}, u"OK", 0, 0, false, kNone},
    {"DoQuickTextFormatCheck", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::DoQuickTextFormatCheck(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"No", 1242, 15, false, kYes},
    {"EscapePressedWantToQuit", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::EscapePressedWantToQuit(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"FinishThisProcessFirst", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::FinishThisProcessFirst(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"FinishThisFolderFirst", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::FinishThisFolderFirst(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"NoMWUsFound", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NoMWUsFound(f, u"sample.txt")); },
     u"", ui::mtError, {u"OK"}, u"OK", 5260, 0, false, kOk},
    {"SearchFailedToFindTryAsterisk", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::SearchFailedToFindTryAsterisk(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"OK", u"Help"}, u"OK", 1440, 0, false, kOk},
    {"SearchFailedToFindX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::SearchFailedToFindX(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"OK", u"Help"}, u"OK", 1440, 0, false, kOk},
    {"SearchFoundX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::SearchFoundX(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"OK", u"Help"}, u"OK", 1440, 0, false, kOk},
    {"SearchFailedToFindAnyMoreX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::SearchFailedToFindAnyMoreX(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"OK", u"Cancel", u"Help"}, u"OK", 1440, 0, false, kModal},
    {"ControlPlotmarksInfoUsing", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ControlPlotmarksInfoUsing(f, false)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 5870, 0, false, kYes},
    {"CopyResultsToExcelToo", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CopyResultsToExcelToo(f, 4)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4, 0, false, kYes},
    {"OKToUseTempDirAsTempDrive", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::OKToUseTempDirAsTempDrive(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"OK", u"Cancel", u"Help"}, u"OK", 2730, 0, false, kOk},
    {"CantChooseZScoreForKWDBase", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CantChooseZScoreForKWDBase(f)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 2270, 0, false, kTrue},
    {"AllConversionsAreLandRBounded", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::AllConversionsAreLandRBounded(f)); },
     u"", ui::mtConfirmation, {u"OK", u"Cancel", u"Help"}, u"OK", 2560, 0, false, kModal},
    {"AlterRegistry", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::AlterRegistry(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Cancel", u"Help"}, u"Yes", 4770, 0, false, kModal},
    {"FailedToAlterRegistry", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::FailedToAlterRegistry(f)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 4770, 0, false, kOk},
    {"RegistryAltered", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::RegistryAltered(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"OK", u"Help"}, u"OK", 4770, 0, false, kOk},
    {"RegistryCleared", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::RegistryCleared(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"OK", u"Help"}, u"OK", 4770, 0, false, kOk},
    {"CopyCurrentLineOfData", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CopyCurrentLineOfData(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 1300, 0, false, kYes},
    {"NotEnoughX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NotEnoughX(f, u"sample.txt", 4)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 4, 0, false, kTrue},
    {"NoXFoundInY", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NoXFoundInY(f, u"sample.txt", u"sample.txt", 4)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 4, 0, false, kTrue},
    {"NoCollocates", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NoCollocates(f)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 1990, 0, false, kTrue},
    {"NoKWDBEntries", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NoKWDBEntries(f)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 2270, 0, false, kTrue},
    {"NoKWDBRelatedClustersFound", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NoKWDBRelatedClustersFound(f)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 5300, 0, false, kTrue},
    {"NotEnoughAssociatesFor", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NotEnoughAssociatesFor(f, 4, u"sample.txt")); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 2270, 0, false, kTrue},
    {"NoWordListWordsFoundIn", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NoWordListWordsFoundIn(f, u"sample.txt")); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 2860, 0, false, kTrue},
    {"KeyWordsNotFullLemmaProcessing", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::KeyWordsNotFullLemmaProcessing(f)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 2436, 0, false, kOk},
    {"ToSeeConcgramDetailsGetWordsIntoListbox", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_3::ToSeeConcgramDetailsGetWordsIntoListbox(f)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 5210, 0, false, kOk},
    {"ClustersContainingStopListWordsExcluded", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_3::ClustersContainingStopListWordsExcluded(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 5310, 0, false, kYes},
    {"IgnorePunctuationInWordClusters", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_3::IgnorePunctuationInWordClusters(f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 2180, 0, false, kYes},
    {"IncludeThisFilename", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_3::IncludeThisFilename(f, u"sample.txt")); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Cancel"}, u"Yes", 0, 0, false, kModal},
    {"SentenceInfoIsWrong", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_3::SentenceInfoIsWrong(f, u"sample.txt", u"sample.txt")); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 1860, 0, false, kModal},
    {"BeAwareNetworkIsSlow", [](ui::TForm* f) { qvex_error_dlgs_3::BeAwareNetworkIsSlow(f); return kNoResult; },
     _QXNetwork(), ui::mtInformation, {u"OK", u"Help"}, u"OK", 1750, 0, true, kNone},
    {"ReferenceTextTooShort", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_3::ReferenceTextTooShort(f, u"sample.txt")); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 0, 0, false, kOk},
    {"SavedOKOpenIndexNow", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_3::SavedOKOpenIndexNow(f, u"sample.txt", u"sample.txt")); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"SavedOKViewNow", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_3::SavedOKViewNow(f, u"sample.txt", u"sample.txt")); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"ReportedAFact/6", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ReportedAFact(f, u"sample.txt", 0, 4, {ui::mbYes, ui::mbNo, ui::mbHelp}, false)); },
     u"", ui::mtInformation, {u"Yes", u"No", u"Help"}, u"Yes", 4, 0, false, kModal},
    {"ReportedAFact/3", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ReportedAFact(f, u"sample.txt", 4)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 4, 0, false, kOk},
    {"DoYouWantToDoX/4", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::DoYouWantToDoX(f, u"sample.txt", {ui::mbYes, ui::mbNo, ui::mbCancel}, 4)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Cancel"}, u"Yes", 4, 0, false, kModal},
    {"OKToDoXWord", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::OKToDoXWord(f, u"sample.txt", {ui::mbYes, ui::mbNo}, 4)); },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 4, 0, false, kModal},
    {"DoYouWantToDoX/3", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::DoYouWantToDoX(f, u"sample.txt", 4)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4, 0, false, kYes},
    {"OKToDoX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::OKToDoX(f, u"sample.txt", 4)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4, 0, false, kYes},
    {"ConfirmOK", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::ConfirmOK(f, u"pre", u"sample.txt", {ui::mbOK, ui::mbCancel}, 4)); },
     u"", ui::mtConfirmation, {u"OK", u"Cancel"}, u"Yes", 4, 0, false, kModal},
    {"OKToShowWdsForNFiles", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::OKToShowWdsForNFiles(f, u"sample.txt", 3.0f)); },
     u"", ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 1310, 0, false, kYes},
    {"NotAValidQXFile", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::NotAValidQXFile(f, u"sample.txt", my_types_mini::tt_concord)); },
     u"", ui::mtError, {u"OK", u"Help"}, u"OK", 3240, 0, false, kTrue},
    {"KeyWordsPlotIsOneTextFileOnly", [](ui::TForm* f) { qvex_error_dlgs_2::KeyWordsPlotIsOneTextFileOnly_Shown = false; return int32_t(qvex_error_dlgs_2::KeyWordsPlotIsOneTextFileOnly(f)); },
     u"", ui::mtInformation, {u"OK", u"Help"}, u"OK", 2390, 0, false, kOk},
    {"CancelAsSomeSourceTextsNotFound", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CancelAsSomeSourceTextsNotFound(f, 3.0f, 4.0f)); },
     u"", ui::mtWarning, {u"Yes", u"No", u"Help"}, u"Yes", 3390, 0, false, kYes},
    {"CancellingAsNoneOfTheSourceTextsFound", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_2::CancellingAsNoneOfTheSourceTextsFound(f, 3.0f)); },
     u"", ui::mtWarning, {u"OK", u"Help"}, u"OK", 3390, 0, false, kTrue},
    {"SavedOKOpenNow", [](ui::TForm* f) { qvex_error_dlgs_3::SavedOKOpenNow(f, u"/nowhere/sample.txt", u"x"); return kNoResult; },
     u"", ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kNone},
    };
    // clang-format on
    return rows;
}

// Hands the row's caption and dialog type to the testing helper, so an empty caption is resolved
// from the type instead of being compared as an empty string.
rtl::String CaptionOf(const Row& r) {
    return dont_remind_me_dlg_testing::CaptionOf(r.caption, r.type);
}

// Every test here starts from the dialog fixture, which provides the form passed as owner and the
// folder used for markers.
struct ToolDialogs : DialogFixture {
    void SetUp() override {
        // The base set-up runs first, so the clearing below holds whatever the base set the folder
        // to.
        DialogFixture::SetUp();
        Wdef::Global_user_ReadWrite_folder.clear(); // no markers: every dialog shows
    }
};

// Walks every row and, inside it, every offered button, so each routine's answer is checked for
// each way its dialog can end.
TEST_F(ToolDialogs, EveryRoutineShowsItsDialogAndAnswersByItsButton) {
    // Guards the table itself: a routine added without a row, or a row removed, changes this count
    // and fails the test before any dialog is checked.
    ASSERT_EQ(Catalogue().size(), 90u); // all but ProcessingNRelatedClusters, which shows nothing
    for (const Row& r : Catalogue()) {
        SCOPED_TRACE(r.name);
        for (const rtl::String& b : r.buttons) {
            SCOPED_TRACE(rtl::StringToUtf8(b));
            // A fresh recorder for each button, answering with that button, so Dialogs holds only
            // the dialog shown by this one call.
            ui::TRecordingPresenter rec({b});
            // Rows whose routine keeps state reset it in their lambda, as the one-text-file notice
            // clears its shown flag, so every pass shows a dialog again.
            const int32_t result = r.call(&form);
            ASSERT_EQ(rec.Dialogs.size(), 1u);
            // A default that is not among the buttons marks none (ProblemReport's Yes).
            const bool offered =
                std::find(r.buttons.begin(), r.buttons.end(), r.default_button) != r.buttons.end();
            // Compares the type, caption, buttons, help context, time-out and box with the row.
            // Worked case: ProblemReport offers only OK but its row names Yes, so offered is false
            // and no marked default is expected; CannotWriteToXFolder (Retry, buttons Cancel) and
            // ConfirmOK (Yes, buttons OK and Cancel) take the same path.
            ExpectShownAsRow(rec.Dialogs[0], r, CaptionOf(r),
                             offered ? r.default_button : rtl::String(), &form);
            // Worked case for a Yes-rule row such as TreatTagsAsPrefixInQ: pressing Yes gives 1,
            // and No or Help gives 0. A modal-rule row gives the pressed button's modal result
            // itself.
            EXPECT_EQ(result, Expected(r.result, ModalResultOf(b)));
            // A pressed button never counts as a time-out, so the flag must stay False even for
            // rows that carry one.
            EXPECT_FALSE(Wdef::Global_TimedOut);
        }
    }
}

// Lets every dialog run unanswered, to check that only rows with a time-out close themselves and
// set Wdef::Global_TimedOut.
TEST_F(ToolDialogs, TimeOutsCloseOnlyTheDialogsThatHaveThem) {
    for (const Row& r : Catalogue()) {
        SCOPED_TRACE(r.name);
        // The recorder presses nothing and gives up one second after the row's time-out, or after
        // 2 seconds for rows without one. Worked case: DoQuickTextFormatCheck has 15, so the
        // recorder would wait 16 and the dialog must end itself at 15.
        ui::TRecordingPresenter rec({u"", false, r.timeout > 0 ? r.timeout + 1 : 2});
        const int32_t result = r.call(&form);
        ASSERT_EQ(rec.Dialogs.size(), 1u);
        // Rows without a time-out must sit out the recorder's full 2 seconds, which shows that
        // nothing inside the dialog closed it earlier.
        EXPECT_EQ(rec.Dialogs[0].SecondsWaited, r.timeout > 0 ? r.timeout : 2);
        EXPECT_EQ(Wdef::Global_TimedOut, r.timeout > 0);
        // Only a time-out has a defined answer, Cancel (2), run through the row's rule:
        // WarnAboutAndASKOK (modal rule) answers 2 and DoQuickTextFormatCheck (Yes rule) answers
        // 0. Rows closed by the recorder's limit are left unchecked.
        if (r.timeout > 0) { // closed as Cancel
            EXPECT_EQ(result, Expected(r.result, ui::mrCancel));
        }
    }
}

// Runs the whole catalogue with messages switched off: no dialog may reach the presenter and, by
// the module's rule, every routine answers 0.
TEST_F(ToolDialogs, WithMessagesOffNothingIsShown) {
    ExpectNothingShownWithMessagesOff(Catalogue(), &form);
}

TEST_F(ToolDialogs, TextsFollowTheirOwnRules) {
    using namespace qvex_error_dlgs_2;
    ui::TForm* f = &form;
    // A comma as thousands separator makes the formatting visible: 12345 must come out as
    // "12,345", which shows that the number passes through the user's locale settings.
    WinGenOk::UserDefaultFormatSettings().ThousandSeparator = u',';
    // OKToZapNow takes a float, so the expected text formats 12345.0 from the same table entry.
    EXPECT_EQ(TextOf([&] { OKToZapNow(f, 12345); }),
              rtl::Format(_QXOKToZapNmanyEntriesQuery(), {12345.0}));
    EXPECT_NE(TextOf([&] { OKToZapNow(f, 12345); }).find(u"12,345"), rtl::String::npos);
    // A search text that already holds an asterisk gets only the not-found line. "word" below gets
    // a line break and the suggestion to try an asterisk appended.
    const rtl::String one = TextOf([&] { SearchFailedToFindTryAsterisk(f, u"wor*"); });
    EXPECT_EQ(one, rtl::Format(_QXSearchFailedToFindS(), {u"wor*"}));
    EXPECT_EQ(TextOf([&] { SearchFailedToFindTryAsterisk(f, u"word"); }),
              rtl::Format(_QXSearchFailedToFindS(), {u"word"}) + u"\r" + _QXTryAnAsterisk());
    // With an empty preamble only the question is shown. With "First", the preamble follows the
    // question after a line break rather than coming before it.
    EXPECT_EQ(TextOf([&] {
                  ConfirmOK(f, u"", u"go", {ui::mbYes, ui::mbNo}, 0);
              }),
              rtl::Format(_QXOKToDoXQ(), {u"go"}));
    EXPECT_EQ(TextOf([&] {
                  ConfirmOK(f, u"First", u"go", {ui::mbYes, ui::mbNo}, 0);
              }),
              rtl::Format(_QXOKToDoXQ(), {u"go"}) + u"\rFirst");
    // The caption argument "c" does not enter the text. The text is the warning word, a colon and
    // a space, then the checking format filled with What.
    EXPECT_EQ(TextOf([&] { WarnAboutAndASKOK(f, u"c", u"w", 0); }),
              _QXWarning() + u": " + rtl::Format(_QXCheckingXOK(), {u"w"}));
    // SavedOKViewNow joins its first two arguments with no separator ("a.txt" then "!"), while
    // SavedOKOpenIndexNow below puts each on its own line before the saved and open-now lines.
    EXPECT_EQ(TextOf([&] { qvex_error_dlgs_3::SavedOKViewNow(f, u"a.txt", u"!"); }),
              u"a.txt!\r" + _QXSavedOK() + u"\r" + _QXViewFileNow());
    EXPECT_EQ(TextOf([&] { qvex_error_dlgs_3::SavedOKOpenIndexNow(f, u"a", u"b"); }),
              u"a\rb\r" + _QXSavedOK() + u"\r" + _QXOpenIndexNow());
    // No dialog here: the routine only returns the text, with N formatted as a number (1234.0) and
    // the two lengths as integers.
    EXPECT_EQ(ProcessingNRelatedClusters(f, 1234, 2, 5),
              rtl::Format(_QXProcessingNRelatedClusters(), {1234.0, 2, 5}));
}

// Checks that the invalid-file notice picks its help context from the tool and names both the file
// and the tool in its text.
TEST_F(ToolDialogs, HelpContextsOfTheInvalidFileNotice) {
    const struct {
        my_types_mini::tool_type tool;
        int32_t help;
    } cases[] = {{my_types_mini::tt_wordlist, 3490},
                 {my_types_mini::tt_concord, 3240},
                 {my_types_mini::tt_keywords, 3520},
                 {my_types_mini::tt_file_utilities, 3340}};
    for (const auto& c : cases) {
        // Given no button to press; the notice answers True whatever the dialog's result, so the
        // expectation below holds regardless.
        ui::TRecordingPresenter rec;
        EXPECT_TRUE(qvex_error_dlgs_2::NotAValidQXFile(&form, u"x.lst", c.tool));
        ASSERT_EQ(rec.Dialogs.size(), 1u);
        // Streaming the tool number makes a failing case show which tool got the wrong context.
        EXPECT_EQ(rec.Dialogs[0].HelpContext, c.help) << int(c.tool);
        EXPECT_EQ(rec.Dialogs[0].Text,
                  rtl::Format(_QXInvalidFileForTool(), {u"x.lst", my_types::Tool_Name(c.tool)}));
    }
}

// Found 0 takes the none-found path instead of asking: Total 7 appears formatted as 7.0, the
// buttons are OK and Help instead of Yes, No and Help, and the answer is True, so the caller
// cancels.
TEST_F(ToolDialogs, NoneOfTheSourceTextsFound) {
    ui::TRecordingPresenter rec({u"OK"});
    EXPECT_TRUE(qvex_error_dlgs_2::CancelAsSomeSourceTextsNotFound(&form, 0, 7));
    ASSERT_EQ(rec.Dialogs.size(), 1u);
    EXPECT_EQ(rec.Dialogs[0].Text, rtl::Format(_QXNoneOfNSourceTextsFound(), {7.0}));
    EXPECT_EQ(rec.Dialogs[0].Buttons, (std::vector<rtl::String>{u"OK", u"Help"}));
}

// The first call presses Help, so its OK-rule answer is False, yet the flag is still set: showing
// the notice counts, not the answer. The second call shows nothing and answers True, which leaves
// one recorded dialog.
TEST_F(ToolDialogs, TheOneTextFileNoticeShowsOnce) {
    qvex_error_dlgs_2::KeyWordsPlotIsOneTextFileOnly_Shown = false;
    ui::TRecordingPresenter rec({u"Help"});
    EXPECT_FALSE(qvex_error_dlgs_2::KeyWordsPlotIsOneTextFileOnly(&form));
    EXPECT_TRUE(qvex_error_dlgs_2::KeyWordsPlotIsOneTextFileOnly(&form));
    EXPECT_EQ(rec.Dialogs.size(), 1u);
    EXPECT_TRUE(qvex_error_dlgs_2::KeyWordsPlotIsOneTextFileOnly_Shown);
}

TEST_F(ToolDialogs, ANeverShowMarkerAnswersTheDefault) {
    // Pointing the read/write folder at the fixture's folder lets the never-show marker be
    // written, which SetUp otherwise prevents by clearing it.
    Wdef::Global_user_ReadWrite_folder = rtl::Utf8ToString(folder);
    {
        // Presses No with the extra true. The next call showing nothing confirms that this ticks
        // the never-show box and so leaves a marker.
        ui::TRecordingPresenter rec({u"No", true});
        EXPECT_FALSE(
            qvex_error_dlgs_2::MoreUptodateVersionAvailableDownloadNowQ(&form, u"9", u"8"));
    }
    ui::TRecordingPresenter rec;
    // The marker suppresses the dialog, and the answer is the default button, Yes, so True, even
    // though No was pressed when the box was ticked.
    EXPECT_TRUE(qvex_error_dlgs_2::MoreUptodateVersionAvailableDownloadNowQ(&form, u"9", u"8"));
    EXPECT_TRUE(rec.Dialogs.empty());
}

// Checks that SavedOKOpenNow hands a file to the system opener only after a Yes, and only when the
// file exists.
TEST_F(ToolDialogs, SavedOKOpenNowOpensOnlyOnYes) {
    const std::string doc = folder + "/list.txt";
    // Creates an empty list.txt in the fixture's folder, so the path names a real file for the Yes
    // case.
    std::FILE* fp = std::fopen(doc.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    std::fclose(fp);
    // Records open requests instead of starting anything, for as long as it lives.
    os::TRecordingStarter opened;
    {
        ui::TRecordingPresenter rec({u"No"});
        qvex_error_dlgs_3::SavedOKOpenNow(&form, rtl::Utf8ToString(doc), u"");
        ASSERT_EQ(rec.Dialogs.size(), 1u);
        // Nine characters: the eight of list.txt and a line break, so the folder part of the path
        // must not appear.
        EXPECT_EQ(rec.Dialogs[0].Text.substr(0, 9), u"list.txt\r"); // the name without folder
    }
    EXPECT_TRUE(opened.Requests.empty());
    ui::TRecordingPresenter rec({u"Yes"});
    qvex_error_dlgs_3::SavedOKOpenNow(&form, rtl::Utf8ToString(doc), u"");
    // Both further calls are answered Yes too, yet only the first request may be recorded: neither
    // a program file nor a name that matches no file reaches the opener.
    qvex_error_dlgs_3::SavedOKOpenNow(&form, u"/bin/sh", u"");          // a program
    qvex_error_dlgs_3::SavedOKOpenNow(&form, u"x; rm -rf ~/.txt", u""); // no such file
    ASSERT_EQ(opened.Requests.size(), 1u);
    // The single request uses os::Opener() with the full path as its only argument.
    EXPECT_EQ(opened.Requests[0].program, os::Opener());
    EXPECT_EQ(opened.Requests[0].arguments, (std::vector<rtl::String>{rtl::Utf8ToString(doc)}));
}

// Runs a self-closing notice through the testing helper's busy-flag scenario and inspects how it
// waited.
TEST_F(ToolDialogs, ASelfClosingNoticeWaitsForTheBusyFlag) {
    const dont_remind_me_dlg_testing::TBusyWait w = dont_remind_me_dlg_testing::ShowWhileBusy(
        [&] { qvex_error_dlgs_2::NotApplicableExplanation(&form); });
    // At least three yields show that the notice waited while the flag was set instead of showing
    // at once.
    EXPECT_GE(w.yields, 3);
    // The notice still showed while the flag was set.
    EXPECT_TRUE(w.shown_while_busy);
    // After the notice the flag holds False again, the value it had before the notice held it.
    EXPECT_FALSE(my_kpSmall::Global_ErrorMessageBusy);
}

TEST_F(ToolDialogs, ADialogThatRaisesRestoresTheBusyFlag) {
    // Swaps in a presenter that throws, so the exception arises while the notice holds the busy
    // flag.
    ui::TDialogPresenter old =
        ui::SetDialogPresenter([](ui::TForm&) { throw rtl::Exception(u"no screen"); });
    // YouMayNeedToAddLanguages is one of the self-closing notices, so it sets the flag before
    // showing; the exception must still reach the caller.
    EXPECT_THROW(qvex_error_dlgs_2::YouMayNeedToAddLanguages(&form), rtl::Exception);
    // EXPECT_THROW does not end the test, so the old presenter is put back even when that check
    // fails, before later tests show dialogs.
    ui::SetDialogPresenter(old);
    EXPECT_FALSE(my_kpSmall::Global_ErrorMessageBusy);
}

// The one real wait: a dialog still open elsewhere holds the flag, so after five seconds the
// notice shows anyway and leaves the flag set.
TEST_F(ToolDialogs, AfterAWaitThatGaveUpTheFlagStaysSet) {
    // Holds the flag as if another dialog were open, so the notice's 5-second wait runs out before
    // it shows.
    my_kpSmall::Global_ErrorMessageBusy = true;
    ui::TRecordingPresenter rec({u"OK"});
    // The notice shows anyway after giving up and answers True on OK.
    EXPECT_TRUE(qvex_error_dlgs_2::PhraseFramesLookLikeJoined(&form));
    EXPECT_EQ(rec.Dialogs.size(), 1u);
    // The notice restores the value it found, which was True, so the flag stays set after it
    // closes.
    EXPECT_TRUE(my_kpSmall::Global_ErrorMessageBusy);
}

} // namespace

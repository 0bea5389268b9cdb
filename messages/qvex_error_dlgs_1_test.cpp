// The canned messages: every function's dialog settings and results in one table, the exact
// texts of the functions with their own rules, messages switched off, and the busy flag that
// the self-closing notices wait for.
#include "messages/qvex_error_dlgs_1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/Wdef_list_identity.h"
#include "foundation/my_kpSmall.h"
#include "messages/dont_remind_me_dlg_testing.h"
#include "rtl/stringlist.h"

namespace {

using dont_remind_me_dlg_testing::DialogFixture;
using dont_remind_me_dlg_testing::ModalResultOf;
using dont_remind_me_dlg_testing::TextOf;

using namespace dont_remind_me_dlg_testing::table;

// One entry of the catalogue: how to call a function and what its single dialog must look like.
// Several rows may share a name; NotImplemented appears twice, once per overload.
struct Row {
    // The function's name: shown by SCOPED_TRACE on failure and matched by CaptionOf to pick the
    // five captions the functions set themselves.
    const char* name;
    // Calls the function on the given form with the sample arguments. A Boolean answer comes back
    // as 0 or 1 and a void function returns kNoResult, so every row can be called the same way.
    std::function<int32_t(ui::TForm*)> call;
    // The dialog type the function must pass, which also decides the caption for rows that do not
    // name their own.
    ui::TMsgDlgType type;
    // The buttons in the order the dialog must show them. The first test presses each one in turn,
    // so this list also says how many times the row is called.
    std::vector<rtl::String> buttons;
    // The button that must be the default. It need not be the first one listed: OKtoDelete lists
    // OK first yet defaults to Cancel.
    rtl::String default_button;
    // The help context. The value 4 in rows such as InformationMessage or AreYouSureYouWantTo is
    // the caller's own argument passed through, not a fixed context.
    int32_t help;
    // Seconds before the dialog closes by itself, 0 for none. The second test waits one second
    // longer than this, so a dialog with a time-out closes itself first.
    int32_t timeout;
    // Whether the dialog carries the "never show this again" box. The fixture clears the
    // read/write folder so such dialogs are still shown.
    bool never_show;
    // Tells Expected how the pressed button's modal result maps to the function's return: passed
    // on as it is, reduced to a Boolean, or ignored for a constant or for no result.
    TResultKind result;
};

// Sample arguments: texts "sample.txt", Singles 3, Integers 4 (also the help context the caller
// passes), Booleans False.
const std::vector<Row>& Catalogue() {
    // A function-local static, so the 135 rows are built once, on the first call from any test,
    // and every test walks the same vector.
    static const std::vector<Row> rows = {
    {"NoTextsChosenSoUseThese", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoTextsChosenSoUseThese(f, u"sample.txt", 3.0f)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 1310, 0, false, kYes},
    {"AssumeTextFileXIsInUnicodeQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::AssumeTextFileXIsInUnicodeQ(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"SourceTextFileNotFound", [](ui::TForm* f) { qvex_error_dlgs_1::SourceTextFileNotFound(f); return kNoResult; },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 4580, 0, false, kNone},
    {"UseCustomSortForLanguage", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::UseCustomSortForLanguage(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 5520, 0, false, kYes},
    {"NoPreferredLanguageButSetTo", [](ui::TForm* f) { qvex_error_dlgs_1::NoPreferredLanguageButSetTo(f, u"sample.txt"); return kNoResult; },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 4290, 0, false, kNone},
    {"NoFontsAvailableForLanguage", [](ui::TForm* f) { qvex_error_dlgs_1::NoFontsAvailableForLanguage(f, u"sample.txt"); return kNoResult; },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 5490, 0, false, kNone},
    {"AskInstallerToSetUserReadWriteFolder", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::AskInstallerToSetUserReadWriteFolder(f, u"sample.txt")); },
     ui::mtError, {u"OK", u"Help"}, u"OK", 4540, 0, false, kModal},
    {"TextFileStatisticsNeededForX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::TextFileStatisticsNeededForX(f, u"sample.txt")); },
     ui::mtError, {u"OK"}, u"OK", 0, 0, false, kModal},
    {"ChoosingTextFilesForOK", [](ui::TForm* f) { bool flag = false; return int32_t(qvex_error_dlgs_1::ChoosingTextFilesForOK(f, my_types_mini::tt_concord, flag)); },
     ui::mtConfirmation, {u"OK", u"Cancel", u"Help"}, u"OK", 1240, 0, false, kModal},
    {"FirstChooseTexts", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FirstChooseTexts(f)); },
     ui::mtError, {u"OK"}, u"OK", 0, 0, false, kModal},
    {"WordlistTXTFilenameNeeded", [](ui::TForm* f) { qvex_error_dlgs_1::WordlistTXTFilenameNeeded(f); return kNoResult; },
     ui::mtError, {u"OK"}, u"OK", 0, 0, false, kNone},
    {"OutputFilenameNeeded", [](ui::TForm* f) { qvex_error_dlgs_1::OutputFilenameNeeded(f); return kNoResult; },
     ui::mtError, {u"OK"}, u"OK", 0, 0, false, kNone},
    {"ProblemWithXOrStopPressed", [](ui::TForm* f) { qvex_error_dlgs_1::ProblemWithXOrStopPressed(f, u"sample.txt"); return kNoResult; },
     ui::mtError, {u"OK"}, u"OK", 0, 0, false, kNone},
    {"LimitedRoomOnDProceed", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::LimitedRoomOnDProceed(f, int64_t{5}, u"sample.txt")); },
     ui::mtWarning, {u"Yes", u"Cancel"}, u"Cancel", 0, 0, false, kModal},
    {"ResultsAddedToNotes", [](ui::TForm* f) { qvex_error_dlgs_1::ResultsAddedToNotes(f, u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1120, 0, false, kNone},
    {"ResultsAreInTab", [](ui::TForm* f) { qvex_error_dlgs_1::ResultsAreInTab(f, u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kNone},
    {"OKToHighlightCollocateInConcordance", [](ui::TForm* f) { bool flag = false; return int32_t(qvex_error_dlgs_1::OKToHighlightCollocateInConcordance(f, u"sample.txt", u"sample.txt", u"sample.txt", flag)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4930, 5, true, kYes},
    {"SuggestYouUpdateYourVersion", [](ui::TForm* f) { qvex_error_dlgs_1::SuggestYouUpdateYourVersion(f, 4); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4360, 0, false, kNone},
    {"CouldntSaveFileInFolder", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CouldntSaveFileInFolder(f, u"sample.txt")); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 6100, 0, false, kModal},
    {"FolderIsReadOnly", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FolderIsReadOnly(f, u"sample.txt")); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 4890, 0, false, kModal},
    {"CantCompareWithSameFile", [](ui::TForm* f) { qvex_error_dlgs_1::CantCompareWithSameFile(f); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4160, 0, false, kNone},
    {"N_DuplicatesFound", [](ui::TForm* f) { qvex_error_dlgs_1::N_DuplicatesFound(f, 3.0f); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4170, 0, false, kNone},
    {"ModifySourceTexts", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ModifySourceTexts(f)); },
     ui::mtConfirmation, {u"OK", u"Cancel", u"Help"}, u"Cancel", 4920, 0, false, kOk},
    {"ModifySourceTextsForSet", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ModifySourceTextsForSet(f)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"No", 4920, 0, false, kYes},
    {"ModifySourceTextsForSearchWord", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ModifySourceTextsForSearchWord(f)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"No", 4920, 0, false, kYes},
    {"LimitOfKeywordLinksReached", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::LimitOfKeywordLinksReached(f, 4)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2430, 0, false, kModal},
    {"DoYouWantToOpenBatchFileToMergeLists", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::DoYouWantToOpenBatchFileToMergeLists(f)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Cancel", u"Help"}, u"No", 4660, 0, false, kModal},
    {"DoYouWantToOpenBatchFileToSeeIndividualLists", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::DoYouWantToOpenBatchFileToSeeIndividualLists(f)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Cancel", u"Help"}, u"Yes", 2730, 0, false, kModal},
    {"ReduceDataOK", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ReduceDataOK(f, 3.0f, 3.0f)); },
     ui::mtConfirmation, {u"OK", u"Cancel", u"Help"}, u"OK", 4720, 0, false, kModal},
    {"CollocateAssociationNotComputed", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CollocateAssociationNotComputed(f)); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 4700, 0, false, kModal},
    {"ClosingAndRestarting", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ClosingAndRestarting(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1380, 0, false, kOk},
    {"OKToCloseNowForDownloadCheck", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::OKToCloseNowForDownloadCheck(f)); },
     ui::mtConfirmation, {u"OK", u"Help"}, u"OK", 4710, 0, false, kOk},
    {"RefCorpusAndKWMismatch", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::RefCorpusAndKWMismatch(f, u"sample.txt", 3.0f, 3.0f)); },
     ui::mtWarning, {u"Yes", u"No", u"Help"}, u"Yes", 3470, 0, false, kModal},
    {"ConcordancingOnTagsQ", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ConcordancingOnTagsQ(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 2080, 0, false, kModal},
    {"DataPartlyObscured", [](ui::TForm* f) { qvex_error_dlgs_1::DataPartlyObscured(f); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1320, 10, true, kNone},
    {"ClipboardHasPictureAndText", [](ui::TForm* f) { qvex_error_dlgs_1::ClipboardHasPictureAndText(f); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1570, 10, true, kNone},
    {"ClipboardHasPicture", [](ui::TForm* f) { qvex_error_dlgs_1::ClipboardHasPicture(f); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1570, 10, true, kNone},
    {"ClipboardHasText", [](ui::TForm* f) { qvex_error_dlgs_1::ClipboardHasText(f); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1570, 10, true, kNone},
    {"OpenFileInBrowserOrNotepad", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::OpenFileInBrowserOrNotepad(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kModal},
    {"ChangeLanguageFromXToY", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ChangeLanguageFromXToY(f, u"sample.txt", u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4900, 0, false, kModal},
    {"ChangeLanguageFrom", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ChangeLanguageFrom(f, u"sample.txt", u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 1230, 0, false, kModal},
    {"ClearLogFile", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ClearLogFile(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 6205, 0, false, kModal},
    {"CopyIniAndOtherFilesToo", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CopyIniAndOtherFilesToo(f, u"sample.txt", u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 1600, 0, false, kYes},
    {"FileHasHolesSoSkipIt", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FileHasHolesSoSkipIt(f, u"sample.txt", 4, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Cancel", u"NoToAll", u"YesToAll", u"Help"}, u"Yes", 3380, 0, false, kModal},
    {"FileIsEmpty", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FileIsEmpty(f, u"sample.txt")); },
     ui::mtWarning, {u"OK"}, u"OK", 0, 0, false, kModal},
    {"FNameChooseNewOrBatch", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FNameChooseNewOrBatch(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Cancel", u"Help"}, u"Yes", 2730, 0, false, kModal},
    {"MediaLookupTableNotFound", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::MediaLookupTableNotFound(f)); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 6470, 0, false, kOk},
    {"MediaStartOfFilenameUndefined", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::MediaStartOfFilenameUndefined(f)); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 6470, 0, false, kOk},
    {"MenuShortcutAlreadyInUse", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::MenuShortcutAlreadyInUse(f, u"sample.txt", u"sample.txt", u"sample.txt")); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 4440, 0, false, kModal},
    {"NoPrinterInstalled", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoPrinterInstalled(f)); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 4650, 0, false, kModal},
    {"JoinClusters", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::JoinClusters(f)); },
     ui::mtConfirmation, {u"Cancel", u"YesToAll", u"Help"}, u"YesToAll", 5270, 0, false, kModal},
    {"JoinXtoY", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::JoinXtoY(f, u"sample.txt", u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Cancel", u"NoToAll", u"YesToAll", u"Help"}, u"Yes", 2720, 0, false, kModal},
    {"UnJoinAll", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::UnJoinAll(f)); },
     ui::mtConfirmation, {u"Cancel", u"YesToAll", u"Help"}, u"YesToAll", 2795, 0, false, kModal},
    {"LimitOfConcordanceEntriesReached", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::LimitOfConcordanceEntriesReached(f, 4)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2180, 0, false, kModal},
    {"LimitOfKeywordEntriesReached", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::LimitOfKeywordEntriesReached(f, 4, 4)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2430, 0, false, kModal},
    {"NoConcordanceEntriesFound", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoConcordanceEntriesFound(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3640, 0, false, kModal},
    {"NoCorruptFilesFound", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoCorruptFilesFound(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 5140, 0, false, kModal},
    {"NoMatchListAction", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoMatchListAction(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1330, 0, false, kModal},
    {"NoLemmaList", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoLemmaList(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2780, 0, false, kModal},
    {"NoMatchList", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoMatchList(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1330, 0, false, kModal},
    {"NoMatchTemplate", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoMatchTemplate(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1330, 0, false, kModal},
    {"InformationMessage", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::InformationMessage(f, u"sample.txt", 4)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4, 0, false, kModal},
    {"NoStopList", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoStopList(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1460, 0, false, kModal},
    {"NoWordsIn", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoWordsIn(f, u"sample.txt", 4)); },
     ui::mtWarning, {u"OK"}, u"OK", 0, 0, false, kModal},
    {"XLSXReadNotImplemented", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::XLSXReadNotImplemented(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4850, 10, true, kModal},
    {"NoNeedToMaximize", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoNeedToMaximize(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1480, 0, false, kModal},
    {"NotImplemented", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NotImplemented(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3910, 0, false, kModal},
    {"NotImplemented", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NotImplemented(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3910, 0, false, kModal},
    {"UnderMaintenance", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::UnderMaintenance(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3910, 0, false, kModal},
    {"CouldntDoDetailedConsistencyOn", [](ui::TForm* f) { rtl::TStringList files; return int32_t(qvex_error_dlgs_1::CouldntDoDetailedConsistencyOn(f, &files)); },
     ui::mtInformation, {u"OK"}, u"OK", 2760, 0, false, kTrue},
    {"FailedToCreateFileOrFolder", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FailedToCreateFileOrFolder(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3330, 0, false, kTrue},
    {"FailedToPrepareTextConversion", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FailedToPrepareTextConversion(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2500, 0, false, kTrue},
    {"CantComputeKWSIfDifferentLanguages", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantComputeKWSIfDifferentLanguages(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4480, 0, false, kTrue},
    {"NoReferenceCorpus", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoReferenceCorpus(f)); },
     ui::mtError, {u"OK", u"Help"}, u"OK", 2430, 0, false, kTrue},
    {"NoXFoundAtCurrentSettings", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoXFoundAtCurrentSettings(f, u"sample.txt", 4)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4, 0, false, kTrue},
    {"NoProblem", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NoProblem(f)); },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kTrue},
    {"AreYouSureYouWantTo", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::AreYouSureYouWantTo(f, u"sample.txt", 4)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4, 0, false, kYes},
    {"CantFindOneOfTheFiles", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantFindOneOfTheFiles(f, u"sample.txt", 4, 4)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3810, 0, false, kTrue},
    {"CantDeleteThisColumnOfData", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantDeleteThisColumnOfData(f, 4, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1320, 0, false, kTrue},
    {"CantEditThisColumnOfData", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantEditThisColumnOfData(f, 4, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1300, 0, false, kTrue},
    {"CantFindAnyOfTheFiles", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantFindAnyOfTheFiles(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3810, 0, false, kTrue},
    {"CantMakeClustersWithoutIndex", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantMakeClustersWithoutIndex(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2910, 0, false, kTrue},
    {"CantComputeMIWithoutIndex", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantComputeMIWithoutIndex(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2820, 0, false, kTrue},
    {"MustSelectUnjoinEntry", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::MustSelectUnjoinEntry(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2640, 0, false, kTrue},
    {"ConvertedTextsSavedWithConvertedExt", [](ui::TForm* f) { qvex_error_dlgs_1::ConvertedTextsSavedWithConvertedExt(f, u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 5430, 0, false, kNone},
    {"TextHasCharactersNeedingDifferentFont", [](ui::TForm* f) { qvex_error_dlgs_1::TextHasCharactersNeedingDifferentFont(f, u"sample.txt", u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 5430, 0, false, kNone},
    {"TwoNumbersAndComma", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::TwoNumbersAndComma(f, u"sample.txt", u"sample.txt")); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 3790, 0, false, kOk},
    {"OKtoDelete", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::OKtoDelete(f, u"sample.txt")); },
     ui::mtConfirmation, {u"OK", u"Cancel"}, u"Cancel", 0, 0, false, kOk},
    {"OKtoDeleteDir", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::OKtoDeleteDir(f, u"sample.txt")); },
     ui::mtConfirmation, {u"OK", u"Cancel"}, u"Cancel", 0, 0, false, kOk},
    {"OKtoCreateDir", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::OKtoCreateDir(f, u"sample.txt")); },
     ui::mtConfirmation, {u"OK", u"Cancel"}, u"OK", 0, 0, false, kOk},
    {"OKtoSaveAgainAs", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::OKtoSaveAgainAs(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 1420, 0, false, kYes},
    {"OKtoSaveXInUnicode", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::OKtoSaveXInUnicode(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"NoToAll", u"YesToAll", u"Help"}, u"Yes", 4990, 6400, false, kModal},
    {"OKtoReplaceWithNewVersion", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::OKtoReplaceWithNewVersion(f, u"sample.txt", false, false)); },
     ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kModal},
    {"CantMergeWithSameFile", [](ui::TForm* f) { qvex_error_dlgs_1::CantMergeWithSameFile(f); return kNoResult; },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kNone},
    {"CantSortOnContextWord", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantSortOnContextWord(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2140, 0, false, kNotOk},
    {"ChooseLanguage", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ChooseLanguage(f)); },
     ui::mtWarning, {u"OK"}, u"OK", 0, 0, false, kOk},
    {"ConvertMixedFormatsToUNicode", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ConvertMixedFormatsToUNicode(f, false, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 1240, 0, false, kYes},
    {"CantPlayMedia", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantPlayMedia(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 5040, 0, false, kNotOk},
    {"IncludeZipsToo", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::IncludeZipsToo(f)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 1780, 0, false, kYes},
    {"NFilesLoaded", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NFilesLoaded(f, 3.0f)); },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kOk},
    {"NFilesSaved", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NFilesSaved(f, 3.0f)); },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kOk},
    {"ProvideAFilenameOrCancel", [](ui::TForm* f) { qvex_error_dlgs_1::ProvideAFilenameOrCancel(f); return kNoResult; },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kNone},
    {"StartNewToolInstance", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::StartNewToolInstance(f)); },
     ui::mtConfirmation, {u"Yes", u"No", u"Cancel", u"Help"}, u"Yes", 1480, 0, false, kModal},
    {"DoYouWantToSave", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::DoYouWantToSave(f, u"sample.txt", Wdef::TQuorvexList_set{Wdef::lt_word_list})); },
     ui::mtConfirmation, {u"Yes", u"No", u"Cancel", u"Help"}, u"Yes", 1410, 0, false, kModal},
    {"CreateFolderYesNo", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CreateFolderYesNo(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"NModificationsMade", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NModificationsMade(f, 3.0f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4920, 0, false, kTrue},
    {"NFilesPresentOnDisk", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::NFilesPresentOnDisk(f, 3.0f, 3.0f)); },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kOk},
    {"NoXSelected", [](ui::TForm* f) { qvex_error_dlgs_1::NoXSelected(f, u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kNone},
    {"NoConcordClustersOfSize", [](ui::TForm* f) { qvex_error_dlgs_1::NoConcordClustersOfSize(f, 4, 4, 4, 4); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2000, 0, false, kNone},
    {"NoClustersOfSizeIn", [](ui::TForm* f) { qvex_error_dlgs_1::NoClustersOfSizeIn(f, 4, 4, qvex_error_dlgs_1::TWordClusterSettingsRec{}, u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2910, 0, false, kNone},
    {"NoMutualInfoData", [](ui::TForm* f) { qvex_error_dlgs_1::NoMutualInfoData(f, 4, 3.0f, u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2820, 0, false, kNone},
    {"IndexFilenameNeeded", [](ui::TForm* f) { qvex_error_dlgs_1::IndexFilenameNeeded(f); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 2800, 0, false, kNone},
    {"ChangeFontsColoursEtc", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::ChangeFontsColoursEtc(f)); },
     ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 0, 0, false, kYes},
    {"CantCommunicateWith", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::CantCommunicateWith(f, my_types_mini::tt_concord)); },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kTrue},
    {"IsntQvexFile", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::IsntQvexFile(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4500, 0, false, kTrue},
    {"IsntACurrentQvexFile", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::IsntACurrentQvexFile(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4590, 0, false, kTrue},
    {"WrongToolForFile", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::WrongToolForFile(f, u"sample.txt", my_types_mini::tt_concord)); },
     ui::mtInformation, {u"OK"}, u"OK", 0, 0, false, kTrue},
    {"FailedToSave", [](ui::TForm* f) { qvex_error_dlgs_1::FailedToSave(f, u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3350, 0, false, kNone},
    {"FailedToInstall", [](ui::TForm* f) { qvex_error_dlgs_1::FailedToInstall(f, 4, false); return kNoResult; },
     ui::mtError, {u"OK", u"Help"}, u"OK", 1110, 0, false, kNone},
    {"SavedOK", [](ui::TForm* f) { qvex_error_dlgs_1::SavedOK(f, u"sample.txt"); return kNoResult; },
     ui::mtInformation, {u"OK"}, u"OK", 0, 8, false, kNone},
    {"FileIsOpenPleaseCloseIt", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FileIsOpenPleaseCloseIt(f, u"sample.txt")); },
     ui::mtError, {u"OK"}, u"OK", 0, 0, false, kModal},
    {"FailedToFindX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FailedToFindX(f, u"sample.txt", 4)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 4, 0, false, kModal},
    {"FailedToFind", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FailedToFind(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Cancel", u"Help"}, u"Cancel", 3390, 0, false, kModal},
    {"FailedToFindIni", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FailedToFindIni(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Cancel", u"Help"}, u"Cancel", 3390, 0, false, kModal},
    {"InsertBrackets", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::InsertBrackets(f, u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No"}, u"Yes", 1270, 0, false, kYes},
    {"InvalidWordAndFrequency", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::InvalidWordAndFrequency(f, u"sample.txt", 4)); },
     ui::mtError, {u"OK", u"Help"}, u"OK", 3790, 0, false, kTrue},
    {"InvalidNumber", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::InvalidNumber(f, u"sample.txt")); },
     ui::mtWarning, {u"OK", u"Help"}, u"OK", 3790, 0, false, kTrue},
    {"StoppedWhenProcessingX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::StoppedWhenProcessingX(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3340, 0, false, kFalse},
    {"FailedToRead", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FailedToRead(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3340, 0, false, kFalse},
    {"FailedToRename", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::FailedToRename(f, u"sample.txt", u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 3340, 0, false, kFalse},
    {"SourceIndexDifferentFromMutualIndex", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::SourceIndexDifferentFromMutualIndex(f, u"sample.txt", u"sample.txt")); },
     ui::mtConfirmation, {u"Yes", u"No", u"Help"}, u"Yes", 4690, 0, false, kModal},
    {"UndefinedTimeLineBasis", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::UndefinedTimeLineBasis(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1245, 0, false, kTrue},
    {"UnMatchedBracketInX", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::UnMatchedBracketInX(f, u"sample.txt")); },
     ui::mtError, {u"OK", u"Help"}, u"OK", 1270, 0, false, kTrue},
    {"UseLayoutToMoveAnyColumns", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::UseLayoutToMoveAnyColumns(f)); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 5850, 10, true, kTrue},
    {"UsingTempFile", [](ui::TForm* f) { return int32_t(qvex_error_dlgs_1::UsingTempFile(f, u"sample.txt")); },
     ui::mtInformation, {u"OK", u"Help"}, u"OK", 1780, 0, false, kTrue},
    };
    // Returned by reference; each row's lambda captures nothing, so the rows stay valid for the
    // whole test run.
    return rows;
}

// The captions the functions name themselves.
rtl::String CaptionOf(const Row& r) {
    using namespace GeneralRuntime1Const;
    using namespace GeneralRuntime2Const;
    // Copied to std::string so the name can be compared with literals and tested for a prefix.
    const std::string n = r.name;
    // Stays empty for every row not matched below. The helper then gets only the dialog type to go
    // on.
    rtl::String named;
    // Only these five functions set a caption of their own. Adding a named caption to another
    // function means adding a branch here too.
    if (n == "OKToHighlightCollocateInConcordance")
        named = _QXCollocates();
    else if (n == "DataPartlyObscured")
        named = _QXColumnLayout();
    else if (n.rfind("ClipboardHas", 0) == 0)
        named = _QXClipboard();
    else if (n == "XLSXReadNotImplemented")
        named = _QXSorry();
    else if (n == "DoYouWantToSave")
        named = _QXSaving();
    // Passes the named caption, or the empty one, together with the row's dialog type to the
    // shared helper, which returns the caption the dialog must show.
    return dont_remind_me_dlg_testing::CaptionOf(named, r.type);
}

// Every test below runs on this fixture, whose form is the owner passed to each function.
struct Canned : DialogFixture {
    void SetUp() override {
        // The base SetUp runs first, so clearing the folder afterwards cannot be undone by it.
        DialogFixture::SetUp();
        // No markers: every dialog is shown, also those with the box.
        Wdef::Global_user_ReadWrite_folder.clear();
    }
};

// For every row and every one of its buttons: exactly one dialog is shown with the row's settings,
// the function's result follows the pressed button, and the global time-out flag is left as the
// row requires.
TEST_F(Canned, EveryFunctionShowsItsDialogAndAnswersByItsButton) {
    // Pins the size of the catalogue, so a row added or dropped without updating this number fails
    // here before any dialog is checked.
    ASSERT_EQ(Catalogue().size(), 135u);
    // Each row is run once per listed button. A row with six buttons, such as JoinXtoY, is
    // therefore called six times.
    for (const Row& r : Catalogue()) {
        SCOPED_TRACE(r.name);
        for (const rtl::String& b : r.buttons) {
            // Adds the pressed button to the trace, so a failure names both the function and the
            // answer that broke it.
            SCOPED_TRACE(rtl::StringToUtf8(b));
            // Created fresh for each pass, this presenter records the dialog shown during the call
            // and answers it with button b.
            ui::TRecordingPresenter rec({b});
            // Set to True before every call so the check below proves that each function resets
            // the flag itself and does not just inherit False.
            Wdef::Global_TimedOut = true; // stale from an earlier dialog
            // Returns the function's own result, already converted to an integer by the row's
            // lambda.
            const int32_t result = r.call(&form);
            // ASSERT rather than EXPECT: the checks that follow read Dialogs[0], which must exist.
            ASSERT_EQ(rec.Dialogs.size(), 1u);
            // Compares the recorded dialog with the row's type, buttons, help context, time-out
            // and box, and with the expected caption, the default button and the owning form.
            ExpectShownAsRow(rec.Dialogs[0], r, CaptionOf(r), r.default_button, &form);
            // Example: for ModifySourceTexts (kOk), pressing OK gives 1 and pressing Cancel gives
            // 0. For a kModal row the modal result itself is expected, such as 6 for Yes.
            EXPECT_EQ(result, Expected(r.result, ModalResultOf(b)));
            // The collocate question has a time-out flag of its own.
            EXPECT_EQ(Wdef::Global_TimedOut,
                      std::string(r.name) == "OKToHighlightCollocateInConcordance");
        }
    }
}

// Every dialog is left unanswered. Only the rows with a time-out may close by themselves, and they
// alone report a time-out.
TEST_F(Canned, TimeOutsCloseOnlyTheDialogsThatHaveThem) {
    // Each row is called once, with no button pressed.
    for (const Row& r : Catalogue()) {
        SCOPED_TRACE(r.name);
        // The third value is how long the presenter waits before it closes the dialog itself. A
        // row with a time-out gets one second more than its own, so the dialog closes first; a row
        // without one gets 2 seconds.
        ui::TRecordingPresenter rec({u"", false, r.timeout > 0 ? r.timeout + 1 : 2});
        // The result is ignored here; this test checks only the waiting and the flag.
        r.call(&form);
        ASSERT_EQ(rec.Dialogs.size(), 1u);
        // Example: ClipboardHasText, with a 10-second time-out, is given 11 seconds and must close
        // after 10. NoProblem has no time-out and is still open when the 2 seconds run out.
        EXPECT_EQ(rec.Dialogs[0].SecondsWaited, r.timeout > 0 ? r.timeout : 2);
        // The collocate question reports its time-out through its own argument.
        if (std::string(r.name) != "OKToHighlightCollocateInConcordance") {
            // True exactly for the rows with a time-out. Every other row must leave the flag False
            // even though the presenter closed its dialog without a button.
            EXPECT_EQ(Wdef::Global_TimedOut, r.timeout > 0);
        }
    }
}

// With messages switched off, no function may show anything. The helper checks this for each row
// of the catalogue.
TEST_F(Canned, WithMessagesOffNothingIsShown) {
    // Walks the same catalogue, so a new row is covered here without any further change.
    ExpectNothingShownWithMessagesOff(Catalogue(), &form);
}

// ---- texts ----

TEST_F(Canned, TextsFollowTheirOwnRules) {
    using namespace qvex_error_dlgs_1;
    // A short alias, so the lambdas passed to TextOf can capture the fixture's form by reference.
    ui::TForm* f = &form;
    // The file name is quoted and placed on its own line after "\r", the separator the functions
    // use between joined messages.
    EXPECT_EQ(TextOf([&] { FailedToSave(f, u"/data/list.lst"); }),
              u"Failed to save\r\"/data/list.lst\"");
    // The name is blank once trimmed, so no file is named and the user is asked to choose one.
    EXPECT_EQ(TextOf([&] { FailedToFind(f, u"  "); }), u"No file specified, please choose one");
    // A name that is not blank appears without quotes, unlike in FailedToSave.
    EXPECT_EQ(TextOf([&] { FailedToFind(f, u"a.txt"); }), u"Couldn't find file called a.txt");
    // present equals total: the "All" form, with the single count.
    EXPECT_EQ(TextOf([&] { NFilesPresentOnDisk(f, 3, 3); }), u"All 3 files present on disk");
    // present below total: the "Only" form, giving both counts with thousands separators, so 1234
    // is shown as 1,234.
    EXPECT_EQ(TextOf([&] { NFilesPresentOnDisk(f, 1234, 5000); }),
              u"Only 1,234 files (out of 5,000) present on disk");
    // Zero present: the "No files" form, without any count.
    EXPECT_EQ(TextOf([&] { NFilesPresentOnDisk(f, 0, 5); }), u"No files present on disk");
    // The column number goes on the first line, and the list of editable columns follows in
    // brackets on a line of its own.
    EXPECT_EQ(TextOf([&] { CantEditThisColumnOfData(f, 3, u"1,2,5"); }),
              u"Can't edit column 3\r(only 1,2,5)");
    // The directory form is the file question with " and all sub-folders of it" added before the
    // question mark.
    EXPECT_EQ(TextOf([&] { OKtoDeleteDir(f, u"/x"); }),
              u"OK to delete /x and all sub-folders of it?");
    // Starts True so the check after the call proves the function wrote the argument.
    bool timedOut = true;
    // The three names fill the first line and the question follows on the second.
    EXPECT_EQ(TextOf([&] { OKToHighlightCollocateInConcordance(f, u"a", u"b", u"c", timedOut); }),
              u"Re a in b context of c\rDo you want to show in this concordance or compute a new "
              u"concordance?");
    // TextOf closed the dialog without a time-out, so the function reports False through its own
    // argument.
    EXPECT_FALSE(timedOut);
    // Three lines: the named file for Yes, a new file for No, and the Cancel line.
    EXPECT_EQ(TextOf([&] { FNameChooseNewOrBatch(f, u"b.zip"); }),
              u"Press Yes to save in b.zip\ror No to choose to save as a new file\r... or Cancel");
    // mixed set to True puts the "varied text formats" line first, and the language name fills the
    // conversion line.
    EXPECT_EQ(TextOf([&] { ConvertMixedFormatsToUNicode(f, true, u"English"); }),
              u"varied text formats\rANSI text will convert for English\rDo you want to convert "
              u"into Unicode?");
}

// Checks how the save question builds its list of names, and that an empty name or a stale
// time-out both answer No.
TEST_F(Canned, DoYouWantToSaveNamesTheModifiedListTypes) {
    using qvex_error_dlgs_1::DoYouWantToSave;
    // The display names are read from the list identity table, not written out, so the test
    // follows any change of wording there.
    const rtl::String words = Wdef::ListTypeAsString(Wdef::lt_word_list);
    const rtl::String conc = Wdef::ListTypeAsString(Wdef::lt_concordance_list);
    // Without a display name for the word list, the first check could pass on an empty name, so
    // the test stops here.
    ASSERT_FALSE(words.empty());
    ui::TForm* f = &form;
    EXPECT_EQ(TextOf([&] {
                  // The concordance type is passed first, yet the word list comes first in the
                  // text: the order of the set's members decides, not the order of the braces.
                  DoYouWantToSave(f, u"n", {Wdef::lt_concordance_list, Wdef::lt_word_list});
              }),
              u"Save " + words + u", " + conc + u" (modified)?");
    // This type has no display name, so s is used instead, still marked as modified.
    EXPECT_EQ(TextOf([&] { DoYouWantToSave(f, u"n", {Wdef::spare_lt_KWDB_as_word_list}); }),
              u"Save n (modified)?");
    // An empty set leaves out the "(modified)" mark and uses s alone.
    EXPECT_EQ(TextOf([&] { DoYouWantToSave(f, u"n", {}); }), u"Save n?");
    // A recorder with no answers, kept only to prove that no dialog is shown by the next call.
    ui::TRecordingPresenter rec;
    // An empty text answers No (mrNo, 7) at once.
    EXPECT_EQ(DoYouWantToSave(f, u"", {}), ui::mrNo);
    // That answer came without any dialog being shown.
    EXPECT_TRUE(rec.Dialogs.empty());
    // An earlier time-out does not answer Yes for a list the user refused to save.
    ui::TRecordingPresenter no({u"No"});
    // Made stale on purpose before the user answers No.
    Wdef::Global_TimedOut = true;
    // The answer is No, the button pressed, and not Yes inferred from the stale flag.
    EXPECT_EQ(DoYouWantToSave(f, u"n", {}), ui::mrNo);
}

// Both options set: the backup wording appears in the text and the two "to all" buttons are added
// after Yes and No.
TEST_F(Canned, ReplacingOffersTheAllButtonsWhenAsked) {
    // Answers with YesToAll, a button offered only when allowAll is True.
    ui::TRecordingPresenter rec({u"YesToAll"});
    // The modal result of that button comes back unchanged.
    EXPECT_EQ(qvex_error_dlgs_1::OKtoReplaceWithNewVersion(&form, u"f", true, true),
              ui::mrYesToAll);
    ASSERT_EQ(rec.Dialogs.size(), 1u);
    // No Help button here: only the four answer buttons, in this order.
    EXPECT_EQ(rec.Dialogs[0].Buttons,
              (std::vector<rtl::String>{u"Yes", u"No", u"NoToAll", u"YesToAll"}));
    // withBackup set to True adds "(keeping a backup)" to the text.
    EXPECT_EQ(rec.Dialogs[0].Text, u"OK to replace f with the new version (keeping a backup)");
}

// ---- the busy flag ----

TEST_F(Canned, ASelfClosingNoticeWaitsForTheBusyFlag) {
    // The helper sets the busy flag, clears it after some yields and reports what the notice saw
    // while it was shown.
    const dont_remind_me_dlg_testing::TBusyWait w = dont_remind_me_dlg_testing::ShowWhileBusy(
        [&] { qvex_error_dlgs_1::ClipboardHasText(&form); });
    // The notice yielded at least three times before the flag was cleared, so it did wait rather
    // than show at once.
    EXPECT_GE(w.yields, 3);
    // Once shown, the notice set the flag itself, so another notice that tries to show meanwhile
    // has to wait.
    EXPECT_TRUE(w.shown_while_busy); // held set while it shows
    // The notice found the flag False after its wait and puts back that value when it closes.
    EXPECT_FALSE(my_kpSmall::Global_ErrorMessageBusy);
}

// UseLayoutToMoveAnyColumns has a 10-second time-out but is not one of the notices that wait, so
// the busy flag neither delays it nor is changed by it.
TEST_F(Canned, TheColumnLayoutNoticeDoesNotWait) {
    // Set before the call, as if another notice were still showing.
    my_kpSmall::Global_ErrorMessageBusy = true;
    int32_t yields = 0;
    // Counts every yield, so any waiting done by the notice would show up as a number above zero.
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    ui::TRecordingPresenter rec;
    // Shown with the flag still set.
    qvex_error_dlgs_1::UseLayoutToMoveAnyColumns(&form);
    // No yields: the notice did not wait for the flag.
    EXPECT_EQ(yields, 0);
    // It was shown anyway, once.
    EXPECT_EQ(rec.Dialogs.size(), 1u);
    // It neither cleared the flag nor held it for itself.
    EXPECT_TRUE(my_kpSmall::Global_ErrorMessageBusy);
}

// When the dialog raises an exception, the busy flag is still restored and no dialog is left on
// the form.
TEST_F(Canned, ADialogThatRaisesRestoresTheBusyFlag) {
    // SetDialogPresenter returns the presenter it replaces, kept here so it can be put back once
    // the call has raised.
    ui::TDialogPresenter old =
        ui::SetDialogPresenter([](ui::TForm&) { throw rtl::Exception(u"no screen"); });
    // The exception from the presenter reaches the caller; ClipboardHasPicture does not catch it.
    EXPECT_THROW(qvex_error_dlgs_1::ClipboardHasPicture(&form), rtl::Exception);
    // Put back after the EXPECT, which does not stop the test even when it fails, so later tests
    // keep the usual presenter.
    ui::SetDialogPresenter(old);
    // The notice had set the flag while showing and put back the False it found, even though it
    // ended with an exception.
    EXPECT_FALSE(my_kpSmall::Global_ErrorMessageBusy);
    // No dialog component is left on the form after the exception.
    EXPECT_EQ(form.ComponentCount(), 0);
}

// The one real wait: the flag stays set by a dialog still open elsewhere, so after about five
// seconds the notice shows anyway and leaves the flag as it found it.
TEST_F(Canned, AfterAWaitThatGaveUpTheFlagStaysSet) {
    // Left set for the whole test and never cleared, so the notice's wait can only end when its 5
    // seconds run out.
    my_kpSmall::Global_ErrorMessageBusy = true;
    // The Yes button is pressed once the notice finally shows.
    ui::TRecordingPresenter rec({u"Yes"});
    bool timedOut = true;
    // Yes makes the question True.
    EXPECT_TRUE(
        qvex_error_dlgs_1::OKToHighlightCollocateInConcordance(&form, u"a", u"b", u"c", timedOut));
    // Even after waiting out its whole time-out, the notice shows once and does not give up.
    EXPECT_EQ(rec.Dialogs.size(), 1u);
    // The time-out only limited the wait for the flag. The dialog itself was answered by Yes, so
    // no time-out is reported.
    EXPECT_FALSE(timedOut);
    // The notice found the flag set and restores it set, so the dialog still open elsewhere keeps
    // its claim on it.
    EXPECT_TRUE(my_kpSmall::Global_ErrorMessageBusy);
}

} // namespace

// The canned messages and questions: one function per situation, each building its text
// from the message table at the moment of the call and showing it through the owner-centred
// message dialog with its fixed dialog type, buttons, default button, help context, time-out
// and "never show this again" setting. The asking form comes first (nil shows the plain
// message dialog); the time-out flag is Wdef::Global_TimedOut and the help routine
// Wdef::Global_HelpProc.
//
// Results: an Integer is the dialog's modal result (OK 1, Cancel 2, Yes 6, No 7, NoToAll 9,
// YesToAll 10; 0 with messages switched off); a Boolean question is True exactly when the
// user pressed Yes (or OK); the notices that return a constant Boolean return it whatever the
// answer. Texts joined from several messages stand on separate lines; file names are quoted.
//
// The notices that close by themselves (OKToHighlightCollocateInConcordance after 5 seconds,
// DataPartlyObscured, the three clipboard notices and XLSXReadNotImplemented after 10) first
// wait, yielding, while my_kpSmall::Global_ErrorMessageBusy is set, for at most their
// time-out, and hold the flag set while they show (restoring the value they found).
#pragma once

#include <cstdint>

#include "foundation/Wdef_list_types.h"
#include "foundation/my_types_mini_tools.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"
#include "ui/forms.h"

namespace qvex_error_dlgs_1 {

// What the "no clusters" notice reports of the cluster settings in use.
struct TWordClusterSettingsRec {
    int32_t min_frequency = 0;     // the minimum frequency asked for
    float max_percent = 0;         // the largest share of the texts, in per cent
    int32_t highest_frequency = 0; // the highest frequency the search met
};

bool NoTextsChosenSoUseThese(ui::TForm* Form, const rtl::String& s, float n);
bool AssumeTextFileXIsInUnicodeQ(ui::TForm* Form, const rtl::String& s);
void SourceTextFileNotFound(ui::TForm* Form);
bool UseCustomSortForLanguage(ui::TForm* Form, const rtl::String& s);
void NoPreferredLanguageButSetTo(ui::TForm* Form, const rtl::String& s);
void NoFontsAvailableForLanguage(ui::TForm* Form, const rtl::String& s);
int32_t AskInstallerToSetUserReadWriteFolder(ui::TForm* Form, const rtl::String& s);
int32_t TextFileStatisticsNeededForX(ui::TForm* Form, const rtl::String& s);
// Done becomes True after the dialog.
int32_t ChoosingTextFilesForOK(ui::TForm* Form, my_types_mini::tool_type tool, bool& Done);
int32_t FirstChooseTexts(ui::TForm* Form);
void WordlistTXTFilenameNeeded(ui::TForm* Form);
void OutputFilenameNeeded(ui::TForm* Form);
void ProblemWithXOrStopPressed(ui::TForm* Form, const rtl::String& s);
int32_t LimitedRoomOnDProceed(ui::TForm* Form, int64_t mb, const rtl::String& drive);
void ResultsAddedToNotes(ui::TForm* Form, const rtl::String& s);
void ResultsAreInTab(ui::TForm* Form, const rtl::String& s);
// "Re <s1> in <s2> context of <s3>" and the question; reports its time-out through TimedOut.
bool OKToHighlightCollocateInConcordance(ui::TForm* Form, const rtl::String& s1,
                                         const rtl::String& s2, const rtl::String& s3,
                                         bool& TimedOut);
void SuggestYouUpdateYourVersion(ui::TForm* Form, int32_t days);
int32_t CouldntSaveFileInFolder(ui::TForm* Form, const rtl::String& s);
int32_t FolderIsReadOnly(ui::TForm* Form, const rtl::String& s);
void CantCompareWithSameFile(ui::TForm* Form);
void N_DuplicatesFound(ui::TForm* Form, float n);
bool ModifySourceTexts(ui::TForm* Form);
bool ModifySourceTextsForSet(ui::TForm* Form);
bool ModifySourceTextsForSearchWord(ui::TForm* Form);
int32_t LimitOfKeywordLinksReached(ui::TForm* Form, int32_t limit);
int32_t DoYouWantToOpenBatchFileToMergeLists(ui::TForm* Form);
int32_t DoYouWantToOpenBatchFileToSeeIndividualLists(ui::TForm* Form);
int32_t ReduceDataOK(ui::TForm* Form, float from, float to);
int32_t CollocateAssociationNotComputed(ui::TForm* Form);
bool ClosingAndRestarting(ui::TForm* Form);
bool OKToCloseNowForDownloadCheck(ui::TForm* Form);
int32_t RefCorpusAndKWMismatch(ui::TForm* Form, const rtl::String& s, float found, float total);
int32_t ConcordancingOnTagsQ(ui::TForm* Form, const rtl::String& s);
void DataPartlyObscured(ui::TForm* Form);
void ClipboardHasPictureAndText(ui::TForm* Form);
void ClipboardHasPicture(ui::TForm* Form);
void ClipboardHasText(ui::TForm* Form);
int32_t OpenFileInBrowserOrNotepad(ui::TForm* Form, const rtl::String& s);
int32_t ChangeLanguageFromXToY(ui::TForm* Form, const rtl::String& x, const rtl::String& y);
int32_t ChangeLanguageFrom(ui::TForm* Form, const rtl::String& x, const rtl::String& y);
int32_t ClearLogFile(ui::TForm* Form, const rtl::String& s);
bool CopyIniAndOtherFilesToo(ui::TForm* Form, const rtl::String& from, const rtl::String& to);
int32_t FileHasHolesSoSkipIt(ui::TForm* Form, const rtl::String& s, int32_t percent,
                             const rtl::String& context);
int32_t FileIsEmpty(ui::TForm* Form, const rtl::String& s);
int32_t FNameChooseNewOrBatch(ui::TForm* Form, const rtl::String& s);
bool MediaLookupTableNotFound(ui::TForm* Form);
bool MediaStartOfFilenameUndefined(ui::TForm* Form);
int32_t MenuShortcutAlreadyInUse(ui::TForm* Form, const rtl::String& shortcut,
                                 const rtl::String& item, const rtl::String& taker);
int32_t NoPrinterInstalled(ui::TForm* Form);
int32_t JoinClusters(ui::TForm* Form);
int32_t JoinXtoY(ui::TForm* Form, const rtl::String& x, const rtl::String& y);
int32_t UnJoinAll(ui::TForm* Form);
int32_t LimitOfConcordanceEntriesReached(ui::TForm* Form, int32_t limit);
int32_t LimitOfKeywordEntriesReached(ui::TForm* Form, int32_t found, int32_t limit);
int32_t NoConcordanceEntriesFound(ui::TForm* Form);
int32_t NoCorruptFilesFound(ui::TForm* Form);
int32_t NoMatchListAction(ui::TForm* Form);
int32_t NoLemmaList(ui::TForm* Form);
int32_t NoMatchList(ui::TForm* Form);
int32_t NoMatchTemplate(ui::TForm* Form);
// The common information notice with the caller's help context.
int32_t InformationMessage(ui::TForm* Form, const rtl::String& s, int32_t helpContext);
int32_t NoStopList(ui::TForm* Form);
int32_t NoWordsIn(ui::TForm* Form, const rtl::String& s, int32_t n);
int32_t XLSXReadNotImplemented(ui::TForm* Form);
int32_t NoNeedToMaximize(ui::TForm* Form);
// As NotImplemented with an empty text.
int32_t NotImplemented(ui::TForm* Form);
int32_t NotImplemented(ui::TForm* Form, const rtl::String& s);
int32_t UnderMaintenance(ui::TForm* Form, const rtl::String& s);
bool CouldntDoDetailedConsistencyOn(ui::TForm* Form, const rtl::TStrings* files);
bool FailedToCreateFileOrFolder(ui::TForm* Form, const rtl::String& s);
bool FailedToPrepareTextConversion(ui::TForm* Form);
bool CantComputeKWSIfDifferentLanguages(ui::TForm* Form);
bool NoReferenceCorpus(ui::TForm* Form);
bool NoXFoundAtCurrentSettings(ui::TForm* Form, const rtl::String& s, int32_t helpContext);
bool NoProblem(ui::TForm* Form);
bool AreYouSureYouWantTo(ui::TForm* Form, const rtl::String& s, int32_t helpContext);
bool CantFindOneOfTheFiles(ui::TForm* Form, const rtl::String& s, int32_t n, int32_t max);
bool CantDeleteThisColumnOfData(ui::TForm* Form, int32_t column, const rtl::String& heading);
bool CantEditThisColumnOfData(ui::TForm* Form, int32_t column, const rtl::String& editable);
bool CantFindAnyOfTheFiles(ui::TForm* Form);
bool CantMakeClustersWithoutIndex(ui::TForm* Form);
bool CantComputeMIWithoutIndex(ui::TForm* Form);
bool MustSelectUnjoinEntry(ui::TForm* Form);
void ConvertedTextsSavedWithConvertedExt(ui::TForm* Form, const rtl::String& ext);
void TextHasCharactersNeedingDifferentFont(ui::TForm* Form, const rtl::String& symbols,
                                           const rtl::String& font);
bool TwoNumbersAndComma(ui::TForm* Form, const rtl::String& s, const rtl::String& separator);
bool OKtoDelete(ui::TForm* Form, const rtl::String& s);
// OKtoDelete of the name followed by " and all sub-folders of it".
bool OKtoDeleteDir(ui::TForm* Form, const rtl::String& s);
bool OKtoCreateDir(ui::TForm* Form, const rtl::String& s);
bool OKtoSaveAgainAs(ui::TForm* Form, const rtl::String& s);
int32_t OKtoSaveXInUnicode(ui::TForm* Form, const rtl::String& s);
// With or without a backup; allowAll adds NoToAll and YesToAll to Yes and No.
int32_t OKtoReplaceWithNewVersion(ui::TForm* Form, const rtl::String& s, bool withBackup,
                                  bool allowAll);
void CantMergeWithSameFile(ui::TForm* Form);
bool CantSortOnContextWord(ui::TForm* Form);
bool ChooseLanguage(ui::TForm* Form);
bool ConvertMixedFormatsToUNicode(ui::TForm* Form, bool mixed, const rtl::String& s);
bool CantPlayMedia(ui::TForm* Form, const rtl::String& s);
bool IncludeZipsToo(ui::TForm* Form);
bool NFilesLoaded(ui::TForm* Form, float n);
bool NFilesSaved(ui::TForm* Form, float n);
void ProvideAFilenameOrCancel(ui::TForm* Form);
int32_t StartNewToolInstance(ui::TForm* Form);
// "Save <names> (modified)?" for the display names of the list types in lists (s when none
// has a name; s alone for an empty set). An empty text answers No (7) without a dialog.
int32_t DoYouWantToSave(ui::TForm* Form, const rtl::String& s, Wdef::TQuorvexList_set lists);
bool CreateFolderYesNo(ui::TForm* Form, const rtl::String& s);
bool NModificationsMade(ui::TForm* Form, float n);
// All present, only some present, or none present; True when OK was pressed.
bool NFilesPresentOnDisk(ui::TForm* Form, float present, float total);
void NoXSelected(ui::TForm* Form, const rtl::String& s);
void NoConcordClustersOfSize(ui::TForm* Form, int32_t from, int32_t to, int32_t minFrequency,
                             int32_t highest);
void NoClustersOfSizeIn(ui::TForm* Form, int32_t from, int32_t to,
                        const TWordClusterSettingsRec& settings, const rtl::String& s);
void NoMutualInfoData(ui::TForm* Form, int32_t frequency, float percent, const rtl::String& s);
void IndexFilenameNeeded(ui::TForm* Form);
bool ChangeFontsColoursEtc(ui::TForm* Form);
bool CantCommunicateWith(ui::TForm* Form, my_types_mini::tool_type tool);
bool IsntQvexFile(ui::TForm* Form, const rtl::String& s);
bool IsntACurrentQvexFile(ui::TForm* Form, const rtl::String& s);
bool WrongToolForFile(ui::TForm* Form, const rtl::String& s, my_types_mini::tool_type tool);
void FailedToSave(ui::TForm* Form, const rtl::String& s);
void FailedToInstall(ui::TForm* Form, int32_t code, bool foundPlace);
void SavedOK(ui::TForm* Form, const rtl::String& s);
int32_t FileIsOpenPleaseCloseIt(ui::TForm* Form, const rtl::String& s);
int32_t FailedToFindX(ui::TForm* Form, const rtl::String& s, int32_t helpContext);
// A name blank after trimming asks the user to choose a file.
int32_t FailedToFind(ui::TForm* Form, const rtl::String& s);
int32_t FailedToFindIni(ui::TForm* Form, const rtl::String& s);
bool InsertBrackets(ui::TForm* Form, const rtl::String& s);
bool InvalidWordAndFrequency(ui::TForm* Form, const rtl::String& s, int32_t frequency);
bool InvalidNumber(ui::TForm* Form, const rtl::String& s);
bool StoppedWhenProcessingX(ui::TForm* Form, const rtl::String& s);
bool FailedToRead(ui::TForm* Form, const rtl::String& s);
bool FailedToRename(ui::TForm* Form, const rtl::String& from, const rtl::String& to);
int32_t SourceIndexDifferentFromMutualIndex(ui::TForm* Form, const rtl::String& source,
                                            const rtl::String& standard);
bool UndefinedTimeLineBasis(ui::TForm* Form);
bool UnMatchedBracketInX(ui::TForm* Form, const rtl::String& s);
bool UseLayoutToMoveAnyColumns(ui::TForm* Form);
bool UsingTempFile(ui::TForm* Form, const rtl::String& s);

} // namespace qvex_error_dlgs_1

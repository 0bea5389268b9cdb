/*
 * Shows the program's canned message dialogs. Each public function builds its message text, picks
 * its fixed row of dialog settings from kRows by a TRowId enumerator, and sends both through Show
 * or ShowRow to dont_remind_me_dlg. Rows and enumerators are matched by position, so the enum, the
 * table and the static_assert count must change together. ShowRow resolves the caption and the
 * help context from the row and hands a dialog-showing lambda to ShowWhenNotBusy. Functions return
 * the modal result, a test of it against one button, or a fixed bool.
 */
#include "messages/qvex_error_dlgs_1.h"

#include <initializer_list>
#include <iterator>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/Wdef_list_identity.h"
#include "foundation/my_types_tools.h"
#include "messages/dont_remind_me_dlg.h"
#include "os/files.h"
#include "rtl/format.h"
#include "rtl/numbers.h"

namespace qvex_error_dlgs_1 {

using namespace GeneralRuntime1Const;
using namespace GeneralRuntime2Const;

namespace {

using namespace ui;
using TKey = rtl::String (*)();

// The help context that the caller passes.
constexpr int32_t kHelpFromCaller = -1;

// The fixed dialog settings of one function.
struct TCannedRow {
    // The caption is held as a function pointer, so the text is fetched again at each showing
    // rather than stored.
    TKey caption; // nullptr: the dialog type's caption
    ui::TMsgDlgType type;
    ui::TMsgDlgButtons buttons;
    ui::TMsgDlgBtn default_button;
    // kHelpFromCaller means the help argument given to Show or ShowRow is used instead of this
    // number.
    int32_t help_context;
    // Rows that also set waits_for_busy hand this same number to ShowWhenNotBusy.
    int32_t timeout_seconds; // 0: none
    bool never_show;         // offers the "never show this again" box
    bool waits_for_busy;     // waits for the other self-closing dialogs first
};

// There is one enumerator per row of kRows, in the same order, and its value is the row index Show
// reads. Inserting an enumerator without a row at the same place gives every later function
// another function's settings.
enum TRowId : size_t {
    r_NoTextsChosenSoUseThese,
    r_AssumeTextFileXIsInUnicodeQ,
    r_SourceTextFileNotFound,
    r_UseCustomSortForLanguage,
    r_NoPreferredLanguageButSetTo,
    r_NoFontsAvailableForLanguage,
    r_AskInstallerToSetUserReadWriteFolder,
    r_TextFileStatisticsNeededForX,
    r_ChoosingTextFilesForOK,
    r_FirstChooseTexts,
    r_WordlistTXTFilenameNeeded,
    r_OutputFilenameNeeded,
    r_ProblemWithXOrStopPressed,
    r_LimitedRoomOnDProceed,
    r_ResultsAddedToNotes,
    r_ResultsAreInTab,
    r_OKToHighlightCollocateInConcordance,
    r_SuggestYouUpdateYourVersion,
    r_CouldntSaveFileInFolder,
    r_FolderIsReadOnly,
    r_CantCompareWithSameFile,
    r_N_DuplicatesFound,
    r_ModifySourceTexts,
    r_ModifySourceTextsForSet,
    r_ModifySourceTextsForSearchWord,
    r_LimitOfKeywordLinksReached,
    r_DoYouWantToOpenBatchFileToMergeLists,
    r_DoYouWantToOpenBatchFileToSeeIndividualLists,
    r_ReduceDataOK,
    r_CollocateAssociationNotComputed,
    r_ClosingAndRestarting,
    r_OKToCloseNowForDownloadCheck,
    r_RefCorpusAndKWMismatch,
    r_ConcordancingOnTagsQ,
    r_DataPartlyObscured,
    r_ClipboardHasPictureAndText,
    r_ClipboardHasPicture,
    r_ClipboardHasText,
    r_OpenFileInBrowserOrNotepad,
    r_ChangeLanguageFromXToY,
    r_ChangeLanguageFrom,
    r_ClearLogFile,
    r_CopyIniAndOtherFilesToo,
    r_FileHasHolesSoSkipIt,
    r_FileIsEmpty,
    r_FNameChooseNewOrBatch,
    r_MediaLookupTableNotFound,
    r_MediaStartOfFilenameUndefined,
    r_MenuShortcutAlreadyInUse,
    r_NoPrinterInstalled,
    r_JoinClusters,
    r_JoinXtoY,
    r_UnJoinAll,
    r_LimitOfConcordanceEntriesReached,
    r_LimitOfKeywordEntriesReached,
    r_NoConcordanceEntriesFound,
    r_NoCorruptFilesFound,
    r_NoMatchListAction,
    r_NoLemmaList,
    r_NoMatchList,
    r_NoMatchTemplate,
    r_InformationMessage,
    r_NoStopList,
    r_NoWordsIn,
    r_XLSXReadNotImplemented,
    r_NoNeedToMaximize,
    r_NotImplemented_1,
    r_UnderMaintenance,
    r_CouldntDoDetailedConsistencyOn,
    r_FailedToCreateFileOrFolder,
    r_FailedToPrepareTextConversion,
    r_CantComputeKWSIfDifferentLanguages,
    r_NoReferenceCorpus,
    r_NoXFoundAtCurrentSettings,
    r_NoProblem,
    r_AreYouSureYouWantTo,
    r_CantFindOneOfTheFiles,
    r_CantDeleteThisColumnOfData,
    r_CantEditThisColumnOfData,
    r_CantFindAnyOfTheFiles,
    r_CantMakeClustersWithoutIndex,
    r_CantComputeMIWithoutIndex,
    r_MustSelectUnjoinEntry,
    r_ConvertedTextsSavedWithConvertedExt,
    r_TextHasCharactersNeedingDifferentFont,
    r_TwoNumbersAndComma,
    r_OKtoDelete,
    r_OKtoCreateDir,
    r_OKtoSaveAgainAs,
    r_OKtoSaveXInUnicode,
    r_OKtoReplaceWithNewVersion,
    r_CantMergeWithSameFile,
    r_CantSortOnContextWord,
    r_ChooseLanguage,
    r_ConvertMixedFormatsToUNicode,
    r_CantPlayMedia,
    r_IncludeZipsToo,
    r_NFilesLoaded,
    r_NFilesSaved,
    r_ProvideAFilenameOrCancel,
    r_StartNewToolInstance,
    r_DoYouWantToSave,
    r_CreateFolderYesNo,
    r_NModificationsMade,
    r_NFilesPresentOnDisk,
    r_NoXSelected,
    r_NoConcordClustersOfSize,
    r_NoClustersOfSizeIn,
    r_NoMutualInfoData,
    r_IndexFilenameNeeded,
    r_ChangeFontsColoursEtc,
    r_CantCommunicateWith,
    r_IsntQvexFile,
    r_IsntACurrentQvexFile,
    r_WrongToolForFile,
    r_FailedToSave,
    r_FailedToInstall,
    r_SavedOK,
    r_FileIsOpenPleaseCloseIt,
    r_FailedToFindX,
    r_FailedToFind,
    r_FailedToFindIni,
    r_InsertBrackets,
    r_InvalidWordAndFrequency,
    r_InvalidNumber,
    r_StoppedWhenProcessingX,
    r_FailedToRead,
    r_FailedToRename,
    r_SourceIndexDifferentFromMutualIndex,
    r_UndefinedTimeLineBasis,
    r_UnMatchedBracketInX,
    r_UseLayoutToMoveAnyColumns,
    r_UsingTempFile,
};

// One row per function, in the order of the functions below: caption, type, buttons, default
// button, help context, time-out, never-show box, waits for the busy flag.
// clang-format off
constexpr TCannedRow kRows[] = {
    // NoTextsChosenSoUseThese
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 1310, 0, false, false},
    // AssumeTextFileXIsInUnicodeQ
    {nullptr, mtConfirmation, {mbYes, mbNo}, mbYes, 0, 0, false, false},
    // SourceTextFileNotFound
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 4580, 0, false, false},
    // UseCustomSortForLanguage
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 5520, 0, false, false},
    // NoPreferredLanguageButSetTo
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 4290, 0, false, false},
    // NoFontsAvailableForLanguage
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 5490, 0, false, false},
    // AskInstallerToSetUserReadWriteFolder
    {nullptr, mtError, {mbOK, mbHelp}, mbOK, 4540, 0, false, false},
    // TextFileStatisticsNeededForX
    {nullptr, mtError, {mbOK}, mbOK, 0, 0, false, false},
    // ChoosingTextFilesForOK
    {nullptr, mtConfirmation, {mbOK, mbCancel, mbHelp}, mbOK, 1240, 0, false, false},
    // FirstChooseTexts
    {nullptr, mtError, {mbOK}, mbOK, 0, 0, false, false},
    // WordlistTXTFilenameNeeded
    {nullptr, mtError, {mbOK}, mbOK, 0, 0, false, false},
    // OutputFilenameNeeded
    {nullptr, mtError, {mbOK}, mbOK, 0, 0, false, false},
    // ProblemWithXOrStopPressed
    {nullptr, mtError, {mbOK}, mbOK, 0, 0, false, false},
    // LimitedRoomOnDProceed
    {nullptr, mtWarning, {mbYes, mbCancel}, mbCancel, 0, 0, false, false},
    // ResultsAddedToNotes
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1120, 0, false, false},
    // ResultsAreInTab
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // OKToHighlightCollocateInConcordance
    {&_QXCollocates, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 4930, 5, true, true},
    // SuggestYouUpdateYourVersion
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 4360, 0, false, false},
    // CouldntSaveFileInFolder
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 6100, 0, false, false},
    // FolderIsReadOnly
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 4890, 0, false, false},
    // CantCompareWithSameFile
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 4160, 0, false, false},
    // N_DuplicatesFound
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 4170, 0, false, false},
    // ModifySourceTexts
    {nullptr, mtConfirmation, {mbOK, mbCancel, mbHelp}, mbCancel, 4920, 0, false, false},
    // ModifySourceTextsForSet
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbNo, 4920, 0, false, false},
    // ModifySourceTextsForSearchWord
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbNo, 4920, 0, false, false},
    // LimitOfKeywordLinksReached
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2430, 0, false, false},
    // DoYouWantToOpenBatchFileToMergeLists
    {nullptr, mtConfirmation, {mbYes, mbNo, mbCancel, mbHelp}, mbNo, 4660, 0, false, false},
    // DoYouWantToOpenBatchFileToSeeIndividualLists
    {nullptr, mtConfirmation, {mbYes, mbNo, mbCancel, mbHelp}, mbYes, 2730, 0, false, false},
    // ReduceDataOK
    {nullptr, mtConfirmation, {mbOK, mbCancel, mbHelp}, mbOK, 4720, 0, false, false},
    // CollocateAssociationNotComputed
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 4700, 0, false, false},
    // ClosingAndRestarting
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1380, 0, false, false},
    // OKToCloseNowForDownloadCheck
    {nullptr, mtConfirmation, {mbOK, mbHelp}, mbOK, 4710, 0, false, false},
    // RefCorpusAndKWMismatch
    {nullptr, mtWarning, {mbYes, mbNo, mbHelp}, mbYes, 3470, 0, false, false},
    // ConcordancingOnTagsQ
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 2080, 0, false, false},
    // DataPartlyObscured
    {&_QXColumnLayout, mtInformation, {mbOK, mbHelp}, mbOK, 1320, 10, true, true},
    // ClipboardHasPictureAndText
    {&_QXClipboard, mtInformation, {mbOK, mbHelp}, mbOK, 1570, 10, true, true},
    // ClipboardHasPicture
    {&_QXClipboard, mtInformation, {mbOK, mbHelp}, mbOK, 1570, 10, true, true},
    // ClipboardHasText
    {&_QXClipboard, mtInformation, {mbOK, mbHelp}, mbOK, 1570, 10, true, true},
    // OpenFileInBrowserOrNotepad
    {nullptr, mtConfirmation, {mbYes, mbNo}, mbYes, 0, 0, false, false},
    // ChangeLanguageFromXToY
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 4900, 0, false, false},
    // ChangeLanguageFrom
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 1230, 0, false, false},
    // ClearLogFile
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 6205, 0, false, false},
    // CopyIniAndOtherFilesToo
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 1600, 0, false, false},
    // FileHasHolesSoSkipIt
    {nullptr, mtConfirmation, {mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll, mbHelp}, mbYes, 3380, 0, false, false},
    // FileIsEmpty
    {nullptr, mtWarning, {mbOK}, mbOK, 0, 0, false, false},
    // FNameChooseNewOrBatch
    {nullptr, mtConfirmation, {mbYes, mbNo, mbCancel, mbHelp}, mbYes, 2730, 0, false, false},
    // MediaLookupTableNotFound
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 6470, 0, false, false},
    // MediaStartOfFilenameUndefined
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 6470, 0, false, false},
    // MenuShortcutAlreadyInUse
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 4440, 0, false, false},
    // NoPrinterInstalled
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 4650, 0, false, false},
    // JoinClusters
    {nullptr, mtConfirmation, {mbCancel, mbYesToAll, mbHelp}, mbYesToAll, 5270, 0, false, false},
    // JoinXtoY
    {nullptr, mtConfirmation, {mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll, mbHelp}, mbYes, 2720, 0, false, false},
    // UnJoinAll
    {nullptr, mtConfirmation, {mbCancel, mbYesToAll, mbHelp}, mbYesToAll, 2795, 0, false, false},
    // LimitOfConcordanceEntriesReached
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2180, 0, false, false},
    // LimitOfKeywordEntriesReached
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2430, 0, false, false},
    // NoConcordanceEntriesFound
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3640, 0, false, false},
    // NoCorruptFilesFound
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 5140, 0, false, false},
    // NoMatchListAction
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1330, 0, false, false},
    // NoLemmaList
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2780, 0, false, false},
    // NoMatchList
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1330, 0, false, false},
    // NoMatchTemplate
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1330, 0, false, false},
    // InformationMessage
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, kHelpFromCaller, 0, false, false},
    // NoStopList
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1460, 0, false, false},
    // NoWordsIn
    {nullptr, mtWarning, {mbOK}, mbOK, 0, 0, false, false},
    // XLSXReadNotImplemented
    {&_QXSorry, mtInformation, {mbOK, mbHelp}, mbOK, 4850, 10, true, true},
    // NoNeedToMaximize
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1480, 0, false, false},
    // NotImplemented
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3910, 0, false, false},
    // UnderMaintenance
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3910, 0, false, false},
    // CouldntDoDetailedConsistencyOn
    {nullptr, mtInformation, {mbOK}, mbOK, 2760, 0, false, false},
    // FailedToCreateFileOrFolder
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3330, 0, false, false},
    // FailedToPrepareTextConversion
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2500, 0, false, false},
    // CantComputeKWSIfDifferentLanguages
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 4480, 0, false, false},
    // NoReferenceCorpus
    {nullptr, mtError, {mbOK, mbHelp}, mbOK, 2430, 0, false, false},
    // NoXFoundAtCurrentSettings
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, kHelpFromCaller, 0, false, false},
    // NoProblem
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // AreYouSureYouWantTo
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, kHelpFromCaller, 0, false, false},
    // CantFindOneOfTheFiles
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3810, 0, false, false},
    // CantDeleteThisColumnOfData
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1320, 0, false, false},
    // CantEditThisColumnOfData
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1300, 0, false, false},
    // CantFindAnyOfTheFiles
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3810, 0, false, false},
    // CantMakeClustersWithoutIndex
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2910, 0, false, false},
    // CantComputeMIWithoutIndex
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2820, 0, false, false},
    // MustSelectUnjoinEntry
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2640, 0, false, false},
    // ConvertedTextsSavedWithConvertedExt
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 5430, 0, false, false},
    // TextHasCharactersNeedingDifferentFont
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 5430, 0, false, false},
    // TwoNumbersAndComma
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 3790, 0, false, false},
    // OKtoDelete
    {nullptr, mtConfirmation, {mbOK, mbCancel}, mbCancel, 0, 0, false, false},
    // OKtoCreateDir
    {nullptr, mtConfirmation, {mbOK, mbCancel}, mbOK, 0, 0, false, false},
    // OKtoSaveAgainAs
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 1420, 0, false, false},
    // OKtoSaveXInUnicode
    {nullptr, mtConfirmation, {mbYes, mbNo, mbNoToAll, mbYesToAll, mbHelp}, mbYes, 4990, 6400, false, false},
    // OKtoReplaceWithNewVersion
    {nullptr, mtConfirmation, {mbYes, mbNo}, mbYes, 0, 0, false, false},
    // CantMergeWithSameFile
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // CantSortOnContextWord
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2140, 0, false, false},
    // ChooseLanguage
    {nullptr, mtWarning, {mbOK}, mbOK, 0, 0, false, false},
    // ConvertMixedFormatsToUNicode
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 1240, 0, false, false},
    // CantPlayMedia
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 5040, 0, false, false},
    // IncludeZipsToo
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 1780, 0, false, false},
    // NFilesLoaded
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // NFilesSaved
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // ProvideAFilenameOrCancel
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // StartNewToolInstance
    {nullptr, mtConfirmation, {mbYes, mbNo, mbCancel, mbHelp}, mbYes, 1480, 0, false, false},
    // DoYouWantToSave
    {&_QXSaving, mtConfirmation, {mbYes, mbNo, mbCancel, mbHelp}, mbYes, 1410, 0, false, false},
    // CreateFolderYesNo
    {nullptr, mtConfirmation, {mbYes, mbNo}, mbYes, 0, 0, false, false},
    // NModificationsMade
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 4920, 0, false, false},
    // NFilesPresentOnDisk
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // NoXSelected
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // NoConcordClustersOfSize
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2000, 0, false, false},
    // NoClustersOfSizeIn
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2910, 0, false, false},
    // NoMutualInfoData
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2820, 0, false, false},
    // IndexFilenameNeeded
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 2800, 0, false, false},
    // ChangeFontsColoursEtc
    {nullptr, mtConfirmation, {mbYes, mbNo}, mbYes, 0, 0, false, false},
    // CantCommunicateWith
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // IsntQvexFile
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 4500, 0, false, false},
    // IsntACurrentQvexFile
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 4590, 0, false, false},
    // WrongToolForFile
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 0, false, false},
    // FailedToSave
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3350, 0, false, false},
    // FailedToInstall
    {nullptr, mtError, {mbOK, mbHelp}, mbOK, 1110, 0, false, false},
    // SavedOK
    {nullptr, mtInformation, {mbOK}, mbOK, 0, 8, false, false},
    // FileIsOpenPleaseCloseIt
    {nullptr, mtError, {mbOK}, mbOK, 0, 0, false, false},
    // FailedToFindX
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, kHelpFromCaller, 0, false, false},
    // FailedToFind
    {nullptr, mtInformation, {mbOK, mbCancel, mbHelp}, mbCancel, 3390, 0, false, false},
    // FailedToFindIni
    {nullptr, mtInformation, {mbOK, mbCancel, mbHelp}, mbCancel, 3390, 0, false, false},
    // InsertBrackets
    {nullptr, mtConfirmation, {mbYes, mbNo}, mbYes, 1270, 0, false, false},
    // InvalidWordAndFrequency
    {nullptr, mtError, {mbOK, mbHelp}, mbOK, 3790, 0, false, false},
    // InvalidNumber
    {nullptr, mtWarning, {mbOK, mbHelp}, mbOK, 3790, 0, false, false},
    // StoppedWhenProcessingX
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3340, 0, false, false},
    // FailedToRead
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3340, 0, false, false},
    // FailedToRename
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 3340, 0, false, false},
    // SourceIndexDifferentFromMutualIndex
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, mbYes, 4690, 0, false, false},
    // UndefinedTimeLineBasis
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1245, 0, false, false},
    // UnMatchedBracketInX
    {nullptr, mtError, {mbOK, mbHelp}, mbOK, 1270, 0, false, false},
    // UseLayoutToMoveAnyColumns
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 5850, 10, true, false},
    // UsingTempFile
    {nullptr, mtInformation, {mbOK, mbHelp}, mbOK, 1780, 0, false, false},
};
// clang-format on

static_assert(std::size(kRows) == 133);

// Fmt is a thin wrapper, so the format strings below are written once against rtl::Format's
// argument list.
rtl::String Fmt(const rtl::String& format, rtl::TVarRecs args) {
    return rtl::Format(format, args);
}

// The pieces on separate lines; empty pieces are left out.
rtl::String Lines(std::initializer_list<rtl::String> pieces) {
    rtl::String r;
    for (const rtl::String& p : pieces) {
        if (p.empty())
            continue;
        if (!r.empty())
            r += u'\r';
        r += p;
    }
    return r;
}

// The pieces on one line, a space between them.
rtl::String Spaced(std::initializer_list<rtl::String> pieces) {
    // Unlike Lines, empty pieces are not skipped: {"a", "", "b"} gives "a  b" with two spaces,
    // while an empty first piece leaves no leading space.
    rtl::String r;
    for (const rtl::String& p : pieces) {
        if (!r.empty())
            r += u' ';
        r += p;
    }
    return r;
}

// Quote marks are added around s as it stands; quotes inside s are not escaped.
rtl::String Quoted(const rtl::String& s) {
    return u"\"" + s + u"\"";
}

// A null list gives an empty string; {"a", "b"} gives "a, b".
rtl::String Joined(const rtl::TStrings* list) {
    rtl::String r;
    for (int32_t i = 0; list && i < list->Count(); ++i) {
        if (i > 0)
            r += u", ";
        r += list->Strings(i);
    }
    return r;
}

// The buttons come as their own argument, not from row, so a caller can widen the row's set, as
// OKtoReplaceWithNewVersion does.
int32_t ShowRow(const TCannedRow& row, ui::TForm* Form, const rtl::String& msg, int32_t help,
                bool& timedOut, ui::TMsgDlgButtons buttons) {
    // A null caption function gives an empty caption.
    const rtl::String caption = row.caption ? row.caption() : rtl::String();
    // With the table's value kHelpFromCaller, the help argument is passed on; for example,
    // InformationMessage with 2000 shows help context 2000, while other rows ignore the argument.
    const int32_t helpContext = row.help_context == kHelpFromCaller ? help : row.help_context;
    // The dialog call is wrapped in a lambda so ShowWhenNotBusy decides when it runs; it captures
    // timedOut by reference so the time-out flag is written through to the caller's variable.
    auto show = [&] {
        return dont_remind_me_dlg::FormCentredMessageDlg(
            Form, timedOut, caption, msg, row.type, buttons, helpContext, Wdef::Global_HelpProc,
            row.default_button, row.timeout_seconds, row.never_show);
    };
    // Rows that do not wait pass 0; waiting rows pass their own time-out, 5 or 10 seconds in the
    // table.
    return dont_remind_me_dlg::ShowWhenNotBusy(row.waits_for_busy ? row.timeout_seconds : 0, show);
}

// The time-out flag used is always Wdef::Global_TimedOut, and the help argument defaults to 0,
// which only matters for rows marked kHelpFromCaller.
int32_t Show(TRowId id, ui::TForm* Form, const rtl::String& msg, int32_t help = 0) {
    return ShowRow(kRows[id], Form, msg, help, Wdef::Global_TimedOut, kRows[id].buttons);
}

} // namespace

// The first line is always formatted with a count of 0; n and s fill the second. Only Yes gives
// true.
bool NoTextsChosenSoUseThese(ui::TForm* Form, const rtl::String& s, float n) {
    return Show(r_NoTextsChosenSoUseThese, Form,
                Lines({Fmt(_QXYouHaveNTextsChosen(), {0.0}),
                       Fmt(_QXSoUsetheNFileXIsBasedOn(), {n, s})})) == ui::mrYes;
}

// The answer is true only for Yes; No or any other close gives false.
bool AssumeTextFileXIsInUnicodeQ(ui::TForm* Form, const rtl::String& s) {
    return Show(r_AssumeTextFileXIsInUnicodeQ, Form,
                Fmt(_QXXBEInY(), {s, _QXwas(), _QXUnicode()})) == ui::mrYes;
}

void SourceTextFileNotFound(ui::TForm* Form) {
    Show(r_SourceTextFileNotFound, Form, _QXSourceTextNotFound());
}

bool UseCustomSortForLanguage(ui::TForm* Form, const rtl::String& s) {
    return Show(r_UseCustomSortForLanguage, Form, Fmt(_QXUseCustomSortForLanguageL(), {s})) ==
           ui::mrYes;
}

void NoPreferredLanguageButSetTo(ui::TForm* Form, const rtl::String& s) {
    Show(r_NoPreferredLanguageButSetTo, Form, Fmt(_QXNoPreferredLanguageButSetToL(), {s}));
}

void NoFontsAvailableForLanguage(ui::TForm* Form, const rtl::String& s) {
    Show(r_NoFontsAvailableForLanguage, Form, Fmt(_QXNoFontsAvailableForLanguageL(), {s}));
}

// The raw modal result is returned so callers can tell OK from Help or a close.
int32_t AskInstallerToSetUserReadWriteFolder(ui::TForm* Form, const rtl::String& s) {
    return Show(r_AskInstallerToSetUserReadWriteFolder, Form,
                Fmt(_QXUserReadWriteFolderIsWrong(), {s}));
}

int32_t TextFileStatisticsNeededForX(ui::TForm* Form, const rtl::String& s) {
    return Show(r_TextFileStatisticsNeededForX, Form, Fmt(_QXTextFileStatisticsNeededForX(), {s}));
}

// Done is set to true once the dialog returns, whichever button ended it.
int32_t ChoosingTextFilesForOK(ui::TForm* Form, my_types_mini::tool_type tool, bool& Done) {
    const int32_t r = Show(r_ChoosingTextFilesForOK, Form,
                           Lines({_QXDifferentTextsCanBeChosenForTools(),
                                  Fmt(_QXYoureChoosingForXTool(), {my_types::Tool_Name(tool)})}));
    Done = true;
    return r;
}

int32_t FirstChooseTexts(ui::TForm* Form) {
    return Show(r_FirstChooseTexts, Form, _QXForThisChooseTextsStr());
}

void WordlistTXTFilenameNeeded(ui::TForm* Form) {
    Show(r_WordlistTXTFilenameNeeded, Form, _QXWordlistTXTFilenameNeeded());
}

void OutputFilenameNeeded(ui::TForm* Form) {
    Show(r_OutputFilenameNeeded, Form, _QXOutputFilenameNeeded());
}

void ProblemWithXOrStopPressed(ui::TForm* Form, const rtl::String& s) {
    Show(r_ProblemWithXOrStopPressed, Form,
         Lines({Fmt(_QXProblemHandling(), {s}), _QXOrStopPressed()}));
}

// mb is passed as a 64-bit value to the format, so large free-space figures are not cut down to
// Int32.
int32_t LimitedRoomOnDProceed(ui::TForm* Form, int64_t mb, const rtl::String& drive) {
    return Show(r_LimitedRoomOnDProceed, Form, Fmt(_QXOnlyMbSpaceOnDriveDProceed(), {mb, drive}));
}

void ResultsAddedToNotes(ui::TForm* Form, const rtl::String& s) {
    Show(r_ResultsAddedToNotes, Form, Fmt(_QXResultsOfSHaveBeenAddedToNotes(), {s}));
}

void ResultsAreInTab(ui::TForm* Form, const rtl::String& s) {
    Show(r_ResultsAreInTab, Form, Fmt(_QXResultsAreVisibleInTabX(), {s}));
}

// ShowRow is called directly so the time-out is reported in the caller's TimedOut, not in
// Wdef::Global_TimedOut. The first line uses a literal format string, not a translated one.
bool OKToHighlightCollocateInConcordance(ui::TForm* Form, const rtl::String& s1,
                                         const rtl::String& s2, const rtl::String& s3,
                                         bool& TimedOut) {
    const TCannedRow& row = kRows[r_OKToHighlightCollocateInConcordance];
    const rtl::String msg = Lines(
        {Fmt(u"Re %s in %s context of %s", {s1, s2, s3}),
         Fmt(_QXDoYouWantToXorY(), {_QXShowInExistingConcordance(), _QXComputeNewConcordance()})});
    return ShowRow(row, Form, msg, 0, TimedOut, row.buttons) == ui::mrYes;
}

void SuggestYouUpdateYourVersion(ui::TForm* Form, int32_t days) {
    Show(r_SuggestYouUpdateYourVersion, Form, Fmt(_QXVersionIsXDaysOldRunVersionUpdate(), {days}));
}

// s is split into the file name and its folder, which fill the format's two slots in that order.
int32_t CouldntSaveFileInFolder(ui::TForm* Form, const rtl::String& s) {
    return Show(
        r_CouldntSaveFileInFolder, Form,
        Fmt(_QXCouldNtSaveFileInFolder(), {os::ExtractFileName(s), os::ExtractFilePath(s)}));
}

int32_t FolderIsReadOnly(ui::TForm* Form, const rtl::String& s) {
    return Show(r_FolderIsReadOnly, Form, Fmt(_QXFolderIsReadOnly(), {s}));
}

void CantCompareWithSameFile(ui::TForm* Form) {
    Show(r_CantCompareWithSameFile, Form, _QXCanTCompareWithT());
}

// n is passed as a float, so the format string decides how it is shown.
void N_DuplicatesFound(ui::TForm* Form, float n) {
    Show(r_N_DuplicatesFound, Form, Fmt(_QXFunctionNFound(), {_QXPerfectDuplicates(), n}));
}

// The default button is Cancel; only OK gives true.
bool ModifySourceTexts(ui::TForm* Form) {
    return Show(r_ModifySourceTexts, Form, _QXModifySourceTextsQ()) == ui::mrOk;
}

// Both modify-for-set and modify-for-search-word default to No; only Yes gives true.
bool ModifySourceTextsForSet(ui::TForm* Form) {
    return Show(r_ModifySourceTextsForSet, Form, _QXModifySourceTextsForSetsQ()) == ui::mrYes;
}

bool ModifySourceTextsForSearchWord(ui::TForm* Form) {
    return Show(r_ModifySourceTextsForSearchWord, Form, _QXModifySourceTextsForSearchWordQ()) ==
           ui::mrYes;
}

// The label is built from two words, then the limit is turned into text before the outer format.
int32_t LimitOfKeywordLinksReached(ui::TForm* Form, int32_t limit) {
    return Show(r_LimitOfKeywordLinksReached, Form,
                Fmt(_QXXReachedYourPresetLimitsY(),
                    {Fmt(_QXAdjNoun(), {_QXKeyword(), _QXLinks()}), rtl::IntToStr(limit)}));
}

// The zip text and the merge text are joined with no separator, so any spacing must come from the
// texts themselves.
int32_t DoYouWantToOpenBatchFileToMergeLists(ui::TForm* Form) {
    return Show(r_DoYouWantToOpenBatchFileToMergeLists, Form,
                _QXOpenTheZipFile() + Fmt(_QXToMergeXResults(), {_QXIndividual()}));
}

int32_t DoYouWantToOpenBatchFileToSeeIndividualLists(ui::TForm* Form) {
    return Show(r_DoYouWantToOpenBatchFileToSeeIndividualLists, Form,
                _QXOpenTheZipFile() + Fmt(_QXToSeeXResults(), {_QXIndividual()}));
}

// The from and to counts fill the first line; the second line is fixed text.
int32_t ReduceDataOK(ui::TForm* Form, float from, float to) {
    return Show(
        r_ReduceDataOK, Form,
        Lines({Fmt(_QXZapDataFromXtoY(), {from, to, _QXEntries()}), _QXWontDeleteDataOnDisk()}));
}

int32_t CollocateAssociationNotComputed(ui::TForm* Form) {
    return Show(r_CollocateAssociationNotComputed, Form,
                Lines({_QXYouHavenTYetComp(), _QXClickHelpForAdvic()}));
}

// Only OK gives true; any other way of closing gives false.
bool ClosingAndRestarting(ui::TForm* Form) {
    return Show(r_ClosingAndRestarting, Form, _QXClosingDownAndRestarting()) == ui::mrOk;
}

bool OKToCloseNowForDownloadCheck(ui::TForm* Form) {
    return Show(r_OKToCloseNowForDownloadCheck, Form, _QXOKToCloseNowForVersionChecker()) ==
           ui::mrOk;
}

// found and total are passed as floats with the file name into one format.
int32_t RefCorpusAndKWMismatch(ui::TForm* Form, const rtl::String& s, float found, float total) {
    return Show(r_RefCorpusAndKWMismatch, Form, Fmt(_QXRefCorpWLincompat(), {s, found, total}));
}

int32_t ConcordancingOnTagsQ(ui::TForm* Form, const rtl::String& s) {
    return Show(r_ConcordancingOnTagsQ, Form,
                Lines({Fmt(_QXYouHaveTagSymbolsInX(), {s}), _QXAreYouConcordancin()}));
}

// The two texts are concatenated directly, the second naming the layout menu option.
void DataPartlyObscured(ui::TForm* Form) {
    Show(r_DataPartlyObscured, Form,
         _QXWhereColumnsHaveP() + Fmt(_QXToViewItAllPull(), {_QXLayoutMenuOption()}));
}

// The three clipboard dialogs share a caption and help context; they differ only in message text.
void ClipboardHasPictureAndText(ui::TForm* Form) {
    Show(r_ClipboardHasPictureAndText, Form, _QXDataCopiedToTheC());
}

void ClipboardHasPicture(ui::TForm* Form) {
    Show(r_ClipboardHasPicture, Form, _QXClipboardPasteAsPicture());
}

void ClipboardHasText(ui::TForm* Form) {
    Show(r_ClipboardHasText, Form, _QXClipboardPasteAsText());
}

int32_t OpenFileInBrowserOrNotepad(ui::TForm* Form, const rtl::String& s) {
    return Show(r_OpenFileInBrowserOrNotepad, Form, Fmt(_QXOpenInBrowserOrNotepadQ(), {s}));
}

int32_t ChangeLanguageFromXToY(ui::TForm* Form, const rtl::String& x, const rtl::String& y) {
    return Show(r_ChangeLanguageFromXToY, Form, Fmt(_QXChangeLanguageFromXToY(), {x, y}));
}

int32_t ChangeLanguageFrom(ui::TForm* Form, const rtl::String& x, const rtl::String& y) {
    return Show(r_ChangeLanguageFrom, Form, Fmt(_QXChangeLanguageAway(), {x, y}));
}

int32_t ClearLogFile(ui::TForm* Form, const rtl::String& s) {
    // For s = "log.txt" the message is the clear text, a space, then "log.txt" in quotes and a
    // question mark.
    return Show(r_ClearLogFile, Form, _QXClear() + u" " + Quoted(s) + u"?");
}

bool CopyIniAndOtherFilesToo(ui::TForm* Form, const rtl::String& from, const rtl::String& to) {
    // Spaced keeps empty pieces, so an empty from or to leaves a double space in the message.
    return Show(r_CopyIniAndOtherFilesToo, Form,
                Spaced({_QXCopySettingsFiles(), from, _QXTo(), to, _QXToo()})) == ui::mrYes;
}

int32_t FileHasHolesSoSkipIt(ui::TForm* Form, const rtl::String& s, int32_t percent,
                             const rtl::String& context) {
    // Three lines: file name with the holes percentage, the context inside quotes, then the skip
    // question. Yes-to-all and No-to-all are offered, so the raw result is returned.
    return Show(r_FileHasHolesSoSkipIt, Form,
                Lines({s + u" " + Fmt(_QXHasHolesAtAbout(), {percent}),
                       _QXContextColonOpenQuotes() + context + u"\"", _QXSkipIt()}));
}

int32_t FileIsEmpty(ui::TForm* Form, const rtl::String& s) {
    return Show(r_FileIsEmpty, Form, Fmt(_QXEmptyFile(), {s}));
}

// The first line is built from four words: press, yes, to, and the save-in text with s appended.
int32_t FNameChooseNewOrBatch(ui::TForm* Form, const rtl::String& s) {
    return Show(r_FNameChooseNewOrBatch, Form,
                Lines({Fmt(_QXVerbNounPrepNoun(), {_QXPress(), _QXYes(), _QXTo(), _QXSaveIn() + s}),
                       _QXOrNoToChooseToS(), _QXOrCancel()}));
}

bool MediaLookupTableNotFound(ui::TForm* Form) {
    return Show(r_MediaLookupTableNotFound, Form, _QXLookupTableNotFound()) == ui::mrOk;
}

bool MediaStartOfFilenameUndefined(ui::TForm* Form) {
    return Show(r_MediaStartOfFilenameUndefined, Form, _QXMediaStartOfFilenameUndefined()) ==
           ui::mrOk;
}

int32_t MenuShortcutAlreadyInUse(ui::TForm* Form, const rtl::String& shortcut,
                                 const rtl::String& item, const rtl::String& taker) {
    return Show(r_MenuShortcutAlreadyInUse, Form,
                Fmt(_QXMenuShortcutInUse(), {shortcut, item, taker}));
}

int32_t NoPrinterInstalled(ui::TForm* Form) {
    return Show(r_NoPrinterInstalled, Form, _QXNoPrinterInstalled());
}

int32_t JoinClusters(ui::TForm* Form) {
    return Show(r_JoinClusters, Form, Fmt(_QXJoinXQ(), {_QXClusters()}));
}

int32_t JoinXtoY(ui::TForm* Form, const rtl::String& x, const rtl::String& y) {
    return Show(r_JoinXtoY, Form, Fmt(_QXJoinXtoYQ(), {x, y}));
}

int32_t UnJoinAll(ui::TForm* Form) {
    return Show(r_UnJoinAll, Form, Fmt(_QXUnJoinAllXQ(), {_QXEntries()}));
}

// The limit is formatted twice: as text, then into the each phrase before the outer limit message.
int32_t LimitOfConcordanceEntriesReached(ui::TForm* Form, int32_t limit) {
    return Show(r_LimitOfConcordanceEntriesReached, Form,
                Fmt(_QXXReachedYourPresetLimitsY(),
                    {_QXEntries(), Fmt(_QXXeach(), {rtl::IntToStr(limit)})}));
}

// found is widened to double for the many-entries format, while limit goes in as text.
int32_t LimitOfKeywordEntriesReached(ui::TForm* Form, int32_t found, int32_t limit) {
    return Show(r_LimitOfKeywordEntriesReached, Form,
                Lines({Fmt(_QXNmanyEntriesFound(), {double(found)}),
                       Fmt(_QXXReachedYourPresetLimitsY(), {_QXEntries(), rtl::IntToStr(limit)})}));
}

int32_t NoConcordanceEntriesFound(ui::TForm* Form) {
    return Show(r_NoConcordanceEntriesFound, Form, Fmt(_QXNoXfound(), {_QXConcordanceLines()}));
}

int32_t NoCorruptFilesFound(ui::TForm* Form) {
    return Show(r_NoCorruptFilesFound, Form, _QXNoCorruptFilesFound());
}

int32_t NoMatchListAction(ui::TForm* Form) {
    return Show(r_NoMatchListAction, Form, _QXChooseAMatchListAction());
}

int32_t NoLemmaList(ui::TForm* Form) {
    return Show(r_NoLemmaList, Form, _QXLoadALemmaListFi());
}

int32_t NoMatchList(ui::TForm* Form) {
    return Show(r_NoMatchList, Form, _QXLoadAMatchListFi());
}

int32_t NoMatchTemplate(ui::TForm* Form) {
    return Show(r_NoMatchTemplate, Form, _QXMatchTemplateEmpty());
}

// The row's help context is kHelpFromCaller, so helpContext here is the one the dialog shows.
int32_t InformationMessage(ui::TForm* Form, const rtl::String& s, int32_t helpContext) {
    return Show(r_InformationMessage, Form, s, helpContext);
}

int32_t NoStopList(ui::TForm* Form) {
    return Show(r_NoStopList, Form, _QXLoadAStopListFil());
}

int32_t NoWordsIn(ui::TForm* Form, const rtl::String& s, int32_t n) {
    return Show(r_NoWordsIn, Form, Fmt(_QXXFoundInY(), {Fmt(_QXNValidWords(), {n}), s}));
}

int32_t XLSXReadNotImplemented(ui::TForm* Form) {
    return Show(r_XLSXReadNotImplemented, Form, _QXXLSXReadNotImplemented());
}

int32_t NoNeedToMaximize(ui::TForm* Form) {
    return Show(r_NoNeedToMaximize, Form, _QXNoNeedToMaximize());
}

// With an empty s, Lines drops the second piece, leaving only the sorry line.
int32_t NotImplemented(ui::TForm* Form) {
    return NotImplemented(Form, rtl::String());
}

int32_t NotImplemented(ui::TForm* Form, const rtl::String& s) {
    return Show(r_NotImplemented_1, Form, Lines({_QXSorryFunctionNot(), s}));
}

int32_t UnderMaintenance(ui::TForm* Form, const rtl::String& s) {
    return Show(r_UnderMaintenance, Form, Fmt(_QXSorryUnderMaintenance(), {s}));
}

// A null files list gives no names after the text; the answer is ignored and true is always
// returned.
bool CouldntDoDetailedConsistencyOn(ui::TForm* Form, const rtl::TStrings* files) {
    Show(r_CouldntDoDetailedConsistencyOn, Form,
         Lines({_QXCouldnTProcess() + Joined(files), _QXDifferentLanguages()}));
    return true;
}

// The dialog's answer is ignored; the function always returns true once it has been shown.
bool FailedToCreateFileOrFolder(ui::TForm* Form, const rtl::String& s) {
    Show(r_FailedToCreateFileOrFolder, Form, Fmt(_QXFailedToCreate(), {s}));
    return true;
}

bool FailedToPrepareTextConversion(ui::TForm* Form) {
    Show(r_FailedToPrepareTextConversion, Form, _QXFailedToPrepareTe());
    return true;
}

bool CantComputeKWSIfDifferentLanguages(ui::TForm* Form) {
    Show(r_CantComputeKWSIfDifferentLanguages, Form,
         Fmt(_QXCannotComputeXIfLangsDiffer(), {_QXKeywords()}));
    return true;
}

bool NoReferenceCorpus(ui::TForm* Form) {
    Show(r_NoReferenceCorpus, Form, _QXReferenceCorpusNeeded());
    return true;
}

// helpContext reaches the dialog because this row's help context is kHelpFromCaller.
bool NoXFoundAtCurrentSettings(ui::TForm* Form, const rtl::String& s, int32_t helpContext) {
    Show(r_NoXFoundAtCurrentSettings, Form, Fmt(_QXNoXFoundAtCurrentSettings(), {s}), helpContext);
    return true;
}

bool NoProblem(ui::TForm* Form) {
    Show(r_NoProblem, Form, _QXNoProblem());
    return true;
}

// The caller's helpContext is shown with the question; only Yes gives true.
bool AreYouSureYouWantTo(ui::TForm* Form, const rtl::String& s, int32_t helpContext) {
    return Show(r_AreYouSureYouWantTo, Form, Fmt(_QXAreYouSureYouWantTo(), {s}), helpContext) ==
           ui::mrYes;
}

// n and max fill the second line; the dialog's answer is ignored and true is returned.
bool CantFindOneOfTheFiles(ui::TForm* Form, const rtl::String& s, int32_t n, int32_t max) {
    Show(r_CantFindOneOfTheFiles, Form,
         Lines({Fmt(_QXCouldnTFindOneOf(), {s}), Fmt(_QXMessageNOfAMaxOfN(), {n, max})}));
    return true;
}

bool CantDeleteThisColumnOfData(ui::TForm* Form, int32_t column, const rtl::String& heading) {
    Show(r_CantDeleteThisColumnOfData, Form, Fmt(_QXCanTDeleteColumn(), {column, heading}));
    return true;
}

// The editable columns go inside the bracket text, and a closing parenthesis is added after them.
bool CantEditThisColumnOfData(ui::TForm* Form, int32_t column, const rtl::String& editable) {
    Show(r_CantEditThisColumnOfData, Form,
         Lines({Fmt(_QXCanTEditColumn(), {column}), _QXBracketsOnly() + editable + u")"}));
    return true;
}

bool CantFindAnyOfTheFiles(ui::TForm* Form) {
    Show(r_CantFindAnyOfTheFiles, Form, _QXCouldnTFindAnyOf());
    return true;
}

bool CantMakeClustersWithoutIndex(ui::TForm* Form) {
    Show(r_CantMakeClustersWithoutIndex, Form,
         Lines({_QXClustersCanOnlyBe(), _QXMakeOrOpenAnInde()}));
    return true;
}

bool CantComputeMIWithoutIndex(ui::TForm* Form) {
    Show(r_CantComputeMIWithoutIndex, Form, Lines({_QXMICanOnlyBeCompu(), _QXMakeOrOpenAnInde()}));
    return true;
}

bool MustSelectUnjoinEntry(ui::TForm* Form) {
    Show(r_MustSelectUnjoinEntry, Form, Lines({_QXYouMustSelectOne(), _QXDefineWhereTheTop()}));
    return true;
}

void ConvertedTextsSavedWithConvertedExt(ui::TForm* Form, const rtl::String& ext) {
    Show(r_ConvertedTextsSavedWithConvertedExt, Form,
         Fmt(_QXConvertedTextsHaveConversionExt(), {ext}));
}

void TextHasCharactersNeedingDifferentFont(ui::TForm* Form, const rtl::String& symbols,
                                           const rtl::String& font) {
    Show(r_TextHasCharactersNeedingDifferentFont, Form,
         Fmt(_QXFontHasHighCharacters(), {symbols, font}));
}

// true only when the user presses OK on the warning.
bool TwoNumbersAndComma(ui::TForm* Form, const rtl::String& s, const rtl::String& separator) {
    return Show(r_TwoNumbersAndComma, Form, Fmt(_QXIsnTTwoValidNum(), {s, separator})) == ui::mrOk;
}

// The row's default is Cancel, so pressing Enter does not confirm the deletion; only OK gives
// true.
bool OKtoDelete(ui::TForm* Form, const rtl::String& s) {
    return Show(r_OKtoDelete, Form, Fmt(_QXOKToDeleteXQ(), {s})) == ui::mrOk;
}

// The subfolders text is appended straight after s with no space added here, and OKtoDelete's row
// is reused.
bool OKtoDeleteDir(ui::TForm* Form, const rtl::String& s) {
    return OKtoDelete(Form, s + _QXAndAllSubFolders());
}

bool OKtoCreateDir(ui::TForm* Form, const rtl::String& s) {
    return Show(r_OKtoCreateDir, Form, Fmt(_QXOKToCreateXQ(), {s})) == ui::mrOk;
}

bool OKtoSaveAgainAs(ui::TForm* Form, const rtl::String& s) {
    return Show(r_OKtoSaveAgainAs, Form, Fmt(_QXOKToSaveAgainAs(), {s})) == ui::mrYes;
}

// The raw result is returned so callers can act on Yes to All and No to All.
int32_t OKtoSaveXInUnicode(ui::TForm* Form, const rtl::String& s) {
    return Show(r_OKtoSaveXInUnicode, Form, Fmt(_QXOKToSaveXInUnicode(), {s}));
}

// When allowAll is set, No to All and Yes to All join the row's Yes and No. Help is 0, and the
// time-out goes to Wdef::Global_TimedOut.
int32_t OKtoReplaceWithNewVersion(ui::TForm* Form, const rtl::String& s, bool withBackup,
                                  bool allowAll) {
    const TCannedRow& row = kRows[r_OKtoReplaceWithNewVersion];
    const rtl::String msg = Fmt(
        withBackup ? _QXReplaceXWithNewVersionWithBackupQ() : _QXReplaceXWithNewVersionQ(), {s});
    const ui::TMsgDlgButtons buttons =
        allowAll ? row.buttons + ui::TMsgDlgButtons{ui::mbNoToAll, ui::mbYesToAll} : row.buttons;
    return ShowRow(row, Form, msg, 0, Wdef::Global_TimedOut, buttons);
}

void CantMergeWithSameFile(ui::TForm* Form) {
    Show(r_CantMergeWithSameFile, Form, _QXCanTMergeWithSam());
}

// The result is inverted: true for any close other than OK, false when OK was pressed.
bool CantSortOnContextWord(ui::TForm* Form) {
    return Show(r_CantSortOnContextWord, Form,
                Lines({_QXCantSortOnContex(), _QXNoContextWordSpe()})) != ui::mrOk;
}

bool ChooseLanguage(ui::TForm* Form) {
    return Show(r_ChooseLanguage, Form, _QXChooseTheLanguage()) == ui::mrOk;
}

// When mixed is false the first piece is empty and Lines drops it, so the message starts with the
// conversion line.
bool ConvertMixedFormatsToUNicode(ui::TForm* Form, bool mixed, const rtl::String& s) {
    return Show(r_ConvertMixedFormatsToUNicode, Form,
                Lines({mixed ? _QXMixedTextFormats() : rtl::String(),
                       Fmt(_QXAnsiWillConvertUsing(), {s}),
                       Fmt(_QXDoYouWantToX(), {_QXConvertIntoUnicode()})})) == ui::mrYes;
}

// As with CantSortOnContextWord, true means the dialog ended some other way than OK.
bool CantPlayMedia(ui::TForm* Form, const rtl::String& s) {
    return Show(r_CantPlayMedia, Form, Lines({_QXFailedToPlay(), Quoted(s)})) != ui::mrOk;
}

bool IncludeZipsToo(ui::TForm* Form) {
    return Show(r_IncludeZipsToo, Form, _QXIncludeZipFiles()) == ui::mrYes;
}

// n is a float fed to the format; true only for OK.
bool NFilesLoaded(ui::TForm* Form, float n) {
    return Show(r_NFilesLoaded, Form, Fmt(_QXNFilesLoaded(), {n})) == ui::mrOk;
}

bool NFilesSaved(ui::TForm* Form, float n) {
    return Show(r_NFilesSaved, Form, Fmt(_QXNFilesSaved(), {n})) == ui::mrOk;
}

void ProvideAFilenameOrCancel(ui::TForm* Form) {
    Show(r_ProvideAFilenameOrCancel, Form, _QXProvideAFilenameO());
}

// The tool name comes from the current tool, between two texts joined with no separator.
int32_t StartNewToolInstance(ui::TForm* Form) {
    return Show(r_StartNewToolInstance, Form,
                _QXStartAnother() + my_types::Tool_Name(my_types_mini::current_tool_var) +
                    _QXWindow());
}

// Builds the save question from the modified list types, or from s when no type is given.
int32_t DoYouWantToSave(ui::TForm* Form, const rtl::String& s, Wdef::TQuorvexList_set lists) {
    rtl::String text;
    if (lists.Empty()) {
        text = s;
    } else {
        rtl::String names;
        // Types are walked in enumeration order, so names always appear in that order, joined by
        // ", ".
        for (int t = 0; t < Wdef::kQuorvexListCount; ++t) {
            const auto type = static_cast<Wdef::TQuorvexList>(t);
            const rtl::String name = lists.Contains(type) ? Wdef::ListTypeAsString(type) : u"";
            if (name.empty())
                continue;
            if (!names.empty())
                names += u", ";
            names += name;
        }
        // If the set held only types that have no name, names stays empty and s is used instead.
        text = Fmt(_QXXModified(), {names.empty() ? s : names});
    }
    // With nothing to name, no dialog is shown, and the caller gets mrNo as if the user had
    // declined.
    if (text.empty())
        return ui::mrNo;
    const int32_t r = Show(r_DoYouWantToSave, Form, Fmt(_QXSaveXQ(), {text}));
    // When the global time-out flag is set after the dialog, the answer is taken as Yes whatever
    // the dialog returned.
    return Wdef::Global_TimedOut ? ui::mrYes : r;
}

bool CreateFolderYesNo(ui::TForm* Form, const rtl::String& s) {
    return Show(r_CreateFolderYesNo, Form, _QXCreate() + Quoted(s) + u"?") == ui::mrYes;
}

bool NModificationsMade(ui::TForm* Form, float n) {
    Show(r_NModificationsMade, Form, Fmt(_QXNmanyModificationsMade(), {n}));
    return true;
}

// present 0 or less picks the none text; present at or above total picks the all text (6 of 5
// counts as all); otherwise, as with 3 of 5, both numbers fill the only-some text.
bool NFilesPresentOnDisk(ui::TForm* Form, float present, float total) {
    rtl::String msg;
    if (present <= 0)
        msg = _QXNoFilesPresentOnDisk();
    else if (present >= total)
        msg = Fmt(_QXAllXPresentOnDisk(), {present});
    else
        msg = Fmt(_QXOnlyXPresentOnDisk(), {present, total});
    return Show(r_NFilesPresentOnDisk, Form, msg) == ui::mrOk;
}

void NoXSelected(ui::TForm* Form, const rtl::String& s) {
    Show(r_NoXSelected, Form, Fmt(_QXNoXSelected(), {s}));
}

// The first line reports the size range and minimum frequency; the second, the highest frequency
// that was found.
void NoConcordClustersOfSize(ui::TForm* Form, int32_t from, int32_t to, int32_t minFrequency,
                             int32_t highest) {
    Show(r_NoConcordClustersOfSize, Form,
         Lines({Fmt(_QXTooFewConcordClustersOf(), {from, to, minFrequency}),
                Fmt(_QXMostFrequentWas(), {highest})}));
}

// The settings record supplies the minimum frequency, the maximum percent widened to double, and
// the highest frequency for the second line.
void NoClustersOfSizeIn(ui::TForm* Form, int32_t from, int32_t to,
                        const TWordClusterSettingsRec& settings, const rtl::String& s) {
    Show(r_NoClustersOfSizeIn, Form,
         Lines({Fmt(_QXNoClustersThoseSettings(),
                    {from, to, settings.min_frequency, double(settings.max_percent), s}),
                Fmt(_QXMostFrequentWas(), {settings.highest_frequency})}));
}

void NoMutualInfoData(ui::TForm* Form, int32_t frequency, float percent, const rtl::String& s) {
    Show(r_NoMutualInfoData, Form, Fmt(_QXTooLittleDataWith(), {frequency, percent, s}));
}

void IndexFilenameNeeded(ui::TForm* Form) {
    Show(r_IndexFilenameNeeded, Form, _QXFirstINeedAnInde());
}

bool ChangeFontsColoursEtc(ui::TForm* Form) {
    return Show(r_ChangeFontsColoursEtc, Form, _QXUpdateFontsColour()) == ui::mrYes;
}

// The tool's name is appended directly after the text; the function always returns true.
bool CantCommunicateWith(ui::TForm* Form, my_types_mini::tool_type tool) {
    Show(r_CantCommunicateWith, Form, _QXCannotCommunicateW() + my_types::Tool_Name(tool));
    return true;
}

// The quoted file name, a space, then the explanation; true is returned whatever the answer.
bool IsntQvexFile(ui::TForm* Form, const rtl::String& s) {
    Show(r_IsntQvexFile, Form, Quoted(s) + u" " + _QXIsnTAQuorvexTo());
    return true;
}

bool IsntACurrentQvexFile(ui::TForm* Form, const rtl::String& s) {
    Show(r_IsntACurrentQvexFile, Form, Lines({Quoted(s), _QXANoLongerCurre()}));
    return true;
}

// Spaced puts single spaces between the quoted name, the text and the tool name.
bool WrongToolForFile(ui::TForm* Form, const rtl::String& s, my_types_mini::tool_type tool) {
    Show(r_WrongToolForFile, Form,
         Spaced({Quoted(s), _QXHasToBeOpenedWit(), my_types::Tool_Name(tool)}));
    return true;
}

void FailedToSave(ui::TForm* Form, const rtl::String& s) {
    Show(r_FailedToSave, Form, Lines({_QXFailedToSave(), Quoted(s)}));
}

// foundPlace chooses which of two texts fills the format's second slot after the numeric code.
void FailedToInstall(ui::TForm* Form, int32_t code, bool foundPlace) {
    Show(r_FailedToInstall, Form,
         Fmt(_QXFailedToInstall(),
             {code, foundPlace ? _QXFoundTheRightPlace() : _QXNotFoundTheRightPlace()}));
}

// The SavedOK row has an 8-second time-out and no waiting on the busy flag.
void SavedOK(ui::TForm* Form, const rtl::String& s) {
    Show(r_SavedOK, Form, Quoted(s) + u" " + _QXSavedOK());
}

int32_t FileIsOpenPleaseCloseIt(ui::TForm* Form, const rtl::String& s) {
    return Show(r_FileIsOpenPleaseCloseIt, Form, Fmt(_QXFileIsOpenPleaseCloseIt(), {s}));
}

// The caller's helpContext is used, because this row's help context is kHelpFromCaller.
int32_t FailedToFindX(ui::TForm* Form, const rtl::String& s, int32_t helpContext) {
    return Show(r_FailedToFindX, Form, Fmt(_QXCouldnTFindS(), {s}), helpContext);
}

// A name that is empty or all blanks after trimming gets the no-file-specified text instead of a
// couldn't-find message with nothing in it.
int32_t FailedToFind(ui::TForm* Form, const rtl::String& s) {
    const rtl::String msg = rtl::Trim(s).empty() ? _QXNoFileSpecifiedPleaseChooseOne()
                                                 : Fmt(_QXCouldnTFindFileS(), {s});
    return Show(r_FailedToFind, Form, msg);
}

// The defaults-file text is formatted first, then nested into the couldn't-find text.
int32_t FailedToFindIni(ui::TForm* Form, const rtl::String& s) {
    return Show(r_FailedToFindIni, Form, Fmt(_QXCouldnTFindS(), {Fmt(_QXDefaultsFile(), {s})}));
}

bool InsertBrackets(ui::TForm* Form, const rtl::String& s) {
    return Show(r_InsertBrackets, Form, Fmt(_QXInsertBracket(), {s})) == ui::mrYes;
}

// The word and its frequency fill the format; the dialog's answer is ignored and true is returned.
bool InvalidWordAndFrequency(ui::TForm* Form, const rtl::String& s, int32_t frequency) {
    Show(r_InvalidWordAndFrequency, Form, Fmt(_QXSUnacceptableNFrequency(), {s, frequency}));
    return true;
}

bool InvalidNumber(ui::TForm* Form, const rtl::String& s) {
    Show(r_InvalidNumber, Form, Fmt(_QXIsnTAValidNumbe(), {s}));
    return true;
}

// The read, rename and stopped-processing dialogs return false whatever the answer; most other
// informational dialogs here return true.
bool StoppedWhenProcessingX(ui::TForm* Form, const rtl::String& s) {
    Show(r_StoppedWhenProcessingX, Form, Fmt(_QXStoppedWhenTryingToProcessX(), {s}));
    return false;
}

bool FailedToRead(ui::TForm* Form, const rtl::String& s) {
    Show(r_FailedToRead, Form, Fmt(_QXFailedToReadX(), {s}));
    return false;
}

bool FailedToRename(ui::TForm* Form, const rtl::String& from, const rtl::String& to) {
    Show(r_FailedToRename, Form, Fmt(_QXFailedToRenameXasY(), {from, to}));
    return false;
}

// Each of the first two lines closes its parenthesis after the file name, and the last asks to
// reset the default to the quoted source. The raw result is returned.
int32_t SourceIndexDifferentFromMutualIndex(ui::TForm* Form, const rtl::String& source,
                                            const rtl::String& standard) {
    return Show(
        r_SourceIndexDifferentFromMutualIndex, Form,
        Lines({_QXSourceIndexFile() + source + u")", _QXIsNotTheDefaultI() + standard + u")",
               _QXResetDefaultTo() + u" " + Quoted(source) + u"?"}));
}

bool UndefinedTimeLineBasis(ui::TForm* Form) {
    Show(r_UndefinedTimeLineBasis, Form, _QXUndefinedTimeLineBasis());
    return true;
}

bool UnMatchedBracketInX(ui::TForm* Form, const rtl::String& s) {
    Show(r_UnMatchedBracketInX, Form, Fmt(_QXunmatched_bracket(), {s}));
    return true;
}

// The row has a 10-second time-out and a never-show box but does not wait on the busy flag; true
// is always returned.
bool UseLayoutToMoveAnyColumns(ui::TForm* Form) {
    Show(r_UseLayoutToMoveAnyColumns, Form,
         Fmt(_QXUseXOptionToDoY(), {_QXLayoutMenuOption(), _QXMoveColumns()}));
    return true;
}

// The first line names the temp file kind; s follows on its own line unless it is empty.
bool UsingTempFile(ui::TForm* Form, const rtl::String& s) {
    Show(r_UsingTempFile, Form, Lines({Fmt(_QXXFileCreated(), {_QXTemp()}), s}));
    return true;
}

} // namespace qvex_error_dlgs_1

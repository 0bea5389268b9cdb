/*
 * Checks the second message table, reached through Messages() and through one accessor per key,
 * against what its users depend on. A local parser, PlaceholderKinds, reduces a format text to the
 * ordered conversion letters of its '%' specifiers. Two tests use it: one rejects any stray '%'
 * across the whole table, and one compares the letters with what callers pass. Other tests pin
 * exact texts, carriage-return line breaks, the output of rtl::Format on sample arguments, and the
 * separation of keys that both units define. Overlay texts set in the last test live in the shared
 * table objects, so that test clears both overlays before it ends.
 */
#include "foundation/GeneralRuntime2Const.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/GeneralRuntime1Const.h"
#include "rtl/format.h"

namespace {

using GeneralRuntime2Const::Messages;

// One expected entry: the key to look up and the exact UTF-16 text the table must hold for it. The
// whole text is compared, so any change of spacing, punctuation or '\r' fails.
struct KeyText {
    // Key as passed to Find; lookup is an exact, case-sensitive match, as the last test shows with
    // "_QXXFiles".
    const char* key;
    // Expected raw format text: '\r' stands for a line break and "%%" for a literal percent sign,
    // left unexpanded because the table holds the format before any Format call.
    const char16_t* text;
};

// The fixed texts that the libraries and their callers rely on, byte for byte.
const KeyText kFixedTexts[] = {
    {"_QXANoLongerCurre", u"a no longer current Quorvex file"},
    {"_QXASCII", u"ASCII"},
    {"_QXAboutNHoursMinsToGo", u"~ %dh %dm to go"},
    {"_QXAboutNMinsToGo", u"~ %dm to go"},
    {"_QXAboutNSecondsToGo", u"~ %ds to go"},
    {"_QXAdjNoun", u"%s %s"},
    {"_QXAdjacentTags", u"adjacent tags"},
    {"_QXAdministratorRightsNeeded", u"You need Administrator rights to %s for this."},
    {"_QXAllConversionsAreLandRBounded", u"all conversions are whole-word"},
    {"_QXAllXPresentOnDisk", u"All %.0n files present on disk"},
    {"_QXAllYedToX", u"all %s to %s"},
    {"_QXAlterRegistry",
     u"Associate (Yes) or clear (No) file-associations with Quorvex in the Windows registry?"},
    {"_QXAndAllSubFolders", u" and all sub-folders of it"},
    {"_QXAnsi", u"ANSI"},
    {"_QXAnsiWillConvertUsing", u"ANSI text will convert for %s"},
    {"_QXAreYouConcordancin", u"Are you concordancing on tags?"},
    {"_QXAreYouSureYouWantTo", u"Are you sure you want to %s?"},
    {"_QXBadExpression", u"bad expression"},
    {"_QXBeAwareNetworkIsSlow", u"Quorvex will be much faster if you save results on a memory "
                                u"stick or local drive, not a network drive"},
    {"_QXBracketsOnly", u"(only "},
    {"_QXButtons", u"buttons"},
    {"_QXCanTCompareWithT", u"Can't compare with the same file"},
    {"_QXCanTDeleteColumn", u"Can't delete column %d (%s)"},
    {"_QXCanTEditColumn", u"Can't edit column %d"},
    {"_QXCanTMergeWithSam", u"Can't merge with same file"},
    {"_QXCannotCommunicateW", u"Cannot communicate with "},
    {"_QXCannotComputeBecauseMultipleSourceTexts",
     u" Sorry, cannot compute this if multiple source texts..."},
    {"_QXCannotComputeXIfLangsDiffer", u"Can't compute %s if languages differ"},
    {"_QXCannotEncryptWithoutEncryptStr", u"please supply an encryption password"},
    {"_QXCannotWriteToX", u"%s is not available for saving"},
    {"_QXCantChooseZScoreForKWDBase",
     u"Z score cannot be used for a KW database because it needs a span"},
    {"_QXCantSortOnContex", u"Can't sort on context word"},
    {"_QXCaseSensitive", u"case sensitive"},
    {"_QXCentre", u"Centre"},
    {"_QXChangeLanguageAway", u"Change Language away from %s (%s)?"},
    {"_QXChangeLanguageFromXToY", u"Change Language from %s  to %s?"},
    {"_QXCheckingXOK", u"Checking: %s, OK?"},
    {"_QXChooseACharacterNumber", u"Choose a character number"},
    {"_QXChooseAMatchListAction", u"Choose a match list action, please"},
    {"_QXChooseTheLanguage", u"Choose the language to use as a basis"},
    {"_QXClear", u"Clear"},
    {"_QXClearPreviousSearch", u"clear the previous search"},
    {"_QXClickHelpForAdvic", u"Click help for advice"},
    {"_QXClickToSort", u"click to sort"},
    {"_QXClipboard", u"Clipboard"},
    {"_QXClipboardPasteAsPicture",
     u"data can now be pasted (paste special) as a picture; choose \"Enhanced Metafile\" format"},
    {"_QXClipboardPasteAsText", u"data can now be pasted as text."},
    {"_QXClosingDownAndRestarting", u"Closing down and re-starting"},
    {"_QXClustersCanOnlyBe", u"Clusters can only be computed from an index."},
    {"_QXColoursForX", u"colours for %s"},
    {"_QXColumnLayout", u"Column layout"},
    {"_QXComputeColumnTotalsQ", u"compute column totals?"},
    {"_QXComputeNewConcordance", u"compute a new concordance"},
    {"_QXConcordance", u"concordance"},
    {"_QXConcordanceLines", u"concordance lines"},
    {"_QXContextColonOpenQuotes", u"context : \""},
    {"_QXControlPlotmarksWithXNotY", u"Handle plot information using %s instead of %s?"},
    {"_QXConversionInPLace", u"conversion in place"},
    {"_QXConvertIntoUnicode", u"convert into Unicode"},
    {"_QXConvertToTXTRegardlessOfExtension", u"convert all files to .TXT regardless of extension?"},
    {"_QXConvertedTextsHaveConversionExt",
     u"converted texts have the same names plus %s at the end"},
    {"_QXCopied", u"copied"},
    {"_QXCopyCurrentLine", u"Copy current line of data?"},
    {"_QXCopyResultsToExcelToo", u"Copy results to an Excel file too?"},
    {"_QXCopySettingsFiles", u"Copy settings files from"},
    {"_QXCouldNtSaveFileInFolder", u"couldn't save %s in %s"},
    {"_QXCouldnTFindAnyOf", u"Couldn't find any of the text files."},
    {"_QXCouldnTFindFileS", u"Couldn't find file called %s"},
    {"_QXCouldnTFindOneOf", u"Couldn't find one of the text files, %s"},
    {"_QXCouldnTFindS", u"Couldn't find %s"},
    {"_QXCouldnTProcess", u"Couldn't process "},
    {"_QXCreate", u"Create "},
    {"_QXCurrentXSettings", u"current %s settings"},
    {"_QXDataCopiedToTheC", u"Data copied to the clipboard. It can be pasted as text, or (paste "
                            u"special) as \"Enhanced Metafile\" which will look like an image."},
    {"_QXDefaultsFile", u"defaults file %s"},
    {"_QXDefineWhereTheTop", u"define where the top half ends."},
    {"_QXDifferentLanguages", u"different languages"},
    {"_QXDoYouWantToX", u"Do you want to %s?"},
    {"_QXDoYouWantToXorY", u"Do you want to %s or %s?"},
    {"_QXDoubleClickEntryForDetails", u"Double-click entry for details. "},
    {"_QXDownload", u"Download"},
    {"_QXEmptyFile", u"%s is empty"},
    {"_QXEncryptCopiesOnly", u"cannot encrypt/decrypt the originals, only copies of your texts"},
    {"_QXError", u"Error"},
    {"_QXEscapePressed", u"Escape pressed: you want to stop?"},
    {"_QXExpandThisLine", u"expand this line by pulling it down"},
    {"_QXFailedToAlterRegistry", u"failed to alter the registry"},
    {"_QXFailedToCreate", u"Failed to create %s (read-only folder, perhaps?)"},
    {"_QXFailedToImport", u"Failed to import"},
    {"_QXFailedToInstall", u"Failed to install (code=%d; reason: %s)"},
    {"_QXFailedToPlay", u"Failed to play"},
    {"_QXFailedToPrepareTe", u"Failed to prepare text conversion"},
    {"_QXFailedToReadX", u"Failed to read %s"},
    {"_QXFailedToRenameXasY", u"Failed to rename %s as %s"},
    {"_QXFailedToSave", u"Failed to save"},
    {"_QXFileInUnicodeShowInUnicode",
     u"%s is in Unicode and may need a different font.\rShow in Unicode?"},
    {"_QXFileIsOpenPleaseCloseIt", u"%s is still open; please close it before proceeding."},
    {"_QXFilenamesMismatchInX", u"File mismatch in %s. To fix, Compute | List of file-names"},
    {"_QXFinishThisFolderFirst", u"Finish this folder first?"},
    {"_QXFinishThisProcessFirst", u"Finish this process first?"},
    {"_QXFirstINeedAnInde", u"First I need an index filename"},
    {"_QXFolderIsReadOnly", u"%s is a read-only folder"},
    {"_QXFontHasHighCharacters", u"the text has symbols (e.g. %s) which %s cannot show"},
    {"_QXForThisChooseTextsStr", u"For this operation, you first need to choose text files."},
    {"_QXFormNotFilledInRight", u"Form not completed:"},
    {"_QXFoundTheRightPlace", u"install place OK"},
    {"_QXFunctionNFound", u"%s: %.0n found"},
    {"_QXHasHolesAtAbout", u"has \"holes\" at about %d %%"},
    {"_QXHasToBeOpenedWit", u"has to be opened with"},
    {"_QXIgnorePunctuationInXQ", u"Ignore punctuation in %s?"},
    {"_QXInXListShowYQ", u"in %s, show %s?"},
    {"_QXIncludeXQ", u"include %s?"},
    {"_QXIncludeZipFiles", u"Include zip files?"},
    {"_QXIndividual", u"individual"},
    {"_QXInsertBracket", u"Insert brackets like this: \r%s"},
    {"_QXInvalidCharacter", u"invalid character"},
    {"_QXInvalidFileForTool", u"%s doesn't seem to be a valid file for %s"},
    {"_QXInvalidNumber", u"invalid number"},
    {"_QXIsNotTheDefaultI", u"is not the default index file ("},
    {"_QXIsThisTheTalkLanguageQ", u"Is this the Talk language?"},
    {"_QXIsnTAQuorvexTo", u"isn't a Quorvex Tools file"},
    {"_QXIsnTAValidNumbe", u"%s isn't a valid number"},
    {"_QXIsnTTwoValidNum", u"%s isn't two valid numbers separated by a %s"},
    {"_QXJoinXtoYQ", u"Join %s to %s?"},
    {"_QXKWDB", u"KWDB"},
    {"_QXKWDBSettingsWrongForKWDB", u"No keyword database entries -- settings too rigorous?"},
    {"_QXKeyWordsFoundLessThanNPercentMatches",
     u"only %d %% of the words found in ref. corpus;\rmaybe your wordlists need re-sorting"},
    {"_QXL", u"L"},
    {"_QXLayoutMenuOption", u"the Layout menu option"},
    {"_QXLemmaFileS", u"lemma file %s"},
    {"_QXLemmas", u"lemmas"},
    {"_QXLineNtoN", u"line %0.n to %0.n"},
    {"_QXLinks", u"Links"},
    {"_QXLoadALemmaListFi", u"Load a lemma list file first, please"},
    {"_QXLoadAMatchListFi", u"Load a match list file first, please"},
    {"_QXLoadAStopListFil", u"Load a stop list file first, please"},
    {"_QXLookupTableNotFound", u"lookup table not found"},
    {"_QXMICanOnlyBeCompu", u"MI can only be computed from an index."},
    {"_QXMSWord", u"MS Word"},
    {"_QXMakeOrOpenAnInde", u"Make or open an index first."},
    {"_QXMarkup", u"mark-up"},
    {"_QXMatchList", u"match list"},
    {"_QXMatchListFileS", u"match list file %s"},
    {"_QXMatchTemplateEmpty", u"the match template is needed"},
    {"_QXMediaStartOfFilenameUndefined", u"start of media filename undefined"},
    {"_QXMenuShortcutInUse", u"Menu shortcut (%s) for %s is already taken (by %s)"},
    {"_QXMessageNOfAMaxOfN", u"Message %d of a maximum of %d"},
    {"_QXMissingBracket", u"missing bracket"},
    {"_QXMixedTextFormats", u"varied text formats"},
    {"_QXModifySourceTextsForSearchWordQ", u"Modify the source texts to suit your Search words?"},
    {"_QXModifySourceTextsForSetsQ", u"Modify the source texts to suit your Set choices?"},
    {"_QXModifySourceTextsQ", u"Modify the source texts?"},
    {"_QXMoreLikelyToBe", u"More likely to be"},
    {"_QXMoreupToDateVersionAvailable",
     u"There's a more up-to-date version (%s) than yours (%s) available. Download now?"},
    {"_QXMostFrequentWas", u"(Highest frequency was %d.)"},
    {"_QXMouse", u"the mouse"},
    {"_QXMoveColumns", u"move columns"},
    {"_QXMoved", u"moved"},
    {"_QXNFilesLoaded", u"%.0n files loaded"},
    {"_QXNFilesSaved", u"%.0n files saved"},
    {"_QXNFloatOfNRoundedYs", u"%.2n of %.0n %s"},
    {"_QXNRoundedOfNRoundedYs", u"%.0n of %.0n %s"},
    {"_QXNValidWords", u"%d valid words"},
    {"_QXNValidWordsAndFreqs", u"%d valid words + frequencies"},
    {"_QXNWordsInFile", u"%2.0n words in this text"},
    {"_QXNetwork", u"network"},
    {"_QXNeverShowThisAgain", u"Never show this again"},
    {"_QXNmanyCopiedToX", u"%.0n copied to %s"},
    {"_QXNmanyDeleted", u"%.0n deleted"},
    {"_QXNmanyEntriesFound", u"%.0n entries found"},
    {"_QXNmanyFilesConvertedTo", u"%.0n file(s) converted to %s"},
    {"_QXNmanyModificationsMade", u"%.0n modifications made"},
    {"_QXNmanyMovedToX", u"%.0n moved to %s"},
    {"_QXNo", u"No"},
    {"_QXNoAssociatesFoundForS", u"fewer than %d strong associates found for %s"},
    {"_QXNoClustersThoseSettings",
     u"No clusters at settings %d - %d;  frequency %d using <= %1.3f %% found in %s"},
    {"_QXNoCollocatesHere",
     u"No collocates at current settings -- alter them then re-compute collocates"},
    {"_QXNoContextWordSpe", u"(no context word specified)"},
    {"_QXNoCorruptFilesFound", u"No corrupt files detected"},
    {"_QXNoFileSpecifiedPleaseChooseOne", u"No file specified, please choose one"},
    {"_QXNoFilesPresentOnDisk", u"No files present on disk"},
    {"_QXNoFontsAvailableForLanguageL", u"your system has no fonts for %s"},
    {"_QXNoKWDBRelatedClusters", u"No keyword database related clusters found"},
    {"_QXNoLimits", u"no limits"},
    {"_QXNoMWUsFoundInX", u"no multi-word units found in %s"},
    {"_QXNoMoreSFound", u"No more %s found"},
    {"_QXNoNeedToMaximize", u"No need to maximize this window"},
    {"_QXNoPreferredLanguageButSetToL", u"preferred main language being set to %s"},
    {"_QXNoPrinterInstalled", u"no printer has been installed"},
    {"_QXNoProblem", u"no problem"},
    {"_QXNoTags", u"no tags"},
    {"_QXNoXFoundAtCurrentSettings", u"No %s found at current settings"},
    {"_QXNoXSelected", u"No %s selected"},
    {"_QXNoXfound", u"No %s found"},
    {"_QXNonApplicable", u"n/a"},
    {"_QXNonApplicableExplanation", u"n/a = non applicable (insufficient or old data)"},
    {"_QXNonNumerical", u"non-numerical"},
    {"_QXNoneOfNSourceTextsFound", u"none of the %.0n source texts found -- cancelling"},
    {"_QXNotEnoughX", u"not enough %s"},
    {"_QXNotFoundTheRightPlace", u"install place not OK"},
    {"_QXNotLemmaProcessingButLemmasFound", u"joined words in the word list were skipped"},
    {"_QXNumberExpected", u"number expected"},
    {"_QXOKToCloseNowForVersionChecker", u"OK to close now and run the version checker?"},
    {"_QXOKToCreateXQ", u"OK to create %s?"},
    {"_QXOKToDeleteXQ", u"OK to delete %s?"},
    {"_QXOKToDoXQ", u"OK to %s?"},
    {"_QXOKToSaveAgainAs", u"OK to save again as %s?"},
    {"_QXOKToSaveXInUnicode", u"OK to save %s in Unicode?"},
    {"_QXOKToZapNmanyEntriesQuery", u"Ok to zap %.0n entries now?"},
    {"_QXOKToZapRemainingEntriesQuery", u"Ok to zap the remaining entries now?"},
    {"_QXOnlyNmanyOfNSourceTextsFound", u"only %.0n of the %.0n source texts found -- cancel?"},
    {"_QXOnlyTaggedWords", u"only tagged words"},
    {"_QXOnlyXPresentOnDisk", u"Only %.0n files (out of %.0n) present on disk"},
    {"_QXOpenInBrowserOrNotepadQ", u"Open %s with your browser? (If not, we'll use Notepad)"},
    {"_QXOpenIndexNow", u"Open the index now?"},
    {"_QXOpenTheZipFile", u"Open the .zip file "},
    {"_QXOperatorExpected", u"operator expected"},
    {"_QXOrCancel", u"... or Cancel"},
    {"_QXOrCancelToChooseNewOne", u"or Cancel to choose a new one."},
    {"_QXOrNoToChooseToS", u"or No to choose to save as a new file"},
    {"_QXOrStopPressed", u"or stop pressed"},
    {"_QXOutputFilenameNeeded", u"Output filename needed"},
    {"_QXPDF_RTF_ConversionTricky", u"converting from PDF or RTF is not guaranteed"},
    {"_QXPer1000Words", u"per 1000 words"},
    {"_QXPerMillionWords", u"per million"},
    {"_QXPerfectDuplicates", u"perfect duplicates"},
    {"_QXPhraseFrames", u"Phrase-Frames"},
    {"_QXPhraseFramesCreateJoinedEntries",
     u"%s create joined entries. Edit | Unjoin will clear them."},
    {"_QXPleaseCheckSettings", u"Please check the settings"},
    {"_QXPleaseLoadTagFile", u"no tags loaded, please choose your tag-file and load it"},
    {"_QXPleaseMakeAChoiceForX", u"please make a choice for %s"},
    {"_QXPlotPositions", u"plot positions"},
    {"_QXPrefix", u"prefix"},
    {"_QXProblemHandling", u"problem handling %s"},
    {"_QXProblemIs", u"problem = %s"},
    {"_QXProcessingNRelatedClusters",
     u"processing %.0n %d-%d-word clusters, checking links between them"},
    {"_QXProvideAFilenameO", u"Provide a filename or Cancel"},
    {"_QXPunctuation", u"punctuation"},
    {"_QXQuickCheckQ", u"quick check?"},
    {"_QXQuotesForColumnNamesOnly", u"quotes (\") used for Column names only"},
    {"_QXR", u"R"},
    {"_QXREferenceTextTooShortOrProblematic", u"reference file(s) %s too short or imperfect"},
    {"_QXRecommendXReasonY", u"Recommendation: %s %s"},
    {"_QXRefCorpWLincompat", u"Reference Corpus and %s word-lists look incompatible as in it, %.0n "
                             u"words were found out of %.0n ... Quit?"},
    {"_QXReferenceCorpusNeeded", u"Choose a reference corpus please"},
    {"_QXRegistryFileTypes",
     u"The following file-types are now associated with Quorvex \rin the Windows registry:"},
    {"_QXRegistryFileTypesUn", u"The following file-types are now no longer associated with "
                               u"Quorvex \rin the Windows registry:"},
    {"_QXRelation", u"Relation"},
    {"_QXRelationList", u"relation list"},
    {"_QXRelationListFileS", u"relation list file %s"},
    {"_QXRelationships", u"relationships"},
    {"_QXReplaceXWithNewVersionQ", u"OK to replace %s with the new version?"},
    {"_QXReplaceXWithNewVersionWithBackupQ",
     u"OK to replace %s with the new version (keeping a backup)"},
    {"_QXResetDefaultTo", u"Reset default to"},
    {"_QXResultsAreVisibleInTabX", u"Results are in the tab labelled %s"},
    {"_QXResultsOfSHaveBeenAddedToNotes", u"Results of %s have been added to Notes"},
    {"_QXRowNumber", u"Row %0.n"},
    {"_QXSUnacceptableNFrequency", u"%s has an unacceptable frequency (%d) for this procedure"},
    {"_QXSaveIn", u"save in "},
    {"_QXSaveXQ", u"Save %s?"},
    {"_QXSavedOK", u"saved OK"},
    {"_QXSearchFailedToFindS", u"Search failed to find %s"},
    {"_QXSearchFoundX", u"Search found %s"},
    {"_QXSearchWord", u"search-word"},
    {"_QXShowInExistingConcordance", u"show in this concordance"},
    {"_QXShowSelectedWdsForTheseFilenames", u"show %s for these %0.n text files"},
    {"_QXSkipIt", u"Skip it?"},
    {"_QXSoUsetheNFileXIsBasedOn", u"so use the %.0n that %s is based on?"},
    {"_QXSorry", u"Sorry"},
    {"_QXSorryFunctionNot", u"Sorry, function not implemented yet."},
    {"_QXSorryUnderMaintenance",
     u"This function is under maintenance,\r%s\rWe hope to have improvements in the next "
     u"upload.\r(see Updates in the main Controller)."},
    {"_QXSourceIndexFile", u"Source Index file ("},
    {"_QXSourceTextNotFound", u"source text not found"},
    {"_QXStartAnother", u"Start another "},
    {"_QXStop", u"stop"},
    {"_QXStopAtEndOfText", u"stop at end of text"},
    {"_QXStopAtXBreak", u"stop at %s break"},
    {"_QXStopList", u"stop list"},
    {"_QXStopListFileS", u"stop list file %s"},
    {"_QXStopListWords", u"stop list words"},
    {"_QXStoppedWhenTryingToProcessX", u"stopped when trying to process %s"},
    {"_QXSuffix", u"suffix"},
    {"_QXTagfileTags", u"tagfile tags"},
    {"_QXTagsAsAffixToWords", u"tags as %s to words"},
    {"_QXTagsIncluded", u"tags included"},
    {"_QXTagsOnlyNoWords", u"tags only, no words"},
    {"_QXTo", u"to"},
    {"_QXToMergeXResults", u"to merge %s results?"},
    {"_QXToRemoveLineBreaksParaMustBeDefined",
     u"to remove line-breaks, paragraph breaks must be defined and must not be just <Enter>"},
    {"_QXToSeeConcgramDetailsGetWordsIntoListbox",
     u"double-click in the list to add to the box above it"},
    {"_QXToSeeXResults", u"to see %s results?"},
    {"_QXToViewItAllPull", u"To view it all, pull the header wider, or use %s."},
    {"_QXToo", u"too?"},
    {"_QXTooFewConcordClustersOf",
     u"Too few clusters of size %d - %d with minimum frequency %d found"},
    {"_QXTooLittleDataWith", u"Nothing more frequent than %d, less than %1.3f %%, and with "
                             u"relationships as specified found in %s"},
    {"_QXTryAnAsterisk", u"You might get it with an asterisk..."},
    {"_QXUTF8", u"UTF-8"},
    {"_QXUnJoinAllXQ", u"Unjoin all %s?"},
    {"_QXUnicode", u"Unicode"},
    {"_QXUnicodeBigEndian", u"Unicode_BE"},
    {"_QXUpdateFontsColour", u"Update Fonts, Colours etc. for this screen?"},
    {"_QXUseCustomSortForLanguageL", u"use custom sort for %s?"},
    {"_QXUseTempDir", u"Use %s as temporary working folder?"},
    {"_QXUseXOptionToDoY", u"Use %s to %s"},
    {"_QXVerbNounPrepNoun", u"%s %s %s %s"},
    {"_QXVersionIsXDaysOldRunVersionUpdate",
     u"Your version is %d days old: suggest you run Version Update"},
    {"_QXVideoLANPlayerVersionError",
     u"VideoLAN version %s or higher needed, please update your player."},
    {"_QXViewFileNow", u"View it now?"},
    {"_QXWarning", u"Warning"},
    {"_QXWhereColumnsHaveP",
     u"Where columns have purple lines the data is too wide for the column. "},
    {"_QXWillIgnoreEntriesNotInXYPercentOfTexts",
     u"Your settings will ignore entries not in at least %d of the %d text files (%.1n%%)"},
    {"_QXWindow", u" window?"},
    {"_QXWith", u"With"},
    {"_QXWontDeleteDataOnDisk", u"(it won't delete data on disk)"},
    {"_QXWord", u"Word"},
    {"_QXWordlistFilesMightNeedResortingQuitQ",
     u"word list %s or %s probably needs re-sorting alphabetically -- quit?"},
    {"_QXWordlistTXTFilenameNeeded", u"wordlist (.txt) filename needed"},
    {"_QXWordsNoTags", u"words, no tags"},
    {"_QXXBEInY", u"%s %s in %s"},
    {"_QXXContainingYWillBEExcludedQ", u"exclude %s containing %s?"},
    {"_QXXFileCreated", u"%s file created:"},
    {"_QXXFoundInY", u"%s found in %s"},
    {"_QXXIsntRecommended", u"%s is not recommended"},
    {"_QXXLSXReadNotImplemented", u"XLSX file reading not implemented yet."},
    {"_QXXModified", u"%s (modified)"},
    {"_QXXReachedYourPresetLimitsY", u"%s reached your pre-set limits (%s)"},
    {"_QXXWontWork", u"%s won't work:"},
    {"_QXYouChoseXbutLowestPossibleIsYQuitQ",
     u"%s: you chose %d but the lowest possible value is %d. Cancel?"},
    {"_QXYouHaveNTextsChosen", u"You have %.0n text file(s) chosen"},
    {"_QXYouHaveTagSymbolsInX", u"You have tag-symbols in %s"},
    {"_QXYouHavenTYetComp", u"You haven't yet computed collocate association strength"},
    {"_QXYouMayNeedToINstallLanguages", u"click help here if you need to install new languages"},
    {"_QXYouMustSelectOne", u"You must select one of the words to"},
    {"_QXZapDataFromXtoY", u"Zap data from %.0n to %.0n %s"},
    {"_QXZipFile", u".zip file"},
    {"_QXunmatched_bracket", u"unmatched bracket in: %s"},
    {"_QXwas", u"was"},
    {"_WESEpisodes", u"episodes"},
};

// Pairs a key with the placeholder letters its callers supply. For example "_QXNFloatOfNRoundedYs"
// is "%.2n of %.0n %s", whose letters are "nns".
struct KeyPlaceholders {
    // Key that must exist in the table. Keys such as "_QXSegmentScore" appear only here, so this
    // list alone checks that they resolve and carry no placeholder.
    const char* key;
    const char* kinds; // the conversion letters of the placeholders, in order
};

// What the callers pass: "" for a text used without Format.
const KeyPlaceholders kCallerPlaceholders[] = {
    {"_QXStopAtXBreak", "s"},
    {"_QXNoLimits", ""},
    {"_QXStopAtEndOfText", ""},
    {"_QXLemmaFileS", "s"},
    {"_QXMatchListFileS", "s"},
    {"_QXStopListFileS", "s"},
    {"_QXRelationListFileS", "s"},
    {"_QXLemmas", ""},
    {"_QXMatchList", ""},
    {"_QXStopList", ""},
    {"_QXRelationList", ""},
    {"_QXAboutNSecondsToGo", "d"},
    {"_QXAboutNHoursMinsToGo", "dd"},
    {"_QXAboutNMinsToGo", "d"},
    {"_QXYouHaveNTextsChosen", "n"},
    {"_QXSoUsetheNFileXIsBasedOn", "ns"},
    {"_QXUseCustomSortForLanguageL", "s"},
    {"_QXNoPreferredLanguageButSetToL", "s"},
    {"_QXNoFontsAvailableForLanguageL", "s"},
    {"_QXShowSelectedWdsForTheseFilenames", "sn"},
    {"_QXInvalidFileForTool", "ss"},
    {"_QXOnlyNmanyOfNSourceTextsFound", "nn"},
    {"_QXNoneOfNSourceTextsFound", "n"},
    {"_QXProcessingNRelatedClusters", "ndd"},
    {"_QXDoYouWantToX", "s"},
    {"_QXOKToDoXQ", "s"},
    {"_QXRowNumber", "n"},
    {"_QXLineNtoN", "nn"},
    {"_QXNFloatOfNRoundedYs", "nns"},
    {"_QXNRoundedOfNRoundedYs", "nns"},
    {"_QXNWordsInFile", "n"},
    {"_QXCurrentXSettings", "s"},
    {"_QXXWontWork", "s"},
    {"_QXSaveXQ", "s"},
    {"_QXXModified", "s"},
    {"_QXSorryUnderMaintenance", "s"},
    {"_QXHasHolesAtAbout", "d"},
    {"_QXCanTDeleteColumn", "ds"},
    {"_QXFailedToInstall", "ds"},
    {"_QXWillIgnoreEntriesNotInXYPercentOfTexts", "ddn"},
    {"_QXTooLittleDataWith", "dfs"},
    {"_QXNoClustersThoseSettings", "dddfs"},
    {"_QXZapDataFromXtoY", "nns"},
    // Labels of the plot and timeline sorts and the text statistics.
    {"_QXSegmentScore", ""},
    {"_QXFirstPosition", ""},
    {"_QXLastPosition", ""},
    {"_QXPeriodScore", ""},
    {"_QXPeriodPer1000", ""},
    {"_QXPeakiness", ""},
    {"_QXFirstPeak", ""},
    {"_QXLastPeak", ""},
    {"_QXNumberOfPeaks", ""},
    {"_QXWord", ""},
};

// The conversion letters of the placeholders of a format, in order ("%%" is no placeholder);
// nothing when a '%' does not start a well-formed specifier.
std::optional<std::string> PlaceholderKinds(std::u16string_view f) {
    // Collects one letter per real placeholder. A text with no '%' yields an empty string, which
    // differs from nullopt and matches "" (used without Format) in kCallerPlaceholders.
    std::string kinds;
    // Scans every UTF-16 unit. i is also advanced inside the body and the lambda, so one iteration
    // consumes a whole specifier.
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Ordinary characters, including digits and letters outside specifiers, contribute
        // nothing.
        if (f[i] != u'%') {
            continue;
        }
        // Steps onto the character after '%'. A '%' at the very end leaves i equal to the size,
        // and the final check then returns nullopt.
        ++i;
        // "%%" is a literal percent sign. Continuing here and then the loop's ++i skips both
        // characters, so "%d %%" yields just "d".
        if (i < f.size() && f[i] == u'%') {
            continue;
        }
        // Consumes either one '*' or a run of decimal digits, possibly empty. It is called for the
        // leading number, the width and the precision.
        auto digits = [&] {
            if (i < f.size() && f[i] == u'*') {
                ++i;
                return;
            }
            while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
                ++i;
            }
        };
        // Optional leading number, skipped without any check on its value.
        digits();
        // A ':' is skipped once, so "%0:s" parses as one placeholder of kind 's'.
        if (i < f.size() && f[i] == u':') {
            ++i;
        }
        // A '-' is accepted once after the optional ':'. "%-5s" yields 's', but the fixed order
        // rejects "%-:s", because ':' is then not a conversion letter.
        if (i < f.size() && f[i] == u'-') {
            ++i;
        }
        // Width digits. For "%2.0n" the leading call already took "2", so this call takes nothing
        // and the '.' branch takes "0".
        digits();
        // Optional precision. For "%1.3f" the first call takes "1", this branch takes "3" and
        // leaves 'f'. For "%0.n" the precision digits are empty and 'n' follows.
        if (i < f.size() && f[i] == u'.') {
            ++i;
            digits();
        }
        // The specifier must end in one of the letters d u x e f g n m p s. Anything else makes
        // the whole text malformed, such as the space after '%' in "12 % done".
        if (i >= f.size() || std::u16string_view(u"duxefgnmps").find(f[i]) == f.npos) {
            return std::nullopt;
        }
        // Narrowing to char keeps the letter unchanged, since it was just checked to be one of
        // those ASCII letters.
        kinds += static_cast<char>(f[i]);
    }
    // Reached only when every '%' in the text began "%%" or a well-formed specifier.
    return kinds;
}

} // namespace

// Walks the whole table by index. Each iteration checks one entry, and SCOPED_TRACE tags any
// failure with that entry's key.
TEST(GeneralRuntime2Const, EveryKeyResolvesToANonEmptyText) {
    const auto& table = Messages();
    // Exact entry count, so adding or removing a key means updating this number. ASSERT ends the
    // test before the loop can run over a table of unexpected size.
    ASSERT_EQ(table.Count(), 1146u);
    for (std::size_t i = 0; i < table.Count(); ++i) {
        // The key at position i, used for the prefix, order and round-trip checks below.
        std::string_view key = table.Key(i);
        SCOPED_TRACE(std::string(key));
        // Every key starts with "_QX", with the single exception named here.
        EXPECT_TRUE(key.substr(0, 3) == "_QX" || key == "_WESEpisodes");
        // The first entry has no predecessor to compare with.
        if (i > 0) {
            // Strict less-than on string_view compares bytes, so keys must be in ascending byte
            // order with no duplicates. For example, "_QXCanTMergeWithSam" sorts before
            // "_QXCannotCommunicateW" because 'T' is below 'n'.
            EXPECT_LT(table.Key(i - 1), key); // ordinal order, no duplicates
        }
        // Find must map each key back to its own position. It returns an optional, which compares
        // equal to i only when it holds that index.
        EXPECT_EQ(table.Find(key), i);
        // Every text must be non-empty, whether or not any caller formats it.
        EXPECT_FALSE(table.Text(i).empty());
        // Fails for any text in which a '%' begins neither "%%" nor a well-formed specifier.
        EXPECT_TRUE(PlaceholderKinds(table.Text(i)).has_value()) << "stray %";
    }
}

// Looks up each pinned key and compares its text with the expected literal. ASSERT on a missing
// key ends the test at the first key not found.
TEST(GeneralRuntime2Const, FixedTextsMatchByteForByte) {
    const auto& table = Messages();
    for (const KeyText& e : kFixedTexts) {
        SCOPED_TRACE(e.key);
        // Find gives an empty optional for a key the table does not hold.
        std::optional<std::size_t> index = table.Find(e.key);
        ASSERT_TRUE(index.has_value());
        // The char16_t literal becomes an rtl::String, so the comparison covers the whole text,
        // including '\r' and "%%".
        EXPECT_EQ(table.Text(*index), rtl::String(e.text));
    }
}

// Parses the text of each caller's key and compares the ordered letters with what callers pass. A
// different count or kind, or a stray '%' (nullopt), fails.
TEST(GeneralRuntime2Const, PlaceholdersAgreeWithTheCallers) {
    const auto& table = Messages();
    for (const KeyPlaceholders& e : kCallerPlaceholders) {
        SCOPED_TRACE(e.key);
        std::optional<std::size_t> index = table.Find(e.key);
        ASSERT_TRUE(index.has_value());
        // For example, _QXTooLittleDataWith holds "%d", "%1.3f", "%%" and "%s", giving "dfs"
        // because "%%" is skipped. _QXWillIgnoreEntriesNotInXYPercentOfTexts gives "ddn" from
        // "%d", "%d" and "%.1n%%".
        EXPECT_EQ(PlaceholderKinds(table.Text(*index)), std::string(e.kinds));
    }
}

TEST(GeneralRuntime2Const, LineBreaksAndPerCentSigns) {
    // Named accessors are checked directly here, apart from the index loop of the first test.
    const rtl::String maintenance = GeneralRuntime2Const::_QXSorryUnderMaintenance();
    // Line breaks in texts are '\r' only. This text has three: one before and one after the %s,
    // and one before the closing parenthetical, with no '\n' anywhere.
    EXPECT_EQ(std::count(maintenance.begin(), maintenance.end(), u'\r'), 3);
    EXPECT_EQ(maintenance.find(u'\n'), rtl::String::npos);
    const rtl::String holes = GeneralRuntime2Const::_QXHasHolesAtAbout();
    // The text ends with a placeholder, a space and an escaped percent sign, which Format turns
    // into "12 %" in a later test.
    EXPECT_TRUE(holes.ends_with(u"%d %%"));
    EXPECT_EQ(GeneralRuntime2Const::_QXNonApplicable(), u"n/a");
    EXPECT_EQ(GeneralRuntime2Const::_QXNeverShowThisAgain(), u"Never show this again");
    // The text ends with an opening double quote and nothing after it.
    EXPECT_EQ(GeneralRuntime2Const::_QXContextColonOpenQuotes(), u"context : \"");
    // _WESEpisodes is the one key without the "_QX" prefix, and it still has its own accessor.
    EXPECT_EQ(GeneralRuntime2Const::_WESEpisodes(), u"episodes");
}

// Runs raw texts through rtl::Format with the kinds of arguments callers pass: text for %s,
// integers for %d and doubles for %n.
TEST(GeneralRuntime2Const, TextsFormatWithTheirCallersArguments) {
    using namespace GeneralRuntime2Const;
    // "Plot" fills %s between the first and second '\r', and the other two line breaks pass
    // through unchanged.
    EXPECT_EQ(rtl::Format(_QXSorryUnderMaintenance(), {u"Plot"}),
              u"This function is under maintenance,\rPlot\rWe hope to have improvements in the "
              u"next upload.\r(see Updates in the main Controller).");
    // 12 fills %d and "%%" collapses to one '%', keeping the space before it.
    EXPECT_EQ(rtl::Format(_QXHasHolesAtAbout(), {12}), u"has \"holes\" at about 12 %");
    // "%.0n" with 1234567.0 prints no decimals and groups thousands with commas, giving
    // "1,234,567".
    EXPECT_EQ(rtl::Format(_QXNmanyEntriesFound(), {1234567.0}), u"1,234,567 entries found");
    // "%0.n" with 1500.0 gives "1,500": the empty precision after '.' also prints no decimals.
    EXPECT_EQ(rtl::Format(_QXRowNumber(), {1500.0}), u"Row 1,500");
    // Two integers fill "%dh" and "%dm" in order, 2 then 5.
    EXPECT_EQ(rtl::Format(_QXAboutNHoursMinsToGo(), {2, 5}), u"~ 2h 5m to go");
    // One string argument, matching the "s" listed for this key among the callers.
    EXPECT_EQ(rtl::Format(_QXStopAtXBreak(), {u"sentence"}), u"stop at sentence break");
}

// Keys that stand in both units are distinct entries, each with its own text and overlay.
TEST(GeneralRuntime2Const, KeysOfBothUnitsStayDistinct) {
    // The same key name gives different texts in the two units, so each unit resolves against its
    // own table.
    EXPECT_EQ(GeneralRuntime1Const::_QXMarkup(), u"Markup");
    // Unit 2 spells this text with a hyphen, unit 1 without.
    EXPECT_EQ(GeneralRuntime2Const::_QXMarkup(), u"mark-up");
    EXPECT_EQ(GeneralRuntime1Const::_QXSearchWord(), u"search word");
    EXPECT_EQ(GeneralRuntime2Const::_QXSearchWord(), u"search-word");
    // Unit 1's accessor is _QXXFiles and unit 2's is _QXXfiles. The next line shows that unit 2's
    // table has no "_QXXFiles", so keys differing only in case are distinct.
    EXPECT_NE(GeneralRuntime1Const::_QXXFiles(), GeneralRuntime2Const::_QXXfiles());
    // Find returns an empty optional, not an index, for a key held only by the other unit.
    EXPECT_EQ(Messages().Find("_QXXFiles"), std::nullopt);

    // SetOverlayText returns true for a key the table holds. The overlay replaces the text seen
    // through that unit's accessor only.
    ASSERT_TRUE(Messages().SetOverlayText("_QXNo", u"Nein"));
    EXPECT_EQ(GeneralRuntime2Const::_QXNo(), u"Nein");
    // Unit 1's entry for the same key keeps its base text while unit 2's is overlaid.
    EXPECT_EQ(GeneralRuntime1Const::_QXNo(), u"No");
    // The reverse case: overlaying "_QXL" in unit 1 leaves unit 2's "_QXL" at its base text.
    ASSERT_TRUE(GeneralRuntime1Const::Messages().SetOverlayText("_QXL", u"G"));
    EXPECT_EQ(GeneralRuntime1Const::_QXL(), u"G");
    EXPECT_EQ(GeneralRuntime2Const::_QXL(), u"L");
    // Overlays persist in the table objects that Messages() returns, and other tests read those
    // objects. Both units are cleared here so later checks see base texts.
    Messages().ClearOverlay();
    GeneralRuntime1Const::Messages().ClearOverlay();
    // After clearing, each accessor returns its base text again, in both units.
    EXPECT_EQ(GeneralRuntime2Const::_QXNo(), u"No");
    EXPECT_EQ(GeneralRuntime1Const::_QXL(), u"L");
}

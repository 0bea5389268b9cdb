/*
 * Defines the second message unit. QX_MESSAGES is a list macro that calls the macro passed to it
 * once per key, with the key's name and its built-in UTF-16 text, and QX_DEFINE_MESSAGE_UNIT turns
 * that list into the unit's definitions. TMessageEntry is taken from GeneralRuntime1Const so that
 * the generated entries use the same entry type as the first unit. The keys stand in byte order,
 * so upper case sorts before lower case: _QXANYINTHISLIST comes before _QXAbout, and _WESEpisodes
 * comes after every _QX key because 'W' follows 'Q'. A new key has to go in at its byte position.
 * Keys are case-sensitive, so _QXXfiles here and _QXXFiles in the first unit are separate keys.
 * Leading and trailing spaces and the \r characters are part of the texts, and each text keeps the
 * placeholders (%s, %d, %.0n and others) that its callers fill.
 */
#include "foundation/GeneralRuntime2Const.h"

#include <cstddef>

namespace GeneralRuntime2Const {

using GeneralRuntime1Const::TMessageEntry;

namespace {

// Every key with its built-in text, in ordinal order of the keys.
// clang-format off
#define QX_MESSAGES(M) \
    M(_QX1Entry, u"1 entry") \
    M(_QX1Folder, u"1 folder") \
    M(_QX1LetterDifferenceRule, u"one letter different") \
    M(_QX1Text, u"1 text file") \
    M(_QX1hit, u"1 hit") \
    M(_QX2nd, u"2nd") \
    M(_QX3rd, u"3rd") \
    M(_QX4th, u"4th") \
    M(_QX5th, u"5th") \
    M(_QX6th, u"6th") \
    M(_QX7th, u"7th") \
    M(_QX8th, u"8th") \
    M(_QXANYINTHISLIST, u"ANY IN THIS LIST") \
    M(_QXANoLongerCurre, u"a no longer current Quorvex file") \
    M(_QXASCII, u"ASCII") \
    M(_QXAType, u"a type") \
    M(_QXAbout, u"About") \
    M(_QXAboutNHoursMinsToGo, u"~ %dh %dm to go") \
    M(_QXAboutNMinsToGo, u"~ %dm to go") \
    M(_QXAboutNSecondsToGo, u"~ %ds to go") \
    M(_QXAbove, u"above") \
    M(_QXAction, u"action") \
    M(_QXAddX, u"Add %s") \
    M(_QXAddingNmanyConcgramItems, u"adding %.0n concgram items") \
    M(_QXAddingTXT, u"adding .txt") \
    M(_QXAddingToIndex, u"adding to index") \
    M(_QXAddingTxtIfNecessary, u"adding .txt to the file names where necessary") \
    M(_QXAdditionalRequirement, u"additional requirement") \
    M(_QXAdjNoun, u"%s %s") \
    M(_QXAdjTab, u"%s %s") \
    M(_QXAdjacentTags, u"adjacent tags") \
    M(_QXAdministratorRightsNeeded, u"You need Administrator rights to %s for this.") \
    M(_QXAdvVerb, u"%s %s") \
    M(_QXAll, u"all") \
    M(_QXAllConversionsAreLandRBounded, u"all conversions are whole-word") \
    M(_QXAllXPresentOnDisk, u"All %.0n files present on disk") \
    M(_QXAllYedToX, u"all %s to %s") \
    M(_QXAllowedAtPosXOfWord, u"allowed at position %d of the word") \
    M(_QXAlphabetical, u"alphabetical") \
    M(_QXAlso, u"also") \
    M(_QXAlsoCopiedTo, u"also copied to %s") \
    M(_QXAlterRegistry, u"Associate (Yes) or clear (No) file-associations with Quorvex in the Windows registry?") \
    M(_QXAlterations, u"alterations") \
    M(_QXAnagramsRule, u"anagrams") \
    M(_QXAnalyse, u"Analyse") \
    M(_QXAnd, u"and") \
    M(_QXAndAllSubFolders, u" and all sub-folders of it") \
    M(_QXAndAllSubFoldersExcludingAnyListedBelow, u" and all sub-folders of it, excluding any listed below") \
    M(_QXAndSubFolders, u" and sub-folders") \
    M(_QXAndWhereTied, u"and where tied") \
    M(_QXAndZipFiles, u" and zip files") \
    M(_QXAnsi, u"ANSI") \
    M(_QXAnsiWillConvertUsing, u"ANSI text will convert for %s") \
    M(_QXAnyOfTheItemsContainedInTheList, u"any of the items contained in the list") \
    M(_QXAnyScoringAtLeastX, u"any scoring at least %s") \
    M(_QXAnyScriptsRemoved, u"any scripts removed") \
    M(_QXAnyTool, u"any Tool") \
    M(_QXAnyUTFFiles, u"any UTF files") \
    M(_QXAnywhere, u"anywhere") \
    M(_QXAnywhereInEachText, u"anywhere in each text") \
    M(_QXApproxXTimeToGo, u"approx. %s to go") \
    M(_QXAreYouConcordancin, u"Are you concordancing on tags?") \
    M(_QXAreYouSureYouWantTo, u"Are you sure you want to %s?") \
    M(_QXAsPercentOfX, u"as %% of %s") \
    M(_QXAssociateProcedure, u"associate procedure") \
    M(_QXAssociateStrength, u"associate strength") \
    M(_QXAssociateTexts, u"associate texts") \
    M(_QXAssociates, u"associates") \
    M(_QXAssociatesOfS, u"associates of %s") \
    M(_QXAutoSaving, u"auto-saving") \
    M(_QXAutomaticallyLoaded, u"automatically loaded") \
    M(_QXBadExpression, u"bad expression") \
    M(_QXBaseIndexIsFaulty, u"the base index is faulty") \
    M(_QXBasedOnNmanyFiles, u"based on %.0n text files") \
    M(_QXBasedOnStr, u"based on") \
    M(_QXBasicMode, u"basic mode") \
    M(_QXBatchN, u"batch %d") \
    M(_QXBatchXZipname, u"batch %s zip file name") \
    M(_QXBeAwareNetworkIsSlow, u"Quorvex will be much faster if you save results on a memory stick or local drive, not a network drive") \
    M(_QXBeforeX, u"before %s") \
    M(_QXBelow, u"below") \
    M(_QXBelowCollocMinFreq, u"below the minimum collocate frequency") \
    M(_QXBetweenXandY, u"between %s and %s") \
    M(_QXBewareAllPagesEqualsNPagesToPrint, u"Beware: all pages means %.0n pages to print") \
    M(_QXBoilerplate, u"boilerplate") \
    M(_QXBotX, u"bottom %s") \
    M(_QXBracketingTagNotWord, u"bracketing tag, not a word") \
    M(_QXBracketsOnly, u"(only ") \
    M(_QXBugReport, u"Bug report") \
    M(_QXBuildingSubFolders, u"building sub-folders") \
    M(_QXButNot, u"but not") \
    M(_QXButtons, u"buttons") \
    M(_QXBytePositions, u"byte positions") \
    M(_QXCRLFSWereIgnored, u"line ends were ignored") \
    M(_QXCanT, u"can't") \
    M(_QXCanTCompareWithT, u"Can't compare with the same file") \
    M(_QXCanTDeleteColumn, u"Can't delete column %d (%s)") \
    M(_QXCanTEditColumn, u"Can't edit column %d") \
    M(_QXCanTMergeWithSam, u"Can't merge with same file") \
    M(_QXCannotCommunicateW, u"Cannot communicate with ") \
    M(_QXCannotComputeBecauseMultipleSourceTexts, u" Sorry, cannot compute this if multiple source texts...") \
    M(_QXCannotComputeXIfLangsDiffer, u"Can't compute %s if languages differ") \
    M(_QXCannotEncryptWithoutEncryptStr, u"please supply an encryption password") \
    M(_QXCannotProceedAsSo, u"Cannot proceed as so") \
    M(_QXCannotWriteToX, u"%s is not available for saving") \
    M(_QXCantAccessFile, u"Can't access file %s") \
    M(_QXCantChooseZScoreForKWDBase, u"Z score cannot be used for a KW database because it needs a span") \
    M(_QXCantReadFile, u"Can't read file %s") \
    M(_QXCantSortOnContex, u"Can't sort on context word") \
    M(_QXCapitalising, u"capitalising") \
    M(_QXCaseSensitive, u"case sensitive") \
    M(_QXCategory, u"Category") \
    M(_QXCentre, u"Centre") \
    M(_QXChangeLanguageAway, u"Change Language away from %s (%s)?") \
    M(_QXChangeLanguageFromXToY, u"Change Language from %s  to %s?") \
    M(_QXChangeSelection, u"Change selection") \
    M(_QXCharacter, u"character") \
    M(_QXCharacterEntities, u"character entities") \
    M(_QXCharacterReplacements, u"character replacements") \
    M(_QXCharacters, u"characters") \
    M(_QXCheckedColumnsWillBeShown, u"checked columns will be shown") \
    M(_QXCheckingAllWords, u"checking all words") \
    M(_QXCheckingAllWordsBeginningWith, u"checking all words beginning with %s") \
    M(_QXCheckingXOK, u"Checking: %s, OK?") \
    M(_QXChoose1Chargramlist, u"Choose 1 chargram list") \
    M(_QXChoose1ConcordanceList, u"Choose 1 concordance") \
    M(_QXChoose1KWListOrDatabase, u"Choose 1 key word list or database") \
    M(_QXChoose1Wordlist, u"Choose 1 word list") \
    M(_QXChooseACharacterNumber, u"Choose a character number") \
    M(_QXChooseAConcordanceBasedOnSameSearch, u"Choose a concordance based on the same search") \
    M(_QXChooseADestinationFolder, u"Choose a destination folder") \
    M(_QXChooseADriveAndFolder, u"Choose a drive and folder") \
    M(_QXChooseAFile, u"Choose a file") \
    M(_QXChooseAMatchListAction, u"Choose a match list action, please") \
    M(_QXChooseASourceTextsFolder, u"Choose a source texts folder") \
    M(_QXChooseAnEndOfTextSeparator, u"Choose an end-of-text separator") \
    M(_QXChooseAnother, u"Choose another") \
    M(_QXChooseHeaderRowAndColumnsToMerge, u"Choose the header row and the columns to merge") \
    M(_QXChooseTexts, u"Choose texts") \
    M(_QXChooseTextsNow, u"Choose texts now?") \
    M(_QXChooseTextsStr, u"choose texts") \
    M(_QXChooseTheLanguage, u"Choose the language to use as a basis") \
    M(_QXChooseViewerOrAlignerFiles, u"Choose Viewer or Aligner files") \
    M(_QXChooseWordListsAsText, u"Choose word lists saved as text") \
    M(_QXChooseWordlistIndexOfSameCorpus, u"Choose a word list index of the same corpus") \
    M(_QXChooseXColumnForData, u"Choose the %s column for the data") \
    M(_QXChunk, u"chunk") \
    M(_QXChunks, u"chunks") \
    M(_QXChunksRestoredAs, u"chunks restored as %s") \
    M(_QXCircle, u"circle") \
    M(_QXClear, u"Clear") \
    M(_QXClearColours, u"clear colours") \
    M(_QXClearPreviousSearch, u"clear the previous search") \
    M(_QXClearSpacesQ, u"Clear spaces?") \
    M(_QXClearX, u"Clear %s") \
    M(_QXClearingAngleBracketedMarkupFirst, u"clearing <angle-bracketed> mark-up first") \
    M(_QXClearingMarkup, u"clearing mark-up") \
    M(_QXClearingNmanyConcgramItems, u"clearing %.0n concgram items") \
    M(_QXClickHelpForAdvic, u"Click help for advice") \
    M(_QXClickHelpOnX, u"Click Help on %s") \
    M(_QXClickToSort, u"click to sort") \
    M(_QXClipboard, u"Clipboard") \
    M(_QXClipboardPasteAsPicture, u"data can now be pasted (paste special) as a picture; choose \"Enhanced Metafile\" format") \
    M(_QXClipboardPasteAsText, u"data can now be pasted as text.") \
    M(_QXCloseOrTryAgain, u"Close, or try again?") \
    M(_QXCloseThisWindow, u"Close this window") \
    M(_QXClosingDownAndRestarting, u"Closing down and re-starting") \
    M(_QXClusterSize, u"cluster size") \
    M(_QXClustersCanOnlyBe, u"Clusters can only be computed from an index.") \
    M(_QXCode, u"code") \
    M(_QXCodepageChange, u"code page change") \
    M(_QXCollapse, u"Collapse") \
    M(_QXCollocateHorizons, u"collocate horizons") \
    M(_QXCollocateRelationship, u"collocate relationship") \
    M(_QXColourForeOnBack, u"%s on %s") \
    M(_QXColourN, u"colour %d") \
    M(_QXColoursForX, u"colours for %s") \
    M(_QXColumnLayout, u"Column layout") \
    M(_QXColumnPercent, u"column %%") \
    M(_QXColumnsX, u"columns: %s") \
    M(_QXComparingS1S2, u"comparing %s with %s") \
    M(_QXCompounds, u"compounds") \
    M(_QXComputeColumnTotalsQ, u"compute column totals?") \
    M(_QXComputeNewConcordance, u"compute a new concordance") \
    M(_QXComputed, u"computed") \
    M(_QXComputingConcgramTypes, u"computing concgram types") \
    M(_QXComputingX, u"computing %s") \
    M(_QXConcgramsSaved, u"concgrams saved") \
    M(_QXConcordance, u"concordance") \
    M(_QXConcordanceLines, u"concordance lines") \
    M(_QXConcordancingX, u"concordancing %s") \
    M(_QXConditionNum, u"condition %d") \
    M(_QXConsistency, u"consistency") \
    M(_QXContactingX, u"contacting %s") \
    M(_QXContextColonOpenQuotes, u"context : \"") \
    M(_QXContextHorizons, u"context horizons") \
    M(_QXContextLength, u"context length") \
    M(_QXContextPlain, u"context") \
    M(_QXContextWordHorizonsXToY, u"context word horizons %d to %d") \
    M(_QXContinue, u"Continue") \
    M(_QXControlPlotmarksWithXNotY, u"Handle plot information using %s instead of %s?") \
    M(_QXConversion, u"conversion") \
    M(_QXConversionInPLace, u"conversion in place") \
    M(_QXConvert, u"Convert") \
    M(_QXConvertIntoUnicode, u"convert into Unicode") \
    M(_QXConvertThem, u"Convert them?") \
    M(_QXConvertThemPermanently, u"Convert them permanently?") \
    M(_QXConvertToHeadingQ, u"Convert to a heading?") \
    M(_QXConvertToTXTRegardlessOfExtension, u"convert all files to .TXT regardless of extension?") \
    M(_QXConverted, u"converted") \
    M(_QXConvertedOrNot, u"converted or not") \
    M(_QXConvertedTextsHaveConversionExt, u"converted texts have the same names plus %s at the end") \
    M(_QXConvertedTo, u"converted to") \
    M(_QXConvertingIntoX, u"converting into %s") \
    M(_QXConvertingX, u"converting %s") \
    M(_QXCopied, u"copied") \
    M(_QXCopy, u"Copy") \
    M(_QXCopyCurrentLine, u"Copy current line of data?") \
    M(_QXCopyFilesContaining, u"Copy files containing") \
    M(_QXCopyMatchesToSetColumn, u"copy matches to the Set column") \
    M(_QXCopyResultsToExcelToo, u"Copy results to an Excel file too?") \
    M(_QXCopySettingsFiles, u"Copy settings files from") \
    M(_QXCopyingToX, u"copying to %s") \
    M(_QXCouldNtSaveFileInFolder, u"couldn't save %s in %s") \
    M(_QXCouldnTFindAnyOf, u"Couldn't find any of the text files.") \
    M(_QXCouldnTFindFileS, u"Couldn't find file called %s") \
    M(_QXCouldnTFindOneOf, u"Couldn't find one of the text files, %s") \
    M(_QXCouldnTFindS, u"Couldn't find %s") \
    M(_QXCouldnTProcess, u"Couldn't process ") \
    M(_QXCouldntRemoveFolderGoAhead, u"Couldn't remove folder %s. Go ahead anyway?") \
    M(_QXCounting, u"counting") \
    M(_QXCoverage, u"coverage") \
    M(_QXCreate, u"Create ") \
    M(_QXCreateNewLanguageBasedOn, u"Create a new language based on") \
    M(_QXCreating, u"creating") \
    M(_QXCurlyQuotesAndDashes, u"curly quotes and dashes") \
    M(_QXCurrentSettingsForX, u"current settings for %s") \
    M(_QXCurrentXSettings, u"current %s settings") \
    M(_QXCustomSort, u"custom sort") \
    M(_QXCut, u"Cut") \
    M(_QXCutInNTexts, u"cut in %.0n texts") \
    M(_QXCutX, u"Cut %s") \
    M(_QXCutXCharacters, u"cut %s characters") \
    M(_QXCuttingX, u"cutting %s") \
    M(_QXDChunksCreatedInS, u"%d chunks created in %s") \
    M(_QXDTagsHandled, u"%d tags handled") \
    M(_QXDataColumnNum, u"data column %d") \
    M(_QXDataCopiedToTheC, u"Data copied to the clipboard. It can be pasted as text, or (paste special) as \"Enhanced Metafile\" which will look like an image.") \
    M(_QXDataCopiedToTheClipboard, u"Data copied to the clipboard.") \
    M(_QXDataFromColumnC, u"data from column %s") \
    M(_QXDataFromFirstXColumnsShowing, u"data from the first %d columns showing") \
    M(_QXDataFromFirstXFilesShowing, u"data from the first %d files showing") \
    M(_QXDatabaseNTotalFiles, u"database: %.0n files in all") \
    M(_QXDeadkeyStr, u"dead key") \
    M(_QXDecrypting, u"decrypting") \
    M(_QXDefaultSpecs, u"default settings") \
    M(_QXDefaultsFile, u"defaults file %s") \
    M(_QXDefineWhereTheTop, u"define where the top half ends.") \
    M(_QXDeleteFilesContaining, u"Delete files containing") \
    M(_QXDeleteMatches, u"delete matches") \
    M(_QXDeleteNonMatches, u"delete non-matches") \
    M(_QXDeleteS, u"delete %s") \
    M(_QXDeleteXOK, u"Delete %s, OK?") \
    M(_QXDeletedEntries, u"deleted entries") \
    M(_QXDesktop, u"Desktop") \
    M(_QXDesktopLink, u"desktop link") \
    M(_QXDetails, u"Details") \
    M(_QXDiceCoefficientIs, u"Dice coefficient is %1.3f") \
    M(_QXDiceCoefficients, u"Dice coefficients") \
    M(_QXDifferentLanguages, u"different languages") \
    M(_QXDigit, u"digit") \
    M(_QXDigits, u"digits") \
    M(_QXDispersion, u"Dispersion") \
    M(_QXDispersionDetails, u"dispersion details") \
    M(_QXDisregardingFirstNLetters, u"disregarding the first %d letters") \
    M(_QXDivisions, u"divisions") \
    M(_QXDoXFirst, u"Do %s first") \
    M(_QXDoYouWantToX, u"Do you want to %s?") \
    M(_QXDoYouWantToXorY, u"Do you want to %s or %s?") \
    M(_QXDocumentHeaderEnd, u"document header end") \
    M(_QXDone, u"done") \
    M(_QXDoneN, u"done %d") \
    M(_QXDoubleClickConcLine, u"double-click a concordance line") \
    M(_QXDoubleClickEntryForDetails, u"Double-click entry for details. ") \
    M(_QXDoubleClicked, u"double-clicked") \
    M(_QXDownload, u"Download") \
    M(_QXDownloadStopped, u"download stopped") \
    M(_QXEachRulerDivisionIsNmanyWords, u"each ruler division is %.0n words") \
    M(_QXEditLineQ, u"Edit line?") \
    M(_QXEllipse, u"ellipse") \
    M(_QXEmptyFile, u"%s is empty") \
    M(_QXEmptyLine, u"empty line") \
    M(_QXEncryptCopiesOnly, u"cannot encrypt/decrypt the originals, only copies of your texts") \
    M(_QXEncrypting, u"encrypting") \
    M(_QXEnd, u"End") \
    M(_QXEndLettersToIgnore, u"end letters to ignore") \
    M(_QXEndOfTextSeparatorMustntStartWild, u"the end-of-text separator must not start with a wildcard") \
    M(_QXEnhancedMetafile, u"Enhanced Metafile") \
    M(_QXEnterNOfFrozenRows, u"Enter the number of frozen rows") \
    M(_QXEnterSetData, u"Enter Set data") \
    M(_QXEnterTagDividerCharacter, u"Enter the tag divider character") \
    M(_QXEntriesNowInList, u"entries now in the list") \
    M(_QXEpisode, u"episode") \
    M(_QXError, u"Error") \
    M(_QXErrorConcordance, u"concordance error") \
    M(_QXEscapePressed, u"Escape pressed: you want to stop?") \
    M(_QXExcelFormatTip, u"Excel format: keep each sheet below a million rows") \
    M(_QXExcluding, u"excluding") \
    M(_QXExcludingFreqHigher, u"excluding frequencies higher than %d") \
    M(_QXExcludingXPercentFreq, u"excluding %d%% frequency") \
    M(_QXExcludingXY, u"excluding %s %s") \
    M(_QXExclusiveSearchTF, u"exclusive search: %s") \
    M(_QXExpand, u"Expand") \
    M(_QXExpandThisLine, u"expand this line by pulling it down") \
    M(_QXExpandingConcgramItemsToLevelD, u"expanding concgram items to level %d") \
    M(_QXExtracting, u"extracting") \
    M(_QXExtractionStringNotSpecified, u"extraction string not specified") \
    M(_QXFactoryDefaults, u"factory defaults") \
    M(_QXFailed, u"failed") \
    M(_QXFailedToAccessInt, u"Failed to access the Internet") \
    M(_QXFailedToAccessInt1, u"Failed to access the Internet: %s") \
    M(_QXFailedToAlterRegistry, u"failed to alter the registry") \
    M(_QXFailedToCreate, u"Failed to create %s (read-only folder, perhaps?)") \
    M(_QXFailedToImport, u"Failed to import") \
    M(_QXFailedToInstall, u"Failed to install (code=%d; reason: %s)") \
    M(_QXFailedToPlay, u"Failed to play") \
    M(_QXFailedToPrepareTe, u"Failed to prepare text conversion") \
    M(_QXFailedToReadGrid, u"Failed to read the grid data") \
    M(_QXFailedToReadX, u"Failed to read %s") \
    M(_QXFailedToRenameXasY, u"Failed to rename %s as %s") \
    M(_QXFailedToSave, u"Failed to save") \
    M(_QXFailedToSaveX, u"Failed to save %s") \
    M(_QXFileHasaHole, u"file has a hole") \
    M(_QXFileInUnicodeShowInUnicode, u"%s is in Unicode and may need a different font.\rShow in Unicode?") \
    M(_QXFileIsOpenPleaseCloseIt, u"%s is still open; please close it before proceeding.") \
    M(_QXFileIsntBiggerThanChunkSize, u"the file isn't bigger than the chunk size") \
    M(_QXFileSize, u"file size") \
    M(_QXFilenameNinBatch, u"file name %d in batch") \
    M(_QXFilenameNmanyLines, u"%s: %.0n lines") \
    M(_QXFilenames, u"file names") \
    M(_QXFilenamesMismatchInX, u"File mismatch in %s. To fix, Compute | List of file-names") \
    M(_QXFiles, u"files") \
    M(_QXFilesNotMeetingSettings, u"files not meeting the settings") \
    M(_QXFilesToAlter, u"files to alter") \
    M(_QXFilterXtoYQ, u"Filter %s to %s?") \
    M(_QXFiltered, u"filtered") \
    M(_QXFilteredItems, u"filtered items") \
    M(_QXFilteringX, u"filtering %s") \
    M(_QXFilters, u"filters") \
    M(_QXFinalSort, u"final sort") \
    M(_QXFind, u"Find") \
    M(_QXFindWhat, u"Find what") \
    M(_QXFinishThisFolderFirst, u"Finish this folder first?") \
    M(_QXFinishThisProcessFirst, u"Finish this process first?") \
    M(_QXFinished, u"finished") \
    M(_QXFirstINeedAnInde, u"First I need an index filename") \
    M(_QXFirstNWords, u"first %d words") \
    M(_QXFirstPass, u"first pass") \
    M(_QXFirstPeak, u"First peak") \
    M(_QXFirstPlotPosition, u"first plot position") \
    M(_QXFirstPosition, u"First position") \
    M(_QXFirstWord, u"first word") \
    M(_QXFirstXPercentMatch, u"first %d%% match") \
    M(_QXFitToPage, u"Fit to page") \
    M(_QXFolder, u"folder") \
    M(_QXFolderForTempUse, u"folder for temporary use") \
    M(_QXFolderIsReadOnly, u"%s is a read-only folder") \
    M(_QXFolderNNmanyFiles, u"folder %d: %.0n files") \
    M(_QXFolders, u"folders") \
    M(_QXFollowConcordancefromCollocate, u"follow the concordance from the collocate") \
    M(_QXFollowup, u"follow-up") \
    M(_QXFontHasHighCharacters, u"the text has symbols (e.g. %s) which %s cannot show") \
    M(_QXFontIsAndSizeIs, u"font is %s and size is %d") \
    M(_QXForThisChooseTextsStr, u"For this operation, you first need to choose text files.") \
    M(_QXForWindows2000Orlater, u"for Windows 2000 or later") \
    M(_QXFormNotFilledInRight, u"Form not completed:") \
    M(_QXFormatEqX, u"format = %s") \
    M(_QXFound, u"found") \
    M(_QXFoundTheRightPlace, u"install place OK") \
    M(_QXFreq, u"Freq.") \
    M(_QXFreqInX, u"freq. in %s") \
    M(_QXFrequency, u"Frequency") \
    M(_QXFrequencyInCurrentText, u"frequency in the current text") \
    M(_QXFrequencyInReferenceCorpus, u"frequency in the reference corpus") \
    M(_QXFrequencyInput, u"frequency input") \
    M(_QXFrequencyOutput, u"frequency output") \
    M(_QXFrequencySort, u"frequency sort") \
    M(_QXFromColumnedText, u"from columned text") \
    M(_QXFromHTMLEntities, u"from HTML entities") \
    M(_QXFromUnix, u"from Unix") \
    M(_QXFromWord, u"from Word") \
    M(_QXFunctionNFound, u"%s: %.0n found") \
    M(_QXFunctionXComputed, u"%s computed") \
    M(_QXGreyMarkupNChars, u"grey mark-up (%d characters)") \
    M(_QXHTML, u"HTML") \
    M(_QXHTMLEntityFilenameNotFound, u"HTML entity file name not found") \
    M(_QXHalting, u"halting") \
    M(_QXHaltingQuorvex, u"halting Quorvex") \
    M(_QXHalves, u"halves") \
    M(_QXHasHolesAtAbout, u"has \"holes\" at about %d %%") \
    M(_QXHasToBeOpenedWit, u"has to be opened with") \
    M(_QXHasaHoleAtBytes, u"has a hole at bytes %.0n to %.0n") \
    M(_QXHeader, u"header") \
    M(_QXHeadings, u"headings") \
    M(_QXHeadwords, u"headwords") \
    M(_QXHideX, u"Hide %s") \
    M(_QXHitN, u"hit %d") \
    M(_QXHitTypes, u"hit types") \
    M(_QXHitWordContext, u"hit word context") \
    M(_QXHits, u"hits") \
    M(_QXHitsWordCount, u"hits word count") \
    M(_QXHowMany, u"How many?") \
    M(_QXHowManyEntries, u"How many entries?") \
    M(_QXHyphensSeparateWords, u"hyphens separate words") \
    M(_QXIfX, u"if %s") \
    M(_QXIfXAndY, u"if %s and %s") \
    M(_QXIfXButNotY, u"if %s but not %s") \
    M(_QXIfXOrY, u"if %s or %s") \
    M(_QXIgnoreMatching, u"ignore matching") \
    M(_QXIgnorePunctuationInXQ, u"Ignore punctuation in %s?") \
    M(_QXImportedByUser, u"imported by user") \
    M(_QXInUnicode, u"in Unicode") \
    M(_QXInX, u"in %s") \
    M(_QXInXListShowYQ, u"in %s, show %s?") \
    M(_QXInZipFile, u"in zip file") \
    M(_QXIncludeDocs, u"include documents") \
    M(_QXIncludeXQ, u"include %s?") \
    M(_QXIncludeZipFiles, u"Include zip files?") \
    M(_QXIncludingNInSubFolders, u"including %.0n in sub-folders") \
    M(_QXIncludingXY, u"including %s %s") \
    M(_QXIncompleteDownload, u"incomplete download") \
    M(_QXIndex, u"index") \
    M(_QXIndexFile, u"index file") \
    M(_QXIndexFrequency, u"index frequency") \
    M(_QXIndividual, u"individual") \
    M(_QXIndividualDownloads, u"individual downloads") \
    M(_QXInformationSharedW, u"Information shared with other Tools") \
    M(_QXIniFileOK, u"INI file OK") \
    M(_QXInsertBlankLineQ, u"Insert a blank line?") \
    M(_QXInsertBracket, u"Insert brackets like this: \r%s") \
    M(_QXInsertX, u"Insert %s") \
    M(_QXInsertingNumbering, u"inserting numbering") \
    M(_QXInsertionDeletionRule, u"insertion or deletion") \
    M(_QXIntoUnicode, u"into Unicode") \
    M(_QXInvalidCharacter, u"invalid character") \
    M(_QXInvalidFileForTool, u"%s doesn't seem to be a valid file for %s") \
    M(_QXInvalidNumber, u"invalid number") \
    M(_QXIs, u"is") \
    M(_QXIsFaulty, u"is faulty") \
    M(_QXIsInTheOldFormat, u"is in the old format") \
    M(_QXIsNotTheDefaultI, u"is not the default index file (") \
    M(_QXIsThisTheTalkLanguageQ, u"Is this the Talk language?") \
    M(_QXIsnTAQuorvexTo, u"isn't a Quorvex Tools file") \
    M(_QXIsnTAValidNumbe, u"%s isn't a valid number") \
    M(_QXIsnTTwoValidNum, u"%s isn't two valid numbers separated by a %s") \
    M(_QXItemNOfNAndLineNofN, u"item %d of %d and line %d of %d") \
    M(_QXJoinXtoYQ, u"Join %s to %s?") \
    M(_QXJoint, u"joint") \
    M(_QXKWDB, u"KWDB") \
    M(_QXKWDBSettingsWrongForKWDB, u"No keyword database entries -- settings too rigorous?") \
    M(_QXKWSPerText, u"key words per text") \
    M(_QXKWSWith, u"key words with") \
    M(_QXKWsWithFilename, u"key words with file name") \
    M(_QXKeep, u"Keep") \
    M(_QXKeepingX, u"keeping %s") \
    M(_QXKeyWordsFoundLessThanNPercentMatches, u"only %d %% of the words found in ref. corpus;\rmaybe your wordlists need re-sorting") \
    M(_QXKeyness, u"Keyness") \
    M(_QXL, u"L") \
    M(_QXLOwercase, u"lowercase") \
    M(_QXLanguageChangedTo, u"language changed to %s") \
    M(_QXLanguageFonts, u"language fonts") \
    M(_QXLanguageUsed, u"language used") \
    M(_QXLargeIcons, u"large icons") \
    M(_QXLargeSourceText, u"large source text") \
    M(_QXLastPeak, u"Last peak") \
    M(_QXLastPlotPosition, u"last plot position") \
    M(_QXLastPosition, u"Last position") \
    M(_QXLatestVersion, u"latest version") \
    M(_QXLayoutMenuOption, u"the Layout menu option") \
    M(_QXLemma, u"lemma") \
    M(_QXLemmaFileS, u"lemma file %s") \
    M(_QXLemmaFilenameNotFound, u"lemma file name not found") \
    M(_QXLemmaForms, u"lemma forms") \
    M(_QXLemmas, u"lemmas") \
    M(_QXLemmatising, u"lemmatising") \
    M(_QXLetter, u"letter") \
    M(_QXLineContainsDoubleSpaces, u"line contains double spaces") \
    M(_QXLineNofN, u"line %d of %d") \
    M(_QXLineNtoN, u"line %0.n to %0.n") \
    M(_QXLineStarting, u"line starting") \
    M(_QXLineWithoutEndPunctuation, u"line without end punctuation") \
    M(_QXLinkDetails, u"link details") \
    M(_QXLinks, u"Links") \
    M(_QXList, u"list") \
    M(_QXListIsLoaded, u"list is loaded") \
    M(_QXListIsntLoaded, u"list isn't loaded") \
    M(_QXListTypeCloudFromFile, u"word cloud from file") \
    M(_QXLoadALemmaListFi, u"Load a lemma list file first, please") \
    M(_QXLoadAMatchListFi, u"Load a match list file first, please") \
    M(_QXLoadAStopListFil, u"Load a stop list file first, please") \
    M(_QXLookupTableNotFound, u"lookup table not found") \
    M(_QXLowercaseFirstCharacter, u"lowercase the first character") \
    M(_QXMICanOnlyBeCompu, u"MI can only be computed from an index.") \
    M(_QXMIxedFormats, u"mixed formats") \
    M(_QXMLinkingMWUsWithX, u"linking multi-word units with %s") \
    M(_QXMSWord, u"MS Word") \
    M(_QXMadeByUser, u"made by user") \
    M(_QXMainForm, u"main window") \
    M(_QXMainRequirement, u"main requirement") \
    M(_QXMakeAFile, u"Make a file") \
    M(_QXMakeAFile2, u"Make a file of them?") \
    M(_QXMakeOrOpenAnInde, u"Make or open an index first.") \
    M(_QXMarkedItems, u"marked items") \
    M(_QXMarkerNotFoundInMarkup, u"marker %s not found in the mark-up") \
    M(_QXMarkup, u"mark-up") \
    M(_QXMatchAndMark, u"match and mark") \
    M(_QXMatchList, u"match list") \
    M(_QXMatchListFileS, u"match list file %s") \
    M(_QXMatchTemplateEmpty, u"the match template is needed") \
    M(_QXMatrix, u"matrix") \
    M(_QXMaxFreqFor1LetterDifference, u"maximum frequency for a one-letter difference") \
    M(_QXMaxWantedIs, u"the maximum wanted is %d") \
    M(_QXMaxX, u"max. %s") \
    M(_QXMaximumFloatIs, u"the maximum is %1.3f") \
    M(_QXMaximumXIs, u"the maximum %s is %d") \
    M(_QXMeanInWords, u"mean in words") \
    M(_QXMeanWordLengthIn, u"mean word length in") \
    M(_QXMeanX, u"mean %s") \
    M(_QXMediaStartOfFilenameUndefined, u"start of media filename undefined") \
    M(_QXMenuShortcutInUse, u"Menu shortcut (%s) for %s is already taken (by %s)") \
    M(_QXMergeHeaderColumns, u"merge header columns") \
    M(_QXMergeWithTheLineAboveQ, u"Merge with the line above?") \
    M(_QXMergeWithTheLineBelowQ, u"Merge with the line below?") \
    M(_QXMessageNOfAMaxOfN, u"Message %d of a maximum of %d") \
    M(_QXMiddle, u"middle") \
    M(_QXMinFrequencyX, u"min. frequency %d") \
    M(_QXMinX, u"min. %s") \
    M(_QXMinimalPairsAnalysis, u"minimal pairs analysis") \
    M(_QXMinimalProcessing, u"minimal processing") \
    M(_QXMinimumFloatIs, u"the minimum is %1.3f") \
    M(_QXMinimumLengthLetters, u"minimum length (letters)") \
    M(_QXMinimumMatchLetters, u"minimum match (letters)") \
    M(_QXMinimumXIs, u"the minimum %s is %d") \
    M(_QXMininumChunkChars, u"minimum chunk (characters)") \
    M(_QXMissingBracket, u"missing bracket") \
    M(_QXMixedTextFormats, u"varied text formats") \
    M(_QXModifySourceTextsForSearchWordQ, u"Modify the source texts to suit your Search words?") \
    M(_QXModifySourceTextsForSetsQ, u"Modify the source texts to suit your Set choices?") \
    M(_QXModifySourceTextsQ, u"Modify the source texts?") \
    M(_QXMoreLikelyToBe, u"More likely to be") \
    M(_QXMoreupToDateVersionAvailable, u"There's a more up-to-date version (%s) than yours (%s) available. Download now?") \
    M(_QXMostFrequentWas, u"(Highest frequency was %d.)") \
    M(_QXMouse, u"the mouse") \
    M(_QXMove, u"Move") \
    M(_QXMoveColumns, u"move columns") \
    M(_QXMoveFilesContaining, u"Move files containing") \
    M(_QXMoved, u"moved") \
    M(_QXMultiWordFileNeeded, u"a multi-word file is needed") \
    M(_QXMultiWordSearch, u"multi-word search") \
    M(_QXMultiWordTagNeeded, u"a multi-word tag is needed") \
    M(_QXMultipleChanges, u"multiple changes") \
    M(_QXMultipleSourceTexts, u"multiple source texts") \
    M(_QXNAnomalousCharacters, u"%.0n anomalous characters") \
    M(_QXNComputed, u"%.0n computed") \
    M(_QXNCut, u"%.0n cut") \
    M(_QXNEntries, u"%.0n entries") \
    M(_QXNFilesLoaded, u"%.0n files loaded") \
    M(_QXNFilesSaved, u"%.0n files saved") \
    M(_QXNFloatOfNRoundedYs, u"%.2n of %.0n %s") \
    M(_QXNFound, u"%.0n found") \
    M(_QXNFrequency, u"frequency %.0n") \
    M(_QXNHits, u"%.0n hits") \
    M(_QXNInBatch, u"%d in batch") \
    M(_QXNInCluster, u"%d in cluster") \
    M(_QXNKept, u"%.0n kept") \
    M(_QXNKeyWordsEntriesFound, u"%.0n key words entries found") \
    M(_QXNLinesOfOutput, u"%.0n lines of output") \
    M(_QXNManyLemmaForms, u"%.0n lemma forms") \
    M(_QXNManyOutOfN, u"%.0n out of %.0n") \
    M(_QXNManyTextFilesLoadedFrom, u"%.0n text files loaded from %s") \
    M(_QXNManyX, u"%.0n %s") \
    M(_QXNManyXedOutOfN, u"%.0n %s out of %.0n") \
    M(_QXNPlotPositions, u"%.0n plot positions") \
    M(_QXNRandomlySortedFiles, u"%.0n randomly sorted files") \
    M(_QXNResultsOutOFNAtCurrentSettings, u"%.0n results out of %.0n at current settings") \
    M(_QXNRoundedOfNRoundedYs, u"%.0n of %.0n %s") \
    M(_QXNStored, u"%.0n stored") \
    M(_QXNTextsContainX, u"%.0n texts contain %s") \
    M(_QXNTextsDoNotContainX, u"%.0n texts do not contain %s") \
    M(_QXNTotalFilesToProcess, u"%.0n files in all to process") \
    M(_QXNValidWords, u"%d valid words") \
    M(_QXNValidWordsAndFreqs, u"%d valid words + frequencies") \
    M(_QXNWords, u"%.0n words") \
    M(_QXNWordsApprox, u"about %.0n words") \
    M(_QXNWordsDownloaded, u"%.0n words downloaded") \
    M(_QXNWordsInFile, u"%2.0n words in this text") \
    M(_QXNWordsInFileS, u"%.0n words in %s") \
    M(_QXNWordsInFileX, u"%.0n words in file %s") \
    M(_QXNWordsPerMinute, u"%.0n words per minute") \
    M(_QXNearDuplicates, u"near duplicates") \
    M(_QXNegativeKWsExcludedIs, u"negative key words excluded: %s") \
    M(_QXNeitherConversionNorFilteringActivated, u"neither conversion nor filtering is activated") \
    M(_QXNetwork, u"network") \
    M(_QXNeverShowThisAgain, u"Never show this again") \
    M(_QXNewLanguageBasedOn, u"new language based on %s") \
    M(_QXNextWorksheet, u"next worksheet") \
    M(_QXNin, u"%.0n in") \
    M(_QXNmanyCharactersSavedPerEntry, u"%.0n characters saved per entry") \
    M(_QXNmanyCopiedToX, u"%.0n copied to %s") \
    M(_QXNmanyDeleted, u"%.0n deleted") \
    M(_QXNmanyEntriesFound, u"%.0n entries found") \
    M(_QXNmanyEntriesFoundEqualsXPercent, u"%.0n entries found (%.1n%%)") \
    M(_QXNmanyFilesConvertedTo, u"%.0n file(s) converted to %s") \
    M(_QXNmanyFilesInDFolders, u"%.0n files in %d folders") \
    M(_QXNmanyFilesInFolderX, u"%.0n files in folder %s") \
    M(_QXNmanyJoined, u"%.0n joined") \
    M(_QXNmanyLines, u"%.0n lines") \
    M(_QXNmanyModificationsMade, u"%.0n modifications made") \
    M(_QXNmanyMovedToX, u"%.0n moved to %s") \
    M(_QXNmanyNToVerb, u"%.0n %s to %s") \
    M(_QXNmanyOutOfNmanyRemainAfterFiltering, u"%.0n out of %.0n remain after filtering") \
    M(_QXNmanyRemainAfterFiltering, u"%.0n remain after filtering") \
    M(_QXNmanyRemovedBelowBIC, u"%.0n removed below the BIC threshold") \
    M(_QXNmanyTexts, u"%.0n texts") \
    M(_QXNmanyTextsAddedByXAtDateD, u"%.0n texts added by %s at %s") \
    M(_QXNmanyUNMoved, u"%.0n not moved") \
    M(_QXNmanyWords, u"%.0n words") \
    M(_QXNmanyXFoundForXPercent, u"%.0n %s found for %s (%.1n%%)") \
    M(_QXNo, u"No") \
    M(_QXNoAnomalies, u"no anomalies") \
    M(_QXNoAssociatesFoundForS, u"fewer than %d strong associates found for %s") \
    M(_QXNoBoxChecked, u"no box checked") \
    M(_QXNoClustersThoseSettings, u"No clusters at settings %d - %d;  frequency %d using <= %1.3f %% found in %s") \
    M(_QXNoCollocatesHere, u"No collocates at current settings -- alter them then re-compute collocates") \
    M(_QXNoContextWordSpe, u"(no context word specified)") \
    M(_QXNoCorruptFilesFound, u"No corrupt files detected") \
    M(_QXNoDataConc, u"no concordance data") \
    M(_QXNoFileSpecified, u"no file specified") \
    M(_QXNoFileSpecifiedPleaseChooseOne, u"No file specified, please choose one") \
    M(_QXNoFilesPresentOnDisk, u"No files present on disk") \
    M(_QXNoFilesToProcess, u"no files to process") \
    M(_QXNoFontsAvailableForLanguageL, u"your system has no fonts for %s") \
    M(_QXNoHitsGetSkipped, u"texts with no hits get skipped") \
    M(_QXNoKWDBRelatedClusters, u"No keyword database related clusters found") \
    M(_QXNoLaterVersionAvailable, u"No later version available") \
    M(_QXNoLimits, u"no limits") \
    M(_QXNoMWUsFoundInX, u"no multi-word units found in %s") \
    M(_QXNoMediaFilenameExtensionFound, u"no media file name extension found") \
    M(_QXNoMoreSFound, u"No more %s found") \
    M(_QXNoNeedToMaximize, u"No need to maximize this window") \
    M(_QXNoPreferredLanguageButSetToL, u"preferred main language being set to %s") \
    M(_QXNoPrefix, u"no prefix") \
    M(_QXNoPrinterInstalled, u"no printer has been installed") \
    M(_QXNoProblem, u"no problem") \
    M(_QXNoShape, u"no shape") \
    M(_QXNoTags, u"no tags") \
    M(_QXNoTextsChosen, u"no texts chosen") \
    M(_QXNoXFoundAtCurrentSettings, u"No %s found at current settings") \
    M(_QXNoXSelected, u"No %s selected") \
    M(_QXNoXfound, u"No %s found") \
    M(_QXNodeXAsPCollocateOfY, u"%s as %s collocate of %s") \
    M(_QXNonApplicable, u"n/a") \
    M(_QXNonApplicableExplanation, u"n/a = non applicable (insufficient or old data)") \
    M(_QXNonNumerical, u"non-numerical") \
    M(_QXNoneOfNSourceTextsFound, u"none of the %.0n source texts found -- cancelling") \
    M(_QXNotEnoughX, u"not enough %s") \
    M(_QXNotFoundIn, u"not found in") \
    M(_QXNotFoundTheRightPlace, u"install place not OK") \
    M(_QXNotLemmaProcessingButLemmasFound, u"joined words in the word list were skipped") \
    M(_QXNotYetX, u"not yet %s") \
    M(_QXNounAsNoun, u"%s as %s") \
    M(_QXNounToVerbTo, u"%s to %s to") \
    M(_QXNounXToY, u"%s %s to %s") \
    M(_QXNumber, u"number") \
    M(_QXNumberExpected, u"number expected") \
    M(_QXNumberOfPeaks, u"Number of peaks") \
    M(_QXNumbers, u"numbers") \
    M(_QXNumbersRemoved, u"numbers removed") \
    M(_QXOK, u"OK") \
    M(_QXOKToCloseNowForVersionChecker, u"OK to close now and run the version checker?") \
    M(_QXOKToConvert, u"OK to convert?") \
    M(_QXOKToCreateXQ, u"OK to create %s?") \
    M(_QXOKToDeleteXQ, u"OK to delete %s?") \
    M(_QXOKToDoXQ, u"OK to %s?") \
    M(_QXOKToMoveFilesToSubFolder, u"OK to move the files to a sub-folder?") \
    M(_QXOKToSaveAgainAs, u"OK to save again as %s?") \
    M(_QXOKToSaveInUnicod, u"OK to save in Unicode?") \
    M(_QXOKToSaveXInUnicode, u"OK to save %s in Unicode?") \
    M(_QXOKToZapNmanyEntriesQuery, u"Ok to zap %.0n entries now?") \
    M(_QXOKToZapRemainingEntriesQuery, u"Ok to zap the remaining entries now?") \
    M(_QXOR, u"OR") \
    M(_QXOmitAnyUntaggedWords, u"omit any untagged words") \
    M(_QXOmitIfWord1Word2, u"omit if %s %s") \
    M(_QXOneChange, u"one change") \
    M(_QXOneChangeSpecificationFailed, u"one requested change failed") \
    M(_QXOnly, u"only") \
    M(_QXOnlyIf, u"only if") \
    M(_QXOnlyNmanyOfNSourceTextsFound, u"only %.0n of the %.0n source texts found -- cancel?") \
    M(_QXOnlyTaggedWords, u"only tagged words") \
    M(_QXOnlyToTheRight, u"only to the right") \
    M(_QXOnlyXPresentOnDisk, u"Only %.0n files (out of %.0n) present on disk") \
    M(_QXOpenInBrowserOrNotepadQ, u"Open %s with your browser? (If not, we'll use Notepad)") \
    M(_QXOpenIndexNow, u"Open the index now?") \
    M(_QXOpenTheZipFile, u"Open the .zip file ") \
    M(_QXOperatorExpected, u"operator expected") \
    M(_QXOrCancel, u"... or Cancel") \
    M(_QXOrCancelToChooseNewOne, u"or Cancel to choose a new one.") \
    M(_QXOrNoToChooseToS, u"or No to choose to save as a new file") \
    M(_QXOrStopPressed, u"or stop pressed") \
    M(_QXOrStr, u"or") \
    M(_QXOrder, u"order") \
    M(_QXOther, u"other") \
    M(_QXOutputFilenameNeeded, u"Output filename needed") \
    M(_QXOverall, u"overall") \
    M(_QXOverallFreq, u"overall freq.") \
    M(_QXOverlap, u"overlap") \
    M(_QXOverlapCoefficientIs, u"Overlap coefficient is %1.3f") \
    M(_QXPDF_RTF_ConversionTricky, u"converting from PDF or RTF is not guaranteed") \
    M(_QXPValueIs, u"p value is %5.3f") \
    M(_QXPageN, u"page %d") \
    M(_QXPageNStr, u"page %s") \
    M(_QXPages, u"pages") \
    M(_QXPanicMode, u"panic mode") \
    M(_QXPanicStopAt, u"panic stop at %s") \
    M(_QXParagraphInitialBracket, u"paragraph-initial bracket") \
    M(_QXParagraphs, u"paragraphs") \
    M(_QXParallelConcordance, u"parallel concordance") \
    M(_QXParsing, u"parsing") \
    M(_QXParts, u"parts") \
    M(_QXPaste, u"Paste") \
    M(_QXPasteCharacter, u"paste character") \
    M(_QXPathAndFilename, u"path and file name") \
    M(_QXPathToTheFile, u"path to the file") \
    M(_QXPause, u"Pause") \
    M(_QXPeakiness, u"Peakiness") \
    M(_QXPer1000Words, u"per 1000 words") \
    M(_QXPerMillionWords, u"per million") \
    M(_QXPercentKWsIgnoredforConsistency, u"%% of key words ignored for consistency") \
    M(_QXPercentSymbol, u"%%") \
    M(_QXPercentWordsFoundInRefCorpus, u"%% of words found in the reference corpus") \
    M(_QXPercentageToProcessFromQ, u"Percentage to process, from?") \
    M(_QXPerfectDuplicates, u"perfect duplicates") \
    M(_QXPeriodPer1000, u"Period per 1,000") \
    M(_QXPeriodScore, u"Period score") \
    M(_QXPhraseFrames, u"Phrase-Frames") \
    M(_QXPhraseFramesCreateJoinedEntries, u"%s create joined entries. Edit | Unjoin will clear them.") \
    M(_QXPleaseCheckSettings, u"Please check the settings") \
    M(_QXPleaseCloseIndexFile, u"Please close the index file") \
    M(_QXPleaseConvertFirst, u"Please convert first") \
    M(_QXPleaseLoadTagFile, u"no tags loaded, please choose your tag-file and load it") \
    M(_QXPleaseMakeAChoiceForX, u"please make a choice for %s") \
    M(_QXPlotDetails, u"plot details") \
    M(_QXPlotDivisions, u"plot divisions") \
    M(_QXPlotPositions, u"plot positions") \
    M(_QXPosition, u"position") \
    M(_QXPosition1, u"Position") \
    M(_QXPositions, u"positions") \
    M(_QXPositiveKeyness, u"positive keyness") \
    M(_QXPrefix, u"prefix") \
    M(_QXPrintNPages, u"Print %d pages?") \
    M(_QXPrintPreview, u"Print preview") \
    M(_QXPrinternameAndPortraitOrLandScape, u"%s (%s)") \
    M(_QXProblemHandling, u"problem handling %s") \
    M(_QXProblemIs, u"problem = %s") \
    M(_QXProblemMakingX, u"problem making %s") \
    M(_QXProblemRestoring, u"problem restoring") \
    M(_QXProcessing, u"processing") \
    M(_QXProcessingNRelatedClusters, u"processing %.0n %d-%d-word clusters, checking links between them") \
    M(_QXProcessingNmanyFiles, u"processing %.0n files") \
    M(_QXProvideAFilenameO, u"Provide a filename or Cancel") \
    M(_QXPunctuation, u"punctuation") \
    M(_QXQ, u"?") \
    M(_QXQuarters, u"quarters") \
    M(_QXQuickCheckQ, u"quick check?") \
    M(_QXQuit, u"Quit") \
    M(_QXQuorvexList, u"Quorvex list") \
    M(_QXQuotesForColumnNamesOnly, u"quotes (\") used for Column names only") \
    M(_QXR, u"R") \
    M(_QXREduceData, u"Reduce data") \
    M(_QXREferenceTextTooShortOrProblematic, u"reference file(s) %s too short or imperfect") \
    M(_QXRandomSelection, u"random selection") \
    M(_QXRawTotals, u"raw totals") \
    M(_QXReComputeAssociates, u"re-compute associates") \
    M(_QXReadingIndex, u"reading index") \
    M(_QXReadingIniFile, u"reading INI file") \
    M(_QXReadingS, u"reading %s") \
    M(_QXRecommendXReasonY, u"Recommendation: %s %s") \
    M(_QXRecompute, u"Re-compute") \
    M(_QXRectangle, u"rectangle") \
    M(_QXReduceToN, u"reduce to %.0n") \
    M(_QXRefCorpWLincompat, u"Reference Corpus and %s word-lists look incompatible as in it, %.0n words were found out of %.0n ... Quit?") \
    M(_QXReferenceCorpusNeeded, u"Choose a reference corpus please") \
    M(_QXRefreshX, u"Refresh %s") \
    M(_QXRegistryFileTypes, u"The following file-types are now associated with Quorvex \rin the Windows registry:") \
    M(_QXRegistryFileTypesUn, u"The following file-types are now no longer associated with Quorvex \rin the Windows registry:") \
    M(_QXRelatedClustersOfX, u"related clusters of %s") \
    M(_QXRelation, u"Relation") \
    M(_QXRelationList, u"relation list") \
    M(_QXRelationListFileS, u"relation list file %s") \
    M(_QXRelationshipProcedure, u"relationship procedure") \
    M(_QXRelationships, u"relationships") \
    M(_QXRelativeEntropy, u"relative entropy") \
    M(_QXRemoveLineQ, u"Remove line?") \
    M(_QXRemoveMarkup, u"remove mark-up") \
    M(_QXRemoveMatchMarking, u"remove match marking") \
    M(_QXRemoveXQ, u"Remove %s?") \
    M(_QXRemovingLineBreaks, u"removing line breaks") \
    M(_QXRepeatedChunks, u"repeated chunks") \
    M(_QXReplace, u"Replace") \
    M(_QXReplaceAllSelected, u"Replace all selected") \
    M(_QXReplaceXWithNewVersionQ, u"OK to replace %s with the new version?") \
    M(_QXReplaceXWithNewVersionWithBackupQ, u"OK to replace %s with the new version (keeping a backup)") \
    M(_QXRequireXinContext, u"require %s in context") \
    M(_QXRequirementsEqX, u"requirements = %s") \
    M(_QXResetDefaultTo, u"Reset default to") \
    M(_QXRestore, u"Restore") \
    M(_QXRestoreFactoryDefaults, u"Restore factory defaults") \
    M(_QXRestoreMarkup, u"restore mark-up") \
    M(_QXResults, u"results") \
    M(_QXResultsAreVisibleInTabX, u"Results are in the tab labelled %s") \
    M(_QXResultsOfSHaveBeenAddedToNotes, u"Results of %s have been added to Notes") \
    M(_QXResume, u"Resume") \
    M(_QXReverseAlphabetical, u"reverse alphabetical") \
    M(_QXReverseDeletion, u"reverse deletion") \
    M(_QXRevertingToXView, u"reverting to %s view") \
    M(_QXRoundedRectangle, u"rounded rectangle") \
    M(_QXRowNumber, u"Row %0.n") \
    M(_QXRowPercent, u"row %%") \
    M(_QXRowsX, u"rows: %s") \
    M(_QXRules, u"rules") \
    M(_QXS1S2Differ, u"%s and %s differ") \
    M(_QXSDX, u"%s %s") \
    M(_QXSDeleted, u"%s deleted") \
    M(_QXSDeletedAsZeroSize, u"%s deleted as it has zero size") \
    M(_QXSHasZeroSize, u"%s has zero size") \
    M(_QXSIsntAFolder, u"%s isn't a folder") \
    M(_QXSNotRenamed, u"%s not renamed") \
    M(_QXSRTTRanscripts, u"SRT transcripts") \
    M(_QXSRenamedAsS, u"%s renamed as %s") \
    M(_QXSSkipped, u"%s skipped") \
    M(_QXSUnacceptableNFrequency, u"%s has an unacceptable frequency (%d) for this procedure") \
    M(_QXSaveIn, u"save in ") \
    M(_QXSaveLemmasAsLemmaList, u"save lemmas as a lemma list") \
    M(_QXSaveSelectionFirst, u"Save the selection first") \
    M(_QXSaveTextFileDataCanList, u"save text file data in the list") \
    M(_QXSaveTheseSettings, u"Save these settings?") \
    M(_QXSaveUsingXAsLanguage, u"Save using %s as the language?") \
    M(_QXSaveXQ, u"Save %s?") \
    M(_QXSaved, u"saved") \
    M(_QXSavedData, u"saved data") \
    M(_QXSavedOK, u"saved OK") \
    M(_QXSavingClusterWordlists, u"saving cluster word lists") \
    M(_QXSavingNConcgramClusters, u"saving %.0n concgram clusters") \
    M(_QXScore, u"score") \
    M(_QXScores, u"scores") \
    M(_QXScript, u"script") \
    M(_QXSearch, u"Search") \
    M(_QXSearchAndReplace, u"Search and replace") \
    M(_QXSearchCopyProblem, u"search copy problem") \
    M(_QXSearchEngineContacted, u"search engine contacted") \
    M(_QXSearchEngineFailing, u"search engine failing") \
    M(_QXSearchEngineInfoDownloaded, u"search engine information downloaded") \
    M(_QXSearchEngineURL, u"search engine URL") \
    M(_QXSearchFailedToFindS, u"Search failed to find %s") \
    M(_QXSearchFoundX, u"Search found %s") \
    M(_QXSearchWithin, u"search within") \
    M(_QXSearchWord, u"search-word") \
    M(_QXSearchWordFile, u"search-word file") \
    M(_QXSearchWordsNString, u"search words: %s") \
    M(_QXSearches, u"searches") \
    M(_QXSecondPass, u"second pass") \
    M(_QXSecondsPerWord, u"seconds per word") \
    M(_QXSections, u"sections") \
    M(_QXSeekingX, u"seeking %s") \
    M(_QXSegmentScore, u"Segment score") \
    M(_QXSelectOneLanguage, u"Select one language") \
    M(_QXSelectTheWordWhichEndsALine, u"Select the word which ends a line") \
    M(_QXSelected, u"selected") \
    M(_QXSelectedX, u"selected %s") \
    M(_QXSelectingBetween, u"selecting between") \
    M(_QXSelectingWithin, u"selecting within") \
    M(_QXSentenceInitialBracket, u"sentence-initial bracket") \
    M(_QXSentenceOnly, u"sentence only") \
    M(_QXSentences, u"sentences") \
    M(_QXSeparate, u"separate") \
    M(_QXSetAllToMinimum, u"set all to the minimum") \
    M(_QXSetColumnD, u"Set column %d") \
    M(_QXSetMinimumLinkSpanAbove1, u"set the minimum link span above 1") \
    M(_QXSettingsTextAndLanguages, u"settings, texts and languages") \
    M(_QXShortLine, u"short line") \
    M(_QXShortcut, u"shortcut") \
    M(_QXShowInExistingConcordance, u"show in this concordance") \
    M(_QXShowPairsBothWays, u"show pairs both ways") \
    M(_QXShowParagraphs, u"show paragraphs") \
    M(_QXShowSelectedWdsForTheseFilenames, u"show %s for these %0.n text files") \
    M(_QXShowSentences, u"show sentences") \
    M(_QXShowWhatFits, u"show what fits") \
    M(_QXShowX, u"Show %s") \
    M(_QXSimilar, u"similar") \
    M(_QXSimplifyingXML, u"simplifying XML") \
    M(_QXSingleByteFormat, u"single-byte format") \
    M(_QXSize, u"size") \
    M(_QXSkipIt, u"Skip it?") \
    M(_QXSmallIcons, u"small icons") \
    M(_QXSoUsetheNFileXIsBasedOn, u"so use the %.0n that %s is based on?") \
    M(_QXSomeFiles, u"some files") \
    M(_QXSorry, u"Sorry") \
    M(_QXSorryFunctionNot, u"Sorry, function not implemented yet.") \
    M(_QXSorryUnderMaintenance, u"This function is under maintenance,\r%s\rWe hope to have improvements in the next upload.\r(see Updates in the main Controller).") \
    M(_QXSortQuery, u"Sort?") \
    M(_QXSourceFilename, u"source file name") \
    M(_QXSourceIndexFile, u"Source Index file (") \
    M(_QXSourceTextNotFound, u"source text not found") \
    M(_QXSourceandDestinationMustDiffer, u"source and destination must differ") \
    M(_QXSpanSetting, u"span setting") \
    M(_QXSplit, u"Split") \
    M(_QXSplitLineQ, u"Split line?") \
    M(_QXSplittingFileSToFolderS, u"splitting file %s to folder %s") \
    M(_QXStandardisedTypeTo, u"standardised type/token ratio") \
    M(_QXStandardisedTypeTo1, u"standardised TTR std.dev.") \
    M(_QXStandardisedTypeTo2, u"standardised TTR basis") \
    M(_QXStart, u"Start") \
    M(_QXStartAnother, u"Start another ") \
    M(_QXStdDev, u"std.dev.") \
    M(_QXStop, u"stop") \
    M(_QXStopAt, u"stop at") \
    M(_QXStopAtEndOfText, u"stop at end of text") \
    M(_QXStopAtXBreak, u"stop at %s break") \
    M(_QXStopList, u"stop list") \
    M(_QXStopListFileS, u"stop list file %s") \
    M(_QXStopListWords, u"stop list words") \
    M(_QXStopped, u"stopped") \
    M(_QXStoppedWhenTryingToProcessX, u"stopped when trying to process %s") \
    M(_QXStoppingASAP, u"stopping as soon as possible") \
    M(_QXStoppingAtEOF, u"stopping at the end of the file") \
    M(_QXStrength, u"strength") \
    M(_QXSuccessfullyProcessed, u"successfully processed") \
    M(_QXSuffix, u"suffix") \
    M(_QXSureYouWantTo, u"Sure you want to %s?") \
    M(_QXSuspendStop, u"suspend/stop") \
    M(_QXSwappedLetterRule, u"swapped letters") \
    M(_QXSwappingTagAndWord, u"swapping tag and word") \
    M(_QXSwappingUnderscoreTagAnd_Word, u"swapping word_TAG and TAG_word") \
    M(_QXSwitchOnNeedsSwitchOff, u"switching %s on needs %s switched off") \
    M(_QXSymbolsTreatedAsCharacters, u"symbols treated as characters") \
    M(_QXTagContext, u"tag context") \
    M(_QXTagFile, u"tag file") \
    M(_QXTagFileEXcludeTags, u"tag file: exclude tags") \
    M(_QXTagFormatWrong, u"the tag format is wrong") \
    M(_QXTagSet, u"tag set") \
    M(_QXTagTreatment, u"tag treatment") \
    M(_QXTagfileTags, u"tagfile tags") \
    M(_QXTags, u"tags") \
    M(_QXTagsAsAffixToWords, u"tags as %s to words") \
    M(_QXTagsIncluded, u"tags included") \
    M(_QXTagsOnlyNoWords, u"tags only, no words") \
    M(_QXTagsToExcludeHandled, u"tags to exclude handled") \
    M(_QXTagsToIgnore, u"tags to ignore") \
    M(_QXTagsToKeepHandled, u"tags to keep handled") \
    M(_QXTagsToTranslate, u"tags to translate") \
    M(_QXTagsToTranslateHandled, u"tags to translate handled") \
    M(_QXTemplate, u"template") \
    M(_QXTemplateNeedsHash, u"the template needs a # symbol") \
    M(_QXTestN, u"test %d") \
    M(_QXTextFile, u"text file") \
    M(_QXTextFileChangesNotSpecified, u"text file changes not specified") \
    M(_QXTextFiles, u"text files") \
    M(_QXTextX, u"text %s") \
    M(_QXTexts, u"texts") \
    M(_QXTextsForDatabase, u"texts for the database") \
    M(_QXTextsNString, u"texts: %s") \
    M(_QXTheseFiles, u"these files") \
    M(_QXThirds, u"thirds") \
    M(_QXThisVersion, u"this version") \
    M(_QXThumbnails, u"thumbnails") \
    M(_QXTiles, u"tiles") \
    M(_QXTimedOut, u"timed out") \
    M(_QXTitlecase, u"Title case") \
    M(_QXTo, u"to") \
    M(_QXToChooseTheRightLanguage, u"to choose the right language") \
    M(_QXToLeftAndRight, u"to left and right") \
    M(_QXToMergeXResults, u"to merge %s results?") \
    M(_QXToRemoveLineBreaksParaMustBeDefined, u"to remove line-breaks, paragraph breaks must be defined and must not be just <Enter>") \
    M(_QXToSeeConcgramDetailsDoubleClick, u"to see concgram details, double-click") \
    M(_QXToSeeConcgramDetailsGetWordsIntoListbox, u"double-click in the list to add to the box above it") \
    M(_QXToSeeXResults, u"to see %s results?") \
    M(_QXToStr, u"to") \
    M(_QXToViewItAllPull, u"To view it all, pull the header wider, or use %s.") \
    M(_QXToken, u"token") \
    M(_QXTokenDifferences, u"token differences") \
    M(_QXTokens, u"tokens") \
    M(_QXTokensRunningWord, u"tokens (running words)") \
    M(_QXTokensUsedForWord, u"tokens used for word list") \
    M(_QXToo, u"too?") \
    M(_QXTooFew, u"too few") \
    M(_QXTooFewConcordClustersOf, u"Too few clusters of size %d - %d with minimum frequency %d found") \
    M(_QXTooLittleDataWith, u"Nothing more frequent than %d, less than %1.3f %%, and with relationships as specified found in %s") \
    M(_QXTookNMs, u"took %.0n ms") \
    M(_QXTookNSeconds, u"took %.0n seconds") \
    M(_QXTookX, u"took %s") \
    M(_QXToolProgress, u"Tool progress") \
    M(_QXToolStopping, u"Tool stopping") \
    M(_QXTopNWordsOfNHighLighted, u"top %d words of %d highlighted") \
    M(_QXTotalXEquals, u"total %s = %s") \
    M(_QXTryAnAsterisk, u"You might get it with an asterisk...") \
    M(_QXTryingX, u"trying %s") \
    M(_QXTxt, u".txt") \
    M(_QXType, u"type") \
    M(_QXTypeDifferences, u"type differences") \
    M(_QXTypeTokenRatio, u"type/token ratio (TTR)") \
    M(_QXTypes, u"types") \
    M(_QXTypesDistinctWord, u"types (distinct words)") \
    M(_QXUNRemoveXQ, u"Restore %s?") \
    M(_QXUNusualLine, u"unusual line") \
    M(_QXUTF8, u"UTF-8") \
    M(_QXUnJoinAllXQ, u"Unjoin all %s?") \
    M(_QXUnchanged, u"unchanged") \
    M(_QXUnderscoreMarkupToAngleBackets, u"underscore mark-up to <angle brackets>") \
    M(_QXUnequalLengthLines, u"unequal length lines") \
    M(_QXUnicode, u"Unicode") \
    M(_QXUnicodeBigEndian, u"Unicode_BE") \
    M(_QXUnknownSourceTextFile, u"unknown source text file") \
    M(_QXUnsaved, u"unsaved") \
    M(_QXUpdateFontsColour, u"Update Fonts, Colours etc. for this screen?") \
    M(_QXUseCustomSortForLanguageL, u"use custom sort for %s?") \
    M(_QXUseSameSourceTexts, u"use the same source texts") \
    M(_QXUseTempDir, u"Use %s as temporary working folder?") \
    M(_QXUseTheSameXForAllTools, u"use the same %s for all Tools") \
    M(_QXUseXOptionToDoY, u"Use %s to %s") \
    M(_QXUseXasMask, u"use %s as a mask") \
    M(_QXUseXasTemplate, u"use %s as a template") \
    M(_QXUserDefinedListAs, u"user-defined list as %s") \
    M(_QXUsingTheRule, u"using the rule") \
    M(_QXValueX, u"value %s") \
    M(_QXValues, u"values") \
    M(_QXVariant, u"variant") \
    M(_QXVariants, u"variants") \
    M(_QXVerbButtonThenButton, u"%s %s then %s") \
    M(_QXVerbNoun, u"%s %s") \
    M(_QXVerbNounNoun, u"%s %s %s") \
    M(_QXVerbNounPrepNoun, u"%s %s %s %s") \
    M(_QXVersion, u"version") \
    M(_QXVersionAndCompileDate, u"version %s (compiled %s)") \
    M(_QXVersionDatesFrom, u"version dates from %s") \
    M(_QXVersionIsXDaysOldRunVersionUpdate, u"Your version is %d days old: suggest you run Version Update") \
    M(_QXVideoLANPlayerVersionError, u"VideoLAN version %s or higher needed, please update your player.") \
    M(_QXVideoLanPlayerNeeded, u"the VideoLAN player is needed") \
    M(_QXVideoLanPlayerState, u"VideoLAN player state: %s") \
    M(_QXViewFileNow, u"View it now?") \
    M(_QXWaitingForZip, u"waiting for zip") \
    M(_QXWanted, u"wanted") \
    M(_QXWarning, u"Warning") \
    M(_QXWhereColumnsHaveP, u"Where columns have purple lines the data is too wide for the column. ") \
    M(_QXWholePlotHighlightedIsNmanyWords, u"the whole plot highlighted is %.0n words") \
    M(_QXWillIgnoreEntriesNotInXYPercentOfTexts, u"Your settings will ignore entries not in at least %d of the %d text files (%.1n%%)") \
    M(_QXWindow, u" window?") \
    M(_QXWindowsDefault, u"Windows default") \
    M(_QXWith, u"With") \
    M(_QXWithColumnTotals, u"with column totals") \
    M(_QXWithHTMSteeringFile, u"with HTM steering file") \
    M(_QXWithin, u"within") \
    M(_QXWithinSameWord, u"within the same word") \
    M(_QXWithoutHoles, u"without holes") \
    M(_QXWontDeleteDataOnDisk, u"(it won't delete data on disk)") \
    M(_QXWord, u"Word") \
    M(_QXWordFinal, u"word-final") \
    M(_QXWordInitial, u"word-initial") \
    M(_QXWordLength, u"word length") \
    M(_QXWordLengthStdDev, u"word length std.dev.") \
    M(_QXWordLengths, u"word lengths") \
    M(_QXWordListMustMatchCorpus, u"the word list must match the corpus") \
    M(_QXWordMedial, u"word-medial") \
    M(_QXWordNIs, u"word %d is %s") \
    M(_QXWordReplacements, u"word replacements") \
    M(_QXWordlistFilesMightNeedResortingQuitQ, u"word list %s or %s probably needs re-sorting alphabetically -- quit?") \
    M(_QXWordlistTXTFilenameNeeded, u"wordlist (.txt) filename needed") \
    M(_QXWordlistsMergedFromFile, u"word lists merged from file %s") \
    M(_QXWords, u"words") \
    M(_QXWordsNoTags, u"words, no tags") \
    M(_QXWordsPastLastHit, u"words past the last hit") \
    M(_QXWorkingPercent, u"working: %d%%") \
    M(_QXXAssumedToBeY, u"%s assumed to be %s") \
    M(_QXXBEInY, u"%s %s in %s") \
    M(_QXXBasis, u"%s basis") \
    M(_QXXColumnData, u"%s column data") \
    M(_QXXColumnTooWide, u"%s column too wide") \
    M(_QXXContainingYWillBEExcludedQ, u"exclude %s containing %s?") \
    M(_QXXCount, u"%s count") \
    M(_QXXEqualsAndSpan, u"%s = %s and span %s") \
    M(_QXXFileCreated, u"%s file created:") \
    M(_QXXFiltered, u"%s filtered") \
    M(_QXXFoundForY, u"%s found for %s") \
    M(_QXXFoundInY, u"%s found in %s") \
    M(_QXXFoundNStrTimesInY, u"%s found %s times in %s") \
    M(_QXXFoundNtimesInY, u"%s found %d times in %s") \
    M(_QXXFrequency, u"%s frequency") \
    M(_QXXIncludedTF, u"%s included: %s") \
    M(_QXXIsAlreadyInUse, u"%s is already in use") \
    M(_QXXIsLoaded, u"%s is loaded") \
    M(_QXXIsntRecommended, u"%s is not recommended") \
    M(_QXXKWsInDatabase, u"%s key words in the database") \
    M(_QXXLSXReadNotImplemented, u"XLSX file reading not implemented yet.") \
    M(_QXXModified, u"%s (modified)") \
    M(_QXXNotFound, u"%s not found") \
    M(_QXXNotFoundOrFaulty, u"%s not found or faulty") \
    M(_QXXNotWanted, u"%s not wanted") \
    M(_QXXNow, u"%s now") \
    M(_QXXORYNotFoundOrFaulty, u"%s or %s not found or faulty") \
    M(_QXXReachedYourPresetLimitsY, u"%s reached your pre-set limits (%s)") \
    M(_QXXSavedOK, u"%s saved OK") \
    M(_QXXScoreEqualsX, u"%s score = %s") \
    M(_QXXStrength, u"%s strength") \
    M(_QXXTextFiles, u"%s text files") \
    M(_QXXWanted, u"%s wanted") \
    M(_QXXWontWork, u"%s won't work:") \
    M(_QXXWordClusters, u"%d-word clusters") \
    M(_QXXcontinued, u"%s (continued)") \
    M(_QXXconverted, u"%s converted") \
    M(_QXXconverted_equalsY, u"%s converted = %s") \
    M(_QXXfiles, u"%s file(s)") \
    M(_QXXforRowNOnlyQ, u"%s for row %d only?") \
    M(_QXXths, u"%sths") \
    M(_QXXtoYWordClusters, u"%d to %d-word clusters") \
    M(_QXYOucanMake, u"You can make") \
    M(_QXYearAndMonth, u"year and month") \
    M(_QXYouChoseXbutLowestPossibleIsYQuitQ, u"%s: you chose %d but the lowest possible value is %d. Cancel?") \
    M(_QXYouHaveNTextsChosen, u"You have %.0n text file(s) chosen") \
    M(_QXYouHaveTagSymbolsInX, u"You have tag-symbols in %s") \
    M(_QXYouHavenTYetComp, u"You haven't yet computed collocate association strength") \
    M(_QXYouMayNeedToINstallLanguages, u"click help here if you need to install new languages") \
    M(_QXYouMustSelectOne, u"You must select one of the words to") \
    M(_QXZapDataFromXtoY, u"Zap data from %.0n to %.0n %s") \
    M(_QXZeroSize, u"zero size") \
    M(_QXZipFile, u".zip file") \
    M(_QXZipFileWillBeInSections, u"the zip file will be in sections") \
    M(_QXZipfileX, u"zip file %s") \
    M(_QXZippedText, u"zipped text") \
    M(_QXZipping, u"zipping") \
    M(_QXfromTMX_format, u"from TMX format") \
    M(_QXfromWord_Excel_PDF_RTF, u"from Word, Excel, PDF or RTF") \
    M(_QXimported, u"imported") \
    M(_QXrow_separator_string_off, u"row separator off") \
    M(_QXrow_separator_string_on, u"row separator on") \
    M(_QXunmatched_bracket, u"unmatched bracket in: %s") \
    M(_QXwas, u"was") \
    M(_WESEpisodes, u"episodes")
// clang-format on

} // namespace

// Only the name of the list macro is passed, and the unit macro applies it with its own per-entry
// macro. The list was defined inside the anonymous namespace, but a macro ignores namespaces, so
// it is still visible here. Expanding it at this point puts the generated definitions in namespace
// GeneralRuntime2Const.
QX_DEFINE_MESSAGE_UNIT(QX_MESSAGES)

} // namespace GeneralRuntime2Const

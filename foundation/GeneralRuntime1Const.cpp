/*
 * Implements the first unit's keyed message table and its load-time temporary-folder path.
 * QX_DEFINE_MESSAGE_UNIT expands the sorted QX_MESSAGES list into a constant entry array, a
 * matching index enum, a Messages() table built on first use and one accessor per key that calls
 * Text with its index. Text looks in a mutex-guarded overlay of host replacements first and falls
 * back to the constant entry; SetOverlayText finds a key's slot by binary search over the sorted
 * keys. Initialize and Finalize, gated by a load counter, fill and clear my_temp_path from TMPDIR
 * or /tmp.
 */
#include "foundation/GeneralRuntime1Const.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/units.h"

namespace GeneralRuntime1Const {

// Defined only in this file, so the header can hold it as an incomplete type behind unique_ptr.
// Because the pointer, not the pointee, is const inside const members, Text can lock this mutex
// although it is a const method.
struct TMessageTable::Overlay {
    // Guards texts only: Text, SetOverlayText and ClearOverlay lock it, while the entries are
    // constant and read without it.
    std::mutex mutex;
    // One slot per entry once the host sets a first replacement; empty slots keep the built-in
    // text.
    std::vector<std::optional<rtl::String>> texts;
};

// Stores a view of entries, not a copy. The overlay starts with no slots, so every Text call gives
// the built-in text until SetOverlayText sets a replacement.
TMessageTable::TMessageTable(std::span<const TMessageEntry> entries)
    : entries_(entries), overlay_(std::make_unique<Overlay>()) {}

// Defaulted here, where Overlay is complete: destroying a unique_ptr needs the full type, so a
// default in the header, where Overlay is only declared, would not compile.
TMessageTable::~TMessageTable() = default;

namespace {

// Shared bounds check of Key, Text and BuiltInText. Because index is unsigned, a negative int from
// a caller converts to a huge value and fails here as well; e.g. index 500 on a table of 10
// entries throws with "Message index out of bounds (500)".
void CheckIndex(std::size_t index, std::size_t count) {
    if (index >= count) {
        throw rtl::EListError(u"Message index out of bounds (" +
                              rtl::Utf8ToString(std::to_string(index)) + u")");
    }
}

} // namespace

// The view points at the entry's own key characters; with the macro's tables these are string
// literals, so it never dangles.
std::string_view TMessageTable::Key(std::size_t index) const {
    CheckIndex(index, entries_.size());
    return entries_[index].key;
}

// Checks the range before locking, so a bad index throws even when no replacement exists and never
// touches the overlay.
rtl::String TMessageTable::Text(std::size_t index) const {
    CheckIndex(index, entries_.size());
    {
        // The braces bound the lock to the overlay read. The return copies the replacement before
        // the guard is destroyed, so a concurrent SetOverlayText or ClearOverlay cannot change it
        // mid-copy, and the caller's copy is unaffected by later replacements.
        std::lock_guard<std::mutex> lock(overlay_->mutex);
        // The size test covers the empty overlay, both before the first replacement and after
        // ClearOverlay; a present optional means the host replaced this key.
        if (index < overlay_->texts.size() && overlay_->texts[index]) {
            return *overlay_->texts[index];
        }
    }
    // Falls back outside the lock, since the built-in entries never change.
    return entries_[index].text;
}

// Reads only the constant entries, so it takes no lock and ignores replacements, but still throws
// on a bad index.
rtl::String TMessageTable::BuiltInText(std::size_t index) const {
    CheckIndex(index, entries_.size());
    return entries_[index].text;
}

// Binary search with lower_bound, which is why the entries must be sorted by byte-wise key order;
// in an unsorted list Find could miss keys that exist. The order is by char value: "_QXZapX" comes
// before "_QX_TMSStyleBlue" because 'Z' (0x5A) is below '_' (0x5F), which in turn is below the 'd'
// of "_QXdo".
std::optional<std::size_t> TMessageTable::Find(std::string_view key) const {
    auto it = std::lower_bound(
        entries_.begin(), entries_.end(), key,
        [](const TMessageEntry& e, std::string_view k) { return std::string_view(e.key) < k; });
    // lower_bound gives the first key not less than the one sought, so equality must still be
    // checked: "_QXAddX" lands on "_QXAddXQ" and is rejected, the empty key lands on the first
    // entry and fails, and a key past the last gives end().
    if (it == entries_.end() || std::string_view(it->key) != key) {
        return std::nullopt;
    }
    // The distance from begin is the 0-based index used by Key, Text and the overlay slots; for
    // the macro's tables it equals the enum value index##key, since both come from the same list.
    return static_cast<std::size_t>(it - entries_.begin());
}

// Finds the key before taking the lock: the search reads only constant entries, so the mutex is
// held just for the slot write.
bool TMessageTable::SetOverlayText(std::string_view key, const rtl::String& text) {
    std::optional<std::size_t> index = Find(key);
    // An unknown key returns before any lock or allocation, so the overlay stays as it was.
    if (!index) {
        return false;
    }
    std::lock_guard<std::mutex> lock(overlay_->mutex);
    // Slots are allocated on the first replacement, one per entry, and again after ClearOverlay
    // empties them; resizing only when empty keeps the earlier replacements.
    if (overlay_->texts.empty()) {
        overlay_->texts.resize(entries_.size());
    }
    // The index from Find is below entries_.size(), the slot count, so no bounds check is needed;
    // a second call for the same key overwrites the first.
    overlay_->texts[*index] = text;
    return true;
}

// clear() removes all slots, returning Text to the built-in path through its size test; the next
// SetOverlayText resizes again.
void TMessageTable::ClearOverlay() {
    std::lock_guard<std::mutex> lock(overlay_->mutex);
    overlay_->texts.clear();
}

// Not guarded by any lock; it changes only in Initialize and Finalize, and is empty before
// Initialize sets it and after Finalize clears it.
rtl::String my_temp_path;

namespace {

// Gates Initialize and Finalize: each does its work only when Enter or Leave returns true, and
// otherwise returns at once.
rtl::LoadCounter load_counter;

// The platform's temporary folder: $TMPDIR when set, else /tmp; made absolute and ending with
// the path delimiter. Like the platform call, it does not check that the folder exists.
rtl::String TemporaryFolder() {
    // getenv returns nullptr when TMPDIR is unset; the value is copied into path on the next line.
    const char* env = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so TMPDIR= gives /tmp; a relative value such as scratch
    // stays relative until the next step.
    std::filesystem::path path = (env != nullptr && *env != '\0') ? env : "/tmp";
    std::error_code ec;
    // The error_code overload reports a failure, such as an unreadable current folder, instead of
    // throwing. With working folder /work, TMPDIR=scratch becomes /work/scratch.
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // On failure the path is kept as given, so the result may then be relative.
    std::string text = ec ? path.string() : absolute.string();
    // Adds the delimiter only when missing: "/tmp" becomes "/tmp/", while "/var/tmp/" stays as is.
    // The empty test comes first because back() is undefined on an empty string.
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    // The narrow path string is treated as UTF-8 when converted to the rtl string type.
    return rtl::Utf8ToString(text);
}

} // namespace

void Initialize() {
    // A false Enter leaves my_temp_path as it is; only a true one reads the environment again.
    if (!load_counter.Enter()) {
        return;
    }
    // TMPDIR is read at this moment, so a change to it after Initialize does not reach
    // my_temp_path until the next call that Enter admits.
    my_temp_path = TemporaryFolder();
}

void Finalize() {
    // A false Leave returns without touching my_temp_path, so the path is cleared only on a call
    // that Leave admits.
    if (!load_counter.Leave()) {
        return;
    }
    // After this, my_temp_path is empty until Initialize runs its body again.
    my_temp_path.clear();
}

namespace {

// Every key with its built-in text, in ordinal order of the keys. _QXUnknown_date_str is the
// text that the timeline dates show for a missing date.
// clang-format off
#define QX_MESSAGES(M) \
    M(_QX100Chars, u"<100>") \
    M(_QXAIsBetweenXandY, u"%s is between %s and %s") \
    M(_QXActiveColumnNumberAndHeading, u"active column %d (%s)") \
    M(_QXAdd, u"Add") \
    M(_QXAddXQ, u"Add %s?") \
    M(_QXAdditional, u"additional") \
    M(_QXAligner, u"Aligner") \
    M(_QXAssociate, u"Associate") \
    M(_QXBIC_Score, u"BIC score") \
    M(_QXBackground, u"background") \
    M(_QXBasicStatistics, u"Basic statistics") \
    M(_QXBottom, u"bottom") \
    M(_QXBreakdownOfResults, u"Breakdown of results") \
    M(_QXBreakdownX, u"Breakdown: %s") \
    M(_QXBugElderSister, u"Sorry, an internal list is missing: please report this as a bug") \
    M(_QXBurstiness, u"Burstiness") \
    M(_QXByte, u"bytes") \
    M(_QXBytePosition, u"Byte position") \
    M(_QXCannotOpenClipboard, u"Cannot open the clipboard") \
    M(_QXCarriageReturn, u"<Carriage return>") \
    M(_QXCentimetres, u"centimetres") \
    M(_QXCentre, u"Centre") \
    M(_QXCenturies, u"centuries") \
    M(_QXChangeQ, u"Change?") \
    M(_QXChargram, u"Chargram") \
    M(_QXChargramPattern, u"Chargram Pattern") \
    M(_QXChargrams, u"chargrams") \
    M(_QXCheckForUpdates, u"Check for updates") \
    M(_QXChiSquare, u"Chi-square") \
    M(_QXChoose, u"Choose") \
    M(_QXClearCaption, u"Clear") \
    M(_QXClose, u"Close") \
    M(_QXCloseQuorvex, u"Close Quorvex") \
    M(_QXClosedATool, u"closed a Tool") \
    M(_QXClosing, u"closing") \
    M(_QXClosingATool, u"closing a Tool") \
    M(_QXClump, u"Clump") \
    M(_QXClumps, u"clumps") \
    M(_QXCluster, u"Cluster") \
    M(_QXClusters, u"clusters") \
    M(_QXCollocate, u"Collocate") \
    M(_QXCollocateAssociations, u"Collocate associations") \
    M(_QXCollocates, u"collocates") \
    M(_QXCollocatesOfX, u"collocates of %s") \
    M(_QXColourCategories, u"Colour categories") \
    M(_QXColumn, u"Column") \
    M(_QXComesWithOrAfter, u"comes with or after") \
    M(_QXComesWithOrBefore, u"comes with or before") \
    M(_QXCompute, u"Compute") \
    M(_QXConcgram, u"QXConcgram") \
    M(_QXConcordanceCluster, u"Concordance Cluster") \
    M(_QXConcordancePattern, u"Concordance Pattern") \
    M(_QXConcordancePlot, u"Concordance Plot") \
    M(_QXConcordances, u"concordances") \
    M(_QXConditionaLprobability, u"Conditional Probability") \
    M(_QXConfirmation, u"Confirmation") \
    M(_QXContextWord, u"Context word") \
    M(_QXContextWordColour, u"Context word colour") \
    M(_QXContextWordOccurrences, u"Context word occurrences") \
    M(_QXContextWords, u"context words") \
    M(_QXContextualFrequency, u"Contextual frequency") \
    M(_QXCustom, u"custom") \
    M(_QXData, u"data field") \
    M(_QXDate, u"Date") \
    M(_QXDays, u"days") \
    M(_QXDecades, u"decades") \
    M(_QXDelete, u"Delete") \
    M(_QXDeleteAllXFilesInY, u"Delete all %d %s files in %s?") \
    M(_QXDeleteIf, u"Delete if") \
    M(_QXDeleteThe1XFileInY, u"Delete the one %s file in %s?") \
    M(_QXDeleteXQ, u"Delete %s?") \
    M(_QXDeleted, u"deleted") \
    M(_QXDeltaP, u"DeltaP") \
    M(_QXDetailedConsistency, u"Detailed consistency") \
    M(_QXDetailedConsistencyRelations, u"Detailed consistency relations") \
    M(_QXDice, u"Dice") \
    M(_QXDiceCoefficient, u"Dice coefficient") \
    M(_QXDifferentTextsCanBeChosenForTools, u"Different texts can be chosen for the various Tools") \
    M(_QXDiv, u"Div") \
    M(_QXDiv1, u"Div1") \
    M(_QXEOS, u"<end of sentence>") \
    M(_QXEdit, u"Edit") \
    M(_QXEditXQ, u"Edit %s?") \
    M(_QXEndsWith, u"%s ends with %s") \
    M(_QXEnter, u"<Enter>") \
    M(_QXEntries, u"entries") \
    M(_QXEquals, u"%s = %s") \
    M(_QXEtc, u"etc.") \
    M(_QXEveryTimeQXStarts, u"every time Quorvex starts") \
    M(_QXExport, u"Export") \
    M(_QXFalse, u"false") \
    M(_QXFileAlreadyExists, u"File(s) already found there.") \
    M(_QXFilePercent, u"File position") \
    M(_QXFileReadError, u"file read error (%d) : %s") \
    M(_QXFilename, u"Filename") \
    M(_QXFilesX, u"files: %s") \
    M(_QXFoundIn, u"found in") \
    M(_QXFoundWithinNWordsLeftOf, u"%s found in %s within %d words left of %s") \
    M(_QXFoundWithinNWordsOf, u"%s found in %s within %d words of %s") \
    M(_QXFoundWithinNWordsRightOf, u"%s found in %s within %d words right of %s") \
    M(_QXGaps, u"gaps") \
    M(_QXGigabyte, u"Gb") \
    M(_QXGradientEnd, u"gradient end") \
    M(_QXGradientStart, u"gradient start") \
    M(_QXGreaterOrEquals, u"%s >= %s") \
    M(_QXH, u"H") \
    M(_QXH1, u"H1") \
    M(_QXHead, u"Head") \
    M(_QXHead1, u"Head1") \
    M(_QXHeading, u"heading") \
    M(_QXHeadingNumber, u"Heading number") \
    M(_QXHeadingPosition, u"Heading position") \
    M(_QXHelp, u"Help") \
    M(_QXHelpFileIs, u"The help file is %s") \
    M(_QXHighlightColour, u"highlight colour") \
    M(_QXHighlightedCollocate, u"Highlighted collocate") \
    M(_QXHours, u"hours") \
    M(_QXIgnore, u"ignore") \
    M(_QXInches, u"inches") \
    M(_QXIncludeHeadersAndHeadings, u"include headers and headings") \
    M(_QXIncludeHeadings, u"include headings") \
    M(_QXIsAJoinedHead, u"item heads a joined group") \
    M(_QXIsAJoinedMember, u"item is a member of a joined group") \
    M(_QXIsAMarkedEntry, u"item is marked") \
    M(_QXIsAMatchedEntry, u"item is matched") \
    M(_QXIsDeleted, u"item is deleted") \
    M(_QXItem, u"item") \
    M(_QXItems, u"items") \
    M(_QXJoin, u"Join") \
    M(_QXJoinAll, u"Join all") \
    M(_QXJoinXQ, u"Join %s?") \
    M(_QXJoined, u"joined") \
    M(_QXKeyWordDatabase, u"Keywords Database") \
    M(_QXKeyWordsCluster, u"KeyWords Cluster") \
    M(_QXKeyWordsPlot, u"KeyWords Plot") \
    M(_QXKeyword, u"key word") \
    M(_QXKeywords, u"key words") \
    M(_QXKilobyte, u"Kb") \
    M(_QXL, u"L") \
    M(_QXL1, u"L1") \
    M(_QXL2, u"L2") \
    M(_QXL3, u"L3") \
    M(_QXL4, u"L4") \
    M(_QXL5, u"L5") \
    M(_QXLandscape, u"Landscape") \
    M(_QXLanguage, u"language") \
    M(_QXLast, u"last") \
    M(_QXLeft, u"left") \
    M(_QXLessOrEquals, u"%s <= %s") \
    M(_QXLineFeed, u"<Line feed>") \
    M(_QXLink, u"Link") \
    M(_QXLoadCaption, u"Load") \
    M(_QXLoadingX, u"loading %s") \
    M(_QXLogLikelihood, u"Log likelihood") \
    M(_QXLogRatio, u"Log ratio") \
    M(_QXMI, u"MI3") \
    M(_QXMain, u"main") \
    M(_QXMainFiles, u"main files") \
    M(_QXMainSortWordColour, u"main sort word colour") \
    M(_QXMark, u"Mark") \
    M(_QXMarkedHead, u"marked head") \
    M(_QXMarkedMember, u"marked member") \
    M(_QXMarkup, u"Markup") \
    M(_QXMatch, u"Match") \
    M(_QXMatchXQ, u"Match %s?") \
    M(_QXMatched, u"matched") \
    M(_QXMax, u"Max") \
    M(_QXMean, u"Mean") \
    M(_QXMegabyte, u"Mb") \
    M(_QXMerge, u"Merge") \
    M(_QXMergeXwithY, u"Merge %s with %s?") \
    M(_QXMerged, u"merged") \
    M(_QXMergedWith, u"merged with") \
    M(_QXMerging, u"merging") \
    M(_QXMillennia, u"millennia") \
    M(_QXMin, u"Min") \
    M(_QXMonthly, u"monthly") \
    M(_QXMonths, u"months") \
    M(_QXMostFreqCollocColour, u"most frequent collocate colour") \
    M(_QXMutualInformation, u"Mutual Information") \
    M(_QXN, u"N") \
    M(_QXNever, u"never") \
    M(_QXNo, u"No") \
    M(_QXNoSentencesFound, u"no sentences found") \
    M(_QXNoValidColumns, u"no valid columns") \
    M(_QXNone, u"none") \
    M(_QXNormalColour, u"normal colour") \
    M(_QXNotMarked, u"not marked") \
    M(_QXNotX, u"NOT %s") \
    M(_QXNotes, u"Notes") \
    M(_QXOnlyMbSpaceOnDriveDProceed, u"Only %dMb space left on %s -- Proceed?") \
    M(_QXOpeningX, u"opening %s") \
    M(_QXOverlapCoefficient, u"Overlap coefficient") \
    M(_QXOverwriteXWithBackupQ, u"Overwrite %s (with backup)?") \
    M(_QXP, u"P") \
    M(_QXP1, u"P1") \
    M(_QXPLotData, u"Plot data") \
    M(_QXPLotMargins, u"Plot margins") \
    M(_QXPageTabNumber, u"page tab %d") \
    M(_QXParagraph, u"paragraph") \
    M(_QXParagraphNumber, u"Paragraph number") \
    M(_QXParagraphPosition, u"Paragraph position") \
    M(_QXPatterns, u"Patterns") \
    M(_QXPeak, u"peak") \
    M(_QXPixels, u"pixels") \
    M(_QXPleaseSpecifyFrequencyOf, u"Please specify the frequency of") \
    M(_QXPlotMarks, u"plot marks") \
    M(_QXPlots, u"Plots") \
    M(_QXPmw, u"pmw") \
    M(_QXPortrait, u"Portrait") \
    M(_QXPress, u"Press") \
    M(_QXProcedureEquals, u"procedure = %s") \
    M(_QXPtw, u"ptw") \
    M(_QXQuorvex, u"Quorvex") \
    M(_QXQuorvexTools, u"Quorvex Tools") \
    M(_QXR, u"R") \
    M(_QXR1, u"R1") \
    M(_QXR2, u"R2") \
    M(_QXR3, u"R3") \
    M(_QXR4, u"R4") \
    M(_QXR5, u"R5") \
    M(_QXRankOrders, u"rank orders") \
    M(_QXRedo, u"Re%s") \
    M(_QXReferenceCorpus, u"reference corpus") \
    M(_QXRelations, u"relations") \
    M(_QXRestoreDefaultColoursFor, u"Restore the default colours for") \
    M(_QXRight, u"right") \
    M(_QXRow, u"Row") \
    M(_QXRulermarks, u"ruler marks") \
    M(_QXS, u"S") \
    M(_QXS1, u"S1") \
    M(_QXSameColoursChosen, u"Same colours chosen for %s and %s") \
    M(_QXSaveAsOther, u"Save as other") \
    M(_QXSaveAsX, u"Save as %s") \
    M(_QXSaving, u"saving") \
    M(_QXSd, u"Sd.") \
    M(_QXSearchTip, u"You can use wildcards such as * in search words") \
    M(_QXSearchWord, u"search word") \
    M(_QXSecondSortWordColour, u"second sort word colour") \
    M(_QXSection, u"section") \
    M(_QXSectionN, u"section %d") \
    M(_QXSectionNumber, u"Section number") \
    M(_QXSectionPosition, u"Section position") \
    M(_QXSegment, u"segment") \
    M(_QXSegmentN, u"%d/%d") \
    M(_QXSelect, u"Select") \
    M(_QXSelectFiles, u"Select files") \
    M(_QXSelectFolder, u"Select a folder") \
    M(_QXSelectedText, u"selected text") \
    M(_QXSentence, u"sentence") \
    M(_QXSentenceMarkersNotFound, u"sentence statistics wrong because markers %s and %s not found") \
    M(_QXSentenceNumber, u"Sentence number") \
    M(_QXSentencePosition, u"Sentence position") \
    M(_QXSet, u"Set") \
    M(_QXSetNumber, u"Set number") \
    M(_QXSetOrder, u"Set") \
    M(_QXSettingUpColoursAndMenu, u"setting up colours and menu") \
    M(_QXSettings, u"Settings") \
    M(_QXShow, u"Show") \
    M(_QXSort, u"Sort") \
    M(_QXSortTriangle, u"sort triangle") \
    M(_QXSorted, u"sorted") \
    M(_QXSourceText, u"source text") \
    M(_QXSpace, u"<Space>") \
    M(_QXSpaceFiles, u"space files") \
    M(_QXSpare, u"spare") \
    M(_QXSpecificFile, u"specific file") \
    M(_QXSpecificMutualInfo, u"Specific Mutual Information") \
    M(_QXStartingATool, u"starting a Tool") \
    M(_QXStartsWith, u"%s starts with %s") \
    M(_QXStatistics, u"statistics") \
    M(_QXStatsFieldsWanted, u"statistics fields wanted") \
    M(_QXStore, u"Store") \
    M(_QXStudyWordlist, u"study word list") \
    M(_QXSureQ, u"Sure?") \
    M(_QXTScore, u"T Score") \
    M(_QXTab, u"<Tab>") \
    M(_QXTabMeaning, u"<Tab> means a tab character") \
    M(_QXTagColour, u"tag colour") \
    M(_QXTagDistance, u"Tag distance") \
    M(_QXTagOrder, u"Tag order") \
    M(_QXTb, u"Tb") \
    M(_QXTemp, u"TEMP") \
    M(_QXText, u"text") \
    M(_QXTextDispersion, u"text dispersion") \
    M(_QXTextFileStatisticsNeededForX, u"text file statistics needed for %s") \
    M(_QXThan, u"than") \
    M(_QXThirdSortWordColour, u"third sort word colour") \
    M(_QXTimeLineData, u"Timeline data") \
    M(_QXTimeline, u"Timeline") \
    M(_QXTimelineHitsBlob, u"timeline hits blob") \
    M(_QXTimelineHitsLine, u"timeline hits line") \
    M(_QXTimelineHorizDivider, u"timeline horizontal divider") \
    M(_QXTimelinePeakBlob, u"timeline peak blob") \
    M(_QXTimelinePer1000, u"timeline per 1,000") \
    M(_QXTimelineQuantityFill, u"timeline quantity fill") \
    M(_QXTimelineQuantityOutline, u"timeline quantity outline") \
    M(_QXTimelineQuantityPeakFill, u"timeline quantity peak fill") \
    M(_QXTimelineYearDivider, u"timeline year divider") \
    M(_QXTimelines, u"Timelines") \
    M(_QXTop, u"top") \
    M(_QXTotal, u"Total") \
    M(_QXTotalN, u"Total %.0n") \
    M(_QXTrue, u"true") \
    M(_QXTypeIn, u"Type-in") \
    M(_QXUndefinedTimeLineBasis, u"time line basis is undefined") \
    M(_QXUndo, u"Un%s") \
    M(_QXUnknown, u"unknown") \
    M(_QXUnknown_date_str, u"<no date found>") \
    M(_QXUnloading, u"unloading") \
    M(_QXUnused, u"unused") \
    M(_QXUserReadWriteFolderIsWrong, u"%s not found or its folder must allow writing") \
    M(_QXValue, u"Value") \
    M(_QXViewTextKeyWordsColour, u"view text key words colour") \
    M(_QXViewTextsColour, u"view texts colour") \
    M(_QXViewer, u"Viewer") \
    M(_QXWeekly, u"weekly") \
    M(_QXWeeks, u"weeks") \
    M(_QXWhatsThis, u"What's this?") \
    M(_QXWholeConcLine, u"Whole concordance line") \
    M(_QXWholeFolder, u"whole folder") \
    M(_QXWontFitColour, u"won't-fit colour") \
    M(_QXWordListIndex, u"Wordlist Index") \
    M(_QXWordNumber, u"Word number") \
    M(_QXWordcloud_boxcolour, u"word cloud box colour") \
    M(_QXWordcloud_wordcolour, u"word cloud word colour") \
    M(_QXWordlists, u"word lists") \
    M(_QXXAboveY, u"%s is above %s") \
    M(_QXXBelowY, u"%s is below %s") \
    M(_QXXColumn, u"%s column") \
    M(_QXXColumnText, u"%s column text") \
    M(_QXXColumnValue, u"%s column value") \
    M(_QXXComesAfterY, u"%s follows %s alphabetically") \
    M(_QXXComesBeforeY, u"%s before %s alphabetically") \
    M(_QXXEndMarkedBy, u"%s end marked by %s") \
    M(_QXXFiles, u"%s files") \
    M(_QXXFoundAnywhereIn, u"%s %s found anywhere in %s") \
    M(_QXXImages, u"%s images") \
    M(_QXXLength, u"length of %s") \
    M(_QXXList, u"%s list") \
    M(_QXXMLData, u"XML data") \
    M(_QXXMLRow, u"XML row") \
    M(_QXXNCopies, u"%s (%d copies)") \
    M(_QXXStartMarkedBy, u"%s start marked by %s") \
    M(_QXXTimeLineList, u"%s Timeline List") \
    M(_QXXToolMainControllerSettings, u"%s Tool: main Controller settings") \
    M(_QXXToolsOpen, u"%s Tools open") \
    M(_QXXeach, u"%s each") \
    M(_QXXsColumnNsValue, u"col %d (%s) value") \
    M(_QXXsColumnsValue, u"value of column %s") \
    M(_QXYears, u"years") \
    M(_QXYes, u"Yes") \
    M(_QXYoureChoosingForXTool, u"You're choosing for %s") \
    M(_QXZScore, u"Z Score") \
    M(_QXZap, u"Zap") \
    M(_QXZapX, u"Zap %s?") \
    M(_QX_TMSStyleBlue, u"Blue") \
    M(_QX_TMSStyleBlueAndGrey, u"Blue and Grey") \
    M(_QX_TMSStyleBlueAndYellow, u"Blue and Yellow") \
    M(_QX_TMSStyleDarkGreyAndYellow, u"Dark Grey and Yellow") \
    M(_QX_TMSStyleGrey, u"Grey") \
    M(_QX_TMSStyleGreyAndGreen, u"Grey and Green") \
    M(_QX_TMSStyleLightBlue, u"Light Blue") \
    M(_QX_TMSStyleLightGreyAndYellow, u"Light Grey and Yellow") \
    M(_QX_TMSStyleMidGreyAndYellow, u"Mid Grey and Yellow") \
    M(_QX_TMSStyleOlive, u"Olive") \
    M(_QX_TMSStylePink, u"Pink") \
    M(_QX_TMSStyleSilverAndYellow, u"Silver and Yellow") \
    M(_QX_TMSStyleVeryLightBlue, u"Very Light Blue") \
    M(_QXdo, u"do") \
    M(_QXwordcloud_windowcolour, u"word cloud window colour")
// clang-format on

} // namespace

// Expands QX_MESSAGES here into the index enum, the kEntries array, the Messages() declared in the
// header and one accessor per key. Enum and array come from one list, so index##key always matches
// the key's position, and the list's order is the ordinal order Find relies on. Each accessor
// locks the overlay mutex through Text on every call. A new key needs one M(key, text) line at its
// sorted place and a declaration in the header.
QX_DEFINE_MESSAGE_UNIT(QX_MESSAGES)

} // namespace GeneralRuntime1Const

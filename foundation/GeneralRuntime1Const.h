// The shared message table, first unit: every user-visible text of the libraries and the host
// tools is fetched by its key at the moment of use, so a host can replace the texts (a
// translation) through the table's overlay without a change of code.
//
// Texts are formats of rtl::Format ("%s", "%d", "%.0n", "%1.3f", "%%", ...), filled by the
// callers in argument order; a line break inside a text is one carriage return (U+000D). Some
// texts are fragments that callers join ("(only ", " window?").
//
// The unit also holds my_temp_path, the user's temporary folder, set at load.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "rtl/strings.h"

namespace GeneralRuntime1Const {

// One built-in text: its key and its text.
struct TMessageEntry {
    const char* key;
    const char16_t* text;
};

// One unit's keyed texts, in ordinal order of their keys, with an overlay of replacement texts
// that a host loads. Lookups and overlay changes may come from any thread.
class TMessageTable {
public:
    // entries must be in strictly ascending ordinal order of their keys and outlive the table.
    explicit TMessageTable(std::span<const TMessageEntry> entries);
    ~TMessageTable();
    TMessageTable(const TMessageTable&) = delete;
    TMessageTable& operator=(const TMessageTable&) = delete;

    std::size_t Count() const { return entries_.size(); }
    // The key of entry index (0-based); raises rtl::EListError when index is out of range.
    std::string_view Key(std::size_t index) const;
    // The text of entry index: the host's replacement when it set one, else the built-in text.
    // Raises rtl::EListError when index is out of range.
    rtl::String Text(std::size_t index) const;
    // The built-in text of entry index, whatever the overlay holds.
    rtl::String BuiltInText(std::size_t index) const;
    // The index of key (case-sensitive), or nothing when the table has no such key.
    std::optional<std::size_t> Find(std::string_view key) const;
    // Replaces the text of key until the overlay is cleared. False, and nothing changes, when
    // the table has no such key.
    bool SetOverlayText(std::string_view key, const rtl::String& text);
    // Drops every replacement: each key gives its built-in text again.
    void ClearOverlay();

private:
    struct Overlay;
    std::span<const TMessageEntry> entries_;
    std::unique_ptr<Overlay> overlay_;
};

// Defines a unit's table from its list LIST(M), where M(key, text) stands for each key in
// ordinal order: the entries, Messages() and one routine per key. Used once in each
// message-table unit's source, inside the unit's namespace.
#define QX_MESSAGE_INDEX(key, text) index##key,
#define QX_MESSAGE_ENTRY(key, text) {#key, text},
#define QX_MESSAGE_TEXT(key, text)                                                                 \
    rtl::String key() {                                                                            \
        return Messages().Text(index##key);                                                        \
    }
#define QX_DEFINE_MESSAGE_UNIT(LIST)                                                               \
    namespace {                                                                                    \
    enum : std::size_t { LIST(QX_MESSAGE_INDEX) };                                                 \
    constexpr ::GeneralRuntime1Const::TMessageEntry kEntries[] = {LIST(QX_MESSAGE_ENTRY)};         \
    }                                                                                              \
    ::GeneralRuntime1Const::TMessageTable& Messages() {                                            \
        static ::GeneralRuntime1Const::TMessageTable table(kEntries);                              \
        return table;                                                                              \
    }                                                                                              \
    LIST(QX_MESSAGE_TEXT)

// This unit's table (the keys below, plus the timeline dates' text for a missing date).
TMessageTable& Messages();

// The user's temporary folder, ending with the path delimiter; set by Initialize, cleared by
// Finalize.
extern rtl::String my_temp_path;

void Initialize();
void Finalize();

// The texts, one routine per key.
rtl::String _QX100Chars();
rtl::String _QXAIsBetweenXandY();
rtl::String _QXActiveColumnNumberAndHeading();
rtl::String _QXAdd();
rtl::String _QXAddXQ();
rtl::String _QXAdditional();
rtl::String _QXAligner();
rtl::String _QXAssociate();
rtl::String _QXBIC_Score();
rtl::String _QXBackground();
rtl::String _QXBasicStatistics();
rtl::String _QXBottom();
rtl::String _QXBreakdownOfResults();
rtl::String _QXBreakdownX();
rtl::String _QXBugElderSister();
rtl::String _QXBurstiness();
rtl::String _QXByte();
rtl::String _QXBytePosition();
rtl::String _QXCannotOpenClipboard();
rtl::String _QXCarriageReturn();
rtl::String _QXCentimetres();
rtl::String _QXCentre();
rtl::String _QXCenturies();
rtl::String _QXChangeQ();
rtl::String _QXChargram();
rtl::String _QXChargramPattern();
rtl::String _QXChargrams();
rtl::String _QXCheckForUpdates();
rtl::String _QXChiSquare();
rtl::String _QXChoose();
rtl::String _QXClearCaption();
rtl::String _QXClose();
rtl::String _QXCloseQuorvex();
rtl::String _QXClosedATool();
rtl::String _QXClosing();
rtl::String _QXClosingATool();
rtl::String _QXClump();
rtl::String _QXClumps();
rtl::String _QXCluster();
rtl::String _QXClusters();
rtl::String _QXCollocate();
rtl::String _QXCollocateAssociations();
rtl::String _QXCollocates();
rtl::String _QXCollocatesOfX();
rtl::String _QXColourCategories();
rtl::String _QXColumn();
rtl::String _QXComesWithOrAfter();
rtl::String _QXComesWithOrBefore();
rtl::String _QXCompute();
rtl::String _QXConcgram();
rtl::String _QXConcordanceCluster();
rtl::String _QXConcordancePattern();
rtl::String _QXConcordancePlot();
rtl::String _QXConcordances();
rtl::String _QXConditionaLprobability();
rtl::String _QXConfirmation();
rtl::String _QXContextWord();
rtl::String _QXContextWordColour();
rtl::String _QXContextWordOccurrences();
rtl::String _QXContextWords();
rtl::String _QXContextualFrequency();
rtl::String _QXCustom();
rtl::String _QXData();
rtl::String _QXDate();
rtl::String _QXDays();
rtl::String _QXDecades();
rtl::String _QXDelete();
rtl::String _QXDeleteAllXFilesInY();
rtl::String _QXDeleteIf();
rtl::String _QXDeleteThe1XFileInY();
rtl::String _QXDeleteXQ();
rtl::String _QXDeleted();
rtl::String _QXDeltaP();
rtl::String _QXDetailedConsistency();
rtl::String _QXDetailedConsistencyRelations();
rtl::String _QXDice();
rtl::String _QXDiceCoefficient();
rtl::String _QXDifferentTextsCanBeChosenForTools();
rtl::String _QXDiv();
rtl::String _QXDiv1();
rtl::String _QXEOS();
rtl::String _QXEdit();
rtl::String _QXEditXQ();
rtl::String _QXEndsWith();
rtl::String _QXEnter();
rtl::String _QXEntries();
rtl::String _QXEquals();
rtl::String _QXEtc();
rtl::String _QXEveryTimeQXStarts();
rtl::String _QXExport();
rtl::String _QXFalse();
rtl::String _QXFileAlreadyExists();
rtl::String _QXFilePercent();
rtl::String _QXFileReadError();
rtl::String _QXFilename();
rtl::String _QXFilesX();
rtl::String _QXFoundIn();
rtl::String _QXFoundWithinNWordsLeftOf();
rtl::String _QXFoundWithinNWordsOf();
rtl::String _QXFoundWithinNWordsRightOf();
rtl::String _QXGaps();
rtl::String _QXGigabyte();
rtl::String _QXGradientEnd();
rtl::String _QXGradientStart();
rtl::String _QXGreaterOrEquals();
rtl::String _QXH();
rtl::String _QXH1();
rtl::String _QXHead();
rtl::String _QXHead1();
rtl::String _QXHeading();
rtl::String _QXHeadingNumber();
rtl::String _QXHeadingPosition();
rtl::String _QXHelp();
rtl::String _QXHelpFileIs();
rtl::String _QXHighlightColour();
rtl::String _QXHighlightedCollocate();
rtl::String _QXHours();
rtl::String _QXIgnore();
rtl::String _QXInches();
rtl::String _QXIncludeHeadersAndHeadings();
rtl::String _QXIncludeHeadings();
rtl::String _QXIsAJoinedHead();
rtl::String _QXIsAJoinedMember();
rtl::String _QXIsAMarkedEntry();
rtl::String _QXIsAMatchedEntry();
rtl::String _QXIsDeleted();
rtl::String _QXItem();
rtl::String _QXItems();
rtl::String _QXJoin();
rtl::String _QXJoinAll();
rtl::String _QXJoinXQ();
rtl::String _QXJoined();
rtl::String _QXKeyWordDatabase();
rtl::String _QXKeyWordsCluster();
rtl::String _QXKeyWordsPlot();
rtl::String _QXKeyword();
rtl::String _QXKeywords();
rtl::String _QXKilobyte();
rtl::String _QXL();
rtl::String _QXL1();
rtl::String _QXL2();
rtl::String _QXL3();
rtl::String _QXL4();
rtl::String _QXL5();
rtl::String _QXLandscape();
rtl::String _QXLanguage();
rtl::String _QXLast();
rtl::String _QXLeft();
rtl::String _QXLessOrEquals();
rtl::String _QXLineFeed();
rtl::String _QXLink();
rtl::String _QXLoadCaption();
rtl::String _QXLoadingX();
rtl::String _QXLogLikelihood();
rtl::String _QXLogRatio();
rtl::String _QXMI();
rtl::String _QXMain();
rtl::String _QXMainFiles();
rtl::String _QXMainSortWordColour();
rtl::String _QXMark();
rtl::String _QXMarkedHead();
rtl::String _QXMarkedMember();
rtl::String _QXMarkup();
rtl::String _QXMatch();
rtl::String _QXMatchXQ();
rtl::String _QXMatched();
rtl::String _QXMax();
rtl::String _QXMean();
rtl::String _QXMegabyte();
rtl::String _QXMerge();
rtl::String _QXMergeXwithY();
rtl::String _QXMerged();
rtl::String _QXMergedWith();
rtl::String _QXMerging();
rtl::String _QXMillennia();
rtl::String _QXMin();
rtl::String _QXMonthly();
rtl::String _QXMonths();
rtl::String _QXMostFreqCollocColour();
rtl::String _QXMutualInformation();
rtl::String _QXN();
rtl::String _QXNever();
rtl::String _QXNo();
rtl::String _QXNoSentencesFound();
rtl::String _QXNoValidColumns();
rtl::String _QXNone();
rtl::String _QXNormalColour();
rtl::String _QXNotMarked();
rtl::String _QXNotX();
rtl::String _QXNotes();
rtl::String _QXOnlyMbSpaceOnDriveDProceed();
rtl::String _QXOpeningX();
rtl::String _QXOverlapCoefficient();
rtl::String _QXOverwriteXWithBackupQ();
rtl::String _QXP();
rtl::String _QXP1();
rtl::String _QXPLotData();
rtl::String _QXPLotMargins();
rtl::String _QXPageTabNumber();
rtl::String _QXParagraph();
rtl::String _QXParagraphNumber();
rtl::String _QXParagraphPosition();
rtl::String _QXPatterns();
rtl::String _QXPeak();
rtl::String _QXPixels();
rtl::String _QXPleaseSpecifyFrequencyOf();
rtl::String _QXPlotMarks();
rtl::String _QXPlots();
rtl::String _QXPmw();
rtl::String _QXPortrait();
rtl::String _QXPress();
rtl::String _QXProcedureEquals();
rtl::String _QXPtw();
rtl::String _QXQuorvex();
rtl::String _QXQuorvexTools();
rtl::String _QXR();
rtl::String _QXR1();
rtl::String _QXR2();
rtl::String _QXR3();
rtl::String _QXR4();
rtl::String _QXR5();
rtl::String _QXRankOrders();
rtl::String _QXRedo();
rtl::String _QXReferenceCorpus();
rtl::String _QXRelations();
rtl::String _QXRestoreDefaultColoursFor();
rtl::String _QXRight();
rtl::String _QXRow();
rtl::String _QXRulermarks();
rtl::String _QXS();
rtl::String _QXS1();
rtl::String _QXSameColoursChosen();
rtl::String _QXSaveAsOther();
rtl::String _QXSaveAsX();
rtl::String _QXSaving();
rtl::String _QXSd();
rtl::String _QXSearchTip();
rtl::String _QXSearchWord();
rtl::String _QXSecondSortWordColour();
rtl::String _QXSection();
rtl::String _QXSectionN();
rtl::String _QXSectionNumber();
rtl::String _QXSectionPosition();
rtl::String _QXSegment();
rtl::String _QXSegmentN();
rtl::String _QXSelect();
rtl::String _QXSelectFiles();
rtl::String _QXSelectFolder();
rtl::String _QXSelectedText();
rtl::String _QXSentence();
rtl::String _QXSentenceMarkersNotFound();
rtl::String _QXSentenceNumber();
rtl::String _QXSentencePosition();
rtl::String _QXSet();
rtl::String _QXSetNumber();
rtl::String _QXSetOrder();
rtl::String _QXSettingUpColoursAndMenu();
rtl::String _QXSettings();
rtl::String _QXShow();
rtl::String _QXSort();
rtl::String _QXSortTriangle();
rtl::String _QXSorted();
rtl::String _QXSourceText();
rtl::String _QXSpace();
rtl::String _QXSpaceFiles();
rtl::String _QXSpare();
rtl::String _QXSpecificFile();
rtl::String _QXSpecificMutualInfo();
rtl::String _QXStartingATool();
rtl::String _QXStartsWith();
rtl::String _QXStatistics();
rtl::String _QXStatsFieldsWanted();
rtl::String _QXStore();
rtl::String _QXStudyWordlist();
rtl::String _QXSureQ();
rtl::String _QXTScore();
rtl::String _QXTab();
rtl::String _QXTabMeaning();
rtl::String _QXTagColour();
rtl::String _QXTagDistance();
rtl::String _QXTagOrder();
rtl::String _QXTb();
rtl::String _QXTemp();
rtl::String _QXText();
rtl::String _QXTextDispersion();
rtl::String _QXTextFileStatisticsNeededForX();
rtl::String _QXThan();
rtl::String _QXThirdSortWordColour();
rtl::String _QXTimeLineData();
rtl::String _QXTimeline();
rtl::String _QXTimelineHitsBlob();
rtl::String _QXTimelineHitsLine();
rtl::String _QXTimelineHorizDivider();
rtl::String _QXTimelinePeakBlob();
rtl::String _QXTimelinePer1000();
rtl::String _QXTimelineQuantityFill();
rtl::String _QXTimelineQuantityOutline();
rtl::String _QXTimelineQuantityPeakFill();
rtl::String _QXTimelineYearDivider();
rtl::String _QXTimelines();
rtl::String _QXTop();
rtl::String _QXTotal();
rtl::String _QXTotalN();
rtl::String _QXTrue();
rtl::String _QXTypeIn();
rtl::String _QXUndefinedTimeLineBasis();
rtl::String _QXUndo();
rtl::String _QXUnknown();
rtl::String _QXUnknown_date_str();
rtl::String _QXUnloading();
rtl::String _QXUnused();
rtl::String _QXUserReadWriteFolderIsWrong();
rtl::String _QXValue();
rtl::String _QXViewTextKeyWordsColour();
rtl::String _QXViewTextsColour();
rtl::String _QXViewer();
rtl::String _QXWeekly();
rtl::String _QXWeeks();
rtl::String _QXWhatsThis();
rtl::String _QXWholeConcLine();
rtl::String _QXWholeFolder();
rtl::String _QXWontFitColour();
rtl::String _QXWordListIndex();
rtl::String _QXWordNumber();
rtl::String _QXWordcloud_boxcolour();
rtl::String _QXWordcloud_wordcolour();
rtl::String _QXWordlists();
rtl::String _QXXAboveY();
rtl::String _QXXBelowY();
rtl::String _QXXColumn();
rtl::String _QXXColumnText();
rtl::String _QXXColumnValue();
rtl::String _QXXComesAfterY();
rtl::String _QXXComesBeforeY();
rtl::String _QXXEndMarkedBy();
rtl::String _QXXFiles();
rtl::String _QXXFoundAnywhereIn();
rtl::String _QXXImages();
rtl::String _QXXLength();
rtl::String _QXXList();
rtl::String _QXXMLData();
rtl::String _QXXMLRow();
rtl::String _QXXNCopies();
rtl::String _QXXStartMarkedBy();
rtl::String _QXXTimeLineList();
rtl::String _QXXToolMainControllerSettings();
rtl::String _QXXToolsOpen();
rtl::String _QXXeach();
rtl::String _QXXsColumnNsValue();
rtl::String _QXXsColumnsValue();
rtl::String _QXYears();
rtl::String _QXYes();
rtl::String _QXYoureChoosingForXTool();
rtl::String _QXZScore();
rtl::String _QXZap();
rtl::String _QXZapX();
rtl::String _QX_TMSStyleBlue();
rtl::String _QX_TMSStyleBlueAndGrey();
rtl::String _QX_TMSStyleBlueAndYellow();
rtl::String _QX_TMSStyleDarkGreyAndYellow();
rtl::String _QX_TMSStyleGrey();
rtl::String _QX_TMSStyleGreyAndGreen();
rtl::String _QX_TMSStyleLightBlue();
rtl::String _QX_TMSStyleLightGreyAndYellow();
rtl::String _QX_TMSStyleMidGreyAndYellow();
rtl::String _QX_TMSStyleOlive();
rtl::String _QX_TMSStylePink();
rtl::String _QX_TMSStyleSilverAndYellow();
rtl::String _QX_TMSStyleVeryLightBlue();
rtl::String _QXdo();
rtl::String _QXwordcloud_windowcolour();

} // namespace GeneralRuntime1Const
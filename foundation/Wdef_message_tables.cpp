/*
 * Defines the message-key tables, each indexed by an option's ordinal. Each table is constinit, so
 * it is filled during constant initialisation, before any dynamic initialiser that might read it
 * runs. Keys come from the two message-constant namespaces, mixed within a table where needed. An
 * entry out of place shifts the text of every later option, so each table must follow its enum's
 * order.
 */
#include "foundation/Wdef_message_tables.h"

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"

namespace Wdef {

namespace K1 = GeneralRuntime1Const;
namespace K2 = GeneralRuntime2Const;

// clang-format off
constinit const std::array<TMessageKey, 7> CollocateStopAtFormats{
    K2::_QXNoLimits, K2::_QXStopAtXBreak, K2::_QXStopAtXBreak, K2::_QXStopAtXBreak,
    K2::_QXStopAtXBreak, K2::_QXStopAtXBreak, K2::_QXStopAtEndOfText};

// Same order as LemmaMatchStopRelNames_of_processes (lemma, match, stop, relation), so one option
// index picks both the file text and the process name.
constinit const std::array<TMessageKey, 4> LemmaMatchStopRelFiles{
    K2::_QXLemmaFileS, K2::_QXMatchListFileS, K2::_QXStopListFileS, K2::_QXRelationListFileS};

constinit const std::array<TMessageKey, 4> LemmaMatchStopRelNames_of_processes{
    K2::_QXLemmas, K2::_QXMatchList, K2::_QXStopList, K2::_QXRelationList};

// Sized by kTextStatsCount; the word key alone comes from GeneralRuntime2Const.
constinit const std::array<TMessageKey, wdef_mini::kTextStatsCount> TextStatsStrings{
    K2::_QXWord, K1::_QXSentence, K1::_QXParagraph, K1::_QXHeading, K1::_QXSection};

// Index 11 is the spare entry, matching the tests' assertion that tlpb_spare is 11.
constinit const std::array<TMessageKey, 12> TimeLinePlotbaseStr{
    K1::_QXUnknown, K1::_QXMillennia, K1::_QXCenturies, K1::_QXDecades, K1::_QXYears,
    K1::_QXMonths, K1::_QXWeeks, K1::_QXDays, K1::_QXHours, K1::_QXData, K1::_QXCustom,
    K1::_QXSpare};

constinit const std::array<TMessageKey, 4> PlotSortSystemStr{
    K2::_QXSegmentScore, K1::_QXBurstiness, K2::_QXFirstPosition, K2::_QXLastPosition};

constinit const std::array<TMessageKey, 6> TimeLineSortSystemStr{
    K2::_QXPeriodScore, K2::_QXPeriodPer1000, K2::_QXPeakiness, K2::_QXFirstPeak,
    K2::_QXLastPeak, K2::_QXNumberOfPeaks};

// 31 keys for ordinals 0 to cs_byte_position: L5 to L1 at 0 to 4, Centre at 5, R1 to R5 at 6 to
// 10, the context word at 11 and the byte position last.
constinit const std::array<TMessageKey, cs_byte_position + 1> sort_str_arr{
    K1::_QXL5, K1::_QXL4, K1::_QXL3, K1::_QXL2, K1::_QXL1,
    K1::_QXCentre,
    K1::_QXR1, K1::_QXR2, K1::_QXR3, K1::_QXR4, K1::_QXR5,
    K1::_QXContextWord, K1::_QXSetOrder, K1::_QXFilename, K1::_QXDate, K1::_QXTagOrder,
    K1::_QXTagDistance, K1::_QXFilePercent, K1::_QXWordNumber, K1::_QXSentenceNumber,
    K1::_QXSentencePosition, K1::_QXParagraphNumber, K1::_QXParagraphPosition,
    K1::_QXHeadingNumber, K1::_QXHeadingPosition, K1::_QXSectionNumber,
    K1::_QXSectionPosition, K1::_QXContextualFrequency, K1::_QXHighlightedCollocate,
    K1::_QXWholeConcLine, K1::_QXBytePosition};
// clang-format on

} // namespace Wdef

// Tables of message keys indexed by option values: the text is fetched from the message
// table when it is used, so a host's translation applies.
#pragma once

#include <array>

#include "foundation/Wdef_descriptives_names.h"
#include "foundation/Wdef_grid_enums.h"
#include "foundation/basic_types.h"
#include "foundation/wdef_mini.h"

namespace Wdef {

// By wdef_mini::Tcollocates_stop_at: "no limits", five times "stop at %s break" (filled with
// the kind of break), "stop at end of text".
extern const std::array<TMessageKey, 7> CollocateStopAtFormats;
// By wdef_mini::TLemmaMatchStopRelOptions: "lemma file %s" ... "relation list file %s".
extern const std::array<TMessageKey, 4> LemmaMatchStopRelFiles;
// By wdef_mini::TLemmaMatchStopRelOptions: "lemmas", "match list", "stop list",
// "relation list".
extern const std::array<TMessageKey, 4> LemmaMatchStopRelNames_of_processes;
// By wdef_mini::Ttext_stats: word, sentence, paragraph, heading, section.
extern const std::array<TMessageKey, wdef_mini::kTextStatsCount> TextStatsStrings;
// By basic_types::TTimeLineDisplayBasis.
extern const std::array<TMessageKey, 12> TimeLinePlotbaseStr;
// By TPLotSort.
extern const std::array<TMessageKey, 4> PlotSortSystemStr;
// By TTimelineSort.
extern const std::array<TMessageKey, 6> TimeLineSortSystemStr;
// By TConcordance_sort_system: "L5" ... "L1", "Centre", "R1" ... "R5", then the other sorts.
extern const std::array<TMessageKey, cs_byte_position + 1> sort_str_arr;

} // namespace Wdef

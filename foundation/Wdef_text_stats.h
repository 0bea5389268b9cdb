// The statistics of the text being read: words, sentences, paragraphs, headings, sections.
#pragma once

#include "foundation/Wdef_file_records.h"
#include "foundation/wdef_mini.h"

namespace Wdef {

static_assert(sizeof(TText_stats_rec) == TText_stats_rec::kStoredSize);

// Counts by wdef_mini::Ttext_stats: how many were counted, the current one from the start of
// the text, and the total in the text.
struct TSearchStatsRec {
    wdef_mini::TTextStatsIntegerArray number{};
    wdef_mini::TTextStatsIntegerArray position{};
    wdef_mini::TTextStatsIntegerArray out_of{};
};

// The statistics of the current text; the hosts fill and read them.
extern TSearchStatsRec Global_OneFilesStats;
// The reader is inside a heading of the current text.
extern bool Global_in_heading;

// Zeroes all 15 integers of Global_OneFilesStats and clears Global_in_heading.
void ClearGlobalOneTextStats();
// Adds each integer of rec to the same integer of Global_OneFilesStats, so that the
// statistics of the chunks of one text accumulate.
void CopyAChunkTextStats(const TSearchStatsRec& rec);

} // namespace Wdef

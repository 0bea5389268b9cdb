/*
 * Keeps the statistics of the current text in globals: ClearGlobalOneTextStats resets them before
 * a text, and CopyAChunkTextStats adds each chunk's counts in.
 */
#include "foundation/Wdef_text_stats.h"

namespace Wdef {

TSearchStatsRec Global_OneFilesStats;
bool Global_in_heading = false;

void ClearGlobalOneTextStats() {
    Global_OneFilesStats = TSearchStatsRec{};
    Global_in_heading = false;
}

namespace {

// Sums wrap as the platform's 32-bit integers do, without undefined overflow.
void AddTo(int32_t& total, int32_t value) {
    // The sum is made in unsigned arithmetic, where wrapping is defined: INT32_MAX + 1 gives
    // INT32_MIN.
    total = static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(value));
}

} // namespace

void CopyAChunkTextStats(const TSearchStatsRec& rec) {
    for (int k = 0; k < wdef_mini::kTextStatsCount; ++k) {
        AddTo(Global_OneFilesStats.number[k], rec.number[k]);
        AddTo(Global_OneFilesStats.position[k], rec.position[k]);
        AddTo(Global_OneFilesStats.out_of[k], rec.out_of[k]);
    }
}

} // namespace Wdef

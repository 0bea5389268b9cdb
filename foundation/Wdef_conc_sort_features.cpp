/*
 * Packs the three per-level Boolean arrays of a concordance sort into nine bytes, one per level,
 * feature after feature, and reads them back the same way.
 */
#include "foundation/Wdef_conc_sort_features.h"

#include "rtl/bytes.h"

namespace Wdef {

void StoreRecord(uint8_t* p, const T3ConcSortFeatures& r) {
    // The offsets 3 and 6 fit three levels; a larger kSortLevelCount would overlap the next
    // feature.
    for (int i = 0; i < basic_types::kSortLevelCount; ++i) {
        rtl::PutBool(p + i, r.case_sensitive[i]);
        rtl::PutBool(p + 3 + i, r.spare_enabled[i]);
        rtl::PutBool(p + 6 + i, r.ascending[i]);
    }
}

void LoadRecord(const uint8_t* p, T3ConcSortFeatures& r) {
    for (int i = 0; i < basic_types::kSortLevelCount; ++i) {
        r.case_sensitive[i] = rtl::GetBool(p + i);
        r.spare_enabled[i] = rtl::GetBool(p + 3 + i);
        r.ascending[i] = rtl::GetBool(p + 6 + i);
    }
}

} // namespace Wdef

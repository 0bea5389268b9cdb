// The stretch both concordance settings layouts share (at 1296 in the older one, at 1704 in
// the current one): 67 bytes from the collocation horizons to merge_sws_for_collocs. For the
// stored records' own sources only; the four fields that were renamed between the layouts are
// passed on their own. Offsets from p: 0 colloc_horizons, 4 context_horizons,
// 8 cluster_settings, 18 spare_text_format, 19 the fourteen Booleans, 33 collocates_stop_at,
// 34 min_coll_len, 35 the search-word flag, 36 characters_to_save_on_disk, 38 min_coll_freq,
// 40 conc_display_options, 41 TrebleConcsort, 44 sort_features, 53 context_stop_at,
// 54 and 56 the cluster sizes, 58 the relationship measure, 59 saved_concrec_version_number,
// 60 tags_to_show_in_context, 61 min_colloc_texts, 62 hideOptions, 63 ignore_conc_text_stats,
// 64 show_full_filename_path, 65 skip_punctuation, 66 merge_sws_for_collocs.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Wdef_settings_records.h"
#include "foundation/Wdef_stored.h"
#include "rtl/bytes.h"

namespace Wdef::conc_shared {

template <class Rec, size_t N>
void Store(uint8_t* p, const Rec& r, const std::array<const bool*, N>& booleans, bool swFlag,
           int16_t clusterFrom, int16_t clusterTo, TRelationshipStats measure) {
    StoreRecord(p + 0, r.colloc_horizons);
    StoreRecord(p + 4, r.context_horizons);
    StoreRecord(p + 8, r.cluster_settings);
    rtl::PutUInt8(p + 18, r.spare_text_format);
    for (size_t i = 0; i < N; ++i) {
        rtl::PutBool(p + 19 + i, *booleans[i]);
    }
    rtl::PutUInt8(p + 33, r.collocates_stop_at);
    rtl::PutUInt8(p + 34, r.min_coll_len);
    rtl::PutBool(p + 35, swFlag);
    rtl::PutUInt16(p + 36, r.characters_to_save_on_disk);
    rtl::PutUInt16(p + 38, r.min_coll_freq);
    StoreSet(p + 40, r.conc_display_options);
    for (int k = 0; k < basic_types::kSortLevelCount; ++k) {
        rtl::PutUInt8(p + 41 + k, r.TrebleConcsort[k]);
    }
    StoreRecord(p + 44, r.sort_features);
    rtl::PutUInt8(p + 53, r.context_stop_at);
    rtl::PutInt16(p + 54, clusterFrom);
    rtl::PutInt16(p + 56, clusterTo);
    rtl::PutUInt8(p + 58, measure);
    rtl::PutUInt8(p + 59, r.saved_concrec_version_number);
    rtl::PutUInt8(p + 60, r.tags_to_show_in_context);
    rtl::PutUInt8(p + 61, r.min_colloc_texts);
    StoreSet(p + 62, r.hideOptions);
    rtl::PutBool(p + 63, r.ignore_conc_text_stats);
    rtl::PutBool(p + 64, r.show_full_filename_path);
    rtl::PutBool(p + 65, r.skip_punctuation);
    rtl::PutBool(p + 66, r.merge_sws_for_collocs);
}

template <class Rec, size_t N>
void Load(const uint8_t* p, Rec& r, const std::array<bool*, N>& booleans, bool& swFlag,
          int16_t& clusterFrom, int16_t& clusterTo, TRelationshipStats& measure) {
    LoadRecord(p + 0, r.colloc_horizons);
    LoadRecord(p + 4, r.context_horizons);
    LoadRecord(p + 8, r.cluster_settings);
    r.spare_text_format = LoadEnum<Ttag_on_off>(p + 18);
    for (size_t i = 0; i < N; ++i) {
        *booleans[i] = rtl::GetBool(p + 19 + i);
    }
    r.collocates_stop_at = LoadEnum<wdef_mini::Tcollocates_stop_at>(p + 33);
    r.min_coll_len = rtl::GetUInt8(p + 34);
    swFlag = rtl::GetBool(p + 35);
    r.characters_to_save_on_disk = rtl::GetUInt16(p + 36);
    r.min_coll_freq = rtl::GetUInt16(p + 38);
    r.conc_display_options = LoadSet<TConc_display_options>(p + 40);
    for (int k = 0; k < basic_types::kSortLevelCount; ++k) {
        r.TrebleConcsort[k] = LoadEnum<TConcordance_sort_system>(p + 41 + k);
    }
    LoadRecord(p + 44, r.sort_features);
    r.context_stop_at = LoadEnum<wdef_mini::Tcollocates_stop_at>(p + 53);
    clusterFrom = rtl::GetInt16(p + 54);
    clusterTo = rtl::GetInt16(p + 56);
    measure = LoadEnum<TRelationshipStats>(p + 58);
    r.saved_concrec_version_number = rtl::GetUInt8(p + 59);
    r.tags_to_show_in_context = rtl::GetUInt8(p + 60);
    r.min_colloc_texts = rtl::GetUInt8(p + 61);
    r.hideOptions = LoadSet<THideOptions>(p + 62);
    r.ignore_conc_text_stats = rtl::GetBool(p + 63);
    r.show_full_filename_path = rtl::GetBool(p + 64);
    r.skip_punctuation = rtl::GetBool(p + 65);
    r.merge_sws_for_collocs = rtl::GetBool(p + 66);
}

} // namespace Wdef::conc_shared

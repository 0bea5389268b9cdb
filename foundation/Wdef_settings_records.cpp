/*
 * Writes each settings record into its raw stored block and reads it back, with one Store/Load
 * pair per record at fixed byte offsets. The pairs use rtl's byte helpers and shared helpers such
 * as StoreUnits, StoreSet, StoreSingles and LoadEnum. Larger records place the smaller ones at set
 * offsets, so a change to any nested size shifts everything after it. Padding and in-memory
 * pointer slots are written as 0 and skipped on load. The concordance settings clear their whole
 * block first and hand their middle part to conc_shared.
 */
#include "foundation/Wdef_settings_records.h"

#include <cstring>

#include "foundation/Wdef_conc_settings_shared.h"
#include "foundation/Wdef_stored.h"
#include "rtl/bytes.h"

namespace Wdef {

namespace {

using rtl::GetBool;
using rtl::GetBytes;
using rtl::GetFloat;
using rtl::GetInt16;
using rtl::GetInt32;
using rtl::GetUInt16;
using rtl::GetUInt32;
using rtl::GetUInt8;
using rtl::PutBool;
using rtl::PutBytes;
using rtl::PutFloat;
using rtl::PutInt16;
using rtl::PutInt32;
using rtl::PutUInt16;
using rtl::PutUInt32;
using rtl::PutUInt8;

} // namespace

void StoreRecord(uint8_t* p, const Tdouble_smallint& r) {
    PutInt16(p + 0, r.to_left);
    PutInt16(p + 2, r.to_right);
}

void LoadRecord(const uint8_t* p, Tdouble_smallint& r) {
    r.to_left = GetInt16(p + 0);
    r.to_right = GetInt16(p + 2);
}

void StoreRecord(uint8_t* p, const TConcordCluster_rec& r) {
    PutInt16(p + 0, r.spare_min_texts);
    PutInt16(p + 2, r.to_left);
    PutInt16(p + 4, r.to_right);
    PutInt16(p + 6, r.min_freq);
    PutBool(p + 8, r.spare_case_sensitive);
    // The tenth byte is padding, written as 0 so the whole 10-byte block is set; LoadRecord skips
    // it.
    PutUInt8(p + 9, 0);
}

void LoadRecord(const uint8_t* p, TConcordCluster_rec& r) {
    r.spare_min_texts = GetInt16(p + 0);
    r.to_left = GetInt16(p + 2);
    r.to_right = GetInt16(p + 4);
    r.min_freq = GetInt16(p + 6);
    r.spare_case_sensitive = GetBool(p + 8);
}

void StoreRecord(uint8_t* p, const TConcordTagHandlingRec& r) {
    PutUInt8(p + 0, r.treatment);
    PutBool(p + 1, r.allow_hits_in_tagged_text);
    // The two spare arrays are copied whole, 2 bytes at 2 to 3 and 16 bytes at 4 to 19, filling
    // the 20-byte block.
    PutBytes(p + 2, r.spare);
    PutBytes(p + 4, r.spare_int);
}

void LoadRecord(const uint8_t* p, TConcordTagHandlingRec& r) {
    r.treatment = LoadEnum<TConcordTagTreatment>(p + 0);
    r.allow_hits_in_tagged_text = GetBool(p + 1);
    GetBytes(p + 2, r.spare);
    GetBytes(p + 4, r.spare_int);
}

void StoreRecord(uint8_t* p, const TText_segment_rec& r) {
    // A marker is 100 UTF-16 units, or 200 bytes, so the flags start at 200.
    StoreUnits(p + 0, r.marker);
    PutBool(p + 200, r.spare);
    PutBool(p + 201, r.auto_process);
    PutBool(p + 202, r.has_wildcards);
    // Byte 203 pads the block to 204 bytes and is not read back.
    PutUInt8(p + 203, 0);
}

void LoadRecord(const uint8_t* p, TText_segment_rec& r) {
    LoadUnits(p + 0, r.marker);
    r.spare = GetBool(p + 200);
    r.auto_process = GetBool(p + 201);
    r.has_wildcards = GetBool(p + 202);
}

void StoreRecord(uint8_t* p, const Tstandard_text_markers& r) {
    // The eight markers take 8 × 204 = 1632 bytes.
    StoreRecords(p, r.items);
}

void LoadRecord(const uint8_t* p, Tstandard_text_markers& r) {
    LoadRecords(p, r.items);
}

void StoreRecord(uint8_t* p, const TTextsett_rec32& r) {
    // language_info fills 0 to 1039, ahead of the run of single bytes at 1040.
    StoreRecord(p + 0, r.language_info);
    PutUInt8(p + 1040, r.Wordlist_tag_treatment);
    PutBool(p + 1041, r.Language_Requires_Unicode);
    PutBool(p + 1042, r.RequirePrecomposedCharacters);
    PutBool(p + 1043, r.handle_International_System_of_Units_numbers);
    PutBool(p + 1044, r.spare5);
    PutBool(p + 1045, r.using_SGML);
    PutBool(p + 1046, r.clear_default_markup);
    PutBool(p + 1047, r.numbers_included);
    StoreRecord(p + 1048, r.ignore_tags);
    // standard_markers starts at 1072 and ends at 1072 + 1632 = 2704, where max_texts starts.
    StoreRecord(p + 1072, r.standard_markers);
    PutInt32(p + 2704, r.max_texts);
    // tag_visibility is written as a 32-bit value over 2708 to 2711, covering the enum byte and
    // its three spare bytes; LoadRecord reads it back through LoadEnum.
    PutUInt32(p + 2708, r.tag_visibility);
    StoreRecord(p + 2712, r.Concord_tag_Handling);
    PutBytes(p + 2732, r.switches);
    // The 292-byte spare run at 2736 ends the block at 3028.
    PutBytes(p + 2736, r.spare);
}

void LoadRecord(const uint8_t* p, TTextsett_rec32& r) {
    LoadRecord(p + 0, r.language_info);
    r.Wordlist_tag_treatment = LoadEnum<TWordListTagTreatment>(p + 1040);
    r.Language_Requires_Unicode = GetBool(p + 1041);
    r.RequirePrecomposedCharacters = GetBool(p + 1042);
    r.handle_International_System_of_Units_numbers = GetBool(p + 1043);
    r.spare5 = GetBool(p + 1044);
    r.using_SGML = GetBool(p + 1045);
    r.clear_default_markup = GetBool(p + 1046);
    r.numbers_included = GetBool(p + 1047);
    LoadRecord(p + 1048, r.ignore_tags);
    LoadRecord(p + 1072, r.standard_markers);
    r.max_texts = GetInt32(p + 2704);
    r.tag_visibility = LoadEnum<TWordListTagVisibility>(p + 2708);
    LoadRecord(p + 2712, r.Concord_tag_Handling);
    GetBytes(p + 2732, r.switches);
    GetBytes(p + 2736, r.spare);
}

namespace {

// The fourteen Booleans at 1723 and the eight at 1776, in stored order.
template <class Rec> auto FirstBooleans(Rec& r) {
    // Rec is deduced as const in StoreRecord and as non-const in LoadRecord. One list therefore
    // gives read-only pointers for writing and writable ones for reading, and the stored order
    // lives in one place. The array's order is the byte order.
    return std::array{&r.spare_plot_computed,
                      &r.spare_Clusters_computed,
                      &r.spare_Patterns_computed,
                      &r.spare_collocates_computed,
                      &r.spare_trim_textfile_output,
                      &r.show_tag_descriptions,
                      &r.spare_Association_computed,
                      &r.spare_show_percents_not_raw_numbers,
                      &r.collocates_use_stoplist,
                      &r.file_based,
                      &r.blanking,
                      &r.with_collocates,
                      &r.with_exclusion,
                      &r.with_context};
}
template <class Rec> auto LaterBooleans(Rec& r) {
    // The order here is the stored order: the first pointer goes to 1776 and the last to 1783.
    return std::array{&r.auto_lemmatise_collocs,    &r.there_are_lemmatised_collocs,
                      &r.collocates_case_sensitive, &r.spare_timeline_computed,
                      &r.show_colloc_0Freq,         &r.concordancing_tags,
                      &r.plotFilesBeforeSWs,        &r.known_whether_SWs_contain_tags};
}

} // namespace

void StoreRecord(uint8_t* p, const TConcSettingsRec32& r) {
    // Zeroing first sets the bytes that no field writes, such as 1771 between
    // merge_sws_for_collocs and max_tag_gap, so a stored block carries no leftover memory.
    std::memset(p, 0, TConcSettingsRec32::kStoredSize);
    // Each Tsearch_word32 is 81 units, or 162 bytes, so the four words sit back to back at 0, 162,
    // 324 and 486.
    StoreUnits(p + 0, r.concordance_word);
    StoreUnits(p + 162, r.exclusion_word);
    StoreUnits(p + 324, r.spare_tag_context_word);
    StoreUnits(p + 486, r.concordance_context_word);
    PutInt32(p + 648, r.entries_wanted_per_sw);
    PutInt32(p + 652, r.entries);
    PutInt32(p + 656, r.original_entries);
    PutInt32(p + 660, r.run_words_processed);
    PutInt16(p + 664, r.tag_string_only_on_number);
    PutInt16(p + 666, r.tag_string_only_off_number);
    PutInt32(p + 668, r.context_exact_gap_required);
    PutBytes(p + 672, r.spare_language_details);
    // The layout from 1704 up to max_tag_gap at 1772 is handed to conc_shared::Store, with the
    // fourteen Booleans in FirstBooleans order and the other fields named in the call.
    conc_shared::Store(p + 1704, r, FirstBooleans(r), r.SW_padded, r.cluster_n_min, r.cluster_n_max,
                       r.spare_RelationshipsProc);
    PutInt32(p + 1772, r.max_tag_gap);
    int i = 0;
    // i runs from 0 to 7, so the eight Booleans fill 1776 to 1783 and avoid_hits_within_X_words
    // follows at 1784.
    for (const bool* b : LaterBooleans(r)) {
        PutBool(p + 1776 + i++, *b);
    }
    PutInt32(p + 1784, r.avoid_hits_within_X_words);
    PutInt32(p + 1788, r.column_for_relationships_computation);
    StoreSet(p + 1792, r.conc_colouring_options);
    // The colouring set's slot runs from 1792 to 1795; spare then fills 1796 to 2579, the 784
    // bytes that are left.
    PutBytes(p + 1796, r.spare);
}

void LoadRecord(const uint8_t* p, TConcSettingsRec32& r) {
    LoadUnits(p + 0, r.concordance_word);
    LoadUnits(p + 162, r.exclusion_word);
    LoadUnits(p + 324, r.spare_tag_context_word);
    LoadUnits(p + 486, r.concordance_context_word);
    r.entries_wanted_per_sw = GetInt32(p + 648);
    r.entries = GetInt32(p + 652);
    r.original_entries = GetInt32(p + 656);
    r.run_words_processed = GetInt32(p + 660);
    r.tag_string_only_on_number = GetInt16(p + 664);
    r.tag_string_only_off_number = GetInt16(p + 666);
    r.context_exact_gap_required = GetInt32(p + 668);
    GetBytes(p + 672, r.spare_language_details);
    // conc_shared::Load gets the same arguments as Store in the same order, so both sides agree on
    // the block at 1704.
    conc_shared::Load(p + 1704, r, FirstBooleans(r), r.SW_padded, r.cluster_n_min, r.cluster_n_max,
                      r.spare_RelationshipsProc);
    r.max_tag_gap = GetInt32(p + 1772);
    int i = 0;
    for (bool* b : LaterBooleans(r)) {
        *b = GetBool(p + 1776 + i++);
    }
    r.avoid_hits_within_X_words = GetInt32(p + 1784);
    r.column_for_relationships_computation = GetInt32(p + 1788);
    r.conc_colouring_options = LoadSet<TConcColouringOptions>(p + 1792);
    GetBytes(p + 1796, r.spare);
}

void StoreRecord(uint8_t* p, const TRelation_settings32& r) {
    PutUInt8(p + 0, r.spare_stop);
    PutUInt8(p + 1, r.stop_at);
    PutBool(p + 2, r.omit_left_right_matches);
    PutBool(p + 3, r.omit_numbers);
    PutBool(p + 4, r.show_pairs_twice);
    PutBool(p + 5, r.recompute_total_tokens);
    PutBool(p + 6, r.two_way);
    PutUInt8(p + 7, r.MIStopListOption);
    PutBool(p + 8, r.use_OR_for_minima);
    // spareB fills 9 to 15, so MI_span starts at 16.
    PutBytes(p + 9, r.spareB);
    PutInt32(p + 16, r.MI_span);
    PutInt32(p + 20, r.MI_min_joint_freq);
    PutFloat(p + 24, r.spare_MI_max_percent);
    // minima take 28 to 71, 44 bytes, before spare_minima at 72.
    StoreSingles(p + 28, r.minima);
    PutBytes(p + 72, r.spare_minima);
    PutInt32(p + 96, r.MI_min_texts);
    PutInt32(p + 100, r.MI_Min_freq2);
    // The 76-byte spare at 104 ends the block at 180.
    PutBytes(p + 104, r.spare);
}

void LoadRecord(const uint8_t* p, TRelation_settings32& r) {
    r.spare_stop = LoadEnum<wdef_mini::Tcollocates_stop_at>(p + 0);
    r.stop_at = LoadEnum<wdef_mini::Tcollocates_stop_at>(p + 1);
    r.omit_left_right_matches = GetBool(p + 2);
    r.omit_numbers = GetBool(p + 3);
    r.show_pairs_twice = GetBool(p + 4);
    r.recompute_total_tokens = GetBool(p + 5);
    r.two_way = GetBool(p + 6);
    r.MIStopListOption = LoadEnum<TMIStopListOptions>(p + 7);
    r.use_OR_for_minima = GetBool(p + 8);
    GetBytes(p + 9, r.spareB);
    r.MI_span = GetInt32(p + 16);
    r.MI_min_joint_freq = GetInt32(p + 20);
    r.spare_MI_max_percent = GetFloat(p + 24);
    LoadSingles(p + 28, r.minima);
    GetBytes(p + 72, r.spare_minima);
    r.MI_min_texts = GetInt32(p + 96);
    r.MI_Min_freq2 = GetInt32(p + 100);
    GetBytes(p + 104, r.spare);
}

void StoreRecord(uint8_t* p, const TMutualInfo_recFeb2016& r) {
    PutInt32(p + 0, r.n_files);
    PutInt32(p + 4, r.f1);
    PutInt32(p + 8, r.f2);
    PutInt32(p + 12, r.joint);
    PutInt32(p + 16, r.commonest_gap_size);
    // scores take 20 to 63, the same 44 bytes that minima takes above.
    StoreSingles(p + 20, r.scores);
    PutBool(p + 64, r.is_current_grid_row);
    PutBytes(p + 65, r.spareB);
    PutBytes(p + 68, r.spare);
    PutUInt32(p + 84, r.w1);
    PutUInt32(p + 88, r.w2);
    // Slots 92 and 96 belong to p1 and p2 and always hold 0, so no address reaches the stored
    // block.
    PutUInt32(p + 92, 0);
    PutUInt32(p + 96, 0);
}

void LoadRecord(const uint8_t* p, TMutualInfo_recFeb2016& r) {
    r.n_files = GetInt32(p + 0);
    r.f1 = GetInt32(p + 4);
    r.f2 = GetInt32(p + 8);
    r.joint = GetInt32(p + 12);
    r.commonest_gap_size = GetInt32(p + 16);
    LoadSingles(p + 20, r.scores);
    r.is_current_grid_row = GetBool(p + 64);
    GetBytes(p + 65, r.spareB);
    GetBytes(p + 68, r.spare);
    // Slots 92 to 99 are not read; p1 and p2 are set to null instead.
    r.w1 = GetUInt32(p + 84);
    r.w2 = GetUInt32(p + 88);
    r.p1 = nullptr;
    r.p2 = nullptr;
}

void StoreRecord(uint8_t* p, const TLinksMaxMinRec& r) {
    // Six 32-bit limits fill 0 to 23 in order, with nothing between them.
    PutInt32(p + 0, r.min_cluster_freq);
    PutInt32(p + 4, r.min_linked_KW_types);
    PutInt32(p + 8, r.max_links);
    PutInt32(p + 12, r.min_strength);
    PutInt32(p + 16, r.min_span);
    PutInt32(p + 20, r.max_span);
}

void LoadRecord(const uint8_t* p, TLinksMaxMinRec& r) {
    r.min_cluster_freq = GetInt32(p + 0);
    r.min_linked_KW_types = GetInt32(p + 4);
    r.max_links = GetInt32(p + 8);
    r.min_strength = GetInt32(p + 12);
    r.min_span = GetInt32(p + 16);
    r.max_span = GetInt32(p + 20);
}

} // namespace Wdef

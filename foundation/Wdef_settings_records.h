// The tools' settings records as they store them raw in their list and settings files: text
// settings, concordance settings, word-relationship settings and one word pair's relationship
// data, with the small records they are built of. Every offset is part of a file format.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Wdef_conc_sort_features.h"
#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_language_records.h"
#include "foundation/Wdef_option_types.h"
#include "foundation/Wdef_text_records.h"
#include "foundation/wdef_mini.h"

namespace Wdef {

// A search word as the settings store it: up to 80 UTF-16 units and a zero unit.
using Tsearch_word32 = std::array<char16_t, 81>;

// Stored as 4 bytes: 0 to_left, 2 to_right.
void StoreRecord(uint8_t* p, const Tdouble_smallint& r);
void LoadRecord(const uint8_t* p, Tdouble_smallint& r);

// A concordance's cluster settings. Stored as 10 bytes: 0 spare_min_texts, 2 to_left,
// 4 to_right, 6 min_freq, 8 spare_case_sensitive, 9 a spare byte.
struct TConcordCluster_rec {
    static constexpr int32_t kStoredSize = 10;
    int16_t spare_min_texts = 0;
    int16_t to_left = 0;
    int16_t to_right = 0;
    int16_t min_freq = 0;
    bool spare_case_sensitive = false;
};
void StoreRecord(uint8_t* p, const TConcordCluster_rec& r);
void LoadRecord(const uint8_t* p, TConcordCluster_rec& r);

// How a concordance handles tags. Stored as 20 bytes: 0 treatment,
// 1 allow_hits_in_tagged_text, 2 spare (2 bytes), 4 spare_int (16 bytes).
struct TConcordTagHandlingRec {
    static constexpr int32_t kStoredSize = 20;
    TConcordTagTreatment treatment = ctt_get_no_tags;
    bool allow_hits_in_tagged_text = false;
    std::array<uint8_t, 2> spare{};
    std::array<uint8_t, 16> spare_int{};
};
void StoreRecord(uint8_t* p, const TConcordTagHandlingRec& r);
void LoadRecord(const uint8_t* p, TConcordTagHandlingRec& r);

// One text marker (a section tag such as a heading start). Stored as 204 bytes: 0 marker
// (100 UTF-16 units), 200 spare, 201 auto_process, 202 has_wildcards, 203 a spare byte.
struct TText_segment_rec {
    static constexpr int32_t kStoredSize = 204;
    std::array<char16_t, 100> marker{};
    bool spare = false;
    bool auto_process = false;
    bool has_wildcards = false;
};
void StoreRecord(uint8_t* p, const TText_segment_rec& r);
void LoadRecord(const uint8_t* p, TText_segment_rec& r);

// The eight standard text markers, indexed 14 to 21 (1632 bytes stored).
struct Tstandard_text_markers {
    static constexpr int32_t kStoredSize = 8 * TText_segment_rec::kStoredSize;
    static constexpr int kFirst = 14;
    static constexpr int kLast = 21;
    std::array<TText_segment_rec, 8> items{};
    TText_segment_rec& operator[](int i) { return items[static_cast<size_t>(i - kFirst)]; }
    const TText_segment_rec& operator[](int i) const {
        return items[static_cast<size_t>(i - kFirst)];
    }
};
void StoreRecord(uint8_t* p, const Tstandard_text_markers& r);
void LoadRecord(const uint8_t* p, Tstandard_text_markers& r);

// A tool's text settings. Stored as 3028 bytes: 0 language_info, 1040 Wordlist_tag_treatment,
// 1041 Language_Requires_Unicode, 1042 RequirePrecomposedCharacters,
// 1043 handle_International_System_of_Units_numbers, 1044 spare5, 1045 using_SGML,
// 1046 clear_default_markup, 1047 numbers_included, 1048 ignore_tags, 1072 standard_markers,
// 2704 max_texts, 2708 tag_visibility (then 3 spare bytes), 2712 Concord_tag_Handling,
// 2732 switches (4 bytes), 2736 spare (292 bytes).
struct TTextsett_rec32 {
    static constexpr int32_t kStoredSize = 3028;
    Tfixed_lang_details32 language_info;
    TWordListTagTreatment Wordlist_tag_treatment = wltt_exclude_tags;
    bool Language_Requires_Unicode = false;
    bool RequirePrecomposedCharacters = false;
    bool handle_International_System_of_Units_numbers = false;
    bool spare5 = false;
    bool using_SGML = false;
    bool clear_default_markup = false;
    bool numbers_included = false;
    TIgnore_tag ignore_tags;
    Tstandard_text_markers standard_markers;
    int32_t max_texts = 0;
    TWordListTagVisibility tag_visibility = wltd_no_tags;
    TConcordTagHandlingRec Concord_tag_Handling;
    std::array<uint8_t, 4> switches{};
    std::array<uint8_t, 292> spare{};
};
void StoreRecord(uint8_t* p, const TTextsett_rec32& r);
void LoadRecord(const uint8_t* p, TTextsett_rec32& r);

// The concordancer's settings. Stored as 2580 bytes at the offsets given in StoreRecord.
struct TConcSettingsRec32 {
    static constexpr int32_t kStoredSize = 2580;
    Tsearch_word32 concordance_word{};
    Tsearch_word32 exclusion_word{};
    Tsearch_word32 spare_tag_context_word{};
    Tsearch_word32 concordance_context_word{};
    int32_t entries_wanted_per_sw = 0;
    int32_t entries = 0;
    int32_t original_entries = 0;
    int32_t run_words_processed = 0;
    int16_t tag_string_only_on_number = 0;
    int16_t tag_string_only_off_number = 0;
    int32_t context_exact_gap_required = 0;
    std::array<uint8_t, 1032> spare_language_details{};
    Tdouble_smallint colloc_horizons;
    Tdouble_smallint context_horizons;
    TConcordCluster_rec cluster_settings;
    Ttag_on_off spare_text_format = tag_on;
    bool spare_plot_computed = false;
    bool spare_Clusters_computed = false;
    bool spare_Patterns_computed = false;
    bool spare_collocates_computed = false;
    bool spare_trim_textfile_output = false;
    bool show_tag_descriptions = false;
    bool spare_Association_computed = false;
    bool spare_show_percents_not_raw_numbers = false;
    bool collocates_use_stoplist = false;
    bool file_based = false;
    bool blanking = false;
    bool with_collocates = false;
    bool with_exclusion = false;
    bool with_context = false;
    wdef_mini::Tcollocates_stop_at collocates_stop_at = wdef_mini::coll_stop_none;
    uint8_t min_coll_len = 0;
    bool SW_padded = false;
    uint16_t characters_to_save_on_disk = 0;
    uint16_t min_coll_freq = 0;
    TConc_DisplaySet conc_display_options;
    Ttreble_conc_sort TrebleConcsort{};
    T3ConcSortFeatures sort_features;
    wdef_mini::Tcollocates_stop_at context_stop_at = wdef_mini::coll_stop_none;
    int16_t cluster_n_min = 0;
    int16_t cluster_n_max = 0;
    TRelationshipStats spare_RelationshipsProc = RelatStat_Dice;
    uint8_t saved_concrec_version_number = 0;
    uint8_t tags_to_show_in_context = 0;
    uint8_t min_colloc_texts = 0;
    THideOptionsSet hideOptions;
    bool ignore_conc_text_stats = false;
    bool show_full_filename_path = false;
    bool skip_punctuation = false;
    bool merge_sws_for_collocs = false;
    int32_t max_tag_gap = 0;
    bool auto_lemmatise_collocs = false;
    bool there_are_lemmatised_collocs = false;
    bool collocates_case_sensitive = false;
    bool spare_timeline_computed = false;
    bool show_colloc_0Freq = false;
    bool concordancing_tags = false;
    bool plotFilesBeforeSWs = false;
    bool known_whether_SWs_contain_tags = false;
    int32_t avoid_hits_within_X_words = 0;
    int32_t column_for_relationships_computation = 0;
    TConcColouringOptionsSet conc_colouring_options;
    std::array<uint8_t, 784> spare{};
};
// Offsets: 0 concordance_word, 162 exclusion_word, 324 spare_tag_context_word,
// 486 concordance_context_word, 648 entries_wanted_per_sw, 652 entries, 656 original_entries,
// 660 run_words_processed, 664 tag_string_only_on_number, 666 tag_string_only_off_number,
// 668 context_exact_gap_required, 672 spare_language_details, 1704 colloc_horizons,
// 1708 context_horizons, 1712 cluster_settings, 1722 spare_text_format, 1723 to 1736 the
// fourteen Booleans from spare_plot_computed to with_context, 1737 collocates_stop_at,
// 1738 min_coll_len, 1739 SW_padded, 1740 characters_to_save_on_disk, 1742 min_coll_freq,
// 1744 conc_display_options, 1745 TrebleConcsort, 1748 sort_features, 1757 context_stop_at,
// 1758 cluster_n_min, 1760 cluster_n_max, 1762 spare_RelationshipsProc,
// 1763 saved_concrec_version_number, 1764 tags_to_show_in_context, 1765 min_colloc_texts,
// 1766 hideOptions, 1767 ignore_conc_text_stats, 1768 show_full_filename_path,
// 1769 skip_punctuation, 1770 merge_sws_for_collocs, 1772 max_tag_gap, 1776 to 1783 the eight
// Booleans from auto_lemmatise_collocs to known_whether_SWs_contain_tags,
// 1784 avoid_hits_within_X_words, 1788 column_for_relationships_computation,
// 1792 conc_colouring_options, 1796 spare.
void StoreRecord(uint8_t* p, const TConcSettingsRec32& r);
void LoadRecord(const uint8_t* p, TConcSettingsRec32& r);

// Which words of a pair the stop list filters.
enum TMIStopListOptions : uint8_t {
    MIS_none,
    mis_filter_word1,
    mis_filter_word2,
    mis_filter_both_words
};

// The word-relationship settings. Stored as 180 bytes: 0 spare_stop, 1 stop_at,
// 2 omit_left_right_matches, 3 omit_numbers, 4 show_pairs_twice, 5 recompute_total_tokens,
// 6 two_way, 7 MIStopListOption, 8 use_OR_for_minima, 9 spareB (7 bytes), 16 MI_span,
// 20 MI_min_joint_freq, 24 spare_MI_max_percent, 28 minima, 72 spare_minima (24 bytes),
// 96 MI_min_texts, 100 MI_Min_freq2, 104 spare (76 bytes). Its writers put 6 or more in the
// first byte, which tells it from the 32-byte older layout.
struct TRelation_settings32 {
    static constexpr int32_t kStoredSize = 180;
    wdef_mini::Tcollocates_stop_at spare_stop = wdef_mini::coll_stop_none;
    wdef_mini::Tcollocates_stop_at stop_at = wdef_mini::coll_stop_none;
    bool omit_left_right_matches = false;
    bool omit_numbers = false;
    bool show_pairs_twice = false;
    bool recompute_total_tokens = false;
    bool two_way = false;
    TMIStopListOptions MIStopListOption = MIS_none;
    bool use_OR_for_minima = false;
    std::array<uint8_t, 7> spareB{};
    int32_t MI_span = 0;
    int32_t MI_min_joint_freq = 0;
    float spare_MI_max_percent = 0;
    TRelationshipArray minima{}; // the minimum score of each statistic
    std::array<uint8_t, 24> spare_minima{};
    int32_t MI_min_texts = 0;
    int32_t MI_Min_freq2 = 0;
    std::array<uint8_t, 76> spare{};
};
void StoreRecord(uint8_t* p, const TRelation_settings32& r);
void LoadRecord(const uint8_t* p, TRelation_settings32& r);

// One word pair's relationship data. Stored as 100 bytes: 0 n_files, 4 f1, 8 f2, 12 joint,
// 16 commonest_gap_size, 20 scores, 64 is_current_grid_row, 65 spareB (3 bytes), 68 spare
// (16 bytes), 84 w1, 88 w2, 92 p1, 96 p2. p1 and p2 are in-memory references: their slots are
// written as 0 and read as null.
struct TMutualInfo_recFeb2016 {
    static constexpr int32_t kStoredSize = 100;
    int32_t n_files = 0;
    int32_t f1 = 0;
    int32_t f2 = 0;
    int32_t joint = 0;
    int32_t commonest_gap_size = 0;
    TRelationshipArray scores{};
    bool is_current_grid_row = false;
    std::array<uint8_t, 3> spareB{};
    std::array<uint8_t, 16> spare{};
    uint32_t w1 = 0;
    uint32_t w2 = 0;
    const void* p1 = nullptr;
    const void* p2 = nullptr;
};
void StoreRecord(uint8_t* p, const TMutualInfo_recFeb2016& r);
void LoadRecord(const uint8_t* p, TMutualInfo_recFeb2016& r);

// The key-words tool's limits for links between key words. Stored as 24 bytes: 0
// min_cluster_freq, 4 min_linked_KW_types, 8 max_links, 12 min_strength, 16 min_span,
// 20 max_span.
struct TLinksMaxMinRec {
    static constexpr int32_t kStoredSize = 24;
    int32_t min_cluster_freq = 0;
    int32_t min_linked_KW_types = 0;
    int32_t max_links = 0;
    int32_t min_strength = 0;
    int32_t min_span = 0;
    int32_t max_span = 0;
};
void StoreRecord(uint8_t* p, const TLinksMaxMinRec& r);
void LoadRecord(const uint8_t* p, TLinksMaxMinRec& r);

// The keyness procedures of older key-words settings.
enum TOLdKeyness_procedure : uint8_t {
    chi_square_proc,
    log_likelihood_proc,
    log_ratio_proc,
    percent_diff_proc
};

// Which words of the texts the key-words tool handles.
enum TKWHandlingAmount : uint8_t { KW_each_word_in_little, KW_each_word_in_both };

} // namespace Wdef

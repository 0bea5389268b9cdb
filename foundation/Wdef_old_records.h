// Older layouts of the stored settings and records, kept so that old files can still be read
// (see convert_old_record_types). Every offset is part of a file format.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_language_records.h"
#include "foundation/Wdef_settings_records.h"
#include "foundation/my_types_mini_colours.h"
#include "rtl/strings.h"

namespace Wdef {

// A language before the 32-bit layout. Stored as 632 bytes: 0 allow_middles_at_right,
// 1 allow_middles_at_left, 2 is_32_version, 3 spare, 4 spare2, 8 lcid, 12 old_win_font,
// 47 preference, 48 custom_language, 49 hyphen_breaks_word, 50 win_codepage,
// 52 dos_codepage, 54 spare_currency (21 bytes), 75 old_allowable_middle_letters (11 8-bit
// characters), 86 allowable_middle_letters (11 UTF-16 units), 108 spare_st (234 bytes),
// 342 ANSI_lowers and 471 ANSI_uppers (short strings of up to 128 characters), 600 nome (a
// short string of up to 31 characters).
struct Tfixed_lang_details_rec_old {
    static constexpr int32_t kStoredSize = 632;
    static constexpr int32_t kAnsiCaseSize = 129;
    static constexpr int32_t kNomeSize = 32;
    bool allow_middles_at_right = false;
    bool allow_middles_at_left = false;
    bool is_32_version = false;
    uint8_t spare = 0;
    int32_t spare2 = 0;
    uint32_t lcid = 0;
    Told_fixed_character_format_rec old_win_font;
    Tlang_preference preference = lang_nao_instalada;
    bool custom_language = false;
    bool hyphen_breaks_word = false;
    uint16_t win_codepage = 0;
    uint16_t dos_codepage = 0;
    std::array<uint8_t, 21> spare_currency{};
    std::array<uint8_t, 11> old_allowable_middle_letters{};
    tenwidechar allowable_middle_letters{};
    std::array<uint8_t, 234> spare_st{};
    rtl::AnsiString ANSI_lowers;
    rtl::AnsiString ANSI_uppers;
    rtl::AnsiString nome;
};
void StoreRecord(uint8_t* p, const Tfixed_lang_details_rec_old& r);
void LoadRecord(const uint8_t* p, Tfixed_lang_details_rec_old& r);

// Text settings before the 32-bit layout. Stored as 2500 bytes: 0 language_info,
// 632 tag_treatment, 633 must_use_Unicode, 634 spare3, 635 using_SGML,
// 636 clear_default_markup, 637 numbers_included, 638 ignore_tags, 662 standard_markers,
// 2294 spare, 2498 two spare bytes.
struct TTextsett_rec_old {
    static constexpr int32_t kStoredSize = 2500;
    Tfixed_lang_details_rec_old language_info;
    TWordListTagTreatment tag_treatment = wltt_exclude_tags;
    bool must_use_Unicode = false;
    bool spare3 = false;
    bool using_SGML = false;
    bool clear_default_markup = false;
    bool numbers_included = false;
    TIgnore_tag ignore_tags;
    Tstandard_text_markers standard_markers;
    TText_segment_rec spare;
};
void StoreRecord(uint8_t* p, const TTextsett_rec_old& r);
void LoadRecord(const uint8_t* p, TTextsett_rec_old& r);

// Concordance settings before the 32-bit layout. Stored as 1368 bytes: 0 concordance_word,
// 162 exclusion_word, 324 tag_context_word, 486 concordance_context_word,
// 648 entries_wanted_per_sw, 652 entries, 656 original_entries, 660 run_words_processed,
// 664 language_details, 1296 colloc_horizons, 1300 context_horizons, 1304 cluster_settings,
// 1314 spare_text_format, 1315 to 1328 the fourteen Booleans from plot_computed to
// with_context, 1329 collocates_stop_at, 1330 min_coll_len, 1331 SW_has_defined_tags,
// 1332 characters_to_save_on_disk, 1334 min_coll_freq, 1336 conc_display_options,
// 1337 TrebleConcsort, 1340 sort_features, 1349 context_stop_at, 1350 cluster_n_from,
// 1352 cluster_n_to, 1354 mutual_info_proc, 1355 saved_concrec_version_number,
// 1356 tags_to_show_in_context, 1357 min_colloc_texts, 1358 hideOptions,
// 1359 ignore_conc_text_stats, 1360 show_full_filename_path, 1361 skip_punctuation,
// 1362 merge_sws_for_collocs, 1364 spare_int4. A saved_concrec_version_number of 3 or more
// means the bytes are a TConcSettingsRec32 instead.
struct Tconc_settings_rec_old {
    static constexpr int32_t kStoredSize = 1368;
    Tsearch_word32 concordance_word{};
    Tsearch_word32 exclusion_word{};
    Tsearch_word32 tag_context_word{};
    Tsearch_word32 concordance_context_word{};
    int32_t entries_wanted_per_sw = 0;
    int32_t entries = 0;
    int32_t original_entries = 0;
    int32_t run_words_processed = 0;
    Tfixed_lang_details_rec_old language_details;
    Tdouble_smallint colloc_horizons;
    Tdouble_smallint context_horizons;
    TConcordCluster_rec cluster_settings;
    Ttag_on_off spare_text_format = tag_on;
    bool plot_computed = false;
    bool Clusters_computed = false;
    bool Patterns_computed = false;
    bool collocates_computed = false;
    bool with_tagcontext = false;
    bool show_tag_descriptions = false;
    bool Association_computed = false;
    bool show_raw_numbers = false;
    bool collocates_use_stoplist = false;
    bool file_based = false;
    bool blanking = false;
    bool with_collocates = false;
    bool with_exclusion = false;
    bool with_context = false;
    wdef_mini::Tcollocates_stop_at collocates_stop_at = wdef_mini::coll_stop_none;
    uint8_t min_coll_len = 0;
    bool SW_has_defined_tags = false;
    uint16_t characters_to_save_on_disk = 0;
    uint16_t min_coll_freq = 0;
    TConc_DisplaySet conc_display_options;
    Ttreble_conc_sort TrebleConcsort{};
    T3ConcSortFeatures sort_features;
    wdef_mini::Tcollocates_stop_at context_stop_at = wdef_mini::coll_stop_none;
    int16_t cluster_n_from = 0;
    int16_t cluster_n_to = 0;
    TRelationshipStats mutual_info_proc = RelatStat_Dice;
    uint8_t saved_concrec_version_number = 0;
    uint8_t tags_to_show_in_context = 0;
    uint8_t min_colloc_texts = 0;
    THideOptionsSet hideOptions;
    bool ignore_conc_text_stats = false;
    bool show_full_filename_path = false;
    bool skip_punctuation = false;
    bool merge_sws_for_collocs = false;
    int32_t spare_int4 = 0;
};
void StoreRecord(uint8_t* p, const Tconc_settings_rec_old& r);
void LoadRecord(const uint8_t* p, Tconc_settings_rec_old& r);

// Word-relationship settings of the older layout. Stored as 32 bytes: 0 spare_stop,
// 1 stop_at, 2 omit_left_right_matches, 3 omit_numbers, 4 show_pairs_twice,
// 5 recompute_total_tokens, 6 two_way, 7 spare7, 8 spare8, 12 span, 16 min_freq,
// 20 min_mutual_info, 24 max_percent, 28 spare.
struct TMutual_info_settings_old {
    static constexpr int32_t kStoredSize = 32;
    wdef_mini::Tcollocates_stop_at spare_stop = wdef_mini::coll_stop_none;
    wdef_mini::Tcollocates_stop_at stop_at = wdef_mini::coll_stop_none;
    bool omit_left_right_matches = false;
    bool omit_numbers = false;
    bool show_pairs_twice = false;
    bool recompute_total_tokens = false;
    bool two_way = false;
    bool spare7 = false;
    bool spare8 = false;
    int32_t span = 0;
    int32_t min_freq = 0;
    float min_mutual_info = 0;
    float max_percent = 0;
    Tdouble_smallint spare;
};
void StoreRecord(uint8_t* p, const TMutual_info_settings_old& r);
void LoadRecord(const uint8_t* p, TMutual_info_settings_old& r);

// One word pair's relationship data of the older layout. Stored as 72 bytes: 0 n_files, 4 f1,
// 8 f2, 12 joint, 16 commonest_gap_size, 20 spareMI, 24 spareZ, 28 spareLL, 32 scores (Dice,
// MI, MI3, Z, log-likelihood, T score), 56 w1, 60 w2, 64 p1, 68 p2 (references: written as 0,
// read as null).
struct TMutualInfo_recOld {
    static constexpr int32_t kStoredSize = 72;
    int32_t n_files = 0;
    int32_t f1 = 0;
    int32_t f2 = 0;
    int32_t joint = 0;
    int32_t commonest_gap_size = 0;
    float spareMI = 0;
    float spareZ = 0;
    float spareLL = 0;
    std::array<float, 6> scores{};
    uint32_t w1 = 0;
    uint32_t w2 = 0;
    const void* p1 = nullptr;
    const void* p2 = nullptr;
};
void StoreRecord(uint8_t* p, const TMutualInfo_recOld& r);
void LoadRecord(const uint8_t* p, TMutualInfo_recOld& r);

// The five column statistics of an older heading (20 bytes: five Singles).
struct TGridColumnDataRec_old {
    static constexpr int32_t kStoredSize = 20;
    std::array<float, 5> values{};
};
void StoreRecord(uint8_t* p, const TGridColumnDataRec_old& r);
void LoadRecord(const uint8_t* p, TGridColumnDataRec_old& r);

// A column heading of headings versions 0 to 3. Stored as 60 bytes (version 0 stores only the
// first 40): 0 alignment, 1 typefaces, 2 editable, 3 minimum (unaligned), 7 decimals,
// 8 TextColour, 12 background, 16 allow_case_change, 17 extra_computed, 18 numerical,
// 19 visible, 20 original_column, 22 pixel_width96, 24 output_case, 25 SpareB4,
// 26 may_have_old_data_unsafe, 27 previous_decimals, 28 wordwrap, 29 has_custom_heading,
// 30 percent_data, 31 version, 32 HelpContext, 36 localization_number, 40 column_data; hint
// and heading follow the record in the stream.
struct Tgrid_head_type_old {
    static constexpr int32_t kStoredSize = 60;
    TQXAlignment alignment = centre_aligned;
    my_types_mini::Ttypeface_Set typefaces;
    TEditable editable = nao_pode;
    float minimum = 0;
    uint8_t decimals = 0;
    int32_t TextColour = 0;
    int32_t background = 0;
    bool allow_case_change = false;
    bool extra_computed = false;
    bool numerical = false;
    bool visible = false;
    int16_t original_column = 0;
    int16_t pixel_width96 = 0;
    TOutput_results_case output_case = upper_case_output;
    bool SpareB4 = false;
    bool may_have_old_data_unsafe = false;
    uint8_t previous_decimals = 0;
    bool wordwrap = false;
    bool has_custom_heading = false;
    bool percent_data = false;
    uint8_t version = 0;
    int32_t HelpContext = 0;
    int32_t localization_number = 0;
    TGridColumnDataRec_old column_data;
    rtl::String hint;
    rtl::String heading;
};
void StoreRecord(uint8_t* p, const Tgrid_head_type_old& r);
void LoadRecord(const uint8_t* p, Tgrid_head_type_old& r);

} // namespace Wdef

// The list types and grid views of the suite, and the constant sets of list types.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/set.h"

namespace Wdef {

// The ordinal indexes the list-type names of list-file headers, the default extensions and the
// heading numbers of the column-heading catalogue, so the order is fixed.
// clang-format off
enum TQuorvexList : uint8_t {
    // Ordinal 0. Each value's ordinal indexes list_signature32 and
    // progress_show_in_Shell_thresholds and is its bit number in a stored TQuorvexList_set, so
    // inserting or reordering values changes what existing files mean.
    lt_word_list,                           // 0
    lt_keyword_list,                        // 1
    lt_KW_database_list,                    // 2
    lt_detailed_consistency_relations_list, // 3
    lt_detailed_consistency_list,           // 4
    lt_collocate_list,                      // 5
    lt_KWDB_timeline_list,                  // 6
    // Spares 7 to 9 still have header names ("K32", "A32", "C32") and progress thresholds, so
    // headers for them are written and read like any other list type.
    spare_lt_KWDB_as_word_list,             // 7
    spare_lt_associates_as_word_list,       // 8
    spare_lt_clumps_as_word_list,           // 9
    lt_concordance_list,                    // 10
    lt_KW_plot_list,                        // 11
    lt_concordance_plot_list,               // 12
    lt_concordance_cluster_list,            // 13
    lt_concordance_pattern_list,            // 14
    lt_kw_associate_list,                   // 15
    lt_kw_clump_list,                       // 16
    lt_filename_list,                       // 17
    lt_kw_link_list,                        // 18
    lt_statistics_list,                     // 19
    lt_conc_timeline_list,                  // 20
    lt_aligner_list,                        // 21
    // Its header name begins with a space, and reading compares names exactly, so that space must
    // be in the file.
    lt_aligner_plaintext_list,              // 22
    lt_wordlist_index_list,                 // 23
    lt_kw_cluster_list,                     // 24
    // Its progress threshold is 2147483647, and it is in none of the three sets below.
    lt_none_in_use,                         // 25: no list type; every failed identification
    lt_notes,                               // 26
    lt_source_text,                         // 27
    lt_index_relationship_list,             // 28
    lt_viewer_list,                         // 29
    lt_concgram_list,                       // 30
    lt_markup_list,                         // 31
    lt_sections_list,                       // 32
    lt_chargram_list,                       // 33
    lT_chargram_pattern_list,               // 34
    // Spares 35 to 41 use their own identifiers as header names and have a threshold of
    // 2147483647, so progress is never reported for them.
    lt_boll,                                // 35 to 41: spares
    lt_boll2,
    lt_boll3,
    ly_boll4,
    lt_boll5,
    lt_bol6,
    lt_bol7,
    // The last value: kQuorvexListCount is its ordinal plus one, and its header name is "lt_bol8".
    lt_sorting                              // 42
};
// clang-format on
constexpr int kQuorvexListCount = 43;
// Fails to compile if a value is added after lt_sorting without raising the count that sizes
// list_signature32 and the threshold array. Those arrays are indexed by ordinal, so each must also
// gain an entry at the matching position.
static_assert(lt_sorting + 1 == kQuorvexListCount);

// Stored in six bytes (bit n = value n).
using TQuorvexList_set = rtl::Set<TQuorvexList>;
// The 43 values need 43 bits, which fit in six bytes with 5 bits to spare. For example, Saveable's
// ordinals 0, 1, 2, 4 and 6 give byte 0 = 1+2+4+16+64 = 0x57.
constexpr int kQuorvexListSetSize = 6;

// Fifteen list types. lt_KW_database_list and lt_concordance_list are outside this set but are
// both saveable.
inline constexpr TQuorvexList_set LemmatisableListTypes{lt_word_list,
                                                        lt_keyword_list,
                                                        lt_detailed_consistency_list,
                                                        lt_collocate_list,
                                                        lt_KWDB_timeline_list,
                                                        lt_KW_plot_list,
                                                        lt_concordance_plot_list,
                                                        lt_concordance_cluster_list,
                                                        lt_kw_associate_list,
                                                        lt_kw_clump_list,
                                                        lt_conc_timeline_list,
                                                        lt_wordlist_index_list,
                                                        lt_kw_cluster_list,
                                                        lt_chargram_list,
                                                        lT_chargram_pattern_list};

// Defined equal to LemmatisableListTypes, so any change there changes this set too.
inline constexpr TQuorvexList_set MarkableListTypes = LemmatisableListTypes;

// Fifteen list types; collocate, plot, cluster and pattern lists are not in it, while database,
// concordance and statistics lists are.
inline constexpr TQuorvexList_set SaveableListTypes{lt_word_list,
                                                    lt_keyword_list,
                                                    lt_KW_database_list,
                                                    lt_detailed_consistency_list,
                                                    lt_KWDB_timeline_list,
                                                    lt_concordance_list,
                                                    lt_statistics_list,
                                                    lt_aligner_list,
                                                    lt_aligner_plaintext_list,
                                                    lt_wordlist_index_list,
                                                    lt_index_relationship_list,
                                                    lt_viewer_list,
                                                    lt_concgram_list,
                                                    lt_chargram_list,
                                                    lT_chargram_pattern_list};

// Per list type, the number of entries above which a tool reports its progress to the
// controller; 2147483647 means never.
// clang-format off
inline constexpr std::array<int32_t, kQuorvexListCount> progress_show_in_Shell_thresholds{
    80000,      // lt_word_list
    10000,      // lt_keyword_list
    2000,       // lt_KW_database_list
    10000,      // lt_detailed_consistency_relations_list
    10000,      // lt_detailed_consistency_list
    10000,      // lt_collocate_list
    80000,      // lt_KWDB_timeline_list
    80000,      // spare_lt_KWDB_as_word_list
    80000,      // spare_lt_associates_as_word_list
    1000,       // spare_lt_clumps_as_word_list
    2000,       // lt_concordance_list
    8000, 8000, 8000, 8000, 8000, 8000, 8000, 8000, 8000, // 11 to 19
    2000,       // lt_conc_timeline_list
    2000,       // lt_aligner_list
    2000,       // lt_aligner_plaintext_list
    80000,      // lt_wordlist_index_list
    2000,       // lt_kw_cluster_list
    2147483647, // lt_none_in_use
    2147483647, // lt_notes
    2147483647, // lt_source_text
    1000,       // lt_index_relationship_list
    2000,       // lt_viewer_list
    2000,       // lt_concgram_list
    2147483647, // lt_markup_list
    2147483647, // lt_sections_list
    80000,      // lt_chargram_list
    2147483647, // lT_chargram_pattern_list
    2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, // 35-41
    2147483647  // lt_sorting
};
// clang-format on

// The views a list grid can show.
// clang-format off
enum TGrid_alternatives : uint8_t {
    // Ordinal 0. The ordinals are pinned by the static_assert after the enum and, for
    // grid_KWDB_Timeline, by the tests.
    grid_concordance,                // 0
    grid_clusters,                   // 1
    grid_conc_plot,                  // 2
    grid_patterns,                   // 3
    grid_collocates,                 // 4
    grid_detailed_consist,           // 5
    grid_alph_order,                 // 6
    grid_freq_order,                 // 7
    grid_statistics,                 // 8
    grid_filenames,                  // 9
    grid_conc_timeline,              // 10
    grid_keywords,                   // 11
    grid_KWDbase,                    // 12
    grid_kwdb_associates,            // 13
    grid_kw_Clusters,                // 14
    grid_kw_Clumps,                  // 15
    grid_kw_plot,                    // 16
    grid_kw_plot_links,              // 17
    grid_viewer_text,                // 18
    grid_viewer_aligned,             // 19
    grid_concgram,                   // 20
    grid_relations,                  // 21
    grid_detailed_consist_relations, // 22
    grid_breakdowns,                 // 23
    grid_chargrams,                  // 24
    grid_chargram_patterns,          // 25
    grid_KWDB_Timeline,              // 26
    // The two spares hold ordinals 27 and 28, so grid_none stays at 29.
    spare_8,                         // 27
    spare_9,                         // 28
    // The last value, meaning no view; the static_assert fails if a value above it is added or
    // removed.
    grid_none                        // 29
};
// clang-format on
static_assert(grid_none == 29);

} // namespace Wdef

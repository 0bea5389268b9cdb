// The catalogue of standard column headings: for each list type its columns in order, with
// width, number format, editing rights and help topic, and the two per-list-type tables of the
// standard column count and the "Set" (user category) column. The column enumerations
// (THeaderNumWord_list and the others) are in Base_HeadingsU_columns.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "foundation/Wdef.h"
#include "messages/Base_HeadingsU_columns.h"

namespace Base_HeadingsU {

// One standard column. A usable heading is made from it by StandardHeading.
struct TStandardHeadingRow {
    int16_t original_column = 0; // the column index
    int32_t localization_number = 0;
    int16_t pixel_width96 = 0;
    uint8_t decimals = 0;
    bool numerical = false;
    Wdef::TEditable editable = Wdef::nao_pode;
    bool allow_case_change = false;
    bool percent_data = false;
    float minimum = 0; // smallest value shown as a number
    Wdef::TQXAlignment alignment = Wdef::right_aligned;
    Wdef::TOutput_results_case output_case = Wdef::as_it_comes_output;
    bool wordwrap = false;
    int32_t HelpContext = 0;
};

// lt_word_list, lt_wordlist_index_list; numbers 100 to 108.
extern const std::array<TStandardHeadingRow, 9> QXBH_WORD_LIST;
// lt_keyword_list; numbers 200 to 212.
extern const std::array<TStandardHeadingRow, 13> QXBH_KEY_WORD_LIST;
// lt_KW_database_list; numbers 300 to 307.
extern const std::array<TStandardHeadingRow, 8> QXBH_KEYWORDS_DATABASE;
// lt_detailed_consistency_relations_list; numbers 400 to 407.
extern const std::array<TStandardHeadingRow, 8> QXBH_DETAILED_CONSISTENCY_RELATIONS_LIST;
// lt_detailed_consistency_list; numbers 500 to 505.
extern const std::array<TStandardHeadingRow, 6> QXBH_DETAILED_CONSISTENCY_LIST;
// lt_collocate_list; numbers 600 to 618.
extern const std::array<TStandardHeadingRow, 19> QXBH_COLLOCATE_LIST;
// lt_KWDB_timeline_list; numbers 700 to 706.
extern const std::array<TStandardHeadingRow, 7> QXBH_KWDB_TIMELINE_LIST;
// lt_concordance_list; numbers 1100 to 1115.
extern const std::array<TStandardHeadingRow, 16> QXBH_CONCORDANCE_LIST;
// lt_KW_plot_list; numbers 1200 to 1206.
extern const std::array<TStandardHeadingRow, 7> QXBH_KEYWORDS_PLOT_LIST;
// lt_concordance_plot_list; numbers 1300 to 1306.
extern const std::array<TStandardHeadingRow, 7> QXBH_CONCORDANCE_PLOT_LIST;
// lt_concordance_cluster_list; numbers 1400 to 1405.
extern const std::array<TStandardHeadingRow, 6> QXBH_CONCORDANCE_CLUSTER_LIST;
// lt_concordance_pattern_list; numbers 1500 to 1511.
extern const std::array<TStandardHeadingRow, 12> QXBH_CONCORDANCE_PATTERN_LIST;
// lt_kw_associate_list; numbers 1600 to 1605.
extern const std::array<TStandardHeadingRow, 6> QXBH_ASSOCIATE_LIST;
// lt_filename_list; numbers 1800 to 1803.
extern const std::array<TStandardHeadingRow, 4> QXBH_FILENAME_LIST;
// lt_kw_link_list; numbers 1900 to 1904.
extern const std::array<TStandardHeadingRow, 5> QXBH_LINK_LIST;
// lt_statistics_list; numbers 2000 to 2077.
extern const std::array<TStandardHeadingRow, 78> QXBH_STATISTICS_LIST;
// lt_conc_timeline_list; numbers 2100 to 2107.
extern const std::array<TStandardHeadingRow, 8> QXBH_CONCORDANCE_TIMELINE_LIST;
// lt_aligner_list; numbers 2200 to 2202.
extern const std::array<TStandardHeadingRow, 3> QXBH_ALIGNER_LIST;
// lt_aligner_plaintext_list; numbers 2300 to 2301.
extern const std::array<TStandardHeadingRow, 2> QXBH_TEXT_LIST;
// lt_kw_cluster_list; numbers 2500 to 2502.
extern const std::array<TStandardHeadingRow, 3> QXBH_KEYWORDS_CLUSTER_LIST;
// lt_index_relationship_list; numbers 2900 to 2919.
extern const std::array<TStandardHeadingRow, 20> QXBH_RELATIONSHIPS_LIST;
// lt_chargram_list; numbers 3400 to 3408.
extern const std::array<TStandardHeadingRow, 9> QXBH_CHARGRAM_LIST;
// lT_chargram_pattern_list; numbers 3500 to 3508.
extern const std::array<TStandardHeadingRow, 9> QXBH_CHARGRAM_PATTERN_LIST;

// The rows of list type t: empty for a type without a table of its own.
std::span<const TStandardHeadingRow> StandardRowsFor(Wdef::TQuorvexList t);

// The row as a heading: visible, version 0, sort direction unknown, span 0, no typefaces;
// hint and caption empty (StandardGridHeaderArray fills them from the catalogue texts).
Wdef::TGrid_head32 StandardHeading(const TStandardHeadingRow& row);

// The standard number of columns of each list type.
extern const std::array<int32_t, Wdef::kQuorvexListCount> OfficialStandardNOfHeaders;
// The index of each list type's "Set" column, -1 when it has none.
extern const std::array<int32_t, Wdef::kQuorvexListCount> PredefinedSetColumnNumber;

} // namespace Base_HeadingsU

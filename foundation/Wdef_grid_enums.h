// Enumerations of grids, lists, sorting and output shared across the libraries, with the
// small records built on them.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/basic_types.h"
#include "rtl/set.h"

namespace Wdef {

// Where a grid or text is being drawn.
enum TQXoutput : uint8_t { pra_screen, pra_image, pra_clipboard, pra_printer, pra_print_preview };

// Column alignment; conc_aligned marks a concordance-line column, plotting_aligned a plot.
enum TQXAlignment : uint8_t {
    centre_aligned,
    default_aligned,
    right_aligned,
    vestige_decimal_aligned,
    plotting_aligned,
    spare_aligned,
    conc_aligned,
    spare2_aligned
};

// What a list is busy doing; no_action when idle.
enum TQXAction : uint8_t {
    no_action,
    program_start,
    change_tab,
    do_sort,
    set_menu,
    make_conc,
    make_wordlist,
    make_clusters,
    new_column,
    make_chargrams,
    make_index,
    make_detConsist,
    make_KWlist,
    make_KWDB,
    open_file,
    do_editing,
    do_Computing
};

// The kind of an added column.
enum TQXColumnType : uint8_t { tnc_parsed_float, tnc_extra_set, tnc_relative_entropy, tnc_other };

enum TtriBool : uint8_t {
    quem_sabe, // unknown
    falso,
    verdadeiro
};

enum TEditable : uint8_t {
    nao_pode, // cannot be edited
    maiusc,   // upper case
    minusc,   // lower case
    tanto_faz // either
};

enum TOutput_results_case : uint8_t {
    upper_case_output,
    title_case_output,
    lower_case_output,
    as_it_comes_output
};

// The kind of a cell's content.
enum Tdrawgrid_data : uint8_t { ddt_string, ddt_number, ddt_plot, ddt_julian_date, ddt_dateplot };

enum TNumberDisplay : uint8_t {
    gdd_as_integer,
    gdd_only_as_float,
    gdd_per_cent,
    gdd_per_thousand,
    gdd_per_million
};

enum TStatsDataType : uint8_t { tsdt_float, tsdt_string };

// The descriptive statistics of a column: total, maximum, minimum, mean, standard deviation,
// then the shares of twelve segments of the list.
// clang-format off
enum TBaseDescriptivesSet : uint8_t {
    gc_total, gc_max, gc_min, gc_mean, gc_sd,
    gc_1, gc_2, gc_3, gc_4, gc_5, gc_6, gc_7, gc_8, gc_9, gc_10, gc_11, gc_12
};
// clang-format on
constexpr int kBaseDescriptivesCount = 17;
static_assert(gc_12 + 1 == kBaseDescriptivesCount);

enum TListModifications : uint8_t {
    mod_sorting,
    mod_deleting,
    mod_lemmatising,
    mod_computation,
    mod_edited,
    mod_display,
    mod_language,
    mod_column_numbers_changed,
    mod_other
};
using TListModifications_Set = rtl::Set<TListModifications>;

enum TUndoable : uint8_t { undoable_no, undoable_yes };
enum TUnorRedoing : uint8_t { undoing, redoing };
enum TDeleteOrKeep : uint8_t { td_delete, td_keep };
enum TIncludeDeleted : uint8_t { id_exclude_deleted, id_include_deleted };

// What typed keys do in a list grid.
enum TKeyPressMode : uint8_t { typing_in, setting_categories, editing_data };

enum Talphabetical_sort : uint8_t {
    sort_alphabetically,
    sort_reverse_word,
    sort_word_length,
    sort_case_sensitively,
    sort_on_prefix,
    sort_on_suffix
};

// clang-format off
enum TConcordance_sort_system : uint8_t {
    cs_left5, cs_left4, cs_left3, cs_left2, cs_left1,
    cs_centre,
    cs_right1, cs_right2, cs_right3, cs_right4, cs_right5,
    cs_context_word_position,
    cs_set,
    cs_filename,
    cs_textdate,
    cs_by_tag,
    cs_by_tag_distance,
    cs_file_percent,
    cs_word_number,
    cs_sentence_number,
    cs_sentence_position,
    cs_paragraph_number,
    cs_paragraph_position,
    cs_heading_number,
    cs_heading_position,
    cs_section_number,
    cs_section_position,
    cs_word_rarity,
    cs_highlighted_collocate,
    cs_whole_line,
    cs_byte_position
};
// clang-format on
static_assert(cs_byte_position == 30);

// The concordance sort of each level, indexed by basic_types::TSortLevel (three bytes).
using Ttreble_conc_sort = std::array<TConcordance_sort_system, basic_types::kSortLevelCount>;

enum TTimelineSort : uint8_t {
    ts_SegmentHitsPercent,
    ts_Segmentper1000,
    ts_burstiness,
    ts_first_peak,
    ts_last_Peak,
    ts_numberOf_peaks
};

enum TPLotSort : uint8_t {
    ps_SegmentHitsPercent,
    ps_burstiness,
    ps_first_position,
    ps_last_position
};

enum TTimeLinePeakStatus : uint8_t { ps_neither, ps_peak, ps_trough };

enum TWordListTagVisibility : uint8_t {
    wltd_no_tags,
    wltd_tags_as_prefix,
    wltd_tags_as_suffix,
    wltd_only_tags
};

// The measures of how strongly two words go together.
enum TRelationshipStats : uint8_t {
    RelatStat_Dice,
    RelatStat_MI,
    RelatStat_MI3,
    RelatStat_Z,
    RelatStat_log_likelihood,
    RelatStat_T_Score,
    RelatStat_Log_Ratio,
    RelatStat_ConditionalProbA,
    RelatStat_ConditionalProbB,
    RelatStat_DeltaPA,
    RelatStat_DeltaPB
};
constexpr int kRelationshipStatsCount = 11;
static_assert(RelatStat_DeltaPB + 1 == kRelationshipStatsCount);

// One Single per relationship measure, indexed by TRelationshipStats.
using TRelationshipArray = std::array<float, kRelationshipStatsCount>;

enum TComputingDisplaying : uint8_t { tcd_computing, tcd_displaying };

// Whether a relationship measure is tested, and the score it must reach.
struct TBoolAndSingleSettings {
    bool do_it = false;
    float threshold = 0;
};

// The relationship tests a concgram's word pairs must pass.
struct TConcgramMutualChecks {
    bool search_needed = false;
    bool test_all_procedures = false;
    bool test_all_words = false;
    std::array<TBoolAndSingleSettings, kRelationshipStatsCount> proc_settings{}; // by measure
    std::array<char16_t, 81> search_string{}; // up to 80 characters and a NUL
};

// What a copy of grid cells puts on the clipboard.
struct TQXClipboardSettings {
    bool include_text = false;
    bool include_picture = false;
    bool include_heading_row = false;
    bool include_number_column = false;
};

} // namespace Wdef

// The records of a list grid: a number cell's display, a column heading with its column
// statistics, an entry's timeline, and one cell as the list delivers it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/General_plotu.h"
#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_search_records.h"
#include "foundation/basic_types.h"
#include "foundation/my_types.h"
#include "foundation/my_types_mini.h"
#include "rtl/object.h"
#include "rtl/strings.h"
#include "textproc/file_utils_filestatus.h"

namespace Wdef {

// How a number cell is shown. A computed_value of -999999.0 means not applicable, shown as
// "n/a"; -999998.0 means not applicable, shown as an empty cell.
struct TNumberDisplayAndSinglesRec {
    TNumberDisplay number_display = gdd_as_integer;
    float source_value = 0;   // the raw value
    float computed_value = 0; // the value shown
    int32_t basis = 0;        // the total that per cent, thousand and million are taken of
    rtl::String basis_str;    // text of that basis
};

// A column's descriptive statistics, one Single per TBaseDescriptivesSet member. Stored as 68
// bytes: the seventeen values in order.
struct TGridColumnDataRec32 {
    static constexpr int32_t kStoredSize = 68;
    std::array<float, kBaseDescriptivesCount> descriptives{};
};
void StoreRecord(uint8_t* p, const TGridColumnDataRec32& r);
void LoadRecord(const uint8_t* p, TGridColumnDataRec32& r);

// One column heading. Its first 196 bytes are part of the list-file format (see StoreRecord
// for the offsets); hint and heading are stored after them by the headings stream.
struct TGrid_head32 {
    static constexpr int32_t kStoredSize = 196;
    TQXAlignment alignment = centre_aligned;
    my_types_mini::Ttypeface_Set typefaces;
    TEditable editable = nao_pode;
    uint8_t spare_after_editable = 0;
    float minimum = 0; // smallest value shown
    uint8_t decimals = 0;
    std::array<uint8_t, 3> spare_after_decimals{};
    int32_t vestigial_TextColour = 0; // no longer used
    int32_t user_specified_background = 0;
    bool allow_case_change = false;
    bool extra_computed = false; // a computed (formula) column
    bool numerical = false;
    bool heading_visible = false;
    int16_t original_column = 0; // the list's own (true) column number
    int16_t pixel_width96 = 0;   // width in pixels at 96 dots per inch
    TOutput_results_case output_case = upper_case_output;
    bool ShowAsApproximate = false;
    bool may_have_old_data_unsafe = false;
    uint8_t previous_decimals = 0; // decimals before the last change
    bool wordwrap = false;
    bool has_custom_heading = false; // the user gave the heading a caption of their own
    bool percent_data = false;
    uint8_t version = 0;
    int32_t HelpContext = 0;
    // Heading number in the catalogue (caption); its hint is this number + 32768.
    int32_t localization_number = 0;
    TGridColumnDataRec32 column_data;
    basic_types::TTimeLineDisplayBasis spare_timeline_basis = basic_types::tlpb_unknown;
    bool timelinerounded = false;
    // Sort direction: unknown, descending (falso) or ascending (verdadeiro).
    TtriBool SortStateAscending = quem_sabe;
    bool has_custom_colours = false;
    basic_types::TConcordance_span span = basic_types::span_L50; // collocate, pattern columns
    std::array<uint8_t, 3> spare_after_span{};
    TQXColumnType extra_column_type = tnc_parsed_float;
    std::array<uint8_t, 3> spare_after_column_type{};
    bool has_layout_changed_background = false;
    bool has_layout_changed_foreground = false;
    bool show_special_text_colour = false;
    bool user_has_sorted_this_run = false;
    std::array<uint8_t, 4> spareBools{};
    int32_t show_as_percent_colour = 0;
    int32_t special_text_colour = 0;
    bool spareB1 = false;
    bool spareB2 = false;
    bool spareB3 = false;
    bool SpareB4 = false;
    std::array<uint8_t, 52> spare{};
    rtl::String hint;
    rtl::String heading;
};
// The stored 196 bytes: 0 alignment, 1 typefaces, 2 editable, 3 spare, 4 minimum, 8 decimals,
// 9 three spare, 12 vestigial_TextColour, 16 user_specified_background, 20 allow_case_change,
// 21 extra_computed, 22 numerical, 23 heading_visible, 24 original_column, 26 pixel_width96,
// 28 output_case, 29 ShowAsApproximate, 30 may_have_old_data_unsafe, 31 previous_decimals,
// 32 wordwrap, 33 has_custom_heading, 34 percent_data, 35 version, 36 HelpContext,
// 40 localization_number, 44 column_data (68), 112 spare_timeline_basis, 113 timelinerounded,
// 114 SortStateAscending, 115 has_custom_colours, 116 span, 117 three spare,
// 120 extra_column_type, 121 three spare, 124 to 127 the four layout Booleans, 128 spareBools,
// 132 show_as_percent_colour, 136 special_text_colour, 140 spareB1 to SpareB4, 144 spare (52).
void StoreRecord(uint8_t* p, const TGrid_head32& r);
// Reads the stored bytes; hint and heading are left as they were. An enumeration byte beyond
// its last value reads as the neutral value: default_aligned, nao_pode, as_it_comes_output,
// tlpb_unknown, quem_sabe, span_Centre, tnc_other.
void LoadRecord(const uint8_t* p, TGrid_head32& r);

// The headings of one list in display order.
using TGrid_header_array = std::vector<TGrid_head32>;

// The highest period of a timeline.
struct TArray1StatRec {
    float highest_member_1Based = 0; // period number counted from 1
    float highest_score = 0;
};

// The peak used for sorting a timeline.
struct TTimelinePeakRec {
    TArray1StatRec peak;
    int32_t delicacy = 0;
};

// The hits and words of one timeline period.
struct THitAndWordCountRec {
    uint32_t hits = 0;
    uint32_t wordcount = 0;
};

// The timeline of one entry. Packed: 117 bytes with its three reference slots (see
// StoreRecord).
struct TTimeLineDataRecApr2020 {
    static constexpr int32_t kStoredSize = 117;
    basic_types::TTimeLineDisplayBasis timeline_basis = basic_types::tlpb_unknown;
    double start_date_plus = 0; // first date, as a timeline date
    double finish_date_Plus = 0;
    uint32_t total_wordcount = 0;
    uint32_t total_hits = 0;
    uint32_t periods = 0;
    uint32_t max_hits = 0; // most hits in one period
    uint32_t highest_wordcount = 0;
    float hitsper1000 = 0;
    float dispersion_value = 0;
    bool IsOverallEntryRec = false; // the overall row
    uint8_t below_sort_threshold = 0;
    bool spare_IsAHeadword = false;
    bool spareB = false;
    TArray1StatRec highest_1_peak;
    TTimelinePeakRec sort_peakrec;
    int32_t valid_periods = 0; // periods with data
    float mean_periodscores = 0;
    float sd_periodscores = 0;
    float segment_hitsper1000 = 0; // in the focused period
    std::array<uint8_t, 20> spare{};
    std::vector<float> periodHitWordCountScores; // score of each period
    std::vector<THitAndWordCountRec> hitsandWCounts;
    rtl::String searchword;
};
// The packed bytes: 0 timeline_basis, 1 start_date_plus, 9 finish_date_Plus,
// 17 total_wordcount, 21 total_hits, 25 periods, 29 max_hits, 33 highest_wordcount,
// 37 hitsper1000, 41 dispersion_value, 45 IsOverallEntryRec, 46 below_sort_threshold,
// 47 spare_IsAHeadword, 48 spareB, 49 highest_1_peak (8), 57 sort_peakrec (12),
// 69 valid_periods, 73 mean_periodscores, 77 sd_periodscores, 81 segment_hitsper1000,
// 85 spare (20); then the slots of periodHitWordCountScores (105), hitsandWCounts (109) and
// searchword (113), written as 0.
void StoreRecord(uint8_t* p, const TTimeLineDataRecApr2020& r);
// Reads the stored fields; the two arrays and searchword are left as they were, and a basis
// beyond tlpb_spare reads as tlpb_unknown.
void LoadRecord(const uint8_t* p, TTimeLineDataRecApr2020& r);

// One grid cell as the list delivers it; in memory only.
struct TGrid_data_rec {
    TGrid_head32 GridHeading; // the heading of the cell's column
    TNumberDisplayAndSinglesRec n_and_disp;
    TGridColumnDataRec32 grid_column_data;
    Tdrawgrid_data data_type = ddt_string;
    basic_types::TTimeLineDisplayBasis TimeLine_Basis = basic_types::tlpb_unknown;
    file_utils::TQXFilestatus FileStatus = file_utils::fs_unknown;
    TStatsDataType data_form = tsdt_float;
    TMarkedF5Item marcacao = marcado_clear;
    General_plotu::TGeneralPlotArray plot_data;
    TTimeLineDataRecApr2020 timeline_data;
    my_types::TPalavraStr word_details; // prefix, main word and suffix
    std::array<int32_t, 5> PlotOrTimeline_division_sorts{};
    int32_t bookmark = 0;
    int32_t total_words_in_all_files = 0;
    int32_t TrueColumn = 0; // the list's own column
    int32_t TrueRow = 0;    // the list's own row (entry index)
    int32_t concordance_hit_len = 0;
    int32_t concordance_midpoint = 0;
    int32_t sentence_start_pos = 0;
    int32_t tag_number1Based = 0;
    // Owned by the list; the cell only refers to them.
    rtl::TObject* wordsAndTagDisplayer = nullptr;
    rtl::TObject* colourfontList = nullptr; // the cell's span list
    bool BiggestInTheRow = false;
    bool DataOK = false;
    bool IsEdgeData = false; // heading row or column
    bool IsMainWordColumn = false;
    bool ShowAsRaw = false;
    bool IsOverallData = false;
    bool ShowAsHeading = false;
    bool SpecialColourOrFontWanted = false;
    bool MoreDataNeeded = false; // the cell shows only part of its data
    bool negative_result = false;
    bool NonApplicable = false;
    bool Show_prefix = false;
    bool show_suffix = false;
    bool show_word = false;
    bool deleted = false;
    bool joined_elsewhere = false;
    bool hasjoined = false;
    bool matched = false;
    uint8_t BelowSortThreshold = 0;
    bool segment_sorted = false;
    std::vector<float> timeline_data_scores;
    std::vector<basic_types::TYearMonthDay> timeline_datearr;
    rtl::String concord_full_length_text;
    float raw_single = 0;
    float raw_out_of = 0;
    float timeline_overall_hits_per1000 = 0;
    double textual_date = 0;
};

// One row of cells.
struct TGridDataArrayRec {
    std::vector<TGrid_data_rec> data_array;
    bool is_deleted_line = false;
    bool is_lemma_variant_line = false;
};

} // namespace Wdef

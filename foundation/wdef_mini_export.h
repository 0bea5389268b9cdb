// How a list's grid is exported: the user's settings and the export in hand.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/basic_types.h"
#include "rtl/strings.h"

namespace wdef_mini {

struct TQXExportSettings {
    bool separate_thousands = false;
    bool include_numbers = false;
    bool include_heading_row = false;
    bool export_all_rows = false;
    bool export_all_columns = false;
    bool export_conc_columns_separated = false;
    bool zip_the_image_files = false;
    bool export_timeline_segments_separately = false;
    bool only_if_has_SET_col_data = false;
    basic_types::TSave_as_format FilterFormat = basic_types::as_txt;
    int32_t FirstImageRow = 0;
    int32_t FirstCol = 0;
    int32_t MaxImageRows = 0;
    int32_t LastCol = 0;
    // The column separator of text exports: up to 10 characters and a NUL (a tenwidechar).
    std::array<char16_t, 11> separator{};
};

struct TQXExportRec {
    TQXExportSettings settings;
    bool show_Vgridlines = false;
    bool show_HGridlines = false;
    bool done_first_plot_data = false;
    bool done_first_timeline_data = false;
    int32_t formatcomment_row = 0;
    int32_t format_comment_col = 0;
    // The concordance columns exported.
    basic_types::TConcordance_span leftmost = basic_types::span_L50;
    basic_types::TConcordance_span rightmost = basic_types::span_L50;
    bool data_interchange_export = false;
    // The columns and rows the user named; empty means all.
    std::vector<int32_t> Export_Cols_specified;
    std::vector<int32_t> Export_Rows_specified;
    rtl::String full_filename;
    rtl::String formatcomment;
};

} // namespace wdef_mini

/*
 * Formats list-grid cells and derives grid settings. A number-display kind maps to a heading
 * suffix. A cell record is rewritten in place from its data type and its own heading's alignment,
 * case, decimals and minimum. A list type maps to a set of grid options. The functions share no
 * state and can be called in any order.
 */
#include "listdata/grid_utilities.h"

#include "foundation/GeneralRuntime2Const.h"
#include "foundation/JulianDateRoutines.h"
#include "textproc/my_string_functions.h"

namespace grid_utilities {

rtl::String HeadingFromNumberType(Wdef::TNumberDisplay nd) {
    switch (nd) {
    case Wdef::gdd_per_cent:
        return u"%";
    case Wdef::gdd_per_thousand:
        return GeneralRuntime2Const::_QXPer1000Words();
    case Wdef::gdd_per_million:
        return GeneralRuntime2Const::_QXPerMillionWords();
    default:
        return {};
    }
}

void DecimalFormatIt(Wdef::TGrid_data_rec& d, int32_t ADataRow, int32_t AFixedRows,
                     bool thousands) {
    // heading is a reference into the cell, so the alignment change below stays in the cell's own
    // heading copy.
    Wdef::TGrid_head32& heading = d.GridHeading;
    // Only row 0 has a plotting or concordance alignment turned into centred; later rows keep it.
    if (ADataRow == 0 &&
        (heading.alignment == Wdef::plotting_aligned || heading.alignment == Wdef::conc_aligned))
        heading.alignment = Wdef::centre_aligned;
    rtl::String& word = d.word_details[my_types::dgso_main];
    switch (d.data_type) {
    case Wdef::ddt_string:
        // Fixed rows hold captions, so case conversion applies only to rows from AFixedRows on.
        if (ADataRow >= AFixedRows && heading.allow_case_change)
            word = my_string_functions::OutputConvertedStr(heading.output_case, word);
        break;
    case Wdef::ddt_number:
        // A value below the heading's minimum gives an empty text, e.g. -1 with minimum 0; -2 with
        // minimum -2 still shows.
        if (d.n_and_disp.computed_value >= heading.minimum)
            word = my_string_functions::FormattedWithDecimals(d.n_and_disp, heading.decimals,
                                                              thousands);
        else
            word.clear();
        break;
    case Wdef::ddt_julian_date:
        d.data_type = Wdef::ddt_string;
        d.show_word = true;
        word = d.textual_date == 0 ? rtl::String(u"??")
                                   : JulianDateRoutines::JulianToStringRemovingConst(
                                         d.textual_date, d.TimeLine_Basis, false);
        break;
    default:
        break;
    }
}

ui::TGridOptions GridOptionsForListType(Wdef::TQuorvexList t) {
    ui::TGridOptions options{ui::goFixedVertLine, ui::goFixedHorzLine, ui::goVertLine,
                             ui::goHorzLine,      ui::goRangeSelect,   ui::goColSizing};
    // Only these four list types add row sizing to the common set.
    if (t == Wdef::lt_concordance_list || t == Wdef::lt_aligner_list ||
        t == Wdef::lt_aligner_plaintext_list || t == Wdef::lt_viewer_list)
        options.Include(ui::goRowSizing);
    return options;
}

} // namespace grid_utilities

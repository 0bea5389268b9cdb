/*
 * Implements the holder shared by a list and its sister lists, and turns export settings into a
 * rectangle of grid cells. The holder owns its lemma, match, stop and relation lists from
 * construction. CheckExportSettings can switch on the all-columns and all-rows flags that
 * ExportSettingsGridRect reads, so running it first makes unnamed columns or rows export in full.
 */
#include "textproc/QXBaseHolderUnit.h"

#include <algorithm>

namespace QXBaseHolderUnit {

TQXBaseHolder::TQXBaseHolder()
    : fLemMatchStopRelHolder(std::make_unique<lem_match_stop_rel_lists::TLemMatchStopRelHolder>()) {
}

basic_types::Tdouble_colloc_span TQXBaseHolder::CurrentContextSpans() {
    return {basic_types::span_L05, basic_types::span_R05};
}

int32_t TQXBaseHolder::GetRelativeEntropyBasis() {
    return 0;
}

void TQXBaseHolder::SetLCID(uint32_t value) {
    fLCID = value;
}

// Despite its name this sets a value: it copies from_another's locale identifier into this holder.
void TQXBaseHolder::GetLCID(const TQXBaseHolder& from_another) {
    fLCID = from_another.fLCID;
}

void TQXBaseHolder::CheckExportSettings() {
    // An empty list means nothing was named, so everything is exported; a named list never clears
    // a flag that is already on.
    if (ExportRec.Export_Cols_specified.empty()) {
        ExportRec.settings.export_all_columns = true;
    }
    if (ExportRec.Export_Rows_specified.empty()) {
        ExportRec.settings.export_all_rows = true;
    }
}

ui::TGridRect ExportSettingsGridRect(const wdef_mini::TQXExportRec& ExportRec, int32_t ColCount,
                                     int32_t RowCount) {
    const wdef_mini::TQXExportSettings& s = ExportRec.settings;
    ui::TGridRect r;
    if (s.export_all_columns) {
        r.Left = 0;
        r.Right = ColCount - 1;
    } else {
        r.Left = s.FirstCol;
        // Only the right edge is cut: LastCol 40 with 10 columns gives Right 9, while Left stays
        // at FirstCol.
        r.Right = std::min(ColCount - 1, s.LastCol);
    }
    if (s.export_all_rows) {
        r.Top = 0;
        r.Bottom = RowCount - 1;
    } else {
        r.Top = s.FirstImageRow;
        // MaxImageRows rows from the first; computed wide so large settings cannot overflow.
        const int64_t last = static_cast<int64_t>(r.Top) + s.MaxImageRows - 1;
        // Example: FirstImageRow 450 and MaxImageRows 100 give last 549; with RowCount 500 this is
        // cut to 499.
        r.Bottom = static_cast<int32_t>(std::min<int64_t>(RowCount - 1, last));
    }
    return r;
}

} // namespace QXBaseHolderUnit

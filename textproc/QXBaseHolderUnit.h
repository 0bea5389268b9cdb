// The per-list holder: what a result list and its sister lists share (language, lemma, match,
// stop and relation lists, export settings, a few flags), and the rectangle of grid cells that
// export settings name.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/basic_types_records.h"
#include "foundation/wdef_mini_export.h"
#include "rtl/object.h"
#include "textproc/lem_match_stop_rel_lists.h"
#include "ui/grids.h"

namespace QXBaseHolderUnit {

class TQXBaseHolder : public rtl::TObject {
public:
    // Every field zero or False; the lemma, match, stop and relation lists created empty.
    TQXBaseHolder();

    bool Must_Use_Unicode = false;        // the list's texts are handled as UTF-16
    bool Unicode_Changed_To_True = false; // Must_Use_Unicode was switched on during this run
    wdef_mini::TQXExportRec ExportRec;    // how the list's grid is exported
    bool ColoursHaveChanged = false;      // the user changed the list's colours
    bool DoingScript = false;             // the list is being produced by a script

    // The context horizon of the list; here leftmost 45, rightmost 55 (five words each side).
    virtual basic_types::Tdouble_colloc_span CurrentContextSpans();
    // The basis of the relative-entropy column; here 0.
    virtual int32_t GetRelativeEntropyBasis();

    uint32_t LCID() const { return fLCID; }
    void SetLCID(uint32_t value);
    // Takes the locale identifier of another holder.
    void GetLCID(const TQXBaseHolder& from_another);

    // The lemma, match, stop and relation lists (owned by the holder).
    lem_match_stop_rel_lists::TLemMatchStopRelHolder* LemMatchStopRelHolder() const {
        return fLemMatchStopRelHolder.get();
    }

    // Switches export_all_columns on when no columns are named, export_all_rows when no rows
    // are named; flags already on stay on.
    void CheckExportSettings();

private:
    uint32_t fLCID = 0;
    std::unique_ptr<lem_match_stop_rel_lists::TLemMatchStopRelHolder> fLemMatchStopRelHolder;
};

// The cells to export as column and row indices. Columns: all, or FirstCol to LastCol cut to
// the last column. Rows: all, or MaxImageRows rows from FirstImageRow, cut to the last row.
ui::TGridRect ExportSettingsGridRect(const wdef_mini::TQXExportRec& ExportRec, int32_t ColCount,
                                     int32_t RowCount);

} // namespace QXBaseHolderUnit

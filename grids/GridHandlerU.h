// The list-window grid that hosts place on their forms: the base grid with the column headings
// of the list it shows, their alignments and widths, and the selection in list terms.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Wdef.h"
#include "grids/CellHandlerU.h"
#include "grids/GridHandlerU_simple.h"
#include "rtl/strings.h"
#include "ui/grids.h"

namespace GridHandlerU {

using CellHandlerU::TQXBaseDataClass;
using CellHandlerU::TQXSister;

class TQX_Grid : public CellHandlerU::TQX_Base_Grid {
public:
    explicit TQX_Grid(ui::TComponent* AOwner);
    ~TQX_Grid() override;

    // The column headings in display order.
    Wdef::TGrid_header_array grid_headers;
    // A floor for the width of column 1, set by the host.
    int32_t _MinimumColumn1Width = 0;

    // Shows a list: the list and its type are stored, the handler joins grid and list, the
    // grid gets the larger of the list type's standard number of headings and the list's
    // (exactly the standard number for a file-name list in a grid of more than 10 columns),
    // the list's alignments are sized to it, then the headings and alignments are loaded.
    void MatchGridToListType(Wdef::TQuorvexList aList_type, Wdef::TGrid_alternatives aKindOfDisplay,
                             TQXSister* aQXList);
    // Detaches the list (the host frees it afterwards).
    void ClearList();

    // The list's headings with _MinimumColumn1Width as column 1's minimum width, or the
    // standard headings of the grid's list type when the list has none.
    Wdef::TGrid_header_array GetGridHeaders(Wdef::TQuorvexList aList_type,
                                            TQXBaseDataClass* aQXList);
    // grid_headers from the list; a file-name list in a grid of more than 10 columns is cut
    // back to its standard headings and column count.
    void LoadGridHeaders();
    // The list's alignment of each column: right for column 0 and numerical columns, else the
    // heading list's (nothing for the statistics grid).
    void SetAlignments(TQXBaseDataClass* base_data);
    // Column widths from the headings (column 0 keeps its width): hidden columns 0, column 1
    // at least _MinimumColumn1Width and at most nine tenths of the monitor, a last plotting
    // column the rest of the client width, the others their 96-dpi widths scaled.
    void SetColumnWidths();
    void SetupHeaderOriginalColumns();

    // The entry index of the current row.
    int32_t RowToQXBaseListRow() const;
    // The selection without the fixed rows.
    ui::TGridRect SelectionWithoutFixedRow() const;
    // The main word of the entry at the top of the selection; '' when that row is no entry.
    rtl::String GetSelectedMainWordAsString();
    // A new list of entry indices: the list's marked entries (head first) with marked_items,
    // else the entries of the selected rows; empty without a list.
    std::unique_ptr<Useful_Classes_base::T1LongintList> GetSelectedRowsAsList(bool marked_items);
    // A list is shown and it has index data.
    bool GridDataHasIndex();
    Wdef::TGrid_data_rec GetColumnTotalDataForGrid(int32_t ACol, int32_t ARow);
};

} // namespace GridHandlerU

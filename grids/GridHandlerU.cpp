#include "grids/GridHandlerU.h"

#include <algorithm>

#include "foundation/logging_utilities.h"
#include "gfx/canvas_helpers.h"
#include "listdata/headingsU.h"
#include "messages/Base_HeadingsU.h"
#include "rtl/format.h"

namespace GridHandlerU {

namespace {

constexpr int32_t kFilenameListColumnLimit = 10;

// A file-name list in a grid of more than kFilenameListColumnLimit columns is shown with its
// standard headings only.
bool CutBackToStandardHeadings(Wdef::TQuorvexList listType, int32_t colCount) {
    return listType == Wdef::lt_filename_list && colCount > kFilenameListColumnLimit;
}

// The entry index of a display row: below the fixed rows and the list's column-total rows.
int32_t ListRowOfDisplayRow(const TQX_Grid& g, int32_t displayRow) {
    const int32_t k = g.fCurrentQXList ? g.fCurrentQXList->ColumnTotalRowsToShow : 0;
    return displayRow - k - g.FixedRows();
}

} // namespace

TQX_Grid::TQX_Grid(ui::TComponent* AOwner) : CellHandlerU::TQX_Base_Grid(AOwner) {}

TQX_Grid::~TQX_Grid() = default;

void TQX_Grid::MatchGridToListType(Wdef::TQuorvexList aList_type,
                                   Wdef::TGrid_alternatives aKindOfDisplay, TQXSister* aQXList) {
    fCurrentQXList = aQXList;
    fCurrentListType = aList_type;
    fKindOfDisplay = aKindOfDisplay;
    if (fCellmanager)
        fCellmanager->GridSetupLangFontRowcount(this, aQXList, aList_type, aKindOfDisplay);
    const int32_t standard = Base_HeadingsU::OfficialStandardNOfHeaders[aList_type];
    const int32_t own = aQXList && aQXList->GridHeadings() ? aQXList->GridHeadings()->Count() : 0;
    int32_t n = std::max(standard, own);
    if (CutBackToStandardHeadings(aList_type, ColCount()))
        n = standard;
    if (aQXList)
        aQXList->Alignments.resize(static_cast<size_t>(n));
    // The headings are loaded while the grid still has the list's columns, so that a file-name
    // list cut back to its standard columns gets the standard headings with them.
    LoadGridHeaders();
    SetColCount(n);
    SetAlignments(aQXList);
}

void TQX_Grid::ClearList() {
    if (fCellmanager)
        fCellmanager->GridSetupLangFontRowcount(this, nullptr, Wdef::lt_word_list, Wdef::grid_none);
    else
        fCurrentQXList = nullptr;
}

Wdef::TGrid_header_array TQX_Grid::GetGridHeaders(Wdef::TQuorvexList, TQXBaseDataClass* aQXList) {
    if (aQXList && aQXList->GridHeadings()) {
        Wdef::TGrid_header_array a;
        headingsU::CopyGridHeaderListDataToArray(*aQXList->GridHeadings(), a, _MinimumColumn1Width);
        return a;
    }
    return headingsU::StandardGridHeaderArray(fCurrentListType);
}

void TQX_Grid::LoadGridHeaders() {
    if (CutBackToStandardHeadings(fCurrentListType, ColCount())) {
        grid_headers = headingsU::StandardGridHeaderArray(fCurrentListType);
        SetColCount(Base_HeadingsU::OfficialStandardNOfHeaders[fCurrentListType]);
    } else {
        grid_headers = GetGridHeaders(fCurrentListType, fCurrentQXList);
    }
}

void TQX_Grid::SetAlignments(TQXBaseDataClass* base_data) {
    if (fKindOfDisplay == Wdef::grid_statistics || !base_data)
        return;
    const size_t n = std::min(grid_headers.size(), base_data->Alignments.size());
    for (size_t i = 0; i < n; ++i) {
        const int32_t col = static_cast<int32_t>(i);
        if (i == 0 || grid_headers[i].numerical)
            base_data->Alignments[i] = Wdef::right_aligned;
        else if (base_data->GridHeadings())
            base_data->Alignments[i] = base_data->GridHeadings()->GetAlignment(col);
    }
}

void TQX_Grid::SetColumnWidths() {
    if (grid_headers.empty())
        return;
    const int32_t n = std::min(ColCount(), static_cast<int32_t>(grid_headers.size()));
    const int32_t line = GridLineWidth();
    int32_t x = ColWidths(0) + line;
    const ui::TMonitor* monitor = OwnerForm ? OwnerForm->Monitor() : nullptr;
    const int32_t monitorWidth = monitor ? monitor->Width : ui::Screen().Monitor().Width;
    for (int32_t i = 1; i < n; ++i) {
        const Wdef::TGrid_head32& h = grid_headers[static_cast<size_t>(i)];
        int32_t w = 0;
        if (!h.heading_visible) {
            w = 0;
        } else if (i == 1) {
            w = std::max(_MinimumColumn1Width, gfx::DimensionScaledForDPI(h.pixel_width96));
            w = std::min(w, monitorWidth / 10 * 9);
        } else if (i == n - 1 && h.alignment == Wdef::plotting_aligned) {
            w = std::max(0, ClientWidth() - x);
        } else {
            w = gfx::DimensionScaledForDPI(h.pixel_width96);
        }
        SetColWidths(i, w);
        if (i == 1 && logging_utilities::global_keeping_log)
            logging_utilities::AddToLogFile(
                rtl::Format(u"MinCol1Width %d, col 1 now %d", {_MinimumColumn1Width, w}));
        x += w + line;
    }
}

void TQX_Grid::SetupHeaderOriginalColumns() {
    LoadGridHeaders();
    SetColumnWidths();
}

int32_t TQX_Grid::RowToQXBaseListRow() const {
    return ListRowOfDisplayRow(*this, Row());
}

ui::TGridRect TQX_Grid::SelectionWithoutFixedRow() const {
    ui::TGridRect s = Selection();
    s.Top -= FixedRows();
    s.Bottom -= FixedRows();
    return s;
}

rtl::String TQX_Grid::GetSelectedMainWordAsString() {
    if (!fCurrentQXList)
        return {};
    // The column-total rows above the entries are left out as well, as for the current row.
    const int32_t row = ListRowOfDisplayRow(*this, Selection().Top);
    const int32_t i = fCurrentQXList->Converted_Freq_Overall(row, fKindOfDisplay);
    // A heading, total or overall row names no entry.
    if (i < 0 || i >= fCurrentQXList->Count())
        return {};
    return fCurrentQXList->GetMainWordAsString(i);
}

std::unique_ptr<Useful_Classes_base::T1LongintList>
TQX_Grid::GetSelectedRowsAsList(bool marked_items) {
    if (!fCurrentQXList)
        return std::make_unique<Useful_Classes_base::T1LongintList>();
    if (marked_items)
        return fCurrentQXList->ComputedListOfMarkedRows();
    return fCurrentQXList->CopyOfTheSelectedRows(SelectionWithoutFixedRow(), fKindOfDisplay);
}

bool TQX_Grid::GridDataHasIndex() {
    return fCurrentQXList && fCurrentQXList->DataHasAssociatedIndexData();
}

Wdef::TGrid_data_rec TQX_Grid::GetColumnTotalDataForGrid(int32_t ACol, int32_t ARow) {
    return fCellmanager ? fCellmanager->GetColumnTotalDataForGrid(ACol, ARow)
                        : Wdef::TGrid_data_rec{};
}

} // namespace GridHandlerU

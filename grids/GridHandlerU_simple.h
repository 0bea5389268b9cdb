// The two light grids for small tables: the simple virtual grid, which asks the host for each
// cell, keeps its column widths as percentages of its width and asks the host to sort when a
// heading is clicked; and the string grid that follows the colour style. Register puts them and
// the list-window grid on the component palette.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "foundation/Useful_Classes_base_records.h"
#include "foundation/basic_types_grid.h"
#include "rtl/strings.h"
#include "textproc/My_TMSStyleBase.h"
#include "ui/grids.h"

namespace GridHandlerU {

using basic_types::TAlternativeTypes;
using basic_types::TStringColourAndAlignment;
using basic_types::TStringIntegerAndKindRec;

using TQXCustomGridGetRowsEvent = std::function<int32_t(ui::TCustomDrawGrid* Sender)>;
using TQXCustomGridXYEvent = std::function<void(ui::TCustomDrawGrid* Sender, int32_t X, int32_t Y)>;
using TQXCustomGridColRowEvent =
    std::function<void(ui::TCustomDrawGrid* Sender, int32_t ACol, int32_t AGridRow)>;
using TOnGetSimpleVirtualGridDataEvent =
    std::function<TStringColourAndAlignment(int32_t ACol, int32_t AColCount, int32_t ARow)>;
using TOnSortSimpleVirtualGridDataEvent = std::function<void(int32_t ASortCol, bool ascending)>;
// Declared for the hosts; no property has it.
using TOnGetSimpleVirtualGridGetStrings =
    std::function<Useful_Classes_base::TStringListAndBoolean()>;

class TQXSimpleVirtualGrid : public ui::TCustomDrawGrid {
public:
    explicit TQXSimpleVirtualGrid(ui::TComponent* AOwner);

    // One column per record: its title-cased heading, kind and percentage (the last column
    // takes what the others leave of 100); then RecalculateWidths.
    void DefineHeaders(std::span<const TStringIntegerAndKindRec> hinf);
    // '' outside the range.
    rtl::String GetHeaderHeading(int32_t index) const;
    // Each width := round(client width x percentage / 100) - grid line width; invalidates.
    void RecalculateWidths();
    // SetUsefulItemHeight, then the row count := On_GetVirtualRows + 1 when that is set.
    void SetRowCountAndLineHeight();
    // Default row height := height of "gh" x 5 div 4 x LinesPerEntry.
    void SetUsefulItemHeight();
    // The headings joined by TAB, then each data row's texts joined by TAB; CR LF after each.
    rtl::String AllText();
    // -1, 0 or 1 by the column's kind (numbers for at_integer and at_float).
    int32_t ComparisonOneString(int32_t ACol, const rtl::String& one, const rtl::String& two) const;
    // The column exists and was never sorted.
    bool UnSortedOnColumn(int32_t column) const;
    void SetComponentStyle(My_TMSStyleBase::TTMSStyle aStyle);
    // The sort request of a heading click (row 0).
    void DoHeaderClick(rtl::TObject* Sender, int32_t ACol, int32_t ARow);

    int32_t LinesPerEntry() const { return fLinesPerEntry; }
    void SetLinesPerEntry(int32_t n) { fLinesPerEntry = n; }
    int32_t DataSet() const { return fDataSet; }
    void SetDataSet(int32_t v);

    TQXCustomGridGetRowsEvent On_GetVirtualRows;
    ui::TNotifyEvent On_StyleChanged;
    TOnGetSimpleVirtualGridDataEvent On_GetData;
    TOnSortSimpleVirtualGridDataEvent On_SortTheData;
    TQXCustomGridXYEvent On_ColSizing;
    TQXCustomGridColRowEvent On_DoubleClickedCell;

    std::vector<TAlternativeTypes> ColumnKinds;
    // 0 never sorted; otherwise positive for ascending, negative for descending.
    std::vector<int32_t> ColumnSortAscends;
    std::vector<int32_t> ColumnPercentages{100};

protected:
    void Resize() override;

private:
    void DrawTheCell(int32_t ACol, int32_t ARow, ui::TRect Rect, ui::TGridDrawState State);
    void WriteText(const rtl::String& s, gfx::TColor colour, basic_types::TMyAlignment alignment,
                   ui::TRect r);
    void GridMouseUp(ui::TMouseButton Button, int32_t X, int32_t Y);
    void ColumnsResized(int32_t X, int32_t Y);

    int32_t fLinesPerEntry = 1;
    int32_t fDataSet = 0;
    std::vector<rtl::String> fHeaderHeadings;
};

class TQXStringGrid : public ui::TStringGrid {
public:
    explicit TQXStringGrid(ui::TComponent* AOwner) : ui::TStringGrid(AOwner) {}
    void SetComponentStyle(My_TMSStyleBase::TTMSStyle aStyle);
    ui::TNotifyEvent On_StyleChanged;
};

// Compares two texts as numbers when both are numbers (every "," and "%" removed first, and
// written back into one and two), else as strings; -1, 0 or 1.
int32_t SimpleVirtualGridComparisonOneString(rtl::String& one, rtl::String& two);

// Registers TQX_Grid, TQXSimpleVirtualGrid and TQXStringGrid on the palette page "Samples".
void Register();

} // namespace GridHandlerU

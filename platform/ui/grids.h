// Grids: TCustomGrid (rows and columns with fixed ones, sparse column widths and row heights,
// current cell, selection, scrolling, painting of the visible cells, the built-in keyboard,
// mouse and wheel handling), TCustomDrawGrid and TDrawGrid (cells painted by OnDrawCell) and
// TStringGrid (cells holding strings).
//
// Geometry: a column occupies its width followed by the grid line (GridLineWidth, counted only
// when the matching line option is on); the line belongs to the cell before it for hit tests.
// The fixed columns and rows stay at the left and top; the scrolled ones start at LeftCol and
// TopRow. Only the visible cells are ever measured, so a grid of a million rows with custom
// heights for a few costs nothing for the others.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

#include "gfx/bidimode.h"
#include "rtl/exceptions.h"
#include "rtl/set.h"
#include "rtl/strings.h"
#include "ui/controls.h"

namespace ui {

class EInvalidGridOperation : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

struct TGridCoord {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

struct TGridRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    TGridCoord TopLeft() const { return {Left, Top}; }
    TGridCoord BottomRight() const { return {Right, Bottom}; }
    bool Contains(int32_t col, int32_t row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

enum TGridOption : uint8_t {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
    goFixedColClick,
    goFixedRowClick,
    goFixedHotTrack
};
using TGridOptions = rtl::Set<TGridOption>;

enum TGridDrawStateItem : uint8_t { gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed };
using TGridDrawState = rtl::Set<TGridDrawStateItem>;

enum TGridState : uint8_t {
    gsNormal,
    gsSelecting,
    gsRowSizing,
    gsColSizing,
    gsRowMoving,
    gsColMoving
};
enum TGridDrawingStyle : uint8_t { gdsClassic, gdsThemed, gdsGradient };
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// One axis of the drawing geometry (columns: Horz, rows: Vert).
struct TGridAxisDrawInfo {
    int32_t EffectiveLineWidth = 0;
    int32_t FixedBoundary = 0;       // pixel just past the fixed cells
    int32_t GridBoundary = 0;        // pixel just past the last visible cell (at most GridExtent)
    int32_t GridExtent = 0;          // the client width or height
    int32_t LastFullVisibleCell = 0; // last scrolled cell shown whole (the first when none is)
    int32_t FullVisBoundary = 0;     // pixel just past it
    int32_t FixedCellCount = 0;
    int32_t FirstGridCell = 0; // LeftCol or TopRow
    int32_t GridCellCount = 0; // ColCount or RowCount
};

struct TGridDrawInfo {
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

// Sizes of columns or rows that differ from the default, kept as runs of equal sizes, so that
// giving a long range of rows one height (row by row) holds a single run.
class TGridSizes {
public:
    // The size of index, or def when none was set.
    int32_t Get(int32_t index, int32_t def) const;
    // Sets one size; a size equal to def drops the entry.
    void Set(int32_t index, int32_t size, int32_t def);
    // Sets the sizes of first .. end - 1 at once (one run; none when size equals def).
    void SetRange(int32_t first, int32_t end, int32_t size, int32_t def);
    // Drops the sizes at count and above.
    void Truncate(int32_t count);
    void Clear() { runs_.clear(); }
    size_t RunCount() const { return runs_.size(); }

private:
    struct Run {
        int32_t end; // exclusive
        int32_t size;
    };
    std::map<int32_t, Run> runs_; // by first index
};

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    int32_t ColCount() const { return colCount_; }
    int32_t RowCount() const { return rowCount_; }
    void SetColCount(int32_t n);
    void SetRowCount(int32_t n);
    int32_t FixedCols() const { return fixedCols_; }
    int32_t FixedRows() const { return fixedRows_; }
    // Raise EInvalidGridOperation for a negative count or one not below the column / row
    // count ("Fixed column count must be less than column count").
    void SetFixedCols(int32_t n);
    void SetFixedRows(int32_t n);

    int32_t DefaultColWidth() const { return defaultColWidth_; }
    int32_t DefaultRowHeight() const { return defaultRowHeight_; }
    // Setting a default drops the sizes set for single columns / rows.
    void SetDefaultColWidth(int32_t w);
    void SetDefaultRowHeight(int32_t h);
    int32_t GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int32_t w);
    // Out of range: the default.
    int32_t ColWidths(int32_t col) const;
    int32_t RowHeights(int32_t row) const;
    // Out of range: ignored.
    void SetColWidths(int32_t col, int32_t w);
    void SetRowHeights(int32_t row, int32_t h);
    // Gives rows first .. last (clamped to the grid) one height, in one step whatever their
    // number.
    void SetRowHeightsRange(int32_t first, int32_t last, int32_t h);

    // The current cell. Moving it asks SelectCell, which may refuse; an index outside the
    // scrolled cells raises EInvalidGridOperation ("Grid index out of range").
    int32_t Col() const { return current_.X; }
    int32_t Row() const { return current_.Y; }
    void SetCol(int32_t c);
    void SetRow(int32_t r);
    // The first scrolled column and row shown; kept between the fixed cells and the last
    // position that still fills the client area.
    int32_t LeftCol() const { return topLeft_.X; }
    int32_t TopRow() const { return topLeft_.Y; }
    void SetLeftCol(int32_t c);
    void SetTopRow(int32_t r);
    // Scrolled columns / rows shown whole (at least one when there are any).
    int32_t VisibleColCount();
    int32_t VisibleRowCount();

    // The selected cells: from the anchor to the current cell (whole rows with goRowSelect).
    TGridRect Selection() const;
    // Makes the top-left the anchor and the bottom-right the current cell.
    void SetSelection(const TGridRect& r);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    bool DefaultDrawing = true;
    TColor FixedColor = gfx::clBtnFace;
    TGridDrawingStyle DrawingStyle = gdsThemed;
    // The colours of the fixed cells' gradient (gdsGradient), as the colour styles set them.
    TColor GradientStartColor = gfx::clWindow;
    TColor GradientEndColor = gfx::clBtnFace;
    TScrollStyle ScrollBars = ssBoth;

    TGridState State() const { return state_; }
    // The reading direction of the control's own text (stored for the hosts and painters).
    gfx::TBiDiMode BiDiMode = gfx::bdLeftToRight;

    // The pixel rectangle of a visible cell (right and bottom exclusive, grid line not
    // included); all zero when the cell is not on view.
    TRect CellRect(int32_t ACol, int32_t ARow);
    // The cell under a point; -1, -1 outside the cells.
    void MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow);
    TGridCoord MouseCoord(int32_t X, int32_t Y);
    void CalcDrawInfo(TGridDrawInfo& info);

    // Paints the visible cells in rows from the top: each one once, through DrawCell, with
    // gdFixed for fixed cells, gdSelected for selected ones and gdFocused for the current
    // cell of a focused grid (selected too only with goDrawFocusSelected or goRowSelect);
    // then the grid lines.
    void Paint() override;

    // Keys: OnKeyDown first (as for every control), then, unless the key became 0, the
    // navigation (arrows, Page Up/Down, Home/End, Ctrl+Home/End, Tab with goTabs; Shift extends
    // the selection with goRangeSelect). A derived KeyDown calls this one first.
    void KeyDown(Word& Key, TShiftState Shift) override;
    // Mouse: a left press on a scrolled cell makes it current (Shift extends a range) and,
    // with goRangeSelect, starts selecting; a press on a fixed-row line with goColSizing (a
    // fixed-column line with goRowSizing) starts sizing. The events fire after the grid's own
    // handling; OnMouseUp fires while State still tells what the press did.
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    // Unless an event handles it, a wheel notch down moves the current row one down, up one up.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

    // Drivers: a click at the centre of a visible cell (false when it is not on view).
    bool ClickCell(int32_t ACol, int32_t ARow, TShiftState Shift = {});
    // Runs of set row heights (what the sizes cost).
    size_t RowHeightRuns() const { return rowHeights_.RunCount(); }

protected:
    virtual bool SelectCell(int32_t ACol, int32_t ARow);
    virtual void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState);
    virtual void TopLeftChanged();
    virtual void ColWidthsChanged() {}
    virtual void RowHeightsChanged() {}
    void Resize() override;

    // Moves the current cell (after SelectCell agrees); the anchor follows when MoveAnchor or
    // without goRangeSelect; Show scrolls the cell into view.
    void MoveCurrent(int32_t ACol, int32_t ARow, bool MoveAnchor, bool Show);
    void FocusCell(int32_t ACol, int32_t ARow, bool MoveAnchor);
    void MoveTopLeft(int32_t ALeft, int32_t ATop);
    void ClampInView(TGridCoord cell);
    TGridCoord MaxTopLeft();

private:
    int32_t Extent(bool horz, int32_t index) const;
    void CalcAxis(bool horz, TGridAxisDrawInfo& a) const;
    // Start pixel of a cell on its axis; false when it is not on view.
    bool CellStart(const TGridAxisDrawInfo& a, bool horz, int32_t index, int32_t& start) const;
    int32_t CellAt(const TGridAxisDrawInfo& a, bool horz, int32_t pos) const;
    int32_t MaxFirst(bool horz);
    // Index of a column (row) line near X (Y) in the fixed area for sizing; -1 when none.
    int32_t SizingIndex(bool horz, int32_t pos);

    int32_t colCount_ = 5;
    int32_t rowCount_ = 5;
    int32_t fixedCols_ = 1;
    int32_t fixedRows_ = 1;
    int32_t defaultColWidth_ = 64;
    int32_t defaultRowHeight_ = 24;
    int32_t gridLineWidth_ = 1;
    TGridSizes colWidths_;
    TGridSizes rowHeights_;
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    TGridCoord topLeft_{1, 1};
    TGridOptions options_;
    TGridState state_ = gsNormal;
    int32_t sizingIndex_ = -1;
    int32_t sizingStart_ = 0;
};

using TDrawCellEvent = std::function<void(rtl::TObject* Sender, int32_t ACol, int32_t ARow,
                                          TRect Rect, TGridDrawState State)>;
using TSelectCellEvent =
    std::function<void(rtl::TObject* Sender, int32_t ACol, int32_t ARow, bool& CanSelect)>;

class TCustomDrawGrid : public TCustomGrid {
public:
    explicit TCustomDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;

protected:
    // OnSelectCell decides (CanSelect starts true).
    bool SelectCell(int32_t ACol, int32_t ARow) override;
    void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) override;
    void TopLeftChanged() override;
};

class TDrawGrid : public TCustomDrawGrid {
public:
    explicit TDrawGrid(TComponent* AOwner) : TCustomDrawGrid(AOwner) {}
};

// Cells hold strings (held only for cells that were set). With DefaultDrawing a cell's text is
// drawn 2 pixels in from its top-left corner before OnDrawCell fires.
class TStringGrid : public TDrawGrid {
public:
    explicit TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

    // Empty for a cell never set (or outside the grid).
    rtl::String Cells(int32_t ACol, int32_t ARow) const;
    void SetCells(int32_t ACol, int32_t ARow, const rtl::String& s);

protected:
    void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) override;

private:
    static int64_t Key(int32_t c, int32_t r) {
        return (static_cast<int64_t>(c) << 32) | static_cast<uint32_t>(r);
    }
    std::unordered_map<int64_t, rtl::String> cells_;
};

} // namespace ui

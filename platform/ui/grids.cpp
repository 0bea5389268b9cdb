/*
 * Lays out, paints and drives a grid of cells, some fixed at the top and left and the rest
 * scrolled. Per-column and per-row sizes are kept by TGridSizes as runs, mapped from their first
 * index to an exclusive end and a size; only sizes that differ from the default are stored.
 * TCustomGrid keeps counts, fixed counts, the current cell, the selection anchor and the top-left
 * scrolled cell. CalcAxis turns these and the client size into one axis's pixel layout. CellStart,
 * CellAt, painting, scrolling and mouse handling rebuild that layout on each call rather than
 * caching it. TCustomDrawGrid forwards the cell-selection, drawing and scrolling hooks to events,
 * and TStringGrid stores cell texts, keeping only non-empty ones.
 */
#include "ui/grids.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace ui {

namespace {

constexpr char16_t kIndexOutOfRange[] = u"Grid index out of range";

// When hi is below lo, lo wins: Clamp(5, 1, 0) gives 1. This matters for empty grids, where count
// - 1 is -1.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    if (hi < lo)
        hi = lo;
    return std::max(lo, std::min(v, hi));
}

} // namespace

// ---- sizes ----

int32_t TGridSizes::Get(int32_t index, int32_t def) const {
    // Runs never overlap, so the only run that can hold index is the last one starting at or
    // before it. With runs {2: end 5, size 30}, Get(4) gives 30 and Get(5) gives def.
    auto it = runs_.upper_bound(index);
    if (it == runs_.begin())
        return def;
    --it;
    return index < it->second.end ? it->second.size : def;
}

void TGridSizes::Set(int32_t index, int32_t size, int32_t def) {
    // Already in a run of that size: nothing to cut or merge.
    auto it = runs_.upper_bound(index);
    if (it != runs_.begin()) {
        const Run& run = std::prev(it)->second;
        if (index < run.end && run.size == size)
            return;
    }
    SetRange(index, index + 1, size, def);
}

// The range is half-open. The method cuts every stored run out of [first, end), keeps their parts
// on either side, and then stores the new size unless it is the default, joined with neighbouring
// runs of equal size. Example: runs {0: end 10, size 20} with SetRange(3, 5, 30, 24) become {0:
// end 3, size 20}, {3: end 5, size 30}, {5: end 10, size 20}.
void TGridSizes::SetRange(int32_t first, int32_t end, int32_t size, int32_t def) {
    if (end <= first)
        return;
    // Cut the runs that reach into first .. end - 1, keeping their parts outside it.
    auto it = runs_.upper_bound(first);
    if (it != runs_.begin()) {
        auto prev = std::prev(it);
        if (prev->second.end > first) {
            // Copied before prev is shortened, since the tail past end still needs the old end and
            // size.
            const Run old = prev->second;
            prev->second.end = first;
            // A run that started exactly at first has nothing left before the range.
            if (prev->first == first)
                runs_.erase(prev);
            if (old.end > end)
                runs_[end] = {old.end, old.size};
        }
    }
    it = runs_.lower_bound(first);
    while (it != runs_.end() && it->first < end) {
        const Run old = it->second;
        it = runs_.erase(it);
        // Runs do not overlap, so once one reaches past end, no later run can start inside the
        // range.
        if (old.end > end) {
            runs_[end] = {old.end, old.size};
            break;
        }
    }
    // Default sizes are not stored; Get returns def for any index outside all runs.
    if (size == def)
        return;
    int32_t start = first, stop = end;
    auto right = runs_.find(stop);
    if (right != runs_.end() && right->second.size == size) {
        stop = right->second.end;
        runs_.erase(right);
    }
    auto next = runs_.upper_bound(start);
    if (next != runs_.begin()) {
        auto left = std::prev(next);
        if (left->second.end == start && left->second.size == size) {
            start = left->first;
            runs_.erase(left);
        }
    }
    runs_[start] = {stop, size};
}

// Runs from count on are dropped and the last run is cut at count. Indices that come back when the
// count grows again start at the default size.
void TGridSizes::Truncate(int32_t count) {
    runs_.erase(runs_.lower_bound(count), runs_.end());
    if (!runs_.empty()) {
        auto last = std::prev(runs_.end());
        if (last->second.end > count)
            last->second.end = count;
    }
}

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    options_ = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    Color = gfx::clWindow;
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() {
    Destroying();
}

// ---- sizes ----

void TCustomGrid::SetColCount(int32_t n) {
    // Negative counts become 0. The fixed count drops to n - 1 so at least one column scrolls. The
    // current cell, anchor and top-left are pulled into the new range; with n = 0 they sit at 0.
    n = std::max(n, 0);
    if (n == colCount_)
        return;
    if (fixedCols_ >= n)
        fixedCols_ = std::max(0, n - 1);
    colCount_ = n;
    colWidths_.Truncate(n);
    const int32_t last = std::max(n - 1, 0);
    current_.X = Clamp(current_.X, 0, last);
    anchor_.X = Clamp(anchor_.X, 0, last);
    topLeft_.X = Clamp(topLeft_.X, fixedCols_, last);
    ColWidthsChanged();
    Invalidate();
}

void TCustomGrid::SetRowCount(int32_t n) {
    n = std::max(n, 0);
    if (n == rowCount_)
        return;
    if (fixedRows_ >= n)
        fixedRows_ = std::max(0, n - 1);
    rowCount_ = n;
    rowHeights_.Truncate(n);
    const int32_t last = std::max(n - 1, 0);
    current_.Y = Clamp(current_.Y, 0, last);
    anchor_.Y = Clamp(anchor_.Y, 0, last);
    topLeft_.Y = Clamp(topLeft_.Y, fixedRows_, last);
    RowHeightsChanged();
    Invalidate();
}

// Zero fixed columns is accepted even for an empty grid; otherwise at least one column must remain
// scrolled.
void TCustomGrid::SetFixedCols(int32_t n) {
    if (n < 0)
        throw EInvalidGridOperation(kIndexOutOfRange);
    if (n > 0 && n >= colCount_)
        throw EInvalidGridOperation(u"Fixed column count must be less than column count");
    if (n == fixedCols_)
        return;
    fixedCols_ = n;
    // The current cell, the anchor and the top-left go to the first scrolled cell.
    topLeft_.X = fixedCols_;
    current_.X = fixedCols_;
    anchor_.X = fixedCols_;
    Invalidate();
}

void TCustomGrid::SetFixedRows(int32_t n) {
    if (n < 0)
        throw EInvalidGridOperation(kIndexOutOfRange);
    if (n > 0 && n >= rowCount_)
        throw EInvalidGridOperation(u"Fixed row count must be less than row count");
    if (n == fixedRows_)
        return;
    fixedRows_ = n;
    topLeft_.Y = fixedRows_;
    current_.Y = fixedRows_;
    anchor_.Y = fixedRows_;
    Invalidate();
}

// Every stored width is dropped, even when w equals the old default, so all columns take the new
// default.
void TCustomGrid::SetDefaultColWidth(int32_t w) {
    w = std::max(w, 0);
    colWidths_.Clear();
    defaultColWidth_ = w;
    ColWidthsChanged();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int32_t h) {
    h = std::max(h, 0);
    rowHeights_.Clear();
    defaultRowHeight_ = h;
    RowHeightsChanged();
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(int32_t w) {
    w = std::max(w, 0);
    if (w == gridLineWidth_)
        return;
    gridLineWidth_ = w;
    Invalidate();
}

int32_t TCustomGrid::ColWidths(int32_t col) const {
    return colWidths_.Get(col, defaultColWidth_);
}

int32_t TCustomGrid::RowHeights(int32_t row) const {
    return rowHeights_.Get(row, defaultRowHeight_);
}

// Indices outside the grid are ignored. An unchanged width returns before ColWidthsChanged, so no
// change is reported.
void TCustomGrid::SetColWidths(int32_t col, int32_t w) {
    if (col < 0 || col >= colCount_)
        return;
    w = std::max(w, 0);
    if (w == ColWidths(col))
        return;
    colWidths_.Set(col, w, defaultColWidth_);
    ColWidthsChanged();
    Invalidate();
}

// last is inclusive and both ends are clipped to the existing rows. For example, -3 .. 100 on 10
// rows becomes 0 .. 9, passed on as the half-open 0 .. 10.
void TCustomGrid::SetRowHeightsRange(int32_t first, int32_t last, int32_t h) {
    first = std::max(first, 0);
    last = std::min(last, rowCount_ - 1);
    if (first > last)
        return;
    rowHeights_.SetRange(first, last + 1, std::max(h, 0), defaultRowHeight_);
    RowHeightsChanged();
    Invalidate();
}

void TCustomGrid::SetRowHeights(int32_t row, int32_t h) {
    if (row < 0 || row >= rowCount_)
        return;
    h = std::max(h, 0);
    if (h == RowHeights(row))
        return;
    rowHeights_.Set(row, h, defaultRowHeight_);
    RowHeightsChanged();
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions o) {
    if (o == options_)
        return;
    options_ = o;
    Invalidate();
}

void TCustomGrid::Resize() {
    TCustomControl::Resize();
    Invalidate();
}

// ---- geometry ----

int32_t TCustomGrid::Extent(bool horz, int32_t index) const {
    return horz ? ColWidths(index) : RowHeights(index);
}

void TCustomGrid::CalcAxis(bool horz, TGridAxisDrawInfo& a) const {
    const int32_t line = options_.Contains(horz ? goVertLine : goHorzLine) ? gridLineWidth_ : 0;
    a.EffectiveLineWidth = line;
    a.GridExtent = horz ? ClientWidth() : ClientHeight();
    a.FixedCellCount = horz ? fixedCols_ : fixedRows_;
    a.FirstGridCell = horz ? topLeft_.X : topLeft_.Y;
    a.GridCellCount = horz ? colCount_ : rowCount_;
    int32_t pos = 0;
    for (int32_t i = 0; i < a.FixedCellCount; ++i)
        pos += Extent(horz, i) + line;
    a.FixedBoundary = pos;
    a.GridBoundary = std::min(pos, a.GridExtent);
    a.FullVisBoundary = pos;
    // Starts at FirstGridCell, so it is never below it even when no scrolled cell fits whole.
    a.LastFullVisibleCell = a.FirstGridCell;
    for (int32_t i = a.FirstGridCell; i < a.GridCellCount && pos < a.GridExtent; ++i) {
        const int32_t end = pos + Extent(horz, i) + line;
        // Measured against GridExtent + line: a cell counts as fully visible even when only its
        // trailing line is cut off.
        if (end > a.GridExtent + line) {
            a.GridBoundary = a.GridExtent; // partly shown
            break;
        }
        pos = end;
        a.GridBoundary = std::min(pos, a.GridExtent);
        a.LastFullVisibleCell = i;
        a.FullVisBoundary = pos;
    }
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& info) {
    CalcAxis(true, info.Horz);
    CalcAxis(false, info.Vert);
}

// start is set only when true is returned. Fixed cells are checked against GridExtent and scrolled
// cells against GridBoundary. Cells above the top-left, or starting at or beyond the boundary,
// give false.
bool TCustomGrid::CellStart(const TGridAxisDrawInfo& a, bool horz, int32_t index,
                            int32_t& start) const {
    if (index < 0 || index >= a.GridCellCount)
        return false;
    const int32_t line = a.EffectiveLineWidth;
    int32_t pos = 0;
    if (index < a.FixedCellCount) {
        for (int32_t i = 0; i < index; ++i)
            pos += Extent(horz, i) + line;
        start = pos;
        return pos < a.GridExtent;
    }
    if (index < a.FirstGridCell)
        return false;
    pos = a.FixedBoundary;
    for (int32_t i = a.FirstGridCell; i < index; ++i) {
        pos += Extent(horz, i) + line;
        if (pos >= a.GridBoundary)
            return false;
    }
    start = pos;
    return pos < a.GridBoundary;
}

int32_t TCustomGrid::CellAt(const TGridAxisDrawInfo& a, bool horz, int32_t pos) const {
    if (pos < 0 || pos >= a.GridBoundary)
        return -1;
    const int32_t line = a.EffectiveLineWidth;
    int32_t p = 0;
    for (int32_t i = 0; i < a.FixedCellCount; ++i) {
        p += Extent(horz, i) + line;
        if (pos < p)
            return i;
    }
    p = a.FixedBoundary;
    for (int32_t i = a.FirstGridCell; i < a.GridCellCount && p < a.GridBoundary; ++i) {
        p += Extent(horz, i) + line;
        if (pos < p)
            return i;
    }
    return -1;
}

// Gives an empty rect for a cell not shown; the rect covers the cell without its line.
TRect TCustomGrid::CellRect(int32_t ACol, int32_t ARow) {
    TGridDrawInfo di;
    CalcDrawInfo(di);
    int32_t x = 0, y = 0;
    if (!CellStart(di.Horz, true, ACol, x) || !CellStart(di.Vert, false, ARow, y))
        return {};
    return gfx::Bounds(x, y, ColWidths(ACol), RowHeights(ARow));
}

void TCustomGrid::MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) {
    TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

TGridCoord TCustomGrid::MouseCoord(int32_t X, int32_t Y) {
    TGridDrawInfo di;
    CalcDrawInfo(di);
    // A miss on either axis gives -1, -1, so callers test one coordinate only.
    TGridCoord c{CellAt(di.Horz, true, X), CellAt(di.Vert, false, Y)};
    if (c.X < 0 || c.Y < 0)
        return {-1, -1};
    return c;
}

int32_t TCustomGrid::MaxFirst(bool horz) {
    TGridAxisDrawInfo a;
    CalcAxis(horz, a);
    const int32_t line = a.EffectiveLineWidth;
    const int32_t avail = a.GridExtent - a.FixedBoundary;
    int32_t used = 0;
    int32_t i = a.GridCellCount - 1;
    while (i >= a.FixedCellCount) {
        used += Extent(horz, i) + line;
        if (used > avail + line)
            break;
        --i;
    }
    return Clamp(i + 1, a.FixedCellCount, a.GridCellCount - 1);
}

TGridCoord TCustomGrid::MaxTopLeft() {
    return {MaxFirst(true), MaxFirst(false)};
}

// Counts cells from the top-left through the last fully visible one; this is at least 1 whenever a
// scrolled column exists, even if none fits whole.
int32_t TCustomGrid::VisibleColCount() {
    TGridAxisDrawInfo a;
    CalcAxis(true, a);
    if (colCount_ <= fixedCols_)
        return 0;
    return a.LastFullVisibleCell - topLeft_.X + 1;
}

int32_t TCustomGrid::VisibleRowCount() {
    TGridAxisDrawInfo a;
    CalcAxis(false, a);
    if (rowCount_ <= fixedRows_)
        return 0;
    return a.LastFullVisibleCell - topLeft_.Y + 1;
}

// ---- current cell, selection, scrolling ----

TGridRect TCustomGrid::Selection() const {
    // The normalised rectangle between anchor and current cell. Row selection widens it to every
    // scrolled column.
    TGridRect r{std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y),
                std::max(anchor_.X, current_.X), std::max(anchor_.Y, current_.Y)};
    if (options_.Contains(goRowSelect)) {
        r.Left = fixedCols_;
        r.Right = colCount_ - 1;
    }
    return r;
}

// Sets the anchor and current cell directly: SelectCell is not asked and the view does not scroll.
void TCustomGrid::SetSelection(const TGridRect& r) {
    anchor_ = r.TopLeft();
    current_ = r.BottomRight();
    Invalidate();
}

bool TCustomGrid::SelectCell(int32_t, int32_t) {
    return true;
}

// A veto from SelectCell leaves the cell, anchor and view unchanged. Without goRangeSelect the
// anchor follows the current cell, so the selection stays one cell.
void TCustomGrid::MoveCurrent(int32_t ACol, int32_t ARow, bool MoveAnchor, bool Show) {
    if (ACol < 0 || ARow < 0 || ACol >= colCount_ || ARow >= rowCount_)
        throw EInvalidGridOperation(kIndexOutOfRange);
    if (!SelectCell(ACol, ARow))
        return;
    current_ = {ACol, ARow};
    if (MoveAnchor || !options_.Contains(goRangeSelect))
        anchor_ = current_;
    Invalidate();
    if (Show)
        ClampInView(current_);
}

// Click follows the move attempt even when SelectCell vetoed it.
void TCustomGrid::FocusCell(int32_t ACol, int32_t ARow, bool MoveAnchor) {
    MoveCurrent(ACol, ARow, MoveAnchor, true);
    Click();
}

// The anchor moves too, so the selection collapses to the new cell.
void TCustomGrid::SetCol(int32_t c) {
    if (c != current_.X)
        FocusCell(c, current_.Y, true);
}

void TCustomGrid::SetRow(int32_t r) {
    if (r != current_.Y)
        FocusCell(current_.X, r, true);
}

// Clamped only to the scrolled range, not to MaxTopLeft; TopLeftChanged fires only when the
// position changes.
void TCustomGrid::MoveTopLeft(int32_t ALeft, int32_t ATop) {
    ALeft = Clamp(ALeft, fixedCols_, colCount_ - 1);
    ATop = Clamp(ATop, fixedRows_, rowCount_ - 1);
    if (ALeft == topLeft_.X && ATop == topLeft_.Y)
        return;
    topLeft_ = {ALeft, ATop};
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::SetLeftCol(int32_t c) {
    MoveTopLeft(c, topLeft_.Y);
}

void TCustomGrid::SetTopRow(int32_t r) {
    MoveTopLeft(topLeft_.X, r);
}

void TCustomGrid::TopLeftChanged() {}

void TCustomGrid::ClampInView(TGridCoord cell) {
    TGridDrawInfo di;
    CalcDrawInfo(di);
    // Fixed cells never scroll. A cell before the top-left becomes the top-left. A cell already
    // fully visible keeps the view. Otherwise the view scrolls just far enough for the cell to end
    // at the far edge.
    auto first = [&](bool horz, const TGridAxisDrawInfo& a, int32_t index, int32_t now) {
        if (index < a.FixedCellCount)
            return now;
        if (index < now)
            return index;
        if (index <= a.LastFullVisibleCell)
            return now;
        // The first cell that lets index be shown whole at the far edge.
        const int32_t avail = a.GridExtent - a.FixedBoundary;
        int32_t used = 0;
        int32_t i = index;
        while (i >= a.FixedCellCount) {
            used += Extent(horz, i) + a.EffectiveLineWidth;
            if (used > avail + a.EffectiveLineWidth)
                break;
            --i;
        }
        // For a cell wider than the available area, the loop stops at index itself, and the min
        // keeps the cell at the top-left instead of the cell after it.
        return std::min(i + 1, index);
    };
    MoveTopLeft(first(true, di.Horz, cell.X, topLeft_.X),
                first(false, di.Vert, cell.Y, topLeft_.Y));
}

// ---- painting ----

void TCustomGrid::Paint() {
    TGridDrawInfo di;
    CalcDrawInfo(di);
    gfx::TCanvas& cv = Canvas();
    const TGridRect sel = Selection();
    const bool focused = Focused();

    // Lists each axis's shown cells with their start positions. Fixed cells are listed while they
    // start inside the client extent, scrolled ones while they start before GridBoundary, so the
    // last may be partly shown.
    auto visible = [&](bool horz, const TGridAxisDrawInfo& a) {
        std::vector<std::pair<int32_t, int32_t>> cells; // index, start
        int32_t pos = 0;
        for (int32_t i = 0; i < a.FixedCellCount && pos < a.GridExtent; ++i) {
            cells.emplace_back(i, pos);
            pos += Extent(horz, i) + a.EffectiveLineWidth;
        }
        pos = a.FixedBoundary;
        for (int32_t i = a.FirstGridCell; i < a.GridCellCount && pos < a.GridBoundary; ++i) {
            cells.emplace_back(i, pos);
            pos += Extent(horz, i) + a.EffectiveLineWidth;
        }
        return cells;
    };
    const auto cols = visible(true, di.Horz);
    const auto rows = visible(false, di.Vert);

    for (auto [r, y] : rows) {
        for (auto [c, x] : cols) {
            const TRect rect = gfx::Bounds(x, y, ColWidths(c), RowHeights(r));
            TGridDrawState state;
            const bool fixed = c < fixedCols_ || r < fixedRows_;
            bool selected = false;
            if (fixed) {
                state.Include(gdFixed);
            } else {
                const bool isCurrent = c == current_.X && r == current_.Y;
                if (isCurrent && focused)
                    state.Include(gdFocused);
                // The focused current cell is painted as focused, not selected, unless
                // goDrawFocusSelected or goRowSelect asks for both.
                if (sel.Contains(c, r) &&
                    (!isCurrent || !focused || options_.Contains(goDrawFocusSelected) ||
                     options_.Contains(goRowSelect))) {
                    state.Include(gdSelected);
                    selected = true;
                }
            }
            if (DefaultDrawing) {
                cv.Font.Assign(Font);
                cv.Brush.Style = gfx::bsSolid;
                cv.Brush.Color = fixed ? FixedColor : selected ? gfx::clHighlight : Color;
                if (selected)
                    cv.Font.Color = gfx::clHighlightText;
                cv.FillRect(rect);
            }
            DrawCell(c, r, rect, state);
        }
    }

    // Grid lines after the cells, fixed ones darker.
    cv.Brush.Style = gfx::bsSolid;
    // A line is filled just past each cell's extent, as wide as the effective line width, down to
    // the other axis's boundary. Fixed lines are drawn only when the scrolled-line option gives a
    // nonzero width.
    if (di.Horz.EffectiveLineWidth > 0)
        for (auto [c, x] : cols) {
            const bool fixed = c < fixedCols_;
            if (!options_.Contains(fixed ? goFixedVertLine : goVertLine))
                continue;
            cv.Brush.Color = fixed ? gfx::clBlack : gfx::clSilver;
            const int32_t lx = x + ColWidths(c);
            cv.FillRect(gfx::Rect(lx, 0, lx + di.Horz.EffectiveLineWidth, di.Vert.GridBoundary));
        }
    if (di.Vert.EffectiveLineWidth > 0)
        for (auto [r, y] : rows) {
            const bool fixed = r < fixedRows_;
            if (!options_.Contains(fixed ? goFixedHorzLine : goHorzLine))
                continue;
            cv.Brush.Color = fixed ? gfx::clBlack : gfx::clSilver;
            const int32_t ly = y + RowHeights(r);
            cv.FillRect(gfx::Rect(0, ly, di.Horz.GridBoundary, ly + di.Vert.EffectiveLineWidth));
        }

    // The client area past the cells.
    cv.Brush.Color = Color;
    if (di.Horz.GridBoundary < ClientWidth())
        cv.FillRect(gfx::Rect(di.Horz.GridBoundary, 0, ClientWidth(), ClientHeight()));
    if (di.Vert.GridBoundary < ClientHeight())
        cv.FillRect(gfx::Rect(0, di.Vert.GridBoundary, di.Horz.GridBoundary, ClientHeight()));
}

void TCustomGrid::DrawCell(int32_t, int32_t, const TRect&, TGridDrawState) {}

// ---- keyboard, mouse, wheel ----

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0 || colCount_ <= fixedCols_ || rowCount_ <= fixedRows_)
        return;
    TGridDrawInfo di;
    CalcDrawInfo(di);
    const int32_t page = std::max(1, di.Vert.LastFullVisibleCell - topLeft_.Y + 1);
    const bool rowSelect = options_.Contains(goRowSelect);
    TGridCoord nc = current_;
    TGridCoord ntl = topLeft_;
    bool handled = true;
    // Ctrl with an arrow scrolls without moving the cell. Ctrl+PgUp and Ctrl+PgDn go to the top or
    // bottom visible row, Ctrl+Home to the first scrolled cell and Ctrl+End to the last cell.
    if (Shift.Contains(ssCtrl)) {
        switch (Key) {
        case VK_UP:
            --ntl.Y;
            break;
        case VK_DOWN:
            ++ntl.Y;
            break;
        case VK_LEFT:
            --ntl.X;
            break;
        case VK_RIGHT:
            ++ntl.X;
            break;
        case VK_PRIOR:
            nc.Y = topLeft_.Y;
            break;
        case VK_NEXT:
            nc.Y = di.Vert.LastFullVisibleCell;
            break;
        case VK_HOME:
            nc = {fixedCols_, fixedRows_};
            break;
        case VK_END:
            nc = {colCount_ - 1, rowCount_ - 1};
            break;
        default:
            handled = false;
        }
    } else {
        switch (Key) {
        case VK_UP:
            --nc.Y;
            break;
        case VK_DOWN:
            ++nc.Y;
            break;
        case VK_LEFT:
            if (rowSelect)
                --ntl.X;
            else
                --nc.X;
            break;
        case VK_RIGHT:
            if (rowSelect)
                ++ntl.X;
            else
                ++nc.X;
            break;
        // The cell and the view move by the same page, so the cell keeps its place on screen
        // unless a clamp below stops one of them.
        case VK_NEXT:
            nc.Y += page;
            ntl.Y += page;
            break;
        case VK_PRIOR:
            nc.Y -= page;
            ntl.Y -= page;
            break;
        case VK_HOME:
            if (rowSelect)
                nc.Y = fixedRows_;
            else
                nc.X = fixedCols_;
            break;
        case VK_END:
            if (rowSelect)
                nc.Y = rowCount_ - 1;
            else
                nc.X = colCount_ - 1;
            break;
        case VK_TAB:
            if (!options_.Contains(goTabs) || Shift.Contains(ssAlt)) {
                handled = false;
                break;
            }
            // Tab wraps across rows. Example: 5 columns, 1 fixed, from column 4 row 2 it goes to
            // column 1 row 3; past the last row it returns to the first scrolled row.
            if (Shift.Contains(ssShift)) {
                if (--nc.X < fixedCols_) {
                    nc.X = colCount_ - 1;
                    if (--nc.Y < fixedRows_)
                        nc.Y = rowCount_ - 1;
                }
            } else if (++nc.X >= colCount_) {
                nc.X = fixedCols_;
                if (++nc.Y >= rowCount_)
                    nc.Y = fixedRows_;
            }
            break;
        default:
            handled = false;
        }
    }
    if (!handled)
        return;
    // The view is bounded by MaxTopLeft here, which MoveTopLeft does not do. The view moves before
    // FocusCell so that its scrolling starts from the new view.
    const TGridCoord maxTL = MaxTopLeft();
    ntl.X = Clamp(ntl.X, fixedCols_, maxTL.X);
    ntl.Y = Clamp(ntl.Y, fixedRows_, maxTL.Y);
    nc.X = Clamp(nc.X, fixedCols_, colCount_ - 1);
    nc.Y = Clamp(nc.Y, fixedRows_, rowCount_ - 1);
    if (!(ntl == topLeft_))
        MoveTopLeft(ntl.X, ntl.Y);
    if (!(nc == current_))
        FocusCell(nc.X, nc.Y,
                  !(Shift.Contains(ssShift) && options_.Contains(goRangeSelect)) || Key == VK_TAB);
}

int32_t TCustomGrid::SizingIndex(bool horz, int32_t pos) {
    TGridAxisDrawInfo a;
    CalcAxis(horz, a);
    const int32_t line = a.EffectiveLineWidth;
    int32_t found = -1;
    auto test = [&](int32_t i, int32_t start) {
        const int32_t edge = start + Extent(horz, i);
        if (pos >= edge - 2 && pos <= edge + line + 1)
            found = i;
    };
    int32_t p = 0;
    for (int32_t i = 0; i < a.FixedCellCount && p < a.GridExtent; ++i) {
        test(i, p);
        p += Extent(horz, i) + line;
    }
    p = a.FixedBoundary;
    for (int32_t i = a.FirstGridCell; i < a.GridCellCount && p < a.GridBoundary; ++i) {
        test(i, p);
        p += Extent(horz, i) + line;
    }
    return found;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        TGridDrawInfo di;
        CalcDrawInfo(di);
        int32_t si = -1;
        // Column edges can be grabbed only in the band of fixed rows and row edges only in the
        // band of fixed columns. The cell's start is kept so that MouseUp can take the new size as
        // release position minus start.
        if (options_.Contains(goColSizing) && Y >= 0 && Y < di.Vert.FixedBoundary &&
            (si = SizingIndex(true, X)) >= 0) {
            int32_t start = 0;
            CellStart(di.Horz, true, si, start);
            state_ = gsColSizing;
            sizingIndex_ = si;
            sizingStart_ = start;
        } else if (options_.Contains(goRowSizing) && X >= 0 && X < di.Horz.FixedBoundary &&
                   (si = SizingIndex(false, Y)) >= 0) {
            int32_t start = 0;
            CellStart(di.Vert, false, si, start);
            state_ = gsRowSizing;
            sizingIndex_ = si;
            sizingStart_ = start;
        } else {
            // Clicks on fixed cells select nothing.
            TGridCoord cell = MouseCoord(X, Y);
            if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
                const bool extend = options_.Contains(goRangeSelect) && Shift.Contains(ssShift);
                MoveCurrent(cell.X, cell.Y, !extend, true);
                state_ = gsSelecting;
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    if (state_ == gsSelecting) {
        TGridCoord cell = MouseCoord(X, Y);
        // While dragging, the anchor stays put under goRangeSelect, so the selection stretches
        // from the press.
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_ && !(cell == current_))
            MoveCurrent(cell.X, cell.Y, !options_.Contains(goRangeSelect), true);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    switch (state_) {
    case gsSelecting:
        MouseMove(Shift, X, Y);
        Click();
        break;
    case gsColSizing:
        // A release left of the cell's start gives a negative width, which SetColWidths turns into
        // 0.
        SetColWidths(sizingIndex_, X - sizingStart_);
        break;
    case gsRowSizing:
        SetRowHeights(sizingIndex_, Y - sizingStart_);
        break;
    default:
        break;
    }
    // The state returns to gsNormal whether or not the base handler throws.
    try {
        TCustomControl::MouseUp(Button, Shift, X, Y);
    } catch (...) {
        state_ = gsNormal;
        throw;
    }
    state_ = gsNormal;
    sizingIndex_ = -1;
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // If the base handler does not take the wheel, the current row moves one down. true is
    // returned even at the last row, so the wheel counts as handled.
    if (TCustomControl::DoMouseWheelDown(Shift, MousePos))
        return true;
    if (current_.Y < rowCount_ - 1)
        SetRow(current_.Y + 1);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (TCustomControl::DoMouseWheelUp(Shift, MousePos))
        return true;
    if (current_.Y > fixedRows_)
        SetRow(current_.Y - 1);
    return true;
}

// Clicks the centre of the cell's rect: a cell at 65, 0 sized 64 x 24 is clicked at 97, 12. false
// when the cell is not shown.
bool TCustomGrid::ClickCell(int32_t ACol, int32_t ARow, TShiftState Shift) {
    TRect r = CellRect(ACol, ARow);
    if (r.IsEmpty())
        return false;
    ClickAt(r.Left + r.Width() / 2, r.Top + r.Height() / 2, Shift);
    return true;
}

// ---- draw grids ----

bool TCustomDrawGrid::SelectCell(int32_t ACol, int32_t ARow) {
    // Selection is allowed unless the handler clears can.
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, can);
    return can;
}

void TCustomDrawGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect,
                               TGridDrawState AState) {
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TCustomDrawGrid::TopLeftChanged() {
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

rtl::String TStringGrid::Cells(int32_t ACol, int32_t ARow) const {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return {};
    auto it = cells_.find(Key(ACol, ARow));
    return it == cells_.end() ? rtl::String() : it->second;
}

void TStringGrid::SetCells(int32_t ACol, int32_t ARow, const rtl::String& s) {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return;
    // Empty texts are erased instead of stored, so the map holds only non-empty cells.
    if (s.empty())
        cells_.erase(Key(ACol, ARow));
    else
        cells_[Key(ACol, ARow)] = s;
    Invalidate();
}

void TStringGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) {
    // Text goes 2 pixels in from the cell's top-left, clipped to the cell. The base call comes
    // after, so OnDrawCell can paint over it.
    if (DefaultDrawing) {
        auto it = cells_.find(Key(ACol, ARow));
        if (it != cells_.end())
            Canvas().TextRect(ARect, ARect.Left + 2, ARect.Top + 2, it->second);
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

} // namespace ui

/*
 * Drives TDrawGrid and TStringGrid through their public setters, simulated keys, clicks, drags and
 * wheel turns, and checks painting, hit tests, sparse sizes, navigation, column sizing and the
 * fixed-count rules. The fixture gives every test a 200 x 100 grid, at the default 5 x 5 cells
 * with one fixed column and row, whose OnDrawCell appends each call's rectangle and state per
 * cell. Tests read what was painted from that map after Repaint. The two GridSizes tests exercise
 * TGridSizes runs directly, with no grid.
 */
#include "ui/grids.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace ui {
namespace {

using Cell = std::pair<int32_t, int32_t>;

class Grids : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with a fresh grid and an empty drawn map.
    void SetUp() override {
        Application().SetManualClock(true);
        ResetKeyStates();
        // 64 x 24 cells with 1-pixel lines: columns start every 65 pixels, rows every 25.
        grid.SetBounds(0, 0, 200, 100);
        grid.OnDrawCell = [this](rtl::TObject*, int32_t c, int32_t r, TRect rect,
                                 TGridDrawState s) {
            // Appended rather than overwritten, so a cell painted twice shows up as two entries
            // and the once-per-cell check can catch it.
            drawn[{c, r}].push_back({rect, s});
        };
    }
    struct Drawn {
        TRect rect;
        TGridDrawState state;
    };
    TDrawGrid grid{nullptr};
    std::map<Cell, std::vector<Drawn>> drawn;
};

TEST_F(Grids, PaintDrawsEachVisibleCellOnceWithItsState) {
    grid.SetColCount(10);
    grid.SetRowCount(10);
    // 650 = 10 x 65 and 250 = 10 x 25, so no cell is cut off at the right or bottom.
    grid.SetBounds(0, 0, 650, 250); // all 10 x 10 cells fit exactly
    grid.SetFocus();
    grid.Repaint();
    ASSERT_EQ(drawn.size(), 100u);
    for (auto& [cell, calls] : drawn) {
        SCOPED_TRACE(cell.first * 100 + cell.second);
        ASSERT_EQ(calls.size(), 1u);
        // Column c starts after c widths of 64 plus one line pixel each; for cell (3, 2) that
        // gives Bounds(195, 50, 64, 24). The line pixel is never part of the rectangle.
        EXPECT_EQ(calls[0].rect, gfx::Bounds(cell.first * 65, cell.second * 25, 64, 24));
        const bool fixed = cell.first == 0 || cell.second == 0;
        EXPECT_EQ(calls[0].state.Contains(gdFixed), fixed);
        EXPECT_EQ(calls[0].state.Contains(gdFocused), cell == Cell(1, 1));
        // The options start without goDrawFocusSelected and goRowSelect, so the focused current
        // cell gets gdFocused alone.
        EXPECT_FALSE(calls[0].state.Contains(gdSelected)); // the focused cell is not selected
    }
    // Unfocused, the current cell shows as selected.
    grid.SetSelection({1, 1, 2, 2});
    // Focusing another control takes the focus from the grid, so its current cell is painted as
    // selected instead of focused.
    TWinControl other(nullptr);
    other.SetFocus();
    drawn.clear();
    grid.Repaint();
    auto state = [&](int32_t c, int32_t r) { return drawn[Cell(c, r)].at(0).state; };
    EXPECT_TRUE(state(1, 1).Contains(gdSelected));
    EXPECT_TRUE(state(2, 2).Contains(gdSelected));
    EXPECT_FALSE(state(1, 1).Contains(gdFocused));
    EXPECT_FALSE(state(3, 2).Contains(gdSelected));
    // The recording holds the default fills: one per cell, then the lines.
    int fills = 0;
    for (auto& op : grid.Recording().Ops())
        if (op.Kind == gfx::opFillRect)
            ++fills;
    // At least, not exactly, 100: only one fill per cell is counted on, and the line painting may
    // add more.
    EXPECT_GE(fills, 100);
}

TEST_F(Grids, OnlyTheCellsOnViewArePainted) {
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.Repaint();
    // Columns 0-3 (the fourth in part) and rows 0-3 of a 200 x 100 client area.
    EXPECT_EQ(drawn.size(), 16u);
    EXPECT_TRUE(drawn.count({3, 3}));
    // Only scrolled cells count: columns 1 and 2, and rows 1 to 3.
    EXPECT_EQ(grid.VisibleColCount(), 2);
    EXPECT_EQ(grid.VisibleRowCount(), 3);
    // A cell shown in part still gets its full rectangle, reaching past the client edge. Column 4
    // would start at 260, off the view, so its rectangle is all zero.
    EXPECT_EQ(grid.CellRect(3, 1), gfx::Bounds(195, 25, 64, 24));
    EXPECT_EQ(grid.CellRect(4, 1), TRect{});
}

TEST_F(Grids, MouseToCellCountsTheLineWithTheCellBeforeIt) {
    // Pixel 64 (24) is the line after column (row) 0 and counts with it. (199, 99) falls in the
    // partly shown column 3 and on row 3's line. Points past the client area or negative give -1,
    // -1.
    const std::pair<TPoint, Cell> cases[] = {
        {{0, 0}, {0, 0}},    {{64, 24}, {0, 0}},    {{65, 25}, {1, 1}},
        {{199, 99}, {3, 3}}, {{200, 50}, {-1, -1}}, {{-1, 5}, {-1, -1}},
    };
    grid.SetColCount(10);
    grid.SetRowCount(10);
    for (auto& [p, want] : cases) {
        int32_t c = 0, r = 0;
        grid.MouseToCell(p.X, p.Y, c, r);
        EXPECT_EQ(Cell(c, r), want) << p.X << "," << p.Y;
    }
    // With rows 1 to 4 scrolled out, pixel 30 lands in row 5, and row 2 has no rectangle.
    grid.SetTopRow(5);
    EXPECT_EQ(grid.MouseCoord(70, 30), (TGridCoord{1, 5}));
    EXPECT_EQ(grid.CellRect(1, 2), TRect{});
}

TEST_F(Grids, AMillionRowsCostNothingUntilSized) {
    grid.SetRowCount(1000000);
    grid.SetRowHeights(999998, 49);
    EXPECT_EQ(grid.RowHeights(999998), 49);
    EXPECT_EQ(grid.RowHeights(12345), 24);
    // Only the one sized row is stored, whatever the row count.
    EXPECT_EQ(grid.RowHeightRuns(), 1u);
    // Ctrl+End goes to the last column (4 of the default 5) and the last row. Rows 999998 and
    // 999999 take 50 + 25 pixels, exactly the 75 below the heading, so TopRow stops at 999998.
    grid.PressKey(VK_END, {ssCtrl});
    EXPECT_EQ(grid.Row(), 999999);
    EXPECT_EQ(grid.Col(), 4);
    // Rows 999998 (49 + 1) and 999999 (24 + 1) fill the 75 pixels below the heading.
    EXPECT_EQ(grid.TopRow(), 999998);
    grid.Repaint();
    EXPECT_TRUE(drawn.count({4, 999999}));
    grid.PressKey(VK_HOME, {ssCtrl});
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.Row(), 1);
    grid.SetDefaultRowHeight(30); // drops the single sizes
    EXPECT_EQ(grid.RowHeights(999998), 30);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.RowCount(), 3);
}

TEST(GridSizes, RunsSplitAndMerge) {
    TGridSizes s;
    // Each Set extends the run that ends just before i, so the whole range stays one run, 10 to
    // 999999.
    for (int32_t i = 10; i < 1000000; ++i) // one height for a long range: one run
        s.Set(i, 40, 24);
    EXPECT_EQ(s.RunCount(), 1u);
    EXPECT_EQ(s.Get(9, 24), 24);
    EXPECT_EQ(s.Get(10, 24), 40);
    EXPECT_EQ(s.Get(999999, 24), 40);
    // Row 500 at the default leaves 10..499 and 501..999999; giving it 30 adds a third run between
    // them. Setting it back to 40 merges all three.
    s.Set(500, 24, 24); // back to the default: the run splits
    EXPECT_EQ(s.RunCount(), 2u);
    EXPECT_EQ(s.Get(500, 24), 24);
    EXPECT_EQ(s.Get(499, 24), 40);
    EXPECT_EQ(s.Get(501, 24), 40);
    s.Set(500, 30, 24);
    EXPECT_EQ(s.RunCount(), 3u);
    s.Set(500, 40, 24); // the gap closes
    EXPECT_EQ(s.RunCount(), 1u);
    // The run is cut to 10..19.
    s.Truncate(20);
    EXPECT_EQ(s.Get(19, 24), 40);
    EXPECT_EQ(s.Get(20, 24), 24);
}

TEST(GridSizes, ARangeReplacesWhatItCoversAndMergesWithEqualNeighbours) {
    TGridSizes s;
    s.Set(5, 30, 24);
    // After the first three calls the runs are 0..2 and 5 at 30, 8..14 at 50 and 15..29 at 30; the
    // last range took the tail of 8..19.
    s.SetRange(0, 3, 30, 24);   // 0..2
    s.SetRange(8, 20, 50, 24);  // 8..19
    s.SetRange(15, 30, 30, 24); // covers the tail of 8..19
    EXPECT_EQ(s.Get(2, 24), 30);
    EXPECT_EQ(s.Get(3, 24), 24);
    EXPECT_EQ(s.Get(5, 24), 30);
    EXPECT_EQ(s.Get(14, 24), 50);
    EXPECT_EQ(s.Get(15, 24), 30);
    EXPECT_EQ(s.Get(29, 24), 30);
    EXPECT_EQ(s.Get(30, 24), 24);
    // Covering 3..14 swallows row 5 and the 50 run and touches both 30 runs, so all of them join.
    s.SetRange(3, 15, 30, 24); // fills the gaps: one run 0..29
    EXPECT_EQ(s.RunCount(), 1u);
    s.SetRange(10, 12, 24, 24); // back to the default inside a run: it splits
    EXPECT_EQ(s.RunCount(), 2u);
    EXPECT_EQ(s.Get(9, 24), 30);
    EXPECT_EQ(s.Get(10, 24), 24);
    EXPECT_EQ(s.Get(12, 24), 30);
    s.SetRange(0, 1000000, 24, 24);
    EXPECT_EQ(s.RunCount(), 0u);
}

TEST_F(Grids, RowHeightsOfARangeAreSetInOneRun) {
    TDrawGrid g(nullptr);
    g.SetRowCount(1000001);
    // The last row is clamped to 1000000; fixed row 0 is outside the range and keeps the default.
    g.SetRowHeightsRange(1, 2000000, 40); // clamped to the last row
    EXPECT_EQ(g.RowHeightRuns(), 1u);
    EXPECT_EQ(g.RowHeights(0), g.DefaultRowHeight());
    EXPECT_EQ(g.RowHeights(1), 40);
    EXPECT_EQ(g.RowHeights(1000000), 40);
}

TEST_F(Grids, ArrowsPagesAndTheWheelMoveTheCurrentCellAndScroll) {
    grid.SetColCount(10);
    grid.SetRowCount(20);
    std::vector<int32_t> tops;
    grid.OnTopLeftChanged = [&](rtl::TObject*) { tops.push_back(grid.TopRow()); };
    grid.PressKey(VK_DOWN);
    grid.PressKey(VK_DOWN);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.TopRow(), 1);
    // Rows 1 to 3 fill the 75 pixels under the heading, so row 4 needs TopRow 2.
    grid.PressKey(VK_DOWN); // row 4 is not on view: the grid scrolls by one
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.TopRow(), 2);
    // A page is the 3 visible rows: row 4 + 3 = 7, which then shows as the bottom row of rows
    // 5..7.
    grid.PressKey(VK_NEXT);
    EXPECT_EQ(grid.Row(), 7);
    EXPECT_EQ(grid.TopRow(), 5);
    // -2 is two notches down: row 7 to 9. Turning 1 moves up one, to 8.
    grid.TurnWheel(-2);
    EXPECT_EQ(grid.Row(), 9);
    grid.TurnWheel(1);
    EXPECT_EQ(grid.Row(), 8);
    // Only columns 1 and 2 are shown whole, so column 3 makes the grid scroll right.
    grid.PressKey(VK_RIGHT);
    grid.PressKey(VK_RIGHT);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_GT(grid.LeftCol(), 1);
    grid.PressKey(VK_HOME);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.LeftCol(), 1);
    // The first scroll recorded is the one made by the third down arrow.
    EXPECT_EQ(tops.front(), 2);
    // Every unshifted move also moved the anchor, so the selection is the current cell alone.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 8, 1, 8}));
}

TEST_F(Grids, ShiftExtendsARangeAndSelectCellCanRefuse) {
    grid.SetColCount(10);
    grid.SetRowCount(10);
    // Shift moves only the current cell, so the anchor stays at (1, 1).
    grid.PressKey(VK_DOWN, {ssShift});
    grid.PressKey(VK_RIGHT, {ssShift});
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    // Without Shift the anchor follows the current cell to (2, 1).
    grid.PressKey(VK_UP);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 1, 2, 1}));
    std::vector<Cell> asked;
    grid.OnSelectCell = [&](rtl::TObject*, int32_t c, int32_t r, bool& can) {
        asked.push_back({c, r});
        can = c != 3;
    };
    // Column 3 is refused: the handler is asked once for (3, 1) and the current cell does not
    // move.
    grid.PressKey(VK_RIGHT);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(asked, (std::vector<Cell>{{3, 1}}));
    // Rows run 0..9, so 10 is outside the scrolled rows.
    EXPECT_THROW(grid.SetRow(10), EInvalidGridOperation);
}

TEST_F(Grids, ClicksAndDragsSelect) {
    grid.SetColCount(10);
    grid.SetRowCount(10);
    int clicks = 0;
    grid.OnClick = [&](rtl::TObject*) { ++clicks; };
    ASSERT_TRUE(grid.ClickCell(2, 3));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_TRUE(grid.Focused());
    EXPECT_GE(clicks, 1);
    // The anchor stays at (2, 3), so the range reaches from (1, 1) to it.
    grid.ClickCell(1, 1, {ssShift});
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 3}));
    // Drag from cell (1, 1) to cell (2, 2).
    grid.DragMouse(70, 30, 150, 55);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    EXPECT_EQ(grid.LeftCol(), 1);
    EXPECT_EQ(grid.State(), gsNormal);
    // A press on a fixed cell changes nothing.
    grid.ClickCell(0, 2);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    // Dragging onto the cell shown in part scrolls the grid on.
    grid.DragMouse(70, 30, 196, 30);
    EXPECT_GT(grid.LeftCol(), 1);
}

TEST_F(Grids, AColumnIsSizedByDraggingItsLineInTheFixedRow) {
    grid.SetColCount(4);
    grid.SetOptions(grid.Options() + TGridOptions{goColSizing});
    TGridState seen = gsNormal;
    grid.OnMouseUp = [&](rtl::TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
        seen = grid.State();
    };
    // Column 1 spans pixels 65..128, so 129 is its line; y = 10 is in the fixed row. Releasing at
    // 100 leaves a width of 100 - 65 = 35.
    grid.DragMouse(129, 10, 100, 10); // the line after column 1
    EXPECT_EQ(grid.ColWidths(1), 35);
    EXPECT_EQ(seen, gsColSizing);
    EXPECT_EQ(grid.State(), gsNormal);
}

struct AfterKeys : TDrawGrid {
    using TDrawGrid::TDrawGrid;
    // The base call comes first, so rowAfterBase shows the row after the grid's own navigation.
    void KeyDown(Word& Key, TShiftState Shift) override {
        TDrawGrid::KeyDown(Key, Shift);
        rowAfterBase = Row();
    }
    int32_t rowAfterBase = -1;
};

TEST_F(Grids, AnOverriddenKeyDownRunsAfterTheNavigation) {
    AfterKeys g(nullptr);
    g.SetBounds(0, 0, 200, 100);
    g.SetRowCount(10);
    g.PressKey(VK_DOWN);
    EXPECT_EQ(g.rowAfterBase, 2);
}

TEST_F(Grids, FixedCountsMustStayBelowTheCounts) {
    grid.SetRowCount(3);
    EXPECT_THROW(grid.SetFixedRows(3), EInvalidGridOperation);
    EXPECT_THROW(grid.SetFixedCols(-1), EInvalidGridOperation);
    // A single row leaves no room for a fixed one, so FixedRows drops to 0.
    grid.SetRowCount(1); // the fixed row gives way
    EXPECT_EQ(grid.FixedRows(), 0);
    grid.SetRowCount(5);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(Grids, AStringGridDrawsItsTextInsideTheCell) {
    TStringGrid sg(nullptr);
    sg.SetBounds(0, 0, 200, 100);
    sg.Font.Name = u"Fixed Test";
    sg.Font.SetHeight(-10);
    sg.SetCells(1, 2, u"word");
    // (9, 9) lies outside the default 5 x 5 grid, so reading it gives an empty string.
    sg.SetCells(9, 9, u"outside");
    EXPECT_EQ(sg.Cells(1, 2), u"word");
    EXPECT_EQ(sg.Cells(9, 9), u"");
    sg.Repaint();
    auto runs = sg.Recording().TextRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->Run.Text, u"word");
    // Cell (1, 2) starts at (65, 50); the text sits 2 pixels in and is clipped to the cell's
    // rectangle.
    EXPECT_EQ(runs[0]->Run.X, 65 + 2);
    EXPECT_EQ(runs[0]->Run.Y, 50 + 2);
    EXPECT_EQ(runs[0]->Clip, gfx::Bounds(65, 50, 64, 24));
}

} // namespace
} // namespace ui

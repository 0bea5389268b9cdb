/*
 * Unit tests for the simple virtual grid, its string-grid sibling and component registration, each
 * run on a grid parented to a form at a fixed 400 by 300 size and in a fixed test font, so that
 * widths and text metrics are repeatable. The fixture's helper feeds header definitions to the
 * grid, and a second helper looks up drawn text in the grid's paint recording. The tests cover
 * several areas: header percentages and title-casing, numeric and string cell comparison,
 * heading-click sorting with its triangle, column dragging, plain-text export and row height, cell
 * painting, styles, scrolling and double clicks.
 */
#include "grids/GridHandlerU.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rtl/numbers.h"
#include "textproc/TMS_utils.h"
#include "ui/component_registry.h"
#include "ui/forms.h"

namespace {

using basic_types::TStringColourAndAlignment;
using basic_types::TStringIntegerAndKindRec;
using GridHandlerU::TQXSimpleVirtualGrid;

// Each test builds its own form and grid, so no grid state carries from one test to the next.
class SimpleGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The grid must sit on a form before it is sized or painted; the tests rely on its
        // 400-pixel width for all percentage arithmetic.
        grid.SetParent(&form);
        // A fixed face keeps TextHeight and TextWidth stable, which the row-height and inset
        // expectations depend on.
        grid.Font.Name = u"Fixed Test";
        grid.SetBounds(0, 0, 400, 300);
    }
    // Detaches the grid from the form before the members are destroyed in reverse order of
    // declaration, grid first.
    void TearDown() override { grid.SetParent(nullptr); }
    void Headers(std::vector<TStringIntegerAndKindRec> h) { grid.DefineHeaders(h); }
    // Returns the first recorded text run whose text matches exactly, or null when nothing with
    // that text was drawn, so a null result shows that a text was not painted.
    const gfx::TCanvasOp* Text(const rtl::String& s) {
        for (const gfx::TCanvasOp* op : grid.Recording().TextRuns())
            if (op->Run.Text == s)
                return op;
        return nullptr;
    }
    ui::TForm form{nullptr};
    TQXSimpleVirtualGrid grid{nullptr};
};

TEST_F(SimpleGridTest, HeadersTakeTitleCaseAndPercentages) {
    // The given percentages add up to 110, so the grid trims the last one: 30 + 30 leaves 40 for
    // the third column, not 50.
    Headers({{u"FILE name", 30, basic_types::at_string},
             {u"size", 30, basic_types::at_integer},
             {u"date made", 50, basic_types::at_date}});
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.ColumnPercentages, (std::vector<int32_t>{30, 30, 40}));
    // Worked number: 30 % of 400 is 120, and one pixel goes to the grid line, leaving 119; the
    // third column's 40 % gives 160 - 1 = 159.
    EXPECT_EQ(grid.ColWidths(0), 119); // 30 % of 400, less the grid line
    EXPECT_EQ(grid.ColWidths(2), 159);
    EXPECT_EQ(grid.GetHeaderHeading(0), u"File name"); // the first word title-cased
    EXPECT_EQ(grid.GetHeaderHeading(2), u"Date made");
    // A heading index past the last column, or a negative one, yields an empty string rather than
    // failing.
    EXPECT_EQ(grid.GetHeaderHeading(3), u"");
    EXPECT_EQ(grid.GetHeaderHeading(-1), u"");
    // No column starts sorted; column 3 does not exist, so it does not report as unsorted.
    EXPECT_TRUE(grid.UnSortedOnColumn(1));
    EXPECT_FALSE(grid.UnSortedOnColumn(3));
    // A new width keeps the percentages.
    grid.SetWidth(200);
    // At 200 pixels the same 30 % gives 60 - 1 = 59, showing that widths are recomputed from the
    // stored percentages.
    EXPECT_EQ(grid.ColWidths(0), 59);
}

TEST_F(SimpleGridTest, ComparisonTable) {
    // Column 0 holds integers, so its cells compare as numbers; column 1 holds strings, so its
    // cells compare as text.
    Headers({{u"n", 50, basic_types::at_integer}, {u"s", 50, basic_types::at_string}});
    struct Case {
        int32_t col;
        const char16_t* one;
        const char16_t* two;
        int32_t expected;
        // The free routine takes its first argument by reference and rewrites it with the stripped
        // number only when the stripped text reads as a number, as the rows below show.
        const char16_t* strippedOne; // what the unit routine writes back
    } cases[] = {
        {0, u"1,200", u"950", 1, u"1200"},
        {0, u"950", u"1,200", -1, u"950"},
        {0, u"7.5%", u"12%", -1, u"7.5"},
        {0, u"12", u"12.0", 0, u"12"},
        {0, u"n/a", u"3", 1, u"n/a"},      // not a number: as strings
        {0, u"1.2.3", u"4", -1, u"1.2.3"}, // does not read as a number once stripped
        {0, u"%", u"4", -1, u"%"},
        {1, u"10", u"9", -1, u"10"}, // a string column compares strings
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.ComparisonOneString(c.col, c.one, c.two), c.expected)
            << rtl::StringToUtf8(c.one) << " " << rtl::StringToUtf8(c.two);
        // The free comparison routine is checked only for the numeric column, where it must agree
        // with the method.
        if (c.col == 0) {
            rtl::String a = c.one, b = c.two;
            EXPECT_EQ(GridHandlerU::SimpleVirtualGridComparisonOneString(a, b), c.expected);
            EXPECT_EQ(a, c.strippedOne);
        }
    }
}

TEST_F(SimpleGridTest, HeadingClicksAskForSortsAndDrawTheTriangle) {
    Headers({{u"a", 50, basic_types::at_string}, {u"b", 50, basic_types::at_string}});
    // Three virtual rows give the grid data rows under the heading, so the click on row 1 further
    // on lands on a data cell.
    grid.On_GetVirtualRows = [](ui::TCustomDrawGrid*) { return 3; };
    grid.SetRowCountAndLineHeight();
    std::vector<std::pair<int32_t, bool>> sorts;
    // Without the event a click does nothing.
    grid.ClickCell(1, 0);
    EXPECT_TRUE(grid.UnSortedOnColumn(1));
    grid.On_SortTheData = [&](int32_t col, bool asc) { sorts.emplace_back(col, asc); };
    // Each heading click toggles the column's direction and reports it: first false, then true.
    grid.ClickCell(1, 0);
    grid.ClickCell(1, 0);
    // Column 0 of a data row is not a heading, so no sort is asked for.
    grid.ClickCell(0, 1); // a data row asks for nothing
    EXPECT_EQ(sorts, (std::vector<std::pair<int32_t, bool>>{{1, false}, {1, true}}));
    EXPECT_EQ(grid.ColumnSortAscends[1], 1);
    // ClickCell on a heading does not move the current column, whereas DoHeaderClick does.
    EXPECT_EQ(grid.Col(), 0);
    // This third sort request toggles column 1 again, so its state is -1 when the grid is
    // repainted.
    grid.DoHeaderClick(&grid, 1, 0);
    EXPECT_EQ(grid.Col(), 1);
    // Column 5 lies outside the sort-state array, so the request is dropped and the count stays at
    // three.
    grid.DoHeaderClick(&grid, 5, 0); // beyond the sort states
    EXPECT_EQ(sorts.size(), 3u);
    grid.Repaint();
    // Exactly one polygon is expected: the sort triangle drawn only on the sorted column's
    // heading.
    int32_t polygons = 0;
    for (const gfx::TCanvasOp& op : grid.Recording().Ops())
        if (op.Kind == gfx::opPolygon) {
            ++polygons;
            EXPECT_EQ(op.Brush.Color,
                      TMS_utils::GetABaseTMSColour_SORT_TRIANGLE(My_TMSStyleBase::Global_TMSStyle));
            // Descending (state -1): the point is at the bottom.
            EXPECT_GT(op.Points[2].Y, op.Points[0].Y);
        }
    EXPECT_EQ(polygons, 1);
}

TEST_F(SimpleGridTest, DraggedColumnGivesNewPercentages) {
    // Two 50 % columns at a width of 400 put the first grid line at x = 199.
    Headers({{u"a", 50, basic_types::at_string}, {u"b", 50, basic_types::at_string}});
    grid.SetRowCount(3);
    std::vector<std::pair<int32_t, int32_t>> sized;
    // Records each column-sizing notification together with the point it reports.
    grid.On_ColSizing = [&](ui::TCustomDrawGrid*, int32_t x, int32_t y) {
        sized.emplace_back(x, y);
    };
    int32_t sorts = 0;
    // Counts sort requests, so the test can prove that dragging the line on row 0 is not taken for
    // a heading click.
    grid.On_SortTheData = [&](int32_t, bool) { ++sorts; };
    const int32_t line = grid.ColWidths(0); // the first column's line is at x = 199
    // Dragging the line from 199 to x = 100 makes the first column a quarter of 400, so the
    // percentages become 25 and 75.
    grid.DragMouse(line, 5, 100, 5);
    EXPECT_EQ(sized.size(), 1u);
    EXPECT_EQ(grid.ColumnPercentages, (std::vector<int32_t>{25, 75}));
    // 100 - 1 = 99 and 300 - 1 = 299, the widths recomputed from the new percentages.
    EXPECT_EQ(grid.ColWidths(0), 99);
    EXPECT_EQ(grid.ColWidths(1), 299);
    EXPECT_EQ(sorts, 0); // sizing is no heading click
}

TEST_F(SimpleGridTest, AllTextOfTenRows) {
    Headers({{u"word", 50, basic_types::at_string}, {u"freq", 50, basic_types::at_integer}});
    // With no rows, the text holds only the title-cased headings, separated by tabs and ending in
    // CRLF.
    EXPECT_EQ(grid.AllText(), u"Word\tFreq\r\n");
    grid.On_GetVirtualRows = [](ui::TCustomDrawGrid*) { return 10; };
    // The data callback gets the column, the column count and the zero-based data row; the first
    // column yields "w" plus the row and the second yields ten times the row.
    grid.On_GetData = [](int32_t c, int32_t n, int32_t r) -> TStringColourAndAlignment {
        EXPECT_EQ(n, 2);
        return TStringColourAndAlignment{c == 0 ? u"w" + rtl::IntToStr(r) : rtl::IntToStr(r * 10),
                                         0, basic_types::al_left};
    };
    grid.SetRowCountAndLineHeight();
    // Ten data rows plus the heading row make 11 grid rows.
    EXPECT_EQ(grid.RowCount(), 11);
    const rtl::String all = grid.AllText();
    // Eleven line ends: one for the heading line and one for each of the ten data rows.
    EXPECT_EQ(std::count(all.begin(), all.end(), u'\n'), 11);
    EXPECT_EQ(all.substr(0, 22), u"Word\tFreq\r\nw0\t0\r\nw1\t10");
    EXPECT_TRUE(all.ends_with(u"w9\t90\r\n"));
    // The row height: "gh" in the fixed test face, 5 / 4, per line.
    grid.Canvas().Font = grid.Font;
    // Measured in the grid's own font, the same font the grid uses for its row height.
    const int32_t h = grid.Canvas().TextHeight(u"gh");
    // The row height is the "gh" text height times 5 / 4 in integer arithmetic, for a single line
    // per entry.
    EXPECT_EQ(grid.DefaultRowHeight(), h * 5 / 4);
    grid.SetLinesPerEntry(2);
    // The line count takes effect only after SetUsefulItemHeight recomputes the height, which then
    // doubles.
    grid.SetUsefulItemHeight();
    EXPECT_EQ(grid.DefaultRowHeight(), h * 5 / 4 * 2);
}

TEST_F(SimpleGridTest, PaintsCellsHeadingsAndAlignments) {
    Headers({{u"left", 25, basic_types::at_string},
             {u"centre", 25, basic_types::at_string},
             {u"right", 25, basic_types::at_string},
             {u"path", 25, basic_types::at_string}});
    grid.On_GetVirtualRows = [](ui::TCustomDrawGrid*) { return 2; };
    // The four columns use the four alignments in order: left, centre, right and filename.
    grid.On_GetData = [](int32_t c, int32_t, int32_t r) {
        static const basic_types::TMyAlignment al[] = {basic_types::al_left, basic_types::al_centre,
                                                       basic_types::al_right,
                                                       basic_types::al_filename};
        // Row 1 of column 0 is empty, to check that an empty text draws nothing.
        rtl::String s = r == 1 && c == 0 ? u"" : u"c" + rtl::IntToStr(c) + u"r" + rtl::IntToStr(r);
        if (c == 3 && r == 1)
            s = u"/a/very/long/folder/name/that/will/not/fit/file.txt";
        if (c == 0 && r == 0)
            s = u"a text far too long to fit in one hundred pixels";
        // Every data cell asks for pure red, 0x0000FF, to check that the given colour reaches the
        // text run.
        return TStringColourAndAlignment{s, 0x0000FF, al[c]};
    };
    grid.SetRowCountAndLineHeight();
    ui::TGridOptions options = grid.Options();
    options.Include(ui::goRowSelect);
    grid.SetOptions(options);
    // With row select on, row 2 (the second data row) becomes the highlighted selection.
    grid.SetRow(2);
    grid.Repaint();
    // Headings: centred, in the style's text colour.
    const gfx::TCanvasOp* h = Text(u"Centre");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Font.Color, TMS_utils::GetABaseTMSTextColour(My_TMSStyleBase::Global_TMSStyle));
    const ui::TRect cell = grid.CellRect(1, 0);
    // The heading's midpoint must lie within two pixels of the cell's midpoint.
    EXPECT_NEAR((h->Run.Box.Left + h->Run.Box.Right) / 2, (cell.Left + cell.Right) / 2, 2);
    // Data: the given colour; right-aligned ends at the inset; long texts get ellipses.
    const gfx::TCanvasOp* right = Text(u"c2r0");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->Font.Color, 0x0000FF);
    grid.Canvas().Font = grid.Font;
    // The right-aligned inset is the width of one "." in the grid's font.
    const int32_t inset = grid.Canvas().TextWidth(u".");
    EXPECT_NEAR(right->Run.Box.Right, grid.CellRect(2, 1).Right - inset, 1);
    bool endEllipsis = false, pathEllipsis = false;
    for (const gfx::TCanvasOp* op : grid.Recording().TextRuns()) {
        // The long left-aligned text must be cut with a trailing ellipsis, while the long path
        // keeps its file name and carries the ellipsis inside it.
        endEllipsis |= op->Run.Text.starts_with(u"a text") && op->Run.Text.ends_with(u"...");
        pathEllipsis |=
            op->Run.Text.find(u"...") != rtl::String::npos && op->Run.Text.ends_with(u"file.txt");
    }
    EXPECT_TRUE(endEllipsis);
    EXPECT_TRUE(pathEllipsis);
    EXPECT_EQ(Text(u"c0r1"), nullptr); // an empty text writes nothing
    // The selected row is filled with the style's highlight background.
    const gfx::TRect sel = grid.CellRect(1, 2);
    bool highlighted = false;
    for (const gfx::TCanvasOp& op : grid.Recording().Ops())
        highlighted |= op.Kind == gfx::opFillRect && op.Rect == sel &&
                       op.FillColor == TMS_utils::GetABaseTMSHighlightBackgroundColour(
                                           My_TMSStyleBase::Global_TMSStyle);
    EXPECT_TRUE(highlighted);
    // Two lines per entry break words instead of cutting them.
    grid.SetLinesPerEntry(2);
    grid.SetUsefulItemHeight();
    grid.Repaint();
    const rtl::String longText = u"a text far too long to fit in one hundred pixels";
    int32_t pieces = 0;
    // Counts text runs that are proper, non-empty pieces of the long text; at least two pieces
    // mean it was wrapped across the two lines.
    for (const gfx::TCanvasOp* op : grid.Recording().TextRuns())
        pieces += !op->Run.Text.empty() && op->Run.Text != longText &&
                  longText.find(op->Run.Text) != rtl::String::npos;
    EXPECT_GE(pieces, 2);
}

TEST_F(SimpleGridTest, ComponentStylesAndScrolling) {
    int32_t changed = 0;
    grid.On_StyleChanged = [&](rtl::TObject*) { ++changed; };
    // Setting a style fires the style-changed event exactly once and takes the background and
    // gradient colours from that style.
    grid.SetComponentStyle(My_TMSStyleBase::tms_style_2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(grid.Color, TMS_utils::GetABaseTMSBackgroundColour(My_TMSStyleBase::tms_style_2));
    EXPECT_EQ(grid.GradientStartColor,
              TMS_utils::GetABaseTMSGradientBackgroundLightColour(My_TMSStyleBase::tms_style_2));
    EXPECT_EQ(grid.GradientEndColor,
              TMS_utils::GetABaseTMSGradientBackgroundDarkColour(My_TMSStyleBase::tms_style_2));
    // The fixed-cell colour follows the global style, not the style passed in.
    EXPECT_EQ(grid.FixedColor,
              TMS_utils::GetABaseTMSScrollDarkBackgroundColour(My_TMSStyleBase::Global_TMSStyle));
    // The string grid is built without an owner or a parent and follows the same style rules.
    GridHandlerU::TQXStringGrid sg(nullptr);
    sg.On_StyleChanged = [&](rtl::TObject*) { ++changed; };
    sg.SetComponentStyle(My_TMSStyleBase::tms_style_4);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(sg.Color, TMS_utils::GetABaseTMSBackgroundColour(My_TMSStyleBase::tms_style_4));
    EXPECT_EQ(sg.GradientEndColor,
              TMS_utils::GetABaseTMSGradientBackgroundDarkColour(My_TMSStyleBase::tms_style_4));
    // Never sideways; a double click reports the current cell.
    Headers({{u"a", 20, basic_types::at_string},
             {u"b", 20, basic_types::at_string},
             {u"c", 60, basic_types::at_string}});
    grid.SetRowCount(4);
    // This grid never scrolls sideways: asking for left column 1 leaves it at 0.
    grid.SetLeftCol(1);
    EXPECT_EQ(grid.LeftCol(), 0);
    std::vector<std::pair<int32_t, int32_t>> dbl;
    grid.On_DoubleClickedCell = [&](ui::TCustomDrawGrid*, int32_t c, int32_t r) {
        dbl.emplace_back(c, r);
    };
    const ui::TRect r = grid.CellRect(1, 2);
    // A double click in the middle of cell (1, 2) reports that cell as the current one.
    grid.DoubleClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(dbl, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
}

TEST(GridRegisterTest, RegistersTheThreeGridsOnSamples) {
    // Registration makes the three grid classes findable by name.
    GridHandlerU::Register();
    for (const char16_t* name : {u"TQX_Grid", u"TQXSimpleVirtualGrid", u"TQXStringGrid"}) {
        const ui::TRegisteredComponent* r = ui::FindRegisteredComponent(name);
        ASSERT_NE(r, nullptr) << rtl::StringToUtf8(name);
        EXPECT_EQ(r->Page, u"Samples");
    }
    ui::TForm owner(nullptr);
    // The registered class creates a real simple virtual grid owned by the form.
    EXPECT_NE(dynamic_cast<TQXSimpleVirtualGrid*>(
                  ui::FindRegisteredComponent(u"TQXSimpleVirtualGrid")->Class.Create(&owner)),
              nullptr);
    // Clears the registry, so later tests start with no registered components.
    ui::UnregisterAllComponents();
}

} // namespace

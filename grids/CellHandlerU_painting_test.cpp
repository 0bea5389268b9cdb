// Cell painting on the recording canvas, to the exact pixel: the column-0 marks, the corner
// mark of approximate values, the timeline heading's period marks and labels, one period
// label, and the content that image export leaves out.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "foundation/JulianDateRoutines.h"
#include "gfx/canvas_helpers.h"
#include "gfx/metafile.h"
#include "grids/CellHandlerU_testing.h"
#include "rtl/numbers.h"

namespace {

using namespace CellHandlerU_testing;

// Pen and brush colour of the approximate-value corner triangle; the second test picks out its
// polygons by a brush of exactly this colour.
constexpr int32_t kGrey = 0x808080;

// Half-open test: Left and Top are inside, Right and Bottom are not. So with r = {0, 0, 10, 10}
// the point (10, 5) falls outside, and a shape starting on a shared edge counts only for the cell
// to its right or below.
bool Inside(const gfx::TRect& r, gfx::TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// The operations of one kind whose shape starts inside cell.
std::vector<const gfx::TCanvasOp*> OpsIn(const gfx::TMetafile& m, gfx::TCanvasOpKind kind,
                                         const gfx::TRect& cell) {
    // The returned pointers point into m's own list, in recording order. They stay usable only
    // while m is not cleared or repainted.
    std::vector<const gfx::TCanvasOp*> v;
    for (const gfx::TCanvasOp& op : m.Ops()) {
        if (op.Kind != kind)
            continue;
        // Where a shape starts depends on its kind: a polygon's first vertex (at() throws on a
        // polygon with no points), a text run's origin, or the top-left corner of any other kind's
        // rectangle.
        const gfx::TPoint at = kind == gfx::opPolygon ? op.Points.at(0)
                               : kind == gfx::opText  ? gfx::TPoint{op.Run.X, op.Run.Y}
                                                      : gfx::TPoint{op.Rect.Left, op.Rect.Top};
        if (Inside(cell, at))
            v.push_back(&op);
    }
    return v;
}

// The width of s in the Fixed Test face at a size in points.
int32_t FixedWidth(gfx::TCanvas& cv, const rtl::String& s, int32_t size) {
    // The face and size stay set on cv after the call. The timeline test relies on this, passing
    // an empty string only to set the font before TextExtent.
    cv.Font.Name = u"Fixed Test";
    cv.Font.SetSize(size);
    return cv.TextWidth(s);
}

// Each case fills the custom record shown in column 0 and paints once. It then checks the coloured
// bars in order, the bookmark number, and the cell's own text "N1".
TEST_F(GridFixture, ColumnZeroShowsTheBookmarkAndTheEntrysStateBars) {
    StandardHeadings();
    Words({u"alpha"});
    struct Bar {
        Wdef::TRulerPlotWordCloudColourTypes colour;
        int32_t from, to; // in widths of "i" from the cell's left edge
    };
    struct Case {
        uint8_t languageSize;
        int32_t bookmark;
        bool matched, joined;
        Wdef::TMarkedF5Item mark;
        bool overall;
        Wdef::TQXoutput output;
        std::vector<Bar> bars;
    };
    // The bar offsets are fixed: matched covers widths 0 to 1, joined 1 to 2, and the boss or
    // member mark 2 to 4. A case lists only the bars its flags switch on.
    const Case cases[] = {
        {10, 0, false, false, Wdef::marcado_clear, false, Wdef::pra_screen, {}},
        {10, 3, false, false, Wdef::marcado_clear, false, Wdef::pra_screen, {}},
        {16, 12, false, false, Wdef::marcado_clear, false, Wdef::pra_screen, {}}, // size 12 to 7
        {10,
         0,
         true,
         false,
         Wdef::marcado_clear,
         false,
         Wdef::pra_screen,
         {{Wdef::rpc_matched, 0, 1}}},
        {10,
         0,
         false,
         true,
         Wdef::marcado_clear,
         false,
         Wdef::pra_screen,
         {{Wdef::rpc_joined, 1, 2}}},
        {10,
         0,
         false,
         false,
         Wdef::marcado_boss,
         false,
         Wdef::pra_screen,
         {{Wdef::rpc_marked_head, 2, 4}}},
        {10,
         5,
         true,
         true,
         Wdef::marcado_subordinate,
         false,
         Wdef::pra_screen,
         {{Wdef::rpc_matched, 0, 1}, {Wdef::rpc_joined, 1, 2}, {Wdef::rpc_marked_member, 2, 4}}},
        // Not for overall data, and only on the screen.
        {10, 5, true, true, Wdef::marcado_boss, true, Wdef::pra_screen, {}},
        {10, 5, true, true, Wdef::marcado_boss, false, Wdef::pra_print_preview, {}},
    };
    for (const Case& c : cases) {
        // The trace prints only the flag fields, so a failure in the size-16 case shows up as one
        // of the bookmark values.
        SCOPED_TRACE(testing::Message() << "bookmark " << c.bookmark << " matched " << c.matched
                                        << " joined " << c.joined << " mark " << c.mark
                                        << " overall " << c.overall << " output " << c.output);
        handler.SetLanguage(Language(u"Fixed Test", c.languageSize));
        Show();
        list->customColumn = 0;
        // The record is reset before each case so that flags from the previous case cannot carry
        // over into this paint.
        list->custom = {};
        list->custom.show_word = true;
        list->custom.word_details[my_types::dgso_main] = u"N1";
        list->custom.bookmark = c.bookmark;
        list->custom.matched = c.matched;
        list->custom.hasjoined = c.joined;
        list->custom.marcacao = c.mark;
        list->custom.IsOverallData = c.overall;
        // The output mode applies only to this Paint. It is set back to screen at once, so the
        // later cell and font measurements, and the next case, run in screen mode.
        grid->SetOutputMode(c.output);
        const gfx::TMetafile& m = Paint();
        grid->SetOutputMode(Wdef::pra_screen);
        const gfx::TRect cell = grid->CellRect(0, 1);
        const int32_t fixedSize = handler.FixedFontSize();
        // The unit for every bar offset. For example, if "i" were 5 pixels wide, a bar from 2 to 4
        // would run from cell.Left + 10 to cell.Left + 20.
        const int32_t w = FixedWidth(grid->Canvas(), u"i", fixedSize);

        std::vector<const gfx::TCanvasOp*> bars = OpsIn(m, gfx::opRectangle, cell);
        // Stopping here when the counts differ keeps the loop below from reading past c.bars. The
        // bars are then compared by position, so their drawing order matters.
        ASSERT_EQ(bars.size(), c.bars.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            // The expected colour is 0x100000 plus the colour-type value, for the brush and the
            // pen alike.
            const int32_t colour = 0x100000 + c.bars[i].colour;
            // Each bar leaves one pixel free at the top and bottom of the cell but uses whole "i"
            // widths across it.
            EXPECT_EQ(bars[i]->Rect, (gfx::TRect{cell.Left + c.bars[i].from * w, cell.Top + 1,
                                                 cell.Left + c.bars[i].to * w, cell.Bottom - 1}));
            EXPECT_EQ(bars[i]->Brush.Color, colour);
            EXPECT_EQ(bars[i]->Brush.Style, gfx::bsSolid);
            EXPECT_EQ(bars[i]->Pen.Color, colour);
        }

        // Bookmark marks are expected only on the screen and only for data that is not overall.
        const bool marks = c.output == Wdef::pra_screen && !c.overall;
        const gfx::TCanvasOp* number = nullptr;
        for (const gfx::TCanvasOp* op : OpsIn(m, gfx::opText, cell)) {
            // With bookmark 0 the text looked for is "0". In those cases any run reading "0" fails
            // the check, so this also proves that no zero is ever written.
            if (op->Run.Text == rtl::IntToStr(c.bookmark)) {
                EXPECT_TRUE(marks && c.bookmark > 0);
                EXPECT_EQ(op->Run.X, cell.Left + w);
                EXPECT_EQ(op->Run.Y, cell.Top + 2);
                // The bookmark is written no larger than 7 points, while the cell text keeps the
                // full fixed size. In the size-16 case the two sizes therefore differ.
                EXPECT_EQ(op->Font.Size(), std::min(fixedSize, 7));
                EXPECT_EQ(op->Font.Color, SingleColours()[Wdef::wh_sort_triangle]);
                // number is set only once "N1" has been seen, so finding it still null proves the
                // bookmark was drawn first.
                EXPECT_EQ(number, nullptr); // written before the cell's text
            }
            if (op->Run.Text == u"N1")
                number = op;
        }
        // The cell's own text keeps the cell's font size and the fixed cells' text colour.
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->Font.Size(), fixedSize);
        EXPECT_EQ(number->Font.Color, kDelText);
        grid->ClearList();
    }
}

// The Freq. column is at position 2. The N column is marked approximate too but sits in the fixed
// column 0, where no triangle is expected.
TEST_F(GridFixture, ApproximateValuesGetAGreyCornerTriangleOnTheScreenAndInImages) {
    Wdef::TGrid_head32 n = Heading(0, u"N", Wdef::right_aligned, 30);
    Wdef::TGrid_head32 freq = Heading(2, u"Freq.", Wdef::right_aligned, 60);
    n.ShowAsApproximate = freq.ShowAsApproximate = true;
    Headings({n, Heading(1, u"Word", Wdef::default_aligned, 80), freq});
    Words({u"alpha", u"beta"});
    Show();
    grid->SetCol(1); // the frequency cells are not selected
    // Integer halving: an "a" 1 pixel wide would give a zero-sized triangle, which the assertion
    // rules out.
    const int32_t h = FixedWidth(grid->Canvas(), u"a", 10) / 2;
    ASSERT_GT(h, 0);
    for (const Wdef::TQXoutput output : {Wdef::pra_screen, Wdef::pra_image, Wdef::pra_printer}) {
        SCOPED_TRACE(output);
        grid->SetOutputMode(output);
        const gfx::TMetafile& m = Paint();
        grid->SetOutputMode(Wdef::pra_screen);
        // Images show the triangle like the screen does; only printer output leaves it out.
        const bool shown = output != Wdef::pra_printer;
        for (int32_t row = 0; row < grid->RowCount(); ++row)
            for (int32_t col = 0; col < 3; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << col << "," << row);
                const gfx::TRect cell = grid->CellRect(col, row);
                std::vector<const gfx::TCanvasOp*> grey;
                for (const gfx::TCanvasOp* op : OpsIn(m, gfx::opPolygon, cell))
                    if (op->Brush.Color == kGrey)
                        grey.push_back(op);
                // Not in the heading row or the fixed column.
                if (!shown || row == 0 || col != 2) {
                    EXPECT_TRUE(grey.empty());
                    continue;
                }
                // A worked case: with h = 3 and the cell at left 100, top 20, the expected
                // vertices are (100,20), (103,20) and (100,23). That is a right angle in the
                // top-left corner with legs h.
                ASSERT_EQ(grey.size(), 1u);
                const gfx::TCanvasOp& t = *grey[0];
                EXPECT_EQ(t.Points, (std::vector<gfx::TPoint>{{cell.Left, cell.Top},
                                                              {cell.Left + h, cell.Top},
                                                              {cell.Left, cell.Top + h}}));
                EXPECT_EQ(t.Pen.Color, kGrey);
                EXPECT_EQ(t.Pen.Width, 1);
                EXPECT_EQ(t.Brush.Style, gfx::bsSolid);
            }
    }
    grid->ClearList();
}

// A timeline list whose heading row describes four periods from 2001 by years, two of them
// chosen by a segment sort.
class TTimelineHeadingList : public TGridTestList {
public:
    using TGridTestList::TGridTestList;
    // Read on every GetTopRowDataRec call, so a case can switch the segment sort on or off without
    // building a new list.
    bool sorted = true;
    int32_t GetPlotOrTimelineColumnNumber() override { return 2; }
    void GetTopRowDataRec(int32_t ACol, Wdef::TGrid_data_rec& d) override {
        TGridTestList::GetTopRowDataRec(ACol, d);
        d.timeline_data.periods = 4;
        d.TimeLine_Basis = basic_types::tlpb_years;
        d.timeline_datearr = {{2001, 1, 1}, {2002, 1, 1}, {2003, 1, 1}, {2004, 1, 1}};
        d.segment_sorted = sorted;
        // The test expects circles over periods 1 and 3, the first two entries here, and only when
        // sorted is true.
        d.PlotOrTimeline_division_sorts = {1, 3, -1, -1, -1};
    }
};

TEST_F(GridFixture, ATimelineHeadingMarksTheChosenPeriodsAndLabelsEveryPeriod) {
    auto tl = TTestList::Create<TTimelineHeadingList>(&holder, Wdef::lt_conc_timeline_list);
    for (const auto& h :
         {Heading(0, u"N", Wdef::right_aligned, 30), Heading(1, u"Word", Wdef::default_aligned, 80),
          Heading(2, u"Timeline", Wdef::default_aligned, 200)})
        tl->GridHeadings()->AddOne(h);
    tl->AddEntry(std::make_unique<TTestEntry>(tl.get(), &holder, u"alpha", 5));
    const int32_t mark = SingleColours()[Wdef::wh_sort_triangle];
    struct Case {
        Wdef::TQuorvexList type;
        int32_t lines;
        bool sorted;
        std::vector<int32_t> circles; // periods marked by a circle
        bool labels;
    };
    const Case cases[] = {
        {Wdef::lt_conc_timeline_list, 1, true, {1, 3}, false},
        {Wdef::lt_KWDB_timeline_list, 1, true, {1, 3}, false},
        {Wdef::lt_KW_plot_list, 1, true, {1, 3}, false},
        {Wdef::lt_concordance_plot_list, 1, true, {1, 3}, false},
        {Wdef::lt_conc_timeline_list, 1, false, {}, false}, // no segment sort: none chosen
        {Wdef::lt_word_list, 1, true, {}, false},           // not a timeline list
        {Wdef::lt_conc_timeline_list, 2, true, {}, true},   // two lines: labels instead
        {Wdef::lt_conc_timeline_list, 2, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.lines << " lines"
                                        << (c.sorted ? ", sorted" : ""));
        tl->sorted = c.sorted;
        // The grid is matched to the timeline layout each time, and only then is its current type
        // overridden. This lets the type change per case while the layout stays that of a timeline
        // list.
        grid->MatchGridToListType(Wdef::lt_conc_timeline_list, Wdef::grid_alph_order, tl.get());
        grid->Set_CurrentListType(c.type);
        // Set after matching so that every case measures the same 200-pixel timeline cell.
        grid->SetColWidths(2, 200);
        grid->Set_PreferredLinesPerRow(c.lines);
        const gfx::TMetafile& m = Paint();
        const gfx::TRect cell = grid->CellRect(2, 0);
        // The per-period pixel width for four periods across the heading cell, shared by the
        // circle and label checks through PeriodRec.
        const double P = gfx::PeriodPxWidth(cell, 4);

        std::vector<int32_t> circles;
        for (const gfx::TCanvasOp* op : OpsIn(m, gfx::opEllipse, cell)) {
            EXPECT_EQ(op->Brush.Color, mark);
            // The centre is taken relative to the cell and placed in a period by the half-open
            // range [left_offset, right_offset). circles therefore records periods in drawing
            // order, so {1, 3} also checks the order.
            const int32_t centre = (op->Rect.Left + op->Rect.Right) / 2 - cell.Left;
            for (int32_t i = 0; i < 4; ++i) {
                const gfx::TPeriodRec pr = gfx::PeriodRec(i, P);
                if (centre >= pr.left_offset && centre < pr.right_offset)
                    circles.push_back(i);
            }
        }
        EXPECT_EQ(circles, c.circles);

        // Each period's full date, right-aligned at its right edge in the heading cell's font,
        // odd periods at the top and even ones lowered by half a text height; the chosen ones
        // in the sort-mark colour.
        const int32_t fixedSize = handler.FixedFontSize();
        gfx::TCanvas& cv = grid->Canvas();
        FixedWidth(cv, u"", fixedSize);
        int32_t labels = 0;
        for (int32_t i = 0; i < 4; ++i) {
            const rtl::String text = JulianDateRoutines::JulianDateStrFromTimelineData(
                i, {{2001, 1, 1}, {2002, 1, 1}, {2003, 1, 1}, {2004, 1, 1}},
                basic_types::tlpb_years, false);
            // The extent is measured in the heading font set just above, which is the font the
            // labels are expected to use.
            const gfx::TSize size = cv.TextExtent(text);
            for (const gfx::TCanvasOp* op : OpsIn(m, gfx::opText, cell)) {
                if (op->Run.Text != text)
                    continue;
                ++labels;
                const gfx::TPeriodRec pr = gfx::PeriodRec(i, P);
                EXPECT_EQ(op->Run.X, cell.Left + pr.right_offset - size.cx) << i;
                // Even periods drop by half the text height. With a height of 11 this is cell.Top
                // + 5; odd periods stay at cell.Top.
                EXPECT_EQ(op->Run.Y, i % 2 == 0 ? cell.Top + size.cy / 2 : cell.Top) << i;
                EXPECT_EQ(op->Font.Size(), fixedSize);
                const bool chosen = c.sorted && (i == 1 || i == 3);
                // Only the sorted periods 1 and 3 use the sort-mark colour; every other label must
                // use a different colour.
                EXPECT_EQ(op->Font.Color == mark, chosen) << i;
            }
        }
        // With one line per row no label may appear at all. With two lines all four must appear,
        // sorted or not.
        EXPECT_EQ(labels, c.labels ? 4 : 0);
        // Put back after each case so that later cases and tests start from a single line per row.
        grid->Set_PreferredLinesPerRow(1);
        grid->ClearList();
    }
}

TEST(PeriodLabel, ShortensToFitAndAlternatesInHeight) {
    TQXGridCellHandler handler;
    gfx::TMetafile m;
    gfx::TRecordingCanvas cv(m, 400, 300);
    // Fixed Test at 8 points: 5 pixels a character, 11 high; "MMM" 15, "MMMMM" 25.
    cv.Font.Name = u"Fixed Test";
    cv.Font.SetSize(8);
    ASSERT_EQ(cv.TextWidth(u"M"), 5);
    ASSERT_EQ(cv.TextExtent(u"M").cy, 11);
    std::vector<basic_types::TYearMonthDay> days, years;
    for (int32_t i = 0; i < 13; ++i) {
        // i % 4 gives 0 to 3, so the days cycle through the 2nd, 9th, 16th and 23rd of March.
        // years runs from 2001 to 2013.
        days.push_back({2020, 3, 2 + 7 * (i % 4)}); // a week, or a day, from each date
        years.push_back({2001 + i, 1, 1});
    }
    // With a right offset of 70, every label is expected to end at x = 10 + 70 = 80.
    const gfx::TRect R{10, 20, 110, 60};
    struct Case {
        basic_types::TTimeLineDisplayBasis basis;
        int32_t period, avail, depth;
        const char16_t* text;
        int32_t y;
    };
    const Case cases[] = {
        {basic_types::tlpb_years, 1, 30, 30, u"2002", 20}, // fits: the full form, at the top
        {basic_types::tlpb_years, 2, 30, 30, u"2003", 25}, // even: lowered by half its height
        {basic_types::tlpb_years, 2, 30, 12, u"2003", 21}, // but no lower than depth allows
        {basic_types::tlpb_years, 3, 10, 30, u"04", 20},   // narrower than "MMM": abbreviated
        {basic_types::tlpb_months, 1, 10, 30, u"M", 20},   // a month's first letter
        {basic_types::tlpb_weeks, 2, 10, 30, u"3", 25},    // finer: the period number
        {basic_types::tlpb_months, 1, 20, 30, u"Mar", 20}, // below "MMMMM", months as they are
        {basic_types::tlpb_weeks, 1, 20, 30, u"w 1", 20},  // weeks: abbreviated date + index
        {basic_types::tlpb_weeks, 2, 24, 30, u"w 2", 25},  //
        {basic_types::tlpb_days, 3, 20, 30, u"23 3", 20},  // days too
        {basic_types::tlpb_weeks, 12, 15, 30, u" 12", 25}, // cut from the left below avail + 5
        {basic_types::tlpb_weeks, 11, 25, 30, u"w", 20},   // as wide as "MMMMM": no index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "basis " << c.basis << " period " << c.period << " avail " << c.avail);
        // The recording is emptied first, so TextRuns sees only this case's single run.
        m.Ops().clear();
        Wdef::TGrid_data_rec d;
        d.TimeLine_Basis = c.basis;
        d.timeline_datearr = c.basis == basic_types::tlpb_years ? years : days;
        gfx::TSize size;
        // Set to solid before the call, yet the run must come out clear. So the call itself
        // switches off background filling for the text.
        cv.Brush.Style = gfx::bsSolid;
        // The y values follow from top 20 and height 11. Lowering adds 11 / 2 = 5, giving 25, but
        // a depth of 12 leaves room for only 12 - 11 = 1, giving 21.
        handler.PaintDateAtRectTop(cv, d, R, size, c.period, c.avail, 70, c.depth);
        const std::vector<const gfx::TCanvasOp*> runs = m.TextRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0]->Run.Text, c.text);
        // The size output reports the width of the text actually written, not of the full date.
        EXPECT_EQ(size.cx, cv.TextWidth(c.text));
        EXPECT_EQ(runs[0]->Run.X, R.Left + 70 - size.cx); // right-aligned at right
        EXPECT_EQ(runs[0]->Run.Y, c.y);
        EXPECT_EQ(runs[0]->Brush.Style, gfx::bsClear);
    }
}

TEST_F(GridFixture, ImageExportLeavesOutTheContentOfCellsBelowTheSortThreshold) {
    StandardHeadings();
    Words({u"alpha"});
    Show();
    // The cursor is put on column 2, away from the custom Word cell in column 1.
    grid->SetCol(2);
    // The one-pixel grid line explains each + 1 in the cell rectangle computed below.
    grid->SetGridLineWidth(1);
    struct Case {
        Wdef::TQXoutput output;
        uint8_t threshold;
        bool content;
    };
    const Case cases[] = {
        {Wdef::pra_image, 0, true},  {Wdef::pra_image, 1, false},  {Wdef::pra_image, 2, true},
        {Wdef::pra_screen, 1, true}, {Wdef::pra_printer, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "output " << c.output << " threshold " << static_cast<int>(c.threshold));
        list->customColumn = 1;
        list->custom = {};
        list->custom.show_word = true;
        list->custom.word_details[my_types::dgso_main] = u"alpha";
        // Content is expected to vanish only for threshold 1 in image output. Threshold 0 and 2
        // keep it, and screen and printer output never drop it.
        list->custom.BelowSortThreshold = c.threshold;
        // The cells of rows 0 and 1, columns 0 to 2, as the export paints them from (0, 0).
        grid->ExportRowsAndColsRect = {0, 0, 2, 1};
        gfx::TMetafile m;
        {
            // The canvas lives only inside this block, and the output mode is set back to screen
            // within it.
            gfx::TRecordingCanvas cv(m, 400, 300);
            grid->SetOutputMode(c.output);
            grid->OutputExportData(cv);
            grid->SetOutputMode(Wdef::pra_screen);
        }
        // Cell (1, 1) in export coordinates, each width or height followed by one grid pixel. For
        // example, widths 30 and 80 with heights 20 and 18 give {31, 21, 112, 40}.
        const gfx::TRect cell{grid->ColWidths(0) + 1, grid->RowHeights(0) + 1,
                              grid->ColWidths(0) + 1 + grid->ColWidths(1) + 1,
                              grid->RowHeights(0) + 1 + grid->RowHeights(1) + 1};
        bool filled = false;
        for (const gfx::TCanvasOp* op : OpsIn(m, gfx::opFillRect, cell))
            filled = filled || (op->Rect == cell && op->FillColor == kBack);
        EXPECT_TRUE(filled); // the background is filled in every case
        EXPECT_EQ(TextRun(m, u"alpha") != nullptr, c.content);
        // The heading text "Word" proves that the rest of the export was still painted.
        EXPECT_NE(TextRun(m, u"Word"), nullptr); // the other cells are painted
    }
    grid->ClearList();
}

} // namespace

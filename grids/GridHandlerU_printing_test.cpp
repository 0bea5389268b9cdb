// Printing the list grid: page layout over row heights and header and footer switches, and
// the printed and previewed pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/printers.h"
#include "grids/CellHandlerU_testing.h"
#include "rtl/dates.h"
#include "rtl/numbers.h"

namespace {

using namespace CellHandlerU_testing;

// Rounds with rtl::Round and narrows to int32_t, so the test's page arithmetic uses whole units in
// the same way on every case.
int32_t RoundToInt(double v) {
    return static_cast<int32_t>(rtl::Round(v));
}

// Org reaches the handler's print organiser, whose preferences and printer record the tests set
// before calling PrintComputePageSizes.
struct Printing : GridFixture {
    Print_utilities::TPrinterOrganiser& Org() { return *handler.fPrintOrganiser; }
    // A list of rows-1 words with the given row heights (row 0 first), no grid lines.
    void Rows(const std::vector<int32_t>& heights) {
        // Row 0 is the heading row, so a list of n heights yields n - 1 words, named w1 onwards.
        StandardHeadings();
        std::vector<rtl::String> ws;
        for (size_t i = 1; i < heights.size(); ++i)
            ws.push_back(u"w" + rtl::IntToStr(static_cast<int32_t>(i)));
        Words(ws);
        Show();
        // With a zero grid line width, each row's printed height is just its row height, which
        // keeps the expected page breaks plain sums.
        grid->SetGridLineWidth(0);
        for (size_t i = 0; i < heights.size(); ++i)
            grid->SetRowHeights(static_cast<int32_t>(i), heights[i]);
    }
    // The last entry is the closing start, one past the last row, so a list of k + 1 starts
    // describes k pages.
    std::vector<int32_t> Starts() {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < grid->print_pre_output.pg_start_line->Count(); ++i)
            v.push_back(grid->print_pre_output.pg_start_line->GetAValue(i));
        return v;
    }
};

// Each case gives row heights, the header and footer switches, the printable height and the
// print-to-screen ratio, with the expected page starts. For example, six rows of 10 in a height of
// 25 fit two to a page (20 fits and 30 does not), giving 0, 2, 4, 6.
TEST_F(Printing, EveryRowLandsOnOnePageAndNoPageOverflowsUnlessItsLoneRowIsTooTall) {
    struct Case {
        std::vector<int32_t> heights;
        bool header, footer;
        int32_t printable;
        float ratio;
        std::vector<int32_t> starts;
    };
    const Case cases[] = {
        {{10, 10, 10, 10}, false, false, 100, 1.0f, {0, 4}},              // one page
        {{10, 10, 10, 10, 10, 10}, false, false, 25, 1.0f, {0, 2, 4, 6}}, // overflow counted
        {{10, 10, 10}, false, false, 20, 1.0f, {0, 2, 3}},                // break at the last row
        {{10, 50, 10}, false, false, 30, 1.0f, {0, 1, 2, 3}},             // an overtall row alone
        {{50, 10}, false, false, 30, 1.0f, {0, 1, 2}},                    // no empty first page
        {{10, 10, 10, 10}, true, true, 50, 1.0f, {0, 2, 4}},              // allowance 10 + 20
        {{10, 10, 10, 10}, false, true, 30, 1.0f, {0, 2, 4}},             // footer 10
        {{10, 10, 10, 10}, true, false, 80, 2.0f, {0, 2, 4}},             // header 40, rows 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heights.size() << " rows, printable " << c.printable
                                        << " " << c.header << c.footer);
        // A fresh list for each case keeps one case's rows and heights from leaking into the next;
        // ClearList at the end of the loop pairs with it.
        list = TTestList::Create<TGridTestList>(&holder);
        Rows(c.heights);
        Org().fp_ini_preferences.HeaderWanted = c.header;
        Org().fp_ini_preferences.FooterWanted = c.footer;
        Org().fp_rec.PrinterPrint_to_height = c.printable;
        Org().fp_rec.PrintToScreenRatio = c.ratio;
        const int32_t result = grid->PrintComputePageSizes();
        const std::vector<int32_t> starts = Starts();
        EXPECT_EQ(starts, c.starts);
        const int32_t pages = static_cast<int32_t>(c.starts.size()) - 1;
        EXPECT_EQ(grid->print_pre_output.total_pages, pages);
        // The returned value is the second page's start when there is more than one page, and 0
        // for a single page.
        EXPECT_EQ(result, pages > 1 ? c.starts[1] : 0);
        const int32_t h0 = c.heights[0];
        // The footer reserves one heading-row height and the header two, both scaled by the ratio.
        // With h0 = 10, both switches on and a ratio of 1, that is 10 + 20 = 30, leaving 20 of a
        // 50 printable height, which fits two rows.
        const int32_t allowance =
            RoundToInt(c.ratio * ((c.footer ? h0 : 0) + (c.header ? 2 * h0 : 0)));
        for (size_t p = 0; p + 1 < starts.size(); ++p) {
            ASSERT_LT(starts[p], starts[p + 1]); // no empty page
            int32_t used = allowance;
            for (int32_t r = starts[p]; r < starts[p + 1]; ++r)
                used += RoundToInt(c.ratio * c.heights[static_cast<size_t>(r)]);
            // A page holding one row may exceed the printable height (an overtall row cannot be
            // split), so the fit is checked only for pages of two or more rows.
            if (starts[p + 1] - starts[p] > 1) {
                EXPECT_LE(used, c.printable) << "page " << p;
            }
        }
        grid->ClearList();
    }
}

TEST_F(Printing, SelectionAndCurrentRowNameTheirPages) {
    // Six rows of 10 in a height of 20 give two rows a page, so row r lies on page r / 2.
    Rows({10, 10, 10, 10, 10, 10});
    Org().fp_rec.PrinterPrint_to_height = 20;
    Org().fp_rec.PrintToScreenRatio = 1.0f;
    // The selection spans rows 3 to 5. Row 3 is on page 1 (rows 2 and 3) and row 5 is on page 2
    // (rows 4 and 5), which sets the first and last page choices.
    grid->SetSelection({1, 3, 2, 5});
    grid->PrintComputePageSizes();
    EXPECT_EQ(Starts(), (std::vector<int32_t>{0, 2, 4, 6}));
    EXPECT_EQ(Org().fp_choice.first_page, 1);
    EXPECT_EQ(Org().fp_choice.last_page, 2);
    EXPECT_EQ(grid->print_pre_output.current_page, grid->Row() / 2); // two rows a page
    EXPECT_EQ(Org().fp_choice.Selection, (ui::TGridRect{1, 3, 2, 5}));
}

TEST_F(Printing, HeaderAndFooterTextsReplaceTheirFirstPlaceholders) {
    // Only the first placeholder of each kind is replaced. <date> becomes today's date as dd mmm
    // yyyy, and <page number> becomes "page / total". At page 0 the page placeholder is left as it
    // stands.
    const rtl::String today = rtl::FormatDateTime(u"dd mmm yyyy", rtl::Now());
    EXPECT_EQ(grid->PrintFormattedHeaderOrFooter(u"<date> and <date>", 2, 5),
              today + u" and <date>");
    EXPECT_EQ(grid->PrintFormattedHeaderOrFooter(u"p <page number> <page number>", 2, 5),
              u"p 2 / 5 <page number>");
    EXPECT_EQ(grid->PrintFormattedHeaderOrFooter(u"p <page number>", 0, 5), u"p <page number>");
}

// Five pages of two rows (the heading row and nine words), printed with a header and a footer.
struct PrintedPages : Printing {
    // Ten rows of 10 with an allowance of 30 leave 20 on a 50-high page, so there are two rows a
    // page and five pages. The columns of 30, 80 and 60 fix where column 2 starts for the
    // selection test.
    void SetUp() override {
        Printing::SetUp();
        Rows({10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
        const int32_t widths[] = {30, 80, 60};
        for (int32_t c = 0; c < 3; ++c)
            grid->SetColWidths(c, widths[c]);
        auto& prefs = Org().fp_ini_preferences;
        prefs.Header = u"List of <date>";
        prefs.Footer = u"<page number>";
        prefs.HeaderWanted = prefs.FooterWanted = true;
        auto& rec = Org().fp_rec;
        rec.PrintToScreenRatio = 1.0f;
        rec.PrinterPrint_to_height = 50; // allowance 30 + two rows
        rec.ScreenPixelsPerPolegada = 96;
        rec.print_to_area = {10, 20, 400, 300};
        rec.print_to_area_MM = {10, 20, 100, 80};
        grid->PrintComputePageSizes();
        // All pages, all columns.
        Org().SetDefaultChoices(grid->ColCount(), 0, grid->print_pre_output.total_pages);
        ASSERT_EQ(grid->print_pre_output.total_pages, 5);
    }
};

TEST_F(PrintedPages, EachRowPrintsOnceWithHeaderAndFooterAndNothingPastTheLastPage) {
    grid->SetOutputMode(Wdef::pra_printer);
    gfx::TPrinter& printer = gfx::Printer();
    printer.BeginDoc();
    // Index 5 is the closing start and 6 is past it. Printing them must add no page, which the
    // size check of 5 below confirms.
    for (int32_t p = 0; p <= 6; ++p) // pages 5 (the closing start) and 6 print nothing
        grid->PrintOutputAPage(printer.Canvas(), p, false);
    printer.EndDoc();
    grid->SetOutputMode(Wdef::pra_screen);
    ASSERT_EQ(printer.Pages().size(), 5u);
    std::vector<int32_t> seen(10, 0);
    const rtl::String today = rtl::FormatDateTime(u"dd mmm yyyy", rtl::Now());
    for (size_t p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        const gfx::TMetafile& page = *printer.Pages()[p];
        EXPECT_NE(TextRun(page, u"List of " + today), nullptr);
        // The footer's "<page number>" reads as p + 1 over 5, because printed pages count from 1.
        const rtl::String footer = rtl::IntToStr(static_cast<int32_t>(p + 1)) + u" / 5";
        const gfx::TCanvasOp* f = TextRun(page, footer);
        ASSERT_NE(f, nullptr);
        if (p == 1) {
            // Right-aligned at the bottom right of the area inside the margins.
            gfx::TCanvas& c = grid->Canvas();
            c.Font = f->Font;
            const gfx::TSize size = c.TextExtent(u"2 / 5");
            // Adding the text extent to the run's origin must reach the print area's right edge of
            // 400 and bottom edge of 300 exactly.
            EXPECT_EQ(f->Run.X + size.cx, 400);
            EXPECT_EQ(f->Run.Y + size.cy, 300);
        }
        for (int32_t r = 1; r <= 9; ++r)
            if (TextRun(page, u"w" + rtl::IntToStr(r)))
                ++seen[static_cast<size_t>(r)];
    }
    for (int32_t r = 1; r <= 9; ++r)
        EXPECT_EQ(seen[static_cast<size_t>(r)], 1) << "row " << r;
}

TEST_F(PrintedPages, ASelectionPrintsEachOfItsRowsOnceAndNoOtherRow) {
    // Pages of two rows: 0-1, 2-3, 4-5, 6-7, 8-9.
    struct Case {
        int32_t top, bottom;
    };
    // With pages of rows 0-1, 2-3, 4-5, 6-7 and 8-9, rows 2 to 3 lie within page 1, and rows 3 to
    // 6 cross the breaks after rows 3 and 5.
    for (const Case c : {Case{2, 3}, Case{3, 6}}) { // within page 1; across two page breaks
        SCOPED_TRACE(testing::Message() << c.top << ".." << c.bottom);
        grid->SetSelection({1, c.top, 1, c.bottom});
        grid->PrintComputePageSizes();
        ASSERT_EQ(Org().fp_choice.Selection, (ui::TGridRect{1, c.top, 1, c.bottom}));
        grid->SetOutputMode(Wdef::pra_printer);
        gfx::TPrinter& printer = gfx::Printer();
        printer.BeginDoc();
        for (int32_t p = 0; p < grid->print_pre_output.total_pages; ++p)
            grid->PrintOutputAPage(printer.Canvas(), p, true);
        printer.EndDoc();
        grid->SetOutputMode(Wdef::pra_screen);
        // Row r shows the word w<r>, row 0 the headings; column 2 starts at the area's left
        // edge + 30 + 80.
        std::vector<int32_t> seen(10, 0);
        int32_t headings = 0, column2 = 0;
        for (const auto& page : printer.Pages())
            for (const gfx::TCanvasOp* op : page->TextRuns()) {
                for (int32_t r = 1; r <= 9; ++r)
                    if (op->Run.Text == u"w" + rtl::IntToStr(r))
                        ++seen[static_cast<size_t>(r)];
                if (op->Run.Text == u"Word")
                    ++headings;
                // The footer is right-aligned near the area's right edge, so it is excluded before
                // any run past x = 120 is counted as column 2.
                const bool footer = op->Run.Text.find(u" / ") != rtl::String::npos;
                if (!footer && op->Run.Box.Left >= 10 + 30 + 80)
                    ++column2;
            }
        for (int32_t r = 1; r <= 9; ++r)
            EXPECT_EQ(seen[static_cast<size_t>(r)], r >= c.top && r <= c.bottom ? 1 : 0)
                << "row " << r;
        EXPECT_EQ(headings, 0);
        EXPECT_EQ(column2, 0); // only the selection's columns (and column 0)
    }
}

// A printer of 600 dots per inch across and 300 down: a column of 96 pixels (its width and
// grid line) prints an inch wide, 600 dots, and a row an inch high per 96 pixels, 300 dots;
// on the turned page the two swap.
struct UnequalResolutions : Printing {
    // Restores a default printer spec so later tests do not inherit this fixture's unequal
    // resolutions.
    void TearDown() override {
        gfx::Printer().SetPrinterSpecs({gfx::TPrinterSpec{}});
        Printing::TearDown();
    }
};

TEST_F(UnequalResolutions, WidthsScaleAcrossAndHeightsDown) {
    gfx::TPrinterSpec spec;
    spec.DotsPerInchY = 300;
    spec.PhysicalHeight = 3508;
    spec.OffsetY = 75;
    gfx::Printer().SetPrinterSpecs({spec});
    Org().GetCurrentPrinterInfo();
    Rows({10, 10, 10});
    grid->SetGridLineWidth(1);
    // A width of 95 plus the grid line of 1 makes each column 96 pixels, and each row is 10 + 1 =
    // 11. In portrait that is 96 × 600 / 96 = 600 dots across; in landscape it is 96 × 300 / 96 =
    // 300.
    for (int32_t c = 0; c < 3; ++c)
        grid->SetColWidths(c, 95);
    const struct {
        gfx::TPrinterOrientation orientation;
        int32_t width, height; // of a cell of 96 x 11 pixels, in dots
    } cases[] = {
        {gfx::poPortrait, 600, 34},  // 11 * 300 / 96 = 34.4
        {gfx::poLandscape, 300, 69}, // 11 * 600 / 96 = 68.75
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.orientation == gfx::poPortrait ? "portrait" : "landscape");
        Org().SetOrientation(k.orientation);
        Org().SetPrinterSizesToMargins({1, 1, 1, 1}, basic_types::sm_inches);
        grid->PrintComputePageSizes();
        Org().SetDefaultChoices(grid->ColCount(), 0, grid->print_pre_output.total_pages);
        ASSERT_EQ(grid->print_pre_output.total_pages, 1);
        grid->SetOutputMode(Wdef::pra_printer);
        gfx::TPrinter& printer = gfx::Printer();
        printer.BeginDoc();
        grid->PrintOutputAPage(printer.Canvas(), 0, false);
        printer.EndDoc();
        grid->SetOutputMode(Wdef::pra_screen);
        ASSERT_EQ(printer.Pages().size(), 1u);
        const gfx::TRect area = Org().fp_rec.print_to_area;
        for (int32_t r = 0; r < 3; ++r)
            for (int32_t c = 0; c < 3; ++c) {
                // Each cell is expected as a filled rectangle tiling the print area from its
                // top-left corner, with one rectangle per cell size from the case.
                const gfx::TRect cell = {area.Left + c * k.width, area.Top + r * k.height,
                                         area.Left + (c + 1) * k.width,
                                         area.Top + (r + 1) * k.height};
                bool filled = false;
                for (const gfx::TCanvasOp& op : printer.Pages()[0]->Ops())
                    filled = filled || (op.Kind == gfx::opFillRect && op.Rect == cell);
                EXPECT_TRUE(filled) << "row " << r << ", column " << c;
            }
    }
}

TEST_F(PrintedPages, ThePreviewMarksWhereARowIsCut) {
    grid->SetOutputMode(Wdef::pra_print_preview);
    // Area inside the margins: round(mm * 96 / 25.4) = 38 .. 378; columns 30, 80, 60 start
    // at 38; a narrower area cuts column 2.
    Org().fp_rec.print_to_area_MM = {10, 20, 55, 80}; // right edge 208: column 2 ends at 209
    gfx::TMetafile m;
    gfx::TRecordingCanvas canvas(m, 800, 800);
    grid->PrintOutputAPage(canvas, 0, false);
    grid->SetOutputMode(Wdef::pra_screen);
    bool cut = false;
    for (const gfx::TCanvasOp& op : m.Ops())
        if (op.Kind == gfx::opLine && op.Pen.Color == 0x800080 && op.Points.size() == 2 &&
            op.Points[0].X == 208)
            cut = true;
    EXPECT_TRUE(cut);
    EXPECT_NE(TextRun(m, u"w1"), nullptr);
    EXPECT_EQ(TextRun(m, u"100"), nullptr); // the cut column is not painted
}

} // namespace

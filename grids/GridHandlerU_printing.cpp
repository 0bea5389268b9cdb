// Printing and print preview of the list grid: page layout, pages, rows, header and footer.
#include <algorithm>
#include <climits>

#include "foundation/WinGenOk_state.h"
#include "foundation/my_kpSmall.h"
#include "grids/GridHandlerU.h"
#include "rtl/dates.h"
#include "rtl/format.h"
#include "rtl/numbers.h"

namespace GridHandlerU {

namespace {

// Pen colour of the line drawn in print preview where a row is cut off at the right.
constexpr gfx::TColor kPreviewCutColour = 0x800080;

int32_t RoundToInt(double v) {
    return static_cast<int32_t>(rtl::Round(v));
}

// Replaces the first occurrence of what, if any.
void ReplaceFirst(rtl::String& s, const rtl::String& what, const rtl::String& with) {
    const size_t at = s.find(what);
    if (at != rtl::String::npos)
        s.replace(at, what.size(), with);
}

// Printer dots per screen pixel across (widths) or down (heights) the page, from the grid's
// print organiser's dots per inch of that direction; the grid's record's single ratio without
// an organiser.
double PrintRatio(const TQX_Grid& g, bool across) {
    const Print_utilities::TPrinterOrganiser* org =
        g.fCellmanager ? g.fCellmanager->fPrintOrganiser : nullptr;
    if (!org)
        return g.print_rec.PrintToScreenRatio;
    return across ? org->HorizontalPrintToScreenRatio() : org->VerticalPrintToScreenRatio();
}

} // namespace

// Scales a screen height by the vertical dots-per-pixel ratio and rounds: 17 pixels at a ratio of
// 4.0 give 68 dots.
int32_t TQX_Grid::PrinterCurrentLineHeight(int32_t screen_lineheight) const {
    return RoundToInt(static_cast<double>(screen_lineheight) * PrintRatio(*this, false));
}

// Only printer mode converts to printer dots; preview and screen keep screen pixels.
int32_t TQX_Grid::PrinterAGivenRowsHeight(Wdef::TQXoutput mode, int32_t row) const {
    const int32_t h = RowHeights(row) + GridLineWidth();
    return mode == Wdef::pra_printer ? PrinterCurrentLineHeight(h) : h;
}

// The printer area is used as stored. The preview area is the millimetre area turned into screen
// pixels through mm_to_inch and the screen's pixels per inch. For any other mode it returns false
// and leaves area unchanged.
bool TQX_Grid::PrintArea(Wdef::TQXoutput mode, gfx::TRect& area) const {
    if (mode == Wdef::pra_printer) {
        area = print_rec.print_to_area;
        return true;
    }
    if (mode == Wdef::pra_print_preview) {
        const double f = double{WinGenOk::mm_to_inch} * print_rec.ScreenPixelsPerPolegada;
        const gfx::TRect& mm = print_rec.print_to_area_MM;
        area = {RoundToInt(mm.Left * f), RoundToInt(mm.Top * f), RoundToInt(mm.Right * f),
                RoundToInt(mm.Bottom * f)};
        return true;
    }
    return false;
}

// Rebuilds the page start rows from the organiser's record and counts the pages, noting the pages
// holding the selection's top and bottom and the current row. Returns the row where the second
// page starts, or 0 when everything fits on one page.
int32_t TQX_Grid::PrintComputePageSizes() {
    Print_utilities::TPrinterOrganiser* org =
        fCellmanager ? fCellmanager->fPrintOrganiser : nullptr;
    if (org)
        print_rec = org->fp_rec;
    TPrintPreviewOutputRec& p = print_pre_output;
    p.pg_start_line->Clear();
    const int32_t h0 = RowHeights(0) + GridLineWidth();
    const ui::TGridRect sel = Selection();
    if (org)
        org->SetSelection(sel);
    p.total_pages = 0;
    const Print_utilities::TQXPrintIniPreferences* prefs = org ? &org->fp_ini_preferences : nullptr;
    // Space taken on every page before any row: one row-0 height for a footer and two for a
    // header, both in printer dots.
    const int32_t allowance = (prefs && prefs->FooterWanted ? PrinterCurrentLineHeight(h0) : 0) +
                              (prefs && prefs->HeaderWanted ? PrinterCurrentLineHeight(2 * h0) : 0);
    int32_t result = 0, running = 0, rowsOnPage = 0;
    // Every start, the closing one included, counts in total_pages; only a real page's start
    // may become the result.
    auto start = [&](int32_t r, bool realPage) {
        p.pg_start_line->AddOne(r);
        // total_pages is still 1 only while the second page is being opened; the first call finds
        // it at 0.
        if (realPage && p.total_pages == 1)
            result = r;
        ++p.total_pages;
        running = allowance;
        rowsOnPage = 0;
    };
    start(0, true);
    const int32_t printable = print_rec.PrinterPrint_to_height;
    for (int32_t r = 0; r < RowCount(); ++r) {
        my_kpSmall::MyYieldProcess();
        const int32_t h = PrinterCurrentLineHeight(RowHeights(r) + GridLineWidth());
        // A row that overflows opens the next page and is counted there; a page that holds no
        // row yet keeps even a row taller than the printable height.
        if (rowsOnPage > 0 && running + h > printable)
            start(r, true);
        running += h;
        ++rowsOnPage;
        if (org && r == sel.Top)
            org->fp_choice.first_page = p.total_pages - 1;
        if (r == Row())
            p.current_page = p.total_pages - 1;
        if (org && r == sel.Bottom)
            org->fp_choice.last_page = p.total_pages - 1;
    }
    // The closing start at RowCount bounds the last page, so page i always spans starts i to i +
    // 1; its count is taken back on the next line.
    start(RowCount(), false);
    --p.total_pages;
    // If the current row matched no row, current_page keeps its old value; the clamp keeps it
    // within the pages, 0 when there is only one.
    p.current_page = std::clamp(p.current_page, 0, std::max(0, p.total_pages - 1));
    return result;
}

void TQX_Grid::PrintOutputAPage(gfx::TCanvas& ACanvas, int32_t pg_number, bool PrintSelectionOnly) {
    TPrintPreviewOutputRec& p = print_pre_output;
    Print_utilities::TPrinterOrganiser* org =
        fCellmanager ? fCellmanager->fPrintOrganiser : nullptr;
    // The closing start is no page: only the computed pages print.
    if (!org || !fCurrentQXList || pg_number < 0 || pg_number >= p.total_pages ||
        pg_number + 1 >= p.pg_start_line->Count())
        return;
    LoadGridHeaders();
    const Print_utilities::TQXPrintChoice choice = org->fp_choice;
    print_rec = org->fp_rec;
    const Wdef::TQXoutput mode = fOutputMode;
    const bool preview = mode == Wdef::pra_print_preview;
    gfx::TRect area;
    int32_t y = PrintArea(mode, area) ? area.Top : 0;
    const auto& prefs = org->fp_ini_preferences;
    if (prefs.HeaderWanted && !prefs.Header.empty())
        PrintHeaderOrFooter(ACanvas, true, y, pg_number + 1, p.total_pages);
    // Passed by reference: PrintOneRow lowers it to the first column that does not fit, so later
    // rows stop at that column.
    int32_t last_col = choice.Selection.Right;
    const int32_t first = p.pg_start_line->GetAValue(pg_number);
    const int32_t next = p.pg_start_line->GetAValue(pg_number + 1);
    for (int32_t row = first; row < next && row < RowCount(); ++row) {
        my_kpSmall::MyYieldProcess();
        // Selection-only printing draws just the selected rows, always at printer scale, whatever
        // the output mode.
        if (PrintSelectionOnly) {
            if (row >= choice.Selection.Top && row <= choice.Selection.Bottom)
                PrintOneRow(ACanvas, Wdef::pra_printer, y, last_col, choice.Selection.Left, row);
        } else if (pg_number < choice.first_page) {
            y += PrinterAGivenRowsHeight(mode, row);
        } else {
            PrintOneRow(ACanvas, mode, y, last_col, choice.Selection.Left, row);
        }
    }
    // Footer and page break come only on chosen pages, or on every page in preview; no new page
    // follows the chosen last page.
    if (pg_number >= choice.first_page || preview) {
        if (prefs.FooterWanted && !prefs.Footer.empty())
            PrintHeaderOrFooter(ACanvas, false, y, pg_number + 1, p.total_pages);
        if (mode == Wdef::pra_printer && pg_number != choice.last_page)
            gfx::Printer().NewPage();
    }
}

// Moves y past the row before drawing, so the caller's y advances even when the row is cut short.
// It draws column 0, then columns max(first_col, 1) to last_col, scaling widths by the horizontal
// ratio for the printer. The first cell whose right edge would reach the area's right limit ends
// the row.
void TQX_Grid::PrintOneRow(gfx::TCanvas& ACanvas, Wdef::TQXoutput mode, int32_t& y,
                           int32_t& last_col, int32_t first_col, int32_t row) {
    const int32_t y0 = y;
    y += PrinterAGivenRowsHeight(mode, row);
    gfx::TRect area;
    int32_t x = 0, limit = INT_MAX;
    if (PrintArea(mode, area)) {
        x = area.Left;
        limit = area.Right;
    }
    const bool printer = mode == Wdef::pra_printer;
    const double across = PrintRatio(*this, true);
    const int32_t headings = static_cast<int32_t>(grid_headers.size());
    auto visit = [&](int32_t c) {
        my_kpSmall::MyYieldProcess();
        int32_t w = ColWidths(c) + GridLineWidth(), h = RowHeights(row) + GridLineWidth();
        if (printer) {
            w = RoundToInt(w * across);
            h = PrinterCurrentLineHeight(h);
        }
        // Unlike image export, a hidden column takes no space here: x is not moved.
        if (c < headings && !grid_headers[static_cast<size_t>(c)].heading_visible)
            return true;
        if (x + w < limit) {
            if (fCellmanager)
                fCellmanager->PrepareOutputAndDraw(ACanvas, {x, y0, x + w, y0 + h}, c, row, false);
            // Counts as a successful preview only once a cell outside column 0 and row 0 is drawn.
            if (c > 0 && row > 0)
                print_pre_output.preview_success = true;
            x += w;
            return true;
        }
        last_col = c;
        if (mode == Wdef::pra_print_preview) {
            ACanvas.Pen.Color = kPreviewCutColour;
            // When column 1 does not fit, the cut line goes at its own right edge. The width left
            // for it, less 5 scaled pixels and at least 25, is recorded; any other column is cut
            // at the area's limit.
            const int32_t lineX = c == 1 ? x + w - 1 : limit;
            if (c == 1)
                print_pre_output.preview_max_col1_width =
                    std::max(limit - x - RoundToInt(5 * across), 25);
            ACanvas.MoveTo(lineX, y0);
            ACanvas.LineTo(lineX, y0 + h);
        }
        return false;
    };
    // If even column 0 does not fit, last_col becomes 0 and later rows draw only column 0's
    // attempt.
    if (!visit(0))
        return;
    for (int32_t c = std::max(first_col, 1); c <= last_col && c < ColCount(); ++c)
        if (!visit(c))
            return;
}

// Replaces the first "<date>" with today's date as dd mmm yyyy and, when page is above 0, the
// first "<page number>" with "page / total", e.g. "3 / 7".
rtl::String TQX_Grid::PrintFormattedHeaderOrFooter(const rtl::String& text, int32_t page,
                                                   int32_t total) const {
    rtl::String s = text;
    ReplaceFirst(s, u"<date>", rtl::FormatDateTime(u"dd mmm yyyy", rtl::Now()));
    if (page > 0)
        ReplaceFirst(s, u"<page number>", rtl::Format(u"%d / %d", {page, total}));
    return s;
}

// The header is drawn in bold black with the grid's own canvas settings, at y from the area's
// left. The footer uses the fixed font and is right-aligned to the area's bottom-right corner.
// Either way y moves down by twice the text height.
void TQX_Grid::PrintHeaderOrFooter(gfx::TCanvas& ACanvas, bool is_header, int32_t& y, int32_t page,
                                   int32_t total) {
    Print_utilities::TPrinterOrganiser* org =
        fCellmanager ? fCellmanager->fPrintOrganiser : nullptr;
    if (!org)
        return;
    print_rec = org->fp_rec;
    if (is_header) {
        CellHandlerU::TQXGridCellHandler::SetCanvasFromCanvasSettings(
            ACanvas, gfx::GetCanvasSettings(Canvas()));
        ACanvas.Font.Color = gfx::clBlack;
        ACanvas.Font.Style = {gfx::fsBold};
    } else {
        CellHandlerU::TQXGridCellHandler::SetCanvasFromCanvasSettings(
            ACanvas, fCellmanager->GetFixedFontCanvasSettings());
        ACanvas.Font.Style = {};
    }
    const auto& prefs = org->fp_ini_preferences;
    const rtl::String text =
        PrintFormattedHeaderOrFooter(is_header ? prefs.Header : prefs.Footer, page, total);
    gfx::TRect area;
    PrintArea(fOutputMode, area);
    const gfx::TSize size = ACanvas.TextExtent(text);
    if (is_header)
        ACanvas.TextOut(area.Left, y, text);
    else
        ACanvas.TextOut(area.Right - size.cx, area.Bottom - size.cy, text);
    y += 2 * size.cy;
}

} // namespace GridHandlerU

// The clipboard copy: the selected cells as tab-separated text and as a picture.
#include <algorithm>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/Wdef_cell_text.h"
#include "foundation/logging_utilities.h"
#include "gfx/canvas_helpers.h"
#include "grids/CellHandlerU.h"
#include "rtl/format.h"
#include "rtl/numbers.h"
#include "ui/clipboard.h"

namespace CellHandlerU {

// ---------------------------------------------------------------------------------------------
// TQX_Base_Grid

void TQX_Base_Grid::StartOrStopClipboard(bool starting) {
    // Sets the list's clipboard flag on both calls; the stopping call also clears it again through
    // EndClipboardOutput, so the flag is false whenever the copy has ended.
    if (fCurrentQXList)
        fCurrentQXList->DoingClipboardOperation = starting;
    // EndClipboardOutput runs before the clipboard is opened. If Open throws, the canvas is
    // already freed, the output mode is back to screen and the list flags are cleared. Freeing the
    // canvas also completes the metafile, which has to happen before Assign reads it.
    if (!starting) {
        EndClipboardOutput();
        ui::TClipboard& clipboard = ui::Clipboard();
        clipboard.Open();
        // Closes the clipboard on every way out once Open has succeeded, including an exception
        // thrown by SetAsText or Assign.
        struct Closer {
            ui::TClipboard& c;
            ~Closer() { c.Close(); }
        } closer{clipboard};
        if (clipboard_settings.include_text) {
            rtl::String text;
            for (int32_t i = 0; i < Clipboard_Stringlist->Count(); ++i)
                text += Clipboard_Stringlist->Get(i) + u"\r\n";
            clipboard.SetAsText(text);
        }
        if (clipboard_settings.include_picture)
            clipboard.Assign(*WMetafile);
        return;
    }
    // The starting call empties the text lines, the per-line counts and the picture, so nothing
    // from an earlier copy is carried over.
    Clipboard_Stringlist->Clear();
    fClipboardCellsInLine.clear();
    WMetafile->Clear();
    // ClipboardExportPixelsRectForImage needs the cell manager, so without one nothing is prepared
    // or drawn.
    if (!fCellmanager)
        return;
    // Besides giving the picture's size, this call adds the empty text lines and sets the origin
    // that ClipboardDrawInCell subtracts. It must therefore come before any cell is drawn.
    const gfx::TRect r = ClipboardExportPixelsRectForImage();
    WMetafile->SetWidth(r.Right - r.Left);
    WMetafile->SetHeight(r.Bottom - r.Top);
    if (logging_utilities::global_keeping_log)
        logging_utilities::AddToLogFile(rtl::Format(
            u"metafile: %d by %d, res=%f", {WMetafile->Width(), WMetafile->Height(),
                                            static_cast<double>(fCellmanager->fMonitorFontscale)}));
    fCellmanager->OpenClipboardCanvas();
    gfx::TCanvas& wmf = *fCellmanager->WmfCanvas;
    wmf.Font = Canvas().Font;
    // With the clipboard mode set, PrepareOutputAndDraw sends each selected cell to ClipboardCell
    // instead of painting it on the screen.
    fOutputMode = Wdef::pra_clipboard;
    if (fCurrentQXList)
        fCurrentQXList->ExportingReducedTextChars = true;
    TQXGridCellHandler::SetCanvasFromCanvasSettings(wmf, gfx::GetCanvasSettings(Canvas()));
    if (logging_utilities::global_keeping_log)
        logging_utilities::AddToLogFile(rtl::Format(u"font size: %d", {wmf.Font.Size()}));
    // Cells are visited row by row and left to right. Each cell's text is appended to its line, so
    // the column order of the text follows this loop order.
    const ui::TGridRect S = Selection();
    for (int32_t row = S.Top; row <= S.Bottom; ++row)
        for (int32_t col = S.Left; col <= S.Right; ++col)
            fCellmanager->PrepareOutputAndDraw(wmf, CellRect(col, row), col, row, true);
}

// Undoes what the starting call set up. The output mode returns to the screen, and Invalidate
// repaints the grid there.
void TQX_Base_Grid::EndClipboardOutput() {
    if (fCellmanager)
        fCellmanager->FreeClipboardCanvas();
    if (fCurrentQXList) {
        fCurrentQXList->ExportingReducedTextChars = false;
        fCurrentQXList->DoingClipboardOperation = false;
    }
    fOutputMode = Wdef::pra_screen;
    Invalidate();
}

// Adds one empty line per selected row, plus two when the heading row is included, and sizes the
// per-line counts to match. It records the selection's top-left corner at scale 1 as the picture's
// origin, moved left by column 0 and up by row 0 when those are included. It returns the union
// with the bottom-right cell's rectangle. Example: ColWidths(0)=40 with the selection starting at
// column 1 gives r1.Left=40, or 0 with the number column.
gfx::TRect TQX_Base_Grid::ClipboardExportPixelsRectForImage() {
    const ui::TGridRect S = Selection();
    // Room for every line at once (the heading row's two included).
    Clipboard_Stringlist->SetCapacity(Clipboard_Stringlist->Count() +
                                      std::max(S.Bottom - S.Top + 1, 0) + 2);
    for (int32_t row = S.Top; row <= S.Bottom; ++row)
        Clipboard_Stringlist->Add(rtl::String());
    gfx::TRect r1 = fCellmanager->ComputedCellRectForClipboard(S.Left, S.Top, 1.0f);
    if (clipboard_settings.include_number_column)
        r1.Left -= ColWidths(0);
    if (clipboard_settings.include_heading_row) {
        Clipboard_Stringlist->Add(rtl::String());
        Clipboard_Stringlist->Add(rtl::String());
        r1.Top -= RowHeights(0);
    }
    // Every line gets a count of 0, so AddAClipboardCell can index any line of the list.
    fClipboardCellsInLine.assign(static_cast<size_t>(Clipboard_Stringlist->Count()), 0);
    fGridSelectionRect = r1;
    fGridSelectionTopLeftPoint = {r1.Left, r1.Top};
    const gfx::TRect r2 = fCellmanager->ComputedCellRectForClipboard(S.Right, S.Bottom, 1.0f);
    return {std::min(r1.Left, r2.Left), std::min(r1.Top, r2.Top), std::max(r1.Right, r2.Right),
            std::max(r1.Bottom, r2.Bottom)};
}

void TQX_Base_Grid::AddAClipboardCell(int32_t line, const rtl::String& text) {
    if (line < 0 || line >= Clipboard_Stringlist->Count())
        return;
    if (fClipboardCellsInLine.size() < static_cast<size_t>(Clipboard_Stringlist->Count()))
        fClipboardCellsInLine.resize(static_cast<size_t>(Clipboard_Stringlist->Count()), 0);
    int32_t& cells = fClipboardCellsInLine[static_cast<size_t>(line)];
    // Every cell but the line's first is preceded by a TAB, so a blank cell keeps its column.
    Clipboard_Stringlist->SetStrings(line, Clipboard_Stringlist->Get(line) +
                                               (cells > 0 ? u"\t" : u"") + text);
    ++cells;
}

// Returns scale times the sum of the sizes of rows (or columns) 0 to index-1. The sum is added up
// in single precision from index 0 onward, so a given start always rounds the same way. Example:
// heights 15 and 17 at scale 1.1 give starts {0, 16.5, 35.2}.
float TQX_Base_Grid::ScaledCellStart(bool rows, int32_t index, float scale) const {
    if (index <= 0)
        return 0.0f;
    TScaledStarts& s = rows ? fScaledRowStarts : fScaledColStarts;
    // The cache is rebuilt whenever it is empty or was filled for a different scale (an exact
    // float comparison); it restarts from a start of 0 for index 0.
    if (s.starts.empty() || s.scale != scale) {
        s.scale = scale;
        s.starts.assign(1, 0.0f);
    }
    auto size = [&](int32_t i) {
        return scale * static_cast<float>(rows ? RowHeights(i) : ColWidths(i));
    };
    // Sums are kept for the grid's own rows (columns); past them they are added up each time.
    const int32_t kept = std::min(index, rows ? RowCount() : ColCount());
    // starts[k] holds the sum of the first k sizes, so the next size to add is the one at index
    // starts.size()-1.
    while (static_cast<int32_t>(s.starts.size()) <= kept) {
        const int32_t i = static_cast<int32_t>(s.starts.size()) - 1;
        s.starts.push_back(s.starts.back() + size(i));
    }
    float sum = s.starts[static_cast<size_t>(kept)];
    for (int32_t i = kept; i < index; ++i)
        sum += size(i);
    return sum;
}

// The cached starts depend on the widths. Clearing them makes the next ScaledCellStart add them up
// again, so a later copy moves the cells that come after a changed size.
void TQX_Base_Grid::ColWidthsChanged() {
    fScaledColStarts.starts.clear();
}

void TQX_Base_Grid::RowHeightsChanged() {
    fScaledRowStarts.starts.clear();
}

// ---------------------------------------------------------------------------------------------
// TQXGridCellHandler

gfx::TRect TQXGridCellHandler::ComputedCellRectForClipboard(int32_t ACol, int32_t ARow,
                                                            float scale) {
    // Without a grid, the result is an empty rectangle.
    if (!fCurrentGrid)
        return {};
    const TQX_Base_Grid& g = *fCurrentGrid;
    const float top = g.ScaledCellStart(true, ARow, scale);
    const float left = g.ScaledCellStart(false, ACol, scale);
    gfx::TRect R;
    R.Top = static_cast<int32_t>(rtl::Round(top));
    R.Left = static_cast<int32_t>(rtl::Round(left));
    // The bottom and right edges add a separately rounded scaled size to the rounded start. At
    // scale 1 every value is a whole number, so neighbouring cells meet exactly.
    R.Bottom =
        R.Top + static_cast<int32_t>(rtl::Round(scale * static_cast<float>(g.RowHeights(ARow))));
    R.Right =
        R.Left + static_cast<int32_t>(rtl::Round(scale * static_cast<float>(g.ColWidths(ACol))));
    return R;
}

// The metafile canvas is owned by fWmfCanvasOwner, and WmfCanvas only points at it. It draws into
// the grid's WMetafile, using the grid's canvas as its reference.
void TQXGridCellHandler::OpenClipboardCanvas() {
    if (!fCurrentGrid)
        return;
    fWmfCanvasOwner = std::make_unique<gfx::TMetafileCanvas>(
        *fCurrentGrid->WMetafile, &fCurrentGrid->Canvas(), GeneralRuntime1Const::_QXQuorvexTools(),
        GeneralRuntime1Const::_QXQuorvexTools());
    WmfCanvas = fWmfCanvasOwner.get();
}

void TQXGridCellHandler::FreeClipboardCanvas() {
    // The pointer is cleared first, so WmfCanvas never points at a destroyed canvas.
    WmfCanvas = nullptr;
    fWmfCanvasOwner.reset(); // completes the metafile
}

void TQXGridCellHandler::ClipboardCell(int32_t ACol, int32_t ARow) {
    if (!WmfCanvas)
        return;
    TQX_Base_Grid& g = *fCurrentGrid;
    const Wdef::TQXClipboardSettings& cs = g.clipboard_settings;
    const ui::TGridRect S = g.Selection();
    WmfCanvas->Brush.Style = gfx::bsClear;
    const int32_t clipColumn = ACol - S.Left + (cs.include_number_column ? 1 : 0);
    int32_t line = ARow - S.Top;
    // A row above or below the selection has no line and is skipped. The check comes before the
    // heading shift, because the list's count already includes the two heading lines.
    if (line < 0 || line >= g.Clipboard_Stringlist->Count())
        return;
    if (cs.include_heading_row)
        ++line;
    if (ACol == S.Left && cs.include_number_column) {
        if (ARow == S.Top && cs.include_heading_row)
            ClipboardDrawInCell(0, 0, 0, 0);
        ClipboardDrawInCell(0, line, 0, ARow);
    }
    if (ARow == S.Top && ACol > 0 && cs.include_heading_row)
        ClipboardDrawInCell(clipColumn, 0, ACol, 0);
    SetCanvasFromCanvasSettings(*WmfCanvas, GetCanvasSettingsForCell(ACol, ARow));
    ClipboardDrawInCell(clipColumn, line, ACol, ARow);
}

// Example: with ColWidths(0)=40 and ColWidths(1)=60, a selection starting at column 2 with the
// number column has origin X=60. Column 2's cell, starting at 100, lands at 40, right after column
// 0's cell at 0..40. Column 0 and row 0 keep their own position on that axis.
void TQXGridCellHandler::ClipboardDrawInCell(int32_t, int32_t clipLine, int32_t ACol,
                                             int32_t ARow) {
    if (!WmfCanvas || !fCurrentGrid)
        return;
    TQX_Base_Grid& g = *fCurrentGrid;
    // The rectangle comes from the grid row (column-total rows included), like the picture's
    // origin; every cell but column 0 and row 0 moves by that origin.
    gfx::TRect R = ComputedCellRectForClipboard(ACol, ARow, fMonitorFontscale);
    if (ACol > 0) {
        R.Left -= g.fGridSelectionTopLeftPoint.X;
        R.Right -= g.fGridSelectionTopLeftPoint.X;
    }
    if (ARow > 0) {
        R.Top -= g.fGridSelectionTopLeftPoint.Y;
        R.Bottom -= g.fGridSelectionTopLeftPoint.Y;
    }
    gfx::TCanvas& cv = *WmfCanvas;
    SetCanvasFromCanvasSettings(cv, GetCanvasSettingsForCell(ACol, ARow));
    // A negative data row is a column-total row and takes its data from the column totals.
    const int32_t dataRow = GetRowNumber(ARow);
    Wdef::TGrid_data_rec d =
        dataRow < 0 ? GetColumnTotalDataForGrid(ACol, dataRow) : GetADrawgridDataRec(ACol, dataRow);
    // The fixed cells of the picture get the fixed font and a gradient background before their
    // text is drawn.
    if (ARow == 0 || ACol == 0) {
        SetCanvasFromCanvasSettings(cv, GetFixedFontCanvasSettings());
        gfx::MyDrawGradient(cv, Colour1(Wdef::wh_gradient_start), Colour1(Wdef::wh_gradient_end),
                            false, R, 128);
    }
    FormatIt(d, ACol, dataRow, true);
    DrawACellFul(cv, R, false, d, ACol, dataRow);
    // The text comes from the record after FormatIt, the same record that was drawn, so the
    // clipboard text matches the picture.
    clip_string = Wdef::RelevantAffixesOfStringData(d);
    g.AddAClipboardCell(clipLine, clip_string);
}

} // namespace CellHandlerU

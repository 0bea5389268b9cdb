// Image export of a timeline list: one bitmap per period, optionally zipped.
#include "foundation/JulianDateRoutines.h"
#include "foundation/my_kpSmall.h"
#include "grids/GridHandlerU.h"
#include "os/files.h"
#include "rtl/format.h"
#include "rtl/stringlist.h"
#include "textproc/QXBaseHolderUnit.h"
#include "textproc/my_string_functions_filenames.h"
#include "textproc/zip_utils.h"

namespace GridHandlerU {

// Returns false without painting unless the list, cell manager and export record exist, the list
// type is a KWDB or concordance timeline list and export_timeline_segments_separately is set.
// Otherwise it paints one bitmap per period of the timeline column and saves it beside aFilename,
// then zips the bitmaps into aFilename when zip_too is set.
bool TQX_Grid::ExportedDataTo(const rtl::String& aFilename, bool zip_too,
                              bool deletethemAfterwards) {
    // Kept alive until the function returns, the early false return included.
    const CellHandlerU::THourglass hourglass;
    // Computed before the timeline check, so the export rectangle is updated even when nothing is
    // written; OutputExportData and ImageOutputOneRow read it.
    if (fCurrentQXList && fCurrentQXList->Patroa)
        ExportRowsAndColsRect = QXBaseHolderUnit::ExportSettingsGridRect(
            fCurrentQXList->Patroa->ExportRec, ColCount(), RowCount());
    bool result = false;
    const bool timeline =
        fCurrentQXList && fCellmanager && fCurrentQXList->Patroa &&
        (fCurrentListType == Wdef::lt_KWDB_timeline_list ||
         fCurrentListType == Wdef::lt_conc_timeline_list) &&
        fCurrentQXList->Patroa->ExportRec.settings.export_timeline_segments_separately;
    if (!timeline)
        return false;
    // Starts true so that the first failing save turns it false; the guard below then skips every
    // later save and the zip, while the periods are still painted.
    result = true;
    rtl::TStringList names;
    {
        // Screen output again (and the image freed) however the painting ends.
        struct Restore {
            TQX_Grid& g;
            ~Restore() {
                g.fOutputMode = Wdef::pra_screen;
                g.fCellmanager->ScreenImage.reset();
                g.Refresh();
            }
        } restore{*this};
        const int32_t col = fCurrentQXList->GetPlotOrTimelineColumnNumber();
        // Row 1 of the timeline column supplies the periods: their count is the size of
        // periodHitWordCountScores, so three scores give three bitmaps.
        const Wdef::TGrid_data_rec d = GetADrawgridDataRec(col, 1);
        const size_t periods = d.timeline_data.periodHitWordCountScores.size();
        for (size_t i = 0; i < periods; ++i) {
            const int32_t period = static_cast<int32_t>(i);
            fCurrentQXList->SetTimelineFocussedSegment(period);
            my_kpSmall::MyYieldProcess();
            // A fresh image is set up for each period from the export rectangle, and output is
            // switched to image mode before painting.
            fCellmanager->SetupScreenImage(GetExportPixelsRectForImage(ExportRowsAndColsRect));
            fOutputMode = Wdef::pra_image;
            OutputExportData(fCellmanager->ScreenImage->Canvas());
            const rtl::String date = JulianDateRoutines::JulianDateStrFromTimelineData(
                period, d.timeline_datearr, d.TimeLine_Basis, false);
            // ChangeFileExt swaps the extension for the suffix: for "lists.zip" and period 0 this
            // gives "lists_<date>_(col_1).bmp", with the date made fit for a file name.
            const rtl::String name = os::ChangeFileExt(
                aFilename,
                rtl::Format(u"_%s_(col_%d)%s", {my_string_functions::AcceptableFilename(date),
                                                period + 1, rtl::String(u".bmp")}));
            // Every name is listed, saved or not; the list is used only when all saves succeeded.
            names.Add(name);
            if (result)
                result = fCellmanager->SavedScreenImage(name);
            fCellmanager->ScreenImage.reset();
            my_kpSmall::MyYieldProcess();
        }
    }
    if (result && zip_too)
        result =
            zip_utils::ZipASeriesOfFilesTo(names, aFilename, zip::spNoPath, deletethemAfterwards);
    return result;
}

// Stacks the rows Top..Bottom of the export rectangle from y = 0; each row moves y down by its own
// height plus the grid line width.
void TQX_Grid::OutputExportData(gfx::TCanvas& ACanvas) {
    int32_t y = 0;
    for (int32_t row = ExportRowsAndColsRect.Top; row <= ExportRowsAndColsRect.Bottom; ++row)
        ImageOutputOneRow(ACanvas, y, row);
}

// Column 0 is always painted first, then the columns from max(Left, 1) to Right, so Left = 2,
// Right = 2 paints columns 0 and 2 side by side.
void TQX_Grid::ImageOutputOneRow(gfx::TCanvas& ACanvas, int32_t& y, int32_t row) {
    const int32_t h = RowHeights(row) + GridLineWidth();
    const int32_t headings = static_cast<int32_t>(grid_headers.size());
    int32_t x = 0;
    auto visit = [&](int32_t c) {
        const int32_t w = ColWidths(c) + GridLineWidth();
        const gfx::TRect R{x, y, x + w, y + h};
        x += w;
        // x has already moved on, so a column whose heading is hidden leaves a blank strip of its
        // width; columns beyond the headings are always drawn.
        if (c < headings && !grid_headers[static_cast<size_t>(c)].heading_visible)
            return;
        CellHandlerU::TQXGridCellHandler::SetCanvasFromCanvasSettings(
            ACanvas, fCellmanager->GetCanvasSettingsForCell(c, row));
        fCellmanager->PrepareOutputAndDraw(ACanvas, R, c, row, false);
    };
    visit(0);
    for (int32_t c = std::max(ExportRowsAndColsRect.Left, 1); c <= ExportRowsAndColsRect.Right; ++c)
        visit(c);
    y += h;
}

} // namespace GridHandlerU

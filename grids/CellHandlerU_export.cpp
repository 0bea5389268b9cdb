// Image export: the off-screen image the export paints into and its saving.
#include <algorithm>

#include "grids/CellHandlerU.h"
#include "messages/qvex_error_dlgs_1.h"

namespace CellHandlerU {

gfx::TRect TQX_Base_Grid::GetExportPixelsRectForImage(ui::TGridRect Basis) const {
    int32_t w = 0, h = 0;
    // The columns the export paints: column 0 first, then the basis's from column 1 on.
    w += ColWidths(0) + GridLineWidth();
    for (int32_t c = std::max(Basis.Left, 1); c <= Basis.Right; ++c)
        w += ColWidths(c) + GridLineWidth();
    for (int32_t r = Basis.Top; r <= Basis.Bottom; ++r)
        h += RowHeights(r) + GridLineWidth();
    return {0, 0, w, h};
}

void TQXGridCellHandler::SetupScreenImage(const gfx::TRect& R) {
    ScreenImage = std::make_unique<ui::TImage>(nullptr);
    gfx::TBitmap& bmp = ScreenImage->Picture().Bitmap();
    bmp.SetSize(R.Right - R.Left, R.Bottom - R.Top);
    if (fCurrentGrid)
        bmp.Canvas().Font = fCurrentGrid->Canvas().Font;
}

bool TQXGridCellHandler::SavedScreenImage(const rtl::String& AFullFname) {
    if (!ScreenImage)
        return false;
    bool ok = true;
    try {
        ScreenImage->Picture().SaveToFile(rtl::StringToUtf8(AFullFname));
    } catch (const rtl::Exception&) {
        ok = false;
    }
    ScreenImage.reset();
    if (!ok)
        qvex_error_dlgs_1::FailedToSave(nullptr, AFullFname);
    return ok;
}

} // namespace CellHandlerU

// Writing a cell's prefix, word or suffix at a running position with a transparent background,
// and writing a file name shortened in its middle to fit a cell.
#pragma once

#include "gfx/bidimode.h"
#include "gfx/canvas.h"
#include "rtl/strings.h"

namespace RTL_and_LTR_Painting {

// Fills R with the current brush, then draws s with a path ellipsis from the larger of
// R.Left + 4 and R.Right - width(s) - 4.
void PutStringAsFilename(const gfx::TRect& R, gfx::TCanvas& Canvas, const rtl::String& s);
// With a clear brush: left to right, draws s at pt and moves pt.X right by its width; right to
// left, moves pt.X left by the width of s and draws it there, a trailing space drawn on its own
// to the left of the rest. asFilename draws with PutStringAsFilename instead (pt stays).
void TransparentPutAString(gfx::TBiDiMode BiDi, const gfx::TRect& R, gfx::TCanvas& Canvas,
                           gfx::TPoint& pt, const rtl::String& s, bool asFilename);

} // namespace RTL_and_LTR_Painting

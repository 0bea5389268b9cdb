// The extent of a text drawn on a device context.
#pragma once

#include <cstdint>

#include "gfx/canvas.h"
#include "rtl/strings.h"

namespace my_string_functions {

// The width and height of s in the canvas's current font; a zero size when there is no canvas
// or the font cannot be used.
gfx::TSize TextSizeOfString(gfx::TCanvas* DC, const rtl::String& s);
// The width alone; 0 on failure.
int32_t TextWidthOfString(gfx::TCanvas* DC, const rtl::String& s);

} // namespace my_string_functions

/*
 * Measures text through the canvas's GetTextExtentPoint, turning a null canvas or a failed
 * measurement into a zero size.
 */
#include "textproc/my_string_functions_extent.h"

namespace my_string_functions {

gfx::TSize TextSizeOfString(gfx::TCanvas* DC, const rtl::String& s) {
    gfx::TSize size{};
    if (DC == nullptr || !DC->GetTextExtentPoint(s, size)) {
        return gfx::TSize{};
    }
    return size;
}

int32_t TextWidthOfString(gfx::TCanvas* DC, const rtl::String& s) {
    return TextSizeOfString(DC, s).cx;
}

} // namespace my_string_functions

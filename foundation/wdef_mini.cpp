/*
 * Holds the tool's main form window, 0 until set, and maps stored colours to RGB, resolving
 * negative ones through the platform's system colours.
 */
#include "foundation/wdef_mini.h"

#include "gfx/colors.h"

namespace wdef_mini {

ui::HWND global_own_HWnd = 0;

int32_t MyColourToRGB(int32_t colour) {
    if (colour < 0) {
        return gfx::ColorToRGB(gfx::SystemColor(colour & 255));
    }
    return colour;
}

} // namespace wdef_mini

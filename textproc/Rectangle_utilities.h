// Rectangle routines shared by printing and plotting. Rectangles are left, top, right, bottom.
#pragma once

#include <cstdint>

#include "gfx/colors.h"

namespace Rectangle_utilities {

// A rectangle at the same left-top corner with width and height exchanged.
gfx::TRect InvertedRect(const gfx::TRect& R);
// R when it already has the orientation (portrait: right not greater than bottom; landscape:
// right not less than bottom), else InvertedRect(R).
gfx::TRect OrientedRect(const gfx::TRect& R, bool Portrait);
// Left and right move inwards by dx, top and bottom by dy.
void ShrinkARect(gfx::TRect& R, int32_t dx, int32_t dy);
// A copy of R shrunk by n on all four sides.
gfx::TRect ShrinkRect(const gfx::TRect& R, int32_t n);
// From P.X - round(1.05 * RadiusX) to P.X + round(1.05 * RadiusX), and the same vertically
// with RadiusY (halves to the even neighbour).
gfx::TRect RectCentredOnPoint(gfx::TPoint P, float RadiusX, float RadiusY);

} // namespace Rectangle_utilities

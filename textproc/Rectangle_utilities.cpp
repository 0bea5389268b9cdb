/*
 * Builds and adjusts integer rectangles: swapping width and height at a fixed top-left corner,
 * choosing an orientation, shrinking every side inwards, and boxing a point with radii scaled by
 * 1.05.
 */
#include "textproc/Rectangle_utilities.h"

#include "rtl/numbers.h"

namespace Rectangle_utilities {

gfx::TRect InvertedRect(const gfx::TRect& R) {
    return gfx::Bounds(R.Left, R.Top, R.Height(), R.Width());
}

gfx::TRect OrientedRect(const gfx::TRect& R, bool Portrait) {
    // The comparisons are not strict, so a square passes both tests and comes back unchanged in
    // either orientation.
    const bool hasIt = Portrait ? R.Right <= R.Bottom : R.Right >= R.Bottom;
    return hasIt ? R : InvertedRect(R);
}

void ShrinkARect(gfx::TRect& R, int32_t dx, int32_t dy) {
    // Negative dx or dy move the edges outwards instead.
    gfx::InflateRect(R, -dx, -dy);
}

gfx::TRect ShrinkRect(const gfx::TRect& R, int32_t n) {
    gfx::TRect r = R;
    ShrinkARect(r, n, n);
    return r;
}

gfx::TRect RectCentredOnPoint(gfx::TPoint P, float RadiusX, float RadiusY) {
    const auto rx = static_cast<int32_t>(rtl::Round(1.05 * RadiusX));
    const auto ry = static_cast<int32_t>(rtl::Round(1.05 * RadiusY));
    return gfx::Rect(P.X - rx, P.Y - ry, P.X + rx, P.Y + ry);
}

} // namespace Rectangle_utilities

// The bidirectional mode of a control or a painted text. Every mode other than bdLeftToRight
// lays text out from the right.
#pragma once

#include <cstdint>

namespace gfx {

enum TBiDiMode : uint8_t {
    bdLeftToRight,
    bdRightToLeft,
    bdRightToLeftNoAlign,
    bdRightToLeftReadingOnly
};

} // namespace gfx

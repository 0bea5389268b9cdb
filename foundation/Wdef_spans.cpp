#include "foundation/Wdef_spans.h"

#include <algorithm>

namespace Wdef {

using basic_types::TConcordance_span;

TConcordance_span HorizonToConcSpan(int32_t n, basic_types::TRightOrLeft side) {
    // Spans index arrays of positions, so a horizon past either end must not wrap around.
    constexpr int32_t centre = basic_types::span_Centre;
    if (side == basic_types::at_left) {
        return static_cast<TConcordance_span>(centre - std::clamp(n, 0, centre));
    }
    return static_cast<TConcordance_span>(
        centre + std::clamp(n, 0, static_cast<int32_t>(basic_types::span_R51) - centre));
}

} // namespace Wdef

/*
 * Turns horizons counted in words into positions in the concordance span range, where the hit sits
 * at span_Centre, and names and compares such positions. HorizonsToConcSpans and CollocSpan build
 * a left and right pair through HorizonToConcSpan, which clamps each horizon so that the position
 * stays inside the range.
 */
#include "foundation/Wdef_spans.h"

#include <algorithm>

#include "foundation/GeneralRuntime1Const.h"
#include "rtl/numbers.h"

namespace Wdef {

using basic_types::TConcordance_span;

// For example, n = 5 at the left gives span_Centre - 5, and n = 300 at the right is held to
// span_R51 - span_Centre words, so it gives span_R51.
TConcordance_span HorizonToConcSpan(int32_t n, basic_types::TRightOrLeft side) {
    // Spans index arrays of positions, so a horizon past either end must not wrap around.
    constexpr int32_t centre = basic_types::span_Centre;
    if (side == basic_types::at_left) {
        return static_cast<TConcordance_span>(centre - std::clamp(n, 0, centre));
    }
    return static_cast<TConcordance_span>(
        centre + std::clamp(n, 0, static_cast<int32_t>(basic_types::span_R51) - centre));
}

basic_types::Tdouble_colloc_span HorizonsToConcSpans(const Tdouble_smallint& h) {
    basic_types::Tdouble_colloc_span s;
    s.leftmost = HorizonToConcSpan(h.to_left, basic_types::at_left);
    s.rightmost = HorizonToConcSpan(h.to_right, basic_types::at_right);
    return s;
}

basic_types::Tdouble_colloc_span CollocSpan(const Tdouble_smallint& h) {
    return HorizonsToConcSpans(h);
}

rtl::String ConcordanceSpanStr(TConcordance_span span) {
    const int32_t centre = basic_types::span_Centre;
    const int32_t n = span;
    if (n < centre) {
        return GeneralRuntime1Const::_QXL() + rtl::IntToStr(centre - n);
    }
    // Any position above 100 falls through to the Centre name as well.
    if (n > centre && n <= 100) {
        return GeneralRuntime1Const::_QXR() + rtl::IntToStr(n - centre);
    }
    return GeneralRuntime1Const::_QXCentre();
}

TConcordance_span SortSpanFromSort(TConcordance_sort_system s) {
    // cs_left5 has ordinal 0, so the sorts on words around the hit land on 45 to 55.
    return static_cast<TConcordance_span>(45 + s);
}

TConcordance_span MaxSpan(TConcordance_span a, TConcordance_span b) {
    return std::max(a, b);
}

TConcordance_span MinSpan(TConcordance_span a, TConcordance_span b) {
    return std::min(a, b);
}

uint32_t MaxCardinal(uint32_t a, uint32_t b) {
    return std::max(a, b);
}

uint32_t MinCardinal(uint32_t a, uint32_t b) {
    return std::min(a, b);
}

} // namespace Wdef

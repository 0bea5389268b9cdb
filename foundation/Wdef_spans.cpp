#include "foundation/Wdef_spans.h"

#include <algorithm>

namespace Wdef {

namespace {

basic_types::TConcordance_span SpanAt(int32_t position) {
    return static_cast<basic_types::TConcordance_span>(
        std::clamp<int32_t>(position, basic_types::span_L50, basic_types::span_R51));
}

} // namespace

basic_types::Tdouble_colloc_span HorizonsToConcSpans(const Tdouble_smallint& h) {
    basic_types::Tdouble_colloc_span s;
    s.leftmost = SpanAt(basic_types::span_Centre - h.to_left);
    s.rightmost = SpanAt(basic_types::span_Centre + h.to_right);
    return s;
}

basic_types::Tdouble_colloc_span CollocSpan(const Tdouble_smallint& h) {
    return HorizonsToConcSpans(h);
}

} // namespace Wdef

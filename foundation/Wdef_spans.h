// Collocation and context horizons as span positions (50 the node word).
#pragma once

#include "foundation/Wdef_text_records.h"
#include "foundation/basic_types.h"

namespace Wdef {

// leftmost := 50 - to_left, rightmost := 50 + to_right, each kept within span_L50..span_R51.
basic_types::Tdouble_colloc_span HorizonsToConcSpans(const Tdouble_smallint& h);
basic_types::Tdouble_colloc_span CollocSpan(const Tdouble_smallint& h);

} // namespace Wdef

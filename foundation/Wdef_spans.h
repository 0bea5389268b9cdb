// Word positions around a hit from horizons typed in words.
#pragma once

#include <cstdint>

#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_text_records.h"
#include "foundation/basic_types.h"
#include "rtl/strings.h"

namespace Wdef {

// The position n words to the given side of the hit: 50 - n at the left, 50 + n at the right.
// n is held to the positions that exist: 0 to 50 words at the left (span_L50 .. span_Centre)
// and 0 to 51 at the right (span_Centre .. span_R51); a negative n gives span_Centre.
basic_types::TConcordance_span HorizonToConcSpan(int32_t n, basic_types::TRightOrLeft side);

// leftmost := the position to_left words to the left, rightmost := to_right words to the
// right, each held to the positions that exist as HorizonToConcSpan holds them.
basic_types::Tdouble_colloc_span HorizonsToConcSpans(const Tdouble_smallint& h);
basic_types::Tdouble_colloc_span CollocSpan(const Tdouble_smallint& h);

// "L" and the words to the left for a position left of the hit, "R" and the words to the
// right for one right of it, "Centre" for the hit (50) and for 101.
rtl::String ConcordanceSpanStr(basic_types::TConcordance_span span);
// The position a sort on the words around the hit looks at: 45 + the sort's ordinal (cs_left5
// gives 45, cs_centre 50, cs_right5 55).
basic_types::TConcordance_span SortSpanFromSort(TConcordance_sort_system s);

basic_types::TConcordance_span MaxSpan(basic_types::TConcordance_span a,
                                       basic_types::TConcordance_span b);
basic_types::TConcordance_span MinSpan(basic_types::TConcordance_span a,
                                       basic_types::TConcordance_span b);
uint32_t MaxCardinal(uint32_t a, uint32_t b);
uint32_t MinCardinal(uint32_t a, uint32_t b);

} // namespace Wdef

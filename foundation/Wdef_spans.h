// Word positions around a hit from horizons typed in words.
#pragma once

#include <cstdint>

#include "foundation/basic_types.h"

namespace Wdef {

// The position n words to the given side of the hit: 50 - n at the left, 50 + n at the right.
// n is held to the positions that exist: 0 to 50 words at the left (span_L50 .. span_Centre)
// and 0 to 51 at the right (span_Centre .. span_R51); a negative n gives span_Centre.
basic_types::TConcordance_span HorizonToConcSpan(int32_t n, basic_types::TRightOrLeft side);

} // namespace Wdef

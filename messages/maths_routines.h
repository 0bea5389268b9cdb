// Statistics routines: sorting of numeric arrays.
#pragma once

#include <cstdint>
#include <span>

namespace maths_routines {

// Sorts a in place, ascending, or descending when descending is set.
void SortAnArrayOfIntegers(std::span<int32_t> a, bool descending);

} // namespace maths_routines

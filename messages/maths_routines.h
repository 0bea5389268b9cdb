// Statistics routines: sorting of numeric arrays and the relative entropy of a distribution.
#pragma once

#include <cstdint>
#include <span>

namespace maths_routines {

// Sorts a in place, ascending, or descending when descending is set.
void SortAnArrayOfIntegers(std::span<int32_t> a, bool descending);

// How evenly the elements share their total: |sum of p log2 p| over the non-zero elements (p an
// element's share) divided by log2 of the number of elements, zeros included; 1 for equal
// elements. 0 for no elements, a total of 0 or a single element. A negative element counts
// as 0.
float RelativeEntropy(std::span<const int32_t> a);

} // namespace maths_routines

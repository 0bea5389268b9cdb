// Linear scans of integer arrays.
#pragma once

#include <cstdint>
#include <span>

namespace bare_assemb2 {

// The index of the first of the first n elements of a equal to x; -1 when none.
int32_t PositionInIntegerArray(int32_t x, const int32_t* a, int32_t n);
// The index of the last element equal to x, scanning from the end; -1 when none or empty.
int32_t PositionInArrayOfInteger(std::span<const int32_t> a, int32_t x);
// For an ascending array: -1 when it is empty (beyond untouched); -1 and beyond true when x is
// above the last element (unsigned comparison); else beyond false and the index of the last
// element equal to x, or -1.
int32_t PositionInAscendingArrayOfInteger(std::span<const int32_t> a, int32_t x, bool& beyond);
// The index of the first of the first n elements above x (unsigned comparison). 0 also when
// none is above x and when n is 0, so callers cannot tell those from a first element above x.
int32_t ScanForIntBigger(int32_t x, const int32_t* a, int32_t n);

} // namespace bare_assemb2

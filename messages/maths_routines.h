// Statistics routines: proportions and percentages of totals, the dispersion and the relative
// entropy of a distribution, sorting of numeric arrays.
#pragma once

#include <cstdint>
#include <span>

namespace maths_routines {

// x / total; 0 when total <= 0 (0 when total = 0 for the unsigned form).
double ProportionOfTotal(int32_t x, int32_t total);
double ProportionOfTotal(double x, double total);
double ProportionOfTotal(uint32_t x, uint32_t total);
// 100 * ProportionOfTotal(x, total).
double PercentageOfTotal(int32_t x, int32_t total);
double PercentageOfTotal(double x, double total);

// How evenly the values spread: 0 for two values or fewer and when their mean is 0; else
// max(1 - (sd / mean) / sqrt(n), 0), sd the sample standard deviation (n - 1).
double DispersionValue(std::span<const double> a);
double DispersionValue(std::span<const int32_t> a);

// Sorts a in place, ascending, or descending when descending is set.
void SortAnArrayOfIntegers(std::span<int32_t> a, bool descending);

// How evenly the elements share their total: |sum of p log2 p| over the non-zero elements (p an
// element's share) divided by log2 of the number of elements, zeros included; 1 for equal
// elements. 0 for no elements, a total of 0 or a single element. A negative element counts
// as 0.
float RelativeEntropy(std::span<const int32_t> a);

} // namespace maths_routines

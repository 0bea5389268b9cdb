// Statistics routines: proportions and percentages of totals and how a number is shown, the
// dispersion and the relative entropy of a distribution, merged text statistics, timeline
// peaks and period scores, sorting of numeric arrays, a shuffled sequence of whole numbers,
// bit sets and the triangular array of one value per pair of items. The association and
// keyness measures are in maths_routines_measures.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_grid_records.h"
#include "foundation/Wdef_text_stats.h"
#include "messages/maths_routines_measures.h"
#include "rtl/comparer.h"
#include "rtl/object.h"
#include "rtl/strings.h"

namespace maths_routines {

// x / total; 0 when total <= 0 (0 when total = 0 for the unsigned form).
double ProportionOfTotal(int32_t x, int32_t total);
double ProportionOfTotal(double x, double total);
double ProportionOfTotal(uint32_t x, uint32_t total);
// 100 * ProportionOfTotal(x, total).
double PercentageOfTotal(int32_t x, int32_t total);
double PercentageOfTotal(double x, double total);

// x as display shows it: itself (gdd_only_as_float), per cent, per thousand or per million of
// total (0 for a total of 0), or rounded to the nearest whole number, halves to even
// (gdd_as_integer and any other value).
float AsPercentOrPPMOfTotal(float x, int32_t total, Wdef::TNumberDisplay display);
// n of total as a number cell: a whole number when asInteger is set or total < 1, otherwise
// per cent of total.
Wdef::TNumberDisplayAndSinglesRec IntegerAsPercent(bool asInteger, int32_t n, int32_t total,
                                                   const rtl::String& basis_str);

// How evenly the values spread: 0 for two values or fewer and when their mean is 0; else
// max(1 - (sd / mean) / sqrt(n), 0), sd the sample standard deviation (n - 1).
double DispersionValue(std::span<const double> a);
double DispersionValue(std::span<const int32_t> a);

// How evenly the elements share their total: |sum of p log2 p| over the non-zero elements (p an
// element's share) divided by log2 of the number of elements, zeros included; 1 for equal
// elements. 0 for no elements, a total of 0 or a single element. A negative element counts
// as 0.
float RelativeEntropy(std::span<const int32_t> a);

// The statistics of a and b together: n summed (saturating), the mean weighted by n when the
// sum is above 0 (else 0), std_dev the square root of the sum of the squared deviations.
Wdef::TText_stats_rec MergedTextStats(const Wdef::TText_stats_rec& a,
                                      const Wdef::TText_stats_rec& b);

// For widths 1 to 4 (entries 0 to 3): the start (counted from 1) and mean of the best window
// among the first n starts, a window leaving out what lies beyond values; the earliest of
// equal windows wins. A width with no window keeps score -1 at position 0.
std::array<Wdef::TArray1StatRec, 4> MainPeakBreakdown(std::span<const float> values, int32_t n);
// The mean hit rate (hits / wordcount, 0 where either is 0) of the records falling into each
// of the periods; 0 for a period that none falls into.
std::vector<float> PeriodHitWordCountScores(std::span<const Wdef::THitAndWordCountRec> recs,
                                            int32_t periods);

// Left - Right rounded to the nearest whole number (halves to even), Right - Left when
// descending; clamped to the Int32 range, 0 when the difference is NaN. Values less than 0.5
// apart compare equal.
class TIntSingleComparer : public rtl::TComparer<float> {
public:
    bool descending = false;
    int32_t Compare(const float& Left, const float& Right) const override;
};
class TIntExtendedComparer : public rtl::TComparer<long double> {
public:
    bool descending = false;
    int32_t Compare(const long double& Left, const long double& Right) const override;
};

// Sort in place, ascending or descending, with the comparers above.
void SortAnArrayOfSingles(std::span<float> a, bool descending);
void SortAnArrayOfExtendeds(std::span<long double> a, bool descending);
// Sorts a in place, ascending, or descending when descending is set.
void SortAnArrayOfIntegers(std::span<int32_t> a, bool descending);

// A permutation of 0 .. upper limit - 1 drawn with the process-wide random generator.
class TShuffledNumbers : public rtl::TObject {
public:
    // Reseeds the random generator from the clock and computes the sequence; a negative
    // limit gives an empty one.
    explicit TShuffledNumbers(int32_t an_upper_limit);
    // Draws the sequence anew from the generator's current state, yielding once per position.
    void ComputeShuffledNonRepeatedNumbers();
    // Element i of the sequence; -1 beyond it.
    int32_t GetANumber(int32_t i) const;

private:
    int32_t upper_limit = 0;
    std::vector<int32_t> temp_int;
};

// 0 - x when negative, else x.
float FloatCorrectedIfBelowZero(bool negative, float x);
double FloatCorrectedIfBelowZero(bool negative, double x);

// Bit index of value (0 to 31, or 0 to 15); an index beyond those gives False and leaves the
// value unchanged.
bool IsBitSet32(int32_t index, uint32_t value);
bool IsBitSet16(int32_t index, uint16_t value);
void SetBit32(int32_t index, uint32_t& value);
void SetBit16(int32_t index, uint16_t& value);

// Exchanges the two consecutive Int32 values that p points at.
void SwapAround(int32_t* p);

// The pair array of n items holds one value per pair (x, y), x > y, in the order (1,0),
// (2,0), ..., (n-1,0), (2,1), ..., (n-1,n-2). Beyond 65535 items it is not addressed: the
// length and position routines give -1.
//
// The pair (x, y) at 0-based position pos; (-1, -1) for a position outside the array.
std::pair<int32_t, int32_t> XYFromSingleArrayPosPos(int32_t pos, int32_t n);
// n (n + 1) / 2; -1 for n below 0 or above 65535.
int32_t SingleArrayLengthForXInterRelationships(int32_t n);
// The 0-based position of the pair of 0-based items x and y (either order); -1 for x = y, an
// item outside 0 .. n - 1.
int32_t SingleArrayPosForXYValue(int32_t x, int32_t y, int32_t n);
// The 1-based position of the pair of 1-based items x and y (either order); -1 for x = y, an
// item outside 1 .. n.
int32_t SingleArrayPosForXYValue1Based(int32_t x, int32_t y, int32_t n);

} // namespace maths_routines

/*
 * Standalone numeric helpers: proportions and percentages that give 0 for an empty total, a
 * dispersion score and a normalised entropy, sorting of integer and floating arrays through rtl
 * comparers, peak-window and per-period scoring, a shuffled index table, bit tests, and conversion
 * between (x, y) pairs of n items and positions in a flat triangular array. The pair functions
 * share the Triangle and RowStart arithmetic and cap n at kMaxPairItems so that every position
 * fits in Int32. The float comparers round each difference to an integer, so values less than half
 * apart count as equal.
 */
#include "messages/maths_routines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/my_kpSmall.h"
#include "rtl/quicksort.h"
#include "rtl/random.h"

namespace maths_routines {

namespace {

// Compares without subtracting, so values far apart cannot overflow.
struct IntegerSorter {
    // The view that rtl::QuickSort reorders in place, reached only through the index-based methods
    // below.
    std::span<int32_t> a;
    bool descending;

    int32_t Pivot(int32_t index) const { return a[index]; }
    int Compare(int32_t index, int32_t pivot) const {
        // In descending order the operands trade places, so the larger element sorts as the
        // smaller one and comes first.
        const int32_t left = descending ? pivot : a[index];
        const int32_t right = descending ? a[index] : pivot;
        // Yields -1, 0 or 1; INT32_MIN against INT32_MAX gives -1, where their difference would
        // overflow.
        return (left > right) - (left < right);
    }
    void Exchange(int32_t i, int32_t j, int32_t&) { std::swap(a[i], a[j]); }
};

// DispersionValue over values of either element type, each taken as a double.
template <class T> double Dispersion(std::span<const T> a) {
    const size_t n = a.size();
    // Fewer than three values count as having no dispersion.
    if (n <= 2) {
        return 0.0;
    }
    double sum = 0.0;
    for (T v : a) {
        sum += static_cast<double>(v);
    }
    const double mean = sum / static_cast<double>(n);
    // A zero mean would divide sd by zero, so it scores 0.
    if (mean == 0.0) {
        return 0.0;
    }
    double squares = 0.0;
    for (T v : a) {
        const double deviation = static_cast<double>(v) - mean;
        squares += deviation * deviation;
    }
    const double sd = std::sqrt(squares / static_cast<double>(n - 1));
    // For {1, 2, 3}: mean 2, squares 2, sd = 1, giving 1 - 0.5 / sqrt(3) ≈ 0.711; the score drops
    // to 0 once sd / mean reaches sqrt(n).
    return std::max(1.0 - (sd / mean) / std::sqrt(static_cast<double>(n)), 0.0);
}

// A rounded difference as a comparison: halves to even, clamped to the Int32 range, NaN 0.
template <class F> int32_t RoundedDifference(F d) {
    if (std::isnan(d)) {
        return 0;
    }
    // Under the default rounding mode 2.5 becomes 2 and -0.5 becomes 0.
    const F r = std::nearbyint(d);
    // The bounds are compared in F before the cast, because converting an out-of-range floating
    // value to int32 is undefined.
    if (r >= static_cast<F>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (r <= static_cast<F>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(r);
}

// Triangle(65535) = 2147450880, which still fits in Int32, so every position derived from it does
// too.
constexpr int32_t kMaxPairItems = 65535;

// n (n + 1) / 2 for 0 <= n <= kMaxPairItems.
int64_t Triangle(int64_t n) {
    return n * (n + 1) / 2;
}

// The 0-based position where the pairs (y + 1, y) .. (n - 1, y) start.
int64_t RowStart(int64_t y, int64_t n) {
    // For n = 4 the rows start at 0, 3 and 5, for the pairs (1,0) (2,0) (3,0), then (2,1) (3,1),
    // then (3,2).
    return y * (n - 1) - y * (y - 1) / 2;
}

} // namespace

double ProportionOfTotal(int32_t x, int32_t total) {
    // A zero or negative total gives 0 rather than a division by it.
    return total <= 0 ? 0.0 : static_cast<double>(x) / total;
}

double ProportionOfTotal(double x, double total) {
    return total <= 0 ? 0.0 : x / total;
}

double ProportionOfTotal(uint32_t x, uint32_t total) {
    return total == 0 ? 0.0 : static_cast<double>(x) / total;
}

double PercentageOfTotal(int32_t x, int32_t total) {
    return 100.0 * ProportionOfTotal(x, total);
}

double PercentageOfTotal(double x, double total) {
    return 100.0 * ProportionOfTotal(x, total);
}

double DispersionValue(std::span<const double> a) {
    return Dispersion(a);
}

double DispersionValue(std::span<const int32_t> a) {
    return Dispersion(a);
}

void SortAnArrayOfIntegers(std::span<int32_t> a, bool descending) {
    // An empty array would otherwise hand QuickSort an upper bound of -1.
    if (a.size() <= 1) {
        return;
    }
    IntegerSorter sorter{a, descending};
    rtl::QuickSort(sorter, 0, static_cast<int32_t>(a.size()) - 1);
}

float RelativeEntropy(std::span<const int32_t> a) {
    if (a.empty()) {
        return 0;
    }
    // Only positive counts are summed, in int64 so that many large counts cannot overflow; zero
    // and negative cells still count in a.size() for the normaliser.
    int64_t total = 0;
    for (int32_t x : a) {
        total += x > 0 ? x : 0;
    }
    if (total == 0) {
        return 0;
    }
    double h = 0;
    for (int32_t x : a) {
        if (x > 0) {
            const double p = static_cast<double>(x) / static_cast<double>(total);
            h += p * std::log2(p);
        }
    }
    h = std::fabs(h);
    // Dividing by log2 of the cell count makes an even spread score 1: {5, 5} gives h = 1 and l =
    // 1, while a single cell gives l = 0 and returns 0.
    const double l = std::log2(static_cast<double>(a.size()));
    if (h == 0 || l == 0) {
        return 0;
    }
    return static_cast<float>(h / l);
}

float AsPercentOrPPMOfTotal(float x, int32_t total, Wdef::TNumberDisplay display) {
    double factor = 0;
    switch (display) {
    case Wdef::gdd_only_as_float:
        return x;
    case Wdef::gdd_per_cent:
        factor = 100;
        break;
    case Wdef::gdd_per_thousand:
        factor = 1000;
        break;
    case Wdef::gdd_per_million:
        factor = 1000000;
        break;
    default:
        // Any other display kind returns x rounded to the nearest integer, without using total.
        return std::nearbyint(x);
    }
    if (total == 0) {
        return 0;
    }
    // For x = 3 and total = 200 in per cent this gives 3 * 100 / 200 = 1.5.
    return static_cast<float>(static_cast<double>(x) * factor / total);
}

Wdef::TNumberDisplayAndSinglesRec IntegerAsPercent(bool asInteger, int32_t n, int32_t total,
                                                   const rtl::String& basis_str) {
    Wdef::TNumberDisplayAndSinglesRec r;
    r.source_value = static_cast<float>(n);
    r.basis = total;
    r.basis_str = basis_str;
    // A total below 1 cannot serve as a percentage basis, so n is shown as a plain integer
    // instead.
    if (asInteger || total < 1) {
        r.number_display = Wdef::gdd_as_integer;
        r.computed_value = static_cast<float>(n);
    } else {
        r.number_display = Wdef::gdd_per_cent;
        // n * 100 is formed in int64 so a large n cannot overflow; n = 25 of 200 gives 12.5.
        r.computed_value = static_cast<float>(static_cast<double>(int64_t{n} * 100) / total);
    }
    return r;
}

Wdef::TText_stats_rec MergedTextStats(const Wdef::TText_stats_rec& a,
                                      const Wdef::TText_stats_rec& b) {
    Wdef::TText_stats_rec r;
    // Summed in int64 and clamped, so two large counts saturate at INT32_MAX.
    const int64_t n = int64_t{a.n} + b.n;
    r.n = static_cast<int32_t>(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
    if (n > 0) {
        // The mean is weighted by the counts: n = 2 with mean 3 plus n = 6 with mean 5 gives 36 /
        // 8 = 4.5.
        r.mean = (static_cast<float>(a.n) * a.mean + static_cast<float>(b.n) * b.mean) /
                 static_cast<float>(n);
    }
    // The deviations combine as the root of their summed squares, not weighted by counts: 3 and 4
    // give 5.
    const float v = a.std_dev * a.std_dev + b.std_dev * b.std_dev;
    if (v > 0) {
        r.std_dev = std::sqrt(v);
    }
    return r;
}

// For each window width 1 to 4, the window start slides over the first min(n, length) positions
// and the highest mean is kept with its 1-based start; windows near the end are cut short. With
// {1, 5, 2, 6} and n = 4, width 2 gives means 3, 3.5, 4 and 6, so its best is 6 at position 4.
std::array<Wdef::TArray1StatRec, 4> MainPeakBreakdown(std::span<const float> values, int32_t n) {
    std::array<Wdef::TArray1StatRec, 4> r{};
    const int64_t length = static_cast<int64_t>(values.size());
    const int64_t starts = std::min<int64_t>(n, length);
    for (int32_t w = 1; w <= 4; ++w) {
        Wdef::TArray1StatRec& best = r[w - 1];
        // Starting at -1 lets the first window win unless every mean is at most -1. The strict >
        // keeps the earliest start on ties, and n <= 0 leaves the score at -1.
        best.highest_score = -1;
        for (int64_t p = 0; p < starts; ++p) {
            const int64_t end = std::min<int64_t>(p + w, length);
            float sum = 0;
            for (int64_t i = p; i < end; ++i) {
                sum += values[i];
            }
            const float m = sum / static_cast<float>(end - p);
            if (m > best.highest_score) {
                best.highest_score = m;
                best.highest_member_1Based = static_cast<float>(p + 1);
            }
        }
    }
    return r;
}

std::vector<float> PeriodHitWordCountScores(std::span<const Wdef::THitAndWordCountRec> recs,
                                            int32_t periods) {
    // A negative period count gives an empty result.
    std::vector<float> r(periods > 0 ? periods : 0, 0.0f);
    if (recs.empty() || r.empty()) {
        return r;
    }
    // factor maps a record index to its period; with 10 records and 4 periods it is 0.4, so record
    // 3 falls in period 1 (1.2). A period that gets no records stays 0.
    const float factor = static_cast<float>(periods) / static_cast<float>(recs.size());
    // Periods grow with the record number, so one pass gathers each period's records.
    double sum = 0;
    int64_t count = 0;
    int64_t current = 0;
    auto close = [&] {
        if (count > 0 && current < periods) {
            r[current] = static_cast<float>(sum / static_cast<double>(count));
        }
        sum = 0;
        count = 0;
    };
    for (size_t i = 0; i < recs.size(); ++i) {
        const int64_t period = static_cast<int64_t>(static_cast<float>(i) * factor);
        if (period != current) {
            close();
            current = period;
        }
        const Wdef::THitAndWordCountRec& x = recs[i];
        // A record with zero hits or zero words adds 0 but still counts toward its period's mean.
        sum += x.hits != 0 && x.wordcount != 0 ? static_cast<double>(x.hits) / x.wordcount : 0.0;
        ++count;
    }
    close();
    return r;
}

int32_t TIntSingleComparer::Compare(const float& Left, const float& Right) const {
    // The difference is taken in double and then rounded, so 1.2 against 1.6 gives -0.4, which
    // rounds to 0, and the two compare as equal.
    const double d =
        descending ? static_cast<double>(Right) - Left : static_cast<double>(Left) - Right;
    return RoundedDifference(d);
}

int32_t TIntExtendedComparer::Compare(const long double& Left, const long double& Right) const {
    return RoundedDifference(descending ? Right - Left : Left - Right);
}

void SortAnArrayOfSingles(std::span<float> a, bool descending) {
    TIntSingleComparer comparer;
    comparer.descending = descending;
    rtl::SortArray(a, comparer);
}

void SortAnArrayOfExtendeds(std::span<long double> a, bool descending) {
    TIntExtendedComparer comparer;
    comparer.descending = descending;
    rtl::SortArray(a, comparer);
}

TShuffledNumbers::TShuffledNumbers(int32_t an_upper_limit) {
    rtl::Randomize();
    // A non-positive limit gives an empty table.
    upper_limit = an_upper_limit > 0 ? an_upper_limit : 0;
    ComputeShuffledNonRepeatedNumbers();
}

void TShuffledNumbers::ComputeShuffledNonRepeatedNumbers() {
    temp_int.resize(upper_limit);
    for (int32_t i = 0; i < upper_limit; ++i) {
        temp_int[i] = i;
    }
    for (int32_t i = 0; i < upper_limit; ++i) {
        my_kpSmall::MyYieldProcess();
        int32_t r = rtl::Random(upper_limit - 1);
        // A draw equal to i is redrawn once the limit is 3 or more; below that the first draw is
        // kept.
        while (r == i && upper_limit >= 3) {
            r = rtl::Random(upper_limit - 1);
        }
        std::swap(temp_int[i], temp_int[r]);
    }
}

int32_t TShuffledNumbers::GetANumber(int32_t i) const {
    // An index outside the table gives -1.
    return i >= 0 && i < upper_limit ? temp_int[i] : -1;
}

float FloatCorrectedIfBelowZero(bool negative, float x) {
    return negative ? 0 - x : x;
}

double FloatCorrectedIfBelowZero(bool negative, double x) {
    return negative ? 0 - x : x;
}

bool IsBitSet32(int32_t index, uint32_t value) {
    // An index outside 0 to 31 answers false, which also avoids a shift by an invalid amount, as
    // that would be undefined.
    return index >= 0 && index < 32 && (value & (uint32_t{1} << index)) != 0;
}

bool IsBitSet16(int32_t index, uint16_t value) {
    return index >= 0 && index < 16 && (value & (1u << index)) != 0;
}

void SetBit32(int32_t index, uint32_t& value) {
    // An index out of range leaves value unchanged.
    if (index >= 0 && index < 32) {
        value |= uint32_t{1} << index;
    }
}

void SetBit16(int32_t index, uint16_t& value) {
    if (index >= 0 && index < 16) {
        value = static_cast<uint16_t>(value | (1u << index));
    }
}

void SwapAround(int32_t* p) {
    // p must point at two consecutive ints.
    std::swap(p[0], p[1]);
}

std::pair<int32_t, int32_t> XYFromSingleArrayPosPos(int32_t pos, int32_t n) {
    const int64_t items = n;
    // Valid positions run from 0 to n(n-1)/2 - 1, and each maps to a pair with x > y.
    if (n < 2 || n > kMaxPairItems || pos < 0 || pos >= items * (items - 1) / 2) {
        return {-1, -1};
    }
    // The row y holding pos: the root of RowStart(y) = pos, then corrected for rounding.
    const double b = 2.0 * static_cast<double>(items) - 1;
    // RowStart(y) = pos is the quadratic y² - (2n - 1)y + 2·pos = 0. For n = 4 and pos = 4, b = 7
    // and (7 - √17) / 2 ≈ 1.44, so y = 1.
    int64_t y = static_cast<int64_t>((b - std::sqrt(b * b - 8.0 * pos)) / 2);
    y = std::clamp<int64_t>(y, 0, items - 2);
    // These two loops correct any floating rounding error, so y ends as the last row starting at
    // or before pos. For pos = 4 that row is y = 1, which starts at 3, and so x = 3.
    while (y > 0 && RowStart(y, items) > pos) {
        --y;
    }
    while (y + 1 <= items - 2 && RowStart(y + 1, items) <= pos) {
        ++y;
    }
    const int64_t x = y + 1 + (pos - RowStart(y, items));
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

int32_t SingleArrayLengthForXInterRelationships(int32_t n) {
    if (n < 0 || n > kMaxPairItems) {
        return -1;
    }
    // This is n(n + 1) / 2, for example 10 for n = 4.
    return static_cast<int32_t>(Triangle(n));
}

int32_t SingleArrayPosForXYValue(int32_t x, int32_t y, int32_t n) {
    if (x < 0 || y < 0 || x >= n || y >= n) {
        return -1;
    }
    // The 0-based pair (3, 1) with n = 4 becomes (4, 2), which gives 1-based position 5 and so
    // 0-based 4; this is the layout XYFromSingleArrayPosPos reverses.
    const int32_t p = SingleArrayPosForXYValue1Based(x + 1, y + 1, n);
    return p < 0 ? -1 : p - 1;
}

int32_t SingleArrayPosForXYValue1Based(int32_t x, int32_t y, int32_t n) {
    // Equal coordinates have no position; the order of x and y does not matter, because the larger
    // one is moved into x.
    if (n > kMaxPairItems || x == y || x <= 0 || y <= 0 || x > n || y > n) {
        return -1;
    }
    if (y > x) {
        std::swap(x, y);
    }
    const int64_t items = n;
    // For (4, 2) with n = 4: 2·4 - 4 + 4 - 3 = 5.
    const int64_t pos = int64_t{y} * items - items + x - Triangle(y);
    if (pos > items * items - Triangle(items)) {
        return -1;
    }
    return static_cast<int32_t>(pos);
}

} // namespace maths_routines

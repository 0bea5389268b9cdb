#include "messages/maths_routines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rtl/quicksort.h"

namespace maths_routines {

namespace {

// Compares without subtracting, so values far apart cannot overflow.
struct IntegerSorter {
    std::span<int32_t> a;
    bool descending;

    int32_t Pivot(int32_t index) const { return a[index]; }
    int Compare(int32_t index, int32_t pivot) const {
        const int32_t left = descending ? pivot : a[index];
        const int32_t right = descending ? a[index] : pivot;
        return (left > right) - (left < right);
    }
    void Exchange(int32_t i, int32_t j, int32_t&) { std::swap(a[i], a[j]); }
};

// DispersionValue over values of either element type, each taken as a double.
template <class T> double Dispersion(std::span<const T> a) {
    const size_t n = a.size();
    if (n <= 2) {
        return 0.0;
    }
    double sum = 0.0;
    for (T v : a) {
        sum += static_cast<double>(v);
    }
    const double mean = sum / static_cast<double>(n);
    if (mean == 0.0) {
        return 0.0;
    }
    double squares = 0.0;
    for (T v : a) {
        const double deviation = static_cast<double>(v) - mean;
        squares += deviation * deviation;
    }
    const double sd = std::sqrt(squares / static_cast<double>(n - 1));
    return std::max(1.0 - (sd / mean) / std::sqrt(static_cast<double>(n)), 0.0);
}

} // namespace

double ProportionOfTotal(int32_t x, int32_t total) {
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
    const double l = std::log2(static_cast<double>(a.size()));
    if (h == 0 || l == 0) {
        return 0;
    }
    return static_cast<float>(h / l);
}

} // namespace maths_routines

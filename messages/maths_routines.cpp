#include "messages/maths_routines.h"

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

} // namespace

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

#include "messages/maths_routines.h"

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

} // namespace maths_routines

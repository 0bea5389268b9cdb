// The platform's generic comparer and the array sort that uses it.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "rtl/quicksort.h"

namespace rtl {

// Compares two values of T: below 0, 0 or above 0 as Left comes before, with or after Right.
template <class T> class TComparer {
public:
    virtual ~TComparer() = default;
    virtual int32_t Compare(const T& Left, const T& Right) const = 0;
};

// Sorts a in place with QuickSort and the comparer; equal items keep no defined order.
template <class T> void SortArray(std::span<T> a, const TComparer<T>& comparer) {
    if (a.size() <= 1) {
        return;
    }
    struct Sorter {
        std::span<T> a;
        const TComparer<T>& comparer;
        T Pivot(int32_t index) const { return a[index]; }
        int32_t Compare(int32_t index, const T& pivot) const {
            return comparer.Compare(a[index], pivot);
        }
        void Exchange(int32_t i, int32_t j, T&) { std::swap(a[i], a[j]); }
    } sorter{a, comparer};
    QuickSort(sorter, 0, static_cast<int32_t>(a.size()) - 1);
}

} // namespace rtl

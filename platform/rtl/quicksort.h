// The platform's quicksort, shared by its lists.
//
// The pivot comes from the middle slot of a range and the partition is Hoare's: scan from the
// left past items below the pivot, from the right past items above it, swap, and go on until
// the scans cross. Equal items are not kept in order, and a comparison that is not a strict
// weak order gives the platform's results. The scans are also bounded by the range, so such a
// comparison can neither read past the list nor recurse forever.
//
// Of the two parts a partition leaves, the smaller one recurses and the larger one loops, so
// the stack stays O(log n). Each part is sorted on its own, so the order in which they are
// sorted does not change the result.
#pragma once

#include <cstdint>

namespace rtl {

// Sorter provides:
//   Pivot(int32_t index): what a range is partitioned around, taken from the slot at index
//     (a copy of the item, or the index itself when the comparison works on indices);
//   Compare(int32_t index, const P& pivot): the item at index against the pivot, <0, 0 or >0;
//   Exchange(int32_t i, int32_t j, P& pivot): swaps the items at i and j (i < j); a pivot
//     that names a slot is updated to follow its item.
template <class Sorter> void QuickSort(Sorter& sorter, int32_t l, int32_t r) {
    while (l < r) {
        int32_t i = l;
        int32_t j = r;
        auto pivot = sorter.Pivot(static_cast<int32_t>(static_cast<uint32_t>(l + r) >> 1));
        do {
            while (i < r && sorter.Compare(i, pivot) < 0)
                ++i;
            while (j > l && sorter.Compare(j, pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    sorter.Exchange(i, j, pivot);
                ++i;
                --j;
            }
        } while (i <= j);
        // Left to sort: [l, j] and [i, r].
        if (j - l < r - i) {
            if (l < j)
                QuickSort(sorter, l, j);
            l = i;
        } else {
            if (i < r)
                QuickSort(sorter, i, r);
            r = j;
        }
    }
}

} // namespace rtl

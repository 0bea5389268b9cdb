// Lists of untyped item pointers sorted on up to three keys, each ascending or descending.
//
// The sort is a quicksort that compares each item with a pivot stored by SetBase (the median
// of the first, middle and last items, chosen with the same comparison), partitions three
// ways so that items tying with the pivot are done on that key, and sorts short ranges by
// insertion; it does not keep the order of tying items. It then re-sorts each run of items
// that tie on one key on the next key. The yielding list calls the host's yield routine once
// per partition pass (and once per short range); the non-yielding list clears the yield
// routine for the duration of its sort. A sort asked for while another sort of the same list
// runs (from a handler run during a yield) is dropped.
//
// Subclasses supply the pivot storage (SetBase) and the comparison: a callable that compares
// one item with the stored pivot, reading current_sort_rec for the level and sort variable it
// is asked about. Items are not owned.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/lists.h"

namespace Useful_Classes_3sort {

// The three key levels.
enum Tsort_num : uint8_t { sort_first_sort, sort_second_sort, sort_third_sort };

// The direction of each key level: True ascending, False descending.
using TAscendingSort = std::array<bool, 3>;

struct TCurrentSortRec {
    Tsort_num current_sort_doing = sort_first_sort; // the key level being sorted now
    int32_t current_sort_var = 0;                   // the caller's sort variable for that level
};

// The three-way comparison of one item with the current pivot: negative when the item belongs
// before the pivot in ascending order, 0 when they tie (and for the pivot item itself),
// positive when after.
using TCompareFunctOfObject = std::function<int32_t(void* item)>;

class T3SortYieldingList : public rtl::TList {
public:
    T3SortYieldingList() = default;

    TCurrentSortRec current_sort_rec{};
    // True once any sort pass has run; subclasses that refill the list clear it.
    bool sorted = false;
    // The index of the item being compared with the pivot.
    int32_t comparison_itemnum = 0;
    // The index from which the current pivot was taken.
    int32_t base_itemnum = 0;

    void SetAscending(bool first_sort, bool second_sort, bool third_sort);
    void SetSortToAscend(Tsort_num srt, bool Value);
    // Flips the direction of the first level; the new direction.
    bool ToggledMainSortAscending();
    // For a comparison callback: comparison as it is when the current level is descending,
    // negated when it is ascending.
    int32_t AscendingSwapped(int32_t comparison) const;
    // Clamps start to 0 and finish to Count-1; whether at least two items remain.
    bool CheckStartAndFinish(int32_t& start, int32_t& finish) const;

    // Sorts start .. finish (clamped) on one key; without a range, the whole list.
    virtual void DoASingleSort(const TCompareFunctOfObject& Compare, int32_t sortvar, int32_t start,
                               int32_t finish);
    virtual void DoASingleSort(const TCompareFunctOfObject& Compare, int32_t sortvar);
    // Sorts on the first key, then each run of items tying on it on the second key. Equal sort
    // variables give the first key only.
    virtual void DoADoubleSort(const TCompareFunctOfObject& Compare, int32_t SortVarFirst,
                               int32_t SortVarSecond, int32_t start, int32_t finish);
    virtual void DoADoubleSort(const TCompareFunctOfObject& Compare, int32_t SortVarFirst,
                               int32_t SortVarSecond);
    // As the double sort, then each run of items tying at the second level is sorted on the
    // third key. The runs are found by the comparison asked at the second level, so for a full
    // order that comparison must also tell apart items that differ on the first key.
    virtual void DoATrebleSort(const TCompareFunctOfObject& Compare, int32_t SortVarFirst,
                               int32_t SortVarSecond, int32_t SortVarThird, int32_t start,
                               int32_t finish);
    virtual void DoATrebleSort(const TCompareFunctOfObject& Compare, int32_t SortVarFirst,
                               int32_t SortVarSecond, int32_t SortVarThird);

protected:
    // One quicksort over start .. finish on the current level.
    virtual void DoAPrivateSort(const TCompareFunctOfObject& Compare, int32_t sortvar,
                                int32_t start, int32_t finish);
    // Stores item P as the pivot for the comparisons that follow; the base stores nothing.
    virtual void SetBase(void* P, int32_t sortvar);

private:
    class BusyScope;

    void TempQuickSort(const TCompareFunctOfObject& Compare, int32_t sortvar, int32_t L, int32_t R);
    int32_t PivotOfThree(const TCompareFunctOfObject& Compare, int32_t sortvar, int32_t L,
                         int32_t R, bool ascending);
    void InsertionSort(const TCompareFunctOfObject& Compare, int32_t sortvar, int32_t L, int32_t R,
                       bool ascending);
    // Re-sorts on next each run of items in start .. finish that tie on this.
    void DoNextSort(const TCompareFunctOfObject& Compare, int32_t thisVar, int32_t nextVar,
                    int32_t start, int32_t finish);

    bool BusySorting = false;
    TAscendingSort fAscending{};
    // A partition pass's working space, kept for the passes of one public sort.
    std::vector<void*> scratch_;
    std::vector<int8_t> sides_;
};

// The same sort without yielding: the host's yield routine is cleared while each pass runs and
// put back afterwards, also when the sort ends by an exception.
class T3SortNonYieldingList : public T3SortYieldingList {
protected:
    void DoAPrivateSort(const TCompareFunctOfObject& Compare, int32_t sortvar, int32_t start,
                        int32_t finish) override;
};

} // namespace Useful_Classes_3sort

#include "foundation/Useful_Classes_3sort.h"

#include <utility>

#include "foundation/my_kpSmall.h"

namespace Useful_Classes_3sort {

namespace {

// The item at index against the stored pivot. The passes read the slots directly: their
// indices stay inside the range they were given, which CheckStartAndFinish bounded by Count.
inline int32_t CompareAt(T3SortYieldingList& list, void* const* items,
                         const TCompareFunctOfObject& Compare, int32_t index) {
    list.comparison_itemnum = index;
    return Compare(items[index]);
}

} // namespace

// Holds BusySorting for one public sort and clears it however the sort ends.
class T3SortYieldingList::BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { busy_ = false; }

private:
    bool& busy_;
};

void T3SortYieldingList::SetAscending(bool first_sort, bool second_sort, bool third_sort) {
    fAscending = {first_sort, second_sort, third_sort};
}

void T3SortYieldingList::SetSortToAscend(Tsort_num srt, bool Value) {
    if (srt <= sort_third_sort) {
        fAscending[srt] = Value;
    }
}

bool T3SortYieldingList::ToggledMainSortAscending() {
    fAscending[sort_first_sort] = !fAscending[sort_first_sort];
    return fAscending[sort_first_sort];
}

int32_t T3SortYieldingList::AscendingSwapped(int32_t comparison) const {
    return fAscending[current_sort_rec.current_sort_doing] ? -comparison : comparison;
}

bool T3SortYieldingList::CheckStartAndFinish(int32_t& start, int32_t& finish) const {
    if (start < 0) {
        start = 0;
    }
    if (finish >= Count()) {
        finish = Count() - 1;
    }
    return finish > start;
}

void T3SortYieldingList::DoASingleSort(const TCompareFunctOfObject& Compare, int32_t sortvar,
                                       int32_t start, int32_t finish) {
    if (BusySorting) {
        return;
    }
    BusyScope busy(BusySorting);
    if (CheckStartAndFinish(start, finish)) {
        current_sort_rec.current_sort_doing = sort_first_sort;
        DoAPrivateSort(Compare, sortvar, start, finish);
    }
}

void T3SortYieldingList::DoASingleSort(const TCompareFunctOfObject& Compare, int32_t sortvar) {
    DoASingleSort(Compare, sortvar, 0, Count() - 1);
}

void T3SortYieldingList::DoADoubleSort(const TCompareFunctOfObject& Compare, int32_t SortVarFirst,
                                       int32_t SortVarSecond, int32_t start, int32_t finish) {
    if (BusySorting) {
        return;
    }
    BusyScope busy(BusySorting);
    if (CheckStartAndFinish(start, finish)) {
        current_sort_rec.current_sort_doing = sort_first_sort;
        DoAPrivateSort(Compare, SortVarFirst, start, finish);
        DoNextSort(Compare, SortVarFirst, SortVarSecond, start, finish);
    }
}

void T3SortYieldingList::DoADoubleSort(const TCompareFunctOfObject& Compare, int32_t SortVarFirst,
                                       int32_t SortVarSecond) {
    DoADoubleSort(Compare, SortVarFirst, SortVarSecond, 0, Count() - 1);
}

void T3SortYieldingList::DoATrebleSort(const TCompareFunctOfObject& Compare, int32_t SortVarFirst,
                                       int32_t SortVarSecond, int32_t SortVarThird, int32_t start,
                                       int32_t finish) {
    if (BusySorting) {
        return;
    }
    BusyScope busy(BusySorting);
    if (CheckStartAndFinish(start, finish)) {
        current_sort_rec.current_sort_doing = sort_first_sort;
        DoAPrivateSort(Compare, SortVarFirst, start, finish);
        DoNextSort(Compare, SortVarFirst, SortVarSecond, start, finish);
        current_sort_rec.current_sort_doing = sort_second_sort;
        DoNextSort(Compare, SortVarSecond, SortVarThird, start, finish);
    }
}

void T3SortYieldingList::DoATrebleSort(const TCompareFunctOfObject& Compare, int32_t SortVarFirst,
                                       int32_t SortVarSecond, int32_t SortVarThird) {
    DoATrebleSort(Compare, SortVarFirst, SortVarSecond, SortVarThird, 0, Count() - 1);
}

void T3SortYieldingList::DoAPrivateSort(const TCompareFunctOfObject& Compare, int32_t sortvar,
                                        int32_t start, int32_t finish) {
    sorted = true;
    current_sort_rec.current_sort_var = sortvar;
    TempQuickSort(Compare, sortvar, start, finish);
}

void T3SortYieldingList::SetBase(void*, int32_t) {}

// A Hoare partition around the middle item, its key stored by SetBase for the whole pass. The
// scans are also bounded by the range, so a comparison that does not give 0 for the pivot item
// cannot run them off the range. The smaller part recurses and the larger one loops, which
// keeps the stack O(log n); the parts are disjoint, so the order does not change the result.
void T3SortYieldingList::TempQuickSort(const TCompareFunctOfObject& Compare, int32_t sortvar,
                                       int32_t L, int32_t R) {
    while (L < R) {
        my_kpSmall::MyYieldProcess();
        int32_t I = L;
        int32_t J = R;
        base_itemnum =
            static_cast<int32_t>((static_cast<uint32_t>(L) + static_cast<uint32_t>(R)) >> 1);
        void** const items = List();
        SetBase(items[base_itemnum], sortvar);
        const bool ascending = fAscending[current_sort_rec.current_sort_doing];
        do {
            if (ascending) {
                while (I < R && CompareAt(*this, items, Compare, I) < 0) {
                    ++I;
                }
                while (J > L && CompareAt(*this, items, Compare, J) > 0) {
                    --J;
                }
            } else {
                while (I < R && CompareAt(*this, items, Compare, I) > 0) {
                    ++I;
                }
                while (J > L && CompareAt(*this, items, Compare, J) < 0) {
                    --J;
                }
            }
            if (I <= J) {
                if (I != J) {
                    std::swap(items[I], items[J]);
                }
                ++I;
                --J;
            }
        } while (I <= J);
        // Left to sort: L .. J and I .. R.
        if (J - L < R - I) {
            if (L < J) {
                TempQuickSort(Compare, sortvar, L, J);
            }
            L = I;
        } else {
            if (I < R) {
                TempQuickSort(Compare, sortvar, I, R);
            }
            R = J;
        }
    }
}

void T3SortYieldingList::DoNextSort(const TCompareFunctOfObject& Compare, int32_t thisVar,
                                    int32_t nextVar, int32_t start, int32_t finish) {
    if (thisVar == nextVar) {
        return;
    }
    current_sort_rec.current_sort_var = thisVar;
    int32_t i = start;
    do {
        base_itemnum = i;
        void* const* const items = List();
        SetBase(items[i], thisVar);
        int32_t j = i;
        while (j + 1 <= finish && CompareAt(*this, items, Compare, j + 1) == 0) {
            ++j;
        }
        if (j > i) {
            const Tsort_num level = current_sort_rec.current_sort_doing;
            current_sort_rec.current_sort_doing = static_cast<Tsort_num>(level + 1);
            current_sort_rec.current_sort_var = nextVar;
            DoAPrivateSort(Compare, nextVar, i, j);
            current_sort_rec.current_sort_doing = level;
            current_sort_rec.current_sort_var = thisVar;
            i = j;
        } else {
            ++i;
        }
    } while (i < finish);
}

void T3SortNonYieldingList::DoAPrivateSort(const TCompareFunctOfObject& Compare, int32_t sortvar,
                                           int32_t start, int32_t finish) {
    // Puts the host's routine back however the pass ends.
    struct Restore {
        basic_types::TYieldProcessProc saved;
        ~Restore() { my_kpSmall::Global_YieldProcessProc = std::move(saved); }
    } restore{std::exchange(my_kpSmall::Global_YieldProcessProc, nullptr)};
    T3SortYieldingList::DoAPrivateSort(Compare, sortvar, start, finish);
}

} // namespace Useful_Classes_3sort

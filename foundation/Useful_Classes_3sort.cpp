#include "foundation/Useful_Classes_3sort.h"

#include <algorithm>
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

// Holds BusySorting for one public sort and clears it, and frees the passes' working space,
// however the sort ends.
class T3SortYieldingList::BusyScope {
public:
    explicit BusyScope(T3SortYieldingList& list) : list_(list) { list_.BusySorting = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
        list_.BusySorting = false;
        list_.scratch_ = {};
        list_.sides_ = {};
    }

private:
    T3SortYieldingList& list_;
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
    BusyScope busy(*this);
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
    BusyScope busy(*this);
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
    BusyScope busy(*this);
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

namespace {

// Ranges of up to this many items are sorted by insertion: a partition pass costs more there.
constexpr int32_t kInsertionRange = 12;
// How many slots ahead the scans prefetch the records they will compare.
constexpr int32_t kAhead = 16;

// Where c puts an item against the pivot in the current direction: -1 before, 0 tie, 1 after.
inline int32_t Side(int32_t c, bool ascending) {
    const int32_t side = (c > 0) - (c < 0);
    return ascending ? side : -side;
}

} // namespace

// Stores as the pivot the median of the first, middle and last items of L .. R (R - L >= 2)
// and returns its index; when the middle item ties with an end, it is the middle one.
int32_t T3SortYieldingList::PivotOfThree(const TCompareFunctOfObject& Compare, int32_t sortvar,
                                         int32_t L, int32_t R, bool ascending) {
    void* const* const items = List();
    const int32_t M =
        static_cast<int32_t>((static_cast<uint32_t>(L) + static_cast<uint32_t>(R)) >> 1);
    base_itemnum = M;
    SetBase(items[M], sortvar);
    const int32_t low = Side(CompareAt(*this, items, Compare, L), ascending);
    const int32_t high = Side(CompareAt(*this, items, Compare, R), ascending);
    if (low * high <= 0) {
        return M; // M stands between the two (or ties one of them)
    }
    // Both ends on the same side of M: the median is the one of them nearer to M.
    base_itemnum = L;
    SetBase(items[L], sortvar);
    const int32_t highOnLow = Side(CompareAt(*this, items, Compare, R), ascending);
    const int32_t median = highOnLow == -low ? R : L;
    if (median == R) {
        base_itemnum = R;
        SetBase(items[R], sortvar);
    }
    return median;
}

// Insertion by exchanges, so the list holds every item at every moment, also when a
// comparison raises. One yield, as for one partition pass.
void T3SortYieldingList::InsertionSort(const TCompareFunctOfObject& Compare, int32_t sortvar,
                                       int32_t L, int32_t R, bool ascending) {
    my_kpSmall::MyYieldProcess();
    void** const items = List();
    for (int32_t i = L + 1; i <= R; ++i) {
        base_itemnum = i;
        SetBase(items[i], sortvar);
        for (int32_t j = i; j > L && Side(CompareAt(*this, items, Compare, j - 1), ascending) > 0;
             --j) {
            std::swap(items[j - 1], items[j]);
        }
    }
}

// A three-way partition around a pivot stored by SetBase for the whole pass: items before it
// go left, items after it right, and items that tie with it end in the middle and are not
// sorted again on this level, so runs of equal keys cost one pass each. The pass first asks
// the side of every item, moving nothing, so a comparison that raises leaves every item in
// the list, and the comparisons do not wait on each other's outcomes; it then lays the three
// groups out through a working buffer. The pivot (the median of three) counts as a tie
// without being compared, so every pass settles at least one item, also under a comparison
// that is not a strict weak order. The smaller part recurses and the larger one loops, which
// keeps the stack O(log n).
void T3SortYieldingList::TempQuickSort(const TCompareFunctOfObject& Compare, int32_t sortvar,
                                       int32_t L, int32_t R) {
    const bool ascending = fAscending[current_sort_rec.current_sort_doing];
    while (R - L >= kInsertionRange) {
        my_kpSmall::MyYieldProcess();
        const int32_t P = PivotOfThree(Compare, sortvar, L, R, ascending);
        const auto n = static_cast<size_t>(R - L + 1);
        if (scratch_.size() < n) {
            scratch_.resize(n);
            sides_.resize(n);
        }
        void** const items = List();
        int8_t* const sides = sides_.data();
        int32_t counts[3] = {0, 0, 0}; // before, tie, after
        for (int32_t k = L; k <= R; ++k) {
            if (k + kAhead <= R) {
                __builtin_prefetch(items[k + kAhead]);
            }
            const int32_t side = k == P ? 0 : Side(CompareAt(*this, items, Compare, k), ascending);
            sides[k - L] = static_cast<int8_t>(side);
            ++counts[side + 1];
        }
        int32_t next[3] = {0, counts[0], counts[0] + counts[1]};
        void** const scratch = scratch_.data();
        for (size_t k = 0; k < n; ++k) {
            scratch[next[sides[k] + 1]++] = items[L + static_cast<int32_t>(k)];
        }
        std::copy_n(scratch, n, items + L);
        // Left to sort: L .. L + before - 1 and R - after + 1 .. R.
        const int32_t before = counts[0];
        const int32_t after = counts[2];
        const int32_t leftEnd = L + before - 1;
        const int32_t rightStart = R - after + 1;
        if (before < after) {
            if (before > 1) {
                TempQuickSort(Compare, sortvar, L, leftEnd);
            }
            L = rightStart;
        } else {
            if (after > 1) {
                TempQuickSort(Compare, sortvar, rightStart, R);
            }
            R = leftEnd;
        }
    }
    if (L < R) {
        InsertionSort(Compare, sortvar, L, R, ascending);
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
        while (j + 1 <= finish) {
            if (j + 1 + kAhead <= finish) {
                __builtin_prefetch(items[j + 1 + kAhead]);
            }
            if (CompareAt(*this, items, Compare, j + 1) != 0) {
                break;
            }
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

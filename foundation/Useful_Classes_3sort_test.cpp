/*
 * Tests the three-key quicksort lists, both the yielding and the non-yielding kind, through
 * RowList. RowList stores pointers to Row values, copies the pivot when the sort calls SetBase,
 * and compares keys level by level through vars. The tests check sort order in every direction,
 * that rows are kept, range clamping, the direction switches, how often the sort yields, that a
 * sort requested during a yield is dropped, that the list recovers after an exception, and stack
 * depth on an adversarial input. The fixture clears the global yield routine after each test.
 */
#include "foundation/Useful_Classes_3sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "foundation/my_kpSmall.h"

namespace {

using namespace Useful_Classes_3sort;

// A row has three keys and an id; RandomRows sets id to the row's starting index, so SameRows can
// check that a sort only permuted the rows.
struct Row {
    std::array<int32_t, 3> key; // sort variable n sorts on key[n]
    int32_t id;
};

// Compares rather than subtracts, so extreme keys cannot overflow; it gives -1, 0 or 1.
int32_t Sign(int32_t a, int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Rows sorted on the keys named by the sort variables. The pivot is a copy of the row taken
// by SetBase; at a level the comparison compares the keys of that level and the ones above
// it, so the treble sort finds its runs at the second level correctly.
template <class Base> class RowList : public Base {
public:
    // vars[l] is the sort variable expected at level l. The comparison and InOrder both read keys
    // through it, so it must match the variables passed to the sort call. The default {0, 1, 2}
    // matches calls with 0, 1, 2.
    std::array<int32_t, 3> vars{0, 1, 2};
    Row pivot{};
    // Counts every comparison call. Tests use it to prove that no comparison ran (a one-item
    // range, a dropped nested sort) and to throw at the 150th call.
    int32_t compares = 0;
    // The highest level seen during comparisons, so a test can tell whether the second or third
    // level was ever sorted.
    int32_t deepest_level = 0;
    // Runs before each comparison, so a test can inspect global state or throw in the middle of a
    // sort.
    std::function<void()> OnCompare;

    // Returns a closure that compares an item with the copied pivot on each key from level 0 down
    // to the current level, and the first non-zero sign wins. Example: with vars {2, 0, 1} at
    // level 1, key[2] is compared first and key[0] only on a tie.
    TCompareFunctOfObject Comparison() {
        return [this](void* item) -> int32_t {
            ++compares;
            if (OnCompare) {
                OnCompare();
            }
            const Row& r = *static_cast<const Row*>(item);
            // The level is used directly as an index into vars, so it is taken to run from 0 to 2.
            const int32_t level = this->current_sort_rec.current_sort_doing;
            deepest_level = std::max(deepest_level, level);
            // Checks that the list set this level's sort variable before it compared.
            EXPECT_EQ(this->current_sort_rec.current_sort_var, vars[level]);
            for (int32_t l = 0; l <= level; ++l) {
                if (const int32_t c = Sign(r.key[vars[l]], pivot.key[vars[l]])) {
                    return c;
                }
            }
            return 0;
        };
    }

    // The list keeps pointers into rows, so the vector must outlive the list's use and must not
    // reallocate in the meantime.
    void Fill(std::vector<Row>& rows) {
        this->Clear();
        for (Row& r : rows) {
            this->Add(&r);
        }
    }
    const Row& At(int32_t i) const { return *static_cast<const Row*>(this->Get(i)); }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < this->Count(); ++i) {
            ids.push_back(At(i).id);
        }
        return ids;
    }

protected:
    // Checks that the variable passed matches the current one, then copies the row by value as the
    // pivot for later comparisons.
    void SetBase(void* P, int32_t sortvar) override {
        EXPECT_EQ(sortvar, this->current_sort_rec.current_sort_var);
        pivot = *static_cast<const Row*>(P);
    }
};

using YieldingRows = RowList<T3SortYieldingList>;
using NonYieldingRows = RowList<T3SortNonYieldingList>;

// Deterministic for a given seed. Each key lies in 0 .. range-1, so range must be positive.
std::vector<Row> RandomRows(int32_t n, int32_t range, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<Row> rows;
    for (int32_t i = 0; i < n; ++i) {
        rows.push_back({{static_cast<int32_t>(rng() % range), static_cast<int32_t>(rng() % range),
                         static_cast<int32_t>(rng() % range)},
                        i});
    }
    return rows;
}

// Whether rows first .. last stand in order on `levels` keys with the given directions.
template <class List>
::testing::AssertionResult InOrder(const List& list, int32_t levels,
                                   const std::array<bool, 3>& ascending, int32_t first,
                                   int32_t last) {
    // For each adjacent pair the first level whose keys differ decides the pair, and its order
    // must match that level's direction. Pairs equal on every level pass. Example: ascending
    // {true, false, ...}, keys tied at level 0 and 3 vs 1 at level 1: c = 1, so c < 0 is false,
    // which matches false, and the pair passes.
    for (int32_t i = first; i < last; ++i) {
        for (int32_t l = 0; l < levels; ++l) {
            const int32_t v = list.vars[l];
            const int32_t c = Sign(list.At(i).key[v], list.At(i + 1).key[v]);
            if (c == 0) {
                continue;
            }
            if ((c < 0) != ascending[l]) {
                return ::testing::AssertionFailure()
                       << "rows " << i << " and " << i + 1 << " out of order at level " << l;
            }
            break;
        }
    }
    return ::testing::AssertionSuccess();
}

// Passes only when the sorted ids are exactly 0 .. n-1, meaning no row was lost or doubled.
template <class List> bool SameRows(const List& list, int32_t n) {
    std::vector<int32_t> ids = list.Ids();
    std::sort(ids.begin(), ids.end());
    for (int32_t i = 0; i < n; ++i) {
        if (ids[i] != i) {
            return false;
        }
    }
    return static_cast<int32_t>(ids.size()) == n;
}

class ThreeKeySort : public ::testing::Test {
protected:
    // Clears the yield routine so a lambda that captured a finished test's locals is never called
    // later.
    void TearDown() override { my_kpSmall::Global_YieldProcessProc = nullptr; }
};

template <class List> void TrebleSortsEveryDirection() {
    // Keys 0 .. 3 over 300 rows: long runs of ties at each level.
    for (int dirs = 0; dirs < 8; ++dirs) {
        // Bit 0 of dirs sets the first level's direction, bit 1 the second's and bit 2 the
        // third's. Example: dirs 5 gives {true, false, true}.
        const std::array<bool, 3> ascending{(dirs & 1) != 0, (dirs & 2) != 0, (dirs & 4) != 0};
        std::vector<Row> rows = RandomRows(300, 4, 7 + dirs);
        List list;
        list.vars = {2, 0, 1};
        list.Fill(rows);
        list.SetAscending(ascending[0], ascending[1], ascending[2]);
        list.DoATrebleSort(list.Comparison(), 2, 0, 1);
        EXPECT_TRUE(InOrder(list, 3, ascending, 0, list.Count() - 1)) << "directions " << dirs;
        EXPECT_TRUE(SameRows(list, 300));
        EXPECT_TRUE(list.sorted);
        // Level 2 was reached, so the third key was actually sorted.
        EXPECT_EQ(list.deepest_level, 2);
    }
}

TEST_F(ThreeKeySort, TrebleSortOrdersOnAllThreeKeysInEachDirection) {
    TrebleSortsEveryDirection<YieldingRows>();
    TrebleSortsEveryDirection<NonYieldingRows>();
}

TEST_F(ThreeKeySort, ShortListsAndRangesSortOnAllKeys) {
    // Lengths on both sides of the point where ranges stop being partitioned, few key values.
    for (int32_t n = 2; n <= 24; ++n) {
        // 0 is all descending, 5 mixes the directions, and 7 is all ascending.
        for (int dirs : {0, 5, 7}) {
            const std::array<bool, 3> ascending{(dirs & 1) != 0, (dirs & 2) != 0, (dirs & 4) != 0};
            std::vector<Row> rows = RandomRows(n, 3, 100 + n);
            YieldingRows list;
            list.Fill(rows);
            list.SetAscending(ascending[0], ascending[1], ascending[2]);
            list.DoATrebleSort(list.Comparison(), 0, 1, 2);
            EXPECT_TRUE(InOrder(list, 3, ascending, 0, n - 1)) << n << " rows, directions " << dirs;
            EXPECT_TRUE(SameRows(list, n)) << n;
        }
    }
}

// Comparisons that are not strict weak orders: one that never ties, not even for the pivot
// item, and one that answers at random. The sort ends and keeps every row.
TEST_F(ThreeKeySort, InconsistentComparisonsEndAndKeepEveryRow) {
    for (int32_t n : {2, 9, 50, 1000}) {
        // Constant answers, including the largest and smallest int32 values (the negation of
        // INT32_MIN does not fit in an int32), must still let the sort end.
        for (const int32_t answer : {-1, 0, 1, 0x7fffffff, INT32_MIN}) {
            std::vector<Row> rows = RandomRows(n, 10, 200);
            YieldingRows list;
            list.Fill(rows);
            list.DoATrebleSort([answer](void*) { return answer; }, 0, 1, 2);
            EXPECT_TRUE(SameRows(list, n)) << n << " rows, answer " << answer;
        }
        std::vector<Row> rows = RandomRows(n, 10, 201);
        YieldingRows list;
        list.Fill(rows);
        std::mt19937 rng(5);
        list.SetAscending(true, false, true);
        // Answers -1, 0 or 1 drawn from a fixed seed, so a failure can be repeated.
        list.DoATrebleSort([&rng](void*) { return static_cast<int32_t>(rng() % 3) - 1; }, 0, 1, 2);
        EXPECT_TRUE(SameRows(list, n)) << n << " rows, random answers";
    }
}

TEST_F(ThreeKeySort, NewListSortsDescendingThenAscendingWhenSet) {
    std::vector<Row> rows = RandomRows(50, 10, 1);
    YieldingRows list;
    list.Fill(rows);
    list.DoASingleSort(list.Comparison(), 0);
    // A new list is expected to sort descending until SetAscending is called.
    EXPECT_TRUE(InOrder(list, 1, {false, false, false}, 0, 49));
    list.SetAscending(true, false, false);
    list.DoASingleSort(list.Comparison(), 0);
    EXPECT_TRUE(InOrder(list, 1, {true, false, false}, 0, 49));
    // After the sort the current level and variable are expected to be those of the first key.
    EXPECT_EQ(list.current_sort_rec.current_sort_doing, sort_first_sort);
    EXPECT_EQ(list.current_sort_rec.current_sort_var, 0);
}

TEST_F(ThreeKeySort, DoubleSortOrdersRunsOnTheSecondKey) {
    std::vector<Row> rows = RandomRows(200, 5, 3);
    YieldingRows list;
    // The first key is key[1] taken descending, and the second is key[2] taken ascending.
    list.vars = {1, 2, 0};
    list.Fill(rows);
    list.SetAscending(false, true, false);
    list.DoADoubleSort(list.Comparison(), 1, 2);
    EXPECT_TRUE(InOrder(list, 2, {false, true, false}, 0, 199));
    // Level 1 is the deepest, so a double sort never touches a third key.
    EXPECT_EQ(list.deepest_level, 1);
    // The level and variable of the first key are back when the sort ends.
    EXPECT_EQ(list.current_sort_rec.current_sort_doing, sort_first_sort);
    EXPECT_EQ(list.current_sort_rec.current_sort_var, 1);
}

TEST_F(ThreeKeySort, EqualSortVariablesGiveNoFurtherSorting) {
    std::vector<Row> rows = RandomRows(100, 3, 4);
    YieldingRows list;
    list.vars = {0, 0, 0};
    list.Fill(rows);
    list.DoADoubleSort(list.Comparison(), 0, 0);
    EXPECT_TRUE(InOrder(list, 1, {false, false, false}, 0, 99));
    // With both variables equal the second level never runs, so only key[0] order is checked.
    EXPECT_EQ(list.deepest_level, 0);
}

TEST_F(ThreeKeySort, RangesAreClampedAndShortRangesLeftAlone) {
    std::vector<Row> rows = RandomRows(10, 100, 5);
    YieldingRows list;
    list.Fill(rows);
    // A one-item range makes no comparisons and leaves sorted false.
    list.DoASingleSort(list.Comparison(), 0, 3, 3);
    EXPECT_EQ(list.compares, 0);
    EXPECT_FALSE(list.sorted);

    // A range of -5 .. 1000 is clamped to the whole list, 0 .. 9.
    list.DoASingleSort(list.Comparison(), 0, -5, 1000);
    EXPECT_TRUE(InOrder(list, 1, {false, false, false}, 0, 9));
    EXPECT_TRUE(SameRows(list, 10));

    // Only 2 .. 6 move.
    std::vector<Row> more = RandomRows(10, 100, 6);
    list.Fill(more);
    list.SetAscending(true, true, true);
    list.DoATrebleSort(list.Comparison(), 0, 1, 2, 2, 6);
    EXPECT_TRUE(InOrder(list, 3, {true, true, true}, 2, 6));
    // Fill adds rows in index order, so rows outside 2 .. 6 must still hold their own ids.
    for (int32_t i : {0, 1, 7, 8, 9}) {
        EXPECT_EQ(list.At(i).id, i);
    }

    int32_t start = -1;
    int32_t finish = 10;
    // Out-of-range bounds are clamped to 0 .. 9 and accepted.
    EXPECT_TRUE(list.CheckStartAndFinish(start, finish));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(finish, 9);
    YieldingRows empty;
    start = 0;
    finish = -1;
    // On an empty list the bounds are refused, and a sort leaves sorted false.
    EXPECT_FALSE(empty.CheckStartAndFinish(start, finish));
    empty.DoATrebleSort(empty.Comparison(), 0, 1, 2);
    EXPECT_FALSE(empty.sorted);
}

TEST_F(ThreeKeySort, DirectionSwitches) {
    YieldingRows list;
    // Returns the new state: a new list's main sort flips to ascending, then back again.
    EXPECT_TRUE(list.ToggledMainSortAscending());
    EXPECT_FALSE(list.ToggledMainSortAscending());
    // Returns its argument while the current level is not ascending and the negated argument once
    // it is. Each level's setting is separate, as the third-level switch shows.
    EXPECT_EQ(list.AscendingSwapped(5), 5);
    list.SetSortToAscend(sort_first_sort, true);
    EXPECT_EQ(list.AscendingSwapped(5), -5);
    list.current_sort_rec.current_sort_doing = sort_third_sort;
    EXPECT_EQ(list.AscendingSwapped(5), 5);
    list.SetSortToAscend(sort_third_sort, true);
    EXPECT_EQ(list.AscendingSwapped(5), -5);
}

TEST_F(ThreeKeySort, YieldsOncePerPartitionPass) {
    std::vector<Row> rows = RandomRows(2, 100, 8);
    YieldingRows list;
    list.Fill(rows);
    int32_t yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    list.DoASingleSort(list.Comparison(), 0);
    // Two rows need one partition pass, so the routine yields once.
    EXPECT_EQ(yields, 1);

    std::vector<Row> many = RandomRows(1000, 1000, 9);
    list.Fill(many);
    yields = 0;
    list.DoASingleSort(list.Comparison(), 0);
    // For 1000 rows the count is far below one yield per row or per comparison.
    EXPECT_GT(yields, 100);
    EXPECT_LT(yields, 1000);
}

TEST_F(ThreeKeySort, SortAskedForDuringAYieldIsDropped) {
    std::vector<Row> rows = RandomRows(500, 50, 10);
    YieldingRows list;
    list.Fill(rows);
    list.SetAscending(true, true, true);
    int32_t nested = 0;
    int32_t nested_compares = 0;
    // Any sort asked for from inside the yield routine must return without comparing anything. Its
    // variables differ from vars, so any comparison it made would also fail the variable check.
    my_kpSmall::Global_YieldProcessProc = [&] {
        ++nested;
        const int32_t before = list.compares;
        list.DoASingleSort(list.Comparison(), 1);
        list.DoATrebleSort(list.Comparison(), 1, 2, 0);
        nested_compares += list.compares - before;
    };
    list.DoADoubleSort(list.Comparison(), 0, 1);
    EXPECT_GT(nested, 0);
    EXPECT_EQ(nested_compares, 0);
    EXPECT_TRUE(InOrder(list, 2, {true, true, true}, 0, 499));

    // Once the sort is over, sorts run again.
    my_kpSmall::Global_YieldProcessProc = nullptr;
    // vars is set to match the variable order 1, 2, 0 of the next call.
    list.vars = {1, 2, 0};
    list.DoATrebleSort(list.Comparison(), 1, 2, 0);
    EXPECT_TRUE(InOrder(list, 3, {true, true, true}, 0, 499));
}

TEST_F(ThreeKeySort, NonYieldingListClearsTheYieldRoutineWhileItSorts) {
    std::vector<Row> rows = RandomRows(500, 50, 11);
    NonYieldingRows list;
    list.Fill(rows);
    int32_t yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    bool cleared_throughout = true;
    // Records whether the yield routine was null at every comparison.
    list.OnCompare = [&] {
        cleared_throughout = cleared_throughout && !my_kpSmall::Global_YieldProcessProc;
    };
    list.DoASingleSort(list.Comparison(), 0);
    EXPECT_TRUE(cleared_throughout);
    list.OnCompare = nullptr;
    list.DoATrebleSort(list.Comparison(), 0, 1, 2);
    EXPECT_EQ(yields, 0);
    // The routine is expected back once the sort ends, and MyYieldProcess calls it exactly once.
    ASSERT_TRUE(my_kpSmall::Global_YieldProcessProc);
    my_kpSmall::MyYieldProcess();
    EXPECT_EQ(yields, 1);
}

TEST_F(ThreeKeySort, SortEndedByAnExceptionLeavesTheListUsable) {
    std::vector<Row> rows = RandomRows(200, 20, 12);
    // A generic lambda, so the same checks run on both list kinds.
    auto check = [&](auto& list) -> int32_t {
        list.Fill(rows);
        int32_t yields = 0;
        my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
        list.OnCompare = [&] {
            // Throws partway through the sort to leave a partition pass unfinished.
            if (list.compares == 150) {
                throw std::runtime_error("stop");
            }
        };
        EXPECT_THROW(list.DoATrebleSort(list.Comparison(), 0, 1, 2), std::runtime_error);
        EXPECT_TRUE(SameRows(list, 200)); // the pass in progress lost and doubled nothing
        // The yield routine is in place and a new sort is not refused.
        EXPECT_TRUE(my_kpSmall::Global_YieldProcessProc);
        list.OnCompare = nullptr;
        // Would be refused if the thrown sort had left the list marked busy; it checks that the
        // default order is descending.
        list.DoATrebleSort(list.Comparison(), 0, 1, 2);
        EXPECT_TRUE(InOrder(list, 3, {false, false, false}, 0, 199));
        EXPECT_TRUE(SameRows(list, 200));
        return yields;
    };
    YieldingRows yielding;
    EXPECT_GT(check(yielding), 0);
    NonYieldingRows nonYielding;
    // The non-yielding list yields zero times even while the routine is set.
    EXPECT_EQ(check(nonYielding), 0);
}

// An adversary that decides each answer as the sort asks (McIlroy's "antiquicksort"): rows
// start undecided; a pivot gets a fixed key at SetBase, each one below the last, and an
// undecided row compares below every fixed one. Every pass then leaves one part with all but
// one row, which drives a quicksort that recursed into that part as deep as the list is long.
class Adversary : public T3SortYieldingList {
public:
    // Indexed by item number, and -1 means undecided. next_key counts down from n, so pivots get
    // n-1, n-2 and so on.
    std::vector<int32_t> key;
    int32_t next_key;
    int32_t pivot_key = 0;
    // The spread between the highest and lowest comparison frames measures how deep the sort
    // recursed.
    uintptr_t highest_frame = 0;
    uintptr_t lowest_frame = UINTPTR_MAX;

    explicit Adversary(int32_t n) : key(n, -1), next_key(n) {}

    TCompareFunctOfObject Comparison() {
        return [this](void* item) -> int32_t {
            // __builtin_frame_address is a GCC and Clang builtin that gives this call's frame
            // address.
            const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
            lowest_frame = std::min(lowest_frame, frame);
            highest_frame = std::max(highest_frame, frame);
            // Items are row numbers cast to void*, not real pointers.
            const int32_t k = key[reinterpret_cast<uintptr_t>(item)];
            return k < 0 ? -1 : Sign(k, pivot_key);
        };
    }

protected:
    void SetBase(void* P, int32_t) override {
        // A row already decided keeps its key; only an undecided one gets the next, smaller key.
        int32_t& k = key[reinterpret_cast<uintptr_t>(P)];
        if (k < 0) {
            k = --next_key;
        }
        pivot_key = k;
    }
};

TEST_F(ThreeKeySort, StackStaysShallowOnAnAdversarialInput) {
    const int32_t n = 2500;
    Adversary list(n);
    for (int32_t i = 0; i < n; ++i) {
        // Adds the row numbers themselves as items.
        list.Add(reinterpret_cast<void*>(static_cast<uintptr_t>(i)));
    }
    list.SetAscending(true, true, true);
    list.DoASingleSort(list.Comparison(), 0);
    // A few frames per halving; one frame per row would take well over 100 KB.
    EXPECT_LT(list.highest_frame - list.lowest_frame, 64u * 1024u);
    for (int32_t i = 0; i + 1 < n; ++i) {
        const int32_t a = list.key[reinterpret_cast<uintptr_t>(list.Get(i))];
        const int32_t b = list.key[reinterpret_cast<uintptr_t>(list.Get(i + 1))];
        // An undecided row may come before anything. A decided row must be followed by a decided
        // one with a key no smaller, so all undecided rows lead and the decided ones ascend.
        ASSERT_TRUE(a < 0 || (b >= 0 && a <= b)) << i;
    }
}

} // namespace

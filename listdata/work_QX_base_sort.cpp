/*
 * Chooses the sort keys for each level of a QX list and runs a sort of up to three levels over a
 * range of its entries. Set1Sort and DoSet1Sort record, for each level, the key, the column and
 * the direction. Compare methods compare the entry at compare_ID_with with a base value loaded by
 * SetBase, or for private sorts with a base entry stored in fPrivateSortData. SortThem marks the
 * list busy, clamps the range and hands it to TThreeLevelSort. That class quicksorts the range by
 * the main level, then re-sorts each run of entries equal at the levels above using the next
 * level's compare. The list's cursors compare_ID_base, compare_ID_with and FSortStage are shared
 * by the quicksort and the compares, so they are set before each compare is called.
 */
#include "listdata/work_QX_base_sort.h"

#include <algorithm>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/Useful_Classes_base_compares.h"
#include "foundation/my_kpSmall.h"
#include "listdata/work_QX_base_categories.h"
#include "listdata/work_QX_base_entropy.h"
#include "rtl/format.h"

namespace work_QX_base {

using basic_types::TSortLevel;
using work_base_elements::TQXBaseListSortCompare;

namespace {

// Uses only <, so it works for any ordered type. Two floats where neither is less than the other
// (including NaN) give 0.
template <class T> int32_t ThreeWay(T x, T base) {
    return x < base ? -1 : (base < x ? 1 : 0);
}

// The flags of an entry, all false without a private object.
const work_base_elements::TPrivateDetailsRec3* DetailsOf(void* p) {
    auto* e = static_cast<TQXBaseListObject*>(p);
    return e && e->privateobj ? &e->privateobj->fdetails : nullptr;
}

// False when there is no entry or the entry has no private object.
bool FlagOf(void* p, bool work_base_elements::TPrivateDetailsRec3::*flag) {
    const auto* d = DetailsOf(p);
    return d && d->*flag;
}

// A missing entry counts as having 0 join members.
int32_t JoinMembers(void* p) {
    auto* e = static_cast<TQXBaseListObject*>(p);
    return e ? e->JoinCount() : 0;
}

// Progress of a quicksort at index i, in per cent; 64-bit so that long lists do not overflow.
int32_t PercentOf(int32_t i, int32_t count) {
    // For example, i = 30,000,000 with count 60,000,000 gives 3,000,000,000 before the division,
    // which would overflow int32 but gives 50 here.
    return count > 0 ? static_cast<int32_t>(int64_t{i} * 100 / count) : 0;
}

} // namespace

// ---- settings ----

bool TQXBaseDataClass::Set1Sort(TSortLevel index, int16_t ColumnPressed,
                                basic_types::TToggle Toggle) {
    const int16_t key = static_cast<int16_t>(HeaderColumnToSortNeeded(index, ColumnPressed));
    // Whether the same column was pressed again is decided before the level takes the column.
    const bool same_column = !SortColumnChanged(index, ColumnPressed);
    const bool accepted = DoSet1Sort(index, ColumnPressed, key);
    // do_toggle always reverses the direction; check_toggle reverses it only when the same column
    // is pressed again. The toggle happens even when DoSet1Sort refused the key.
    if (Toggle == basic_types::do_toggle || (Toggle == basic_types::check_toggle && same_column))
        ToggleASortAscends(index);
    return accepted;
}

bool TQXBaseDataClass::DoSet1Sort(TSortLevel level, int16_t column, int16_t key) {
    auto& srt = QXSortSettings.SortSystemRec.srt_system;
    // The main level always accepts a key. A lower level is refused when its key matches the level
    // directly above, for example a second sort on the main sort's key.
    const bool accepted = level == basic_types::main_sort || srt[level - 1] != key;
    if (!accepted)
        return false;
    // Choosing a level makes it the deepest available level, so any deeper levels no longer take
    // part in the sort.
    QXSortSettings.SortLevelsAvailable = level;
    srt[level] = static_cast<uint8_t>(key);
    // Column 0 and columns outside the headings do not record a column choice.
    if (fGridHeadings && column > 0 && column < fGridHeadings->Count()) {
        if (!fGridHeadings->GetHasSortedThisRun(column)) {
            fGridHeadings->SetHasSortedThisRun(column, true);
            // The first sort on a column in this run sets the direction: numeric columns descend
            // and text columns ascend.
            SetSortAscending(level, !fGridHeadings->GetANumerical(column));
        }
        QXSortSettings.column_choices[level].column = column;
    }
    if (level == basic_types::main_sort) {
        // A new main sort drops the alphabetical flag and clears every stored compare method.
        QXSortSettings.main_sort_is_alphabetical = false;
        QXSortSettings.comparesorts = {};
    }
    return true;
}

bool TQXBaseDataClass::GetSortAscending(TSortLevel level) const {
    return QXSortSettings.column_choices[level].ascending;
}

void TQXBaseDataClass::ToggleASortAscends(TSortLevel level) {
    SetSortAscending(level, !GetSortAscending(level));
}

void TQXBaseDataClass::ToggleMainSortAscendsUntilAscending() {
    if (!GetSortAscending(basic_types::main_sort))
        ToggleASortAscends(basic_types::main_sort);
}

TSortLevel TQXBaseDataClass::GetSortLevelsAvailable() const {
    return QXSortSettings.SortLevelsAvailable;
}

void TQXBaseDataClass::SetSortLevelsAvailable(TSortLevel level) {
    QXSortSettings.SortLevelsAvailable = level;
}

void TQXBaseDataClass::SetMainSortAlphabetical() {
    QXSortSettings.knows_whether_alph_ascending = true;
    QXSortSettings.main_sort_is_alphabetical = true;
}

bool TQXBaseDataClass::AllQXColumnChoicesEqual() const {
    const auto& c = QXSortSettings.column_choices;
    // Compares the column of each available level from 1 on with level 0, never going past the
    // last sort level.
    for (int L = 1; L <= QXSortSettings.SortLevelsAvailable && L < basic_types::kSortLevelCount;
         ++L)
        if (c[L].column != c[0].column)
            return false;
    return true;
}

void TQXBaseDataClass::UsePrivateSort(work_base_elements::TSortSettings& settings, TSortLevel level,
                                      work_base_elements::TPrivateOptions option) {
    using M = int32_t (TQXBaseDataClass::*)(void*);
    // The initial value makes any option the switch does not list fall back to the
    // joined-elsewhere compare.
    M m = &TQXBaseDataClass::PrivateCompareJoinedElsewhere;
    switch (option) {
    case work_base_elements::joined_elsewhere_sort:
        m = &TQXBaseDataClass::PrivateCompareJoinedElsewhere;
        break;
    case work_base_elements::matched_sort:
        m = &TQXBaseDataClass::PrivateCompareMatched;
        break;
    case work_base_elements::deleted_sort:
        m = &TQXBaseDataClass::PrivateCompareDeleted;
        break;
    case work_base_elements::original_entry_number_sort:
        m = &TQXBaseDataClass::PrivateCompareOriginalEntryNumber;
        break;
    case work_base_elements::joinlist_sort:
        m = &TQXBaseDataClass::PrivateCompareJoinlist;
        break;
    }
    settings.SortIsPrivate[level] = true;
    settings.privatesorts[level] = work_base_elements::SortMethodOf(this, m);
}

void TQXBaseDataClass::SetPrivateBase(TQXBaseListObject* p, TSortLevel SortStage) {
    fPrivateSortData[SortStage] = p;
}

// ---- private compares ----

int32_t TQXBaseDataClass::PrivateCompareJoinedElsewhere(void* p) {
    // Compares the flag of p with that of the private base entry for the current stage; false
    // sorts before true in an ascending sort.
    auto f = &work_base_elements::TPrivateDetailsRec3::joined_elsewhere;
    return ThreeWay(FlagOf(p, f), FlagOf(fPrivateSortData[FSortStage], f));
}

int32_t TQXBaseDataClass::PrivateCompareMatched(void* p) {
    auto f = &work_base_elements::TPrivateDetailsRec3::matched;
    return ThreeWay(FlagOf(p, f), FlagOf(fPrivateSortData[FSortStage], f));
}

int32_t TQXBaseDataClass::PrivateCompareDeleted(void* p) {
    auto f = &work_base_elements::TPrivateDetailsRec3::deleted;
    return ThreeWay(FlagOf(p, f), FlagOf(fPrivateSortData[FSortStage], f));
}

int32_t TQXBaseDataClass::PrivateCompareOriginalEntryNumber(void*) {
    // Always gives -1, so it defines no order; SortRange stops before the quicksort could use it.
    return -1;
}

int32_t TQXBaseDataClass::PrivateCompareJoinlist(void* p) {
    // Orders entries by how many join members they have.
    return ThreeWay(JoinMembers(p), JoinMembers(fPrivateSortData[FSortStage]));
}

// ---- base compares ----

int32_t TQXBaseDataClass::IntegerComparison(int32_t x) const {
    return ThreeWay(x, base_compare_int);
}

int32_t TQXBaseDataClass::FloatComparison(float x) const {
    return ThreeWay(x, base_compare_single);
}

int32_t TQXBaseDataClass::TextDateComparison(double x) const {
    return ThreeWay(x, base_compare_textdate);
}

int32_t TQXBaseDataClass::BooleanComparison(bool x) const {
    // false sorts before true.
    if (x == base_compare_Boolean)
        return 0;
    return x ? 1 : -1;
}

int32_t TQXBaseDataClass::BaseStringComparison(const rtl::String& s) const {
    return Useful_Classes_base::Compare2Strings(s, base_compare_string);
}

int32_t TQXBaseDataClass::CategoriesStringComparison(const rtl::String& s) const {
    // An exact match gives 0 without calling Compare2Strings.
    return s == base_compare_string ? 0 : BaseStringComparison(s);
}

// This compare and the two after it ignore the pointer and read the entry at compare_ID_with. An
// index outside the list compares as 0 or as an empty string.
int32_t TQXBaseDataClass::CompareLemmas(void*) {
    if (compare_ID_with < 0 || compare_ID_with >= fCount)
        return IntegerComparison(0);
    return IntegerComparison(Get(compare_ID_with)->JoinCount());
}

int32_t TQXBaseDataClass::CompareCategories(void*) {
    if (compare_ID_with < 0 || compare_ID_with >= fCount)
        return CategoriesStringComparison(rtl::String());
    return CategoriesStringComparison(
        CategoryWithColourAsString(compare_ID_with, true_current_sort_column));
}

int32_t TQXBaseDataClass::CompareRelativeEntropies(void*) {
    if (compare_ID_with < 0 || compare_ID_with >= fCount)
        return FloatComparison(0);
    const int32_t basis = Patroa ? Patroa->GetRelativeEntropyBasis() : 0;
    return FloatComparison(LemmasRelativeEntropy(compare_ID_with, basis));
}

// ---- the sort ----

int32_t TQXBaseDataClass::TopIdenticallySorted(TSortLevel t) {
    // Returns the last index of the leading run of entries equal to entry 0 at level t. For
    // example, if entries 0 to 3 are equal and entry 4 differs, it returns 3. It returns -1 when
    // there is no compare method or no entries.
    const TQXBaseListSortCompare compare = QXSortSettings.comparesorts[t];
    if (!compare || fCount == 0)
        return -1;
    compare_ID_base = 0;
    SetBase(Get(0), t);
    int32_t i = 1;
    while (i < fCount) {
        compare_ID_with = i;
        if (compare(Get(i)) != 0)
            break;
        ++i;
    }
    return i - 1;
}

void TQXBaseDataClass::UserObjectQuickSort(int32_t L, int32_t R, TQXBaseListSortCompare compare) {
    // The compares always give the same sign, so the direction is applied here: a descending sort
    // swaps what counts as before and after.
    const bool ascending = QXSortSettings.column_choices[FSortStage].ascending;
    const bool is_private = QXSortSettings.SortIsPrivate[FSortStage];
    // The scans are bounded by L and R: a compare that is no order (one that always gives -1)
    // must not run them off the range.
    auto before = [&](int32_t i) {
        compare_ID_with = i;
        const int32_t c = compare(Get(i));
        return ascending ? c < 0 : c > 0;
    };
    auto after = [&](int32_t j) {
        compare_ID_with = j;
        const int32_t c = compare(Get(j));
        return ascending ? c > 0 : c < 0;
    };
    int32_t I = L;
    do {
        my_kpSmall::MyYieldProcess();
        I = L;
        int32_t J = R;
        // Both bounds are non-negative int32 values, so their sum fits in uint32 and the midpoint
        // never overflows.
        compare_ID_base = static_cast<int32_t>((static_cast<uint32_t>(L) + R) >> 1);
        if (is_private)
            SetPrivateBase(Get(compare_ID_base), FSortStage);
        else
            SetBase(Get(compare_ID_base), FSortStage);
        do {
            my_kpSmall::MyYieldProcess();
            while (I < R && before(I))
                ++I;
            while (J > L && after(J))
                --J;
            if (I <= J) {
                ExchangeOrder(I, J);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            UserObjectQuickSort(L, J, compare);
        if (I % 1024 == 0)
            ReportProgressPercent(PercentOf(I, fCount));
        L = I;
    } while (I < R);
}

namespace {

// The steps of one SortThem, kept apart from the list's cursors, which the quicksort and the
// compare methods use.
class TThreeLevelSort {
public:
    TThreeLevelSort(TQXBaseDataClass& list, int32_t start, int32_t finish)
        : l(list), s(list.QXSortSettings), start(start), finish(finish) {}

    void Run() {
        // The cursors are set for every level, including skipped ones, so FSortStage ends on the
        // last level. Levels deeper than SortLevelsAvailable are skipped, as are all levels after
        // a stop.
        for (int L = 0; L < basic_types::kSortLevelCount; ++L) {
            const auto level = static_cast<TSortLevel>(L);
            l.compare_ID_base = start;
            l.FSortStage = level;
            if (stop || s.SortLevelsAvailable < level)
                continue;
            // Only ranges of more than 5000 entries report which level is being sorted, numbered
            // from 1.
            if (finish - start > 5000)
                l.ReportProgressShortMessage(
                    rtl::Format(u"%s : %d", {GeneralRuntime1Const::_QXSort(), L + 1}));
            if (L == 0)
                SortRange(start, finish, level);
            else
                ResortRuns(level);
        }
    }

private:
    // A level with no compare method stops the sort, so no deeper level runs.
    void SortRange(int32_t lo, int32_t hi, TSortLevel L) {
        if (s.SortIsPrivate[L]) {
            const TQXBaseListSortCompare m = s.privatesorts[L];
            if (!m) {
                stop = true;
                return;
            }
            // The original-entry-number compare keeps the order and ends the sort; running the
            // quicksort with it would only cost time.
            if (m.Code == static_cast<TQXBaseListSortCompare::TCode>(
                              &TQXBaseDataClass::PrivateCompareOriginalEntryNumber)) {
                stop = true;
                return;
            }
            l.UserObjectQuickSort(lo, hi, m);
        } else if (s.comparesorts[L]) {
            l.UserObjectQuickSort(lo, hi, s.comparesorts[L]);
        } else {
            stop = true;
        }
    }

    // The last entry of the run that starts at head at level P, no further than hi; -1 (and
    // stop) without a compare method.
    int32_t RunEnd(int32_t head, int32_t hi, TSortLevel P) {
        const TQXBaseListSortCompare compare = s.comparesorts[P];
        if (!compare) {
            stop = true;
            return -1;
        }
        l.FSortStage = P;
        l.compare_ID_base = head;
        l.SetBase(l.Get(head), P);
        // For example, with head 10, entries 10 to 12 equal and 13 different, the loop ends with
        // with = 13 and the run ends at 12. When head equals hi, the run is just head.
        int32_t with = head + 1;
        while (with <= hi) {
            l.compare_ID_base = head;
            l.compare_ID_with = with;
            if (compare(l.Get(with)) != 0)
                break;
            ++with;
        }
        l.compare_ID_with = with - 1;
        return with - 1;
    }

    // Calls f(head, last) for each run of entries lo .. hi equal at level P, until f returns
    // False or the sort stops.
    template <class F> void ForRuns(TSortLevel P, int32_t lo, int32_t hi, F f) {
        int32_t head = lo;
        while (head <= hi && !stop) {
            const int32_t last = RunEnd(head, hi, P);
            if (stop || !f(head, last))
                return;
            head = last + 1;
        }
    }

    // Sorts at level L each run of entries equal at every level above. A run of the level
    // above stays inside the runs of the levels above it, so that a re-sort never moves an
    // entry across a boundary of the main sort.
    void ResortRuns(TSortLevel L) {
        // When the level's key is the same as the level above, it cannot split any run further.
        if (s.SortSystemRec.srt_system[L] == s.SortSystemRec.srt_system[L - 1])
            return;
        auto sort_run = [&](int32_t head, int32_t last) {
            l.FSortStage = L;
            // A run of one entry is already in order.
            if (last <= head)
                return true;
            if (L == basic_types::third_sort && last - head >= l.Count() - 1)
                return false; // the run spans the whole list
            l.compare_ID_base = head;
            l.compare_ID_with = last;
            SortRange(head, last, L);
            return !stop;
        };
        if (L == basic_types::second_sort) {
            ForRuns(basic_types::main_sort, start, finish, sort_run);
        } else {
            bool go_on = true;
            // For the third level, runs of the second sort are found inside each main run, and
            // go_on carries a stop out through both loops.
            ForRuns(basic_types::main_sort, start, finish, [&](int32_t a, int32_t b) {
                if (b > a)
                    ForRuns(basic_types::second_sort, a, b, [&](int32_t head, int32_t last) {
                        go_on = sort_run(head, last);
                        return go_on;
                    });
                return go_on;
            });
        }
        l.FSortStage = L;
    }

    TQXBaseDataClass& l;
    const work_base_elements::TSortSettings& s;
    const int32_t start;
    const int32_t finish;
    bool stop = false;
};

} // namespace

void TQXBaseDataClass::SortThem(int32_t start, int32_t finish) {
    // A busy list is left unsorted, and the caller gets no sign of it.
    if (fListBusy != Wdef::no_action)
        return;
    TListBusyScope busy(*this, Wdef::do_sort);
    // The requested bounds are stored before they are clamped to the list.
    fSort_start = start;
    fSort_Finish = finish;
    start = std::max(start, 0);
    finish = std::min(finish, fCount - 1);
    // After clamping, for example a start of -5 becomes 0 and a finish past the end becomes fCount
    // - 1. A range of fewer than two entries returns without marking the list as modified.
    if (start >= finish)
        return;
    ListModified.Include(Wdef::mod_sorting);
    TThreeLevelSort(*this, start, finish).Run();
}

} // namespace work_QX_base

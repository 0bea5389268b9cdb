// The three-level sort of a result list against std::stable_sort of the same keys in the same
// run: 1M entries on one level (frequency) and on three levels (frequency, length, word), with
// a cheap yield routine installed.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "listdata/work_QX_base_testing.h"

namespace {

using basic_types::TSortLevel;
using work_QX_base::TQXBaseListObject;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

// A million entries with frequencies in 0 to 999 leave about a thousand entries per frequency, so
// the second and third levels do real work.
constexpr int kEntries = 1000000;

// One holder is shared by the list and by every entry added to it.
QXBaseHolderUnit::TQXBaseHolder& Holder() {
    static QXBaseHolderUnit::TQXBaseHolder h;
    return h;
}

// Keys by level: 0 frequency, 1 word length, 2 word.
class TBenchList : public TTestList {
public:
    explicit TBenchList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}
    // Stores the pivot's key for the given stage in the base fields; each comparator then compares
    // an entry against that stored key.
    void SetBase(TQXBaseListObject* p, TSortLevel stage) override {
        auto* e = static_cast<TTestEntry*>(p);
        if (stage == basic_types::main_sort)
            base_compare_int = e->freq;
        else if (stage == basic_types::second_sort)
            base_compare_wordlength = static_cast<int32_t>(e->word.size());
        else
            base_compare_string = e->word;
    }
    int32_t ByFreq(void* p) { return IntegerComparison(static_cast<TTestEntry*>(p)->freq); }
    int32_t ByLength(void* p) {
        const auto n = static_cast<int32_t>(static_cast<TTestEntry*>(p)->word.size());
        // Returns -1, 0 or 1 by word length: a 3-letter word against a stored length of 5 gives
        // -1.
        return n < base_compare_wordlength ? -1 : (n > base_compare_wordlength ? 1 : 0);
    }
    int32_t ByWord(void* p) { return BaseStringComparison(static_cast<TTestEntry*>(p)->word); }
    void Levels(int n) {
        // Settings are reset before each use, so no earlier sort's settings carry over.
        QXSortSettings = {};
        QXSortSettings.comparesorts[0] =
            work_base_elements::SortMethodOf(this, &TBenchList::ByFreq);
        QXSortSettings.comparesorts[1] =
            work_base_elements::SortMethodOf(this, &TBenchList::ByLength);
        QXSortSettings.comparesorts[2] =
            work_base_elements::SortMethodOf(this, &TBenchList::ByWord);
        for (int L = 0; L < 3; ++L) {
            QXSortSettings.column_choices[L].ascending = true;
            // Sort system slots 0, 1 and 2 are set to 1, 2 and 3.
            QXSortSettings.SortSystemRec.srt_system[L] = static_cast<uint8_t>(L + 1);
        }
        // Stores one less than the level count: 1 level gives 0 and 3 levels give 2.
        QXSortSettings.SortLevelsAvailable = static_cast<TSortLevel>(n - 1);
    }
};

struct TKey {
    int32_t freq;
    rtl::String word;
};

const std::vector<TKey>& Keys() {
    static const std::vector<TKey> keys = [] {
        std::mt19937 rng(20261215);
        std::vector<TKey> v(kEntries);
        for (TKey& k : v) {
            // Words are 3 to 8 letters drawn from 'a' to 'z'.
            k.word.assign(3 + rng() % 6, u'a');
            for (char16_t& c : k.word)
                c = static_cast<char16_t>(u'a' + rng() % 26);
            k.freq = static_cast<int32_t>(rng() % 1000);
        }
        return v;
    }();
    return keys;
}

// Counts each call of the installed yield routine during a sort.
int yields = 0;

void SortList(benchmark::State& state, int levels) {
    my_kpSmall::Global_YieldProcessProc = [] { ++yields; };
    auto list = TTestList::Create<TBenchList>(&Holder());
    for (const TKey& k : Keys())
        list->AddEntry(std::make_unique<TTestEntry>(list.get(), &Holder(), k.word, k.freq));
    // The unsorted order is saved so each iteration can start again from it.
    std::vector<TQXBaseListObject*> original(kEntries);
    for (int i = 0; i < kEntries; ++i)
        original[static_cast<size_t>(i)] = list->Get(i);
    for (auto _ : state) {
        state.PauseTiming();
        // Restoring the order and reapplying the levels is untimed, so every timed sort starts
        // from the same unsorted input.
        for (int i = 0; i < kEntries; ++i)
            list->Put(i, original[static_cast<size_t>(i)]);
        list->Levels(levels);
        state.ResumeTiming();
        // Both bounds are indices, so this sorts the whole list from 0 to kEntries - 1.
        list->SortThem(0, kEntries - 1);
        benchmark::DoNotOptimize(list->Get(0));
    }
    // The routine is removed so nothing outside this benchmark calls it.
    my_kpSmall::Global_YieldProcessProc = nullptr;
    // The order of the keys must be the baseline's.
    for (int i = 1; i < kEntries; ++i) {
        const auto* a = static_cast<const TTestEntry*>(list->Get(i - 1));
        const auto* b = static_cast<const TTestEntry*>(list->Get(i));
        // Only the last iteration's result is checked: with one level only frequencies must not
        // decrease, and with three levels ties go to shorter words and then to the smaller word.
        const bool in_order =
            levels == 1 ? a->freq <= b->freq
                        : std::make_tuple(a->freq, a->word.size(), std::cref(a->word)) <=
                              std::make_tuple(b->freq, b->word.size(), std::cref(b->word));
        if (!in_order) {
            state.SkipWithError("entries out of order");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void StableSort(benchmark::State& state, int levels) {
    for (auto _ : state) {
        state.PauseTiming();
        // Sorting pointers moves pointers, as the list does, rather than copying strings; the
        // vector is rebuilt untimed so no iteration starts from sorted input.
        std::vector<const TKey*> v;
        v.reserve(kEntries);
        for (const TKey& k : Keys())
            v.push_back(&k);
        state.ResumeTiming();
        if (levels == 1)
            std::stable_sort(v.begin(), v.end(),
                             [](const TKey* a, const TKey* b) { return a->freq < b->freq; });
        else
            std::stable_sort(v.begin(), v.end(), [](const TKey* a, const TKey* b) {
                // The tuple order matches the list's levels: frequency, then word length, then
                // word.
                return std::make_tuple(a->freq, a->word.size(), std::cref(a->word)) <
                       std::make_tuple(b->freq, b->word.size(), std::cref(b->word));
            });
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_SortThem_1Level(benchmark::State& state) {
    SortList(state, 1);
}
void BM_SortThem_3Levels(benchmark::State& state) {
    SortList(state, 3);
}
void BM_stable_sort_1Level(benchmark::State& state) {
    StableSort(state, 1);
}
void BM_stable_sort_3Levels(benchmark::State& state) {
    StableSort(state, 3);
}

// Each list sort is registered next to the `stable_sort` baseline with the same number of levels.
BENCHMARK(BM_SortThem_1Level)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stable_sort_1Level)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortThem_3Levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stable_sort_3Levels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Pairs each list sort with its `stable_sort` baseline for the reporter.
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_SortThem_1Level", "BM_stable_sort_1Level"},
                                       {"BM_SortThem_3Levels", "BM_stable_sort_3Levels"},
                                   },
                                   3);
}

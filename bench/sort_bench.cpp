// Sorts, each against std::stable_sort with an equivalent comparator on the same input in the
// same run: the three-key yielding sort of 500k search hits (text, position, length, all
// ascending; ties at the first two keys), and a string list's custom sort of 100k words
// (ordinal order).
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Useful_Classes_3sort.h"
#include "foundation/Useful_Classes_stringlist_sorts.h"
#include "rtl/stringlist.h"

namespace {

// The three sort keys of a search hit, in the order both hit sorts compare them: text_number
// first, then position, then length.
struct Hit {
    int32_t text_number;
    int32_t position;
    int32_t length;
};

// kHits is the size of the hit list in both hit benchmarks; kWords is the size of the word list in
// both string benchmarks.
constexpr int32_t kHits = 500000;
constexpr int32_t kWords = 100000;

// Seeded hits in 200 texts, positions below 5000 (so positions tie within a text too).
const std::vector<Hit>& Hits() {
    // Built once and shared, with a fixed seed, so both hit benchmarks sort the same input in
    // every run; the braced initializer calls rng() left to right, giving text 0..199, position
    // 0..4999 and length 1..12.
    static const std::vector<Hit> hits = [] {
        std::mt19937 rng(20261215);
        std::vector<Hit> h(kHits);
        for (Hit& x : h) {
            x = {static_cast<int32_t>(rng() % 200), static_cast<int32_t>(rng() % 5000),
                 1 + static_cast<int32_t>(rng() % 12)};
        }
        return h;
    }();
    return hits;
}

// Three-way comparison as the sort list expects it: Sign(3, 7) is -1, Sign(7, 3) is 1, equal
// values give 0.
int32_t Sign(int32_t a, int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A hit list as the search engines keep one: the pivot's keys stored at SetBase, the
// comparison by level (the second level also compares the first key, for the third pass).
class HitList : public Useful_Classes_3sort::T3SortYieldingList {
public:
    // The closure captures this and reads current_sort_doing on each call, so one closure serves
    // all three passes; it must not outlive the list whose base_ it reads.
    Useful_Classes_3sort::TCompareFunctOfObject Comparison() {
        return [this](void* item) -> int32_t {
            const Hit& h = *static_cast<const Hit*>(item);
            switch (current_sort_rec.current_sort_doing) {
            case Useful_Classes_3sort::sort_first_sort:
                return Sign(h.text_number, base_.text_number);
            case Useful_Classes_3sort::sort_second_sort:
                // Positions are compared only within the same text: a hit in text 2 at position 10
                // still sorts after text 1 at position 4000.
                if (const int32_t c = Sign(h.text_number, base_.text_number)) {
                    return c;
                }
                return Sign(h.position, base_.position);
            // Every other pass value falls here and compares length alone.
            default:
                return Sign(h.length, base_.length);
            }
        };
    }

protected:
    // The pivot is copied into base_, so the comparison reads a value that stays fixed while items
    // move; the int32_t argument is not used.
    void SetBase(void* P, int32_t) override { base_ = *static_cast<const Hit*>(P); }

private:
    Hit base_{};
};

void BM_TrebleSort(benchmark::State& state) {
    // A local copy whose addresses are handed to the list; it lives for the whole benchmark, so
    // the stored pointers stay valid.
    std::vector<Hit> hits = Hits();
    HitList list;
    // The count is set before Put so that indices 0..kHits-1 exist.
    list.SetCount(kHits);
    list.SetAscending(true, true, true);
    const auto compare = list.Comparison();
    for (auto _ : state) {
        // Refilled in every timed iteration because the previous sort reordered the list; the
        // baseline rebuilds its pointer vector in its timed loop in the same way.
        for (int32_t i = 0; i < kHits; ++i) {
            list.Put(i, &hits[i]);
        }
        list.DoATrebleSort(compare, 0, 1, 2);
        benchmark::DoNotOptimize(list.Get(0));
    }
}

void BM_stable_sort_hits(benchmark::State& state) {
    std::vector<Hit> hits = Hits();
    std::vector<Hit*> list;
    list.reserve(kHits);
    for (auto _ : state) {
        list.clear();
        for (Hit& h : hits) {
            list.push_back(&h);
        }
        // Lexicographic order on the same three keys; stable_sort keeps hits that are equal on all
        // three in their input order.
        std::stable_sort(list.begin(), list.end(), [](const Hit* a, const Hit* b) {
            if (a->text_number != b->text_number) {
                return a->text_number < b->text_number;
            }
            if (a->position != b->position) {
                return a->position < b->position;
            }
            return a->length < b->length;
        });
        benchmark::DoNotOptimize(list[0]);
    }
}

// Seeded lower-case words of 2 to 12 letters.
const std::vector<rtl::String>& Words() {
    // A different seed from the hits; n = 2 + rng() % 11 gives lengths 2..12 and each letter is
    // u'a' plus 0..25.
    static const std::vector<rtl::String> words = [] {
        std::mt19937 rng(20261216);
        std::vector<rtl::String> w(kWords);
        for (rtl::String& s : w) {
            const size_t n = 2 + rng() % 11;
            for (size_t k = 0; k < n; ++k) {
                s.push_back(static_cast<char16_t>(u'a' + rng() % 26));
            }
        }
        return w;
    }();
    return words;
}

void BM_CustomSort(benchmark::State& state) {
    const std::vector<rtl::String>& words = Words();
    Useful_Classes_stringlist_sorts::TIndexCheckStringlist list;
    // A global rather than a list member: it is set once before the loop and stays false for every
    // iteration.
    Useful_Classes_stringlist_sorts::global_descending_sort = false;
    const rtl::TStringListSortCompare compare =
        Useful_Classes_stringlist_sorts::SListSortOn_Strings;
    for (auto _ : state) {
        // The clear and refill are paused out of the timing, so only CustomSort is measured,
        // unlike the hit benchmarks, which time their refill.
        state.PauseTiming();
        list.Clear();
        list.SetCapacity(kWords);
        for (const rtl::String& w : words) {
            list.Add(w);
        }
        state.ResumeTiming();
        list.CustomSort(compare);
        benchmark::DoNotOptimize(list.Count());
    }
}

void BM_stable_sort_strings(benchmark::State& state) {
    const std::vector<rtl::String>& words = Words();
    // Each entry is a string paired with a null object slot, the shape of a string list's item, so
    // the baseline moves comparable data.
    std::vector<std::pair<rtl::String, rtl::TObjectSlot>> list;
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        list.reserve(kWords);
        for (const rtl::String& w : words) {
            list.emplace_back(w, nullptr);
        }
        state.ResumeTiming();
        // Only the string takes part in the comparison, in operator< order.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(list[0]);
    }
}

BENCHMARK(BM_TrebleSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stable_sort_hits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stable_sort_strings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_TrebleSort", "BM_stable_sort_hits"},
                                       {"BM_CustomSort", "BM_stable_sort_strings"},
                                   });
}

// Owning streamable lists against std::vector baselines on the same input: a stream round trip
// of 500k holders (save to memory and load back) against a vector of records written to and
// parsed from a byte buffer; building a 300k sorted integer list by ordered insertion of
// ascending values, and 300k binary searches on it, against a vector with lower_bound.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Useful_Classes_base.h"
#include "rtl/streams.h"

namespace {

using namespace Useful_Classes_base;

constexpr int kHolders = 500000;
constexpr int kInts = 300000;

const std::vector<TIntegerAndSingleRec>& Records() {
    static const std::vector<TIntegerAndSingleRec> recs = [] {
        std::mt19937 rng(20261215);
        std::vector<TIntegerAndSingleRec> r(kHolders);
        for (auto& e : r) {
            e.int_ = static_cast<int32_t>(rng());
            e.s = static_cast<float>(rng() % 100000) / 7.0f;
        }
        return r;
    }();
    return recs;
}

// Ascending values with gaps, and the values searched for (half present, half absent).
const std::vector<int32_t>& Ascending() {
    static const std::vector<int32_t> v = [] {
        std::vector<int32_t> a(kInts);
        for (int i = 0; i < kInts; ++i) {
            a[static_cast<size_t>(i)] = i * 2;
        }
        return a;
    }();
    return v;
}

const std::vector<int32_t>& Probes() {
    static const std::vector<int32_t> p = [] {
        std::mt19937 rng(7);
        std::vector<int32_t> a(kInts);
        for (auto& x : a) {
            x = static_cast<int32_t>(rng() % (2u * kInts));
        }
        return a;
    }();
    return p;
}

void BM_ListRoundTrip(benchmark::State& state) {
    TIntegerAndSingleList list;
    for (const auto& r : Records()) {
        list.AddOne(r);
    }
    for (auto _ : state) {
        rtl::TMemoryStream m;
        if (!list.SaveToStream(m)) {
            state.SkipWithError("save failed");
            break;
        }
        m.SetPosition(0);
        TIntegerAndSingleList back;
        if (!back.ReadFromStream(m) || back.Count() != list.Count()) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(back.Count());
    }
    state.SetItemsProcessed(state.iterations() * kHolders);
}

void BM_vector_round_trip(benchmark::State& state) {
    const std::vector<TIntegerAndSingleRec>& recs = Records();
    for (auto _ : state) {
        std::vector<uint8_t> bytes(4 + recs.size() * 8);
        const auto n = static_cast<int32_t>(recs.size());
        std::memcpy(bytes.data(), &n, 4);
        for (size_t i = 0; i < recs.size(); ++i) {
            std::memcpy(&bytes[4 + i * 8], &recs[i].int_, 4);
            std::memcpy(&bytes[8 + i * 8], &recs[i].s, 4);
        }
        int32_t count = 0;
        std::memcpy(&count, bytes.data(), 4);
        std::vector<TIntegerAndSingleRec> back;
        for (int32_t i = 0; i < count; ++i) {
            TIntegerAndSingleRec r;
            std::memcpy(&r.int_, &bytes[4 + static_cast<size_t>(i) * 8], 4);
            std::memcpy(&r.s, &bytes[8 + static_cast<size_t>(i) * 8], 4);
            back.push_back(r);
        }
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations() * kHolders);
}

void BM_T1LongintList_build(benchmark::State& state) {
    for (auto _ : state) {
        T1LongintList list;
        list.SingleSort(tml_0); // empty and sorted: AddOne inserts in order
        for (const int32_t v : Ascending()) {
            list.AddOne(v);
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * kInts);
}

void BM_vector_ordered_build(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<int32_t> v;
        for (const int32_t x : Ascending()) {
            v.insert(std::lower_bound(v.begin(), v.end(), x), x);
        }
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kInts);
}

void BM_T1LongintList_find(benchmark::State& state) {
    T1LongintList list;
    list.SingleSort(tml_0);
    for (const int32_t v : Ascending()) {
        list.AddOne(v);
    }
    for (auto _ : state) {
        int64_t found = 0;
        for (const int32_t p : Probes()) {
            found += list.Find(p) >= 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kInts);
}

void BM_vector_lower_bound(benchmark::State& state) {
    const std::vector<int32_t>& v = Ascending();
    for (auto _ : state) {
        int64_t found = 0;
        for (const int32_t p : Probes()) {
            const auto it = std::lower_bound(v.begin(), v.end(), p);
            found += it != v.end() && *it == p;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kInts);
}

BENCHMARK(BM_ListRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_round_trip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T1LongintList_build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_ordered_build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T1LongintList_find)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_lower_bound)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_ListRoundTrip", "BM_vector_round_trip"},
                                       {"BM_T1LongintList_build", "BM_vector_ordered_build"},
                                       {"BM_T1LongintList_find", "BM_vector_lower_bound"},
                                   });
}

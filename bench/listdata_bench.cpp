// The list container against plain baselines on the same input: adding 10M
// entries against std::vector push_back of the same pointers; saving 1M entries
// (base part, entries and their private parts, through the tests' host tool)
// against writing the same bytes with one fwrite, and loading them back against
// reading those bytes with one fread, in bytes per second.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "listdata/work_QX_base_testing.h"

namespace {

using work_QX_base::TQXBaseListObject;
using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

constexpr int kAdded = 10000000;
constexpr int kSaved = 1000000;

QXBaseHolderUnit::TQXBaseHolder& Holder() {
    static QXBaseHolderUnit::TQXBaseHolder h;
    return h;
}

// Distinct pointers that Add only stores.
const std::vector<TQXBaseListObject*>& Pointers() {
    static const std::vector<TQXBaseListObject*> p = [] {
        static std::vector<uint8_t> backing(kAdded);
        std::vector<TQXBaseListObject*> v(kAdded);
        for (int i = 0; i < kAdded; ++i)
            v[static_cast<size_t>(i)] = reinterpret_cast<TQXBaseListObject*>(&backing[i]);
        return v;
    }();
    return p;
}

void BM_TQXBaseDataClass_Add(benchmark::State& state) {
    const auto& ptrs = Pointers();
    for (auto _ : state) {
        state.PauseTiming();
        auto list = TTestList::New(&Holder());
        state.ResumeTiming();
        for (TQXBaseListObject* p : ptrs)
            list->Add(p);
        benchmark::DoNotOptimize(list->Count());
        state.PauseTiming();
        list->ClearButNotGridHeadings(); // the pointers are not entries
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAdded);
}

void BM_vector_push_back(benchmark::State& state) {
    const auto& ptrs = Pointers();
    for (auto _ : state) {
        std::vector<TQXBaseListObject*> v;
        for (TQXBaseListObject* p : ptrs)
            v.push_back(p);
        benchmark::DoNotOptimize(v.data());
        state.PauseTiming();
        v = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAdded);
}

// A seeded list of 1M words with frequencies, a few of them with flags of their
// own.
TTestList& SavedList() {
    static std::unique_ptr<TTestList> list = [] {
        auto l = TTestList::New(&Holder());
        std::mt19937 rng(20261215);
        for (int i = 0; i < kSaved; ++i) {
            std::u16string w(3 + rng() % 8, u'a');
            for (char16_t& c : w)
                c = static_cast<char16_t>(u'a' + rng() % 26);
            l->AddEntry(std::make_unique<TTestEntry>(l.get(), &Holder(), w,
                                                     static_cast<int32_t>(rng() % 1000)));
            if (i % 16 == 0)
                l->SetNotForSaving(i, true);
        }
        return l;
    }();
    return *list;
}

std::filesystem::path BenchFile(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

// The bytes of the saved list; empty when the save failed.
const std::vector<uint8_t>& SavedBytes() {
    static const std::vector<uint8_t> bytes = [] {
        const auto f = BenchFile("listdata_bench_bytes.lst");
        if (!SavedList().SaveToFile(f))
            return std::vector<uint8_t>{};
        std::vector<uint8_t> b(std::filesystem::file_size(f));
        std::FILE* in = std::fopen(f.string().c_str(), "rb");
        const size_t n = in ? std::fread(b.data(), 1, b.size(), in) : 0;
        if (in)
            std::fclose(in);
        b.resize(n);
        std::filesystem::remove(f);
        return b;
    }();
    return bytes;
}

void BM_SaveToFile(benchmark::State& state) {
    TTestList& list = SavedList();
    const auto f = BenchFile("listdata_bench_save.lst");
    if (SavedBytes().empty()) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        if (!list.SaveToFile(f)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::filesystem::remove(f);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SavedBytes().size()));
}

void BM_fwrite(benchmark::State& state) {
    const auto& bytes = SavedBytes();
    const auto f = BenchFile("listdata_bench_fwrite.lst");
    if (bytes.empty()) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        std::FILE* out = std::fopen(f.string().c_str(), "wb");
        const size_t n = out ? std::fwrite(bytes.data(), 1, bytes.size(), out) : 0;
        if (out == nullptr || std::fclose(out) != 0 || n != bytes.size()) {
            state.SkipWithError("fwrite failed");
            break;
        }
    }
    std::filesystem::remove(f);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_LoadFromFile(benchmark::State& state) {
    const auto f = BenchFile("listdata_bench_load.lst");
    if (!SavedList().SaveToFile(f)) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        auto back = TTestList::LoadFromFile(&Holder(), f);
        benchmark::DoNotOptimize(back.get());
        if (!back || back->Count() != kSaved) {
            state.SkipWithError("load failed");
            break;
        }
    }
    std::filesystem::remove(f);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SavedBytes().size()));
}

void BM_fread(benchmark::State& state) {
    const auto& bytes = SavedBytes();
    const auto f = BenchFile("listdata_bench_fread.lst");
    {
        std::FILE* out = std::fopen(f.string().c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    std::vector<uint8_t> in(bytes.size());
    for (auto _ : state) {
        std::FILE* fp = std::fopen(f.string().c_str(), "rb");
        const size_t n = fp ? std::fread(in.data(), 1, in.size(), fp) : 0;
        if (fp)
            std::fclose(fp);
        if (bytes.empty() || n != bytes.size()) {
            state.SkipWithError("fread failed");
            break;
        }
        benchmark::DoNotOptimize(in.data());
    }
    std::filesystem::remove(f);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(BM_TQXBaseDataClass_Add)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_push_back)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fread)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_TQXBaseDataClass_Add", "BM_vector_push_back"},
                                       {"BM_SaveToFile", "BM_fwrite"},
                                       {"BM_LoadFromFile", "BM_fread"},
                                   },
                                   3);
}

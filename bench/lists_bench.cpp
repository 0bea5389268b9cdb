// Owning streamable lists against std::vector baselines on the same input: a stream round trip
// of 500k holders (save to memory and load back) against a vector of heap records written to
// and parsed from a byte buffer; 1M-item integer and record lists saved to and loaded from
// files against fwrite and fread of the same bytes (bytes per second in the table); building a 300k sorted integer list by ordered insertion of
// ascending values, and 300k binary searches on it, against a vector with lower_bound.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Useful_Classes_base.h"
#include "rtl/streams.h"

namespace {

using namespace Useful_Classes_base;

// Sizes shared by every benchmark in this file: 500k records for the round trips and 300k values
// for the sorted build and search.
constexpr int kHolders = 500000;
constexpr int kInts = 300000;

// Built once on first call from a fixed seed, so every benchmark and every run sees the same
// records; `s` ranges over 0 to 99999/7 (about 14285.57).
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
    // Holds the even numbers 0, 2, …, 599998, already ascending, so every insertion in the build
    // benchmarks lands after all earlier values.
    static const std::vector<int32_t> v = [] {
        std::vector<int32_t> a(kInts);
        for (int i = 0; i < kInts; ++i) {
            a[static_cast<size_t>(i)] = i * 2;
        }
        return a;
    }();
    return v;
}

// Probes are drawn in [0, 599999] from a fixed seed; an even probe such as 8 is present (at index
// 4) and an odd one such as 7 is absent.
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
    // The list is filled outside the timing loop, so only the save and the load are timed.
    TIntegerAndSingleList list;
    for (const auto& r : Records()) {
        list.AddOne(r);
    }
    for (auto _ : state) {
        // A fresh memory stream each iteration keeps earlier saves from growing the buffer.
        rtl::TMemoryStream m;
        if (!list.SaveToStream(m)) {
            state.SkipWithError("save failed");
            break;
        }
        // Rewinds so the load starts at the first saved byte rather than where the save stopped.
        m.SetPosition(0);
        TIntegerAndSingleList back;
        // Comparing counts catches a load that reports success but stops early.
        if (!back.ReadFromStream(m) || back.Count() != list.Count()) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(back.Count());
    }
    state.SetItemsProcessed(state.iterations() * kHolders);
}

// The same records with one heap record per item, as the list keeps one holder per item.
void BM_vector_round_trip(benchmark::State& state) {
    const std::vector<TIntegerAndSingleRec>& recs = Records();
    std::vector<std::unique_ptr<TIntegerAndSingleRec>> held;
    for (const auto& r : recs) {
        held.push_back(std::make_unique<TIntegerAndSingleRec>(r));
    }
    for (auto _ : state) {
        // The layout is a 4-byte count, then 8 bytes per record in native byte order: 500000
        // records take 4 + 500000 * 8 = 4000004 bytes.
        std::vector<uint8_t> bytes(4 + held.size() * 8);
        const auto n = static_cast<int32_t>(held.size());
        std::memcpy(bytes.data(), &n, 4);
        for (size_t i = 0; i < held.size(); ++i) {
            // Record i puts its integer at offset 4 + 8i and its float at 8 + 8i, so record 2 uses
            // offsets 20 and 24.
            std::memcpy(&bytes[4 + i * 8], &held[i]->int_, 4);
            std::memcpy(&bytes[8 + i * 8], &held[i]->s, 4);
        }
        int32_t count = 0;
        std::memcpy(&count, bytes.data(), 4);
        std::vector<std::unique_ptr<TIntegerAndSingleRec>> back;
        // Parsing allocates one heap record per item, matching the allocation the list's load
        // performs per holder.
        for (int32_t i = 0; i < count; ++i) {
            auto r = std::make_unique<TIntegerAndSingleRec>();
            std::memcpy(&r->int_, &bytes[4 + static_cast<size_t>(i) * 8], 4);
            std::memcpy(&r->s, &bytes[8 + static_cast<size_t>(i) * 8], 4);
            back.push_back(std::move(r));
        }
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations() * kHolders);
}

// Lists saved to and loaded from files against fwrite and fread of the same bytes.
constexpr int kFiled = 1000000;

// Every file lives in the system temporary directory, and its path is converted from UTF-8 into
// the library's string type.
rtl::String BenchFile(const char* leaf) {
    return rtl::Utf8ToString((std::filesystem::temp_directory_path() / leaf).string());
}

std::vector<uint8_t> FileBytes(const rtl::String& name) {
    // Reads the whole file as binary; a file that cannot be opened yields an empty vector.
    std::ifstream in(rtl::StringToUtf8(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

T1LongintList& FiledLongints() {
    // The list is built once, on the heap, from a fixed seed; the pointer is const but the list is
    // not, so callers get a mutable reference.
    static const std::unique_ptr<T1LongintList> list = [] {
        auto l = std::make_unique<T1LongintList>();
        std::mt19937 rng(11);
        for (int i = 0; i < kFiled; ++i) {
            l->AddOne(static_cast<int32_t>(rng()));
        }
        return l;
    }();
    return *list;
}

TIntegerAndSingleList& FiledRecords() {
    static const std::unique_ptr<TIntegerAndSingleList> list = [] {
        auto l = std::make_unique<TIntegerAndSingleList>();
        std::mt19937 rng(12);
        for (int i = 0; i < kFiled; ++i) {
            // Each record takes its integer from one draw and its float from the next, in the same
            // form as the in-memory records.
            l->AddOne({static_cast<int32_t>(rng()), static_cast<float>(rng() % 100000) / 7.0f});
        }
        return l;
    }();
    return *list;
}

template <class List> const std::vector<uint8_t>& SavedBytesOf(List& list, const char* leaf) {
    // One static per list type, not per leaf name: the first call for a type saves the list, keeps
    // the file's bytes, deletes the file and exits the process if the save fails. The save
    // benchmark, load benchmark and both raw baselines then share these bytes, so they report the
    // same byte count and the baselines move exactly the list's saved bytes.
    static const std::vector<uint8_t> bytes = [&] {
        const rtl::String f = BenchFile(leaf);
        if (!list.SaveToFile(f)) {
            std::fprintf(stderr, "cannot save the benchmark's list\n");
            std::exit(1);
        }
        std::vector<uint8_t> b = FileBytes(f);
        std::filesystem::remove(rtl::StringToUtf8(f));
        return b;
    }();
    return bytes;
}

template <class List> void SaveListToFile(benchmark::State& state, List& list, const char* leaf) {
    // Fetched before the loop so the one-time save and file read are not timed.
    const std::vector<uint8_t>& bytes = SavedBytesOf(list, leaf);
    const rtl::String f = BenchFile(leaf);
    for (auto _ : state) {
        // Each iteration overwrites the same file, so only one copy exists on disk.
        if (!list.SaveToFile(f)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::filesystem::remove(rtl::StringToUtf8(f));
    // Throughput is the saved file size times the iterations, e.g. 3 iterations of a 4000004-byte
    // file give 12000012 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

template <class List> void LoadListFromFile(benchmark::State& state, List& list, const char* leaf) {
    const std::vector<uint8_t>& bytes = SavedBytesOf(list, leaf);
    const rtl::String f = BenchFile(leaf);
    // Writes the file once before the loop so every iteration loads the same bytes.
    list.SaveToFile(f);
    for (auto _ : state) {
        // A fresh heap list per iteration means each load starts empty; its allocation is timed.
        auto back = std::make_unique<List>();
        if (!back->LoadFromFile(f) || back->Count() != kFiled) {
            state.SkipWithError("load failed");
            break;
        }
        // Destroying a million loaded items is paused out of the timing, because the fread
        // baseline has no such cost.
        state.PauseTiming();
        back.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(rtl::StringToUtf8(f));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void WriteWithFwrite(benchmark::State& state, const std::vector<uint8_t>& bytes, const char* leaf) {
    // Uses a leaf of its own so it never touches the file the list benchmarks write.
    const std::string f = rtl::StringToUtf8(BenchFile(leaf));
    for (auto _ : state) {
        // Opening with "wb" truncates the previous iteration's file.
        std::FILE* out = std::fopen(f.c_str(), "wb");
        // A failed open leaves the count at zero, which the check below also reports.
        const size_t n = out != nullptr ? std::fwrite(bytes.data(), 1, bytes.size(), out) : 0;
        // The close result is checked because buffered data may only reach the file when it is
        // closed.
        if (out == nullptr || std::fclose(out) != 0 || n != bytes.size()) {
            state.SkipWithError("fwrite failed");
            break;
        }
    }
    std::filesystem::remove(f);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void ReadWithFread(benchmark::State& state, const std::vector<uint8_t>& bytes, const char* leaf) {
    const std::string f = rtl::StringToUtf8(BenchFile(leaf));
    {
        // The temporary stream is closed at the end of this block, so the file is complete before
        // the first read.
        std::ofstream(f, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The destination buffer is allocated once outside the loop, so only open, read and close are
    // timed.
    std::vector<uint8_t> in(bytes.size());
    for (auto _ : state) {
        std::FILE* fp = std::fopen(f.c_str(), "rb");
        const size_t n = fp != nullptr ? std::fread(in.data(), 1, in.size(), fp) : 0;
        if (fp != nullptr)
            std::fclose(fp);
        // A short read also covers a failed open, since the count then stays zero.
        if (n != in.size()) {
            state.SkipWithError("fread failed");
            break;
        }
        benchmark::DoNotOptimize(in.data());
    }
    std::filesystem::remove(f);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_T1LongintList_SaveToFile(benchmark::State& state) {
    // Shares its leaf with the load benchmark, so both reuse the bytes saved by the first of them
    // to run.
    SaveListToFile(state, FiledLongints(), "lists_bench_longints");
}
void BM_T1LongintList_fwrite(benchmark::State& state) {
    // The bytes come from the list's own save, so this writes the same data as the list benchmark.
    WriteWithFwrite(state, SavedBytesOf(FiledLongints(), "lists_bench_longints"),
                    "lists_bench_longints_fwrite");
}
void BM_T1LongintList_LoadFromFile(benchmark::State& state) {
    LoadListFromFile(state, FiledLongints(), "lists_bench_longints");
}
void BM_T1LongintList_fread(benchmark::State& state) {
    // Reads back the same bytes that the list's load parses.
    ReadWithFread(state, SavedBytesOf(FiledLongints(), "lists_bench_longints"),
                  "lists_bench_longints_fread");
}
void BM_TIntegerAndSingleList_SaveToFile(benchmark::State& state) {
    // Uses the record list, which has its own static bytes because the template is instantiated
    // per list type.
    SaveListToFile(state, FiledRecords(), "lists_bench_records");
}
void BM_TIntegerAndSingleList_fwrite(benchmark::State& state) {
    WriteWithFwrite(state, SavedBytesOf(FiledRecords(), "lists_bench_records"),
                    "lists_bench_records_fwrite");
}
void BM_TIntegerAndSingleList_LoadFromFile(benchmark::State& state) {
    LoadListFromFile(state, FiledRecords(), "lists_bench_records");
}
void BM_TIntegerAndSingleList_fread(benchmark::State& state) {
    ReadWithFread(state, SavedBytesOf(FiledRecords(), "lists_bench_records"),
                  "lists_bench_records_fread");
}

void BM_T1LongintList_build(benchmark::State& state) {
    for (auto _ : state) {
        T1LongintList list;
        // Every value in the input ascends, so each ordered insertion goes at the end of the list.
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
            // On ascending input `lower_bound` always returns end, e.g. inserting 4 into {0, 2}
            // appends, so this times the search and the append with no shifting.
            v.insert(std::lower_bound(v.begin(), v.end(), x), x);
        }
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kInts);
}

void BM_T1LongintList_find(benchmark::State& state) {
    // The sorted list is built outside the timing loop, so only the searches are timed.
    T1LongintList list;
    list.SingleSort(tml_0);
    for (const int32_t v : Ascending()) {
        list.AddOne(v);
    }
    for (auto _ : state) {
        int64_t found = 0;
        for (const int32_t p : Probes()) {
            // A non-negative result from `Find` counts as a hit.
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
            // Both tests are needed: probe 7 finds 8 and is not counted, and probe 599999 runs
            // past the last value and returns end.
            found += it != v.end() && *it == p;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kInts);
}

// Each list benchmark is registered next to its standard baseline, with times shown in
// milliseconds.
BENCHMARK(BM_ListRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_round_trip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T1LongintList_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T1LongintList_fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T1LongintList_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T1LongintList_fread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TIntegerAndSingleList_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TIntegerAndSingleList_fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TIntegerAndSingleList_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TIntegerAndSingleList_fread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T1LongintList_build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_ordered_build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T1LongintList_find)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_lower_bound)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each pair names a list benchmark followed by its standard-library baseline, as the reporter
    // expects.
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_ListRoundTrip", "BM_vector_round_trip"},
                                       {"BM_T1LongintList_SaveToFile", "BM_T1LongintList_fwrite"},
                                       {"BM_T1LongintList_LoadFromFile", "BM_T1LongintList_fread"},
                                       {"BM_TIntegerAndSingleList_SaveToFile",
                                        "BM_TIntegerAndSingleList_fwrite"},
                                       {"BM_TIntegerAndSingleList_LoadFromFile",
                                        "BM_TIntegerAndSingleList_fread"},
                                       {"BM_T1LongintList_build", "BM_vector_ordered_build"},
                                       {"BM_T1LongintList_find", "BM_vector_lower_bound"},
                                   });
}

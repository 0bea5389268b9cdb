// The list container against plain baselines on the same input: adding 10M
// entries against std::vector push_back of the same pointers; saving 1M entries
// (base part, entries and their private parts, through the tests' host tool)
// against writing the same bytes with one fwrite, and loading them back against
// reading those bytes with one fread, in bytes per second, and reading them through a file
// stream on the file against reading them from a memory stream; a ReduceTo whose heads let go of
// copies made by loading, in a list sorted by frequency against the same list sorted A-Z.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "listdata/work_QX_base_testing.h"
#include "rtl/streams.h"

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

// Times loads of the saved list, each made by load, freeing each outside the time; one load
// first, untimed, so that the heap has grown to hold a list before the timing starts.
template <typename Load> void TimeLoads(benchmark::State& state, const Load& load) {
    load();
    for (auto _ : state) {
        std::unique_ptr<TTestList> back = load();
        if (!back || back->Count() != kSaved) {
            state.SkipWithError("load failed");
            break;
        }
        state.PauseTiming(); // freeing the loaded list is not loading
        back.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SavedBytes().size()));
}

void BM_LoadFromFile(benchmark::State& state) {
    const auto f = BenchFile("listdata_bench_load.lst");
    if (!SavedList().SaveToFile(f)) {
        state.SkipWithError("save failed");
        return;
    }
    TimeLoads(state, [&f] { return TTestList::LoadFromFile(&Holder(), f); });
    std::filesystem::remove(f);
}

// The saved list read back from a stream: the header checked, then the list read.
std::unique_ptr<TTestList> LoadedFrom(rtl::TStream& in) {
    auto l = TTestList::New(&Holder());
    try {
        Wdef::TCheckSignature sig;
        if (!Wdef::DiskSignatureISOKForToolAndList(sig, my_types_mini::tt_wordlist,
                                                   Wdef::lt_word_list, in, Wdef::reading) ||
            !l->ReadFromStream(in))
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return l;
}

// Reading the saved list through a file stream on its file, against reading the same bytes
// from a memory stream: the readers bound each string by what the stream still holds, which a
// file stream that only reads answers without a system call.
void BM_LoadFromFile_TFileStream(benchmark::State& state) {
    const auto f = BenchFile("listdata_bench_stream.lst");
    if (!SavedList().SaveToFile(f)) {
        state.SkipWithError("save failed");
        return;
    }
    TimeLoads(state, [&f] {
        rtl::TFileStream in(rtl::String(f.u16string()), rtl::fmOpenRead | rtl::fmShareDenyWrite);
        return LoadedFrom(in);
    });
    std::filesystem::remove(f);
}

void BM_LoadFromFile_TMemoryStream(benchmark::State& state) {
    const auto& bytes = SavedBytes();
    rtl::TMemoryStream in;
    in.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    TimeLoads(state, [&in] {
        in.SetPosition(0);
        return LoadedFrom(in);
    });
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

// ---- joins and zaps ----

constexpr int kHeads = 10000;
constexpr int kMembersPerHead = 10;
constexpr int kJoinEntries = kHeads * (kMembersPerHead + 1); // 110k

// Seeded words, one per entry, and the frequencies.
const std::vector<std::u16string>& JoinWords() {
    static const std::vector<std::u16string> words = [] {
        std::mt19937 rng(34);
        std::vector<std::u16string> v(kJoinEntries);
        for (auto& w : v) {
            w.assign(4 + rng() % 6, u'a');
            for (char16_t& c : w)
                c = static_cast<char16_t>(u'a' + rng() % 26);
        }
        return v;
    }();
    return words;
}

int yields = 0;

// A list of kJoinEntries entries and the ranges of its heads, each head followed by its
// members.
struct TJoinInput {
    std::unique_ptr<TTestList> list;
    std::vector<std::unique_ptr<Useful_Classes_base::T1LongintList>> ranges;
};

TJoinInput NewJoinInput() {
    const auto& words = JoinWords();
    TJoinInput in;
    in.list = TTestList::Create<work_QX_base_testing::TSortingTestList>(&Holder());
    for (int i = 0; i < kJoinEntries; ++i)
        in.list->AddEntry(std::make_unique<TTestEntry>(in.list.get(), &Holder(),
                                                       words[static_cast<size_t>(i)], i));
    in.ranges.reserve(kHeads);
    for (int h = 0; h < kHeads; ++h) {
        auto r = std::make_unique<Useful_Classes_base::T1LongintList>();
        for (int k = 0; k <= kMembersPerHead; ++k)
            r->AddOne(h * (kMembersPerHead + 1) + k);
        in.ranges.push_back(std::move(r));
    }
    return in;
}

// Undoable joins of every range, then an undoable zap; whether all went as expected.
bool JoinAndZap(TJoinInput& in) {
    bool ok = true;
    for (const auto& r : in.ranges)
        ok = in.list->JoinARange(*r, Wdef::undoable_yes, true) && ok;
    return in.list->Zap(Wdef::undoable_yes) && ok && in.list->Count() == kHeads;
}

void BM_JoinAndZap(benchmark::State& state) {
    my_kpSmall::Global_YieldProcessProc = [] { ++yields; };
    {
        // One pass untimed, so that the timed ones meet a warm heap, as the baseline's do.
        TJoinInput warm = NewJoinInput();
        JoinAndZap(warm);
    }
    for (auto _ : state) {
        state.PauseTiming();
        TJoinInput in = NewJoinInput();
        state.ResumeTiming();
        const bool ok = JoinAndZap(in);
        benchmark::DoNotOptimize(in.list->Count());
        state.PauseTiming();
        if (!ok)
            state.SkipWithError("join or zap failed");
        in = {};
        state.ResumeTiming();
    }
    my_kpSmall::Global_YieldProcessProc = nullptr;
    state.SetItemsProcessed(state.iterations() * kJoinEntries);
}

// The same work on plain structs: per head, member pointers and flags set and the range's
// indexes copied for undo; then the flagged structs moved to a holder and the survivors
// stable-sorted on the word.
void BM_vector_JoinAndZap(benchmark::State& state) {
    struct TItem {
        std::u16string word;
        int32_t freq = 0;
        bool joined = false;
        std::vector<TItem*> members;
    };
    const auto& words = JoinWords();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TItem> items(kJoinEntries);
        for (int i = 0; i < kJoinEntries; ++i)
            items[static_cast<size_t>(i)] = {words[static_cast<size_t>(i)], i, false, {}};
        std::vector<std::vector<int32_t>> ranges(kHeads);
        for (int h = 0; h < kHeads; ++h)
            for (int k = 0; k <= kMembersPerHead; ++k)
                ranges[static_cast<size_t>(h)].push_back(h * (kMembersPerHead + 1) + k);
        state.ResumeTiming();
        std::vector<std::vector<int32_t>> undo;
        for (const auto& r : ranges) {
            TItem& head = items[static_cast<size_t>(r[0])];
            for (size_t k = 1; k < r.size(); ++k) {
                TItem& m = items[static_cast<size_t>(r[k])];
                head.members.push_back(&m);
                m.joined = true;
            }
            undo.push_back(r);
        }
        std::vector<TItem> holder;
        std::vector<TItem> survivors;
        for (TItem& it : items)
            (it.joined ? holder : survivors).push_back(std::move(it));
        std::stable_sort(survivors.begin(), survivors.end(),
                         [](const TItem& a, const TItem& b) { return a.word < b.word; });
        benchmark::DoNotOptimize(survivors.data());
        state.PauseTiming();
        if (survivors.size() != kHeads)
            state.SkipWithError("baseline failed");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kJoinEntries);
}

// ---- merging and word search ----

constexpr int kMerged = 1000000;

// A UTF-16 host list sorted alphabetically ascending (by its settings) whose word comparison
// compares the entry's word ordinally with the key.
class TWordBenchList : public TTestList {
public:
    explicit TWordBenchList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {
        CompareWordsFunct = work_base_elements::SortMethodOf(this, &TWordBenchList::CompareWords);
    }
    void AfterConstruction() override {
        TTestList::AfterConstruction();
        SetUnicode(true);
        QXSortSettings.knows_whether_alph_ascending = true;
        QXSortSettings.sort_is_alph_ascending = true;
    }
    // One pass over both texts, the key ending at its NUL.
    int32_t CompareWords(void* p) {
        const std::u16string& w = static_cast<TTestEntry*>(p)->word;
        const char16_t* key = static_cast<const char16_t*>(base_compare_pointer);
        for (size_t i = 0;; ++i) {
            const char16_t a = i < w.size() ? w[i] : u'\0';
            if (a != key[i])
                return a < key[i] ? -1 : 1;
            if (a == u'\0')
                return 0;
        }
    }
};

// 2 kMerged distinct seeded words in ordinal order.
const std::vector<std::u16string>& SortedWords() {
    static const std::vector<std::u16string> words = [] {
        std::mt19937 rng(35);
        std::vector<std::u16string> v;
        v.reserve(2 * kMerged + kMerged / 8);
        while (v.size() < 2 * kMerged + kMerged / 8) {
            std::u16string w(3 + rng() % 8, u'a');
            for (char16_t& c : w)
                c = static_cast<char16_t>(u'a' + rng() % 26);
            v.push_back(std::move(w));
        }
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        v.resize(2 * kMerged);
        return v;
    }();
    return words;
}

// The words at even places (from 0) or odd places of SortedWords.
std::unique_ptr<TWordBenchList> WordList(int parity) {
    auto l = TTestList::Create<TWordBenchList>(&Holder());
    const auto& words = SortedWords();
    for (int i = parity; i < 2 * kMerged; i += 2)
        l->AddEntry(
            std::make_unique<TTestEntry>(l.get(), &Holder(), words[static_cast<size_t>(i)], 1));
    return l;
}

void BM_MergeWith(benchmark::State& state) {
    my_kpSmall::Global_YieldProcessProc = [] { ++yields; };
    auto mine = WordList(0);
    auto theirs = WordList(1);
    for (auto _ : state) {
        const bool ok = mine->MergeWith(theirs.get());
        benchmark::DoNotOptimize(mine->Count());
        state.PauseTiming();
        if (!ok || mine->Count() != 2 * kMerged || theirs->Count() != 0)
            state.SkipWithError("merge failed");
        // The merged entries go back for the next round.
        for (int32_t i = kMerged; i < mine->Count(); ++i) {
            mine->Get(i)->SetParentAs(theirs.get());
            theirs->Add(mine->Get(i));
            mine->Put(i, nullptr);
        }
        mine->Pack();
        mine->SetCapacity(kMerged);
        state.ResumeTiming();
    }
    my_kpSmall::Global_YieldProcessProc = nullptr;
    state.SetItemsProcessed(state.iterations() * kMerged);
}

void BM_vector_move_append(benchmark::State& state) {
    auto mine = WordList(0);
    auto theirs = WordList(1);
    std::vector<TQXBaseListObject*> a, b;
    for (int32_t i = 0; i < mine->Count(); ++i)
        a.push_back(mine->Get(i));
    for (int32_t i = 0; i < theirs->Count(); ++i)
        b.push_back(theirs->Get(i));
    for (auto _ : state) {
        a.reserve(a.size() + b.size());
        for (TQXBaseListObject*& e : b) {
            e->SetParentAs(mine.get());
            a.push_back(e);
            e = nullptr;
        }
        b.clear();
        benchmark::DoNotOptimize(a.data());
        state.PauseTiming();
        for (size_t i = kMerged; i < a.size(); ++i)
            b.push_back(a[i]);
        a.resize(kMerged);
        a.shrink_to_fit();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMerged);
}

// kMerged words to look up: every even word of SortedWords (in the list) and every odd one
// (absent), shuffled.
const std::vector<std::u16string>& SoughtWords() {
    static const std::vector<std::u16string> sought = [] {
        const auto& words = SortedWords();
        std::vector<std::u16string> v(words.begin(), words.begin() + kMerged);
        std::shuffle(v.begin(), v.end(), std::mt19937(36));
        return v;
    }();
    return sought;
}

int64_t found_by_list = -1;
int64_t found_by_lower_bound = -2;

void BM_Find_WordStr(benchmark::State& state) {
    my_kpSmall::Global_YieldProcessProc = [] { ++yields; };
    auto list = WordList(0);
    const auto& sought = SoughtWords();
    for (auto _ : state) {
        int64_t found = 0;
        for (const std::u16string& w : sought)
            found += list->Find_WordStr(w, true) >= 0 ? 1 : 0;
        found_by_list = found;
        benchmark::DoNotOptimize(found);
    }
    my_kpSmall::Global_YieldProcessProc = nullptr;
    state.SetItemsProcessed(state.iterations() * kMerged);
}

void BM_lower_bound(benchmark::State& state) {
    std::vector<std::u16string> sorted;
    const auto& words = SortedWords();
    for (int i = 0; i < 2 * kMerged; i += 2)
        sorted.push_back(words[static_cast<size_t>(i)]);
    const auto& sought = SoughtWords();
    for (auto _ : state) {
        int64_t found = 0;
        for (const std::u16string& w : sought) {
            const auto it = std::lower_bound(sorted.begin(), sorted.end(), w);
            found += it != sorted.end() && *it == w ? 1 : 0;
        }
        found_by_lower_bound = found;
        benchmark::DoNotOptimize(found);
    }
    if (found_by_list >= 0 && found_by_list != found_by_lower_bound)
        state.SkipWithError("the searches found different numbers");
    state.SetItemsProcessed(state.iterations() * kMerged);
}

// ---- releasing copies made by loading ----

constexpr int kReduced = 64000;

// kReduced distinct seeded words in the order of their frequencies, highest first: every word
// at an even place heads a copy made by loading of the word after it.
const std::vector<std::u16string>& FrequencyOrder() {
    static const std::vector<std::u16string> v = [] {
        const auto& words = SortedWords();
        std::vector<std::u16string> w(words.begin(), words.begin() + kReduced);
        std::shuffle(w.begin(), w.end(), std::mt19937(37));
        return w;
    }();
    return v;
}

// A word list of FrequencyOrder's words and copies: in that order, or sorted A-Z.
std::unique_ptr<TWordBenchList> ListWithCopies(bool alphabetical) {
    auto l = TTestList::Create<TWordBenchList>(&Holder());
    const auto& words = FrequencyOrder();
    std::vector<size_t> order(words.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (alphabetical)
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return words[a] < words[b]; });
    std::vector<TQXBaseListObject*> byFrequency(words.size());
    for (size_t i : order) {
        auto e = std::make_unique<TTestEntry>(l.get(), &Holder(), words[i],
                                              static_cast<int32_t>(words.size() - i));
        byFrequency[i] = e.get();
        l->AddEntry(std::move(e));
    }
    for (size_t i = 0; i + 1 < words.size(); i += 2)
        work_QX_base_testing::ListACopyOf(*l, byFrequency[i], byFrequency[i + 1]);
    l->QXSortSettings.sort_is_alph_ascending = alphabetical;
    return l;
}

// ReduceTo half the list, whose heads let go of their copies.
void ReduceToHalf(benchmark::State& state, bool alphabetical) {
    for (auto _ : state) {
        state.PauseTiming();
        auto l = ListWithCopies(alphabetical);
        state.ResumeTiming();
        l->ReduceTo(false, kReduced / 2);
        state.PauseTiming();
        if (l->Count() != kReduced / 2)
            state.SkipWithError("ReduceTo failed");
        l.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kReduced / 2);
}

void BM_ReduceTo_by_frequency(benchmark::State& state) {
    ReduceToHalf(state, false);
}

void BM_ReduceTo_A_Z(benchmark::State& state) {
    ReduceToHalf(state, true);
}

BENCHMARK(BM_ReduceTo_by_frequency)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceTo_A_Z)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MergeWith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_move_append)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Find_WordStr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lower_bound)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_JoinAndZap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_JoinAndZap)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TQXBaseDataClass_Add)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_vector_push_back)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile_TFileStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile_TMemoryStream)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(
        argc, argv,
        {
            {"BM_TQXBaseDataClass_Add", "BM_vector_push_back"},
            {"BM_SaveToFile", "BM_fwrite"},
            {"BM_LoadFromFile", "BM_fread"},
            {"BM_LoadFromFile_TFileStream", "BM_LoadFromFile_TMemoryStream"},
            {"BM_JoinAndZap", "BM_vector_JoinAndZap"},
            {"BM_MergeWith", "BM_vector_move_append"},
            {"BM_Find_WordStr", "BM_lower_bound"},
            {"BM_ReduceTo_by_frequency", "BM_ReduceTo_A_Z"},
        },
        3);
}

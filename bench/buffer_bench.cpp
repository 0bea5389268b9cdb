// Buffer primitives on 64 MB buffers, each against a baseline on the same input: the scans
// against memchr, the position searches against std::search, the checksums against a plain
// summing loop, and the case-free search on a repeated-prefix worst case against std::search
// with a two-form predicate.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bare_assemb.h"

namespace {

constexpr size_t kBytes = 64u << 20;

// Random lower-case text and spaces, seeded; the searched-for text sits at the very end.
const std::string& NarrowText() {
    static const std::string text = [] {
        std::mt19937 rng(20261215);
        std::string t(kBytes, ' ');
        for (char& c : t) {
            const unsigned r = rng() % 27;
            c = r == 26 ? ' ' : static_cast<char>('a' + r);
        }
        t.replace(kBytes - 8, 8, "#quizzed");
        return t;
    }();
    return text;
}

// The same text as UTF-16, 32M units (64 MB), with a CJK unit in place of every tenth letter.
const std::u16string& WideText() {
    static const std::u16string text = [] {
        const std::string& n = NarrowText();
        std::u16string t(n.begin(), n.begin() + kBytes / 2);
        for (size_t i = 0; i + 8 < t.size(); i += 10) {
            t[i] = static_cast<char16_t>(0x4E41 + i % 26); // no byte of it is "#"
        }
        t.replace(t.size() - 8, 8, u"#quizzed");
        return t;
    }();
    return text;
}

// "aaa...ab": every start but the last matches all but the last unit of the search text.
constexpr size_t kWorstPatternLength = 16;

const std::u16string& RepeatedText() {
    static const std::u16string text = [] {
        std::u16string t(kBytes / 2, u'a');
        t.back() = u'b';
        return t;
    }();
    return text;
}

int32_t Len(const auto& s) {
    return static_cast<int32_t>(s.size());
}

void SetBytes(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// ---- Scans ------------------------------------------------------------------------------

void BM_FastStrScan(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_assemb::FastStrScan(t.data(), '#', Len(t)));
    }
    SetBytes(state, t.size());
}

void BM_memchr_narrow(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memchr(t.data(), '#', t.size()));
    }
    SetBytes(state, t.size());
}

void BM_FastStrScanW(benchmark::State& state) {
    const std::u16string& t = WideText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_assemb::FastStrScanW(t.data(), u'#', Len(t)));
    }
    SetBytes(state, t.size() * 2);
}

// The same 64 MB as bytes: '#' occurs only in the last unit.
void BM_memchr_wide(benchmark::State& state) {
    const std::u16string& t = WideText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memchr(t.data(), '#', t.size() * 2));
    }
    SetBytes(state, t.size() * 2);
}

// ---- Position searches ------------------------------------------------------------------

void BM_FastStrPos(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_assemb::FastStrPos(t.data(), "quizzed", Len(t)));
    }
    SetBytes(state, t.size());
}

void BM_search_narrow(benchmark::State& state) {
    const std::string& t = NarrowText();
    const std::string_view sub = "quizzed";
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::search(t.begin(), t.end(), sub.begin(), sub.end()));
    }
    SetBytes(state, t.size());
}

void BM_FastStrPosW(benchmark::State& state) {
    const std::u16string& t = WideText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_assemb::FastStrPosW(t.data(), u"quizzed", Len(t)));
    }
    SetBytes(state, t.size() * 2);
}

void BM_search_wide(benchmark::State& state) {
    const std::u16string& t = WideText();
    const std::u16string_view sub = u"quizzed";
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::search(t.begin(), t.end(), sub.begin(), sub.end()));
    }
    SetBytes(state, t.size() * 2);
}

void BM_FastStrIPosW_worst(benchmark::State& state) {
    const std::u16string& t = RepeatedText();
    const std::u16string lower = std::u16string(kWorstPatternLength - 1, u'a') + u"b";
    const std::u16string upper = std::u16string(kWorstPatternLength - 1, u'A') + u"B";
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bare_assemb::FastStrIPosW(t.data(), lower.c_str(), upper.c_str(), Len(t)));
    }
    SetBytes(state, t.size() * 2);
}

void BM_search_twoforms_worst(benchmark::State& state) {
    const std::u16string& t = RepeatedText();
    std::vector<std::pair<char16_t, char16_t>> forms(kWorstPatternLength - 1, {u'a', u'A'});
    forms.emplace_back(u'b', u'B');
    const auto either = [](char16_t c, const std::pair<char16_t, char16_t>& f) {
        return c == f.first || c == f.second;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            std::search(t.begin(), t.end(), forms.begin(), forms.end(), either));
    }
    SetBytes(state, t.size() * 2);
}

// ---- Checksums --------------------------------------------------------------------------

void BM_My2Checksum(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_assemb::My2Checksum(t.data(), Len(t) / 2));
    }
    SetBytes(state, t.size());
}

void BM_plain_sum16(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        uint16_t sum = 0;
        for (size_t i = 0; i + 2 <= t.size(); i += 2) {
            uint16_t w;
            std::memcpy(&w, t.data() + i, 2);
            sum = static_cast<uint16_t>(sum + w);
        }
        benchmark::DoNotOptimize(sum);
    }
    SetBytes(state, t.size());
}

void BM_My4Checksum(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_assemb::My4Checksum(t.data(), Len(t)));
    }
    SetBytes(state, t.size());
}

void BM_plain_sum32(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (size_t i = 0; i + 4 <= t.size(); i += 4) {
            uint32_t w;
            std::memcpy(&w, t.data() + i, 4);
            sum += w;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetBytes(state, t.size());
}

BENCHMARK(BM_FastStrScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_memchr_narrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastStrScanW)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_memchr_wide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastStrPos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_search_narrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastStrPosW)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_search_wide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastStrIPosW_worst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_search_twoforms_worst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_My2Checksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_sum16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_My4Checksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_sum32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_FastStrScan", "BM_memchr_narrow"},
                                       {"BM_FastStrScanW", "BM_memchr_wide"},
                                       {"BM_FastStrPos", "BM_search_narrow"},
                                       {"BM_FastStrPosW", "BM_search_wide"},
                                       {"BM_FastStrIPosW_worst", "BM_search_twoforms_worst"},
                                       {"BM_My2Checksum", "BM_plain_sum16"},
                                       {"BM_My4Checksum", "BM_plain_sum32"},
                                   });
}

// Buffer primitives on 64 MB buffers, each against a baseline doing the same work on the same
// input: the scans against memchr, the narrow position search against memmem, the wide one
// against std::boyer_moore_horspool_searcher, the checksums against a plain summing loop, and
// the case-free search against a Boyer-Moore-Horspool searcher that folds case, both on
// typical text and on a repeated-prefix text.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bare_assemb.h"

namespace {

// Builds three large texts on first use, each held in a function-local static so every benchmark
// reuses one copy and their construction stays outside the timed loops. Every benchmark runs one
// primitive or its baseline over a whole text per iteration and then records bytes processed. Wide
// texts count two bytes per unit, so narrow and wide results are comparable. main pairs each
// primitive with its baseline for the ratio report.
constexpr size_t kBytes = 64u << 20;

// Random lower-case text and spaces, seeded; the searched-for text sits at the very end.
const std::string& NarrowText() {
    static const std::string text = [] {
        std::mt19937 rng(20261215);
        std::string t(kBytes, ' ');
        for (char& c : t) {
            // 27 outcomes: 0 to 25 map to 'a' to 'z' and 26 to a space, so about one character in
            // 27 is a space and the generator never makes a '#'.
            const unsigned r = rng() % 27;
            c = r == 26 ? ' ' : static_cast<char>('a' + r);
        }
        // Because the generator makes no '#', the '#' written at offset kBytes - 8 is the only
        // one, so the scans read the whole text before finding it.
        t.replace(kBytes - 8, 8, "#quizzed");
        return t;
    }();
    return text;
}

// The same text as UTF-16, 32M units (64 MB), with a CJK unit in place of every tenth letter.
const std::u16string& WideText() {
    static const std::u16string text = [] {
        const std::string& n = NarrowText();
        // Takes the first kBytes / 2 = 33,554,432 characters and widens each to one unit, which
        // gives the same 64 MB as the narrow text.
        std::u16string t(n.begin(), n.begin() + kBytes / 2);
        // The bound i + 8 < size keeps the replacements out of the last 8 units. The unit is
        // 0x4E41 plus i % 26, so for example i = 30 gives 0x4E41 + 4.
        for (size_t i = 0; i + 8 < t.size(); i += 10) {
            t[i] = static_cast<char16_t>(0x4E41 + i % 26); // no byte of it is "#"
        }
        // Overwrites the tail after the replacements, so the '#quizzed' at the end stays intact.
        t.replace(t.size() - 8, 8, u"#quizzed");
        return t;
    }();
    return text;
}

// "aaa...ab": every start but the last matches all but the last unit of the search text.
constexpr size_t kWorstPatternLength = 16;

const std::u16string& RepeatedText() {
    static const std::u16string text = [] {
        // 33,554,432 units of 'a' ending in one 'b', so the 16-unit word from WorstWord fits only
        // at the very end.
        std::u16string t(kBytes / 2, u'a');
        t.back() = u'b';
        return t;
    }();
    return text;
}

// Narrows size_t to the int32_t the primitives take; the largest size used here, 64M, is well
// below 2^31 - 1.
int32_t Len(const auto& s) {
    return static_cast<int32_t>(s.size());
}

// Runs after the loop, once iterations() holds its final count. It multiplies that count by the
// bytes one iteration reads, which gives the bytes-per-second figure.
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
    // 32M units at 2 bytes each report the same 64 MB as the narrow scans.
    SetBytes(state, t.size() * 2);
}

// The same 64 MB as bytes: '#' occurs only in the last unit.
void BM_memchr_wide(benchmark::State& state) {
    const std::u16string& t = WideText();
    for (auto _ : state) {
        // Searches bytes, not units, so the length is doubled; it still stops only at the final
        // '#' unit.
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

void BM_memmem_narrow(benchmark::State& state) {
    const std::string& t = NarrowText();
    const std::string_view sub = "quizzed";
    for (auto _ : state) {
        benchmark::DoNotOptimize(::memmem(t.data(), t.size(), sub.data(), sub.size()));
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

void BM_bmh_wide(benchmark::State& state) {
    const std::u16string& t = WideText();
    const std::u16string_view sub = u"quizzed";
    // The searcher is built once, outside the loop, so building its skip table is not timed.
    const std::boyer_moore_horspool_searcher searcher(sub.begin(), sub.end());
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::search(t.begin(), t.end(), searcher));
    }
    SetBytes(state, t.size() * 2);
}

// ---- Case-free searches -----------------------------------------------------------------

char16_t FoldAscii(char16_t c) {
    // Only 'A' to 'Z' move, each up by 32 ('A' 0x41 becomes 'a' 0x61); every other unit, the wide
    // ones included, is left as is.
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// The case-free finder and the folding searcher on the same text and search word.
void CaseFreeFinder(benchmark::State& state, const std::u16string& t, const std::u16string& lower) {
    // Builds the upper-case twin of the word, for example "quizzed" becomes "QUIZZED". The finder
    // is given both spellings instead of folding them itself.
    std::u16string upper = lower;
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - 32);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bare_assemb::FastStrIPosW(t.data(), lower.c_str(), upper.c_str(), Len(t)));
    }
    SetBytes(state, t.size() * 2);
}

void CaseFreeSearcher(benchmark::State& state, const std::u16string& t,
                      const std::u16string& lower) {
    // The hash and the equality both fold case. The standard searcher needs units it treats as
    // equal to hash alike, so 'Q' and 'q' must land in the same bucket.
    const auto hash = [](char16_t c) { return std::hash<char16_t>()(FoldAscii(c)); };
    const auto same = [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); };
    const std::boyer_moore_horspool_searcher searcher(lower.begin(), lower.end(), hash, same);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::search(t.begin(), t.end(), searcher));
    }
    SetBytes(state, t.size() * 2);
}

const std::u16string& WorstWord() {
    // 15 'a' plus "b" gives kWorstPatternLength = 16 units.
    static const std::u16string w = std::u16string(kWorstPatternLength - 1, u'a') + u"b";
    return w;
}

void BM_FastStrIPosW_typical(benchmark::State& state) {
    CaseFreeFinder(state, WideText(), u"quizzed");
}

void BM_bmh_casefree_typical(benchmark::State& state) {
    CaseFreeSearcher(state, WideText(), u"quizzed");
}

void BM_FastStrIPosW_worst(benchmark::State& state) {
    CaseFreeFinder(state, RepeatedText(), WorstWord());
}

void BM_bmh_casefree_worst(benchmark::State& state) {
    CaseFreeSearcher(state, RepeatedText(), WorstWord());
}

// ---- Checksums --------------------------------------------------------------------------

void BM_My2Checksum(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        // Passes half the byte count, 33,554,432, which matches the number of 16-bit words the
        // plain loop below adds.
        benchmark::DoNotOptimize(bare_assemb::My2Checksum(t.data(), Len(t) / 2));
    }
    SetBytes(state, t.size());
}

void BM_plain_sum16(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        uint16_t sum = 0;
        // The bound i + 2 <= size never reads past the end, and because 64M is even, every byte is
        // counted. memcpy does the load in native byte order without an aligned cast.
        for (size_t i = 0; i + 2 <= t.size(); i += 2) {
            uint16_t w;
            std::memcpy(&w, t.data() + i, 2);
            // The cast keeps the sum modulo 65,536, as a 16-bit accumulator would.
            sum = static_cast<uint16_t>(sum + w);
        }
        benchmark::DoNotOptimize(sum);
    }
    SetBytes(state, t.size());
}

void BM_My4Checksum(benchmark::State& state) {
    const std::string& t = NarrowText();
    for (auto _ : state) {
        // Unlike My2Checksum, this one is given the full byte count.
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
            // An unsigned sum wraps modulo 2^32, which is well defined.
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
BENCHMARK(BM_memmem_narrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastStrPosW)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bmh_wide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastStrIPosW_typical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bmh_casefree_typical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastStrIPosW_worst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bmh_casefree_worst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_My2Checksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_sum16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_My4Checksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_sum32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each pair puts the primitive first and its baseline second. The names are the ones
    // registered above.
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_FastStrScan", "BM_memchr_narrow"},
                                       {"BM_FastStrScanW", "BM_memchr_wide"},
                                       {"BM_FastStrPos", "BM_memmem_narrow"},
                                       {"BM_FastStrPosW", "BM_bmh_wide"},
                                       {"BM_FastStrIPosW_typical", "BM_bmh_casefree_typical"},
                                       {"BM_FastStrIPosW_worst", "BM_bmh_casefree_worst"},
                                       {"BM_My2Checksum", "BM_plain_sum16"},
                                       {"BM_My4Checksum", "BM_plain_sum32"},
                                   });
}

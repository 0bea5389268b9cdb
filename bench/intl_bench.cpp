// Character classification of 64 MB of UTF-16 text: the kind-1 table against a baseline that
// asks ICU for the general category of every unit. A text with characters beyond U+FFFF is
// measured apart, against a baseline that asks ICU once per code point.
#include "intl/chartypes.h"

#include <benchmark/benchmark.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "seeded_words.h"

namespace {

constexpr size_t kUnits = 32u * 1024 * 1024; // 64 MB of UTF-16

// Seeded text of words from the given alphabet runs, separated by spaces and punctuation.
std::u16string MakeText(const std::vector<std::u16string>& words, uint32_t seed) {
    std::u16string text =
        qx_bench::SeededWordText<std::u16string>(words, seed, kUnits, {u", ", u".\r\n", u" 1984 "});
    text.resize(kUnits);
    return text;
}

const std::u16string& EnglishText() {
    static const std::u16string text = MakeText(
        {u"the", u"cat", u"sat", u"on", u"mat", u"Concordance", u"keywords", u"corpus",
         u"linguistics", u"word", u"list", u"don't", u"co-operate", u"Whereas", u"frequency"},
        1);
    return text;
}

const std::u16string& MixedText() {
    static const std::u16string text =
        MakeText({u"\u0627\u0644\u0633\u0644\u0627\u0645", u"\u0639\u0644\u064a\u0643\u0645",
                  u"\u0643\u062a\u0627\u0628", u"\u0665\u0660", u"\u4e2d\u6587\u5b57",
                  u"\u8bed\u6599\u5e93", u"\u5173\u952e\u8bcd", u"\u6c49\u5b57"},
                 2);
    return text;
}

// Letters of the basic plane mixed with CJK Extension B, mathematical letters and emoji.
const std::u16string& SupplementaryText() {
    static const std::u16string text =
        MakeText({u"\U00020000\U00020001\u4e2d", u"\U0002A6D6\U00020B9F", u"\u6c49\u5b57",
                  u"\U0001D49C\U0001D4B7x", u"cats\U0001F600", u"\U0001F44D", u"word", u"list"},
                 3);
    return text;
}

// The baseline's mapping from the general category to kind-1 bits (a fair share of the work
// the tables do at build time).
std::array<uint16_t, U_CHAR_CATEGORY_COUNT> CategoryBits() {
    std::array<uint16_t, U_CHAR_CATEGORY_COUNT> bits{};
    for (int gc = 1; gc < U_CHAR_CATEGORY_COUNT; ++gc)
        bits[gc] = intl::C1_DEFINED;
    bits[U_UPPERCASE_LETTER] |= intl::C1_UPPER | intl::C1_ALPHA;
    bits[U_LOWERCASE_LETTER] |= intl::C1_LOWER | intl::C1_ALPHA;
    bits[U_OTHER_LETTER] |= intl::C1_ALPHA;
    bits[U_DECIMAL_DIGIT_NUMBER] |= intl::C1_DIGIT;
    bits[U_SPACE_SEPARATOR] |= intl::C1_SPACE | intl::C1_BLANK;
    bits[U_CONTROL_CHAR] |= intl::C1_CNTRL;
    bits[U_OTHER_PUNCTUATION] |= intl::C1_PUNCT;
    return bits;
}

void Classify(benchmark::State& state, const std::u16string& text) {
    intl::InitCharTypes();
    std::vector<uint16_t> types(text.size());
    for (auto _ : state) {
        intl::ClassifyW(0x0409, intl::CT_CTYPE1, text.data(), text.size(), types.data());
        benchmark::DoNotOptimize(types.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}

void Baseline(benchmark::State& state, const std::u16string& text) {
    static const auto bits = CategoryBits();
    std::vector<uint16_t> types(text.size());
    for (auto _ : state) {
        for (size_t i = 0; i < text.size(); ++i)
            types[i] = bits[u_charType(text[i])];
        benchmark::DoNotOptimize(types.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}

// The same per code point: both units of a pair get the category of the pair's code point.
void BaselineByCodePoint(benchmark::State& state, const std::u16string& text) {
    static const auto bits = CategoryBits();
    std::vector<uint16_t> types(text.size());
    const int32_t n = static_cast<int32_t>(text.size());
    for (auto _ : state) {
        for (int32_t i = 0; i < n;) {
            const int32_t start = i;
            UChar32 c;
            U16_NEXT(text.data(), i, n, c);
            const uint16_t b = bits[u_charType(c)];
            for (int32_t j = start; j < i; ++j)
                types[j] = b;
        }
        benchmark::DoNotOptimize(types.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}

void BM_ClassifyTable_English(benchmark::State& s) {
    Classify(s, EnglishText());
}
void BM_ClassifyTable_Mixed(benchmark::State& s) {
    Classify(s, MixedText());
}
void BM_Baseline_u_charType_English(benchmark::State& s) {
    Baseline(s, EnglishText());
}
void BM_Baseline_u_charType_Mixed(benchmark::State& s) {
    Baseline(s, MixedText());
}
void BM_ClassifyTable_Supplementary(benchmark::State& s) {
    Classify(s, SupplementaryText());
}
void BM_Baseline_CodePoints_Supplementary(benchmark::State& s) {
    BaselineByCodePoint(s, SupplementaryText());
}

BENCHMARK(BM_ClassifyTable_English)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_u_charType_English)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyTable_Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_u_charType_Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyTable_Supplementary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_CodePoints_Supplementary)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithSummedRatios(
        argc, argv,
        {{"classify",
          {"BM_ClassifyTable_English", "BM_ClassifyTable_Mixed"},
          {"BM_Baseline_u_charType_English", "BM_Baseline_u_charType_Mixed"}},
         {"classify_supplementary",
          {"BM_ClassifyTable_Supplementary"},
          {"BM_Baseline_CodePoints_Supplementary"}}});
}

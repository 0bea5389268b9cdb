// UTF-8 to UTF-16 of 64 MB of text: ConvertedStringToUnicode (mark detection, strict
// decoding, the result as a string) against ICU's u_strFromUTF8 into a string of the same
// worst-case size, on English and on mixed Arabic, Chinese and accented text: one ratio over
// both texts, and one for each.
#include "foundation/Unicode_string_conversion.h"

#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "seeded_words.h"

namespace {

// 64 MiB, that is, 67,108,864 bytes of UTF-8 input per text.
constexpr size_t kBytes = 64u * 1024 * 1024;

// Seeded UTF-8 text of words separated by spaces and punctuation, cut at a character boundary.
std::string MakeText(const std::vector<std::string>& words, uint32_t seed) {
    // Draw 0 adds ", ", draw 1 adds ".\r\n", and the other 14 of 16 draws add a space; the result
    // can overrun kBytes by up to one word and its separator.
    std::string text = qx_bench::SeededWordText<std::string>(words, seed, kBytes, {", ", ".\r\n"});
    // The text is trimmed to exactly kBytes first, and then backed up to a character boundary.
    while (text.size() > kBytes) {
        text.pop_back();
    }
    // Trailing continuation bytes (10xxxxxx) are dropped, and then any lead byte left at the end;
    // for example, a text ending in E4 B8 loses both bytes. A complete final character such as C3
    // A9 is dropped too, which still leaves whole characters.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
        text.pop_back();
    }
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) {
        text.pop_back();
    }
    return text;
}

// Built on first use, which happens before the benchmark loop starts, so generation is never
// timed.
const std::string& EnglishText() {
    static const std::string text =
        MakeText({"the", "cat", "sat", "on", "mat", "Concordance", "keywords", "corpus",
                  "linguistics", "word", "list", "don't", "co-operate", "Whereas", "frequency"},
                 1);
    return text;
}

const std::string& MixedText() {
    static const std::string text = MakeText(
        {"\u0627\u0644\u0633\u0644\u0627\u0645", "\u0643\u062a\u0627\u0628", "\u4e2d\u6587\u5b57",
         "\u8bed\u6599\u5e93", "caf\u00e9", "na\u00efve", "\u00fcber", "word"},
        2);
    return text;
}

void Ours(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // The output string is created in every iteration, so both sides pay for their own
        // allocation.
        std::u16string out;
        Unicode_string_conversion::ConvertedStringToUnicode(text, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Throughput counts UTF-8 input bytes, which are the same for both sides.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Baseline(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // One UTF-16 unit per input byte is the worst case, because no UTF-8 sequence yields more
        // units than it has bytes; for example, a 3-byte Chinese character yields 1 unit.
        std::u16string out(text.size(), u'\0');
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                      &length, text.data(), static_cast<int32_t>(text.size()), &status);
        // On failure the result is emptied instead of keeping the zero-filled buffer.
        out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ConvertedStringToUnicode_English(benchmark::State& s) {
    Ours(s, EnglishText());
}
void BM_ConvertedStringToUnicode_Mixed(benchmark::State& s) {
    Ours(s, MixedText());
}
void BM_Baseline_u_strFromUTF8_English(benchmark::State& s) {
    Baseline(s, EnglishText());
}
void BM_Baseline_u_strFromUTF8_Mixed(benchmark::State& s) {
    Baseline(s, MixedText());
}

BENCHMARK(BM_ConvertedStringToUnicode_English)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_u_strFromUTF8_English)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertedStringToUnicode_Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_u_strFromUTF8_Mixed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The first entry puts both texts on each side; the other two give one text each.
    return qx_bench::RunWithSummedRatios(
        argc, argv,
        {{"utf8_to_utf16",
          {"BM_ConvertedStringToUnicode_English", "BM_ConvertedStringToUnicode_Mixed"},
          {"BM_Baseline_u_strFromUTF8_English", "BM_Baseline_u_strFromUTF8_Mixed"}},
         {"utf8_to_utf16_english",
          {"BM_ConvertedStringToUnicode_English"},
          {"BM_Baseline_u_strFromUTF8_English"}},
         {"utf8_to_utf16_mixed",
          {"BM_ConvertedStringToUnicode_Mixed"},
          {"BM_Baseline_u_strFromUTF8_Mixed"}}});
}

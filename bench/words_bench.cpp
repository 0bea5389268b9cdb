// Word and n-gram frequency lists over 10 MB of generated text (10 Mi UTF-16 units of words
// drawn from a Zipf-distributed vocabulary, with commas, full stops and line breaks), in tokens
// per second, against a baseline that splits the same text into the same tokens and counts them
// in a std::unordered_map.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rtl/stringlist.h"
#include "textproc/my_string_functions.h"

namespace {

namespace msf = my_string_functions;
using rtl::String;

// 10 << 20 is 10,485,760 UTF-16 units. The loop at 441 stops once the text has reached this size,
// so it can run past it by at most one 9-letter word and a 2-unit mark; the reserve of 16 extra
// units covers that.
constexpr size_t kTextUnits = size_t{10} << 20;
constexpr int32_t kVocabulary = 3000;
// Grams are pairs of consecutive words.
constexpr int32_t kGram = 2;

// Lower-case words only, so that the case-free list and the baseline count the same entries.
const String& Text() {
    // Built once, on the first call, from a fixed seed. Every benchmark and the check in
    // SameCounts therefore see the same text.
    static const String text = [] {
        std::mt19937 rng(20261215);
        std::vector<String> words;
        std::uniform_int_distribution<int> length(2, 9);
        std::uniform_int_distribution<int> letter(0, 25);
        for (int32_t i = 0; i < kVocabulary; ++i) {
            String w;
            // Letters are random, so two vocabulary entries can be the same word. Both sides then
            // count them as one entry, so the comparison still holds.
            for (int n = length(rng); n > 0; --n) {
                w.push_back(static_cast<char16_t>(u'a' + letter(rng)));
            }
            words.push_back(w);
        }
        std::vector<double> weights;
        for (int32_t i = 1; i <= kVocabulary; ++i) {
            // Zipf weight 1/i^1.1. Rank 1 weighs 1, rank 2 about 0.467, rank 10 about 0.079, so a
            // few words make up most tokens.
            weights.push_back(1.0 / std::pow(i, 1.1));
        }
        std::discrete_distribution<int32_t> pick(weights.begin(), weights.end());
        std::uniform_int_distribution<int> mark(0, 99);
        String t;
        t.reserve(kTextUnits + 16);
        while (t.size() < kTextUnits) {
            t += words[static_cast<size_t>(pick(rng))];
            const int m = mark(rng);
            // m runs from 0 to 99: 0–4 gives ", " (5%), 5–11 ". " (7%), 12–19 "\r\n" (8%), and the
            // rest " ". Every word is followed by at least one non-letter, so no two words run
            // together.
            t += m < 5 ? u", " : m < 12 ? u". " : m < 20 ? u"\r\n" : u" ";
        }
        return t;
    }();
    return text;
}

// Only a to z count as word characters. Any other unit, including '\r' and '\n', ends a word.
bool IsWordChar(char16_t c) {
    return c >= u'a' && c <= u'z';
}

// The baseline's words: runs of letters (the generated text has no other word characters).
std::unordered_map<String, int32_t> BaselineWords(const String& text, int64_t& tokens) {
    std::unordered_map<String, int32_t> counts;
    String word;
    for (const char16_t c : text) {
        if (IsWordChar(c)) {
            word.push_back(c);
        } else if (!word.empty()) {
            ++counts[word];
            ++tokens;
            word.clear();
        }
    }
    // Counts a word that runs up to the end of the text, with nothing after it to close it.
    if (!word.empty()) {
        ++counts[word];
        ++tokens;
    }
    return counts;
}

// The baseline's grams: kGram words in a row, a full stop starting anew.
std::unordered_map<String, int32_t> BaselineGrams(const String& text, int64_t& tokens) {
    std::unordered_map<String, int32_t> counts;
    std::vector<String> window;
    String word;
    String gram;
    // Pushes the finished word into a window of the last kGram words. Once the window is full, it
    // joins them with single spaces and counts the gram. For "ab cd. ef gh" this gives "ab cd" and
    // "ef gh", but never "cd ef".
    const auto endWord = [&] {
        if (word.empty()) {
            return;
        }
        window.push_back(word);
        word.clear();
        // Dropping the oldest word keeps the window at kGram words, so grams overlap. "a b c"
        // gives "a b" and "b c".
        if (window.size() > static_cast<size_t>(kGram)) {
            window.erase(window.begin());
        }
        if (window.size() == static_cast<size_t>(kGram)) {
            gram.clear();
            for (size_t i = 0; i < window.size(); ++i) {
                if (i > 0) {
                    gram.push_back(u' ');
                }
                gram += window[i];
            }
            ++counts[gram];
            ++tokens;
        }
    };
    for (const char16_t c : text) {
        if (IsWordChar(c)) {
            word.push_back(c);
            continue;
        }
        endWord();
        // The window is cleared after endWord, so the word just before the full stop still
        // completes its gram. Commas and line breaks do not reset the window.
        if (c == u'.') {
            window.clear();
        }
    }
    endWord();
    return counts;
}

// Sums each entry's object as an integer. SameCounts requires this sum to equal the baseline's
// gram total.
int64_t Tokens(const rtl::TStringList& list) {
    int64_t n = 0;
    for (int32_t i = 0; i < list.Count(); ++i) {
        n += list.GetObject(i).AsInt();
    }
    return n;
}

void BM_SimpleWordListOfTxt(benchmark::State& state) {
    const String& text = Text();
    int64_t tokens = 0;
    for (auto _ : state) {
        const auto r = msf::SimpleWordListOfTxt(text, 1, false);
        // The returned list is owned here, so it is freed on every iteration. r.n is the token
        // count that gets compared with the baseline.
        const std::unique_ptr<rtl::TStringList> list(r.SLIst);
        tokens = r.n;
        benchmark::DoNotOptimize(list->Count());
    }
    // Items are tokens, so items_per_second reads as tokens per second. The count comes from the
    // last iteration; the text is fixed, so every iteration gives the same number.
    state.SetItemsProcessed(state.iterations() * tokens);
}

void BM_unordered_map_words(benchmark::State& state) {
    const String& text = Text();
    int64_t tokens = 0;
    for (auto _ : state) {
        tokens = 0;
        const auto counts = BaselineWords(text, tokens);
        benchmark::DoNotOptimize(counts.size());
    }
    state.SetItemsProcessed(state.iterations() * tokens);
}

void BM_SimpleNGramListOfTxt(benchmark::State& state) {
    const String& text = Text();
    int64_t tokens = 0;
    for (auto _ : state) {
        const auto list = msf::SimpleNGramListOfTxt(text, kGram, 100, false, nullptr);
        tokens = Tokens(*list);
        benchmark::DoNotOptimize(list->Count());
    }
    state.SetItemsProcessed(state.iterations() * tokens);
}

void BM_unordered_map_ngrams(benchmark::State& state) {
    const String& text = Text();
    int64_t tokens = 0;
    for (auto _ : state) {
        tokens = 0;
        const auto counts = BaselineGrams(text, tokens);
        benchmark::DoNotOptimize(counts.size());
    }
    state.SetItemsProcessed(state.iterations() * tokens);
}

BENCHMARK(BM_SimpleWordListOfTxt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_unordered_map_words)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimpleNGramListOfTxt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_unordered_map_ngrams)->Unit(benchmark::kMillisecond);

// Both sides must count the same tokens and the same distinct entries, or the comparison
// means nothing.
bool SameCounts() {
    const String& text = Text();
    int64_t wordTokens = 0, gramTokens = 0;
    const auto words = BaselineWords(text, wordTokens);
    const auto grams = BaselineGrams(text, gramTokens);
    const auto r = msf::SimpleWordListOfTxt(text, 1, false);
    const std::unique_ptr<rtl::TStringList> wordList(r.SLIst);
    const auto gramList = msf::SimpleNGramListOfTxt(text, kGram, 100, false, nullptr);
    const bool same =
        r.n == wordTokens && wordList->Count() == static_cast<int32_t>(words.size()) &&
        Tokens(*gramList) == gramTokens && gramList->Count() == static_cast<int32_t>(grams.size());
    // Prints the counts whether or not they agree, so a mismatch can be seen in the numbers.
    std::printf("text: %zu units; words: %lld tokens, %zu distinct; %d-grams: %lld tokens, %zu "
                "distinct\n",
                text.size(), static_cast<long long>(wordTokens), words.size(), kGram,
                static_cast<long long>(gramTokens), grams.size());
    return same;
}

} // namespace

int main(int argc, char** argv) {
    // Runs before any timing. On a mismatch the program exits with 1 and no benchmark runs.
    if (!SameCounts()) {
        std::printf("the lists and the baseline count different tokens\n");
        return 1;
    }
    // Each pair names a list benchmark and the baseline it is compared with.
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_SimpleWordListOfTxt", "BM_unordered_map_words"},
                                       {"BM_SimpleNGramListOfTxt", "BM_unordered_map_ngrams"},
                                   });
}

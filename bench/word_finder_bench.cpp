// The word finder on 50 MB of generated English-like text, as UTF-16 and as 8-bit, walked hit
// by hit as the search engines walk it, with sentence markers every ~20 words and the four
// section-end hooks installed. Baselines on the same text in the same run: ICU's word
// BreakIterator finding the same whole-word hits of "the" and of the rare word (each word it
// gives compared with the lower, upper and title forms, as the finder's), and a plain loop
// counting letter-or-digit runs of the character-type array.
#include <benchmark/benchmark.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bare_assemb3.h"
#include "intl/chartypes.h"
#include "zipf_text.h"

namespace {

constexpr size_t kChars = 50u * 1000 * 1000;

struct Corpus {
    std::u16string wide;
    std::string narrow;
    std::vector<uint16_t> types; // kChars entries, then two zero entries
};

// Seeded English-like text: Zipf-distributed words, commas, numbers, a full stop every ~20
// words carrying a sentence-end marker, a paragraph end now and then.
const Corpus& Text() {
    static const Corpus corpus = [] {
        std::mt19937 rng(20261215);
        const std::vector<std::string> vocabulary = qx_bench::EnglishLikeVocabulary(rng);
        std::discrete_distribution<size_t> pick = qx_bench::ZipfRanks(vocabulary.size());
        std::uniform_int_distribution<int> roll(0, 999);
        Corpus c;
        c.narrow.reserve(kChars + 64);
        std::vector<size_t> sentenceEnds, paragraphEnds;
        int inSentence = 0;
        while (c.narrow.size() < kChars) {
            const int r = roll(rng);
            if (r == 0 && c.narrow.size() % 7 == 0) {
                c.narrow += "zygomatic"; // the rare word
            } else if (r < 15) {
                c.narrow += std::to_string(r * 137 + 19);
            } else {
                c.narrow += vocabulary[pick(rng)];
            }
            if (++inSentence >= 15 + roll(rng) % 11) {
                inSentence = 0;
                sentenceEnds.push_back(c.narrow.size());
                c.narrow += ".";
                if (roll(rng) < 150) {
                    paragraphEnds.push_back(c.narrow.size());
                    c.narrow += "\n";
                } else {
                    c.narrow += " ";
                }
            } else {
                c.narrow += roll(rng) < 60 ? ", " : " ";
            }
        }
        c.narrow.resize(kChars);
        c.wide.assign(c.narrow.begin(), c.narrow.end());
        c.types.assign(kChars + 2, 0);
        intl::ClassifyW(0x0409, intl::CT_CTYPE1, c.wide.data(), kChars, c.types.data());
        for (size_t i : sentenceEnds) {
            if (i < kChars) {
                c.types[i] = 0x880F; // marker, step-over, code 15
            }
        }
        for (size_t i : paragraphEnds) {
            if (i < kChars) {
                c.types[i] = 0x8000 | 17;
            }
        }
        return c;
    }();
    return corpus;
}

int64_t g_hookCalls = 0;
void CountHook(int32_t, int32_t) {
    ++g_hookCalls;
}

struct Word {
    const char* name;
    std::u16string lower;
    bool bounded_left;
    bool bounded_right;
};

std::u16string Upper(std::u16string s) {
    for (auto& c : s) {
        if (c >= u'a' && c <= u'z') {
            c = char16_t(c - 32);
        }
    }
    return s;
}

std::u16string Title(std::u16string s) {
    if (!s.empty() && s[0] >= u'a' && s[0] <= u'z') {
        s[0] = char16_t(s[0] - 32);
    }
    return s;
}

const std::vector<Word>& Words() {
    static const std::vector<Word> words = {
        {"the", u"the", true, true},
        {"rare", u"zygomatic", true, true},
        {"*ing", u"ing", false, true},
        {"walk*", u"walk", true, false},
        {"te*t", std::u16string(u"te") + char16_t(29) + u"t", true, true},
        {"the_*_of", std::u16string(u"the ") + char16_t(26) + u" of", true, true},
        {"#", std::u16string(1, char16_t(27)), true, true},
    };
    return words;
}

// Walks the whole text from hit to hit, as an engine does.
int64_t SearchAll(const Word& w, bool wide) {
    const Corpus& c = Text();
    const std::u16string up = Upper(w.lower), ti = Title(w.lower);
    const size_t n = kChars;
    const size_t width = wide ? 2 : 1;
    const char* base = wide ? reinterpret_cast<const char*>(c.wide.data()) : c.narrow.data();
    Wdef::TSearchStatsRec stats{};
    bool inHeading = false;
    int64_t hits = 0;
    size_t pos = 0;
    for (;;) {
        const int64_t count = static_cast<int64_t>(n) - static_cast<int64_t>(pos) - 1;
        if (count < 1) {
            break;
        }
        int32_t hitLength = 0, exactLength = 0;
        const void* r = bare_assemb3::NewFindWantedInBuffer(
            base + pos * width, static_cast<int32_t>(count), &c.types[pos], c.types.data(),
            &c.types[n + 1], up, w.lower, ti, static_cast<int32_t>(w.lower.size()), false,
            w.bounded_left, w.bounded_right, wide, true, false, hitLength, exactLength, stats,
            inHeading, true, true, false, false);
        if (!r) {
            break;
        }
        ++hits;
        pos = static_cast<size_t>(static_cast<const char*>(r) - base) / width + 1;
    }
    return hits;
}

void BM_Finder(benchmark::State& state, size_t wordIndex, bool wide) {
    Text();
    bare_assemb3::HandleSentenceEndProc = &CountHook;
    bare_assemb3::HandleParagraphEndProc = &CountHook;
    bare_assemb3::HandleHeadingEndProc = &CountHook;
    bare_assemb3::HandleSectionEndProc = &CountHook;
    int64_t hits = 0;
    for (auto _ : state) {
        hits = SearchAll(Words()[wordIndex], wide);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kChars));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kChars * (wide ? 2 : 1)));
}

// The whole-word hits of a word found with ICU's word segmentation: every word it gives is
// compared with the word's lower, upper and title forms.
void BM_BreakIterator(benchmark::State& state, size_t wordIndex) {
    const Corpus& c = Text();
    const Word& w = Words()[wordIndex];
    const std::u16string up = Upper(w.lower), ti = Title(w.lower);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createWordInstance(icu::Locale::getEnglish(), status));
    if (U_FAILURE(status)) {
        state.SkipWithError("no word break iterator");
        return;
    }
    const icu::UnicodeString text(false, c.wide.data(), static_cast<int32_t>(kChars));
    const size_t n = w.lower.size();
    int64_t hits = 0;
    for (auto _ : state) {
        it->setText(text);
        hits = 0;
        int32_t start = it->first();
        for (int32_t end = it->next(); end != icu::BreakIterator::DONE;
             start = end, end = it->next()) {
            if (static_cast<size_t>(end - start) != n) {
                continue;
            }
            const std::u16string_view word(c.wide.data() + start, n);
            if (word == w.lower || word == up || word == ti) {
                ++hits;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kChars));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kChars * 2));
}

void BM_PlainLoop(benchmark::State& state) {
    const Corpus& c = Text();
    int64_t runs = 0;
    for (auto _ : state) {
        runs = 0;
        uint32_t prev = 0;
        const uint16_t* t = c.types.data();
        for (size_t i = 0; i < kChars; ++i) {
            const uint32_t ld = (t[i] & 0x0104) != 0;
            runs += ld & (prev ^ 1);
            prev = ld;
        }
        benchmark::DoNotOptimize(runs);
    }
    state.counters["runs"] = static_cast<double>(runs);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kChars));
}

// Collects characters per second and hits by benchmark name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end() && !r.error_occurred) {
                speed[r.benchmark_name()] = it->second;
            }
            auto h = r.counters.find("hits");
            if (h != r.counters.end() && !r.error_occurred) {
                hits[r.benchmark_name()] = h->second;
            }
        }
    }
    std::map<std::string, double> speed;
    std::map<std::string, double> hits;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (size_t i = 0; i < Words().size(); ++i) {
        for (bool wide : {false, true}) {
            const std::string name =
                std::string("Finder/") + Words()[i].name + (wide ? "/utf16" : "/8bit");
            benchmark::RegisterBenchmark(name.c_str(), BM_Finder, i, wide)
                ->Unit(benchmark::kMillisecond);
        }
    }
    // The words the segmentation baseline can find: plain whole words.
    const std::vector<size_t> plainWords{0, 1};
    for (size_t i : plainWords) {
        const std::string name = std::string("Baseline/BreakIterator/") + Words()[i].name;
        benchmark::RegisterBenchmark(name.c_str(), BM_BreakIterator, i)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Baseline/PlainLoop", BM_PlainLoop)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Ours: the geometric mean speed of every search in both widths.
    double logSum = 0;
    int n = 0;
    for (const auto& [name, v] : reporter.speed) {
        if (name.rfind("Finder/", 0) == 0 && v > 0) {
            logSum += std::log(v);
            ++n;
        }
    }
    const double ours = n ? std::exp(logSum / n) : 0;
    const double plain = reporter.speed["Baseline/PlainLoop"];
    // The same word's search against the segmentation that finds the same hits.
    for (size_t i : plainWords) {
        const std::string finder = std::string("Finder/") + Words()[i].name + "/utf16";
        const std::string base = std::string("Baseline/BreakIterator/") + Words()[i].name;
        const double f = reporter.speed[finder], b = reporter.speed[base];
        if (f > 0 && b > 0) {
            if (reporter.hits[finder] != reporter.hits[base]) {
                std::printf("hits differ for %s: %.0f against %.0f\n", Words()[i].name,
                            reporter.hits[finder], reporter.hits[base]);
            }
            std::printf("ratio %s/breakiterator: %.2f\n", Words()[i].name, f / b);
        }
    }
    if (ours > 0 && plain > 0) {
        std::printf("ratio vs_plain_loop: %.2f\n", ours / plain);
    }
    benchmark::Shutdown();
    return 0;
}

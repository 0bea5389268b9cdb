// Colouring every hit of 1,000 search words in a rich edit holding a 5-million-character CR LF
// text, against a plain loop finding the same hits (std::u16string::find over the same
// lower-cased copy, the same boundary tests, a std::vector of records). The two hit lists are
// compared before timing.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"
#include "zipf_text.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "foundation/Useful_Classes.h"
#include "foundation/my_kpSmall.h"
#include "intl/casing.h"
#include "intl/chartypes.h"
#include "textproc/rtf_utils.h"

namespace {

using my_types::myLeftBounded;
using my_types::myRightBounded;
using my_types::TMySearchFlags;

constexpr size_t kChars = 5'000'000;
constexpr size_t kWords = 1000;

struct TInput {
    rtl::String text; // CR LF breaks
    std::unique_ptr<Useful_Classes::TSimpleSearchlist> list;
};

rtl::String Wide(const std::string& s) {
    return rtl::String(s.begin(), s.end());
}

const TInput& Input() {
    static const TInput input = [] {
        TInput in;
        std::mt19937 rng(20261215);
        const std::vector<std::string> vocabulary = qx_bench::EnglishLikeVocabulary(rng);
        auto ranks = qx_bench::ZipfRanks(vocabulary.size());
        std::string t;
        t.reserve(kChars + 64);
        int inLine = 0;
        bool sentenceStart = true;
        while (t.size() < kChars) {
            std::string w = vocabulary[ranks(rng)];
            if (sentenceStart)
                w[0] = static_cast<char>(w[0] - 'a' + 'A');
            t += w;
            sentenceStart = rng() % 12 == 0;
            t += sentenceStart ? ". " : (rng() % 9 == 0 ? ", " : " ");
            if (++inLine == 12) {
                t += "\r\n";
                inLine = 0;
            }
        }
        in.text = Wide(t);
        in.list = std::make_unique<Useful_Classes::TSimpleSearchlist>(
            Useful_Classes::DefaultSimpleSearchSettings());
        for (size_t i = 0; i < kWords; ++i) {
            Useful_Classes_base::TSearchContextRec r;
            r.mainwd.wd = Wide(vocabulary[40 + i * 5]);
            r.mainwd.flags = TMySearchFlags{myLeftBounded, myRightBounded};
            if (i % 5 == 1)
                r.mainwd.flags = TMySearchFlags{myRightBounded};
            else if (i % 5 == 3)
                r.mainwd.flags = TMySearchFlags{myLeftBounded};
            if (i % 7 == 2) {
                r.context_words[0].wd = Wide(vocabulary[i % 30]);
                r.context_words[0].flags = TMySearchFlags{myLeftBounded, myRightBounded};
                r.context_seek_span = 30;
            }
            in.list->AddOne(r);
        }
        return in;
    }();
    return input;
}

// The baseline's copy of the text: CRs removed and lower-cased, as the rich edit searches.
const std::u16string& LowerText() {
    static const std::u16string lower = [] {
        std::u16string t = Input().text;
        t.erase(std::remove(t.begin(), t.end(), u'\r'), t.end());
        return intl::PlainLowerCased(t);
    }();
    return lower;
}

bool IsLetter(char16_t c) {
    return (intl::CharTypes1(c) & intl::C1_ALPHA) != 0;
}
bool IsWordChar(char16_t c) {
    return (intl::CharTypes1(c) & (intl::C1_ALPHA | intl::C1_DIGIT)) != 0;
}

size_t Find(const std::u16string& hay, const std::u16string& w, size_t from, bool whole) {
    while (true) {
        size_t p = hay.find(w, from);
        if (p == std::u16string::npos || !whole)
            return p;
        if ((p == 0 || !IsWordChar(hay[p - 1])) &&
            (p + w.size() >= hay.size() || !IsWordChar(hay[p + w.size()])))
            return p;
        from = p + 1;
    }
}

bool Passes(const std::u16string& t, size_t x, size_t n, TMySearchFlags f) {
    if (f.Contains(myRightBounded) && x + n < t.size() && IsLetter(t[x + n]))
        return false;
    if (f.Contains(myLeftBounded) && x > 0 && IsLetter(t[x - 1]))
        return false;
    return true;
}

std::vector<rtf_utils::TRichEditPosition_rec> Baseline() {
    const std::u16string& t = LowerText();
    const Useful_Classes::TSimpleSearchlist& list = *Input().list;
    std::vector<rtf_utils::TRichEditPosition_rec> hits;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const Useful_Classes_base::TSearchContextRec r = list.GetASearchRec(i);
        const std::u16string w = intl::PlainLowerCased(r.mainwd.wd);
        const std::u16string w2 = intl::PlainLowerCased(r.context_words[0].wd);
        const TMySearchFlags f = r.mainwd.flags;
        const bool whole = f.Contains(myLeftBounded) && f.Contains(myRightBounded);
        const bool whole2 = r.context_words[0].flags.Contains(myLeftBounded) &&
                            r.context_words[0].flags.Contains(myRightBounded);
        size_t cursor = 0;
        while (cursor < t.size()) {
            const size_t p = Find(t, w, cursor, whole);
            if (p == std::u16string::npos)
                break;
            if (!whole && !Passes(t, p, w.size(), f)) {
                cursor = p + 1;
                continue;
            }
            int32_t q = -1;
            if (!w2.empty()) {
                const size_t from = p > static_cast<size_t>(r.context_seek_span)
                                        ? p - static_cast<size_t>(r.context_seek_span)
                                        : 0;
                const size_t found = Find(t, w2, from, whole2);
                if (found == std::u16string::npos || found > p) {
                    cursor = p + 1;
                    continue;
                }
                q = static_cast<int32_t>(found);
            }
            hits.push_back({static_cast<int32_t>(p), static_cast<int32_t>(w.size()), i, q,
                            static_cast<int32_t>(w2.size())});
            cursor = p + w.size();
        }
    }
    return hits;
}

std::vector<rtf_utils::TRichEditPosition_rec> Ours(ui::TRichEdit& re,
                                                   rtf_utils::TRicheditPositions& positions) {
    bool running = false;
    rtf_utils::RichEdit_ColourAllTheseWordsFirstHitPos(re, u"", 0x0000FF, 0x00FFFF, 0x808080, 0,
                                                       {gfx::fsBold}, {}, Input().list.get(),
                                                       &positions, nullptr, running);
    std::vector<rtf_utils::TRichEditPosition_rec> hits;
    for (int32_t i = 0; i < positions.Count(); ++i)
        hits.push_back(positions.GetAPositionRec(i));
    return hits;
}

bool SameHits(const std::vector<rtf_utils::TRichEditPosition_rec>& a,
              const std::vector<rtf_utils::TRichEditPosition_rec>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].char_pos != b[i].char_pos || a[i].word1_len != b[i].word1_len ||
            a[i].KW_word_number != b[i].KW_word_number || a[i].word2_where != b[i].word2_where ||
            a[i].word2_len != b[i].word2_len)
            return false;
    return true;
}

void BM_ColourAllTheseWords(benchmark::State& state) {
    my_kpSmall::Global_YieldProcessProc = [] {};
    ui::TRichEdit re(nullptr);
    rtf_utils::TRicheditPositions positions;
    size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        re.SetText(Input().text);
        state.ResumeTiming();
        hits = Ours(re, positions).size();
    }
    state.counters["hits"] = static_cast<double>(hits);
    my_kpSmall::Global_YieldProcessProc = nullptr;
}

void BM_PlainFindLoop(benchmark::State& state) {
    LowerText();
    size_t hits = 0;
    for (auto _ : state) {
        std::vector<rtf_utils::TRichEditPosition_rec> v = Baseline();
        hits = v.size();
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}

BENCHMARK(BM_ColourAllTheseWords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainFindLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        ui::TRichEdit re(nullptr);
        re.SetText(Input().text);
        rtf_utils::TRicheditPositions positions;
        const auto ours = Ours(re, positions);
        const auto base = Baseline();
        if (!SameHits(ours, base)) {
            std::fprintf(stderr, "hit lists differ: %zu against %zu\n", ours.size(), base.size());
            return 1;
        }
        std::printf("hit lists agree: %zu hits\n", ours.size());
    }
    qx_bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& times = reporter.Times();
    const auto o = times.find("BM_ColourAllTheseWords/iterations:3");
    const auto b = times.find("BM_PlainFindLoop/iterations:3");
    if (o != times.end() && b != times.end() && o->second > 0)
        std::printf("ratio richedit_colour_all: %.2f\n", b->second / o->second);
    return 0;
}

// Colouring every hit of 1,000 search words in a rich edit holding a 5-million-character CR LF
// text, against a plain loop finding the same hits (std::u16string::find over the same
// lower-cased copy, the same boundary tests, a std::vector of records). The two hit lists are
// compared before timing.
//
// Loading the rich text of 10,000 and 40,000 one-word lines, each in a colour other than the
// line before's, against a one-pass reader here that turns the same bytes into the same text
// and colour runs; the texts and runs are compared before timing. rtf_load_scaling is the
// time per line at 10,000 lines over the time per line at 40,000 (1 for a linear load).
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"
#include "zipf_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Useful_Classes.h"
#include "foundation/my_kpSmall.h"
#include "intl/casing.h"
#include "intl/chartypes.h"
#include "rtl/streams.h"
#include "textproc/rtf_utils.h"

namespace {

using my_types::myLeftBounded;
using my_types::myRightBounded;
using my_types::TMySearchFlags;

// The loop in Input stops only once the text has reached this length, so the text can run past it
// by one word, its separator and a CR LF; the reserve of 64 extra bytes leaves room for that.
constexpr size_t kChars = 5'000'000;
// Record i takes vocabulary[40 + i * 5] as its main word, so the last record reads index 40 + 999
// * 5 = 5035, and the vocabulary must hold at least 5036 words.
constexpr size_t kWords = 1000;

// Built once by Input and shared by the timed colouring, the plain loop and the agreement check in
// main, so all three search the same text with the same list.
struct TInput {
    rtl::String text; // CR LF breaks
    std::unique_ptr<Useful_Classes::TSimpleSearchlist> list;
};

// Each byte becomes one UTF-16 unit of the same value, so only single-byte characters map one to
// one.
rtl::String Wide(const std::string& s) {
    return rtl::String(s.begin(), s.end());
}

const TInput& Input() {
    // The fixed seed gives the same text and search list on every run, so hit counts can be
    // compared between runs.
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
            // Shifts a lower-case ASCII first letter to upper case, e.g. "the" becomes "The"; both
            // searches compare lower-cased text, so this does not change which hits are found.
            if (sentenceStart)
                w[0] = static_cast<char>(w[0] - 'a' + 'A');
            t += w;
            // About one word in twelve ends a sentence with ". "; of the others, about one in nine
            // is followed by ", ".
            sentenceStart = rng() % 12 == 0;
            t += sentenceStart ? ". " : (rng() % 9 == 0 ? ", " : " ");
            // Every 12 words gets a CR LF break; LowerText drops the CRs, so the baseline's
            // positions count only the LF of each break.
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
            // The main words are taken five apart starting at rank 40: i = 0 gives index 40, i = 1
            // gives 45.
            r.mainwd.wd = Wide(vocabulary[40 + i * 5]);
            r.mainwd.flags = TMySearchFlags{myLeftBounded, myRightBounded};
            // By i % 5, three records in five (0, 2 and 4) are whole-word searches, one (1) is
            // bounded on the right only and one (3) on the left only.
            if (i % 5 == 1)
                r.mainwd.flags = TMySearchFlags{myRightBounded};
            else if (i % 5 == 3)
                r.mainwd.flags = TMySearchFlags{myLeftBounded};
            // 143 of the 1,000 records (i = 2, 9, …, 996) need a whole-word context word from
            // ranks 0 to 29, found at most 30 characters before the hit; those ranks lie below 40,
            // where the main words start.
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

// Alphabetic only, used by Passes; a digit beside a one-sided word does not block the hit, but it
// does block a whole-word hit in Find.
bool IsLetter(char16_t c) {
    return (intl::CharTypes1(c) & intl::C1_ALPHA) != 0;
}
bool IsWordChar(char16_t c) {
    return (intl::CharTypes1(c) & (intl::C1_ALPHA | intl::C1_DIGIT)) != 0;
}

// Returns the first start at or after `from`; with `whole` set, a candidate that touches a letter
// or digit on either side is skipped and the search resumes one place later, so overlapping
// candidates are still tried; npos when nothing qualifies.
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

// Applies only the bounds present in f. With {myRightBounded}, "cat" inside "cats" fails because
// 's' follows it, while the "cat" of "bobcat" passes.
bool Passes(const std::u16string& t, size_t x, size_t n, TMySearchFlags f) {
    if (f.Contains(myRightBounded) && x + n < t.size() && IsLetter(t[x + n]))
        return false;
    if (f.Contains(myLeftBounded) && x > 0 && IsLetter(t[x - 1]))
        return false;
    return true;
}

// Hits come out grouped by record index, then by position, not sorted by position; SameHits
// compares element by element, so the rich edit must list its positions in this same order for
// main's check to pass.
std::vector<rtf_utils::TRichEditPosition_rec> Baseline() {
    const std::u16string& t = LowerText();
    const Useful_Classes::TSimpleSearchlist& list = *Input().list;
    std::vector<rtf_utils::TRichEditPosition_rec> hits;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const Useful_Classes_base::TSearchContextRec r = list.GetASearchRec(i);
        // w2 is empty for a record with no context word, and then no context test is made.
        const std::u16string w = intl::PlainLowerCased(r.mainwd.wd);
        const std::u16string w2 = intl::PlainLowerCased(r.context_words[0].wd);
        const TMySearchFlags f = r.mainwd.flags;
        // When both bounds are set, Find tests whole words itself; otherwise Passes checks the
        // single bound after Find.
        const bool whole = f.Contains(myLeftBounded) && f.Contains(myRightBounded);
        const bool whole2 = r.context_words[0].flags.Contains(myLeftBounded) &&
                            r.context_words[0].flags.Contains(myRightBounded);
        size_t cursor = 0;
        while (cursor < t.size()) {
            const size_t p = Find(t, w, cursor, whole);
            if (p == std::u16string::npos)
                break;
            // A rejected candidate advances the cursor by one, so a later overlapping occurrence
            // can still match.
            if (!whole && !Passes(t, p, w.size(), f)) {
                cursor = p + 1;
                continue;
            }
            // Stays -1 in the hit when the record has no context word.
            int32_t q = -1;
            if (!w2.empty()) {
                // The window starts context_seek_span characters before the hit, clamped at 0: p =
                // 100 with span 30 gives 70, and p = 20 gives 0.
                const size_t from = p > static_cast<size_t>(r.context_seek_span)
                                        ? p - static_cast<size_t>(r.context_seek_span)
                                        : 0;
                const size_t found = Find(t, w2, from, whole2);
                // Only the first context occurrence at or after `from` is looked at; if it starts
                // beyond p, none starts in the window and the hit is dropped.
                if (found == std::u16string::npos || found > p) {
                    cursor = p + 1;
                    continue;
                }
                q = static_cast<int32_t>(found);
            }
            hits.push_back({static_cast<int32_t>(p), static_cast<int32_t>(w.size()), i, q,
                            static_cast<int32_t>(w2.size())});
            // After an accepted hit, the search resumes past the whole word, so the hits of one
            // record never overlap.
            cursor = p + w.size();
        }
    }
    return hits;
}

// re must already hold the text, as both callers ensure with SetText; the records are then copied
// out of positions in the order positions stores them.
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

// Only these five fields are compared, in list order.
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
    // A no-op procedure is installed for the timed run, so any yield made while colouring returns
    // at once; it is cleared at the end.
    my_kpSmall::Global_YieldProcessProc = [] {};
    ui::TRichEdit re(nullptr);
    rtf_utils::TRicheditPositions positions;
    size_t hits = 0;
    for (auto _ : state) {
        // The text is reset outside the timed part, so each iteration colours the same content and
        // only the colouring is measured.
        state.PauseTiming();
        re.SetText(Input().text);
        state.ResumeTiming();
        hits = Ours(re, positions).size();
    }
    state.counters["hits"] = static_cast<double>(hits);
    my_kpSmall::Global_YieldProcessProc = nullptr;
}

void BM_PlainFindLoop(benchmark::State& state) {
    // Builds the lower-cased copy before timing, so its one-time construction is not counted in
    // the first iteration.
    LowerText();
    size_t hits = 0;
    for (auto _ : state) {
        std::vector<rtf_utils::TRichEditPosition_rec> v = Baseline();
        hits = v.size();
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}

// Fixed iteration counts give these runs the "/iterations:3" names that main looks up.
BENCHMARK(BM_ColourAllTheseWords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainFindLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Loading rich text -----------------------------------------------------------------------

constexpr int kFewLines = 10'000;
// Four times kFewLines, so rtf_load_scaling compares time per line at two sizes.
constexpr int kManyLines = 40'000;

// The rich text of n one-word lines as the rich edit writes it, each line in the next colour
// of a small palette.
std::string RichTextOfLines(int n) {
    // Line i takes colour i % 6, so neighbouring words always differ; only the words are selected,
    // and each CR keeps whatever colour it has, which is why LoadsAgree asks for at least one run
    // per line rather than an exact count.
    static constexpr gfx::TColor kPalette[] = {0x0000FF, 0x008000, 0xFF0000,
                                               0x808000, 0x800080, 0x008080};
    // The seed depends on n, so the two texts differ.
    std::mt19937 rng(20261216 + n);
    std::u16string text;
    std::vector<std::pair<int32_t, int32_t>> words; // start and length in the control
    for (int i = 0; i < n; ++i) {
        const int32_t len = 3 + static_cast<int32_t>(rng() % 7);
        // Each line is a word plus one CR, so line i starts at the sum of the earlier lengths plus
        // i.
        words.emplace_back(static_cast<int32_t>(text.size()), len);
        for (int32_t k = 0; k < len; ++k)
            text.push_back(static_cast<char16_t>(u'a' + rng() % 26));
        text.push_back(u'\r');
    }
    ui::TRichEdit re(nullptr);
    re.SetText(text);
    for (int i = 0; i < n; ++i) {
        re.SetSelStart(words[static_cast<size_t>(i)].first);
        re.SetSelLength(words[static_cast<size_t>(i)].second);
        re.SelAttributes().SetColor(kPalette[i % 6]);
    }
    // Saving through Lines() yields the bytes exactly as the rich edit writes them, which both
    // readers then load.
    rtl::TBytesStream out;
    re.Lines().SaveToStream(out);
    const std::vector<uint8_t> b = out.Bytes();
    return std::string(b.begin(), b.end());
}

const std::string& RichText(int lines) {
    // Both texts are built on the first call; any argument other than kFewLines returns the larger
    // one.
    static const std::string few = RichTextOfLines(kFewLines);
    static const std::string many = RichTextOfLines(kManyLines);
    return lines == kFewLines ? few : many;
}

// A run lasts from `from` up to the next run's `from`; the defaulted == lets whole run vectors be
// compared.
struct TColourRun {
    int32_t from;
    gfx::TColor colour;
    friend bool operator==(const TColourRun&, const TColourRun&) = default;
};

struct TLoaded {
    std::u16string text; // u'\r' for a break
    std::vector<TColourRun> runs;
};

// The baseline: one pass over the bytes with a stack of (colour, in a table) per group,
// knowing the control words the writer uses.
TLoaded OnePassRead(const std::string& b) {
    TLoaded out;
    out.text.reserve(b.size());
    // Entries are added in the order their ';' arrives in the colour table; \cfN indexes them.
    std::vector<gfx::TColor> colours;
    // '{' pushes a copy of the enclosing state and '}' restores it, so settings in a group do not
    // leak out of it.
    struct TGroup {
        int32_t cf = 0;
        int table = 0; // 1 fonts, 2 colours
    };
    std::vector<TGroup> stack{TGroup{}};
    int32_t rgb[3] = {0, 0, 0};
    // Inside the colour table a ';' packs the pending components as red | green << 8 | blue << 16,
    // so \red255\green0\blue0; gives 0x0000FF; every other character inside a table is dropped.
    auto put = [&](char16_t c) {
        TGroup& g = stack.back();
        if (g.table == 2 && c == u';') {
            colours.push_back(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
            rgb[0] = rgb[1] = rgb[2] = 0;
        }
        if (g.table != 0)
            return;
        // \cf0, and any index outside the table, gives clWindowText.
        const gfx::TColor colour = g.cf > 0 && static_cast<size_t>(g.cf) < colours.size()
                                       ? colours[static_cast<size_t>(g.cf)]
                                       : gfx::clWindowText;
        if (out.runs.empty() || out.runs.back().colour != colour)
            out.runs.push_back({static_cast<int32_t>(out.text.size()), colour});
        out.text.push_back(c);
    };
    size_t i = 0;
    const size_t n = b.size();
    bool skipNext = false;
    while (i < n) {
        const char c = b[i];
        if (c == '{') {
            stack.push_back(stack.back());
            ++i;
        } else if (c == '}') {
            // The bottom group is never popped, so a stray '}' cannot empty the stack.
            if (stack.size() > 1)
                stack.pop_back();
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c == '\\' && i + 1 < n && std::isalpha(static_cast<unsigned char>(b[i + 1]))) {
            size_t j = i + 1;
            while (j < n && std::isalpha(static_cast<unsigned char>(b[j])))
                ++j;
            const std::string_view word(b.data() + i + 1, j - i - 1);
            int32_t param = 0;
            bool negative = false;
            if (j < n && b[j] == '-') {
                negative = true;
                ++j;
            }
            while (j < n && std::isdigit(static_cast<unsigned char>(b[j])))
                param = param * 10 + (b[j++] - '0');
            if (negative)
                param = -param;
            if (j < n && b[j] == ' ')
                ++j;
            i = j;
            TGroup& g = stack.back();
            // Unknown control words are ignored, but their parameter and delimiter have already
            // been consumed.
            if (word == "fonttbl")
                g.table = 1;
            else if (word == "colortbl")
                g.table = 2;
            else if (word == "red")
                rgb[0] = param & 0xFF;
            else if (word == "green")
                rgb[1] = param & 0xFF;
            else if (word == "blue")
                rgb[2] = param & 0xFF;
            else if (word == "plain")
                g.cf = 0;
            else if (word == "cf")
                g.cf = param;
            else if (word == "par")
                put(u'\r');
            else if (word == "tab")
                put(u'\t');
            else if (word == "u") {
                put(static_cast<char16_t>(static_cast<int16_t>(param)));
                skipNext = true;
            }
        } else if (c == '\\' && i + 1 < n) {
            // Any non-letter after a backslash, such as \{ or \\, is put as that character itself.
            put(static_cast<char16_t>(b[i + 1]));
            i += 2;
        } else {
            if (skipNext)
                skipNext = false;
            else
                put(static_cast<char16_t>(static_cast<unsigned char>(c)));
            ++i;
        }
    }
    return out;
}

rtl::TBytesStream StreamOf(const std::string& bytes) {
    return rtl::TBytesStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Rewinding first lets the same stream be loaded again on every iteration.
void LoadInto(ui::TRichEdit& re, rtl::TBytesStream& s) {
    s.SetPosition(0);
    re.Lines().LoadFromStream(s);
}

// LFs are dropped so the text can be compared with the baseline's CR-only breaks; run starts are
// read for each control position from 0 to TextLength() - 1, and LoadsAgree compares them with
// offsets into that text.
TLoaded Loaded(const ui::TRichEdit& re) {
    TLoaded out;
    for (const char16_t c : re.Text())
        if (c != u'\n')
            out.text.push_back(c);
    for (int32_t p = 0; p < re.TextLength(); ++p) {
        const gfx::TColor colour = re.AttributesAt(p).Color;
        if (out.runs.empty() || out.runs.back().colour != colour)
            out.runs.push_back({p, colour});
    }
    return out;
}

bool LoadsAgree(int lines) {
    ui::TRichEdit re(nullptr);
    rtl::TBytesStream s = StreamOf(RichText(lines));
    LoadInto(re, s);
    const TLoaded ours = Loaded(re);
    const TLoaded base = OnePassRead(RichText(lines));
    if (ours.text != base.text || ours.runs != base.runs) {
        std::fprintf(stderr,
                     "rich-text loads differ at %d lines: %zu/%zu characters, %zu/%zu runs\n",
                     lines, ours.text.size(), base.text.size(), ours.runs.size(), base.runs.size());
        return false;
    }
    // Proves the generated text really changes colour, so the load test exercises formatting and
    // not plain text alone.
    if (static_cast<int>(base.runs.size()) < lines) {
        std::fprintf(stderr, "the rich text of %d lines has only %zu colour runs\n", lines,
                     base.runs.size());
        return false;
    }
    std::printf("rich-text loads agree at %d lines: %zu colour runs\n", lines, base.runs.size());
    return true;
}

void BM_RtfLoad(benchmark::State& state) {
    // The bytes are in a stream before timing, as the baseline reads them in place.
    rtl::TBytesStream bytes = StreamOf(RichText(static_cast<int>(state.range(0))));
    ui::TRichEdit re(nullptr);
    for (auto _ : state) {
        LoadInto(re, bytes);
        benchmark::DoNotOptimize(re.TextLength());
    }
    // Taken from the control's state after the last load.
    state.counters["runs"] = re.RunCount();
}

void BM_OnePassRtfReader(benchmark::State& state) {
    const std::string& bytes = RichText(static_cast<int>(state.range(0)));
    size_t runs = 0;
    for (auto _ : state) {
        TLoaded l = OnePassRead(bytes);
        runs = l.runs.size();
        benchmark::DoNotOptimize(l.text.data());
    }
    state.counters["runs"] = static_cast<double>(runs);
}

BENCHMARK(BM_RtfLoad)->Arg(kFewLines)->Arg(kManyLines)->Unit(benchmark::kMillisecond);
// The reader runs only at 40,000 lines, the size the rtf_load ratio uses.
BENCHMARK(BM_OnePassRtfReader)->Arg(kManyLines)->Unit(benchmark::kMillisecond);

} // namespace

// A main of its own, because both agreement checks must pass before any timing and the ratio lines
// have names of their own.
int main(int argc, char** argv) {
    // Initialize comes first so that benchmark flags are removed from argv before the checks run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        // The control is scoped so that it is destroyed before the benchmarks run.
        ui::TRichEdit re(nullptr);
        re.SetText(Input().text);
        rtf_utils::TRicheditPositions positions;
        const auto ours = Ours(re, positions);
        const auto base = Baseline();
        if (!SameHits(ours, base)) {
            std::fprintf(stderr, "hit lists differ: %zu against %zu\n", ours.size(), base.size());
            // A mismatch ends the run before any benchmark is timed.
            return 1;
        }
        std::printf("hit lists agree: %zu hits\n", ours.size());
    }
    if (!LoadsAgree(kFewLines) || !LoadsAgree(kManyLines))
        return 1;
    qx_bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& times = reporter.Times();
    // These names carry the "/iterations:3" suffix that Iterations(3) adds.
    const auto o = times.find("BM_ColourAllTheseWords/iterations:3");
    const auto b = times.find("BM_PlainFindLoop/iterations:3");
    if (o != times.end() && b != times.end() && o->second > 0)
        std::printf("ratio richedit_colour_all: %.2f\n", b->second / o->second);
    const auto few = times.find("BM_RtfLoad/10000");
    const auto many = times.find("BM_RtfLoad/40000");
    const auto onePass = times.find("BM_OnePassRtfReader/40000");
    if (many != times.end() && onePass != times.end() && many->second > 0)
        std::printf("ratio rtf_load: %.2f\n", onePass->second / many->second);
    // E.g. 100 ms at 10,000 lines and 400 ms at 40,000 give (100 / 10000) / (400 / 40000) = 1.0;
    // 800 ms at 40,000 gives 0.5, meaning each line cost twice as much in the larger text.
    if (few != times.end() && many != times.end() && many->second > 0)
        std::printf("ratio rtf_load_scaling: %.2f\n",
                    (few->second / kFewLines) / (many->second / kManyLines));
    return 0;
}

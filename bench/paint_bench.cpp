// Cell and concordance-line painting on the recording canvas: the text drawer (chunks measured
// once, hit colouring, fitting, reordering) and the concordance painter, left to right and right
// to left, against one TextOut of the same text per cell. Each of ours also reports how many
// extent queries it makes per cell.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "gfx/metafile.h"
#include "textproc/RTL_and_LTR_Painting.h"

namespace {

constexpr int kCells = 5000;
constexpr int kLines = 1000;
constexpr int kLineWords = 24; // the hit is word kLineWords / 2
constexpr uint32_t kHebrew = 0x040D;
const gfx::TRect kCell{0, 0, 120, 18};
const gfx::TRect kConcCell{0, 0, 400, 18};

struct TextSet {
    std::vector<rtl::String> cells;
    std::vector<rtl::String> lines;
    std::vector<int32_t> midpoints; // 1-based start of each line's hit
    std::vector<int32_t> hit_lengths;
};

rtl::String RandomWord(std::mt19937& rng, bool hebrew) {
    std::uniform_int_distribution<int> len(2, 9), letter(0, 21);
    rtl::String w;
    const int n = len(rng);
    for (int k = 0; k < n; ++k)
        w.push_back(static_cast<char16_t>((hebrew ? u'\u05D0' : u'a') + letter(rng)));
    return w;
}

// Cells of one to four words; concordance lines of kLineWords words. The right-to-left set
// has an English word in every fifth place, so reordering and odd directions are exercised.
TextSet MakeTexts(bool rtl) {
    std::mt19937 rng(rtl ? 20261216 : 20261215);
    std::uniform_int_distribution<int> words(1, 4);
    TextSet t;
    for (int i = 0; i < kCells; ++i) {
        rtl::String s;
        const int n = words(rng);
        for (int k = 0; k < n; ++k) {
            if (k)
                s += u' ';
            s += RandomWord(rng, rtl && (i + k) % 5 != 0);
        }
        t.cells.push_back(std::move(s));
    }
    for (int i = 0; i < kLines; ++i) {
        rtl::String s;
        int32_t mid = 0, hit = 0;
        for (int k = 0; k < kLineWords; ++k) {
            if (k)
                s += u' ';
            const rtl::String w = RandomWord(rng, rtl && (i + k) % 5 != 0);
            if (k == kLineWords / 2) {
                mid = static_cast<int32_t>(s.size()) + 1;
                hit = static_cast<int32_t>(w.size());
            }
            s += w;
        }
        t.lines.push_back(std::move(s));
        t.midpoints.push_back(mid);
        t.hit_lengths.push_back(hit);
    }
    return t;
}

const TextSet& Texts(bool rtl) {
    static const TextSet ltr = MakeTexts(false);
    static const TextSet rtl_set = MakeTexts(true);
    return rtl ? rtl_set : ltr;
}

struct Surface {
    gfx::TMetafile mf;
    gfx::TRecordingCanvas canvas{mf, 0, 0};
    Surface() {
        canvas.Font.Name = u"Fixed Test";
        canvas.Font.SetHeight(-12);
    }
};

void ReportExtentCalls(benchmark::State& state, gfx::TCanvas& c, int per_iteration) {
    const double cells = static_cast<double>(state.iterations()) * per_iteration;
    state.counters["extents_per_cell"] = static_cast<double>(c.TextExtentCalls()) / cells;
    state.SetItemsProcessed(state.iterations() * per_iteration);
}

// arg 0: left to right, 1: right to left.
void BM_DrawAChunkofText(benchmark::State& state) {
    const bool rtl = state.range(0) != 0;
    const TextSet& t = Texts(rtl);
    Surface s;
    RTL_and_LTR_Painting::TMyTextDrawer d;
    // A word of the set, so that its hits get coloured spans.
    d.AddASearchRequest(t.cells[0].substr(0, t.cells[0].find(u' ')));
    const uint32_t lcid = rtl ? kHebrew : 0;
    s.canvas.ResetTextExtentCalls();
    for (auto _ : state) {
        s.mf.Clear();
        for (const rtl::String& cell : t.cells)
            benchmark::DoNotOptimize(d.DrawAChunkofText(cell, s.canvas, kCell, lcid));
    }
    ReportExtentCalls(state, s.canvas, kCells);
}

// The baseline: one TextOut of each text at the rectangle's corner.
void TextOutEach(benchmark::State& state, const std::vector<rtl::String>& texts,
                 const gfx::TRect& r, int per_iteration) {
    const bool rtl = state.range(0) != 0;
    Surface s;
    s.canvas.TextFlags = rtl ? gfx::ETO_RTLREADING : 0;
    s.canvas.ResetTextExtentCalls();
    for (auto _ : state) {
        s.mf.Clear();
        for (const rtl::String& text : texts)
            s.canvas.TextOut(r.Left, r.Top, text);
    }
    ReportExtentCalls(state, s.canvas, per_iteration);
}

void BM_TextOutPerCell(benchmark::State& state) {
    TextOutEach(state, Texts(state.range(0) != 0).cells, kCell, kCells);
}

void BM_DrawConcText(benchmark::State& state) {
    const bool rtl = state.range(0) != 0;
    const TextSet& t = Texts(rtl);
    Surface s;
    RTL_and_LTR_Painting::TMyTextDrawer d;
    const uint32_t lcid = rtl ? kHebrew : 0;
    s.canvas.ResetTextExtentCalls();
    for (auto _ : state) {
        s.mf.Clear();
        for (size_t i = 0; i < t.lines.size(); ++i)
            benchmark::DoNotOptimize(d.DrawConcText(t.lines[i], t.midpoints[i], t.hit_lengths[i],
                                                    s.canvas, lcid, nullptr, kConcCell, false,
                                                    false, Wdef::pra_screen));
    }
    ReportExtentCalls(state, s.canvas, kLines);
}

void BM_TextOutPerLine(benchmark::State& state) {
    TextOutEach(state, Texts(state.range(0) != 0).lines, kConcCell, kLines);
}

BENCHMARK(BM_DrawAChunkofText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextOutPerCell)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawConcText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextOutPerLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_DrawAChunkofText/0", "BM_TextOutPerCell/0"},
                                       {"BM_DrawAChunkofText/1", "BM_TextOutPerCell/1"},
                                       {"BM_DrawConcText/0", "BM_TextOutPerLine/0"},
                                       {"BM_DrawConcText/1", "BM_TextOutPerLine/1"},
                                   });
}

// The list grid repainting a window of 40 rows by 30 columns over a list of a million entries,
// through its cell handler (records fetched, formatted and painted cell by cell), on the
// recording and on the raster canvas, against a baseline that only fills each cell and writes
// the same text with FillRect and TextOut.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "gfx/metafile.h"
#include "gfx/raster.h"
#include "ratio_reporter.h"
#include "word_list_grid.h"

namespace {

constexpr int32_t kEntries = 1000000;
constexpr int32_t kCols = 30;
constexpr int32_t kRows = 40;
constexpr int32_t kColWidth = 60;
constexpr int32_t kRowHeight = 18;
// 30 columns of 60 + 1 pixels give a window 1830 wide; the same rule gives 40 × 19 = 760 high for
// kHeight.
constexpr int32_t kWidth = kCols * (kColWidth + 1);
constexpr int32_t kHeight = kRows * (kRowHeight + 1);
// Scrolls to entry 500000, the middle of the list, so the repaint fetches records from deep inside
// it rather than from its start.
constexpr int32_t kTopRow = kEntries / 2;

struct Setup : bench_grid::TWordListGrid {
    std::vector<std::pair<gfx::TRect, rtl::String>> cells; // what the window shows

    Setup() : TWordListGrid(kEntries, kCols, kColWidth, kRowHeight, u"Column", u"Column") {
        grid->SetBounds(0, 0, kWidth, kHeight);
        grid->SetTopRow(kTopRow);
        // Rows kTopRow through kTopRow + 38 and columns 1 through 29, each with its rectangle from
        // the grid and its text from the list at row r - 1, so the baseline draws 39 × 29 = 1131
        // cells.
        for (int32_t r = kTopRow; r < kTopRow + kRows - 1; ++r)
            for (int32_t c = 1; c < kCols; ++c)
                cells.emplace_back(grid->CellRect(c, r), list->CellText(c, r - 1));
    }
};

// Built on first call and then shared by all four benchmarks, so building the million-entry list
// and the cell table is never timed.
Setup& Shared() {
    static Setup s;
    return s;
}

// One repaint counts 40 × 30 = 1200 cells, and each benchmark reports its items by this same
// figure, so the rates can be compared.
int64_t CellsPainted() {
    return int64_t{kRows} * kCols;
}

void BM_GridRepaintRecording(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        // A fresh metafile each iteration keeps recorded operations from piling up across
        // iterations.
        gfx::TMetafile m;
        gfx::TRecordingCanvas cv(m, kWidth, kHeight);
        s.grid->PaintTo(cv);
        benchmark::DoNotOptimize(m.Ops().size());
    }
    state.SetItemsProcessed(state.iterations() * CellsPainted());
}

void BM_FillRectTextOutRecording(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        gfx::TMetafile m;
        gfx::TRecordingCanvas cv(m, kWidth, kHeight);
        // Because the canvas is new each iteration, the font has to be set inside the loop.
        cv.Font.Name = u"Arial";
        cv.Font.SetSize(9);
        for (const auto& [r, text] : s.cells) {
            cv.Brush.Color = gfx::clWhite;
            cv.FillRect(r);
            cv.TextOut(r.Left + 2, r.Top, text);
        }
        benchmark::DoNotOptimize(m.Ops().size());
    }
    state.SetItemsProcessed(state.iterations() * CellsPainted());
}

void BM_GridRepaintRaster(benchmark::State& state) {
    Setup& s = Shared();
    // The bitmap is made once, outside the timing, and every repaint overwrites the same pixels.
    gfx::TBitmap b(kWidth, kHeight);
    for (auto _ : state) {
        s.grid->PaintTo(b.Canvas());
        benchmark::DoNotOptimize(b.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * CellsPainted());
}

void BM_FillRectTextOutRaster(benchmark::State& state) {
    Setup& s = Shared();
    gfx::TBitmap b(kWidth, kHeight);
    gfx::TCanvas& cv = b.Canvas();
    // This canvas lives across iterations, so the font is set only once.
    cv.Font.Name = u"Arial";
    cv.Font.SetSize(9);
    for (auto _ : state) {
        for (const auto& [r, text] : s.cells) {
            cv.Brush.Color = gfx::clWhite;
            cv.FillRect(r);
            cv.TextOut(r.Left + 2, r.Top, text);
        }
        benchmark::DoNotOptimize(b.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * CellsPainted());
}

BENCHMARK(BM_GridRepaintRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRectTextOutRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRepaintRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRectTextOutRaster)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each pair matches a grid repaint with the baseline on the same kind of canvas.
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_GridRepaintRecording", "BM_FillRectTextOutRecording"},
                                       {"BM_GridRepaintRaster", "BM_FillRectTextOutRaster"},
                                   });
}

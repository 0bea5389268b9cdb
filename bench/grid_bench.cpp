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
#include "grids/CellHandlerU.h"
#include "grids/GridHandlerU.h"
#include "listdata/work_QX_base_testing.h"
#include "ratio_reporter.h"
#include "rtl/numbers.h"

namespace {

using work_QX_base_testing::TTestEntry;
using work_QX_base_testing::TTestList;

constexpr int32_t kEntries = 1000000;
constexpr int32_t kCols = 30;
constexpr int32_t kRows = 40;
constexpr int32_t kColWidth = 60;
constexpr int32_t kRowHeight = 18;
constexpr int32_t kWidth = kCols * (kColWidth + 1);
constexpr int32_t kHeight = kRows * (kRowHeight + 1);
constexpr int32_t kTopRow = kEntries / 2;

// Column 1 shows the entry's word; the other columns the entry's frequency as text.
class TBenchList : public TTestList {
public:
    explicit TBenchList(QXBaseHolderUnit::TQXBaseHolder* h) : TTestList(h) {}
    Wdef::TGrid_data_rec DrawgridDataRec(int32_t ACol, int32_t& aRow,
                                         Wdef::TGrid_alternatives kind) override {
        const int32_t dataRow = aRow;
        Wdef::TGrid_data_rec d = TTestList::DrawgridDataRec(ACol, aRow, kind);
        if (dataRow > 0 && aRow < Count() && ACol > 0)
            d.word_details[my_types::dgso_main] = CellText(ACol, aRow);
        return d;
    }
    rtl::String CellText(int32_t col, int32_t entry) const {
        return col == 1 ? Entry(entry)->word : rtl::IntToStr(Entry(entry)->freq + col);
    }
};

struct Setup {
    QXBaseHolderUnit::TQXBaseHolder holder;
    std::unique_ptr<TBenchList> list = TTestList::Create<TBenchList>(&holder);
    CellHandlerU::TQXGridCellHandler handler;
    std::unique_ptr<GridHandlerU::TQX_Grid> grid;
    std::vector<std::pair<gfx::TRect, rtl::String>> cells; // what the window shows

    Setup() {
        std::mt19937 rng(20261215);
        std::uniform_int_distribution<int> len(2, 9), letter(0, 25);
        list->SetCapacity(kEntries);
        for (int32_t i = 0; i < kEntries; ++i) {
            rtl::String w;
            const int n = len(rng);
            for (int k = 0; k < n; ++k)
                w.push_back(static_cast<char16_t>(u'a' + letter(rng)));
            list->AddEntry(std::make_unique<TTestEntry>(list.get(), &holder, std::move(w), i));
        }
        for (int16_t c = 0; c < kCols; ++c) {
            Wdef::TGrid_head32 h;
            h.original_column = c;
            h.heading = c == 0 ? u"N" : u"Column";
            h.alignment = c == 1 ? Wdef::default_aligned : Wdef::right_aligned;
            h.heading_visible = true;
            h.pixel_width96 = kColWidth;
            list->GridHeadings()->AddOne(h);
        }
        Wdef::Tfixed_lang_details32 lang;
        Wdef::SetARecFontname(lang.new_win_font, u"Arial");
        lang.new_win_font.fontsize = 9;
        Wdef::TWordHandling4ColourRecsArray sets{};
        for (auto& s : sets)
            s.colourset = my_types_mini::BogStandardColours();
        handler.InitialSetup(lang, {}, {}, sets, nullptr, false);
        grid = std::make_unique<GridHandlerU::TQX_Grid>(nullptr);
        grid->SetCellManager(&handler);
        grid->MatchGridToListType(Wdef::lt_word_list, Wdef::grid_alph_order, list.get());
        grid->SetColCount(kCols);
        grid->SetDefaultColWidth(kColWidth);
        grid->SetDefaultRowHeight(kRowHeight);
        grid->SetBounds(0, 0, kWidth, kHeight);
        grid->SetTopRow(kTopRow);
        for (int32_t r = kTopRow; r < kTopRow + kRows - 1; ++r)
            for (int32_t c = 1; c < kCols; ++c)
                cells.emplace_back(grid->CellRect(c, r), list->CellText(c, r - 1));
    }
};

Setup& Shared() {
    static Setup s;
    return s;
}

int64_t CellsPainted() {
    return int64_t{kRows} * kCols;
}

void BM_GridRepaintRecording(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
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
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_GridRepaintRecording", "BM_FillRectTextOutRecording"},
                                       {"BM_GridRepaintRaster", "BM_FillRectTextOutRaster"},
                                   });
}

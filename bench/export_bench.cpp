// The list grid's exports: the clipboard copy (text only, the cells still drawn into the
// metafile) of a 100k-row by 4-column selection against one fwrite of the same text; the copy's
// speed per row at 100k rows against 10k rows; and the export picture of 2,000 rows saved as
// PNG against libpng's simplified writer given the same pixels.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/word_list_grid.h"
#include "ui/clipboard.h"

namespace {

constexpr int32_t kDataCols = 4; // columns 1 to 4; column 0 is the number column
constexpr int32_t kColWidth = 64;
constexpr int32_t kRowHeight = 18;
constexpr int32_t kImageRows = 2000;

// A grid joined to its cell handler over a list of `entries` random words.
struct Setup : bench_grid::TWordListGrid {
    explicit Setup(int32_t entries)
        : TWordListGrid(entries, kDataCols + 1, kColWidth, kRowHeight, u"Word", u"Value") {
        grid->SetGridLineWidth(1);
        grid->SetBounds(0, 0, (kDataCols + 1) * (kColWidth + 1), 40 * (kRowHeight + 1));
        // Every entry's row, the four data columns, with the heading row; text only.
        grid->SetSelection({1, 1, kDataCols, entries});
        grid->On_SaveToClipboard = [](CellHandlerU::TQX_Base_Grid*,
                                      Wdef::TQXClipboardSettings& cs) {
            cs = {true, false, true, false};
        };
    }
};

Setup& Shared(int32_t entries) {
    static std::map<int32_t, std::unique_ptr<Setup>> setups;
    auto& s = setups[entries];
    if (!s)
        s = std::make_unique<Setup>(entries);
    return *s;
}

// arg: the entries copied.
void BM_SaveToClipboard(benchmark::State& state) {
    const int32_t entries = static_cast<int32_t>(state.range(0));
    Setup& s = Shared(entries);
    // Two untimed copies first, so both sizes are measured in their steady state: the grid's
    // clipboard picture reuses the storage of the recording it replaces from the third copy on.
    for (int warm = 0; warm < 2; ++warm)
        s.grid->SaveToClipboard();
    for (auto _ : state) {
        s.grid->SaveToClipboard();
        benchmark::DoNotOptimize(ui::Clipboard().HasFormat(ui::CF_UNICODETEXT));
    }
    state.SetItemsProcessed(state.iterations() * entries);
    state.counters["ops_per_row"] =
        static_cast<double>(s.grid->WMetafile->Ops().size()) / static_cast<double>(entries);
}

// The baseline: the text the copy puts on the clipboard, written with one fwrite.
void BM_FwriteClipboardText(benchmark::State& state) {
    Setup& s = Shared(static_cast<int32_t>(state.range(0)));
    s.grid->SaveToClipboard();
    const rtl::String text = ui::Clipboard().AsText();
    std::FILE* f = std::tmpfile();
    if (!f) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        std::rewind(f);
        benchmark::DoNotOptimize(std::fwrite(text.data(), sizeof(char16_t), text.size(), f));
        std::fflush(f);
    }
    std::fclose(f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * 2));
}

// The export picture of the first kImageRows rows (heading row included), painted once.
struct ExportPicture {
    ui::TGridRect rect;
    gfx::TRect pixelsRect;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels; // $00RRGGBB
    std::vector<uint8_t> rgb;     // the same pixels as red, green, blue bytes
    std::string path = (std::filesystem::temp_directory_path() / "qx_export_bench.png").string();

    ExportPicture() {
        Setup& s = Shared(kImageRows);
        GridHandlerU::TQX_Grid& g = *s.grid;
        rect = {0, 0, kDataCols, kImageRows};
        g.ExportRowsAndColsRect = rect;
        pixelsRect = g.GetExportPixelsRectForImage(rect);
        s.handler.SetupScreenImage(pixelsRect);
        g.SetOutputMode(Wdef::pra_image);
        g.OutputExportData(s.handler.ScreenImage->Canvas());
        g.SetOutputMode(Wdef::pra_screen);
        const gfx::TBitmap& b = s.handler.ScreenImage->Picture().Bitmap();
        width = b.Width();
        height = b.Height();
        pixels = b.Pixels();
        s.handler.ScreenImage.reset();
        rgb.reserve(pixels.size() * 3);
        for (uint32_t p : pixels) {
            rgb.push_back(static_cast<uint8_t>(p >> 16));
            rgb.push_back(static_cast<uint8_t>(p >> 8));
            rgb.push_back(static_cast<uint8_t>(p));
        }
    }
    ~ExportPicture() { std::filesystem::remove(path); }
};

ExportPicture& Picture() {
    static ExportPicture p;
    return p;
}

void BM_SavedScreenImagePng(benchmark::State& state) {
    ExportPicture& p = Picture();
    Setup& s = Shared(kImageRows);
    const rtl::String name = rtl::Utf8ToString(p.path);
    for (auto _ : state) {
        state.PauseTiming();
        s.handler.SetupScreenImage(p.pixelsRect);
        s.handler.ScreenImage->Picture().Bitmap().Pixels() = p.pixels;
        state.ResumeTiming();
        if (!s.handler.SavedScreenImage(name)) {
            state.SkipWithError("the image was not saved");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kImageRows);
}

// The baseline: libpng's simplified writer, handed the pixels already as RGB bytes.
void BM_PngImageWriteToFile(benchmark::State& state) {
    ExportPicture& p = Picture();
    for (auto _ : state) {
        png_image img{};
        img.version = PNG_IMAGE_VERSION;
        img.width = static_cast<png_uint_32>(p.width);
        img.height = static_cast<png_uint_32>(p.height);
        img.format = PNG_FORMAT_RGB;
        if (!png_image_write_to_file(&img, p.path.c_str(), 0, p.rgb.data(), 0, nullptr)) {
            state.SkipWithError(img.message);
            break;
        }
        png_image_free(&img);
    }
    state.SetItemsProcessed(state.iterations() * kImageRows);
}

// Two seconds at least each, so that the 10k copy runs several times.
BENCHMARK(BM_SaveToClipboard)->Arg(10000)->Arg(100000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteClipboardText)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavedScreenImagePng)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngImageWriteToFile)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qx_bench::RatioReporter reporter;
    if (!qx_bench::RunBenchmarks(argc, argv, reporter))
        return 1;
    const auto& t = reporter.Times();
    // Small ratios (the copy against one fwrite) get six decimals, the others two.
    auto ratio = [&](const char* name, const char* ours, const char* base, double per) {
        const auto o = t.find(ours), b = t.find(base);
        if (o == t.end() || b == t.end() || o->second <= 0)
            return;
        const double r = b->second / o->second * per;
        std::printf("ratio %s: %.*f\n", name, r < 0.01 ? 6 : 2, r);
    };
    ratio("SaveToClipboard_vs_fwrite", "BM_SaveToClipboard/100000/min_time:2.000",
          "BM_FwriteClipboardText/100000", 1.0);
    ratio("SavedScreenImage_png_vs_png_image_write_to_file",
          "BM_SavedScreenImagePng/min_time:2.000", "BM_PngImageWriteToFile/min_time:2.000", 1.0);
    // Time per row at 10k rows over time per row at 100k rows: 1 when the copy is linear.
    ratio("SaveToClipboard_per_row_100k_vs_10k", "BM_SaveToClipboard/100000/min_time:2.000",
          "BM_SaveToClipboard/10000/min_time:2.000", 10.0);
    std::fflush(stdout);
    return 0;
}

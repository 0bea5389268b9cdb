// Text measuring and cell painting: the canvas (cached advances, raster backend) against
// FreeType used directly on the same words.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <random>
#include <string>
#include <vector>

#include "gfx/fonts.h"
#include "gfx/raster.h"
#include "ratio_reporter.h"

namespace {

constexpr int kWords = 1000000;
constexpr int kCells = 10000;
constexpr int kEmPixels = 12; // 9 points at 96 dots per inch

const std::vector<rtl::String>& Words() {
    static const std::vector<rtl::String> words = [] {
        std::mt19937 rng(20261215);
        std::uniform_int_distribution<int> len(2, 9), letter(0, 25);
        std::vector<rtl::String> w;
        w.reserve(kWords);
        for (int i = 0; i < kWords; ++i) {
            rtl::String s;
            const int n = len(rng);
            for (int k = 0; k < n; ++k)
                s.push_back(
                    static_cast<char16_t>((k == 0 && i % 7 == 0 ? u'A' : u'a') + letter(rng)));
            w.push_back(std::move(s));
        }
        return w;
    }();
    return words;
}

struct DirectFace {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    DirectFace() {
        FT_Init_FreeType(&lib);
        FT_New_Face(lib, (gfx::FontFolder() + "/DejaVuSans.ttf").c_str(), 0, &face);
        FT_Set_Pixel_Sizes(face, 0, kEmPixels);
    }
    ~DirectFace() {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    int Width(const rtl::String& s) {
        int w = 0;
        for (char16_t c : s) {
            FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT);
            w += static_cast<int>((face->glyph->advance.x + 32) >> 6);
        }
        return w;
    }
};

void SetFont(gfx::TCanvas& c) {
    c.Font.Name = u"Arial";
    c.Font.SetHeight(-kEmPixels);
    c.Font.Color = gfx::clBlack;
}

void BM_TextExtentCanvas(benchmark::State& state) {
    const auto& words = Words();
    gfx::TBitmap b(1, 1);
    SetFont(b.Canvas());
    for (auto _ : state) {
        int64_t total = 0;
        for (const rtl::String& w : words)
            total += b.Canvas().TextExtent(w).cx;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}

void BM_TextExtentFreeType(benchmark::State& state) {
    const auto& words = Words();
    DirectFace face;
    for (auto _ : state) {
        int64_t total = 0;
        for (const rtl::String& w : words)
            total += face.Width(w);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}

void BM_PaintCellsCanvas(benchmark::State& state) {
    const auto& words = Words();
    gfx::TBitmap b(800, 600);
    gfx::TCanvas& c = b.Canvas();
    SetFont(c);
    for (auto _ : state) {
        for (int i = 0; i < kCells; ++i) {
            const gfx::TRect r = gfx::Bounds((i % 10) * 80, ((i / 10) % 30) * 20, 80, 20);
            c.Brush.Color = (i & 1) ? gfx::clWhite : gfx::clBtnFace;
            c.TextRect(r, r.Left + 2, r.Top + 2, words[static_cast<size_t>(i)]);
        }
        benchmark::DoNotOptimize(b.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

// The same cells with FreeType rendering every glyph straight into the pixels.
void BM_PaintCellsFreeType(benchmark::State& state) {
    const auto& words = Words();
    DirectFace face;
    std::vector<uint32_t> px(800 * 600, 0xFFFFFF);
    const int ascent = static_cast<int>((face.face->size->metrics.ascender + 63) >> 6);
    for (auto _ : state) {
        for (int i = 0; i < kCells; ++i) {
            const int left = (i % 10) * 80, top = ((i / 10) % 30) * 20;
            const uint32_t bg = (i & 1) ? 0xFFFFFF : 0xF0F0F0;
            for (int y = top; y < top + 20; ++y)
                for (int x = left; x < left + 80; ++x)
                    px[static_cast<size_t>(y) * 800 + x] = bg;
            int pen = left + 2;
            for (char16_t ch : words[static_cast<size_t>(i)]) {
                FT_Load_Glyph(face.face, FT_Get_Char_Index(face.face, ch), FT_LOAD_RENDER);
                const FT_GlyphSlot g = face.face->glyph;
                for (unsigned row = 0; row < g->bitmap.rows; ++row)
                    for (unsigned col = 0; col < g->bitmap.width; ++col) {
                        const int x = pen + g->bitmap_left + static_cast<int>(col);
                        const int y = top + 2 + ascent - g->bitmap_top + static_cast<int>(row);
                        if (x < left || x >= left + 80 || y < top || y >= top + 20)
                            continue;
                        const uint32_t a = g->bitmap.buffer[row * g->bitmap.pitch + col];
                        uint32_t& d = px[static_cast<size_t>(y) * 800 + x];
                        const uint32_t v = ((d & 0xFF) * (255 - a) + 127) / 255;
                        d = v | (v << 8) | (v << 16);
                    }
                pen += static_cast<int>((g->advance.x + 32) >> 6);
            }
        }
        benchmark::DoNotOptimize(px.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

BENCHMARK(BM_TextExtentCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextExtentFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCellsCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCellsFreeType)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_TextExtentCanvas", "BM_TextExtentFreeType"},
                                       {"BM_PaintCellsCanvas", "BM_PaintCellsFreeType"},
                                   });
}

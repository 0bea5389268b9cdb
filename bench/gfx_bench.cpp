// Text measuring and cell painting: the canvas (cached advances and glyphs, raster backend)
// against FreeType used directly on the same words with the same caching; and lines of
// Devanagari, shaped, against Latin lines of as many characters, drawn character by character.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gfx/fonts.h"
#include "gfx/raster.h"
#include "ratio_reporter.h"

namespace {

// One million words, built once and shared by both measuring benchmarks; the cell painters use
// only the first 10,000.
constexpr int kWords = 1000000;
constexpr int kCells = 10000;
constexpr int kEmPixels = 12; // 9 points at 96 dots per inch

const std::vector<rtl::String>& Words() {
    // The lambda runs once on first use; the fixed seed gives the same words every run, 2 to 9
    // lowercase letters each, with every seventh word (i % 7 == 0) starting with a capital.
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

// FreeType used directly, with the same caching the canvas has: each character's advance and
// rendered glyph are loaded once and kept.
struct DirectFace {
    // coverage holds rows times width bytes, row after row, with no padding between rows.
    struct Glyph {
        int left = 0, top = 0, width = 0, rows = 0, advance = 0;
        std::vector<uint8_t> coverage;
    };
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // Indexed by the UTF-16 unit, so every char16_t has a slot; -1 marks an advance not yet
    // loaded.
    std::vector<int16_t> advances = std::vector<int16_t>(0x10000, -1);
    // A null pointer marks a glyph not yet rendered.
    std::vector<std::unique_ptr<Glyph>> glyphs = std::vector<std::unique_ptr<Glyph>>(0x10000);
    DirectFace() {
        FT_Init_FreeType(&lib);
        FT_New_Face(lib, (gfx::FontFolder() + "/DejaVuSans.ttf").c_str(), 0, &face);
        // A width of 0 tells FreeType to take it equal to the height, so the em is 12 by 12
        // pixels.
        FT_Set_Pixel_Sizes(face, 0, kEmPixels);
    }
    ~DirectFace() {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    int Advance(char16_t c) {
        int16_t& a = advances[c];
        if (a < 0) {
            FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT);
            // advance.x is in 26.6 fixed point; adding 32 before shifting by 6 rounds to the
            // nearest pixel, so 480 (7.5 px) gives 8 and 470 (about 7.34 px) gives 7.
            a = static_cast<int16_t>((face->glyph->advance.x + 32) >> 6);
        }
        return a;
    }
    // The sum of the rounded advances, with no kerning between characters.
    int Width(const rtl::String& s) {
        int w = 0;
        for (char16_t c : s)
            w += Advance(c);
        return w;
    }
    const Glyph& Rendered(char16_t c) {
        std::unique_ptr<Glyph>& g = glyphs[c];
        if (!g) {
            // FT_LOAD_RENDER leaves an 8-bit coverage bitmap in the glyph slot, which the next
            // load replaces, so it is copied out at once.
            FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_RENDER);
            const FT_GlyphSlot slot = face->glyph;
            g = std::make_unique<Glyph>();
            g->left = slot->bitmap_left;
            g->top = slot->bitmap_top;
            g->width = static_cast<int>(slot->bitmap.width);
            g->rows = static_cast<int>(slot->bitmap.rows);
            g->advance = static_cast<int>((slot->advance.x + 32) >> 6);
            // pitch can be larger than width, so rows are copied one by one to drop the padding
            // and store them tightly.
            for (int row = 0; row < g->rows; ++row) {
                const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
                g->coverage.insert(g->coverage.end(), src, src + g->width);
            }
        }
        return *g;
    }
};

void SetFont(gfx::TCanvas& c) {
    c.Font.Name = u"Arial";
    c.Font.SetHeight(-kEmPixels);
    c.Font.Color = gfx::clBlack;
}

void BM_TextExtentCanvas(benchmark::State& state) {
    const auto& words = Words();
    // Measuring draws nothing, so a one-pixel bitmap is enough to get a canvas.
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
            // Ten 80-pixel columns by thirty 20-pixel rows fill the 800 by 600 bitmap with 300
            // cells, so the 10,000 cells paint it over and over; cell 345 goes to column 5, row 34
            // % 30 = 4, at (400, 80).
            const gfx::TRect r = gfx::Bounds((i % 10) * 80, ((i / 10) % 30) * 20, 80, 20);
            // Alternate cells get different backgrounds, which the FreeType version mirrors with
            // white and light grey.
            c.Brush.Color = (i & 1) ? gfx::clWhite : gfx::clBtnFace;
            c.TextRect(r, r.Left + 2, r.Top + 2, words[static_cast<size_t>(i)]);
        }
        benchmark::DoNotOptimize(b.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

// The same cells with FreeType's glyphs, each rendered once and kept, blended straight into
// the pixels.
void BM_PaintCellsFreeType(benchmark::State& state) {
    const auto& words = Words();
    DirectFace face;
    std::vector<uint32_t> px(800 * 600, 0xFFFFFF);
    // The face's ascender in 26.6 units, rounded up to whole pixels, puts the baseline this far
    // below the text's top.
    const int ascent = static_cast<int>((face.face->size->metrics.ascender + 63) >> 6);
    for (auto _ : state) {
        for (int i = 0; i < kCells; ++i) {
            const int left = (i % 10) * 80, top = ((i / 10) % 30) * 20;
            const uint32_t bg = (i & 1) ? 0xFFFFFF : 0xF0F0F0;
            // Each cell's background is filled first, so its text is blended over it and not over
            // earlier cells.
            for (int y = top; y < top + 20; ++y)
                for (int x = left; x < left + 80; ++x)
                    px[static_cast<size_t>(y) * 800 + x] = bg;
            int pen = left + 2;
            for (char16_t ch : words[static_cast<size_t>(i)]) {
                const DirectFace::Glyph& g = face.Rendered(ch);
                for (int row = 0; row < g.rows; ++row)
                    for (int col = 0; col < g.width; ++col) {
                        const int x = pen + g.left + col;
                        // bitmap_top is the height of the glyph's first row above the baseline, so
                        // subtracting it from the baseline at top + 2 + ascent gives that row's y.
                        const int y = top + 2 + ascent - g.top + row;
                        // Pixels outside the 80 by 20 cell are skipped, so a long word is clipped
                        // to its cell.
                        if (x < left || x >= left + 80 || y < top || y >= top + 20)
                            continue;
                        const uint32_t a = g.coverage[static_cast<size_t>(row) * g.width + col];
                        uint32_t& d = px[static_cast<size_t>(y) * 800 + x];
                        // Black text over grey: only the low byte is read, since every pixel here
                        // has three equal channels, and it is scaled by 255 - a with rounding; 240
                        // under a coverage of 128 gives (240 * 127 + 127) / 255 = 120, written
                        // back to all three channels.
                        const uint32_t v = ((d & 0xFF) * (255 - a) + 127) / 255;
                        d = v | (v << 8) | (v << 16);
                    }
                pen += g.advance;
            }
        }
        benchmark::DoNotOptimize(px.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

constexpr int kLines = 2000;
// 80 UTF-16 units a line before the trailing trim; lines are drawn into 30 rows of 20 pixels.
constexpr int kLineUnits = 80;

// Lines of seeded words, kLineUnits units each, spaces at the same places in both scripts: the
// Devanagari words of consonants with vowel signs and conjuncts (consonant, virama, consonant),
// the Latin ones of lowercase letters.
struct ScriptLines {
    std::vector<rtl::String> devanagari, latin;
};

const ScriptLines& Lines() {
    static const ScriptLines lines = [] {
        std::mt19937 rng(20261217);
        // kind 0 and 3 both give a bare consonant, so about half the clusters are bare, a quarter
        // take a vowel sign and a quarter are conjuncts.
        std::uniform_int_distribution<int> consonant(0x0915, 0x0939), sign(0x093E, 0x094C),
            kind(0, 3), wordLen(3, 8), letter(0, 25);
        ScriptLines l;
        for (int i = 0; i < kLines; ++i) {
            rtl::String d, a;
            // inWord counts units, not clusters, so a word of len 3 to 8 may run up to two units
            // over before its space.
            int inWord = 0, len = wordLen(rng);
            while (static_cast<int>(d.size()) < kLineUnits) {
                if (inWord >= len) {
                    d.push_back(u' ');
                    inWord = 0;
                    len = wordLen(rng);
                    continue;
                }
                d.push_back(static_cast<char16_t>(consonant(rng)));
                const int k = kind(rng);
                if (k == 1)
                    d.push_back(static_cast<char16_t>(sign(rng)));
                else if (k == 2) {
                    d.push_back(u'\u094D');
                    d.push_back(static_cast<char16_t>(consonant(rng)));
                }
                // A bare consonant adds one unit, one with a sign two, a conjunct three.
                inWord += 1 + (k == 1 ? 1 : k == 2 ? 2 : 0);
            }
            // The line is cut to exactly 80 units, which may split a conjunct right after its
            // virama.
            d.resize(kLineUnits);
            // A virama or sign cut at the end would leave the line's last cluster broken.
            while (!d.empty() && (d.back() == u'\u094D' || d.back() == u' '))
                d.pop_back();
            // The Latin line is built from the trimmed Devanagari one, so both have the same
            // length and spaces at the same indexes.
            for (char16_t u : d)
                a.push_back(u == u' ' ? u' ' : static_cast<char16_t>(u'a' + letter(rng)));
            l.devanagari.push_back(std::move(d));
            l.latin.push_back(std::move(a));
        }
        return l;
    }();
    return lines;
}

// Both scripts go through the same canvas, font and rows, so only the text differs.
void PaintLines(benchmark::State& state, const std::vector<rtl::String>& lines) {
    gfx::TBitmap b(1000, 600);
    gfx::TCanvas& c = b.Canvas();
    SetFont(c);
    c.Font.SetSize(10);
    c.Brush.Style = gfx::bsClear;
    // The test takes shaping to make this six-unit string, two consonant clusters the second of
    // them a conjunct, narrower than three times its first two units; when it is not, the
    // benchmark is skipped before any timing.
    if (c.TextWidth(u"\u0926\u093F\u0932\u094D\u0932\u0940") >= c.TextWidth(u"\u0926\u093F") * 3) {
        state.SkipWithError("no face shapes Devanagari (fonts-lohit-deva is not installed)");
        return;
    }
    // Painted once before the timing, so that the glyphs are rendered and cached.
    for (int i = 0; i < kLines; ++i)
        c.TextOut(2, (i % 30) * 20, lines[static_cast<size_t>(i)]);
    // Every iteration redraws all 2,000 lines into the same 30 rows, each line over those drawn
    // before it in its row.
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i)
            c.TextOut(2, (i % 30) * 20, lines[static_cast<size_t>(i)]);
        benchmark::DoNotOptimize(b.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_PaintLinesDevanagari(benchmark::State& state) {
    PaintLines(state, Lines().devanagari);
}

void BM_PaintLinesLatin(benchmark::State& state) {
    PaintLines(state, Lines().latin);
}

// No Iterations is set, so the library chooses the count and the names carry no suffix, which is
// how main names them.
BENCHMARK(BM_TextExtentCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextExtentFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCellsCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCellsFreeType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLinesDevanagari)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLinesLatin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Three pairs: each canvas run against its FreeType counterpart, and shaped Devanagari lines
    // against Latin lines of the same length.
    return qx_bench::RunWithRatios(argc, argv,
                                   {
                                       {"BM_TextExtentCanvas", "BM_TextExtentFreeType"},
                                       {"BM_PaintCellsCanvas", "BM_PaintCellsFreeType"},
                                       {"BM_PaintLinesDevanagari", "BM_PaintLinesLatin"},
                                   });
}

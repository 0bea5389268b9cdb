// The word chunks and line layout of a text or a concordance line over any UTF-16 text with
// any hit position, painted on the recording canvas. Layout of the input:
//   byte 0      bit 0 concordancing, bit 1 hit padding, bit 2 right-to-left base, bits 3-4
//               the locale (none, Hebrew, Arabic, English), bit 5 a proportional font,
//               bits 6-7 the alignment
//   bytes 1-2   the 1-based midpoint, signed little-endian
//   byte 3      the hit's length
//   bytes 4-5   the cell's width, signed little-endian
//   byte 6      the cell's height
//   the rest    the text, little-endian UTF-16
// The painters get the text's first 4096 units. Checked: the chunks without padding are the text
// from where the loading starts, each chunk is non-empty with a width not below 0, the hit's index
// is a chunk's or -1, and the chunks that fit a width are a run from the first one whose widths add
// up to at most that width.
#include <algorithm>

#include "fuzz/fuzz_target.h"
#include "gfx/metafile.h"
#include "rtl/bytes.h"
#include "textproc/RTL_and_LTR_Painting.h"
#include "textproc/my_string_functions.h"

namespace {

using namespace RTL_and_LTR_Painting;

constexpr size_t kHeader = 7;
constexpr size_t kPainted = 4096;
constexpr uint32_t kLocales[4] = {0, 0x040D, 0x0401, 0x0409};
constexpr Wdef::TQXAlignment kAlignments[4] = {Wdef::default_aligned, Wdef::centre_aligned,
                                               Wdef::right_aligned, Wdef::vestige_decimal_aligned};

void CheckChunks(const TWordChunkList& l, const rtl::String& text, int32_t midpoint, bool padded,
                 int32_t result) {
    if (result < -1 || result >= l.Count())
        fuzz::Fail("the hit's chunk is no chunk");
    rtl::String joined;
    for (int32_t i = 0; i < l.Count(); ++i) {
        const TWordChunk& c = l.Chunk(i);
        if (c.w.empty())
            fuzz::Fail("an empty chunk");
        if (c.pixel_width < 0)
            fuzz::Fail("a chunk of negative width");
        joined += c.w;
    }
    if (padded)
        return;
    const int32_t above = my_string_functions::FirstCharPosAboveSpace(text);
    const int32_t start = std::min(midpoint, above);
    const rtl::String expected =
        text.empty() || start <= 0 ? rtl::String() : text.substr(static_cast<size_t>(start - 1));
    if (joined != expected)
        fuzz::Fail("the chunks are not the text");
}

void CheckFit(const TWordChunkList& l, int32_t start, int32_t width, bool trim) {
    const TWordsWhichFit f = l.WhichWordsFit(start, width, trim);
    if (f.first_segment != start || f.last_segment < start - 1 || f.last_segment >= l.Count())
        fuzz::Fail("the chunks that fit are out of range");
    int32_t sum = 0;
    for (int32_t i = start; i <= f.last_segment; ++i)
        sum += l.Chunk(i).pixel_width;
    // With trim_end_spaces a leading and a trailing single space may be left out of the sum.
    if (f.pixels > sum || (!trim && f.pixels != sum))
        fuzz::Fail("the width of the chunks that fit is not their sum");
    // (A leading space passed over counts as fitting with no pixels, even in no room at all.)
    if (f.pixels > 0 && f.pixels > width)
        fuzz::Fail("the chunks that fit are wider than the width");
}

} // namespace

int FuzzChunkedText(const uint8_t* data, size_t size) {
    if (size < kHeader)
        return 0;
    const uint8_t flags = data[0];
    const bool concordancing = flags & 1;
    const bool pad = flags & 2;
    const gfx::TBiDiMode base = flags & 4 ? gfx::bdRightToLeft : gfx::bdLeftToRight;
    const uint32_t lcid = kLocales[(flags >> 3) & 3];
    const Wdef::TQXAlignment aligned = kAlignments[flags >> 6];
    const int32_t midpoint = rtl::GetInt16(data + 1);
    const int32_t hit = data[3];
    const int32_t width = rtl::GetInt16(data + 4);
    const int32_t height = data[6];
    const rtl::String text = fuzz::Utf16Of(data + kHeader, size - kHeader);

    gfx::TMetafile mf;
    gfx::TRecordingCanvas canvas(mf, 0, 0);
    canvas.Font.Name = flags & 32 ? u"DejaVu Sans" : u"Fixed Test";
    canvas.Font.SetHeight(-10);

    TWordChunkList l(my_types_mini::BogStandardColoursAndTypeface(), concordancing, u'_');
    const int32_t result = l.LoadFrom(text, midpoint, hit, nullptr, canvas, lcid, base, pad);
    CheckChunks(l, text, midpoint, pad && concordancing, result);
    for (int32_t start : {0, l.Count() / 2, l.Count() - 1}) {
        if (start < 0)
            continue;
        CheckFit(l, start, width, false);
        CheckFit(l, start, width, true);
    }
    const int32_t count = l.Count();
    ReorderAnyLTRSinRTLSequences(l, 0, count - 1);
    if (l.Count() != count)
        fuzz::Fail("reordering changed the number of chunks");

    // The painters see the first kPainted units: their work is linear in the text, and every
    // chunk they paint goes into the recording.
    const rtl::String painted = text.substr(0, kPainted);
    const gfx::TRect cell{0, 0, width, height};
    TMyTextDrawer d;
    d.DrawAChunkofText(painted, canvas, cell, lcid, aligned, (flags & 1) != 0, false,
                       (flags & 2) != 0, false);
    mf.Clear();
    d.searchword_padding_character = u'_';
    d.DrawConcText(painted, midpoint, hit, canvas, lcid, nullptr, cell, (flags & 4) != 0, pad,
                   Wdef::pra_screen);
    mf.Clear();
    d.fjust_measuring = true;
    d.DrawConcText(painted, midpoint, hit, canvas, lcid, nullptr, cell, false, pad,
                   Wdef::pra_screen);
    return 0;
}

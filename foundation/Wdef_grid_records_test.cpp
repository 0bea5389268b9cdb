/*
 * Checks the byte layouts of the grid heading, the column statistics and the timeline record. Each
 * record goes through Wdef::WriteRecord and ReadRecord on a memory stream and is compared with
 * hand-built little-endian blocks. The tests cover exact offsets, a round trip of every byte, the
 * neutral reading of out-of-range enumeration bytes, a short block, and the fact that the string
 * and vector members stay outside the blocks.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include <vector>

#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture builders: a zero block with little-endian values placed at their offsets.
void Put8(Bytes& b, size_t at, uint8_t v) {
    // at() throws on an offset past the block, so a misplaced fixture offset fails loudly instead
    // of writing out of bounds.
    b.at(at) = v;
}
void Put16(Bytes& b, size_t at, uint16_t v) {
    // The low byte goes first: Put16(b, 24, 0xFFFE) stores FE then FF, which reads back as the
    // int16 value -2.
    b.at(at) = v & 0xFF;
    b.at(at + 1) = v >> 8;
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.at(at + i) = (v >> (8 * i)) & 0xFF;
    }
}
// The low 32 bits are written first, so all eight bytes are little-endian, matching how the
// doubles are laid out.
void Put64(Bytes& b, size_t at, uint64_t v) {
    Put32(b, at, static_cast<uint32_t>(v));
    Put32(b, at + 4, static_cast<uint32_t>(v >> 32));
}

// All Size() bytes the stream received are copied, so any extra or missing byte makes an equality
// check fail.
template <class T> Bytes Stored(const T& r) {
    rtl::TMemoryStream m;
    Wdef::WriteRecord(m, r);
    const uint8_t* p = m.Memory();
    return Bytes(p, p + m.Size());
}

// After WriteBuffer the position is at the end of the stream; without the rewind, ReadRecord would
// find no bytes to read.
template <class T> void LoadInto(const Bytes& b, T& r) {
    rtl::TMemoryStream m;
    m.WriteBuffer(b.data(), static_cast<int32_t>(b.size()));
    m.SetPosition(0);
    Wdef::ReadRecord(m, r);
}

template <class T> T Loaded(const Bytes& b) {
    T r{};
    LoadInto(b, r);
    return r;
}

// Most fields get distinct non-zero values so that a field written at the wrong offset shows up.
// spare[51] marks the block's last byte, 195.
Wdef::TGrid_head32 SampleHeading() {
    Wdef::TGrid_head32 h;
    h.alignment = Wdef::conc_aligned;
    h.typefaces = {my_types_mini::tf_bold, my_types_mini::tf_underline};
    h.editable = Wdef::minusc;
    h.minimum = 1.5f;
    h.decimals = 3;
    h.vestigial_TextColour = 0x123456;
    h.user_specified_background = 0xFFEEDD;
    h.allow_case_change = true;
    h.numerical = true;
    h.heading_visible = true;
    h.original_column = -2;
    h.pixel_width96 = 120;
    h.output_case = Wdef::title_case_output;
    h.ShowAsApproximate = true;
    h.previous_decimals = 2;
    h.wordwrap = true;
    h.has_custom_heading = true;
    h.version = 5;
    h.HelpContext = 1234;
    h.localization_number = 40;
    h.column_data.descriptives[Wdef::gc_total] = 100.0f;
    h.column_data.descriptives[Wdef::gc_12] = -0.25f;
    h.spare_timeline_basis = basic_types::tlpb_weeks;
    h.timelinerounded = true;
    h.SortStateAscending = Wdef::verdadeiro;
    h.has_custom_colours = true;
    h.span = basic_types::span_R03;
    h.extra_column_type = Wdef::tnc_relative_entropy;
    h.has_layout_changed_foreground = true;
    h.user_has_sorted_this_run = true;
    h.show_as_percent_colour = 0x0000FF;
    h.special_text_colour = 0x800000;
    h.SpareB4 = true;
    h.spare[51] = 0xAB;
    h.hint = u"tip";
    h.heading = u"Freq.";
    return h;
}

// The expected block for SampleHeading. 0x3FC00000 is the IEEE single for 1.5f, and 0xFFFE is -2.
// At 44, 0x42C80000 is 100.0f (gc_total); 108, which is 44 + 4 × 16, holds gc_12 as 0xBE800000,
// that is -0.25f.
Bytes SampleHeadingBytes() {
    Bytes b(196);
    Put8(b, 0, 6);
    Put8(b, 1, 0x05);
    Put8(b, 2, 2);
    Put32(b, 4, 0x3FC00000);
    Put8(b, 8, 3);
    Put32(b, 12, 0x123456);
    Put32(b, 16, 0xFFEEDD);
    Put8(b, 20, 1);
    Put8(b, 22, 1);
    Put8(b, 23, 1);
    Put16(b, 24, 0xFFFE);
    Put16(b, 26, 120);
    Put8(b, 28, 1);
    Put8(b, 29, 1);
    Put8(b, 31, 2);
    Put8(b, 32, 1);
    Put8(b, 33, 1);
    Put8(b, 35, 5);
    Put32(b, 36, 1234);
    Put32(b, 40, 40);
    Put32(b, 44, 0x42C80000);
    Put32(b, 108, 0xBE800000);
    Put8(b, 112, 6);
    Put8(b, 113, 1);
    Put8(b, 114, 2);
    Put8(b, 115, 1);
    Put8(b, 116, 53);
    Put8(b, 120, 2);
    Put8(b, 125, 1);
    Put8(b, 127, 1);
    Put32(b, 132, 0x0000FF);
    Put32(b, 136, 0x800000);
    Put8(b, 143, 1);
    Put8(b, 195, 0xAB);
    return b;
}

// The block is stored, loaded into a heading whose hint is preset, and stored again. This shows
// the strings lie outside the block and that the load loses no field.
TEST(GridHeading, StoredFieldByFieldAtItsOffsets) {
    const Bytes want = SampleHeadingBytes();
    EXPECT_EQ(Stored(SampleHeading()), want);

    // The strings are not part of the block: loading leaves them as they were.
    Wdef::TGrid_head32 h;
    h.hint = u"kept";
    LoadInto(want, h);
    EXPECT_EQ(h.hint, u"kept");
    EXPECT_TRUE(h.heading.empty());
    EXPECT_EQ(h.original_column, -2);
    EXPECT_EQ(h.pixel_width96, 120);
    EXPECT_EQ(h.span, basic_types::span_R03);
    EXPECT_EQ(h.column_data.descriptives[Wdef::gc_12], -0.25f);
    EXPECT_TRUE(h.typefaces.Contains(my_types_mini::tf_underline));
    EXPECT_EQ(Stored(h), want);
}

// The fill i * 13 + 5 gives bytes that differ from their neighbours. Boolean and enumeration bytes
// are then set to valid values, because an out-of-range enumeration byte would read as its
// fallback and not survive the round trip.
TEST(GridHeading, EveryByteSurvivesARoundTrip) {
    // Spare bytes carry values; Booleans hold 0 or 1 and enumerations valid values.
    Bytes b(196);
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = static_cast<uint8_t>(i * 13 + 5);
    }
    const size_t bools[] = {20,  21,  22,  23,  29,  30,  32,  33,  34, 113,
                            115, 124, 125, 126, 127, 140, 141, 142, 143};
    for (size_t at : bools) {
        b[at] = at % 2;
    }
    b[0] = 7;     // spare2_aligned
    b[1] = 0xF;   // all four typefaces
    b[2] = 3;     // tanto_faz
    b[28] = 3;    // as_it_comes_output
    b[112] = 11;  // tlpb_spare
    b[114] = 1;   // falso
    b[116] = 101; // span_R51
    b[120] = 3;   // tnc_other
    EXPECT_EQ(Stored(Loaded<Wdef::TGrid_head32>(b)), b);
}

// 200 is past the last value of every one of the seven enumerations, so each field must read as
// the fallback listed in the header.
TEST(GridHeading, UnknownEnumerationBytesReadAsNeutralValues) {
    Bytes b(196, 0);
    for (size_t at : {0, 2, 28, 112, 114, 116, 120}) {
        b[at] = 200;
    }
    const auto h = Loaded<Wdef::TGrid_head32>(b);
    EXPECT_EQ(h.alignment, Wdef::default_aligned);
    EXPECT_EQ(h.editable, Wdef::nao_pode);
    EXPECT_EQ(h.output_case, Wdef::as_it_comes_output);
    EXPECT_EQ(h.spare_timeline_basis, basic_types::tlpb_unknown);
    EXPECT_EQ(h.SortStateAscending, Wdef::quem_sabe);
    EXPECT_EQ(h.span, basic_types::span_Centre);
    EXPECT_EQ(h.extra_column_type, Wdef::tnc_other);
}

// A block of 195 bytes must raise EReadError and leave decimals at 9, so a failed read changes
// nothing in the record.
TEST(GridHeading, ShortBlockRaisesAndLeavesTheRecord) {
    Bytes b = SampleHeadingBytes();
    b.pop_back();
    Wdef::TGrid_head32 h;
    h.decimals = 9;
    EXPECT_THROW(LoadInto(b, h), rtl::EReadError);
    EXPECT_EQ(h.decimals, 9);
}

// Value i goes at offset 4i; the bit patterns are the IEEE single encodings of 0.0 through 16.0.
TEST(GridColumnData, SeventeenSinglesInOrder) {
    Wdef::TGridColumnDataRec32 c;
    Bytes want(68);
    for (int i = 0; i < Wdef::kBaseDescriptivesCount; ++i) {
        c.descriptives[i] = static_cast<float>(i); // 0.0, 1.0, 2.0, ...
    }
    const uint32_t bits[] = {0x00000000, 0x3F800000, 0x40000000, 0x40400000, 0x40800000, 0x40A00000,
                             0x40C00000, 0x40E00000, 0x41000000, 0x41100000, 0x41200000, 0x41300000,
                             0x41400000, 0x41500000, 0x41600000, 0x41700000, 0x41800000};
    for (int i = 0; i < 17; ++i) {
        Put32(want, 4 * i, bits[i]);
    }
    EXPECT_EQ(Stored(c), want);
    EXPECT_EQ(Loaded<Wdef::TGridColumnDataRec32>(want).descriptives, c.descriptives);
}

// The vectors and searchword are filled so the test can show that storing ignores them and writes
// zero slots.
Wdef::TTimeLineDataRecApr2020 SampleTimeline() {
    Wdef::TTimeLineDataRecApr2020 t;
    t.timeline_basis = basic_types::tlpb_months;
    t.start_date_plus = 1.0;
    t.finish_date_Plus = 2.0;
    t.total_wordcount = 1000;
    t.total_hits = 7;
    t.periods = 3;
    t.max_hits = 4;
    t.highest_wordcount = 500;
    t.hitsper1000 = 7.0f;
    t.dispersion_value = 0.5f;
    t.IsOverallEntryRec = true;
    t.below_sort_threshold = 1;
    t.highest_1_peak = {2.0f, 4.0f};
    t.sort_peakrec = {{1.0f, 3.0f}, -1};
    t.valid_periods = 3;
    t.mean_periodscores = 0.25f;
    t.sd_periodscores = 1.0f;
    t.segment_hitsper1000 = 8.0f;
    t.spare[19] = 0x5A;
    t.periodHitWordCountScores = {1.0f, 2.0f};
    t.hitsandWCounts = {{1, 10}, {2, 20}};
    t.searchword = u"cat";
    return t;
}

// The doubles sit at 1 and 9 with no gap after the basis byte. A delicacy of -1 is stored as
// 0xFFFFFFFF, and 104, which is 85 + 19, is the last spare byte.
TEST(TimelineRecord, PackedWithoutGaps) {
    Bytes want(117);
    Put8(want, 0, 5);
    Put64(want, 1, 0x3FF0000000000000); // start_date_plus right after the basis
    Put64(want, 9, 0x4000000000000000);
    Put32(want, 17, 1000);
    Put32(want, 21, 7);
    Put32(want, 25, 3);
    Put32(want, 29, 4);
    Put32(want, 33, 500);
    Put32(want, 37, 0x40E00000);
    Put32(want, 41, 0x3F000000);
    Put8(want, 45, 1);
    Put8(want, 46, 1);
    Put32(want, 49, 0x40000000);
    Put32(want, 53, 0x40800000);
    Put32(want, 57, 0x3F800000);
    Put32(want, 61, 0x40400000);
    Put32(want, 65, 0xFFFFFFFF);
    Put32(want, 69, 3);
    Put32(want, 73, 0x3E800000);
    Put32(want, 77, 0x3F800000);
    Put32(want, 81, 0x41000000);
    Put8(want, 104, 0x5A);
    // 105 to 116: the reference slots, zero.
    EXPECT_EQ(Stored(SampleTimeline()), want);

    // Loading into a record whose searchword and vector are preset must keep them, since the
    // block's slots are never read.
    Wdef::TTimeLineDataRecApr2020 t;
    t.searchword = u"dog";
    t.periodHitWordCountScores = {9.0f};
    LoadInto(want, t);
    EXPECT_EQ(t.searchword, u"dog");
    EXPECT_EQ(t.periodHitWordCountScores.size(), 1u);
    EXPECT_EQ(t.sort_peakrec.delicacy, -1);
    EXPECT_EQ(t.start_date_plus, 1.0);
    EXPECT_EQ(Stored(t), want);

    // Byte 12 is one past tlpb_spare (11), so the basis reads as tlpb_unknown.
    want[0] = 12;
    EXPECT_EQ(Loaded<Wdef::TTimeLineDataRecApr2020>(want).timeline_basis,
              basic_types::tlpb_unknown);
}

} // namespace

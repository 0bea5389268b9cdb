/*
 * Tests the stored record layouts byte by byte. Each record is written through WriteRecord into a
 * memory stream, compared with a block built by hand, and read back through ReadRecord. The
 * helpers place little-endian values at fixed offsets in a zeroed block, so every byte left unset
 * must be stored as zero. Further tests cover the colour defaults and how per-text statistics add
 * up in shared globals.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture builders: a zero block with little-endian values placed at their offsets.
void Put8(Bytes& b, size_t at, uint8_t v) {
    // at() throws on an offset past the block, so a wrong record size shows up as an exception
    // instead of an overrun.
    b.at(at) = v;
}
void Put16(Bytes& b, size_t at, uint16_t v) {
    b.at(at) = v & 0xFF;
    b.at(at + 1) = v >> 8;
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.at(at + i) = (v >> (8 * i)) & 0xFF;
    }
}
// Each 8-bit character becomes one two-byte UTF-16 unit, and the bytes after the last one stay
// zero.
void PutText(Bytes& b, size_t at, const char* s) {
    for (size_t i = 0; s[i]; ++i) {
        Put16(b, at + 2 * i, static_cast<uint8_t>(s[i]));
    }
}

// The result is every byte WriteRecord produced, so each comparison checks the record size too.
template <class T> Bytes Stored(const T& r) {
    rtl::TMemoryStream m;
    Wdef::WriteRecord(m, r);
    const uint8_t* p = m.Memory();
    return Bytes(p, p + m.Size());
}

// The stream is rewound before reading because WriteBuffer leaves the position at the end.
template <class T> T Loaded(const Bytes& b) {
    rtl::TMemoryStream m;
    m.WriteBuffer(b.data(), static_cast<int32_t>(b.size()));
    m.SetPosition(0);
    T r{};
    Wdef::ReadRecord(m, r);
    return r;
}

// The last unit is never written, so a zeroed array keeps its terminating zero.
template <size_t N> void SetText(std::array<char16_t, N>& a, const char16_t* s) {
    for (size_t i = 0; s[i] && i + 1 < N; ++i) {
        a[i] = s[i];
    }
}

// Each tag side takes 12 bytes, so the off characters start at offset 12 and a blank record stores
// 24 zero bytes.
TEST(StoredRecords, IgnoreTag) {
    Wdef::TIgnore_tag t;
    t.chars[Wdef::tag_on][0] = u'<';
    t.chars[Wdef::tag_on][1] = u'[';
    t.chars[Wdef::tag_off][0] = u'>';
    t.chars[Wdef::tag_off][1] = u']';
    Bytes want(24);
    Put16(want, 0, '<');
    Put16(want, 2, '[');
    Put16(want, 12, '>');
    Put16(want, 14, ']');
    EXPECT_EQ(Stored(t), want);
    EXPECT_EQ(Loaded<Wdef::TIgnore_tag>(want).chars, t.chars);
    EXPECT_EQ(Stored(Wdef::Global_Blank_ignoreTags), Bytes(24));
}

// Colour 0 is zero, so the first four bytes stay zero and the other three colours follow in
// four-byte steps.
TEST(StoredRecords, CanvasColourRec) {
    Bytes want(16);
    Put32(want, 4, 0xFFFFFF);
    Put32(want, 8, 0xFFFFFF);
    Put32(want, 12, 0x660000);
    EXPECT_EQ(Stored(my_types_mini::BogStandardColours()), want);
    EXPECT_EQ(Loaded<my_types_mini::TMyCanvasColourRec>(want).colours,
              my_types_mini::BogStandardColours().colours);
}

Wdef::TExtraFontRec SampleFont() {
    Wdef::TExtraFontRec r;
    r.basics.switch_on_at_char = 5;
    r.basics.switch_off_at_char = 9;
    r.basics.colour_rec = my_types_mini::StyleSearchColours();
    r.basics.spare_typefaces = {my_types_mini::tf_bold, my_types_mini::tf_underline};
    r.default_colours = true;
    r.applies_to = Wdef::efc_sort2;
    r.default_typeface = {my_types_mini::tf_italics};
    r.highlight_typeface = {my_types_mini::tf_strikeout, my_types_mini::tf_bold};
    r.spare_determined = true;
    r.spareInts[8] = -2;
    return r;
}

// Bytes 0 to 27 are the basics part: two ints, four colours and a one-byte typeface set at 24. The
// extra fields start at 29, and spareInts[8] sits at 68, where -2 is stored as 0xFFFFFFFE.
Bytes SampleFontBytes() {
    Bytes b(72);
    Put32(b, 0, 5);
    Put32(b, 4, 9);
    Put32(b, 8, 0xFFFFFF);
    Put32(b, 12, 0x000080);
    Put32(b, 16, 0x000080);
    Put32(b, 20, 0xFFFFFF);
    Put8(b, 24, 0x05);
    Put8(b, 29, 1);
    Put8(b, 30, 5);
    Put8(b, 31, 0x02);
    Put8(b, 32, 0x09);
    Put8(b, 33, 1);
    Put32(b, 68, 0xFFFFFFFE);
    return b;
}

// The basics alone store the first 28 bytes, and loading the block and storing it again must give
// the same block.
TEST(StoredRecords, ExtraFontRecAndItsOlderPart) {
    const Bytes want = SampleFontBytes();
    EXPECT_EQ(Stored(SampleFont()), want);
    EXPECT_EQ(Stored(SampleFont().basics), Bytes(want.begin(), want.begin() + 28));
    const Wdef::TExtraFontRec r = Loaded<Wdef::TExtraFontRec>(want);
    EXPECT_EQ(Stored(r), want);
    EXPECT_EQ(r.applies_to, Wdef::efc_sort2);
    EXPECT_TRUE(r.highlight_typeface.Contains(my_types_mini::tf_strikeout));
    EXPECT_EQ(r.spareInts[8], -2);
}

// The 32-bit format is 204 bytes, with the UTF-16 name from offset 2. The old format puts a length
// byte at 2 and its 8-bit name after it, ending at byte 34.
TEST(StoredRecords, CharacterFormats) {
    Wdef::Tfixed_character_format_rec32 f;
    f.charset = 1;
    f.fontsize = 10;
    SetText(f.fontname, u"Tahoma");
    Bytes want(204);
    Put8(want, 0, 1);
    Put8(want, 1, 10);
    PutText(want, 2, "Tahoma");
    EXPECT_EQ(Stored(f), want);
    EXPECT_EQ(Loaded<Wdef::Tfixed_character_format_rec32>(want).fontname, f.fontname);

    Wdef::Told_fixed_character_format_rec o;
    o.charset_old = 2;
    o.fontsize_old = 12;
    o.fontname_old[0] = 5;
    o.fontname_old[32] = 'z';
    Bytes old(35);
    Put8(old, 0, 2);
    Put8(old, 1, 12);
    Put8(old, 2, 5);
    Put8(old, 34, 'z');
    EXPECT_EQ(Stored(o), old);
}

TEST(StoredRecords, LanguageDetails) {
    Wdef::Tfixed_lang_details32 l;
    l.allow_middles_at_left = true;
    l.is_32_version = true;
    l.lcid = 0x0809;
    l.old_win_font.fontsize_old = 9;
    l.preference = Wdef::lang_a_preferida;
    l.hyphen_breaks_word = true;
    l.win_codepage = 1252;
    l.dos_codepage = 850;
    SetText(l.allowable_middle_letters, u"'-");
    l.new_win_font.charset = 1;
    l.new_win_font.fontsize = 10;
    SetText(l.new_win_font.fontname, u"Tahoma");
    l.cores = my_types_mini::BogStandardColours();
    l.language_number = 7;
    SetText(l.nome, u"English");

    // In the 1040-byte layout, lcid is at 4, the old font size at 9, the codepages at 46 and 48,
    // the middle letters from 50, the new font from 330, the colours from 544, the language number
    // at 560 and the name from 936.
    Bytes want(1040);
    Put8(want, 1, 1);
    Put8(want, 2, 1);
    Put32(want, 4, 0x0809);
    Put8(want, 9, 9);
    Put8(want, 43, 3);
    Put8(want, 45, 1);
    Put16(want, 46, 1252);
    Put16(want, 48, 850);
    PutText(want, 50, "'-");
    Put8(want, 330, 1);
    Put8(want, 331, 10);
    PutText(want, 332, "Tahoma");
    Put32(want, 548, 0xFFFFFF);
    Put32(want, 552, 0xFFFFFF);
    Put32(want, 556, 0x660000);
    Put32(want, 560, 7);
    PutText(want, 936, "English");
    EXPECT_EQ(Stored(l), want);
}

TEST(StoredRecords, LanguageDetailsKeepEveryByte) {
    // Every spare byte carries a value; the Booleans hold 0 or 1.
    Bytes b(1040);
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    // The five Boolean offsets get 0 or 1 alternately, so the whole block can be compared after a
    // round trip.
    for (size_t at : {0, 1, 2, 44, 45}) {
        b[at] = at % 2;
    }
    EXPECT_EQ(Stored(Loaded<Wdef::Tfixed_lang_details32>(b)), b);
}

// The how enum is at 32, the two flag sets at 40 and 41, activated at 47, the link type at 49, the
// other column at 52, the marked state at 60, is_deleted at 64 and spares[27] at 99. Offsets 36
// and 100 stay zero even though linked is set.
TEST(StoredRecords, SearchRequirement) {
    Wdef::TSearchRequirementRec other;
    Wdef::TSearchRequirementRec r;
    r.original_data_column = 3;
    r.colour = 0x0000FF;
    r.found = 12;
    r.word_span = 4;
    r.n_seek_low = 1.5f;
    r.found_percent = 25.0f;
    r.how = Wdef::ccp_FoundWithinNWordsOf;
    r.linked = &other;
    r.seek_low_flags = {my_types::myCaseIsSensitive, my_types::myRightBounded};
    r.neighbour_flags = {my_types::myReplace};
    r.activated = true;
    r.spare_link_type = Wdef::ccl_but_not;
    r.other_data_column = -1;
    r.is_marked = Wdef::marcado_subordinate;
    r.is_deleted = true;
    r.spares[27] = 0xAB;
    r.s_seek_base = u"not stored";

    Bytes want(104);
    Put32(want, 0, 3);
    Put32(want, 4, 0xFF);
    Put32(want, 8, 12);
    Put32(want, 12, 4);
    Put32(want, 16, 0x3FC00000); // 1.5
    Put32(want, 28, 0x41C80000); // 25.0
    Put8(want, 32, 11);
    Put8(want, 40, 0x24);
    Put8(want, 41, 0x01);
    Put8(want, 47, 1);
    Put8(want, 49, 2);
    Put32(want, 52, 0xFFFFFFFF);
    Put8(want, 60, 2);
    Put8(want, 64, 1);
    Put8(want, 99, 0xAB);
    EXPECT_EQ(Stored(r), want);

    Bytes withSlots = want;
    Put32(withSlots, 36, 0x12345678); // a stored address: never followed
    Put32(withSlots, 100, 0x9ABCDEF0);
    // Loading ignores whatever is in both slots and leaves linked null and the string empty, so
    // storing again gives the zero-slot block.
    const Wdef::TSearchRequirementRec back = Loaded<Wdef::TSearchRequirementRec>(withSlots);
    EXPECT_EQ(back.linked, nullptr);
    EXPECT_EQ(back.s_seek_base, u"");
    EXPECT_EQ(Stored(back), want);
    EXPECT_TRUE(back.seek_low_flags.Contains(my_types::myRightBounded));
}

// Only 71 of the 72 bytes are there, so ReadRecord must raise before it changes the record, which
// still stores as the sample.
TEST(StoredRecords, ShortReadRaisesAndLeavesTheRecord) {
    rtl::TMemoryStream m;
    const Bytes part(71, 0x11);
    m.WriteBuffer(part.data(), 71);
    m.SetPosition(0);
    Wdef::TExtraFontRec r = SampleFont();
    EXPECT_THROW(Wdef::ReadRecord(m, r), rtl::EReadError);
    EXPECT_EQ(Stored(r), SampleFontBytes());
}

// An all-zero set counts as unassigned and EnsureColoursOK replaces it with the standard colours.
// Setting only the selected background to 0x000080 also makes a set unassigned, so a set can be
// unusable without being all zero.
TEST(Colours, UnusableSetsAndDefaults) {
    my_types_mini::TMyCanvasColourRec c; // text and background both $000000
    EXPECT_TRUE(my_types_mini::UnassignedColours(c));
    my_types_mini::EnsureColoursOK(c);
    EXPECT_EQ(c.colours, (std::array<int32_t, 4>{0x000000, 0xFFFFFF, 0xFFFFFF, 0x660000}));
    my_types_mini::TMyCanvasColourRec s = my_types_mini::StyleSearchColours();
    EXPECT_FALSE(my_types_mini::UnassignedColours(s));
    s.colours[my_types_mini::tct_selected_background] = 0x000080;
    EXPECT_TRUE(my_types_mini::UnassignedColours(s));
    const auto style = my_types_mini::StyleSearchColoursAndTypeface();
    EXPECT_EQ(my_types_mini::TypefaceSetByte(style.default_typeface), 1);
    EXPECT_EQ(my_types_mini::TypefaceSetByte(style.highlight_typeface), 1);
    EXPECT_EQ(style.colourset.colours, my_types_mini::StyleSearchColours().colours);
    const auto plain = my_types_mini::BogStandardColoursAndTypeface();
    EXPECT_TRUE(plain.default_typeface.Empty());
    EXPECT_TRUE(plain.highlight_typeface.Empty());
}

// ClearGlobalOneTextStats resets both the counts and Global_in_heading, and CopyAChunkTextStats
// adds each chunk to the totals, so two chunks of 100 words give 200. The last clear leaves the
// globals blank for other tests.
TEST(TextStats, ChunksAccumulate) {
    Wdef::ClearGlobalOneTextStats();
    Wdef::Global_in_heading = true;
    Wdef::Global_OneFilesStats.number[0] = 5;
    Wdef::ClearGlobalOneTextStats();
    EXPECT_EQ(Wdef::Global_OneFilesStats.number[0], 0);
    EXPECT_FALSE(Wdef::Global_in_heading);
    Wdef::TSearchStatsRec chunk{};
    chunk.number[wdef_mini::word_stats] = 100;
    chunk.out_of[wdef_mini::section_stats] = 2;
    Wdef::CopyAChunkTextStats(chunk);
    Wdef::CopyAChunkTextStats(chunk);
    EXPECT_EQ(Wdef::Global_OneFilesStats.number[wdef_mini::word_stats], 200);
    EXPECT_EQ(Wdef::Global_OneFilesStats.out_of[wdef_mini::section_stats], 4);
    Wdef::ClearGlobalOneTextStats();
}

} // namespace

/*
 * Tests for the readers and converters that turn stored records of older layouts into current
 * in-memory records: grid headings, language details, text settings, concordance settings,
 * mutual-information settings, chosen-file records, extra stats and keyword settings. Each test
 * builds a zero-filled byte buffer by hand at fixed offsets, wraps it in an rtl::TBytesStream and
 * calls a reader with a settings version. It then checks the returned flag, the stream position
 * afterwards and selected fields. Most buffers get filler bytes of 0xEE appended as the next
 * record, so the position check shows exactly one record was consumed. Cut-short buffers check
 * that failure is reported and that the reader's repairs still apply.
 */
#include "foundation/convert_old_record_types.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/JulianDateRoutines.h"
#include "intl/locales.h"
#include "rtl/bytes.h"
#include "rtl/streams.h"

namespace {

using convert_old_record_types::ReadOldGridHeadings;

// An older heading laid out by hand: right aligned, editable in either case, minimum 0.5,
// 2 decimals, colours 0x112233 / 0x445566, numerical and visible, true column 3, 72 pixels,
// lower case, may_have_old_data_unsafe, previous decimals 1, word wrap, percent data, version 2,
// help 2770, number 103, and five column values 1 to 5.
std::vector<uint8_t> OldHeading() {
    // Sixty bytes hold a 40-byte body plus five 4-byte floats at offsets 40 to 59; the version 0
    // test shows only the body is read then.
    std::vector<uint8_t> b(60, 0);
    b[0] = 2;
    b[2] = 3;
    rtl::PutFloat(&b[3], 0.5f);
    b[7] = 2;
    // The two colours are written here, but the test expects vestigial_TextColour and
    // user_specified_background to be 0, so the conversion does not carry them over.
    rtl::PutInt32(&b[8], 0x112233);
    rtl::PutInt32(&b[12], 0x445566);
    b[18] = 1;
    b[19] = 1;
    rtl::PutInt16(&b[20], 3);
    rtl::PutInt16(&b[22], 72);
    b[24] = 2;
    b[26] = 1;
    b[27] = 1;
    b[28] = 1;
    b[30] = 1;
    b[31] = 2;
    rtl::PutInt32(&b[32], 2770);
    rtl::PutInt32(&b[36], 103);
    // The floats land at 40, 44, 48, 52 and 56, ending exactly at byte 60; descriptives[5] has no
    // stored value and must stay zero.
    for (int k = 0; k < 5; ++k)
        rtl::PutFloat(&b[40 + 4 * k], static_cast<float>(k + 1));
    return b;
}

TEST(ReadOldGridHeadings, LongFormBecomesACurrentHeading) {
    rtl::TBytesStream s(OldHeading());
    bool ok = false;
    // Version 3 takes the long form, so all 60 bytes are consumed.
    const Wdef::TGrid_head32 h = ReadOldGridHeadings(s, 3, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.Position(), 60);
    EXPECT_EQ(h.alignment, Wdef::right_aligned);
    EXPECT_EQ(h.editable, Wdef::tanto_faz);
    EXPECT_EQ(h.minimum, 0.5f);
    EXPECT_EQ(h.decimals, 2);
    EXPECT_EQ(h.vestigial_TextColour, 0);
    EXPECT_EQ(h.user_specified_background, 0);
    EXPECT_TRUE(h.numerical);
    EXPECT_TRUE(h.heading_visible);
    EXPECT_FALSE(h.allow_case_change);
    EXPECT_EQ(h.original_column, 3);
    EXPECT_EQ(h.pixel_width96, 72);
    EXPECT_EQ(h.output_case, Wdef::lower_case_output);
    // The hand layout sets may_have_old_data_unsafe, yet the converted heading has it cleared.
    EXPECT_FALSE(h.may_have_old_data_unsafe);
    EXPECT_EQ(h.previous_decimals, 1);
    EXPECT_TRUE(h.wordwrap);
    // The older record carries no heading text, so has_custom_heading is false and hint and
    // heading stay empty.
    EXPECT_FALSE(h.has_custom_heading);
    EXPECT_TRUE(h.percent_data);
    EXPECT_EQ(h.version, 2);
    EXPECT_EQ(h.HelpContext, 2770);
    EXPECT_EQ(h.localization_number, 103);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(h.column_data.descriptives[k], k + 1.0f);
    EXPECT_EQ(h.column_data.descriptives[5], 0.0f);
    // A successful read sets span to span_R51, while the cut-short cases below leave span_L50.
    EXPECT_EQ(h.span, basic_types::span_R51);
    EXPECT_TRUE(h.hint.empty());
    EXPECT_TRUE(h.heading.empty());
}

TEST(ReadOldGridHeadings, VersionZeroHasNoColumnValues) {
    rtl::TBytesStream s(OldHeading()); // 60 bytes; version 0 takes only 40
    bool ok = false;
    const Wdef::TGrid_head32 h = ReadOldGridHeadings(s, 0, ok);
    EXPECT_TRUE(ok);
    // Version 0 stops after the 40-byte body, so the column values are never read and
    // descriptives[0] stays zero.
    EXPECT_EQ(s.Position(), 40);
    EXPECT_EQ(h.localization_number, 103);
    EXPECT_EQ(h.column_data.descriptives[0], 0.0f);
}

TEST(ReadOldGridHeadings, AHeadingCutShortFails) {
    // Sizes 0, 1 and 59 cover an empty stream, a single byte and one byte short of the 60 that
    // version 1 needs.
    for (std::size_t size : {0u, 1u, 59u}) {
        std::vector<uint8_t> b = OldHeading();
        b.resize(size);
        rtl::TBytesStream s(b);
        // ok starts true so the test proves the reader itself writes false.
        bool ok = true;
        const Wdef::TGrid_head32 h = ReadOldGridHeadings(s, 1, ok);
        EXPECT_FALSE(ok) << size;
        // On failure the returned heading holds default values rather than the partly read bytes.
        EXPECT_EQ(h.localization_number, 0);
        EXPECT_EQ(h.span, basic_types::span_L50);
        EXPECT_FALSE(h.heading_visible);
    }
}

// ---- Hand-built layouts ----

using Bytes = std::vector<uint8_t>;
namespace cv = convert_old_record_types;

// Copies raw 8-bit text with no terminator; the buffer is zero-filled, so the following bytes
// already act as padding, and the caller must keep at plus the size inside the buffer.
void PutText8(Bytes& b, size_t at, const std::string& text) {
    std::memcpy(&b[at], text.data(), text.size());
}
// Writes a length-prefixed 8-bit string: one length byte, then the characters.
void PutShort(Bytes& b, size_t at, const std::string& text) {
    b[at] = static_cast<uint8_t>(text.size());
    PutText8(b, at + 1, text);
}
// Writes UTF-16 units two bytes apiece through rtl::PutUInt16, again with no terminating zero
// unit.
void PutWide(Bytes& b, size_t at, const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        rtl::PutUInt16(&b[at + 2 * i], text[i]);
}
// Turns a fixed array of UTF-16 units back into a string through Wdef::UnitsText, so expectations
// compare plain strings.
template <size_t N> std::u16string Text(const std::array<char16_t, N>& a) {
    return Wdef::UnitsText(a);
}

// A language of the older 632-byte layout: allowed at right, lcid 0x0809, the 8-bit font
// "Arial" 10 pt, preferred, hyphen breaks words, code pages 1252/850, middle letters
// apostrophe, space, hyphen (and a wide "X" that is not used), name "English".
Bytes OldLanguage() {
    // 632 bytes is the whole older language record; the version 8 case below expects the stream to
    // stop there.
    Bytes b(632, 0);
    b[0] = 1;
    rtl::PutUInt32(&b[8], 0x0809);
    b[12] = 1;  // charset
    b[13] = 10; // size
    PutShort(b, 14, "Arial");
    b[47] = Wdef::lang_a_preferida;
    b[49] = 1;
    rtl::PutUInt16(&b[50], 1252);
    rtl::PutUInt16(&b[52], 850);
    // Three 8-bit middle letters at offset 75; the conversion keeps the apostrophe and hyphen and
    // drops the space.
    PutText8(b, 75, "' -");
    // The wide "X" at 86 sits inside the older record but does not appear in the converted middle
    // letters.
    PutWide(b, 86, u"X");
    PutShort(b, 600, "English");
    return b;
}

// A language as settings version 5 wrote it: is_32_version set, lcid 0x0407, the old 8-bit font
// "Tahoma" 9 pt, a stale wide font "Stale", colours, middle letters "'", name "Deutsch".
Bytes Version5Language() {
    // 1040 bytes is the current language record, the position the version 5 to 19 cases expect.
    Bytes b(1040, 0);
    // Byte 2 is is_32_version.
    b[2] = 1;
    rtl::PutUInt32(&b[4], 0x0407);
    b[8] = 2;
    b[9] = 9;
    PutShort(b, 10, "Tahoma");
    b[43] = Wdef::lang_instalada;
    rtl::PutUInt16(&b[46], 1252);
    PutWide(b, 50, u"'");
    // A charset, size and wide font name stored in the current font slot; only the raw reads keep
    // "Stale", while the rebuild replaces it from the 8-bit "Tahoma".
    b[330] = 3;
    b[331] = 12;
    PutWide(b, 332, u"Stale");
    rtl::PutInt32(&b[544], 0x000011); // text
    rtl::PutInt32(&b[552], 0x00FFFF); // background
    rtl::PutInt32(&b[560], 4);        // language_number
    PutWide(b, 936, u"Deutsch");
    return b;
}

// Takes the buffer by value, so the caller's bytes are untouched; a size larger than the buffer
// would pad it with zeros.
Bytes Cut(Bytes b, size_t n) {
    b.resize(n);
    return b;
}

// Appends b to a copy of a, used to place a following record after the one under test.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LangDetNewFromOld, ConvertsTheOlderLanguage) {
    Wdef::Tfixed_lang_details_rec_old old;
    // LoadRecord fills the older record from the raw 632 bytes before the converter sees it.
    Wdef::LoadRecord(OldLanguage().data(), old);
    const Wdef::Tfixed_lang_details32 r = cv::LangDetNewFromOld(old);
    EXPECT_TRUE(r.allow_middles_at_right);
    EXPECT_FALSE(r.is_32_version);
    EXPECT_EQ(r.lcid, 0x0809u);
    // Byte 13 feeds both fontsize_old of the old font and fontsize of the new font.
    EXPECT_EQ(r.old_win_font.fontsize_old, 10);
    EXPECT_EQ(r.new_win_font.charset, 1);
    EXPECT_EQ(r.new_win_font.fontsize, 10);
    EXPECT_EQ(Text(r.new_win_font.fontname), u"Arial");
    EXPECT_EQ(r.preference, Wdef::lang_a_preferida);
    EXPECT_TRUE(r.hyphen_breaks_word);
    EXPECT_EQ(r.win_codepage, 1252);
    EXPECT_EQ(r.dos_codepage, 850);
    EXPECT_EQ(Text(r.allowable_middle_letters), u"'-") << "the space is dropped, no gap left";
    EXPECT_EQ(Text(r.nome), u"English");
    // LangDetNewFromOld leaves the colours zero; the standard colours seen in later tests are
    // supplied by Readfixed_lang_details_rec.
    EXPECT_EQ(r.cores.colours[0], 0);
}

// Length bytes of 255 in an 8-bit font name and in nome: cut to the field (32 and 31
// characters); nothing is read past the 632 bytes (the heap buffer ends there under ASan).
TEST(LangDetNewFromOld, LengthBytesBeyondTheFieldAreCutToIt) {
    Bytes b = OldLanguage();
    b[14] = 255;
    std::memset(&b[15], 'F', 32);
    b[600] = 255;
    std::memset(&b[601], 'N', 31);
    Wdef::Tfixed_lang_details_rec_old old;
    Wdef::LoadRecord(b.data(), old);
    // LoadRecord already caps nome at 31 characters despite the length byte of 255.
    EXPECT_EQ(old.nome, std::string(31, 'N'));
    const Wdef::Tfixed_lang_details32 r = cv::LangDetNewFromOld(old);
    EXPECT_EQ(Text(r.new_win_font.fontname), std::u16string(32, u'F'));
    // The 32 copied units are followed by a zero unit at index 32, so the name stays terminated.
    EXPECT_EQ(r.new_win_font.fontname[32], 0);
    EXPECT_EQ(Text(r.nome), std::u16string(31, u'N'));
}

TEST(LangDetNewFromOld, MiddleLettersKeepRoomForTheZeroUnit) {
    Bytes b = OldLanguage();
    // Eleven letters overwrite the three earlier ones; the result keeps ten and puts the zero unit
    // at index 10.
    PutText8(b, 75, "abcdefghijk"); // all 11 above space
    Wdef::Tfixed_lang_details_rec_old old;
    Wdef::LoadRecord(b.data(), old);
    const Wdef::Tfixed_lang_details32 r = cv::LangDetNewFromOld(old);
    EXPECT_EQ(Text(r.allowable_middle_letters), u"abcdefghij");
    EXPECT_EQ(r.allowable_middle_letters[10], 0);
}

// One row of the version table: the stored bytes, the version passed, the expected flag and
// position, the expected new font name, whether the colours must be the standard set, and the
// expected lcid.
struct LanguageCase {
    const char* name;
    Bytes stored;
    int32_t version;
    bool ok;
    int64_t position;
    std::u16string font; // new_win_font's name
    bool defaultColours; // cores became BogStandardColours
    uint32_t lcid;
};

TEST(Readfixed_lang_details_rec, EachVersionGateAndLayout) {
    // Forty bytes of 0xEE follow the record, so any over-read would move the position past the
    // expected value.
    const Bytes tail(40, 0xEE); // the next record
    // Versions 5, 12 and 19 of a record with is_32_version set take the rebuild path (font
    // "Tahoma", standard colours), while 6 and 18 read the record raw and keep "Stale" and the
    // stored colours. Version 8 with the older bytes converts 632 bytes. Cut at 500 under version
    // 6 fails but keeps the raw fields read so far with standard colours. Cut at 1039 under
    // version 5 fails with an empty font and lcid 0.
    const LanguageCase cases[] = {
        {"version 5 rebuilds the font", Concat(Version5Language(), tail), 5, true, 1040, u"Tahoma",
         true, 0x0407},
        {"version 6 raw", Concat(Version5Language(), tail), 6, true, 1040, u"Stale", false, 0x0407},
        {"version 18 raw", Concat(Version5Language(), tail), 18, true, 1040, u"Stale", false,
         0x0407},
        {"version 19 is_32 goes through the rebuild", Concat(Version5Language(), tail), 19, true,
         1040, u"Tahoma", true, 0x0407},
        {"version 12 is_32 goes through the rebuild", Concat(Version5Language(), tail), 12, true,
         1040, u"Tahoma", true, 0x0407},
        {"version 8 older layout", Concat(OldLanguage(), tail), 8, true, 632, u"Arial", true,
         0x0809},
        {"version 6 cut short", Cut(Version5Language(), 500), 6, false, 500, u"Stale", true,
         0x0407},
        {"version 5 cut short", Cut(Version5Language(), 1039), 5, false, 1039, u"", true, 0},
    };
    for (const LanguageCase& c : cases) {
        rtl::TBytesStream s(c.stored);
        Wdef::Tfixed_lang_details32 rec;
        // language_number starts at 99 so the rebuild's zero shows that the spare fields are
        // cleared.
        rec.language_number = 99;
        EXPECT_EQ(cv::Readfixed_lang_details_rec(s, rec, c.version), c.ok) << c.name;
        EXPECT_EQ(s.Position(), c.position) << c.name;
        EXPECT_EQ(Text(rec.new_win_font.fontname), c.font) << c.name;
        EXPECT_EQ(rec.lcid, c.lcid) << c.name;
        if (c.defaultColours) {
            EXPECT_EQ(rec.cores.colours, my_types_mini::BogStandardColours().colours) << c.name;
        } else {
            EXPECT_EQ(rec.cores.colours[0], 0x000011) << c.name;
        }
        // The field checks of the rebuild apply only to successful cases whose expected font is
        // "Tahoma".
        if (c.ok && c.font == u"Tahoma") {
            EXPECT_EQ(Text(rec.nome), u"Deutsch") << c.name;
            EXPECT_EQ(rec.language_number, 0) << c.name << ": the spares are zero";
            EXPECT_EQ(rec.old_win_font.fontsize_old, 0) << c.name;
            EXPECT_EQ(rec.new_win_font.fontsize, 9) << c.name;
        }
    }
}

// A record cut after two bytes: the peek at is_32_version goes back to the record's own start,
// never into the record before it.
TEST(Readfixed_lang_details_rec, ShortPeekReturnsToTheRecordStart) {
    // Ten bytes of 0x77 play the record before, followed by just two bytes of the record under
    // test, the first being 1.
    Bytes b(10, 0x77);
    b.push_back(1);
    b.push_back(0);
    rtl::TBytesStream s(b);
    s.SetPosition(10);
    Wdef::Tfixed_lang_details32 rec;
    // Version 8 has to peek at is_32_version, which lies beyond the two bytes available, so the
    // read fails.
    EXPECT_FALSE(cv::Readfixed_lang_details_rec(s, rec, 8));
    // The position ends at 12, the end of the stream.
    EXPECT_EQ(s.Position(), 12);
    // The first byte (1) is allow_middles_at_right in the older layout, so the partial bytes were
    // still converted.
    EXPECT_TRUE(rec.allow_middles_at_right) << "what was read is converted";
    EXPECT_EQ(rec.cores.colours, my_types_mini::BogStandardColours().colours);
}

// Text settings of each layout. The current layout: language 1040 bytes, then the fields.
Bytes CurrentTextSettings(const Bytes& language) {
    // The current text-settings record is 3028 bytes: the 1040-byte language record first, then
    // the text fields from offset 1040.
    Bytes b(3028, 0);
    std::memcpy(b.data(), language.data(), language.size());
    b[1040] = Wdef::wltt_only_tagged_words;
    b[1045] = 1;                     // using_SGML
    rtl::PutUInt16(&b[1048], u'<');  // ignore_tags
    // Raw reads of the capitalised "Auto" give auto_process false; the version 5 and older-layout
    // paths give true for the lowercase "auto".
    PutWide(b, 1072 + 204, u"Auto"); // marker 15: capital A
    rtl::PutInt32(&b[2704], 77);     // max_texts
    b[2708] = Wdef::wltd_tags_as_suffix;
    return b;
}

// The older text-settings record is 2500 bytes, with the 632-byte older language first and the
// text fields from offset 632.
Bytes OldTextSettings(const Bytes& language) {
    Bytes b(2500, 0);
    std::memcpy(b.data(), language.data(), language.size());
    b[632] = Wdef::wltt_include_tags;
    b[633] = 1; // must_use_Unicode: not carried over
    b[635] = 1; // using_SGML
    b[637] = 1; // numbers_included
    rtl::PutUInt16(&b[638], u'[');
    PutWide(b, 662 + 204, u"auto"); // marker 15
    // Marker 14 starts at 662, the first of the older layout's markers.
    PutWide(b, 662, u"<head>");     // marker 14
    return b;
}

TEST(ReadInTextSettings, EachVersionGateAndLayout) {
    Bytes v5Language = Version5Language();
    // v5Marked uses the older layout's bytes but sets is_32_version, and byte 84 makes it look
    // like the older layout again.
    Bytes v5Marked = OldLanguage();
    v5Marked[2] = 1;    // is_32_version, but
    v5Marked[84] = 'x'; // a byte of the older layout's middle letters: so the older layout
    Bytes v5Lcid0 = Version5Language();
    // v5Lcid0 is the version 5 language with lcid set to zero, used at the end of this test.
    rtl::PutUInt32(&v5Lcid0[4], 0);
    Bytes v5Settings = CurrentTextSettings(v5Language);
    // v5Settings switches marker 15 to lowercase so the rebuild paths yield auto_process true.
    PutWide(v5Settings, 1072 + 204, u"auto");
    // Versions 5 and 10 with is_32_version and clean markers go through the version 5 rebuild
    // (font "Tahoma"); 7 and 200 read raw (font "Stale"); 3, and 300 with a marker byte set, take
    // the 2500-byte older layout, where max_texts is 0.
    struct Case {
        const char* name;
        Bytes stored;
        int32_t version;
        int64_t position;
        std::u16string font;
        int32_t maxTexts;
        bool autoProcess;
    } cases[] = {
        {"version 5", v5Settings, 5, 3028, u"Tahoma", 77, true},
        {"version 7 raw", CurrentTextSettings(v5Language), 7, 3028, u"Stale", 77, false},
        {"version 200 raw", CurrentTextSettings(v5Language), 200, 3028, u"Stale", 77, false},
        {"version 3 older layout", OldTextSettings(OldLanguage()), 3, 2500, u"Arial", 0, true},
        {"version 10 is_32 and clean markers: re-read as version 5", v5Settings, 10, 3028,
         u"Tahoma", 77, true},
        {"version 300 with a marker byte set: older layout", OldTextSettings(v5Marked), 300, 2500,
         u"Arial", 0, true},
    };
    for (const Case& c : cases) {
        // Sixteen filler bytes follow each record, so the position shows which layout length was
        // used.
        rtl::TBytesStream s(Concat(c.stored, Bytes(16, 0xEE)));
        Wdef::TTextsett_rec32 rec;
        EXPECT_TRUE(cv::ReadInTextSettings(s, rec, c.version)) << c.name;
        EXPECT_EQ(s.Position(), c.position) << c.name;
        EXPECT_EQ(Text(rec.language_info.new_win_font.fontname), c.font) << c.name;
        EXPECT_EQ(rec.max_texts, c.maxTexts) << c.name;
        EXPECT_EQ(rec.standard_markers[15].auto_process, c.autoProcess) << c.name;
        EXPECT_TRUE(rec.using_SGML) << c.name;
    }

    // The older layout's fields.
    rtl::TBytesStream s(OldTextSettings(OldLanguage()));
    Wdef::TTextsett_rec32 rec;
    ASSERT_TRUE(cv::ReadInTextSettings(s, rec, 3));
    EXPECT_EQ(rec.Wordlist_tag_treatment, Wdef::wltt_include_tags);
    EXPECT_TRUE(rec.numbers_included);
    // must_use_Unicode was stored as 1 but Language_Requires_Unicode stays false.
    EXPECT_FALSE(rec.Language_Requires_Unicode);
    EXPECT_EQ(rec.ignore_tags.chars[0][0], u'[');
    EXPECT_EQ(Text(rec.standard_markers[14].marker), u"<head>");
    EXPECT_EQ(Text(rec.language_info.nome), u"English");
    // The older layout has no colours, so the standard set is filled in.
    EXPECT_EQ(rec.language_info.cores.colours, my_types_mini::BogStandardColours().colours);

    // A zero lcid becomes the default locale.
    rtl::TBytesStream z(CurrentTextSettings(v5Lcid0));
    // Even the raw version 6 path replaces a zero lcid with intl::ResolvedLCID(0).
    ASSERT_TRUE(cv::ReadInTextSettings(z, rec, 6));
    EXPECT_EQ(rec.language_info.lcid, intl::ResolvedLCID(0));
    EXPECT_NE(rec.language_info.lcid, 0u);
}

TEST(ReadInTextSettings, CutShortGivesFalseWithTheRepairs) {
    // For versions 3, 5 and 6 a 1500-byte buffer is too short for either layout; each read fails
    // at the end of the stream but still resolves the lcid and fills the standard colours.
    for (int32_t version : {3, 5, 6}) {
        Bytes b = OldTextSettings(OldLanguage());
        b.resize(1500);
        rtl::TBytesStream s(b);
        Wdef::TTextsett_rec32 rec;
        EXPECT_FALSE(cv::ReadInTextSettings(s, rec, version)) << version;
        EXPECT_EQ(s.Position(), 1500) << version;
        EXPECT_NE(rec.language_info.lcid, 0u) << version;
        EXPECT_EQ(rec.language_info.cores.colours, my_types_mini::BogStandardColours().colours);
    }
}

// Concordance settings: the older layout with a few fields, and the current one.
Bytes OldConcSettings(uint8_t savedVersion) {
    // The older concordance record is 1368 bytes; the position checks below expect exactly that.
    Bytes b(1368, 0);
    PutWide(b, 0, u"house");
    PutWide(b, 486, u"home");
    rtl::PutInt32(&b[652], 1234);
    b[1315] = 1; // plot_computed
    b[1319] = 1; // with_tagcontext: dropped
    b[1322] = 1; // show_raw_numbers
    b[1328] = 1; // with_context
    b[1331] = 1; // SW_has_defined_tags: dropped
    rtl::PutInt16(&b[1350], 2);
    rtl::PutInt16(&b[1352], 5);
    b[1354] = Wdef::RelatStat_MI3;
    // Byte 1355 is saved_concrec_version_number in the older layout; its value helps decide
    // between the two layouts.
    b[1355] = savedVersion;
    b[1362] = 1; // merge_sws_for_collocs
    return b;
}

Bytes CurrentConcSettings() {
    // The current concordance record is 2580 bytes.
    Bytes b(2580, 0);
    PutWide(b, 0, u"current");
    rtl::PutInt16(&b[1760], 9); // cluster_n_max
    b[1763] = 3;
    rtl::PutInt32(&b[1772], 44); // max_tag_gap
    // Byte 1792 holds the colouring options as a bit set, here only conc_colour_ends.
    b[1792] = 1 << Wdef::conc_colour_ends;
    return b;
}

// A current record as the older reader sees it: byte 1355 (saved_concrec_version_number there)
// is 3.
Bytes CurrentMarkedConcSettings() {
    Bytes b = CurrentConcSettings();
    // The value 3 at 1355 makes a version 3 read treat the bytes as the current 2580-byte record.
    b[1355] = 3;
    return b;
}

TEST(ReadInConcSettRec, EachVersionGateAndLayout) {
    // repaired is the colouring that reads below version 19 substitute; stored is what version 19
    // keeps from byte 1792.
    const Wdef::TConcColouringOptionsSet repaired{Wdef::conc_colour_tags, Wdef::conc_colour_words};
    const Wdef::TConcColouringOptionsSet stored{Wdef::conc_colour_ends};
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t version;
        bool ok;
        int64_t position;
        std::u16string word;
        Wdef::TConcColouringOptionsSet colouring;
    } cases[] = {
        {"version 7 raw, colours repaired", CurrentConcSettings(), 7, true, 2580, u"current",
         repaired},
        {"version 18 raw, below 19: colours repaired", CurrentConcSettings(), 18, true, 2580,
         u"current", repaired},
        {"version 19 keeps its colours", CurrentConcSettings(), 19, true, 2580, u"current", stored},
        {"version 3 older layout", OldConcSettings(2), 3, true, 1368, u"house", repaired},
        {"version 3 marked current", CurrentMarkedConcSettings(), 3, true, 2580, u"current",
         repaired},
        {"version 300 older layout, not below 19",
         OldConcSettings(0),
         300,
         true,
         1368,
         u"house",
         {}},
        {"version 3 cut short", Cut(OldConcSettings(2), 900), 3, false, 900, u"", repaired},
    };
    for (const Case& c : cases) {
        // Only successful cases get filler bytes; the cut case uses the bare buffer so the
        // position shows the reader stopped at its end.
        rtl::TBytesStream s(c.ok ? Concat(c.bytes, Bytes(8, 0xEE)) : c.bytes);
        Wdef::TConcSettingsRec32 rec;
        EXPECT_EQ(cv::ReadInConcSettRec(s, rec, c.version), c.ok) << c.name;
        EXPECT_EQ(s.Position(), c.position) << c.name;
        EXPECT_EQ(Text(rec.concordance_word), c.word) << c.name;
        EXPECT_EQ(rec.conc_colouring_options, c.colouring) << c.name;
    }

    rtl::TBytesStream s(OldConcSettings(2));
    Wdef::TConcSettingsRec32 rec;
    ASSERT_TRUE(cv::ReadInConcSettRec(s, rec, 3));
    EXPECT_EQ(Text(rec.concordance_context_word), u"home");
    EXPECT_EQ(rec.entries, 1234);
    EXPECT_TRUE(rec.spare_plot_computed);
    EXPECT_FALSE(rec.spare_trim_textfile_output);
    // The older flag is inverted: show_raw_numbers set means spare_show_percents_not_raw_numbers
    // false.
    EXPECT_FALSE(rec.spare_show_percents_not_raw_numbers) << "show_raw_numbers was True";
    EXPECT_TRUE(rec.with_context);
    EXPECT_FALSE(rec.SW_padded);
    EXPECT_EQ(rec.cluster_n_min, 2);
    EXPECT_EQ(rec.cluster_n_max, 5);
    EXPECT_EQ(rec.spare_RelationshipsProc, Wdef::RelatStat_MI3);
    EXPECT_EQ(rec.saved_concrec_version_number, 2);
    EXPECT_TRUE(rec.merge_sws_for_collocs);
    // The older layout has no tag gap, so max_tag_gap is 0.
    EXPECT_EQ(rec.max_tag_gap, 0);
}

TEST(TMutual_info_settings32FromStream, FirstByteChoosesTheLayout) {
    // The older mutual-information record is 32 bytes, and a first byte below 6 selects it.
    Bytes old(32, 0);
    old[0] = 5; // below 6: still the older layout
    old[1] = 2;
    old[6] = 1;
    rtl::PutInt32(&old[12], 4);
    rtl::PutInt32(&old[16], 3);
    rtl::PutFloat(&old[20], 2.5f);
    rtl::TBytesStream s(Concat(old, Bytes(200, 0xEE)));
    Wdef::TRelation_settings32 rec;
    EXPECT_TRUE(cv::TMutual_info_settings32FromStream(s, rec));
    EXPECT_EQ(s.Position(), 32);
    EXPECT_EQ(rec.spare_stop, 0);
    EXPECT_EQ(rec.stop_at, 2);
    EXPECT_TRUE(rec.two_way);
    EXPECT_EQ(rec.MI_span, 4);
    EXPECT_EQ(rec.MI_min_joint_freq, 3);
    // The older layout has no text minimum or Dice minimum, so MI_min_texts becomes 1 and the Dice
    // minimum -999999.
    EXPECT_EQ(rec.MI_min_texts, 1);
    EXPECT_EQ(rec.minima[Wdef::RelatStat_MI], 2.5f);
    EXPECT_EQ(rec.minima[Wdef::RelatStat_Dice], -999999.0f);

    // A first byte of 6 selects the 180-byte current layout.
    Bytes now(180, 0);
    now[0] = 6;
    rtl::PutInt32(&now[96], 7);
    // The float at 32 lands in minima[RelatStat_MI]; the Dice minimum stays 0 because the current
    // layout stores it as zero.
    rtl::PutFloat(&now[28 + 4], 1.5f);
    rtl::TBytesStream n(Concat(now, Bytes(8, 0xEE)));
    EXPECT_TRUE(cv::TMutual_info_settings32FromStream(n, rec));
    EXPECT_EQ(n.Position(), 180);
    EXPECT_EQ(rec.MI_min_texts, 7);
    EXPECT_EQ(rec.minima[Wdef::RelatStat_MI], 1.5f);
    EXPECT_EQ(rec.minima[Wdef::RelatStat_Dice], 0.0f);

    // Cut to 100 bytes, the current layout cannot be read, and the position stops at 100.
    now.resize(100);
    rtl::TBytesStream cut(now);
    EXPECT_FALSE(cv::TMutual_info_settings32FromStream(cut, rec));
    EXPECT_EQ(cut.Position(), 100);
}

TEST(TChosenFileRecFromStream, BothLayoutsAndTheFolderIndex) {
    const double fileDate = 43831.5; // 2020-01-01 12:00
    struct Case {
        const char* name;
        int32_t stored;
        // The current layout stores the folder negated and less one: -1 gives 0, -8 gives 7, and
        // INT_MIN gives INT_MAX without overflowing.
        int32_t folder;
    } cases[] = {
        {"-1 is folder 0", -1, 0},
        {"-8 is folder 7", -8, 7},
        {"the lowest Int32", INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        // In these cases a negative first Int32 goes with the 64-byte layout, and the older case
        // below with a positive one goes with the 50-byte layout.
        Bytes b(64, 0);
        rtl::PutInt32(&b[0], c.stored);
        rtl::PutInt32(&b[4], 2);
        rtl::PutDouble(&b[8], fileDate);
        rtl::PutInt64(&b[16], 5000000000LL);
        b[34] = file_utils::fc_UTF8;
        rtl::PutInt32(&b[48], 12);
        // The reference stored at 60 is not kept; jump_to comes out null.
        rtl::PutUInt32(&b[60], 0xDEADBEEF); // a stale reference
        rtl::TBytesStream s(Concat(b, Bytes(8, 0xEE)));
        Wdef::TChosenFile_BaseRec rec;
        EXPECT_TRUE(cv::TChosenFileRecFromStream(s, rec)) << c.name;
        EXPECT_EQ(s.Position(), 64) << c.name;
        EXPECT_EQ(rec.FolderIndex, c.folder) << c.name;
        EXPECT_EQ(rec.Size, 5000000000LL) << c.name;
        EXPECT_EQ(rec.KindOfFile, file_utils::fc_UTF8) << c.name;
        EXPECT_EQ(rec.hits, 12) << c.name;
        EXPECT_EQ(rec.jump_to, nullptr) << c.name;
        // The stored date goes through JulianDateRoutines::DateTimeToJulianAddingConst.
        EXPECT_EQ(rec.TextualDateAndTime, JulianDateRoutines::DateTimeToJulianAddingConst(fileDate))
            << c.name;
    }

    Bytes old(50, 0);
    rtl::PutInt32(&old[0], 3);
    rtl::PutInt16(&old[4], -2);
    rtl::PutDouble(&old[6], fileDate);
    // The older Int32 size of -5 is carried as it stands into the 64-bit Size.
    rtl::PutInt32(&old[14], -5);
    rtl::PutInt32(&old[18], 900);
    old[22] = 1;
    old[23] = Wdef::cf_unwanted;
    old[24] = file_utils::fc_ANSI; // spare kind: not carried over
    old[25] = file_utils::fc_UTF16;
    rtl::TBytesStream s(Concat(old, Bytes(20, 0xEE)));
    Wdef::TChosenFile_BaseRec rec;
    EXPECT_TRUE(cv::TChosenFileRecFromStream(s, rec));
    EXPECT_EQ(s.Position(), 50);
    EXPECT_EQ(rec.FolderIndex, 3);
    EXPECT_EQ(rec.Zip_Num, -2);
    EXPECT_EQ(rec.Size, -5);
    EXPECT_EQ(rec.Words, 900);
    EXPECT_TRUE(rec.encrypted);
    EXPECT_EQ(rec.Wanted, Wdef::cf_unwanted);
    EXPECT_EQ(rec.Spare_Kind, file_utils::fc_Unknown);
    EXPECT_EQ(rec.KindOfFile, file_utils::fc_UTF16);
    EXPECT_EQ(rec.TextualDateAndTime, JulianDateRoutines::DateTimeToJulianAddingConst(fileDate));

    // Twenty bytes are too few for the older layout; rec is reused, and FolderIndex still holds 3
    // afterwards.
    old.resize(20);
    rtl::TBytesStream cut(old);
    EXPECT_FALSE(cv::TChosenFileRecFromStream(cut, rec));
    EXPECT_EQ(cut.Position(), 20);
    EXPECT_EQ(rec.FolderIndex, 3);
}

TEST(ExtraStatsRecFromStream, VersionWordChoosesTheLayout) {
    // In both buffers the Int32 at offset 12 matches rec.version afterwards: 1 for the 16-byte
    // layout and 2 for the 40-byte one.
    Bytes old(16, 0);
    rtl::PutInt32(&old[0], -7);
    rtl::PutInt32(&old[4], 2);
    rtl::PutInt32(&old[8], 1);
    rtl::PutInt32(&old[12], 1);
    rtl::TBytesStream s(Concat(old, Bytes(30, 0xEE)));
    Wdef::TFileInfoExtraStatsRec rec;
    EXPECT_TRUE(cv::ExtraStatsRecFromStream(s, rec));
    EXPECT_EQ(s.Position(), 16);
    EXPECT_EQ(rec.total_bytes, -7);
    EXPECT_EQ(rec.zips_added, 2);
    EXPECT_EQ(rec.version, 1);

    Bytes now(40, 0);
    // The current layout stores total_bytes as a 64-bit value; 2 to the 40th would not fit the
    // older Int32.
    rtl::PutInt64(&now[0], 1LL << 40);
    rtl::PutInt32(&now[8], 3);
    rtl::PutInt32(&now[12], 2);
    rtl::TBytesStream n(Concat(now, Bytes(8, 0xEE)));
    EXPECT_TRUE(cv::ExtraStatsRecFromStream(n, rec));
    EXPECT_EQ(n.Position(), 40);
    EXPECT_EQ(rec.total_bytes, 1LL << 40);
    EXPECT_EQ(rec.version, 2);

    // Cut to 30 bytes, the 40-byte layout fails, leaving the position at 30.
    now.resize(30);
    rtl::TBytesStream cut(now);
    EXPECT_FALSE(cv::ExtraStatsRecFromStream(cut, rec));
    EXPECT_EQ(cut.Position(), 30);
}

TEST(RelationConverters, BothDirections) {
    Wdef::TRelation_settings32 now;
    now.spare_stop = wdef_mini::coll_stop_sentence;
    now.stop_at = wdef_mini::coll_stop_punctuation;
    now.omit_numbers = true;
    now.MI_span = 5;
    now.MI_min_joint_freq = 3;
    now.minima[Wdef::RelatStat_MI] = 3.5f;
    now.MI_min_texts = 9;
    const Wdef::TMutual_info_settings_old old = cv::TMutual_info_settingsOldFrom32(now);
    // spare_stop is not carried into the older settings and comes out 0.
    EXPECT_EQ(old.spare_stop, 0);
    EXPECT_EQ(old.stop_at, wdef_mini::coll_stop_punctuation);
    EXPECT_TRUE(old.omit_numbers);
    EXPECT_EQ(old.span, 5);
    EXPECT_EQ(old.min_freq, 3);
    // min_mutual_info comes from minima[RelatStat_MI].
    EXPECT_EQ(old.min_mutual_info, 3.5f);

    Wdef::TMutualInfo_recOld pair;
    pair.f1 = 10;
    pair.joint = 4;
    pair.spareMI = 8.0f;
    for (int i = 0; i < 6; ++i)
        pair.scores[i] = static_cast<float>(i + 1);
    pair.w2 = 77;
    const Wdef::TMutualInfo_recFeb2016 r = cv::TMutual_info_Rec32FromOld(pair);
    EXPECT_EQ(r.f1, 10);
    EXPECT_EQ(r.joint, 4);
    EXPECT_EQ(r.scores[5], 6.0f);
    // The six older scores fill scores[0..5]; scores[6] has no source and is zero.
    EXPECT_EQ(r.scores[6], 0.0f);
    EXPECT_FALSE(r.is_current_grid_row);
    EXPECT_EQ(r.w2, 77u);

    Wdef::Tone_text_stats_rec_old stats;
    stats.base.entries = 5;
    stats.base.word_lengths[50] = 2;
    stats.filename = u"old.txt";
    const Wdef::TOne_text_stats_rec t = cv::OneTextStatsRecFromOld(stats);
    EXPECT_EQ(t.base.entries, 5);
    EXPECT_EQ(t.base.word_lengths[50], 2);
    // The filename is not carried into the current text-stats record.
    EXPECT_TRUE(t.filename.empty());
}

TEST(KeywordsConverters, FourthAndFifthGenerations) {
    // The fourth-generation keyword record is 1212 bytes and begins with the 632-byte older
    // language.
    Bytes b4(1212, 0);
    std::memcpy(b4.data(), OldLanguage().data(), 632);
    rtl::PutFloat(&b4[632], 6.63f);
    rtl::PutInt16(&b4[636], 3);
    rtl::PutInt32(&b4[640], 500);
    rtl::PutInt32(&b4[644], 1000);
    rtl::PutInt32(&b4[648], 2000);
    PutShort(b4, 652, "C:\\texts\\caf\xE9.txt");
    b4[908] = 255; // a length byte beyond nothing in particular: 255 bytes of the field
    std::memset(&b4[909], 'r', 255);
    b4[1164] = Wdef::log_ratio_proc;
    b4[1171] = 1;
    b4[1172] = 1; // both_ways: dropped
    rtl::PutInt32(&b4[1176], 40);
    b4[1181] = 1;
    rtl::PutInt32(&b4[1184], 4);
    wdef_old::TQX4_keywords_settings_type v4;
    wdef_old::LoadRecord(b4.data(), v4);
    const cv::TQX_keywords_settings_type32 r4 = cv::QX_keywords_settings_type32FromV4(v4);
    EXPECT_EQ(Text(r4.settings_language.nome), u"English");
    EXPECT_EQ(r4.min_LL_P_value, 6.63f);
    EXPECT_EQ(r4.min_token_or_texts_freq, 3);
    EXPECT_EQ(r4.max_wanted, 500);
    EXPECT_EQ(r4.Source_tokens[wdef_mini::reference_corpus], 2000);
    EXPECT_EQ(r4.links_max_min.max_links, 40);
    // The fourth generation stores only max_links, so max_span is 0.
    EXPECT_EQ(r4.links_max_min.max_span, 0);
    EXPECT_TRUE(r4.exclude_negatives);
    EXPECT_TRUE(r4.full_lemma_processing);
    EXPECT_EQ(r4.version_number, 4);
    EXPECT_EQ(Text(r4.source_text_filename), u"C:\\texts\\caf\u00e9.txt");
    EXPECT_EQ(Text(r4.ref_corpus_wordlist_filename), std::u16string(255, u'r'));
    // The stored log_ratio_proc is not carried; spare_keyness_proc comes out chi_square_proc.
    EXPECT_EQ(r4.spare_keyness_proc, Wdef::chi_square_proc);

    // The fifth-generation record is 2256 bytes, sharing its first 1188 bytes with the fourth.
    Bytes b5(2256, 0);
    std::memcpy(b5.data(), b4.data(), 1188);
    b5[1172] = Wdef::KW_each_word_in_both;
    rtl::PutInt32(&b5[1188], 65);
    PutWide(b5, 1212, u"/corpus/little.txt");
    for (int i = 0; i < 261; ++i) // no zero unit at all
        rtl::PutUInt16(&b5[1734 + 2 * i], u'w');
    wdef_old::TQX_keywords_settings_type_old v5;
    wdef_old::LoadRecord(b5.data(), v5);
    const cv::TQX_keywords_settings_type32 r5 = cv::QX_keywords_settings_type32FromV5OLd(v5);
    EXPECT_EQ(r5.min_LL_P_value, 6.63f);
    EXPECT_EQ(r5.handle_amount, Wdef::KW_each_word_in_both);
    EXPECT_EQ(r5.percent_little_wds_found_in_rc, 65);
    EXPECT_EQ(Text(r5.source_text_filename), u"/corpus/little.txt");
    // With no zero unit among the 261 stored, 260 are kept so the result still ends in a zero
    // unit.
    EXPECT_EQ(Text(r5.ref_corpus_wordlist_filename), std::u16string(260, u'w'));
    // Apart from max_links, which is copied, the link limits here come from the conversion, since
    // the stored bytes leave them zero.
    EXPECT_EQ(r5.links_max_min.min_cluster_freq, 3);
    EXPECT_EQ(r5.links_max_min.min_linked_KW_types, 1);
    EXPECT_EQ(r5.links_max_min.max_links, 40);
    EXPECT_EQ(r5.links_max_min.min_strength, 3);
    EXPECT_EQ(r5.links_max_min.min_span, 1);
    EXPECT_EQ(r5.links_max_min.max_span, 5);
}

} // namespace

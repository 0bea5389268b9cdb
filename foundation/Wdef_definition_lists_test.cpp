/*
 * Checks, with gtest, how the definition lists save and read themselves: the streamable string
 * list, the section list with its file header, the language list and the extra-font list. Helpers
 * build the expected bytes by hand as Int32s and counted UTF-16LE strings. Each test compares
 * those bytes with what a list writes into an rtl::TMemoryStream or file, then reads them back
 * into a fresh or already filled list. YieldCounter and SafetyLimit each swap a global for one
 * test and restore it in their destructors, so they must stay in scope across the calls being
 * measured.
 */
#include "foundation/Wdef_definition_lists.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Wdef_list_signature.h"
#include "foundation/my_kpSmall.h"
#include "foundation/my_types_mini_tools.h"
#include "foundation/my_types_signature.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/streams_testing.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace Wdef;

// Copies every byte from the start of the stream up to Size, whatever the current position, so a
// test sees the whole output.
Bytes Contents(rtl::TMemoryStream& m) {
    const uint8_t* p = m.Memory();
    return Bytes(p, p + m.Size());
}

// The rewind matters: the reads below start from the current position, which the write leaves at
// the end.
void Fill(rtl::TMemoryStream& m, const Bytes& b) {
    m.WriteBuffer(b.data(), static_cast<int32_t>(b.size()));
    m.SetPosition(0);
}

// Appends v low byte first; a negative value goes through uint32_t, so -3 becomes FD FF FF FF.
void Add32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    }
}

// A stream string: Int32 count, then the UTF-16LE units.
void AddStreamString(Bytes& b, const std::u16string& s) {
    Add32(b, static_cast<int32_t>(s.size()));
    for (char16_t c : s) {
        b.push_back(c & 0xFF);
        b.push_back(c >> 8);
    }
}

// Points the global yield hook at a counter for one test and clears it afterwards; the tests
// expect one call per string saved or read.
class YieldCounter {
public:
    YieldCounter() {
        my_kpSmall::Global_YieldProcessProc = [this] { ++count; };
    }
    ~YieldCounter() { my_kpSmall::Global_YieldProcessProc = nullptr; }
    int count = 0;
};

// Sets the global string safety limit for one test and puts the earlier value back on destruction,
// so a low limit does not leak into later tests.
class SafetyLimit {
public:
    explicit SafetyLimit(int32_t limit) : saved_(Useful_Classes_base::global_string_safety_limit) {
        Useful_Classes_base::global_string_safety_limit = limit;
    }
    ~SafetyLimit() { Useful_Classes_base::global_string_safety_limit = saved_; }

private:
    int32_t saved_;
};

// ---- the streamable string list ----

// The stream form is its only save: the base's text saves, on a const list or with an
// encoding, are out of reach rather than taken in its place.
template <class L>
concept SavesConstAsText = requires(const L& l, rtl::TStream& s) {
    l.SaveToStream(s);
};
template <class L>
concept SavesWithAnEncoding = requires(L& l, rtl::TStream& s, const rtl::TEncoding* e) {
    l.SaveToStream(s, e);
};
// TStringList meets both concepts, which proves they can detect those overloads; the two checks
// below then fail to compile if TMyStreamableStringlist exposes either one.
static_assert(SavesConstAsText<rtl::TStringList> && SavesWithAnEncoding<rtl::TStringList>);
static_assert(!SavesConstAsText<TMyStreamableStringlist>);
static_assert(!SavesWithAnEncoding<TMyStreamableStringlist>);

// Saving writes the count negated, -3 for three strings, ahead of the stream strings; reading
// replaces what the list held before.
TEST(TMyStreamableStringlist, WritesANegativeCountAndStreamStrings) {
    TMyStreamableStringlist list;
    list.Add(u"ab");
    list.Add(u"");
    list.Add(u"\u00e9");
    YieldCounter yields;
    rtl::TMemoryStream m;
    ASSERT_TRUE(list.SaveToStream(m));
    // Three strings give three yields.
    EXPECT_EQ(yields.count, 3);
    Bytes want;
    Add32(want, -3);
    AddStreamString(want, u"ab");
    AddStreamString(want, u"");
    AddStreamString(want, u"\u00e9");
    EXPECT_EQ(Contents(m), want);

    // The "old" entry must be gone after the read, since the count checked below is exactly 3.
    TMyStreamableStringlist back;
    back.Add(u"old");
    m.SetPosition(0);
    ASSERT_TRUE(back.ReadFromStream(m));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Get(0), u"ab");
    EXPECT_EQ(back.Get(1), u"");
    EXPECT_EQ(back.Get(2), u"\u00e9");
}

// A positive count selects the short-string form: each string is one length byte followed by that
// many code-page bytes, which the read widens to UTF-16.
TEST(TMyStreamableStringlist, ReadsAPositiveCountAsShortStrings) {
    // Three short strings in the ANSI code page (1252): "ab", "", "caf" e-acute.
    const Bytes stored{3, 0, 0, 0, 2, 'a', 'b', 0, 4, 'c', 'a', 'f', 0xE9};
    rtl::TMemoryStream m;
    Fill(m, stored);
    TMyStreamableStringlist list;
    YieldCounter yields;
    ASSERT_TRUE(list.ReadFromStream(m));
    EXPECT_EQ(yields.count, 3);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0), u"ab");
    EXPECT_EQ(list.Get(1), u"");
    EXPECT_EQ(list.Get(2), u"caf\u00e9");
}

// Each stream is malformed in its own way: cut lacks the units of its second string, huge and
// hugeShort claim two billion strings with no data, shortCut gives a length of 3 with only one
// byte left, and none is shorter than the count.
TEST(TMyStreamableStringlist, BadStreamsReadAsFalse) {
    Bytes cut;
    Add32(cut, -2);
    AddStreamString(cut, u"ab");
    Add32(cut, 5); // the second string's units are missing
    cut.push_back('x');
    Bytes huge;
    Add32(huge, -2000000000);
    Bytes hugeShort;
    Add32(hugeShort, 2000000000);
    Bytes shortCut{2, 0, 0, 0, 1, 'a', 3, 'b'};
    Bytes none{1, 0};
    for (const Bytes& stored : {cut, huge, hugeShort, shortCut, none}) {
        rtl::TMemoryStream m;
        Fill(m, stored);
        TMyStreamableStringlist list;
        EXPECT_FALSE(list.ReadFromStream(m));
        // The test allows strings read before the fault to stay, here at most the one complete
        // string.
        EXPECT_LE(list.Count(), 1);
    }
}

// With the limit at 4, a four-unit string saves but a five-unit one fails the save; the stream is
// still empty afterwards, so the check happens before any byte is written.
TEST(TMyStreamableStringlist, RefusesAStringTheReaderWouldNotTake) {
    SafetyLimit limit(4);
    TMyStreamableStringlist list;
    list.Add(u"four");
    rtl::TMemoryStream ok;
    EXPECT_TRUE(list.SaveToStream(ok));
    list.Add(u"fives");
    rtl::TMemoryStream m;
    EXPECT_FALSE(list.SaveToStream(m));
    EXPECT_EQ(m.Size(), 0);
}

// ---- the section list ----

TSectionTagRec Tag(int32_t start, const std::u16string& w) {
    TSectionTagRec r;
    r.start_byte_position = start;
    r.w = w;
    return r;
}

// The expected stream of the two-entry section list: count 2, not negated, then each entry's Int32
// start followed by its text as a stream string.
Bytes SectionStream() {
    Bytes b;
    Add32(b, 2);
    Add32(b, 10);
    AddStreamString(b, u"<h1>");
    Add32(b, -5);
    AddStreamString(b, u"");
    return b;
}

TEST(TSectionStartsList, StreamsCountThenStartAndText) {
    TSectionStartsList list;
    list.Add(std::make_unique<TSectionStartHolder>(Tag(10, u"<h1>")));
    list.Add(std::make_unique<TSectionStartHolder>(Tag(-5, u"")));
    rtl::TMemoryStream m;
    ASSERT_TRUE(list.SaveToStream(m));
    EXPECT_EQ(Contents(m), SectionStream());

    // Unlike the string list, reading adds to the list: the "kept" entry stays at index 0 and the
    // two read entries follow it, giving 3.
    TSectionStartsList back;
    back.Add(std::make_unique<TSectionStartHolder>(Tag(1, u"kept")));
    m.SetPosition(0);
    ASSERT_TRUE(back.ReadFromStream(m));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.GetASection(0).w, u"kept");
    EXPECT_EQ(back.GetASection(1).start_byte_position, 10);
    EXPECT_EQ(back.GetASection(1).w, u"<h1>");
    EXPECT_EQ(back.GetASection(2).start_byte_position, -5);
    // An index outside the list returns a blank entry with start -1 and empty text instead of
    // failing.
    for (int32_t bad : {-1, 3}) {
        EXPECT_EQ(back.GetASection(bad).start_byte_position, -1);
        EXPECT_EQ(back.GetASection(bad).w, u"");
    }
}

// cut ends inside the empty text's count, huge claims 100000000 entries with no data, negative
// gives a count of -1, and badText has one entry whose text length is -7.
TEST(TSectionStartsList, BadStreamsReadAsFalse) {
    Bytes cut = SectionStream();
    cut.resize(cut.size() - 2); // inside the last entry
    Bytes huge;
    Add32(huge, 100000000);
    Bytes negative;
    Add32(negative, -1);
    Bytes badText;
    Add32(badText, 1);
    Add32(badText, 0);
    Add32(badText, -7);
    for (const Bytes& stored : {cut, huge, negative, badText}) {
        rtl::TMemoryStream m;
        Fill(m, stored);
        TSectionStartsList list;
        EXPECT_FALSE(list.ReadFromStream(m));
        EXPECT_LE(list.Count(), 1);
    }
}

// A four-unit text is over the limit of 3, so the save fails and the stream stays empty.
TEST(TSectionStartsList, RefusesATextTheReaderWouldNotTake) {
    SafetyLimit limit(3);
    TSectionStartsList list;
    list.Add(std::make_unique<TSectionStartHolder>(Tag(1, u"four")));
    rtl::TMemoryStream m;
    EXPECT_FALSE(list.SaveToStream(m));
    EXPECT_EQ(m.Size(), 0);
}

TEST(TSectionStartsList, SortsAndLooksUp) {
    TSectionStartsList list;
    for (int32_t start : {30, 10, 20}) {
        list.Add(std::make_unique<TSectionStartHolder>(
            Tag(start, u"s" + std::u16string(1, u'0' + start / 10))));
    }
    // Orders the entries by ascending start, so 30, 10, 20 becomes 10, 20, 30.
    list.Sort(SortSectionTags);
    EXPECT_EQ(list.GetASection(0).start_byte_position, 10);
    EXPECT_EQ(list.GetASection(2).start_byte_position, 30);

    // The look-up walks upwards and wants a start below the position after one at or above it.
    TSectionStartsList desc;
    for (int32_t start : {30, 20, 10}) {
        desc.Add(std::make_unique<TSectionStartHolder>(
            Tag(start, u"s" + std::u16string(1, u'0' + start / 10))));
    }
    // Trace for position 25 over 30, 20, 10 from index 0: 30 is not below 25, 20 is, so the
    // look-up returns "s2" at index 1; for 35 the first start is already below, with none before
    // it at or above, so the section is empty.
    const TSectionStartInfo found = desc.SectionFromBytePosition(0, 25);
    EXPECT_EQ(found.section, u"s2");
    EXPECT_EQ(found.section_number, 1);
    EXPECT_EQ(desc.SectionFromBytePosition(0, 35).section, u"");
    // A first argument of -4 gives index 2 (start 10), the same as a walk from index 0 would; with
    // 9, past the three entries, section_number is 0.
    EXPECT_EQ(desc.SectionFromBytePosition(-4, 15).section_number, 2);
    EXPECT_EQ(desc.SectionFromBytePosition(9, 15).section_number, 0);
}

// Gives each test its own temporary folder, named after the test, and saves and restores the
// current tool, because the file header depends on it.
class SectionFileTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = my_types_mini::current_tool_var;
        folder_ = qx_testing::MakeTempFolder(
            "qx_sections_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
        path_ = folder_ / "sections";
        name_ = rtl::Utf8ToString(path_.string());
    }
    void TearDown() override {
        my_types_mini::current_tool_var = saved_;
        std::filesystem::remove_all(folder_);
    }
    Bytes FileBytes() const {
        std::ifstream in(path_, std::ios::binary);
        // Reads the file raw, header included, for byte comparisons.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    my_types_mini::tool_type saved_{};
    std::filesystem::path folder_, path_;
    rtl::String name_;
};

// The file is a 57-byte header and then the stream body: byte 0 holds 36, byte 16 holds the length
// of "Section List32", that text follows from byte 17, and every other header byte is zero.
TEST_F(SectionFileTest, HeaderThenSectionStream) {
    my_types_mini::current_tool_var = my_types_mini::tt_concord;
    TSectionStartsList list;
    list.Add(std::make_unique<TSectionStartHolder>(Tag(10, u"<h1>")));
    list.Add(std::make_unique<TSectionStartHolder>(Tag(-5, u"")));
    ASSERT_TRUE(list.SaveToFile(name_));
    Bytes want(57, 0);
    want[0] = 36;
    const std::string type = "Section List32";
    want[16] = static_cast<uint8_t>(type.size());
    std::copy(type.begin(), type.end(), want.begin() + 17);
    const Bytes body = SectionStream();
    want.insert(want.end(), body.begin(), body.end());
    EXPECT_EQ(FileBytes(), want);

    TSectionStartsList back;
    ASSERT_TRUE(back.ReadFromFile(name_));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetASection(0).w, u"<h1>");
}

// The file is saved under one tool and read under another, so the read fails at the header and
// adds no entries.
TEST_F(SectionFileTest, AnotherToolsFileFailsAtTheHeader) {
    my_types_mini::current_tool_var = my_types_mini::tt_viewer_aligner;
    TSectionStartsList list;
    list.Add(std::make_unique<TSectionStartHolder>(Tag(1, u"x")));
    ASSERT_TRUE(list.SaveToFile(name_));
    my_types_mini::current_tool_var = my_types_mini::tt_concord;
    TSectionStartsList back;
    EXPECT_FALSE(back.ReadFromFile(name_));
    EXPECT_EQ(back.Count(), 0);
}

// A save refused by the safety limit leaves the old file byte for byte, as does one whose close
// throws EWriteError; a missing file makes ReadFromFile throw instead of returning false.
TEST_F(SectionFileTest, AFailedSaveKeepsTheOldFile) {
    TSectionStartsList list;
    list.Add(std::make_unique<TSectionStartHolder>(Tag(1, u"x")));
    ASSERT_TRUE(list.SaveToFile(name_));
    const Bytes before = FileBytes();
    SafetyLimit limit(3);
    list.Add(std::make_unique<TSectionStartHolder>(Tag(2, u"long")));
    EXPECT_FALSE(list.SaveToFile(name_));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_THROW(TSectionStartsList().ReadFromFile(name_ + u".none"), rtl::Exception);
    {
        // Closes fail only while this object is in scope.
        streams_testing::FailingCloses failing;
        EXPECT_THROW(TSectionStartsList().SaveToFile(name_), rtl::EWriteError);
    }
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(SectionFileTest, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    my_types_mini::current_tool_var = my_types_mini::tt_concord;
    TSectionStartsList list;
    list.Add(std::make_unique<TSectionStartHolder>(Tag(10, u"<h1>")));
    list.Add(std::make_unique<TSectionStartHolder>(Tag(-5, u"")));
    const std::filesystem::path folder = path_.string() + ".d";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "sections.lst";
    // Runs the save under each injected write, close or rename fault and checks that the old
    // content survives every one.
    const std::string saved = safe_write_testing::ExpectEveryFaultKeepsTheOldFile(
        safe_write_testing::Unsynced({file, "old sections", [&] {
                                          return list.SaveToFile(rtl::Utf8ToString(file.string()));
                                      }}));
    // 57 header bytes plus a 28-byte body (count 4, two starts 8, "<h1>" as 4 + 8, empty text 4)
    // make 85.
    EXPECT_EQ(saved.size(), 57u + SectionStream().size());
    std::filesystem::remove_all(folder);
}

// ---- the language list ----

TEST(TFixedLangDetailsList, ReadsAndWritesInsideTheListOnly) {
    // GetALang outside the list returns an all-zero record, shown by its stored bytes overwriting
    // the 0xAA fill; SetALang outside the list leaves the entry unchanged.
    TFixedLangDetailsList list;
    Tfixed_lang_details32 lang;
    lang.lcid = 0x409;
    lang.nome[0] = u'E';
    list.Add(std::make_unique<TFixedLangDetailsHolder>(lang));
    EXPECT_EQ(list.GetALang(0).lcid, 0x409u);

    for (int32_t bad : {-1, 1}) {
        std::array<uint8_t, Tfixed_lang_details32::kStoredSize> stored{};
        stored.fill(0xAA);
        StoreRecord(stored.data(), list.GetALang(bad));
        EXPECT_EQ(stored, (std::array<uint8_t, Tfixed_lang_details32::kStoredSize>{}));
    }
    Tfixed_lang_details32 other;
    other.lcid = 0x40C;
    list.SetALang(-1, other);
    list.SetALang(1, other);
    EXPECT_EQ(list.GetALang(0).lcid, 0x409u);
    list.SetALang(0, other);
    EXPECT_EQ(list.GetALang(0).lcid, 0x40Cu);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

// ---- the extra-font list ----

// A 72-byte extra-font record laid out by hand.
Bytes FontRecord(int32_t on, int32_t off, uint8_t spareTypefaces, uint8_t category,
                 uint8_t defaultTypeface, uint8_t highlightTypeface) {
    // Layout: on at 0, off at 4, four colours from 8, spare typeface byte at 24, three zero bytes;
    // from 28 spare_Colour_word_ends_only 0, default_colours 1, category, default typeface and
    // highlight typeface, then zeros up to 72.
    Bytes b;
    Add32(b, on);
    Add32(b, off);
    for (int32_t colour : {0x11, 0x22, 0x33, 0x44}) {
        Add32(b, colour);
    }
    b.insert(b.end(), {spareTypefaces, 0, 0, 0});
    b.insert(b.end(), {0, 1, category, defaultTypeface, highlightTypeface, 0, 0, 0});
    b.resize(72, 0);
    return b;
}

// Sets default_colours so the template's byte 29 of 1 matches a record written from this one.
TExtraFontRec Font(int32_t on, int32_t off, TExtraFontCategory category) {
    TExtraFontRec r;
    r.basics.switch_on_at_char = on;
    r.basics.switch_off_at_char = off;
    r.basics.colour_rec.colours = {0x11, 0x22, 0x33, 0x44};
    r.default_colours = true;
    r.applies_to = category;
    return r;
}

// Saving writes count 1, then record version 3, then one 72-byte record; after the save the list
// reports version 3.
TEST(TExtraFontList, SavesWithRecordVersionThree) {
    TExtraFontList list;
    EXPECT_EQ(list.GetEFVersion(), 0);
    TExtraFontRec r = Font(5, 9, efc_sort1);
    r.default_typeface = {my_types_mini::tf_bold};
    r.highlight_typeface = {my_types_mini::tf_italics};
    list.AddOne(r);
    EXPECT_TRUE(list.insert_space_between_words);
    rtl::TMemoryStream m;
    ASSERT_TRUE(list.XSaveToStream(m, 37));
    EXPECT_EQ(list.GetEFVersion(), 3);
    Bytes want;
    Add32(want, 1);
    Add32(want, 3);
    // tf_bold is stored as the byte 0x01 and tf_italics as 0x02.
    const Bytes rec = FontRecord(5, 9, 0, efc_sort1, 0x01, 0x02);
    want.insert(want.end(), rec.begin(), rec.end());
    EXPECT_EQ(Contents(m), want);

    TExtraFontList back;
    m.SetPosition(0);
    // A list-file version of 20 makes the read expect the record-version Int32 after the count.
    ASSERT_TRUE(back.XReadFromStream(m, 20));
    ASSERT_EQ(back.Count(), 1);
    const TExtraFontRec got = back.GetAFontFrec(0);
    EXPECT_EQ(got.basics.switch_off_at_char, 9);
    EXPECT_EQ(got.applies_to, efc_sort1);
    EXPECT_EQ(got.highlight_typeface, my_types_mini::Ttypeface_Set{my_types_mini::tf_italics});
    EXPECT_TRUE(back.insert_space_between_words);
}

TEST(TExtraFontList, ReadsOlderStreams) {
    // List-file version 19: no record version, 28-byte records with the typefaces in the
    // spare byte.
    Bytes old;
    Add32(old, 1);
    const Bytes rec = FontRecord(7, 8, 0x02, 0, 0, 0);
    // Only the first 28 bytes of the template are used: on, off, colours and the spare typeface
    // byte.
    old.insert(old.end(), rec.begin(), rec.begin() + 28);
    rtl::TMemoryStream m;
    Fill(m, old);
    TExtraFontList list;
    ASSERT_TRUE(list.XReadFromStream(m, 19));
    EXPECT_EQ(list.GetEFVersion(), 0);
    ASSERT_EQ(list.Count(), 1);
    const TExtraFontRec r = list.GetAFontFrec(0);
    EXPECT_EQ(r.basics.switch_on_at_char, 7);
    EXPECT_EQ(r.basics.colour_rec.colours[3], 0x44);
    // A 28-byte record has no flag bytes, so default_colours reads false; both typeface sets come
    // from the spare byte 0x02, italics.
    EXPECT_FALSE(r.default_colours);
    EXPECT_EQ(r.default_typeface, my_types_mini::Ttypeface_Set{my_types_mini::tf_italics});
    EXPECT_EQ(r.highlight_typeface, my_types_mini::Ttypeface_Set{my_types_mini::tf_italics});
    EXPECT_TRUE(list.insert_space_between_words);

    // Record version 2 with a negative count: 72-byte records, typefaces from the spare byte.
    Bytes v2;
    // A negative count, -1 here, still means one record, with record version 2 following.
    Add32(v2, -1);
    Add32(v2, 2);
    const Bytes rec2 = FontRecord(1, 2, 0x00, efc_tag, 0x08, 0x08);
    v2.insert(v2.end(), rec2.begin(), rec2.end());
    rtl::TMemoryStream m2;
    Fill(m2, v2);
    // The read adds to the list, so its one record joins the earlier one, making 2.
    ASSERT_TRUE(list.XReadFromStream(m2, 30));
    ASSERT_EQ(list.Count(), 2);
    // In record version 2 the typefaces come from the spare byte, 0 here, so the 0x08 at byte 31
    // is ignored.
    EXPECT_TRUE(list.GetAFontFrec(1).default_typeface.Empty());
    EXPECT_FALSE(list.insert_space_between_words);
}

// tooMany claims three records with one present, huge has the lowest Int32 as its count,
// negativeOld uses a negative count under version 19, noVersion stops before the record version,
// and the last is shorter than a count.
TEST(TExtraFontList, BadStreamsReadAsFalse) {
    Bytes tooMany;
    Add32(tooMany, 3);
    Add32(tooMany, 3);
    const Bytes rec = FontRecord(1, 2, 0, 0, 0, 0);
    tooMany.insert(tooMany.end(), rec.begin(), rec.end());
    Bytes huge;
    Add32(huge, -2147483647 - 1);
    Add32(huge, 3);
    Bytes negativeOld;
    Add32(negativeOld, -1);
    negativeOld.insert(negativeOld.end(), rec.begin(), rec.begin() + 28);
    Bytes noVersion;
    Add32(noVersion, 1);
    const std::pair<Bytes, int32_t> cases[] = {
        {tooMany, 20}, {huge, 20}, {negativeOld, 19}, {noVersion, 20}, {Bytes{1, 0}, 20}};
    for (const auto& [stored, version] : cases) {
        rtl::TMemoryStream m;
        Fill(m, stored);
        TExtraFontList list;
        EXPECT_FALSE(list.XReadFromStream(m, version));
        // tooMany holds one whole record before failing and Count is still 0, so a failed read
        // keeps none of the records it got through.
        EXPECT_EQ(list.Count(), 0);
    }
}

// Sorting is by start, then by category, with efc_tag ahead of efc_sort2 at the same start.
TEST(TExtraFontList, SortsOnStartThenCategory) {
    TExtraFontList list;
    list.AddOne(Font(30, 31, efc_tag));
    list.AddOne(Font(10, 12, efc_sort2));
    list.AddOne(Font(20, -1, efc_tag));
    list.AddOne(Font(10, 11, efc_tag));
    EXPECT_FALSE(list.insert_space_between_words);
    // Before sorting, the first entry with start 10 in the order added is at index 1.
    EXPECT_EQ(list.IndexOfStart(10), 1);
    list.SortOnStartpoints();
    EXPECT_TRUE(list.sorted);
    const std::pair<int32_t, TExtraFontCategory> want[] = {
        {10, efc_tag}, {10, efc_sort2}, {20, efc_tag}, {30, efc_tag}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.GetAFontFrec(i).basics.switch_on_at_char, want[i].first);
        EXPECT_EQ(list.GetAFontFrec(i).applies_to, want[i].second);
    }
    EXPECT_EQ(list.IndexOfStart(20), 2);
    EXPECT_EQ(list.IndexOfStart(15), -1);
    // The entry starting at 20 has off -1 and is matched by a span from 15 to 25.
    EXPECT_EQ(list.IndexOfStartAndEnd(15, 25), 2); // open end
    EXPECT_EQ(list.IndexOfStartAndEnd(10, 11), 0);
    EXPECT_EQ(list.IndexOfStartAndEnd(29, 30), -1);
    list.Clear();
    // Clear also resets the sorted flag.
    EXPECT_FALSE(list.sorted);
    EXPECT_EQ(list.Count(), 0);
}

// For indexes -1 and 1, GetAFontFrec returns an all-zero record, SetAFontFrec leaves the list as
// it was, and Delete throws EListError.
TEST(TExtraFontList, OutOfRangeIndexes) {
    TExtraFontList list;
    list.AddOne(Font(1, 2, efc_tag));
    for (int32_t bad : {-1, 1}) {
        std::array<uint8_t, TExtraFontRec::kStoredSize> stored{};
        stored.fill(0xAA);
        StoreRecord(stored.data(), list.GetAFontFrec(bad));
        EXPECT_EQ(stored, (std::array<uint8_t, TExtraFontRec::kStoredSize>{}));
        TExtraFontRec typed = Font(9, 9, efc_tag);
        typed.default_typeface = {my_types_mini::tf_bold};
        list.SetAFontFrec(bad, typed);
        EXPECT_THROW(list.Delete(bad), rtl::EListError);
    }
    // Neither ignored SetAFontFrec call changes the flag or the entry at 0.
    EXPECT_FALSE(list.insert_space_between_words);
    EXPECT_EQ(list.GetAFontFrec(0).basics.switch_on_at_char, 1);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace

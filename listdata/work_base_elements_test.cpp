/*
 * Checks the stored-list header and the private entry records against hand-built little-endian
 * bytes. It covers the header's write and read round trip and the cutting of names to 255 ANSI
 * bytes. It also reads an older header without overspill, checks that every truncated input and
 * every short write gives false, and checks that ResaveEntries patches only the 20 raw bytes.
 * TFullStream stands in for a medium that runs out of room: it accepts bytes up to a fixed limit
 * and then reports short writes. The small helpers are checked last, and leak detection catches
 * any line object the string list fails to free.
 */
#include "listdata/work_base_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rtl/streams.h"

namespace work_base_elements {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the four bytes low byte first; -5, for example, becomes FB FF FF FF.
void PutLE32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
}

// A length byte, then the text; callers keep the text under 256 bytes, so the cast loses nothing.
void PutShort(Bytes& b, const std::vector<uint8_t>& text) {
    b.push_back(static_cast<uint8_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

// A memory stream that takes only the first `limit` bytes written to it.
class TFullStream : public rtl::TBytesStream {
public:
    explicit TFullStream(int64_t limit) : limit_(limit) {}
    int32_t Write(const void* buffer, int32_t count) override {
        // The room left before limit_, never negative, caps the count, so a write straddling the
        // limit is only partly taken and reports the shorter count.
        const int64_t room = std::max<int64_t>(0, limit_ - Position());
        return rtl::TBytesStream::Write(buffer,
                                        static_cast<int32_t>(std::min<int64_t>(room, count)));
    }

private:
    int64_t limit_;
};

// can_save_deleted and has_overspill_data are left false, to show that SaveToStream sets them
// itself.
TStoredListInfo SampleHeader() {
    TStoredListInfo d;
    d.stored_version_number = 21;
    d.not_for_saving_entries = 2;
    d.has_affixes = true;
    d.entries = 300;
    d.lifetimezaps = -5;
    d.info_derives_from_filename = u"src.txt";
    d.matchlist_filename = u"caf\u00e9";
    d.OverSpillData.NodeSearchWordsCount = 3;
    d.OverSpillData.temp1 = 0x01020304;
    d.OverSpillData.temp2 = 7;
    d.OverSpillData.lemmatised = true;
    d.OverSpillData.based_on_clusters = true;
    return d;
}

// The header of SampleHeader as written: can_save_deleted and has_overspill_data set.
Bytes SampleHeaderBytes() {
    Bytes b;
    PutLE32(b, 21);
    PutLE32(b, 2);
    // can_save_deleted, has_affixes, has_overspill_data and spareB3, at bytes 8 to 11.
    b.insert(b.end(), {1, 1, 1, 0});
    PutLE32(b, 300);
    PutLE32(b, -5);
    PutShort(b, {'s', 'r', 'c', '.', 't', 'x', 't'});
    // The test expects é to become the one byte 0xE9 in the ANSI code page.
    PutShort(b, {'c', 'a', 'f', 0xE9});
    // The empty stoplist name is just a zero length byte.
    PutShort(b, {});
    Bytes over(212, 0);
    over[0] = 3;
    // temp1 0x01020304, low byte first.
    over[4] = 4, over[5] = 3, over[6] = 2, over[7] = 1;
    over[8] = 7;
    // Offsets 169 and 173 are lemmatised and based_on_clusters.
    over[169] = 1;
    over[173] = 1;
    b.insert(b.end(), over.begin(), over.end());
    return b;
}

TEST(StoredListInfoHolder, WritesTheHeaderByteForByteAndReadsItBack) {
    TStoredListInfoHolder h(SampleHeader());
    rtl::TBytesStream s;
    // Two leading bytes make SavedPosition nonzero, so the test shows it is the header's start,
    // not the stream's.
    s.WriteBuffer("XY", 2);
    ASSERT_TRUE(h.SaveToStream(s));
    EXPECT_EQ(h.SavedPosition, 2);
    Bytes expected{'X', 'Y'};
    const Bytes header = SampleHeaderBytes();
    expected.insert(expected.end(), header.begin(), header.end());
    EXPECT_EQ(s.Bytes(), expected);

    s.SetPosition(2);
    TStoredListInfoHolder r;
    r.fdata.entries = 99; // reading starts from a clear record
    ASSERT_TRUE(r.ReadFromStream(s));
    // The whole header, overspill included, is consumed.
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_EQ(r.fdata.stored_version_number, 21);
    EXPECT_EQ(r.fdata.not_for_saving_entries, 2);
    EXPECT_TRUE(r.fdata.can_save_deleted);
    EXPECT_TRUE(r.fdata.has_affixes);
    EXPECT_TRUE(r.fdata.has_overspill_data);
    EXPECT_EQ(r.fdata.entries, 300);
    EXPECT_EQ(r.fdata.lifetimezaps, -5);
    EXPECT_EQ(r.fdata.info_derives_from_filename, u"src.txt");
    EXPECT_EQ(r.fdata.matchlist_filename, u"caf\u00e9");
    EXPECT_EQ(r.fdata.stoplist_filename, u"");
    EXPECT_EQ(r.NodeSWCount(), 3);
    EXPECT_EQ(r.fdata.OverSpillData.temp1, 0x01020304);
    EXPECT_EQ(r.fdata.OverSpillData.temp2, 7);
    EXPECT_TRUE(r.IsLemmatised());
    EXPECT_TRUE(r.BasedOnClusters());
    EXPECT_FALSE(r.HasWords());
}

TEST(StoredListInfoHolder, FileNamesSurviveOnlyAsAnsiTextCutAt255) {
    TStoredListInfoHolder h;
    h.fdata.info_derives_from_filename = rtl::String(300, u'a');
    h.fdata.stoplist_filename = u"\u0436.txt"; // no such character in the ANSI code page
    rtl::TBytesStream s;
    ASSERT_TRUE(h.SaveToStream(s));
    s.SetPosition(0);
    TStoredListInfoHolder r;
    ASSERT_TRUE(r.ReadFromStream(s));
    // 300 characters come back as 255, the most one length byte allows.
    EXPECT_EQ(r.fdata.info_derives_from_filename, rtl::String(255, u'a'));
    EXPECT_NE(r.fdata.stoplist_filename, u"\u0436.txt");
    // Only the length is checked, since the replacement character depends on the code page.
    EXPECT_EQ(r.fdata.stoplist_filename.size(), 5u);
}

TEST(StoredListInfoHolder, OlderHeaderWithoutOverspillLeavesItZero) {
    Bytes b;
    PutLE32(b, 9);
    PutLE32(b, 0);
    b.insert(b.end(), {0, 0, 0, 0});
    PutLE32(b, 4);
    PutLE32(b, 0);
    PutShort(b, {'f'});
    PutShort(b, {});
    PutShort(b, {'s'});
    // A byte past the header; the reader must stop just before it.
    b.push_back(0xAA); // the next part of the list
    rtl::TBytesStream s(b);
    TStoredListInfoHolder r;
    // Set beforehand to show that Clear zeroes the overspill when none is read.
    r.fdata.OverSpillData.temp1 = 5;
    ASSERT_TRUE(r.ReadFromStream(s));
    EXPECT_EQ(s.Position(), static_cast<int64_t>(b.size()) - 1);
    EXPECT_EQ(r.fdata.stored_version_number, 9);
    EXPECT_EQ(r.fdata.entries, 4);
    EXPECT_EQ(r.fdata.info_derives_from_filename, u"f");
    EXPECT_EQ(r.fdata.stoplist_filename, u"s");
    EXPECT_EQ(r.fdata.OverSpillData.temp1, 0);
    EXPECT_FALSE(r.fdata.has_overspill_data);
}

TEST(StoredListInfoHolder, TruncatedHeaderFailsCleanly) {
    const Bytes full = SampleHeaderBytes();
    // The full header is 246 bytes: 20 raw, 8 and 5 for the two non-empty names, 1 for the empty
    // one, and 212 of overspill. Each shorter prefix must fail, wherever the cut falls.
    for (size_t n = 0; n < full.size(); ++n) {
        rtl::TBytesStream s(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
        TStoredListInfoHolder r;
        EXPECT_FALSE(r.ReadFromStream(s)) << "cut at " << n;
    }
}

TEST(StoredListInfoHolder, FailedWriteIsFalse) {
    // The limits cut the write in the raw bytes (10), inside the first name (25), within the
    // overspill (100), or before anything (0).
    for (int64_t limit : {0, 10, 25, 100}) {
        TFullStream s(limit);
        TStoredListInfoHolder h(SampleHeader());
        EXPECT_FALSE(h.SaveToStream(s)) << "room for " << limit;
    }
}

TEST(StoredListInfoHolder, ResaveEntriesRewritesOnlyTheRawBytes) {
    TStoredListInfoHolder h(SampleHeader());
    rtl::TBytesStream s;
    s.WriteBuffer("Z", 1);
    ASSERT_TRUE(h.SaveToStream(s));
    s.WriteBuffer("entries", 7);
    Bytes before = s.Bytes();

    h.fdata.entries = 0x11223344;
    h.fdata.lifetimezaps = 6;
    // Set false to show that ResaveEntries forces byte 10 back to 1.
    h.fdata.has_overspill_data = false;
    h.fdata.info_derives_from_filename = u"changed"; // not part of what is rewritten
    const int64_t end = s.Position();
    ASSERT_TRUE(h.ResaveEntries(s));
    EXPECT_EQ(s.Position(), end);

    Bytes after = s.Bytes();
    ASSERT_EQ(after.size(), before.size());
    Bytes expected = before;
    // Offsets are shifted by the one leading "Z" byte; byte 10 already held 1, so only entries and
    // lifetimezaps really change.
    expected[1 + 10] = 1;
    // 0x11223344 stored low byte first.
    expected[1 + 12] = 0x44, expected[1 + 13] = 0x33, expected[1 + 14] = 0x22,
                 expected[1 + 15] = 0x11;
    expected[1 + 16] = 6, expected[1 + 17] = 0, expected[1 + 18] = 0, expected[1 + 19] = 0;
    EXPECT_EQ(after, expected);
}

TEST(StoredListInfoHolder, TempValuesAndLemmaCheck) {
    TStoredListInfoHolder h;
    h.SetOverspillExtraSavedDatatemp(1, 10);
    h.SetOverspillExtraSavedDatatemp(2, 20);
    // tempnum 3 is ignored, so neither temp value changes.
    h.SetOverspillExtraSavedDatatemp(3, 30);
    EXPECT_EQ(h.fdata.OverSpillData.temp1, 10);
    EXPECT_EQ(h.fdata.OverSpillData.temp2, 20);

    // A blank record is not lemmatised, so the check is true until lemmatised is set without
    // n_texts_checked.
    EXPECT_TRUE(h.NotLemmatisedOrNTextsChecked());
    h.SetIsLemmatised(true);
    EXPECT_FALSE(h.NotLemmatisedOrNTextsChecked());
    h.SetNTextsChecked(true);
    EXPECT_TRUE(h.NotLemmatisedOrNTextsChecked());
    h.Clear();
    EXPECT_FALSE(h.IsLemmatised());
    EXPECT_EQ(h.fdata.OverSpillData.temp1, 0);
}

TEST(PrivateDetailsRec, StoredLayout) {
    TPrivateDetailsRec3 r;
    r.version = 4;
    r.joined_elsewhere = true;
    r.deleted = true;
    r.marcacao = Wdef::marcado_subordinate;
    r.to_v3_category_colour = 0x00FF00;
    r.not_for_saving = true;
    r.tag_number_1Based = 3;
    r.bookmark = 9;
    std::array<uint8_t, 28> b{};
    StoreRecord(b.data(), r);
    // marcado_subordinate is stored as 2 at byte 7, 0x00FF00 gives 00 FF 00 00 at 8, and
    // not_for_saving sets byte 13.
    const std::array<uint8_t, 28> expected{4, 0, 0, 0, 1, 0, 1, 2, 0, 0xFF, 0, 0, 0, 1,
                                           0, 0, 3, 0, 0, 0, 9, 0, 0, 0,    0, 0, 0, 0};
    EXPECT_EQ(b, expected);

    // 9 is above marcado_subordinate.
    b[7] = 9; // not a mark
    TPrivateDetailsRec3 back;
    LoadRecord(b.data(), back);
    EXPECT_EQ(back.marcacao, Wdef::marcado_clear);
    EXPECT_EQ(back.bookmark, 9);
    EXPECT_TRUE(back.not_for_saving);
}

TEST(CheckForDontShowConstAndDecimals, NumberCells) {
    struct Case {
        Wdef::Tdrawgrid_data kind;
        Wdef::TNumberDisplay display;
        float value;
        uint8_t decimals;
        uint8_t decimals_after;
        bool non_applicable;
    };
    // Each row gives the cell kind, display, value, decimals before and after, and whether the
    // cell should end up not applicable.
    const Case cases[] = {
        {Wdef::ddt_number, Wdef::gdd_per_cent, 5, 0, 1, false},
        {Wdef::ddt_number, Wdef::gdd_per_cent, 5, 3, 3, false},
        {Wdef::ddt_number, Wdef::gdd_as_integer, 5, 2, 0, false},
        {Wdef::ddt_number, Wdef::gdd_only_as_float, 5, 0, 1, false},
        {Wdef::ddt_number, Wdef::gdd_per_cent, -999999.0f, 0, 0, true},
        {Wdef::ddt_number, Wdef::gdd_as_integer, -999998.0f, 2, 2, true},
        {Wdef::ddt_string, Wdef::gdd_per_cent, 5, 0, 0, false},
        {Wdef::ddt_julian_date, Wdef::gdd_as_integer, -999999.0f, 2, 2, false},
    };
    for (const Case& c : cases) {
        Wdef::TGrid_data_rec d;
        d.data_type = c.kind;
        d.n_and_disp.number_display = c.display;
        d.n_and_disp.computed_value = c.value;
        d.GridHeading.decimals = c.decimals;
        CheckForDontShowConstAndDecimals(d);
        EXPECT_EQ(d.GridHeading.decimals, c.decimals_after) << c.value;
        EXPECT_EQ(d.NonApplicable, c.non_applicable) << c.value;
        if (c.non_applicable) {
            EXPECT_EQ(d.data_type, Wdef::ddt_string);
            // -999999 shows "n/a" while -999998 shows an empty text; both turn the cell into a
            // string.
            EXPECT_EQ(d.word_details[my_types::dgso_main], c.value == -999999.0f ? u"n/a" : u"");
        }
    }
}

TEST(SmallRoutines, FilesCategoriesAndPointers) {
    // Only 0 is corrected: to 1 when b is set, otherwise to -999999.
    EXPECT_EQ(NFilesCorrected(0, false), -999999);
    EXPECT_EQ(NFilesCorrected(0, true), 1);
    EXPECT_EQ(NFilesCorrected(7, false), 7);
    EXPECT_EQ(NFilesCorrected(-2, true), -2);

    EXPECT_TRUE(CategoryMeansClearCategory(u'0'));
    EXPECT_FALSE(CategoryMeansClearCategory(u'O'));

    int a = 0, b = 0, c = 0;
    void* list[] = {&a, &b, &c};
    EXPECT_EQ(FindPointerInList(&b, list, 3), &b);
    // &c is third, so a count of 2 does not reach it.
    EXPECT_EQ(FindPointerInList(&c, list, 2), nullptr);
    EXPECT_EQ(FindPointerInList(&a, list, 0), nullptr);
}

TEST(StringlistWithIntegerList, ClearFreesTheLinesObjects) {
    // Leak detection shows whether the objects are freed.
    TStringlistWithIntegerList l;
    l.AddObject(u"a", rtl::TObjectSlot(new rtl::TObject));
    // A line without an object is skipped by Clear.
    l.Add(u"b");
    l.AddObject(u"c", rtl::TObjectSlot(new rtl::TObject));
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    // Left for the destructor, whose own Clear must free it.
    l.AddObject(u"d", rtl::TObjectSlot(new rtl::TObject)); // freed by the destructor
}

} // namespace
} // namespace work_base_elements

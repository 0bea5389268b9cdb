/*
 * Tests for the heading list: small helpers build headings streams byte by byte,
 * TGridHeaderList::ReadFromStream reads them back for each stream version, and further tests check
 * saved streams, the customised headings file and the column lookups. Every test runs against a
 * fresh temporary read-write folder, so no customised file exists until a test writes one. The
 * fixture also resets the collocation span and the detailed-consistency file count, so the
 * standard sets have their plain sizes. Tests that expect a warning create a
 * ui::TRecordingPresenter first and then inspect the dialogs it records.
 */
#include "listdata/headingsU.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/bytes.h"
#include "rtl/streams.h"
#include "rtl/streams_testing.h"
#include "ui/forms.h"

namespace {

using namespace headingsU;
using Wdef::TGrid_head32;

// Appends a four-byte Int32 at the old end of b through rtl::PutInt32 and returns b, so appends
// chain, as in `want << -8 << 1`.
std::vector<uint8_t>& operator<<(std::vector<uint8_t>& b, int32_t v) {
    const size_t at = b.size();
    b.resize(at + 4);
    rtl::PutInt32(&b[at], v);
    return b;
}
void Byte(std::vector<uint8_t>& b, uint8_t v) {
    b.push_back(v);
}
// A stream string: an Int32 count of UTF-16 units, then two bytes per unit, low byte first;
// u"Freq." takes 4 + 10 = 14 bytes.
void StreamString(std::vector<uint8_t>& b, const std::u16string& s) {
    b << static_cast<int32_t>(s.size());
    for (char16_t c : s) {
        b.push_back(static_cast<uint8_t>(c & 0xFF));
        b.push_back(static_cast<uint8_t>(c >> 8));
    }
}
// A short string: one length byte, then the raw characters. The version-0 and version-1 streams
// use this form.
void ShortString(std::vector<uint8_t>& b, const std::string& s) {
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}
// A 196-byte heading: the given fields, everything else zero.
void Record196(std::vector<uint8_t>& b, uint8_t alignment, uint8_t editable, bool numerical,
               int16_t column, int16_t px, uint8_t outputCase, uint8_t version, int32_t help,
               int32_t number) {
    std::vector<uint8_t> r(196, 0);
    r[0] = alignment;
    r[2] = editable;
    r[22] = numerical ? 1 : 0;
    // Byte 23 is always 1, as byte 19 is in Record40, whose comment calls that heading visible; so
    // every record built here carries that flag besides the given fields.
    r[23] = 1;
    rtl::PutInt16(&r[24], column);
    rtl::PutInt16(&r[26], px);
    r[28] = outputCase;
    r[35] = version;
    rtl::PutInt32(&r[36], help);
    rtl::PutInt32(&r[40], number);
    b.insert(b.end(), r.begin(), r.end());
}
// A 40-byte older heading: visible, true column `column`, catalogue number `number`.
void Record40(std::vector<uint8_t>& b, int16_t column, int32_t number, bool numerical) {
    std::vector<uint8_t> r(40, 0);
    r[18] = numerical ? 1 : 0;
    r[19] = 1;
    rtl::PutInt16(&r[20], column);
    rtl::PutInt32(&r[36], number);
    b.insert(b.end(), r.begin(), r.end());
}

// Every caption in display order, so a test can compare a whole set in one expectation.
std::vector<std::u16string> Captions(const TGridHeaderList& l) {
    std::vector<std::u16string> c;
    for (int32_t i = 0; i < l.Count(); ++i)
        c.push_back(l.GetAHeading(i));
    return c;
}

// A fresh read-write folder for each test; no customised files unless a test writes them.
class Headings : public testing::Test {
protected:
    // The temporary folder becomes the read-write folder, so CustomisedHeadingsFileName points
    // inside it. With the span cleared and no detailed-consistency files, CopyOfBaseHeadings adds
    // no extra columns unless a test sets them itself.
    void SetUp() override {
        folder_ = qx_testing::MakeTempFolder("headingsU_").string();
        Wdef::Global_user_ReadWrite_folder = rtl::Utf8ToString(folder_);
        CurrentCollocSpan = {};
        Wdef::global_DetailedConsistency_files = 0;
    }
    // The global is cleared before the folder goes, so a later lookup sees no read-write folder
    // rather than a deleted one.
    void TearDown() override {
        Wdef::Global_user_ReadWrite_folder.clear();
        std::filesystem::remove_all(folder_);
    }
    // The same path as UTF-8, for std::filesystem and the fstreams.
    std::string CustomisedFile(Wdef::TQuorvexList t) {
        return rtl::StringToUtf8(CustomisedHeadingsFileName(t));
    }
    std::string folder_;
};

// The word list's standard set has 9 headings; the hint of heading 1 is empty while heading 2
// takes both texts from the catalogue.
TEST_F(Headings, StandardSetTakesTheCatalogueTexts) {
    const auto a = StandardGridHeaderArray(Wdef::lt_word_list);
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[2].heading, u"Freq.");
    EXPECT_EQ(a[2].hint, u"frequency");
    EXPECT_EQ(a[1].hint, u"");
    EXPECT_EQ(a[8].heading, u"Set");
    EXPECT_TRUE(a[5].percent_data);
    EXPECT_EQ(StandardGridHeaderArray(Wdef::lt_wordlist_index_list)[2].heading, u"Freq.");
    // A type without a table: its count of all-zero rows.
    const auto clump = StandardGridHeaderArray(Wdef::lt_kw_clump_list);
    // lt_kw_clump_list has no table, so its one row stays all zero and is not even visible.
    ASSERT_EQ(clump.size(), 1u);
    EXPECT_EQ(clump[0].localization_number, 0);
    EXPECT_FALSE(clump[0].heading_visible);
    EXPECT_EQ(AllDefaultHeadingsFor(Wdef::lt_aligner_list)->Strings(2), u"Paragraphs");
    EXPECT_EQ(HeadingLinesForList(Wdef::lt_statistics_list), 4);
    EXPECT_EQ(HeadingLinesForList(Wdef::lt_word_list), 2);
}

// Traces the saved layout: a leading Int32, the list-type byte, the negated version (-8), the
// count (1), the 196-byte record, then hint and caption as stream strings. That is 13 + 196 + 22 +
// 14 = 245 bytes. Saving also raises the list's version and each record's version to 8.
TEST_F(Headings, SavedStreamByteForByte) {
    TGridHeaderList l(Wdef::lt_word_list);
    l.AddOne(StandardGridHeaderArray(Wdef::lt_word_list)[2]);
    rtl::TBytesStream s;
    ASSERT_TRUE(l.SaveToStream(s));
    std::vector<uint8_t> want;
    want << 1;
    Byte(want, 0);
    want << -8 << 1;
    Record196(want, Wdef::right_aligned, Wdef::tanto_faz, true, 2, 96, Wdef::as_it_comes_output, 8,
              4560, 102);
    StreamString(want, u"frequency");
    StreamString(want, u"Freq.");
    EXPECT_EQ(s.Bytes(), want);
    EXPECT_EQ(l.gridHeader_Version, 8);
    EXPECT_EQ(l.GetDatum(0).version, 8);
}

// The list is read into an lt_none_in_use list, so its type can only come from the stream.
TEST_F(Headings, RoundTripKeepsRecordsAndTexts) {
    TGridHeaderList l(Wdef::lt_concordance_list);
    l.LoadStandardSet(Wdef::lt_concordance_list);
    l.SetColumnName(3, u"My tags");
    l.SetPixelSize(1, 300);
    rtl::TBytesStream s;
    ASSERT_TRUE(l.SaveToStream(s));
    s.SetPosition(0);
    TGridHeaderList back(Wdef::lt_none_in_use);
    ASSERT_TRUE(back.ReadFromStream(s));
    // The reader must stop exactly at the end of what SaveToStream wrote.
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_EQ(back.flist_type, Wdef::lt_concordance_list);
    EXPECT_EQ(back.gridHeader_Version, 8);
    ASSERT_EQ(back.Count(), 16);
    for (int32_t i = 0; i < 16; ++i) {
        // Whole records are compared through StoreRecord's 196-byte form; the hint is checked on
        // its own because the stream carries the texts as strings after each record.
        std::vector<uint8_t> a(196), b(196);
        Wdef::StoreRecord(a.data(), l.GetDatum(i));
        Wdef::StoreRecord(b.data(), back.GetDatum(i));
        EXPECT_EQ(a, b) << i;
        EXPECT_EQ(back.GetDatum(i).version, 8);
        EXPECT_EQ(back.GetDatum(i).hint, l.GetDatum(i).hint);
    }
    EXPECT_EQ(back.GetAHeading(3), u"My tags");
    EXPECT_EQ(back.GetPixelSize(1), 300);
}

// 9 header bytes, two 40-byte records, then the second heading's texts: 4 + 1 + 4 + 80 + 5 + 2 =
// 96 bytes in all, which the reader must consume exactly.
TEST_F(Headings, VersionZeroStream) {
    // Third Int32 positive: the count of version-0 headings. The first heading has a catalogue
    // number (texts from the catalogue, none in the stream); the second has none and carries
    // its texts as short strings.
    std::vector<uint8_t> b;
    b << 2;
    Byte(b, Wdef::lt_aligner_plaintext_list);
    b << 2;
    Record40(b, 0, 2300, true);
    Record40(b, 1, 0, true);
    ShortString(b, "hint");
    ShortString(b, "%");
    rtl::TBytesStream s(b);
    TGridHeaderList l(Wdef::lt_none_in_use);
    ASSERT_TRUE(l.ReadFromStream(s));
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_EQ(l.gridHeader_Version, 0);
    ASSERT_EQ(l.Count(), 2);
    // The first heading's catalogue number supplies both its caption and its hint, and also its
    // span, which the 40-byte record leaves at zero.
    EXPECT_EQ(l.GetAHeading(0), u"N");
    EXPECT_EQ(l.GetDatum(0).hint, u"N");
    EXPECT_EQ(l.GetDatum(0).span, basic_types::span_R51);
    EXPECT_EQ(l.GetAHeading(1), u"%");
    EXPECT_EQ(l.GetDatum(1).hint, u"hint");
    // The second heading has no catalogue number, so its fields beyond the 40 bytes come from the
    // reader; the test expects these values.
    EXPECT_TRUE(l.GetDatum(1).percent_data);
    EXPECT_EQ(l.GetDatum(1).user_specified_background, 0x1FFFFFFF);
}

// The version goes into the stream negated, right after the type byte, followed by the count.
TEST_F(Headings, OlderVersionedStreams) {
    // Version 1: 60-byte headings and short strings; 2 and 3: 60 bytes and stream strings; from
    // 4 on: 196 bytes and stream strings.
    for (int32_t version : {1, 2, 3, 4, 5, 7}) {
        std::vector<uint8_t> b;
        b << 2;
        Byte(b, Wdef::lt_aligner_plaintext_list);
        b << -version << 2;
        for (int16_t col = 0; col < 2; ++col) {
            // Below version 4 a heading is a Record40 plus 20 zero bytes, 60 in all; from version
            // 4 on it is a full Record196.
            if (version >= 4) {
                Record196(b, 0, 0, false, col, 50, 0, static_cast<uint8_t>(version), 0, 0);
            } else {
                Record40(b, col, 0, false);
                b.resize(b.size() + 20, 0); // the five column values
            }
            if (version >= 2) {
                StreamString(b, u"h" + std::u16string(1, u'0' + col));
                StreamString(b, u"c" + std::u16string(1, u'0' + col));
            } else {
                ShortString(b, "h" + std::to_string(col));
                ShortString(b, "c" + std::to_string(col));
            }
        }
        rtl::TBytesStream s(b);
        TGridHeaderList l(Wdef::lt_none_in_use);
        ASSERT_TRUE(l.ReadFromStream(s)) << version;
        EXPECT_EQ(s.Position(), s.Size()) << version;
        EXPECT_EQ(l.gridHeader_Version, version);
        EXPECT_EQ(Captions(l), (std::vector<std::u16string>{u"c0", u"c1"})) << version;
        EXPECT_EQ(l.GetDatum(1).hint, u"h1");
        // Each heading keeps the true column given in its record.
        EXPECT_EQ(l.OriginalColumnNumber(1), 1);
    }
}

// SetupCollocHorizons{5, 5} puts the leftmost position at span 45. Heading 8 is numbered 606, and
// because eight headings were read before it (the owner list passed to the holder), its caption
// becomes "L5" with span L05.
TEST_F(Headings, CatalogueTextsOfOlderPositionColumns) {
    // Version-0 collocate headings 0 to 8, the last numbered 606: its caption follows the
    // collocation span (leftmost 45) and the headings already read (8).
    SetupCollocHorizons(Wdef::Tdouble_smallint{5, 5});
    std::vector<uint8_t> b;
    const int32_t n = 19;
    b << n;
    Byte(b, Wdef::lt_collocate_list);
    b << n;
    for (int16_t col = 0; col < n; ++col)
        Record40(b, col, col == 8 ? 606 : 600 + col, true);
    rtl::TBytesStream s(b);
    TGridHeaderList l(Wdef::lt_none_in_use);
    ASSERT_TRUE(l.ReadFromStream(s));
    EXPECT_EQ(l.GetAHeading(8), u"L5");
    EXPECT_EQ(l.GetDatum(8).hint, u"click to sort");
    EXPECT_EQ(l.GetDatum(8).span, basic_types::span_L05);
    EXPECT_EQ(l.GetAHeading(3), u"Dice");
}

// One heading is fewer than the 9 of the word list's standard set, so the reader returns the
// standard set and still returns True. With no customised file in the fresh folder,
// custom_list_read stays False.
TEST_F(Headings, TooFewHeadingsGiveTheStandardSet) {
    std::vector<uint8_t> b;
    b << 1;
    Byte(b, Wdef::lt_word_list);
    b << -8 << 1;
    Record196(b, 0, 0, false, 0, 10, 0, 8, 0, 0);
    StreamString(b, u"");
    StreamString(b, u"Lonely");
    rtl::TBytesStream s(b);
    TGridHeaderList l(Wdef::lt_none_in_use);
    EXPECT_TRUE(l.ReadFromStream(s));
    EXPECT_EQ(l.Count(), 9);
    EXPECT_EQ(l.GetAHeading(1), u"Word");
    EXPECT_FALSE(l.custom_list_read);
}

// Saves the whole standard word list and then reads truncated copies of those bytes.
TEST_F(Headings, AStreamCutInsideAHeadingFails) {
    TGridHeaderList full(Wdef::lt_word_list);
    full.LoadStandardSet(Wdef::lt_word_list);
    rtl::TBytesStream saved;
    full.SaveToStream(saved);
    const std::vector<uint8_t> all = saved.Bytes();
    struct Case {
        size_t cut;
        int32_t kept; // headings kept, the cut one included
    };
    // Cut inside the first record: fewer bytes than nine headings need, nothing is read. Cut
    // inside the last caption, or its count: the eight whole headings and the cut one.
    const Case cases[] = {{13 + 100, 0}, {all.size() - 1, 9}, {all.size() - 2 * 3 - 2, 9}};
    for (const Case& c : cases) {
        rtl::TBytesStream s(
            std::vector<uint8_t>(all.begin(), all.begin() + static_cast<long>(c.cut)));
        TGridHeaderList l(Wdef::lt_none_in_use);
        EXPECT_FALSE(l.ReadFromStream(s)) << c.cut;
        EXPECT_EQ(l.Count(), c.kept) << c.cut;
        // The cut heading is kept with its record, but its caption stays empty.
        if (c.kept == 9) {
            EXPECT_EQ(l.GetAHeading(7), u"Lemmas");
            EXPECT_EQ(l.GetAHeading(8), u"");
        }
    }
}

// A count of 1000000000 is more than the stream holds, so the read fails before any heading is
// added.
TEST_F(Headings, BadCountsAndTypesFail) {
    std::vector<uint8_t> huge;
    huge << 1;
    Byte(huge, Wdef::lt_word_list);
    huge << -8 << 1000000000;
    rtl::TBytesStream s1(huge);
    TGridHeaderList l(Wdef::lt_none_in_use);
    EXPECT_FALSE(l.ReadFromStream(s1));
    EXPECT_EQ(l.Count(), 0);

    // Type byte 200 is no known list type, so the read returns False.
    std::vector<uint8_t> badType;
    badType << 0;
    Byte(badType, 200);
    badType << 0;
    rtl::TBytesStream s2(badType);
    EXPECT_FALSE(l.ReadFromStream(s2));

    // An empty stream cannot supply even the first Int32, so the read raises rtl::EReadError
    // instead of returning False.
    rtl::TBytesStream empty;
    EXPECT_THROW(l.ReadFromStream(empty), rtl::EReadError);
}

TEST_F(Headings, CustomisedFileRoundTrip) {
    TGridHeaderList l(Wdef::lt_word_list);
    l.LoadStandardSet(Wdef::lt_word_list);
    EXPECT_FALSE(l.custom_list_read);
    l.SetColumnName(1, u"Type");
    l.SetVisible(6, false);
    ASSERT_TRUE(l.SaveAsCustomised(Wdef::lt_word_list));
    // The file name is the list type's name with " customised.dat" added, inside the read-write
    // folder.
    EXPECT_EQ(std::filesystem::path(CustomisedFile(Wdef::lt_word_list)).filename(),
              "Word list customised.dat");
    EXPECT_TRUE(std::filesystem::exists(CustomisedFile(Wdef::lt_word_list)));
    // No ".tmp" file remains: the new file replaces the old one only once it is complete.
    EXPECT_FALSE(std::filesystem::exists(CustomisedFile(Wdef::lt_word_list) + ".tmp"));

    TGridHeaderList back(Wdef::lt_none_in_use);
    // LoadStandardSet prefers the customised file, and the changed caption and the hidden column
    // come back from it.
    EXPECT_TRUE(back.LoadStandardSet(Wdef::lt_word_list));
    EXPECT_TRUE(back.custom_list_read);
    EXPECT_EQ(back.GetAHeading(1), u"Type");
    EXPECT_FALSE(back.GetVisible(6));

    // A saved list whose stream has too few headings gets the customised set.
    std::vector<uint8_t> b;
    b << 0;
    Byte(b, Wdef::lt_word_list);
    b << -8 << 0;
    rtl::TBytesStream s(b);
    TGridHeaderList fromList(Wdef::lt_none_in_use);
    EXPECT_TRUE(fromList.ReadFromStream(s));
    EXPECT_EQ(fromList.GetAHeading(1), u"Type");
    EXPECT_EQ(CopyOfBaseHeadings(Wdef::lt_word_list)->GetAHeading(1), u"Type");
}

// A customised file that reads correctly but holds fewer headings than the standard count gives
// the catalogue set without any warning, unlike a damaged file.
TEST_F(Headings, ShortCustomisedFileGivesTheCatalogueSet) {
    TGridHeaderList few(Wdef::lt_word_list);
    few.AddOne(StandardGridHeaderArray(Wdef::lt_word_list)[0]);
    few.SetColumnName(0, u"Only");
    ASSERT_TRUE(few.SaveAsCustomised(Wdef::lt_word_list));
    ui::TRecordingPresenter presenter;
    TGridHeaderList l(Wdef::lt_none_in_use);
    EXPECT_TRUE(l.LoadStandardSet(Wdef::lt_word_list));
    EXPECT_EQ(l.Count(), 9);
    EXPECT_EQ(l.GetAHeading(0), u"N");
    EXPECT_FALSE(l.custom_list_read);
    EXPECT_TRUE(presenter.Dialogs.empty());
}

TEST_F(Headings, FaultyCustomisedFileIsReportedAndReplaced) {
    // Three bytes are not a headings stream. The read fails, so the catalogue's 13 keyword-list
    // headings are used and exactly one warning is shown.
    std::ofstream(CustomisedFile(Wdef::lt_keyword_list), std::ios::binary) << "abc";
    ui::TRecordingPresenter presenter;
    TGridHeaderList l(Wdef::lt_none_in_use);
    EXPECT_TRUE(l.LoadStandardSet(Wdef::lt_keyword_list));
    EXPECT_EQ(l.Count(), 13);
    EXPECT_FALSE(l.custom_list_read);
    ASSERT_EQ(presenter.Dialogs.size(), 1u);
    // The dialog caption carries the file name with " is faulty", and its text is "Warning".
    EXPECT_EQ(presenter.Dialogs[0].Caption,
              CustomisedHeadingsFileName(Wdef::lt_keyword_list) + u" is faulty");
    EXPECT_EQ(presenter.Dialogs[0].Text, u"Warning");
}

// A customised file cut anywhere is reported, and the catalogue's set is used.
TEST_F(Headings, DamagedCustomisedFileIsReported) {
    TGridHeaderList l(Wdef::lt_word_list);
    l.LoadStandardSet(Wdef::lt_word_list);
    l.SetColumnName(1, u"Type");
    ASSERT_TRUE(l.SaveAsCustomised(Wdef::lt_word_list));
    const std::string file = CustomisedFile(Wdef::lt_word_list);
    std::ifstream in(file, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    // Every prefix length from 0 (an empty file) up to one byte short of the whole file must read
    // as faulty. Each must give one warning and the catalogue caption rather than "Type".
    for (size_t n = 0; n < whole.size(); ++n) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, n);
        ui::TRecordingPresenter presenter;
        TGridHeaderList back(Wdef::lt_none_in_use);
        EXPECT_TRUE(back.LoadStandardSet(Wdef::lt_word_list));
        EXPECT_FALSE(back.custom_list_read) << "cut at " << n;
        EXPECT_EQ(back.GetAHeading(1), StandardGridHeaderArray(Wdef::lt_word_list)[1].heading)
            << "cut at " << n;
        ASSERT_EQ(presenter.Dialogs.size(), 1u) << "cut at " << n;
        EXPECT_EQ(presenter.Dialogs[0].Caption,
                  CustomisedHeadingsFileName(Wdef::lt_word_list) + u" is faulty");
    }
}

TEST_F(Headings, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    ui::TRecordingPresenter presenter;
    TGridHeaderList l(Wdef::lt_word_list);
    l.LoadStandardSet(Wdef::lt_word_list);
    l.SetColumnName(1, u"Changed");
    rtl::TMemoryStream m;
    ASSERT_TRUE(l.SaveToStream(m));
    // The result of the fault helper is compared with the bytes SaveToStream gives for the same
    // list, so a customised file holds exactly one headings stream.
    EXPECT_EQ(
        safe_write_testing::ExpectEveryFaultKeepsTheOldFile(
            safe_write_testing::Unsynced({CustomisedFile(Wdef::lt_word_list), "old headings",
                                          [&] { return l.SaveAsCustomised(Wdef::lt_word_list); }})),
        std::string(reinterpret_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size())));
    // At least one injected fault must have reached the user as the faulty-file warning.
    ASSERT_FALSE(presenter.Dialogs.empty());
    EXPECT_EQ(presenter.Dialogs.back().Caption,
              CustomisedHeadingsFileName(Wdef::lt_word_list) + u" is faulty");
}

// A save whose writes fall short or whose close fails is reported and keeps the old file.
TEST_F(Headings, FailedCustomisedSaveIsReportedAndKeepsTheOldFile) {
    TGridHeaderList l(Wdef::lt_word_list);
    l.LoadStandardSet(Wdef::lt_word_list);
    ASSERT_TRUE(l.SaveAsCustomised(Wdef::lt_word_list));
    const std::string file = CustomisedFile(Wdef::lt_word_list);
    const auto size = std::filesystem::file_size(file);
    l.SetColumnName(1, u"Changed");
    // Writes that fall short and a failing close are each tried once. Each must give one warning,
    // return False, keep the old file's size and leave no ".tmp" entry, not even a dangling link.
    for (const bool fullDisk : {true, false}) {
        ui::TRecordingPresenter presenter;
        if (fullDisk) {
            rtl::TIoFaults full;
            full.full_after = 0;
            rtl::TIoFaultScope scope(full);
            EXPECT_FALSE(l.SaveAsCustomised(Wdef::lt_word_list));
        } else {
            streams_testing::FailingCloses failing;
            EXPECT_FALSE(l.SaveAsCustomised(Wdef::lt_word_list));
        }
        ASSERT_EQ(presenter.Dialogs.size(), 1u) << fullDisk;
        EXPECT_EQ(presenter.Dialogs[0].Caption,
                  CustomisedHeadingsFileName(Wdef::lt_word_list) + u" is faulty");
        EXPECT_EQ(std::filesystem::file_size(file), size) << fullDisk;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file + ".tmp")))
            << fullDisk;
    }
    // The first save is still in place, so the "Changed" caption never reaches the file.
    TGridHeaderList back(Wdef::lt_none_in_use);
    back.LoadStandardSet(Wdef::lt_word_list);
    EXPECT_EQ(back.GetAHeading(1), StandardGridHeaderArray(Wdef::lt_word_list)[1].heading);
}

// With no read-write folder there is no customised file name. Loading still gives the 9 standard
// headings, and saving fails.
TEST_F(Headings, NoReadWriteFolderNoCustomisedFile) {
    Wdef::Global_user_ReadWrite_folder.clear();
    EXPECT_EQ(CustomisedHeadingsFileName(Wdef::lt_word_list), u"");
    TGridHeaderList l(Wdef::lt_word_list);
    EXPECT_TRUE(l.LoadStandardSet(Wdef::lt_word_list));
    EXPECT_EQ(l.Count(), 9);
    EXPECT_FALSE(l.SaveAsCustomised(Wdef::lt_word_list));
}

// The 19 standard collocate headings are followed by one position column for each place from L5 to
// R5, 30 in all. With span {5, 5} the position columns run from span 45 (L5) through 50 (Centre)
// to 55 (R5). Each position column's true column equals its display index. The rounded argument
// sets timelinerounded on every heading.
TEST_F(Headings, CollocatePositionColumns) {
    SetupCollocHorizons(Wdef::Tdouble_smallint{5, 5});
    const auto l = CopyOfBaseHeadings(Wdef::lt_collocate_list, true);
    ASSERT_EQ(l->Count(), 30);
    const std::vector<std::u16string> all = Captions(*l);
    const std::vector<std::u16string> tail(all.begin() + 19, all.end());
    EXPECT_EQ(tail, (std::vector<std::u16string>{u"L5", u"L4", u"L3", u"L2", u"L1", u"Centre",
                                                 u"R1", u"R2", u"R3", u"R4", u"R5"}));
    EXPECT_EQ(l->GetDatum(19).span, 45);
    EXPECT_EQ(l->GetDatum(24).span, 50);
    EXPECT_EQ(l->GetDatum(29).span, 55);
    EXPECT_EQ(l->GetDatum(20).HelpContext, 2150);
    EXPECT_EQ(l->GetDatum(20).hint, u"click to sort");
    EXPECT_EQ(l->OriginalColumnNumber(29), 29);
    EXPECT_TRUE(l->GetDatum(0).timelinerounded);
    EXPECT_EQ(l->StandardNumberOfColumns(), 29);
}

// Three detailed-consistency files add three columns after the 6 standard ones, captioned "1" to
// "3". The columns are numerical and 72 pixels wide.
TEST_F(Headings, DetailedConsistencyFileColumns) {
    Wdef::global_DetailedConsistency_files = 3;
    const auto l = CopyOfBaseHeadings(Wdef::lt_detailed_consistency_list);
    ASSERT_EQ(l->Count(), 9);
    EXPECT_EQ(l->GetAHeading(6), u"1");
    EXPECT_EQ(l->GetAHeading(8), u"3");
    EXPECT_TRUE(l->GetANumerical(8));
    EXPECT_EQ(l->GetPixelSize(8), 72);
    EXPECT_EQ(l->OriginalColumnNumber(8), 8);
    EXPECT_EQ(l->StandardNumberOfColumns(), 9);
}

// Four older headings: "Relation" gives way to the eleven measures from "Dice" to "DeltaPB", so 4
// - 1 + 11 = 14. "Set" moves to display 13 with true column 13.
TEST_F(Headings, OlderCollocateHeadingsGainTheirColumns) {
    TGridHeaderList l(Wdef::lt_collocate_list);
    for (const char16_t* c : {u"N", u"Word", u"Relation", u"Set"}) {
        TGrid_head32 h;
        h.heading = c;
        l.AddOne(h);
    }
    l.EnsureMIHeadingsIncludeAllStats();
    std::vector<std::u16string> want{u"N",         u"Word",    u"Dice",    u"MI",    u"MI3",
                                     u"Z",         u"Log_L",   u"T",       u"Log_R", u"CondProbA",
                                     u"CondProbB", u"DeltaPA", u"DeltaPB", u"Set"};
    EXPECT_EQ(Captions(l), want);
    EXPECT_EQ(l.OriginalColumnNumber(13), 13);
    // A second call finds "Dice" and changes nothing. The same holds for "With", which goes in at
    // display 2 and brings the count to 15.
    l.EnsureMIHeadingsIncludeAllStats(); // "Dice" is there now
    EXPECT_EQ(l.Count(), 14);

    l.EnsureMIHeadingsIncludeWith();
    ASSERT_EQ(l.GetAHeading(2), u"With");
    const TGrid_head32 with = l.GetDatum(2);
    EXPECT_EQ(with.hint, u"search-word");
    EXPECT_FALSE(with.numerical);
    EXPECT_EQ(with.alignment, Wdef::centre_aligned);
    EXPECT_EQ(l.GetAHeading(3), u"Dice");
    l.EnsureMIHeadingsIncludeWith();
    EXPECT_EQ(l.Count(), 15);
}

// After Delete(4) the word list has 8 headings. True column 4 is gone, and true column 5 now shows
// at display 4. Hiding display 2 leaves 7 visible, the last at display 7.
TEST_F(Headings, ColumnLookupsAndVisibleLists) {
    TGridHeaderList l(Wdef::lt_word_list);
    l.LoadStandardSet(Wdef::lt_word_list);
    l.Delete(4);
    l.SetVisible(2, false);
    EXPECT_EQ(l.CurrentColumnNumber(4), -1);
    EXPECT_EQ(l.CurrentColumnNumber(5), 4);
    EXPECT_EQ(l.OriginalColumnNumber(99), -1);
    EXPECT_EQ(l.VisibleColumnCount(), 7);
    EXPECT_EQ(l.LastVisibleColumn(), 7);
    // Out-of-range indexes give the bracketed defaults from the header: 96 px, visible,
    // right_aligned.
    EXPECT_EQ(l.GetPixelSize(-1), 96);
    EXPECT_TRUE(l.GetVisible(40));
    EXPECT_EQ(l.GetAlignment(40), Wdef::right_aligned);

    rtl::TStringList strings;
    int32_t index = 0;
    // The lines come from displays 1, 3, 4, 5, 6 and 7. Display 3 is the second line, so index is
    // 1 and that line's object is 3.
    FillStringsWithVisibleHeadings(strings, l, 3, index);
    ASSERT_EQ(strings.Count(), 6); // without column 0 and the hidden column 2
    EXPECT_EQ(strings.Strings(0), u"Word");
    EXPECT_EQ(strings.Objects(1).AsInt(), 3);
    EXPECT_EQ(index, 1);
    Wdef::TGrid_header_array a;
    // True column 1 is at display 1, so its width rises to 250.
    CopyGridHeaderListDataToArray(l, a, 250);
    EXPECT_EQ(a[1].pixel_width96, 250);
    // Display 0 is never listed, so index becomes -1.
    FillStringsWithVisibleHeadings(strings, a, 0, index);
    EXPECT_EQ(strings.Count(), 6);
    EXPECT_EQ(index, -1);

    l.SetAlignment(3, Wdef::conc_aligned);
    const auto visible = l.CurrentHeadersList();
    ASSERT_EQ(visible->Count(), 6);
    // CurrentHeadersList gives the same visible columns, in the same order, as
    // FillStringsWithVisibleHeadings. Its lines are checked against each heading through the
    // display index stored as the line's object.
    for (int32_t line = 0; line < visible->Count(); ++line) {
        const int32_t col = strings.Objects(line).AsInt();
        const auto info = visible->GetAHeaderInfo(line);
        EXPECT_EQ(visible->Strings(line), l.GetColumnName(col)) << line;
        EXPECT_EQ(info.original_Col_num, l.OriginalColumnNumber(col)) << line;
        EXPECT_EQ(info.is_numerical, l.GetANumerical(col)) << line;
        EXPECT_EQ(info.is_concordance, col == 3) << line;
    }
    EXPECT_EQ(visible->GetAHeaderInfo(6).original_Col_num, 0);

    l.SetMainSortColumn(1, Wdef::verdadeiro);
    EXPECT_EQ(l.GetDatum(1).SortStateAscending, Wdef::verdadeiro);
    EXPECT_EQ(l.GetDatum(0).SortStateAscending, Wdef::quem_sabe);
    // Setting the type the list already has keeps its 8 headings, while a different type clears
    // them.
    l.SetListType(Wdef::lt_word_list);
    EXPECT_EQ(l.Count(), 8);
    l.SetListType(Wdef::lt_keyword_list);
    EXPECT_EQ(l.Count(), 0);
}

// The total of 1234.5 shows with two decimals as "1234.50". The Sd. of 0.125 shows as "0.13", and
// gc_12's value of 8 closes the string as "12/12 = 8.00". Column 1 is not numerical, and column 50
// is out of range; both give "non-numerical".
TEST_F(Headings, ColumnTotals) {
    TGridHeaderList l(Wdef::lt_word_list);
    l.LoadStandardSet(Wdef::lt_word_list);
    Wdef::TGridColumnDataRec32 d;
    d.descriptives[Wdef::gc_total] = 1234.5f;
    d.descriptives[Wdef::gc_sd] = 0.125f;
    d.descriptives[Wdef::gc_12] = 8;
    l.SetColumnData(2, d);
    const std::u16string s = l.ColumnTotalData(2);
    EXPECT_EQ(s.substr(0, 36), u"Total = 1234.50; Max = 0.00; Min = 0");
    EXPECT_NE(s.find(u"; Sd. = 0.13; 1/12 = 0.00; "), std::u16string::npos) << rtl::StringToUtf8(s);
    EXPECT_EQ(s.substr(s.size() - 14), u"; 12/12 = 8.00");
    EXPECT_EQ(l.ColumnTotalData(1), u"non-numerical");
    EXPECT_EQ(l.ColumnTotalData(50), u"non-numerical");
}

} // namespace

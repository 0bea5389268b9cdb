/*
 * Exercises the numeric lists of Useful_Classes_base through their public calls: ordered insertion
 * and binary search, the active list's current item, integer rows with column access and
 * multi-column sorts, value and record lists, raw Int16 streams and byte divisions. Many tests
 * compare every byte a list writes, collected by SavedList, against a hand-built buffer. Those
 * buffers fix the layout: a little-endian Int32 count, one sorted byte where the list writes it,
 * then the values. Read tests feed buffers through rtl::TBytesStream, including counts larger than
 * the data and values cut partway through.
 */
#include "foundation/Useful_Classes_base.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace Useful_Classes_base {
namespace {

using Bytes = std::vector<uint8_t>;

// Saves into a memory stream, expecting success, and copies out every byte written, so a test can
// check the whole layout in one comparison.
template <class List> Bytes SavedList(List& list) {
    rtl::TMemoryStream m;
    EXPECT_TRUE(list.SaveToStream(m));
    return Bytes(m.Memory(), m.Memory() + m.Size());
}

// Collects column 0 of each row in index order; a row missing that column would show up as
// -999999.
std::vector<int32_t> ValuesOf(const T1LongintList& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        out.push_back(list.GetAValue(i));
    }
    return out;
}

// Goes through AddOne, so once the list is sorted the values land in order rather than at the end.
void Fill(T1LongintList& list, std::initializer_list<int32_t> values) {
    for (const int32_t v : values) {
        list.AddOne(v);
    }
}

TEST(T1LongintList, OrderedInsertion) {
    T1LongintList list;
    Fill(list, {10, 20, 30});
    // Only a sort sets sorted; without this call the AddOne calls below would append.
    list.SingleSort(tml_0);
    ASSERT_TRUE(list.sorted);
    // 20 goes before the equal value already at index 1, so the call returns 1, not 2.
    EXPECT_EQ(list.AddOne(20), 1);
    EXPECT_EQ(ValuesOf(list), (std::vector<int32_t>{10, 20, 20, 30}));
    // In 10, 20, 20, 30, the value 25 belongs before 30, at 3. Then 5 takes 0, and 40, above all
    // six values, lands at 6, the end.
    EXPECT_EQ(list.AddOne(25), 3);
    EXPECT_EQ(list.AddOne(5), 0);
    EXPECT_EQ(list.AddOne(40), 6);
    EXPECT_EQ(ValuesOf(list), (std::vector<int32_t>{5, 10, 20, 20, 25, 30, 40}));

    // Into an empty sorted list, then on either side of one value.
    T1LongintList one;
    // Sorting the empty list sets sorted, so the first AddOne already inserts in order: 7 at 0, 3
    // before it at 0, and 9 after both at 2.
    one.SingleSort(tml_0);
    EXPECT_EQ(one.AddOne(7), 0);
    EXPECT_EQ(one.AddOne(3), 0);
    EXPECT_EQ(one.AddOne(9), 2);
}

TEST(T1LongintList, UnsortedAppendsAndClearUnsorts) {
    T1LongintList list;
    Fill(list, {3, 1, 2});
    EXPECT_EQ(ValuesOf(list), (std::vector<int32_t>{3, 1, 2}));
    list.SingleSort(tml_0);
    // Clear drops sorted, so the next values are appended in the order given, 9 then 4.
    list.Clear();
    EXPECT_FALSE(list.sorted);
    Fill(list, {9, 4});
    EXPECT_EQ(ValuesOf(list), (std::vector<int32_t>{9, 4}));
}

TEST(T1LongintList, FindAtTheEnds) {
    T1LongintList list;
    EXPECT_EQ(list.Find(1), -1);
    // Added unsorted but already ascending; Find's binary search does not look at sorted, only at
    // the order of the values.
    Fill(list, {-5, 0, 8, 13, 21});
    struct Case {
        int32_t s, index;
    };
    // Covers the first and last values, one in the middle, one below all values, one above all
    // values, and one in a gap.
    for (const Case c :
         {Case{-5, 0}, Case{21, 4}, Case{8, 2}, Case{-6, -1}, Case{22, -1}, Case{9, -1}}) {
        EXPECT_EQ(list.Find(c.s), c.index) << c.s;
    }
}

TEST(T1LongintList, BadIndexValues) {
    T1LongintList list;
    Fill(list, {4});
    EXPECT_EQ(list.GetAValue(-1), -999999);
    EXPECT_EQ(list.GetAValue(1), -999999);
    // The rows of this one-wide list do not hold column 1, so this also gives the bad-index value.
    EXPECT_EQ(list.GetAValue(0, tml_1), -999999);
    list.SetAValue(5, 1); // nothing
    list.AddToValue(0, 3);
    EXPECT_EQ(list.GetAValue(0), 7);
    // Count is 1, so 3 is past the last allowed position, and InsertOne raises instead of doing
    // nothing.
    EXPECT_THROW(list.InsertOne(3, 1), rtl::EListError);

    T2LongintList pairs;
    // On a bad index, every field of the record is -999999.
    const T2_longint_rec bad = pairs.GetAValue(0);
    EXPECT_EQ(bad.long0, -999999);
    EXPECT_EQ(bad.long1, -999999);
    pairs.AddOne({1, 2});
    // A two-wide row does not hold column 3, so nothing matches, even though column 1 holds 2.
    EXPECT_EQ(pairs.LongIndexOf(2, tml_3), -1);
    EXPECT_EQ(pairs.LongIndexOf(2, tml_1), 0);
}

TEST(T1LongintList, FindAndFreeRemovesTheSlot) {
    T1LongintList list;
    Fill(list, {1, 2, 3});
    list.SingleSort(tml_0);
    // 2 is found at 1 and its slot is removed, so a second search finds nothing. The list stays
    // sorted, so Find(3) still works at its new index, 1.
    EXPECT_EQ(list.FindAndFree(2), 1);
    EXPECT_EQ(list.FindAndFree(2), -1);
    EXPECT_EQ(ValuesOf(list), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(list.Find(3), 1);
    // Count 2 as a little-endian Int32, the sorted byte 1, then the values 1 and 3.
    EXPECT_EQ(SavedList(list), (Bytes{2, 0, 0, 0, 1, 1, 0, 0, 0, 3, 0, 0, 0}));
}

TEST(T1LongintList, CopyKeepsOrderAndIsUnsorted) {
    T1LongintList list;
    Fill(list, {3, 1});
    // Set by hand to show that the copy starts unsorted whatever the source's flag says.
    list.sorted = true;
    const auto copy = list.GetACopyOfSelf();
    EXPECT_EQ(ValuesOf(*copy), (std::vector<int32_t>{3, 1}));
    EXPECT_FALSE(copy->sorted);
}

TEST(T1LongintList, CorruptAndShortStreams) {
    // A count of 1000 over 8 bytes: refused, nothing added.
    T1LongintList list;
    // After the count of 1000 and the flag, only eight bytes (two values) follow, so the read is
    // refused before any row is added.
    rtl::TBytesStream big(Bytes{0xe8, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    EXPECT_FALSE(list.ReadFromStream(big));
    EXPECT_EQ(list.Count(), 0);
    // Two announced, one and a half there: both appended, the second zero.
    rtl::TBytesStream cut(Bytes{2, 0, 0, 0, 1, 5, 0, 0, 0, 6, 0});
    EXPECT_FALSE(list.ReadFromStream(cut));
    EXPECT_EQ(ValuesOf(list), (std::vector<int32_t>{5, 0}));
    // The stored True flag is kept even though the read failed.
    EXPECT_TRUE(list.sorted);
}

TEST(TQXActiveLongintList, CurrentItem) {
    TQXActiveLongintList list;
    // The current item starts at 0 even with no items, so CurrentItemValue checks the index and
    // gives -1.
    EXPECT_EQ(list.GetCurrentItem(), 0);
    EXPECT_EQ(list.CurrentItemValue(), -1);
    list.AddOneAndSetCountCurrent(7);
    // The list is unsorted, so both 7s are appended, and the current item ends at the last index,
    // 1.
    list.AddOneAndSetCountCurrent(7);
    EXPECT_EQ(list.GetCurrentItem(), 1);
    EXPECT_EQ(list.CurrentItemValue(), 7);
    // Find lands on index 0. The current item, 1, was above it, so it moves down to 0 and still
    // shows 7.
    EXPECT_EQ(list.FindAndFree(7), 0);
    EXPECT_EQ(list.GetCurrentItem(), 0);
    EXPECT_EQ(list.CurrentItemValue(), 7);
    list.Clear();
    // Clear sets the current item to -1, not back to 0.
    EXPECT_EQ(list.GetCurrentItem(), -1);
}

TEST(TQXActiveLongintList, FreeingMovesTheCurrentItem) {
    struct Case {
        int32_t current, freed, after;
    };
    // Values 10, 20, 30 sorted; current item before, value freed, current item after.
    for (const Case c :
         {Case{2, 10, 1}, Case{1, 20, 0}, Case{0, 10, 1}, Case{0, 30, 0}, Case{-1, 99, 2}}) {
        // In order, the cases cover these moves. Current item 2 sits above the freed index 0, so
        // it drops to 1. Current item 1 was the freed one, so it moves back to 0. Current item 0
        // was freed and goes to Count-1, which is 1. Current item 0 lies below the freed index 2,
        // so it stays. Finally, 99 is not found (-1), and with current item -1 the current item
        // goes to Count-1 = 2, since nothing was removed.
        TQXActiveLongintList list;
        Fill(list, {10, 20, 30});
        list.SingleSort(tml_0);
        list.SetCurrentItem(c.current);
        list.FindAndFree(c.freed);
        EXPECT_EQ(list.GetCurrentItem(), c.after) << c.current << " " << c.freed;
    }
}

TEST(MultiLongintLists, RowsAndColumns) {
    T6LongintList six;
    six.AddOne({1, 2, 3, 4, 5, 6});
    const T6_longint_rec r = six.GetAValue(0);
    EXPECT_EQ(std::vector<int32_t>({r.long0, r.long1, r.long2, r.long3, r.long4, r.long5}),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

    T3LongintList three;
    TMultiLongintList& rows = three;
    // Through the base AddOne, each row gets exactly width 3.
    rows.AddOne({1, 2, 3, 4}); // the extra value is dropped
    rows.AddOne({5});          // the rest stay 0
    EXPECT_EQ(three.GetAValue(0).long2, 3);
    EXPECT_EQ(three.GetAValue(1).long1, 0);
    // Row 1, column 2 goes 0 → 1 → 11, so the column total is 3 + 11 = 14.
    three.IncOne(1, tml_2);
    three.AddToOneFreq(1, 10, tml_2);
    EXPECT_EQ(three.TotalOf(tml_2), 14);
    EXPECT_EQ(three.ToArrayOfInteger(tml_0), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(three.LongIndexOf(11, tml_2), 1);
}

TEST(MultiLongintLists, SortsOnColumnsInOrder) {
    T2LongintList list;
    for (const T2_longint_rec r :
         {T2_longint_rec{2, 1}, T2_longint_rec{1, 9}, T2_longint_rec{2, 0}, T2_longint_rec{1, 3}}) {
        list.AddOne(r);
    }
    // Rows compare on column 0 first, and on column 1 only to break ties.
    list.DoubleSort(tml_0, tml_1);
    std::vector<std::pair<int32_t, int32_t>> rows;
    for (int32_t i = 0; i < list.Count(); ++i) {
        rows.emplace_back(list.GetAValue(i).long0, list.GetAValue(i).long1);
    }
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {1, 9}, {2, 0}, {2, 1}}));
    EXPECT_TRUE(list.sorted);
    // With column 1 first, the row with the smallest second value, {2, 0}, moves to the front.
    list.DoubleSort(tml_1, tml_0);
    EXPECT_EQ(list.GetAValue(0).long1, 0);
}

TEST(MultiLongintLists, StreamHasNoPerRowCount) {
    T3LongintList list;
    list.AddOne({1, 2, 3});
    list.AddOne({-1, 0, 0x100});
    // Count 2, flag 0, then three Int32 per row with no per-row count; -1 is four 0xff bytes, and
    // 0x100 is 0, 1, 0, 0.
    const Bytes expected{2, 0, 0,    0,    0,    1,    0, 0, 0, 2, 0, 0, 0, 3, 0,
                         0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(SavedList(list), expected);
    EXPECT_EQ(expected.size(), 4u + 1u + 12u * 2u);

    // If the read took its row width from this global, rows would be 99 values long and the checks
    // below would fail.
    global_temp_Longint = 99; // the list sets the row width itself
    T3LongintList back;
    rtl::TBytesStream in(expected);
    EXPECT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetAValue(1).long2, 0x100);
    EXPECT_EQ(back.GetAValue(1).long0, -1);
}

TEST(MultiLongintLists, ManyRowsAndARowCutShort) {
    constexpr int32_t kRows = 20000; // several transfer blocks of rows
    T2LongintList list;
    for (int32_t i = 0; i < kRows; ++i) {
        list.AddOne({i, -i});
    }
    const Bytes saved = SavedList(list);
    ASSERT_EQ(saved.size(), 5u + 8u * kRows);
    EXPECT_EQ(Bytes(saved.end() - 8, saved.end()),
              (Bytes{0x1f, 0x4e, 0, 0, 0xe1, 0xb1, 0xff, 0xff})); // 19999, -19999
    T2LongintList back;
    rtl::TBytesStream in(saved);
    EXPECT_TRUE(back.ReadFromStream(in));
    ASSERT_EQ(back.Count(), kRows);
    for (int32_t i = 0; i < kRows; i += 997) {
        EXPECT_EQ(back.GetAValue(i).long0, i);
        EXPECT_EQ(back.GetAValue(i).long1, -i);
    }
    // The last row cut inside its second value keeps its first.
    T2LongintList part;
    // Dropping the last byte cuts row 19999's second value. The read fails but keeps every row,
    // and the last row has long1 0.
    rtl::TBytesStream cut(Bytes(saved.begin(), saved.end() - 1));
    EXPECT_FALSE(part.ReadFromStream(cut));
    ASSERT_EQ(part.Count(), kRows);
    EXPECT_EQ(part.GetAValue(kRows - 1).long0, kRows - 1);
    EXPECT_EQ(part.GetAValue(kRows - 1).long1, 0);
}

TEST(ValueLists, Int64OrderedAndBadIndex) {
    TQXInt64List list;
    // An empty Int64 list gives -1 here, not the integer rows' -999999.
    EXPECT_EQ(list.GetAValue(0), -1);
    list.AddOne(30);
    list.AddOne(10);
    // Now 10, 30 and sorted, so 20 goes to 1, and 0x100000000 goes past 30, to 3.
    list.SortAscendingDefault();
    EXPECT_EQ(list.AddOne(20), 1);
    EXPECT_EQ(list.AddOne(0x100000000), 3);
    EXPECT_EQ(list.IndexOf(20), 1);
    EXPECT_EQ(list.Find(11), -1);
    // Values are eight-byte little-endian Int64; the 1 in the last value's fifth byte is 2^32.
    EXPECT_EQ(SavedList(list), (Bytes{4, 0, 0,  0, 1, 10, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0,
                                      0, 0, 30, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  1, 0, 0, 0}));
}

TEST(ValueLists, SearchesAndDefaults) {
    TDoublesList doubles;
    doubles.AddOne(0.3);
    // Unsorted, so 0.1 is appended after 0.3. After the sort, 0.3 is at index 1.
    EXPECT_EQ(doubles.AddOne(0.1), 1);
    EXPECT_EQ(doubles.IndexOf(0.1), 1);
    EXPECT_EQ(doubles.GetAValue(5), 0.0);
    doubles.SortAscendingDefault();
    EXPECT_EQ(doubles.IndexOf(0.3), 1);

    TCardinalList cards;
    for (const uint32_t v : {0xffffffffu, 2u, 2u, 1u}) {
        cards.AddOne(v);
    }
    EXPECT_EQ(cards.IndexOf(1), 3);
    // Cardinals compare as unsigned, so 0xffffffff sorts last; RemoveDuplicates then drops one 2
    // from 1, 2, 2, 0xffffffff.
    cards.SortAscendingDefault();
    cards.RemoveDuplicates();
    EXPECT_EQ(cards.Count(), 3);
    EXPECT_EQ(cards.GetAValue(2), 0xffffffffu);
    EXPECT_EQ(cards.Find(0xffffffffu), 2);

    TSinglesList singles;
    singles.InsertOne(0, 2.5f);
    singles.InsertOne(0, 1.5f);
    EXPECT_EQ(singles.GetAValue(0), 1.5f);
    EXPECT_EQ(singles.IndexOf(2.5f), 1);
}

TEST(RecordLists, CardinalAndFreq) {
    TCardinalAndFreqList list;
    // Sorting the empty list sets sorted, so the records below are inserted in order of c.
    list.SortOnCardinals();
    list.AddOneOrIncFreq({5, 10});
    // A second {5, 10} adds 1 to f, not 10, so f goes from 10 to 11.
    list.AddOneOrIncFreq({5, 10});
    EXPECT_EQ(list.GetACardAndFreq(0).f, 11);
    list.AddOneOrIncFreq({9, 1});
    list.AddOneOrIncFreq({1, 4});
    EXPECT_EQ(list.GetACardAndFreq(0).c, 1u);
    EXPECT_EQ(list.GetACardAndFreq(2).c, 9u);
    // The frequencies are 1→4, 5→11 and 9→1, so descending order gives 5, 1, 9 and ascending order
    // gives 9, 1, 5.
    list.SortOnFrequencies(true);
    EXPECT_TRUE(global_descending_sort);
    EXPECT_EQ(list.GetACardAndFreq(0).c, 5u);
    EXPECT_EQ(list.GetACardAndFreq(2).c, 9u);
    list.SortOnFrequencies(false);
    EXPECT_EQ(list.GetACardAndFreq(0).c, 9u);
    // Count 3, flag 1, then c and f of each record as Int32: 9,1 then 1,4 then 5,11.
    EXPECT_EQ(SavedList(list), (Bytes{3, 0, 0, 0, 1, 9, 0, 0, 0, 1, 0,  0, 0, 1, 0,
                                      0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 11, 0, 0, 0}));

    TCardinalAndFreqList plain;
    // Unsorted, so 2 is appended after 3, and the repeated 3 raises its f from 0 to 1.
    plain.AddOneOrIncFreq({3, 0});
    plain.AddOneOrIncFreq({2, 0});
    plain.AddOneOrIncFreq({3, 0});
    EXPECT_EQ(plain.GetACardAndFreq(0).f, 1);
    EXPECT_EQ(plain.GetACardAndFreq(1).c, 2u);
}

TEST(RecordLists, WordFreqAndSourceNum) {
    TWordFreqAndSourceNumList list;
    // Past the end, GetNext gives a zero-filled record with an empty word and still moves this_ on
    // to 1.
    const TWordFreqAndSourceNum none = list.GetNext();
    EXPECT_EQ(none.f, 0);
    EXPECT_TRUE(none.w.empty());
    EXPECT_EQ(list.this_, 1);
    EXPECT_EQ(list.HighestFrequency(), 0);
    list.AddOne({u"a", 2, 1});
    list.AddOne({u"b", 5, 1});
    EXPECT_EQ(list.HighestFrequency(), 5);
    list.SortOnFreqs();
    EXPECT_EQ(list.GetOne(0).w, u"b");
    list.Clear();
    EXPECT_EQ(list.this_, 0);
    list.AddOne({u"c", 1, 1});
    // The holders store nothing: count and flag only.
    EXPECT_EQ(SavedList(list), (Bytes{1, 0, 0, 0, 0}));
}

TEST(RecordLists, SingleRecords) {
    T3LongintAndSingleList list;
    list.AddOne({{1, 2, 3}, 0.5f});
    list.AddOne({{4, 5, 6}, 0.25f});
    EXPECT_EQ(list.IndexOfInteger2(6), 1);
    EXPECT_EQ(list.IndexOfSingle(0.5f), 0);
    // Sorting on the single puts 0.25 (the row 4, 5, 6) first, so Find(0.5) gives 1.
    list.SortAscendingDefault();
    EXPECT_EQ(list.GetOne(0).t3.long0, 4);
    EXPECT_EQ(list.Find(0.5f), 1);
    // Index 9 is past the end, so every field is zero.
    EXPECT_EQ(list.GetOne(9).t3.long1, 0);

    TIntegerAndSingleList pairs;
    pairs.AddOne({7, 1.0f});
    pairs.SetOne(0, {8, 2.0f});
    // Index 3 is past the end, so SetOne does nothing and Count stays 1.
    pairs.SetOne(3, {9, 9.0f});
    EXPECT_EQ(pairs.IndexOfInteger(8), 0);
    EXPECT_EQ(pairs.Count(), 1);
    // Across the two record forms, score carries the single and int_ carries the integer.
    EXPECT_EQ(IntegerAndSingleRecToIntegerAndSingleForScoringRec(pairs.GetOne(0)).score, 2.0f);
    EXPECT_EQ(IntegerAndSingleForScoringRecToIntegerAndSingleRec({3, 4.0f}).int_, 3);
}

TEST(RecordLists, IntegerAnd3CardinalsSortsFreqUnsigned) {
    TIntegerAnd3CardinalsList list;
    list.AddOne({-1, {1, 1, 1}});
    list.AddOne({5, {2, 2, 2}});
    // Compared as unsigned, -1 is the largest freq, so 5 sorts first.
    list.SortAscendingDefault();
    EXPECT_EQ(list.GetAValue(0).freq, 5);
    EXPECT_EQ(list.GetAValue(1).freq, -1);
    list.SetAFreq(0, 6);
    // This list writes no sorted byte: a four-byte count, then sixteen bytes per record.
    EXPECT_EQ(SavedList(list).size(), 4u + 2u * 16u);
}

TEST(TSmallintList, StreamsRawValues) {
    TSmallintList list;
    Bytes raw;
    // Low byte then high byte of each i, so the buffer holds 40000 little-endian Int16 values with
    // no count in front.
    for (int i = 0; i < 40000; ++i) {
        raw.push_back(static_cast<uint8_t>(i));
        raw.push_back(static_cast<uint8_t>(i >> 8));
    }
    rtl::TBytesStream in(raw);
    EXPECT_TRUE(list.ReadFromStream(40000, in));
    ASSERT_EQ(list.Count(), 40000);
    // 39999 does not fit in an Int16 and wraps to -25537, which is what the bytes hold.
    EXPECT_EQ(list.Get(39999)->int_, static_cast<int16_t>(39999));
    rtl::TMemoryStream out;
    EXPECT_TRUE(list.SaveToStream(out));
    // The same raw bytes come back out, with no count or flag added.
    EXPECT_EQ(Bytes(out.Memory(), out.Memory() + out.Size()), raw);

    TSmallintList shortList;
    // Five bytes for three values: 1 and -1 are read in full, the third is cut after one byte, so
    // the read fails with two values appended.
    rtl::TBytesStream cut(Bytes{1, 0, 0xff, 0xff, 7});
    EXPECT_FALSE(shortList.ReadFromStream(3, cut));
    EXPECT_EQ(shortList.Count(), 2);
    EXPECT_EQ(shortList.Get(1)->int_, -1);
    shortList.Clear();
    EXPECT_EQ(shortList.Count(), 0);
}

TEST(ComputedByteDivisions, ExactBoundaries) {
    struct Case {
        int64_t total;
        int32_t parts;
        std::vector<int64_t> bounds;
    };
    const Case cases[] = {
        {100, 4, {25, 50, 75, 100}},
        {5, 2, {2, 5}},      // 2.5 rounds to even
        {7, 2, {4, 7}},      // 3.5 rounds to even
        {10, 3, {3, 7, 10}}, // 3.33, 6.67
        {0, 2, {0, 0}},
        {-5, 2, {-2, -5}},
        {1000000000000007, 3, {333333333333336, 666666666666671, 1000000000000007}},
        {INT64_MAX, 1, {INT64_MAX}},
        {INT64_MIN, 1, {INT64_MIN}},
        {9, 0, {}},
    };
    // 1000000000000007/3 is about 333333333333335.67, which rounds up to …336; twice that is about
    // …671.33, which rounds down. INT64_MAX in one part must come back exactly, which a double
    // cannot hold.
    for (const Case& c : cases) {
        EXPECT_EQ(ComputedByteDivisions(c.total, c.parts), c.bounds) << c.total << "/" << c.parts;
    }
}

} // namespace
} // namespace Useful_Classes_base

namespace Useful_Classes_base {
namespace {

TEST(TMultiLongintHolder, RowsOfAnyLength) {
    // Wider than any list: the row holder reads the width it is handed.
    Bytes b;
    // Eight little-endian Int32 values, 1 to 8, with no count.
    for (int i = 1; i <= 8; ++i) {
        b.insert(b.end(), {static_cast<uint8_t>(i), 0, 0, 0});
    }
    // The holder takes its row length from this global, which here is wider than any list.
    global_temp_Longint = 8;
    TMultiLongintHolder h;
    rtl::TBytesStream in(b);
    EXPECT_TRUE(h.ReadFromStream(in));
    ASSERT_EQ(h.data.dados.size(), 8u);
    EXPECT_EQ(h.data.dados[7], 8);
    // Eight values also cover column 6.
    EXPECT_TRUE(h.LengthOK(tml_6));

    TMultiLongintHolder copy(h.data);
    // Shrinking to two keeps 1, 2. Growing to nine then fills zeros from index 2 instead of
    // bringing back the old 3 to 8, and the source row keeps its eight values.
    copy.data.dados.resize(2);
    EXPECT_EQ(copy.data.dados, (TLongintRow{1, 2}));
    copy.data.dados.resize(9);
    EXPECT_EQ(copy.data.dados[1], 2);
    EXPECT_EQ(copy.data.dados[8], 0);
    EXPECT_EQ(h.data.dados.size(), 8u);

    rtl::TMemoryStream out;
    EXPECT_TRUE(h.SaveToStream(out));
    EXPECT_EQ(Bytes(out.Memory(), out.Memory() + out.Size()), b);

    global_temp_Longint = 3;
    // Width 3 over six bytes: 1 is read, the second value is cut short and stays 0, and the third
    // is never read.
    rtl::TBytesStream cut(Bytes{1, 0, 0, 0, 2, 0});
    EXPECT_FALSE(h.ReadFromStream(cut));
    EXPECT_EQ(h.data.dados, (TLongintRow{1, 0, 0}));
}

using NumericListFiles = qx_testing::TempFolderTest;

// Each numeric list's SaveToFile, failed at each write, close and rename, keeps the old file.
TEST_F(NumericListFiles, FailedSavesKeepTheOldFile) {
    T1LongintList longints;
    Fill(longints, {7, -3, 1 << 20});
    TQXInt64List int64s;
    int64s.AddOne(int64_t{1} << 40);
    TDoublesList doubles;
    doubles.AddOne(0.5);
    doubles.AddOne(-2.25);
    TIntegerAndSingleList pairs;
    pairs.AddOne({4, 1.5f});
    TUsefulBaseList* const lists[] = {&longints, &int64s, &doubles, &pairs};
    const std::filesystem::path file = dir_ / "list.dat";
    for (TUsefulBaseList* list : lists) {
        SCOPED_TRACE(list->Count());
        // The file content that finally lands must equal the list's own SaveToStream bytes.
        const std::string saved =
            safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                {file, "old list", [&] { return list->SaveToFile(Path("list.dat")); }}));
        rtl::TMemoryStream m;
        ASSERT_TRUE(list->SaveToStream(m));
        EXPECT_EQ(saved, std::string(reinterpret_cast<const char*>(m.Memory()),
                                     static_cast<size_t>(m.Size())));
    }
}

} // namespace
} // namespace Useful_Classes_base

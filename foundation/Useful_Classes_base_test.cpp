/*
 * Tests, with GoogleTest, the stream string form, the comparison helpers, the owning base lists
 * and the record holders. Most tests build exact little-endian byte images and compare what is
 * saved, or what is read back, against them. A capped memory stream, a failing-close fixture and a
 * shared safe-write helper make writes fail at chosen points. Tests that set
 * my_kpSmall::Global_YieldProcessProc put it back to null before they end. File tests each run in
 * a fresh temporary folder that TearDown removes.
 */
#include "foundation/Useful_Classes_base.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/my_kpSmall.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "rtl/streams_testing.h"
#include "rtl/strings.h"

namespace Useful_Classes_base {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies every byte of the memory stream, whatever its position, so that a save is compared whole.
Bytes BytesOf(rtl::TMemoryStream& m) {
    return Bytes(m.Memory(), m.Memory() + m.Size());
}

// Runs the save callback against a fresh memory stream and returns everything it wrote.
template <class Save> Bytes Saved(const Save& save) {
    rtl::TMemoryStream m;
    save(m);
    return BytesOf(m);
}

// ---- stream strings

TEST(StreamStrings, LayoutAndRoundTrip) {
    // The empty string is the four-byte zero count alone, with no body.
    EXPECT_EQ(Saved([](rtl::TStream& s) { EXPECT_TRUE(WriteAString(s, u"")); }),
              (Bytes{0, 0, 0, 0}));
    // Three units, each written low byte first, so U+4E2D ends the image as 0x2d 0x4e.
    EXPECT_EQ(Saved([](rtl::TStream& s) { EXPECT_TRUE(WriteAString(s, u"A\u00e9\u4e2d")); }),
              (Bytes{3, 0, 0, 0, 0x41, 0, 0xe9, 0, 0x2d, 0x4e}));

    // Two stream strings back to back, an empty one and a one-unit one; after both, the position
    // is 4 + 4 + 2 = 10.
    rtl::TBytesStream empty(Bytes{0, 0, 0, 0, 1, 0, 0, 0, 0x5a, 0});
    EXPECT_EQ(ReadAString(empty), u"");
    EXPECT_EQ(ReadAString(empty), u"Z");
    EXPECT_EQ(empty.Position(), 10);
}

TEST(StreamStrings, AWholeReadFailsOnAStringCutShort) {
    const Bytes whole{2, 0, 0, 0, 'h', 0, 'i', 0};
    // Tries every prefix of the eight-byte image, from nothing up to the whole. Only the full
    // image reads; for each shorter cut, including cuts inside the count, s stays unchanged.
    for (size_t n = 0; n <= whole.size(); ++n) {
        rtl::TBytesStream in(Bytes(whole.begin(), whole.begin() + n));
        rtl::String s = u"unchanged";
        EXPECT_EQ(ReadWholeAString(in, s), n == whole.size()) << "cut at " << n;
        EXPECT_EQ(s, n == whole.size() ? u"hi" : u"unchanged") << "cut at " << n;
    }
    rtl::TBytesStream empty(Bytes{0, 0, 0, 0});
    rtl::String s = u"x";
    EXPECT_TRUE(ReadWholeAString(empty, s));
    EXPECT_EQ(s, u"");
    // A bad count raises whether or not its units are there.
    for (const Bytes& bad : {Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0x89, 0x13, 0, 0, 'a', 0}}) {
        rtl::TBytesStream in(bad);
        EXPECT_THROW(ReadWholeAString(in, s), rtl::Exception);
    }
}

TEST(StreamStrings, WhatABadCountGivesAWholeRead) {
    // Each case gives the outcome expected under each of the three rules, in the order raises,
    // raises_if_whole, fails.
    enum Outcome { kRead, kFalse, kRaises };
    struct Case {
        const char* what;
        Bytes bytes;
        Outcome raises, raises_if_whole, fails;
    };
    // 0x1389 = 5001 units, one above the limit.
    const Bytes over{0x89, 0x13, 0, 0};
    Bytes overWhole = over;
    // Pads to the full 5001 units, so the count is bad but nothing is cut short.
    overWhole.resize(4 + 2 * 5001, 'a');
    // The negative row raises under raises_if_whole as well, because a count below 1 is never
    // counted as cut short.
    const Case cases[] = {
        {"good", {1, 0, 0, 0, 'a', 0}, kRead, kRead, kRead},
        {"cut short", {2, 0, 0, 0, 'a', 0}, kFalse, kFalse, kFalse},
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, kRaises, kRaises, kFalse},
        {"over the limit, cut short", over, kRaises, kFalse, kFalse},
        {"over the limit, whole", overWhole, kRaises, kRaises, kFalse},
    };
    for (const Case& c : cases) {
        // Pairs each rule with the column of the case that it is checked against.
        for (const auto& [bad, want] : {std::pair{bad_count_raises, c.raises},
                                        std::pair{bad_count_raises_if_whole, c.raises_if_whole},
                                        std::pair{bad_count_fails, c.fails}}) {
            SCOPED_TRACE(std::string(c.what) + ", rule " + std::to_string(bad));
            rtl::TBytesStream in(c.bytes);
            rtl::String s = u"unchanged";
            if (want == kRaises) {
                EXPECT_THROW(ReadWholeAString(in, s, bad), rtl::Exception);
            } else {
                EXPECT_EQ(ReadWholeAString(in, s, bad), want == kRead);
                EXPECT_EQ(s, want == kRead ? u"a" : u"unchanged");
            }
        }
    }
}

TEST(StreamStrings, CountLimit) {
    struct Case {
        int32_t count;
        bool raises;
    };
    // With a limit of 5 and five units present, a count of 5 reads. Counts of 6 and -1 both raise,
    // with the count written in decimal in the message.
    for (const Case c : {Case{5, false}, Case{6, true}, Case{-1, true}}) {
        rtl::TMemoryStream m;
        // Builds the count's little-endian bytes by hand, so -1 becomes ff ff ff ff.
        uint8_t head[4] = {static_cast<uint8_t>(c.count), static_cast<uint8_t>(c.count >> 8),
                           static_cast<uint8_t>(c.count >> 16),
                           static_cast<uint8_t>(c.count >> 24)};
        m.Write(head, 4);
        const uint8_t body[10] = {'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0};
        m.Write(body, 10);
        m.SetPosition(0);
        if (c.raises) {
            try {
                ReadAString(m, 5);
                ADD_FAILURE() << c.count;
            } catch (const rtl::Exception& e) {
                EXPECT_EQ(e.Message(), u"file read error (" +
                                           rtl::Utf8ToString(std::to_string(c.count)) +
                                           u") : ReadAString");
            }
        } else {
            EXPECT_EQ(ReadAString(m, 5), u"abcde");
        }
    }
}

// Uses the one-argument ReadAString, which fixes global_string_safety_limit at its load value of
// 5000, with 5000 itself accepted.
TEST(StreamStrings, SharedLimitIs5000) {
    for (const int32_t n : {5000, 5001}) {
        rtl::TMemoryStream m;
        WriteAString(m, rtl::String(static_cast<size_t>(n), u'x'));
        m.SetPosition(0);
        if (n == 5000) {
            EXPECT_EQ(ReadAString(m).size(), 5000u);
        } else {
            EXPECT_THROW(ReadAString(m), rtl::Exception);
        }
    }
}

TEST(StreamStrings, ShortStreams) {
    // Only two of the four count bytes are present. The count cannot be read, which gives the
    // empty string rather than an exception.
    rtl::TBytesStream noCount(Bytes{2, 0});
    EXPECT_EQ(ReadAString(noCount), u"");
    // The body is cut inside its second unit: the whole units that were there.
    rtl::TBytesStream cut(Bytes{3, 0, 0, 0, 'h', 0, 'i'});
    EXPECT_EQ(ReadAString(cut), u"h");
}

// ---- comparisons

TEST(Compares, Strings) {
    EXPECT_EQ(Compare2StringsCaseInsensitively(u"abc", u"ABC"), 0);
    EXPECT_EQ(Compare2Strings(u"a", u"B"), 1);
    EXPECT_EQ(Compare2Strings(u"B", u"a"), -1);
    EXPECT_EQ(Compare2Strings(u"ab", u"ab"), 0);
    EXPECT_EQ(Compare2Strings(u"\uffff", u"\u0100"), 1); // unsigned code units
    EXPECT_EQ(Compare2StringsCaseInsensitively(u"b", u"A"), 1);
    EXPECT_EQ(Compare2StringsCaseInsensitively(u"A", u"b"), -1);
    // Equal upper-case forms that are not equal in ASCII case: -1 both ways.
    EXPECT_EQ(Compare2StringsCaseInsensitively(u"\u00e9", u"\u00c9"), -1);
    EXPECT_EQ(Compare2StringsCaseInsensitively(u"\u00c9", u"\u00e9"), -1);
    // Full upper-casing: a character may become two, both ways round.
    const struct {
        const char16_t* a;
        const char16_t* b;
    } smaller[] = {
        {u"\u00df", u"SU"},            // "SS" < "SU"
        {u"\u00df", u"st"},            // "SS" < "ST"
        {u"\ufb01x", u"FIZ"},          // "FIX" < "FIZ"
        {u"stra\u00dfe", u"STRASSEN"}, // "STRASSE" < "STRASSEN"
        {u"\ufb01", u"fj"},            // "FI" < "FJ"
    };
    for (const auto& c : smaller) {
        EXPECT_EQ(Compare2StringsCaseInsensitively(c.a, c.b), -1) << rtl::StringToUtf8(c.a);
        EXPECT_EQ(Compare2StringsCaseInsensitively(c.b, c.a), 1) << rtl::StringToUtf8(c.a);
    }
    // Equal upper-case forms that are not equal in ASCII case stay -1 both ways.
    EXPECT_EQ(Compare2StringsCaseInsensitively(u"\u00df", u"ss"), -1);
    EXPECT_EQ(Compare2StringsCaseInsensitively(u"ss", u"\u00df"), -1);
    // The result is the difference between the first unequal units. Past the end of the shorter
    // string the missing unit counts as 0, so "ab" against "abc" gives 0 - 'c'.
    EXPECT_EQ(CrudeStringComparison(u"abc", u"abd"), 'c' - 'd');
    EXPECT_EQ(CrudeStringComparison(u"ab", u"abc"), -'c');
    // The test expects a string with an embedded zero unit to compare equal to the part before
    // that zero.
    EXPECT_EQ(CrudeStringComparison(rtl::String(u"ab\0x", 4), u"ab"), 0);
}

TEST(Compares, Numbers) {
    EXPECT_EQ(CompareLongints(-1, 1), -1);
    EXPECT_EQ(CompareCardinals(0xFFFFFFFFu, 1), 1);
    EXPECT_EQ(CompareInt64s(INT64_MIN, INT64_MAX), -1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN on either side gives 0, the same as equal values.
    EXPECT_EQ(CompareDoubles(nan, 1.0), 0);
    EXPECT_EQ(CompareSingles(1.0f, std::nanf("")), 0);
    // Words and bytes are compared as unsigned values, so 0x8000 is above 1 and 200 is above 100.
    EXPECT_EQ(Compare16BitWords(0x8000, 1), 1);
    EXPECT_EQ(CompareBytes(200, 100), 1);
    TIntegerAnd3CardinalsRec minus1{-1, {}};
    TIntegerAnd3CardinalsRec five{5, {}};
    // For the three-cardinal record a smaller freq (-1 against 5) gives 1, a descending order; the
    // two-cardinal version below gives -1 for the same values, an ascending order.
    EXPECT_EQ(CompareIntAnd3CardinalsFreq(minus1, five), 1);
    TIntegerAnd2CardinalsRec minus1b{-1, {}};
    TIntegerAnd2CardinalsRec fiveb{5, {}};
    EXPECT_EQ(CompareIntAnd2CardinalsFreq(minus1b, fiveb), -1);
    // The T2LongintSort argument picks the field: by long0, 1 < 2; by long1, 9 > 3.
    EXPECT_EQ(Compare2LongintRecs({1, 9}, {2, 3}, t2_long0), -1);
    EXPECT_EQ(Compare2LongintRecs({1, 9}, {2, 3}, t2_long1), 1);
    EXPECT_EQ(ReversedComparisonInteger(1), -1);
    // INT32_MIN has no positive negation in int32_t; the expected result is INT32_MIN itself.
    EXPECT_EQ(ReversedComparisonInteger(INT32_MIN), INT32_MIN);
}

// ---- base lists

std::unique_ptr<TUsefulBaseListSorts> LongIntList(std::initializer_list<int32_t> values) {
    // Builds a sortable list typed for TLongIntHolder and adds one holder per value, in order.
    auto list = std::make_unique<TUsefulBaseListSorts>(ClassOf<TLongIntHolder>());
    for (const int32_t v : values) {
        list->Add(std::make_unique<TLongIntHolder>(v));
    }
    return list;
}

// Collects each item's value; an empty slot, or an item that is not a TLongIntHolder, shows as -1.
std::vector<int32_t> ValuesOf(const TUsefulBaseList& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const auto* h = dynamic_cast<const TLongIntHolder*>(list.Get(i));
        out.push_back(h != nullptr ? h->data : -1);
    }
    return out;
}

// A list of TLongIntHolder items compared by value, for duplicate removal.
class TLongIntSortsList : public TUsefulBaseListSorts {
public:
    TLongIntSortsList() : TUsefulBaseListSorts(ClassOf<TLongIntHolder>()) {}
    // Orders items i and j by their held values. The {1, 2, 1} case below shows that only equal
    // neighbours are merged.
    int32_t ComparedValues(int32_t i, int32_t j) override {
        return CompareLongints(static_cast<TLongIntHolder*>(Get(i))->data,
                               static_cast<TLongIntHolder*>(Get(j))->data);
    }
};

TEST(UsefulBaseListSorts, SavesCountFlagAndItems) {
    TUsefulBaseListSorts list(ClassOf<TLongIntHolder>());
    for (const int32_t v : {1, -2, 0x01020304}) {
        list.Add(std::make_unique<TLongIntHolder>(v));
    }
    list.sorted = true;
    // Layout: the Int32 count 3, one byte 1 for sorted, then each value as four little-endian
    // bytes; -2 is fe ff ff ff.
    const Bytes expected{3, 0, 0, 0, 1, 1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 4, 3, 2, 1};
    EXPECT_EQ(Saved([&](rtl::TStream& s) { EXPECT_TRUE(list.SaveToStream(s)); }), expected);

    TUsefulBaseListSorts back(ClassOf<TLongIntHolder>());
    // The existing item 99 stays in front, and the sorted flag is taken from the stream.
    back.Add(std::make_unique<TLongIntHolder>(99)); // reading appends
    rtl::TBytesStream in(expected);
    EXPECT_TRUE(back.ReadFromStream(in));
    EXPECT_TRUE(back.sorted);
    EXPECT_EQ(ValuesOf(back), (std::vector<int32_t>{99, 1, -2, 0x01020304}));
}

TEST(UsefulBaseList, SavesCountAndItems) {
    TUsefulBaseList list(ClassOf<TLongIntHolder>());
    list.Add(std::make_unique<TLongIntHolder>(7));
    // The unsorted base list writes no flag byte, only the count and then the items.
    const Bytes expected{1, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_EQ(Saved([&](rtl::TStream& s) { EXPECT_TRUE(list.SaveToStream(s)); }), expected);
    TUsefulBaseList back(ClassOf<TLongIntHolder>());
    rtl::TBytesStream in(expected);
    EXPECT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(ValuesOf(back), (std::vector<int32_t>{7}));
}

TEST(UsefulBaseListSorts, ReadsZeroAndNegativeCountsAsNothing) {
    // A count of 0 and a count of -1 both read as an empty list and succeed; each is followed by
    // one byte where the flag goes.
    for (const Bytes& b : {Bytes{0, 0, 0, 0, 0}, Bytes{0xff, 0xff, 0xff, 0xff, 1}}) {
        TUsefulBaseListSorts list(ClassOf<TLongIntHolder>());
        rtl::TBytesStream in(b);
        EXPECT_TRUE(list.ReadFromStream(in));
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(UsefulBaseListSorts, StreamEndingInsideAnItem) {
    // Three items announced; the stream ends inside the second.
    rtl::TBytesStream in(Bytes{3, 0, 0, 0, 0, 5, 0, 0, 0, 6, 0});
    TUsefulBaseListSorts list(ClassOf<TLongIntHolder>());
    EXPECT_FALSE(list.ReadFromStream(in));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(ValuesOf(list)[0], 5);
    EXPECT_EQ(ValuesOf(list)[2], 0);
}

TEST(UsefulBaseListSorts, RefusesCountsTheStreamCannotHold) {
    struct Case {
        Bytes bytes;
        TUsefulBaseListObjectClass cls;
        bool ok;
        int32_t count;
    };
    // A little-endian count followed by a zero flag byte.
    const auto le = [](int32_t n) {
        return Bytes{static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                     static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24), 0};
    };
    Bytes fourMore = le(4);
    fourMore.insert(fourMore.end(), {1, 2, 3}); // 3 bytes for 4 items
    Bytes bodiless = le(MaxBodilessItemsOnLoad + 1);
    // 0x7fffffff items, and 4 items in 3 bytes, are refused before anything is added. Holder
    // classes that stream no bytes are bounded by MaxBodilessItemsOnLoad instead: exactly that
    // many is accepted and one more is refused.
    const Case cases[] = {
        {le(0x7fffffff), ClassOf<TLongIntHolder>(), false, 0},
        {fourMore, ClassOf<TLongIntHolder>(), false, 0},
        {bodiless, ClassOf<TWordFreqAndSourceNumHolder>(), false, 0},
        {le(MaxBodilessItemsOnLoad), ClassOf<TWordFreqAndSourceNumHolder>(), true,
         MaxBodilessItemsOnLoad},
        {le(3), ClassOf<TWordFreqAndSourceNumHolder>(), true, 3},
        {le(2), ClassOf<TDateTimeHolder>(), true, 2},
    };
    for (const Case& c : cases) {
        TUsefulBaseListSorts list(c.cls);
        rtl::TBytesStream in(c.bytes);
        EXPECT_EQ(list.ReadFromStream(in), c.ok);
        EXPECT_EQ(list.Count(), c.count);
    }
}

TEST(UsefulBaseList, SavingAnItemOfAnotherClassRaises) {
    // The list's class is TLongIntHolder, so saving a TCardinalHolder item raises EInvalidCast.
    TUsefulBaseList list(ClassOf<TLongIntHolder>());
    list.Add(std::make_unique<TCardinalHolder>(1));
    rtl::TMemoryStream m;
    EXPECT_THROW(list.SaveToStream(m), rtl::EInvalidCast);
}

TEST(UsefulBaseListSorts, RemoveDuplicates) {
    struct Case {
        std::vector<int32_t> in, out;
    };
    for (const Case& c : {Case{{1, 1, 2, 2, 2, 3}, {1, 2, 3}}, Case{{1, 2, 1}, {1, 2, 1}},
                          Case{{}, {}}, Case{{4, 4, 4}, {4}}}) {
        TLongIntSortsList list;
        for (const int32_t v : c.in) {
            list.Add(std::make_unique<TLongIntHolder>(v));
        }
        list.RemoveDuplicates();
        EXPECT_EQ(ValuesOf(list), c.out);
    }
}

TEST(UsefulBaseList, ReduceToFreesFromTheTopThenPacks) {
    // FreeAndNilOne empties slot 0 but keeps the count at 5. ReduceTo(2) then frees from the top
    // down to two slots and packs out the empty one, which leaves only 1.
    auto list = LongIntList({0, 1, 2, 3, 4});
    list->FreeAndNilOne(0);
    EXPECT_FALSE(list->IndexAssignedOK(0));
    EXPECT_EQ(list->Count(), 5);
    list->ReduceTo(2);
    EXPECT_EQ(ValuesOf(*list), (std::vector<int32_t>{1}));

    auto other = LongIntList({5, 6});
    other->FreeAndNilOne(0);
    // A target above the count frees nothing but still packs out the empty slot.
    other->ReduceTo(9);
    EXPECT_EQ(ValuesOf(*other), (std::vector<int32_t>{6}));
}

TEST(UsefulBaseListSorts, ReverseAndClear) {
    auto one = LongIntList({8});
    // A one-item list is unchanged by reversing. Reversing keeps sorted set, and Clear resets it.
    one->ReverseTheSort();
    EXPECT_EQ(ValuesOf(*one), (std::vector<int32_t>{8}));
    auto list = LongIntList({1, 2, 3, 4});
    list->sorted = true;
    list->ReverseTheSort();
    EXPECT_EQ(ValuesOf(*list), (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_TRUE(list->sorted);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_FALSE(list->sorted);
}

TEST(UsefulBaseListSorts, SortUsesTheGivenComparison) {
    auto list = LongIntList({3, -1, 2});
    // Sort orders the items ascending by the comparison function it is given, and sets sorted.
    list->Sort(&SortLongints);
    EXPECT_EQ(ValuesOf(*list), (std::vector<int32_t>{-1, 2, 3}));
    EXPECT_TRUE(list->sorted);
}

TEST(UsefulBaseList, LoadingAndSavingYieldOncePerItem) {
    int yields = 0;
    // The hook runs once per item both on reading and on saving, so two items give 2 and then 4 in
    // total.
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    TUsefulBaseList list(ClassOf<TLongIntHolder>());
    rtl::TBytesStream in(Bytes{2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    EXPECT_TRUE(list.ReadFromStream(in));
    EXPECT_EQ(yields, 2);
    rtl::TMemoryStream out;
    EXPECT_TRUE(list.SaveToStream(out));
    EXPECT_EQ(yields, 4);
    my_kpSmall::Global_YieldProcessProc = nullptr;
}

// Appends v as four little-endian bytes.
void Put32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
}

// kMany values, and the stream form of a sorted list holding them (count, flag, values).
constexpr int32_t kMany = 40000; // 160 KB of records: several transfer blocks
int32_t ManyValue(int32_t i) {
    // Distinct values on both sides of zero; at i = 0 the value is -1000000.
    return i * 7919 - 1000000;
}
// The expected image is the count, a zero flag byte, then kMany Int32 values: 4 + 1 + 160000
// bytes.
Bytes ManyBytes() {
    Bytes b;
    Put32(b, kMany);
    b.push_back(0);
    for (int32_t i = 0; i < kMany; ++i) {
        Put32(b, ManyValue(i));
    }
    return b;
}
std::unique_ptr<TUsefulBaseListSorts> ManyList() {
    auto list = std::make_unique<TUsefulBaseListSorts>(ClassOf<TLongIntHolder>());
    for (int32_t i = 0; i < kMany; ++i) {
        list->Add(std::make_unique<TLongIntHolder>(ManyValue(i)));
    }
    return list;
}

TEST(UsefulBaseList, ManyRecordsKeepTheirLayoutAndCutsKeepTheirRule) {
    const Bytes expected = ManyBytes();
    auto list = ManyList();
    EXPECT_EQ(Saved([&](rtl::TStream& s) { EXPECT_TRUE(list->SaveToStream(s)); }), expected);
    // AnInstance is expected to be the last item, both after building the list and after reading
    // it back.
    EXPECT_EQ(list->AnInstance, list->Get(kMany - 1));

    TUsefulBaseListSorts back(ClassOf<TLongIntHolder>());
    rtl::TBytesStream in(expected);
    EXPECT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(ValuesOf(back), ValuesOf(*list));
    EXPECT_EQ(in.Position(), in.Size());
    EXPECT_EQ(back.AnInstance, back.Get(kMany - 1));

    // Cut inside the next-to-last record: every item there, the cut one and the last zero.
    rtl::TBytesStream cut(Bytes(expected.begin(), expected.end() - 6));
    TUsefulBaseListSorts part(ClassOf<TLongIntHolder>());
    EXPECT_FALSE(part.ReadFromStream(cut));
    std::vector<int32_t> want = ValuesOf(*list);
    want[kMany - 2] = 0;
    want[kMany - 1] = 0;
    EXPECT_EQ(ValuesOf(part), want);
    EXPECT_EQ(cut.Position(), cut.Size());
}

// A record holder that a host derives from, and a derived class that writes a tag byte before
// its value.
class THostIntHolder : public TRecordHolder<int32_t, 4> {
public:
    using TRecordHolder::TRecordHolder;
};
// Writes the tag byte 0xab, then the base holder's four bytes, and fails if either write comes up
// short.
class TTaggedIntHolder : public THostIntHolder {
public:
    using THostIntHolder::THostIntHolder;
    bool SaveToStream(rtl::TStream& Stream) override {
        const uint8_t tag = 0xab;
        return Stream.Write(&tag, 1) == 1 && THostIntHolder::SaveToStream(Stream);
    }
};

TEST(UsefulBaseList, ItemsOfADerivedClassWriteThemselvesInTheirPlace) {
    TUsefulBaseList list(ClassOf<THostIntHolder>());
    list.Add(std::make_unique<THostIntHolder>(1));
    list.Add(std::make_unique<TTaggedIntHolder>(2));
    list.Add(std::make_unique<THostIntHolder>(3));
    // Each item is written by its own SaveToStream, so the tagged item puts 0xab before its 2.
    const Bytes expected{3, 0, 0, 0, 1, 0, 0, 0, 0xab, 2, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(Saved([&](rtl::TStream& s) { EXPECT_TRUE(list.SaveToStream(s)); }), expected);
}

TEST(UsefulBaseList, WhatWasSavedBeforeAFailureIsInTheStream) {
    // An item of another class raises after the items before it were written.
    TUsefulBaseList foreign(ClassOf<TLongIntHolder>());
    foreign.Add(std::make_unique<TLongIntHolder>(5));
    foreign.Add(std::make_unique<TCardinalHolder>(1));
    rtl::TMemoryStream m;
    EXPECT_THROW(foreign.SaveToStream(m), rtl::EInvalidCast);
    EXPECT_EQ(BytesOf(m), (Bytes{2, 0, 0, 0, 5, 0, 0, 0}));
    // An empty slot stops the save there.
    TUsefulBaseList holed(ClassOf<TLongIntHolder>());
    holed.Add(std::make_unique<TLongIntHolder>(6));
    // The null slot makes SaveToStream return false after the count and the first item are
    // written; the item after the hole is not written.
    holed.Add(nullptr);
    holed.Add(std::make_unique<TLongIntHolder>(7));
    rtl::TMemoryStream h;
    EXPECT_FALSE(holed.SaveToStream(h));
    EXPECT_EQ(BytesOf(h), (Bytes{3, 0, 0, 0, 6, 0, 0, 0}));
    // A yield that raises at the third item: the first two are in the stream.
    int yields = 0;
    // Throws from the third yield. The stream then holds the count, the flag and two items, which
    // shows that each item's yield comes before that item is written.
    my_kpSmall::Global_YieldProcessProc = [&] {
        if (++yields == 3) {
            throw rtl::Exception(u"stopped");
        }
    };
    auto list = LongIntList({1, 2, 3, 4});
    rtl::TMemoryStream y;
    EXPECT_THROW(list->SaveToStream(y), rtl::Exception);
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_EQ(BytesOf(y), (Bytes{4, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
}

// A memory stream that takes at most room bytes in all.
class TCappedStream : public rtl::TMemoryStream {
public:
    explicit TCappedStream(int64_t room) : room_(room) {}
    // Writes only what still fits under room, counted from the current position, and returns that
    // shorter count, so the caller sees a short write.
    int32_t Write(const void* buffer, int32_t count) override {
        const int64_t left = std::max<int64_t>(room_ - Position(), 0);
        return rtl::TMemoryStream::Write(buffer,
                                         static_cast<int32_t>(std::min<int64_t>(count, left)));
    }

private:
    int64_t room_;
};

TEST(UsefulBaseList, AShortWriteFailsTheSave) {
    auto list = ManyList();
    const auto full = static_cast<int64_t>(ManyBytes().size());
    // Caps the stream at zero, inside the count, inside the first record, at 65536 and one byte
    // short of the full image. Every one of these saves must return false; a cap of exactly the
    // full size succeeds.
    for (const int64_t room : {int64_t{0}, int64_t{4}, int64_t{7}, int64_t{65536}, full - 1}) {
        TCappedStream s(room);
        EXPECT_FALSE(list->SaveToStream(s)) << room;
    }
    TCappedStream s(full);
    EXPECT_TRUE(list->SaveToStream(s));
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh folder named after it, and TearDown removes it with everything in
        // it.
        dir_ = qx_testing::MakeTempFolder(
            "ucb_test_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    rtl::String Path(const char* name) const { return rtl::Utf8ToString((dir_ / name).string()); }
    std::filesystem::path dir_;
};

TEST_F(FileTest, SaveAndLoadFile) {
    auto list = LongIntList({1, 2});
    const rtl::String name = Path("list.dat");
    EXPECT_TRUE(list->SaveToFile(name));
    // 4 bytes of count + 1 flag byte + 2 × 4 bytes of values = 13 bytes.
    EXPECT_EQ(std::filesystem::file_size(rtl::StringToUtf8(name)), 13u);
    TUsefulBaseListSorts back(ClassOf<TLongIntHolder>());
    EXPECT_TRUE(back.LoadFromFile(name));
    EXPECT_EQ(ValuesOf(back), (std::vector<int32_t>{1, 2}));
    // Only the list file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(FileTest, ManyRecordsThroughAFile) {
    const rtl::String name = Path("many.dat");
    auto list = ManyList();
    ASSERT_TRUE(list->SaveToFile(name));
    rtl::TMemoryStream m;
    m.LoadFromFile(name);
    EXPECT_EQ(BytesOf(m), ManyBytes());
    TUsefulBaseListSorts back(ClassOf<TLongIntHolder>());
    EXPECT_TRUE(back.LoadFromFile(name));
    EXPECT_EQ(ValuesOf(back), ValuesOf(*list));
}

TEST_F(FileTest, FailedSaveKeepsTheOldFile) {
    const rtl::String name = Path("list.dat");
    // Writes a one-item file of 9 bytes. The failed save of a list with an empty slot must leave
    // that size, and no other file beside it.
    ASSERT_TRUE(LongIntList({1})->SaveToFile(name));
    auto holed = LongIntList({1, 2});
    holed->FreeAndNilOne(0);
    EXPECT_FALSE(holed->SaveToFile(name));
    EXPECT_EQ(std::filesystem::file_size(rtl::StringToUtf8(name)), 9u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(FileTest, AFailedCloseFailsTheSaveAndKeepsTheOldFile) {
    const rtl::String name = Path("list.dat");
    ASSERT_TRUE(LongIntList({1})->SaveToFile(name));
    {
        streams_testing::FailingCloses failing;
        // With closes made to fail, SaveToFile raises EWriteError rather than returning false.
        EXPECT_THROW(LongIntList({1, 2})->SaveToFile(name), rtl::EWriteError);
    }
    EXPECT_EQ(std::filesystem::file_size(rtl::StringToUtf8(name)), 9u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(FileTest, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    auto list = LongIntList({1, 2, 3});
    const std::string saved =
        safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
            {dir_ / "list.dat", "old list", [&] { return list->SaveToFile(Path("list.dat")); }}));
    // The saved image of three values is 4 + 1 + 3 × 4 = 17 bytes.
    EXPECT_EQ(saved.size(), 17u);
    // A list that cannot be streamed writes nothing either.
    auto holed = LongIntList({1, 2});
    holed->FreeAndNilOne(0);
    EXPECT_FALSE(holed->SaveToFile(Path("list.dat")));
    EXPECT_EQ(safe_write_testing::FileBytes(dir_ / "list.dat"), "old list");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(FileTest, MissingFileRaises) {
    TUsefulBaseList list(ClassOf<TLongIntHolder>());
    // Loading a file that does not exist raises EFOpenError rather than returning false.
    EXPECT_THROW(list.LoadFromFile(Path("none.dat")), rtl::EFOpenError);
}

// ---- holders

template <class H> Bytes SavedHolder(H& h) {
    // Saves one holder, expects the save to succeed, and returns its bytes.
    return Saved([&](rtl::TStream& s) { EXPECT_TRUE(h.SaveToStream(s)); });
}

// Reads a default-constructed holder from the bytes, checks the result against expectOk, and
// returns the holder so its fields can be checked.
template <class H> H ReadHolder(const Bytes& b, bool expectOk = true) {
    H h;
    rtl::TBytesStream in(b);
    EXPECT_EQ(h.ReadFromStream(in), expectOk);
    return h;
}

// Each block pairs a holder with its exact little-endian image. Floats are stored as their IEEE
// bytes, so 1.0f is 00 00 80 3f.
TEST(Holders, FixedLayouts) {
    {
        TCardinalHolder h(0x80000001u);
        const Bytes b{1, 0, 0, 0x80};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(ReadHolder<TCardinalHolder>(b).data, 0x80000001u);
    }
    {
        TSingleHolder h(1.0f);
        const Bytes b{0, 0, 0x80, 0x3f};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(ReadHolder<TSingleHolder>(b).data, 1.0f);
    }
    {
        TDoubleHolder h(-2.0);
        const Bytes b{0, 0, 0, 0, 0, 0, 0, 0xc0};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(ReadHolder<TDoubleHolder>(b).data, -2.0);
    }
    {
        TInt64Holder h(0x0102030405060708);
        const Bytes b{8, 7, 6, 5, 4, 3, 2, 1};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(ReadHolder<TInt64Holder>(b).data, 0x0102030405060708);
    }
    {
        TIntegerAndSingleHolder h({-1, 2.0f});
        const Bytes b{0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0x40};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(ReadHolder<TIntegerAndSingleHolder>(b).data.int_, -1);
    }
    {
        TCardinalAndFreqHolder h({7, -2});
        const Bytes b{7, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(ReadHolder<TCardinalAndFreqHolder>(b).data.f, -2);
    }
    {
        T2LongIntAndSingleHolder h({{1, 2}, 0.5f});
        // Two holder classes over the same record write the same 12 bytes.
        T2IntsAndSingleHolder h2({{1, 2}, 0.5f});
        const Bytes b{1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0x3f};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(SavedHolder(h2), b);
        EXPECT_EQ(ReadHolder<T2IntsAndSingleHolder>(b).data.t2.long1, 2);
        EXPECT_EQ(ReadHolder<T2LongIntAndSingleHolder>(b).data.s, 0.5f);
    }
    {
        T3LongIntAndSingleHolder h({{1, 2, 3}, 1.0f});
        const Bytes b{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0x80, 0x3f};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(ReadHolder<T3LongIntAndSingleHolder>(b).data.t3.long2, 3);
    }
    {
        TIntegerAnd3CardinalsHolder h({9, {1, 2, 3}});
        const Bytes b{9, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
        EXPECT_EQ(SavedHolder(h), b);
        EXPECT_EQ(ReadHolder<TIntegerAnd3CardinalsHolder>(b).data.value.card3, 3u);
    }
}

TEST(Holders, HoldersOfOneRecordAreClassesOfTheirOwn) {
    const T2IntsAndSingleHolder ints({{1, 2}, 0.5f});
    const T2LongIntAndSingleHolder longs({{1, 2}, 0.5f});
    EXPECT_EQ(ints.ClassName(), u"T2IntsAndSingleHolder");
    EXPECT_EQ(longs.ClassName(), u"T2LongIntAndSingleHolder");
    // Each is a class of its own, so neither one is an instance of the other's class.
    EXPECT_FALSE(ClassOf<T2LongIntAndSingleHolder>().IsInstance(&ints));
    EXPECT_FALSE(ClassOf<T2IntsAndSingleHolder>().IsInstance(&longs));
    EXPECT_TRUE(ClassOf<T2IntsAndSingleHolder>().IsInstance(&ints));
    // A list of one class refuses an item of the other.
    TUsefulBaseList list(ClassOf<T2LongIntAndSingleHolder>());
    list.Add(std::make_unique<T2IntsAndSingleHolder>(ints.data));
    rtl::TMemoryStream m;
    EXPECT_THROW(list.SaveToStream(m), rtl::EInvalidCast);
}

TEST(Holders, StringsAndIntegers) {
    // Layout: the two integers, then each string as a stream string; the empty s2 is the four zero
    // bytes of its count.
    T2StringsAnd2IntegersHolder h({1, 2, u"ab", u""});
    const Bytes b{1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0};
    EXPECT_EQ(SavedHolder(h), b);
    const auto back = ReadHolder<T2StringsAnd2IntegersHolder>(b);
    EXPECT_EQ(back.data.int2, 2);
    EXPECT_EQ(back.data.s1, u"ab");
    EXPECT_EQ(back.data.s2, u"");
    // Cut anywhere, the holder reads as False, also where a string is cut short.
    for (size_t n = 0; n < b.size(); ++n)
        ReadHolder<T2StringsAnd2IntegersHolder>(Bytes(b.begin(), b.begin() + n), false);
}

TEST(Holders, ShortStreamsReadAsFalseAndKeepZero) {
    // A failed read leaves the default zero in place. Even the 15-byte case, where all of long0's
    // bytes are present, keeps long0 at 0.
    EXPECT_EQ(ReadHolder<TLongIntHolder>(Bytes{1, 2, 3}, false).data, 0);
    EXPECT_EQ(ReadHolder<TDoubleHolder>(Bytes{1, 2, 3, 4, 5, 6, 7}, false).data, 0.0);
    EXPECT_EQ(ReadHolder<T3LongIntAndSingleHolder>(Bytes(15, 1), false).data.t3.long0, 0);
}

TEST(Holders, BodilessHoldersStreamNothing) {
    // Both saves succeed yet write no bytes, which is what makes a list of these holders bodiless
    // on load.
    TTwoLongIntHolder a({1, 2});
    TDateTimeHolder d(3.0);
    EXPECT_TRUE(SavedHolder(a).empty());
    EXPECT_TRUE(SavedHolder(d).empty());
}

} // namespace
} // namespace Useful_Classes_base

/*
 * Tests for the string lists. Each test builds a list, sorts or streams it, and checks the
 * resulting order with Strings. Stream tests compare saved bytes with fixtures via BytesOf, and
 * feed cut or corrupt bytes through Fill. FullStream makes a write fall short. The tests share
 * global_descending_sort and temp_Sort_which2, so a test sets the flag, or calls a sort that sets
 * it, before relying on it.
 */
#include "foundation/Useful_Classes_stringlist_sorts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/streams.h"

namespace {

using namespace Useful_Classes_stringlist_sorts;
using namespace Useful_Classes_base;

// Copies the whole buffer from byte 0 to Size, whatever the current position.
std::vector<uint8_t> BytesOf(rtl::TMemoryStream& m) {
    const auto* p = static_cast<const uint8_t*>(m.Memory());
    return std::vector<uint8_t>(p, p + m.Size());
}

// Rewinds after writing so that a load starts at the first byte.
void Fill(rtl::TMemoryStream& m, const std::vector<uint8_t>& bytes) {
    m.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    m.SetPosition(0);
}

std::vector<rtl::String> Strings(const rtl::TStrings& l) {
    std::vector<rtl::String> v;
    for (int32_t i = 0; i < l.Count(); ++i) {
        v.push_back(l.Get(i));
    }
    return v;
}

using S = std::vector<rtl::String>;

TEST(IndexCheckStringlist, CustomSortReverseAndClear) {
    TIndexCheckStringlist l;
    for (const char16_t* s : {u"b", u"c", u"a"}) {
        l.Add(s);
    }
    EXPECT_TRUE(l.IndexAssignedOK(2));
    EXPECT_FALSE(l.IndexAssignedOK(3));
    EXPECT_FALSE(l.IndexAssignedOK(-1));
    // The flag keeps whatever an earlier test left, so it is set first.
    global_descending_sort = false;
    l.CustomSort(SListSortOn_Strings);
    EXPECT_TRUE(l.IsSorted);
    EXPECT_EQ(Strings(l), (S{u"a", u"b", u"c"}));
    l.ReverseTheSort();
    EXPECT_EQ(Strings(l), (S{u"c", u"b", u"a"}));
    EXPECT_TRUE(l.IsSorted);
    // SListSortOn_Strings falls under the rule that the flag reverses keys, so this sorts
    // descending. That gives c, b, a, the same order the reversal already produced.
    global_descending_sort = true;
    l.CustomSort(SListSortOn_Strings);
    EXPECT_EQ(Strings(l), (S{u"c", u"b", u"a"}));
    l.Clear();
    EXPECT_FALSE(l.IsSorted);
    EXPECT_EQ(l.Count(), 0);
}

class Acceptable : public TBaseAcceptableCheckStringlist {
public:
    // Rejects empty lines and rewrites the others in place; the list stores the rewritten form.
    bool AcceptableString(rtl::String& s) override {
        if (s.empty()) {
            return false;
        }
        s = u"<" + s + u">";
        return true;
    }
};

TEST(BaseAcceptableCheckStringlist, KeepsOnlyAcceptedLinesInTheirNewForm) {
    Acceptable l;
    l.Add(u"old");
    // The expected result shows that the earlier "old" is dropped, the empty line is rejected, and
    // CR, LF and CRLF each end a line.
    l.SetText(u"a\r\n\r\nb\rc\n");
    EXPECT_EQ(Strings(l), (S{u"<a>", u"<b>", u"<c>"}));
}

TEST(MySaveStringList, StreamLayoutWithAndWithoutIntegers) {
    TMySaveStringList with(true);
    with.AddObject(u"ab", rtl::TObjectSlot::FromInt(7));
    rtl::TMemoryStream m;
    with.SaveToStream(m);
    // Count 1, the slot integer 7, then the stream string: an Int32 length in characters (2)
    // followed by two bytes per character.
    const std::vector<uint8_t> fixture{1, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0};
    EXPECT_EQ(BytesOf(m), fixture);

    TMySaveStringList without(false);
    without.Add(u"ab");
    without.Add(u"");
    rtl::TMemoryStream m2;
    without.SaveToStream(m2);
    // The empty string is written as length 0 with no characters after it.
    EXPECT_EQ(BytesOf(m2),
              (std::vector<uint8_t>{2, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0, 0, 0, 0, 0}));

    // Loading appends.
    TMySaveStringList back(true);
    // The loaded string lands after "kept", and its slot takes the saved integer 7.
    back.Add(u"kept");
    m.SetPosition(0);
    back.LoadFromStream(m);
    EXPECT_EQ(Strings(back), (S{u"kept", u"ab"}));
    EXPECT_EQ(back.GetObject(1).AsInt(), 7);
}

TEST(MySaveStringList, ShortAndCorruptStreams) {
    const struct {
        std::vector<uint8_t> bytes;
        S strings;
        bool raises;
    } cases[] = {
        {{1, 0}, {}, false},                                                 // count cut short: 0
        {{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 0x78, 0}, {u"x"}, true},       // huge count
        {{3, 0, 0, 0, 1, 0, 0, 0, 0x78, 0, 0, 0}, {u"x"}, true},             // a part of a count
        {{2, 0, 0, 0, 1, 0, 0, 0, 0x78, 0, 2, 0, 0, 0, 0x79}, {u"x"}, true}, // a cut string
    };
    for (const auto& c : cases) {
        rtl::TMemoryStream m;
        Fill(m, c.bytes);
        TMySaveStringList l(false);
        if (c.raises) {
            EXPECT_THROW(l.LoadFromStream(m), rtl::EReadError);
        } else {
            l.LoadFromStream(m);
        }
        EXPECT_EQ(Strings(l), c.strings);
    }
    // With integers saved, a cut anywhere after the count raises.
    const std::vector<uint8_t> whole{1, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0};
    // Every cut from 4 to 15 bytes leaves the count readable but the integer or the string
    // incomplete. The raise keeps nothing, because the only string never finishes.
    for (size_t n = 4; n < whole.size(); ++n) {
        rtl::TMemoryStream cut;
        Fill(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + n));
        TMySaveStringList l(true);
        EXPECT_THROW(l.LoadFromStream(cut), rtl::EReadError) << "cut at " << n;
        EXPECT_EQ(l.Count(), 0) << "cut at " << n;
    }
    // A stream string out of range raises, with what was read so far kept.
    rtl::TMemoryStream m;
    Fill(m, {2, 0, 0, 0, 1, 0, 0, 0, 0x78, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    TMySaveStringList l(false);
    // Expects the base rtl::Exception, since the stream string's own read error passes on and need
    // not be an EReadError.
    EXPECT_THROW(l.LoadFromStream(m), rtl::Exception);
    EXPECT_EQ(Strings(l), (S{u"x"}));
}

// A memory stream that takes only its first limit bytes, as a full disk does.
class FullStream : public rtl::TMemoryStream {
public:
    explicit FullStream(int64_t limit) : limit_(limit) {}
    // Returns 0, writing nothing, when the whole block would pass the limit.
    int32_t Write(const void* buffer, int32_t count) override {
        return Position() + count > limit_ ? 0 : TMemoryStream::Write(buffer, count);
    }

private:
    int64_t limit_;
};

TEST(MySaveStringList, AWriteFallingShortRaises) {
    TMySaveStringList l(false);
    l.Add(u"ab");
    // One "ab" without integers takes 12 bytes (count 4, length 4, characters 4). Each limit is
    // below that, so some write falls short.
    for (int64_t limit : {5, 8, 11}) {
        FullStream full(limit);
        EXPECT_THROW(l.SaveToStream(full), rtl::EWriteError) << limit;
    }
    // Exactly 12 bytes fit, so this save succeeds.
    FullStream room(12);
    l.SaveToStream(room);
    EXPECT_EQ(room.Size(), 12);
}

TEST(StringListWithALongint, TextAddAndIncrement) {
    TStringListWithALongint l;
    // Only "the\t12" has a word, a TAB after its first character and an integer. "a\tx" has no
    // integer and "\t5" has its TAB first, so these and "plain" are added whole with -1.
    l.SetText(u"the\t12\r\na\tx\r\n\t5\r\nplain\r\n");
    EXPECT_EQ(Strings(l), (S{u"the", u"a\tx", u"\t5", u"plain"}));
    EXPECT_EQ(l.GetOne(0), 12);
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(l.GetOne(i), -1);
    }
    // Index 4 is past Count 4: the getter gives 0 and the setter on the next line does nothing.
    EXPECT_EQ(l.GetOne(4), 0);
    l.SetOne(4, 9); // nothing

    TStringListWithALongint f;
    f.AddOrIncFreq(u"w", 3);
    // The second call finds "w" and adds 3 to it (3 + 3 = 6), returning its index 0.
    EXPECT_EQ(f.AddOrIncFreq(u"w", 3), 0);
    EXPECT_EQ(f.GetOne(0), 6);
    const int32_t n = f.AddOrIncByOne(u"new", 3);
    EXPECT_EQ(f.GetOne(n), 3);
    // Found, so the value rises by 1 (3 to 4); the m of 4 is ignored.
    f.AddOrIncByOne(u"new", 4);
    EXPECT_EQ(f.GetOne(n), 4);
    EXPECT_EQ(f.HighestFrequency(), 6);
    TStringListWithALongint none;
    // HighestFrequency starts from 0, so a single -3 still gives 0.
    none.AddOne(u"neg", -3);
    EXPECT_EQ(none.HighestFrequency(), 0);
}

TEST(StringListWithALongint, SortOnFreqAndReduceTo) {
    TStringListWithALongint l;
    l.AddOne(u"a", 2);
    l.AddOne(u"b", 5);
    l.AddOne(u"c", 2);
    // Values 2, 5, 2 sort descending, so "b" comes first. The order of the tied "a" and "c" is not
    // checked.
    l.SortOnFreq();
    EXPECT_EQ(l.Get(0), u"b");
    EXPECT_EQ(l.GetOne(1), 2);
    EXPECT_EQ(l.GetOne(2), 2);
    // Frees the holders at indices 2 and 1 but keeps all three strings, so GetOne(1) then reads 0.
    l.ReduceTo(1);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_TRUE(l.GetObject(0).Assigned());
    EXPECT_FALSE(l.GetObject(1).Assigned());
    EXPECT_FALSE(l.GetObject(2).Assigned());
    EXPECT_EQ(l.GetOne(1), 0);
}

// Every holder list frees the holder of a string it deletes (the leak checker sees any left).
TEST(HolderLists, DeleteFreesTheHolder) {
    TStringListWithALongint a;
    a.AddOne(u"x", 1);
    a.Delete(0);
    TStringListWithASingle b;
    b.AddOne(u"x", 1.0f);
    b.Delete(0);
    TStringListWith2LongintRec c;
    c.AddOne(u"x", {1, 2});
    c.Delete(0);
    TStringListWithIntAndSingle d;
    d.AddOne(u"x", {1, 1.0f});
    d.Delete(0);
    TStringListWith2IntsAndSingle e;
    e.AddOne(u"x", {{1, 2}, 1.0f});
    e.Delete(0);
    TStringListWithStringAndMeanAndSD_rec f;
    f.AddOne(u"x", {{1.0f, 2.0f}, u"extra"});
    f.Delete(0);
    TStringListWithStringAndIntList g;
    g.AddOne(u"x", {u"s", 1});
    g.Delete(0);
    TStringListWithDate h;
    h.AddOne(u"x", 45000.0);
    h.Delete(0);
    TStringListWithLongintList i;
    i.AddOneOrAddToList(u"x", 1);
    i.Delete(0);
    TStringListWith2LongintList j;
    j.AddOrAddPair(u"x", {1, 2});
    j.Delete(0);
    TStringListWithFreqPointers k;
    k.AddObject(u"x", rtl::TObjectSlot::FromInt(3));
    // The slot holds a plain integer, so it is emptied with FreeAndNilOne rather than freed by
    // Delete.
    k.FreeAndNilOne(0);
    EXPECT_FALSE(k.GetObject(0).Assigned());
    EXPECT_EQ(a.Count() + b.Count() + c.Count() + d.Count() + e.Count() + f.Count() + g.Count() +
                  h.Count() + i.Count() + j.Count(),
              0);
}

TEST(HolderLists, TypedSorts) {
    TStringListWithIntAndSingle is;
    is.AddOne(u"p", {1, 0.5f});
    is.AddOne(u"q", {1, 0.9f});
    is.AddOne(u"r", {0, 0.1f});
    // Int ascending, then s descending: r (0), then q (0.9) before p (0.5). The call leaves the
    // flag false.
    is.SortOnInt(true);
    EXPECT_EQ(Strings(is), (S{u"r", u"q", u"p"}));
    EXPECT_FALSE(global_descending_sort);
    // With the flag true, both keys reverse: int descending, then s ascending, giving p (0.5), q
    // (0.9), r.
    is.SortOnInt(false);
    EXPECT_EQ(Strings(is), (S{u"p", u"q", u"r"}));
    const TStringIntegerAndSingleRec rec = is.GetOneStrIntSingle(2);
    EXPECT_EQ(rec.str, u"r");
    EXPECT_EQ(rec.int_and_single.int_, 0);
    EXPECT_EQ(is.GetOneStrIntSingle(3).str, u"");
    // The string key is not reversed; the single is.
    is.AddOne(u"p", {5, 0.7f});
    // The flag is true, so the two p's keep ascending string order while s descends: 0.7 before
    // 0.5.
    is.SortOnStrings(false);
    EXPECT_EQ(Strings(is), (S{u"p", u"p", u"q", u"r"}));
    EXPECT_FLOAT_EQ(is.GetOne(0).s, 0.7f);

    TStringListWith2LongintRec two;
    two.AddOne(u"x", {3, 1});
    two.AddOne(u"y", {3, 0});
    two.AddOne(u"z", {5, 9});
    // long0 descending puts z (5) first. x and y tie at 3, so long1 ascending puts y (0) before x
    // (1).
    two.SortOnFreq(t2_long0);
    EXPECT_EQ(Strings(two), (S{u"z", u"y", u"x"}));
    two.SortOnFreq(t2_long1);
    EXPECT_EQ(Strings(two), (S{u"z", u"x", u"y"}));
    // Index 2 is now y, so its long0 goes 3 to 4; index 1 is x, so its long1 goes 1 to 5. That
    // gives long0 values 5, 5, 4, all above 1, and long1 values 9, 5, 0, of which two are above 1.
    two.IncOne(2, t2_long0);
    two.AddToOneFreq(1, 4, t2_long1);
    EXPECT_EQ(two.GetOne(2).long0, 4);
    EXPECT_EQ(two.GetOne(1).long1, 5);
    EXPECT_EQ(two.Repeateds(t2_long0), 3);
    EXPECT_EQ(two.Repeateds(t2_long1), 2);

    TStringListWith2IntsAndSingle ints;
    ints.AddOne(u"a", {{1, 9}, 0.5f});
    ints.AddOne(u"b", {{2, 8}, 0.5f});
    ints.AddOne(u"c", {{3, 7}, 0.1f});
    // long1 ascending: c (7), b (8), a (9). The call also leaves temp_Sort_which2 at t2_long1.
    ints.SortOn_Int(t2_long1, true);
    EXPECT_EQ(Strings(ints), (S{u"c", u"b", u"a"}));
    EXPECT_EQ(temp_Sort_which2, t2_long1);
    // With the flag true, s sorts descending (a and b at 0.5 before c at 0.1), then long0
    // descending puts b (2) before a (1).
    ints.SortOnSingle_Sort2Int(t2_long0, false);
    EXPECT_EQ(Strings(ints), (S{u"b", u"a", u"c"}));
    ints.SortOnSingle_Sort2String(true);
    EXPECT_EQ(Strings(ints), (S{u"c", u"a", u"b"}));
    EXPECT_EQ(ints.GetOneStrIntsSingle(0).ints_and_single.t2.long1, 7);

    TStringListWithStringAndMeanAndSD_rec means;
    means.AddOne(u"a", {{1.0f, 0.5f}, u""});
    means.AddOne(u"b", {{2.0f, 0.9f}, u""});
    means.AddOne(u"c", {{2.0f, 0.1f}, u""});
    // Mean descending puts b and c (2.0) first, then sd ascending puts c (0.1) before b (0.9).
    means.SortOnMeans();
    EXPECT_EQ(Strings(means), (S{u"c", u"b", u"a"}));

    TStringListWithDate dates;
    dates.AddOne(u"b", 2.0);
    dates.AddOne(u"a", 2.0);
    dates.AddOne(u"c", 1.0);
    // c (1.0) first, then the tie at 2.0 is broken by string: a before b. The descending sort
    // reverses both keys.
    dates.SortOnDates(true);
    EXPECT_EQ(Strings(dates), (S{u"c", u"a", u"b"}));
    dates.SortOnDates(false);
    EXPECT_EQ(Strings(dates), (S{u"b", u"a", u"c"}));
}

TEST(HolderLists, SortsThatReadTheSharedFlag) {
    TStringListWithStringAndIntList l;
    l.AddOne(u"1", {u"b", 1});
    l.AddOne(u"2", {u"a", 1});
    l.AddOne(u"3", {u"c", 0});
    // Only the integer reverses.
    global_descending_sort = true;
    // rec.i descending puts "2" and "1" (1) before "3" (0). Their tie breaks on rec.s ascending, a
    // before b.
    l.SortOnInts();
    EXPECT_EQ(Strings(l), (S{u"2", u"1", u"3"}));
    // Both keys reverse.
    l.SortOnSubStrings();
    EXPECT_EQ(Strings(l), (S{u"3", u"1", u"2"}));
    global_descending_sort = false;
    l.SortOnSubStrings();
    EXPECT_EQ(Strings(l), (S{u"2", u"1", u"3"}));

    TStringListWithFreqPointers f;
    f.AddObject(u"a", rtl::TObjectSlot::FromInt(2));
    f.AddObject(u"c", rtl::TObjectSlot::FromInt(2));
    f.AddObject(u"b", rtl::TObjectSlot::FromInt(9));
    // SortOnFreq sets the flag true itself: b (9) first, then the tie at 2 by string descending, c
    // before a.
    f.SortOnFreq();
    EXPECT_TRUE(global_descending_sort);
    EXPECT_EQ(Strings(f), (S{u"b", u"c", u"a"}));
}

TEST(HolderLists, ListHoldingLists) {
    TStringListWithLongintList l;
    EXPECT_EQ(l.AddOneOrAddToList(u"w", 5), 1);
    // 5 is already held, so the count stays 1.
    EXPECT_EQ(l.AddOneOrAddToList(u"w", 5), 1);
    EXPECT_EQ(l.AddOneOrAddToList(u"w", 7), 2);
    // The list holds 7, so that item grows by 7 to 14 and the count stays 2.
    EXPECT_EQ(l.AddOrIncByOne(u"w", 7), 2);
    EXPECT_EQ(l.GetOne(0)->GetAValue(1), 14);
    EXPECT_EQ(l.AddOrIncByOne(u"w", 8), 3);
    EXPECT_EQ(l.AddOrIncByOne(u"v", 1), 1);
    EXPECT_EQ(l.GetOne(9), nullptr);
    l.CustomSort(StringListWithLongintListSortOn_ListCounts);
    EXPECT_EQ(Strings(l), (S{u"w", u"v"}));

    TStringListWith2LongintList pairs;
    pairs.AddOrAddPair(u"p", {2, 1});
    pairs.AddOrAddPair(u"p", {1, 3});
    EXPECT_EQ(pairs.AddOrAddPair(u"p", {1, 2}), 3);
    // Column 0, then 1: (1,2), (1,3), (2,1). The held pointer stays valid, since the sort works
    // inside the owned list.
    pairs.SortListOn(t2_long0);
    const T2LongintList* held = pairs.GetOne(0);
    EXPECT_EQ(held->GetAValue(0).long1, 2);
    EXPECT_EQ(held->GetAValue(2).long0, 2);
    // Column 1, then 0: (2,1), (1,2), (1,3).
    pairs.SortListOn(t2_long1);
    EXPECT_EQ(held->GetAValue(0).long0, 2);
    EXPECT_EQ(held->GetAValue(2).long1, 3);
}

TEST(StringColumnAndColourList, StreamLayoutAndLookUps) {
    TStringColumnAndColourList l;
    l.AddOne({7, 0x00FF00, u"ab"});
    l.AddOne({7, 5, u"second"});
    EXPECT_EQ(l.IndexOfTrueColumn(7), 0);
    EXPECT_EQ(l.IndexOfTrueColumn(8), -1);
    // Bad indices give -1 for the integers and an empty string; SetAString at 5 does nothing.
    EXPECT_EQ(l.GetATrueColumn(2), -1);
    EXPECT_EQ(l.GetABackgroundColour(-1), -1);
    EXPECT_EQ(l.GetAString(5), u"");
    l.SetAString(5, u"none");
    l.Delete(1);

    rtl::TMemoryStream m;
    ASSERT_TRUE(l.SaveToStream(m));
    // Count 1, true column 7, colour 0x00FF00 as little-endian bytes, then "ab" as a stream
    // string.
    const std::vector<uint8_t> fixture{1, 0, 0, 0, 7, 0, 0,    0, 0,    0xFF,
                                       0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0};
    EXPECT_EQ(BytesOf(m), fixture);

    TStringColumnAndColourList back;
    m.SetPosition(0);
    ASSERT_TRUE(back.ReadFromStream(m));
    const basic_types::TStringTrueColumnAndColourRec r = back.GetAStringColumnAndColour(0);
    EXPECT_EQ(r.true_column_number, 7);
    EXPECT_EQ(r.background_colour, 0x00FF00);
    EXPECT_EQ(r.s, u"ab");

    // A holder cut short anywhere (inside its string too), or with a bad string count, reads
    // as False.
    const std::vector<uint8_t> holder(fixture.begin() + 4, fixture.end());
    std::vector<std::vector<uint8_t>> bad{{7, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}};
    for (size_t n = 0; n < holder.size(); ++n) {
        bad.emplace_back(holder.begin(), holder.begin() + static_cast<std::ptrdiff_t>(n));
    }
    for (const std::vector<uint8_t>& cut : bad) {
        rtl::TMemoryStream b;
        Fill(b, cut);
        TStringTrueColumnAndColourHolder h;
        EXPECT_FALSE(h.ReadFromStream(b)) << cut.size() << " bytes";
    }
}

} // namespace

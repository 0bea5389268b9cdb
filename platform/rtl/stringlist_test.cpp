/*
 * Tests the string list of the rtl library against the behaviour it copies from the platform:
 * sorted insertion under each duplicates mode, binary search, case and locale ordering, line and
 * delimited text, names and values, object slots and ownership, change events, and loading and
 * saving with encodings. Small helpers at the top read a list back into a vector, fill it, and
 * turn a thrown list error into its message. Subclasses of the list and its base override one
 * virtual each to show which public operations route through that virtual. Custom streams and file
 * helpers drive the short-read, failed-close and interrupted-save paths.
 */
#include "rtl/stringlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "rtl/streams_testing.h"

namespace {

using rtl::String;
using rtl::TBytes;
using rtl::TEncoding;
using rtl::TObjectSlot;
using rtl::TStringList;

// Reads through Count and Get, the virtual accessors, so an overriding subclass is compared by
// what it presents.
std::vector<String> Strings(const rtl::TStrings& list) {
    std::vector<String> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.push_back(list.Get(i));
    return out;
}

void Fill(rtl::TStrings& list, const std::vector<String>& strings) {
    for (const String& s : strings)
        list.Add(s);
}

// Returns the message so tests can compare exact wording. Any other exception type is not caught
// and fails the test as an error.
std::string ListErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::EListError& e) {
        return e.what();
    }
    return "no EListError";
}

// Counts its destructions, to see which objects a list frees.
class Tracked : public rtl::TObject {
public:
    // Holds a reference, so the counter must outlive every Tracked made from it.
    explicit Tracked(int& freed) : freed_(freed) {}
    ~Tracked() override { ++freed_; }

private:
    int& freed_;
};

// --- Sorted lists and duplicates ---

struct DuplicatesCase {
    const char* name;
    rtl::TDuplicates duplicates;
    // The index each Add in the test's fixed sequence returns: the new position, or that of the
    // existing equal string when the add is ignored.
    std::vector<int32_t> indices; // of each Add
    std::vector<String> result;
};

// Adds b, a, c, B, a, all case-insensitive. Under dupIgnore, B meets b and returns its index 1
// without inserting. Under dupAccept it goes before b at 1, and the second a goes before the first
// at 0, which gives the indices 0, 0, 2, 1, 0.
TEST(StringListTest, SortedAddFollowsDuplicates) {
    const std::vector<String> adds = {u"b", u"a", u"c", u"B", u"a"};
    const DuplicatesCase cases[] = {
        {"ignore", rtl::dupIgnore, {0, 0, 2, 1, 0}, {u"a", u"b", u"c"}},
        // an accepted duplicate goes before the strings equal to it
        {"accept", rtl::dupAccept, {0, 0, 2, 1, 0}, {u"a", u"a", u"B", u"b", u"c"}},
    };
    for (const DuplicatesCase& c : cases) {
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.duplicates);
        std::vector<int32_t> indices;
        for (const String& s : adds)
            indices.push_back(list.Add(s));
        EXPECT_EQ(indices, c.indices) << c.name;
        EXPECT_EQ(Strings(list), c.result) << c.name;
    }

    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(rtl::dupError);
    Fill(list, {u"b", u"a"});
    // A comparison ignoring case makes A equal to a, so dupError raises. The check after it
    // expects the list unchanged.
    EXPECT_EQ(ListErrorOf([&] { list.Add(u"A"); }), "String list does not allow duplicates");
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a", u"b"}));
}

TEST(StringListTest, FindOnDuplicates) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(rtl::dupAccept);
    // dupAccept keeps all three b strings, so the search has equal neighbours to choose among.
    Fill(list, {u"b", u"c", u"b", u"a", u"b"});
    ASSERT_EQ(Strings(list), (std::vector<String>{u"a", u"b", u"b", u"b", u"c"}));
    int32_t index = -1;
    // dupAccept: the first of the equal strings
    EXPECT_TRUE(list.Find(u"B", index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.IndexOf(u"b"), 1);
    // otherwise the first one the binary search meets: the middle one here
    list.SetDuplicates(rtl::dupIgnore);
    // With five strings the search first probes index 2, which is already a b, so that index is
    // returned.
    EXPECT_TRUE(list.Find(u"b", index));
    EXPECT_EQ(index, 2);
    // not found: where it would go
    EXPECT_FALSE(list.Find(u"bb", index));
    // bb sorts after every b and before c, so its insertion point is 4. z sorts past the end,
    // giving Count, 5.
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(list.Find(u"z", index));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(list.IndexOf(u"z"), -1);
}

TEST(StringListTest, CaseAndLocaleOrdering) {
    TStringList list;
    // The strings are added before Sorted is set, so setting it must sort the existing contents.
    Fill(list, {u"f", u"B", u"\u00E9", u"b", u"e", u"A", u"a"});
    list.SetCaseSensitive(true);
    list.SetSorted(true);
    // the locale order: lower case before upper, an accented letter next to its base
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a", u"A", u"b", u"B", u"e", u"\u00E9", u"f"}));
    EXPECT_EQ(list.IndexOf(u"A"), 1);
    EXPECT_EQ(list.Add(u"a"), 0); // an exact duplicate, ignored
    // With case on, E is a new string. It goes after e and before the accented e, at 5, which
    // pushes f to 7.
    EXPECT_EQ(list.Add(u"E"), 5); // not a duplicate with case
    EXPECT_EQ(list.Count(), 8);

    // without case, a and A are the same string
    list.SetCaseSensitive(false);
    // Switching case off on a sorted list keeps its order, and a and A now compare equal.
    EXPECT_EQ(list.IndexOf(u"b"), list.IndexOf(u"B"));
    int32_t index = -1;
    EXPECT_TRUE(list.Find(u"F", index));
    EXPECT_EQ(index, 7);

    TStringList unsorted;
    Fill(unsorted, {u"x", u"ABC", u"abc"});
    // The unsorted search is linear from the front. Ignoring case it stops at ABC (index 1); with
    // case it reaches abc at 2.
    EXPECT_EQ(unsorted.IndexOf(u"abc"), 1);
    unsorted.SetCaseSensitive(true);
    EXPECT_EQ(unsorted.IndexOf(u"abc"), 2);
    EXPECT_EQ(unsorted.IndexOf(u"Abc"), -1);
}

TEST(StringListTest, SortedListRefusesPositionedChanges) {
    TStringList list;
    Fill(list, {u"b", u"a"});
    list.SetSorted(true);
    EXPECT_EQ(ListErrorOf([&] { list.Insert(0, u"c"); }), "Operation not allowed on sorted list");
    EXPECT_EQ(ListErrorOf([&] { list.Put(0, u"c"); }), "Operation not allowed on sorted list");
    // Exchange is let through even on a sorted list and can leave it out of order, as the expected
    // b, a shows.
    list.Exchange(0, 1); // allowed, as on the platform
    EXPECT_EQ(Strings(list), (std::vector<String>{u"b", u"a"}));
}

TEST(StringListTest, IndexErrors) {
    TStringList list;
    Fill(list, {u"a"});
    EXPECT_EQ(ListErrorOf([&] { list.Get(1); }), "List index out of bounds (1)");
    EXPECT_EQ(ListErrorOf([&] { list.Delete(-1); }), "List index out of bounds (-1)");
    // Insert accepts an index up to Count, since appending is legal; 2 exceeds a count of 1, while
    // the Insert at 1 below succeeds.
    EXPECT_EQ(ListErrorOf([&] { list.Insert(2, u"x"); }), "List index out of bounds (2)");
    EXPECT_EQ(ListErrorOf([&] { list.Exchange(0, 3); }), "List index out of bounds (3)");
    EXPECT_EQ(ListErrorOf([&] { list.GetObject(5); }), "List index out of bounds (5)");
    // A capacity below the current count of 1 is refused.
    EXPECT_EQ(ListErrorOf([&] { list.SetCapacity(0); }), "List capacity out of bounds (0)");
    list.Insert(1, u"b");
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a", u"b"}));
}

// IndexOf of an unsorted list goes through Get, so a list that overrides it is searched by
// what it presents.
class UpperList : public TStringList {
public:
    // Upper-cases ASCII letters only: subtracting 32 moves a to z onto A to Z, for example c
    // (0x63) to C (0x43). Other characters pass through unchanged.
    String Get(int32_t index) const override {
        String s = TStringList::Get(index);
        for (auto& c : s)
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - 32);
        return s;
    }
};

TEST(StringListTest, UnsortedIndexOfUsesTheVirtualGet) {
    UpperList list;
    list.SetCaseSensitive(true);
    Fill(list, {u"ab", u"cd"});
    // The stored strings are lower case, yet with case on only the upper-case form is found, so
    // IndexOf compared what Get returned.
    EXPECT_EQ(list.IndexOf(u"CD"), 1);
    EXPECT_EQ(list.IndexOf(u"cd"), -1);
}

// A list that keeps only strings: what the base gives every TStrings.
class PlainStrings : public rtl::TStrings {
public:
    // Only the abstract core is supplied. Exchange, Put, IndexOf, Values, Objects and Text in the
    // test below must come from the base's defaults built on these five.
    int32_t Count() const override { return static_cast<int32_t>(items.size()); }
    // vector::at throws std::out_of_range on a bad index rather than the list's own error.
    String Get(int32_t index) const override { return items.at(static_cast<size_t>(index)); }
    void Insert(int32_t index, const String& s) override { items.insert(items.begin() + index, s); }
    void Delete(int32_t index) override { items.erase(items.begin() + index); }
    void Clear() override { items.clear(); }

    // Public so the test can check the storage directly instead of through Get.
    std::vector<String> items;
};

TEST(StringListTest, TheBaseWorksThroughTheVirtualOperations) {
    PlainStrings list;
    // A quoted item keeps its space, so a c stays one string.
    list.SetCommaText(u"b,\"a c\",d");
    EXPECT_EQ(list.items, (std::vector<String>{u"b", u"a c", u"d"}));
    list.Exchange(0, 2);
    list.Put(1, u"x=1");
    EXPECT_EQ(list.items, (std::vector<String>{u"d", u"x=1", u"b"}));
    EXPECT_EQ(list.IndexOf(u"B"), 2);
    EXPECT_EQ(list.Values(u"X"), u"1");
    // This class stores no objects, so every slot reads as unassigned.
    EXPECT_FALSE(list.Objects(0));
    EXPECT_EQ(list.Text(), u"d\r\nx=1\r\nb\r\n");
    TStringList copy;
    copy.Assign(list);
    EXPECT_EQ(Strings(copy), list.items);
}

// Loading goes through SetTextStr, so a list that filters its text filters its files too.
class NonEmptyLines : public TStringList {
protected:
    // Splits with a plain list, then re-adds only non-empty lines. BeginUpdate and EndUpdate
    // bracket the Clear and Adds so observers see one change.
    void SetTextStr(const String& value) override {
        TStringList all;
        all.SetText(value);
        BeginUpdate();
        Clear();
        for (int32_t i = 0; i < all.Count(); ++i)
            if (!all.Get(i).empty())
                Add(all.Get(i));
        EndUpdate();
    }
};

TEST(StringListTest, LoadingSetsTheTextThroughSetTextStr) {
    // The bytes hold a, an empty line and b, and there is no mark, so the default encoding
    // applies.
    rtl::TBytesStream stream(TBytes{'a', '\r', '\n', '\r', '\n', 'b'});
    NonEmptyLines list;
    list.LoadFromStream(stream);
    // The empty line is gone, so LoadFromStream reached the override rather than filling the list
    // directly.
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a", u"b"}));
}

// --- Sorting ---

TEST(StringListTest, CustomSortWithTies) {
    // Fixed seed, so each run builds the same lists.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TStringList list;
        // Sizes grow from 1 (round 0) to 248 (round 19), covering both tiny and larger lists.
        const int n = 1 + round * 13;
        for (int i = 0; i < n; ++i) {
            const int key = static_cast<int>(random() % 5);
            // The string is key x's, a bar, then the insertion number, e.g. key 3, i 12 gives
            // xxx|12. The bar's position then recovers the key from the string alone.
            list.AddObject(String(static_cast<size_t>(key), u'x') + u"|" +
                               rtl::Utf8ToString(std::to_string(i)),
                           TObjectSlot::FromInt(key));
        }
        // ties on the key; the string shows the object travelled with it
        list.CustomSort([](TStringList& l, int32_t a, int32_t b) {
            // Subtracting keys from 0 to 4 cannot overflow. Many ties occur, so stability is not
            // required, only that strings and objects move together.
            return l.Objects(a).AsInt() - l.Objects(b).AsInt();
        });
        std::vector<bool> seen(static_cast<size_t>(n));
        for (int32_t i = 0; i < list.Count(); ++i) {
            const String s = list.Get(i);
            const size_t bar = s.find(u'|');
            // The bar's position must equal the object's key, showing each pair stayed together
            // through the sort.
            EXPECT_EQ(static_cast<int32_t>(bar), list.Objects(i).AsInt());
            seen[std::stoul(rtl::StringToUtf8(s.substr(bar + 1)))] = true;
            if (i > 0) {
                EXPECT_LE(list.Objects(i - 1).AsInt(), list.Objects(i).AsInt()) << n;
            }
        }
        // Every insertion number appears once, so nothing was lost or duplicated.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), n);
    }
}

TEST(StringListTest, CustomSortSurvivesAComparisonThatIsNoOrder) {
    TStringList list;
    Fill(list, {u"d", u"b", u"e", u"a", u"c", u"f", u"g"});
    // A comparison that always answers less, then always greater, must still finish and keep the
    // same seven strings, only possibly reordered.
    list.CustomSort([](TStringList&, int32_t, int32_t) { return -1; });
    list.CustomSort([](TStringList&, int32_t, int32_t) { return 1; });
    std::vector<String> s = Strings(list);
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, (std::vector<String>{u"a", u"b", u"c", u"d", u"e", u"f", u"g"}));
}

// The comparison reverses the order, by comparing b with a.
TEST(StringListTest, CustomSortDoesNothingWhileSorted) {
    TStringList list;
    Fill(list, {u"b", u"a", u"c"});
    list.SetSorted(true);
    list.CustomSort(
        [](TStringList& l, int32_t a, int32_t b) { return l.CompareStrings(l.Get(b), l.Get(a)); });
    // While Sorted is set, the reversing sort is not applied.
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a", u"b", u"c"}));
    list.SetSorted(false);
    list.CustomSort(
        [](TStringList& l, int32_t a, int32_t b) { return l.CompareStrings(l.Get(b), l.Get(a)); });
    EXPECT_EQ(Strings(list), (std::vector<String>{u"c", u"b", u"a"}));
}

// --- Text, delimited text, names and values ---

struct TextCase {
    const char16_t* text;
    std::vector<String> strings;
    const char16_t* back;
};

// Each case gives input text, the strings expected, and the Text produced from them.
TEST(StringListTest, TextSplitsAtCrLfAndCrLf) {
    // CR, LF and CRLF each end one line, while LF followed by CR is two breaks and yields an empty
    // line. A final break adds no empty last line. Text always ends every line with CRLF, and
    // spaces and tabs are kept.
    const TextCase cases[] = {
        {u"a\r\nb\r\n", {u"a", u"b"}, u"a\r\nb\r\n"},
        {u"a\nb", {u"a", u"b"}, u"a\r\nb\r\n"},
        {u"a\rb\r\n\r\nc", {u"a", u"b", u"", u"c"}, u"a\r\nb\r\n\r\nc\r\n"},
        {u"a\n\rb", {u"a", u"", u"b"}, u"a\r\n\r\nb\r\n"},
        {u"\r\n", {u""}, u"\r\n"},
        {u"", {}, u""},
        {u" x\t", {u" x\t"}, u" x\t\r\n"},
    };
    for (const TextCase& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Strings(list), c.strings) << rtl::StringToUtf8(c.text);
        EXPECT_EQ(list.Text(), c.back) << rtl::StringToUtf8(c.text);
    }
    TStringList list;
    // The explicit length 9 keeps the embedded NUL and what follows inside the String.
    list.SetText(String(u"a\r\nb\0c\r\nd", 9));
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a", u"b"})); // the text ends at a NUL
}

TEST(StringListTest, TextWithAnotherLineBreak) {
    TStringList list;
    // With a custom break only that break splits; CRLF becomes ordinary content.
    list.SetLineBreak(u"|");
    list.SetText(u"a|b\r\nc||d");
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a", u"b\r\nc", u"", u"d"}));
    // Text puts the custom break after every line, including the last.
    EXPECT_EQ(list.Text(), u"a|b\r\nc||d|");
}

struct CommaCase {
    std::vector<String> strings;
    const char16_t* text;
};

TEST(StringListTest, CommaTextQuotesWhatNeedsIt) {
    // Spaces, commas, quotes, tabs and the empty string are quoted, with inner quotes doubled. A
    // non-ASCII letter alone is not quoted.
    const CommaCase cases[] = {
        {{u"a", u"b c", u"d,e", u"f\"g", u"", u"h"}, u"a,\"b c\",\"d,e\",\"f\"\"g\",,h"},
        {{u""}, u"\"\""},
        {{}, u""},
        {{u"\tx", u"caf\u00E9"}, u"\"\tx\",caf\u00E9"},
    };
    for (const CommaCase& c : cases) {
        TStringList list;
        Fill(list, c.strings);
        EXPECT_EQ(list.CommaText(), c.text);
        TStringList back;
        // Parsing the produced text must give back the original strings.
        back.SetCommaText(c.text);
        EXPECT_EQ(Strings(back), c.strings) << rtl::StringToUtf8(c.text);
    }
}

struct ParseCase {
    const char16_t* text;
    std::vector<String> strings;
};

TEST(StringListTest, CommaTextParsing) {
    // Outside quotes, spaces and commas both separate items and surrounding spaces are dropped. A
    // trailing comma adds a final empty string. Text right after a closing quote starts a new
    // item, as z shows.
    const ParseCase cases[] = {
        {u"  a , b c,\"d e\" ,", {u"a", u"b", u"c", u"d e", u""}},
        {u"\"x\"\"y\"z,w", {u"x\"y", u"z", u"w"}},
        {u",", {u"", u""}},
        {u"a,,b", {u"a", u"", u"b"}},
        {u"\"open", {u"open"}}, // a missing closing quote ends at the end of text
        {u"   ", {}},
    };
    for (const ParseCase& c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(Strings(list), c.strings) << rtl::StringToUtf8(c.text);
    }
}

TEST(StringListTest, DelimitedTextWithItsOwnDelimiterAndStrictness) {
    TStringList list;
    list.SetDelimiter(u';');
    list.SetQuoteChar(u'\'');
    // Without strict mode a space still splits, so a b becomes two strings, while the quoted c;d
    // stays whole.
    list.SetDelimitedText(u"a b;'c;d';e");
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a", u"b", u"c;d", u"e"}));
    list.SetStrictDelimiter(true);
    list.SetDelimitedText(u" a b ; c");
    // Strict mode splits only at the delimiter and keeps every space.
    EXPECT_EQ(Strings(list), (std::vector<String>{u" a b ", u" c"}));
    EXPECT_EQ(list.DelimitedText(), u" a b ; c");
    list.Add(u"it's");
    // The added string contains the quote character, so it is quoted with that character doubled.
    EXPECT_EQ(list.DelimitedText(), u" a b ; c;'it''s'");
    // CommaText keeps to its own rules and leaves the list's settings alone
    EXPECT_EQ(list.CommaText(), u"\" a b \",\" c\",it's");
    EXPECT_EQ(list.Delimiter(), u';');
    EXPECT_TRUE(list.StrictDelimiter());
}

TEST(StringListTest, NamesAndValues) {
    TStringList list;
    // Only the first = separates, so the value of Bee is 2=3. =4 has an empty name.
    Fill(list, {u"a=1", u"Bee=2=3", u"plain", u"=4"});
    EXPECT_EQ(list.Names(1), u"Bee");
    EXPECT_EQ(list.Names(2), u"");
    // Values looks the name up case-insensitively, as bee finds Bee.
    EXPECT_EQ(list.Values(u"bee"), u"2=3");
    EXPECT_EQ(list.Values(u"plain"), u"");
    // An empty name matches the entry with nothing before its separator.
    EXPECT_EQ(list.Values(u""), u"4");
    EXPECT_EQ(list.ValueFromIndex(0), u"1");
    EXPECT_EQ(list.ValueFromIndex(2), u"");
    // A negative index yields an empty value instead of raising.
    EXPECT_EQ(list.ValueFromIndex(-1), u"");
    EXPECT_EQ(list.IndexOfName(u"A"), 0);
    EXPECT_EQ(list.IndexOfName(u"plain"), -1);

    list.SetValues(u"a", u"9");
    list.SetValues(u"new", u"5");
    // Setting an empty value deletes the entry, which shifts the strings after it.
    list.SetValues(u"bee", u"");
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a=9", u"plain", u"=4", u"new=5"}));
    list.SetValueFromIndex(3, u"6");
    // A negative index appends a new entry with an empty name, giving =7.
    list.SetValueFromIndex(-1, u"7");
    EXPECT_EQ(Strings(list), (std::vector<String>{u"a=9", u"plain", u"=4", u"new=6", u"=7"}));

    list.SetNameValueSeparator(u':');
    list.Add(u"k:v");
    EXPECT_EQ(list.Values(u"K"), u"v");
    // After the separator changes to a colon, a=9 has no separator and so no name.
    EXPECT_EQ(list.Names(0), u"");
}

// --- Objects and ownership ---

TEST(StringListTest, SlotsHoldObjectsPointersAndIntegers) {
    int freed = 0;
    int local = 0;
    // The true argument makes this list own its objects.
    TStringList list(true);
    auto tracked = std::make_unique<Tracked>(freed);
    Tracked* object = tracked.get();
    list.AddObject(u"object", std::move(tracked));
    list.AddObject(u"int", TObjectSlot::FromInt(-5));
    list.AddObject(u"pointer", TObjectSlot::FromPointer(&local));
    list.Add(u"none");
    EXPECT_EQ(list.Objects(0).AsObject(), object);
    // Each accessor only answers for the kind the slot holds: an object slot gives 0 as an
    // integer, and an integer slot gives a null object.
    EXPECT_EQ(list.Objects(0).AsInt(), 0);
    EXPECT_EQ(list.Objects(1).AsInt(), -5);
    EXPECT_EQ(list.Objects(1).AsObject(), nullptr);
    EXPECT_EQ(list.Objects(2).AsPointer(), &local);
    EXPECT_FALSE(list.Objects(3));
    EXPECT_FALSE(TObjectSlot::FromInt(0).Assigned());
    EXPECT_TRUE(TObjectSlot::FromInt(0) == TObjectSlot::FromInt(0));
    // An integer zero is unassigned yet not equal to a default-constructed slot, so equality also
    // compares the kind.
    EXPECT_FALSE(TObjectSlot::FromInt(0) == TObjectSlot());
    // Clearing frees the Tracked object but not the integer or the foreign pointer, so the count
    // becomes exactly 1.
    list.Clear(); // frees the object only
    EXPECT_EQ(freed, 1);
}

TEST(StringListTest, OwnsObjectsFreesWhatItDrops) {
    int freed = 0;
    {
        TStringList list(true);
        for (const char16_t* s : {u"a", u"b", u"c", u"d"})
            list.AddObject(s, std::make_unique<Tracked>(freed));
        // The list now holds b, c and d, and the object of a is freed.
        list.Delete(0);
        EXPECT_EQ(freed, 1);
        // Replacing slot 0 frees the object it held.
        list.PutObject(0, new Tracked(freed)); // the list owns what it is given
        EXPECT_EQ(freed, 2);
        // Putting back the object already in the slot must not free it, or the list would keep a
        // dangling pointer.
        list.PutObject(0, list.Objects(0)); // the same object again stays
        EXPECT_EQ(freed, 2);
        list.Exchange(0, 2);
        // Exchanging and sorting move objects without freeing any.
        list.SetSorted(true);
        EXPECT_EQ(freed, 2);

        // an added object the sorted list does not keep is freed
        list.AddObject(u"b", std::make_unique<Tracked>(freed));
        EXPECT_EQ(freed, 3);
        list.SetDuplicates(rtl::dupError);
        // Even when the add raises, the owning list frees the object it was handed, so nothing
        // leaks.
        EXPECT_THROW(list.AddObject(u"c", new Tracked(freed)), rtl::EListError);
        EXPECT_EQ(freed, 4);
        EXPECT_EQ(list.Count(), 3);
    }
    // Destroying the list frees its three remaining objects: 4 plus 3.
    EXPECT_EQ(freed, 7); // the three left, at destruction

    freed = 0;
    Tracked kept(freed);
    {
        // A list that does not own its objects never frees them on Delete or Clear, so kept stays
        // alive.
        TStringList list; // not owning
        list.AddObject(u"a", &kept);
        list.Delete(0);
        list.AddObject(u"b", &kept);
        list.Clear();
        list.AddObject(u"c", &kept);
        list.SetSorted(true);
        // Even a non-owning list frees an object passed as unique_ptr when it refuses the add,
        // since no one else holds it.
        list.AddObject(u"c", std::make_unique<Tracked>(freed)); // ignored: freed at once
        EXPECT_EQ(freed, 1);
    }
    EXPECT_EQ(freed, 1);
}

// --- Events and updates ---

TEST(StringListTest, ChangeEventsAndUpdates) {
    TStringList list;
    std::string log;
    // OnChanging fires before a change and OnChange after. The log shows both ends of each change.
    list.OnChanging = [&](rtl::TObject* sender) {
        EXPECT_EQ(sender, &list);
        log += "<";
    };
    list.OnChange = [&](rtl::TObject*) { log += ">"; };
    list.Add(u"a");
    list.Put(0, u"b");
    list.Delete(0);
    // Clearing an empty list changes nothing and fires nothing.
    list.Clear(); // empty: no change
    EXPECT_EQ(log, "<><><>");
    log.clear();
    // Updates nest by count. OnChanging fires once at the first change, and OnChange waits until
    // the outermost EndUpdate.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add(u"x");
    list.SetText(u"p\r\nq");
    list.EndUpdate();
    EXPECT_EQ(log, "<");
    list.EndUpdate();
    EXPECT_EQ(log, "<>");
    // An extra EndUpdate must not drive the count negative. The following SetCommaText then still
    // fires one pair.
    list.EndUpdate(); // unbalanced: ignored
    log.clear();
    // SetCommaText replaces the whole list as one change, not one per item.
    list.SetCommaText(u"a,b,c");
    EXPECT_EQ(log, "<>");
}

TEST(StringListTest, AddStringsAndAssign) {
    TStringList source;
    Fill(source, {u"c", u"a", u"b"});
    source.PutObject(1, TObjectSlot::FromInt(42));
    source.SetDelimiter(u';');
    // Setting Sorted reorders the source to a, b, c, carrying the object 42 with a to index 0.
    source.SetSorted(true);
    source.SetCaseSensitive(true);

    TStringList target;
    target.Add(u"old");
    // AddStrings appends the strings and their objects but keeps the target's own settings and
    // contents.
    target.AddStrings(source);
    EXPECT_EQ(Strings(target), (std::vector<String>{u"old", u"a", u"b", u"c"}));
    EXPECT_EQ(target.Objects(1).AsInt(), 42);

    // Assign replaces the contents and also copies the delimiter, sorting and case settings.
    target.Assign(source);
    EXPECT_EQ(Strings(target), (std::vector<String>{u"a", u"b", u"c"}));
    EXPECT_EQ(target.Objects(0).AsInt(), 42);
    EXPECT_EQ(target.Delimiter(), u';');
    EXPECT_TRUE(target.Sorted());
    EXPECT_TRUE(target.CaseSensitive());
    // Assigning a list to itself must leave it intact.
    target.Assign(target);
    EXPECT_EQ(target.Count(), 3);
}

// --- Loading and saving ---

struct LoadCase {
    const char* name;
    TBytes bytes;
    std::vector<String> strings;
    const TEncoding* encoding;
};

TEST(StringListTest, LoadFromStreamByByteOrderMark) {
    // Each case gives the bytes, the strings they decode to, and the encoding the list should
    // report after loading.
    const LoadCase cases[] = {
        {"utf8",
         {0xEF, 0xBB, 0xBF, 'a', '\r', '\n', 0xC3, 0xA9},
         {u"a", u"\u00E9"},
         TEncoding::UTF8()},
        {"utf16le",
         {0xFF, 0xFE, 'a', 0, '\n', 0, 0xAC, 0x20},
         {u"a", u"\u20AC"},
         TEncoding::Unicode()},
        {"utf16be",
         {0xFE, 0xFF, 0, 'a', 0, '\r', 0x20, 0xAC},
         {u"a", u"\u20AC"},
         TEncoding::BigEndianUnicode()},
        {"ansi 1252",
         {'a', 0xE9, 0x80, '\r', 0x9C},
         {u"a\u00E9\u20AC", u"\u0153"},
         TEncoding::ANSI()},
        {"empty", {}, {}, TEncoding::ANSI()},
        {"utf8 mark only", {0xEF, 0xBB, 0xBF}, {}, TEncoding::UTF8()},
    };
    for (const LoadCase& c : cases) {
        rtl::TBytesStream stream(c.bytes);
        TStringList list;
        // Loading replaces this string, so it must not survive any case, even an empty stream.
        list.Add(u"replaced");
        list.LoadFromStream(stream);
        EXPECT_EQ(Strings(list), c.strings) << c.name;
        EXPECT_EQ(list.Encoding(), c.encoding) << c.name;
    }
}

TEST(StringListTest, LoadFromStreamWithoutMarkUsesTheDefaultEncoding) {
    const TBytes utf8 = {0xC3, 0xA9};
    {
        rtl::TBytesStream stream(utf8);
        TStringList list;
        list.SetDefaultEncoding(TEncoding::UTF8());
        list.LoadFromStream(stream);
        EXPECT_EQ(Strings(list), (std::vector<String>{u"\u00E9"}));
        EXPECT_EQ(list.Encoding(), TEncoding::UTF8());
    }
    {
        rtl::TBytesStream stream(utf8);
        TStringList list;
        // A null default falls back to ANSI, which reads each byte as one character. The two UTF-8
        // bytes therefore become two characters.
        list.SetDefaultEncoding(nullptr); // cleared: ANSI
        list.LoadFromStream(stream);
        EXPECT_EQ(Strings(list), (std::vector<String>{u"\u00C3\u00A9"}));
        EXPECT_EQ(list.Encoding(), TEncoding::ANSI());
    }
    {
        // a given encoding wins over a mark of another one, and skips its own
        rtl::TBytesStream stream(TBytes{0xFF, 0xFE, 'x', 0});
        TStringList list;
        // The given encoding skips its own mark when present. The next load, without a mark, gives
        // the same x.
        list.LoadFromStream(stream, TEncoding::Unicode());
        EXPECT_EQ(Strings(list), (std::vector<String>{u"x"}));
        rtl::TBytesStream other(TBytes{'x', 0});
        list.LoadFromStream(other, TEncoding::Unicode());
        EXPECT_EQ(Strings(list), (std::vector<String>{u"x"}));
    }
    {
        // from the stream's position on
        rtl::TBytesStream stream(TBytes{'a', '\n', 'b'});
        // Loading starts at the current position, so the bytes before it are never read.
        stream.SetPosition(2);
        TStringList list;
        list.LoadFromStream(stream);
        EXPECT_EQ(Strings(list), (std::vector<String>{u"b"}));
    }
}

struct SaveCase {
    const char* name;
    const TEncoding* encoding;
    TBytes bytes;
};

TEST(StringListTest, SaveToStreamBytes) {
    // The Unicode encodings write their mark first and ANSI writes none. Every line, the last
    // included, ends with CRLF.
    const SaveCase cases[] = {
        {"utf16le",
         TEncoding::Unicode(),
         {0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 0xE9, 0, '\r', 0, '\n', 0}},
        {"utf16be",
         TEncoding::BigEndianUnicode(),
         {0xFE, 0xFF, 0, 'a', 0, '\r', 0, '\n', 0, 0xE9, 0, '\r', 0, '\n'}},
        {"utf8", TEncoding::UTF8(), {0xEF, 0xBB, 0xBF, 'a', '\r', '\n', 0xC3, 0xA9, '\r', '\n'}},
        {"ansi", TEncoding::ANSI(), {'a', '\r', '\n', 0xE9, '\r', '\n'}},
        {"none given: the default, ANSI", nullptr, {'a', '\r', '\n', 0xE9, '\r', '\n'}},
    };
    for (const SaveCase& c : cases) {
        TStringList list;
        Fill(list, {u"a", u"\u00E9"});
        rtl::TBytesStream stream;
        list.SaveToStream(stream, c.encoding);
        EXPECT_EQ(stream.Bytes(), c.bytes) << c.name;
    }

    TStringList empty;
    rtl::TBytesStream stream;
    // An empty list still gets the mark, so the encoding survives a later load.
    empty.SaveToStream(stream, TEncoding::Unicode());
    EXPECT_EQ(stream.Bytes(), (TBytes{0xFF, 0xFE}));
}

TEST(StringListTest, SavingKeepsTheEncodingOfTheLoad) {
    rtl::TBytesStream in(TBytes{0xFE, 0xFF, 0, 'q'});
    TStringList list;
    list.LoadFromStream(in);
    rtl::TBytesStream out;
    // No encoding is given, so the save reuses the big-endian one the load detected.
    list.SaveToStream(out);
    EXPECT_EQ(out.Bytes(), (TBytes{0xFE, 0xFF, 0, 'q', 0, '\r', 0, '\n'}));
}

TEST(StringListTest, FileRoundTrip) {
    const qx_testing::TempFolder folder("stringlist_");
    const std::string path = (folder.Dir() / "round_trip.txt").string();
    const String name = rtl::Utf8ToString(path);
    TStringList list;
    Fill(list, {u"\u0416", u"b"});
    // Saved as UTF-16 and loaded without an encoding, so the mark alone must lead the load back to
    // Unicode.
    list.SaveToFile(name, TEncoding::Unicode());
    TStringList back;
    back.LoadFromFile(name);
    std::filesystem::remove(path);
    EXPECT_EQ(Strings(back), Strings(list));
    EXPECT_EQ(back.Encoding(), TEncoding::Unicode());
    // The file was removed above, so opening it must raise the open error.
    EXPECT_THROW(back.LoadFromFile(name), rtl::EFOpenError);
}

// A stream whose size promises more bytes than its reads give, as a file cut short while it
// is read does.
class ShortStream : public rtl::TStream {
public:
    int32_t Read(void* buffer, int32_t count) override {
        // Yields at most two bytes in total from the start, filled with a; at position 2 or beyond
        // each read returns 0. For example a read of 8 at position 0 returns 2, and the next
        // returns 0.
        const int32_t n = std::min<int32_t>(count, position_ < 2 ? 2 - position_ : 0);
        std::fill_n(static_cast<uint8_t*>(buffer), n, uint8_t{'a'});
        position_ += n;
        return n;
    }
    int32_t Write(const void*, int32_t) override { return 0; }
    // A seek from the end lands at 10, so the stream's size reads as 10 while only 2 bytes can
    // ever be read.
    int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override {
        const int64_t base = origin == rtl::soBeginning ? 0
                             : origin == rtl::soCurrent ? position_
                                                        : kPromised;
        position_ = static_cast<int32_t>(base + offset);
        return position_;
    }

private:
    // The size the stream reports, beyond the two bytes it delivers.
    static constexpr int64_t kPromised = 10;
    int32_t position_ = 0;
};

TEST(StringListTest, FailedLoadsRaiseAndKeepTheList) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<rtl::TStream>()> stream;
        bool encodingError; // else a read error
    } cases[] = {
        {"utf8 mark, bad byte",
         [] {
             return std::make_unique<rtl::TBytesStream>(TBytes{0xEF, 0xBB, 0xBF, 'a', 0xFF});
         },
         true},
        {"utf8 given, bad byte",
         [] {
             return std::make_unique<rtl::TBytesStream>(TBytes{'a', 0xC3});
         },
         true},
        {"utf16 mark, odd byte",
         [] {
             return std::make_unique<rtl::TBytesStream>(TBytes{0xFF, 0xFE, 'a'});
         },
         true},
        {"short read", [] { return std::make_unique<ShortStream>(); }, false},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.Add(u"kept");
        // The name selects the default: UTF-8 for the case whose name says given, ANSI otherwise,
        // so that case has no mark and relies on the default.
        list.SetDefaultEncoding(std::string(c.name).find("given") != std::string::npos
                                    ? TEncoding::UTF8()
                                    : TEncoding::ANSI());
        auto stream = c.stream();
        try {
            list.LoadFromStream(*stream);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const rtl::EEncodingError&) {
            EXPECT_TRUE(c.encodingError) << c.name;
        } catch (const rtl::EReadError&) {
            EXPECT_FALSE(c.encodingError) << c.name;
        }
        // A failed load leaves the old contents and no detected encoding, so a failure never
        // half-fills the list.
        EXPECT_EQ(Strings(list), (std::vector<String>{u"kept"})) << c.name;
        EXPECT_EQ(list.Encoding(), nullptr) << c.name;
    }
}

// A save replaces the file whole: interrupted at any step it leaves the old file as it was,
// and a link at the name is replaced by the file saved, the file it led to untouched.
TEST(StringListTest, SaveToFileReplacesTheFileWhole) {
    const qx_testing::TempFolder folder("stringlist_");
    // The file sits in a subfolder of its own.
    std::filesystem::create_directory(folder.Dir() / "saved");
    const std::filesystem::path file = folder.Dir() / "saved" / "list.txt";
    TStringList list;
    Fill(list, {u"caf\u00e9", u"b"});
    // The helper's result is compared with the bytes of the full new file: the UTF-8 mark, then
    // each line ended by CRLF.
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                  {file, "old line\r\n",
                   [&] {
                       list.SaveToFile(rtl::Utf8ToString(file.string()), TEncoding::UTF8());
                       return true;
                   }})),
              "\xEF\xBB\xBF"
              "caf\xC3\xA9\r\nb\r\n");

    const std::filesystem::path target = folder.Dir() / "target.txt";
    const std::filesystem::path link = folder.Dir() / "link.txt";
    std::ofstream(target, std::ios::binary) << "kept";
    // The name to save at is a symbolic link to another file.
    std::filesystem::create_symlink(target, link);
    list.SaveToFile(rtl::Utf8ToString(link.string()), TEncoding::UTF8());
    EXPECT_FALSE(std::filesystem::is_symlink(link)) << "the link is replaced";
    EXPECT_EQ(safe_write_testing::FileBytes(link), "\xEF\xBB\xBF"
                                                   "caf\xC3\xA9\r\nb\r\n");
    EXPECT_EQ(safe_write_testing::FileBytes(target), "kept")
        << "the file the link led to is untouched";

    // A save that cannot be made raises as a file stream's creation does.
    std::filesystem::create_directory(folder.Dir() / "folder");
    // A missing parent folder and a name that is a folder must both raise EFCreateError, with the
    // path and reason in its message.
    for (const auto& [leaf, reason] :
         {std::pair<std::string, std::string>{"none/list.txt", "No such file or directory"},
          {"folder", "Is a directory"}}) {
        const std::string path = (folder.Dir() / leaf).string();
        try {
            list.SaveToFile(rtl::Utf8ToString(path));
            ADD_FAILURE() << leaf << ": no error";
        } catch (const rtl::EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path + "\". " + reason);
        }
    }
}

TEST(StringListTest, SaveToFileReportsAFailedClose) {
    const qx_testing::TempFolder folder("stringlist_");
    const std::string path = (folder.Dir() / "failed_close.txt").string();
    TStringList list;
    Fill(list, {u"a"});
    {
        // Closing streams is made to fail only within this scope, and the save must raise a write
        // error instead of passing silently.
        streams_testing::FailingCloses failing;
        EXPECT_THROW(list.SaveToFile(rtl::Utf8ToString(path)), rtl::EWriteError);
    }
}

} // namespace

/*
 * Checks the search-word and list helpers through their results. Markers typed around a search
 * word become flags and are stripped. List lines with comments, "->" groups and tab-separated
 * context fields become records. File lists store each folder once and sort on two keys. Grid
 * headers share out the column widths.
 */
#include "foundation/Useful_Classes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Useful_Classes;
using my_types::TMySearchFlags;

// FlagsFromSW strips the markers from s in place and returns the flags: a leading "*" drops the
// left bound, a trailing "*" drops the right bound, "==" on both sides adds case sensitivity and a
// leading "~" adds the avoid flag.
TEST(SearchWordMarkers, FlagsAndBack) {
    const struct {
        const char16_t* typed;
        const char16_t* word;
        TMySearchFlags flags;
    } cases[] = {
        {u"*ing", u"ing", {my_types::myRightBounded}},
        {u"==Vuzi==",
         u"Vuzi",
         {my_types::myCaseIsSensitive, my_types::myLeftBounded, my_types::myRightBounded}},
        {u"~the*", u"the", {my_types::mySW_To_Avoid, my_types::myLeftBounded}},
        {u"=a=", u"=a=", {my_types::myLeftBounded, my_types::myRightBounded}},
        {u"", u"", {my_types::myLeftBounded, my_types::myRightBounded}},
    };
    // A single "=" is not a marker, so "=a=" keeps its text and both bounds, just as the empty
    // text does.
    for (const auto& c : cases) {
        rtl::String s = c.typed;
        EXPECT_EQ(FlagsFromSW(s), c.flags) << rtl::StringToUtf8(c.typed);
        EXPECT_EQ(s, c.word);
    }
    EXPECT_EQ(SWStringPlusFlags(u"ing", {my_types::myRightBounded}), u"*ing");
    EXPECT_EQ(KeyOfKeyPlusValue(u"a = b"), u"a");
    // A value that is not a number reads as 0, and a line without "=" has an empty key.
    EXPECT_EQ(ValueOfKeyPlusValue(u"a = b"), 0);
    EXPECT_EQ(ValueOfKeyPlusValue(u"x = 12"), 12);
    EXPECT_EQ(KeyOfKeyPlusValue(u"none"), u"");
}

TEST(SimpleSearchlist, LineSyntax) {
    TSimpleSearchlist l(DefaultSimpleSearchSettings());
    EXPECT_EQ(l.Settings.default_contextword_span, 60);
    rtl::TStringList lines;
    for (const char16_t* s : {u"house = 3", u"  ; comment", u"// comment", u"", u"go -> went, gone",
                              u"a,b -> c", u"house\tgarden\t\t10.4", u"*ing"}) {
        lines.Add(s);
    }
    // Lines starting with ";" or "//" and blank lines add nothing. The words after "->" are split
    // on commas and the part before it is kept whole, so "a,b -> c" gives "A,B" and "C". The eight
    // lines therefore give eight records.
    l.LoadFromAStringlist(lines, false);
    ASSERT_EQ(l.Count(), 8);
    EXPECT_EQ(l.GetASearchRec(0).mainwd.wd, u"HOUSE");
    EXPECT_EQ(l.GetASearchRec(0).n_wanted, 3);
    EXPECT_EQ(l.AsText(u"|"), u"HOUSE|GO|WENT|GONE|A,B|C|HOUSE|ING");
    // Tab-separated line: the second field is the first context word and the empty third field
    // leaves the second context word empty. The last field 10.4 becomes a span of 10, and with no
    // "=" n_wanted stays 1.
    const Useful_Classes_base::TSearchContextRec r = l.GetASearchRec(6);
    EXPECT_EQ(r.context_words[0].wd, u"GARDEN");
    EXPECT_EQ(r.context_words[1].wd, u"");
    EXPECT_EQ(r.context_seek_span, 10);
    EXPECT_EQ(r.n_wanted, 1);
    // The typed form keeps its markers while the words are upper-cased, and an index past the end
    // gives an empty text.
    EXPECT_EQ(l.GetATypedInSW(7), u"*ING");
    EXPECT_EQ(l.GetATypedInSW(8), u"");
    EXPECT_EQ(l.IndexOfSimpleSearchRecSeek(u"GONE"), 3);
    // The lookup compares exactly, so a lower-case word misses the stored upper-case words.
    EXPECT_EQ(l.IndexOfSimpleSearchRecSeek(u"gone"), -1);

    TSimpleSearchlist copy({1, 2});
    EXPECT_EQ(copy.AddAll(l), 8);
    EXPECT_EQ(copy.Settings.markup_search_span, 200);
    // The failed load still empties the list that AddAll had filled with 8 records.
    EXPECT_FALSE(copy.LoadFromFile(u"/nonexistent/words.txt", false));
    EXPECT_EQ(copy.Count(), 0);
}

TEST(FolderEfficientFileStringlist, FoldersOnceAndSorts) {
    TFolderEfficientFileStringlist l;
    l.AddOne(u"/x/Foo/a.txt");
    l.AddOne(u"/x/Foo/b.txt");
    l.AddOne(u"/x/foo/a.txt"); // another folder on this file system
    EXPECT_EQ(l.GetFullFilename(0), u"/x/Foo/a.txt");
    // b.txt shares folder 0 with a.txt. Folder names differ by case, so "/x/foo" becomes folder 1.
    EXPECT_EQ(l.GetASimpleSearchRec(1).folder_number, 0);
    EXPECT_EQ(l.GetASimpleSearchRec(2).folder_number, 1);
    EXPECT_EQ(l.IndexOfFullName(u"/x/foo/a.txt"), 2);
    EXPECT_EQ(l.IndexOfFullName(u"/y/a.txt"), -1);
    // An index past the end gives an empty name.
    EXPECT_EQ(l.GetFullFilename(3), u"");

    TFolderEfficientFileStringlist s;
    const struct {
        double date;
        int32_t size;
        const char16_t* name;
    } files[] = {{1.0, 10, u"old"}, {3.0, 20, u"new"}, {2.0, 20, u"mid"}};
    for (const auto& f : files) {
        Useful_Classes_base::TMySimpleSearchRec r;
        r.DateTime = f.date;
        r.Size = f.size;
        r.ShortName = f.name;
        s.AddOne(u"/d", r);
    }
    // Sorts descending by size, then by date: the two size-20 files come first, the newer before
    // the older.
    s.DoASort(ss_size, ss_date, false);
    EXPECT_EQ(s.GetFullFilename(0), u"/d/new");
    EXPECT_EQ(s.GetFullFilename(1), u"/d/mid");
    EXPECT_EQ(s.GetFullFilename(2), u"/d/old");
    EXPECT_EQ(s.sort_1, ss_size);
    s.Delete(0);
    // One deletion leaves two names in the string list.
    EXPECT_EQ(s.GetAsStringlist()->Count(), 2);
}

TEST(HeadersOfN, LastColumnTakesWhatIsLeft) {
    const std::vector<rtl::String> three{u"a", u"b", u"c"};
    // The first kind goes to the first header. Widths 30 and 50 leave 20 for the third column,
    // widths 60 and 60 leave it 1, and with two names the second column gets 20 instead of its own
    // width 50.
    auto h = HeadersOfN(three, {basic_types::at_string}, {30, 50});
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].kind, basic_types::at_string);
    EXPECT_EQ(h[2].i, 20);
    EXPECT_EQ(HeadersOfN(three, {}, {60, 60})[2].i, 1);
    auto two = HeadersOfN({u"a", u"b"}, {}, {30, 50, 90});
    EXPECT_EQ(two[0].i, 30);
    EXPECT_EQ(two[1].i, 20);
    // No names give no headers.
    EXPECT_TRUE(HeadersOfN({}, {}, {}).empty());
}

} // namespace

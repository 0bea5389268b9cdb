/*
 * Exercises the list-based helpers of my_string_functions with gtest cases: splitting text into
 * lists, wrapping to a width, joining, trimming, removing, sampling and reversing lines, plus the
 * notifying, filename and inserted-text-position list types. Each case builds its input with
 * ListOf, runs one helper, and turns the resulting TStrings back into a vector with LinesOf so
 * that whole lists compare with EXPECT_EQ. U8 prints the failing input. Several cases add a line
 * to a reused output list before the call, so they also check that the helper replaces what the
 * list held.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/random.h"

namespace {

using rtl::String;
namespace msf = my_string_functions;
namespace fs = std::filesystem;
using Lines = std::vector<String>;

// Converts to UTF-8 so a failing case can print its input through gtest's narrow streams.
std::string U8(const String& s) {
    return rtl::StringToUtf8(s);
}

// Copies the lines into a vector so whole lists compare and print with EXPECT_EQ.
Lines LinesOf(const rtl::TStrings& list) {
    Lines v;
    for (int32_t i = 0; i < list.Count(); ++i) {
        v.push_back(list.Get(i));
    }
    return v;
}

// The caller owns the list; tests pass *ListOf(...) for a temporary.
std::unique_ptr<rtl::TStringList> ListOf(const Lines& lines) {
    auto list = std::make_unique<rtl::TStringList>();
    for (const String& s : lines) {
        list->Add(s);
    }
    return list;
}

TEST(Splitting, ArraysAndQuotedItems) {
    // Blanks around items are kept and each separator, even a trailing one, starts an item, so "a,
    // b,,c," gives five items, two of them empty.
    EXPECT_EQ(msf::StringArrayFromString(u',', u"a, b,,c,"), (Lines{u"a", u" b", u"", u"c", u""}));

    struct Case {
        String s;
        Lines want;
        int32_t result;
    };
    // result is what StringToStringList returns: the item count, or -2 when a quote is left open;
    // the quote marks themselves are dropped from the items.
    const Case quoted[] = {
        {u"a,\"b\",c", {u"a", u"b", u"c"}, 3},
        {u"a,\"b", {u"a", u"b"}, -2},            // a quote left open
        {u"\"x, y\",z", {u"x", u" y", u"z"}, 3}, // a separator inside quotes still cuts
        {u"a,,b", {u"a", u"", u"b"}, 3},
        {u"ab\"cd\"", {u"abcd", u""}, 2}, // the last item is always added
        {u"", {}, 0},
    };
    rtl::TStringList list;
    for (const Case& c : quoted) {
        // "old" goes in before each call, so matching want shows the list is cleared first.
        list.Add(u"old");
        EXPECT_EQ(msf::StringToStringList(u',', c.s, list), c.result) << U8(c.s);
        EXPECT_EQ(LinesOf(list), c.want) << U8(c.s);
    }

    // Unlike StringToStringList, this variant keeps the quote marks in the item.
    EXPECT_EQ(msf::StringToStringListAllowDoubleQuotes(u',', u"\"a\",b", list), 2);
    EXPECT_EQ(LinesOf(list), (Lines{u"\"a\"", u"b"}));
    EXPECT_EQ(msf::StringToStringListAllowDoubleQuotes(u',', u"a,", list), 2);
    EXPECT_EQ(LinesOf(list), (Lines{u"a", u""}));
    EXPECT_EQ(msf::StringToStringListAllowDoubleQuotes(u',', u"", list), 0);
    EXPECT_EQ(list.Count(), 0);

    // The empty middle line yields no array, so three lines give two arrays.
    const auto lines = ListOf({u"a;b", u"", u"\"c;d\""});
    const msf::TArrayOfStringLists arrays = msf::ArrayOfStringlists(*lines, u';');
    ASSERT_EQ(arrays.size(), 2u);
    EXPECT_EQ(LinesOf(*arrays[0]), (Lines{u"a", u"b"}));
    EXPECT_EQ(LinesOf(*arrays[1]), (Lines{u"c", u"d", u""}));
}

TEST(Splitting, LinesOfAWidth) {
    struct Case {
        String s;
        int32_t width;
        Lines want;
    };
    // Breaks fall at a blank, after a hyphen, or inside a word when no break point is near. A
    // width of 0 turns wrapping off, and empty text still gives one empty line.
    const Case cases[] = {
        {u"one two three", 7, {u"one two", u"three"}},
        {u"abcdefghijkl", 5, {u"abcde", u"fghij", u"kl"}},
        {u"abc-defgh", 5, {u"abc-", u"defgh"}},
        {u"abcd,efgh", 4, {u"abcd,", u"efgh"}}, // width + 1 with the punctuation
        {u"short", 10, {u"short"}},
        {u"", 3, {u""}},
        {u"no wrap here", 0, {u"no wrap here"}},
    };
    for (const Case& c : cases) {
        const auto list = msf::StringToStringlistWithLineWidth(c.s, c.width);
        EXPECT_EQ(LinesOf(*list), c.want) << U8(c.s) << " " << c.width;
    }
}

TEST(Splitting, ColourWords) {
    // Each word after a <#hex> tag carries that colour in its object slot, and other words carry
    // 0; words keep their trailing blank.
    const auto list =
        msf::StringlistFromStringWithHexColourWords(u"plain <#FF>red and <#00FF00>green");
    EXPECT_EQ(LinesOf(*list), (Lines{u"plain ", u"red ", u"and ", u"green"}));
    EXPECT_EQ(list->GetObject(0).AsInt(), 0);
    EXPECT_EQ(list->GetObject(1).AsInt(), 0xFF);
    EXPECT_EQ(list->GetObject(2).AsInt(), 0);
    EXPECT_EQ(list->GetObject(3).AsInt(), 0); // no blank after the word: no colour line

    // "<#2 d" has no closing bracket, so it and the rest of the text stay as one plain line.
    const auto unclosed = msf::StringlistFromStringWithHexColourWords(u"a <#1F>b c <#2 d");
    EXPECT_EQ(LinesOf(*unclosed), (Lines{u"a ", u"b ", u"c <#2 d"}));
    EXPECT_EQ(unclosed->GetObject(1).AsInt(), 0x1F);

    // Tag text that is not hex raises an exception rather than giving colour 0.
    EXPECT_THROW(msf::StringlistFromStringWithHexColourWords(u"<#zz>x "), rtl::EConvertError);
}

TEST(Joining, JoinsNonEmptyLinesUpToALength) {
    // The empty line is skipped, so a full join gives "a,b,c".
    const auto abc = ListOf({u"a", u"", u"b", u"c"});
    // The third and fourth arguments are the first index and a length limit: "a,b" reaches 3 with
    // c still to come, so " etc." is appended.
    EXPECT_EQ(msf::StringListToString(u',', *abc, 0, 3), u"a,b etc.");
    EXPECT_EQ(msf::StringListToString(u',', *abc, 0, 5), u"a,b,c"); // nothing left after c
    EXPECT_EQ(msf::StringListToString(u',', *abc, 2, 100), u"b,c");
    EXPECT_EQ(msf::StringListToString(u';', *abc), u"a;b;c");
    EXPECT_EQ(msf::StringListToString(u';', *ListOf({u"", u"x"})), u"x");
    EXPECT_EQ(msf::StringListToString(u';', rtl::TStringList()), u"");
}

TEST(FormattingSlots, IntegersAsTextAfterTheLines) {
    rtl::TStringList list;
    // Lines carry integers in their object slots; the line added with plain Add counts as 0.
    list.AddObject(u"the", rtl::TObjectSlot::FromInt(1234567));
    list.AddObject(u"big", rtl::TObjectSlot::FromInt(16777217)); // nearest Single: 16777216
    list.Add(u"none");
    EXPECT_EQ(msf::StringListAsStringWithPointersFormattedAs(list, u"=%d;"),
              u"the=1234567;big=16777217;none=0;");
    // Each line is rewritten as its text, the separator, and the slot's integer turned into a
    // Single and shown with thousands separators, which is where the second line's rounding
    // appears.
    msf::FormatStringListWithPOintersAsSingles(list, u"\t");
    EXPECT_EQ(LinesOf(list), (Lines{u"the\t1,234,567", u"big\t16,777,216", u"none\t0"}));
}

TEST(CleaningLists, TrimsAndDropsEmptyLines) {
    struct Case {
        Lines lines;
        bool keepSingleEmpty;
        Lines want;
    };
    // keepSingleEmpty decides whether one empty line survives where a run of them stood. " y"
    // comes back as "y ", and a whitespace-only line is dropped when empties are not kept.
    const Case cases[] = {
        {{u"x", u"", u"", u" y"}, true, {u"x", u"", u"y "}},
        {{u"x", u"", u"", u" y"}, false, {u"x", u"y "}},
        {{u"", u"  ", u"z"}, true, {u"", u"  ", u"z"}}, // kept as it was before a non-empty line
        {{u"a ", u"\t", u""}, false, {u"a "}},
        {{u"", u""}, true, {u""}},
    };
    for (const Case& c : cases) {
        auto list = ListOf(c.lines);
        // goOn starts false and is expected to be true after each call, so TrimAStringlist sets it
        // itself before walking the lines.
        bool goOn = false;
        msf::TrimAStringlist(*list, c.keepSingleEmpty, nullptr, goOn);
        EXPECT_TRUE(goOn);
        EXPECT_EQ(LinesOf(*list), c.want) << c.keepSingleEmpty;
    }

    // The progress routine may stop the walk through goOn.
    auto list = ListOf({u" a", u" b", u" c"});
    bool goOn = true;
    std::vector<int32_t> percents;
    // The routine is told 0 for the first line and clears goOn, so only " a" is trimmed and the
    // walk ends.
    msf::TrimAStringlist(
        *list,
        [&](int32_t p) {
            percents.push_back(p);
            goOn = false;
        },
        goOn);
    EXPECT_EQ(LinesOf(*list), (Lines{u"a ", u" b", u" c"}));
    EXPECT_EQ(percents, (std::vector<int32_t>{0}));
}

TEST(CleaningLists, RemovesAndConvertsLines) {
    auto list = ListOf({u"keep", u"#drop", u"keep too", u"#x"});
    msf::StringListRemoveLinesMeetingCondition(
        list.get(), [](const String& line) { return line.starts_with(u"#"); });
    EXPECT_EQ(LinesOf(*list), (Lines{u"keep", u"keep too"}));
    // A null list is accepted, and the call returns without doing anything.
    msf::StringListRemoveLinesMeetingCondition(nullptr, [](const String&) { return true; });

    const auto source = ListOf({u"a", u"b", u"c"});
    // The source list is left as it is. The returned list drops lines whose chuck is set and
    // replaces lines whose convert_it is set with converted.
    const auto converted = msf::StringListRemovingAnyLines(*source, [](const String& line) {
        msf::TConvertedStringAnd2BooleansRec r;
        r.chuck = line == u"b";
        r.convert_it = line == u"c";
        r.converted = u"C!";
        return r;
    });
    EXPECT_EQ(LinesOf(*converted), (Lines{u"a", u"C!"}));
}

TEST(CleaningLists, SamplesReducesAndReverses) {
    Lines many;
    // The names line100 to line139 all have the same width, so their text order matches their
    // index order.
    for (int i = 0; i < 40; ++i) {
        many.push_back(u"line" + rtl::Utf8ToString(std::to_string(100 + i)));
    }
    const auto a = ListOf(many);
    rtl::TStringList b;
    b.Add(u"old");
    // b holds "old" first, so the empty result also shows that b is cleared.
    msf::CopyRandomSampleFromStringlistAtoB(*a, b, 40, Wdef::ts_anywhere);
    EXPECT_EQ(b.Count(), 0); // no more lines than wanted: nothing drawn

    struct Case {
        Wdef::TSamplePreference preference;
        int32_t low, high; // the indices of the preferred part
    };
    // The bounds are as wide as the helper allows; for example, the top part runs to index 10,
    // which is eleven lines.
    const Case parts[] = {{Wdef::ts_top_quarter, 0, 10},
                          {Wdef::ts_middle_quarter, 15, 25},
                          {Wdef::ts_bottom_quarter, 30, 39},
                          {Wdef::ts_anywhere, 0, 39}};
    for (const Case& c : parts) {
        msf::CopyRandomSampleFromStringlistAtoB(*a, b, 5, c.preference);
        EXPECT_EQ(b.Count(), 5) << int(c.preference);
        std::set<String> distinct;
        for (int32_t i = 0; i < b.Count(); ++i) {
            const int32_t index = a->IndexOf(b.Get(i));
            EXPECT_GE(index, c.low) << int(c.preference);
            EXPECT_LE(index, c.high) << int(c.preference);
            distinct.insert(b.Get(i));
            if (i > 0) {
                // The sample comes back sorted, with no line drawn twice.
                EXPECT_LT(rtl::CompareText(b.Get(i - 1), b.Get(i)), 0); // sorted
            }
        }
        EXPECT_EQ(distinct.size(), 5u);
    }
    // A preferred part smaller than the sample: drawing gives up after its misses.
    msf::CopyRandomSampleFromStringlistAtoB(*a, b, 20, Wdef::ts_top_quarter);
    EXPECT_EQ(b.Count(), 11);

    auto reduced = ListOf(many);
    // A fixed seed keeps the reduction repeatable.
    rtl::RandSeed = 42;
    msf::RandomReduceStringlist(*reduced, 7);
    EXPECT_EQ(reduced->Count(), 7);
    // Asking for more lines than the list holds leaves it unchanged.
    msf::RandomReduceStringlist(*reduced, 9);
    EXPECT_EQ(reduced->Count(), 7);

    auto reversed = ListOf({u"a", u"b", u"c"});
    msf::ReverseAStringList(*reversed);
    EXPECT_EQ(LinesOf(*reversed), (Lines{u"c", u"b", u"a"}));
    // Each line's object is the negated index it had before the reversal, so "c", which was at 2,
    // holds -2.
    EXPECT_EQ(reversed->GetObject(0).AsInt(), -2);
    EXPECT_EQ(reversed->GetObject(1).AsInt(), -1);
    EXPECT_EQ(reversed->GetObject(2).AsInt(), 0);
}

TEST(NotifyStringlist, ReportsTheCountWhileTakingText) {
    std::vector<int32_t> told;
    // The callback is told the line count while text is being taken in.
    msf::TNotifyStringlist list([&](int32_t n) { told.push_back(n); });
    String text;
    for (int i = 0; i < 600; ++i) {
        text += u"line\r\n";
    }
    list.SetText(text);
    EXPECT_EQ(list.Count(), 600);
    // For 600 lines it hears 255, then 511, and finally the full count.
    EXPECT_EQ(told, (std::vector<int32_t>{255, 511, 600}));

    told.clear();
    // CR, LF and CRLF each end a line, and the NUL ends the text, so "ignored" is dropped; the
    // explicit length 16 keeps the NUL in the String.
    list.SetText(String(u"a\rb\nc\r\nd\0ignored", 16));
    EXPECT_EQ(LinesOf(list), (Lines{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(told, (std::vector<int32_t>{4}));

    // With a custom break, CRLF is plain text, and the trailing break adds no empty line.
    list.SetLineBreak(u"|");
    list.SetText(u"x|y\r\nz|");
    EXPECT_EQ(LinesOf(list), (Lines{u"x", u"y\r\nz"}));

    // Without a callback, the list splits lines in the usual way.
    msf::TNotifyStringlist silent;
    silent.SetText(u"p\r\nq");
    EXPECT_EQ(LinesOf(silent), (Lines{u"p", u"q"}));
}

TEST(FilenamesStringlist, KeepsTheNamesOfExistingFiles) {
    // The temporary folder holds one real file; the folder path itself must not count as a file.
    const qx_testing::TempFolder temp("qx_names_test_");
    const fs::path& dir = temp.Dir();
    const String real = rtl::Utf8ToString((dir / "real.txt").string());
    std::ofstream(dir / "real.txt") << "x";
    const String folder = rtl::Utf8ToString(dir.string());

    msf::TFilenamesStringlist list;
    EXPECT_TRUE(list.IsAnExistingFilename(real));
    EXPECT_FALSE(list.IsAnExistingFilename(u""));
    EXPECT_FALSE(list.IsAnExistingFilename(folder));
    // The file name may be in any tab field, not only the second.
    EXPECT_EQ(list.FilenameInLine(u"12\t" + real + u"\tmore"), real);
    EXPECT_EQ(list.FilenameInLine(u"12\tmore\t" + real), real);
    EXPECT_EQ(list.FilenameInLine(u"12\tmore"), u"");

    list.Add(u"no file here");
    list.Add(u"3\t" + real);
    list.Add(folder);
    list.Add(u"missing.txt");
    // Lines that name no existing file are removed, and the remaining line is reduced to the file
    // name alone.
    list.ReduceToExistingFilenames();
    EXPECT_EQ(LinesOf(list), (Lines{real}));
}

TEST(InsertedTextPositions, HoldsHitsAndReplacesAtThem) {
    // Builds a list of one-character hits at the given places, in the order given.
    const auto hits = [](std::initializer_list<int32_t> places) {
        auto list = std::make_unique<msf::TInsertedTextPositionList>();
        for (int32_t p : places) {
            msf::TInsertedTextRec r;
            r.hit_place_in_chars = p;
            r.exact_hit_len = 1;
            list->Add(std::make_unique<msf::TInsertedTextHolder>(r));
        }
        return list;
    };
    const auto atTwoAndFour = hits({2, 4});
    EXPECT_EQ(atTwoAndFour->GetAHitStart(1), 4);
    EXPECT_EQ(atTwoAndFour->GetOne(0).exact_hit_len, 1);
    EXPECT_EQ(atTwoAndFour->GetOne(5).hit_place_in_chars, 0); // a bad index: a zero record
    // With at_left, a place is the 1-based start of the hit: the dashes of "a-b-c" sit at 2 and 4.
    EXPECT_EQ(msf::CopyStringsReplacing(u"a-b-c", u"-", u"+", *atTwoAndFour, basic_types::at_left),
              u"a+b+c");
    // With at_right, the places 3 and 5 name the same two dashes that 2 and 4 name with at_left.
    EXPECT_EQ(
        msf::CopyStringsReplacing(u"a-b-c", u"-", u"<->", *hits({3, 5}), basic_types::at_right),
        u"a<->b<->c");
    // Hits out of order, overlapping or outside the text are passed over.
    EXPECT_EQ(msf::CopyStringsReplacing(u"a--b", u"--", u"=", *hits({2, 3, 1, 9, 0}),
                                        basic_types::at_left),
              u"a=b");

    auto list = hits({1, 2, 3});
    // Deleting the middle hit shifts the next one down to index 1.
    list->Delete(1);
    EXPECT_EQ(list->GetAHitStart(1), 3);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
}

} // namespace

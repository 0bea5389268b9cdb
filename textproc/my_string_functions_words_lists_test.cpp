/*
 * Checks the word and n-gram frequency lists, BagOfWordsSimilar,
 * TypeAndTokenDifferences2SimpleWordLists and RepeatedXCharChunks against expected results.
 * CountsOf flattens a list into (string, count) pairs in list order, so each expectation also
 * fixes the order. FrequencyList builds input lists from such pairs, and Scramble supplies chunk
 * text. Lists returned to the caller are wrapped in unique_ptr at once.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using rtl::String;
namespace msf = my_string_functions;

using Counts = std::vector<std::pair<String, int32_t>>;

// For failure messages only: rtl strings are turned into UTF-8 for the stream.
std::string U8(const String& s) {
    return rtl::StringToUtf8(s);
}

// Reads each object slot as an int count, keeping list order.
Counts CountsOf(const rtl::TStringList& list) {
    Counts v;
    for (int32_t i = 0; i < list.Count(); ++i) {
        v.emplace_back(list.Get(i), list.GetObject(i).AsInt());
    }
    return v;
}

// Left unsorted, so the entries stay in the given order.
std::unique_ptr<rtl::TStringList> FrequencyList(const Counts& counts) {
    auto list = std::make_unique<rtl::TStringList>();
    for (const auto& [w, n] : counts) {
        list->AddObject(w, rtl::TObjectSlot::FromInt(n));
    }
    return list;
}

// Letters with no repeating pattern, so a chunk occurs only where it was put.
String Scramble(int32_t length, uint32_t seed) {
    // A linear congruential step. Unsigned arithmetic wraps modulo 2^32, and the bits from 16 up
    // pick one of the 26 lower-case letters; each seed gives its own fixed string.
    String s;
    for (int32_t i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        s.push_back(static_cast<char16_t>(u'a' + (seed >> 16) % 26));
    }
    return s;
}

TEST(SimpleWordListOfTxt, CountsWordsCaseFree) {
    const auto r = msf::SimpleWordListOfTxt(u"The cat saw the CAT.", 1, false);
    // The caller owns SLIst, so it is wrapped at once. "The" keeps its first spelling and takes
    // "the" with it. The list is in case-free order (cat, saw, The), and n counts all five tokens.
    const std::unique_ptr<rtl::TStringList> list(r.SLIst);
    EXPECT_EQ(CountsOf(*list), (Counts{{u"cat", 2}, {u"saw", 1}, {u"The", 2}}));
    EXPECT_EQ(r.n, 5);

    // minLength 5 drops "an" and "ants".
    const auto longer = msf::SimpleWordListOfTxt(u"an elephant, 12345 ants", 5, false);
    const std::unique_ptr<rtl::TStringList> longList(longer.SLIst);
    EXPECT_EQ(CountsOf(*longList), (Counts{{u"12345", 1}, {u"elephant", 1}}));
    EXPECT_EQ(longer.n, 2);

    const auto accepted = msf::SimpleWordListOfTxt(
        u"a saw, a cat", [](const String& w) { return w != u"saw"; }, false);
    const std::unique_ptr<rtl::TStringList> acceptedList(accepted.SLIst);
    EXPECT_EQ(CountsOf(*acceptedList), (Counts{{u"a", 2}, {u"cat", 1}}));
    EXPECT_EQ(accepted.n, 3);
}

TEST(SimpleWordListOfTxt, SortsByDescendingFrequency) {
    const auto r = msf::SimpleWordListOfTxt(u"b a b c c c x y", 1, true);
    const std::unique_ptr<rtl::TStringList> list(r.SLIst);
    // Counts descend, and the three words counted once follow in descending word order: y, x, a.
    EXPECT_EQ(CountsOf(*list), (Counts{{u"c", 3}, {u"b", 2}, {u"y", 1}, {u"x", 1}, {u"a", 1}}));
    EXPECT_FALSE(list->Sorted());
    EXPECT_EQ(r.n, 8);
}

TEST(SimpleNGramListOfTxt, CountsSequencesOfWords) {
    struct Case {
        String text;
        int32_t n;
        int32_t maxTagLen;
        Counts want;
    };
    // "\r\n" are control characters and end a word as a blank does. "$" is a symbol and is
    // skipped. Under the case-free comparison, "a B" merges into "A b". "a b" with n = 3 has too
    // few words and gives nothing.
    const Case cases[] = {
        {u"a b c", 2, 10, {{u"a b", 1}, {u"b c", 1}}},
        {u"a, b. c", 2, 10, {{u"a b", 1}}}, // "," runs on, "." starts anew
        {u"a b c a b", 3, 10, {{u"a b c", 1}, {u"b c a", 1}, {u"c a b", 1}}},
        {u"A b a B", 2, 10, {{u"A b", 2}, {u"b a", 1}}},
        {u"well-known fact", 2, 10, {{u"known fact", 1}, {u"well known", 1}}},
        {u"x. a b", 2, 10, {{u"a b", 1}}}, // no gram across the full stop
        {u". a b", 2, 10, {{u"a b", 1}}},  // leading punctuation adds no word
        {u"one two\r\nthree", 2, 10, {{u"one two", 1}, {u"two three", 1}}},
        {u"$5 each", 2, 10, {{u"5 each", 1}}},
        {u"the<DT> cat<NN> sat<VB>", 2, 10, {{u"cat sat", 1}, {u"the cat", 1}}},
        {u"a <xyz b> c", 2, 10, {{u"a c", 1}}},
        {u"a <xyz b> c", 2, 2, {{u"a b", 1}, {u"b c", 1}}}, // a long tag ends at its blank
        {u"a b a", 1, 10, {{u"a", 2}, {u"b", 1}}},
        {u"a b", 3, 10, {}},
        {u"a b", 0, 10, {}},
        {u"", 2, 10, {}},
    };
    for (const Case& c : cases) {
        // progress is null here, so no callback runs.
        const auto list = msf::SimpleNGramListOfTxt(c.text, c.n, c.maxTagLen, false, nullptr);
        EXPECT_EQ(CountsOf(*list), c.want) << U8(c.text) << " n=" << c.n;
    }
}

TEST(SimpleNGramListOfTxt, ReportsProgressForNewGramsAndSortsByFrequency) {
    std::vector<int32_t> percents;
    const auto list = msf::SimpleNGramListOfTxt(u"a b a b a b", 2, 10, true,
                                                [&](int32_t p) { percents.push_back(p); });
    EXPECT_EQ(CountsOf(*list), (Counts{{u"a b", 3}, {u"b a", 2}}));
    // Each percentage is (index + 1) * 100 / 11, taken at the blank that completes a new gram:
    // index 3 gives 36 and index 5 gives 54. Repeats of a gram report nothing.
    EXPECT_EQ(percents, (std::vector<int32_t>{36, 54})); // the two new grams
}

TEST(BagOfWordsSimilar, FindsTheFirstWordThatDiffers) {
    struct Case {
        String a, b;
        int32_t maxDiff, minFreq;
        String wd;
        int32_t inA, inB;
    };
    // In the first case both texts have two distinct words, so b's list is walked: THE counts 1
    // there and 3 in a, a difference above maxDiff 1. With minFreq 4, neither DOG (3) nor CAT (1)
    // of the bigger list is checked.
    const Case cases[] = {
        {u"the cat the cat the", u"the cat", 1, 1, u"THE", 3, 1},
        {u"the cat the cat the", u"the cat", 2, 1, u"", 0, 0},
        {u"x y z", u"Z y X", 0, 1, u"", 0, 0},
        {u"Dog dog", u"DOG", 0, 1, u"DOG", 2, 1},
        {u"dog dog dog cat", u"cat", 1, 4, u"", 0, 0}, // below minFreq
        {u"cat", u"dog dog bird", 1, 1, u"DOG", 0, 2}, // a word missing from the smaller list
    };
    for (const Case& c : cases) {
        // minLength 1 counts every word. The expected words are upper-case because both texts are
        // upper-cased first.
        const msf::TFreqDifference d = msf::BagOfWordsSimilar(c.a, c.b, c.maxDiff, c.minFreq, 1);
        EXPECT_EQ(d.wd, c.wd) << U8(c.a) << " / " << U8(c.b);
        EXPECT_EQ(d.first_text_freq, c.inA) << U8(c.a);
        EXPECT_EQ(d.second_text_freq, c.inB) << U8(c.a);
    }
}

TEST(TypeAndTokenDifferences, ComparesTwoFrequencyLists) {
    const auto list1 = FrequencyList({{u"a", 3}, {u"b", 2}, {u"c", 1}});
    const auto list2 = FrequencyList({{u"A", 1}, {u"b", 2}, {u"d", 4}});
    String last = u"unchanged";
    // Trace: a against A differs by 2, b by 0, c only in list1 adds 1, and d only in list2 adds 4.
    // That gives 7 tokens of 3 + 2 + 1 + 4 = 10, and 2 type differences of 4 types.
    auto r = msf::TypeAndTokenDifferences2SimpleWordLists(*list1, *list2, 40, 60, last);
    EXPECT_EQ(r.type_diffs, 2);
    EXPECT_EQ(r.token_diffs, 7);
    EXPECT_FLOAT_EQ(r.type_diff_pc, 50.0f);
    EXPECT_FLOAT_EQ(r.token_diff_pc, 70.0f);
    EXPECT_FALSE(r.show_it); // both over their thresholds
    EXPECT_EQ(last, u"d");
    // A type threshold of 60 is not exceeded by 50%, so show_it turns true.
    r = msf::TypeAndTokenDifferences2SimpleWordLists(*list1, *list2, 60, 60, last);
    EXPECT_TRUE(r.show_it);

    rtl::TStringList empty1, empty2;
    last = u"kept";
    // Empty lists give zero percentages and leave lastWord as it was.
    r = msf::TypeAndTokenDifferences2SimpleWordLists(empty1, empty2, 10, 10, last);
    EXPECT_EQ(r.type_diffs, 0);
    EXPECT_FLOAT_EQ(r.type_diff_pc, 0.0f);
    EXPECT_FLOAT_EQ(r.token_diff_pc, 0.0f);
    EXPECT_TRUE(r.show_it);
    EXPECT_EQ(last, u"kept");
}

TEST(RepeatedXCharChunks, FindsRepeatedLongChunks) {
    // Two different 120-letter runs, one per seed; the chunks helper below fixes chunkLen at 120.
    const String x = Scramble(120, 1);
    const String y = Scramble(120, 2);
    const auto chunks = [](int32_t minFreq, int32_t maxItems, const String& text) {
        std::vector<std::pair<String, std::pair<int32_t, int32_t>>> v;
        const auto list = msf::RepeatedXCharChunks(120, minFreq, maxItems, text, nullptr);
        for (int32_t i = 0; i < list->Count(); ++i) {
            const auto r = list->GetOne(i);
            v.push_back({list->Get(i), {r.long0, r.long1}});
        }
        return v;
    };
    using Found = std::vector<std::pair<String, std::pair<int32_t, int32_t>>>;
    const String xxxyy = x + x + x + y + y;
    // The x chunks at 1, 121 and 241 are searched from 121, 241 and 361, finding 2 + 1 + 0
    // repeats. The y chunk at 361 finds its copy at 481. The last y is never taken as a chunk.
    EXPECT_EQ(chunks(1, 100, xxxyy), (Found{{x, {3, 121}}, {y, {1, 481}}}));
    // minFreq 2 removes y with its count of 1.
    EXPECT_EQ(chunks(2, 100, xxxyy), (Found{{x, {3, 121}}}));
    // One string stays whatever its count.
    EXPECT_EQ(chunks(9, 100, x + x), (Found{{x, {1, 121}}}));
    // Each chunk's search stops once maxItems strings are repeated.
    EXPECT_EQ(chunks(1, 100, x + x + x + x), (Found{{x, {6, 121}}}));
    EXPECT_EQ(chunks(1, 1, x + x + x + x), (Found{{x, {4, 121}}}));
    // A chunk of 100 characters or fewer once trimmed is not searched.
    const String shortChunk = String(30, u' ') + Scramble(90, 3);
    EXPECT_TRUE(chunks(1, 100, shortChunk + shortChunk + shortChunk).empty());

    std::vector<int32_t> percents;
    // chunkLen 0 returns an empty list.
    const auto none = msf::RepeatedXCharChunks(0, 1, 100, xxxyy, nullptr); // no endless walk
    EXPECT_EQ(none->Count(), 0);
    msf::RepeatedXCharChunks(120, 1, 100, x + x + x, [&](int32_t p) { percents.push_back(p); });
    // x + x + x is 360 characters. The steps reach 121 and 241, giving 121 * 100 / 360 = 33 and
    // 241 * 100 / 360 = 66, and the walk stops since 361 + 120 > 360.
    EXPECT_EQ(percents, (std::vector<int32_t>{33, 66}));
}

} // namespace

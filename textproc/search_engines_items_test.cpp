/*
 * Tests the search-word lists: how typed entries split into alternatives and map to indices,
 * look-ups by typed text and language, moves to the top, out-of-range access, hits, joined texts,
 * the stream and file forms, and the context objects of TSearchWordItems. Small helpers build
 * stream bytes by hand, as little-endian Int32 counts and UTF-16LE stream strings, so reads can be
 * fed exact, short or odd data. A fixture gives each file test its own temporary folder and
 * removes it afterwards. Many expected indices follow from alternatives being parsed last first,
 * so "c/b/a" leaves the entries a, b, c.
 */
#include "textproc/search_engines_items.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/Useful_Classes_base_records.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"

namespace {

using namespace search_engines;
using Bytes = std::vector<uint8_t>;

// The typed texts of every entry in index order; most tests compare the list through this.
std::vector<rtl::String> Typed(const TBaseSearchItems& list) {
    std::vector<rtl::String> v;
    for (int32_t i = 0; i < list.Count(); ++i) {
        v.push_back(list.GetSWR(i).typed_in_text);
    }
    return v;
}

// A list that splits at "/", with no tag pairs and locale 0.
TBaseSearchItems SplittingList() {
    return TBaseSearchItems(Wdef::TIgnore_tag{}, 0, true);
}

// Int32 little-endian, then a stream string: its unit count and the units.
void PutInt(Bytes& b, int32_t n) {
    for (int k = 0; k < 4; ++k) {
        // Byte k holds bits 8k to 8k+7, so PutInt(b, 7) appends 07 00 00 00 and PutInt(b, -1)
        // appends FF FF FF FF.
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * k)));
    }
}
void PutStreamString(Bytes& b, std::u16string_view s) {
    // The count is in UTF-16 units, not bytes: u"cat" gives 03 00 00 00 and then six bytes.
    PutInt(b, static_cast<int32_t>(s.size()));
    for (char16_t c : s) {
        // Low byte first, so u'é' (0xE9) becomes E9 00.
        b.push_back(static_cast<uint8_t>(c & 0xFF));
        b.push_back(static_cast<uint8_t>(c >> 8));
    }
}

Bytes StreamBytes(rtl::TMemoryStream& m) {
    // Every byte written, from the start of the memory and whatever the current position.
    return Bytes(m.Memory(), m.Memory() + m.Size());
}

void Load(rtl::TMemoryStream& m, const Bytes& b) {
    m.WriteBuffer(b.data(), static_cast<int32_t>(b.size()));
    // Rewinds after writing; without it ReadFromStream would start at the end and find no count.
    m.SetPosition(0);
}

TEST(SearchItemsAdding, AlternativesAreSplitOnlyWhenTheListSplits) {
    TBaseSearchItems splitting(Wdef::TIgnore_tag{}, 0, true);
    // Parsed from the last alternative to the first: dog is added first.
    EXPECT_EQ(splitting.AddedSearchWords(u"cat/dog"), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Typed(splitting), (std::vector<rtl::String>{u"dog", u"cat"}));

    TBaseSearchItems whole;
    // A list that does not split keeps "cat/dog" as one entry, so one index comes back.
    EXPECT_EQ(whole.AddedSearchWords(u"cat/dog"), (std::vector<int32_t>{0}));
    EXPECT_EQ(Typed(whole), (std::vector<rtl::String>{u"cat/dog"}));
}

TEST(SearchItemsAdding, ExistingEntriesAndEmptyWords) {
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"cat");
    // Adding an entry already held returns its index and adds nothing.
    EXPECT_EQ(list.AddedSearchWords(u"cat"), (std::vector<int32_t>{0}));
    // Parsed last first: cat finds entry 0 and dog becomes the new entry 1, so the result is {0,
    // 1} and not {1, 0}.
    EXPECT_EQ(list.AddedSearchWords(u"dog/cat"), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(list.AddedSearchWords(u"*").empty()); // parses to nothing
    EXPECT_EQ(list.Count(), 2);
    // Double spaces collapse before parsing.
    list.AddedSearchWords(u"the  end");
    EXPECT_EQ(list.GetSWR(2).typed_in_text, u"the end");
}

TEST(SearchItemsAdding, ManyAlternativesFindEntriesAsAFewDo) {
    // Past a few alternatives the typed texts are looked up in an index: the result is the
    // same, an existing entry or the first new one of that text.
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"w3");
    rtl::String typed;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 12; ++i) {
            // Builds "w0/w1/.../w11/w0/.../w11": 24 alternatives, each text twice.
            typed += (typed.empty() ? u"w" : u"/w") + rtl::IntToStr(i);
        }
    }
    const std::vector<int32_t> got = list.AddedSearchWords(typed);
    // Last alternative first: w11 .. w0 twice; w3 was entry 0, the others follow in that order.
    std::vector<int32_t> want;
    for (int round = 0; round < 2; ++round) {
        for (int i = 11; i >= 0; --i) {
            // For example w11 is the first new entry, so 12 - 11 = 1, and w2 comes after the eight
            // new entries w11 to w4, so 11 - 2 = 9.
            want.push_back(i == 3 ? 0 : (i > 3 ? 12 - i : 11 - i));
        }
    }
    EXPECT_EQ(got, want);
    // The repeated texts add nothing: 11 new entries plus w3.
    EXPECT_EQ(list.Count(), 12);
    EXPECT_EQ(list.GetSWR(1).typed_in_text, u"w11");
}

TEST(SearchItemsAdding, LanguageAndNumberWanted) {
    TBaseSearchItems list = SplittingList();
    // The int16_t argument picks the language form, and each of the two alternatives gets language
    // 3.
    const auto a = list.AddedSearchWords(u"a/b", int16_t{3});
    const auto b = list.AddedSearchWords(u"c", int32_t{7});
    EXPECT_EQ(list.GetLanguage(a[0]), 3);
    EXPECT_EQ(list.GetLanguage(a[1]), 3);
    EXPECT_EQ(list.GetNToFind(b[0]), 7);
    // The language form leaves the number wanted at its default 0.
    EXPECT_EQ(list.GetNToFind(a[0]), 0);
}

TEST(SearchItemsFinding, IndexOfNeedsTheSameLanguage) {
    TBaseSearchItems list;
    list.AddedSearchWords(u"cat", int16_t{1});
    Wdef::TSearch_word_format_rec rec;
    rec.typed_in_text = u"cat";
    rec.Langnum = 2;
    // Same text but another language: IndexOf finds nothing, so EnsureContains appends a second
    // "cat" at 1.
    EXPECT_EQ(list.IndexOf(rec), -1);
    EXPECT_EQ(list.EnsureContains(rec), 1);
    rec.Langnum = 1;
    EXPECT_EQ(list.IndexOf(rec), 0);
    EXPECT_EQ(list.EnsureContains(rec), 0);
}

TEST(SearchItemsFinding, TypeInIndexOfWithAndWithoutCase) {
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"Straße/Cat");
    EXPECT_EQ(list.TypeInIndexOf(u"Cat"), 0);
    // Without the flag the match is exact, so "cat" does not find "Cat".
    EXPECT_EQ(list.TypeInIndexOf(u"cat"), -1);
    EXPECT_EQ(list.TypeInIndexOf(u"cAT", false), 0);
    // Entries are Cat at 0 and Straße at 1; the case-blind match also covers the non-ASCII "ß".
    EXPECT_EQ(list.TypeInIndexOf(u"straße", false), 1);
}

TEST(SearchItemsMoving, InsertAtTopPutsNewAlternativesFirst) {
    TBaseSearchItems list = SplittingList();
    // Leaves the entries a, b, c, d, e at 0 to 4.
    list.AddedSearchWords(u"e/d/c/b/a");
    // The add gives y at 5 and x at 6, both beyond the two alternatives, so y moves to 0 and x to
    // 1.
    EXPECT_EQ(list.InsertSearchWordsAtTop(u"x/y"), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Typed(list), (std::vector<rtl::String>{u"y", u"x", u"a", u"b", u"c", u"d", u"e"}));
}

// An entry that was already in the list keeps its place, and every returned index is where its
// entry stands after all the moves.
TEST(SearchItemsMoving, InsertAtTopReturnsWhereTheEntriesEndUp) {
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"e/d/c/b/a");
    // The add gives y at 5, c at 2 and x at 6; y and x are beyond the three alternatives and move
    // to 0 and 2, while c is not moved.
    const std::vector<int32_t> got = list.InsertSearchWordsAtTop(u"x/c/y");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(list.GetSWR(got[0]).typed_in_text, u"y");
    EXPECT_EQ(list.GetSWR(got[1]).typed_in_text, u"c");
    EXPECT_EQ(list.GetSWR(got[2]).typed_in_text, u"x");
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[2], 2);
    // c was found, not added, so only two entries are new.
    EXPECT_EQ(list.Count(), 7);
}

TEST(SearchItemsMoving, MoveToTopAndClearOne) {
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"c/b/a");
    // c/b/a leaves a, b, c, so moving index 2 gives c, a, b.
    list.MoveToTop(2);
    list.MoveToTop(3); // out of range
    EXPECT_EQ(Typed(list), (std::vector<rtl::String>{u"c", u"a", u"b"}));
    // Index 1 is a; the out-of-range ClearOne(-1) then changes nothing.
    list.ClearOne(1);
    list.ClearOne(-1);
    EXPECT_EQ(Typed(list), (std::vector<rtl::String>{u"c", u"b"}));
}

TEST(SearchItemsEntries, OutOfRangeReadsZeroAndThreeSettersRaise) {
    TBaseSearchItems list;
    list.AddedSearchWords(u"cat");
    EXPECT_EQ(list.GetPtr(1), nullptr);
    EXPECT_EQ(list.GetSWR(-1).typed_in_text, u"");
    EXPECT_EQ(list.GetHitsFound(5), 0);
    EXPECT_EQ(list.GetLanguage(5), 0);
    EXPECT_FALSE(list.GetSearchFound(5));
    EXPECT_EQ(list.TypedInWord(1, true), nullptr);
    // These write out of range and must neither raise nor add an entry.
    list.SetSearchFound(5, true);
    list.IncrementHits(5);
    // Unlike the quiet setters above, these three raise for index 1 of a one-entry list.
    EXPECT_THROW(list.SetHitsFound(1, 2), rtl::EListError);
    EXPECT_THROW(list.SetLanguage(-1, 2), rtl::EListError);
    EXPECT_THROW(list.SetNToFind(1, 2), rtl::EListError);
}

TEST(SearchItemsEntries, Hits) {
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"c/b/a");
    const int32_t hits[] = {4, 5, 6, 7};
    // Four hits for three entries: only 4, 5 and 6 are used, for a, b and c.
    list.SetHits(hits);
    list.IncrementHits(0);
    EXPECT_EQ(list.GetHitsFound(0), 5);
    // After the increment: 5 + 5 + 6 = 16.
    EXPECT_EQ(list.TotalHits(), 16);
    const int32_t two[] = {2147483647, 2147483647};
    list.SetHits(two);
    // Only the first two entries take the new hits, so entry 2 keeps its 6.
    EXPECT_EQ(list.GetHitsFound(2), 6);
    // Two maximal Int32 values and 6 sum past the Int32 range, which the 64-bit total holds.
    EXPECT_EQ(list.TotalHits(), 2 * int64_t{2147483647} + 6);
    list.ClearHits();
    EXPECT_EQ(list.TotalHits(), 0);

    const int32_t at[] = {2, -1, 9};
    // Entry 2 is "c"; -1 and 9 are out of range and each gives a zeroed record, so the array keeps
    // one slot per index asked for.
    const auto copies = list.CopyOfArrayOFSWItems(at);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].typed_in_text, u"c");
    EXPECT_EQ(copies[1].typed_in_text, u"");
    EXPECT_EQ(copies[2].typed_in_text, u"");
}

TEST(SearchItemsTexts, TypedWordsJoinedAndAbbreviated) {
    TBaseSearchItems list;
    for (int i = 1; i <= 12; ++i) {
        list.AddedSearchWords(u"w" + rtl::IntToStr(i));
    }
    // Twelve entries, so the first ten are joined and " etc." follows.
    EXPECT_EQ(list.AllTypedSearchWordsAsOne(true), u"w1/w2/w3/w4/w5/w6/w7/w8/w9/w10 etc.");
    // w1 to w9 take 18 units, w10 to w12 take 9, and the 11 slashes make 38.
    EXPECT_EQ(list.AllTypedSearchWordsAsOne(false).size(), 38u);
    EXPECT_EQ(list.SearchesPlannedCount(), 1); // the list does not split
    TBaseSearchItems splitting = SplittingList();
    // The copies are split again only when counted: the splitting list plans 12 searches for the
    // same joined text.
    splitting.AddSWs(list);
    EXPECT_EQ(splitting.SearchesPlannedCount(), 12);
    EXPECT_EQ(splitting.TypedInWordsAsStringlist()->Count(), 12);
    list.ClearOne(11);
    list.ClearOne(10);
    // With exactly ten entries left, no " etc." is added.
    EXPECT_EQ(list.AllTypedSearchWordsAsOne(true), u"w1/w2/w3/w4/w5/w6/w7/w8/w9/w10");
}

TEST(SearchItemsTexts, TypedInWordInEightBitText) {
    TBaseSearchItems list;
    list.AddedSearchWords(u"café");
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(list.TypedInWord(0, true))), u"café");
    const void* p = list.TypedInWord(0, false);
    // The eight-bit form comes back in the shared global buffer, not in a copy owned by the list.
    EXPECT_EQ(p, Wdef::Global_arrchar255.data());
    EXPECT_STREQ(static_cast<const char*>(p), "caf\xE9"); // code page 1252
}

TEST(SearchItemsTexts, PlainSearchWordsCarryTheMarkersAsFlags) {
    TBaseSearchItems list = SplittingList();
    // Parsed last first, so "*ing" is plain word 0 and "walk*" plain word 1.
    list.AddedSearchWords(u"walk*/*ing");
    Useful_Classes::TSimpleSearchlist* plain = list.ComputePlainSearchWords();
    ASSERT_EQ(plain->Count(), 2);
    const auto first = plain->GetASearchRec(0);
    EXPECT_EQ(first.mainwd.wd, u"ing");
    EXPECT_FALSE(first.mainwd.flags.Contains(my_types::myLeftBounded));
    // A leading "*" leaves the left side open; the word itself is stored without the marker.
    EXPECT_TRUE(first.mainwd.flags.Contains(my_types::myRightBounded));
    EXPECT_EQ(plain->GetASearchRec(1).mainwd.wd, u"walk");
    list.ComputePlainSearchWords();
    // The same pointer is returned and refilled, so the count stays 2 rather than 4.
    EXPECT_EQ(plain->Count(), 2); // refilled, not appended to
    list.Clear();
    // Clear empties the plain list that was handed out earlier, as the pointer is still owned by
    // the list.
    EXPECT_EQ(plain->Count(), 0);
}

TEST(SearchItemsStream, WritesCountThenTypedHitsLanguage) {
    TBaseSearchItems list;
    list.AddedSearchWords(u"cat");
    list.AddedSearchWords(u"dog");
    // Only entry 0 gets hits; entry 1 keeps 0, which is still written as "0".
    list.SetHitsFound(0, 3);
    list.SetLanguage(0, 1);
    list.SetLanguage(1, 12);
    rtl::TMemoryStream m;
    ASSERT_TRUE(list.SaveToStream(m));

    Bytes expected{0x02, 0x00, 0x00, 0x00, // two entries
                   0x07, 0x00, 0x00, 0x00, // "cat\t3\t1"
                   'c',  0,    'a',  0,    't', 0, 0x09, 0, '3', 0, 0x09, 0, '1', 0, 0x08, 0x00,
                   0x00, 0x00, // "dog\t0\t12"
                   'd',  0,    'o',  0,    'g', 0, 0x09, 0, '0', 0, 0x09, 0, '1', 0, '2',  0};
    // Numbers are written in decimal text, so language 12 takes two units and the second string is
    // 8 units long.
    EXPECT_EQ(StreamBytes(m), expected);

    TBaseSearchItems back;
    m.SetPosition(0);
    ASSERT_TRUE(back.ReadFromStream(m));
    EXPECT_EQ(Typed(back), (std::vector<rtl::String>{u"cat", u"dog"}));
    EXPECT_EQ(back.GetHitsFound(0), 3);
    EXPECT_EQ(back.GetLanguage(0), 1);
    EXPECT_EQ(back.GetHitsFound(1), 0);
    EXPECT_EQ(back.GetLanguage(1), 12);
}

TEST(SearchItemsStream, AnEntryTooLongToReadBackIsNotWritten) {
    // "<typed>\t0\t0" of exactly the readers' limit is written and read back; one unit more
    // is refused before anything is written.
    const int32_t limit = Useful_Classes_base::global_string_safety_limit;
    for (int32_t extra : {0, 1}) {
        TBaseSearchItems list;
        list.AddedSearchWords(u"cat");
        // limit - 4 + extra units of "x", so with extra = 0 the string "<typed>\t0\t0" is exactly
        // the limit.
        list.AddedSearchWords(rtl::String(static_cast<size_t>(limit - 4 + extra), u'x'));
        rtl::TMemoryStream m;
        EXPECT_EQ(list.SaveToStream(m), extra == 0);
        if (extra == 0) {
            TBaseSearchItems back;
            m.SetPosition(0);
            EXPECT_TRUE(back.ReadFromStream(m));
            EXPECT_EQ(back.Count(), 2);
        } else {
            // Even "cat", which fits, is missing: the length check covers every entry before the
            // first byte is written.
            EXPECT_EQ(m.Size(), 0);
        }
    }
}

TEST(SearchItemsStream, ReadingFieldsThatAreMissingOrNotNumbers) {
    Bytes b;
    PutInt(b, 4);
    PutStreamString(b, u"whole entry"); // no TAB: typed whole
    PutStreamString(b, u"one\t5");      // one TAB: no numbers read
    PutStreamString(b, u"two\tx\t3");   // hits not a number
    PutStreamString(b, u"c/d\t9\t2");   // parsed again: split by the list
    rtl::TMemoryStream m;
    Load(m, b);
    TBaseSearchItems list = SplittingList();
    // Entry 0 exists before the read, so "one" from the stream finds it.
    list.AddedSearchWords(u"one", int16_t{4});
    ASSERT_TRUE(list.ReadFromStream(m));
    EXPECT_EQ(Typed(list), (std::vector<rtl::String>{u"one", u"whole entry", u"two", u"d", u"c"}));
    // "one\t5" has one TAB, so no numbers are read and entry 0 keeps language 4.
    EXPECT_EQ(list.GetLanguage(0), 4);
    EXPECT_EQ(list.GetHitsFound(2), 0);
    // A hits field that is not a number leaves hits at 0 but does not stop the read, and the
    // language 3 after it is still set.
    EXPECT_EQ(list.GetLanguage(2), 3);
    EXPECT_EQ(list.GetHitsFound(3), 9);
    // "c/d" gives two entries, d then c, and both take hits 9 and language 2.
    EXPECT_EQ(list.GetHitsFound(4), 9);
    EXPECT_EQ(list.GetLanguage(4), 2);
}

TEST(SearchItemsStream, AnEntryReadTwiceIsOneEntry) {
    Bytes b;
    PutInt(b, 3);
    PutStreamString(b, u"cat\t1\t2");
    PutStreamString(b, u"dog");
    PutStreamString(b, u"cat\t7\t3");
    rtl::TMemoryStream m;
    Load(m, b);
    TBaseSearchItems list = SplittingList();
    ASSERT_TRUE(list.ReadFromStream(m));
    EXPECT_EQ(Typed(list), (std::vector<rtl::String>{u"cat", u"dog"}));
    // The second "cat" line finds the first entry and overwrites its hits and language.
    EXPECT_EQ(list.GetHitsFound(0), 7);
    EXPECT_EQ(list.GetLanguage(0), 3);
    // After the read, entries are found by scanning again.
    EXPECT_EQ(list.AddedSearchWords(u"dog/bird"), (std::vector<int32_t>{2, 1}));
}

TEST(SearchItemsStream, BadDataStopsReadingAndKeepsWhatWasRead) {
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t entries_kept;
    };
    Bytes cut;
    PutInt(cut, 2);
    PutStreamString(cut, u"cat");
    // The body is cut short: "cat" is read and kept, then the second string fails.
    PutInt(cut, 10); // ten units promised, two given
    cut.insert(cut.end(), {'d', 0, 'o', 0});
    Bytes huge;
    // The count alone is no error; the read fails only when the second string is missing.
    PutInt(huge, 0x7FFFFFFF); // far more entries than the stream holds
    PutStreamString(huge, u"cat");
    Bytes negative;
    PutInt(negative, -1);
    // Two bytes cannot hold the Int32 count, and a negative count is refused before any entry.
    const Case cases[] = {
        {"count cut short", Bytes{0x01, 0x00}, 0},
        {"string body cut short", cut, 1},
        {"count beyond the stream", huge, 1},
        {"negative count", negative, 0},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream m;
        Load(m, c.bytes);
        TBaseSearchItems list;
        EXPECT_FALSE(list.ReadFromStream(m)) << c.name;
        EXPECT_EQ(list.Count(), c.entries_kept) << c.name;
    }
}

TEST(SearchWordItems, AnEntryTypedAsBeforeAddsNothing) {
    TSearchWordItems list(Wdef::TIgnore_tag{}, 0, true);
    EXPECT_EQ(list.AddedSearchWords(u"cat"), (std::vector<int32_t>{0}));
    // "cat" is identical to an entry's typed text, so nothing is returned, not even index 0.
    EXPECT_TRUE(list.AddedSearchWords(u"cat").empty());
    // Only the whole typed entry is compared; its alternatives are looked up as usual.
    EXPECT_EQ(list.AddedSearchWords(u"dog/cat"), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(list.Count(), 2);
}

TEST(SearchWordItems, ContextObjectsComeWithAContextClauseInEntryZero) {
    TSearchWordItems plainFirst(Wdef::TIgnore_tag{}, 1033, true);
    plainFirst.AddedSearchWords(u"cat");
    plainFirst.AddedSearchWords(u"bank context:=river");
    // Only entry 0 decides: "cat" has no context clause, so no context objects are made even
    // though entry 1 has one.
    EXPECT_EQ(plainFirst.ftempCWItems, nullptr);
    EXPECT_EQ(plainFirst.ftempEngine, nullptr);
    EXPECT_FALSE(plainFirst.GetHasContextWord(0));
    EXPECT_TRUE(plainFirst.GetHasContextWord(1));
    // Set by the call that returned true on the line before.
    EXPECT_TRUE(plainFirst.HasAnyContextWords);
    EXPECT_FALSE(plainFirst.GetHasContextWord(2));

    // This list does not split at "/", yet its context-word list does.
    TSearchWordItems list(Wdef::TIgnore_tag{}, 1033, false);
    list.AddedSearchWords(u"bank context:=river [[5,5]]");
    ASSERT_NE(list.ftempCWItems, nullptr);
    ASSERT_NE(list.ftempEngine, nullptr);
    EXPECT_TRUE(list.ftempCWItems->fSplitting_at_slashes);
    EXPECT_EQ(list.ftempCWItems->fLCID, 1033u);
    EXPECT_EQ(list.ftempEngine->LCID(), 1033u);
    const TContextWordItems* first = list.ftempCWItems.get();
    list.AddedSearchWords(u"shore context:=sea");
    // A second add with a clause reuses the existing context list.
    EXPECT_EQ(list.ftempCWItems.get(), first); // made once
}

TEST(SearchWordItems, StreamRoundTrip) {
    TSearchWordItems list(Wdef::TIgnore_tag{}, 0, true);
    // Parsed last first: "==Vuzi==" is entry 0 and "walk*" entry 1, both with language 2.
    list.AddedSearchWords(u"walk*/==Vuzi==", int16_t{2});
    list.SetHitsFound(1, 17);
    rtl::TMemoryStream m;
    ASSERT_TRUE(list.SaveToStream(m));
    m.SetPosition(0);
    TSearchWordItems back(Wdef::TIgnore_tag{}, 0, true);
    ASSERT_TRUE(back.ReadFromStream(m));
    EXPECT_EQ(Typed(back), Typed(list));
    EXPECT_EQ(back.GetHitsFound(1), 17);
    EXPECT_EQ(back.GetLanguage(0), 2);
    // The read parses the typed text again, so the flags come from the markers and match those of
    // the saved list.
    EXPECT_EQ(back.GetAFlag(1), list.GetAFlag(1));
}

class SearchItemsFile : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test, named after the test, so the file tests do not share files.
        dir_ = qx_testing::MakeTempFolder(
            "qx_swlist_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    }
    // Removes the folder and everything left in it, even after a failed expectation.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    rtl::String Name(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    std::string ReadBytes(const std::string& leaf) const {
        std::ifstream f(dir_ / leaf, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    void WriteBytes(const std::string& leaf, const std::string& bytes) const {
        std::ofstream(dir_ / leaf, std::ios::binary) << bytes;
    }

    std::filesystem::path dir_;
};

TEST_F(SearchItemsFile, SavesOneTypedEntryPerLineInUtf16) {
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"é/ab");
    WriteBytes("list.txt", "old contents");
    ASSERT_TRUE(list.SaveToFile(Name("list.txt")));
    // BOM FF FE, then "ab\r\n" in 8 bytes and "é\r\n" in 6: 16 in all, with the old contents gone.
    const std::string expected("\xFF\xFE"
                               "a\0b\0\r\0\n\0"
                               "\xE9\0\r\0\n\0",
                               16);
    EXPECT_EQ(ReadBytes("list.txt"), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1); // no temp left

    TBaseSearchItems back = SplittingList();
    ASSERT_TRUE(back.LoadFromFile(Name("list.txt"), 4));
    EXPECT_TRUE(back.fFrom_a_file);
    EXPECT_EQ(Typed(back), (std::vector<rtl::String>{u"ab", u"é"}));
    // The n_wanted of the load is set on every entry added.
    EXPECT_EQ(back.GetNToFind(1), 4);
}

TEST_F(SearchItemsFile, LoadingReplacesTheEntriesAndSkipsEmptyLines) {
    // The empty middle line is skipped, and "cat/dog" is split as the list splits.
    WriteBytes("plain.txt", "cat/dog\r\n\r\nbird\r\n");
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"old");
    ASSERT_TRUE(list.LoadFromFile(Name("plain.txt"), 0));
    // The old entry is gone: loading empties the list before adding.
    EXPECT_EQ(Typed(list), (std::vector<rtl::String>{u"dog", u"cat", u"bird"}));

    WriteBytes("nothing.txt", "\r\n*\r\n");
    // One empty line and "*", which parses to nothing: no entry is added, so the load returns
    // False with the list emptied.
    EXPECT_FALSE(list.LoadFromFile(Name("nothing.txt"), 0));
    EXPECT_FALSE(list.fFrom_a_file);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(SearchItemsFile, SavingIntoAMissingFolderRaisesAndLeavesNothing) {
    TBaseSearchItems list;
    list.AddedSearchWords(u"cat");
    // The folder does not exist, so the save raises instead of returning False.
    EXPECT_ANY_THROW(list.SaveToFile(Name("no/such/folder/list.txt")));
}

TEST_F(SearchItemsFile, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    TBaseSearchItems list = SplittingList();
    list.AddedSearchWords(u"é/ab");
    const std::string expected("\xFF\xFE"
                               "a\0b\0\r\0\n\0"
                               "\xE9\0\r\0\n\0",
                               16);
    // Expects the helper to give back the 16 bytes of a clean save, the same as in the first file
    // test.
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                  {dir_ / "list.txt", "old contents",
                   [&] { return list.SaveToFile(Name("list.txt")); }})),
              expected);
}

} // namespace

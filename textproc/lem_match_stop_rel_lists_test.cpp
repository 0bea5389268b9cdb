/*
 * Exercises list loading and look-ups on real files written into a fresh temporary folder for each
 * test. The fixture writes exact bytes, loads them through one shared holder and reads words back
 * by index through the getter that suits the option. The cases cover untrimmed comma pieces, case
 * sensitivity, lemma-line grouping, "<" detection, three text encodings, and loads that leave a
 * list empty.
 */
#include "textproc/lem_match_stop_rel_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/temp_folder_testing.h"

namespace {

using namespace lem_match_stop_rel_lists;
using namespace wdef_mini;

class ListFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the test's own name, so tests never share files.
        dir_ = qx_testing::MakeTempFolder(
            "qx_lemma_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    }
    // Removes the folder and everything in it, even when a test fails.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes the bytes as they stand and gives the file's name.
    rtl::String File(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR LF and encoding marks exactly as given.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return rtl::Utf8ToString((dir_ / name).string());
    }

    // Reads back up to GetWordCount entries through the option's own getter, using head words for
    // the lemma list.
    std::vector<rtl::String> Words(TLemmaMatchStopRelOptions option) const {
        std::vector<rtl::String> v;
        for (int32_t i = 0; i < holder.GetWordCount(option); ++i) {
            switch (option) {
            case as_match:
                v.push_back(holder.GetMatchlistWord(i));
                break;
            case as_stop:
                v.push_back(holder.GetStoplistWord(i));
                break;
            case as_relation:
                v.push_back(holder.GetRelationlistWord(i));
                break;
            default:
                v.push_back(holder.GetLemmalistHeadWord(i));
                break;
            }
        }
        return v;
    }

    std::filesystem::path dir_;
    TLemMatchStopRelHolder holder;
};

TEST_F(ListFilesTest, WordListsKeepEveryPieceUntrimmed) {
    const rtl::String name =
        File("stop.txt", "; stop words, not loaded\r\nthe, a, of\r\n\r\nzeta,eta,\r\n");
    for (TLemmaMatchStopRelOptions option : {as_match, as_stop, as_relation}) {
        ASSERT_TRUE(holder.StartUpAndLoadList(name, option, false));
        EXPECT_EQ(Words(option),
                  (std::vector<rtl::String>{u"THE", u" A", u" OF", u"ZETA", u"ETA", u""}));
        EXPECT_FALSE(holder.GetLemmaMatchRelationStoplistCheckAffixes(option));
        // The list is not case sensitive, so "eta" finds ETA at 4. "A" is absent because the
        // stored word is " A".
        EXPECT_EQ(holder.IndexOfWordInList(u"eta", option), 4);
        EXPECT_EQ(holder.IndexOfWordInList(u"A", option), -1);
    }
    // Index 6 is one past the six words.
    EXPECT_EQ(holder.GetStoplistWord(6), u"");
    EXPECT_EQ(holder.GetStoplistWord(-1), u"");

    EXPECT_TRUE(holder.AnyStoplistWordsFoundinString(u"in the house"));
    EXPECT_FALSE(holder.AnyStoplistWordsFoundinString(u"other words"));
    // The trailing comma made the empty text a stop word, which two blanks in a row hold.
    EXPECT_TRUE(holder.AnyStoplistWordsFoundinString(u"other  words"));

    // Clearing one list leaves the stop list's six words alone.
    holder.ClearAList(as_match);
    EXPECT_EQ(holder.GetWordCount(as_match), 0);
    EXPECT_EQ(holder.GetWordCount(as_stop), 6);
}

TEST_F(ListFilesTest, CaseSensitiveListsKeepTheirCase) {
    const rtl::String name = File("match.txt", "Zeta,alpha\nBeta\n");
    ASSERT_TRUE(holder.StartUpAndLoadList(name, as_match, true));
    const std::vector<rtl::String> words = Words(as_match);
    // "Zeta,alpha" gives two words and "Beta" one. Their sorted order is not checked.
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(holder.IndexOfWordInList(u"Beta", as_match) >= 0, true);
    // A case-sensitive list does not match "beta" to "Beta".
    EXPECT_EQ(holder.IndexOfWordInList(u"beta", as_match), -1);
    EXPECT_EQ(holder.IndexOfWordInList(u"alpha", as_match) >= 0, true);
}

TEST_F(ListFilesTest, LemmaLines) {
    const rtl::String name = File("lemma.txt", ";comment -> not a lemma\n"
                                               "go -> went,gone,goes\n"
                                               "be -> was, were\n"
                                               "no arrow here\n"
                                               "\n"
                                               "go -> going\n"
                                               "be -> been,\n"
                                               "a -> an,x,the\n");
    ASSERT_TRUE(holder.StartUpAndLoadList(name, as_lemma, false));
    // Sorted lines: A, BE (been), BE (was), GO (going), GO (went).
    EXPECT_EQ(Words(as_lemma), (std::vector<rtl::String>{u"A", u"BE", u"BE", u"GO", u"GO"}));
    EXPECT_EQ(holder.GetLemmaHeadWordCount(), 5);
    // The variant count is 3 for A, 1 for BEEN (the trailing comma adds none), 2 for BE, 1 for
    // GOING and 3 for GO, which is 10.
    EXPECT_EQ(holder.GetLemmaVariantCount(), 10);
    EXPECT_FALSE(holder.GetLemmaMatchRelationStoplistCheckAffixes(as_lemma));

    EXPECT_EQ(holder.GetLemmalistVariantsOf(u"A"), u"AN,X,THE");
    // A repeated head answers with the variants of its first line only.
    EXPECT_EQ(holder.GetLemmalistVariantsOf(u"be"), u"BEEN");
    EXPECT_EQ(holder.GetLemmalistVariantsOf(u"GO"), u"GOING");
    EXPECT_EQ(holder.GetLemmalistVariantsOf(u"WENT"), u"");

    struct Case {
        int32_t n;
        rtl::String head, variant;
    };
    // Variant 5, " WERE", belongs to the second BE line, head index 2. Variant 10 is one past the
    // end.
    const Case cases[] = {
        {0, u"A", u"AN"},    {1, u"A", u"X"}, {3, u"BE", u"BEEN"}, {5, u"BE", u" WERE"},
        {9, u"GO", u"GOES"}, {10, u"", u""},  {-1, u"", u""},
    };
    for (const Case& c : cases) {
        const T2_Strings pair = holder.GetLemmalistVariantWithHeadword(c.n);
        EXPECT_EQ(pair.s1, c.head) << c.n;
        EXPECT_EQ(pair.s2, c.variant) << c.n;
    }
    // Variants are not trimmed, so " WERE" keeps its leading blank.
    EXPECT_EQ(holder.IndexOfLemmaVariant(u" WERE"), 5);
    EXPECT_EQ(holder.IndexOfLemmaVariant(u"GONE"), 8);
    EXPECT_EQ(holder.IndexOfLemmaVariant(u"GO"), -1);
    // The first GO head word is at index 3, after A, BE and BE.
    EXPECT_EQ(holder.IndexOfWordInList(u"go", as_lemma), 3);
}

TEST_F(ListFilesTest, AngleBracketsAndEncodings) {
    // Loaded as case sensitive, the head word keeps its lower case, and the "<" sets the affix
    // flag.
    ASSERT_TRUE(holder.StartUpAndLoadList(File("a.txt", "<n>cat -> cats\n"), as_lemma, true));
    EXPECT_TRUE(holder.GetLemmaMatchRelationStoplistCheckAffixes(as_lemma));
    EXPECT_EQ(holder.GetLemmalistHeadWord(0), u"<n>cat");

    // UTF-8 with its mark, UTF-16LE with its mark, and the ANSI code page without one.
    const std::string utf16{"\xFF\xFE"
                            "c\0a\0f\0\xE9\0",
                            10};
    // Each of the three files must yield the same single upper-cased word.
    for (const std::string& bytes : {std::string("\xEF\xBB\xBF"
                                                 "caf\xC3\xA9"),
                                     utf16, std::string("caf\xE9")}) {
        ASSERT_TRUE(holder.StartUpAndLoadList(File("e.txt", bytes), as_stop, false));
        EXPECT_EQ(Words(as_stop), (std::vector<rtl::String>{u"CAF\u00c9"}));
    }
}

TEST_F(ListFilesTest, AMissingOrEmptyFileLeavesTheListEmpty) {
    const rtl::String name = File("m.txt", "x -> y\n");
    ASSERT_TRUE(holder.StartUpAndLoadList(name, as_lemma, false));
    // The relation list takes the whole line "X -> Y" as one word, so this load also succeeds.
    ASSERT_TRUE(holder.StartUpAndLoadList(name, as_relation, false));
    // A missing file still empties the lemma list first.
    EXPECT_FALSE(holder.StartUpAndLoadList(name + u".none", as_lemma, false));
    EXPECT_EQ(holder.GetLemmaHeadWordCount(), 0);
    EXPECT_EQ(holder.GetLemmaVariantCount(), 0);
    EXPECT_FALSE(
        holder.StartUpAndLoadList(File("empty.txt", ";only a comment\n"), as_relation, false));
    EXPECT_EQ(holder.GetWordCount(as_relation), 0);
    // A lemma file with no arrow gives no head word.
    EXPECT_FALSE(holder.StartUpAndLoadList(File("n.txt", "plain\n"), as_lemma, false));
}

} // namespace

/*
 * Tests TRepeatedChunks on three small files written to a temporary folder for each test. The
 * checks cover per-file counts and running totals, the two sorts, Clear, the min_hits threshold,
 * stopping between paragraphs, missing files and an absent list. A last test checks the counts for
 * a random text against a plain substring search.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"
#include "rtl/random.h"
#include "textproc/my_string_functions_testing.h"

namespace {

namespace msf = my_string_functions;
using rtl::String;

using my_string_functions_testing::Items;

// (file number, occurrences) pairs of string i.
std::vector<std::pair<int32_t, int32_t>> Pairs(const msf::TStringlistWithListOfOccurrences& l,
                                               int32_t i) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    const msf::TListOfOccurrences* o = l.GetAListOfOccurrences(i);
    // A missing list gives no pairs.
    for (int32_t k = 0; o && k < o->Count(); ++k) {
        const auto r = o->GetAValue(k);
        pairs.emplace_back(r.long0, r.long1);
    }
    return pairs;
}

class RepeatedChunks : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder(
            "repeated_chunks_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
        // The tail after the last line break is not read for sentences but its occurrences
        // count; "Ab. Ab." occurs twice, overlapping, in the first line.
        Write("one.txt", "Ab. Ab. Ab.\r\nSecond one <b>here</b>.\r\ntail Ab. Ab.");
        Write("two.txt", "Ab. Ab.\r\nOther words here.\r\n");
        // Once the tags of one.txt are removed this sentence already exists, so the file adds a
        // second pair, not a new string.
        Write("three.txt", "Second one here.\r\n");
    }
    void TearDown() override {
        // Clears any yield hook a test set, so a Stop callback does not outlive its object.
        my_kpSmall::Global_YieldProcessProc = nullptr;
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    String Name(const std::string& name) const {
        const std::string s = (dir_ / name).string();
        return String(s.begin(), s.end());
    }
    // Loads and adds the three files; the running totals reported.
    std::vector<int32_t> AddAll(msf::TRepeatedChunks& rc) {
        std::vector<int32_t> totals;
        // rc.min_hits is passed back because SetSettings overwrites it; tag span 10, minimum
        // sentence length 4.
        rc.SetSettings(false, 10, rc.min_hits, 4, nullptr, nullptr,
                       [&](int32_t n) { totals.push_back(n); });
        const char* names[] = {"one.txt", "two.txt", "three.txt"};
        for (const char* n : names) {
            const int32_t f = rc.LoadATextFile(Name(n));
            rc.AddToRepeatedSentencesInTxt(f, 3);
        }
        return totals;
    }
    std::filesystem::path dir_;
};

TEST_F(RepeatedChunks, CountsEachSentencePerFileAcrossFiles) {
    msf::TRepeatedChunks rc;
    rc.min_hits = 1;
    // one.txt adds two strings, two.txt adds "Other words here.", and three.txt only adds a pair
    // to an existing string.
    EXPECT_EQ(AddAll(rc), (std::vector<int32_t>{2, 3, 3}));
    msf::TStringlistWithListOfOccurrences& l = *rc.chunks_list;
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Strings(0), u"Ab. Ab.");
    // File 0 counts two overlapping hits in the first line plus one in the tail.
    EXPECT_EQ(Pairs(l, 0), (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 1}}));
    EXPECT_EQ(l.Strings(1), u"Second one here.");
    EXPECT_EQ(Pairs(l, 1), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 1}}));
    EXPECT_EQ(l.Strings(2), u"Other words here.");
    EXPECT_EQ(l.Repeateds(), 2);
    EXPECT_EQ(rc.GetAFilename(2), Name("three.txt"));
    EXPECT_EQ(rc.GetAFilename(3), u"");

    // Raises the total of "Other words here." to 1 + 3 = 4, equal to "Ab. Ab." (3 + 1).
    rc.chunks_list->AddOrIncOneByFreq(u"Other words here.", 1, 3);
    // Equal totals (4): descending text order.
    rc.SortDescendingFreq();
    EXPECT_EQ(l.Strings(0), u"Other words here.");
    EXPECT_EQ(Pairs(l, 0), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
    EXPECT_EQ(l.Strings(1), u"Ab. Ab.");
    EXPECT_EQ(l.Strings(2), u"Second one here.");
    // The first pairs are files 0, 0 and 1; the tie between the two file-0 strings goes to
    // descending text.
    rc.SortAScendingFilenumbers();
    EXPECT_EQ(l.Strings(0), u"Second one here.");
    EXPECT_EQ(l.Strings(1), u"Ab. Ab.");
    EXPECT_EQ(l.Strings(2), u"Other words here.");

    rc.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(rc.GetAFilename(0), u"");
}

TEST_F(RepeatedChunks, MinimumHitsAndStopBetweenParagraphs) {
    msf::TRepeatedChunks rc;
    rc.min_hits = 2;
    AddAll(rc);
    // Only "Ab. Ab." reaches 2 hits, and only in file 0; two.txt holds it once.
    ASSERT_EQ(rc.chunks_list->Count(), 1);
    EXPECT_EQ(Pairs(*rc.chunks_list, 0), (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));

    // A stop during the first paragraph still adds its sentences, then ends the run.
    msf::TRepeatedChunks stopped;
    stopped.SetSettings(false, 10, 1, 4, nullptr, nullptr, nullptr);
    stopped.txt = u"First sentence. Again one.\r\nNever read here.\r\n";
    // The Stop has to come during the run because AddToRepeatedSentencesInTxt sets processing
    // again; the yield hook fires at the first sentence.
    my_kpSmall::Global_YieldProcessProc = [&] { stopped.Stop(); };
    stopped.AddToRepeatedSentencesInTxt(0, 1);
    EXPECT_EQ(Items(*stopped.chunks_list),
              (std::vector<String>{u"First sentence.", u"Again one."}));
}

TEST_F(RepeatedChunks, EdgesAndFailures) {
    msf::TRepeatedChunks rc;
    rc.SetSettings(false, 10, 1, 4, nullptr, nullptr, nullptr);
    rc.txt = u"keep";
    EXPECT_EQ(rc.LoadATextFile(Name("missing.txt")), -1);
    EXPECT_EQ(rc.txt, u"keep");
    EXPECT_EQ(rc.fnames->Count(), 0);
    rc.processing = true;
    // No CR LF means no paragraph, so nothing is added.
    EXPECT_EQ(rc.AddedToRepeatedSentencesInTxt(0, u"A sentence without a line break."), 0);
    std::vector<int32_t> overall;
    rc.overall_reporting = [&](int32_t p) {
        overall.push_back(p);
        return true;
    };
    rc.txt = u"Some sentence here.\r\n";
    rc.AddToRepeatedSentencesInTxt(1, 4);
    rc.AddToRepeatedSentencesInTxt(1, 0); // no report, no division by zero
    EXPECT_EQ(overall, (std::vector<int32_t>{25}));
    EXPECT_EQ(rc.chunks_list->Count(), 1);

    rc.chunks_list->AddOrIncOneByFreq(u"x", 3, 2);
    rc.chunks_list->AddOrIncOneByFreq(u"x", 3, 3);
    EXPECT_EQ(Pairs(*rc.chunks_list, 1), (std::vector<std::pair<int32_t, int32_t>>{{3, 5}}));
    EXPECT_EQ(rc.chunks_list->GetAListOfOccurrences(9), nullptr);

    // Without chunks_list both entry points raise.
    rc.chunks_list.reset();
    EXPECT_THROW(rc.AddToRepeatedSentencesInTxt(0, 1), rtl::Exception);
    EXPECT_THROW(rc.AddedToRepeatedSentencesInTxt(0, u"A b.\r\n"), rtl::Exception);
}

// Every occurrence of s in text, each next search one character after the previous hit.
int32_t NaiveCount(const String& s, const String& text) {
    int32_t n = 0;
    // Searching again from at + 1 counts overlapping occurrences, as the automaton does.
    for (size_t at = text.find(s); at != String::npos; at = text.find(s, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(RepeatedChunks, CountsMatchASearchFromEveryHit) {
    // Short sentences from a tiny alphabet overlap and nest in each other often.
    rtl::RandSeed = 7;
    const String words[] = {u"Ab", u"ab", u"Ba", u"aab", u"Aab"};
    String text;
    for (int i = 0; i < 400; ++i) {
        text += words[rtl::Random(5)];
        const int r = rtl::Random(10);
        // Half the words are followed by a space, three in ten end a sentence and two in ten end a
        // paragraph.
        text += r < 5 ? u" " : (r < 8 ? u". " : u".\r\n");
    }
    msf::TRepeatedChunks rc;
    // Unterminated sentences are included and the minimum length is 2, so very short sentences
    // become patterns too.
    rc.SetSettings(true, 10, 1, 2, nullptr, nullptr, nullptr);
    rc.processing = true;
    rc.AddedToRepeatedSentencesInTxt(0, text);
    ASSERT_GT(rc.chunks_list->Count(), 10);
    for (int32_t i = 0; i < rc.chunks_list->Count(); ++i) {
        const String sentence = rc.chunks_list->Strings(i);
        // With one file the first pair holds file 0's count.
        EXPECT_EQ(Pairs(*rc.chunks_list, i)[0].second, NaiveCount(sentence, text));
    }
}

} // namespace

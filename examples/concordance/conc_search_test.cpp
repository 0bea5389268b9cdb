// The concordance host's search: hits at a text's edge and longer than a stored string, and
// typed context horizons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "examples/concordance/conc_job.h"
#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_testing.h"
#include "textproc/QXBaseHolderUnit.h"

namespace {

using namespace conc_testing;
using conc_list::TConcList;

class ConcSearch : public TPositionSortedJobTest {};

// Every entry the run saves loads back: a hit that starts in the space put before each text,
// a hit longer than a stored string may be, and a file name longer than that.
TEST_F(ConcSearch, EveryEntrySavedLoadsBack) {
    const int32_t limit = 5000;
    const std::string longName(limit + 1, 'n');
    const struct {
        const char* name;
        std::string file, text, word;
        int32_t position, hit_len;
        std::u16string hit;
        size_t file_len;
    } cases[] = {
        {"a hit starting in the separator", "a.txt", "the dog", "? the", 0, 3, u"the", 5},
        {"an exact hit from the separator", "a.txt", "cat sat on the mat", "==*at==", 0, 3, u"cat",
         5},
        {"a hit longer than a stored string", "x.txt", std::string(limit + 1, 'x'), "x*", 0,
         limit + 1, std::u16string(limit, u'x'), 5},
        {"a zip member with a long name", "", "light", "light", 0, 5, u"light",
         static_cast<size_t>(limit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        fs::create_directories(texts);
        if (c.file.empty())
            EXPECT_TRUE(WriteZip(texts / "z.zip", {{longName + ".txt", c.text}}));
        else
            WriteAll(texts / c.file, c.text);
        const JobResult r = RunJob(Options({c.word}));
        EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
        const std::unique_ptr<TConcList> list = Loaded();
        if (r.status != conc_job::exit_ok || list == nullptr || list->Count() < 1) {
            ADD_FAILURE() << "no entry loads back";
            continue;
        }
        const conc_list::TConcEntry& e = *list->Entry(0);
        EXPECT_EQ(e.position, c.position);
        EXPECT_EQ(e.hit_len, c.hit_len);
        EXPECT_EQ(e.hit, c.hit);
        EXPECT_EQ(e.file.size(), c.file_len);
    }
}

// A typed horizon is used as typed, 5 and 5 without one, and one wider than the span holds
// is used cut, with a message.
TEST_F(ConcSearch, TypedHorizonsAreUsedAsTyped) {
    std::string filler;
    for (int i = 0; i < 50; ++i)
        filler += "w" + std::to_string(i) + " ";
    // The first cat has "the" 10 words to its left and 9 to its right, the second 1 to its
    // right, the third 8 to its left and 51 to its right.
    WriteAll(texts / "a.txt",
             "the a1 a2 a3 a4 a5 a6 a7 a8 a9 cat b1 b2 b3 b4 b5 b6 b7 cat the c1 c2 "
             "c3 c4 c5 c6 c7 cat " +
                 filler + "the\n");
    auto catsKept = [&](const std::string& word, JobResult& r) {
        r = RunJob(Options({word}));
        std::vector<int32_t> positions;
        if (const std::unique_ptr<TConcList> list = Loaded())
            for (int32_t i = 0; i < list->Count(); ++i)
                positions.push_back(list->Entry(i)->position);
        return positions;
    };
    JobResult r;
    const std::vector<int32_t> cats = catsKept("cat", r);
    ASSERT_EQ(cats.size(), 3u) << r.err;
    const struct {
        const char* word;
        std::vector<int32_t> kept; // which cats, from 0
        const char* message;
    } cases[] = {
        {"cat context:=the", {1}, nullptr},
        {"cat context:=the [[50,0]]", {0, 1, 2}, nullptr},
        {"cat context:=the [[0,0]]", {}, nullptr},
        {"cat context:=the [[0,50]]", {0, 1}, nullptr},
        {"cat context:=the [[0,52]]",
         {0, 1, 2},
         "search word \"cat context:=the [[0,52]]\": its context horizon [[0,52]] is wider than "
         "the span holds; [[0,51]] is used\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<int32_t> got = catsKept(c.word, r);
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        std::vector<int32_t> want;
        for (const int32_t k : c.kept)
            want.push_back(cats[static_cast<size_t>(k)]);
        EXPECT_EQ(got, want) << r.out;
        if (c.message != nullptr)
            EXPECT_EQ(Occurrences(r.err, c.message), 1u) << r.err;
        else
            EXPECT_EQ(r.err, "");
    }
    for (const char* word : {"fox context:=", "fox context:= [[2,2]]", "fox context:=*"}) {
        SCOPED_TRACE(word);
        r = RunJob(Options({word}));
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_NE(
            r.err.find("search word \"" + std::string(word) + "\" gives nothing to search for"),
            std::string::npos)
            << r.err;
    }
}

} // namespace

// What the concordance host shows: names and contexts as printed.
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

class ConcShow : public TPositionSortedJobTest {};

// Control characters in a name are printed escaped, and contexts are cut between code points.
TEST_F(ConcShow, NamesAndContextsPrintWhole) {
    WriteAll(texts / "a\nb.txt", "light\n");
    WriteAll(texts / "t\tb.txt", "light\n");
    WriteAll(texts / "e\x1b[31m.txt", "light\n");
    // U+1D49C, two UTF-16 units: runs of it around the hit, with and without one unit of
    // padding, put every cut of the contexts on each half of a pair.
    std::string script;
    for (int i = 0; i < 100; ++i)
        script += "\xF0\x9D\x92\x9C";
    WriteAll(texts / "s1.txt", script + " light " + script + "\n");
    WriteAll(texts / "s2.txt", script + "z light z" + script + "\n");
    const JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(Occurrences(r.out, "a\\nb.txt\n"), 1u) << r.out;
    EXPECT_EQ(Occurrences(r.out, "t\\tb.txt\n"), 1u) << r.out;
    EXPECT_EQ(Occurrences(r.out, "e\\x1b[31m.txt\n"), 1u) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\t'), std::string::npos);
    EXPECT_EQ(r.out.find("\xEF\xBF\xBD"), std::string::npos) << r.out; // no U+FFFD
    const std::unique_ptr<TConcList> list = Loaded();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 5);
    for (int32_t i = 0; i < list->Count(); ++i) {
        EXPECT_FALSE(HasUnpairedSurrogate(list->Entry(i)->left)) << i;
        EXPECT_FALSE(HasUnpairedSurrogate(list->Entry(i)->right)) << i;
    }
}

} // namespace

// qxconc on awkward input, in-process: hits at a text's edge and longer than a stored string,
// typed context horizons, names and contexts as printed, and what the folder walk leaves out
// (names that are not UTF-8, unreadable folders, paths too long, links leading outside).
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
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

size_t Occurrences(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

bool HasUnpairedSurrogate(const std::u16string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF)
                return true;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

class ConcWords : public TJobTest {
protected:
    void TearDown() override {
        fs::permissions(dir, fs::perms::all, fs::perm_options::add);
        TJobTest::TearDown();
    }
    conc_job::TOptions Options(std::vector<std::string> words) const {
        conc_job::TOptions o = TJobTest::Options(std::move(words));
        o.sort = "POS";
        return o;
    }
    std::unique_ptr<TConcList> Loaded() { return LoadList(holder, out / conc_job::ListFileName()); }
    QXBaseHolderUnit::TQXBaseHolder holder;
};

// Every entry the run saves loads back: a hit that starts in the space put before each text,
// a hit longer than a stored string may be, and a file name longer than that.
TEST_F(ConcWords, EveryEntrySavedLoadsBack) {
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
TEST_F(ConcWords, TypedHorizonsAreUsedAsTyped) {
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

// Control characters in a name are printed escaped, and contexts are cut between code points.
TEST_F(ConcWords, NamesAndContextsPrintWhole) {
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

// Runs f as an unprivileged user when the test runs as root (for whom every folder is
// readable), in a child process; false when that cannot be done.
bool AsUnprivileged(const std::function<JobResult()>& f, JobResult& r) {
    if (::geteuid() != 0) {
        r = f();
        return true;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(77);
        const JobResult got = f();
        const std::string packed = std::to_string(got.status) + "\n" +
                                   std::to_string(got.out.size()) + "\n" + got.out + got.err;
        for (size_t at = 0; at < packed.size();) {
            const ssize_t n = ::write(pipeFds[1], packed.data() + at, packed.size() - at);
            if (n <= 0)
                break;
            at += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string packed;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0)
        packed.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const size_t nl1 = packed.find('\n'), nl2 = packed.find('\n', nl1 + 1);
    r.status = std::stoi(packed.substr(0, nl1));
    const size_t outSize = std::stoul(packed.substr(nl1 + 1, nl2 - nl1 - 1));
    r.out = packed.substr(nl2 + 1, outSize);
    r.err = packed.substr(nl2 + 1 + outSize);
    return true;
}

// Every entry the walk cannot search is named once: a name that is not UTF-8 (its bad bytes
// escaped), a folder that cannot be opened, a path longer than the system takes. Dot-files
// stay out without a word.
TEST_F(ConcWords, WhatTheWalkCannotSearchIsReportedOnce) {
    WriteAll(texts / "ok.txt", "light\n");
    WriteAll(texts / "bad\xff.txt", "light\n");
    WriteAll(texts / "only" / "\xfe\xfd.txt", "light\n");
    WriteAll(texts / ".dot\xff.txt", "light\n");
    WriteAll(texts / ".hidden.txt", "light\n");
    WriteAll(texts / "pic\xff.png", "not text\n");
    WriteAll(texts / "locked" / "in.txt", "light\n");
    fs::permissions(texts / "locked", fs::perms::none);
    // A chain of folders whose path passes what the system takes (4096 bytes).
    const std::string step(200, 'd');
    int fd = ::open(texts.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < 22; ++i) {
        ASSERT_EQ(::mkdirat(fd, step.c_str(), 0755), 0);
        const int next = ::openat(fd, step.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    ::close(fd);
    fs::permissions(dir, fs::perms::all, fs::perm_options::add);
    fs::permissions(out, fs::perms::all, fs::perm_options::add);
    JobResult r;
    if (!AsUnprivileged([&] { return RunJob(Options({"light"})); }, r))
        GTEST_SKIP() << "cannot run as an unprivileged user";
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_NE(r.out.find("1 files, 1 words, 1 hits"), std::string::npos) << r.out;
    EXPECT_EQ(Occurrences(r.err, "skipping bad\\xff.txt: its name is not valid UTF-8\n"), 1u)
        << r.err;
    EXPECT_EQ(Occurrences(r.err, "skipping only/\\xfe\\xfd.txt: its name is not valid UTF-8\n"), 1u)
        << r.err;
    EXPECT_EQ(Occurrences(r.err, "skipping locked: it cannot be opened"), 1u) << r.err;
    EXPECT_EQ(Occurrences(r.err, "locked"), 1u) << r.err;
    EXPECT_EQ(Occurrences(r.err, "File name too long"), 1u) << r.err;
    EXPECT_EQ(r.err.find("dot"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("hidden"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("pic"), std::string::npos) << r.err;

    // A folder holding only such files says why it gives no text.
    fs::remove_all(texts / "ok.txt");
    fs::permissions(texts / "locked", fs::perms::owner_all);
    fs::remove_all(texts / "locked");
    const JobResult none = RunJob(Options({"light"}));
    EXPECT_EQ(none.status, conc_job::exit_bad_input);
    EXPECT_NE(none.err.find("skipping bad\\xff.txt"), std::string::npos) << none.err;
    EXPECT_NE(none.err.find("no text files"), std::string::npos) << none.err;
}

// The walk stays inside its folder: links to a folder or a file outside it are left out with
// a message, a link inside it is followed.
TEST_F(ConcWords, TheWalkStaysInsideItsFolder) {
    WriteAll(texts / "in.txt", "light\n");
    WriteAll(texts / "sub" / "deep.txt", "light\n");
    WriteAll(dir / "outside" / "far.txt", "light\n");
    WriteAll(dir / "near.txt", "light\n");
    fs::create_directory_symlink(dir / "outside", texts / "out_dir");
    fs::create_directory_symlink("..", texts / "up");
    fs::create_symlink(dir / "near.txt", texts / "near.txt");
    fs::create_directory_symlink(texts / "sub", texts / "sub_link");
    const JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_NE(r.out.find("3 files, 3 words, 3 hits"), std::string::npos) << r.out;
    for (const char* left : {"out_dir", "up", "near.txt"})
        EXPECT_EQ(Occurrences(r.err, "skipping " + std::string(left) + ": it leads outside"), 1u)
            << left << "\n"
            << r.err;
    EXPECT_EQ(r.out.find("far.txt"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sub_link/deep.txt"), std::string::npos) << r.out;
}

// A folder of the system that links to the whole disk is walked inside itself only: the
// process's own folder in /proc leads to its current folder, which holds a text.
TEST_F(ConcWords, AProcessFolderIsNotLeftThroughItsLinks) {
    if (!fs::exists("/proc/self/cwd"))
        GTEST_SKIP() << "no /proc";
    WriteAll(texts / "here.txt", "light\n");
    const fs::path before = fs::current_path();
    fs::current_path(texts);
    conc_job::TOptions o = Options({"light"});
    o.folder = "/proc/self";
    const JobResult r = RunJob(o);
    fs::current_path(before);
    EXPECT_EQ(r.status, conc_job::exit_bad_input) << r.out;
    EXPECT_NE(r.err.find("skipping cwd: it leads outside"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("skipping root: it leads outside"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("here.txt"), std::string::npos) << r.out;
}

} // namespace

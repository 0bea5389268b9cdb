// The concordance host's folder walk: what it leaves out (names that are not UTF-8, unreadable
// folders, paths too long, links leading outside, the log) and how it says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "examples/concordance/conc_job.h"
#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_show.h"
#include "examples/concordance/conc_testing.h"
#include "examples/concordance/conc_walk.h"
#include "textproc/QXBaseHolderUnit.h"

namespace {

using namespace conc_testing;

class ConcWalk : public TPositionSortedJobTest {};

// Every entry the walk cannot search is named once: a name that is not UTF-8 (its bad bytes
// escaped), a folder that cannot be opened, a path longer than the system takes. Dot-files
// stay out without a word.
TEST_F(ConcWalk, WhatTheWalkCannotSearchIsReportedOnce) {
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
// a message; a link inside it is followed, and left out as a second path to what it leads to.
TEST_F(ConcWalk, TheWalkStaysInsideItsFolder) {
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
    EXPECT_NE(r.out.find("2 files, 2 words, 2 hits"), std::string::npos) << r.out;
    for (const char* left : {"out_dir", "up", "near.txt"})
        EXPECT_EQ(Occurrences(r.err, "skipping " + std::string(left) + ": it leads outside"), 1u)
            << left << "\n"
            << r.err;
    EXPECT_EQ(r.out.find("far.txt"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sub/deep.txt"), std::string::npos) << r.out;
    EXPECT_EQ(Occurrences(r.err, "skipping sub_link: it is another path to sub\n"), 1u) << r.err;
}

// A folder of the system that links to the whole disk is walked inside itself only: the
// process's own folder in /proc leads to its current folder, which holds a text.
TEST_F(ConcWalk, AProcessFolderIsNotLeftThroughItsLinks) {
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

// A log the masks take, kept inside the corpus, is not searched: every run finds the same.
TEST_F(ConcWalk, ALogInsideTheCorpusIsLeftOutOfTheWalk) {
    WriteAll(dir / "texts" / "light.txt", "light");
    conc_job::TOptions o = Options({"light"});
    o.log = (dir / "texts" / "log.txt").string();
    for (int run = 0; run < 2; ++run) {
        const JobResult r = RunJob(o);
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << run << ": " << r.out;
    }
    EXPECT_FALSE(ReadAll(o.log).empty());
}

// The names the walk of folder gives, in its order, its messages, and why it stopped.
std::vector<std::string> Walked(const fs::path& folder, std::string* messages = nullptr,
                                std::string* stopped = nullptr) {
    std::FILE* err = std::tmpfile();
    std::vector<std::string> names;
    std::string stop;
    {
        conc_show::TReporter report(err, false);
        for (const conc_walk::TSource& s :
             conc_walk::Walk(rtl::String(folder.u16string()), "", report, stop))
            names.push_back(conc_show::Utf8(s.shown));
    }
    if (messages != nullptr)
        *messages = Slurp(err);
    if (stopped != nullptr)
        *stopped = stop;
    else
        EXPECT_EQ(stop, "");
    std::fclose(err);
    return names;
}

// Every member of an archive that the mask takes is searched, by its index: those past the
// 32,767 a walker's record can number, after as many that are not texts, and those whose names
// hold a ".." step (the member is read into memory, never written out).
TEST_F(ConcWalk, EveryTextMemberOfAnArchiveIsSearched) {
    const auto many = [](int n, const std::string& ext, int from) {
        std::vector<Member> m;
        for (int i = 0; i < n; ++i)
            m.push_back({"m" + std::to_string(from + i) + ext, "alpha " + std::to_string(from + i),
                         ZIP_CM_STORE});
        return m;
    };
    std::vector<Member> afterPictures = many(32767, ".jpg", 0);
    for (Member& m : many(10, ".txt", 32767))
        afterPictures.push_back(std::move(m));
    const struct {
        const char* name;
        std::vector<Member> members;
        int32_t hits;
        std::vector<std::string> shown; // some of the names listed
    } cases[] = {
        {"70,000 members",
         many(70000, ".txt", 0),
         70000,
         {"m0.txt", "m32766.txt", "m32767.txt", "m32768.txt", "m69999.txt"}},
        {"10 texts after 32,767 pictures", afterPictures, 10, {"m32767.txt", "m32776.txt"}},
        {"names with a \"..\" step",
         {{"../up.txt", "alpha"},
          {"a/../b.txt", "alpha"},
          {"..\\w.txt", "alpha"},
          {"sub/", "alpha"}},
         3,
         {"../up.txt", "a/../b.txt", "../w.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        fs::create_directories(texts);
        ASSERT_TRUE(WriteZip(texts / "a.zip", c.members));
        const JobResult r = RunJob(Options({"alpha"}));
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        EXPECT_TRUE(Holds(r.out, std::to_string(c.hits) + " files, ")) << Lines(r.out).back();
        EXPECT_TRUE(Holds(r.out, " " + std::to_string(c.hits) + " hits")) << Lines(r.out).back();
        EXPECT_EQ(Occurrences(r.out, "  a.zip/"), static_cast<size_t>(c.hits));
        for (const std::string& name : c.shown)
            EXPECT_EQ(Occurrences(r.out, "  a.zip/" + name + "\n"), 1u) << name;
        EXPECT_EQ(r.err, "");
    }
}

// The members of archives whose names differ only in case stay together, each archive at the
// place of its first member; a folder without such a pair keeps the walker's name order
// (members by name, whatever their order in the archive).
TEST_F(ConcWalk, EachArchivesMembersStayTogetherAtThePlaceOfItsFirst) {
    ASSERT_TRUE(WriteZip(texts / "A.zip", {{"m3.txt", "x"}, {"m1.txt", "x"}}));
    ASSERT_TRUE(WriteZip(texts / "a.zip", {{"m4.txt", "x"}, {"m2.txt", "x"}, {"m5.txt", "x"}}));
    WriteAll(texts / "b.txt", "x");
    fs::create_directories(texts / "sub");
    ASSERT_TRUE(WriteZip(texts / "sub" / "c.zip", {{"z.txt", "x"}, {"y.txt", "x"}}));
    ASSERT_TRUE(WriteZip(texts / "sub" / "d.zip", {{"w.txt", "x"}}));
    WriteAll(texts / "sub" / "e.txt", "x");
    WriteAll(texts / "sub" / "A.txt", "x");
    std::string messages;
    EXPECT_EQ(
        Walked(texts, &messages),
        (std::vector<std::string>{"A.zip/m1.txt", "A.zip/m3.txt", "a.zip/m2.txt", "a.zip/m4.txt",
                                  "a.zip/m5.txt", "b.txt", "sub/c.zip/y.txt", "sub/c.zip/z.txt",
                                  "sub/d.zip/w.txt", "sub/A.txt", "sub/e.txt"}));
    EXPECT_EQ(messages, "");
}

// Names that upper-case alike keep the order they are listed in (archives and files by name
// as the folder gives them, members by their number), and sort among the others without regard
// to case: archives holding the same names, members appended again under the same names, names
// alternating in case, names that differ beyond ASCII only in case, and "ß" beside "ss".
TEST_F(ConcWalk, NamesThatUpperCaseAlikeKeepTheirListingOrder) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::vector<Member>>> archives;
        std::vector<std::string> files;
        std::vector<std::string> walked; // shown, and a member's number
    } cases[] = {
        {"two archives holding the same names",
         {{"a.zip", {{"m2.txt", "x"}, {"m1.txt", "x"}}},
          {"A.zip", {{"m1.txt", "x"}, {"m2.txt", "x"}}}},
         {},
         {"A.zip/m1.txt 1", "A.zip/m2.txt 2", "a.zip/m1.txt 2", "a.zip/m2.txt 1"}},
        {"two archives differing beyond ASCII only in case",
         {{"é.zip", {{"m1.txt", "x"}, {"m2.txt", "x"}}},
          {"É.zip", {{"m2.txt", "x"}, {"m1.txt", "x"}}}},
         {},
         {"É.zip/m1.txt 2", "É.zip/m2.txt 1", "é.zip/m1.txt 1", "é.zip/m2.txt 2"}},
        {"members appended again",
         {{"a.zip",
           {{"m2.txt", "x"}, {"m1.txt", "x"}, {"m2.tx#", "x"}, {"m1.tx#", "x"}, {"M1.txt", "x"}}}},
         {},
         {"a.zip/m1.txt 2", "a.zip/m1.txt 4", "a.zip/M1.txt 5", "a.zip/m2.txt 1",
          "a.zip/m2.txt 3"}},
        {"files alternating in case",
         {},
         {"m1.txt", "M0.txt", "M2.txt", "m3.txt", "M1.txt"},
         {"M0.txt", "M1.txt", "m1.txt", "M2.txt", "m3.txt"}},
        {"files differing beyond ASCII only in case",
         {},
         {"é.txt", "f.txt", "É.txt", "e.txt", "ß.txt", "ss.txt", "SS.txt"},
         {"e.txt", "f.txt", "SS.txt", "ss.txt", "ß.txt", "É.txt", "é.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(texts);
        fs::create_directories(texts);
        // libzip takes each name once: a repeated name is written with "#" for its last
        // letter, which is then put right in the archive's bytes (names are outside its CRCs).
        for (const auto& [archive, members] : c.archives) {
            ASSERT_TRUE(WriteZip(texts / archive, members));
            std::string bytes = ReadAll(texts / archive);
            for (size_t at = bytes.find(".tx#"); at != std::string::npos; at = bytes.find(".tx#"))
                bytes[at + 3] = 't';
            WriteAll(texts / archive, bytes);
        }
        for (const std::string& f : c.files)
            WriteAll(texts / f, "x");
        std::FILE* err = std::tmpfile();
        std::vector<std::string> walked;
        {
            conc_show::TReporter report(err, false);
            std::string stop;
            for (const conc_walk::TSource& s :
                 conc_walk::Walk(rtl::String(texts.u16string()), "", report, stop))
                walked.push_back(conc_show::Utf8(s.shown) +
                                 (s.number > 0 ? " " + std::to_string(s.number) : ""));
        }
        EXPECT_EQ(Slurp(err), "");
        std::fclose(err);
        EXPECT_EQ(walked, c.walked);
    }
}

// An archive whose name starts with "." is left out as dot-files are, without a word: its
// members, its damage and the archives inside it. A dot elsewhere in the name does not.
TEST_F(ConcWalk, AnArchiveNamedWithALeadingDotIsLeftOutSilently) {
    ASSERT_TRUE(WriteZip(dir / "inner.zip", {{"deep.txt", "alpha"}}));
    ASSERT_TRUE(WriteZip(texts / ".hidden.zip", {{"in.txt", "alpha"}}));
    ASSERT_TRUE(WriteZip(texts / ".zip", {{"in.txt", "alpha"}}));
    fs::create_directories(texts / "sub");
    ASSERT_TRUE(WriteZip(texts / "sub" / ".nest.zip", {{"inner.zip", ReadAll(dir / "inner.zip")}}));
    WriteAll(texts / ".broken.zip", "not an archive");
    ASSERT_TRUE(WriteZip(texts / "x.y.zip", {{"in.txt", "alpha"}}));
    const JobResult r = RunJob(Options({"alpha"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << r.out;
    EXPECT_TRUE(Holds(r.out, "x.y.zip/in.txt")) << r.out;
    EXPECT_EQ(r.err, "");
}

// What lies at an archive's name is opened without waiting and must be a regular file: a
// FIFO or a dangling link is named and the rest searched; a folder so named is walked.
TEST_F(ConcWalk, AnArchiveNameThatHoldsNoFileIsReportedWithoutWaiting) {
    ASSERT_TRUE(WriteZip(texts / "a.zip", {{"in.txt", "alpha"}}));
    ASSERT_EQ(::mkfifo((texts / "f.zip").c_str(), 0600), 0);
    fs::create_symlink(texts / "gone.zip.target", texts / "gone.zip");
    WriteAll(texts / "d.zip" / "in.txt", "alpha");
    const JobResult r = RunJob(Options({"alpha"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "2 files, 2 words, 2 hits")) << r.out;
    EXPECT_TRUE(Holds(r.out, "  d.zip/in.txt\n")) << r.out;
    EXPECT_FALSE(Holds(r.err, "d.zip")) << r.err;
    EXPECT_EQ(Occurrences(r.err, "cannot read archive f.zip: it is not a regular file\n"), 1u)
        << r.err;
    EXPECT_EQ(Occurrences(r.err, "gone.zip"), 1u) << r.err;
}

// An archive the walk cannot open, or a folder it cannot list, for too many open files (of the
// process or of the system) is tried once more: failing once, the run loses nothing and says
// nothing; failing again, the run ends there, saying so, and saves nothing.
TEST_F(ConcWalk, TooManyOpenFilesAtTheWalkTryOnceMoreAndElseEndTheRun) {
    WriteAll(texts / "a.txt", "light\n");
    ASSERT_TRUE(WriteZip(texts / "b.zip", {{"x.txt", "light"}}));
    WriteAll(texts / "d" / "c.txt", "light\n");
    ASSERT_TRUE(WriteZip(texts / "d" / "e.zip", {{"y.txt", "light"}}));
    WriteAll(texts / "d" / "f" / "g.txt", "light\n");
    rlimit nofile{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &nofile), 0);
    const std::string limit =
        nofile.rlim_cur == RLIM_INFINITY ? "" : " (limit " + std::to_string(nofile.rlim_cur) + ")";
    const struct {
        std::string name; // as shown
        int code;
        bool always;
        std::string stop; // "" when the run goes on
    } cases[] = {
        {"b.zip", EMFILE, false, ""},
        {"b.zip", ENFILE, false, ""},
        {"d/e.zip", EMFILE, false, ""},
        {"d", EMFILE, false, ""},
        {"d", ENFILE, false, ""},
        {texts.string(), EMFILE, false, ""},
        {"b.zip", EMFILE, true, "cannot read b.zip: too many open files" + limit},
        {"b.zip", ENFILE, true, "cannot read b.zip: too many open files in the system"},
        {"d/e.zip", ENFILE, true, "cannot read d/e.zip: too many open files in the system"},
        {"d", EMFILE, true, "cannot list d: too many open files" + limit},
        {"d", ENFILE, true, "cannot list d: too many open files in the system"},
        {texts.string(), ENFILE, true,
         "cannot list " + texts.string() + ": too many open files in the system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.code) + (c.always ? " always" : " once"));
        fs::remove_all(out);
        fs::create_directories(out);
        JobResult r;
        {
            const conc_walk::TOpenFault fault(rtl::Utf8ToString(c.name), c.code, c.always);
            r = RunJob(Options({"light"}));
        }
        if (c.stop.empty()) {
            EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(Holds(r.out, "\n5 files, 5 words, 5 hits, ")) << r.out;
            continue;
        }
        EXPECT_EQ(r.status, conc_job::exit_failed) << r.err;
        EXPECT_EQ(r.err, "qxconc: " + c.stop + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(fs::is_empty(out));
    }
}

// A link to a sibling folder whose name extends the corpus's ("texts-private" beside "texts")
// leads outside it, by an absolute or a relative path, to a folder, a text or an archive.
TEST_F(ConcWalk, ALinkToASiblingWhoseNameExtendsTheCorpussIsNotFollowed) {
    const fs::path priv = dir / "texts-private";
    WriteAll(texts / "in.txt", "light\n");
    WriteAll(priv / "secret.txt", "light SECRET\n");
    ASSERT_TRUE(WriteZip(priv / "s.zip", {{"zipped.txt", "light SECRET"}}));
    fs::create_directory_symlink(priv, texts / "abs");
    fs::create_directory_symlink("../texts-private", texts / "rel");
    fs::create_symlink("../texts-private/secret.txt", texts / "file.txt");
    fs::create_symlink(priv / "s.zip", texts / "s.zip");
    const JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << r.out;
    EXPECT_FALSE(Holds(r.out, "SECRET")) << r.out;
    for (const char* left : {"abs", "rel", "file.txt", "s.zip"})
        EXPECT_EQ(Occurrences(r.err, "skipping " + std::string(left) + ": it leads outside"), 1u)
            << left << "\n"
            << r.err;
}

// Each folder, file and archive is searched once, by the first of its paths in the walk's name
// order; each other path is named with the path that was searched.
TEST_F(ConcWalk, WhatSeveralPathsReachIsSearchedOnce) {
    WriteAll(texts / "a" / "x.txt", "alpha one\n");
    fs::create_directory_symlink("a", texts / "b");
    fs::create_directory_symlink(texts / "a", texts / "c");
    const JobResult r = RunJob(Options({"alpha"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "1 files, 2 words, 1 hits")) << r.out;
    EXPECT_EQ(Occurrences(r.err, "skipping b: it is another path to a\n"), 1u) << r.err;
    EXPECT_EQ(Occurrences(r.err, "skipping c: it is another path to a\n"), 1u) << r.err;
    EXPECT_EQ(Occurrences(r.err, "skipping"), 2u) << r.err;

    // Files and archives: a link and a hard link to a text, a link to an archive.
    fs::create_symlink("x.txt", texts / "a" / "y.txt");
    fs::create_hard_link(texts / "a" / "x.txt", texts / "a" / "w.txt");
    ASSERT_TRUE(WriteZip(texts / "a" / "p.zip", {{"in.txt", "alpha two"}}));
    fs::create_symlink("a/p.zip", texts / "q.zip");
    const JobResult again = RunJob(Options({"alpha"}));
    ASSERT_EQ(again.status, conc_job::exit_ok) << again.err;
    EXPECT_TRUE(Holds(again.out, "2 files, 4 words, 2 hits")) << again.out;
    EXPECT_TRUE(Holds(again.out, "q.zip/in.txt")) << again.out;
    EXPECT_TRUE(Holds(again.out, "a/w.txt")) << again.out;
    for (const char* line : {"skipping a/p.zip: it is another path to q.zip\n",
                             "skipping a/x.txt: it is another path to a/w.txt\n",
                             "skipping a/y.txt: it is another path to a/w.txt\n"})
        EXPECT_EQ(Occurrences(again.err, line), 1u) << line << again.err;
    EXPECT_EQ(again.err.find("cannot read"), std::string::npos) << again.err;
}

// 17 folders each holding one text and two links to the next: 17 texts, each searched once and
// named by its own folder, each link another path to the folder it leads to.
TEST_F(ConcWalk, ADiamondOfLinksGivesEachTextOnce) {
    constexpr int kFolders = 17;
    auto name = [](int i) { return std::string("d") + (i < 10 ? "0" : "") + std::to_string(i); };
    for (int i = 1; i <= kFolders; ++i) {
        WriteAll(texts / name(i) / "t.txt", "alpha\n");
        if (i < kFolders) {
            fs::create_directory_symlink("../" + name(i + 1), texts / name(i) / "l1");
            fs::create_directory_symlink("../" + name(i + 1), texts / name(i) / "l2");
        }
    }
    const JobResult r = RunJob(Options({"alpha"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "17 files, 17 words, 17 hits")) << r.out;
    for (int i = 1; i <= kFolders; ++i) {
        EXPECT_EQ(Occurrences(r.out, "  " + name(i) + "/t.txt\n"), 1u) << name(i) << r.out;
        for (const char* l : {"/l1", "/l2"}) {
            if (i < kFolders) {
                EXPECT_EQ(Occurrences(r.err, "skipping " + name(i) + l +
                                                 ": it is another path to " + name(i + 1) + "\n"),
                          1u)
                    << r.err;
            }
        }
    }
    EXPECT_EQ(Occurrences(r.err, "qxconc:"), size_t{2 * (kFolders - 1)}) << r.err;
}

// A folder is searched by its own name wherever the links to it lie, a link to it being another
// path to it: a link named before it, and one to the walk's own folder (named in full).
TEST_F(ConcWalk, AFolderIsSearchedByItsOwnNameBeforeALinkToIt) {
    WriteAll(texts / "real" / "t.txt", "alpha\n");
    fs::create_directory_symlink("real", texts / "a_link");
    fs::create_directory_symlink(".", texts / "a_self");
    std::string messages;
    EXPECT_EQ(Walked(texts, &messages), std::vector<std::string>{"real/t.txt"});
    EXPECT_EQ(messages, "qxconc: skipping a_link: it is another path to real\n"
                        "qxconc: skipping a_self: it is another path to " +
                            texts.string() + "\n");
}

// A text deep in b whose path passes what the system takes (4,095 bytes) through a link in a,
// named with 250 characters, but not through b, is found through b.
TEST_F(ConcWalk, ALinkWhosePathIsTooLongLosesNoText) {
    const fs::path root = fs::absolute(texts);
    const std::string level(200, 'e');
    const size_t through_b = root.string().size() + std::string("/b").size();
    const size_t levels = (4095 - through_b - std::string("/t.txt").size()) / (level.size() + 1);
    fs::path deep = root / "b";
    for (size_t i = 0; i < levels; ++i)
        deep /= level;
    WriteAll(deep / "t.txt", "alpha\n");
    ASSERT_LE((deep / "t.txt").string().size(), 4095u);
    const std::string link(250, 'l');
    ASSERT_GT((deep / "t.txt").string().size() - 2 + 3 + link.size(), 4095u);
    fs::create_directories(root / "a");
    fs::create_directory_symlink("../b", root / "a" / link);
    conc_job::TOptions o = Options({"alpha"});
    o.folder = root.string();
    const JobResult r = RunJob(o);
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << r.out;
    EXPECT_TRUE(Holds(r.out, " b/" + level + "/")) << r.out;
    EXPECT_EQ(r.err, "qxconc: skipping a/" + link + ": it is another path to b\n");
}

// A text in a folder whose own path leaves too little room for the text's name (the whole would
// pass the 4,095 bytes the system takes) is searched once, through a link to the folder, named
// before or after the folder's own path; without a link it is named as skipped.
TEST_F(ConcWalk, ATextTooDeepForItsFoldersPathIsSearchedThroughALink) {
    constexpr size_t kLongestPath = 4095;
    const fs::path root = fs::absolute(texts);
    const std::string level(250, 'e');
    const std::string text = "T" + std::string(246, 'x') + ".txt";
    const size_t levels = (kLongestPath - (root / "b").string().size()) / (level.size() + 1);
    fs::path deep = "b";
    for (size_t i = 0; i < levels; ++i)
        deep /= level;
    ASSERT_LE((root / deep).string().size(), kLongestPath);
    ASSERT_GT((root / deep).string().size() + 1 + text.size(), kLongestPath);
    fs::create_directories(root / deep);
    const int fd = ::open((root / deep).c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const int t = ::openat(fd, text.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ::close(fd);
    ASSERT_GE(t, 0);
    ASSERT_EQ(::write(t, "zebra\n", 6), 6);
    ::close(t);
    conc_job::TOptions o = Options({"zebra"});
    o.folder = root.string();
    for (const char* link : {"a_link", "z_link", ""}) {
        SCOPED_TRACE(link);
        if (*link != 0)
            fs::create_directory_symlink(deep, root / link);
        const JobResult r = RunJob(o);
        if (*link != 0) {
            ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
            EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << r.out;
            EXPECT_EQ(Occurrences(r.out, "  " + std::string(link) + "/" + text + "\n"), 1u)
                << r.out;
            EXPECT_EQ(r.err, "qxconc: skipping " + deep.string() + ": it is another path to " +
                                 link + "\n");
            fs::remove(root / link);
        } else {
            EXPECT_EQ(r.status, conc_job::exit_bad_input);
            EXPECT_EQ(Occurrences(r.err, "qxconc: skipping " + (deep / text).string() +
                                             ": its details cannot be read (File name too long)\n"),
                      1u)
                << r.err;
            EXPECT_TRUE(Holds(r.err, "no text files")) << r.err;
            EXPECT_EQ(Occurrences(r.err, "qxconc:"), 2u) << r.err;
        }
    }
}

// A text in a folder whose own path is too long for one of its entries is searched once, by the
// shortest path the walk meets to the folder or to a folder above it: D's own path is 4,001
// bytes, T1's name 100 bytes and T2's 250; a link to D of 3,900 bytes, named before or after
// it, reaches T1 but not T2, which is named as skipped; a link of 3,000 bytes to P, the folder
// above D (3,800 bytes), reaches T1 (D's only text there) through P.
TEST_F(ConcWalk, ATextInAFolderTooDeepForItsPathIsSearchedByTheShortestPathMet) {
    const fs::path root = fs::absolute(texts);
    // from, then folders named with c up to bytes in all (of the absolute path).
    auto chain = [&root](const std::string& from, size_t bytes, char c) {
        return qx_testing::FoldersAdding(from, bytes - (root / from).string().size(), c);
    };
    const std::string t1 = "T" + std::string(95, 'x') + ".txt";
    const std::string t2 = "U" + std::string(245, 'y') + ".txt";
    const std::string dName(200, 'd');
    const std::string p = chain("b", 3800, 'p'), d = p + "/" + dName;
    ASSERT_EQ((root / d).string().size(), 4001u);
    const struct {
        const char* name;
        bool toD; // else to P
        const char* from;
        std::string searched, err; // L for the link
    } cases[] = {
        {"to D, named before it", true, "a", "L/" + t1,
         "skipping L/" + t2 +
             ": its details cannot be read (File name too long)\n"
             "skipping D: it is another path to L\n"},
        {"to D, named after it", true, "z", "L/" + t1,
         "skipping L/" + t2 +
             ": its details cannot be read (File name too long)\n"
             "skipping D: it is another path to L\n"},
        {"to P", false, "a", "L/" + dName + "/" + t1,
         "skipping L: it is another path to P\n"
         "skipping D: it is another path to L/" +
             dName + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = chain(c.from, c.toD ? 3900 : 3000, 'l');
        fs::create_directories(root / d);
        fs::create_directories((root / link).parent_path());
        fs::create_directory_symlink(root / (c.toD ? d : p), root / link);
        const int fd = ::open((root / d).c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        for (const std::string& t : c.toD ? std::vector{t1, t2} : std::vector{t1}) {
            const int f = ::openat(fd, t.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(f, 0);
            ASSERT_EQ(::write(f, "zebra\n", 6), 6);
            ::close(f);
        }
        ::close(fd);
        auto shown = [&](std::string s) {
            for (const auto& [long_, short_] : {std::pair{d, "D"}, {p, "P"}, {link, "L"}})
                for (size_t at; (at = s.find(long_)) != std::string::npos;)
                    s.replace(at, long_.size(), short_);
            return s;
        };
        conc_job::TOptions o = Options({"zebra"});
        o.folder = root.string();
        const JobResult r = RunJob(o);
        EXPECT_EQ(r.status, conc_job::exit_ok) << shown(r.err);
        EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << shown(r.out);
        EXPECT_TRUE(Holds(shown(r.out), "  " + c.searched + "\n")) << shown(r.out);
        std::string want;
        for (const std::string& line : Lines(c.err))
            want += "qxconc: " + line + "\n";
        EXPECT_EQ(shown(r.err), want);
        RemoveTreeAt(AT_FDCWD, root.c_str());
        fs::create_directories(root);
    }
}

// A link is the way in to a folder that its own name does not reach: one under a folder that
// cannot be listed.
TEST_F(ConcWalk, ALinkIsTheWayInUnderAFolderThatCannotBeListed) {
    WriteAll(texts / "secret" / "pub" / "t.txt", "alpha\n");
    fs::create_directory_symlink("secret/pub", texts / "l");
    fs::permissions(texts / "secret", static_cast<fs::perms>(0711));
    fs::permissions(dir, fs::perms::all, fs::perm_options::add);
    fs::permissions(out, fs::perms::all, fs::perm_options::add);
    JobResult r;
    if (!AsUnprivileged([&] { return RunJob(Options({"alpha"})); }, r))
        GTEST_SKIP() << "cannot run as an unprivileged user";
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << r.out;
    EXPECT_TRUE(Holds(r.out, "  l/t.txt\n")) << r.out;
    EXPECT_EQ(r.err, "qxconc: skipping secret: it cannot be opened (Permission denied)\n");
}

// What the walk finds at a text's name that is no regular file is named with the reason.
TEST_F(ConcWalk, AFifoOrABrokenLinkAtTheWalkIsReported) {
    WriteAll(texts / "ok.txt", "light\n");
    ASSERT_EQ(::mkfifo((texts / "fifo.txt").c_str(), 0600), 0);
    fs::create_symlink("none.txt", texts / "gone.txt");
    ASSERT_EQ(::mkfifo((texts / ".dot.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((texts / "fifo.png").c_str(), 0600), 0);
    const JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << r.out;
    EXPECT_EQ(Occurrences(r.err, "skipping fifo.txt: it is a FIFO, not a regular file\n"), 1u)
        << r.err;
    EXPECT_EQ(Occurrences(r.err, "skipping gone.txt: it is a link that leads nowhere\n"), 1u)
        << r.err;
    EXPECT_EQ(Occurrences(r.err, "qxconc:"), 2u) << r.err;
}

} // namespace

// The concordance host's folder walk: what it leaves out (names that are not UTF-8, unreadable
// folders, paths too long, links leading outside, the log) and how it says so.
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

class ConcWalk : public TPositionSortedJobTest {};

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
// a message, a link inside it is followed.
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

} // namespace

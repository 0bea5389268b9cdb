/*
 * Exercises named mutexes within one process and across a fork. Each test removes its lock file at
 * the end, because closing the handles leaves the file in place.
 */
#include "os/mutexes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process id in the name keeps concurrent test runs on separate lock files.
rtl::String UniqueName(const char* what) {
    return u"Global\\qx-test-" + rtl::Utf8ToString(what) + u"-" +
           rtl::Utf8ToString(std::to_string(::getpid()));
}

TEST(NamedMutex, CreateJoinOpenAndClose) {
    const rtl::String name = UniqueName("local");
    EXPECT_EQ(os::OpenMutexHandle(name), 0) << "not made yet";
    const os::THandle a = os::CreateMutexHandle(name);
    const os::THandle b = os::CreateMutexHandle(name);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    const os::THandle c = os::OpenMutexHandle(name);
    EXPECT_NE(c, 0);
    // Dropping the seven characters of "Global\\" names a different file, since the whole name is
    // escaped.
    EXPECT_EQ(os::OpenMutexHandle(name.substr(7)), 0) << "the bare name is another mutex";

    const std::string file = rtl::StringToUtf8(os::MutexFileName(name));
    EXPECT_NE(file.find("Global%5Cqx-test-local-"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_TRUE(os::CloseHandle(a));
    EXPECT_TRUE(os::CloseHandle(b));
    const os::THandle d = os::OpenMutexHandle(name);
    // The probe fails while c keeps its shared lock, so the name still counts as alive.
    EXPECT_NE(d, 0) << "c still holds it";
    EXPECT_TRUE(os::CloseHandle(c));
    EXPECT_TRUE(os::CloseHandle(d));
    EXPECT_EQ(os::OpenMutexHandle(name), 0) << "no holder left";
    EXPECT_FALSE(os::CloseHandle(0));
    unlink(file.c_str());
}

TEST(NamedMutex, HeldByAnotherProcessUntilItDies) {
    const rtl::String name = UniqueName("fork");
    int ready[2];
    // The pipe holds the parent back until the child has created the mutex and reported whether
    // that worked.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const os::THandle h = os::CreateMutexHandle(name);
        const char ok = h != 0 ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        // The child sleeps, holding its lock, until the parent kills it.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    const os::THandle seen = os::OpenMutexHandle(name);
    EXPECT_NE(seen, 0);
    os::CloseHandle(seen);

    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The kernel drops a killed process's flock, so the probe now succeeds and the name is gone.
    EXPECT_EQ(os::OpenMutexHandle(name), 0) << "the killed holder released it";
    close(ready[0]);
    close(ready[1]);
    unlink(rtl::StringToUtf8(os::MutexFileName(name)).c_str());
}

} // namespace

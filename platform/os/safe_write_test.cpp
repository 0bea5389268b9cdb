#include "os/safe_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "os/temp_folder_testing.h"

namespace fs = std::filesystem;

namespace {

using SafeWrite = os_testing::TempFolderTest;

TEST_F(SafeWrite, RewriteKeepsPermissionsAndLeavesNoTemporaryFile) {
    Put("a.txt", "old");
    ::chmod((dir_ / "a.txt").c_str(), 0640);
    rtl::String error;
    ASSERT_TRUE(os::RewriteFile(
        Path("a.txt"), [](std::string& b) { return b += "+new", true; }, error));
    EXPECT_EQ(Get("a.txt"), "old+new");
    struct stat st {};
    ::stat((dir_ / "a.txt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});
    // An edit that declines writes nothing.
    EXPECT_FALSE(os::RewriteFile(
        Path("a.txt"), [](std::string&) { return false; }, error));
    EXPECT_FALSE(os::RewriteFile(
        Path("none.txt"), [](std::string&) { return true; }, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SafeWrite, NewPlacementNeverReplaces) {
    Put("src", "source");
    Put("dest", "backup");
    rtl::String error;
    EXPECT_FALSE(os::CopyFileNoReplace(Path("src"), Path("dest"), error));
    EXPECT_EQ(Get("dest"), "backup");
    ASSERT_TRUE(os::CopyFileNoReplace(Path("src"), Path("copy"), error));
    EXPECT_EQ(Get("copy"), "source");
    EXPECT_EQ(Names(), (std::set<std::string>{"copy", "dest", "src"}));
}

TEST_F(SafeWrite, EveryInjectedFaultLeavesTheFileAsItWas) {
    const std::string big(40, 'x');
    struct Case {
        const char* what;
        os::TSafeWriteFaults faults;
    };
    std::vector<Case> cases;
    for (int n = 1; n <= 5; ++n) {
        os::TSafeWriteFaults f;
        f.chunk = 10;
        f.fail_write = n;
        cases.push_back({"write", f});
    }
    os::TSafeWriteFaults rename;
    rename.fail_rename = true;
    cases.push_back({"rename", rename});
    os::TSafeWriteFaults change;
    change.before_check = [this] { Put("a.txt", "changed meanwhile"); };
    cases.push_back({"change", change});
    for (const Case& c : cases) {
        Put("a.txt", "old");
        rtl::String error;
        bool ok = false;
        {
            os::TSafeWriteFaultScope scope(c.faults);
            ok = os::RewriteFile(
                Path("a.txt"), [&big](std::string& b) { return b = big, true; }, error);
        }
        // Five 10-byte writes: the fifth would be past the end, so it never fails.
        const bool expected_ok = c.faults.fail_write == 5;
        EXPECT_EQ(ok, expected_ok) << c.what << c.faults.fail_write;
        if (!expected_ok) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(Get("a.txt"), std::string(c.what) == "change" ? "changed meanwhile" : "old");
        }
        EXPECT_EQ(Names(), std::set<std::string>{"a.txt"}) << c.what;
    }
    // A file created after it was read as absent is not replaced by a new placement.
    os::TSafeWrite w;
    w.target = Path("log");
    w.placement = os::place_new;
    os::TSafeWriteFaults create;
    create.before_check = [this] { Put("log", "theirs"); };
    os::TSafeWriteFaultScope scope(create);
    rtl::String error;
    EXPECT_FALSE(os::WriteFileSafely(w, "ours", error));
    EXPECT_EQ(Get("log"), "theirs");
}

TEST(SafeWriteNames, TemporaryNames) {
    EXPECT_TRUE(os::IsSafeWriteTemporaryName(u".a.txt.~swAb12Cd"));
    EXPECT_FALSE(os::IsSafeWriteTemporaryName(u"a.txt"));
}

} // namespace

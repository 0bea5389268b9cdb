#include "os/safe_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "os/files.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"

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

// A stream save through os::WriteFileReplacing raises, at each step, what a file stream
// gives, and keeps the old file and its permission bits.
TEST_F(SafeWrite, StreamSavesRaiseAsAFileStreamDoes) {
    const auto save = [this] {
        os::WriteFileReplacing(Path("a.txt"), [](rtl::TStream& f) { f.WriteBuffer("new", 3); });
        return true;
    };
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile({dir_ / "a.txt", "old", save}),
              "new");
    const struct {
        const char* what;
        std::function<void(rtl::TIoFaults&)> plan;
        std::string message;
    } cases[] = {
        {"write", [](rtl::TIoFaults& f) { f.fail_write = 1; }, "Stream write error"},
        {"full", [](rtl::TIoFaults& f) { f.full_after = 0; }, "Stream write error"},
        {"close", [](rtl::TIoFaults& f) { f.fail_close = 1; },
         "Cannot close file \"" + rtl::StringToUtf8(Path("a.txt")) + "\". Input/output error"},
        {"rename", [](rtl::TIoFaults& f) { f.fail_rename = 1; },
         "Cannot create file \"" + rtl::StringToUtf8(Path("a.txt")) + "\"."},
    };
    for (const auto& c : cases) {
        Put("a.txt", "old");
        rtl::TIoFaults faults;
        c.plan(faults);
        rtl::TIoFaultScope scope(faults);
        try {
            save();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const rtl::EWriteError& e) {
            EXPECT_NE(std::string(c.what), "rename");
            EXPECT_EQ(rtl::StringToUtf8(e.Message()), c.message) << c.what;
        } catch (const rtl::EFCreateError& e) {
            EXPECT_EQ(std::string(c.what), "rename");
            EXPECT_EQ(rtl::StringToUtf8(e.Message()), c.message) << c.what;
        }
        EXPECT_EQ(Get("a.txt"), "old") << c.what;
        EXPECT_EQ(Names(), std::set<std::string>{"a.txt"}) << c.what;
    }
    // A safe write that flushes its file to disk fails with the flush.
    {
        rtl::TIoFaults faults;
        faults.fail_sync = 1;
        rtl::TIoFaultScope scope(faults);
        rtl::String error;
        EXPECT_FALSE(os::RewriteFile(
            Path("a.txt"), [](std::string& b) { return b = "new", true; }, error));
        EXPECT_EQ(rtl::IoFaults().syncs, 1);
    }
    EXPECT_EQ(Get("a.txt"), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});
    EXPECT_THROW(os::WriteFileReplacing(Path("none/a.txt"), std::string_view("x")),
                 rtl::EFCreateError);
    // A writer that declines writes nothing; a new file gets a new file's permission bits.
    EXPECT_FALSE(os::WriteFileReplacingWhen(Path("a.txt"), [](rtl::TStream& f) {
        f.WriteBuffer("x", 1);
        return false;
    }));
    EXPECT_EQ(Get("a.txt"), "old");
    const mode_t mask = ::umask(022);
    os::WriteFileReplacing(Path("b.txt"), std::string_view("b"));
    ::umask(mask);
    struct stat st {};
    ::stat((dir_ / "b.txt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(SafeWriteNames, TemporaryNames) {
    EXPECT_TRUE(os::IsSafeWriteTemporaryName(u".a.txt.~swAb12Cd"));
    EXPECT_FALSE(os::IsSafeWriteTemporaryName(u"a.txt"));
}

} // namespace

#include "textproc/file_utils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "os/inode_flag_testing.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "os/volumes.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "ui/forms.h"

namespace fu = file_utils;
namespace fs = std::filesystem;

namespace {

// The users and group a root process gives files to in these tests.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr uid_t kDaemon = 1;

// Runs f in a child as nobody; its exit status (f's answer), 77 where the child could not
// become nobody, -1 where it did not exit.
int AsNobody(const std::function<int()>& f) {
    const int status = safe_write_testing::InChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
            return 77;
        return f();
    });
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FileUtilsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder(
            "file_utils_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    }
    void TearDown() override { fs::remove_all(dir_); }
    rtl::String Path(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    void Touch(const std::string& leaf, const std::string& content = "x") const {
        fs::create_directories((dir_ / leaf).parent_path());
        std::ofstream(dir_ / leaf, std::ios::binary) << content;
    }
    std::string Read(const std::string& leaf) const {
        std::ifstream in(dir_ / leaf, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& leaf) const { return fs::exists(dir_ / leaf); }

    fs::path dir_;
    ui::TRecordingPresenter presenter_;
};

TEST_F(FileUtilsFiles, ExistenceTests) {
    Touch("a.txt");
    fs::create_directory(dir_ / "sub");
    EXPECT_TRUE(fu::DriveAndFileExist(Path("a.txt")));
    EXPECT_FALSE(fu::DriveAndFileExist(Path("sub")));
    EXPECT_FALSE(fu::DriveAndFileExist(Path("none.txt")));
    EXPECT_FALSE(fu::DriveAndFileExist(u""));
    EXPECT_TRUE(fu::DriveAndFolderExist(Path("sub")));
    EXPECT_FALSE(fu::DriveAndFolderExist(Path("a.txt")));
    EXPECT_FALSE(fu::DriveAndFolderExist(u""));
    EXPECT_EQ(fu::GetFileStatusOfAFile(Path("a.txt"), true), fu::fs_exists);
    EXPECT_EQ(fu::GetFileStatusOfAFile(Path("none.txt"), true), fu::fs_moved);
}

TEST_F(FileUtilsFiles, NetworkNamesAnswerTheDefaultWithoutLooking) {
    for (const char16_t* name : {u"\\\\server\\share\\a.txt", u"//server/share/a.txt"}) {
        EXPECT_TRUE(fu::DriveAndFileExist(name, false, true));
        EXPECT_FALSE(fu::DriveAndFileExist(name, false, false));
        EXPECT_TRUE(fu::DriveAndFolderExist(name, false, true));
        EXPECT_EQ(fu::GetFileStatusOfAFile(name, false), fu::fs_unknown);
        EXPECT_EQ(fu::GetFileStatusOfAFile(name, true), fu::fs_moved);
    }
}

TEST_F(FileUtilsFiles, FolderStates) {
    fs::create_directory(dir_ / "empty");
    Touch("dots/.hidden");
    Touch("full/a.txt");
    EXPECT_TRUE(fu::FolderIsEmpty(Path("empty")));
    EXPECT_TRUE(fu::FolderIsEmpty(Path("dots")));
    EXPECT_FALSE(fu::FolderIsEmpty(Path("full")));
    EXPECT_TRUE(fu::IsDirectoryWriteable(Path("empty")));
    EXPECT_FALSE(Exists("empty/chk.tmp"));
    EXPECT_FALSE(fu::IsDirectoryWriteable(Path("none")));
    Touch("ro.txt");
    fs::permissions(dir_ / "ro.txt", fs::perms::owner_read);
    EXPECT_TRUE(fu::ReadOnlyFileW(Path("ro.txt")));
    EXPECT_TRUE(fu::ReadOnlyFileW(Path("r?.txt")));
    EXPECT_FALSE(fu::ReadOnlyFileW(Path("full/a.txt")));
    EXPECT_FALSE(fu::ReadOnlyFolderW(Path("ro.txt")));
}

TEST_F(FileUtilsFiles, CopiesKeepTheDate) {
    Touch("a.txt", "one");
    rtl::TDateTime when = rtl::EncodeDate(2010, 5, 6) + rtl::EncodeTime(7, 8, 9, 0);
    ASSERT_TRUE(os::FileSetDate(Path("a.txt"), when));
    ASSERT_TRUE(fu::CopyFileRetainingDate(Path("a.txt"), Path("b.txt")));
    rtl::TDateTime t = 0;
    ASSERT_TRUE(os::FileAge(Path("b.txt"), t));
    EXPECT_NEAR(t, when, 1e-8);
    Touch("c.txt", "three");
    EXPECT_FALSE(fu::CopyFileRetainingDate(Path("a.txt"), Path("c.txt"), true));
    EXPECT_EQ(Read("c.txt"), "three");
    EXPECT_TRUE(fu::CopyDateOfFile(Path("a.txt"), Path("c.txt")));
    EXPECT_FALSE(fu::CopyDateOfFile(Path("a.txt"), Path("none.txt")));
}

TEST_F(FileUtilsFiles, BackupsBeforeDeletingOrEmptying) {
    Touch("a.txt", "old backup");
    Touch("a.bak", "older");
    fu::CopyAFileWithBackup(Path("a.txt"));
    EXPECT_EQ(Read("a.bak"), "old backup");

    Touch("d.txt", "gone");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(dir_ / "d.txt", old);
    EXPECT_TRUE(fu::DeleteFileKeepingBackup(Path("d.txt")));
    EXPECT_FALSE(Exists("d.txt"));
    EXPECT_EQ(Read("d.bak"), "gone");
    // The backup bears its file's time.
    EXPECT_LT(fs::last_write_time(dir_ / "d.bak"), old + std::chrono::hours(24));
    EXPECT_FALSE(fu::DeleteFileKeepingBackup(Path("d.txt")));

    Touch("e.txt", "emptied");
    EXPECT_TRUE(fu::EmptyFileKeepingBackup(Path("e.txt")));
    EXPECT_EQ(Read("e.txt"), "\xFF\xFE");
    EXPECT_EQ(Read("e.bak"), "emptied");
    EXPECT_FALSE(fu::EmptyFileKeepingBackup(Path("none.txt")));
}

// Every backup takes its name without opening it: a link at the backup's name, to another
// folder's file, to the file itself or to nothing, is replaced by the backup, a regular file
// holding the old bytes, and the file it leads to is left as it was, or not made. A backup has
// only its text's permission bits, never a set-id bit.
TEST_F(FileUtilsFiles, ABackupReplacesALinkAtItsNameAndNeverWritesThroughIt) {
    const struct {
        const char* what;
        std::function<bool(const rtl::String& text)> backUp;
    } writers[] = {
        {"InsertIntoFileW",
         [](const rtl::String& t) { return fu::InsertIntoFileW(t, u"!", true, 1); }},
        {"InsertIntoFileA",
         [](const rtl::String& t) { return fu::InsertIntoFileA(t, u"!", true, 1); }},
        {"CopyAFileWithBackup",
         [](const rtl::String& t) { return fu::CopyAFileWithBackup(t), true; }},
        {"DeleteFileKeepingBackup",
         [](const rtl::String& t) { return fu::DeleteFileKeepingBackup(t); }},
        {"EmptyFileKeepingBackup",
         [](const rtl::String& t) { return fu::EmptyFileKeepingBackup(t); }},
        {"CopyFileRetainingDate",
         [](const rtl::String& t) {
             return fu::CopyFileRetainingDate(t, os::ChangeFileExt(t, u".bak"));
         }},
    };
    Touch("else/other.txt", "other");
    fs::permissions(dir_ / "else/other.txt", fs::perms(0600));
    for (const auto& w : writers) {
        for (const char* leadsTo : {"else/other.txt", "else/none.txt", "t.txt"}) {
            SCOPED_TRACE(std::string(w.what) + " through a link to " + leadsTo);
            fs::remove(dir_ / "t.bak");
            Touch("t.txt", "text");
            ASSERT_EQ(::chmod((dir_ / "t.txt").c_str(), 04755), 0);
            fs::create_symlink(dir_ / leadsTo, dir_ / "t.bak");
            EXPECT_TRUE(w.backUp(Path("t.txt")));
            ASSERT_FALSE(fs::is_symlink(dir_ / "t.bak"));
            EXPECT_EQ(Read("t.bak"), "text");
            EXPECT_EQ(fs::status(dir_ / "t.bak").permissions(), fs::perms(0755));
            EXPECT_EQ(Read("else/other.txt"), "other");
            EXPECT_EQ(fs::status(dir_ / "else/other.txt").permissions(), fs::perms(0600));
            EXPECT_FALSE(Exists("else/none.txt"));
        }
    }
}

// A backup is made only where the change it is made for will go ahead: as nobody, an edit
// that will be refused (a text its owner made read-only, a link at the name, a character the
// text's code page lacks, another user's text in a sticky folder) answers false with the text
// as it was and the backup still holding the older text.
TEST_F(FileUtilsFiles, AnEditThatWillBeRefusedLeavesTheOlderBackup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as nobody beside another user's files";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    enum TText { writable, read_only, link_at_name, others_in_sticky };
    const struct {
        const char* what;
        TText text;
        std::function<bool(const rtl::String& text)> edit;
        bool done;
        const char* backup; // what the backup holds after
    } cases[] = {
        {"InsertIntoFileA, a text it may write", writable,
         [](const rtl::String& t) { return fu::InsertIntoFileA(t, u"!", true, 1); }, true,
         "version two"},
        {"InsertIntoFileA, a read-only text", read_only,
         [](const rtl::String& t) { return fu::InsertIntoFileA(t, u"!", true, 1); }, false,
         "version one"},
        {"InsertIntoFileW, a read-only text", read_only,
         [](const rtl::String& t) { return fu::InsertIntoFileW(t, u"!", true, 1); }, false,
         "version one"},
        {"EmptyFileKeepingBackup, a read-only text", read_only,
         [](const rtl::String& t) { return fu::EmptyFileKeepingBackup(t); }, false, "version one"},
        {"InsertIntoFileA, a link at the name", link_at_name,
         [](const rtl::String& t) { return fu::InsertIntoFileA(t, u"!", true, 1); }, false,
         "version one"},
        {"InsertIntoFileW, a link at the name", link_at_name,
         [](const rtl::String& t) { return fu::InsertIntoFileW(t, u"!", true, 1); }, false,
         "version one"},
        {"InsertIntoFileA, a character its code page lacks", writable,
         [](const rtl::String& t) { return fu::InsertIntoFileA(t, u"\u4E00", true, 1); }, false,
         "version one"},
        {"DeleteFileKeepingBackup, another user's text in a sticky folder", others_in_sticky,
         [](const rtl::String& t) { return fu::DeleteFileKeepingBackup(t); }, false, "version one"},
    };
    const fs::path folder = dir_ / "f";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        Touch("f/T.bak", "version one");
        // The text a link at the name leads to, as the link's owner may write it.
        const char* text = c.text == link_at_name ? "f/linked.txt" : "f/T.txt";
        Touch(text, "version two");
        for (const char* name : {"f/T.bak", text})
            ASSERT_EQ(::chown((dir_ / name).c_str(), kNobody, kNogroup), 0);
        if (c.text == read_only) {
            ASSERT_EQ(::chmod((dir_ / text).c_str(), 0444), 0);
        }
        if (c.text == link_at_name) {
            fs::create_symlink("linked.txt", folder / "T.txt");
            ASSERT_EQ(::lchown((folder / "T.txt").c_str(), kNobody, kNogroup), 0);
        }
        if (c.text == others_in_sticky) {
            ASSERT_EQ(::chown((dir_ / text).c_str(), kDaemon, kNogroup), 0);
            ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
        } else {
            ASSERT_EQ(::chown(folder.c_str(), kNobody, kNogroup), 0);
        }
        const rtl::String name = Path("f/T.txt");
        const int answer = AsNobody([&] { return c.edit(name) ? 1 : 0; });
        ASSERT_NE(answer, 77) << "cannot run as nobody";
        EXPECT_EQ(answer, c.done ? 1 : 0);
        EXPECT_EQ(Read("f/T.bak"), c.backup);
        if (!c.done) {
            EXPECT_EQ(Read("f/T.txt"), "version two");
            EXPECT_EQ(fs::is_symlink(folder / "T.txt"), c.text == link_at_name);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), c.text == link_at_name ? 3 : 2)
            << "a file was left";
    }
}

// A backup counts only while the file backed up is still the file it was: where another file
// takes its name as the backup is placed, the delete and the rewrite that follow the backup do
// not go ahead, and the new text is kept.
TEST_F(FileUtilsFiles, AFileReplacedWhileBackedUpIsKept) {
    const struct {
        const char* what;
        std::function<bool(const rtl::String& text)> change;
    } calls[] = {
        {"DeleteFileKeepingBackup",
         [](const rtl::String& t) { return fu::DeleteFileKeepingBackup(t); }},
        {"EmptyFileKeepingBackup",
         [](const rtl::String& t) { return fu::EmptyFileKeepingBackup(t); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        Touch("t.txt", "old text");
        rtl::TIoFaults plan;
        bool replaced = false;
        plan.after_place = [&] {
            if (replaced)
                return;
            replaced = true;
            Touch("new.txt", "new text");
            fs::rename(dir_ / "new.txt", dir_ / "t.txt");
        };
        {
            rtl::TIoFaultScope scope(plan);
            EXPECT_FALSE(c.change(Path("t.txt")));
        }
        EXPECT_TRUE(replaced);
        EXPECT_EQ(Read("t.txt"), "new text");
        EXPECT_EQ(Read("t.bak"), "old text");
    }
}

TEST_F(FileUtilsFiles, NoBackupMeansNothingIsDeleted) {
    Touch("f.txt", "keep me");
    fs::create_directory(dir_ / "f.bak"); // the backup cannot be written
    EXPECT_FALSE(fu::DeleteFileKeepingBackup(Path("f.txt")));
    EXPECT_EQ(Read("f.txt"), "keep me");
    EXPECT_FALSE(fu::EmptyFileKeepingBackup(Path("f.txt")));
    EXPECT_EQ(Read("f.txt"), "keep me");
}

// A delete or rewrite that fails after the backup was made is reported as failed.
TEST_F(FileUtilsFiles, AFailedDeleteOrRewriteIsReported) {
    Touch("h.txt", "old text");
    {
        // The backup's close is the first; the rewrite's, the second, fails.
        rtl::TIoFaults secondClose;
        secondClose.fail_close = 2;
        rtl::TIoFaultScope failing(secondClose);
        EXPECT_FALSE(fu::EmptyFileKeepingBackup(Path("h.txt")));
    }
    EXPECT_EQ(Read("h.bak"), "old text");
    // An immutable text, which not even root may rewrite, is refused before its backup, which
    // keeps the older text; so is its delete where the delete rule sees the flag.
    Touch("g.txt", "old text");
    Touch("g.bak", "older text");
    qx_testing::TInodeFlag fixed(dir_ / "g.txt", FS_IMMUTABLE_FL);
    if (!fixed.Made())
        GTEST_SKIP() << "files cannot be made immutable here";
    EXPECT_FALSE(fu::EmptyFileKeepingBackup(Path("g.txt")));
    EXPECT_EQ(Read("g.bak"), "older text");
    const bool deleteRefused = !os::MayDelete(Path("g.txt"));
    EXPECT_FALSE(fu::DeleteFileKeepingBackup(Path("g.txt")));
    EXPECT_EQ(Read("g.txt"), "old text");
    EXPECT_EQ(Read("g.bak"), deleteRefused ? "older text" : "old text");
}

// A file that is its own backup name is left alone: its "backup" would be itself.
TEST_F(FileUtilsFiles, AFileNamedAsItsBackupIsKept) {
    Touch("only.bak", "the one copy");
    EXPECT_FALSE(fu::DeleteFileKeepingBackup(Path("only.bak")));
    EXPECT_FALSE(fu::EmptyFileKeepingBackup(Path("only.bak")));
    EXPECT_FALSE(fu::InsertIntoFileA(Path("only.bak"), u"!", true, 1));
    EXPECT_FALSE(fu::InsertIntoFileW(Path("only.bak"), u"!", true, 1));
    EXPECT_EQ(Read("only.bak"), "the one copy");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

// A file whose backup's name is its own entry, as "NOTES.bak" is "NOTES.BAK" on a file system
// that ignores case (here a hard link gives the two names one file), has no backup of its own:
// each call that backs it up first answers false, the file as it was.
TEST_F(FileUtilsFiles, AFileWhoseBackupIsItsOwnEntryIsKept) {
    const struct {
        const char* what;
        std::function<bool(const rtl::String& file)> change;
    } calls[] = {
        {"DeleteFileKeepingBackup",
         [](const rtl::String& f) { return fu::DeleteFileKeepingBackup(f); }},
        {"EmptyFileKeepingBackup",
         [](const rtl::String& f) { return fu::EmptyFileKeepingBackup(f); }},
        {"InsertIntoFileA",
         [](const rtl::String& f) { return fu::InsertIntoFileA(f, u"!", true, 1); }},
        {"InsertIntoFileW",
         [](const rtl::String& f) { return fu::InsertIntoFileW(f, u"!", true, 1); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        fs::remove(dir_ / "NOTES.bak");
        Touch("NOTES.BAK", "the only text");
        fs::create_hard_link(dir_ / "NOTES.BAK", dir_ / "NOTES.bak");
        EXPECT_FALSE(c.change(Path("NOTES.BAK")));
        EXPECT_EQ(Read("NOTES.BAK"), "the only text");
        EXPECT_TRUE(fs::equivalent(dir_ / "NOTES.BAK", dir_ / "NOTES.bak"));
    }
}

TEST_F(FileUtilsFiles, CopyToTempFolder) {
    Touch("texts/a.txt", "abc");
    EXPECT_TRUE(fu::TryToCopyFileToTEMP(Path("texts/a.txt")));
    EXPECT_EQ(Read("texts/TEMP/a.txt"), "abc");
    EXPECT_FALSE(fu::TryToCopyFileToTEMP(Path("texts/none.txt")));
}

TEST_F(FileUtilsFiles, CopyOrMoveRetainingTheFolderStructure) {
    Touch("corpus/news/2019/a.txt", "a");
    Touch("corpus/news/2019/b.txt", "b");
    rtl::String dest = Path("out/");
    ASSERT_TRUE(fu::CopyOrMoveAFileRetainingDirStructure(Path("corpus/news/2019/a.txt"), u"sub",
                                                         dest, true));
    EXPECT_EQ(Read("out/corpus/news/2019/sub/a.txt"), "a");
    EXPECT_TRUE(Exists("corpus/news/2019/a.txt"));
    // An existing target is not replaced.
    Touch("corpus/news/2019/a.txt", "changed");
    EXPECT_FALSE(fu::CopyOrMoveAFileRetainingDirStructure(Path("corpus/news/2019/a.txt"), u"sub",
                                                          dest, true));
    EXPECT_EQ(Read("out/corpus/news/2019/sub/a.txt"), "a");
    ASSERT_TRUE(
        fu::CopyOrMoveAFileRetainingDirStructure(Path("corpus/news/2019/b.txt"), u"", dest, false));
    EXPECT_EQ(Read("out/corpus/news/2019/b.txt"), "b");
    EXPECT_FALSE(Exists("corpus/news/2019/b.txt"));
}

TEST_F(FileUtilsFiles, CopyOrMoveRefusesParentSteps) {
    Touch("src/x/a.txt", "a");
    const rtl::String dest = Path("out/deep");
    // Each would place the file outside dest.
    const std::pair<rtl::String, rtl::String> cases[] = {
        {Path("src/x/../../../a.txt"), u""},
        {Path("src/x/a.txt"), u"../.."},
        {Path("src/x/a.txt"), u"sub/../../x"},
        {Path("src/x/.."), u""},
    };
    for (const auto& [file, sub] : cases) {
        EXPECT_FALSE(fu::CopyOrMoveAFileRetainingDirStructure(file, sub, dest, true))
            << rtl::StringToUtf8(file) << " " << rtl::StringToUtf8(sub);
        EXPECT_FALSE(fu::CopyOrMoveAFileRetainingDirStructure(file, sub, dest, false))
            << rtl::StringToUtf8(file) << " " << rtl::StringToUtf8(sub);
    }
    EXPECT_FALSE(Exists("out"));
    EXPECT_EQ(Read("src/x/a.txt"), "a");
    // Names that merely hold dots are fine.
    Touch("src/x/a..b.txt", "b");
    ASSERT_TRUE(
        fu::CopyOrMoveAFileRetainingDirStructure(Path("src/x/a..b.txt"), u"..sub", dest, true));
    EXPECT_EQ(Read("out/deep/src/x/..sub/a..b.txt"), "b");
}

TEST_F(FileUtilsFiles, DeleteAfterConfirmation) {
    Touch("a.txt");
    presenter_.Queue({u"Cancel"});
    EXPECT_FALSE(fu::OKToDeleteFile(Path("a.txt")));
    EXPECT_TRUE(Exists("a.txt"));
    presenter_.Queue({u"OK"});
    EXPECT_TRUE(fu::OKToDeleteFile(Path("a.txt")));
    EXPECT_FALSE(Exists("a.txt"));
    ASSERT_EQ(presenter_.Dialogs.size(), 2u);
    EXPECT_EQ(presenter_.Dialogs[0].Caption, u"Confirmation");
    EXPECT_EQ(presenter_.Dialogs[0].Text, u"Delete " + Path("a.txt") + u"?");
    EXPECT_TRUE(fu::OKToDeleteFile(Path("a.txt")));
    EXPECT_EQ(presenter_.Dialogs.size(), 2u);
}

TEST_F(FileUtilsFiles, DeleteAllFilesAsksOnceAndRemovesEmptiedFolders) {
    Touch("w/a.txt");
    Touch("w/x/b.txt");
    Touch("w/x/y/c.txt");
    Touch("w/x/keep.doc");
    fs::create_directories(dir_ / "w/e/f");
    presenter_.Queue({u"OK"});
    EXPECT_EQ(fu::DeleteAllFilesOn(Path("w"), u"*.txt"), 3);
    ASSERT_EQ(presenter_.Dialogs.size(), 1u);
    EXPECT_EQ(presenter_.Dialogs[0].Caption, u"Sure?");
    EXPECT_EQ(presenter_.Dialogs[0].Text,
              u"File(s) already found there.\rDelete all 3 *.txt files in " + Path("w") + u"?");
    EXPECT_FALSE(Exists("w/x/y"));
    EXPECT_FALSE(Exists("w/e"));
    EXPECT_EQ(Read("w/x/keep.doc"), "x");
    EXPECT_TRUE(Exists("w"));
}

TEST_F(FileUtilsFiles, DeleteAllFilesCancelledDeletesNothing) {
    Touch("w/a.txt");
    presenter_.Queue({u"Cancel"});
    EXPECT_EQ(fu::DeleteAllFilesOn(Path("w"), u"*.txt", u"", false, true, false), 0);
    EXPECT_EQ(presenter_.Dialogs[0].Text,
              u"File(s) already found there.\rDelete the one *.txt file in " + Path("w") + u"?");
    EXPECT_TRUE(Exists("w/a.txt"));
}

// Each moved file keeps its path below the folder, and its modification time.
TEST_F(FileUtilsFiles, MovingAllFilesKeepsSameNamedFilesApart) {
    Touch("w/a.txt", "top");
    Touch("w/x/a.txt", "inner");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(dir_ / "w/a.txt", old);
    presenter_.Queue({u"OK"});
    EXPECT_EQ(fu::DeleteAllFilesOn(Path("w"), u"*.txt", Path("moved"), false, true, true), 2);
    EXPECT_EQ(Read("moved/a.txt"), "top");
    EXPECT_EQ(Read("moved/x/a.txt"), "inner");
    EXPECT_EQ(fs::last_write_time(dir_ / "moved/a.txt"), old);
    EXPECT_FALSE(Exists("w/a.txt"));
    EXPECT_TRUE(Exists("w/x"));
}

// A move's target takes the file's bytes whatever is at its name: a link there, even one to the
// file moved, is replaced by them, so the file is never deleted with its bytes nowhere.
TEST_F(FileUtilsFiles, MovingAllFilesReplacesALinkAtTheTarget) {
    Touch("w/a.txt", "text");
    fs::create_directories(dir_ / "moved");
    fs::create_symlink(dir_ / "w/a.txt", dir_ / "moved/a.txt");
    presenter_.Queue({u"OK"});
    EXPECT_EQ(fu::DeleteAllFilesOn(Path("w"), u"*.txt", Path("moved"), false, true, true), 1);
    EXPECT_FALSE(fs::is_symlink(dir_ / "moved/a.txt"));
    EXPECT_EQ(Read("moved/a.txt"), "text");
    EXPECT_FALSE(Exists("w/a.txt"));
}

// A move into the folder itself, however the place is named, finds each file already at its
// target: nothing is copied, deleted or counted, and the texts stay.
TEST_F(FileUtilsFiles, MovingAllFilesIntoTheirOwnFolderKeepsThem) {
    fs::create_directory(dir_ / "w");
    fs::create_directory_symlink(dir_ / "w", dir_ / "link");
    for (const char* moveTo : {"w", "link", "w/.", "link/"}) {
        SCOPED_TRACE(moveTo);
        Touch("w/a.txt", "top");
        Touch("w/x/b.txt", "inner");
        presenter_.Queue({u"OK"});
        EXPECT_EQ(fu::DeleteAllFilesOn(Path("w"), u"*.txt", Path(moveTo), false, true, true), 0);
        EXPECT_EQ(Read("w/a.txt"), "top");
        EXPECT_EQ(Read("w/x/b.txt"), "inner");
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir_ / "w"), {}), 3);
    }
    // A link whose file is already at its target is not moved onto that file either.
    fs::remove_all(dir_ / "w");
    Touch("moved/a.txt", "text");
    Touch("w/keep.doc");
    fs::create_symlink(dir_ / "moved/a.txt", dir_ / "w/a.txt");
    presenter_.Queue({u"OK"});
    EXPECT_EQ(fu::DeleteAllFilesOn(Path("w"), u"*.txt", Path("moved"), false, true, true), 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "w/a.txt"));
    EXPECT_EQ(Read("moved/a.txt"), "text");
}

// As nobody: a move whose delete will be refused copies nothing, and one whose delete is
// refused after its copy removes the copy again, unless the copy replaced an earlier moved
// file of that name (which the move replaces, as a copy that overwrites), or the source or the
// copy was replaced meanwhile (the copy may then hold the only bytes moved, or another file
// took its place). Neither is counted.
TEST_F(FileUtilsFiles, AMoveThatCannotDeleteItsFileLeavesNoCopy) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as nobody beside another user's files";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    // What happens once the copy is placed: nothing, or the folder made read-only (the delete
    // refused) after the copy or the source was replaced by another file.
    enum TAfter { nothing, delete_refused, copy_replaced, source_replaced };
    const struct {
        const char* what;
        bool sticky;  // root's sticky folder holding daemon's text, else nobody's folder
        bool earlier; // an earlier moved file at the target
        TAfter after;
        int moved;          // the count
        const char* target; // what the target holds after (nullptr: nothing)
        const char* source; // what the source holds after (nullptr: nothing)
    } cases[] = {
        {"a delete refused up front", true, false, nothing, 0, nullptr, "the text"},
        {"a delete refused after the copy", false, false, delete_refused, 0, nullptr, "the text"},
        {"a delete refused after replacing an earlier file", false, true, delete_refused, 0,
         "the text", "the text"},
        {"a delete refused, the copy replaced", false, false, copy_replaced, 0, "other text",
         "the text"},
        {"a delete refused, the source replaced", false, false, source_replaced, 0, "the text",
         "other text"},
        {"an earlier moved file replaced", false, true, nothing, 1, "the text", nullptr},
    };
    const fs::path from = dir_ / "w", to = dir_ / "moved";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(from);
        fs::remove_all(to);
        Touch("w/a.txt", "the text");
        fs::create_directory(to);
        ASSERT_EQ(::chown(to.c_str(), kNobody, kNogroup), 0);
        if (c.earlier) {
            Touch("moved/a.txt", "earlier text");
            ASSERT_EQ(::chown((to / "a.txt").c_str(), kNobody, kNogroup), 0);
        }
        if (c.sticky) {
            ASSERT_EQ(::chown((from / "a.txt").c_str(), kDaemon, kNogroup), 0);
            ASSERT_EQ(::chmod(from.c_str(), 01777), 0);
        } else {
            ASSERT_EQ(::chown((from / "a.txt").c_str(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chown(from.c_str(), kNobody, kNogroup), 0);
        }
        presenter_.Queue({u"OK"});
        int placed = 0;
        const int moved = AsNobody([&] {
            rtl::TIoFaults plan;
            plan.after_place = [&] {
                ++placed;
                const fs::path other = c.after == copy_replaced ? to : from;
                if (c.after == copy_replaced || c.after == source_replaced) {
                    std::ofstream(other / "other") << "other text";
                    ::rename((other / "other").c_str(), (other / "a.txt").c_str());
                }
                if (c.after != nothing)
                    ::chmod(from.c_str(), 0555);
            };
            rtl::TIoFaultScope scope(plan);
            try {
                return fu::DeleteAllFilesOn(Path("w"), u"*.txt", Path("moved"), false, true, true) +
                       (placed > 0 ? 10 : 0);
            } catch (...) {
                return 99;
            }
        });
        ASSERT_NE(moved, 77) << "cannot run as nobody";
        ::chmod(from.c_str(), 0755);
        EXPECT_EQ(moved % 10, c.moved);
        EXPECT_EQ(moved / 10, c.sticky ? 0 : 1) << "whether a copy was placed";
        for (const auto& [leaf, text] :
             {std::pair{"w/a.txt", c.source}, std::pair{"moved/a.txt", c.target}}) {
            EXPECT_EQ(Exists(leaf) ? Read(leaf) : "(none)", text != nullptr ? text : "(none)")
                << leaf;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(to), {}), c.target != nullptr ? 1 : 0);
    }
}

// A move is the same file from its owner's side: as root, nobody's files moved stay nobody's,
// with their permission bits.
TEST_F(FileUtilsFiles, MovingAllFilesKeepsTheirOwners) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to another user";
    const struct {
        const char* name;
        mode_t mode;
    } files[] = {{"a.txt", 0600}, {"b.txt", 0640}};
    for (const auto& f : files) {
        Touch(std::string("w/") + f.name, f.name);
        const fs::path path = dir_ / "w" / f.name;
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), f.mode), 0);
    }
    presenter_.Queue({u"OK"});
    EXPECT_EQ(fu::DeleteAllFilesOn(Path("w"), u"*.txt", Path("moved"), false, true, true), 2);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        struct stat st {};
        ASSERT_EQ(::lstat((dir_ / "moved" / f.name).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, kNogroup);
        EXPECT_EQ(st.st_mode & 07777, f.mode);
        EXPECT_EQ(Read(std::string("moved/") + f.name), f.name);
    }
}

TEST_F(FileUtilsFiles, VolumeRootsAndTheHomeFolderAreRefused) {
    for (const char16_t* folder : {u"/", u"/.", u"//", u""}) {
        EXPECT_EQ(fu::DeleteAllFilesOn(folder, u"*.*"), 0);
    }
    ASSERT_EQ(presenter_.Dialogs.size(), 4u);
    EXPECT_EQ(presenter_.Dialogs[3].Caption, u"No Way!");
    EXPECT_EQ(presenter_.Dialogs[0].Caption, u"No Way!");
    EXPECT_EQ(presenter_.Dialogs[0].Text, u"Won't delete all files on /");
    rtl::String home = os::HomeFolder();
    if (!home.empty()) {
        EXPECT_EQ(fu::DeleteAllFilesOn(home + u"/", u"*.*"), 0);
        EXPECT_EQ(presenter_.Dialogs.back().Text, u"Won't delete all files on " + home);
    }
}

// Links to a protected folder are refused too. Cancel is queued and nothing matches the
// mask, so a guard that let one through would still delete nothing.
TEST_F(FileUtilsFiles, LinksToProtectedFoldersAreRefused) {
    std::vector<std::pair<std::string, fs::path>> links{{"root", "/"}};
    const rtl::String home = os::HomeFolder();
    if (!home.empty())
        links.emplace_back("home", rtl::StringToUtf8(home));
    for (const char* mount : {"/proc", "/dev", "/sys"}) {
        if (os::MountPointOfPath(rtl::Utf8ToString(mount)) == rtl::Utf8ToString(mount)) {
            links.emplace_back("mount", mount);
            break;
        }
    }
    ASSERT_GE(links.size(), 2u);
    fs::create_directory(dir_ / "links");
    for (const auto& [name, target] : links) {
        fs::create_directory_symlink(target, dir_ / "links" / name);
        for (const std::string& via :
             {"links/" + name, "links/" + name + "/", "links/../links/" + name}) {
            presenter_.Dialogs.clear();
            presenter_.Queue({u"Cancel"});
            EXPECT_EQ(
                fu::DeleteAllFilesOn(Path(via), u"no-such-file.qx-none", u"", false, false, false),
                0);
            ASSERT_FALSE(presenter_.Dialogs.empty()) << via;
            EXPECT_EQ(presenter_.Dialogs[0].Caption, u"No Way!") << via;
        }
    }
    // A link to an ordinary folder is emptied as the folder is.
    Touch("plain/a.txt");
    fs::create_directory_symlink(dir_ / "plain", dir_ / "links" / "plain");
    presenter_.Dialogs.clear();
    presenter_.Queue({u"OK"});
    EXPECT_EQ(fu::DeleteAllFilesOn(Path("links/plain"), u"*.txt"), 1);
    EXPECT_FALSE(Exists("plain/a.txt"));
}

TEST_F(FileUtilsFiles, DeletionFailureRaisesAndKeepsEarlierDeletions) {
    Touch("w/a.txt");
    Touch("w/b.txt");
    Touch("w/c.txt");
    presenter_.Queue({u"OK"});
    // Another program takes b.txt away between the listing and its deletion.
    my_kpSmall::Global_YieldProcessProc = [&] {
        if (!fs::exists(dir_ / "w/a.txt"))
            fs::remove(dir_ / "w/b.txt");
    };
    EXPECT_THROW(fu::DeleteAllFilesOn(Path("w"), u"*.txt"), rtl::EOSError);
    my_kpSmall::Global_YieldProcessProc = nullptr;
    EXPECT_FALSE(Exists("w/a.txt"));
    EXPECT_TRUE(Exists("w/c.txt"));
}

TEST_F(FileUtilsFiles, EmptyFolderRemoval) {
    fs::create_directories(dir_ / "r/a/b/c");
    fs::create_directories(dir_ / "r/.git/objects");
    Touch("r/k/file.txt");
    EXPECT_TRUE(fu::RemovedEmptyFolder(Path("none")));
    EXPECT_TRUE(fu::RemovedEmptyFolder(Path("r/k"))); // not empty: nothing to do
    EXPECT_TRUE(Exists("r/k"));
    fu::RemoveAllEmptyFolders(Path("r"));
    EXPECT_FALSE(Exists("r/a"));
    EXPECT_TRUE(Exists("r/k/file.txt"));
    EXPECT_TRUE(Exists("r/.git/objects"));
    EXPECT_TRUE(Exists("r"));
}

TEST_F(FileUtilsFiles, InsertingIntoFiles) {
    Touch("a.txt", "abc\r\ndef\r\n");
    EXPECT_TRUE(fu::InsertIntoFileA(Path("a.txt"), u"XY", true, 2));
    EXPECT_EQ(Read("a.txt"), "aXYbc\r\ndef\r\n");
    EXPECT_EQ(Read("a.bak"), "abc\r\ndef\r\n");
    Touch("u.txt", "\xEF\xBB\xBFh\xC3\xA9\r\n");
    EXPECT_TRUE(fu::InsertIntoFileA(Path("u.txt"), u"!", false, 1));
    EXPECT_EQ(Read("u.txt"), "\xEF\xBB\xBF!h\xC3\xA9\r\n");
    EXPECT_TRUE(fu::InsertIntoFileW(Path("u.txt"), u"", false, 1));
    EXPECT_EQ(Read("u.txt"), std::string("\xFF\xFE!\0h\0\xE9\0\r\0\n\0", 12));
    EXPECT_FALSE(fu::InsertIntoFileW(Path("none.txt"), u"x", false, 1));
}

// Each rewrite of a whole file, failed at each write, close and rename, keeps the old file.
TEST_F(FileUtilsFiles, FailedRewritesKeepTheOldFile) {
    const struct {
        const char* what;
        std::function<bool()> save;
        std::string saved;
    } savers[] = {
        {"insert 8-bit", [&] { return fu::InsertIntoFileA(Path("f.txt"), u"XY", true, 2); },
         "aXYbc\r\n"},
        {"insert UTF-16", [&] { return fu::InsertIntoFileW(Path("f.txt"), u"!", false, 1); },
         std::string("\xFF\xFE!\0a\0b\0c\0\r\0\n\0", 14)},
        {"empty", [&] { return fu::EmptyFileKeepingBackup(Path("f.txt")); }, "\xFF\xFE"},
    };
    for (const auto& s : savers) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                      {dir_ / "f.txt", "abc\r\n", s.save, [&] { Touch("f.bak", "stale"); }})),
                  s.saved);
    }
}

} // namespace

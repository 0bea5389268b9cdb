#include "os/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <linux/fs.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "os/inode_flag_testing.h"
#include "os/safe_write.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"

namespace fs = std::filesystem;

namespace {

TEST(OsFileNames, PartsOfNames) {
    struct Case {
        const char16_t* name;
        const char16_t* path;
        const char16_t* dir;
        const char16_t* file;
        const char16_t* ext;
    };
    const Case cases[] = {
        {u"/a/b/c.txt", u"/a/b/", u"/a/b", u"c.txt", u".txt"},
        {u"/c.txt", u"/", u"/", u"c.txt", u".txt"},
        {u"c.tar.gz", u"", u"", u"c.tar.gz", u".gz"},
        {u"/a.b/c", u"/a.b/", u"/a.b", u"c", u""},
        {u"/a/b/", u"/a/b/", u"/a/b", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::ExtractFilePath(c.name), c.path);
        EXPECT_EQ(os::ExtractFileDir(c.name), c.dir);
        EXPECT_EQ(os::ExtractFileName(c.name), c.file);
        EXPECT_EQ(os::ExtractFileExt(c.name), c.ext);
    }
    EXPECT_EQ(os::ChangeFileExt(u"/a.b/c", u".bak"), u"/a.b/c.bak");
    EXPECT_EQ(os::ChangeFileExt(u"/a/c.txt", u".bak"), u"/a/c.bak");
    EXPECT_EQ(os::IncludeTrailingPathDelimiter(u"/a"), u"/a/");
    EXPECT_EQ(os::ExcludeTrailingPathDelimiter(u"/"), u"/");
    EXPECT_EQ(os::ExtractFileDrive(u"\\\\server\\share\\x.txt"), u"\\\\server\\share");
    EXPECT_EQ(os::ExtractFileDrive(u"/a/x.txt"), u"");
    EXPECT_TRUE(os::IsUNCName(u"//server/share"));
    EXPECT_FALSE(os::IsUNCName(u"/\\server"));
}

TEST(OsFileNames, MasksFollowThePlatformRules) {
    struct Case {
        const char16_t* name;
        const char16_t* mask;
        bool matches;
    };
    const Case cases[] = {
        {u"README", u"*.*", true},
        {u"a.TXT", u"*.txt", true},
        {u"a.txt", u"?.txt", true},
        {u"ab.txt", u"?.txt", false},
        {u"notes", u"notes.*", true},
        {u"a.txt.bak", u"*.txt", false},
        {u"abc", u"a*c", true},
        {u"ab", u"a*c", false},
        {u"a.b.c", u"*.c", true},
        {u"abc", u"a*c*", true},
        {u"", u"*", true},
        {u"a.bmp", u"*.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::MatchesFileMask(c.name, c.mask), c.matches) << rtl::StringToUtf8(c.mask);
}

class OsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = qx_testing::MakeTempFolder(
            "os_files_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    rtl::String Path(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    void Touch(const std::string& leaf, const std::string& content = "x") const {
        std::ofstream(dir_ / leaf) << content;
    }
    fs::path dir_;
};

TEST_F(OsFiles, AttributesAndExistence) {
    Touch("a.txt", "hello");
    Touch(".hidden");
    fs::create_directory(dir_ / "sub");
    EXPECT_TRUE(os::FileExists(Path("a.txt")));
    EXPECT_FALSE(os::FileExists(Path("sub")));
    EXPECT_TRUE(os::DirectoryExists(Path("sub")));
    EXPECT_EQ(os::FileGetAttr(Path("a.txt")), os::faArchive);
    EXPECT_EQ(os::FileGetAttr(Path(".hidden")), os::faArchive | os::faHidden);
    EXPECT_EQ(os::FileGetAttr(Path("sub")), os::faDirectory);
    EXPECT_EQ(os::FileGetAttr(Path("none")), os::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(os::FileSizeOf(Path("a.txt")), 5);
    EXPECT_EQ(os::FileSizeOf(Path("sub")), -1);
}

TEST_F(OsFiles, DatesAreSetAndReadInLocalTime) {
    Touch("a.txt");
    rtl::TDateTime when = rtl::EncodeDate(2019, 12, 31) + rtl::EncodeTime(12, 30, 15, 0);
    ASSERT_TRUE(os::FileSetDate(Path("a.txt"), when));
    rtl::TDateTime read = 0;
    ASSERT_TRUE(os::FileAge(Path("a.txt"), read));
    EXPECT_NEAR(read, when, 1e-8);
    EXPECT_FALSE(os::FileSetDate(Path("none"), when));
    EXPECT_FALSE(os::FileSetDate(Path("a.txt"), rtl::MaxDateTime + 10));
}

TEST_F(OsFiles, CopyKeepsTheDateAndRespectsFailIfExists) {
    Touch("a.txt", "one");
    Touch("b.txt", "two");
    rtl::TDateTime when = rtl::EncodeDate(2001, 2, 3) + rtl::EncodeTime(4, 5, 6, 0);
    ASSERT_TRUE(os::FileSetDate(Path("a.txt"), when));
    EXPECT_FALSE(os::CopyFileTo(Path("a.txt"), Path("b.txt"), true));
    EXPECT_EQ(os::FileSizeOf(Path("b.txt")), 3);
    ASSERT_TRUE(os::CopyFileTo(Path("a.txt"), Path("b.txt"), false));
    std::ifstream in(dir_ / "b.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "one");
    rtl::TDateTime read = 0;
    ASSERT_TRUE(os::FileAge(Path("b.txt"), read));
    EXPECT_NEAR(read, when, 1e-8);
    // A file copied onto itself keeps its content.
    EXPECT_TRUE(os::CopyFileTo(Path("a.txt"), Path("a.txt"), false));
    EXPECT_EQ(os::FileSizeOf(Path("a.txt")), 3);
    EXPECT_FALSE(os::CopyFileTo(Path("none"), Path("c.txt"), false));
}

// A copy takes dest's name without ever opening dest: a link there, to a file elsewhere or to
// nothing, is replaced by the copy, and the file it leads to is left as it was, or not made.
// With failIfExists, anything at dest, a dangling link included, is kept.
TEST_F(OsFiles, ACopyReplacesALinkAtItsNameAndNeverWritesThroughIt) {
    Touch("t.txt", "text");
    fs::create_directory(dir_ / "else");
    Touch("else/other.txt", "other");
    ASSERT_EQ(::chmod((dir_ / "else/other.txt").c_str(), 0600), 0);
    for (const char* leadsTo : {"else/other.txt", "else/none.txt"}) {
        SCOPED_TRACE(leadsTo);
        fs::remove(dir_ / "t.bak");
        fs::create_symlink(dir_ / leadsTo, dir_ / "t.bak");
        EXPECT_FALSE(os::CopyFileTo(Path("t.txt"), Path("t.bak"), true));
        EXPECT_TRUE(fs::is_symlink(dir_ / "t.bak"));
        ASSERT_TRUE(os::CopyFileTo(Path("t.txt"), Path("t.bak"), false));
        EXPECT_FALSE(fs::is_symlink(dir_ / "t.bak"));
        std::ifstream in(dir_ / "t.bak");
        std::string text;
        in >> text;
        EXPECT_EQ(text, "text");
        EXPECT_FALSE(fs::exists(dir_ / "else/none.txt"));
        std::ifstream other(dir_ / "else/other.txt");
        other >> text;
        EXPECT_EQ(text, "other");
        struct stat st {};
        ASSERT_EQ(::stat((dir_ / "else/other.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    // A link to the source itself is no copy of it: it is replaced by one, the source kept.
    fs::create_symlink(dir_ / "t.txt", dir_ / "self.bak");
    EXPECT_TRUE(os::CopyFileTo(Path("t.txt"), Path("self.bak"), false));
    EXPECT_FALSE(fs::is_symlink(dir_ / "self.bak"));
    for (const char* name : {"self.bak", "t.txt"}) {
        std::ifstream in(dir_ / name);
        std::string text;
        in >> text;
        EXPECT_EQ(text, "text") << name;
    }
    // The file's own entry, by another spelling or a hard link, already is its copy.
    fs::create_hard_link(dir_ / "t.txt", dir_ / "hard.bak");
    EXPECT_TRUE(os::CopyFileTo(Path("t.txt"), Path("hard.bak"), false));
    EXPECT_TRUE(os::CopyFileTo(Path("t.txt"), Path("./t.txt"), false));
    EXPECT_EQ(fs::hard_link_count(dir_ / "t.txt"), 2u);
    // A folder at dest is no file to replace.
    fs::create_directory(dir_ / "folder.bak");
    EXPECT_FALSE(os::CopyFileTo(Path("t.txt"), Path("folder.bak"), false));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.bak"));
}

// A copy over a file is a whole-file save: every fault leaves the old copy as it was, in one
// piece and in several (a write of each piece failing in turn).
TEST_F(OsFiles, ACopyThatFailsLeavesTheOldCopy) {
    Touch("source.txt", "the new bytes");
    ASSERT_EQ(::chmod((dir_ / "source.txt").c_str(), 0640), 0);
    for (const size_t chunk : {size_t{0}, size_t{4}}) {
        SCOPED_TRACE(chunk);
        safe_write_testing::TSaveUnderFaults t(dir_ / "copy.txt", "the old bytes", [this] {
            return os::CopyFileTo(Path("source.txt"), Path("copy.txt"), false);
        });
        t.chunk = chunk;
        EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(t), "the new bytes");
    }
}

// A copy reads its file and writes the copy a piece at a time, whatever the file's size: the
// bytes come whole, no piece held is larger than the piece size, each piece one write.
TEST_F(OsFiles, ACopyGoesInPieces) {
    const struct {
        size_t chunk; // the fault plan's: the piece size; 0 for the copy's own, 1 MiB
        size_t size;  // of the file copied
        size_t piece; // the largest piece held
    } cases[] = {
        {7, 100, 7},
        {7, 7, 7},
        {7, 0, 7},
        {0, (size_t{5} << 19) + 3, size_t{1} << 20},
    };
    const std::function<bool(const rtl::String&, const rtl::String&)> copies[] = {
        [](const rtl::String& from, const rtl::String& to) {
            return os::CopyFileTo(from, to, false);
        },
        [](const rtl::String& from, const rtl::String& to) {
            rtl::String error;
            return os::CopyFileNoReplace(from, to, error);
        },
    };
    for (const auto& c : cases) {
        std::string bytes(c.size, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 31 + i / 251);
        Touch("source", bytes);
        for (size_t k = 0; k < std::size(copies); ++k) {
            SCOPED_TRACE(std::to_string(c.size) + " bytes in pieces of " + std::to_string(c.piece) +
                         ", copy " + std::to_string(k));
            fs::remove(dir_ / "copy");
            os::LargestCopyPiece = 0;
            rtl::TIoFaults plan;
            plan.chunk = c.chunk;
            rtl::TIoFaultScope scope(plan);
            ASSERT_TRUE(copies[k](Path("source"), Path("copy")));
            EXPECT_EQ(os::LargestCopyPiece.load(), c.piece);
            EXPECT_EQ(rtl::IoFaults().bytes, static_cast<int64_t>(c.size));
            EXPECT_EQ(rtl::IoFaults().writes,
                      static_cast<int32_t>((c.size + c.piece - 1) / c.piece));
            std::ifstream in(dir_ / "copy", std::ios::binary);
            EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == bytes);
        }
    }
}

// Every replacing copy treats its name alike: a link there, wherever it leads (elsewhere, to
// nothing, to the source itself), is replaced by a copy of its own and never written through;
// the source's own entry (another spelling of its name, or a hard link) is its copy already,
// left as it is; a copy that replaces nothing keeps whatever is there.
TEST_F(OsFiles, ACopyReplacesALinkAtItsNameAndLeavesTheFilesOwnEntry) {
    const struct {
        const char* what;
        bool replaces;
        std::function<bool(const rtl::String&, const rtl::String&)> copy;
    } copies[] = {
        {"CopyFileTo", true,
         [](const rtl::String& from, const rtl::String& to) {
             return os::CopyFileTo(from, to, false);
         }},
        {"CopyFileSafely", true,
         [](const rtl::String& from, const rtl::String& to) {
             rtl::String error;
             return os::CopyFileSafely(from, to, os::place_replacing, false, error);
         }},
        {"CopyFileNoReplace", false,
         [](const rtl::String& from, const rtl::String& to) {
             rtl::String error;
             return os::CopyFileNoReplace(from, to, error);
         }},
    };
    enum TDest { link_else, link_none, link_self, hard_link, same_name };
    const struct {
        const char* what;
        TDest dest;
    } dests[] = {{"a link elsewhere", link_else},
                 {"a dangling link", link_none},
                 {"a link to the source", link_self},
                 {"a hard link", hard_link},
                 {"the source's name", same_name}};
    const auto text = [this](const char* leaf) {
        std::ifstream in(dir_ / leaf);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto inode = [this](const char* leaf) {
        struct stat st {};
        return ::lstat((dir_ / leaf).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    for (const auto& c : copies) {
        for (const auto& d : dests) {
            SCOPED_TRACE(std::string(c.what) + " onto " + d.what);
            fs::remove_all(dir_);
            fs::create_directory(dir_);
            Touch("t.txt", "text");
            Touch("other.txt", "other");
            const ino_t source = inode("t.txt");
            std::string dest = "t.bak";
            switch (d.dest) {
            case link_else:
                fs::create_symlink(dir_ / "other.txt", dir_ / dest);
                break;
            case link_none:
                fs::create_symlink(dir_ / "none.txt", dir_ / dest);
                break;
            case link_self:
                fs::create_symlink(dir_ / "t.txt", dir_ / dest);
                break;
            case hard_link:
                fs::create_hard_link(dir_ / "t.txt", dir_ / dest);
                break;
            case same_name:
                dest = "./t.txt";
                break;
            }
            const bool link = d.dest <= link_self;
            EXPECT_EQ(c.copy(Path("t.txt"), Path(dest)), c.replaces);
            EXPECT_EQ(fs::is_symlink(dir_ / dest), link && !c.replaces);
            EXPECT_EQ(text(dest.c_str()), d.dest == link_else && !c.replaces   ? "other"
                                          : d.dest == link_none && !c.replaces ? ""
                                                                               : "text");
            EXPECT_EQ(inode("t.txt"), source) << "the source was replaced";
            EXPECT_EQ(text("t.txt"), "text");
            EXPECT_EQ(text("other.txt"), "other");
            EXPECT_FALSE(fs::exists(dir_ / "none.txt"));
            EXPECT_EQ(fs::hard_link_count(dir_ / "t.txt"), d.dest == hard_link ? 2u : 1u);
            if (link && c.replaces) {
                EXPECT_NE(inode(dest.c_str()), source);
            }
        }
    }
    // The same holds of a file the process may not read: as nobody, its own 0000 file copied
    // onto itself and onto its hard link is its copy already, nothing read or written.
    if (::geteuid() != 0)
        return;
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    Touch("t.txt", "text");
    fs::create_hard_link(dir_ / "t.txt", dir_ / "t.bak");
    ASSERT_EQ(::chown((dir_ / "t.txt").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod((dir_ / "t.txt").c_str(), 0000), 0);
    const ino_t source = inode("t.txt");
    for (const auto& c : copies) {
        if (!c.replaces)
            continue;
        for (const char* dest : {"./t.txt", "t.bak"}) {
            SCOPED_TRACE(std::string(c.what) + ", as nobody, of a file it cannot read onto " +
                         dest);
            const int status = safe_write_testing::InChild([&] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                    return 77;
                return c.copy(Path("t.txt"), Path(dest)) ? 0 : 1;
            });
            ASSERT_TRUE(WIFEXITED(status)) << status;
            ASSERT_NE(WEXITSTATUS(status), 77) << "cannot run as another user";
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(inode("t.txt"), source);
            EXPECT_EQ(inode("t.bak"), source);
            EXPECT_EQ(text("t.txt"), "text");
            struct stat st {};
            ASSERT_EQ(::stat((dir_ / "t.txt").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0u);
            EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
        }
    }
}

// Two files are one only where both their device and inode are: between two file systems
// mounted afresh, whose first files have the same inode number, a copy is a copy. In a mount
// namespace of its own, skipped where the system refuses one.
TEST_F(OsFiles, AFileOnAnotherFileSystemWithTheSameInodeIsCopiedOnto) {
    fs::create_directory(dir_ / "a");
    fs::create_directory(dir_ / "b");
    const int status = safe_write_testing::InChild([this] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", (dir_ / "a").c_str(), "tmpfs", 0, "size=1m") != 0 ||
            ::mount("none", (dir_ / "b").c_str(), "tmpfs", 0, "size=1m") != 0)
            return 77;
        Touch("a/f", "new bytes");
        Touch("b/f", "old bytes");
        struct stat a {};
        struct stat b {};
        if (::stat((dir_ / "a/f").c_str(), &a) != 0 || ::stat((dir_ / "b/f").c_str(), &b) != 0 ||
            a.st_ino != b.st_ino)
            return 78;
        const bool copied = os::CopyFileTo(Path("a/f"), Path("b/f"), false);
        std::ifstream in(dir_ / "b/f");
        const std::string got(std::istreambuf_iterator<char>(in), {});
        return copied && got == "new bytes" ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace of its own here";
    if (WEXITSTATUS(status) == 78)
        GTEST_SKIP() << "the two file systems gave their first files different inodes";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy took the other file for the source";
}

TEST_F(OsFiles, MoveReplacesNothing) {
    Touch("a.txt", "one");
    Touch("b.txt", "two");
    EXPECT_FALSE(os::MoveFileTo(Path("a.txt"), Path("b.txt")));
    EXPECT_TRUE(os::FileExists(Path("a.txt")));
    EXPECT_TRUE(os::MoveFileTo(Path("a.txt"), Path("c.txt")));
    EXPECT_FALSE(os::FileExists(Path("a.txt")));
    EXPECT_TRUE(os::RenameReplacing(Path("c.txt"), Path("b.txt")));
    EXPECT_EQ(os::FileSizeOf(Path("b.txt")), 3);
}

// An immutable or append-only entry, or one in an immutable or append-only folder, is refused
// its replacement and its delete up front, root's too: the rename and the unlink would refuse
// it after a backup or a copy had been made for them.
TEST_F(OsFiles, AFlaggedFileOrFolderRefusesItsReplacementAndItsDelete) {
    struct Case {
        const char* what;
        const char* flagged; // the entry flagged: "file" or "folder"
        int flag;
        bool replaceRefused;
    };
    const Case cases[] = {
        {"an immutable file", "file", FS_IMMUTABLE_FL, true},
        {"an append-only file", "file", FS_APPEND_FL, true},
        {"a file in an immutable folder", "folder", FS_IMMUTABLE_FL, false},
        {"a file in an append-only folder", "folder", FS_APPEND_FL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir_ / "folder";
        fs::create_directory(folder);
        std::ofstream(folder / "file") << "kept";
        const std::string file = (folder / "file").string();
        int code = 0;
        ASSERT_TRUE(os::MayReplace(file, code));
        ASSERT_TRUE(os::MayDelete(rtl::Utf8ToString(file)));
        {
            qx_testing::TInodeFlag flagged(std::string(c.flagged) == "file" ? folder / "file" : folder, c.flag);
            if (!flagged.Made())
                GTEST_SKIP() << "inode flags cannot be set here (not root, or the file system)";
            code = 0;
            EXPECT_EQ(os::MayReplace(file, code), !c.replaceRefused);
            if (c.replaceRefused) {
                EXPECT_EQ(code, EPERM);
            }
            EXPECT_FALSE(os::MayDelete(rtl::Utf8ToString(file)));
            // What the checks foresee is what the steps do.
            EXPECT_NE(::unlink(file.c_str()), 0);
        }
        fs::remove_all(folder);
    }
    // A link to an immutable file is an entry of its own: it may be deleted and replaced.
    std::ofstream(dir_ / "fixed") << "kept";
    fs::create_symlink(dir_ / "fixed", dir_ / "link");
    qx_testing::TInodeFlag flagged(dir_ / "fixed", FS_IMMUTABLE_FL);
    ASSERT_TRUE(flagged.Made());
    int code = 0;
    EXPECT_TRUE(os::MayReplace((dir_ / "link").string(), code));
    EXPECT_TRUE(os::MayDelete(Path("link")));
}

TEST_F(OsFiles, FoldersAndNewFiles) {
    EXPECT_TRUE(os::ForceDirectories(Path("x/y/z")));
    EXPECT_TRUE(os::DirectoryExists(Path("x/y/z")));
    EXPECT_FALSE(os::RemoveDir(Path("x/y")));
    EXPECT_TRUE(os::RemoveDir(Path("x/y/z")));
    EXPECT_TRUE(os::CanCreateNewFile(Path("chk.tmp")));
    EXPECT_FALSE(os::FileExists(Path("chk.tmp")));
    Touch("chk.tmp");
    EXPECT_FALSE(os::CanCreateNewFile(Path("chk.tmp")));
    EXPECT_FALSE(os::DeleteFile(Path("x")));
    EXPECT_TRUE(os::DeleteFile(Path("chk.tmp")));
}

TEST_F(OsFiles, FindEntriesFiltersBySpecialAttributes) {
    Touch("b.txt");
    Touch("a.txt");
    Touch(".h.txt");
    fs::create_directory(dir_ / "d.txt");
    fs::create_directory_symlink(dir_ / "d.txt", dir_ / "link.txt");
    auto names = [](const std::vector<os::TSearchRec>& v) {
        std::u16string s;
        for (const auto& r : v)
            s += r.Name + u";";
        return s;
    };
    rtl::String folder = Path("");
    EXPECT_EQ(names(os::FindEntries(folder, u"*.txt", 0)), u"a.txt;b.txt;");
    EXPECT_EQ(names(os::FindEntries(folder, u"*.txt", os::faDirectory)),
              u"a.txt;b.txt;d.txt;link.txt;");
    EXPECT_EQ(names(os::FindEntries(folder, u"*.txt", os::faAnyFile)),
              u".h.txt;a.txt;b.txt;d.txt;link.txt;");
    auto all = os::FindEntries(folder, u"link.txt", os::faDirectory);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Attr, os::faDirectory | os::faSymLink);
    EXPECT_TRUE(os::FindEntries(Path("none"), u"*", os::faAnyFile).empty());
}

// Each entry carries the kind and the identity of what it leads to, as it was listed.
TEST_F(OsFiles, FindEntriesTellWhatEachEntryLeadsTo) {
    Touch("file");
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "file", dir_ / "to_file");
    fs::create_directory_symlink(dir_ / "folder", dir_ / "to_folder");
    fs::create_symlink(dir_ / "none", dir_ / "broken");
    auto id = [this](const char* leaf, bool follow) {
        struct stat st {};
        EXPECT_EQ(follow ? ::stat((dir_ / leaf).c_str(), &st) : ::lstat((dir_ / leaf).c_str(), &st),
                  0);
        return os::TFileId{st.st_dev, st.st_ino};
    };
    const struct {
        const char* name;
        os::TEntryKind kind;
        os::TFileId id;
    } want[] = {
        {"broken", os::ek_broken_link, id("broken", false)},
        {"fifo", os::ek_fifo, id("fifo", true)},
        {"file", os::ek_regular, id("file", true)},
        {"folder", os::ek_folder, id("folder", true)},
        {"to_file", os::ek_regular, id("file", true)},
        {"to_folder", os::ek_folder, id("folder", true)},
    };
    const std::vector<os::TSearchRec> found = os::FindEntries(Path(""), u"*", os::faAnyFile);
    ASSERT_EQ(found.size(), std::size(want));
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(rtl::StringToUtf8(found[i].Name), want[i].name);
        EXPECT_EQ(found[i].Kind, want[i].kind) << want[i].name;
        EXPECT_EQ(found[i].Id, want[i].id) << want[i].name;
    }
    EXPECT_NE(want[0].id, want[2].id);
}

// For a walk, what a search leaves out is reported once per path: a name that is not UTF-8
// (escaped), as the mask and attributes would have taken it; without one nothing changes.
TEST_F(OsFiles, AWalkIsToldOfNamesThatAreNotUtf8) {
    Touch("a.txt");
    Touch("b\xff\xc3\xa9.txt");
    Touch(".h\xff.txt");
    fs::create_directory(dir_ / "d\xfe");
    const rtl::String folder = Path("");
    auto names = [](const std::vector<os::TSearchRec>& v) {
        std::u16string s;
        for (const auto& r : v)
            s += r.Name + u";";
        return s;
    };
    std::vector<std::u16string> reports;
    {
        os::TFindEntriesOptions o;
        o.onLeftOut = [&](const os::TLeftOutEntry& e) {
            reports.push_back(e.path.substr(folder.size()) + (e.folder ? u"/" : u"") + u": " +
                              e.why);
        };
        os::TFindEntriesWalk walk(std::move(o));
        EXPECT_EQ(names(os::FindEntries(folder, u"*.txt", 0, &walk)), u"a.txt;");
        EXPECT_EQ(reports,
                  std::vector<std::u16string>{u"b\\xff\u00e9.txt: its name is not valid UTF-8"});
        EXPECT_EQ(names(os::FindEntries(folder, u"*", os::faAnyFile, &walk)), u"a.txt;");
        // A search made meanwhile without the walk reports nothing.
        EXPECT_EQ(names(os::FindEntries(folder, u"*", os::faAnyFile)), u"a.txt;");
        EXPECT_EQ(reports.size(), 3u);
        EXPECT_EQ(names(os::FindEntries(folder, u"*.txt", os::faAnyFile, &walk)), u"a.txt;");
    }
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports,
              (std::vector<std::u16string>{u".h\\xff.txt: its name is not valid UTF-8",
                                           u"b\\xff\u00e9.txt: its name is not valid UTF-8",
                                           u"d\\xfe/: its name is not valid UTF-8"}));
    // A walk without a reporter finds what a plain search finds.
    os::TFindEntriesWalk quiet;
    EXPECT_EQ(names(os::FindEntries(folder, u"*", os::faAnyFile, &quiet)), u"a.txt;");
    EXPECT_EQ(reports.size(), 3u);
}

// Bounded by a folder, a walk's searches leave out links that lead outside it and folders
// outside it; links inside it, and dangling links, are found as before. Other searches are not
// bounded.
TEST_F(OsFiles, AWalkKeepsItsSearchesInsideAFolder) {
    fs::create_directories(dir_ / "root" / "sub");
    Touch("root/a.txt");
    Touch("far.txt");
    fs::create_directory_symlink(dir_, dir_ / "root" / "up");
    fs::create_symlink(dir_ / "far.txt", dir_ / "root" / "far.txt");
    fs::create_directory_symlink(dir_ / "root" / "sub", dir_ / "root" / "sub2");
    fs::create_symlink(dir_ / "none", dir_ / "root" / "dangling");
    auto names = [](const std::vector<os::TSearchRec>& v) {
        std::u16string s;
        for (const auto& r : v)
            s += r.Name + u";";
        return s;
    };
    const rtl::String root = Path("root");
    EXPECT_EQ(names(os::FindEntries(root, u"*", os::faAnyFile)),
              u"a.txt;dangling;far.txt;sub;sub2;up;");
    std::vector<std::u16string> reports;
    os::TFindEntriesOptions o;
    o.within = root;
    o.onLeftOut = [&](const os::TLeftOutEntry& e) { reports.push_back(e.path + u": " + e.why); };
    os::TFindEntriesWalk walk(std::move(o));
    EXPECT_EQ(names(os::FindEntries(root, u"*", os::faAnyFile, &walk)),
              u"a.txt;dangling;sub;sub2;");
    EXPECT_EQ(names(os::FindEntries(root, u"*", os::faAnyFile)),
              u"a.txt;dangling;far.txt;sub;sub2;up;");
    EXPECT_EQ(names(os::FindEntries(Path("root/sub2"), u"*", os::faAnyFile, &walk)), u"");
    EXPECT_EQ(names(os::FindEntries(Path("root/up"), u"*", os::faAnyFile, &walk)), u"");
    EXPECT_EQ(names(os::FindEntries(Path(""), u"*", os::faAnyFile, &walk)), u"");
    EXPECT_EQ(names(os::FindEntries(Path("root/up"), u"*.txt", os::faAnyFile)), u"far.txt;");
    const rtl::String real = rtl::Utf8ToString(fs::canonical(dir_).string());
    const std::vector<std::u16string> want = {
        root + u"/far.txt: it leads outside " + root + u" (to " + real + u"/far.txt)",
        root + u"/up: it leads outside " + root + u" (to " + real + u")",
        Path("").substr(0, Path("").size() - 1) + u": it lies outside " + root + u" (at " + real +
            u")",
    };
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, want);
}

// A search passes on the system's error of its folder's open. For a walk, a folder that cannot
// be opened is reported, but for too many open files where the walk opens its folders itself:
// its opening runs the open (which opens once however often it is run) and answers the error
// the open ends with.
TEST_F(OsFiles, ASearchPassesOnTheErrorOfItsFoldersOpen) {
    fs::create_directory(dir_ / "d");
    Touch("d/a.txt");
    // What the walk's opening does: nothing (none), run the open, run it and on EMFILE let a
    // descriptor go and run it again, run it twice, or fail with an error without it.
    enum TOpening { none, runs, letsOneGo, twice, fails };
    const struct {
        const char* name;
        std::string folder;
        bool noDescriptors;
        TOpening opening;
        int failure; // the error of fails
        int code;
        std::u16string names;
        std::vector<std::u16string> reports;
    } cases[] = {
        {"a folder", "d", false, none, 0, 0, u"a.txt;", {}},
        {"a folder, the open run twice", "d", false, twice, 0, 0, u"a.txt;", {}},
        {"nothing there", "none", false, runs, 0, ENOENT, u"", {}},
        {"a file", "d/a.txt", false, none, 0, ENOTDIR, u"", {}},
        {"no descriptor left",
         "d",
         true,
         none,
         0,
         EMFILE,
         u"",
         {u"d: it cannot be opened (Too many open files)"}},
        {"no descriptor left, the walk opening", "d", true, runs, 0, EMFILE, u"", {}},
        {"no descriptor left, the walk letting one go", "d", true, letsOneGo, 0, 0, u"a.txt;", {}},
        {"none in the system", "d", false, fails, ENFILE, ENFILE, u"", {}},
        {"no permission",
         "d",
         false,
         fails,
         EACCES,
         EACCES,
         u"",
         {u"d: it cannot be opened (Permission denied)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> reports;
        os::TFindEntriesOptions o;
        o.onLeftOut = [&](const os::TLeftOutEntry& e) {
            reports.push_back(e.path.substr(Path("").size()) + u": " + e.why);
        };
        std::vector<int> taken; // every descriptor, with noDescriptors
        switch (c.opening) {
        case none:
            break;
        case runs:
            o.opening = [](const rtl::String&, const std::function<int()>& open) { return open(); };
            break;
        case letsOneGo:
            o.opening = [&taken](const rtl::String&, const std::function<int()>& open) {
                const int error = open();
                if (error != EMFILE || taken.empty())
                    return error;
                ::close(taken.back());
                taken.pop_back();
                return open();
            };
            break;
        case twice:
            o.opening = [](const rtl::String&, const std::function<int()>& open) {
                open();
                return open();
            };
            break;
        case fails:
            o.opening = [&c](const rtl::String&, const std::function<int()>&) { return c.failure; };
            break;
        }
        os::TFindEntriesWalk walk(std::move(o));
        // The lowest descriptor number free before the search is free after it.
        const int lowest = ::dup(0);
        ::close(lowest);
        if (c.noDescriptors) {
            for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                taken.push_back(fd);
        }
        int code = -1;
        const std::vector<os::TSearchRec> found =
            os::FindEntries(Path(c.folder), u"*", os::faAnyFile, &walk, &code);
        for (const int fd : taken)
            ::close(fd);
        std::u16string names;
        for (const os::TSearchRec& r : found)
            names += r.Name + u";";
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(reports, c.reports);
        const int after = ::dup(0);
        ::close(after);
        EXPECT_EQ(after, lowest);
    }
    // Without a walk too.
    int code = -1;
    EXPECT_TRUE(os::FindEntries(Path("none"), u"*", os::faAnyFile, nullptr, &code).empty());
    EXPECT_EQ(code, ENOENT);
    EXPECT_EQ(os::FindEntries(Path("d"), u"*", os::faAnyFile, nullptr, &code).size(), 1u);
    EXPECT_EQ(code, 0);
}

TEST(OsFileErrors, LastOSErrorCarriesTheCode) {
    errno = ENOENT;
    try {
        os::RaiseLastOSError();
        FAIL();
    } catch (const rtl::EOSError& e) {
        EXPECT_EQ(e.ErrorCode, ENOENT);
        EXPECT_EQ(e.Message().rfind(u"System Error.  Code: 2.\r\n", 0), 0u);
    }
}

} // namespace

namespace {

class OsFolderState : public qx_testing::TempFolderTest {};

TEST_F(OsFolderState, CurrentFolderAttributesAndIdentity) {
    const rtl::String before = os::GetCurrentDir();
    ASSERT_FALSE(before.empty());
    fs::create_directories(Native("sub"));
    ASSERT_TRUE(os::SetCurrentDir(Path("sub")));
    EXPECT_EQ(os::GetCurrentDir(), Path("sub"));
    EXPECT_FALSE(os::SetCurrentDir(Path("missing")));
    ASSERT_TRUE(os::SetCurrentDir(before));

    Write("f.txt", "x");
    EXPECT_EQ(os::FileSetAttr(Path("f.txt"), os::faReadOnly | os::faArchive), 0);
    EXPECT_EQ(fs::status(Native("f.txt")).permissions() &
                  (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
              fs::perms::none);
    EXPECT_NE(os::FileGetAttr(Path("f.txt")) & os::faReadOnly, 0);
    EXPECT_EQ(os::FileSetAttr(Path("f.txt"), os::faArchive), 0);
    EXPECT_EQ(os::FileGetAttr(Path("f.txt")) & os::faReadOnly, 0);
    EXPECT_NE(os::FileSetAttr(Path("missing.txt"), 0), 0);

    fs::create_directory_symlink(Native("sub"), Native("link"));
    uint64_t d1 = 0, i1 = 0, d2 = 0, i2 = 0;
    ASSERT_TRUE(os::FileIdentity(Path("sub"), d1, i1));
    ASSERT_TRUE(os::FileIdentity(Path("link"), d2, i2));
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(i1, i2);
    EXPECT_FALSE(os::FileIdentity(Path("missing"), d1, i1));
}

} // namespace

#include "os/safe_write.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <malloc.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "os/files.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "rtl/stringlist.h"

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

// A replacement keeps the permission bits of the regular file at the name itself, never its
// set-id and sticky bits nor the mode of a link's target; what is no regular file gives a new
// file's mode. A stream save over a link so replaces it by a file of a new file's mode.
TEST_F(SafeWrite, AReplacementKeepsOnlyThePermissionBitsOfTheFileAtTheName) {
    Put("target", "target");
    ::chmod(Native("target").c_str(), 04755);
    std::filesystem::create_symlink(Native("target"), Native("link"));
    std::filesystem::create_symlink(Native("none"), Native("broken"));
    std::filesystem::create_directory(Native("folder"));
    ASSERT_EQ(::mkfifo(Native("fifo").c_str(), 0644), 0);
    const struct {
        const char* name;
        int mode; // given to a regular file made at the name; -1 for none made
        int32_t kept;
    } cases[] = {
        {"a", 0640, 0640},  {"b", -1, -1},      {"c", 04755, 0755}, {"d", 02775, 0775},
        {"e", 01644, 0644}, {"f", 07777, 0777}, {"g", 07000, 0},    {"h", 0000, 0},
        {"link", -1, -1},   {"broken", -1, -1}, {"folder", -1, -1}, {"fifo", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode >= 0) {
            Put(c.name, "x");
            ASSERT_EQ(::chmod(Native(c.name).c_str(), static_cast<mode_t>(c.mode)), 0);
        }
        EXPECT_EQ(os::ModeToKeep(Path(c.name)).mode, c.kept);
    }
    const mode_t mask = ::umask(022);
    os::WriteFileReplacing(Path("link"), std::string_view("new"));
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::lstat(Native("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(Get("link"), "new");
    ASSERT_EQ(::lstat(Native("target").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 04755u);
    EXPECT_EQ(Get("target"), "target");
}

using safe_write_testing::InChild;

// The mode bits, owner and group of the entry at path itself.
struct stat EntryStatus(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The user and group a root process gives files to in these tests.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Every writer that copies the bytes of a file it read gives the new file only that file's
// permission bits: never a set-id or sticky bit, whether it rewrites the file, copies it to a
// new name or replaces a file with the copy.
TEST_F(SafeWrite, ACopyKeepsOnlyThePermissionBitsOfTheFileItCopies) {
    const struct {
        mode_t source, copy;
    } modes[] = {{04755, 0755}, {02775, 0775}, {01644, 0644}, {06755, 0755}};
    const struct {
        const char* what;
        const char* result; // where the copy is
        std::function<bool(const rtl::String& source, const rtl::String& dest)> write;
    } writers[] = {
        {"RewriteFile", "src",
         [](const rtl::String& source, const rtl::String&) {
             rtl::String error;
             return os::RewriteFile(
                 source, [](std::string& b) { return b += "+", true; }, error);
         }},
        {"CopyFileNoReplace", "dest",
         [](const rtl::String& source, const rtl::String& dest) {
             rtl::String error;
             return os::CopyFileNoReplace(source, dest, error);
         }},
        {"CopyFileTo over a file", "dest",
         [this](const rtl::String& source, const rtl::String& dest) {
             Put("dest", "old");
             return os::CopyFileTo(source, dest, false);
         }},
        {"CopyFileTo", "dest",
         [](const rtl::String& source, const rtl::String& dest) {
             return os::CopyFileTo(source, dest, true);
         }},
    };
    for (const auto& w : writers) {
        for (const auto& m : modes) {
            char what[64];
            std::snprintf(what, sizeof what, "%s of %04o", w.what, m.source);
            SCOPED_TRACE(what);
            fs::remove(Native("dest"));
            Put("src", "bytes");
            ASSERT_EQ(::chmod(Native("src").c_str(), m.source), 0);
            ASSERT_TRUE(w.write(Path("src"), Path("dest")));
            EXPECT_EQ(EntryStatus(Native(w.result)).st_mode & 07777, m.copy);
            EXPECT_EQ(Names(), (std::set<std::string>{"src", w.result}));
        }
    }
}

// A copy made as the platform's copy makes one keeps its source's modification time; an edit,
// and a copy that says nothing of the time, is a file written now.
TEST_F(SafeWrite, OnlyACopyThatKeepsItsSourcesTimeHasTheOldModificationTime) {
    const time_t old = 978307200; // 2001-01-01
    const struct {
        const char* what;
        const char* result;
        bool keepsTime;
        std::function<bool()> write;
    } writers[] = {
        {"RewriteFile", "src", false,
         [this] {
             rtl::String error;
             return os::RewriteFile(
                 Path("src"), [](std::string& b) { return b += "+", true; }, error);
         }},
        {"CopyFileNoReplace", "dest", false,
         [this] {
             rtl::String error;
             return os::CopyFileNoReplace(Path("src"), Path("dest"), error);
         }},
        {"CopyFileSafely", "dest", false,
         [this] {
             rtl::String error;
             return os::CopyFileSafely(Path("src"), Path("dest"), os::place_replacing, false,
                                       error);
         }},
        {"CopyFileSafely keeping the time", "dest", true,
         [this] {
             rtl::String error;
             return os::CopyFileSafely(Path("src"), Path("dest"), os::place_replacing, true, error);
         }},
        {"CopyFileTo", "dest", true,
         [this] { return os::CopyFileTo(Path("src"), Path("dest"), false); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        fs::remove(Native("dest"));
        Put("src", "bytes");
        const struct timespec times[2] = {{old, 0}, {old, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, Native("src").c_str(), times, 0), 0);
        ASSERT_TRUE(w.write());
        const time_t got = EntryStatus(Native(w.result)).st_mtim.tv_sec;
        if (w.keepsTime)
            EXPECT_EQ(got, old);
        else
            EXPECT_GT(got, old + 86400);
    }
}

// A rewrite refuses a name that is not itself a regular file: through a link it would edit the
// file the link leads to, or put a copy of it at the link's name. Link and target stay as they
// were.
TEST_F(SafeWrite, ARewriteRefusesALink) {
    Put("target.txt", "target");
    ASSERT_EQ(::chmod(Native("target.txt").c_str(), 04644), 0);
    fs::create_symlink("target.txt", Native("l.txt"));
    fs::create_symlink("none.txt", Native("broken.txt"));
    for (const char* name : {"l.txt", "broken.txt"}) {
        SCOPED_TRACE(name);
        rtl::String error;
        bool edited = false;
        EXPECT_FALSE(os::RewriteFile(
            Path(name), [&](std::string& b) { return edited = true, b += "+edit", true; }, error));
        EXPECT_FALSE(edited);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(S_ISLNK(EntryStatus(Native("l.txt")).st_mode));
    EXPECT_EQ(fs::read_symlink(Native("l.txt")), "target.txt");
    EXPECT_EQ(Get("target.txt"), "target");
    EXPECT_EQ(EntryStatus(Native("target.txt")).st_mode & 07777, 04644u);
    EXPECT_EQ(Names(), (std::set<std::string>{"broken.txt", "l.txt", "target.txt"}));
}

// As root, a copy made through another user's link to root's file is no more open than that
// file: a 0600 file gives a copy of 0600, and in a set-gid folder of another group a 0640 file
// gives a copy that group cannot read.
TEST_F(SafeWrite, AsRootACopyIsNeverMoreOpenThanTheFileItCopies) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    fs::create_directory(Native("theirs"));
    ASSERT_EQ(::chown(Native("theirs").c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(Native("theirs").c_str(), 02777), 0);
    const struct {
        mode_t mode;
        const char* what;
        std::function<bool(const rtl::String& source, const rtl::String& dest)> copy;
    } cases[] = {
        {0600, "CopyFileNoReplace",
         [](const rtl::String& source, const rtl::String& dest) {
             rtl::String error;
             return os::CopyFileNoReplace(source, dest, error);
         }},
        {0640, "CopyFileNoReplace",
         [](const rtl::String& source, const rtl::String& dest) {
             rtl::String error;
             return os::CopyFileNoReplace(source, dest, error);
         }},
        {0640, "CopyFileTo",
         [](const rtl::String& source, const rtl::String& dest) {
             return os::CopyFileTo(source, dest, false);
         }},
    };
    for (const auto& c : cases) {
        char what[64];
        std::snprintf(what, sizeof what, "%s of %04o", c.what, c.mode);
        SCOPED_TRACE(what);
        fs::remove(Native("theirs/link"));
        fs::remove(Native("theirs/copy"));
        Put("root.txt", "root's");
        ASSERT_EQ(::chown(Native("root.txt").c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(Native("root.txt").c_str(), c.mode), 0);
        fs::create_symlink(Native("root.txt"), Native("theirs/link"));
        ASSERT_EQ(::lchown(Native("theirs/link").c_str(), kNobody, kNogroup), 0);
        ASSERT_TRUE(c.copy(Path("theirs/link"), Path("theirs/copy")));
        const struct stat st = EntryStatus(Native("theirs/copy"));
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_gid, 0u);
        EXPECT_FALSE(st.st_gid == kNogroup && (st.st_mode & 0044) != 0);
        EXPECT_EQ(Get("theirs/copy"), "root's");
    }
}

// As root, every replacement of another user's file keeps its owner and group with its
// permission bits (never a set-id bit); a link at the name is replaced by root's own file, what
// it leads to left alone. Run as that user, the same replacement of root's file in their folder
// saves, as the user's own file. What the process could not open for writing is never
// replaced: a file made read-only (refused as an open would be: root may write it), a FIFO, a
// device; a link to a read-only file is replaced, the file left as it is.
TEST_F(SafeWrite, AReplacementKeepsTheOwnerWhereTheProcessMay) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    // Each save gives "" when it saved, else its error.
    const struct {
        const char* what;
        bool followsNoLink; // refuses a link at the name
        std::function<std::string(const rtl::String& name)> save;
    } writers[] = {
        {"WriteFileReplacing", false,
         [](const rtl::String& name) {
             os::WriteFileReplacing(name, std::string_view("new"));
             return std::string();
         }},
        {"a stream", false,
         [](const rtl::String& name) {
             os::TSafeFileStream f(name, os::place_replacing, os::ModeToKeep(name));
             f.WriteBuffer("new", 3);
             f.Commit();
             return std::string();
         }},
        {"a safe write", false,
         [](const rtl::String& name) {
             os::TSafeWrite w;
             w.target = name;
             w.mode = os::ModeToKeep(name);
             rtl::String error;
             return os::WriteFileSafely(w, "new", error) ? std::string()
                                                         : rtl::StringToUtf8(error) + " ";
         }},
        {"RewriteFile", true,
         [](const rtl::String& name) {
             rtl::String error;
             return os::RewriteFile(
                        name, [](std::string& b) { return b = "new", true; }, error)
                        ? std::string()
                        : rtl::StringToUtf8(error) + " ";
         }},
        {"TStrings::SaveToFile", false,
         [](const rtl::String& name) {
             rtl::TStringList list;
             list.Add(u"new");
             list.SaveToFile(name, rtl::TEncoding::ANSI());
             return std::string();
         }},
        {"TMemoryStream::SaveToFile", false,
         [](const rtl::String& name) {
             rtl::TMemoryStream m;
             m.WriteBuffer("new", 3);
             m.SaveToFile(name);
             return std::string();
         }},
    };
    const auto saved = [](const auto& w, const rtl::String& name) {
        try {
            return w.save(name);
        } catch (const std::exception& e) {
            return std::string(e.what()) + " ";
        }
    };
    // What a string list saves: its line and a line break.
    const auto isNew = [](const std::string& bytes) { return bytes.rfind("new", 0) == 0; };
    const struct { mode_t mode, kept; } modes[] = {{0600, 0600}, {0644, 0644}, {04755, 0755}};
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        for (const auto& m : modes) {
            char what[16];
            std::snprintf(what, sizeof what, "%04o", m.mode);
            SCOPED_TRACE(what);
            Put("theirs.txt", "old");
            ASSERT_EQ(::chown(Native("theirs.txt").c_str(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chmod(Native("theirs.txt").c_str(), m.mode), 0);
            EXPECT_EQ(saved(w, Path("theirs.txt")), "");
            EXPECT_TRUE(isNew(Get("theirs.txt"))) << Get("theirs.txt");
            const struct stat st = EntryStatus(Native("theirs.txt"));
            EXPECT_EQ(st.st_uid, kNobody);
            EXPECT_EQ(st.st_gid, kNogroup);
            EXPECT_EQ(st.st_mode & 07777, m.kept);
        }
        fs::remove(Native("theirs.txt"));
        Put("target.txt", "target");
        ASSERT_EQ(::chown(Native("target.txt").c_str(), kNobody, kNogroup), 0);
        fs::create_symlink("target.txt", Native("theirs.txt"));
        ASSERT_EQ(::lchown(Native("theirs.txt").c_str(), kNobody, kNogroup), 0);
        EXPECT_EQ(saved(w, Path("theirs.txt")).empty(), !w.followsNoLink);
        const struct stat st = EntryStatus(Native("theirs.txt"));
        EXPECT_EQ(S_ISLNK(st.st_mode), w.followsNoLink);
        if (!w.followsNoLink) {
            EXPECT_EQ(st.st_uid, 0u);
            EXPECT_TRUE(isNew(Get("theirs.txt")));
        }
        EXPECT_EQ(Get("target.txt"), "target");
        EXPECT_EQ(EntryStatus(Native("target.txt")).st_uid, kNobody);
        fs::remove(Native("theirs.txt"));
        fs::remove(Native("target.txt"));

        // A FIFO a reader waits on, at the name or where a link there leads: refused at once,
        // kept (the link too), and nothing reaches the reader.
        ASSERT_EQ(::mkfifo(Native("fifo").c_str(), 0666), 0);
        fs::create_symlink("fifo", Native("to-fifo"));
        const int reader = ::open(Native("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        for (const char* name : {"fifo", "to-fifo"}) {
            SCOPED_TRACE(name);
            EXPECT_NE(saved(w, Path(name)).find("regular file"), std::string::npos);
        }
        EXPECT_TRUE(S_ISFIFO(EntryStatus(Native("fifo")).st_mode));
        EXPECT_TRUE(fs::is_symlink(Native("to-fifo")));
        char b = 0;
        EXPECT_LE(::read(reader, &b, 1), 0) << "the FIFO was written to";
        ::close(reader);
        fs::remove(Native("fifo"));
        fs::remove(Native("to-fifo"));
        // A device node (the null device's numbers), at the name or where a link there leads:
        // refused, kept.
        if (::mknod(Native("device").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
            fs::create_symlink("device", Native("to-device"));
            for (const char* name : {"device", "to-device"}) {
                SCOPED_TRACE(name);
                EXPECT_NE(saved(w, Path(name)).find("regular file"), std::string::npos);
            }
            const struct stat dev = EntryStatus(Native("device"));
            EXPECT_TRUE(S_ISCHR(dev.st_mode));
            EXPECT_EQ(dev.st_rdev, ::makedev(1, 3));
            EXPECT_TRUE(fs::is_symlink(Native("to-device")));
            fs::remove(Native("device"));
            fs::remove(Native("to-device"));
        }
        EXPECT_EQ(Names(), std::set<std::string>{}) << "a temporary file was left";
    }

    // As nobody, in nobody's folder: nobody's read-only file is refused as an open would refuse
    // it, the file as it was; a link to it is replaced, the file left as it is. A file anyone
    // may write, in root's folder, cannot be replaced either: the error names the folder.
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    fs::create_directory(Native("nobodys"));
    ASSERT_EQ(::chown(Native("nobodys").c_str(), kNobody, kNogroup), 0);
    fs::create_directory(Native("roots"));
    ASSERT_EQ(::chmod(Native("roots").c_str(), 0755), 0);
    const std::string rootsFolder = "\"" + Native("roots").string() + "\"";
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        Put("nobodys/ro.txt", "old");
        Put("nobodys/target.txt", "target");
        fs::create_symlink("target.txt", Native("nobodys/link"));
        for (const char* name : {"nobodys/ro.txt", "nobodys/target.txt", "nobodys/link"}) {
            ASSERT_EQ(::lchown(Native(name).c_str(), kNobody, kNogroup), 0);
            if (!fs::is_symlink(Native(name))) {
                ASSERT_EQ(::chmod(Native(name).c_str(), 0444), 0);
            }
        }
        const ino_t inode = EntryStatus(Native("nobodys/ro.txt")).st_ino;
        // 0: refused, the error saying why; 1: saved; 2: refused otherwise.
        const auto asNobody = [&](const char* name, const std::string& why = "Permission denied") {
            const int status = InChild([&] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 ||
                    ::setuid(kNobody) != 0)
                    return 77;
                const std::string error = saved(w, Path(name));
                return error.empty() ? 1 : error.find(why) != std::string::npos ? 0 : 2;
            });
            EXPECT_TRUE(WIFEXITED(status)) << status;
            EXPECT_NE(WEXITSTATUS(status), 77) << "cannot run as another user";
            return WEXITSTATUS(status);
        };
        EXPECT_EQ(asNobody("nobodys/ro.txt"), 0);
        EXPECT_EQ(Get("nobodys/ro.txt"), "old");
        const struct stat ro = EntryStatus(Native("nobodys/ro.txt"));
        EXPECT_EQ(ro.st_ino, inode) << "the file was replaced";
        EXPECT_EQ(ro.st_mode & 07777, 0444u);
        EXPECT_EQ(asNobody("nobodys/link"), w.followsNoLink ? 2 : 1);
        EXPECT_EQ(fs::is_symlink(Native("nobodys/link")), w.followsNoLink);
        if (!w.followsNoLink) {
            EXPECT_TRUE(isNew(Get("nobodys/link")));
        }
        EXPECT_EQ(Get("nobodys/target.txt"), "target");
        EXPECT_EQ(EntryStatus(Native("nobodys/target.txt")).st_mode & 07777, 0444u);
        EXPECT_EQ(safe_write_testing::FolderNames(Native("nobodys")),
                  (std::set<std::string>{"link", "ro.txt", "target.txt"}));
        for (const char* name : {"nobodys/ro.txt", "nobodys/target.txt", "nobodys/link"})
            fs::remove(Native(name));
        Put("roots/open.txt", "old");
        ASSERT_EQ(::chmod(Native("roots/open.txt").c_str(), 0666), 0);
        EXPECT_EQ(asNobody("roots/open.txt", rootsFolder), 0);
        EXPECT_EQ(Get("roots/open.txt"), "old");
        EXPECT_EQ(safe_write_testing::FolderNames(Native("roots")),
                  std::set<std::string>{"open.txt"});
    }

    // Where the process may not give the owner, the save of a file it may write still
    // succeeds: the file is the process's, in the old file's group where that is one of the
    // process's groups, else in the process's own, with the old bits either way.
    fs::create_directory(Native("folder"));
    ASSERT_EQ(::chown(Native("folder").c_str(), kNobody, kNogroup), 0);
    constexpr gid_t kTheirs = 4242, kOther = 4343;
    const struct {
        const char* name;
        gid_t group, after;
        mode_t mode; // writable by the group kTheirs, or by anyone
    } files[] = {{"folder/theirs.txt", kTheirs, kTheirs, 0664},
                 {"folder/other.txt", kOther, kNogroup, 0666}};
    for (const auto& f : files) {
        Put(f.name, "old");
        ASSERT_EQ(::chown(Native(f.name).c_str(), 0, f.group), 0);
        ASSERT_EQ(::chmod(Native(f.name).c_str(), f.mode), 0);
    }
    const int status = InChild([&] {
        const gid_t groups[] = {kTheirs};
        if (::setgroups(1, groups) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
            return 77;
        try {
            for (const auto& f : files)
                os::WriteFileReplacing(Path(f.name), std::string_view("new"));
        } catch (const rtl::Exception&) {
            return 1;
        }
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 77) << "cannot run as another user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Get(f.name), "new");
        const struct stat st = EntryStatus(Native(f.name));
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, f.after);
        EXPECT_EQ(st.st_mode & 07777, f.mode);
    }
}

// A folder of its own on /dev/shm, for moves from another file system; removed when it goes.
// Empty where /dev/shm is missing or is the file system of near.
class ShmFolder {
public:
    explicit ShmFolder(const fs::path& near) {
        std::string pattern = "/dev/shm/qx_os_XXXXXX";
        struct stat shm {
        }, disk{};
        if (::stat("/dev/shm", &shm) != 0 || ::stat(near.c_str(), &disk) != 0 ||
            shm.st_dev == disk.st_dev || ::mkdtemp(pattern.data()) == nullptr)
            return;
        dir_ = pattern;
        ::chmod(dir_.c_str(), 0755);
    }
    ~ShmFolder() {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }
    ShmFolder(const ShmFolder&) = delete;
    ShmFolder& operator=(const ShmFolder&) = delete;
    const fs::path& Dir() const { return dir_; }

private:
    fs::path dir_;
};

rtl::String Wide(const fs::path& path) {
    return rtl::Utf8ToString(path.string());
}

// As root, a copy of another user's file is root's own, while the copy a move makes is the same
// file from its owner's side: its owner and group, across file systems too (from /dev/shm to the
// disk, where they are two). Either way only the permission bits, never a set-id bit.
TEST_F(SafeWrite, AsRootACopyIsRootsAndAMovedFileKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const ShmFolder shm(dir_);
    const struct {
        const char* what;
        uid_t owner;
        bool fromShm; // the source on /dev/shm, the copy on the disk
        std::function<bool(const rtl::String& source, const rtl::String& dest)> copy;
    } copies[] = {
        {"CopyFileTo", 0, false,
         [](const rtl::String& source, const rtl::String& dest) {
             return os::CopyFileTo(source, dest, true);
         }},
        {"CopyFileTo over a file", 0, false,
         [this](const rtl::String& source, const rtl::String& dest) {
             Put("copy", "old");
             return os::CopyFileTo(source, dest, false);
         }},
        {"CopyFileNoReplace", 0, false,
         [](const rtl::String& source, const rtl::String& dest) {
             rtl::String error;
             return os::CopyFileNoReplace(source, dest, error);
         }},
        {"CopyFileSafely", 0, false,
         [](const rtl::String& source, const rtl::String& dest) {
             rtl::String error;
             return os::CopyFileSafely(source, dest, os::place_replacing, true, error);
         }},
        {"CopyFileTo of a move", kNobody, false,
         [](const rtl::String& source, const rtl::String& dest) {
             return os::CopyFileTo(source, dest, false, os::copy_moved);
         }},
        {"CopyFileSafely of a move", kNobody, true,
         [](const rtl::String& source, const rtl::String& dest) {
             rtl::String error;
             return os::CopyFileSafely(source, dest, os::place_new, true, error, nullptr,
                                       os::copy_moved);
         }},
        {"MoveFileTo", kNobody, true,
         [](const rtl::String& source, const rtl::String& dest) {
             return os::MoveFileTo(source, dest);
         }},
    };
    const struct { mode_t mode, kept; } modes[] = {{0600, 0600}, {0640, 0640}, {06750, 0750}};
    for (const auto& c : copies) {
        if (c.fromShm && shm.Dir().empty())
            continue; // /dev/shm is not another file system here
        for (const auto& m : modes) {
            char what[80];
            std::snprintf(what, sizeof what, "%s of %04o", c.what, m.mode);
            SCOPED_TRACE(what);
            const fs::path source = (c.fromShm ? shm.Dir() : dir_) / "theirs";
            fs::remove(Native("copy"));
            std::ofstream(source) << "their bytes";
            ASSERT_EQ(::chown(source.c_str(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chmod(source.c_str(), m.mode), 0);
            ASSERT_TRUE(c.copy(Wide(source), Path("copy")));
            EXPECT_EQ(Get("copy"), "their bytes");
            const struct stat st = EntryStatus(Native("copy"));
            EXPECT_EQ(st.st_uid, c.owner);
            EXPECT_EQ(st.st_gid, kNogroup);
            EXPECT_EQ(st.st_mode & 07777, m.kept);
        }
    }
}

// A move across file systems that could not delete its source copies nothing: as nobody, from a
// folder on /dev/shm it may not write in, or a sticky one where neither the file nor the folder
// is its own, to the disk; false, nothing at dest, the source as it was. Root moves out of any
// sticky folder. Where the delete fails after all, the copy goes again while the source is
// still the file copied (where a link there leads) and dest the copy placed, and stays where
// either changed (then it may hold the only bytes of the file moved).
TEST_F(SafeWrite, AMoveThatCannotDeleteItsSourceLeavesNoCopy) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const ShmFolder shm(dir_);
    if (shm.Dir().empty())
        GTEST_SKIP() << "/dev/shm is not another file system here";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    fs::create_directory(Native("out"));
    ASSERT_EQ(::chown(Native("out").c_str(), kNobody, kNogroup), 0);
    const fs::path from = shm.Dir() / "from", source = from / "file", dest = Native("out/file");
    constexpr uid_t kDaemon = 1;
    enum TAfter { nothing, delete_refused, dest_replaced, source_replaced };
    const struct {
        const char* what;
        mode_t folder;
        uid_t folderOwner, fileOwner;
        TAfter after; // what happens once the copy is placed
        bool moved, copied, copyKept;
        bool link;   // the source is a link to the file (beside it), which the copy follows
        bool asRoot; // the move is root's, not nobody's
    } cases[] = {
        {"a folder it cannot write in", 0755, 0, kNobody, nothing, false, false, false, false,
         false},
        {"a sticky folder, neither its own", 01777, 0, 0, nothing, false, false, false, false,
         false},
        {"a sticky folder, the file its own", 01777, 0, kNobody, nothing, true, true, true, false,
         false},
        {"a sticky folder of its own", 01777, kNobody, 0, nothing, true, true, true, false, false},
        {"as root, a sticky folder of nobody's, daemon's file", 01777, kNobody, kDaemon, nothing,
         true, true, true, false, true},
        {"the delete refused after the copy", 0755, kNobody, kNobody, delete_refused, false, true,
         false, false, false},
        {"the delete refused after the copy, the source a link", 0755, kNobody, kNobody,
         delete_refused, false, true, false, true, false},
        {"the copy replaced at dest", 0755, kNobody, kNobody, dest_replaced, false, true, false,
         false, false},
        {"the source replaced", 0755, kNobody, kNobody, source_replaced, false, true, true, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(from);
        fs::remove_all(dest);
        fs::create_directory(from);
        const fs::path file = c.link ? from / "target" : source;
        std::ofstream(file) << "the bytes";
        ASSERT_EQ(::chown(file.c_str(), c.fileOwner, kNogroup), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        // A time of its own, which the file moved keeps.
        const struct timespec when[2] = {{1000000000, 0}, {1000000000, 123456789}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), when, 0), 0);
        if (c.link) {
            fs::create_symlink("target", source);
            ASSERT_EQ(::lchown(source.c_str(), c.fileOwner, kNogroup), 0);
        }
        ASSERT_EQ(::chown(from.c_str(), c.folderOwner, kNogroup), 0);
        ASSERT_EQ(::chmod(from.c_str(), c.folder), 0);
        int placed = 0;
        const int status = InChild([&] {
            if (!c.asRoot &&
                (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0))
                return 77;
            os::TSafeWriteFaults plan;
            plan.after_place = [&] {
                ++placed;
                if (c.after == source_replaced) {
                    std::ofstream(from / "other") << "other bytes";
                    ::rename((from / "other").c_str(), source.c_str());
                }
                if (c.after == dest_replaced) {
                    std::ofstream(Native("out/other")) << "other bytes";
                    ::rename(Native("out/other").c_str(), dest.c_str());
                }
                if (c.after != nothing)
                    ::chmod(from.c_str(), 0555);
            };
            os::TSafeWriteFaultScope scope(plan);
            const bool moved = os::MoveFileTo(Wide(source), Wide(dest));
            return (moved == c.moved ? 0 : 1) | ((placed > 0) == c.copied ? 0 : 2);
        });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        ASSERT_NE(WEXITSTATUS(status), 77) << "cannot run as another user";
        EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "the move's answer";
        EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << (c.copied ? "nothing copied" : "copied");
        ::chmod(from.c_str(), 0755);
        std::ifstream in(source);
        const std::string left(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(left, c.moved ? "" : c.after == source_replaced ? "other bytes" : "the bytes");
        const std::string at = fs::exists(dest) ? Get("out/file") : "(none)";
        EXPECT_EQ(at, c.copyKept                 ? "the bytes"
                      : c.after == dest_replaced ? "other bytes"
                                                 : "(none)");
        if (c.moved) {
            const struct stat st = EntryStatus(dest);
            EXPECT_EQ(st.st_mtim.tv_sec, when[1].tv_sec);
            EXPECT_EQ(st.st_mtim.tv_nsec, when[1].tv_nsec);
            if (c.asRoot) {
                EXPECT_EQ(st.st_uid, c.fileOwner);
            }
        }
    }
}

// The bytes of an access ACL as the system.posix_acl_access attribute holds them: a version,
// then (tag, permissions, id) entries in the order of their tags.
std::string AclBytes(std::initializer_list<std::array<uint32_t, 3>> entries) {
    std::string b;
    const auto put = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(2, 4);
    for (const auto& e : entries) {
        put(e[0], 2);
        put(e[1], 2);
        put(e[2], 4);
    }
    return b;
}

// Whether the user (in the group alone) can open path to read; -1 where the child could not
// become that user.
int CanRead(const fs::path& path, uid_t user, gid_t group) {
    const int status = InChild([&] {
        if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            return 77;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 ? 0 : 1;
    });
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 77)
        return -1;
    return WEXITSTATUS(status) == 0 ? 1 : 0;
}

// A file whose access ACL keeps its own group out gives a copy, a replacement and a moved copy
// the same ACL, not the bare bits (under an ACL the group's bits are its mask): root's 0640 file
// in nobody's group, readable by daemon alone. Where an ACL cannot be given, the group's bits go.
// As root; skipped where the file system takes no ACL.
TEST_F(SafeWrite, ACopyOrAReplacementKeepsTheAccessAcl) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    constexpr uid_t kDaemon = 1;
    constexpr uint32_t kNone = 0xFFFFFFFF;
    // user::rw-, user:daemon:r--, group::---, mask::r--, other::---
    const std::string acl = AclBytes({{0x01, 6, kNone},
                                      {0x02, 4, kDaemon},
                                      {0x04, 0, kNone},
                                      {0x10, 4, kNone},
                                      {0x20, 0, kNone}});
    const char* const kAcl = "system.posix_acl_access";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const ShmFolder shm(dir_);
    const auto make = [&](const fs::path& file) {
        fs::remove(file);
        std::ofstream(file) << "secret";
        EXPECT_EQ(::chown(file.c_str(), 0, kNogroup), 0);
        return ::setxattr(file.c_str(), kAcl, acl.data(), acl.size(), 0) == 0;
    };
    if (!make(Native("probe")))
        GTEST_SKIP() << "the file system takes no ACL here";
    ASSERT_EQ(EntryStatus(Native("probe")).st_mode & 0777, 0640u);
    ASSERT_EQ(CanRead(Native("probe"), kNobody, kNogroup), 0);
    ASSERT_EQ(CanRead(Native("probe"), kDaemon, kDaemon), 1);
    fs::remove(Native("probe"));
    const struct {
        const char* what;
        bool fromShm;
        const char* result;
        std::function<bool(const rtl::String& file, const rtl::String& copy)> write;
    } writers[] = {
        {"CopyFileTo", false, "copy",
         [](const rtl::String& file, const rtl::String& copy) {
             return os::CopyFileTo(file, copy, false);
         }},
        {"CopyFileNoReplace", false, "copy",
         [](const rtl::String& file, const rtl::String& copy) {
             rtl::String error;
             return os::CopyFileNoReplace(file, copy, error);
         }},
        {"MoveFileTo", true, "copy",
         [](const rtl::String& file, const rtl::String& copy) {
             return os::MoveFileTo(file, copy);
         }},
        {"WriteFileReplacing", false, "file",
         [](const rtl::String& file, const rtl::String&) {
             os::WriteFileReplacing(file, std::string_view("secret, anew"));
             return true;
         }},
        {"a stream", false, "file",
         [](const rtl::String& file, const rtl::String&) {
             os::TSafeFileStream f(file);
             f.WriteBuffer("secret, anew", 12);
             f.Commit();
             return true;
         }},
        {"RewriteFile", false, "file",
         [](const rtl::String& file, const rtl::String&) {
             rtl::String error;
             return os::RewriteFile(
                 file, [](std::string& b) { return b += ", anew", true; }, error);
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        if (w.fromShm && shm.Dir().empty())
            continue; // /dev/shm is not another file system here
        const fs::path file = (w.fromShm ? shm.Dir() : dir_) / "file";
        fs::remove(Native("copy"));
        if (!make(file)) {
            ADD_FAILURE() << "no ACL on " << file;
            continue;
        }
        ASSERT_TRUE(w.write(Wide(file), Path("copy")));
        const fs::path result = Native(w.result);
        EXPECT_EQ(Get(w.result).substr(0, 6), "secret");
        EXPECT_EQ(EntryStatus(result).st_gid, kNogroup);
        EXPECT_EQ(EntryStatus(result).st_mode & 07777, 0640u);
        EXPECT_EQ(CanRead(result, kNobody, kNogroup), 0) << "nobody reads it";
        EXPECT_EQ(CanRead(result, kDaemon, kDaemon), 1) << "daemon cannot read it";
        std::string got(acl.size(), '\0');
        EXPECT_EQ(::getxattr(result.c_str(), kAcl, got.data(), got.size()),
                  static_cast<ssize_t>(acl.size()));
        EXPECT_EQ(got, acl);
    }
    // A file without an ACL gives none, also in a folder whose default ACL would open it to
    // daemon: root's 0640 file of root's group stays closed to daemon. A file written new, that
    // keeps no mode, takes the folder's default ACL.
    // user::rwx, user:daemon:r-x, group::r-x, mask::r-x, other::r-x
    const std::string inherited = AclBytes({{0x01, 7, kNone},
                                            {0x02, 5, kDaemon},
                                            {0x04, 5, kNone},
                                            {0x10, 5, kNone},
                                            {0x20, 5, kNone}});
    fs::create_directory(Native("inherits"));
    ASSERT_EQ(::setxattr(Native("inherits").c_str(), "system.posix_acl_default", inherited.data(),
                         inherited.size(), 0),
              0);
    const auto hasAcl = [kAcl](const fs::path& file) {
        return ::getxattr(file.c_str(), kAcl, nullptr, 0) >= 0;
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(std::string(w.what) + " in a folder with a default ACL");
        if (w.fromShm && shm.Dir().empty())
            continue;
        const fs::path file = (w.fromShm ? shm.Dir() : Native("inherits")) / "file";
        fs::remove(Native("inherits/copy"));
        fs::remove(file);
        std::ofstream(file) << "secret";
        ::removexattr(file.c_str(), kAcl);
        ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        ASSERT_FALSE(hasAcl(file));
        ASSERT_TRUE(w.write(Wide(file), Wide(Native("inherits/copy"))));
        const fs::path result = Native("inherits") / w.result;
        EXPECT_EQ(Get("inherits/" + std::string(w.result)).substr(0, 6), "secret");
        EXPECT_EQ(EntryStatus(result).st_gid, 0u);
        EXPECT_EQ(EntryStatus(result).st_mode & 07777, 0640u);
        EXPECT_FALSE(hasAcl(result));
        EXPECT_EQ(CanRead(result, kDaemon, kDaemon), 0) << "daemon reads it";
    }
    os::TSafeWrite fresh;
    fresh.target = Path("inherits/new");
    rtl::String freshError;
    ASSERT_TRUE(os::WriteFileSafely(fresh, "new", freshError)) << rtl::StringToUtf8(freshError);
    EXPECT_TRUE(hasAcl(Native("inherits/new")));
    EXPECT_EQ(CanRead(Native("inherits/new"), kDaemon, kDaemon), 1);
    // An ACL the file cannot be given leaves the file without the group's bits.
    os::TSafeWrite w;
    w.target = Path("refused");
    w.mode = 0640;
    w.mode.acl = "not an ACL";
    rtl::String error;
    ASSERT_TRUE(os::WriteFileSafely(w, "bytes", error)) << rtl::StringToUtf8(error);
    EXPECT_EQ(EntryStatus(Native("refused")).st_mode & 07777, 0600u);
}

// On a file system that keeps no extended attributes (ramfs), a save over a 0664 file and a copy
// of one keep 0664: there is no ACL there to take away, nor a reason to take the group's bits.
// As root in a private mount namespace; skipped where no ramfs can be mounted.
TEST_F(SafeWrite, WithoutExtendedAttributesTheGroupKeepsItsBits) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    fs::create_directory(Native("ram"));
    const std::string ram = Native("ram").string();
    const struct {
        const char* what;
        const char* result; // the file written, in the ramfs
        std::function<bool()> write;
    } writers[] = {
        {"WriteFileReplacing", "file",
         [this] {
             os::WriteFileReplacing(Path("ram/file"), std::string_view("new"));
             return true;
         }},
        {"CopyFileTo", "copy",
         [this] { return os::CopyFileTo(Path("ram/file"), Path("ram/copy"), true); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        // 0: the bits kept; 1: not; 2: not written; 78: no ramfs mounted.
        const int status = InChild([&] {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("ramfs", ram.c_str(), "ramfs", 0, "mode=0755") != 0)
                return 78;
            const std::string file = ram + "/file";
            std::ofstream(file) << "old";
            struct stat st {};
            try {
                if (::chmod(file.c_str(), 0664) != 0 || !w.write() ||
                    ::stat((ram + "/" + w.result).c_str(), &st) != 0)
                    return 2;
            } catch (const std::exception&) {
                return 2;
            }
            return (st.st_mode & 07777) == 0664 ? 0 : 1;
        });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        if (WEXITSTATUS(status) == 78)
            GTEST_SKIP() << "no ramfs can be mounted here";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(safe_write_testing::FolderNames(Native("ram")), std::set<std::string>{});
}

// Installs in this process (a child's) a seccomp filter under which faccessat2 answers the error
// faccessat2Answer, and the older faccessat faccessatAnswer (0: runs), every other call running
// as before; false where the system refuses the filter or it does not take.
bool RefuseAccessCalls(int faccessat2Answer, int faccessatAnswer) {
#if defined(__x86_64__) || defined(__aarch64__)
#if defined(__x86_64__)
    constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#else
    constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#endif
    constexpr uint32_t kFaccessat2 = 439; // its number on both
    std::vector<sock_filter> code = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 0, 0), // to the last, set below
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
    };
    const auto refuse = [&code](uint32_t call, int answer) {
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        code.push_back(
            BPF_STMT(BPF_RET | BPF_K,
                     SECCOMP_RET_ERRNO | (static_cast<uint32_t>(answer) & SECCOMP_RET_DATA)));
    };
    refuse(kFaccessat2, faccessat2Answer);
    if (faccessatAnswer != 0)
        refuse(SYS_faccessat, faccessatAnswer);
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    code[1].jf = static_cast<uint8_t>(code.size() - 3);
    const struct sock_fprog program = {static_cast<unsigned short>(code.size()), code.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return false;
    errno = 0;
    if (::syscall(kFaccessat2, AT_FDCWD, "/", F_OK, 0) != -1 || errno != faccessat2Answer)
        return false;
    errno = 0;
    return faccessatAnswer == 0
               ? ::syscall(SYS_faccessat, AT_FDCWD, "/", F_OK) == 0
               : ::syscall(SYS_faccessat, AT_FDCWD, "/", F_OK) == -1 && errno == faccessatAnswer;
#else
    (void)faccessat2Answer;
    (void)faccessatAnswer;
    return false; // no filter is written for this architecture
#endif
}

// Where the kernel lacks faccessat2 (ENOSYS) or a container's filter refuses it (EPERM), a
// replacement is still asked as the kernel answers an open: as nobody, root's file that an ACL
// lets nobody write is saved, root's 0666 file that an ACL keeps nobody out of is refused
// ("Permission denied"), and nobody's own 0644 and 0444 files are saved and refused as their
// bits say. Where no answer can be had (the older call refused too, or a real user other than
// the effective one, whose rights the older call would give), the rename decides: what it
// would save is saved. A move across file systems asks its delete so, and moves.
TEST_F(SafeWrite, AReplacementIsAskedAsTheKernelAnswersWithoutFaccessat2) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    constexpr uint32_t kNone = 0xFFFFFFFF;
    constexpr uid_t kDaemon = 1;
    const char* const kAcl = "system.posix_acl_access";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    fs::create_directory(Native("shared"));
    ASSERT_EQ(::chown(Native("shared").c_str(), kNobody, kNogroup), 0);
    const struct {
        const char* what;
        uid_t owner;
        mode_t mode;
        std::string acl; // empty for none
        bool saved;
    } files[] = {
        // user::rw-, user:nobody:rw-, group::r--, mask::rw-, other::r--
        {"root's file an ACL lets nobody write", 0, 0644,
         AclBytes({{0x01, 6, kNone},
                   {0x02, 6, kNobody},
                   {0x04, 4, kNone},
                   {0x10, 6, kNone},
                   {0x20, 4, kNone}}),
         true},
        // user::rw-, user:nobody:r--, group::rw-, mask::rw-, other::rw-
        {"root's 0666 file an ACL keeps nobody out of", 0, 0666,
         AclBytes({{0x01, 6, kNone},
                   {0x02, 4, kNobody},
                   {0x04, 6, kNone},
                   {0x10, 6, kNone},
                   {0x20, 6, kNone}}),
         false},
        {"nobody's 0644 file", kNobody, 0644, "", true},
        {"nobody's 0444 file", kNobody, 0444, "", false},
    };
    const struct {
        const char* what;
        int faccessat2, faccessat; // the filter's answers (0: the call runs)
        uid_t realUser;            // the effective user is nobody
        bool answered;             // whether the kernel's answer can be had
    } filters[] = {
        {"faccessat2 answering ENOSYS", ENOSYS, 0, kNobody, true},
        {"faccessat2 answering EPERM", EPERM, 0, kNobody, true},
        {"both calls answering EPERM", EPERM, EPERM, kNobody, false},
        {"faccessat2 answering ENOSYS, the real user daemon", ENOSYS, 0, kDaemon, false},
        {"faccessat2 answering EPERM, the real user daemon", EPERM, 0, kDaemon, false},
    };
    const ShmFolder shm(dir_);
    for (const auto& filter : filters) {
        SCOPED_TRACE(filter.what);
        // 0: saved; 1: refused "Permission denied"; 2: failed otherwise; 78: no filter.
        const auto asNobody = [&](const std::function<int()>& run) {
            const int status = InChild([&] {
                if (!RefuseAccessCalls(filter.faccessat2, filter.faccessat))
                    return 78;
                if (::setgroups(0, nullptr) != 0 ||
                    ::setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
                    ::setresuid(filter.realUser, kNobody, kNobody) != 0)
                    return 77;
                return run();
            });
            EXPECT_TRUE(WIFEXITED(status)) << status;
            EXPECT_NE(WEXITSTATUS(status), 77) << "cannot run as another user";
            return WEXITSTATUS(status);
        };
        if (asNobody([] { return 0; }) == 78)
            GTEST_SKIP() << "no seccomp filter can be installed here";
        for (const auto& f : files) {
            if (!filter.answered && !f.saved)
                continue; // the rename decides
            SCOPED_TRACE(f.what);
            const fs::path file = Native("shared/file");
            fs::remove(file);
            Put("shared/file", "old");
            // Root's files in root's group, so that their group's bits say nothing of nobody.
            ASSERT_EQ(::chown(file.c_str(), f.owner, f.owner == 0 ? 0 : kNogroup), 0);
            ASSERT_EQ(::chmod(file.c_str(), f.mode), 0);
            if (!f.acl.empty() &&
                ::setxattr(file.c_str(), kAcl, f.acl.data(), f.acl.size(), 0) != 0)
                GTEST_SKIP() << "the file system takes no ACL here";
            const int got = asNobody([&] {
                os::TSafeWrite w;
                w.target = Path("shared/file");
                w.mode = os::ModeToKeep(w.target);
                rtl::String error;
                if (os::WriteFileSafely(w, "new", error))
                    return 0;
                return rtl::StringToUtf8(error).find("Permission denied") != std::string::npos ? 1
                                                                                               : 2;
            });
            EXPECT_EQ(got, f.saved ? 0 : 1);
            EXPECT_EQ(Get("shared/file"), f.saved ? "new" : "old");
            EXPECT_EQ(safe_write_testing::FolderNames(Native("shared")),
                      std::set<std::string>{"file"});
        }
        if (shm.Dir().empty())
            continue; // /dev/shm is not another file system here
        const fs::path from = shm.Dir() / "from";
        fs::remove_all(from);
        fs::create_directory(from);
        std::ofstream(from / "file") << "moved";
        ASSERT_EQ(::chown(from.c_str(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chown((from / "file").c_str(), kNobody, kNogroup), 0);
        EXPECT_EQ(asNobody([&] {
                      return os::MoveFileTo(Wide(from / "file"), Path("shared/moved")) ? 0 : 2;
                  }),
                  0);
        EXPECT_FALSE(fs::exists(from / "file"));
        EXPECT_EQ(Get("shared/moved"), "moved");
        fs::remove(Native("shared/moved"));
    }
}

// A replacing stream told no mode keeps the replaced file's bits (and as root its owner and
// group), as the regular file at the name has them; over a link, which it replaces, a new
// file's mode.
TEST_F(SafeWrite, AStreamToldNoModeKeepsTheReplacedFilesMode) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        mode_t mode; // of the file replaced (a link's target for "link")
        bool link;   // the name a link to that file
        uid_t owner; // of the file replaced, set where root
        mode_t kept; // the new file's bits
        uid_t keeps; // the new file's owner, where root
    } cases[] = {
        {"0600", 0600, false, 0, 0600, 0},
        {"0640", 0640, false, 0, 0640, 0},
        {"04755", 04755, false, 0, 0755, 0},
        {"a link to 0600", 0600, true, 0, 0644, 0},
        {"nobody's 0600", 0600, false, kNobody, 0600, kNobody},
        {"a link to nobody's 0600", 0600, true, kNobody, 0644, 0},
    };
    const mode_t mask = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != 0 && !root)
            continue;
        fs::remove(Native("a.txt"));
        fs::remove(Native("target.txt"));
        const fs::path file = Native(c.link ? "target.txt" : "a.txt");
        std::ofstream(file) << "old";
        if (c.owner != 0) {
            ASSERT_EQ(::chown(file.c_str(), c.owner, kNogroup), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.link)
            fs::create_symlink("target.txt", Native("a.txt"));
        {
            os::TSafeFileStream f(Path("a.txt"));
            EXPECT_EQ(f.Mode(), c.kept);
            f.WriteBuffer("new", 3);
            f.Commit();
        }
        const struct stat st = EntryStatus(Native("a.txt"));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.kept);
        if (root) {
            EXPECT_EQ(st.st_uid, c.keeps);
        }
        EXPECT_EQ(Get("a.txt"), "new");
        if (c.link) {
            EXPECT_EQ(Get("target.txt"), "old");
            EXPECT_EQ(EntryStatus(Native("target.txt")).st_mode & 07777, c.mode);
        }
    }
    ::umask(mask);
}

// A stream told to check a file at Commit places its file only while that file is still as it
// was read: changed, replaced or made meanwhile, the target stays as it is then and no
// temporary file is left.
TEST_F(SafeWrite, AStreamPlacesOnlyWhileTheFileCheckedIsAsRead) {
    const struct {
        const char* what;
        bool exists; // a file there when the stream is made
        std::function<void()> meanwhile;
        bool placed;
        const char* after; // the target's bytes after the Commit; null for none there
    } cases[] = {
        {"unchanged", true, [] {}, true, "new"},
        {"appended to", true, [this] { std::ofstream(Native("a.txt"), std::ios::app) << "+"; },
         false, "old+"},
        {"replaced", true,
         [this] {
             Put("other", "oth");
             fs::rename(Native("other"), Native("a.txt"));
         },
         false, "oth"},
        {"removed", true, [this] { fs::remove(Native("a.txt")); }, false, nullptr},
        {"still absent", false, [] {}, true, "new"},
        {"made", false, [this] { Put("a.txt", "theirs"); }, false, "theirs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Native("a.txt"));
        if (c.exists)
            Put("a.txt", "old");
        const os::TFileIdentity asRead = os::IdentityOf(Path("a.txt"));
        bool raised = false;
        {
            os::TSafeFileStream f(Path("a.txt"));
            f.CheckAtCommit(Path("a.txt"), asRead);
            f.WriteBuffer("new", 3);
            c.meanwhile();
            try {
                f.Commit();
            } catch (const rtl::EFCreateError& e) {
                raised = true;
                EXPECT_EQ(rtl::StringToUtf8(e.Message()),
                          "Cannot create file \"" + rtl::StringToUtf8(Path("a.txt")) + "\".");
            }
            EXPECT_EQ(f.Committed().exists, c.placed);
        }
        EXPECT_EQ(raised, !c.placed);
        if (c.after != nullptr) {
            EXPECT_EQ(Get("a.txt"), c.after);
            EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});
        } else {
            EXPECT_EQ(Names(), std::set<std::string>{});
        }
    }
}

// A new file gets the mode the umask leaves, from the kernel that makes it; the process's umask
// is never changed, so files another thread makes meanwhile keep it too.
TEST_F(SafeWrite, ANewFileGetsTheUmasksModeWithoutTheUmaskBeingChanged) {
    const mode_t before = ::umask(022);
    for (const mode_t mask : {027, 077, 022}) {
        char what[16];
        std::snprintf(what, sizeof what, "umask %04o", mask);
        SCOPED_TRACE(what);
        ::umask(mask);
        fs::remove(Native("saved"));
        fs::remove(Native("streamed"));
        os::WriteFileReplacing(Path("saved"), std::string_view("saved"));
        EXPECT_EQ(EntryStatus(Native("saved")).st_mode & 07777, 0666 & ~mask);
        {
            os::TSafeFileStream f(Path("streamed"));
            EXPECT_EQ(f.Mode(), 0666 & ~mask);
            f.WriteBuffer("x", 1);
            f.Commit();
            EXPECT_EQ(f.Committed().mode, 0666 & ~mask);
        }
        EXPECT_EQ(EntryStatus(Native("streamed")).st_mode & 07777, 0666 & ~mask);
    }
    fs::create_directory(Native("theirs"));
    fs::create_directory(Native("mine"));
    std::atomic<bool> done{false};
    int made = 0, open = 0;
    std::thread other([&] {
        while (!done.load()) {
            const std::string name = Native("theirs/" + std::to_string(made++)).string();
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0)
                continue;
            struct stat st {};
            if (::fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0644)
                ++open;
            ::close(fd);
            ::unlink(name.c_str());
        }
    });
    for (int i = 0; i < 1000; ++i)
        os::WriteFileReplacing(Path("mine/" + std::to_string(i)), std::string_view("x"));
    done = true;
    other.join();
    ::umask(before);
    EXPECT_GT(made, 0);
    EXPECT_EQ(open, 0) << "of " << made << " files made by another thread";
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
    safe_write_testing::TSaveUnderFaults replacing(dir_ / "a.txt", "old", save);
    replacing.syncs = false; // a stream save into memory, placed without a flush to disk
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(replacing), "new");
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
         "Cannot create file \"" + rtl::StringToUtf8(Path("a.txt")) + "\". Input/output error"},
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

// A file whose name leaves no room for the temporary name's 11 bytes is still saved: the
// temporary name's stem is cut, on a character boundary, to fit the system's 255 bytes.
TEST_F(SafeWrite, LongNamesGetAShortenedTemporaryName) {
    std::string two = "x", three;
    for (int i = 0; i < 127; ++i)
        two += "\xC3\xA9"; // e acute: the cut at 244 bytes falls inside one
    for (int i = 0; i < 85; ++i)
        three += "\xE8\xAA\x9E"; // a three-byte character: the cut falls inside one too
    const struct {
        std::string name;
        size_t stem; // bytes of the name the temporary name keeps
    } cases[] = {
        {std::string(244, 'a'), 244},
        {std::string(245, 'a'), 244},
        {std::string(255, 'a'), 244},
        {two, 243},
        {three, 243},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Put(c.name, "old");
        std::set<std::string> during;
        os::TSafeWriteFaults look;
        look.before_check = [&] { during = Names(); };
        rtl::String error;
        {
            os::TSafeWriteFaultScope scope(look);
            ASSERT_TRUE(os::RewriteFile(
                rtl::Utf8ToString((dir_ / c.name).string()),
                [](std::string& b) { return b = "new", true; }, error))
                << rtl::StringToUtf8(error);
        }
        EXPECT_EQ(Get(c.name), "new");
        EXPECT_EQ(Names(), std::set<std::string>{c.name});
        during.erase(c.name);
        ASSERT_EQ(during.size(), 1u);
        const std::string temp = *during.begin();
        EXPECT_EQ(temp.size(), 1 + c.stem + 4 + 6);
        EXPECT_EQ(temp.substr(0, 1 + c.stem), "." + c.name.substr(0, c.stem));
        EXPECT_EQ(rtl::StringToUtf8(rtl::Utf8ToString(temp)), temp) << "not cut on a boundary";
        EXPECT_TRUE(os::IsSafeWriteTemporaryName(rtl::Utf8ToString(temp)));
    }
}

// A stream save writes its temporary file exclusively and puts it in place only at Commit:
// every fault keeps the old file, a link at the name is replaced and never written through,
// and a stream left uncommitted leaves nothing.
TEST_F(SafeWrite, StreamsPutTheirFileInPlaceOnlyAtCommit) {
    std::string big(150000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    const auto save = [&] {
        os::TSafeFileStream f(Path("a.txt"), os::place_replacing, os::ModeToKeep(Path("a.txt")));
        f.WriteBuffer(big.data(), 100000); // more than the stream's buffer
        f.WriteBuffer(big.data() + 100000, 50000);
        f.Commit();
        return true;
    };
    safe_write_testing::TSaveUnderFaults unsynced(dir_ / "a.txt", "old", save);
    unsynced.syncs = false; // Commit not asked to flush to disk
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(unsynced), big);
    // Asked to, the commit flushes the file to disk first; a failed flush keeps the old file.
    const auto synced = [&] {
        os::TSafeFileStream f(Path("a.txt"), os::place_replacing, os::ModeToKeep(Path("a.txt")));
        f.WriteBuffer(big.data(), 10);
        f.Commit(true);
        return true;
    };
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile({dir_ / "a.txt", "old", synced}),
              big.substr(0, 10));
    {
        rtl::TIoFaultScope scope({});
        synced();
        EXPECT_EQ(rtl::IoFaults().syncs, 1);
    }
    Put("a.txt", "old");
    {
        rtl::TIoFaults failSync;
        failSync.fail_sync = 1;
        rtl::TIoFaultScope scope(failSync);
        EXPECT_THROW(synced(), rtl::EWriteError);
    }
    EXPECT_EQ(Get("a.txt"), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});

    Put("victim", "theirs");
    fs::create_symlink(dir_ / "victim", dir_ / "link");
    {
        os::TSafeFileStream f(Path("link"));
        f.WriteBuffer("ours", 4);
        f.Commit();
        f.Commit(); // does nothing
    }
    EXPECT_EQ(Get("victim"), "theirs");
    EXPECT_FALSE(fs::is_symlink(dir_ / "link"));
    EXPECT_EQ(Get("link"), "ours");
    {
        os::TSafeFileStream f(Path("link"));
        f.WriteBuffer("dropped", 7);
    }
    EXPECT_EQ(Get("link"), "ours");
    {
        os::TSafeFileStream f(Path("victim"), os::place_new);
        f.WriteBuffer("new", 3);
        EXPECT_THROW(f.Commit(), rtl::EFCreateError);
    }
    EXPECT_EQ(Get("victim"), "theirs");
    EXPECT_EQ(Names(), (std::set<std::string>{"a.txt", "link", "victim"}));
    EXPECT_THROW({ os::TSafeFileStream f(Path("none/a.txt")); }, rtl::EFCreateError);

    // A work folder of its own: the user's only, at a new name each time.
    const rtl::String one = os::MakeTemporaryFolder(Path("a.txt"));
    const rtl::String two = os::MakeTemporaryFolder(Path("a.txt"));
    EXPECT_NE(one, two);
    EXPECT_EQ(os::ExtractFilePath(one), Path());
    EXPECT_TRUE(os::IsSafeWriteTemporaryName(os::ExtractFileName(one)));
    struct stat st {};
    ASSERT_EQ(::stat(rtl::StringToUtf8(one).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_THROW(os::MakeTemporaryFolder(Path("none/a.txt")), rtl::EFCreateError);
}

// A read opens without blocking and refuses what is no regular file; given the identity a walk
// recorded for the name, it reads only that file, through a link too.
TEST_F(SafeWrite, AReadTakesOnlyTheRegularFileItExpects) {
    Put("a.txt", "alpha");
    Put("b.txt", "beta");
    fs::create_symlink("a.txt", dir_ / "link.txt");
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "a.txt").c_str(), &st), 0);
    const os::TFileId a{st.st_dev, st.st_ino};
    ASSERT_EQ(::stat((dir_ / "b.txt").c_str(), &st), 0);
    const os::TFileId b{st.st_dev, st.st_ino};
    struct Case {
        const char* name;
        const os::TFileId* expected;
        const char* bytes; // null: refused
        const char* why;   // the end of the error
        int code;          // the system's error passed on
    } const cases[] = {
        {"a.txt", nullptr, "alpha", "", 0},
        {"a.txt", &a, "alpha", "", 0},
        {"link.txt", &a, "alpha", "", 0},
        {"a.txt", &b, nullptr, "\": it is no longer the file that was listed", 0},
        {"link.txt", &b, nullptr, "\": it is no longer the file that was listed", 0},
        {"fifo.txt", nullptr, nullptr, "\": it is not a regular file", 0},
        {"fifo.txt", &a, nullptr, "\": it is not a regular file", 0},
        {"folder", nullptr, nullptr, "\": Is a directory", EISDIR},
        {"none.txt", &a, nullptr, "\": No such file or directory", ENOENT},
        {"", nullptr, nullptr, "\": No such file or directory", ENOENT},
    };
    for (const Case& c : cases) {
        std::string bytes = "stale";
        os::TFileIdentity identity;
        rtl::String error;
        int code = -1;
        const rtl::String name = *c.name == 0 ? rtl::String() : Path(c.name);
        const bool read = os::ReadFileWithIdentity(name, bytes, identity, error, c.expected, &code);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read, c.bytes != nullptr);
        EXPECT_EQ(code, c.code);
        if (c.bytes != nullptr) {
            EXPECT_EQ(bytes, c.bytes);
            EXPECT_EQ(identity.inode, a.inode);
        } else {
            EXPECT_EQ(bytes, "");
            EXPECT_TRUE(rtl::StringToUtf8(error).ends_with(c.why)) << rtl::StringToUtf8(error);
            EXPECT_NE(rtl::StringToUtf8(error).find(rtl::StringToUtf8(name)), std::string::npos);
        }
    }
    // A file replaced after the walk, by a rename over it, is refused; its identity is given.
    ::rename((dir_ / "b.txt").c_str(), (dir_ / "a.txt").c_str());
    std::string bytes;
    os::TFileIdentity identity;
    rtl::String error;
    EXPECT_FALSE(os::ReadFileWithIdentity(Path("a.txt"), bytes, identity, error, &a));
    EXPECT_TRUE(identity.exists);
    EXPECT_EQ(identity.inode, b.inode);
    EXPECT_TRUE(os::ReadFileWithIdentity(Path("a.txt"), bytes, identity, error, &b));
    EXPECT_EQ(bytes, "beta");
}

// The open descriptor numbers below 1024.
std::set<int> OpenDescriptors() {
    std::set<int> open;
    for (int fd = 0; fd < 1024; ++fd)
        if (::fcntl(fd, F_GETFD) != -1)
            open.insert(fd);
    return open;
}

// A read that the process's descriptors do not suffice for, whether its first open or its
// second fails, passes on the system's EMFILE with the message, and leaves open only what was
// open before; with /proc and without. Each in a child under a lowered RLIMIT_NOFILE.
TEST_F(SafeWrite, AReadWithoutADescriptorLeftPassesOnTheSystemsError) {
    Put("a.txt", "alpha");
    for (const bool proc : {true, false}) {
        for (const int free : {0, 1}) {
            SCOPED_TRACE(std::to_string(free) + " free" + (proc ? "" : ", without /proc"));
            const int status = InChild([&] {
                std::optional<safe_write_testing::WithoutDescriptorFolder> noProc;
                if (!proc)
                    noProc.emplace();
                const std::set<int> before = OpenDescriptors();
                int limit = 0;
                for (int unused = 0; unused < free || ::fcntl(limit, F_GETFD) != -1; ++limit)
                    if (::fcntl(limit, F_GETFD) == -1)
                        ++unused;
                rlimit nofile{};
                ::getrlimit(RLIMIT_NOFILE, &nofile);
                nofile.rlim_cur = static_cast<rlim_t>(limit);
                if (::setrlimit(RLIMIT_NOFILE, &nofile) != 0)
                    return 10;
                std::string bytes;
                os::TFileIdentity identity;
                rtl::String error;
                int code = 0;
                if (os::ReadFileWithIdentity(Path("a.txt"), bytes, identity, error, nullptr, &code))
                    return 11;
                if (code != EMFILE)
                    return 12;
                if (!rtl::StringToUtf8(error).ends_with("\": Too many open files"))
                    return 13;
                return OpenDescriptors() == before ? 0 : 14;
            });
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
    }
}

// A read that runs out of memory for the bytes raises std::bad_alloc and closes the file: in a
// child under a lowered RLIMIT_AS, each read of a large sparse file leaves the open descriptors
// as they were. The sanitizers reserve more address space than any such limit leaves.
TEST_F(SafeWrite, AReadThatRunsOutOfMemoryClosesItsFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers need the address space a memory limit takes away";
#endif
    { std::ofstream(dir_ / "big.txt") << "x"; }
    fs::resize_file(dir_ / "big.txt", uint64_t{1} << 30);
    const int status = InChild([&] {
        // The address space in use, and 256 MiB more.
        uint64_t pages = 0;
        if (!(std::ifstream("/proc/self/statm") >> pages))
            return 10;
        const std::set<int> before = OpenDescriptors();
        const rlim_t room = pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) + (256u << 20);
        const rlimit as{room, room};
        if (::setrlimit(RLIMIT_AS, &as) != 0)
            return 11;
        for (const bool proc : {true, false}) {
            std::optional<safe_write_testing::WithoutDescriptorFolder> noProc;
            if (!proc)
                noProc.emplace();
            for (int i = 0; i < 3; ++i) {
                std::string bytes;
                os::TFileIdentity identity;
                rtl::String error;
                try {
                    os::ReadFileWithIdentity(Path("big.txt"), bytes, identity, error);
                    return 12;
                } catch (const std::bad_alloc&) {
                }
                if (OpenDescriptors() != before)
                    return 13;
            }
        }
        return 0;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Whether two files hold the same bytes, read a piece at a time.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 20), q(1 << 20);
    while (x && y) {
        x.read(p.data(), static_cast<std::streamsize>(p.size()));
        y.read(q.data(), static_cast<std::streamsize>(q.size()));
        if (x.gcount() != y.gcount() || !std::equal(p.begin(), p.begin() + x.gcount(), q.begin()))
            return false;
    }
    return !x && !y && x.eof() && y.eof();
}

// A sparse file of size bytes with a few marks in it, so that a copy shows where it was cut.
void MakeSparseFile(const fs::path& file, uint64_t size) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << "first";
    fs::resize_file(file, size);
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    for (const uint64_t at : {size / 3, size / 2 + 7, size - 4}) {
        f.seekp(static_cast<std::streamoff>(at));
        f << "mark";
    }
}

// A copy's memory is a piece, whatever its file's size: in a child under a lowered RLIMIT_AS, a
// sparse file several times the room left is copied, and moved across file systems (from
// /dev/shm to the disk), its bytes whole; with less room than a piece, a copy and a move answer
// false (never an exception) and leave nothing. Files of 64 MiB, and of 1 GiB when
// QX_LARGE_TESTS is set. The sanitizers reserve more address space than any such limit leaves.
TEST_F(SafeWrite, ACopyNeedsMemoryForAPieceOnly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers need the address space a memory limit takes away";
#endif
    const bool large = std::getenv("QX_LARGE_TESTS") != nullptr;
    const uint64_t size = (uint64_t{1} << (large ? 30 : 26)) + 12345;
    const uint64_t room = uint64_t{large ? 256u : 8u} << 20;
    const ShmFolder shm(dir_);
    if (shm.Dir().empty())
        GTEST_SKIP() << "/dev/shm is not another file system here";
    MakeSparseFile(Native("big"), size);
    MakeSparseFile(shm.Dir() / "big", size);
    const std::set<std::string> names = Names();
    const int status = InChild([&] {
        // The address space in use, and room more.
        const auto limitTo = [](uint64_t more) {
            uint64_t pages = 0;
            if (!(std::ifstream("/proc/self/statm") >> pages))
                return false;
            const rlim_t soft = pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) + more;
            const rlimit as{soft, RLIM_INFINITY};
            return ::setrlimit(RLIMIT_AS, &as) == 0;
        };
        // Pieces from fresh address space, as a process that freed none would take them: a
        // fixed threshold for taking a block by mmap, and one arena.
        ::mallopt(M_MMAP_THRESHOLD, 128 << 10);
        ::mallopt(M_ARENA_MAX, 1);
        try {
            // With hardly any room a piece may or may not be had (heap an earlier test freed can
            // hold one): either way each call answers, none raises, and nothing is left
            // half-made; with room for a few pieces each copies the whole file.
            if (!limitTo(64u << 10))
                return 10;
            const bool copied = os::CopyFileTo(Path("big"), Path("copy"), false);
            const bool moved = os::MoveFileTo(Wide(shm.Dir() / "big"), Path("moved"));
            if (!limitTo(room))
                return 10;
            if (!copied && !os::CopyFileTo(Path("big"), Path("copy"), false))
                return 13;
            if (!moved && !os::MoveFileTo(Wide(shm.Dir() / "big"), Path("moved")))
                return 14;
        } catch (...) {
            return 15;
        }
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    MakeSparseFile(Native("expected"), size);
    EXPECT_TRUE(SameBytes(Native("copy"), Native("expected")));
    EXPECT_TRUE(SameBytes(Native("moved"), Native("expected")));
    EXPECT_FALSE(fs::exists(shm.Dir() / "big"));
    fs::remove(Native("copy"));
    fs::remove(Native("moved"));
    fs::remove(Native("expected"));
    EXPECT_EQ(Names(), names);
}

// A save given a note keeps its temporary file's name there exactly while the file exists:
// a handler that removes the named file in the middle of the save leaves nothing, and the save
// fails; once the save is over, whatever happened, the note names nothing.
TEST_F(SafeWrite, ANoteNamesTheTemporaryFileWhileItExists) {
    os::TTemporaryNote note;
    EXPECT_EQ(note.Name(), "");
    note.RemoveNamedFile(); // naming nothing, removes nothing
    const auto whole = [&] {
        os::TSafeWrite w;
        w.target = Path("a.txt");
        w.mode = os::ModeToKeep(w.target);
        w.note = &note;
        rtl::String error;
        const bool ok = os::WriteFileSafely(w, "new", error);
        EXPECT_EQ(note.Name(), "");
        return ok;
    };
    const auto streamed = [&] {
        bool ok = false;
        try {
            os::TSafeFileStream f(Path("a.txt"), os::place_replacing, os::ModeToKeep(Path("a.txt")),
                                  &note);
            f.WriteBuffer("new", 3);
            f.Commit(true);
            ok = true;
        } catch (const rtl::Exception&) {
        }
        EXPECT_EQ(note.Name(), "");
        return ok;
    };
    for (const auto& [what, save] :
         {std::pair<const char*, std::function<bool()>>{"whole", whole}, {"streamed", streamed}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(
            safe_write_testing::ExpectEveryFaultKeepsTheOldFile({dir_ / "a.txt", "old", save}),
            "new");
        Put("a.txt", "old");
        std::string during;
        bool existed = false;
        os::TSafeWriteFaults interrupt;
        interrupt.before_check = [&] {
            during = note.Name();
            existed = fs::exists(during);
            note.RemoveNamedFile();
        };
        {
            os::TSafeWriteFaultScope scope(interrupt);
            EXPECT_FALSE(save());
        }
        EXPECT_TRUE(existed) << during;
        EXPECT_EQ(fs::path(during).parent_path(), dir_);
        EXPECT_TRUE(
            os::IsSafeWriteTemporaryName(rtl::Utf8ToString(fs::path(during).filename().string())));
        EXPECT_EQ(Get("a.txt"), "old");
        EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});
    }
    EXPECT_FALSE(note.Set(std::string(5000, 'x')));
    EXPECT_EQ(note.Name(), "");
}

// The note a stop handler looks at, and what the handler saw.
os::TTemporaryNote* stopNote = nullptr;
volatile sig_atomic_t stopsHandled = 0;
volatile sig_atomic_t stopSawPlaced = 0;

void NoteStop(int) {
    stopsHandled = stopsHandled + 1;
    stopSawPlaced = stopNote != nullptr && stopNote->Placed();
}

// A stop signal that comes while the rename places the file is handled once the note marks the
// file placed, or once a failed rename has returned, so that a handler never takes a file in
// place for one still to come; a signal the caller blocked stays blocked, its mask as it was.
// Each signal the stop handlers take, raised just after the rename returned, in each save.
TEST_F(SafeWrite, AStopDuringTheRenameIsHandledOnceTheNoteSaysSo) {
    const struct {
        const char* what;
        std::function<bool(os::TTemporaryNote& note)> save;
    } saves[] = {
        {"a safe write",
         [this](os::TTemporaryNote& note) {
             os::TSafeWrite w;
             w.target = Path("a.txt");
             w.note = &note;
             rtl::String error;
             return os::WriteFileSafely(w, "new", error);
         }},
        {"a stream",
         [this](os::TTemporaryNote& note) {
             try {
                 os::TSafeFileStream f(Path("a.txt"), os::place_replacing, {}, &note);
                 f.WriteBuffer("new", 3);
                 f.Commit();
                 return true;
             } catch (const rtl::Exception&) {
                 return false;
             }
         }},
    };
    for (const auto& save : saves) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            for (const bool placed : {true, false}) {
                for (const bool blocked : {false, true}) {
                    SCOPED_TRACE(std::string(save.what) + ", signal " + std::to_string(signal) +
                                 (placed ? "" : ", the rename failing") +
                                 (blocked ? ", blocked by the caller" : ""));
                    fs::remove_all(Native("a.txt"));
                    if (placed)
                        Put("a.txt", "old");
                    else
                        fs::create_directory(Native("a.txt")); // which no rename replaces
                    // 1: the save's answer, 2: handled too soon or not at all, 3: what the
                    // handler saw, 4: the caller's mask not put back, 5: not kept pending.
                    const int status = InChild([&] {
                        os::TTemporaryNote note;
                        stopNote = &note;
                        struct sigaction a {};
                        a.sa_handler = NoteStop;
                        sigemptyset(&a.sa_mask);
                        ::sigaction(signal, &a, nullptr);
                        sigset_t mask, before, after;
                        sigemptyset(&mask);
                        if (blocked)
                            sigaddset(&mask, signal);
                        ::sigprocmask(SIG_SETMASK, &mask, &before);
                        ::sigprocmask(SIG_SETMASK, nullptr, &before);
                        os::TSafeWriteFaults plan;
                        plan.after_rename = [signal] { ::raise(signal); };
                        bool ok = false;
                        {
                            os::TSafeWriteFaultScope scope(plan);
                            ok = save.save(note);
                        }
                        if (ok != placed)
                            return 1;
                        ::sigprocmask(SIG_SETMASK, nullptr, &after);
                        for (int s = 1; s < NSIG; ++s)
                            if (sigismember(&before, s) != sigismember(&after, s))
                                return 4;
                        if (blocked) {
                            sigset_t pending;
                            if (stopsHandled != 0 || ::sigpending(&pending) != 0 ||
                                !sigismember(&pending, signal))
                                return 5;
                            ::sigprocmask(SIG_UNBLOCK, &mask, nullptr);
                        }
                        if (stopsHandled != 1)
                            return 2;
                        return stopSawPlaced == (placed ? 1 : 0) ? 0 : 3;
                    });
                    ASSERT_TRUE(WIFEXITED(status)) << status;
                    EXPECT_EQ(WEXITSTATUS(status), 0);
                    if (placed) {
                        EXPECT_EQ(Get("a.txt"), "new");
                    }
                }
            }
        }
    }
    fs::remove_all(Native("a.txt"));
    EXPECT_EQ(Names(), std::set<std::string>{});
}

// A replacement looks at its name again just before its rename: a file made read-only
// meanwhile, or replaced by a FIFO, is left as it is, the temporary file removed.
TEST_F(SafeWrite, AReplacementLooksAtItsNameAgainBeforeItsRename) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const struct {
        const char* what;
        std::function<std::string(const rtl::String& name)> save;
    } saves[] = {
        {"WriteFileReplacing",
         [](const rtl::String& name) {
             try {
                 os::WriteFileReplacing(name, std::string_view("new"));
                 return std::string();
             } catch (const std::exception& e) {
                 return std::string(e.what()) + " ";
             }
         }},
        {"a stream checked at its commit",
         [](const rtl::String& name) {
             try {
                 os::TSafeFileStream f(name);
                 f.CheckAtCommit(name, os::IdentityOf(name));
                 f.WriteBuffer("new", 3);
                 f.Commit();
                 return std::string();
             } catch (const std::exception& e) {
                 return std::string(e.what()) + " ";
             }
         }},
        {"a copy",
         [this](const rtl::String& name) {
             return os::CopyFileTo(Path("source.txt"), name, false) ? std::string()
                                                                    : std::string("refused");
         }},
    };
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    fs::create_directory(Native("nobodys"));
    ASSERT_EQ(::chown(Native("nobodys").c_str(), kNobody, kNogroup), 0);
    Put("source.txt", "new");
    ASSERT_EQ(::chmod(Native("source.txt").c_str(), 0644), 0);
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        // As nobody, its own file made read-only once the temporary file is complete.
        Put("nobodys/a.txt", "old");
        ASSERT_EQ(::chown(Native("nobodys/a.txt").c_str(), kNobody, kNogroup), 0);
        ASSERT_EQ(::chmod(Native("nobodys/a.txt").c_str(), 0644), 0);
        const int status = InChild([&] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
                return 77;
            os::TSafeWriteFaults plan;
            plan.before_check = [this] { ::chmod(Native("nobodys/a.txt").c_str(), 0444); };
            os::TSafeWriteFaultScope scope(plan);
            const std::string error = save.save(Path("nobodys/a.txt"));
            return error.empty() ? 1 : 0;
        });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        ASSERT_NE(WEXITSTATUS(status), 77) << "cannot run as another user";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saved over a read-only file";
        EXPECT_EQ(Get("nobodys/a.txt"), "old");
        EXPECT_EQ(safe_write_testing::FolderNames(Native("nobodys")),
                  std::set<std::string>{"a.txt"});
        fs::remove(Native("nobodys/a.txt"));
        // A FIFO put at the name meanwhile.
        Put("a.txt", "old");
        os::TSafeWriteFaults plan;
        plan.before_check = [this] {
            fs::remove(Native("a.txt"));
            ::mkfifo(Native("a.txt").c_str(), 0666);
        };
        {
            os::TSafeWriteFaultScope scope(plan);
            EXPECT_NE(save.save(Path("a.txt")), "");
        }
        EXPECT_TRUE(fs::is_fifo(Native("a.txt")));
        EXPECT_EQ(Names(), (std::set<std::string>{"a.txt", "nobodys", "source.txt"}));
        fs::remove(Native("a.txt"));
    }
}

// An exception that passes through a save once its temporary file is complete (want of memory
// there) leaves the old file and no temporary file; the calls that answer a bool answer false.
TEST_F(SafeWrite, AnExceptionBeforeThePlacingLeavesNoTemporaryFile) {
    Put("source.txt", "new");
    const struct {
        const char* what;
        std::function<bool()> save;
    } saves[] = {
        {"WriteFileSafely",
         [this] {
             os::TSafeWrite w;
             w.target = Path("a.txt");
             w.mode = os::ModeToKeep(w.target);
             rtl::String error;
             return os::WriteFileSafely(w, "new", error);
         }},
        {"CopyFileTo", [this] { return os::CopyFileTo(Path("source.txt"), Path("a.txt"), false); }},
        {"CopyFileNoReplace",
         [this] {
             rtl::String error;
             return os::CopyFileNoReplace(Path("source.txt"), Path("b.txt"), error);
         }},
        {"RewriteFile",
         [this] {
             rtl::String error;
             return os::RewriteFile(
                 Path("a.txt"), [](std::string& b) { return b = "new", true; }, error);
         }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        Put("a.txt", "old");
        os::TSafeWriteFaults plan;
        plan.before_check = [] { throw std::bad_alloc(); };
        {
            os::TSafeWriteFaultScope scope(plan);
            EXPECT_FALSE(save.save());
        }
        EXPECT_EQ(Get("a.txt"), "old");
        EXPECT_EQ(Names(), (std::set<std::string>{"a.txt", "source.txt"}));
    }
}

// A failed stream save keeps the system's reason, which the stream's own messages leave out:
// a full disk at a write or at the last write-out, a failed flush to disk or close, a placing
// refused because a folder holds the name, and a file-size limit.
TEST_F(SafeWrite, AFailedStreamSaveKeepsTheSystemsReason) {
    const std::string big(100000, 'b');
    const struct {
        const char* what;
        std::function<void(rtl::TIoFaults&)> plan;
        size_t bytes;
        int code;
    } cases[] = {
        {"nothing fails", [](rtl::TIoFaults&) {}, 10, 0},
        {"full at the write-out", [](rtl::TIoFaults& f) { f.full_after = 0; }, 10, ENOSPC},
        {"full at a write", [](rtl::TIoFaults& f) { f.full_after = 10; }, big.size(), ENOSPC},
        {"flush to disk", [](rtl::TIoFaults& f) { f.fail_sync = 1; }, 10, EIO},
        {"close", [](rtl::TIoFaults& f) { f.fail_close = 1; }, 10, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rtl::TIoFaults faults;
        c.plan(faults);
        rtl::TIoFaultScope scope(faults);
        os::TSafeFileStream f(Path("a.txt"));
        try {
            f.WriteBuffer(big.data(), static_cast<int32_t>(c.bytes));
            f.Commit(true);
            EXPECT_EQ(c.code, 0);
        } catch (const rtl::EWriteError& e) {
            EXPECT_NE(c.code, 0) << e.what();
        }
        EXPECT_EQ(f.WriteError(), c.code);
    }
    fs::remove(dir_ / "a.txt");
    fs::create_directory(dir_ / "a.txt");
    try {
        os::TSafeFileStream f(Path("a.txt"));
        f.WriteBuffer("x", 1);
        f.Commit();
        ADD_FAILURE() << "placed over a folder";
    } catch (const rtl::EFCreateError& e) {
        EXPECT_EQ(rtl::StringToUtf8(e.Message()), "Cannot create file \"" +
                                                      rtl::StringToUtf8(Path("a.txt")) +
                                                      "\". Is a directory");
    }
    EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});

    // Past the file-size limit, with its signal ignored, a write fails with EFBIG.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {1000, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = -1;
        {
            os::TSafeFileStream f(Path("b.txt"));
            try {
                f.WriteBuffer(big.data(), 5000);
                f.Commit();
            } catch (const rtl::Exception&) {
            }
            code = f.WriteError();
        }
        ::_exit(code == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});
}

TEST(SafeWriteNames, TemporaryNames) {
    EXPECT_TRUE(os::IsSafeWriteTemporaryName(u".a.txt.~swAb12Cd"));
    EXPECT_FALSE(os::IsSafeWriteTemporaryName(u"a.txt"));
}

// Forks a process that blocks the lease-break signal, takes a write lease on path and then
// ends with what hold returns, given the file and that signal; false, the process gone, where
// the lease is refused.
bool ForkLeaseHolder(const std::string& path,
                     const std::function<int(int fd, const sigset_t& breakSignal)>& hold,
                     pid_t& child) {
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    child = ::fork();
    if (child < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    if (child == 0) {
        ::close(ready[0]);
        sigset_t breakSignal;
        sigemptyset(&breakSignal);
        sigaddset(&breakSignal, SIGIO);
        sigprocmask(SIG_BLOCK, &breakSignal, nullptr);
        const int fd = ::open(path.c_str(), O_RDWR);
        const char taken = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1 || taken != 'y')
            ::_exit(0);
        ::_exit(hold(fd, breakSignal));
    }
    ::close(ready[1]);
    char taken = 'n';
    const bool answered = ::read(ready[0], &taken, 1) == 1;
    ::close(ready[0]);
    if (!answered || taken != 'y') {
        ::waitpid(child, nullptr, 0);
        return false;
    }
    return true;
}

// A file another process holds a write lease on is read once the holder gives the lease up at
// the break, by every read that takes a file whole, with /proc and without. The holder blocks
// the break signal before it takes the lease and waits for it with sigtimedwait, so no break
// is missed. Skipped where the lease is refused.
TEST_F(SafeWrite, AReadWaitsForALeaseToBeGivenUp) {
    struct Case {
        const char* what;
        bool proc;
    } const cases[] = {{"read", true},     {"read", false}, {"rewrite", true},
                       {"rewrite", false}, {"copy", true},  {"copy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.proc ? "" : " without /proc"));
        fs::remove(dir_ / "copy.txt");
        Put("leased.txt", "held");
        const std::string leased = (dir_ / "leased.txt").string();
        pid_t child = -1;
        const auto answer = [](int fd, const sigset_t& breakSignal) {
            const timespec limit{10, 0};
            const int got = ::sigtimedwait(&breakSignal, nullptr, &limit);
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
            return got == SIGIO ? 0 : 1;
        };
        if (!ForkLeaseHolder(leased, answer, child))
            GTEST_SKIP() << "the file system refuses a write lease here";
        bool done = false;
        rtl::String error;
        {
            std::optional<safe_write_testing::WithoutDescriptorFolder> noProc;
            if (!c.proc)
                noProc.emplace();
            if (std::string_view(c.what) == "read") {
                std::string bytes;
                os::TFileIdentity identity;
                done = os::ReadFileWithIdentity(Path("leased.txt"), bytes, identity, error);
                EXPECT_EQ(bytes, "held");
            } else if (std::string_view(c.what) == "rewrite") {
                done = os::RewriteFile(
                    Path("leased.txt"),
                    [](std::string& bytes) {
                        bytes += "!";
                        return true;
                    },
                    error);
                EXPECT_EQ(Get("leased.txt"), "held!");
            } else {
                done = os::CopyFileNoReplace(Path("leased.txt"), Path("copy.txt"), error);
                EXPECT_EQ(Get("copy.txt"), "held");
            }
        }
        EXPECT_TRUE(done) << rtl::StringToUtf8(error);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the lease holder saw no break";
    }
}

// Against a lease holder that never gives the lease up, the kernel breaks the lease itself once
// its break time has passed, counted from the first open it held up: without /proc, 16 reads at
// once all wait that out and get the bytes. It takes one break time (45 s by default), so it
// runs only when QX_LARGE_TESTS is set.
TEST_F(SafeWrite, ReadsOutwaitALeaseHolderThatNeverAnswers) {
    if (std::getenv("QX_LARGE_TESTS") == nullptr)
        GTEST_SKIP() << "set QX_LARGE_TESTS to run it";
    Put("leased.txt", "held");
    const std::string leased = (dir_ / "leased.txt").string();
    pid_t child = -1;
    // The break signal stays blocked and is never taken: the holder does not answer, until the
    // parent ends it, or two break times at most.
    const auto neverAnswer = [](int, const sigset_t&) {
        ::sleep(120);
        return 0;
    };
    if (!ForkLeaseHolder(leased, neverAnswer, child))
        GTEST_SKIP() << "the file system refuses a write lease here";
    constexpr int kReads = 16;
    std::vector<std::string> got(kReads);
    std::vector<std::string> errors(kReads);
    {
        const safe_write_testing::WithoutDescriptorFolder noProc;
        std::vector<std::thread> reads;
        for (int i = 0; i < kReads; ++i)
            reads.emplace_back([&, i] {
                os::TFileIdentity identity;
                rtl::String error;
                if (!os::ReadFileWithIdentity(Path("leased.txt"), got[i], identity, error))
                    errors[i] = rtl::StringToUtf8(error);
            });
        for (std::thread& t : reads)
            t.join();
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (int i = 0; i < kReads; ++i) {
        EXPECT_EQ(got[i], "held") << i;
        EXPECT_EQ(errors[i], "") << i;
    }
}

} // namespace

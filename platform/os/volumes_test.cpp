/*
 * Tests the mount-table parser, the lookup of the mount that holds a path, and the drive-type
 * mapping against a fixed table. It then runs the live queries against this machine's temporary
 * directory and against a path that does not exist. Last, it checks that the disk-free query can
 * be swapped for a stub and then put back.
 */
#include "os/volumes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The table holds one proc entry and a nested pair under /mnt/share. It also has a mount point
// with an octal-escaped space, one line too short to be an entry, and /home mounted twice.
const char kTable[] = "proc /proc proc rw 0 0\n"
                      "/dev/vda1 / ext4 rw 0 0\n"
                      "server:/export /mnt/share nfs4 rw 0 0\n"
                      "tmpfs /mnt/share/cache tmpfs rw 0 0\n"
                      "/dev/sr0 /media/My\\040Disc iso9660 ro 0 0\n"
                      "garbage\n"
                      "/dev/vdb /home ext4 rw 0 0\n"
                      "/dev/vdc /home xfs rw 0 0\n";

TEST(Volumes, MountTableEntriesAndTheMountHoldingAPath) {
    auto table = os::ParseMountTable(kTable);
    // Eight lines give seven entries, so the garbage line must be dropped.
    ASSERT_EQ(table.size(), 7u);
    // Index 4 is the iso9660 line; its \040 must come back as a plain space.
    EXPECT_EQ(table[4].mountPoint, "/media/My Disc");

    struct Case {
        const char* path;
        const char* mount;
        uint32_t type;
    } cases[] = {
        {"/usr/bin", "/", os::DRIVE_FIXED},
        {"/mnt/share/a", "/mnt/share", os::DRIVE_REMOTE},
        {"/mnt/share/cache", "/mnt/share/cache", os::DRIVE_RAMDISK},
        {"/mnt/sharefoo", "/", os::DRIVE_FIXED}, // a name that only begins like a mount point
        {"/media/My Disc/x", "/media/My Disc", os::DRIVE_CDROM},
        {"/proc/1", "/proc", os::DRIVE_UNKNOWN},
    };
    for (const Case& c : cases) {
        // Each expected answer is the longest mount point that prefixes the path by whole
        // components. So /mnt/share/cache beats /mnt/share, and /mnt/sharefoo falls back to /.
        const os::MountEntry* e = os::MountHolding(table, c.path);
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_EQ(e->mountPoint, c.mount) << c.path;
        EXPECT_EQ(os::DriveTypeOfMount(*e), c.type) << c.path;
    }
    // Mounted twice: the later mount hides the earlier.
    EXPECT_EQ(os::MountHolding(table, "/home/u")->fsType, "xfs");
    // A path without a leading slash matches no mount, not even /.
    EXPECT_EQ(os::MountHolding(table, "relative/path"), nullptr);
}

TEST(Volumes, PathsOfThisMachine) {
    auto tmp = std::filesystem::temp_directory_path();
    rtl::String path = rtl::Utf8ToString(tmp.string());
    EXPECT_FALSE(os::MountPointOfPath(path).empty());
    os::DiskSpace space;
    // The temporary directory must exist, so the query has to succeed with a nonzero total. The
    // bytes free to the caller can never exceed the total free.
    ASSERT_TRUE(os::GetDiskFreeSpace(path, space));
    EXPECT_GT(space.totalBytes, 0u);
    EXPECT_GE(space.totalFree, space.freeToCaller);

    // Both a path that does not exist and an empty path map to the no-root-dir type, not to
    // unknown.
    EXPECT_EQ(os::DriveTypeOfPath(u"/no/such/folder/here"), os::DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(os::DriveTypeOfPath(u""), os::DRIVE_NO_ROOT_DIR);
    EXPECT_FALSE(os::GetDiskFreeSpace(u"/no/such/folder/here", space));
    // The drive-letter bitmask is expected to be empty on this platform.
    EXPECT_EQ(os::GetLogicalDrives(), 0u);
}

} // namespace

namespace {

TEST(OsDiskFree, QueryCanBeReplaced) {
    EXPECT_GT(os::DiskFree(u"/"), 0);
    EXPECT_EQ(os::DiskFree(u""), -1);
    // DiskFree goes through the replaceable DiskFreeQuery, so the next call sees the stub's 12.
    os::DiskFreeQuery = [](const rtl::String&) -> int64_t { return 12; };
    EXPECT_EQ(os::DiskFree(u"/"), 12);
    // This puts the system query back for later tests. Failed EXPECTs above do not end the test
    // early, so this restore is reached.
    os::DiskFreeQuery = &os::SystemDiskFree;
}

} // namespace

/*
 * Tests the drive routines on a fixed mount table and on the running system's volumes.
 */
#include "textproc/file_utils.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdio>

#include "os/volumes.h"

namespace fu = file_utils;

namespace {

// Two local disks (one mounted twice), one network share, memory and pseudo file systems.
std::vector<os::MountEntry> Table() {
    // proc and tmpfs are not drives, and /data appears twice but counts once, which leaves 3
    // drives, one of them on the network.
    return os::ParseMountTable("proc /proc proc rw 0 0\n"
                               "/dev/vda1 / ext4 rw 0 0\n"
                               "tmpfs /dev/shm tmpfs rw 0 0\n"
                               "/dev/vdb1 /data xfs rw 0 0\n"
                               "/dev/vdb1 /data xfs rw 0 0\n"
                               "//server/Share /mnt/share cifs rw 0 0\n");
}

TEST(FileUtilsDrives, CountsAndNetworkDrivesOfAMountTable) {
    EXPECT_EQ(fu::drives_of::NumberOfDrives(Table()), 3);
    EXPECT_EQ(fu::drives_of::NumberOfNetworkDrives(Table()), 1);
    EXPECT_EQ(fu::drives_of::AllNetworkDrives(Table()), u"/mnt/share/");
    // A path inside the share maps to the share's upper-cased device.
    EXPECT_EQ(fu::drives_of::NetworkVolume(Table(), u"/mnt/share/texts"), u"//SERVER/SHARE");
    EXPECT_EQ(fu::drives_of::NumberOfNetworkDrives({}), 0);
    EXPECT_EQ(fu::drives_of::AllNetworkDrives({}), u"");
}

TEST(FileUtilsDrives, SerialNumberTexts) {
    EXPECT_EQ(fu::drives_of::SerialNumberText(0x1234ABCDu), u"1234-ABCD");
    // Each half is padded with zeros to four digits.
    EXPECT_EQ(fu::drives_of::SerialNumberText(0x000F0001u), u"000F-0001");
}

// These checks depend on the machine, so they test only shape and agreement with statvfs.
TEST(FileUtilsDrives, TheSystemsVolumes) {
    EXPECT_GE(fu::NumberOfDrives(), 1);
    rtl::String best = fu::DriveWithMostFreeSpace();
    if (!best.empty()) {
        EXPECT_EQ(best.back(), u'/');
    }
    rtl::String id = fu::VolumeID(u"/");
    ASSERT_GE(id.size(), 2u);
    EXPECT_EQ(id.front(), u'[');
    EXPECT_EQ(id.back(), u']');
    fu::TNameAndSerialNumber r;
    // A path that does not exist leaves R zero-filled.
    fu::DiskVolumeNameAndSerialNo(u"/no/such/folder", r);
    EXPECT_EQ(r.number, 0u);
    EXPECT_EQ(r.nome[0], u'\0');
    EXPECT_EQ(fu::VolumeSerialNumberStr(u"/no/such/folder"), u"0000-0000");
    // The serial is the low 32 bits of the file system's id.
    struct statvfs st {};
    ASSERT_EQ(statvfs("/", &st), 0);
    const auto fsid = static_cast<uint32_t>(st.f_fsid & 0xFFFFFFFFu);
    EXPECT_EQ(fu::VolumeSerialNumber(u"/"), fsid);
    char text[16];
    // The same format as SerialNumberText, built with snprintf to compare.
    std::snprintf(text, sizeof text, "%04X-%04X", fsid >> 16, fsid & 0xFFFFu);
    EXPECT_EQ(rtl::StringToUtf8(fu::VolumeSerialNumberStr(u"/")), text);
}

} // namespace

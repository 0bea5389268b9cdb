// Drives and volumes. Paths have no drive letters here: the "drive" of a path is the mount
// point that holds it, read from the mount table (/proc/mounts), and its free space comes from
// statvfs. Drive letters name no drive, so the logical-drive mask is always 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/strings.h"

namespace os {

// Drive types, as the platform's drive-type query numbers them.
constexpr uint32_t DRIVE_UNKNOWN = 0;
constexpr uint32_t DRIVE_NO_ROOT_DIR = 1; // the path does not exist
constexpr uint32_t DRIVE_REMOVABLE = 2;
constexpr uint32_t DRIVE_FIXED = 3;
constexpr uint32_t DRIVE_REMOTE = 4;
constexpr uint32_t DRIVE_CDROM = 5;
constexpr uint32_t DRIVE_RAMDISK = 6;

// One line of the mount table, with its octal escapes ("\040") decoded.
struct MountEntry {
    std::string device;
    std::string mountPoint;
    std::string fsType;
};

// The entries of a mount table in the format of /proc/mounts; malformed lines are skipped.
std::vector<MountEntry> ParseMountTable(std::string_view text);
// The entries of the system's mount table; empty when it cannot be read.
std::vector<MountEntry> SystemMountTable();

// The entry whose mount point holds the absolute path: the longest mount point that is the
// path or a folder above it, the later entry when one point is mounted twice. nullptr when
// none does (or the path is not absolute).
const MountEntry* MountHolding(const std::vector<MountEntry>& table, std::string_view absPath);

// The drive type of a mounted file system, by its type (network, optical, memory, pseudo) and,
// for a block device, whether the kernel marks the device removable.
uint32_t DriveTypeOfMount(const MountEntry& entry);

// The drive type of the volume holding the path; DRIVE_NO_ROOT_DIR when the path does not
// exist (or is empty), DRIVE_UNKNOWN when no mount holds it.
uint32_t DriveTypeOfPath(const rtl::String& path);

// The mount point holding the path (the "drive" of the path); empty when the path does not
// exist or no mount holds it.
rtl::String MountPointOfPath(const rtl::String& path);

struct DiskSpace {
    uint64_t freeToCaller = 0; // free bytes an unprivileged caller may use
    uint64_t totalBytes = 0;
    uint64_t totalFree = 0; // free bytes including those reserved for the superuser
};
// The space of the volume holding the path; false when the query fails.
bool GetDiskFreeSpace(const rtl::String& path, DiskSpace& space);

// The free bytes an unprivileged caller may use on the volume holding path; -1 when the query
// fails. It calls DiskFreeQuery, which tests may replace to script a full disk.
using TDiskFreeQuery = int64_t (*)(const rtl::String& path);
extern TDiskFreeQuery DiskFreeQuery;
int64_t DiskFree(const rtl::String& path);
// The default query, over GetDiskFreeSpace.
int64_t SystemDiskFree(const rtl::String& path);

// The logical-drive mask (bit 0 for drive A and so on): always 0, as no drive has a letter.
uint32_t GetLogicalDrives();

} // namespace os

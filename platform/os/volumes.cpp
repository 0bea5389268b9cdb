/*
 * Reads /proc/mounts into MountEntry records and picks the entry holding a path by its longest
 * mount-point prefix. It classifies that entry by file-system type and, for block devices, by the
 * kernel's removable flag under /sys/block. Paths are resolved with realpath first, so links and
 * relative paths map to their real mount. DiskFree goes through the replaceable DiskFreeQuery
 * pointer and falls back to SystemDiskFree when it is null.
 */
#include "os/volumes.h"

#include <sys/statvfs.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace os {

namespace {

// Decodes the octal escapes the kernel writes for blanks, tabs, newlines and backslashes.
std::string Unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // An escape is a backslash and three octal digits, the first at most 3 so the value fits a
        // byte: "\040" gives 32, a blank. Anything else is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

// Skips blanks and tabs from pos, then returns the next run of other bytes as field, leaving pos
// just after it; false when only blanks remain.
bool NextField(std::string_view line, size_t& pos, std::string_view& field) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    if (pos >= line.size())
        return false;
    size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
        ++pos;
    field = line.substr(start, pos - start);
    return true;
}

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> set) {
    for (std::string_view v : set) {
        if (s == v)
            return true;
    }
    return false;
}

// The kernel's removable mark of a block device ("/dev/sdb1" looks at sdb).
bool IsRemovableDevice(const std::string& device) {
    constexpr std::string_view kDev = "/dev/";
    // Only a plain /dev/<name> is looked up; a device in a subfolder such as /dev/mapper never
    // counts as removable.
    if (device.compare(0, kDev.size(), kDev) != 0)
        return false;
    std::string name = device.substr(kDev.size());
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    // Tries the name as given, then once more with its partition suffix dropped: sdb1 becomes sdb
    // and nvme0n1p1 becomes nvme0n1. A second miss gives false.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::ifstream f("/sys/block/" + name + "/removable");
        char c = 0;
        if (f && f.get(c))
            return c == '1';
        // A partition: drop the trailing digits (and an "p" before them, as in nvme0n1p1).
        while (!name.empty() && name.back() >= '0' && name.back() <= '9')
            name.pop_back();
        // The p is dropped only after a digit, so sdp1 becomes sdp and keeps its letter.
        if (name.size() > 1 && name.back() == 'p' && name[name.size() - 2] >= '0' &&
            name[name.size() - 2] <= '9')
            name.pop_back();
        if (name.empty())
            return false;
    }
    return false;
}

// The absolute path with symbolic links resolved; empty when it does not exist.
std::string ResolvedPath(const rtl::String& path) {
    if (path.empty())
        return {};
    std::string utf8 = rtl::StringToUtf8(path);
    // realpath allocates the result with malloc, so free releases it; a null result (a missing
    // path) yields an empty string.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(utf8.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

} // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text) {
    std::vector<MountEntry> table;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A last line with no newline sets start to text.size() + 1, which ends the loop.
        start = end + 1;
        size_t pos = 0;
        std::string_view device, point, type;
        // A line needs a device, a mount point and a type; later fields such as the options are
        // ignored.
        if (!NextField(line, pos, device) || !NextField(line, pos, point) ||
            !NextField(line, pos, type))
            continue;
        MountEntry e{Unescaped(device), Unescaped(point), Unescaped(type)};
        if (e.mountPoint.empty() || e.mountPoint[0] != '/')
            continue;
        table.push_back(std::move(e));
    }
    return table;
}

std::vector<MountEntry> SystemMountTable() {
    std::ifstream f("/proc/mounts");
    if (!f)
        return {};
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return ParseMountTable(text);
}

const MountEntry* MountHolding(const std::vector<MountEntry>& table, std::string_view absPath) {
    if (absPath.empty() || absPath[0] != '/')
        return nullptr;
    const MountEntry* best = nullptr;
    for (const MountEntry& e : table) {
        std::string_view point = e.mountPoint;
        // Trailing slashes are trimmed so that "/mnt/" matches like "/mnt", while "/" stays as it
        // is.
        while (point.size() > 1 && point.back() == '/')
            point.remove_suffix(1);
        // The match must end at a separator: /mnt holds /mnt and /mnt/a but not /mntx.
        bool holds =
            point == "/" || (absPath.compare(0, point.size(), point) == 0 &&
                             (absPath.size() == point.size() || absPath[point.size()] == '/'));
        if (!holds)
            continue;
        // With >=, a later entry for the same point wins, as when a file system is mounted over an
        // earlier one.
        if (best == nullptr || point.size() >= std::string_view(best->mountPoint).size())
            best = &e;
    }
    return best;
}

uint32_t DriveTypeOfMount(const MountEntry& entry) {
    std::string_view type = entry.fsType;
    // The type checks run before the device check, so a remote, optical, memory or pseudo file
    // system is never looked up under /sys/block.
    if (IsOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "glusterfs",
                       "davfs", "9p", "fuse.sshfs", "sshfs", "fuse.rclone", "fuse.glusterfs",
                       "fuse.s3fs"}))
        return DRIVE_REMOTE;
    if (IsOneOf(type, {"iso9660", "udf"}))
        return DRIVE_CDROM;
    if (IsOneOf(type, {"tmpfs", "ramfs"}))
        return DRIVE_RAMDISK;
    if (IsOneOf(type, {"proc",        "sysfs",      "devtmpfs",  "devpts",     "cgroup",
                       "cgroup2",     "securityfs", "debugfs",   "tracefs",    "pstore",
                       "bpf",         "mqueue",     "hugetlbfs", "configfs",   "fusectl",
                       "binfmt_misc", "autofs",     "efivarfs",  "rpc_pipefs", "nsfs"}))
        return DRIVE_UNKNOWN;
    // Any other type counts as removable only when sysfs marks its device so; otherwise it is
    // fixed.
    if (IsRemovableDevice(entry.device))
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

uint32_t DriveTypeOfPath(const rtl::String& path) {
    std::string real = ResolvedPath(path);
    if (real.empty())
        return DRIVE_NO_ROOT_DIR;
    std::vector<MountEntry> table = SystemMountTable();
    const MountEntry* e = MountHolding(table, real);
    return e != nullptr ? DriveTypeOfMount(*e) : DRIVE_UNKNOWN;
}

rtl::String MountPointOfPath(const rtl::String& path) {
    std::string real = ResolvedPath(path);
    if (real.empty())
        return {};
    std::vector<MountEntry> table = SystemMountTable();
    const MountEntry* e = MountHolding(table, real);
    return e != nullptr ? rtl::Utf8ToString(e->mountPoint) : rtl::String();
}

int64_t SystemDiskFree(const rtl::String& path) {
    DiskSpace space;
    if (!GetDiskFreeSpace(path, space))
        return -1;
    // Free bytes above INT64_MAX are clamped, so the result stays non-negative and never reads as
    // the -1 of a failure.
    return space.freeToCaller > static_cast<uint64_t>(INT64_MAX)
               ? INT64_MAX
               : static_cast<int64_t>(space.freeToCaller);
}

TDiskFreeQuery DiskFreeQuery = &SystemDiskFree;

int64_t DiskFree(const rtl::String& path) {
    return DiskFreeQuery != nullptr ? DiskFreeQuery(path) : SystemDiskFree(path);
}

bool GetDiskFreeSpace(const rtl::String& path, DiskSpace& space) {
    space = {};
    if (path.empty())
        return false;
    struct statvfs st {};
    if (statvfs(rtl::StringToUtf8(path).c_str(), &st) != 0)
        return false;
    // f_frsize is the unit of the block counts; f_bsize is used when a file system reports it as
    // 0.
    uint64_t unit = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
    space.freeToCaller = static_cast<uint64_t>(st.f_bavail) * unit;
    space.totalFree = static_cast<uint64_t>(st.f_bfree) * unit;
    space.totalBytes = static_cast<uint64_t>(st.f_blocks) * unit;
    return true;
}

uint32_t GetLogicalDrives() {
    return 0;
}

} // namespace os

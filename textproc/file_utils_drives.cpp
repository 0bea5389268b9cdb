/*
 * Finds mount points that hold files, counts and lists the network ones, picks the fixed mount
 * with the most free space, and reads volume labels and serial numbers. The drives_of routines
 * take a mount table as an argument, so tests can pass a parsed one; the plain routines pass
 * os::SystemMountTable(). All drive lists come from Drives, which keeps each mount point once and
 * in table order.
 */
#include "textproc/file_utils_drives.h"

#include <set>
#include <string>

#include "os/files.h"
#include "os/volume_info.h"
#include "rtl/numbers.h"

namespace file_utils {

namespace {

// Only these four mount types count as drives.
bool IsDrive(uint32_t type) {
    return type == os::DRIVE_FIXED || type == os::DRIVE_REMOVABLE || type == os::DRIVE_REMOTE ||
           type == os::DRIVE_CDROM;
}

// The mount points that are drives, each once (the later entry of a point mounted twice).
std::vector<const os::MountEntry*> Drives(const std::vector<os::MountEntry>& table) {
    std::vector<const os::MountEntry*> drives;
    std::set<std::string> seen;
    // The table is walked backwards so the later entry of a duplicated mount point is the one
    // kept. The point is marked seen even when that entry is not a drive, so it also hides earlier
    // entries.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (seen.insert(it->mountPoint).second && IsDrive(os::DriveTypeOfMount(*it)))
            drives.insert(drives.begin(), &*it);
    }
    return drives;
}

rtl::String RootOf(const os::MountEntry& e) {
    // "/mnt/share" becomes "/mnt/share/".
    return os::IncludeTrailingPathDelimiter(rtl::Utf8ToString(e.mountPoint));
}

} // namespace

namespace drives_of {

int32_t NumberOfDrives(const std::vector<os::MountEntry>& table) {
    return static_cast<int32_t>(Drives(table).size());
}

int32_t NumberOfNetworkDrives(const std::vector<os::MountEntry>& table) {
    int32_t n = 0;
    // The type is read again for each entry, since Drives returns only pointers.
    for (const os::MountEntry* e : Drives(table)) {
        if (os::DriveTypeOfMount(*e) == os::DRIVE_REMOTE)
            ++n;
    }
    return n;
}

rtl::String AllNetworkDrives(const std::vector<os::MountEntry>& table) {
    rtl::String s;
    for (const os::MountEntry* e : Drives(table)) {
        if (os::DriveTypeOfMount(*e) != os::DRIVE_REMOTE)
            continue;
        // A comma goes between entries only; no comma leads or trails.
        if (!s.empty())
            s += u',';
        s += RootOf(*e);
    }
    return s;
}

rtl::String NetworkVolume(const std::vector<os::MountEntry>& table, const rtl::String& Drive) {
    // A relative path is expanded first so MountHolding can find the mount containing it.
    // "/mnt/share/texts" leads to device "//server/Share", which is returned as "//SERVER/SHARE".
    rtl::String expanded = os::ExpandFileName(Drive);
    const os::MountEntry* e = os::MountHolding(table, rtl::StringToUtf8(expanded));
    if (e != nullptr && os::DriveTypeOfMount(*e) == os::DRIVE_REMOTE)
        return rtl::UpperCase(rtl::Utf8ToString(e->device));
    return VolumeID(Drive);
}

rtl::String SerialNumberText(uint32_t serial) {
    // 0x1234ABCD splits into 0x1234 and 0xABCD and becomes "1234-ABCD". Both halves fit in
    // int32_t.
    return rtl::IntToHex(static_cast<int32_t>(serial >> 16), 4) + u"-" +
           rtl::IntToHex(static_cast<int32_t>(serial & 0xFFFFu), 4);
}

} // namespace drives_of

int32_t NumberOfDrives() {
    return drives_of::NumberOfDrives(os::SystemMountTable());
}

int32_t NumberOfNetworkDrives() {
    return drives_of::NumberOfNetworkDrives(os::SystemMountTable());
}

rtl::String AllNetworkDrives() {
    return drives_of::AllNetworkDrives(os::SystemMountTable());
}

rtl::String DriveWithMostFreeSpace() {
    std::vector<os::MountEntry> table = os::SystemMountTable();
    rtl::String best;
    uint64_t most = 0;
    for (const os::MountEntry* e : Drives(table)) {
        if (os::DriveTypeOfMount(*e) != os::DRIVE_FIXED)
            continue;
        os::DiskSpace space;
        rtl::String root = RootOf(*e);
        // A drive whose free space cannot be read is skipped.
        if (!os::GetDiskFreeSpace(root, space))
            continue;
        // best.empty() lets a drive with 0 bytes free still be chosen. The strict > keeps the
        // earlier drive on a tie.
        if (best.empty() || space.freeToCaller > most) {
            best = root;
            most = space.freeToCaller;
        }
    }
    return best;
}

rtl::String VolumeID(const rtl::String& Drive) {
    rtl::String label;
    // A failed read leaves the label empty, which gives "[]".
    os::VolumeLabelOfPath(Drive, label);
    return u"[" + rtl::UpperCase(label) + u"]";
}

rtl::String NetworkVolume(const rtl::String& Drive) {
    return drives_of::NetworkVolume(os::SystemMountTable(), Drive);
}

void DiskVolumeNameAndSerialNo(const rtl::String& Root, TNameAndSerialNumber& R) {
    // R is reset first, so an unreadable serial leaves it all zero.
    R = TNameAndSerialNumber{};
    uint32_t serial = 0;
    if (!os::VolumeSerialOfPath(Root, serial))
        return;
    R.number = serial;
    rtl::String label;
    os::VolumeLabelOfPath(Root, label);
    // At most 261 characters are copied, so the last element of the zero-filled array stays the
    // terminator.
    for (size_t i = 0; i < label.size() && i + 1 < R.nome.size(); ++i)
        R.nome[i] = label[i];
}

uint32_t VolumeSerialNumber(const rtl::String& Root) {
    TNameAndSerialNumber r;
    DiskVolumeNameAndSerialNo(Root, r);
    // Returns 0 when the serial cannot be read.
    return r.number;
}

rtl::String VolumeSerialNumberStr(const rtl::String& Root) {
    return drives_of::SerialNumberText(VolumeSerialNumber(Root));
}

} // namespace file_utils

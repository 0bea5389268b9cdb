// Drives and volumes. Paths here have no drive letters: a "drive" is a mount point, and the
// drives counted are the mounted volumes that hold files (fixed, removable, network and optical
// ones; memory and system pseudo file systems are not drives). Each mount point counts once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "os/volumes.h"
#include "rtl/strings.h"

namespace file_utils {

// A volume's name (NUL-terminated) and serial number.
struct TNameAndSerialNumber {
    std::array<char16_t, 262> nome{};
    uint32_t number = 0;
};

// The number of drives (mount points) present.
int32_t NumberOfDrives();
// The number of those that are network volumes.
int32_t NumberOfNetworkDrives();
// The network mount points, each with its trailing "/", joined by ",".
rtl::String AllNetworkDrives();
// The fixed mount point with the most free space (the first one on a tie), with its trailing
// "/"; '' when there is none.
rtl::String DriveWithMostFreeSpace();
// The name of the volume holding Drive (a mount point or any path in it), upper-cased, in
// brackets: "[DATA]"; "[]" when it has none or it cannot be read.
rtl::String VolumeID(const rtl::String& Drive);
// For a network volume, its remote name (the mounted source, "//server/share" or
// "server:/export"), upper-cased; VolumeID otherwise.
rtl::String NetworkVolume(const rtl::String& Drive);
// The name and serial number of the volume holding Root; R zero-filled when the serial
// number cannot be read (the name is left empty when the volume has none).
void DiskVolumeNameAndSerialNo(const rtl::String& Root, TNameAndSerialNumber& R);
uint32_t VolumeSerialNumber(const rtl::String& Root);
// The serial number as its high 16 bits in four hexadecimal digits, "-", its low 16 bits in
// four: "1234-ABCD".
rtl::String VolumeSerialNumberStr(const rtl::String& Root);

// The drive routines over a given mount table (the routines above use the system's).
namespace drives_of {
int32_t NumberOfDrives(const std::vector<os::MountEntry>& table);
int32_t NumberOfNetworkDrives(const std::vector<os::MountEntry>& table);
rtl::String AllNetworkDrives(const std::vector<os::MountEntry>& table);
rtl::String NetworkVolume(const std::vector<os::MountEntry>& table, const rtl::String& Drive);
rtl::String SerialNumberText(uint32_t serial);
} // namespace drives_of

} // namespace file_utils

// Volume names and serial numbers of the volume (mount) holding a path.
//
// The name is the file system's label, as the system lists labels under /dev/disk/by-label;
// the serial number is the low 32 bits of the file-system identifier that statvfs reports.
#pragma once

#include <cstdint>

#include "rtl/strings.h"

namespace os {

// The label of the volume holding the path; false when it has none or it cannot be read.
bool VolumeLabelOfPath(const rtl::String& path, rtl::String& label);
// The serial number of the volume holding the path; false when it cannot be read.
bool VolumeSerialOfPath(const rtl::String& path, uint32_t& serial);

} // namespace os

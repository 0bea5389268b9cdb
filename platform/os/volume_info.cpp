/*
 * Finds a path's volume label by resolving the path to its mount point, taking that mount's device
 * from the system mount table, and matching the device's canonical path against each link under
 * /dev/disk/by-label. The matching link's file name, with its hex escapes decoded, is the label.
 * The serial number comes straight from statvfs, with no mount lookup.
 */
#include "os/volume_info.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "os/volumes.h"

namespace os {

namespace {

namespace fs = std::filesystem;

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A label as the by-label folder names it, its "\xHH" escapes decoded.
std::string DecodedLabel(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // An escape needs four bytes, so i + 3 must fall inside the name; "My\x20Disk" decodes to
        // "My Disk", and a backslash not followed by x and two hex digits is copied as it is.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            HexValue(name[i + 2]) >= 0 && HexValue(name[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(name[i + 2]) * 16 + HexValue(name[i + 3]));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

} // namespace

bool VolumeLabelOfPath(const rtl::String& path, rtl::String& label) {
    label.clear();
    rtl::String mount = MountPointOfPath(path);
    if (mount.empty())
        return false;
    std::vector<MountEntry> table = SystemMountTable();
    const MountEntry* entry = MountHolding(table, rtl::StringToUtf8(mount));
    if (entry == nullptr)
        return false;
    std::error_code ec;
    // Both the mount's device and each by-label link are canonicalised, so a device named through
    // a link still matches.
    fs::path device = fs::canonical(entry->device, ec);
    if (ec)
        return false;
    // A missing by-label folder sets ec and ends the loop at once, giving false.
    for (fs::directory_iterator it("/dev/disk/by-label", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code linkEc;
        if (fs::canonical(it->path(), linkEc) == device && !linkEc) {
            label = rtl::Utf8ToString(DecodedLabel(it->path().filename().string()));
            return true;
        }
    }
    return false;
}

bool VolumeSerialOfPath(const rtl::String& path, uint32_t& serial) {
    serial = 0;
    struct statvfs st {};
    if (path.empty() || statvfs(rtl::StringToUtf8(path).c_str(), &st) != 0)
        return false;
    serial = static_cast<uint32_t>(st.f_fsid & 0xFFFFFFFFu);
    return true;
}

} // namespace os

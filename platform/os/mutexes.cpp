/*
 * Maps each mutex name to a lock file in a private per-user folder and uses flock on that file.
 * Every handle holds a shared lock, and a name counts as alive while any shared lock stands.
 * Handles are descriptors offset by one, so 0 can mean none.
 */
#include "os/mutexes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

// A folder this user owns, that is a real folder (no link) and that nobody else may enter.
bool IsPrivateFolder(const std::string& folder) {
    struct stat st {};
    // lstat keeps a link to another folder from passing, and the 077 mask refuses any group or
    // other permission bit.
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
}

std::string MutexFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        if (IsPrivateFolder(runtime)) {
            return runtime;
        }
    }
    const std::string folder = "/tmp/qx-mutex-" + std::to_string(getuid());
    // When the folder already exists, mkdir fails and the check below decides. A folder owned by
    // another user leaves every name unusable.
    mkdir(folder.c_str(), 0700);
    return IsPrivateFolder(folder) ? folder : std::string();
}

} // namespace

std::string EscapedObjectName(const rtl::String& name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : rtl::StringToUtf8(name)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '_' || c == '-') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // Each byte becomes two upper-case hex digits, so a backslash (0x5C) reads "%5C".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

namespace {

std::string PathOf(const rtl::String& name) {
    const std::string folder = MutexFolder();
    if (folder.empty() || name.empty()) {
        return {};
    }
    return folder + "/qx-mutex-" + EscapedObjectName(name);
}

// Takes the shared lock and hands the descriptor out as the handle.
THandle Hold(int fd) {
    if (flock(fd, LOCK_SH) != 0) {
        ::close(fd);
        return 0;
    }
    // Offset by one so that descriptor 0 still gives a non-zero handle; CloseHandle takes the one
    // off again.
    return static_cast<THandle>(fd) + 1;
}

} // namespace

rtl::String MutexFileName(const rtl::String& name) {
    return rtl::Utf8ToString(PathOf(name));
}

THandle CreateMutexHandle(const rtl::String& name) {
    const std::string path = PathOf(name);
    if (path.empty()) {
        return 0;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return fd < 0 ? 0 : Hold(fd);
}

THandle OpenMutexHandle(const rtl::String& name) {
    const std::string path = PathOf(name);
    if (path.empty()) {
        return 0;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return 0;
    }
    // A lock file nobody holds is a mutex that is gone.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::close(fd);
        return 0;
    }
    // Reached when another descriptor holds a shared lock, which makes the non-blocking exclusive
    // probe fail at once.
    return Hold(fd);
}

bool CloseHandle(THandle handle) {
    if (handle <= 0) {
        return false;
    }
    return ::close(static_cast<int>(handle - 1)) == 0;
}

} // namespace os

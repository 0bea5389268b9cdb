/*
 * Looks up the effective user's passwd entry with getpwuid_r into a local scratch buffer and
 * returns its name as char16_t text. The remote-session check reads only the environment.
 */
#include "os/user_session.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "rtl/strings.h"

namespace os {

bool GetCurrentUserName(char16_t* buffer, uint32_t& size) {
    long bufSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system sets no limit, so 16384 bytes are used then.
    std::vector<char> scratch(static_cast<size_t>(bufSize > 0 ? bufSize : 16384));
    passwd entry{};
    passwd* found = nullptr;
    const int rc = getpwuid_r(geteuid(), &entry, scratch.data(), scratch.size(), &found);
    if (rc != 0 || found == nullptr || found->pw_name == nullptr || found->pw_name[0] == 0) {
        errno = rc != 0 ? rc : ENOENT;
        return false;
    }
    const rtl::String name = rtl::Utf8ToString(found->pw_name);
    const uint32_t needed = static_cast<uint32_t>(name.size()) + 1;
    // A null buffer works as a size query: it fails with ERANGE and sets size to the name's length
    // plus one.
    if (buffer == nullptr || size < needed) {
        size = needed;
        errno = ERANGE;
        return false;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    size = needed;
    return true;
}

bool IsRemoteSession() {
    const char* v = std::getenv("SSH_CONNECTION");
    return v != nullptr && v[0] != 0;
}

} // namespace os

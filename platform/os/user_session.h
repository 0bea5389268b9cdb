// The user the process runs as, and whether the session is run from another machine.
#pragma once

#include <cstdint>

namespace os {

// Writes the login name of the process's user, NUL-terminated, into buffer, which has room
// for size code units. On success size becomes the units written including the NUL. When the
// buffer is too small it fails with ERANGE in errno and size becomes the units needed; when
// the user has no name it fails with errno set (ENOENT when no entry exists).
bool GetCurrentUserName(char16_t* buffer, uint32_t& size);

// Whether the session is a remote one: the process was started through a remote login (the
// environment holds SSH_CONNECTION).
bool IsRemoteSession();

} // namespace os

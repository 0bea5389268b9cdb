// Named mutexes for single-instance checks. A mutex is a lock file named by the escaped whole
// name in $XDG_RUNTIME_DIR (else in a per-user folder /tmp/qx-mutex-<uid>, used only when it
// is this user's, a real folder and closed to others: mode 0700). A handle is a descriptor
// holding a shared lock on the file: the mutex lives while any holder does, in this process or
// another, and a holder that crashes releases it. Another user cannot take a name here, as
// they could with an abstract socket.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/strings.h"

namespace os {

using THandle = intptr_t; // 0: no handle

// Creates the mutex, or joins it when it exists; 0 on failure.
THandle CreateMutexHandle(const rtl::String& name);
// A handle to the mutex of exactly this name when some holder has it; 0 otherwise.
THandle OpenMutexHandle(const rtl::String& name);
// Releases the handle; false for a handle that is not open.
bool CloseHandle(THandle handle);

// The name made safe for a file or object name: "%XX" for every byte of its UTF-8 form outside
// A-Z a-z 0-9 . _ -.
std::string EscapedObjectName(const rtl::String& name);

// The file behind a name (for tests): "%XX" for every byte of the UTF-8 name outside
// A-Z a-z 0-9 . _ -; '' when no safe folder can be had.
rtl::String MutexFileName(const rtl::String& name);

} // namespace os

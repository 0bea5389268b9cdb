// The machine's memory status with 64-bit sizes.
#pragma once

#include <cstdint>

#include "os/memory_status.h"

namespace Int64Memory {

// The memory status in the extended 64-byte layout; dwLength is 64 from load.
extern os::MemoryStatusEx mem_status_rec;

// Fills mem_status_rec through the system's extended memory-status routine (looked up on the
// first call), else, for a record of at least 56 bytes, from the older 32-bit status (then
// dwLength becomes 56). Non-zero on success; 0 with the thread's last error set to
// ERROR_INVALID_PARAMETER when neither can be used.
int32_t GetGlobalMemory();

namespace testing {
// Makes the next GetGlobalMemory look the extended routine up again.
void ForgetMemoryStatusLookup();
} // namespace testing

} // namespace Int64Memory

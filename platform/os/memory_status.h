// The machine's memory status in the platform's two record layouts (the extended one with
// 64-bit sizes and the older one with 32-bit sizes), read from /proc/meminfo and the process's
// own status, and the thread's last error code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace os {

// The platform's code for a parameter that is not valid.
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;

// The calling thread's last error code (0 until something sets it).
uint32_t LastErrorCode();
void SetLastErrorCode(uint32_t code);

// The extended memory status (64 bytes; an older form of the layout is 56 bytes long, without
// ullAvailExtendedVirtual). Sizes are in bytes; dwMemoryLoad is the per cent of physical
// memory in use.
struct MemoryStatusEx {
    uint32_t dwLength = 0;
    uint32_t dwMemoryLoad = 0;
    uint64_t ullTotalPhys = 0;
    uint64_t ullAvailPhys = 0;
    uint64_t ullTotalPageFile = 0;
    uint64_t ullAvailPageFile = 0;
    uint64_t ullTotalVirtual = 0;
    uint64_t ullAvailVirtual = 0;
    uint64_t ullAvailExtendedVirtual = 0;
};
static_assert(sizeof(MemoryStatusEx) == 64);
static_assert(offsetof(MemoryStatusEx, dwLength) == 0);
static_assert(offsetof(MemoryStatusEx, dwMemoryLoad) == 4);
static_assert(offsetof(MemoryStatusEx, ullTotalPhys) == 8);
static_assert(offsetof(MemoryStatusEx, ullAvailPhys) == 16);
static_assert(offsetof(MemoryStatusEx, ullTotalPageFile) == 24);
static_assert(offsetof(MemoryStatusEx, ullAvailPageFile) == 32);
static_assert(offsetof(MemoryStatusEx, ullTotalVirtual) == 40);
static_assert(offsetof(MemoryStatusEx, ullAvailVirtual) == 48);
static_assert(offsetof(MemoryStatusEx, ullAvailExtendedVirtual) == 56);

// The older memory status (32 bytes): sizes above 4 GB read as 0xFFFFFFFF.
struct MemoryStatus {
    uint32_t dwLength = 0;
    uint32_t dwMemoryLoad = 0;
    uint32_t dwTotalPhys = 0;
    uint32_t dwAvailPhys = 0;
    uint32_t dwTotalPageFile = 0;
    uint32_t dwAvailPageFile = 0;
    uint32_t dwTotalVirtual = 0;
    uint32_t dwAvailVirtual = 0;
};

// Fills the record whose dwLength says 64 (every field) or 56 (all but the last); non-zero on
// success. Any other length sets the last error to ERROR_INVALID_PARAMETER and gives 0.
using MemoryStatusExRoutine = int32_t (*)(MemoryStatusEx* status);

// The extended routine, looked up by name among the system's routines; nullptr when the
// system does not offer it.
MemoryStatusExRoutine FindMemoryStatusExRoutine();
// Whether the system offers the extended routine (it does unless a test hides it).
void SetMemoryStatusExOffered(bool offered);

// Fills the older record; its dwLength becomes 32.
void GlobalMemoryStatus(MemoryStatus* status);

} // namespace os

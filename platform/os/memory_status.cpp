#include "os/memory_status.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>

namespace os {

namespace {

thread_local uint32_t lastError = 0;
std::atomic<bool> exOffered{true};

// The user address space of a 64-bit process (47 bits, less the top page).
constexpr uint64_t kUserAddressSpace = (uint64_t{1} << 47) - 4096;

// A "Name:  value kB" line of a /proc status file, in bytes; false when not found.
bool ReadKiloBytes(const char* file, const char* name, uint64_t& bytes) {
    std::FILE* f = std::fopen(file, "r");
    if (!f)
        return false;
    char line[256];
    const size_t n = std::strlen(name);
    bool found = false;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
            unsigned long long kb = 0;
            if (std::sscanf(line + n + 1, "%llu", &kb) == 1) {
                bytes = static_cast<uint64_t>(kb) * 1024;
                found = true;
            }
            break;
        }
    }
    std::fclose(f);
    return found;
}

// The current status with 64-bit sizes.
MemoryStatusEx ReadStatus() {
    MemoryStatusEx s;
    uint64_t total = 0, avail = 0, swapTotal = 0, swapFree = 0;
    struct sysinfo si {};
    const bool haveSi = sysinfo(&si) == 0;
    const uint64_t unit = haveSi && si.mem_unit ? si.mem_unit : 1;
    if (!ReadKiloBytes("/proc/meminfo", "MemTotal", total) && haveSi)
        total = si.totalram * unit;
    if (!ReadKiloBytes("/proc/meminfo", "MemAvailable", avail) && haveSi)
        avail = (si.freeram + si.bufferram) * unit;
    if (!ReadKiloBytes("/proc/meminfo", "SwapTotal", swapTotal) && haveSi)
        swapTotal = si.totalswap * unit;
    if (!ReadKiloBytes("/proc/meminfo", "SwapFree", swapFree) && haveSi)
        swapFree = si.freeswap * unit;
    avail = std::min(avail, total);
    s.ullTotalPhys = total;
    s.ullAvailPhys = avail;
    s.dwMemoryLoad = total ? static_cast<uint32_t>(((total - avail) * 100 + total / 2) / total) : 0;
    s.ullTotalPageFile = total + swapTotal;
    s.ullAvailPageFile = avail + std::min(swapFree, swapTotal);
    uint64_t used = 0;
    ReadKiloBytes("/proc/self/status", "VmSize", used);
    s.ullTotalVirtual = kUserAddressSpace;
    s.ullAvailVirtual = kUserAddressSpace - std::min(used, kUserAddressSpace);
    s.ullAvailExtendedVirtual = 0;
    return s;
}

int32_t MemoryStatusExImpl(MemoryStatusEx* status) {
    if (!status || (status->dwLength != 64 && status->dwLength != 56)) {
        SetLastErrorCode(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const MemoryStatusEx s = ReadStatus();
    const uint64_t extended = status->ullAvailExtendedVirtual;
    const uint32_t length = status->dwLength;
    *status = s;
    status->dwLength = length;
    if (length == 56)
        status->ullAvailExtendedVirtual = extended; // outside a 56-byte record
    return 1;
}

uint32_t Clamp32(uint64_t v) {
    return static_cast<uint32_t>(std::min<uint64_t>(v, std::numeric_limits<uint32_t>::max()));
}

} // namespace

uint32_t LastErrorCode() {
    return lastError;
}
void SetLastErrorCode(uint32_t code) {
    lastError = code;
}

MemoryStatusExRoutine FindMemoryStatusExRoutine() {
    return exOffered.load() ? &MemoryStatusExImpl : nullptr;
}

void SetMemoryStatusExOffered(bool offered) {
    exOffered.store(offered);
}

void GlobalMemoryStatus(MemoryStatus* status) {
    if (!status)
        return;
    const MemoryStatusEx s = ReadStatus();
    status->dwLength = 32;
    status->dwMemoryLoad = s.dwMemoryLoad;
    status->dwTotalPhys = Clamp32(s.ullTotalPhys);
    status->dwAvailPhys = Clamp32(s.ullAvailPhys);
    status->dwTotalPageFile = Clamp32(s.ullTotalPageFile);
    status->dwAvailPageFile = Clamp32(s.ullAvailPageFile);
    status->dwTotalVirtual = Clamp32(s.ullTotalVirtual);
    status->dwAvailVirtual = Clamp32(s.ullAvailVirtual);
}

} // namespace os

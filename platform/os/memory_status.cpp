/*
 * Builds the memory status from /proc/meminfo, falling back field by field to sysinfo, and from
 * the process's VmSize, then shapes it into the extended record or the clamped 32-bit one. The
 * extended routine is reached only through FindMemoryStatusExRoutine, which a test can switch off
 * through a shared atomic flag. The last error code is kept per thread.
 */
#include "os/memory_status.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>

namespace os {

namespace {

// Per thread, so a new thread starts at 0 whatever other threads have set.
thread_local uint32_t lastError = 0;
// Read and written atomically, so a test may hide the routine while other threads look it up.
std::atomic<bool> exOffered{true};

// The user address space of a 64-bit process (47 bits, less the top page).
constexpr uint64_t kUserAddressSpace = (uint64_t{1} << 47) - 4096;

// A "Name:  value kB" line of a /proc status file, in bytes.
struct KiloBytesField {
    const char* name;
    uint64_t* bytes;
    bool seen = false;  // its line was met
    bool found = false; // and held a number
};

// Reads the fields' lines in one pass over file (the first line of each name counts); a field
// whose line is missing or holds no number keeps found false.
template <size_t N> void ReadKiloBytes(const char* file, KiloBytesField (&fields)[N]) {
    std::FILE* f = std::fopen(file, "r");
    if (!f)
        return;
    char line[256];
    size_t left = N;
    while (left > 0 && std::fgets(line, sizeof line, f)) {
        for (KiloBytesField& field : fields) {
            const size_t n = std::strlen(field.name);
            // The colon check keeps a name from matching a longer one that starts with it, and a
            // field already seen is skipped, so only its first line counts.
            if (field.seen || std::strncmp(line, field.name, n) != 0 || line[n] != ':')
                continue;
            field.seen = true;
            unsigned long long kb = 0;
            if (std::sscanf(line + n + 1, "%llu", &kb) == 1) {
                *field.bytes = static_cast<uint64_t>(kb) * 1024;
                field.found = true;
            }
            // Each field counts down once, so reading stops after the last wanted line.
            --left;
            break;
        }
    }
    std::fclose(f);
}

// The current status with 64-bit sizes.
MemoryStatusEx ReadStatus() {
    MemoryStatusEx s;
    uint64_t total = 0, avail = 0, swapTotal = 0, swapFree = 0;
    KiloBytesField mem[] = {{"MemTotal", &total},
                            {"MemAvailable", &avail},
                            {"SwapTotal", &swapTotal},
                            {"SwapFree", &swapFree}};
    ReadKiloBytes("/proc/meminfo", mem);
    struct sysinfo si {};
    const bool haveSi = sysinfo(&si) == 0;
    // A mem_unit of 0 is taken as 1, because sysinfo sizes are counted in that unit.
    const uint64_t unit = haveSi && si.mem_unit ? si.mem_unit : 1;
    if (!mem[0].found && haveSi)
        total = si.totalram * unit;
    if (!mem[1].found && haveSi)
        avail = (si.freeram + si.bufferram) * unit;
    if (!mem[2].found && haveSi)
        swapTotal = si.totalswap * unit;
    if (!mem[3].found && haveSi)
        swapFree = si.freeswap * unit;
    // Keeps total - avail from wrapping below zero in the load figure below.
    avail = std::min(avail, total);
    s.ullTotalPhys = total;
    s.ullAvailPhys = avail;
    // Rounded to the nearest per cent: with total 8 GB and 3 GB available, (5*100 + 4)/8 gives 63.
    s.dwMemoryLoad = total ? static_cast<uint32_t>(((total - avail) * 100 + total / 2) / total) : 0;
    s.ullTotalPageFile = total + swapTotal;
    s.ullAvailPageFile = avail + std::min(swapFree, swapTotal);
    uint64_t used = 0;
    KiloBytesField self[] = {{"VmSize", &used}};
    ReadKiloBytes("/proc/self/status", self);
    s.ullTotalVirtual = kUserAddressSpace;
    // A VmSize larger than the address space gives 0 rather than wrapping.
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
    // Saved before the whole record is overwritten, so that a 56-byte record gets its last field
    // back as the caller left it.
    const uint64_t extended = status->ullAvailExtendedVirtual;
    const uint32_t length = status->dwLength;
    *status = s;
    status->dwLength = length;
    if (length == 56)
        status->ullAvailExtendedVirtual = extended; // outside a 56-byte record
    return 1;
}

// Saturates: 6 GB gives 0xFFFFFFFF.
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

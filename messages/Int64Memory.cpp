/*
 * Fills the shared record mem_status_rec with the memory status, through the system's extended
 * routine or else by widening the older 32-bit status. The routine is looked up on the first call
 * only and cached, and the testing hook clears that cache.
 */
#include "messages/Int64Memory.h"

namespace Int64Memory {

os::MemoryStatusEx mem_status_rec{64};

namespace {

bool lookedUp = false;
os::MemoryStatusExRoutine exRoutine = nullptr;

} // namespace

int32_t GetGlobalMemory() {
    if (!lookedUp) {
        exRoutine = os::FindMemoryStatusExRoutine();
        lookedUp = true;
    }
    if (exRoutine) {
        const int32_t result = exRoutine(&mem_status_rec);
        // A 56-byte record ends before this last field, so it is zeroed whatever it held before.
        if (mem_status_rec.dwLength == 56)
            mem_status_rec.ullAvailExtendedVirtual = 0;
        return result;
    }
    if (mem_status_rec.dwLength > 55) {
        os::MemoryStatus old;
        os::GlobalMemoryStatus(&old);
        // An older status that is not 32 bytes long gives 0 without setting an error code.
        if (old.dwLength != 32)
            return 0;
        mem_status_rec = os::MemoryStatusEx{};
        mem_status_rec.dwLength = 56;
        mem_status_rec.dwMemoryLoad = old.dwMemoryLoad;
        mem_status_rec.ullTotalPhys = old.dwTotalPhys;
        mem_status_rec.ullAvailPhys = old.dwAvailPhys;
        mem_status_rec.ullTotalPageFile = old.dwTotalPageFile;
        mem_status_rec.ullAvailPageFile = old.dwAvailPageFile;
        mem_status_rec.ullTotalVirtual = old.dwTotalVirtual;
        mem_status_rec.ullAvailVirtual = old.dwAvailVirtual;
        return 1;
    }
    os::SetLastErrorCode(os::ERROR_INVALID_PARAMETER);
    return 0;
}

namespace testing {
void ForgetMemoryStatusLookup() {
    lookedUp = false;
    exRoutine = nullptr;
}
} // namespace testing

} // namespace Int64Memory

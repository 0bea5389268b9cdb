/*
 * Holds the generator's seed and draws from it: Step advances RandSeed by one linear congruential
 * step, and each Random form calls it once per draw, scaling the new seed to a range or to [0, 1).
 */
#include "rtl/random.h"

#include <time.h>

namespace rtl {

int32_t RandSeed = 0;

namespace {

uint32_t Step() {
    const uint32_t next = static_cast<uint32_t>(RandSeed) * 0x08088405u + 1u;
    RandSeed = static_cast<int32_t>(next);
    return next;
}

} // namespace

void Randomize() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const uint64_t ticks =
        static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
    RandSeed = static_cast<int32_t>(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

int32_t Random(int32_t range) {
    // Example: a new seed of 0x80000000 with range 100 gives 50.
    const uint64_t product = static_cast<uint64_t>(Step()) * static_cast<uint32_t>(range);
    return static_cast<int32_t>(static_cast<uint32_t>(product >> 32));
}

double Random() {
    return static_cast<double>(Step()) / 4294967296.0;
}

} // namespace rtl

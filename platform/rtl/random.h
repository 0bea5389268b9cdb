// The process-wide random generator of the platform: a linear congruential step
// RandSeed := RandSeed * 0x08088405 + 1 (modulo 2^32) before every draw, so a test that sets
// RandSeed gets a fixed sequence.
#pragma once

#include <cstdint>

namespace rtl {

// The generator's state; 0 until Randomize or a caller sets it.
extern int32_t RandSeed;

// Seeds the generator from the clock.
void Randomize();
// The high 32 bits of the unsigned seed times range taken as unsigned: in [0, range) for a
// range of 0 or more.
int32_t Random(int32_t range);
// The unsigned seed divided by 2^32: in [0, 1).
double Random();

} // namespace rtl

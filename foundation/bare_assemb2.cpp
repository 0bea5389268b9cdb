/*
 * Linear searches of int32 arrays: a forward first-match over a pointer and count, a backward
 * last-match over a span, and an ascending-array variant that compares x with the last element as
 * unsigned before searching backward. Nothing is shared between calls.
 */
#include "foundation/bare_assemb2.h"

namespace bare_assemb2 {

namespace {

inline uint32_t Unsigned(int32_t v) {
    return static_cast<uint32_t>(v);
}

int32_t LastEqual(std::span<const int32_t> a, int32_t x) {
    // Tests before decrementing, so indices run from size-1 down to 0, and an empty span skips the
    // loop.
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] == x) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

} // namespace

int32_t PositionInIntegerArray(int32_t x, const int32_t* a, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (a[i] == x) {
            return i;
        }
    }
    return -1;
}

int32_t PositionInArrayOfInteger(std::span<const int32_t> a, int32_t x) {
    return LastEqual(a, x);
}

int32_t PositionInAscendingArrayOfInteger(std::span<const int32_t> a, int32_t x, bool& beyond) {
    if (a.empty()) {
        return -1;
    }
    beyond = Unsigned(x) > Unsigned(a.back());
    return beyond ? -1 : LastEqual(a, x);
}

int32_t ScanForIntBigger(int32_t x, const int32_t* a, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (Unsigned(a[i]) > Unsigned(x)) {
            return i;
        }
    }
    return 0;
}

} // namespace bare_assemb2

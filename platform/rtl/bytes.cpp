/*
 * Implements the little-endian field codecs declared in bytes.h. Every integer and floating value
 * passes through the Load and Store byte loops, which fix the byte order no matter what the host
 * uses. Float and double move as their bit patterns, while Extended is taken apart and rebuilt
 * field by field. The stream forms fill or drain a fixed-size byte buffer and hand it to the
 * matching Get or Put, so a short read or write is raised by the stream call itself.
 */
#include "rtl/bytes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "rtl/streams.h"

namespace rtl {

namespace {

// Builds the value from the lowest byte up, so the result is the same on any host and p needs no
// alignment. For example, bytes CD AB give 0xABCD. The byte is widened to U before shifting, so
// the 56-bit shift of a uint64_t keeps its bits.
template <class U> U Load(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    U v = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
        v |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
    return v;
}

// Writes the low byte first; the cast keeps only the byte that the shift brought down.
template <class U> void Store(void* p, U v) {
    auto* b = static_cast<uint8_t*>(p);
    for (size_t i = 0; i < sizeof(U); ++i)
        b[i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr int kExtendedBias = 16383;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

// N is given explicitly where sizeof(T) is not the stored size. Long double is 10 bytes in the
// format but may be 12 or 16 in memory, and the size of bool is implementation-defined.
template <class T, int N = sizeof(T)> T ReadValue(TStream& s, T (*get)(const void*)) {
    uint8_t b[N];
    // The stream raises on a short read, so get never sees a partly filled buffer.
    s.ReadBuffer(b, N);
    return get(b);
}

template <class T, int N = sizeof(T)> void WriteValue(TStream& s, T v, void (*put)(void*, T)) {
    uint8_t b[N];
    put(b, v);
    s.WriteBuffer(b, N);
}

} // namespace

int8_t GetInt8(const void* p) {
    return static_cast<int8_t>(Load<uint8_t>(p));
}
uint8_t GetUInt8(const void* p) {
    return Load<uint8_t>(p);
}
int16_t GetInt16(const void* p) {
    return static_cast<int16_t>(Load<uint16_t>(p));
}
uint16_t GetUInt16(const void* p) {
    return Load<uint16_t>(p);
}
int32_t GetInt32(const void* p) {
    return static_cast<int32_t>(Load<uint32_t>(p));
}
uint32_t GetUInt32(const void* p) {
    return Load<uint32_t>(p);
}
int64_t GetInt64(const void* p) {
    return static_cast<int64_t>(Load<uint64_t>(p));
}
uint64_t GetUInt64(const void* p) {
    return Load<uint64_t>(p);
}
float GetFloat(const void* p) {
    return std::bit_cast<float>(Load<uint32_t>(p));
}
double GetDouble(const void* p) {
    return std::bit_cast<double>(Load<uint64_t>(p));
}
bool GetBool(const void* p) {
    return Load<uint8_t>(p) != 0;
}

long double GetExtended(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    const uint64_t significand = Load<uint64_t>(b);
    const uint16_t top = Load<uint16_t>(b + 8);
    const bool negative = (top & 0x8000) != 0;
    const int exponent = top & 0x7FFF;
    long double v;
    // An all-ones exponent is infinity when only the integer bit may be set (shifting it out
    // leaves 0), and a NaN for any other fraction. Otherwise the value is significand ×
    // 2^(exponent − 16383 − 63). For example, 1.0 is stored as 2^63 with exponent 0x3FFF, giving
    // 2^63 × 2^−63. Exponent 0 is scaled as if it were 1, which is the denormal rule.
    if (exponent == 0x7FFF)
        v = (significand << 1) == 0 ? HUGE_VALL : NAN;
    else if (exponent != 0 && (significand & kIntegerBit) == 0)
        v = NAN;
    else // normal, or denormal (exponent 0: scaled as exponent 1)
        v = std::ldexp(static_cast<long double>(significand),
                       std::max(exponent, 1) - kExtendedBias - 63);
    // The sign is applied last, so a zero significand with the sign bit set comes back as -0.
    return negative ? -v : v;
}

void PutInt8(void* p, int8_t v) {
    Store(p, static_cast<uint8_t>(v));
}
void PutUInt8(void* p, uint8_t v) {
    Store(p, v);
}
void PutInt16(void* p, int16_t v) {
    Store(p, static_cast<uint16_t>(v));
}
void PutUInt16(void* p, uint16_t v) {
    Store(p, v);
}
void PutInt32(void* p, int32_t v) {
    Store(p, static_cast<uint32_t>(v));
}
void PutUInt32(void* p, uint32_t v) {
    Store(p, v);
}
void PutInt64(void* p, int64_t v) {
    Store(p, static_cast<uint64_t>(v));
}
void PutUInt64(void* p, uint64_t v) {
    Store(p, v);
}
void PutFloat(void* p, float v) {
    Store(p, std::bit_cast<uint32_t>(v));
}
void PutDouble(void* p, double v) {
    Store(p, std::bit_cast<uint64_t>(v));
}
void PutBool(void* p, bool v) {
    Store(p, static_cast<uint8_t>(v ? 1 : 0));
}

void PutExtended(void* p, long double v) {
    auto* b = static_cast<uint8_t*>(p);
    // signbit rather than v < 0, so -0 and a negative NaN keep their sign bit.
    uint16_t top = std::signbit(v) ? 0x8000 : 0;
    uint64_t significand = 0;
    const long double a = std::fabs(v);
    if (std::isnan(v)) {
        top |= 0x7FFF;
        // The quiet NaN sets the integer bit and the top fraction bit; for a positive NaN the last
        // three bytes are C0 FF 7F.
        significand = kIntegerBit | (kIntegerBit >> 1);
    } else if (std::isinf(v)) {
        top |= 0x7FFF;
        significand = kIntegerBit;
    } else if (a != 0) {
        int e = 0;
        // f is below 1, so ldexp(f, 64) stays under 2^64 and fits the significand. For 1.0, frexp
        // gives f = 0.5 and e = 1, so biased is 16383 and the significand is 2^63.
        const long double f = std::frexp(a, &e); // a = f * 2^e, f in [0.5, 1)
        int biased = e - 1 + kExtendedBias;
        if (biased >= 0x7FFF) { // beyond the range (only where long double is wider)
            top |= 0x7FFF;
            significand = kIntegerBit;
        } else if (biased <= 0) { // denormal
            // The exponent field stays 0 and the significand is a × 2^16445, the inverse of
            // GetExtended's exponent-1 scaling. The smallest denormal, 2^-16445, becomes
            // significand 1.
            significand = static_cast<uint64_t>(std::ldexp(a, kExtendedBias - 1 + 63));
        } else {
            // The conversion truncates toward zero, dropping any bits below the 64th.
            significand = static_cast<uint64_t>(std::ldexp(f, 64));
            top |= static_cast<uint16_t>(biased);
        }
    }
    // A zero of either sign reaches here with significand 0 and only the sign bit in top.
    Store(b, significand);
    Store(b + 8, top);
}

int8_t ReadInt8(TStream& s) {
    return ReadValue(s, GetInt8);
}
uint8_t ReadUInt8(TStream& s) {
    return ReadValue(s, GetUInt8);
}
int16_t ReadInt16(TStream& s) {
    return ReadValue(s, GetInt16);
}
uint16_t ReadUInt16(TStream& s) {
    return ReadValue(s, GetUInt16);
}
int32_t ReadInt32(TStream& s) {
    return ReadValue(s, GetInt32);
}
uint32_t ReadUInt32(TStream& s) {
    return ReadValue(s, GetUInt32);
}
int64_t ReadInt64(TStream& s) {
    return ReadValue(s, GetInt64);
}
uint64_t ReadUInt64(TStream& s) {
    return ReadValue(s, GetUInt64);
}
float ReadFloat(TStream& s) {
    return ReadValue(s, GetFloat);
}
double ReadDouble(TStream& s) {
    return ReadValue(s, GetDouble);
}
long double ReadExtended(TStream& s) {
    return ReadValue<long double, kExtendedSize>(s, GetExtended);
}
bool ReadBool(TStream& s) {
    return ReadValue<bool, 1>(s, GetBool);
}

void WriteInt8(TStream& s, int8_t v) {
    WriteValue(s, v, PutInt8);
}
void WriteUInt8(TStream& s, uint8_t v) {
    WriteValue(s, v, PutUInt8);
}
void WriteInt16(TStream& s, int16_t v) {
    WriteValue(s, v, PutInt16);
}
void WriteUInt16(TStream& s, uint16_t v) {
    WriteValue(s, v, PutUInt16);
}
void WriteInt32(TStream& s, int32_t v) {
    WriteValue(s, v, PutInt32);
}
void WriteUInt32(TStream& s, uint32_t v) {
    WriteValue(s, v, PutUInt32);
}
void WriteInt64(TStream& s, int64_t v) {
    WriteValue(s, v, PutInt64);
}
void WriteUInt64(TStream& s, uint64_t v) {
    WriteValue(s, v, PutUInt64);
}
void WriteFloat(TStream& s, float v) {
    WriteValue(s, v, PutFloat);
}
void WriteDouble(TStream& s, double v) {
    WriteValue(s, v, PutDouble);
}
void WriteExtended(TStream& s, long double v) {
    WriteValue<long double, kExtendedSize>(s, v, PutExtended);
}
void WriteBool(TStream& s, bool v) {
    WriteValue<bool, 1>(s, v, PutBool);
}

void WriteUnits(TStream& s, const char16_t* units, size_t count) {
    constexpr size_t kBlock = size_t{1} << 28; // units per write, within a 32-bit byte count
    // A count of 0 skips the loop and writes nothing.
    for (size_t at = 0; at < count; at += kBlock) {
        const size_t n = std::min(kBlock, count - at);
        // On a little-endian host the units already sit in memory as the stored bytes and go out
        // unchanged. Otherwise each block is first rewritten into a temporary buffer in
        // little-endian order.
        if constexpr (std::endian::native == std::endian::little) {
            s.WriteBuffer(units + at, static_cast<int32_t>(2 * n));
        } else {
            std::vector<uint8_t> bytes(2 * n);
            for (size_t i = 0; i < n; ++i)
                PutUInt16(bytes.data() + 2 * i, units[at + i]);
            s.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        }
    }
}

void ReadUnits(TStream& s, std::u16string& into, int32_t count) {
    // A negative count is taken as 0. Resizing first lets the read fill the string's own storage.
    into.resize(static_cast<size_t>(std::max(count, 0)));
    // The function returns before touching the stream, so a zero-length read never raises.
    if (into.empty())
        return;
    s.ReadBuffer(into.data(), static_cast<int32_t>(2 * into.size()));
    // On a big-endian host the bytes land in file order, and GetUInt16 rebuilds each unit from
    // them in place.
    if constexpr (std::endian::native != std::endian::little) {
        for (char16_t& c : into)
            c = GetUInt16(&c);
    }
}

} // namespace rtl

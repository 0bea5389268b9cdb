// Little-endian numbers on raw buffers and on streams, as every stored format of the system
// holds them. Extended is the 10-byte x87 layout: a 64-bit significand with its explicit
// integer bit (bytes 0-7), then the sign bit and the 15-bit exponent biased by 16383
// (bytes 8-9). Booleans are one byte, non-zero meaning true; written as 0 or 1.
//
// The buffer forms read and write exactly the field's size at p; the caller checks the bounds.
// The stream readers raise EReadError on a short read, the writers EWriteError on a short
// write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace rtl {

class TStream;

int8_t GetInt8(const void* p);
uint8_t GetUInt8(const void* p);
int16_t GetInt16(const void* p);
uint16_t GetUInt16(const void* p);
int32_t GetInt32(const void* p);
uint32_t GetUInt32(const void* p);
int64_t GetInt64(const void* p);
uint64_t GetUInt64(const void* p);
float GetFloat(const void* p);
double GetDouble(const void* p);
// An unnormal (exponent not 0, integer bit 0) is read as a NaN, as the x87 does.
long double GetExtended(const void* p);
bool GetBool(const void* p);

void PutInt8(void* p, int8_t v);
void PutUInt8(void* p, uint8_t v);
void PutInt16(void* p, int16_t v);
void PutUInt16(void* p, uint16_t v);
void PutInt32(void* p, int32_t v);
void PutUInt32(void* p, uint32_t v);
void PutInt64(void* p, int64_t v);
void PutUInt64(void* p, uint64_t v);
void PutFloat(void* p, float v);
void PutDouble(void* p, double v);
// A NaN is written as the x87 quiet NaN with v's sign.
void PutExtended(void* p, long double v);
void PutBool(void* p, bool v);

constexpr int kExtendedSize = 10;

int8_t ReadInt8(TStream& s);
uint8_t ReadUInt8(TStream& s);
int16_t ReadInt16(TStream& s);
uint16_t ReadUInt16(TStream& s);
int32_t ReadInt32(TStream& s);
uint32_t ReadUInt32(TStream& s);
int64_t ReadInt64(TStream& s);
uint64_t ReadUInt64(TStream& s);
float ReadFloat(TStream& s);
double ReadDouble(TStream& s);
long double ReadExtended(TStream& s);
bool ReadBool(TStream& s);

void WriteInt8(TStream& s, int8_t v);
void WriteUInt8(TStream& s, uint8_t v);
void WriteInt16(TStream& s, int16_t v);
void WriteUInt16(TStream& s, uint16_t v);
void WriteInt32(TStream& s, int32_t v);
void WriteUInt32(TStream& s, uint32_t v);
void WriteInt64(TStream& s, int64_t v);
void WriteUInt64(TStream& s, uint64_t v);
void WriteFloat(TStream& s, float v);
void WriteDouble(TStream& s, double v);
void WriteExtended(TStream& s, long double v);
void WriteBool(TStream& s, bool v);

// UTF-16 units as their little-endian bytes, in one write or read: WriteUnits raises
// EWriteError on a short write; ReadUnits replaces s with count units (count >= 0, checked by
// the caller against what the stream holds) and raises EReadError on a short read.
void WriteUnits(TStream& s, const char16_t* units, size_t count);
void ReadUnits(TStream& s, std::u16string& into, int32_t count);

// A fixed run of spare or raw bytes of a record, copied as they stand.
template <std::size_t N> void PutBytes(void* p, const std::array<uint8_t, N>& a) {
    std::memcpy(p, a.data(), N);
}
template <std::size_t N> void GetBytes(const void* p, std::array<uint8_t, N>& a) {
    std::memcpy(a.data(), p, N);
}

} // namespace rtl

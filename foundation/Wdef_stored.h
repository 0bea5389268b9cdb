// Reading and writing a stored record in one block of exactly its size, and the helpers the
// records' StoreRecord/LoadRecord share. Each stored record
// has kStoredSize and StoreRecord/LoadRecord, which put and get its fields at their offsets.
#pragma once

#include <array>
#include <cstdint>

#include "rtl/bytes.h"
#include "rtl/set.h"
#include "rtl/streams.h"

namespace Wdef {

// Writes the record's kStoredSize bytes; raises rtl::EWriteError on a short write.
template <class T> void WriteRecord(rtl::TStream& stream, const T& rec) {
    std::array<uint8_t, T::kStoredSize> bytes{};
    StoreRecord(bytes.data(), rec);
    stream.WriteBuffer(bytes.data(), T::kStoredSize);
}

// Reads exactly kStoredSize bytes into rec; raises rtl::EReadError on a short read and leaves
// rec as it was.
template <class T> void ReadRecord(rtl::TStream& stream, T& rec) {
    std::array<uint8_t, T::kStoredSize> bytes{};
    stream.ReadBuffer(bytes.data(), T::kStoredSize);
    LoadRecord(bytes.data(), rec);
}

// A one-byte set and a one-byte enumeration (taken as stored).
template <class E> void StoreSet(uint8_t* p, const rtl::Set<E>& s) {
    p[0] = s.ToBytes(1)[0];
}
template <class E> rtl::Set<E> LoadSet(const uint8_t* p) {
    return rtl::Set<E>::FromBytes(p, 1);
}
template <class E> E LoadEnum(const uint8_t* p) {
    return static_cast<E>(p[0]);
}

// A fixed UTF-16 array stored unit by unit at p.
template <std::size_t N> void StoreUnits(uint8_t* p, const std::array<char16_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i) {
        rtl::PutUInt16(p + 2 * i, a[i]);
    }
}
template <std::size_t N> void LoadUnits(const uint8_t* p, std::array<char16_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i) {
        a[i] = rtl::GetUInt16(p + 2 * i);
    }
}

// A fixed array of stored records (or of numbers with their own StoreRecord), one after another.
template <class T, std::size_t N> void StoreRecords(uint8_t* p, const std::array<T, N>& a) {
    for (std::size_t i = 0; i < N; ++i) {
        StoreRecord(p + i * T::kStoredSize, a[i]);
    }
}
template <class T, std::size_t N> void LoadRecords(const uint8_t* p, std::array<T, N>& a) {
    for (std::size_t i = 0; i < N; ++i) {
        LoadRecord(p + i * T::kStoredSize, a[i]);
    }
}

// Int32 and Single arrays, four bytes each.
template <std::size_t N> void StoreInt32s(uint8_t* p, const std::array<int32_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i) {
        rtl::PutInt32(p + 4 * i, a[i]);
    }
}
template <std::size_t N> void LoadInt32s(const uint8_t* p, std::array<int32_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i) {
        a[i] = rtl::GetInt32(p + 4 * i);
    }
}
template <std::size_t N> void StoreSingles(uint8_t* p, const std::array<float, N>& a) {
    for (std::size_t i = 0; i < N; ++i) {
        rtl::PutFloat(p + 4 * i, a[i]);
    }
}
template <std::size_t N> void LoadSingles(const uint8_t* p, std::array<float, N>& a) {
    for (std::size_t i = 0; i < N; ++i) {
        a[i] = rtl::GetFloat(p + 4 * i);
    }
}

// A short string in a fixed field of capacity bytes: a length byte, then the 8-bit text. A
// length byte beyond the field is read as the field's room (capacity - 1); a text too long for
// the field is stored cut to it. The bytes after the text are written as zero.
rtl::AnsiString LoadShortString(const uint8_t* p, std::size_t capacity);
void StoreShortString(uint8_t* p, std::size_t capacity, const rtl::AnsiString& s);

// The text of a fixed UTF-16 array: up to its first zero unit, or all of it.
template <std::size_t N> rtl::String UnitsText(const std::array<char16_t, N>& a) {
    std::size_t n = 0;
    while (n < N && a[n] != 0) {
        ++n;
    }
    return rtl::String(a.data(), n);
}
// Puts text into a fixed UTF-16 array: at most N - 1 units, then zero units to the end.
template <std::size_t N> void SetUnitsText(std::array<char16_t, N>& a, std::u16string_view text) {
    a.fill(0);
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = text[i];
    }
}

} // namespace Wdef

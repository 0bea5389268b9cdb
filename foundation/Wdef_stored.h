// Reading and writing a stored record in one block of exactly its size. Each stored record
// has kStoredSize and StoreRecord/LoadRecord, which put and get its fields at their offsets.
#pragma once

#include <array>
#include <cstdint>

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

} // namespace Wdef

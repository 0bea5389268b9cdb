// Helpers shared by the fuzz targets: the fuzzer's bytes as a memory stream, as UTF-16 text,
// as 8-bit text, or as a file in a private temporary folder.
//
// A target is a function `int Fuzz<Name>(const uint8_t* data, size_t size)` at global scope,
// in fuzz/<Name>.cpp, registered with qx_fuzz_target(<Name> <libraries...>) in one of the
// fuzz/targets_*.cmake files. It returns 0, is deterministic, leaks nothing, and catches only
// the exceptions that the routine it drives names as its failure.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "rtl/strings.h"

namespace fuzz {

// A memory stream holding the bytes, at position 0.
std::unique_ptr<rtl::TMemoryStream> MemoryStreamOf(const uint8_t* data, size_t size);

// The bytes read in pairs as little-endian UTF-16 units; an odd last byte is dropped.
rtl::String Utf16Of(const uint8_t* data, size_t size);

// The bytes as 8-bit text.
rtl::AnsiString BytesOf(const uint8_t* data, size_t size);

// The error that a stream string with a count out of range raises ("file read error (n) :
// ReadAString"): a plain rtl::Exception, told apart by its text.
bool IsStreamStringError(const rtl::Exception& e);

// The bytes from the stream's position to its end.
std::vector<uint8_t> RestOf(rtl::TStream& stream);

// The whole content of a memory stream.
std::vector<uint8_t> BytesOfStream(rtl::TMemoryStream& stream);

// Stops the process with a message on stderr: a target's own check found a fault (a reader
// and its writer disagree), which the fuzzer reports as a crash.
[[noreturn]] void Fail(const char* what);

// The process's temporary folder, with a trailing "/".
rtl::String TempFolder();

// The round trip of a reader and its writer: list was read whole; save writes it to a stream,
// a fresh object from make reads that back with read, and saving it again must give the same
// bytes. save(obj, stream) and read(obj, stream) return whether they succeeded.
template <class T, class Make, class Save, class Read>
void CheckSavesAsRead(T& list, Make make, Save save, Read read) {
    rtl::TMemoryStream first;
    if (!save(list, first))
        Fail("what was read does not save");
    first.SetPosition(0);
    auto again = make();
    if (!read(*again, first))
        Fail("what was saved does not read back");
    rtl::TMemoryStream second;
    save(*again, second);
    if (BytesOfStream(first) != BytesOfStream(second))
        Fail("what was read back saves other bytes");
}

// A record of the fixed stored layout of Rec (Rec::kStoredSize bytes, coded by LoadRecord and
// StoreRecord of its own namespace) read from the first bytes (zeros after them), stored, read
// again and stored again: the two stored forms must agree. The record first read.
template <class Rec> Rec StoresAsRead(const uint8_t* data, size_t size) {
    constexpr size_t n = static_cast<size_t>(Rec::kStoredSize);
    std::vector<uint8_t> raw(n, 0);
    std::copy_n(data, std::min(size, n), raw.begin());
    Rec rec;
    LoadRecord(raw.data(), rec);
    std::vector<uint8_t> first(n, 0);
    StoreRecord(first.data(), rec);
    Rec again;
    LoadRecord(first.data(), again);
    std::vector<uint8_t> second(n, 0);
    StoreRecord(second.data(), again);
    if (first != second)
        Fail("a stored record read back stores other bytes");
    return rec;
}

// A file holding the bytes, in a temporary folder of this process; the destructor removes
// the file (the folder stays for the next one and goes when the process ends).
class TFuzzFile {
public:
    // extension: the file name's ending with its dot (".txt"), or "" for none.
    TFuzzFile(const uint8_t* data, size_t size, std::string_view extension);
    // A file of a given full name, for readers that look for a fixed name (the name should be
    // inside TempFolder()).
    struct TAt {
        rtl::String name;
    };
    TFuzzFile(const uint8_t* data, size_t size, TAt at);
    ~TFuzzFile();
    TFuzzFile(const TFuzzFile&) = delete;
    TFuzzFile& operator=(const TFuzzFile&) = delete;

    const rtl::String& Name() const { return name_; }

private:
    rtl::String name_;
};

} // namespace fuzz

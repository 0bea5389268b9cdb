// Helpers shared by the fuzz targets: the fuzzer's bytes as a memory stream, as UTF-16 text,
// as 8-bit text, or as a file in a private temporary folder.
//
// A target is a function `int Fuzz<Name>(const uint8_t* data, size_t size)` at global scope,
// in fuzz/<Name>.cpp, registered with qx_fuzz_target(<Name> <libraries...>) in one of the
// fuzz/targets_*.cmake files. It returns 0, is deterministic, leaks nothing, and catches only
// the exceptions that the routine it drives names as its failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "rtl/streams.h"
#include "rtl/strings.h"

namespace fuzz {

// A memory stream holding the bytes, at position 0.
std::unique_ptr<rtl::TMemoryStream> MemoryStreamOf(const uint8_t* data, size_t size);

// The bytes read in pairs as little-endian UTF-16 units; an odd last byte is dropped.
rtl::String Utf16Of(const uint8_t* data, size_t size);

// The bytes as 8-bit text.
rtl::AnsiString BytesOf(const uint8_t* data, size_t size);

// A file holding the bytes, in a temporary folder of this process; the destructor removes
// the file (the folder stays for the next one and goes when the process ends).
class TFuzzFile {
public:
    // extension: the file name's ending with its dot (".txt"), or "" for none.
    TFuzzFile(const uint8_t* data, size_t size, std::string_view extension);
    ~TFuzzFile();
    TFuzzFile(const TFuzzFile&) = delete;
    TFuzzFile& operator=(const TFuzzFile&) = delete;

    const rtl::String& Name() const { return name_; }

private:
    rtl::String name_;
};

} // namespace fuzz

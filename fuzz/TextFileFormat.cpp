// Text-file format detection and the conversion to UTF-16: the bytes are sniffed in memory,
// read through the stream reader for each kind of caller, and, as a file, converted in place
// and read back. The code page comes from the input's length, so every byte is text.
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "rtl/exceptions.h"
#include "textproc/file_utils_text.h"

namespace ft = file_utils;

namespace {

// The western, Cyrillic, Japanese and Chinese pages.
constexpr std::array<uint16_t, 4> kCodePages{1252, 1251, 932, 936};

void ReadThroughStream(const uint8_t* data, size_t size, bool wantUnicode, uint16_t codePage) {
    auto stream = fuzz::MemoryStreamOf(data, size);
    ft::TQXFileFormat format = ft::fc_Unknown;
    volatile size_t total = 0;
    ft::HandleTextFileReading(
        *stream, [&](const char16_t* p) { total = total + std::char_traits<char16_t>::length(p); },
        [&](const char* p) { total = total + std::strlen(p); }, wantUnicode, codePage, format);
}

std::vector<uint8_t> FileBytes(const rtl::String& name) {
    std::ifstream in(rtl::StringToUtf8(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

int FuzzTextFileFormat(const uint8_t* data, size_t size) {
    const uint16_t codePage = kCodePages[size % kCodePages.size()];

    // The sniffer's contract: the caller ends the bytes with two zero bytes.
    std::vector<uint8_t> terminated(data, data + size);
    terminated.resize(size + 2, 0);
    const uint8_t* p = terminated.data();
    ft::TQXFileFormatAndSignatureLen found;
    ft::FileBufferType(p, static_cast<int32_t>(size), found);
    if (p < terminated.data() || p > terminated.data() + size) {
        __builtin_trap();
    }
    (void)ft::StringIsInUnicode(terminated.data(), static_cast<int32_t>(size));
    ReadThroughStream(data, size, true, codePage);
    ReadThroughStream(data, size, false, codePage);

    const fuzz::TFuzzFile file(data, size, ".txt");
    (void)ft::FileContentsFormat(file.Name());
    (void)ft::TextFileInUnicode(file.Name());
    try {
        (void)ft::ConvertTextFileToUnicode(file.Name(), codePage);
    } catch (const rtl::Exception&) {
        // The converted file could not be written.
        return 0;
    }
    // Converted, the file is UTF-16 with its mark; a file that is not text, or whose code page
    // cannot read it, stays as it was.
    const std::vector<uint8_t> after = FileBytes(file.Name());
    const bool marked = after.size() >= 2 && after[0] == 0xFF && after[1] == 0xFE;
    if (!marked && after != std::vector<uint8_t>(data, data + size)) {
        __builtin_trap();
    }
    try {
        (void)ft::TextFileContents(file.Name());
    } catch (const rtl::EEncodingError&) {
        // A file that cannot be read in the encoding its byte-order mark names.
    }
    return 0;
}

/*
 * Support for the harnesses: a temporary folder per process, made on first use and removed at
 * exit, holds each input file. A TFuzzFile writes bytes to a file there and deletes that file when
 * it is destroyed. Bytes become memory streams, little-endian UTF-16 strings or byte vectors, and
 * Fail prints to stderr and aborts.
 */
#include "fuzz/fuzz_target.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fuzz {

namespace {

void RemoveFolderAtExit();

// The process's folder, made on first use and removed at exit.
const std::filesystem::path& Folder() {
    // The lambda runs once, on the first call; mkdtemp overwrites the trailing XXXXXX in the
    // string's own buffer, so pattern then holds the made name.
    static const std::filesystem::path folder = [] {
        // Made afresh under a name of its own (never one that exists, a link included).
        std::string pattern = (std::filesystem::temp_directory_path() / "qx_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            Fail("no temporary folder for the inputs");
        return std::filesystem::path(pattern);
    }();
    // Registered once the name is made, so that exit, undoing in the reverse order, removes the
    // folder while its name still stands.
    static const int registered = std::atexit(RemoveFolderAtExit);
    (void)registered;
    return folder;
}

void RemoveFolderAtExit() {
    std::error_code ec;
    // Errors go into ec, so removal at exit never throws.
    std::filesystem::remove_all(Folder(), ec);
}

} // namespace

std::unique_ptr<rtl::TMemoryStream> MemoryStreamOf(const uint8_t* data, size_t size) {
    auto s = std::make_unique<rtl::TMemoryStream>();
    if (size > 0)
        s->WriteBuffer(data, static_cast<int32_t>(size));
    // The position is reset so that readers start at the first byte; with size 0 the stream stays
    // empty.
    s->SetPosition(0);
    return s;
}

rtl::String Utf16Of(const uint8_t* data, size_t size) {
    // Two bytes make each unit, low byte first, and an odd last byte is dropped: bytes 41 00 42
    // give one unit, u'A'.
    rtl::String s(size / 2, u'\0');
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return s;
}

rtl::AnsiString BytesOf(const uint8_t* data, size_t size) {
    return rtl::AnsiString(reinterpret_cast<const char*>(data), size);
}

bool IsStreamStringError(const rtl::Exception& e) {
    return e.Message().starts_with(u"file read error (") && e.Message().ends_with(u"ReadAString");
}

std::vector<uint8_t> RestOf(rtl::TStream& stream) {
    // A position past the end clamps to 0; the vector is then cut to what Read returned.
    const int64_t n = std::max<int64_t>(stream.Size() - stream.Position(), 0);
    std::vector<uint8_t> b(static_cast<size_t>(n));
    if (n > 0)
        b.resize(static_cast<size_t>(stream.Read(b.data(), static_cast<int32_t>(n))));
    return b;
}

std::vector<uint8_t> BytesOfStream(rtl::TMemoryStream& stream) {
    const uint8_t* p = stream.Memory();
    return p ? std::vector<uint8_t>(p, p + stream.Size()) : std::vector<uint8_t>{};
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

namespace {

void WriteFile(const std::filesystem::path& p, const uint8_t* data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // The check comes after close, so a failed final flush is caught too.
    if (!out)
        throw std::runtime_error("fuzz: cannot write " + p.string());
}

} // namespace

rtl::String TempFolder() {
    return rtl::String(Folder().u16string()) + u"/";
}

TFuzzFile::TFuzzFile(const uint8_t* data, size_t size, std::string_view extension) {
    static unsigned serial = 0;
    const std::filesystem::path p =
        Folder() / ("input" + std::to_string(++serial) + std::string(extension));
    WriteFile(p, data, size);
    name_ = rtl::String(p.u16string());
}

TFuzzFile::TFuzzFile(const uint8_t* data, size_t size, TAt at) : name_(std::move(at.name)) {
    WriteFile(std::filesystem::path(name_), data, size);
}

TFuzzFile::~TFuzzFile() {
    std::error_code ec;
    // A file already gone is not an error here.
    std::filesystem::remove(std::filesystem::path(name_), ec);
}

} // namespace fuzz

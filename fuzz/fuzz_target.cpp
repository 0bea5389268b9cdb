#include "fuzz/fuzz_target.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fuzz {

namespace {

// The process's folder, made on first use and removed at exit.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f =
            std::filesystem::temp_directory_path() / ("qx_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return f;
    }();
    return folder;
}

} // namespace

std::unique_ptr<rtl::TMemoryStream> MemoryStreamOf(const uint8_t* data, size_t size) {
    auto s = std::make_unique<rtl::TMemoryStream>();
    if (size > 0)
        s->WriteBuffer(data, static_cast<int32_t>(size));
    s->SetPosition(0);
    return s;
}

rtl::String Utf16Of(const uint8_t* data, size_t size) {
    rtl::String s(size / 2, u'\0');
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return s;
}

rtl::AnsiString BytesOf(const uint8_t* data, size_t size) {
    return rtl::AnsiString(reinterpret_cast<const char*>(data), size);
}

TFuzzFile::TFuzzFile(const uint8_t* data, size_t size, std::string_view extension) {
    static unsigned serial = 0;
    const std::filesystem::path p =
        Folder() / ("input" + std::to_string(++serial) + std::string(extension));
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out)
        throw std::runtime_error("fuzz: cannot write " + p.string());
    name_ = rtl::String(p.u16string());
}

TFuzzFile::~TFuzzFile() {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(name_), ec);
}

} // namespace fuzz

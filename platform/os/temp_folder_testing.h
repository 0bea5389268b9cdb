// A test fixture with a fresh folder per test, removed afterwards, small file helpers, and the
// byte writers that hand-built fixtures of stored layouts use.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rtl/strings.h"

namespace qx_testing {

using Bytes = std::vector<uint8_t>;

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("qx_" + std::string(info->test_suite_name()) + "_" + std::to_string(::getpid()) +
                "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The folder (with a trailing "/") or a path inside it.
    rtl::String Path(const std::string& leaf = "") const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    std::filesystem::path Native(const std::string& leaf) const { return dir_ / leaf; }
    void Write(const std::string& leaf, const Bytes& bytes) const {
        std::filesystem::create_directories((dir_ / leaf).parent_path());
        std::ofstream(dir_ / leaf, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& leaf, const std::string& text) const {
        Write(leaf, Bytes(text.begin(), text.end()));
    }
    Bytes Read(const std::string& leaf) const {
        std::ifstream in(dir_ / leaf, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& leaf) const { return std::filesystem::exists(dir_ / leaf); }

    std::filesystem::path dir_;
};

// UTF-16LE bytes of an ASCII text, each character followed by a zero byte.
inline std::vector<uint8_t> AsciiToUtf16LE(const std::string& text) {
    std::vector<uint8_t> b;
    for (char c : text) {
        b.push_back(static_cast<uint8_t>(c));
        b.push_back(0);
    }
    return b;
}

// Appends the low `bytes` bytes of v, little-endian.
inline void PutLE(std::vector<uint8_t>& b, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Appends a stream string of an ASCII text: Int32 count of units, then the UTF-16LE units.
inline void PutStreamString(std::vector<uint8_t>& b, const std::string& s) {
    PutLE(b, s.size(), 4);
    const std::vector<uint8_t> u = AsciiToUtf16LE(s);
    b.insert(b.end(), u.begin(), u.end());
}

} // namespace qx_testing

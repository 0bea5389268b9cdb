// A fresh folder of its own for a test (a fixture, or an object for a plain TEST), removed
// afterwards, small file helpers, and the byte writers that hand-built fixtures of stored layouts
// use.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "rtl/strings.h"

namespace qx_testing {

using Bytes = std::vector<uint8_t>;

// A folder made afresh by mkdtemp under the temporary folder (TMPDIR), named prefix and six
// random characters ("/" in prefix becomes "_"). It never is a folder that existed, so no other
// run or test has anything in it or removes it.
inline std::filesystem::path MakeTempFolder(std::string prefix) {
    std::replace(prefix.begin(), prefix.end(), '/', '_');
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    return pattern;
}

// from followed by folders named with c, at most 250 bytes a name, whose names add left bytes
// (each with its "/") to from's path: for paths of an exact length in bytes. left is at least 2.
inline std::string FoldersAdding(std::string from, size_t left, char c) {
    while (left > 0) {
        size_t n = std::min<size_t>(250, left - 1);
        if (left - (n + 1) == 1) // never leave one byte, which no "/" and name can fill
            --n;
        from += "/" + std::string(n, c);
        left -= n + 1;
    }
    return from;
}

// A folder of its own made by MakeTempFolder, removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "qx_") : dir_(MakeTempFolder(prefix)) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// A test with a folder of its own, made by MakeTempFolder and named after the test.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            MakeTempFolder("qx_" + std::string(info->test_suite_name()) + "_" + info->name() + "_");
    }
    void TearDown() override {
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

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

namespace os_testing {

// The same folder with text-byte helpers and a listing of the names in it.
class TempFolderTest : public qx_testing::TempFolderTest {
protected:
    void Put(const std::string& name, const std::string& bytes) const { Write(name, bytes); }
    std::string Get(const std::string& name) const {
        const qx_testing::Bytes b = Read(name);
        return std::string(b.begin(), b.end());
    }
    // The names in the folder, hidden ones (temporary files) included.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.insert(e.path().filename().string());
        return names;
    }
};

} // namespace os_testing

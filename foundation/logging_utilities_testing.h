// For tests that read what the log says: a log of the test's own, and its text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/logging_utilities.h"
#include "os/temp_folder_testing.h"

namespace logging_utilities_testing {

// The text of a log file: its UTF-16LE units after the byte-order mark.
inline rtl::String LogText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), {}};
    rtl::String s;
    for (size_t i = 2; i + 1 < b.size(); i += 2) {
        s += static_cast<char16_t>(static_cast<uint8_t>(b[i]) |
                                   (static_cast<uint8_t>(b[i + 1]) << 8));
    }
    return s;
}

// Logging on into log.txt of a fresh folder for each test; off, unnamed and the folder gone
// afterwards.
class TempLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = qx_testing::MakeTempFolder("qx_log_" + std::string(test->test_suite_name()) + "_" +
                                          test->name() + "_");
        logging_utilities::SetLogFilename(rtl::Utf8ToString((dir_ / "log.txt").string()));
        logging_utilities::global_keeping_log = true;
    }
    void TearDown() override {
        logging_utilities::global_keeping_log = false;
        logging_utilities::SetLogFilename(u"");
        std::filesystem::remove_all(dir_);
    }
    rtl::String Log() const { return LogText(dir_ / "log.txt"); }

    std::filesystem::path dir_;
};

} // namespace logging_utilities_testing

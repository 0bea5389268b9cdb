/*
 * Tests the date setters, file size and checksum, and the list-driven date updater. Each test runs
 * in its own temporary folder, which starts with a one-byte a.txt.
 */
#include "textproc/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/JulianDateRoutines.h"
#include "os/files.h"
#include "os/temp_folder_testing.h"

namespace fu = file_utils;
namespace fs = std::filesystem;

namespace {

class FileUtilsDates : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the folder name, so no two tests share a folder.
        dir_ = qx_testing::MakeTempFolder(
            "file_utils_dates_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
        Write("a.txt", "x");
    }
    void TearDown() override { fs::remove_all(dir_); }
    rtl::String Path(const std::string& leaf) const {
        return rtl::Utf8ToString((dir_ / leaf).string());
    }
    void Write(const std::string& leaf, const std::string& bytes) const {
        std::ofstream(dir_ / leaf, std::ios::binary) << bytes;
    }
    rtl::TDateTime Age() const { return fu::GetFileAge(Path("a.txt")); }
    fs::path dir_;
};

TEST_F(FileUtilsDates, SettingDatesChecksEveryField) {
    const rtl::String f = Path("a.txt");
    // The string forms set 12:00, which is half a day after the encoded date.
    const rtl::TDateTime noon = rtl::EncodeDate(2019, 12, 31) + 0.5;
    EXPECT_TRUE(fu::SetFileDate(f, u"31/12/2019"));
    EXPECT_NEAR(Age(), noon, 1e-8);
    // 2020 is a leap year, so 29 February is accepted, here at 08:00.
    EXPECT_TRUE(fu::SetFileDate(f, basic_types::TYearMonthDay{2020, 2, 29}, 8));
    EXPECT_NEAR(Age(), rtl::EncodeDate(2020, 2, 29) + 8.0 / 24, 1e-8);
    // The argument order is Hour, Day, Month, Year: 23:00 on 1 February 2003.
    EXPECT_TRUE(fu::SetFileDate(f, 23, 1, 2, 2003));
    EXPECT_NEAR(Age(), rtl::EncodeDate(2003, 2, 1) + 23.0 / 24, 1e-8);
    EXPECT_TRUE(fu::SetFileDate(f, u"05", u"6", u"2007"));
    EXPECT_NEAR(Age(), rtl::EncodeDate(2007, 6, 5) + 0.5, 1e-8);

    // The age is kept so the test can show that none of the failing calls changed the file.
    const rtl::TDateTime before = Age();
    EXPECT_FALSE(fu::SetFileDate(f, u"31/02/2019"));  // no such day
    EXPECT_FALSE(fu::SetFileDate(f, 1, 1, 1979));     // before 1980
    EXPECT_FALSE(fu::SetFileDate(f, 1, 1, 2107));     // after 2106
    EXPECT_FALSE(fu::SetFileDate(f, 24, 1, 1, 2000)); // no such hour
    EXPECT_FALSE(fu::SetFileDate(f, basic_types::TYearMonthDay{2000, 13, 1}));
    EXPECT_FALSE(fu::SetFileDate(f, u"1/1/2000")); // not 10 characters
    EXPECT_FALSE(fu::SetFileDate(f, u"aa", u"1", u"2000"));
    EXPECT_EQ(Age(), before);
    // The date is valid, but the file is missing, so the call to the operating system fails.
    EXPECT_FALSE(fu::SetFileDate(Path("none"), 1, 1, 2000));
}

TEST_F(FileUtilsDates, SizesAndChecksums) {
    // Words 0x04030201 and 0x08070605 sum to 0x0C0A0806; the last 2 bytes are left out.
    Write("b.bin", std::string("\x01\x02\x03\x04\x05\x06\x07\x08\xFF\xFF", 10));
    EXPECT_EQ(fu::FileSize(Path("b.bin")), 10);
    EXPECT_EQ(fu::CheckSumOfAFile(Path("b.bin")), 0x0C0A0806u);
    EXPECT_EQ(fu::FileSize(Path("none")), -1);
    EXPECT_EQ(fu::CheckSumOfAFile(Path("none")), 0u);
    EXPECT_EQ(fu::GetFileAge(Path("none")), 0.0);
    // A file longer than one read piece sums as a whole: 2^18 + 1 words of 1 and 3 bytes more.
    std::string big((1 << 20) + 7, '\0');
    for (size_t i = 0; i + 4 <= big.size(); i += 4)
        big[i] = 1;
    Write("big.bin", big);
    EXPECT_EQ(fu::CheckSumOfAFile(Path("big.bin")), (1u << 18) + 1);
}

TEST_F(FileUtilsDates, DateUpdaterTakesDatesFromAListFile) {
    // The year-only line "1215" is expected to give 1 July 1215, and the line "<no date found>" is
    // expected to give 1 January -4001.
    Write("dates.txt", "a.txt\t1066/10/14\r\n/corpus/full/b.txt\t1215\r\nc\t2001/9/11\r\n"
                       "noted.txt\t<no date found>\r\n");
    // missing.txt has no line in the list, so index 3 is never reported.
    std::vector<rtl::String> files = {u"/x/A.TXT", u"/corpus/full/b.txt", u"/y/c.doc",
                                      u"/z/missing.txt", u"/z/noted.txt"};
    std::vector<std::pair<int32_t, double>> told;
    fu::TFileDateUpdater updater(
        [&](rtl::TObject*) { return static_cast<int32_t>(files.size()); },
        [&](rtl::TObject*, int32_t n) { return files[n]; },
        [&](rtl::TObject*, int32_t n, double date) { told.emplace_back(n, date); });
    updater.HandleAFileList(Path("dates.txt"));
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0].first, 0);
    EXPECT_DOUBLE_EQ(told[0].second,
                     JulianDateRoutines::YearMonthDayToJulianAddingConst({1066, 10, 14}));
    EXPECT_EQ(told[1].first, 1);
    EXPECT_DOUBLE_EQ(told[1].second,
                     JulianDateRoutines::YearMonthDayToJulianAddingConst({1215, 7, 1}));
    // For c, only the match through the name without extension is checked, not its date value.
    EXPECT_EQ(told[2].first, 2);
    EXPECT_EQ(told[3].first, 4);
    EXPECT_DOUBLE_EQ(told[3].second,
                     JulianDateRoutines::YearMonthDayToJulianAddingConst({-4001, 1, 1}));

    told.clear();
    // A missing list file must produce no calls.
    updater.HandleAFileList(Path("none.txt"));
    // A single unset callback stops the whole run.
    fu::TFileDateUpdater partial(
        nullptr, [&](rtl::TObject*, int32_t n) { return files[n]; },
        [&](rtl::TObject*, int32_t n, double d) { told.emplace_back(n, d); });
    partial.HandleAFileList(Path("dates.txt"));
    EXPECT_TRUE(told.empty());
}

} // namespace

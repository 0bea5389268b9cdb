/*
 * Tests the extension lookup, the kind sets, file size and checksum against real files written to
 * a per-test temporary folder, and the Int64 holder.
 */
#include "toolservices/QX8_installable_files_types.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"

namespace QX8_installable_files_types {
namespace {

namespace fs = std::filesystem;

class FilesTypesTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = qx_testing::MakeTempFolder("qxfiletypes_"); }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes in binary mode so no line-ending translation changes the size or checksum; the stream
    // closes at the end of the statement, before the path is returned and the file is read.
    rtl::String Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    rtl::String Path(const std::string& name) const {
        return rtl::Utf8ToString((folder_ / name).string());
    }

    fs::path folder_;
};

TEST(ExeTypeFromExtension, TrimsLowerCasesAndAddsTheDot) {
    // "..exe" already starts with a dot, so nothing is added and it matches no kind.
    const struct {
        const char16_t* ext;
        Texetype want;
    } cases[] = {
        {u".EXE", exe}, {u"exe", exe},         {u"  .exe  ", exe}, {u".zip", zipped},
        {u"Res", res},  {u".doc", kNoExeType}, {u"", kNoExeType},  {u"..exe", kNoExeType},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExeTypeFromExtension(c.ext), c.want) << rtl::StringToUtf8(c.ext);
    // Every entry of ExeStrs must map back to its own ordinal, which ties the table's order to the
    // enum's.
    for (int32_t i = 0; i < kExeTypeCount; ++i)
        EXPECT_EQ(ExeTypeFromExtension(rtl::String(ExeStrs[static_cast<size_t>(i)])), i);
}

TEST(ExeTypeSets, VersionedAndDocumentsKinds) {
    EXPECT_TRUE(versioned_file_set.Contains(bpl));
    EXPECT_FALSE(versioned_file_set.Contains(dat));
    EXPECT_TRUE(MyDocumentsQvex_file_set.Contains(ini));
    EXPECT_TRUE(MyDocumentsQvex_file_set.Contains(els));
    for (Texetype k : {exe, dll, bpl, zipped, res})
        EXPECT_FALSE(MyDocumentsQvex_file_set.Contains(k)) << int(k);
}

TEST_F(FilesTypesTest, FileSizeOfFilesFoldersAndMissingNames) {
    EXPECT_EQ(FileSize(Write("a.dat", "12345")), 5);
    EXPECT_EQ(FileSize(Write("e.dat", "")), 0);
    EXPECT_EQ(FileSize(Path("missing.dat")), 0);
    EXPECT_EQ(FileSize(rtl::Utf8ToString(folder_.string())), 0);
}

TEST_F(FilesTypesTest, FileSizeOfTwoGigabytesOrMoreStaysAtTheLargestInteger) {
    const rtl::String big = Write("big.dat", "");
    std::error_code ec;
    // Resizing an empty file to 3 GiB plus 7 bytes makes it sparse, so it takes no real disk
    // space; filesystems that refuse skip the test.
    fs::resize_file(folder_ / "big.dat", (int64_t{3} << 30) + 7, ec); // sparse
    if (ec)
        GTEST_SKIP() << "no sparse files here";
    EXPECT_EQ(FileSize(big), 2147483647);
}

TEST_F(FilesTypesTest, CheckSumOfFile) {
    // 1 + 2 + 255 = 258: bytes are summed unsigned, so 0xFF counts as 255.
    EXPECT_EQ(CheckSumOfFile(Write("three.dat", std::string("\x01\x02\xFF", 3))), 258u);
    EXPECT_EQ(CheckSumOfFile(Write("empty.dat", "")), 0u);
    EXPECT_EQ(CheckSumOfFile(Path("missing.dat")), 0u);
    // More than one block.
    EXPECT_EQ(CheckSumOfFile(Write("long.dat", std::string(200001, '\xFF'))), 200001u * 255u);
}

TEST_F(FilesTypesTest, CheckSumOfAnUnreadableFileRaises) {
    // The superuser can open a file with no permission bits, so the expected error would not
    // occur.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const rtl::String name = Write("locked.dat", "abc");
    fs::permissions(folder_ / "locked.dat", fs::perms::none);
    EXPECT_THROW(CheckSumOfFile(name), rtl::Exception);
}

TEST(TInt64Holder, HoldsItsValue) {
    EXPECT_EQ(TInt64Holder(int64_t{1} << 40).data, int64_t{1} << 40);
}

} // namespace
} // namespace QX8_installable_files_types

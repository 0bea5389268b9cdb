/*
 * Tests the last-file-name record: the exact UTF-16LE bytes written, reading with and without a
 * byte-order mark, that the old file survives failed saves, and that a save into a missing folder
 * raises.
 */
#include "toolservices/quorvex_filenamesU.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"

namespace {

namespace fs = std::filesystem;

class LastFileName : public ::testing::Test {
protected:
    void SetUp() override { dir_ = qx_testing::MakeTempFolder("qx_lastfile_"); }
    void TearDown() override { fs::remove_all(dir_); }
    rtl::String Name(const char* n) const { return rtl::Utf8ToString((dir_ / n).string()); }
    std::string Bytes(const char* n) const {
        std::ifstream in(dir_ / n, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
};

TEST_F(LastFileName, SavedAsUtf16WithItsMarkAndReadBack) {
    // The old contents are longer than the new ones, so any leftover bytes from writing in place
    // would show up in the exact comparison.
    std::ofstream(dir_ / "last.txt") << "old contents that are longer";
    quorvex_filenamesU::SaveRecordOfLastfilenameIn(u"/d/\u00e9.lst", Name("last.txt"));
    // The mark FF FE, then 8 characters plus CR LF at 2 bytes each: 2 + 20 = 22 bytes; é is stored
    // as E9 00.
    const std::string expected("\xFF\xFE/\0d\0/\0\xE9\0.\0l\0s\0t\0\r\0\n\0", 22);
    EXPECT_EQ(Bytes("last.txt"), expected);
    // The temporary file beside the target must be gone after a good save.
    EXPECT_FALSE(fs::exists(dir_ / "last.txt.tmp"));
    EXPECT_EQ(quorvex_filenamesU::OneLineContentsOfFile(Name("last.txt")), u"/d/\u00e9.lst");
}

TEST_F(LastFileName, ReadsWithAndWithoutAMark) {
    // With no mark, the byte E9 is read as é in the ANSI code page; the leading blank and tab and
    // the trailing blank lines are trimmed.
    std::ofstream(dir_ / "ansi.txt", std::ios::binary) << " \t/texts/caf\xE9.txt\r\n\r\n";
    EXPECT_EQ(quorvex_filenamesU::OneLineContentsOfFile(Name("ansi.txt")), u"/texts/caf\u00e9.txt");
    std::ofstream(dir_ / "utf8.txt", std::ios::binary) << "\xEF\xBB\xBF"
                                                          "a\r\nb\x01\r\n";
    EXPECT_EQ(quorvex_filenamesU::OneLineContentsOfFile(Name("utf8.txt")), u"a\r\nb");
    EXPECT_EQ(quorvex_filenamesU::OneLineContentsOfFile(Name("missing.txt")), u"");
}

TEST_F(LastFileName, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    // The mark FF FE followed by "x", CR and LF in UTF-16LE.
    const std::string expected("\xFF\xFEx\0\r\0\n\0", 8);
    EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
                  {dir_ / "last.txt", "old",
                   [&] {
                       quorvex_filenamesU::SaveRecordOfLastfilenameIn(u"x", Name("last.txt"));
                       return true;
                   }})),
              expected);
}

TEST_F(LastFileName, AFailedSaveRaises) {
    // The folder does not exist, so the save has to raise rather than fail silently.
    EXPECT_ANY_THROW(
        quorvex_filenamesU::SaveRecordOfLastfilenameIn(u"x", Name("no-folder/last.txt")));
}

} // namespace

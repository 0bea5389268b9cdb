/*
 * Tests the extension rule on backslash and slash paths, the character replacements, the joining
 * of folder names, and the file appends and reads against real files in a temporary folder made
 * for each test.
 */
#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"

namespace {

namespace msf = my_string_functions;
using rtl::String;

TEST(FileNameExtensions, EnsuredInsertedAndCut) {
    // Each case holds the name, the insertion, and the results with the insertion before the
    // extension and appended.
    const struct {
        String name, insertion, before, after;
    } cases[] = {
        {u"c:\\x\\list.txt", u"_2", u"c:\\x\\list_2.txt", u"c:\\x\\list.txt_2"},
        {u"/x/list.txt", u"_2", u"/x/list_2.txt", u"/x/list.txt_2"},
        {u"/x.d/list", u"_2", u"/x.d/list_2", u"/x.d/list_2"}, // a dot in a folder is no extension
        {u"a.b.c", u"!", u"a.b!.c", u"a.b.c!"},
        {u"", u"_2", u"_2", u"_2"},
    };
    for (const auto& c : cases) {
        const auto name = rtl::StringToUtf8(c.name);
        EXPECT_EQ(msf::FilenameWithInsertion(c.name, c.insertion, true), c.before) << name;
        EXPECT_EQ(msf::FilenameWithInsertion(c.name, c.insertion, false), c.after) << name;
        EXPECT_EQ(msf::InsertBeforeExtofFilename(c.name, c.insertion), c.before) << name;
    }
    String n = u"a.lst";
    msf::EnsureFileHasExtension(n, u".lst");
    EXPECT_EQ(n, u"a.lst");
    n = u"a";
    msf::EnsureFileHasExtension(n, u".lst");
    EXPECT_EQ(n, u"a.lst");
    n = u"/f.d/a";
    msf::EnsureFileHasExtension(n, u".lst");
    EXPECT_EQ(n, u"/f.d/a.lst");
}

TEST(AcceptableFilename, ReplacesOnlyTheInvalidCharacters) {
    EXPECT_EQ(msf::AcceptableFilename(u"a<b>c?.txt"), u"a(b)c__txt");
    // Each of the eight characters becomes "_", as none of them is "<" or ">".
    EXPECT_EQ(msf::AcceptableFilename(u"\"'*./:\\|"), u"________");
    // Letters outside ASCII are kept.
    EXPECT_EQ(msf::AcceptableFilename(u"\u041C\u043E\u0441\u043A\u0432\u0430 \u6771\u4EAC"),
              u"\u041C\u043E\u0441\u043A\u0432\u0430 \u6771\u4EAC");
    EXPECT_EQ(msf::AcceptableFilename(u"a-b_c d"), u"a-b_c d");
}

TEST(FolderNamesAsText, LastPartsJoinedWithPlus) {
    rtl::TStringList list;
    list.Add(u"/texts/news");
    list.Add(u"/texts/fiction/");
    list.Add(u"plain");
    // The second line's trailing "/" leaves an empty part between two "+" signs.
    EXPECT_EQ(msf::FolderNamesAsText(list, 0), u"news++plain");
    rtl::TStringList empty;
    EXPECT_EQ(msf::FolderNamesAsText(empty, 5), u"");
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps tests from sharing files; TearDown
        // removes it.
        folder_ = qx_testing::MakeTempFolder(
            "qx_msf_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
        path_ = folder_ / "text.txt";
        name_ = rtl::Utf8ToString(path_.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& bytes) const {
        std::ofstream out(path_, std::ios::binary);
        out << bytes;
    }
    std::filesystem::path folder_, path_;
    String name_;
};

TEST_F(TextFileTest, AnsiAppendAddsCodePageLinesWithoutAMark) {
    Write("old\r\n");
    rtl::TStringList lines;
    lines.Add(u"caf\u00E9");
    lines.Add(u"\u0416");
    msf::AnsiAppendToTextFile(name_, lines);
    // The system page is expected to hold "é" as E9 and to have no byte for U+0416, which becomes
    // "?".
    EXPECT_EQ(Bytes(), "old\r\ncaf\xE9\r\n?\r\n");
}

TEST_F(TextFileTest, AnsiAppendToAMissingFileRaises) {
    rtl::TStringList lines;
    lines.Add(u"x");
    EXPECT_THROW(msf::AnsiAppendToTextFile(name_, lines), rtl::EFOpenError);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(TextFileTest, UnicodeAppendMarksOnlyTheFileItCreates) {
    rtl::TStringList lines;
    lines.Add(u"a");
    msf::UnicodeAppendToTextFile(name_, lines);
    // The new file starts with FF FE, then "a", CR and LF as two bytes each: 8 bytes.
    EXPECT_EQ(Bytes(), std::string("\xFF\xFE"
                                   "a\0\r\0\n\0",
                                   8));
    lines.Clear();
    lines.Add(u"\u0416");
    lines.Add(u"");
    msf::UnicodeAppendToTextFile(name_, lines);
    // The second append adds no mark: U+0416 as 16 04, CR LF, then the empty line's CR LF, 10 more
    // bytes.
    EXPECT_EQ(Bytes(), std::string("\xFF\xFE"
                                   "a\0\r\0\n\0"
                                   "\x16\x04\r\0\n\0\r\0\n\0",
                                   18));
}

TEST_F(TextFileTest, GetTextFromFileByMarkOrAnsi) {
    // No file has been written yet, so the result is empty.
    EXPECT_EQ(msf::GetTextFromFile(name_), u"");
    Write("one\r\ncaf\xE9");
    // Without a mark the bytes are read in the ANSI page, and the last line gains a CR LF.
    EXPECT_EQ(msf::GetTextFromFile(name_), u"one\r\ncaf\u00E9\r\n");
    Write(std::string("\xFF\xFE"
                      "x\0\n\0",
                      6));
    // A marked UTF-16 file whose line ends in LF alone still comes back with CR LF.
    EXPECT_EQ(msf::GetTextFromFile(name_), u"x\r\n");
}

} // namespace

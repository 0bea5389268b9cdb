/*
 * Exercises the list-file tests on real files written byte by byte into a per-test temporary
 * folder, so each header field and edge case can be set directly. Header lays out a
 * current-generation header, and WithBody adds the one body byte that the size check needs. The
 * BatchZip fixture builds zip archives with a chosen comment and entry count. TearDown puts the
 * global current tool back to tt_shell and deletes the folder, so no test leaks state into
 * another.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/temp_folder_testing.h"
#include "zip/archive.h"

namespace {

using namespace Wdef;
using namespace my_types_mini;
using Bytes = std::vector<uint8_t>;

// A header laid out by hand: version, three host fields, length byte, 40 bytes of name.
Bytes Header(int32_t version, const std::string& name, uint8_t lengthByte) {
    // Builds 57 zero bytes: the version little-endian in bytes 0 to 3, the length byte at 16, and
    // up to 40 name bytes from 17. A longer name is cut at 40.
    Bytes b(57, 0);
    for (int i = 0; i < 4; ++i) {
        b[i] = (static_cast<uint32_t>(version) >> (8 * i)) & 0xFF;
    }
    b[16] = lengthByte;
    for (size_t i = 0; i < name.size() && i < 40; ++i) {
        b[17 + i] = static_cast<uint8_t>(name[i]);
    }
    return b;
}
Bytes Header(int32_t version, const std::string& name) {
    // The length byte defaults to the name's own length.
    return Header(version, name, static_cast<uint8_t>(name.size()));
}

class ListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name includes the test's name, so each test writes into its own folder.
        dir_ = qx_testing::MakeTempFolder(
            "wdef_list_files_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_");
    }
    void TearDown() override {
        current_tool_var = tt_shell;
        std::filesystem::remove_all(dir_);
    }
    rtl::String File(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path p = dir_ / name;
        // Writes the bytes in binary mode, replacing any file of the same name, and returns the
        // path as an rtl::String.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return rtl::Utf8ToString(p.string());
    }
    // Names a file that is never created in the folder.
    rtl::String Missing() { return rtl::Utf8ToString((dir_ / "missing.lst").string()); }
    // Takes its argument by value and appends one byte. This lifts a 57-byte header over the
    // smallest size the header tests accept.
    static Bytes WithBody(Bytes b) {
        b.push_back(0xAB);
        return b;
    }
    std::filesystem::path dir_;
};

TEST_F(ListFiles, DiskFileTypeByName) {
    TCheckSignature sig;
    sig.type_of_data = "Concordance32";
    EXPECT_EQ(DiskFileType(sig), lt_concordance_list);
    sig.type_of_data = "KeyWords Database (v. 2)32";
    EXPECT_EQ(DiskFileType(sig), lt_KW_database_list);
    sig.type_of_data = "lt_bol8"; // the last entry is not a stored type
    EXPECT_EQ(DiskFileType(sig), lt_none_in_use);
    sig.type_of_data = "Word list32"; // case counts
    EXPECT_EQ(DiskFileType(sig), lt_none_in_use);
}

TEST_F(ListFiles, CurrentVersionOfATool) {
    TQX_MainFile_rec rec;
    // Version 36 is the concord tool's current version, so the same file passes for tt_concord and
    // fails for tt_wordlist. The failed call also resets ListType.
    rec.filename = File("a.cnc", WithBody(Header(36, "Concordance32")));
    EXPECT_TRUE(IsAQuorvex32BitFileForTool(rec, tt_concord));
    EXPECT_EQ(rec.ListType, lt_concordance_list);
    EXPECT_FALSE(IsAQuorvex32BitFileForTool(rec, tt_wordlist)); // version 37
    EXPECT_EQ(rec.ListType, lt_none_in_use);

    // The version matches, the name is no type: still a list file of the tool.
    rec.filename = File("b.lst", WithBody(Header(37, "Unheard of32")));
    EXPECT_TRUE(IsAQuorvex32BitFile(rec)); // the current tool is tt_shell, version 37
    EXPECT_EQ(rec.ListType, lt_none_in_use);

    // A length byte above the field cannot name a type.
    rec.filename = File("c.lst", WithBody(Header(37, "Word List32", 200)));
    EXPECT_TRUE(IsAQuorvex32BitFile(rec));
    EXPECT_EQ(rec.ListType, lt_none_in_use);
}

TEST_F(ListFiles, MissingAndHeaderOnlyFilesAreNoListFiles) {
    TQX_MainFile_rec rec;
    // A missing file and a header-only file both fail every header test. Each of those tests
    // resets a ListType that was set to lt_word_list beforehand.
    for (const rtl::String& name :
         {Missing(), File("only_header.lst", Header(37, "Word List32"))}) {
        rec.filename = name;
        rec.ListType = lt_word_list;
        EXPECT_FALSE(IsAQuorvex32BitFileForTool(rec, tt_wordlist));
        EXPECT_EQ(rec.ListType, lt_none_in_use);
        rec.ListType = lt_word_list;
        EXPECT_FALSE(WasAQuorvex32BitFile(rec));
        EXPECT_EQ(rec.ListType, lt_none_in_use);
        EXPECT_EQ(WhichToolsQuorvex32BitFile(rec), tt_no_tool_at_all);
    }
}

TEST_F(ListFiles, OlderVersionsOfTheCurrentTool) {
    // WasAQuorvex32BitFile reads the global current tool, so it is set here; TearDown restores it.
    current_tool_var = tt_viewer_aligner; // version 38
    TQX_MainFile_rec rec;
    struct Case {
        int32_t version;
        bool older;
        TQuorvexList type;
    };
    // Versions 35 through 37 count as older. 38 is current and gets its type while answering
    // false. 34 and 39 lie outside the range and leave lt_none_in_use.
    const Case cases[] = {
        {35, true, lt_aligner_list},  {37, true, lt_aligner_list},
        {38, false, lt_aligner_list}, // current: type found, not older
        {34, false, lt_none_in_use},  {39, false, lt_none_in_use},
    };
    for (const Case& c : cases) {
        rec.filename = File("v" + std::to_string(c.version) + ".ali",
                            WithBody(Header(c.version, "Aligner List32")));
        EXPECT_EQ(WasAQuorvex32BitFile(rec), c.older) << c.version;
        EXPECT_EQ(rec.ListType, c.type) << c.version;
    }
}

TEST_F(ListFiles, WhichToolWroteIt) {
    TQX_MainFile_rec rec;
    // A version no tool writes, high or low, gives tt_no_tool_at_all and leaves ListType at
    // lt_none_in_use. The version-37 row expects tt_wordlist because it is the first tool with
    // that version.
    const std::pair<int32_t, tool_type> cases[] = {{37, tt_wordlist},
                                                   {36, tt_concord},
                                                   {38, tt_viewer_aligner},
                                                   {789, tt_no_tool_at_all},
                                                   {12, tt_no_tool_at_all}};
    for (const auto& [version, tool] : cases) {
        rec.filename = File("w.lst", WithBody(Header(version, "Word List32")));
        EXPECT_EQ(WhichToolsQuorvex32BitFile(rec), tool) << version;
        EXPECT_EQ(rec.ListType, tool == tt_no_tool_at_all ? lt_none_in_use : lt_word_list);
    }
}

TEST_F(ListFiles, OldGenerationFiles) {
    TQX_MainFile_rec rec;
    const auto oldFile = [](const std::string& name, bool gap, uint8_t lengthByte) {
        // Builds 60 bytes padded with spaces: the length byte at 0, an optional zero at 1, then
        // the name.
        Bytes b(60, 0x20);
        b[0] = lengthByte;
        size_t at = 1;
        if (gap) {
            b[at++] = 0;
        }
        for (char c : name) {
            b[at++] = static_cast<uint8_t>(c);
        }
        return b;
    };
    rec.filename = File("o1.lst", oldFile("Concordancer", false, 12));
    EXPECT_TRUE(IsAnOldQuorvexFile(rec));
    EXPECT_EQ(rec.ListType, lt_concordance_list);
    // With the gap the name starts at byte 2. "Ratio Stats List" is entry 20 of OldListTypeNames,
    // which the test expects as lt_conc_timeline_list.
    rec.filename = File("o2.lst", oldFile("Ratio Stats List", true, 16));
    EXPECT_TRUE(IsAnOldQuorvexFile(rec));
    EXPECT_EQ(rec.ListType, lt_conc_timeline_list);
    // A length byte claiming more than the 41 bytes read matches nothing and reads no further.
    rec.filename = File("o3.lst", oldFile("Concordancer", false, 255));
    EXPECT_FALSE(IsAnOldQuorvexFile(rec));
    EXPECT_EQ(rec.ListType, lt_none_in_use);
    // Too short: 41 bytes only.
    Bytes shortFile = oldFile("Concordancer", false, 12);
    // 41 bytes fall one short of the 42 the test requires, even though only 41 would be read.
    shortFile.resize(41);
    rec.filename = File("o4.lst", shortFile);
    EXPECT_FALSE(IsAnOldQuorvexFile(rec));
    rec.filename = Missing();
    EXPECT_FALSE(IsAnOldQuorvexFile(rec));
}

class BatchZip : public ListFiles {
protected:
    // Writes the entries to disk, adds them by wildcard without their paths, sets the comment and
    // closes the archive. It then deletes the entry files so the folder holds only the zip.
    rtl::String Zip(const std::string& name, const rtl::AnsiString& comment, int files) {
        const rtl::String zipName = rtl::Utf8ToString((dir_ / name).string());
        zip::TZipArchive z;
        z.Create(zipName);
        for (int i = 0; i < files; ++i) {
            File("entry" + std::to_string(i) + ".cnc", Bytes{1, 2, 3});
        }
        // With zero files nothing is added, giving an archive with a comment but no entries.
        if (files > 0) {
            z.AddFiles(rtl::Utf8ToString((dir_ / "entry*.cnc").string()), zip::spNoPath);
        }
        z.SetComment(comment);
        z.Close();
        for (int i = 0; i < files; ++i) {
            std::filesystem::remove(dir_ / ("entry" + std::to_string(i) + ".cnc"));
        }
        return zipName;
    }
};

TEST_F(BatchZip, CommentNamesTheListType) {
    TQX_MainFile_rec rec;
    // The comment's remainder ".cnc" is the concordance list's default extension, so the type is
    // found and the entry count of 2 is stored.
    rec.filename = Zip("b.zip", "Qvex Batch file .cnc", 2);
    EXPECT_TRUE(IsABatchZipFileForListType(rec));
    EXPECT_EQ(rec.ListType, lt_concordance_list);
    EXPECT_EQ(rec.Number_within_Zipfile, 2);

    // A batch whose extension is no list type's: a batch, of no known type.
    rec.filename = Zip("c.zip", "Qvex Batch file .xyz", 1);
    EXPECT_TRUE(IsABatchZipFileForListType(rec));
    EXPECT_EQ(rec.ListType, lt_none_in_use);
    // Number_within_Zipfile is set only when a type matches, so it stays 0.
    EXPECT_EQ(rec.Number_within_Zipfile, 0);
}

TEST_F(BatchZip, NotABatch) {
    TQX_MainFile_rec rec;
    // ListType and Number_within_Zipfile are set to other values before each call, so each case
    // checks both the false answer and the reset.
    const rtl::String cases[] = {
        Zip("exact.zip", "Qvex Batch file ", 1), // the prefix alone
        Zip("other.zip", "Some other comment .cnc", 1),
        Zip("empty.zip", "Qvex Batch file .cnc", 0), // no files
        File("not_a_zip.zip", Bytes(100, 7)),
        Missing(),
    };
    for (const rtl::String& name : cases) {
        rec.filename = name;
        rec.ListType = lt_word_list;
        rec.Number_within_Zipfile = 5;
        EXPECT_FALSE(IsABatchZipFileForListType(rec)) << rtl::StringToUtf8(name);
        EXPECT_EQ(rec.ListType, lt_none_in_use);
        EXPECT_EQ(rec.Number_within_Zipfile, 0);
    }
}

TEST(ToolFromExtension, NamesAndBareExtensions) {
    // Bare extensions are taken as they are, so ".cnc" matches and ".CNC" does not, while a full
    // name's extension is lower-cased first. Names without a known extension give
    // tt_no_tool_at_all.
    const std::pair<const char16_t*, tool_type> cases[] = {
        {u"/x/a.CNC", tt_concord},     {u"a.base_index_cg", tt_QXconcgram},
        {u"k.kdb", tt_keywords},       {u"/w/list.types", tt_wordlist},
        {u"t.txt", tt_viewer_aligner}, {u"c.cgr", tt_Chargrams},
        {u".cnc", tt_concord},         {u".CNC", tt_no_tool_at_all}, // taken as it is
        {u"noext", tt_no_tool_at_all}, {u"a.doc", tt_no_tool_at_all},
    };
    for (const auto& [name, tool] : cases) {
        EXPECT_EQ(ToolTypeFromFileExt(name), tool) << rtl::StringToUtf8(name);
    }
}

} // namespace

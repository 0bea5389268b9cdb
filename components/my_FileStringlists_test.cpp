/*
 * Tests the source-text list by writing files into a per-process temporary folder and loading
 * them: a table of texts checked for lines, format, paragraph starts and one mapped position each,
 * scrambled names, a text long enough to grow the table and count yields, a zip left unread, and
 * FilenamePartOfLine.
 */
#include "components/my_FileStringlists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/my_kpSmall.h"

namespace {

using my_FileStringlists::TQXSourceTextFileStringList;

// A little-endian UTF-16 file: the FF FE mark, then each unit low byte first; positions count from
// past the mark.
std::string Utf16Bytes(const std::u16string& s) {
    std::string b = "\xFF\xFE";
    for (char16_t c : s) {
        b.push_back(static_cast<char>(c & 0xFF));
        b.push_back(static_cast<char>(c >> 8));
    }
    return b;
}

class SourceTextListTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("srctext_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // ManyParagraphsGrowTheTableAndYield installs a lambda that captures a local; removing it
        // keeps later tests from calling it.
        my_kpSmall::Global_YieldProcessProc = nullptr;
    }
    rtl::String Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return rtl::Utf8ToString((dir / name).string());
    }
    std::vector<int32_t> Starts(const TQXSourceTextFileStringList& l) {
        // Only the recorded starts; the zero padding after them is left out.
        return {l.source_text_para_starts.begin(),
                l.source_text_para_starts.begin() + l.ParagraphStartCount()};
    }
    std::vector<rtl::String> Lines(const TQXSourceTextFileStringList& l) {
        std::vector<rtl::String> v;
        for (int32_t i = 0; i < l.Count(); ++i)
            v.push_back(l.Get(i));
        return v;
    }
    std::filesystem::path dir;
};

TEST_F(SourceTextListTest, ParagraphStartsAndPositionsTable) {
    // "utf16.txt" starts its second paragraph 4 units, so 8 bytes, in; FileByte 8 halves to 4 and
    // loses its one CR LF, giving 3. In "utf8.txt" the é takes two bytes but one character, so the
    // start after "é\r\n" is 3, and 4 less one CR LF is 3.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<rtl::String> lines;
        bool windows;
        std::vector<int32_t> starts;
        int32_t fileByte;
        int32_t position;
    } cases[] = {
        {"utf16.txt", Utf16Bytes(u"ab\r\ncd"), {u"ab", u"cd"}, true, {8}, 8, 3},
        {"lf.txt", "ab\ncd", {u"ab", u"cd"}, false, {3}, 4, 4},
        {"lflf.txt", "a\n\nb", {u"a", u"", u"b"}, false, {2, 3}, 3, 3},
        // Breaks of one unit each (LF, then CR) take one position in the rich edit too.
        {"lfcr.txt", "a\n\rb", {u"a", u"", u"b"}, true, {2, 3}, 3, 3},
        {"cr.txt", "ab\rcd\r\ne", {u"ab", u"cd", u"e"}, true, {3, 7}, 7, 6},
        // A position in the last paragraph loses every earlier break.
        {"last.txt", "a\r\nb\r\nc", {u"a", u"b", u"c"}, true, {3, 6}, 6, 4},
        {"lastpast.txt", "a\r\nb\r\nc", {u"a", u"b", u"c"}, true, {3, 6}, 7, 5},
        {"first.txt", "ab\r\ncd", {u"ab", u"cd"}, true, {4}, 1, 1},
        // UTF-8: positions count the decoded characters.
        {"utf8.txt", "\xEF\xBB\xBF\xC3\xA9\r\nxy", {u"\u00e9", u"xy"}, true, {3}, 4, 3},
        {"trail.txt", "ab\r\n", {u"ab"}, true, {4}, 4, 3},
    };
    for (const Case& c : cases) {
        TQXSourceTextFileStringList l(0);
        l.LoadFromFile(Write(c.name, c.bytes));
        EXPECT_EQ(Lines(l), c.lines) << c.name;
        EXPECT_EQ(l.windows_format, c.windows) << c.name;
        EXPECT_EQ(Starts(l), c.starts) << c.name;
        EXPECT_EQ(l.RichedCharacterPosition(c.fileByte), c.position) << c.name;
        EXPECT_FALSE(l.encrypted);
        // Each load refills the table to 300 entries, whatever the text.
        EXPECT_EQ(l.source_text_para_starts.size(), 300u);
    }
}

TEST_F(SourceTextListTest, ScrambledFilesLoseTheirHeader) {
    TQXSourceTextFileStringList l(0);
    // UTF-16 positions are halved before the 51 come off: 106 gives 53 - 51 = 2; the 8-bit file
    // below loses 102 directly, so 104 gives 2.
    l.LoadFromFile(Write("s.QXencrypted", Utf16Bytes(std::u16string(51, u'h') + u"body")));
    EXPECT_TRUE(l.encrypted);
    EXPECT_EQ(l.RichedCharacterPosition(102), 0); // 51 units past the header start
    EXPECT_EQ(l.RichedCharacterPosition(106), 2);
    EXPECT_EQ(l.RichedCharacterPosition(20), 0); // never below 0
    l.LoadFromFile(Write("a.QXencrypted", std::string(102, 'h') + "body"));
    EXPECT_EQ(l.RichedCharacterPosition(104), 2);
    // The extension is compared case-sensitively.
    l.LoadFromFile(Write("b.qxencrypted", "body text"));
    EXPECT_FALSE(l.encrypted);
}

TEST_F(SourceTextListTest, ManyParagraphsGrowTheTableAndYield) {
    // 301 lines of "x\r\n" are 903 bytes: the 301st break grows the table to 400 with entry 300 at
    // 903 and 301 still 0, one yield per break, no line after the last break, and position 903
    // lies at or above every start, so all 301 CR LFs come off.
    std::string text;
    for (int i = 0; i < 301; ++i)
        text += "x\r\n";
    int32_t yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    TQXSourceTextFileStringList l(0);
    l.LoadFromFile(Write("big.txt", text));
    EXPECT_EQ(l.Count(), 301);
    EXPECT_EQ(l.source_text_para_starts.size(), 400u);
    EXPECT_EQ(l.source_text_para_starts[300], 903);
    EXPECT_EQ(l.source_text_para_starts[301], 0);
    EXPECT_EQ(yields, 301);
    EXPECT_EQ(l.RichedCharacterPosition(903), 903 - 301);
}

TEST_F(SourceTextListTest, ANonTextFileLeavesTheListAsItWas) {
    TQXSourceTextFileStringList l(0);
    l.LoadFromFile(Write("t.txt", "one\r\ntwo"));
    // A zip's signature: the format is recorded but no text delivered, so the two lines of t.txt
    // stay.
    l.LoadFromFile(Write("z.zip", std::string("PK\x03\x04", 4) + std::string(20, '\0')));
    EXPECT_EQ(l.OriginalTextFormat, file_utils::fc_Zip);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_ANY_THROW(l.LoadFromFile(rtl::Utf8ToString((dir / "missing.txt").string())));
}

TEST_F(SourceTextListTest, FilenamePartOfLine) {
    const rtl::String f = Write("named.txt", "x");
    // The field between two TABs is found; a line that is only the path is one field.
    EXPECT_EQ(my_FileStringlists::FilenamePartOfLine(u"12\t" + f + u"\tmore"), f);
    EXPECT_EQ(my_FileStringlists::FilenamePartOfLine(f), f);
    EXPECT_EQ(my_FileStringlists::FilenamePartOfLine(u"12\tnothing here"), u"");
    EXPECT_EQ(my_FileStringlists::FilenamePartOfLine(u""), u"");
}

} // namespace

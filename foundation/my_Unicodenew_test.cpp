/*
 * Tests the UTF-16 helpers through tables of inputs and results, then the extent routines against
 * a recording canvas. A last test makes the module's final unload clear the routine pointer and
 * write its log line, then restores the pointer for any test that follows.
 */
#include "foundation/my_Unicodenew.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/logging_utilities_testing.h"
#include "gfx/canvas.h"
#include "gfx/metafile.h"
#include "os/temp_folder_testing.h"

namespace {

using namespace my_Unicodenew;

TEST(StrScanIndex, Starts) {
    EXPECT_EQ(StrScanIndex(u"abcabc", u'b', 1), 2);
    EXPECT_EQ(StrScanIndex(u"abcabc", u'b', 3), 5);
    // A start below 1 is treated as 1.
    EXPECT_EQ(StrScanIndex(u"abcabc", u'b', -4), 2);
    // Start 4 is past the last index, 3.
    EXPECT_EQ(StrScanIndex(u"abc", u'b', 4), 0);
    EXPECT_EQ(StrScanIndex(u"abc", u'z', 1), 0);
    EXPECT_EQ(StrScanIndex(u"", u'a', 1), 0);
}

TEST(ExpandTabbedWideString, FixedRuns) {
    EXPECT_EQ(ExpandTabbedWideString(u"\tb", 4), u"    b");
    EXPECT_EQ(ExpandTabbedWideString(u"a\tb\t", 2), u"a  b  ");
    // A width of 0 or less removes the tabs.
    EXPECT_EQ(ExpandTabbedWideString(u"\tb", 0), u"b");
    EXPECT_EQ(ExpandTabbedWideString(u"\tb", -1), u"b");
}

TEST(SearchWordBuffer, CutsAtEightyUnits) {
    const rtl::String longWord(100, u'x');
    const Search_word_type32 b = StringToSearch_word_type32(longWord);
    // 81 units × 2 bytes = 162.
    EXPECT_EQ(b.size() * sizeof(char16_t), 162u);
    EXPECT_EQ(b[79], u'x');
    EXPECT_EQ(b[80], 0);
    EXPECT_EQ(Search_word_type32ToString(b), rtl::String(80, u'x'));
    const Search_word_type32 s = StringToSearch_word_type32(u"ab");
    EXPECT_EQ(s[2], 0);
    EXPECT_EQ(s[80], 0);
    EXPECT_EQ(Search_word_type32ToString(s), u"ab");
}

TEST(MyFormatValidNumberStr, Codes) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
        int32_t last;
    } cases[] = {
        {u"a{chr(66)}c", u"aBc", 66},
        {u"#65#66", u"AB", 66},
        {u"#x", u"#x", -1},
        {u"{CHR(65)}{Chr(66)}", u"AB", 66},
        {u"{CHR(x)} {CHR(65)}", u"{CHR(x)} A", 65},
        {u"{CHR(65", u"{CHR(65", -1},
        {u")} {CHR(65", u")} {CHR(65", -1},
        {u"{CHR(65601)}", u"A", 65},            // taken modulo 65536
        {u"#99999999999", u"#99999999999", -1}, // too large
        {u"#35#66", u"#B", 66},
        {u"", u"", -1},
    };
    for (const Case& c : cases) {
        rtl::String s = c.in;
        EXPECT_EQ(MyFormatValidNumberStr(s), c.last) << rtl::StringToUtf8(c.in);
        EXPECT_EQ(s, c.out) << rtl::StringToUtf8(c.in);
    }
}

TEST(SmallRoutines, HashFillAndExtent) {
    EXPECT_TRUE(IsHashSymbol(0x1B));
    EXPECT_FALSE(IsHashSymbol(u'#'));
    EXPECT_TRUE(IsHashOrBrace(u'#'));
    EXPECT_TRUE(IsHashOrBrace(u'{'));
    EXPECT_FALSE(IsHashOrBrace(u'}'));
    char16_t buf[4] = {1, 1, 1, 1};
    // 5 bytes give 5 / 2 = 2 units, and the last two units keep their 1s.
    FillWChar(buf, 5, u'z');
    EXPECT_EQ(rtl::String(buf, 4), (rtl::String{u'z', u'z', 1, 1}));
}

TEST(TextExtent, DefaultRoutineMeasuresOnTheCanvas) {
    Initialize();
    ASSERT_EQ(MyGetTextExtentExPointW, &DefaultGetTextExtentExPointW);
    gfx::TMetafile mf;
    gfx::TRecordingCanvas canvas(mf, 200, 50);
    canvas.Font.Name = u"Fixed Test";
    gfx::TSize whole, three;
    GetTextExtentW(&canvas, u"abc", 3, three);
    EXPECT_GT(three.cx, 0);
    GetTextExtentW(&canvas, u"abc", 0, whole);
    EXPECT_EQ(whole, gfx::TSize{});
    GetTextExtentW(nullptr, u"abc", 3, whole);
    EXPECT_EQ(whole, gfx::TSize{});
    int32_t fit = -1;
    std::vector<int32_t> dx;
    // With maxExtent set to the width of "abc", exactly 3 of the 4 units fit. dx[2] is the extent
    // from the start through the third unit, which is the same width.
    ASSERT_NE(MyGetTextExtentExPointW(&canvas, u"abcd", 4, three.cx, &fit, &dx, whole), 0);
    EXPECT_EQ(fit, 3);
    ASSERT_EQ(dx.size(), 4u);
    EXPECT_EQ(dx[2], three.cx);
    // A null canvas gives 0 and no measuring.
    EXPECT_EQ(MyGetTextExtentExPointW(nullptr, u"a", 1, 0, nullptr, nullptr, whole), 0);
    Finalize();
}

} // namespace

namespace {

// The library's start-up has run once; one clean-up here is the last unload.
TEST(MyUnicodenewUnit, UnloadClearsTheRoutineAndLogs) {
    namespace fs = std::filesystem;
    const qx_testing::TempFolder folder("qx_uni_log_");
    const fs::path log = folder.Dir() / "log.txt";
    logging_utilities::SetLogFilename(rtl::Utf8ToString(log.string()));
    logging_utilities::global_keeping_log = true;
    // Finalize with logging on must clear the pointer and append its marker, which must end the
    // log file.
    my_Unicodenew::Finalize();
    EXPECT_EQ(my_Unicodenew::MyGetTextExtentExPointW, nullptr);
    logging_utilities::global_keeping_log = false;
    logging_utilities::SetLogFilename(u"");
    // Puts the default routine back.
    my_Unicodenew::Initialize();
    EXPECT_EQ(my_Unicodenew::MyGetTextExtentExPointW, &my_Unicodenew::DefaultGetTextExtentExPointW);
    const rtl::String text = logging_utilities_testing::LogText(log);
    const std::u16string marker = u"quit myUnicodeNew, ";
    ASSERT_GE(text.size(), marker.size());
    EXPECT_EQ(text.substr(text.size() - marker.size()), marker);
}

} // namespace

#include "ui/richedit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "os/safe_write_testing.h"
#include "rtl/streams.h"

namespace {

using ui::TRichEdit;

std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

class RichEditTest : public ::testing::Test {
protected:
    TRichEdit re{nullptr};
};

TEST_F(RichEditTest, BreaksAreOnePositionAndComeOutAsCrLf) {
    re.SetText(u"ab\r\ncd\ref\ngh");
    EXPECT_EQ(re.TextLength(), 11);
    EXPECT_EQ(re.Text(), u"ab\r\ncd\r\nef\r\ngh");
    ASSERT_EQ(re.Lines().Count(), 4);
    EXPECT_EQ(re.Lines().Get(2), u"ef");
    EXPECT_EQ(re.LineFromChar(3), 1);
    EXPECT_EQ(re.Perform(ui::EM_LINEFROMCHAR, 9, 0), 3);
    re.SetSelStart(1);
    re.SetSelLength(3);
    EXPECT_EQ(re.SelText(), u"b\r\nc");
}

TEST_F(RichEditTest, LinesEditLikeAStringList) {
    re.Lines().Add(u"one");
    re.Lines().Add(u"two");
    EXPECT_EQ(re.Text(), u"one\r\ntwo\r\n");
    EXPECT_EQ(re.Lines().Count(), 2);
    re.Lines().Insert(0, u"zero");
    EXPECT_EQ(re.Lines().Get(0), u"zero");
    re.Lines().Delete(1);
    EXPECT_EQ(re.Text(), u"zero\r\ntwo\r\n");
    re.Lines().Put(1, u"2");
    EXPECT_EQ(re.Text(), u"zero\r\n2\r\n");
    // Add after a last line without its break ends that line first.
    re.SetText(u"a");
    re.Lines().Add(u"b");
    EXPECT_EQ(re.Text(), u"a\r\nb\r\n");
    re.SetText(u"a\r\nb");
    re.Lines().Delete(1);
    EXPECT_EQ(re.Text(), u"a");
    re.Lines().Clear();
    EXPECT_EQ(re.Lines().Count(), 0);
}

TEST_F(RichEditTest, ReplacedSelectionCollapsesToItsEnd) {
    re.SetText(u"hello world");
    re.SetSelStart(6);
    re.SetSelLength(5);
    re.SetSelText(u"there\nall");
    EXPECT_EQ(re.Text(), u"hello there\r\nall");
    EXPECT_EQ(re.SelStart(), 15);
    EXPECT_EQ(re.SelLength(), 0);
}

TEST_F(RichEditTest, FindTextTable) {
    re.SetText(u"The cat, Cats and CAT.\r\nconcat cat9 cat");
    const int32_t len = re.TextLength();
    struct Case {
        const char16_t* what;
        int32_t start;
        int32_t length;
        ui::TSearchTypes options;
        int32_t expected;
    } cases[] = {
        {u"cat", 0, len, {}, 4},
        {u"CAT", 0, len, {}, 4},
        {u"CAT", 0, len, {ui::stMatchCase}, 18},
        {u"cat", 5, len, {}, 9},
        {u"cat", 5, len, {ui::stWholeWord}, 18},
        {u"cat", 19, 0x7FFFFFFF, {ui::stWholeWord}, 35},
        {u"cat", 4, 2, {}, -1}, // the hit must lie inside the range
        {u"cat", 4, 3, {}, 4},
        {u"cat", -5, -1, {}, 4}, // clamped start, negative length: to the end
        {u"cat", len, 10, {}, -1},
        {u".\r\ncon", 0, len, {}, 21}, // a break in the search text
        {u".\ncon", 0, len, {}, 21},
        {u"", 0, len, {}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(re.FindText(c.what, c.start, c.length, c.options), c.expected)
            << rtl::StringToUtf8(c.what) << " from " << c.start;
    TRichEdit empty(nullptr);
    EXPECT_EQ(empty.FindText(u"a", 0, 10, {}), -1);
}

TEST_F(RichEditTest, FindTextSeesTheTextAfterAChange) {
    re.SetText(u"abc");
    EXPECT_EQ(re.FindText(u"x", 0, 10, {}), -1);
    re.SetSelStart(1);
    re.SetSelText(u"X");
    EXPECT_EQ(re.FindText(u"x", 0, 10, {}), 1);
}

TEST_F(RichEditTest, AttributesSetOnTheCaretGoToTheNextInsertedText) {
    re.SetText(u"abc");
    re.SetSelStart(3);
    re.SelAttributes().SetColor(gfx::clRed);
    re.SelAttributes().SetStyle({gfx::fsBold});
    // Kept across selection changes until text goes in.
    re.SetSelStart(0);
    re.SetSelStart(3);
    re.SetSelText(u"XY");
    EXPECT_EQ(re.AttributesAt(3).Color, gfx::clRed);
    EXPECT_TRUE(re.AttributesAt(4).Style.Contains(gfx::fsBold));
    EXPECT_EQ(re.AttributesAt(2).Color, re.DefAttributes().Color());
    // Then the preceding character's attributes.
    re.SetSelText(u"Z");
    EXPECT_EQ(re.AttributesAt(5).Color, gfx::clRed);
    // At the start: DefAttributes.
    re.SetSelStart(0);
    re.SetSelText(u"0");
    EXPECT_EQ(re.AttributesAt(0).Color, re.DefAttributes().Color());
    EXPECT_EQ(re.RunCount(), 2);
    // Lines.Insert takes the pending attributes too.
    re.SetSelStart(0);
    re.SelAttributes().SetColor(gfx::clBlue);
    re.Lines().Insert(0, u"top");
    EXPECT_EQ(re.AttributesAt(0).Color, gfx::clBlue);
    EXPECT_EQ(re.AttributesAt(3).Color, gfx::clBlue); // its break
    EXPECT_EQ(re.AttributesAt(4).Color, re.DefAttributes().Color());
}

TEST_F(RichEditTest, RunsSplitMergeAndShiftWithEdits) {
    re.SetText(u"0123456789");
    auto colour = [&](int32_t s, int32_t n, gfx::TColor c) {
        re.SetSelStart(s);
        re.SetSelLength(n);
        re.SelAttributes().SetColor(c);
    };
    colour(2, 3, gfx::clRed);
    EXPECT_EQ(re.RunCount(), 3);
    colour(5, 2, gfx::clRed); // joins the red run
    EXPECT_EQ(re.RunCount(), 3);
    colour(2, 5, re.DefAttributes().Color()); // back to one run
    EXPECT_EQ(re.RunCount(), 1);
    colour(4, 2, gfx::clGreen);
    re.SetSelStart(0);
    re.SetSelText(u"ab"); // shifts the green run right
    EXPECT_EQ(re.AttributesAt(5).Color, re.DefAttributes().Color());
    EXPECT_EQ(re.AttributesAt(6).Color, gfx::clGreen);
    EXPECT_EQ(re.AttributesAt(7).Color, gfx::clGreen);
    EXPECT_EQ(re.AttributesAt(8).Color, re.DefAttributes().Color());
    re.SetSelStart(0);
    re.SetSelLength(7); // deletes up to the middle of the green run
    re.SetSelText(u"");
    EXPECT_EQ(re.Text(), u"56789");
    EXPECT_EQ(re.AttributesAt(0).Color, gfx::clGreen);
    EXPECT_EQ(re.AttributesAt(1).Color, re.DefAttributes().Color());
    EXPECT_EQ(re.RunCount(), 2);
}

TEST_F(RichEditTest, SetCharFormatSelectionAndWordScopes) {
    re.SetText(u"alpha beta gamma");
    ui::CHARFORMAT2 cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = ui::CFM_BACKCOLOR | ui::CFM_BOLD | ui::CFM_FACE;
    cf.dwEffects = ui::CFE_BOLD;
    cf.crBackColor = 0x00FFFF;
    std::u16string face = u"Arial";
    std::copy(face.begin(), face.end(), cf.szFaceName);
    re.SetSelStart(6);
    re.SetSelLength(4);
    EXPECT_EQ(
        re.Perform(ui::EM_SETCHARFORMAT, ui::SCF_SELECTION, reinterpret_cast<ui::LPARAM>(&cf)), 1);
    EXPECT_EQ(re.AttributesAt(6).BackColor, 0x00FFFF);
    EXPECT_EQ(re.AttributesAt(9).Name, u"Arial");
    EXPECT_TRUE(re.AttributesAt(9).Style.Contains(gfx::fsBold));
    EXPECT_EQ(re.AttributesAt(10).BackColor, gfx::clNone);
    // Scope 3 with a caret inside "gamma" takes the whole word.
    cf.dwMask = ui::CFM_COLOR | ui::CFM_LINK | ui::CFM_UNDERLINE;
    cf.dwEffects = ui::CFE_LINK | ui::CFE_UNDERLINE;
    cf.crTextColor = 0xFF0000;
    re.SetSelStart(13);
    EXPECT_EQ(re.Perform(ui::EM_SETCHARFORMAT, ui::SCF_WORD | ui::SCF_SELECTION,
                         reinterpret_cast<ui::LPARAM>(&cf)),
              1);
    EXPECT_EQ(re.AttributesAt(10).Color, re.DefAttributes().Color());
    EXPECT_TRUE(re.AttributesAt(11).Link);
    EXPECT_TRUE(re.AttributesAt(15).Style.Contains(gfx::fsUnderline));
    // A wrong size or scope changes nothing.
    cf.cbSize = 60;
    re.SelectAll();
    EXPECT_EQ(
        re.Perform(ui::EM_SETCHARFORMAT, ui::SCF_SELECTION, reinterpret_cast<ui::LPARAM>(&cf)), 0);
    cf.cbSize = sizeof cf;
    EXPECT_EQ(re.Perform(ui::EM_SETCHARFORMAT, 8, reinterpret_cast<ui::LPARAM>(&cf)), 0);
    EXPECT_FALSE(re.AttributesAt(0).Link);
}

TEST_F(RichEditTest, ScrollingMessagesAndMargins) {
    rtl::String text;
    for (int i = 0; i < 40; ++i)
        text += u"line\r\n";
    re.SetText(text);
    re.Font.SetHeight(-10);
    re.SetHeight(60); // six visible lines
    EXPECT_EQ(re.VisibleLineCount(), 6);
    re.Perform(ui::EM_LINESCROLL, 0, 15);
    EXPECT_EQ(re.Perform(ui::EM_GETFIRSTVISIBLELINE, 0, 0), 15);
    re.Perform(ui::EM_LINESCROLL, 0, -100);
    EXPECT_EQ(re.FirstVisibleLine(), 0);
    re.Perform(ui::EM_LINESCROLL, 0, 1000);
    EXPECT_EQ(re.FirstVisibleLine(), 39);
    re.SetSelStart(re.LineStart(3));
    re.Perform(ui::EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(re.FirstVisibleLine(), 3);
    re.SetSelStart(re.LineStart(20));
    re.Perform(ui::EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(re.FirstVisibleLine(), 15);
    EXPECT_EQ(re.Perform(ui::EM_LINEFROMCHAR, static_cast<ui::WPARAM>(-1), 0), 20);
    re.Perform(ui::EM_SETMARGINS, ui::EC_USEFONTINFO, (7 << 16) | 5);
    EXPECT_EQ(re.LeftMargin(), 5);
    EXPECT_EQ(re.RightMargin(), 7);
    re.Perform(ui::EM_SETMARGINS, ui::EC_RIGHTMARGIN, 3 << 16);
    EXPECT_EQ(re.LeftMargin(), 5);
    EXPECT_EQ(re.RightMargin(), 3);
}

TEST_F(RichEditTest, BulletNumberingFollowsItsParagraph) {
    re.SetText(u"a\r\nb\r\nc");
    re.SetSelStart(re.LineStart(1));
    re.Paragraph().SetNumbering(ui::nsBullet);
    EXPECT_EQ(re.LineNumbering(1), ui::nsBullet);
    re.Lines().Insert(0, u"top");
    EXPECT_EQ(re.LineNumbering(1), ui::nsNone);
    EXPECT_EQ(re.LineNumbering(2), ui::nsBullet);
    re.Lines().Delete(0);
    EXPECT_EQ(re.LineNumbering(1), ui::nsBullet);
}

class RichEditFileTest : public RichEditTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("richedit_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    rtl::String Path(const char* name) { return rtl::Utf8ToString((dir / name).string()); }
    std::filesystem::path dir;
};

// Two runs: "Hi {x}" in the default face and "é\tz" bold, red on yellow in Arial 12.
TEST_F(RichEditFileTest, RichTextOfTwoRunsByteForByte) {
    re.DefAttributes().SetName(u"Tahoma");
    re.DefAttributes().SetSize(8);
    re.DefAttributes().SetColor(gfx::clBlack);
    re.SetText(u"Hi {x}\r\n");
    re.SetSelStart(re.TextLength());
    re.SelAttributes().SetName(u"Arial");
    re.SelAttributes().SetSize(12);
    re.SelAttributes().SetStyle({gfx::fsBold});
    re.SelAttributes().SetColor(gfx::clRed);
    re.SelAttributes().SetBackColor(gfx::clYellow);
    re.SetSelText(u"\u00e9\tz");
    re.Lines().SaveToFile(Path("two.rtf"));
    const std::string expected = "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fnil Tahoma;}"
                                 "{\\f1\\fnil Arial;}}\r\n"
                                 "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
                                 "\\red255\\green255\\blue0;}\r\n"
                                 "\\pard\\plain\\f0\\fs16\\cf1 Hi \\{x\\}\\par\r\n"
                                 "\\pard\\plain\\f1\\fs24\\cf2\\highlight3\\b \\u233?\\tab z}\r\n";
    EXPECT_EQ(ReadBytes(dir / "two.rtf"), expected);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "two.rtf"); // no temporary file left

    TRichEdit back(nullptr);
    back.Lines().LoadFromFile(Path("two.rtf"));
    EXPECT_EQ(back.Text(), re.Text());
    for (int32_t p = 0; p < re.TextLength(); ++p)
        EXPECT_EQ(back.AttributesAt(p), re.AttributesAt(p)) << p;
}

TEST_F(RichEditFileTest, RoundTripKeepsBulletsStylesAndWideCharacters) {
    re.SetText(u"first \u05d0\u4e2d\r\nsecond\r\nthird");
    re.SetSelStart(re.LineStart(1));
    re.Paragraph().SetNumbering(ui::nsBullet);
    re.SetSelLength(6);
    re.SelAttributes().SetStyle({gfx::fsItalic, gfx::fsUnderline, gfx::fsStrikeOut});
    re.Lines().SaveToFile(Path("r.rtf"));
    TRichEdit back(nullptr);
    back.Lines().LoadFromFile(Path("r.rtf"));
    EXPECT_EQ(back.Text(), re.Text());
    EXPECT_EQ(back.LineNumbering(1), ui::nsBullet);
    EXPECT_EQ(back.LineNumbering(2), ui::nsNone);
    EXPECT_TRUE(back.AttributesAt(back.LineStart(1)).Style.Contains(gfx::fsStrikeOut));
    EXPECT_EQ(back.RunCount(), re.RunCount());
    // A file that is not rich text loads as plain text.
    std::ofstream(dir / "p.txt", std::ios::binary) << "plain\r\ntext";
    back.Lines().LoadFromFile(Path("p.txt"));
    EXPECT_EQ(back.Text(), u"plain\r\ntext");
}

TEST_F(RichEditFileTest, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    re.SetText(u"new");
    const std::string saved = safe_write_testing::ExpectEveryFaultKeepsTheOldFile(
        {dir / "old.rtf", "old", [&] { return re.Lines().SaveToFile(Path("old.rtf")), true; }});
    EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u);
}

TEST_F(RichEditFileTest, FailedSaveLeavesTheOldFile) {
    std::ofstream(dir / "old.rtf", std::ios::binary) << "old";
    re.SetText(u"new");
    EXPECT_ANY_THROW(re.Lines().SaveToFile(Path("missing/old.rtf")));
    EXPECT_EQ(ReadBytes(dir / "old.rtf"), "old");
}

} // namespace

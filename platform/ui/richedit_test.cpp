/*
 * Tests TRichEdit through its public methods and messages: breaks held as one position, the Lines
 * string list, selection edits, FindText, character runs and attributes waiting at the caret, EM_
 * messages, link detection and notifications, EM_FORMATRANGE layout, and rich-text load and save.
 * RichEditTest gives each test a fresh control. FormatRangeTest adds a fixed-width default face
 * and a canvas that records what is drawn. RichEditFileTest adds a temporary folder that is
 * removed after each test. Several tests are tables whose cases report their own input when they
 * fail.
 */
#include "ui/richedit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "gfx/metafile.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/streams.h"

namespace {

using ui::TRichEdit;

// Reads a whole file as raw bytes, so the saved CR LF pairs are compared unchanged.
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
    // A CR LF, a lone CR and a lone LF each become one break: 8 letters plus 3 breaks give 11
    // positions, and Text() writes every break as CR LF.
    re.SetText(u"ab\r\ncd\ref\ngh");
    EXPECT_EQ(re.TextLength(), 11);
    EXPECT_EQ(re.Text(), u"ab\r\ncd\r\nef\r\ngh");
    ASSERT_EQ(re.Lines().Count(), 4);
    EXPECT_EQ(re.Lines().Get(2), u"ef");
    EXPECT_EQ(re.LineFromChar(3), 1);
    EXPECT_EQ(re.Perform(ui::EM_LINEFROMCHAR, 9, 0), 3);
    re.SetSelStart(1);
    re.SetSelLength(3);
    // Positions 1 to 3 are b, the break and c; the break comes out as CR LF.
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
    // Deleting the last line also removes the break before it.
    re.Lines().Delete(1);
    EXPECT_EQ(re.Text(), u"a");
    re.Lines().Clear();
    EXPECT_EQ(re.Lines().Count(), 0);
}

TEST_F(RichEditTest, ReplacedSelectionCollapsesToItsEnd) {
    re.SetText(u"hello world");
    re.SetSelStart(6);
    re.SetSelLength(5);
    // The replacement takes 9 positions, because \n is one break, so the caret ends at 6 + 9 = 15.
    re.SetSelText(u"there\nall");
    EXPECT_EQ(re.Text(), u"hello there\r\nall");
    EXPECT_EQ(re.SelStart(), 15);
    EXPECT_EQ(re.SelLength(), 0);
}

TEST_F(RichEditTest, FindTextTable) {
    // Positions: "cat" at 4, "Cat" at 9, "CAT" at 18, '.' at 21, the break at 22, "concat" at 23
    // with its "cat" at 26, "cat9" at 30, and the last "cat" at 35; the length is 38.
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
    // Matching ignores case unless stMatchCase is given. stWholeWord rejects "Cats", the "cat" in
    // "concat" and "cat9", because a letter or digit touches each of them. A start at the end, or
    // an empty pattern, finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(re.FindText(c.what, c.start, c.length, c.options), c.expected)
            << rtl::StringToUtf8(c.what) << " from " << c.start;
    // A control with no text finds nothing at all.
    TRichEdit empty(nullptr);
    EXPECT_EQ(empty.FindText(u"a", 0, 10, {}), -1);
}

TEST_F(RichEditTest, FindTextSeesTheTextAfterAChange) {
    re.SetText(u"abc");
    EXPECT_EQ(re.FindText(u"x", 0, 10, {}), -1);
    re.SetSelStart(1);
    // The search must see the inserted X: the text is now "aXbc", and X is found at 1 because case
    // is ignored.
    re.SetSelText(u"X");
    EXPECT_EQ(re.FindText(u"x", 0, 10, {}), 1);
}

TEST_F(RichEditTest, AttributesSetOnTheCaretGoToTheNextInsertedText) {
    re.SetText(u"abc");
    re.SetSelStart(3);
    // With no selection, the attributes wait at the caret for the next text that is inserted.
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
    // "0abc" in the default attributes and "XYZ" in red bold make the two runs.
    EXPECT_EQ(re.RunCount(), 2);
    // Lines.Insert takes the pending attributes too.
    re.SetSelStart(0);
    re.SelAttributes().SetColor(gfx::clBlue);
    // Insert adds the line and its break, both in blue, at positions 0 to 3.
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
    // Colouring 2 to 4 red splits the text into three runs: 0 to 1, 2 to 4 and 5 to 9.
    colour(2, 3, gfx::clRed);
    EXPECT_EQ(re.RunCount(), 3);
    colour(5, 2, gfx::clRed); // joins the red run
    EXPECT_EQ(re.RunCount(), 3);
    // Setting the default colour back makes the neighbouring runs equal, and equal neighbours
    // merge.
    colour(2, 5, re.DefAttributes().Color()); // back to one run
    EXPECT_EQ(re.RunCount(), 1);
    colour(4, 2, gfx::clGreen);
    re.SetSelStart(0);
    // The green was at 4 to 5; two inserted positions move it to 6 to 7.
    re.SetSelText(u"ab"); // shifts the green run right
    EXPECT_EQ(re.AttributesAt(5).Color, re.DefAttributes().Color());
    EXPECT_EQ(re.AttributesAt(6).Color, gfx::clGreen);
    EXPECT_EQ(re.AttributesAt(7).Color, gfx::clGreen);
    EXPECT_EQ(re.AttributesAt(8).Color, re.DefAttributes().Color());
    re.SetSelStart(0);
    re.SetSelLength(7); // deletes up to the middle of the green run
    re.SetSelText(u"");
    EXPECT_EQ(re.Text(), u"56789");
    // Of the green "45", only the "5" at 7 survives, and it moves to 0.
    EXPECT_EQ(re.AttributesAt(0).Color, gfx::clGreen);
    EXPECT_EQ(re.AttributesAt(1).Color, re.DefAttributes().Color());
    EXPECT_EQ(re.RunCount(), 2);
}

TEST_F(RichEditTest, SetCharFormatSelectionAndWordScopes) {
    re.SetText(u"alpha beta gamma");
    ui::CHARFORMAT2 cf;
    // Zeroed first, so every field that is not set holds 0.
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = ui::CFM_BACKCOLOR | ui::CFM_BOLD | ui::CFM_FACE;
    cf.dwEffects = ui::CFE_BOLD;
    cf.crBackColor = 0x00FFFF;
    std::u16string face = u"Arial";
    std::copy(face.begin(), face.end(), cf.szFaceName);
    // Positions 6 to 9 are "beta"; the space at 10 stays untouched.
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
    // Caret 13 lies inside "gamma" (11 to 15), and SCF_WORD widens the change to that whole word.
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
    // Position 0 is not a link, so neither refused call applied CFM_LINK to the select-all range.
    EXPECT_FALSE(re.AttributesAt(0).Link);
}

TEST_F(RichEditTest, ScrollingMessagesAndMargins) {
    rtl::String text;
    // Forty lines of "line", each ending in a break.
    for (int i = 0; i < 40; ++i)
        text += u"line\r\n";
    re.SetText(text);
    re.Font.SetHeight(-10);
    re.SetHeight(60); // six visible lines
    EXPECT_EQ(re.VisibleLineCount(), 6);
    // wParam is the horizontal scroll and lParam the number of lines to scroll.
    re.Perform(ui::EM_LINESCROLL, 0, 15);
    EXPECT_EQ(re.Perform(ui::EM_GETFIRSTVISIBLELINE, 0, 0), 15);
    re.Perform(ui::EM_LINESCROLL, 0, -100);
    EXPECT_EQ(re.FirstVisibleLine(), 0);
    re.Perform(ui::EM_LINESCROLL, 0, 1000);
    EXPECT_EQ(re.FirstVisibleLine(), 39);
    re.SetSelStart(re.LineStart(3));
    // A caret above the view scrolls it so that the caret's line comes first.
    re.Perform(ui::EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(re.FirstVisibleLine(), 3);
    re.SetSelStart(re.LineStart(20));
    // A caret below the view scrolls just enough to show it on the last of the six lines: 20 - 6 +
    // 1 = 15.
    re.Perform(ui::EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(re.FirstVisibleLine(), 15);
    // wParam -1 stands for the caret's line.
    EXPECT_EQ(re.Perform(ui::EM_LINEFROMCHAR, static_cast<ui::WPARAM>(-1), 0), 20);
    // The low word of lParam is the left margin and the high word the right: 5 and 7.
    re.Perform(ui::EM_SETMARGINS, ui::EC_USEFONTINFO, (7 << 16) | 5);
    EXPECT_EQ(re.LeftMargin(), 5);
    EXPECT_EQ(re.RightMargin(), 7);
    // EC_RIGHTMARGIN alone changes only the right margin.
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

TEST_F(RichEditTest, NumberingTakesTheParagraphsOfTheSelectedCharacters) {
    re.SetText(u"a\r\nb\r\nc");
    re.SetSelStart(re.LineStart(1));
    re.SetSelLength(2); // "b" and its break
    re.Paragraph().SetNumbering(ui::nsBullet);
    EXPECT_EQ(re.LineNumbering(0), ui::nsNone);
    EXPECT_EQ(re.LineNumbering(1), ui::nsBullet);
    EXPECT_EQ(re.LineNumbering(2), ui::nsNone) << "the selection ends where line 2 starts";
}

TEST_F(RichEditTest, TypingReplacesTheSelectionUnlessReadOnly) {
    re.SetText(u"ab");
    re.SetSelStart(1);
    for (char16_t c : std::u16string(u"xy\rz"))
        re.TypeChar(c);
    EXPECT_EQ(re.Text(), u"axy\r\nzb");
    char16_t bs = 8;
    // Backspace, code 8 sent through KeyPress, deletes the character before the caret, the z.
    re.KeyPress(bs);
    EXPECT_EQ(re.Text(), u"axy\r\nb");
    re.SelectAll();
    re.TypeChar(u'q');
    EXPECT_EQ(re.Text(), u"q");
    // The handler sets the key to 0, which the control takes as nothing to type.
    re.OnKeyPress = [](rtl::TObject*, char16_t& k) { k = 0; };
    re.TypeChar(u'r');
    EXPECT_EQ(re.Text(), u"q") << "a key the handler ate types nothing";
    re.OnKeyPress = nullptr;
    // ReadOnly also turns typing into nothing, with no handler set.
    re.ReadOnly = true;
    re.TypeChar(u'r');
    EXPECT_EQ(re.Text(), u"q");
}

TEST_F(RichEditTest, AutomaticUrlDetectionTable) {
    struct Case {
        const char16_t* text;
        std::vector<std::pair<int32_t, int32_t>> links; // [from, to)
    };
    const Case cases[] = {
        {u"see http://a.org/x.", {{4, 18}}},
        {u"HTTPS://A.ORG, ftp://f.net; mailto:me@x.org!", {{0, 13}, {15, 26}, {28, 43}}},
        {u"<www.site.com> and file:/tmp/a", {{1, 13}, {19, 30}}},
        {u"(see http://x.org/a).", {{5, 19}}},
        {u"xhttp://no.org www. http://", {}},
        {u"line1\r\nwww.a.b\r\nx", {{6, 13}}},
        {u"say \"http://q.org\"ok", {{5, 17}}},
    };
    // wParam 1 turns automatic detection on; the 0 at the end turns it off.
    re.Perform(ui::EM_AUTOURLDETECT, 1, 0);
    for (const Case& c : cases) {
        re.SetText(c.text);
        std::vector<std::pair<int32_t, int32_t>> got;
        for (int32_t p = 0; p < re.TextLength(); ++p) {
            int32_t a = 0, b = 0;
            if (re.LinkRange(p, a, b)) {
                got.emplace_back(a, b);
                // Jumps to the link's end, so each link is recorded once.
                p = b - 1;
            }
        }
        EXPECT_EQ(got, c.links) << rtl::StringToUtf8(c.text);
    }
    re.Perform(ui::EM_AUTOURLDETECT, 0, 0);
    EXPECT_FALSE(re.AttributesAt(7).Link) << "detection off: no address is a link";
}

TEST_F(RichEditTest, TypedAddressBecomesALinkAndTypingAfterALinkDoesNotLengthenIt) {
    re.Perform(ui::EM_AUTOURLDETECT, 1, 0);
    // Each character is typed one by one, so detection runs while the address is entered and stops
    // at the space.
    for (char16_t c : std::u16string(u"go www.x.org now"))
        re.TypeChar(c);
    int32_t a = 0, b = 0;
    ASSERT_TRUE(re.LinkRange(5, a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 12);
    EXPECT_FALSE(re.AttributesAt(12).Link);
    // A link set by format: text typed at its end takes its colour but not the link.
    re.SetText(u"here");
    ui::CHARFORMAT2 cf;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = ui::CFM_LINK | ui::CFM_COLOR;
    cf.dwEffects = ui::CFE_LINK;
    cf.crTextColor = 0xFF0000;
    re.SelectAll();
    // All four characters become a red link.
    re.Perform(ui::EM_SETCHARFORMAT, ui::SCF_SELECTION, reinterpret_cast<ui::LPARAM>(&cf));
    re.SetSelStart(4);
    re.TypeChar(u'!');
    EXPECT_TRUE(re.AttributesAt(3).Link);
    EXPECT_FALSE(re.AttributesAt(4).Link);
    // The typed '!' takes the colour of the link before it.
    EXPECT_EQ(re.AttributesAt(4).Color, 0xFF0000);
}

// What a host sees of the link notifications.
struct LinkListener {
    // Handles CN_NOTIFY as a host would: reads the ENLINK that the control passes in LParam,
    // records its mouse message and character range, and answers with the given result.
    explicit LinkListener(TRichEdit& re, ui::LRESULT answer = 0) {
        re.SetMessageHandler(ui::CN_NOTIFY, [this, answer](ui::TMessage& m) {
            const auto* link = reinterpret_cast<const ui::ENLINK*>(m.LParam);
            EXPECT_EQ(link->nmhdr.code, ui::EN_LINK);
            got.push_back({link->msg, link->chrg.cpMin, link->chrg.cpMax});
            m.Result = answer;
        });
    }
    // One notification: the mouse message and the link's range [cpMin, cpMax).
    struct Got {
        uint32_t msg;
        int32_t cpMin;
        int32_t cpMax;
        friend bool operator==(const Got&, const Got&) = default;
    };
    std::vector<Got> got;
};

TEST_F(RichEditTest, LinkNotificationsNeedTheEventMask) {
    re.SetText(u"at http://a.b/c now");
    re.Perform(ui::EM_AUTOURLDETECT, 1, 0);
    LinkListener host(re);
    // Position 5 lies inside "http", so the double click selects that word; without the mask no
    // notification is sent.
    re.DoubleClickChar(5);
    EXPECT_TRUE(host.got.empty()) << "no ENM_LINK: no notification";
    EXPECT_EQ(re.SelText(), u"http") << "the double click selected the word";

    // EM_SETEVENTMASK answers with the previous mask, 0, and the extra bit 1 is kept as given.
    EXPECT_EQ(re.Perform(ui::EM_SETEVENTMASK, 0, ui::ENM_LINK | 1), 0);
    EXPECT_EQ(re.Perform(ui::EM_GETEVENTMASK, 0, 0), ui::ENM_LINK | 1);
    // Position 14 lies in the link at 3 to 15. The button down and the button up are each reported
    // with that range, and the control then places the caret.
    re.ClickChar(14);
    using G = LinkListener::Got;
    EXPECT_EQ(host.got, (std::vector<G>{{ui::WM_LBUTTONDOWN, 3, 15}, {ui::WM_LBUTTONUP, 3, 15}}));
    EXPECT_EQ(re.SelStart(), 14);
    host.got.clear();
    // A double click reports down, up, double click and up, all with the link's range.
    re.DoubleClickChar(3);
    EXPECT_EQ(host.got, (std::vector<G>{{ui::WM_LBUTTONDOWN, 3, 15},
                                        {ui::WM_LBUTTONUP, 3, 15},
                                        {ui::WM_LBUTTONDBLCLK, 3, 15},
                                        {ui::WM_LBUTTONUP, 3, 15}}));
    host.got.clear();
    re.DoubleClickChar(17); // "now" is no link
    EXPECT_TRUE(host.got.empty());
}

TEST_F(RichEditTest, ANonZeroAnswerTakesTheMouseMessageFromTheControl) {
    re.SetText(u"http://a.b/c");
    re.Perform(ui::EM_AUTOURLDETECT, 1, 0);
    re.Perform(ui::EM_SETEVENTMASK, 0, ui::ENM_LINK);
    // The listener answers 1 to each notification, so the control does not act on the mouse
    // messages.
    LinkListener host(re, 1);
    re.SetSelStart(0);
    re.ClickChar(7);
    // Both the down and the up are still reported.
    EXPECT_EQ(host.got.size(), 2u);
    EXPECT_EQ(re.SelStart(), 0) << "the caret stays where it was";
}

TEST_F(RichEditTest, GetTextRangeTable) {
    // Positions run a 0, b 1, break 2, c 3, d 4.
    re.SetText(u"ab\r\ncd");
    struct Case {
        int32_t cpMin;
        int32_t cpMax;
        std::u16string text;
    };
    const Case cases[] = {
        {0, 2, u"ab"}, {1, 4, u"b\rc"}, {3, -1, u"cd"}, {4, 99, u"d"},
        {-5, 1, u"a"}, {4, 2, u""},     {9, 12, u""},
    };
    // A negative cpMax means to the end, and ranges are clamped to the text. A reversed range, or
    // one past the end, gives an empty string, and a break comes back as one CR.
    for (const Case& c : cases) {
        // Filled with '#' so that any write past the terminator shows.
        std::vector<char16_t> buf(16, u'#');
        ui::TEXTRANGE tr{{c.cpMin, c.cpMax}, buf.data()};
        const ui::LRESULT n = re.Perform(ui::EM_GETTEXTRANGE, 0, reinterpret_cast<ui::LPARAM>(&tr));
        EXPECT_EQ(std::u16string(buf.data()), c.text) << c.cpMin << ".." << c.cpMax;
        // The answer counts the characters copied, not the terminator.
        EXPECT_EQ(n, static_cast<ui::LRESULT>(c.text.size()));
        EXPECT_EQ(buf[c.text.size() + 1], u'#') << "nothing written past the terminator";
    }
}

// Pages laid out at 144 dots per inch (10 twips a dot) in "Fixed Test" 10 points: every
// character is 10 dots wide and every line 20 dots high.
class FormatRangeTest : public RichEditTest {
protected:
    // The default attributes apply to text set afterwards, so each test's SetText uses this face
    // and size.
    void SetUp() override {
        re.DefAttributes().SetName(u"Fixed Test");
        re.DefAttributes().SetSize(10);
    }
    // chrg from the given position to -1 formats to the end of the text. rc and rcPage are in
    // twips, and wParam 1 draws while 0 only measures. The answer is the first position not laid
    // out.
    ui::LRESULT Format(bool render, int32_t from, gfx::TRect rc) {
        ui::FORMATRANGE fr;
        fr.hdc = fr.hdcTarget = &canvas;
        fr.rc = fr.rcPage = rc;
        fr.chrg = {from, -1};
        return re.Perform(ui::EM_FORMATRANGE, render ? 1 : 0, reinterpret_cast<ui::LPARAM>(&fr));
    }
    // Returns each drawn text run with its position in dots, then clears the recording so the next
    // call sees only new drawing.
    std::vector<std::tuple<std::u16string, int32_t, int32_t>> Drawn() {
        std::vector<std::tuple<std::u16string, int32_t, int32_t>> out;
        for (const gfx::TCanvasOp* op : meta.TextRuns())
            out.emplace_back(op->Run.Text, op->Run.X, op->Run.Y);
        meta.Ops().clear();
        return out;
    }
    gfx::TMetafile meta;
    gfx::TRecordingCanvas canvas{meta, 400, 400, 144};
};

TEST_F(FormatRangeTest, LinesWrapAtTheWidthAndStopAtTheBottom) {
    re.SetText(u"aaa bbb ccc dddddddddddddd\r\n\r\nee");
    const gfx::TRect rc{200, 100, 1200, 700}; // 100 dots wide, three lines high
    // The canvas font is set to something else, to check that formatting leaves it as it was.
    canvas.Font.Name = u"Arial";
    // "aaa bbb " fills 8 of the 10 columns, "ccc " comes next, and the 14 d's are cut at 10: 12 +
    // 10 = 22 positions fit in the three lines.
    EXPECT_EQ(Format(false, 0, rc), 22);
    EXPECT_TRUE(Drawn().empty()) << "measuring draws nothing";
    EXPECT_EQ(Format(true, 0, rc), 22);
    using D = std::tuple<std::u16string, int32_t, int32_t>;
    // The left edge at 200 twips is x 20; lines start at y 10 and step down 20 dots each.
    EXPECT_EQ(Drawn(),
              (std::vector<D>{{u"aaa bbb ", 20, 10}, {u"ccc ", 20, 30}, {u"dddddddddd", 20, 50}}));
    // The second page holds the remaining 4 d's at y 10, the empty paragraph at y 30 (which draws
    // nothing) and "ee" at y 50.
    EXPECT_EQ(Format(true, 22, rc), re.TextLength());
    EXPECT_EQ(Drawn(), (std::vector<D>{{u"dddd", 20, 10}, {u"ee", 20, 50}}));
    EXPECT_EQ(canvas.Font.Name, u"Arial") << "the canvas keeps its own font";
    // Formatting keeps a cache until EM_FORMATRANGE with lParam 0 frees it.
    EXPECT_TRUE(re.FormatRangeCached());
    EXPECT_EQ(re.Perform(ui::EM_FORMATRANGE, 0, 0), 0);
    EXPECT_FALSE(re.FormatRangeCached());
    // Not one line fits: the answer is where the page started.
    EXPECT_EQ(Format(true, 4, {0, 0, 1000, 150}), 4);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(FormatRangeTest, PiecesOfALineShareTheBaseline) {
    re.SetText(u"aB");
    re.SetSelStart(1);
    re.SetSelLength(1);
    re.SelAttributes().SetSize(20); // 40 dots high, ascent 30
    re.SelAttributes().SetBackColor(gfx::clYellow);
    // Both characters fit on one line. 'a' sits lower by the difference of the ascents, 30 - 15 =
    // 15, and B starts after the 10 dots of 'a'.
    EXPECT_EQ(Format(true, 0, {0, 0, 4000, 4000}), 2);
    const auto runs = meta.TextRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->Run.Y, 15) << "ascent 15 under a line ascent of 30";
    EXPECT_EQ(runs[1]->Run.X, 10);
    EXPECT_EQ(runs[1]->Run.Y, 0);
    // Only the run with a background colour is drawn opaque.
    EXPECT_FALSE(runs[0]->Run.Opaque);
    EXPECT_TRUE(runs[1]->Run.Opaque);
    EXPECT_EQ(runs[1]->Run.BkColor, gfx::clYellow);
}

// Loads rich text from bytes, as a file would.
void LoadRich(TRichEdit& re, const std::string& bytes) {
    rtl::TBytesStream s;
    s.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    // LoadFromStream reads from the current position, hence the rewind.
    s.SetPosition(0);
    re.Lines().LoadFromStream(s);
}

TEST_F(RichEditTest, RichTextLoadsTextRunsAndNumberingOfEveryParagraph) {
    re.DefAttributes().SetName(u"Tahoma");
    // Sizes 24 and 25 half points are both 12 points: one run. Font 7 is not in the table and
    // takes the default face; colour 5 is not in the table and is the text colour.
    LoadRich(re, "{\\rtf1{\\fonttbl{\\f0\\fnil Tahoma;}{\\f1\\fnil Arial;}}"
                 "{\\colortbl ;\\red255\\green0\\blue0;}"
                 "\\pard\\plain\\f1\\fs24\\cf1 a\\fs25 b\\par\r\n"
                 "\\pard{\\*\\pn\\pnlvlblt}\\plain\\f7\\fs20\\cf5 c\\par\r\n"
                 "\\pard\\plain\\f0\\b d}");
    // Each \par is a break; the raw CR LF between the paragraphs is not text.
    EXPECT_EQ(re.Text(), u"ab\r\nc\r\nd");
    ASSERT_EQ(re.Lines().Count(), 3);
    EXPECT_EQ(re.LineFromChar(5), 2);
    EXPECT_EQ(re.LineStart(2), 5);
    EXPECT_EQ(re.LineNumbering(0), ui::nsNone);
    // The \pnlvlblt inside the skipped {\*\pn} group still marks paragraph 1.
    EXPECT_EQ(re.LineNumbering(1), ui::nsBullet);
    EXPECT_EQ(re.LineNumbering(2), ui::nsNone);
    EXPECT_EQ(re.RunCount(), 3) << "a b and the break, c and its break, d";
    const ui::TRichCharAttributes a = re.AttributesAt(1);
    EXPECT_EQ(a.Name, u"Arial");
    EXPECT_EQ(a.Size, 12);
    // The table's 255, 0, 0 lands in the low byte of TColor.
    EXPECT_EQ(a.Color, gfx::TColor(0x0000FF));
    const ui::TRichCharAttributes c = re.AttributesAt(3);
    EXPECT_EQ(c.Name, u"Tahoma");
    EXPECT_EQ(c.Size, 10);
    EXPECT_EQ(c.Color, gfx::clWindowText);
    EXPECT_TRUE(re.AttributesAt(5).Style.Contains(gfx::fsBold));
    EXPECT_EQ(re.SelStart(), 0);
    EXPECT_EQ(re.SelLength(), 0);
    // The loaded text edits as any other.
    re.SetSelStart(3);
    re.SetSelText(u"x\r\n");
    EXPECT_EQ(re.Text(), u"ab\r\nx\r\nc\r\nd");
    EXPECT_EQ(re.LineNumbering(2), ui::nsBullet);
}

TEST_F(RichEditTest, RichTextGroupsPastTheDepthBoundAreCountedNotStored) {
    // 300 groups: the 256th is the deepest stored; the 44 inside it share its state, so the
    // bold they set lasts until the 256th closes.
    std::string rtf = "{\\rtf1 " + std::string(300, '{') + "\\b a" + std::string(44, '}') + "b" +
                      std::string(256, '}') + "c}" + std::string(5, '}') + "d";
    // Only the outer groups get a stack entry; the rest are just counted by the reader.
    LoadRich(re, rtf);
    EXPECT_EQ(re.Text(), u"abcd");
    EXPECT_TRUE(re.AttributesAt(0).Style.Contains(gfx::fsBold));
    EXPECT_TRUE(re.AttributesAt(1).Style.Contains(gfx::fsBold));
    EXPECT_FALSE(re.AttributesAt(2).Style.Contains(gfx::fsBold));
    EXPECT_FALSE(re.AttributesAt(3).Style.Contains(gfx::fsBold)) << "extra closing braces";
    // Deep groups that never close still read their text.
    LoadRich(re, "{\\rtf1 " + std::string(100000, '{') + "\\i deep");
    EXPECT_EQ(re.Text(), u"deep");
    EXPECT_TRUE(re.AttributesAt(0).Style.Contains(gfx::fsItalic));
}

TEST_F(RichEditTest, RichTextDestinationsPastTheDepthBoundEndWithTheirGroup) {
    re.DefAttributes().SetName(u"Tahoma");
    // Each inner text opens the first unstored group: a destination started there (or the
    // state it sets) must not outlast that group on the 256th level's shared state.
    const struct {
        const char* inner;
        const char16_t* text;
    } cases[] = {
        {"{\\*}v", u"vw"},
        {"{\\pntext x}v", u"vw"},
        {"{\\fonttbl}Hello;", u"Hello;w"},
        {"{\\fonttbl{\\f0\\fnil Hello;}}v", u"vw"},
        {"{\\colortbl ;\\red255;}v", u"vw"},
        {"{\\*\\b\\f1 x{y}z}v", u"vw"},
        // A destination inside another: the outer one is still dropped to its own group's end.
        {"{\\*{\\*x}y}v", u"vw"},
        {"{\\*\\shppict{\\*\\blipuid 1}hidden}v", u"vw"},
        {"{\\fonttbl{\\*\\panose 00}Arial;}v", u"vw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        // The rtf group and the 255 braces fill every stored level, so the first brace of the
        // inner text is the first unstored one.
        LoadRich(re, "{\\rtf1 " + std::string(255, '{') + c.inner + std::string(255, '}') + "w}");
        EXPECT_EQ(re.Text(), c.text);
        const ui::TRichCharAttributes a = re.AttributesAt(0);
        // DefAttributes' face, bold off and the text colour show that no font, style or colour set
        // inside the inner text reached "w".
        EXPECT_EQ(a.Name, u"Tahoma");
        EXPECT_FALSE(a.Style.Contains(gfx::fsBold));
        EXPECT_EQ(a.Color, gfx::clWindowText);
    }
}

class RichEditFileTest : public RichEditTest {
protected:
    // Each test gets its own temporary folder, which is removed with everything in it afterwards.
    void SetUp() override { dir = qx_testing::MakeTempFolder("richedit_test_"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The folder path joined with the name, in the control's string type.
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

    // Reading the file back must give the same text and, position by position, the same
    // attributes.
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
    // The six letters of "second" get three styles.
    re.SetSelLength(6);
    re.SelAttributes().SetStyle({gfx::fsItalic, gfx::fsUnderline, gfx::fsStrikeOut});
    re.Lines().SaveToFile(Path("r.rtf"));
    TRichEdit back(nullptr);
    back.Lines().LoadFromFile(Path("r.rtf"));
    EXPECT_EQ(back.Text(), re.Text());
    EXPECT_EQ(back.LineNumbering(1), ui::nsBullet);
    EXPECT_EQ(back.LineNumbering(2), ui::nsNone);
    EXPECT_TRUE(back.AttributesAt(back.LineStart(1)).Style.Contains(gfx::fsStrikeOut));
    // The same number of runs shows that no run was split or merged on the way.
    EXPECT_EQ(back.RunCount(), re.RunCount());
    // A file that is not rich text loads as plain text.
    std::ofstream(dir / "p.txt", std::ios::binary) << "plain\r\ntext";
    back.Lines().LoadFromFile(Path("p.txt"));
    // The bytes lack the "{\rtf" prefix, so TStrings' own loader reads them.
    EXPECT_EQ(back.Text(), u"plain\r\ntext");
}

TEST_F(RichEditFileTest, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    re.SetText(u"new");
    const std::string saved = safe_write_testing::ExpectEveryFaultKeepsTheOldFile(
        safe_write_testing::Unsynced({dir / "old.rtf", "old", [&] {
                                          // The comma operator saves first, then hands true to the
                                          // helper.
                                          return re.Lines().SaveToFile(Path("old.rtf")), true;
                                      }}));
    // rfind from position 0 checks that the saved bytes start with "{\rtf".
    EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u);
}

TEST_F(RichEditFileTest, FailedSaveLeavesTheOldFile) {
    std::ofstream(dir / "old.rtf", std::ios::binary) << "old";
    re.SetText(u"new");
    // The folder "missing" does not exist, so saving throws.
    EXPECT_ANY_THROW(re.Lines().SaveToFile(Path("missing/old.rtf")));
    // old.rtf still holds its original bytes.
    EXPECT_EQ(ReadBytes(dir / "old.rtf"), "old");
}

} // namespace

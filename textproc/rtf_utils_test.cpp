/*
 * Tests RichEdit_ColourAllTheseWordsFirstHitPos through the ColourAllTest fixture. Add builds
 * search entries, and every second word is given both bounds. Run passes fixed hit and avoid
 * colours, bold for hits, italic for words to avoid, and no progress callback. Hits lists the
 * recorded main-word positions in row order. Separate tests check line centring and the small
 * routines against the control's reported attributes, margins, selection and first visible line.
 */
#include "textproc/rtf_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/my_kpSmall.h"
#include "ui/forms.h"

namespace {

using namespace rtf_utils;
using my_types::myLeftBounded;
using my_types::myRightBounded;
using my_types::mySW_To_Avoid;
using my_types::TMySearchFlags;

// The four colours differ, so a character's colour shows which branch coloured it.
constexpr TColor kHit = 0x0000FF;
constexpr TColor kHitBack = 0x00FFFF;
constexpr TColor kAvoid = 0x808080;
constexpr TColor kAvoidBack = 0x000000;

// Both bounds make OptionsFor pass stWholeWord to FindText.
const TMySearchFlags kBoth{myLeftBounded, myRightBounded};

class ColourAllTest : public ::testing::Test {
protected:
    // Clearing the global yield hook keeps one test's hook from running in the next test.
    void TearDown() override { my_kpSmall::Global_YieldProcessProc = nullptr; }

    // The defaults give a whole-word main word with no second word and a span of 0.
    void Add(const rtl::String& word, TMySearchFlags flags = kBoth, const rtl::String& word2 = u"",
             int32_t span = 0) {
        Useful_Classes_base::TSearchContextRec r;
        r.mainwd.wd = word;
        r.mainwd.flags = flags;
        r.context_words[0].wd = word2;
        r.context_words[0].flags = kBoth;
        r.context_seek_span = span;
        list.AddOne(r);
    }
    // An empty startText means hits are counted from position 0.
    int32_t Run(const rtl::String& startText = u"") {
        return RichEdit_ColourAllTheseWordsFirstHitPos(re, startText, kHit, kHitBack, kAvoid,
                                                       kAvoidBack, {gfx::fsBold}, {gfx::fsItalic},
                                                       &list, &positions, nullptr, running);
    }
    std::vector<int32_t> Hits() const {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < positions.Count(); ++i)
            v.push_back(positions.GetAPositionRec(i).char_pos);
        return v;
    }

    // The control has no parent, so RichEdit_ScrollToPOsition returns without moving the selection
    // in these tests.
    ui::TRichEdit re{nullptr};
    Useful_Classes::TSimpleSearchlist list{Useful_Classes::DefaultSimpleSearchSettings()};
    TRicheditPositions positions;
    bool running = false;
};

// The routine returns before drawing is turned off, so the lock depth is 0, and running stays True
// because the early return does not clear it. A null list also returns -1.
TEST_F(ColourAllTest, EmptyListLeavesTheControlAlone) {
    re.SetText(u"cat cat");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(re.RunCount(), 1);
    EXPECT_EQ(re.RedrawLockDepth(), 0);
    EXPECT_TRUE(running);
    EXPECT_EQ(RichEdit_ColourAllTheseWordsFirstHitPos(re, u"", 0, 0, 0, 0, {}, {}, nullptr,
                                                      &positions, nullptr, running),
              -1);
}

// Without the CR, the positions are: dog at 4 and 35, saw at 8 and 27, cat at 14 and 23. Rows come
// in entry order, cat then dog then saw, and the earliest hit is 4. Row 2 is the first dog, entry
// 1. Position 17 is the comma after "cat", so it keeps the default colour.
TEST_F(ColourAllTest, ColoursRecordsAndReturnsTheEarliestHitOfAll) {
    re.SetText(u"The dog\r\nsaw a cat, the cat saw the dog.");
    Add(u"cat");
    Add(u"dog");
    Add(u"saw", {mySW_To_Avoid, myLeftBounded, myRightBounded});
    EXPECT_EQ(Run(), 4);
    EXPECT_EQ(Hits(), (std::vector<int32_t>{14, 23, 4, 35, 8, 27}));
    EXPECT_FALSE(running);
    EXPECT_EQ(re.RedrawLockDepth(), 0);
    TRichEditPosition_rec r = positions.GetAPositionRec(2);
    EXPECT_EQ(r.KW_word_number, 1);
    EXPECT_EQ(r.word1_len, 3);
    EXPECT_EQ(r.word2_where, -1);
    EXPECT_EQ(r.word2_len, 0);
    EXPECT_EQ(re.AttributesAt(14).Color, kHit);
    EXPECT_EQ(re.AttributesAt(16).BackColor, kHitBack);
    EXPECT_TRUE(re.AttributesAt(14).Style.Contains(gfx::fsBold));
    EXPECT_EQ(re.AttributesAt(17).Color, re.DefAttributes().Color());
    EXPECT_EQ(re.AttributesAt(8).Color, kAvoid);
    EXPECT_TRUE(re.AttributesAt(8).Style.Contains(gfx::fsItalic));
    // Index 99 is out of range and gives kBadValue in every field.
    EXPECT_EQ(positions.GetAPositionRec(99).char_pos, -999999);
}

TEST_F(ColourAllTest, StartTextLimitsTheHits) {
    re.SetText(u"cat HEADER cat");
    Add(u"cat");
    // "header" finds "HEADER" at 4, the search starts at 5, and only the cat at 11 counts.
    EXPECT_EQ(Run(u"header"), 11);
    EXPECT_EQ(Hits(), (std::vector<int32_t>{11}));
    EXPECT_EQ(re.AttributesAt(0).Color, re.DefAttributes().Color());
    // Not found: every hit counts.
    EXPECT_EQ(Run(u"nowhere"), 0);
    EXPECT_EQ(Hits(), (std::vector<int32_t>{0, 11}));
}

TEST_F(ColourAllTest, OneSidedBoundsAndAHitStraightAfterARejectedOne) {
    // Right-bounded "cat": rejected at 0 (a letter follows), accepted at 3.
    re.SetText(u"catcat. cats cat");
    // Trace: 0 is rejected ('c' at 3) and the search goes on from 1. 3 is accepted ('.' follows).
    // 8 is rejected ('s' follows). 13 ends the text and passes. The result is 3.
    Add(u"cat", {myRightBounded});
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(Hits(), (std::vector<int32_t>{3, 13}));
    // Left-bounded "at": only where no letter stands before it.
    re.SetText(u"cat at,bat:at");
    list.Clear();
    // Trace: "at" at 1 follows 'c', at 4 follows a space, at 8 follows 'b', and at 11 follows ':'.
    // Only 4 and 11 pass.
    Add(u"at", {myLeftBounded});
    Run();
    EXPECT_EQ(Hits(), (std::vector<int32_t>{4, 11}));
}

TEST_F(ColourAllTest, SecondWordWithinTheSpanBefore) {
    // The second word at position 0 counts; an occurrence without one records nothing and the
    // search goes on straight after it.
    re.SetText(u"big cat, small cat, big cat");
    // The cat at 4 finds "big" at 0 from start 0. The cat at 15 is searched from 10 and finds
    // "big" at 20, after 15, so it is rejected. The cat at 24 is searched from 19 and finds "big"
    // at 20.
    Add(u"cat", {myLeftBounded, myRightBounded}, u"big", 5);
    EXPECT_EQ(Run(), 4);
    ASSERT_EQ(positions.Count(), 2);
    EXPECT_EQ(positions.GetAPositionRec(0).word2_where, 0);
    EXPECT_EQ(positions.GetAPositionRec(0).word2_len, 3);
    EXPECT_EQ(positions.GetAPositionRec(1).char_pos, 24);
    EXPECT_EQ(positions.GetAPositionRec(1).word2_where, 20);
    EXPECT_EQ(re.AttributesAt(0).Color, kHit);
    // Position 9 is the 's' of "small", which nothing colours.
    EXPECT_EQ(re.AttributesAt(9).Color, re.DefAttributes().Color());
    // A second word only after the main word is not found.
    re.SetText(u"cat big");
    // FindText finds "big" at 4, after the cat at 0, so the occurrence is rejected.
    Run();
    EXPECT_EQ(positions.Count(), 0);
}

TEST_F(ColourAllTest, EmptyMainWordIsSkipped) {
    re.SetText(u"a cat");
    Add(u"");
    // "\r" becomes empty once its CR is removed, so it is skipped like the empty entry.
    Add(u"\r");
    Add(u"cat");
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(Hits(), (std::vector<int32_t>{2}));
}

TEST_F(ColourAllTest, StoppingFromAYieldTurnsDrawingOnAndKeepsTheRows) {
    re.SetText(u"cat dog cat dog");
    Add(u"cat");
    Add(u"dog");
    int32_t yields = 0;
    // Yield order: once before entry 0, once before the first FindText, once after colouring the
    // cat at 0, and once before the next FindText. That fourth yield stops the run while the cat
    // at 8 is still to come.
    my_kpSmall::Global_YieldProcessProc = [&] {
        EXPECT_EQ(re.RedrawLockDepth(), 1);
        if (++yields == 4)
            running = false; // during the first entry's hits
    };
    std::vector<int32_t> progress;
    int32_t r = RichEdit_ColourAllTheseWordsFirstHitPos(
        re, u"", kHit, kHitBack, kAvoid, kAvoidBack, {}, {}, &list, &positions,
        [&](int32_t p) {
            progress.push_back(p);
            return true;
        },
        running);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(re.RedrawLockDepth(), 0);
    EXPECT_EQ(Hits(), (std::vector<int32_t>{0, 8})); // the entry ran to its end
    // Entry 1 is never started, so only the first progress value is reported.
    EXPECT_EQ(progress, (std::vector<int32_t>{0}));
}

TEST(RtfUtilsTest, CentreLineVertically) {
    struct Case {
        int32_t clientHeight;
        int32_t fontHeight;
        int32_t line;
        int32_t firstVisible;
    } cases[] = {
        {60, -10, 20, 18},                  // room for 6
        {50, 10, 20, 19},                   // room for 5: Round(2.5) = 2
        {14, -10, 20, 20},                  // room for one
        {60, -10, 1, 0},   {60, 0, 20, 20}, // no font height: room for one
    };
    for (const Case& c : cases) {
        ui::TRichEdit re(nullptr);
        rtl::String text;
        for (int i = 0; i < 50; ++i)
            text += u"x\r\n";
        re.SetText(text);
        re.SetHeight(c.clientHeight);
        re.Font.SetHeight(c.fontHeight);
        re.Perform(ui::EM_LINESCROLL, 0, 7);
        CentreLineVerticallyInEdit(re, c.line);
        EXPECT_EQ(re.FirstVisibleLine(), c.firstVisible) << c.clientHeight << " " << c.line;
    }
}

TEST(RtfUtilsTest, SmallRoutines) {
    ui::TRichEdit re(nullptr);
    re.SetText(u"body");
    RichEdit_InsertColouredLineAtTop(re, u"top", gfx::clRed, {gfx::fsBold});
    // The line break counts as one position, so position 4 is the 'b' of "body".
    EXPECT_EQ(re.Text(), u"top\r\nbody");
    EXPECT_EQ(re.AttributesAt(0).Color, gfx::clRed);
    EXPECT_TRUE(re.AttributesAt(2).Style.Contains(gfx::fsBold));
    EXPECT_EQ(re.AttributesAt(4).Color, re.DefAttributes().Color());

    SetRicheditMargins(re, 6, 9);
    EXPECT_EQ(re.LeftMargin(), 6);
    EXPECT_EQ(re.RightMargin(), 9);

    RichEdit_ColourASection(re, gfx::clBlue, gfx::clYellow, {gfx::fsItalic}, 5, 2);
    EXPECT_EQ(re.SelStart(), 5);
    EXPECT_EQ(re.SelLength(), 2);
    // Positions 5 and 6 are "od" of "body", and position 7 is outside the section.
    EXPECT_EQ(re.AttributesAt(6).BackColor, gfx::clYellow);
    EXPECT_EQ(re.AttributesAt(7).BackColor, gfx::clNone);
    RichEdit_SetSelBackgroundColour(re, gfx::clBtnFace); // as given, no conversion
    EXPECT_EQ(re.AttributesAt(5).BackColor, gfx::clBtnFace);

    // Scrolling needs a showing parent.
    RichEdit_ScrollToPOsition(re, 2);
    EXPECT_EQ(re.SelStart(), 5);
    // re is declared before form, so form is destroyed first; the parent is cleared before that
    // happens.
    ui::TForm form(nullptr);
    re.SetParent(&form);
    form.Show();
    RichEdit_ScrollToPOsition(re, -1);
    EXPECT_EQ(re.SelStart(), 5);
    RichEdit_ScrollToPOsition(re, 2);
    EXPECT_EQ(re.SelStart(), 2);
    re.SetParent(nullptr);
}

} // namespace

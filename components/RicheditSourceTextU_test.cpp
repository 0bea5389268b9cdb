/*
 * Tests the source-text viewer on a shown form, with text files written to a temporary folder and
 * search lists built from words with their markers. They cover loading and splitting off the
 * key-word section, the line limit for automatic highlighting, frequency choice and wrapping
 * navigation, greying of markup up to its span, stopping from a yield hook, the keyboard
 * shortcuts, showing without markup or trimmed, RTF saving, colours, fonts and registration.
 * TearDown clears the yield hook and the stop level that some tests set, so one test cannot affect
 * the next.
 */
#include "components/RicheditSourceTextU.h"

#include <gtest/gtest.h>

#include "components/components_testing.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "foundation/Useful_Classes_base.h"
#include "foundation/my_kpSmall.h"
#include "textproc/TMS_utils.h"
#include "ui/component_registry.h"
#include "ui/forms.h"

namespace {

using RicheditSourceTextU::TSourceTextRichEdit;

using components_testing::Utf16Bytes;

// Each test gets a fresh viewer, form, folder and search list.
class SourceViewerTest : public ::testing::Test {
protected:
    // The stop level starts at 0 so that greying and highlighting run in full, and the viewer sits
    // on a shown form before any test uses it.
    void SetUp() override {
        Useful_Classes_base::global_panic_state = 0;
        re.SetParent(&form);
        form.Show();
        re.Font.SetHeight(-10);
        re.SetHeight(60);
    }
    // The yield hook and the stop level are reset because some tests install a hook that stops the
    // viewer.
    void TearDown() override {
        re.SetParent(nullptr);
        my_kpSmall::Global_YieldProcessProc = nullptr;
        Useful_Classes_base::global_panic_state = 0;
    }
    rtl::String Write(const std::string& name, const std::string& bytes) {
        return folder.Write(name, bytes);
    }
    // Builds the list the same way HighlightOneKW does, so markers such as "*" become flags.
    void Words(std::initializer_list<const char16_t*> words) {
        list.Clear();
        for (const char16_t* w : words) {
            Useful_Classes_base::TSearchContextRec r;
            r.mainwd.wd = w;
            r.mainwd.flags = Useful_Classes::FlagsFromSW(r.mainwd.wd);
            list.AddOne(r);
        }
    }
    components_testing::TTestFolder folder{"srcviewer_test_"};
    // Declared after folder, so the folder exists before the reference to its directory is taken.
    const std::filesystem::path& dir = folder.Dir();
    ui::TForm form{nullptr};
    TSourceTextRichEdit re{nullptr};
    Useful_Classes::TSimpleSearchlist list{Useful_Classes::DefaultSimpleSearchSettings()};
};

TEST_F(SourceViewerTest, CreatedReadOnlyWithItsDefaults) {
    EXPECT_TRUE(re.ReadOnly);
    EXPECT_EQ(re.BorderWidth, 4);
    EXPECT_EQ(re.ScrollBars, ui::ssVertical);
    EXPECT_EQ(re.MarkupOn(), u'<');
    EXPECT_EQ(re.MarkupSpan(), 500);
    EXPECT_EQ(re.EstiloTextoKW(), gfx::TFontStyles{gfx::fsBold});
    EXPECT_EQ(re.min_sourceText_auto_highlight_lines, 300);
}

TEST_F(SourceViewerTest, LoadsAndSplitsOffTheKeyWordSection) {
    // In the file's UTF-16 text the section "KW1 KW2" and separator take 8 units, plus a line
    // break, so the next line starts at unit 10; its first "cat" is at unit 16 and the last line's
    // "cat" at unit 25.
    const rtl::String f = Write("kw.txt", Utf16Bytes(u"KW1 KW2\uE00A\r\n  The cat sat\r\ncat"));
    ASSERT_TRUE(re.LoadedASourceText(f, 0, true));
    EXPECT_EQ(re.initial_KW_section_of_text, u"KW1 KW2\uE00A");
    // The two leading blanks after the separator are trimmed away, and the list's text ends with a
    // line break.
    EXPECT_EQ(re.Text(), u"The cat sat\r\ncat\r\n");
    EXPECT_EQ(re.Filename(), f);
    // A file position of the file's second "cat" (line 2) lands on that word.
    re.HighlightASourceTextWord(2 * 25, 3);
    EXPECT_EQ(re.AttributesAt(12).Color, re.CorTextoKW());
    EXPECT_TRUE(re.AttributesAt(12).Style.Contains(gfx::fsBold));
    EXPECT_FALSE(re.AttributesAt(11).Style.Contains(gfx::fsBold));
    // File position 2 * 16 is the first "cat", shown at 4.
    re.HighlightASourceTextWord(2 * 16, 3); // the first "cat"
    EXPECT_TRUE(re.AttributesAt(4).Style.Contains(gfx::fsBold));
    EXPECT_FALSE(re.AttributesAt(3).Style.Contains(gfx::fsBold));
    EXPECT_EQ(re.SelLength(), 0);
    // Without the flag the separator stays in the text.
    ASSERT_TRUE(re.LoadedASourceText(f, 0, false));
    EXPECT_EQ(re.initial_KW_section_of_text, u"");
    EXPECT_EQ(re.Lines().Get(0), u"KW1 KW2\uE00A");
}

TEST_F(SourceViewerTest, NonTextOrEmptyFilesGiveFalse) {
    // A zip header gives false with an empty control, and so does an empty file; a missing file
    // raises instead.
    EXPECT_FALSE(re.LoadedASourceText(
        Write("z.zip", std::string("PK\x03\x04", 4) + std::string(20, '\0')), 0, false));
    EXPECT_EQ(re.TextLength(), 0);
    EXPECT_FALSE(re.LoadedASourceText(Write("e.txt", ""), 0, false));
    EXPECT_ANY_THROW(
        re.LoadedASourceText(rtl::Utf8ToString((dir / "none.txt").string()), 0, false));
}

TEST_F(SourceViewerTest, HighlightsOnlyBelowTheLineLimit) {
    // 299 lines lie below the limit of 300 and are coloured; 300 are not.
    for (int lines : {299, 300}) {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += "a cat\r\n";
        ASSERT_TRUE(re.LoadedASourceText(Write("l.txt", text), 0, false));
        Words({u"cat"});
        int32_t progressZero = 0;
        re.DecideWhetherToHighlightNow(&list, [&](int32_t p) {
            progressZero += p == 0;
            return true;
        });
        EXPECT_EQ(re.KWs().Count(), 1);
        // The hits of the text shown before are gone with it.
        EXPECT_EQ(re.HighlightsFoundCount(), lines == 299 ? 299 : 0) << lines;
        EXPECT_GE(progressZero, 1);
    }
}

TEST_F(SourceViewerTest, MostFrequentWordIsNavigatedAndWraps) {
    re.SetText(u"dog cat\r\ncat dog\r\ncat dog cat\r\ndog\r\ncat");
    Words({u"dog", u"cat"});
    // The first hit is the "dog" at 0, and the 9 hits are 4 dogs and 5 cats.
    EXPECT_EQ(re.HighlightKWs(&list, nullptr), 0);
    EXPECT_EQ(re.HighlightsFoundCount(), 9);
    EXPECT_EQ(re.HighestFreqKW, 1); // 5 cats against 4 dogs
    EXPECT_EQ(re.KWToHighlight, 1);
    EXPECT_EQ(re.CountAndFirstPosOfKWPositions(1).total_positions, 5);
    EXPECT_EQ(re.CountAndFirstPosOfKWPositions(1).first_hit_pos, 4);
    EXPECT_EQ(re.CountAndFirstPosOfKWPositions(7).first_hit_pos, -1);
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> shown;
    re.OnLineShowMessage = [&](rtl::TObject*, int32_t item, int32_t count, int32_t line,
                               int32_t outOf) { shown.emplace_back(item, count, line, outOf); };
    // The hits: dogs 0, 12, 20, 28 then cats 4, 8, 16, 24, 32 (rows 4 to 8).
    std::vector<int32_t> visited;
    // Starting from -1, the first step skips the four dog records to the first cat; after the
    // fifth cat the search wraps round past the dogs to 4 again.
    for (int i = 0; i < 6; ++i)
        visited.push_back(re.GotoNextKW(false).char_pos);
    EXPECT_EQ(visited, (std::vector<int32_t>{4, 8, 16, 24, 32, 4}));
    EXPECT_EQ(shown.front(), std::make_tuple(4, 9, 0, 5));
    EXPECT_EQ(shown[4], std::make_tuple(8, 9, 4, 5));
    EXPECT_EQ(re.SelStart(), 4);
    EXPECT_EQ(re.SelLength(), 1);
    // Backward from index 4 the dogs are skipped and the index wraps to 8, the cat at 32.
    EXPECT_EQ(re.GotoNextKW(true).char_pos, 32); // wraps back to the last
    // Equal counts: the first word wins.
    re.SetText(u"a b a b");
    Words({u"a", u"b"});
    re.HighlightKWs(&list, nullptr);
    EXPECT_EQ(re.KWToHighlight, 0);
    // Nothing to visit: a record with char_pos -1.
    re.KWToHighlight = 5;
    EXPECT_EQ(re.GotoNextKW(false).char_pos, -1);
}

TEST_F(SourceViewerTest, HighlightOneKWReadsTheMarkers) {
    re.SetText(u"cats cat scat");
    re.HighlightOneKW(u"cat*", nullptr);
    // "cat*" matches the words starting with "cat" at 0 and 5; "*cat" matches those ending with
    // it, at 5 and 10.
    EXPECT_EQ(re.KeyWordPositionsAsArray(), (std::vector<int32_t>{0, 5}));
    re.HighlightOneKW(u"*cat", nullptr);
    EXPECT_EQ(re.KeyWordPositionsAsArray(), (std::vector<int32_t>{5, 10}));
    // Highlighting afresh restores the plain colours first.
    EXPECT_FALSE(re.AttributesAt(0).Style.Contains(gfx::fsBold));
}

TEST_F(SourceViewerTest, StoppingDuringAYield) {
    re.SetText(u"cat cat cat dog");
    Words({u"cat", u"dog"});
    // The hook runs inside highlighting, so Stop clears busy_highlighting and raises the stop
    // level mid-run; no hit is returned and redraw is fully back on.
    my_kpSmall::Global_YieldProcessProc = [&] { re.Stop(); };
    EXPECT_EQ(re.HighlightKWs(&list, nullptr), -1);
    EXPECT_FALSE(re.busy_highlighting);
    EXPECT_EQ(Useful_Classes_base::global_panic_state, 1);
    EXPECT_EQ(re.RedrawLockDepth(), 0);
}

// Each step tells whether PressKey leaves the key at 0, meaning the viewer ate it.
TEST_F(SourceViewerTest, KeyDownTable) {
    std::vector<std::pair<char, int32_t>> fired;
    re.On_CTrl_K = [&](TSourceTextRichEdit*, int32_t n) { fired.emplace_back('K', n); };
    re.On_GoToBookmark = [&](TSourceTextRichEdit*, int32_t n) { fired.emplace_back('B', n); };
    const ui::TShiftState ctrl{ui::ssCtrl};
    struct Step {
        ui::Word key;
        ui::TShiftState shift;
        bool eaten;
    } steps[] = {
        {u'K', ctrl, false},
        {u'3', {}, true},    // Ctrl+K, 3
        {u'3', ctrl, true},  // Ctrl+3
        {u'0', ctrl, false}, // Ctrl+0 alone: nothing
        {u'K', ctrl, false},
        {u'X', {}, false},
        {u'5', {}, false}, // another key in between
        {u'K', ui::TShiftState{ui::ssCtrl, ui::ssAlt}, false},
        {u'2', {}, false},
        {u'4', ui::TShiftState{ui::ssCtrl, ui::ssAlt}, false},
    };
    // Ctrl+K then 3 and Ctrl+3 fire; Ctrl+0 is no bookmark; X disarms Ctrl+K, so 5 passes;
    // Ctrl+Alt+K does not arm and Ctrl+Alt+4 is no bookmark.
    for (const Step& s : steps)
        EXPECT_EQ(re.PressKey(s.key, s.shift) == 0, s.eaten) << char(s.key);
    EXPECT_EQ(fired, (std::vector<std::pair<char, int32_t>>{{'K', 3}, {'B', 3}}));
    // Ctrl+K then a digit is eaten even without a handler.
    re.On_CTrl_K = nullptr;
    re.PressKey(u'K', ctrl);
    EXPECT_EQ(re.PressKey(u'7', {}), 0);
}

TEST_F(SourceViewerTest, GreysShortMarkupOnly) {
    // "<b>" and "</b>" close within the span; the "<" before 600 "y"s closes beyond the 500
    // allowed, and the final "<i" never closes.
    re.SetText(u"a <b>bold</b> x < " + rtl::String(600, u'y') + u"> <i");
    std::vector<std::pair<int32_t, int32_t>> found;
    re.GreyOutAnyMarkup([&](int32_t here, int32_t len) { found.emplace_back(here, len); }, nullptr);
    const int32_t len = re.TextLength();
    EXPECT_TRUE(re.greyed_out);
    EXPECT_FALSE(re.greying_text);
    EXPECT_EQ(re.RedrawLockDepth(), 0);
    EXPECT_EQ(re.AttributesAt(2).Color, 0xC0C0C0); // "<b>"
    EXPECT_EQ(re.AttributesAt(4).Color, 0xC0C0C0);
    EXPECT_NE(re.AttributesAt(5).Color, 0xC0C0C0);  // "bold"
    EXPECT_EQ(re.AttributesAt(12).Color, 0xC0C0C0); // "</b>" ends at 12
    EXPECT_NE(re.AttributesAt(16).Color, 0xC0C0C0); // "<" with its ">" 600 characters on
    EXPECT_NE(re.AttributesAt(len - 2).Color, 0xC0C0C0);
    // Each opener is reported 1-based, with the length of the text: 3, 10, 17 and len - 1.
    EXPECT_EQ(found, (std::vector<std::pair<int32_t, int32_t>>{
                         {3, len}, {10, len}, {17, len}, {len - 1, len}}));
    // A raised stop level ends it at once.
    re.SetText(u"<a> <b>");
    // The hook raises the level at the first yield; the first opener is still reported and greyed,
    // then the loop ends, so "<b>" stays plain.
    my_kpSmall::Global_YieldProcessProc = [&] { Useful_Classes_base::global_panic_state = 1; };
    found.clear();
    re.GreyOutAnyMarkup([&](int32_t here, int32_t l) { found.emplace_back(here, l); }, nullptr);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_NE(re.AttributesAt(4).Color, 0xC0C0C0);
}

TEST_F(SourceViewerTest, ShowsWithoutMarkupAndTrimmed) {
    ASSERT_TRUE(re.LoadedASourceText(Write("m.txt", "  <p>one</p>  \r\n\r\n two  \r\n"), 0, false));
    re.SetWithOrWithoutMarkup(true);
    // The tags are removed and the outer blanks trimmed, while inner blanks and the empty line
    // stay.
    EXPECT_EQ(re.Text(), u"one  \r\n\r\n two");
    re.TrimTheText(false);
    // The blank line goes and the line ends change as TrimAStringlist leaves them with single
    // blanks not allowed.
    EXPECT_EQ(re.Text(), u"one \r\ntwo \r\n");
    // The three-argument overload switches markup removal off, so the original first line returns
    // with its tags.
    re.SetMarkupEtc(500, u'<', u'>');
    EXPECT_FALSE(re.WithoutMarkup());
    EXPECT_EQ(re.Lines().Get(0), u"  <p>one</p>  ");
}

TEST_F(SourceViewerTest, SaveAsRTFLeavesTheControlAsItWas) {
    re.SetText(u"The cat sat.\r\nA cat ran.");
    re.WordWrap = false;
    Words({u"cat"});
    re.HighlightKWs(&list, nullptr);
    const rtl::String before = re.Text();
    const auto hitAttrs = re.AttributesAt(4);
    const rtl::String f = rtl::Utf8ToString((dir / "out.rtf").string());
    re.SaveAsRTF(f, u"Inserted", u"Details");
    EXPECT_EQ(re.Text(), before);
    EXPECT_FALSE(re.WordWrap);
    // The control keeps its text, word wrap, the colour of the hit at 4 and its recorded hits.
    EXPECT_EQ(re.AttributesAt(4), hitAttrs);
    EXPECT_EQ(re.GotoNextKW(false).char_pos, 4);

    ui::TRichEdit back(nullptr);
    back.Lines().LoadFromFile(f);
    EXPECT_EQ(back.Text(), u"Inserted\r\nDetails\r\n" + before);
    // In the control's positions, "Inserted" and "Details" with a one-character break each take
    // 17, so the hit at 4 moves to 21.
    EXPECT_EQ(back.AttributesAt(17 + 4), hitAttrs);
    EXPECT_EQ(back.AttributesAt(0).Color,
              TMS_utils::GetABaseTMSTextColour_MOSTFREQUENT(My_TMSStyleBase::Global_TMSStyle));
}

TEST_F(SourceViewerTest, ColoursStyleAndFonts) {
    re.SetColoursEtc(RicheditSourceTextU::t_normal, 0x111111, 0x222222, {gfx::fsItalic});
    EXPECT_EQ(re.Color, 0x222222);
    EXPECT_EQ(re.CorTextoDefault(), 0x111111);
    re.SetColoursEtc(RicheditSourceTextU::t_special, 0x333333, 0x444444, {});
    EXPECT_EQ(re.CorTextoFundoKW(), 0x444444);
    re.SetComponentStyle(My_TMSStyleBase::tms_style_3);
    EXPECT_EQ(re.Color,
              TMS_utils::GetABaseTMSBackgroundColour_VIEWTEXT(My_TMSStyleBase::tms_style_3));
    EXPECT_EQ(re.CorTextoKW(),
              TMS_utils::GetABaseTMSTextColour_VIEWTEXT_KWS(My_TMSStyleBase::tms_style_3));
    re.SetFont(u"Arial", 12, 300);
    EXPECT_EQ(re.Font.Name, u"Arial");
    EXPECT_EQ(re.BaseFontSize(), 12);
    float scale = 1.5f;
    // The viewer uses its parent's font here, so nothing is scaled and current_PPI stays 0.
    re.CorrectForScreenResolucao(scale); // the parent's font: nothing
    EXPECT_EQ(re.current_PPI, 0);
    re.ParentFont = false;
    re.CorrectForScreenResolucao(scale);
    // Base size 12 with scale 1.5 at 96 pixels per inch gives 18.
    EXPECT_EQ(re.Font.Size(), 18);
    EXPECT_EQ(re.current_PPI, 96);
}

TEST(SourceTextRichEditRegistration, RegisteredOnSamples) {
    ui::TForm owner{nullptr};
    // Register must place the class on the "Samples" page under its own name.
    components_testing::ExpectRegisteredOnSamples<TSourceTextRichEdit>(
        &RicheditSourceTextU::Register, u"TSourceTextRichEdit", &owner);
}

} // namespace

/*
 * Tests the parallel-text grid by building real grids on a hidden form, filling slots through
 * AddALine or LoadAFile, and checking what lands in the slot lists, the row mapping, saved file
 * bytes and the recorded paint calls. The fixture gives each test a temporary folder and a 400 by
 * 200 grid, and resets in TearDown every global hook the tests set: the yield procedure, the panic
 * state, the busy display switch and the key states. Several tests enter the grid again from
 * inside the yield hook, to check that edits, saves and painting do nothing while it is busy.
 */
#include "grids/textstringgridU.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Useful_Classes_base.h"
#include "foundation/Wdef_host_variables.h"
#include "foundation/Wdef_language_routines.h"
#include "foundation/my_kpSmall.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "textproc/TMS_utils.h"
#include "ui/component_registry.h"
#include "ui/forms.h"
#include "ui/keys.h"

namespace {

using textstringgridU::TTextStringGridVirtual;
using textstringgridU::TTwoIntegers;

// Builds a language record for a slot: the name is copied into nome one character at a time, at
// most 50, and the face name and size go into the record's font.
Wdef::Tfixed_lang_details32 Language(const rtl::String& name, const rtl::String& face,
                                     uint8_t size = 10) {
    Wdef::Tfixed_lang_details32 l;
    l.lcid = 0x0409;
    for (size_t i = 0; i < name.size() && i < 50; ++i)
        l.nome[i] = name[i];
    Wdef::SetARecFontname(l.new_win_font, face);
    l.new_win_font.fontsize = size;
    return l;
}

// Reads in binary mode so saved CRLF pairs and byte-order marks reach the comparisons unchanged.
std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Encodes each 16-bit unit low byte first, matching the FF FE mark the saved text files and the
// UTF-16 input case begin with.
std::string Utf16(const std::u16string& s) {
    std::string b;
    for (char16_t c : s) {
        b.push_back(static_cast<char>(c & 0xFF));
        b.push_back(static_cast<char>(c >> 8));
    }
    return b;
}

class TextGridTest : public ::testing::Test {
protected:
    // The 200-pixel height set here is what the measuring test divides by the minimum line height.
    void SetUp() override {
        dir = qx_testing::MakeTempFolder("textgrid_test_");
        grid.SetParent(&form);
        grid.SetBounds(0, 0, 400, 200);
        Useful_Classes_base::global_panic_state = 0;
    }
    // Unparenting the grid and clearing the hooks keeps one test's yield callback, stop request or
    // held Ctrl key from reaching the next test.
    void TearDown() override {
        grid.SetParent(nullptr);
        std::filesystem::remove_all(dir);
        my_kpSmall::Global_YieldProcessProc = nullptr;
        Useful_Classes_base::global_panic_state = 0;
        Wdef::Global_Busy_Dont_Show_Data = false;
        ui::ResetKeyStates();
    }
    rtl::String Path(const std::string& name) { return rtl::Utf8ToString((dir / name).string()); }
    // n slots, slot s holding the lines given, languages "English", "Deutsch", ...
    void Slots(std::vector<std::vector<rtl::String>> slots) {
        // Slot 1 alone gets the face "Serif Face", so the RTF test can expect two distinct faces
        // in the font table.
        static const char16_t* names[] = {u"English", u"Deutsch", u"Francais", u"Italiano"};
        for (size_t s = 0; s < slots.size(); ++s) {
            grid.StringArray[s].lang_and_fname_RTL.language =
                Language(names[s % 4], s == 1 ? u"Serif Face" : u"Fixed Test");
            for (const rtl::String& l : slots[s])
                grid.AddALine(static_cast<int32_t>(s), l);
        }
        // Languages must be in place before this call, since it also computes row heights with the
        // slot fonts.
        grid.SetupLangsAndVisibility(static_cast<int32_t>(slots.size()), true, true);
    }
    std::vector<rtl::String> Lines(TTextStringGridVirtual& g, int32_t slot) {
        std::vector<rtl::String> v;
        for (int32_t i = 0; i < g.StringlistFromArray(slot)->Count(); ++i)
            v.push_back(g.StringlistFromArray(slot)->Get(i));
        return v;
    }
    std::filesystem::path dir;
    ui::TForm form{nullptr};
    TTextStringGridVirtual grid{nullptr};
};

TEST_F(TextGridTest, RowMappingAndRowCount) {
    EXPECT_EQ(grid.RowNumberToStringlistNum(7), (TTwoIntegers{0, 0})); // no slot in use
    Slots({{u"a"}, {u"b"}, {u"c"}});
    EXPECT_EQ(grid.RowNumberToStringlistNum(7), (TTwoIntegers{2, 1}));
    EXPECT_EQ(grid.StringlistNumToRowNum(2, 4), 14);
    std::vector<rtl::String> ten(10, u"x"), twelve(12, u"y");
    TTextStringGridVirtual g2(nullptr);
    for (auto& l : ten)
        g2.AddALine(0, l);
    for (auto& l : twelve)
        g2.AddALine(1, l);
    g2.StringArray[0].lang_and_fname_RTL.language = Language(u"English", u"Fixed Test");
    g2.StringArray[1].lang_and_fname_RTL.language = Language(u"Deutsch", u"Fixed Test");
    g2.SetupLangsAndVisibility(2, false, true);
    // Two slots with 10 and 12 lines give twice the longer count plus five trailing rows: 2 × 12 +
    // 5 = 29.
    EXPECT_EQ(g2.RowCount(), 29);
    // Passing false for ACol0Visible hides the number column by giving it zero width.
    EXPECT_EQ(g2.ColWidths(0), 0);
}

TEST_F(TextGridTest, LoadsFilesInTheirEncodings) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<rtl::String> lines;
    } cases[] = {
        {"u16.txt", "\xFF\xFE" + Utf16(u"caf\u00e9\r\nzwei"), {u"caf\u00e9", u"zwei"}},
        {"u8.txt",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\r\nzwei",
         {u"caf\u00e9", u"zwei"}},
        {"ansi.txt", "caf\xE9\r\nzwei", {u"caf\u00e9", u"zwei"}},
    };
    // Each case reloads slot 0, so each load replaces the lines of the one before; the last case
    // leaves two lines.
    for (const Case& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        // The files cover a UTF-16 file with its mark, a UTF-8 file with its mark, and a file with
        // no mark whose byte E9 must read as é.
        grid.LoadAFile(Path(c.name), Language(u"English", u"Fixed Test"), 0, true);
        EXPECT_EQ(Lines(grid, 0), c.lines) << c.name;
        EXPECT_EQ(grid.number_of_languages_in_use, 1);
        EXPECT_EQ(grid.FilenameFromRow(0), Path(c.name));
    }
    // A missing file or a slot beyond 7 changes nothing.
    grid.LoadAFile(Path("missing.txt"), Language(u"Deutsch", u"Fixed Test"), 0, true);
    EXPECT_EQ(Lines(grid, 0).size(), 2u);
    grid.LoadAFile(Path("u16.txt"), Language(u"Deutsch", u"Fixed Test"), 8, true);
    EXPECT_EQ(grid.StringlistFromArray(8), nullptr);
    // With one slot of two lines the row count is 2 + 5; neither the missing file nor slot 8
    // changed it.
    EXPECT_EQ(grid.RowCount(), 2 + 5);
}

TEST_F(TextGridTest, EditsHeadingsJoinsSplitsAndCuts) {
    Slots({{u"one", u"<b>two</b>", u"three", u"", u"four five"}, {u"a", u"b"}});
    grid.SetRow(grid.StringlistNumToRowNum(0, 0));
    grid.ToggleAsHeadingRow(0);
    EXPECT_EQ(grid.StringlistFromArray(0)->Get(0), u"<b>one</b>");
    grid.ToggleAsHeadingRow(0);
    EXPECT_EQ(grid.StringlistFromArray(0)->Get(0), u"one");
    // Joining below with a heading makes a heading; the current row moves to line j.
    grid.JoinRow(0, true);
    // A join empties the line it takes from and leaves it in place, so the slot's line count and
    // its alignment with other slots do not change.
    EXPECT_EQ(Lines(grid, 0)[0], u"");
    EXPECT_EQ(Lines(grid, 0)[1], u"<b>one two</b>");
    EXPECT_EQ(grid.ArrayDetailsFromRow(), (TTwoIntegers{1, 0}));
    grid.SetRow(grid.StringlistNumToRowNum(0, 2));
    grid.JoinRow(0, false); // above: line j, a space, line i
    EXPECT_EQ(Lines(grid, 0)[1], u"<b>one two three</b>");
    // Split.
    grid.SplitRow({u"", {4, 0}}, u"four");
    EXPECT_EQ(Lines(grid, 0)[4], u"four");
    EXPECT_EQ(Lines(grid, 0)[5], u"five");
    grid.SplitRow({u"", {5, 0}}, u"five"); // nothing to the right: unchanged
    EXPECT_EQ(Lines(grid, 0).size(), 6u);
    // Cuts: an empty line at once, a non-empty one only when confirmed.
    grid.SetRow(grid.StringlistNumToRowNum(0, 0));
    grid.CutRow(0);
    EXPECT_EQ(Lines(grid, 0).size(), 5u);
    grid.CutRow(0);
    EXPECT_EQ(Lines(grid, 0).size(), 5u);
    std::vector<rtl::String> asked;
    grid.OnConfirmCutLine = [&](rtl::TObject*, const rtl::String& l) {
        asked.push_back(l);
        return asked.size() > 1;
    };
    // The handler refuses the first request and accepts the second, so only the second cut removes
    // the line.
    grid.CutRow(0);
    EXPECT_EQ(Lines(grid, 0).size(), 5u);
    grid.CutRow(0);
    EXPECT_EQ(Lines(grid, 0).size(), 4u);
    EXPECT_EQ(asked.size(), 2u);
    // Bad slots do nothing.
    grid.CutRow(8);
    grid.JoinRow(9, true);
    grid.ToggleAsHeadingRow(-1);
    grid.SplitRow({u"", {0, 8}}, u"a");
    grid.AddALine(8, u"x");
    EXPECT_EQ(Lines(grid, 1), (std::vector<rtl::String>{u"a", u"b"}));
    // Trimming.
    grid.AddALine(1, u"  two   spaces  ");
    grid.AddALine(1, u" one  row ");
    grid.SetRow(grid.StringlistNumToRowNum(1, 3));
    // Trimming removes the blanks at both ends and reduces each inner run of blanks to one; only
    // the current row's line is touched.
    grid.TrimRow(1);
    EXPECT_EQ(Lines(grid, 1)[3], u"one row");
    EXPECT_EQ(Lines(grid, 1)[2], u"  two   spaces  ");
    grid.TrimAllRows();
    EXPECT_EQ(Lines(grid, 1)[2], u"two spaces");
}

TEST_F(TextGridTest, NothingIsEditedWhileBusy) {
    std::vector<rtl::String> many(40, u"line");
    many[0] = u"";
    // Forty lines with an empty first line give the measuring loop enough rows to call the yield
    // hook while the grid is busy.
    Slots({many});
    grid.SetRow(0);
    bool tried = false;
    // The edits are attempted only once, from inside the yield, while ComputeHeightsAndWidths
    // holds the busy flag.
    my_kpSmall::Global_YieldProcessProc = [&] {
        if (!tried && grid.TextStringGridBusy()) {
            tried = true;
            grid.CutRow(0);
            grid.InsertARow();
            grid.JoinRow(0, true);
        }
    };
    grid.ComputeHeightsAndWidths(true);
    EXPECT_TRUE(tried);
    EXPECT_EQ(Lines(grid, 0).size(), 40u);
    my_kpSmall::Global_YieldProcessProc = nullptr;
    grid.CutRow(0);
    EXPECT_EQ(Lines(grid, 0).size(), 39u);
    grid.InsertARow();
    EXPECT_EQ(Lines(grid, 0)[0], u"");
}

TEST_F(TextGridTest, SearchingDownAndUp) {
    Slots({{u"cat", u"dog", u"cat", u"dog", u"cat"}});
    grid.Displayer(0)->AddASearchRequest(u"cat");
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({0, 0}, true), 2);
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({2, 0}, true), 4); // the last line counts
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({4, 0}, true), -1);
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({2, 0}, false), 0); // so does line 0
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({0, 0}, false), -1);
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({0, 8}, true), -1);
    // The flag set during a search must be cleared again whichever way the search ends.
    EXPECT_FALSE(grid.BusySearching);
    // With Ctrl: 10 lines at a time.
    std::vector<rtl::String> lines(25, u"dog");
    lines[20] = u"cat";
    lines[5] = u"cat";
    grid.ClearOneStringArray(0);
    for (auto& l : lines)
        grid.AddALine(0, l);
    // With Ctrl held only every tenth line is tested: from 0 it checks 10 and then 20, passing
    // over the hit at 5.
    ui::SetKeyDown(ui::VK_CONTROL, true);
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({0, 0}, true), 20);
    // From 20 the next line tested would be 30, which is past the 25 lines, so the result is -1.
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({20, 0}, true), -1);
    ui::SetKeyDown(ui::VK_CONTROL, false);
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({0, 0}, true), 5);
}

TEST_F(TextGridTest, SearchingFromALineTheSlotLacksReadsOnlyItsLines) {
    // Slot 1 is shorter than slot 0, so most grid rows name a line it does not have.
    Slots({{u"dog", u"dog", u"dog", u"dog", u"dog", u"dog"}, {u"cat", u"dog", u"cat"}});
    grid.Displayer(1)->AddASearchRequest(u"cat");
    struct Case {
        int32_t from;
        bool downwards;
        int32_t found;
    };
    // Start lines past the slot count as its line count (3), and start lines before it count as
    // -1, before the first step is taken.
    const Case cases[] = {
        {3, false, 2},   // just past the slot: its last line comes first
        {5, false, 2},   // a trailing row
        {-4, true, 0},   // before the slot going down
        {-1, true, 0},   //
        {3, true, -1},   // past the slot going down
        {-2, false, -1}, // before the slot going up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.downwards ? " down" : " up"));
        EXPECT_EQ(grid.NextStringlistLineWithSearchText({c.from, 1}, c.downwards), c.found);
        EXPECT_FALSE(grid.BusySearching);
    }
    // Ten lines at a time with Ctrl: from far below the slot the first line looked at is
    // ten above its count.
    ui::SetKeyDown(ui::VK_CONTROL, true);
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({40, 1}, false), -1); // 3 - 10 < 0
    grid.ClearOneStringArray(1);
    for (int32_t i = 0; i < 25; ++i)
        grid.AddALine(1, i == 15 ? u"cat" : u"dog");
    // With 25 lines the start 40 counts as 25, and the first line tested is 25 - 10 = 15, which
    // holds the hit.
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({40, 1}, false), 15);
    // From -1 the lines tested are 9 and 19, which hold no hit, and 29 is past the end.
    EXPECT_EQ(grid.NextStringlistLineWithSearchText({-30, 1}, true), -1); // 9, 19
    ui::SetKeyDown(ui::VK_CONTROL, false);
}

TEST_F(TextGridTest, CopyingHitLinesKeepsTheVersionsAligned) {
    // Slot 0 repeats an empty line; slot 1 is shorter.
    Slots({{u"", u"the cat", u"", u"a dog", u"cat again"}, {u"", u"die Katze", u"", u"ein Hund"}});
    grid.Displayer(0)->AddASearchRequest(u"cat");
    grid.Displayer(1)->AddASearchRequest(u"hund");
    TTextStringGridVirtual dest(nullptr);
    // The line in slot 5 checks that the destination is cleared before copying, including slots
    // that are not in use.
    dest.AddALine(5, u"old");
    grid.CopyAnySearchHitLinesTo(dest);
    EXPECT_EQ(Lines(dest, 0), (std::vector<rtl::String>{u"the cat", u"a dog", u"cat again"}));
    EXPECT_EQ(Lines(dest, 1), (std::vector<rtl::String>{u"die Katze", u"ein Hund", u""}));
    EXPECT_TRUE(Lines(dest, 5).empty());
    // The destination also takes the source's search colours for each slot.
    EXPECT_EQ(dest.GetSearchColoursAndStylesFixedArr()[1].colourset.colours,
              grid.GetSearchColoursAndStylesFixedArr()[1].colourset.colours);
}

TEST_F(TextGridTest, TextSaveByteForByte) {
    Slots({{u"Hello", u"Bye"}, {u"Hallo"}});
    ASSERT_TRUE(grid.SavedAsText(Path("out.txt"), true, basic_types::as_txt));
    // With numbers each row is prefixed by the line number plus one and the first letter of the
    // slot's language in angle brackets, then a tab; rows run in grid order, so slot 1's single
    // line sits between slot 0's two lines.
    const std::string expected = std::string("\xFF\xFE") + Utf16(u"<1><E>\tHello\r\n") +
                                 Utf16(u"<1><D>\tHallo\r\n") + Utf16(u"<2><E>\tBye\r\n");
    EXPECT_EQ(ReadBytes(dir / "out.txt"), expected);
    ASSERT_TRUE(grid.SavedAsText(Path("plain.txt"), false, basic_types::as_txt));
    EXPECT_EQ(ReadBytes(dir / "plain.txt"),
              std::string("\xFF\xFE") + Utf16(u"Hello\r\nHallo\r\nBye\r\n"));
    // A folder that does not exist: False.
    EXPECT_FALSE(grid.SavedAsText(Path("none/out.txt"), false, basic_types::as_txt));
    // While a save runs (here from its yield), another one writes nothing.
    bool inner = true;
    // The inner save runs from the outer save's yield while the grid is busy, so it must return
    // false and create no file.
    my_kpSmall::Global_YieldProcessProc = [&] {
        inner = inner && grid.SavedAsText(Path("inner.txt"), false, basic_types::as_txt);
    };
    ASSERT_TRUE(grid.SavedAsText(Path("outer.txt"), false, basic_types::as_txt));
    EXPECT_FALSE(inner);
    EXPECT_FALSE(std::filesystem::exists(dir / "inner.txt"));
}

TEST_F(TextGridTest, EveryFailedWriteCloseOrRenameKeepsTheOldFile) {
    Slots({{u"Hello"}});
    // Both the text writer and the RTF writer are checked, with an existing file holding "old"
    // that must survive each failure injected by the helper.
    for (const basic_types::TSave_as_format format : {basic_types::as_txt, basic_types::as_RTF}) {
        SCOPED_TRACE(static_cast<int>(format));
        safe_write_testing::ExpectEveryFaultKeepsTheOldFile(safe_write_testing::Unsynced(
            {dir / "out.txt", "old",
             [&] { return grid.SavedAsText(Path("out.txt"), false, format); }}));
    }
}

TEST_F(TextGridTest, SpreadsheetUnsupportedAndEmptySaves) {
    // The grid is still empty here, so no slot is in use.
    EXPECT_FALSE(grid.SavedAsText(Path("x.txt"), false, basic_types::as_txt)); // no slot in use
    Slots({{u"Hello"}});
    // With no export handler set, a spreadsheet save returns false.
    EXPECT_FALSE(grid.SavedAsText(Path("x.xls"), true, basic_types::as_Excel_spreadsheet));
    std::vector<rtl::String> got;
    grid.On_ExportStringlistToExcel = [&](rtl::TObject*, rtl::TStringList* l,
                                          const rtl::String& f) {
        got.push_back(f);
        got.push_back(l->Get(0));
        return true;
    };
    EXPECT_TRUE(grid.SavedAsText(Path("x.xls"), true, basic_types::as_Excel_spreadsheet));
    // The handler receives the target name and the numbered lines; the grid itself writes no file
    // for this format.
    EXPECT_EQ(got, (std::vector<rtl::String>{Path("x.xls"), u"<1><E>\tHello"}));
    // Formats with no writer return false and leave no file behind.
    for (auto f : {basic_types::as_xml, basic_types::as_default_for_list, basic_types::as_images})
        EXPECT_FALSE(grid.SavedAsText(Path("x.other"), false, f));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.other"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.xls"));
}

// A small reader of the saved rich text: balanced groups, the font and colour tables, and the
// document's text.
struct TRtfCheck {
    bool balanced = true;
    std::vector<std::string> fonts;
    int colours = 0;
    std::string text;
    // Counts brace depth over the whole text: a closing brace with no open group, or groups left
    // open at the end, make it unbalanced.
    explicit TRtfCheck(const std::string& r) {
        int depth = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            char c = r[i];
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth < 0)
                    balanced = false;
            }
        }
        balanced = balanced && depth == 0;
        size_t ft = r.find("{\\fonttbl");
        // Font names are taken from each entry marked fnil, up to its semicolon, as far as the
        // first double closing brace after the font table starts.
        for (size_t p = r.find("\\fnil ", ft); p != std::string::npos && p < r.find("}}", ft);
             p = r.find("\\fnil ", p + 1))
            fonts.push_back(r.substr(p + 6, r.find(';', p) - p - 6));
        size_t ct = r.find("{\\colortbl");
        // Colour entries are counted by their red component, up to the first closing brace after
        // the colour table starts.
        for (size_t p = r.find("\\red", ct); p != std::string::npos && p < r.find('}', ct);
             p = r.find("\\red", p + 1))
            ++colours;
        // Text: what stands after each run header's blank up to the next control word.
        for (size_t p = r.find("\\plain"); p != std::string::npos; p = r.find("\\plain", p + 1)) {
            // Each run's text is taken from just after the first blank that follows its plain
            // control word up to the next backslash, with a bar added after each run.
            size_t s = r.find(' ', p) + 1;
            size_t e = r.find('\\', s);
            text += r.substr(s, e - s) + "|";
        }
    }
};

TEST_F(TextGridTest, RichTextSaveHoldsEverySlotsFaceColoursAndLines) {
    Slots({{u"Hello", u"Bye"}, {u"Hallo"}});
    // A colour value keeps red in its lowest byte: 0x112233 must appear as red 51, green 34, blue
    // 17, and 0x445566 as red 102, green 85, blue 68.
    grid.StringArray[1].lang_and_fname_RTL.language.cores.colours = {0x112233, 0xFFFFFF, 0x445566,
                                                                     0};
    ASSERT_TRUE(grid.SavedAsText(Path("out.rtf"), false, basic_types::as_RTF));
    const std::string rtf = ReadBytes(dir / "out.rtf");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    TRtfCheck check(rtf);
    EXPECT_TRUE(check.balanced);
    EXPECT_NE(std::find(check.fonts.begin(), check.fonts.end(), "Fixed Test"), check.fonts.end());
    EXPECT_NE(std::find(check.fonts.begin(), check.fonts.end(), "Serif Face"), check.fonts.end());
    EXPECT_NE(rtf.find("\\red51\\green34\\blue17;"), std::string::npos);  // slot 1's text
    EXPECT_NE(rtf.find("\\red102\\green85\\blue68;"), std::string::npos); // and background
    // Runs appear in grid row order, one per line, and empty slots add no run.
    EXPECT_EQ(check.text, "Hello|Hallo|Bye|");
    // The hidden rich edit keeps what was saved.
    EXPECT_EQ(grid.RTFEdit->Text(), u"Hello\r\nHallo\r\nBye\r\n");
}

TEST_F(TextGridTest, PaintsNumbersHeadingsAndHits) {
    Slots({{u"plain", u"<b>Title</b>", u"a cat here"}});
    grid.Displayer(0)->AddASearchRequest(u"cat");
    grid.Repaint();
    const auto runs = grid.Recording().TextRuns();
    auto find = [&](const rtl::String& s) -> const gfx::TCanvasOp* {
        for (const gfx::TCanvasOp* op : runs)
            if (op->Run.Text == s)
                return op;
        return nullptr;
    };
    const gfx::TCanvasOp* n1 = find(u"1");
    ASSERT_NE(n1, nullptr);
    // The line number is drawn right-aligned, ending two pixels short of the number cell's right
    // edge, to within one pixel.
    EXPECT_NEAR(n1->Run.Box.Right, grid.CellRect(0, 0).Right - 2, 1); // right-aligned, 2 left
    EXPECT_EQ(n1->Font.Color,
              TMS_utils::GetABaseTMSHighlightedTextColour(My_TMSStyleBase::Global_TMSStyle));
    const gfx::TCanvasOp* title = find(u"Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->Font.Style.Contains(gfx::fsBold));
    // A heading is drawn without its tags and in bold; plain lines are not bold.
    EXPECT_EQ(find(u"<b>Title</b>"), nullptr);
    const gfx::TCanvasOp* plain = find(u"plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->Font.Style.Contains(gfx::fsBold));
    const gfx::TCanvasOp* cat = find(u"cat");
    ASSERT_NE(cat, nullptr);
    // A search hit is drawn as its own run, in a colour other than the plain text's.
    EXPECT_NE(cat->Font.Color, plain->Font.Color);
    // Nothing under the switch.
    Wdef::Global_Busy_Dont_Show_Data = true;
    grid.Repaint();
    EXPECT_TRUE(grid.Recording().TextRuns().empty());
    Wdef::Global_Busy_Dont_Show_Data = false;
    // Nothing while busy (painting from a yield while measuring).
    size_t runsWhileBusy = 99;
    // Repainting from inside the measuring yield must draw nothing because the grid is busy; the
    // sentinel 99 makes sure only the first yield records a count.
    my_kpSmall::Global_YieldProcessProc = [&] {
        if (runsWhileBusy == 99) {
            grid.Repaint();
            runsWhileBusy = grid.Recording().TextRuns().size();
        }
    };
    grid.ComputeHeightsAndWidths(true);
    EXPECT_EQ(runsWhileBusy, 0u);
}

TEST_F(TextGridTest, MeasuresOnlyRowsNearTheScreen) {
    // Lines long enough to wrap in the cell make measured rows taller than the default height.
    std::vector<rtl::String> lines(200, u"a line of text that is long enough to wrap in the cell");
    lines[1] = u"";
    std::vector<int32_t> progress;
    grid.OnLoadProgress = [&](int32_t p) {
        progress.push_back(p);
        return true;
    };
    Slots({lines});
    // 200 pixels at 8 per line: rows 0 to 25 measured.
    EXPECT_EQ(grid.ScreenFulOfRows, 25);
    // An empty line is measured at one pixel more than the minimum line height.
    EXPECT_EQ(grid.RowHeights(1), 9);
    EXPECT_GT(grid.RowHeights(0), grid.DefaultRowHeight());
    EXPECT_EQ(grid.RowHeights(30), grid.DefaultRowHeight());
    // Progress is reported once, as the integer 15 × 100 / 205 = 7, where 205 is the 200 rows plus
    // the five trailing ones.
    EXPECT_EQ(progress, (std::vector<int32_t>{15 * 100 / 205}));
    // Scrolling far measures the rows there.
    grid.SetTopRow(100);
    EXPECT_EQ(grid.TopRowHeightComputed, grid.TopRow());
    EXPECT_GT(grid.RowHeights(grid.TopRow() + 1), grid.DefaultRowHeight());
    // A stop request ends the measuring early.
    grid.SetTopRow(0);
    // Row 20 is given an odd height so the test can see that the stopped pass never reached it.
    grid.SetRowHeights(20, 3);
    int32_t yields = 0;
    my_kpSmall::Global_YieldProcessProc = [&] {
        // Setting the panic state at the second yield asks the measuring loop to stop early.
        if (++yields == 2)
            Useful_Classes_base::global_panic_state = 1;
    };
    grid.ComputeHeightsAndWidths(true);
    EXPECT_EQ(grid.RowHeights(20), 3); // kept its previous height
}

TEST_F(TextGridTest, CharacterPositionsAndRows) {
    Slots({{u"abcd", u"ef"}, {u"xyz", u"uvw"}});
    grid.SetRow(2); // line 1 of slot 0
    // Row 0: 4 + 2 = 6; row 2: (2 + 2) - (2 + 2) div 2 = 2.
    EXPECT_EQ(grid.HighlightedRowMidCharacter(0), 8);
    // A slot outside 0-7 gives 0.
    EXPECT_EQ(grid.HighlightedRowMidCharacter(8), 0);
    grid.SetHighlightedRowTo(12, 0); // 2 x 6 = 12 is not above 12; 12 + 8 is
    EXPECT_EQ(grid.Row(), 2);
    grid.SetHighlightedRowTo(5, 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.GetTextOfRowForLanguage(3, 1).line, u"uvw");
    // Row 3 belongs to slot 1, so asking for slot 0 at that row fails, as does asking for slot 9.
    EXPECT_FALSE(grid.GetTextOfRowForLanguage(3, 0).OK);
    EXPECT_FALSE(grid.GetTextOfRowForLanguage(3, 9).OK);
    EXPECT_EQ(grid.CharacterCountInRow(0), 4);
    grid.SetRowTo(1, 1);
    EXPECT_EQ(grid.Row(), 3);
    grid.SetRowTo(8, 0);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.GetCurrentRowText().line, u"uvw");
    grid.SetCurrentRowText({u"new", {1, 1}});
    EXPECT_EQ(grid.StringlistFromArray(1)->Get(1), u"new");
    grid.SetCurrentRowText({u"bad", {1, 8}});
    grid.SelectLine(1, 1);
    grid.SelectLine(1, 1);
    grid.SelectLine(8, 1);
    // Selecting the same line twice adds it once, and a bad slot adds nothing.
    EXPECT_EQ(grid.SelectedRows().Count(), 1);
    // A bad slot for the search routines does nothing.
    Wdef::TSearch_word_format_rec r;
    r.typed_in_text = u"cat";
    r.Langnum = 9;
    grid.SetupSearchForLanguage(r, 0, {});
    grid.SetASearchSuccess(r, 8);
    EXPECT_FALSE(grid.SearchHasAnyHits(8));
    grid.SetASearchSuccess(r, 1);
    // Recording a search success for slot 1 is enough for it to report hits, while the calls for
    // slots 8 and 9 change nothing.
    EXPECT_TRUE(grid.SearchHasAnyHits(1));
}

TEST_F(TextGridTest, MouseDownStartsADragAndRowsStep) {
    Slots({{u"a", u"b", u"c"}, {u"x", u"y", u"z"}});
    const ui::TRect r = grid.CellRect(1, 3);
    // Pressing in the middle of the cell at column 1, row 3 records that cell as the drag start
    // without starting the drag yet.
    grid.MouseDownAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(grid.drag_row, 3);
    EXPECT_EQ(grid.drag_col, 1);
    EXPECT_TRUE(grid.DragPending());
    grid.MouseUpAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    grid.SetRowTo(1, 1); // row 3
    // Moving down steps to the next line of the same slot, which is two rows further on with two
    // slots in use.
    grid.DownOneRow();
    EXPECT_EQ(grid.ArrayDetailsFromRow(), (TTwoIntegers{2, 1}));
    grid.DownOneRow(); // no line below
    EXPECT_EQ(grid.ArrayDetailsFromRow(), (TTwoIntegers{2, 1}));
    grid.UpOneRow();
    EXPECT_EQ(grid.ArrayDetailsFromRow(), (TTwoIntegers{1, 1}));
}

TEST_F(TextGridTest, CommandMessageAndRegistration) {
    EXPECT_FALSE(grid.HandlingMessage());
    // The command message is answered with 0 and leaves the grid marked as having handled a
    // message.
    EXPECT_EQ(grid.Perform(textstringgridU::kCommandMessage, 3, 0), 0);
    EXPECT_TRUE(grid.HandlingMessage());
    textstringgridU::Register();
    const ui::TRegisteredComponent* r = ui::FindRegisteredComponent(u"TTextStringGridVirtual");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Page, u"Samples");
    // The registry is cleared afterwards so the registration does not carry over into other tests.
    ui::UnregisterAllComponents();
}

} // namespace

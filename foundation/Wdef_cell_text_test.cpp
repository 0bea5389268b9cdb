/*
 * Checks the cell-text helpers on a cell whose pieces are a tag, a word and a closing tag. The
 * tests cover which pieces show, which colours each takes, how a cell becomes not applicable, and
 * how a concordance line is cut around a position.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

namespace {

using namespace Wdef;
using my_types::dgso_main;
using my_types::dgso_prefix;
using my_types::dgso_suffix;

// Builds a cell with all three pieces filled; only the show flags vary.
TGrid_data_rec Cell(bool prefix, bool word, bool suffix) {
    TGrid_data_rec rec;
    rec.word_details = {u"<N>", u"house", u"</N>"};
    rec.Show_prefix = prefix;
    rec.show_word = word;
    rec.show_suffix = suffix;
    return rec;
}

TEST(CellText, OnlyTheShownPieces) {
    EXPECT_EQ(RelevantAffixesOfStringData(Cell(true, true, true)), u"<N>house</N>");
    EXPECT_EQ(RelevantAffixesOfStringData(Cell(false, true, true)), u"house</N>");
    // With nothing shown the joined text falls back to "n/a".
    EXPECT_EQ(RelevantAffixesOfStringData(Cell(false, false, false)), u"n/a");
    const my_types::TPalavraStr p = CopiedWordDetails(Cell(true, false, true));
    EXPECT_EQ(p[dgso_main], u"");
    // Joining keeps the empty main word, so the two tags meet.
    EXPECT_EQ(ThreeAffixesOfPalavra(p), u"<N></N>");
}

TEST(CellText, SegmentsTakeTheTagAndNormalColours) {
    TWordHandling4ColourRecsArray colours{};
    // The first and third entries are the ones the expectations read as text and background
    // colours.
    colours[wh_tags].colourset.colours = {0x0000FF, 0, 0x00FFFF, 0};
    colours[wh_normal_text].colourset.colours = {0x112233, 0, 0x445566, 0};
    TGrid_data_rec rec = Cell(true, true, false);
    rec.word_details[dgso_prefix].clear(); // shown but empty: keeps the neutral colours
    const TWordSegments_Colours_rec s = DataStringSegments(rec, colours);
    EXPECT_EQ(s.chunks[dgso_prefix], u"");
    // The neutral colours are text 0 on white 0xFFFFFF.
    EXPECT_EQ(s.text_colours[dgso_prefix], 0);
    EXPECT_EQ(s.background_colours[dgso_prefix], 0xFFFFFF);
    EXPECT_EQ(s.chunks[dgso_main], u"house");
    EXPECT_EQ(s.text_colours[dgso_main], 0x112233);
    EXPECT_EQ(s.background_colours[dgso_main], 0x445566);
    EXPECT_EQ(s.chunks[dgso_suffix], u""); // not shown
    rec = Cell(false, false, true);
    // A suffix shown alone takes the tag text colour.
    EXPECT_EQ(DataStringSegments(rec, colours).text_colours[dgso_suffix], 0x0000FF);
}

TEST(CellText, NonApplicableCells) {
    TGrid_data_rec rec = Cell(true, false, true);
    rec.data_type = ddt_number;
    rec.n_and_disp.computed_value = 12.0f;
    SetDataRecStringNonApplicable(rec);
    EXPECT_EQ(rec.word_details[dgso_main], u"n/a");
    EXPECT_EQ(rec.n_and_disp.computed_value, -999999.0f);
    EXPECT_EQ(rec.data_type, ddt_string);
    EXPECT_TRUE(rec.show_word);
    EXPECT_FALSE(rec.Show_prefix);
    EXPECT_FALSE(rec.show_suffix);
    EXPECT_TRUE(rec.NonApplicable);

    // A second call on the same cell with the empty-cell marker blanks the word and keeps the
    // value.
    rec.n_and_disp.computed_value = -999998.0f;
    SetDataRecStringNonApplicable(rec);
    EXPECT_EQ(rec.word_details[dgso_main], u"");
    EXPECT_EQ(rec.n_and_disp.computed_value, -999998.0f);
}

TEST(CellText, WordEndsAndThreeSections) {
    const rtl::String line = u"the <b>big</b> house\tstood";
    // The blank at 4 ends the word from 1, so the result is 3.
    EXPECT_EQ(EndOfSameWord(1, line, false), 3);
    // Nothing before 3 ends a word, so the search gives -1.
    EXPECT_EQ(EndOfSameWord(3, line, true), -1);
    // The blank at 15 lies before 17, so the word starts at 16.
    EXPECT_EQ(EndOfSameWord(17, line, true), 16);
    // "stood" runs to the end of the line, so the search finds no end.
    EXPECT_EQ(EndOfSameWord(22, line, false), -1);

    struct Case {
        int32_t pos;
        const char16_t *left, *hit, *right;
    };
    const Case cases[] = {
        {2, u"", u"the", u" <b>big</b> house\tstood"},
        {18, u"the <b>big</b> ", u"house", u"\tstood"},
        {24, u"the <b>big</b> house\t", u"stood", u""},
    };
    for (const Case& c : cases) {
        const TThreeSectionsOFConcLine t = LineInThreeSections(line, c.pos);
        EXPECT_EQ(t.left_context, c.left) << c.pos;
        EXPECT_EQ(t.coloured_hit, c.hit) << c.pos;
        EXPECT_EQ(t.right_context, c.right) << c.pos;
    }
    // Positions past the line read nothing beyond it.
    const TThreeSectionsOFConcLine past = LineInThreeSections(u"ab cd", 40);
    // The three pieces always join back into the whole line.
    EXPECT_EQ(past.left_context + past.coloured_hit + past.right_context, u"ab cd");
    // An empty line gives an empty hit.
    EXPECT_EQ(LineInThreeSections(u"", 1).coloured_hit, u"");
}

} // namespace

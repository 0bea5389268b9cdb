/*
 * Checks the display names of the list types against the default message table and against an
 * overlay. It also checks the two word-list likeness tests, the collocation span positions and the
 * descriptive-statistics labels.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include "foundation/GeneralRuntime1Const.h"

namespace {

using namespace Wdef;

TEST(ListTypeAsString, DisplayNames) {
    struct Case {
        TQuorvexList list;
        const char16_t* name;
    };
    const Case cases[] = {
        {lt_word_list, u"Word list"},
        {lt_KW_database_list, u"Keywords Database"},
        {lt_KWDB_timeline_list, u"KWDB Timeline List"},
        {lt_conc_timeline_list, u"concordance Timeline List"},
        {lt_concordance_list, u"concordance list"},
        {lt_aligner_plaintext_list, u"text list"},
        {lt_index_relationship_list, u"relationships list"},
        {lt_markup_list, u"mark-up list"},
        {lT_chargram_pattern_list, u"Chargram Pattern list"},
        {lt_notes, u"Notes"},
        {lt_sorting, u"Sort"},
        {spare_lt_KWDB_as_word_list, u""},
        {lt_none_in_use, u""},
        {lt_boll3, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListTypeAsString(c.list), c.name) << int(c.list);
}

TEST(ListTypeAsString, FollowsTheMessageTable) {
    auto& table = GeneralRuntime1Const::Messages();
    // Overlaying _QXXList changes the formatted list name, which shows the names are built from
    // the table on each call. The overlay is cleared afterwards so later tests see the defaults.
    ASSERT_TRUE(table.SetOverlayText("_QXXList", u"liste de %s"));
    EXPECT_EQ(ListTypeAsString(lt_collocate_list), u"liste de Collocate");
    table.ClearOverlay();
}

TEST(WordListLikeness, IndexAndWordList) {
    EXPECT_TRUE(IsLikeWordList(lt_wordlist_index_list));
    EXPECT_FALSE(IsLikeWordList(lt_word_list));
    EXPECT_TRUE(IsOrIsLikeWordList(lt_word_list));
    EXPECT_TRUE(IsOrIsLikeWordList(lt_wordlist_index_list));
    EXPECT_FALSE(IsOrIsLikeWordList(lt_keyword_list));
}

TEST(CollocSpan, HorizonsToPositions) {
    struct Case {
        int16_t left, right;
        int leftmost, rightmost;
    };
    const Case cases[] = {
        {5, 5, 45, 55}, {0, 0, 50, 50}, {50, 51, 0, 101}, {70, 90, 0, 101}, {-3, -3, 50, 50}};
    for (const Case& c : cases) {
        const auto s = CollocSpan(Tdouble_smallint{c.left, c.right});
        EXPECT_EQ(s.leftmost, c.leftmost) << c.left;
        EXPECT_EQ(s.rightmost, c.rightmost) << c.right;
    }
}

TEST(TBaseDescriptivesStrings, Labels) {
    EXPECT_EQ(TBaseDescriptivesStrings[gc_total](), u"Total");
    EXPECT_EQ(TBaseDescriptivesStrings[gc_sd](), u"Sd.");
    // gc_1 and gc_12 share the fraction format "%d/%d".
    EXPECT_EQ(TBaseDescriptivesStrings[gc_1](), u"%d/%d");
    EXPECT_EQ(TBaseDescriptivesStrings[gc_12](), u"%d/%d");
}

} // namespace

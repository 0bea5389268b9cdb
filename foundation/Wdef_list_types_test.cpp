/*
 * Pins ordinals and stored bit patterns that files and tables depend on. The static_asserts stop
 * the build if a value moves in the list-type, tool, grid-view or other enums reached through
 * Wdef.h. The tests check set membership, the six-byte stored form of the list-type sets in both
 * directions, and a sample of the progress thresholds indexed by list type.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Wdef::TQuorvexList;

// Ordinals that stored files, tables and the sentinels rely on.
static_assert(Wdef::lt_concordance_list == 10);
static_assert(Wdef::lt_none_in_use == 25);
static_assert(Wdef::lT_chargram_pattern_list == 34);
static_assert(Wdef::lt_sorting == 42);
// 17 is the largest tool that DiskSignatureISOKForToolAndList's range check accepts.
static_assert(my_types_mini::tt_no_tool_at_all == 17);
static_assert(Wdef::grid_KWDB_Timeline == 26);
static_assert(Wdef::RelatStat_DeltaPB == 10);
// 11 is the last index of the 12-entry TimeLinePlotbaseStr table.
static_assert(basic_types::tlpb_spare == 11);
static_assert(Wdef::do_Computing == 16);
// These match sort_str_arr: Centre sits at 5 after L5 to L1, and the context-word key at 11 after
// R1 to R5.
static_assert(Wdef::cs_centre == 5 && Wdef::cs_context_word_position == 11);

TEST(ListTypeSets, Membership) {
    EXPECT_TRUE(Wdef::SaveableListTypes.Contains(Wdef::lt_KW_database_list));
    EXPECT_FALSE(Wdef::LemmatisableListTypes.Contains(Wdef::lt_KW_database_list));
    EXPECT_TRUE(Wdef::LemmatisableListTypes.Contains(Wdef::lT_chargram_pattern_list));
    EXPECT_FALSE(Wdef::LemmatisableListTypes.Contains(Wdef::lt_none_in_use));
    EXPECT_EQ(Wdef::MarkableListTypes, Wdef::LemmatisableListTypes);
}

TEST(ListTypeSets, StoredInSixBytes) {
    // Saveable: ordinals 0 1 2 4 6 10 19 21 22 23 28 29 30 33 34.
    const std::vector<uint8_t> want{0x57, 0x04, 0xE8, 0x70, 0x06, 0x00};
    EXPECT_EQ(Wdef::SaveableListTypes.ToBytes(Wdef::kQuorvexListSetSize), want);
    // FromBytes of the same six bytes rebuilds the set, so the stored form round-trips.
    EXPECT_EQ(Wdef::TQuorvexList_set::FromBytes(want.data(), want.size()), Wdef::SaveableListTypes);
    // Lemmatisable: ordinals 0 1 4 5 6 11 12 13 15 16 20 23 24 33 34.
    const std::vector<uint8_t> lemma{0x73, 0xB8, 0x91, 0x01, 0x06, 0x00};
    // Byte 0 holds ordinals 0, 1, 4, 5 and 6: 1+2+16+32+64 = 0x73.
    EXPECT_EQ(Wdef::LemmatisableListTypes.ToBytes(Wdef::kQuorvexListSetSize), lemma);
}

TEST(ListTypeSets, ProgressThresholds) {
    const struct {
        TQuorvexList list;
        int32_t threshold;
    } cases[] = {
        {Wdef::lt_word_list, 80000},
        {Wdef::spare_lt_associates_as_word_list, 80000},
        {Wdef::spare_lt_clumps_as_word_list, 1000},
        {Wdef::lt_collocate_list, 10000},
        {Wdef::lt_concordance_list, 2000},
        {Wdef::lt_KW_plot_list, 8000},
        {Wdef::lt_statistics_list, 8000},
        {Wdef::lt_kw_cluster_list, 2000},
        {Wdef::lt_none_in_use, 2147483647},
        {Wdef::lt_index_relationship_list, 1000},
        {Wdef::lt_chargram_list, 80000},
        {Wdef::lT_chargram_pattern_list, 2147483647},
        {Wdef::lt_sorting, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Wdef::progress_show_in_Shell_thresholds[c.list], c.threshold)
            << "list type " << int(c.list);
    }
}

} // namespace

/*
 * Checks that the three punctuation tables are in order, with only the basic table allowed
 * repeats. It also checks the first and last entries of the other two tables. Finally it confirms
 * that each constant-time test agrees with a linear scan of its table for all 65536 UTF-16 units.
 */
#include "foundation/sentence_terminators.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace sentence_terminators;

TEST(SentenceTerminators, TablesAscendDisjoint) {
    EXPECT_TRUE(std::is_sorted(basic_sent_terminators.begin(), basic_sent_terminators.end()));
    // adjacent_find with greater_equal finds any entry not strictly less than the next one, so
    // finding none means the table strictly ascends with no repeats.
    EXPECT_TRUE(std::adjacent_find(other_sent_terminators.begin(), other_sent_terminators.end(),
                                   std::greater_equal<>()) == other_sent_terminators.end());
    EXPECT_TRUE(std::adjacent_find(punct_not_ending_sent.begin(), punct_not_ending_sent.end(),
                                   std::greater_equal<>()) == punct_not_ending_sent.end());
    EXPECT_EQ(other_sent_terminators.front(), 0x0589);
    EXPECT_EQ(other_sent_terminators.back(), 0xFF61);
    EXPECT_EQ(punct_not_ending_sent.front(), 0x037E);
    EXPECT_EQ(punct_not_ending_sent.back(), 0xFF65);
}

// The bit tests give what a scan of each table gives, for every unit.
TEST(SentenceTerminators, TestsEqualScans) {
    // The counter is uint32_t so the loop can end at 0x10000; a char16_t counter would wrap to 0
    // and never stop.
    for (uint32_t u = 0; u < 0x10000; ++u) {
        const char16_t c = static_cast<char16_t>(u);
        auto in = [c](const auto& t) { return std::find(t.begin(), t.end(), c) != t.end(); };
        ASSERT_EQ(IsBasicSentTerminator(c), in(basic_sent_terminators)) << u;
        ASSERT_EQ(IsOtherSentTerminator(c), in(other_sent_terminators)) << u;
        ASSERT_EQ(IsPunctNotEndingSent(c), in(punct_not_ending_sent)) << u;
    }
    EXPECT_TRUE(IsOtherSentTerminator(u'\u3002'));
    EXPECT_TRUE(IsPunctNotEndingSent(u'\u3001'));
    EXPECT_FALSE(IsOtherSentTerminator(u'.'));
}

} // namespace

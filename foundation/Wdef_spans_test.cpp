/*
 * Checks from a table that HorizonToConcSpan maps word counts on each side to the expected
 * positions and clamps horizons that are negative or wider than the range.
 */
#include "foundation/Wdef.h"

#include <gtest/gtest.h>

namespace {

using namespace basic_types;

TEST(HorizonToConcSpan, WordsToEachSideWithinTheSpansThatExist) {
    struct Case {
        int32_t n;
        TRightOrLeft side;
        TConcordance_span want;
    };
    const Case cases[] = {
        {5, at_left, span_L05},   {5, at_right, span_R05},   {0, at_left, span_Centre},
        {0, at_right, span_Centre}, {50, at_left, span_L50}, {51, at_right, span_R51},
        // Horizons wider than the spans stop at the outermost position instead of wrapping.
        {60, at_left, span_L50},  {300, at_left, span_L50},  {52, at_right, span_R51},
        {300, at_right, span_R51}, {-3, at_left, span_Centre}, {-3, at_right, span_Centre},
    };
    for (const Case& c : cases) {
        // The streamed count and side identify the case that failed.
        EXPECT_EQ(Wdef::HorizonToConcSpan(c.n, c.side), c.want) << c.n << " side " << int(c.side);
    }
}

} // namespace

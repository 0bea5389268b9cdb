#include "messages/maths_routines.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace maths_routines {
namespace {

TEST(SortAnArrayOfIntegers, BothDirectionsAndExtremes) {
    std::vector<int32_t> a{5, -3, INT_MAX, 0, INT_MIN, 5, 2};
    SortAnArrayOfIntegers(a, false);
    EXPECT_EQ(a, (std::vector<int32_t>{INT_MIN, -3, 0, 2, 5, 5, INT_MAX}));
    SortAnArrayOfIntegers(a, true);
    EXPECT_EQ(a, (std::vector<int32_t>{INT_MAX, 5, 5, 2, 0, -3, INT_MIN}));

    std::vector<int32_t> one{7};
    SortAnArrayOfIntegers(one, true);
    EXPECT_EQ(one, std::vector<int32_t>{7});
    SortAnArrayOfIntegers(std::span<int32_t>(), false);
}

TEST(RelativeEntropy, Distributions) {
    struct Case {
        std::vector<int32_t> a;
        float expected;
    };
    const std::vector<Case> cases = {
        {{}, 0.0f},
        {{5}, 0.0f},       // log2 1 = 0
        {{5, 5}, 1.0f},    // an even share
        {{5, 0}, 0.0f},    // all in one element
        {{0, 0, 0}, 0.0f}, // no total
        {{3, 3, 3, 3}, 1.0f},
        {{1, 3}, 0.811278f},  // (0.25 log2 4 + 0.75 log2 4/3) / 1
        {{2, 2, 0, 0}, 0.5f}, // zeros count in the number of elements
        {{4, -4}, 0.0f},      // a negative element counts as 0
        {{INT_MAX, INT_MAX}, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RelativeEntropy(c.a), c.expected, 1e-5) << c.a.size();
}

} // namespace
} // namespace maths_routines

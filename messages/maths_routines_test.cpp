#include "messages/maths_routines.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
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

TEST(ProportionsOfTotals, ZeroForNoTotal) {
    EXPECT_DOUBLE_EQ(ProportionOfTotal(3, 12), 0.25);
    EXPECT_EQ(ProportionOfTotal(5, 0), 0.0);
    EXPECT_EQ(ProportionOfTotal(5, -1), 0.0);
    EXPECT_DOUBLE_EQ(ProportionOfTotal(1.5, 6.0), 0.25);
    EXPECT_EQ(ProportionOfTotal(1.5, -6.0), 0.0);
    // Cardinals: only a total of 0 gives 0; values beyond the signed range still divide.
    EXPECT_EQ(ProportionOfTotal(5u, 0u), 0.0);
    EXPECT_DOUBLE_EQ(ProportionOfTotal(0x80000000u, 0xFFFFFFFFu), 2147483648.0 / 4294967295.0);
    EXPECT_DOUBLE_EQ(PercentageOfTotal(3, 12), 25.0);
    EXPECT_EQ(PercentageOfTotal(5, -1), 0.0);
    EXPECT_DOUBLE_EQ(PercentageOfTotal(1.0, 8.0), 12.5);
}

TEST(DispersionValue, EvenSpreadIsOneAndNeverNegative) {
    EXPECT_EQ(DispersionValue(std::vector<double>{1, 9}), 0.0);     // two values
    EXPECT_EQ(DispersionValue(std::vector<double>{-1, 0, 1}), 0.0); // mean 0
    EXPECT_DOUBLE_EQ(DispersionValue(std::vector<double>{4, 4, 4, 4}), 1.0);
    // mean 2, sample sd sqrt(16 / 3): 1 - (sd / 2) / sqrt(4)
    const double expected = 1.0 - std::sqrt(16.0 / 3) / 2 / 2;
    EXPECT_DOUBLE_EQ(DispersionValue(std::vector<double>{0, 0, 4, 4}), expected);
    EXPECT_DOUBLE_EQ(DispersionValue(std::vector<int32_t>{0, 0, 4, 4}), expected);
    // All in one of three: sd/mean = sqrt(3), over sqrt(3) = 1, so 0.
    EXPECT_NEAR(DispersionValue(std::vector<int32_t>{0, 0, 9}), 0.0, 1e-12);
    EXPECT_GE(DispersionValue(std::vector<int32_t>{0, 0, 0, 0, 0, 100}), 0.0);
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

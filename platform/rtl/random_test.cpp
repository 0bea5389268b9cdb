#include "rtl/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RandomSequence, FixedFromSeedZero) {
    // Seeds worked by hand from RandSeed := RandSeed * 0x08088405 + 1 starting at 0:
    // 0x00000001, 0x08088406, 0xDC6DAC1F, 0x33DC589C, 0x45DE2B0D, 0xABF18B42;
    // Random(100) is seed * 100 >> 32.
    rtl::RandSeed = 0;
    std::vector<int32_t> draws;
    for (int i = 0; i < 6; ++i)
        draws.push_back(rtl::Random(100));
    EXPECT_EQ(draws, (std::vector<int32_t>{0, 3, 86, 20, 27, 67}));
    EXPECT_EQ(rtl::RandSeed, static_cast<int32_t>(0xABF18B42u));

    rtl::RandSeed = 0;
    EXPECT_EQ(rtl::Random(), 1.0 / 4294967296.0);
    EXPECT_EQ(rtl::Random(), 134775814.0 / 4294967296.0);
}

TEST(RandomSequence, EdgeRanges) {
    struct Case {
        int32_t seed;
        int32_t range;
        int32_t expected;
        int32_t seedAfter;
    };
    const Case cases[] = {
        {0, 0, 0, 1},
        {-1, 100, 96, static_cast<int32_t>(0xF7F77BFCu)}, // the seed is taken unsigned
        {-1, 1, 0, static_cast<int32_t>(0xF7F77BFCu)},
        // A negative range is multiplied as unsigned, as the platform does.
        {-1, -10, -134775822, static_cast<int32_t>(0xF7F77BFCu)},
    };
    for (const Case& c : cases) {
        rtl::RandSeed = c.seed;
        EXPECT_EQ(rtl::Random(c.range), c.expected) << c.seed << " " << c.range;
        EXPECT_EQ(rtl::RandSeed, c.seedAfter);
    }
    rtl::RandSeed = static_cast<int32_t>(0xFFFFFFFFu);
    const double d = rtl::Random();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
}

} // namespace

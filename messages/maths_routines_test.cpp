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

} // namespace
} // namespace maths_routines

/*
 * Unit tests for maths_routines. They cover sorting of integer, float and long double arrays,
 * proportions and percentages, dispersion and relative entropy, and number-display records. They
 * also cover merging of text statistics, peak windows, per-period scores, rounded comparers, a
 * seeded shuffle, bit helpers, and the mapping between pairs of items and positions in one flat
 * array. Most cases sit at the edges: empty or single inputs, zero or negative totals, NaN, ties,
 * and values at or past the Int32 range. The shuffle test installs a global yield callback and
 * sets it back to nullptr before it ends.
 */
#include "messages/maths_routines.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "foundation/my_kpSmall.h"
#include "rtl/random.h"

namespace maths_routines {
namespace {

TEST(SortAnArrayOfIntegers, BothDirectionsAndExtremes) {
    // INT_MIN and INT_MAX in one array give a difference that does not fit Int32, and the two 5s
    // check that duplicates survive both directions.
    std::vector<int32_t> a{5, -3, INT_MAX, 0, INT_MIN, 5, 2};
    SortAnArrayOfIntegers(a, false);
    EXPECT_EQ(a, (std::vector<int32_t>{INT_MIN, -3, 0, 2, 5, 5, INT_MAX}));
    SortAnArrayOfIntegers(a, true);
    EXPECT_EQ(a, (std::vector<int32_t>{INT_MAX, 5, 5, 2, 0, -3, INT_MIN}));

    std::vector<int32_t> one{7};
    SortAnArrayOfIntegers(one, true);
    EXPECT_EQ(one, std::vector<int32_t>{7});
    // An empty span must be accepted without touching memory; there is nothing to compare
    // afterwards.
    SortAnArrayOfIntegers(std::span<int32_t>(), false);
}

TEST(ProportionsOfTotals, ZeroForNoTotal) {
    EXPECT_DOUBLE_EQ(ProportionOfTotal(3, 12), 0.25);
    // A zero or negative signed total gives 0 instead of a division, so 5 of -1 is 0, not -5.
    EXPECT_EQ(ProportionOfTotal(5, 0), 0.0);
    EXPECT_EQ(ProportionOfTotal(5, -1), 0.0);
    EXPECT_DOUBLE_EQ(ProportionOfTotal(1.5, 6.0), 0.25);
    EXPECT_EQ(ProportionOfTotal(1.5, -6.0), 0.0);
    // Cardinals: only a total of 0 gives 0; values beyond the signed range still divide.
    EXPECT_EQ(ProportionOfTotal(5u, 0u), 0.0);
    EXPECT_DOUBLE_EQ(ProportionOfTotal(0x80000000u, 0xFFFFFFFFu), 2147483648.0 / 4294967295.0);
    // The percentage is the proportion times 100: 3 of 12 is 0.25, so 25.
    EXPECT_DOUBLE_EQ(PercentageOfTotal(3, 12), 25.0);
    EXPECT_EQ(PercentageOfTotal(5, -1), 0.0);
    EXPECT_DOUBLE_EQ(PercentageOfTotal(1.0, 8.0), 12.5);
}

TEST(DispersionValue, EvenSpreadIsOneAndNeverNegative) {
    // With fewer than three values, or a mean of 0, the result is 0 by rule rather than by
    // formula.
    EXPECT_EQ(DispersionValue(std::vector<double>{1, 9}), 0.0);     // two values
    EXPECT_EQ(DispersionValue(std::vector<double>{-1, 0, 1}), 0.0); // mean 0
    // Equal values have a standard deviation of 0, so 1 - 0 gives the top score of 1.
    EXPECT_DOUBLE_EQ(DispersionValue(std::vector<double>{4, 4, 4, 4}), 1.0);
    // mean 2, sample sd sqrt(16 / 3): 1 - (sd / 2) / sqrt(4)
    const double expected = 1.0 - std::sqrt(16.0 / 3) / 2 / 2;
    // Squared deviations are 4 each, 16 in all; sqrt(16/3) is about 2.309, over the mean of 2 is
    // 1.155, and over sqrt(4) is 0.577, leaving about 0.423.
    EXPECT_DOUBLE_EQ(DispersionValue(std::vector<double>{0, 0, 4, 4}), expected);
    // The Int32 overload must give the same value as the double overload for the same numbers.
    EXPECT_DOUBLE_EQ(DispersionValue(std::vector<int32_t>{0, 0, 4, 4}), expected);
    // All in one of three: sd/mean = sqrt(3), over sqrt(3) = 1, so 0.
    EXPECT_NEAR(DispersionValue(std::vector<int32_t>{0, 0, 9}), 0.0, 1e-12);
    // Mean 100/6, sample sd about 40.82, so sd/mean is sqrt(6), which is sqrt(n): the raw value is
    // 0 give or take rounding, and it must not come out below 0.
    EXPECT_GE(DispersionValue(std::vector<int32_t>{0, 0, 0, 0, 0, 100}), 0.0);
}

// The expected values are the entropy in bits of each element's share of the total, over log2 of
// the element count.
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
    // The case size is streamed into the failure message, so a failing case can be told apart from
    // the others.
    for (const Case& c : cases)
        EXPECT_NEAR(RelativeEntropy(c.a), c.expected, 1e-5) << c.a.size();
}

TEST(DispersionValue, ByHand) {
    // mean 2, sample sd sqrt(10 / 4): 1 - (sd / 2) / sqrt(5)
    EXPECT_NEAR(DispersionValue(std::vector<int32_t>{0, 4, 3, 2, 1}), 0.646447, 1e-6);
}

TEST(NumberDisplay, PercentagesAndIntegers) {
    // 2.5 of 10 is shown as the value itself rounded half to even, so 2; 3.5 rounds to 4. The
    // other modes scale 0.25 by 1000, 100 and 1000000.
    EXPECT_EQ(AsPercentOrPPMOfTotal(2.5f, 10, Wdef::gdd_as_integer), 2.0f); // halves to even
    EXPECT_EQ(AsPercentOrPPMOfTotal(3.5f, 10, Wdef::gdd_as_integer), 4.0f);
    EXPECT_EQ(AsPercentOrPPMOfTotal(2.5f, 10, Wdef::gdd_per_thousand), 250.0f);
    EXPECT_EQ(AsPercentOrPPMOfTotal(2.5f, 10, Wdef::gdd_per_cent), 25.0f);
    EXPECT_EQ(AsPercentOrPPMOfTotal(2.5f, 10, Wdef::gdd_per_million), 250000.0f);
    EXPECT_EQ(AsPercentOrPPMOfTotal(2.5f, 10, Wdef::gdd_only_as_float), 2.5f);
    // A total of 0 gives 0 in the percentage mode instead of dividing.
    EXPECT_EQ(AsPercentOrPPMOfTotal(2.5f, 0, Wdef::gdd_per_cent), 0.0f);

    // A basis of 0 keeps the integer display with the value itself, 3.
    Wdef::TNumberDisplayAndSinglesRec r = IntegerAsPercent(false, 3, 0, u"b");
    EXPECT_EQ(r.number_display, Wdef::gdd_as_integer);
    EXPECT_EQ(r.computed_value, 3.0f);
    // With basis 12 the record switches to per cent, 3 of 12 gives 25, and the source, basis and
    // basis text are kept.
    r = IntegerAsPercent(false, 3, 12, u"b");
    EXPECT_EQ(r.number_display, Wdef::gdd_per_cent);
    EXPECT_EQ(r.computed_value, 25.0f);
    EXPECT_EQ(r.source_value, 3.0f);
    EXPECT_EQ(r.basis, 12);
    EXPECT_EQ(r.basis_str, u"b");
    // Passing true forces the integer display even when a basis is given.
    EXPECT_EQ(IntegerAsPercent(true, 3, 12, u"").number_display, Wdef::gdd_as_integer);
    // n * 100 passes the Int32 range.
    EXPECT_EQ(IntegerAsPercent(false, 30000000, 60000000, u"").computed_value, 50.0f);
}

TEST(MergedTextStats, AccumulatesFromEmpty) {
    const Wdef::TText_stats_rec empty{};
    const Wdef::TText_stats_rec b{5, 2.0f, 3.0f};
    // Merging into an empty record gives b unchanged.
    Wdef::TText_stats_rec r = MergedTextStats(empty, b);
    EXPECT_EQ(r.n, 5);
    EXPECT_EQ(r.mean, 2.0f); // the mean of b, not 0
    EXPECT_EQ(r.std_dev, 3.0f);
    // n 5 and 15 give 20; the mean is (5*2 + 15*6) / 20 = 5; the expected sd of 5 equals sqrt(3^2
    // + 4^2).
    r = MergedTextStats(r, Wdef::TText_stats_rec{15, 6.0f, 4.0f});
    EXPECT_EQ(r.n, 20);
    EXPECT_FLOAT_EQ(r.mean, 5.0f);
    EXPECT_FLOAT_EQ(r.std_dev, 5.0f);
    // Merging with an empty record keeps the mean of 1, and two sds of 0 give 0.
    r = MergedTextStats(Wdef::TText_stats_rec{2, 1.0f, 0}, Wdef::TText_stats_rec{0, 0, 0});
    EXPECT_EQ(r.std_dev, 0.0f);
    EXPECT_EQ(r.mean, 1.0f);
    EXPECT_EQ(MergedTextStats(empty, empty).mean, 0.0f);
    // INT_MAX plus 1 must not wrap negative; the count stays at INT_MAX.
    EXPECT_EQ(
        MergedTextStats(Wdef::TText_stats_rec{INT_MAX, 1, 0}, Wdef::TText_stats_rec{1, 1, 0}).n,
        INT_MAX);
}

TEST(MainPeakBreakdown, WindowsOfOneToFour) {
    const std::vector<float> v{1, 3, 3, 1};
    const auto r = MainPeakBreakdown(v, 4);
    // Window 1 finds the first 3 at member 2. Window 2: pairs average 2, 3, 2, so member 2 with 3.
    // Window 3: both triples average 7/3, and the first, at member 1, is kept.
    const float expected[4][2] = {{2, 3}, {2, 3}, {1, 7.0f / 3}, {2, 7.0f / 3}};
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(r[w].highest_member_1Based, expected[w][0]) << w;
        EXPECT_FLOAT_EQ(r[w].highest_score, expected[w][1]) << w;
    }
    // n beyond the values reads nothing past them; no window keeps -1 at 0.
    const std::vector<float> two{1, 5};
    EXPECT_EQ(MainPeakBreakdown(two, 100)[0].highest_member_1Based, 2.0f);
    EXPECT_EQ(MainPeakBreakdown(two, 100)[3].highest_score, 5.0f);
    EXPECT_EQ(MainPeakBreakdown(two, 0)[1].highest_score, -1.0f);
    EXPECT_EQ(MainPeakBreakdown(two, 0)[1].highest_member_1Based, 0.0f);
}

TEST(PeriodHitWordCountScores, MeansPerPeriod) {
    const std::vector<Wdef::THitAndWordCountRec> recs{{1, 10}, {3, 10}, {0, 10}, {5, 0}};
    // Four records over two periods put two in each: 1/10 and 3/10 average 0.2; 0/10 and a record
    // with 0 words both count as 0.
    const std::vector<float> two = PeriodHitWordCountScores(recs, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[0], 0.2f); // (0.1 + 0.3) / 2
    EXPECT_FLOAT_EQ(two[1], 0.0f); // no hits, and a period of no words
    // More periods than records: the empty periods give 0.
    const std::vector<float> eight = PeriodHitWordCountScores(recs, 8);
    ASSERT_EQ(eight.size(), 8u);
    EXPECT_FLOAT_EQ(eight[0], 0.1f);
    EXPECT_EQ(eight[1], 0.0f);
    EXPECT_FLOAT_EQ(eight[2], 0.3f);
    // No records still gives one 0 per period; a period count of 0 or less gives an empty vector.
    EXPECT_EQ(PeriodHitWordCountScores({}, 3), std::vector<float>(3, 0.0f));
    EXPECT_TRUE(PeriodHitWordCountScores(recs, 0).empty());
    EXPECT_TRUE(PeriodHitWordCountScores(recs, -2).empty());
}

TEST(RoundedComparers, ClampedAndNaNEqual) {
    TIntSingleComparer c;
    // The difference is rounded half to even, 2.5 to 2 and 3.5 to 4, and 0.1 rounds to 0, so near
    // values compare equal.
    EXPECT_EQ(c.Compare(2.5f, 0), 2);
    EXPECT_EQ(c.Compare(3.5f, 0), 4);
    EXPECT_EQ(c.Compare(0.2f, 0.1f), 0);
    // A difference of 6e38 is clamped to INT_MAX rather than overflowing the int result, and the
    // reverse to INT_MIN.
    EXPECT_EQ(c.Compare(3e38f, -3e38f), INT_MAX);
    EXPECT_EQ(c.Compare(-3e38f, 3e38f), INT_MIN);
    EXPECT_EQ(c.Compare(std::numeric_limits<float>::quiet_NaN(), 1), 0);
    // Descending flips the sign: 1 - 4 = -3 becomes 3, and the clamped maximum becomes INT_MIN.
    c.descending = true;
    EXPECT_EQ(c.Compare(3e38f, -3e38f), INT_MIN);
    EXPECT_EQ(c.Compare(1, 4), 3);
    TIntExtendedComparer e;
    EXPECT_EQ(e.Compare(1e4000L, -1e4000L), INT_MAX);
    // -2.5 rounds half to even, to -2.
    EXPECT_EQ(e.Compare(-2.5L, 0), -2);
    EXPECT_EQ(e.Compare(std::numeric_limits<long double>::quiet_NaN(), 0), 0);
}

TEST(SortAnArrayOf, SinglesAndExtendedsBeyondInt32Differences) {
    // Differences such as 3e38 - (-3e38) are far beyond Int32, so the sort must rest on the
    // clamped comparer's sign.
    std::vector<float> a{1, 3e38f, -3e38f, 0, 7, -3e38f};
    SortAnArrayOfSingles(a, false);
    EXPECT_EQ(a, (std::vector<float>{-3e38f, -3e38f, 0, 1, 7, 3e38f}));
    SortAnArrayOfSingles(a, true);
    EXPECT_EQ(a, (std::vector<float>{3e38f, 7, 1, 0, -3e38f, -3e38f}));
    std::vector<long double> x{2, -1e4000L, 1e4000L, 0};
    SortAnArrayOfExtendeds(x, false);
    EXPECT_EQ(x, (std::vector<long double>{-1e4000L, 0, 2, 1e4000L}));
    // A NaN compares equal to all: the sort ends and keeps every element.
    std::vector<float> n{3, std::numeric_limits<float>::quiet_NaN(), 1, 2};
    SortAnArrayOfSingles(n, false);
    // Whatever order the NaN leaves, the single NaN must still be in the array.
    EXPECT_EQ(std::count_if(n.begin(), n.end(), [](float v) { return std::isnan(v); }), 1);
    std::vector<float> one{0.2f};
    SortAnArrayOfSingles(one, true);
    EXPECT_EQ(one[0], 0.2f);
}

TEST(TShuffledNumbers, PermutationsRepeatableFromTheSeed) {
    int yields = 0;
    // The callback counts each yield made while the numbers are built; 50 numbers give 50 calls.
    my_kpSmall::Global_YieldProcessProc = [&] { ++yields; };
    TShuffledNumbers s(50);
    EXPECT_EQ(yields, 50);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 50; ++i)
        seen.insert(s.GetANumber(i));
    // 50 distinct values from 0 to 49 show that the result is a permutation with no repeats.
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 49);
    // An index outside 0 to size-1 gives -1.
    EXPECT_EQ(s.GetANumber(50), -1);
    EXPECT_EQ(s.GetANumber(-1), -1);

    // Setting the same seed before each recompute must give the same order both times.
    rtl::RandSeed = 20261215;
    s.ComputeShuffledNonRepeatedNumbers();
    std::vector<int32_t> first, second;
    for (int32_t i = 0; i < 50; ++i)
        first.push_back(s.GetANumber(i));
    rtl::RandSeed = 20261215;
    s.ComputeShuffledNonRepeatedNumbers();
    for (int32_t i = 0; i < 50; ++i)
        second.push_back(s.GetANumber(i));
    EXPECT_EQ(first, second);
    // The lambda captures the local yields by reference, so it is cleared before the test ends and
    // later code cannot call into a dead frame.
    my_kpSmall::Global_YieldProcessProc = nullptr;

    // For two numbers the test expects the pair reversed.
    TShuffledNumbers two(2);
    EXPECT_EQ(two.GetANumber(0), 1);
    EXPECT_EQ(two.GetANumber(1), 0);
    EXPECT_EQ(TShuffledNumbers(1).GetANumber(0), 0);
    // A size of 0 or a negative size gives -1 for any index.
    EXPECT_EQ(TShuffledNumbers(0).GetANumber(0), -1);
    EXPECT_EQ(TShuffledNumbers(-5).GetANumber(0), -1);
}

TEST(Bits, IndexesInsideAndBeyond) {
    // Bit indexes run 0 to 31 (0 to 15 for 16 bits); any index outside reads false.
    EXPECT_TRUE(IsBitSet32(31, 0x80000000u));
    EXPECT_FALSE(IsBitSet32(30, 0x80000000u));
    EXPECT_FALSE(IsBitSet32(32, 0xFFFFFFFFu));
    EXPECT_FALSE(IsBitSet32(-1, 0xFFFFFFFFu));
    EXPECT_TRUE(IsBitSet16(15, 0x8000));
    EXPECT_FALSE(IsBitSet16(16, 0xFFFF));
    uint32_t v = 0;
    SetBit32(3, v);
    SetBit32(32, v);
    SetBit32(-1, v);
    // SetBit32 ignores 32 and -1, so only bit 3 is set, giving 8.
    EXPECT_EQ(v, 8u);
    uint16_t w = 0;
    SetBit16(15, w);
    SetBit16(16, w);
    EXPECT_EQ(w, 0x8000);
    int32_t pair[2] = {1, 2};
    SwapAround(pair);
    EXPECT_EQ(pair[0], 2);
    EXPECT_EQ(pair[1], 1);
    // true negates the value; false returns it unchanged.
    EXPECT_EQ(FloatCorrectedIfBelowZero(true, 2.5f), -2.5f);
    EXPECT_EQ(FloatCorrectedIfBelowZero(false, 2.5), 2.5);
}

TEST(PairArray, PositionsForFourItems) {
    // (1,0) (2,0) (3,0) (2,1) (3,1) (3,2)
    const std::pair<int32_t, int32_t> pairs[] = {{1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {3, 2}};
    for (int32_t pos = 0; pos < 6; ++pos) {
        const auto [x, y] = pairs[pos];
        // Positions run through pairs with the lower member fixed, so (2,1) comes after all three
        // pairs with 0, at 3.
        EXPECT_EQ(XYFromSingleArrayPosPos(pos, 4), pairs[pos]) << pos;
        EXPECT_EQ(SingleArrayPosForXYValue(x, y, 4), pos);
        // The order of the two members does not matter.
        EXPECT_EQ(SingleArrayPosForXYValue(y, x, 4), pos);
        // The 1-based form adds 1 to both members and to the position.
        EXPECT_EQ(SingleArrayPosForXYValue1Based(x + 1, y + 1, 4), pos + 1);
    }
    // Four items give 4*5/2 = 10 slots.
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(4), 10);
    // Equal members or a member outside 0 to n-1 give -1.
    EXPECT_EQ(SingleArrayPosForXYValue(1, 1, 4), -1);
    EXPECT_EQ(SingleArrayPosForXYValue(4, 1, 4), -1);
    EXPECT_EQ(SingleArrayPosForXYValue(-1, 1, 4), -1);
    EXPECT_EQ(SingleArrayPosForXYValue1Based(0, 1, 4), -1);
    EXPECT_EQ(SingleArrayPosForXYValue1Based(5, 1, 4), -1);
    EXPECT_EQ(XYFromSingleArrayPosPos(6, 4), std::make_pair(-1, -1));
    EXPECT_EQ(XYFromSingleArrayPosPos(-1, 4), std::make_pair(-1, -1));
    // n = 3 as the Part counts them.
    EXPECT_EQ(SingleArrayPosForXYValue1Based(3, 2, 3), 3);
}

TEST(PairArray, PositionsForManyItems) {
    const int32_t n = 50000;
    const int64_t pairs = int64_t{n} * (n - 1) / 2; // 1249975000
    // 50000*50001/2 = 1250025000 fits Int32, though 50000*50000 = 2.5e9 does not.
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(n), 1250025000);
    EXPECT_EQ(SingleArrayPosForXYValue(n - 1, n - 2, n), pairs - 1);
    EXPECT_EQ(SingleArrayPosForXYValue1Based(n, n - 1, n), pairs);
    EXPECT_EQ(XYFromSingleArrayPosPos(static_cast<int32_t>(pairs - 1), n),
              std::make_pair(n - 1, n - 2));
    // (n-1, 0) is the last pair with 0, at n-2; (1, 2) is the first pair with 1, at n-1.
    EXPECT_EQ(SingleArrayPosForXYValue(n - 1, 0, n), n - 2);
    EXPECT_EQ(SingleArrayPosForXYValue(1, 2, n), n - 1);
    // Each position must map to a pair and back to the same position, including the last pair, at
    // 1249974998.
    for (int32_t pos : {0, 1, n - 2, n - 1, 123456789, 987654321, 1249974998}) {
        const auto [x, y] = XYFromSingleArrayPosPos(pos, n);
        EXPECT_EQ(SingleArrayPosForXYValue(x, y, n), pos) << pos;
    }
    // 65535*65536/2 = 2147450880 is still below INT_MAX; 65536*65537/2 = 2147516416 is not, so the
    // length, positions and pairs for 65536 items are all refused with -1.
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(65535), 2147450880);
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(65536), -1);
    EXPECT_EQ(SingleArrayPosForXYValue(2, 1, 65536), -1);
    EXPECT_EQ(XYFromSingleArrayPosPos(0, 65536), std::make_pair(-1, -1));
}

} // namespace
} // namespace maths_routines

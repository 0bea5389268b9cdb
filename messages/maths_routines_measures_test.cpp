#include "messages/maths_routines_measures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/my_kpSmall.h"

namespace maths_routines {
namespace {

void ExpectRelative(double actual, double expected, double tolerance = 1e-5) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << "expected " << expected;
}

// Counts the yields of the routines under test.
class YieldCounting : public ::testing::Test {
protected:
    void SetUp() override {
        my_kpSmall::Global_YieldProcessProc = [this] { ++yields; };
    }
    void TearDown() override { my_kpSmall::Global_YieldProcessProc = nullptr; }
    int yields = 0;
};

struct MeasureCase {
    Wdef::TRelationshipStats stat;
    int16_t span;
    double expected;
};

TEST(RelationshipComputation, MeasuresOfOneTableByHand) {
    // f1 100, f2 200, joint 50, N 10000.
    const std::vector<MeasureCase> cases = {
        {Wdef::RelatStat_Dice, 1, 0.333333},
        {Wdef::RelatStat_MI, 1, 4.643856},
        {Wdef::RelatStat_MI3, 1, 15.93157},
        {Wdef::RelatStat_T_Score, 1, 6.788225},
        {Wdef::RelatStat_Log_Ratio, 1, -1.0},
        {Wdef::RelatStat_ConditionalProbA, 1, 50},
        {Wdef::RelatStat_ConditionalProbB, 1, 25},
        // 50/100 - 150/9900 and 50/200 - 50/9800: the second proportion is of the N - fa
        // tokens without the first word (48.4615 and 24.4872 if divided by O22 alone).
        {Wdef::RelatStat_DeltaPA, 1, 48.48485},
        {Wdef::RelatStat_DeltaPB, 1, 24.48980},
        {Wdef::RelatStat_Z, 1, 34.10301},
        {Wdef::RelatStat_Z, 4, 14.89763},
        {Wdef::RelatStat_log_likelihood, 1, 267.5407},
        {Wdef::RelatStat_log_likelihood, 4, 116.6956}, // the third cell is f1 span - joint
    };
    for (const MeasureCase& c : cases) {
        const Wdef::Tdouble_smallint span{static_cast<int16_t>(c.span / 2),
                                          static_cast<int16_t>(c.span - c.span / 2)};
        ExpectRelative(RelationshipComputation(c.stat, 50, 100, 200, 10000, span), c.expected);
    }
    ExpectRelative(MI_Oakes171(100, 200, 50, 10000), 4.643856);
    ExpectRelative(MI_Durrant(100, 200, 50, 10000), 4.643856);
    ExpectRelative(Log_Likelihood_SameCorpus_Dunning(100, 200, 50, 10000), 267.5407);
    ExpectRelative(Log_likelihood_NonNegative(100, 200, 50, 10000), 267.5407);
    EXPECT_EQ(RelationshipComputation(static_cast<Wdef::TRelationshipStats>(11), 50, 100, 200,
                                      10000, {0, 1}),
              0.0f);
}

TEST(RelationshipComputation, PublishedGoldValues) {
    // joint 1, f1 15334, f2 2, N 191998.
    ExpectRelative(SpecificMutualInformation(15334, 2, 1, 191998), 2.646285);
    ExpectRelative(T_Score(15334, 2, 1, 191998), 0.840269);
    ExpectRelative(Log_Likelihood_SameCorpus_Dunning(15334, 2, 1, 191998), 2.448757);
    ExpectRelative(Log_Likelihood_SameCorpus_Everts(15334, 2, 1, 191998, 1), 2.448757);
    // joint 7, f1 15334, f2 120: a pair rarer than expected; the log-likelihood is unsigned.
    ExpectRelative(MI3(15334, 120, 7, 191998), 5.161459);
    ExpectRelative(T_Score(15334, 120, 7, 191998), -0.976603);
    ExpectRelative(Log_Likelihood_SameCorpus_Dunning(15334, 120, 7, 191998), 0.829802);
}

// Delta P is a difference of two proportions, so it lies within -100 .. 100 and has the sign of
// the association, whatever the sizes of the cells.
TEST(RelationshipComputation, DeltaPIsADifferenceOfProportions) {
    const struct {
        int32_t joint, fa, fb, n;
        double expected;
    } cases[] = {
        {1, 1, 4943, 4944, 100.0 / 4943},            // 1/1 - 4942/4943
        {50, 100, 200, 250, -50.0},                  // 50/100 - 150/150: O22 is 0
        {0, 10, 90, 100, -100.0},                    // b only without a
        {10, 10, 10, 1000000, 100.0},                // b only with a
        {3, 1000, 30, 100000, 0.3 - 2700.0 / 99000}, // 3/1000 - 27/99000
    };
    for (const auto& c : cases) {
        ExpectRelative(DeltaP_Gries(c.joint, c.fa, c.fb, c.n), c.expected);
    }
}

TEST(RelationshipComputation, FlooredAndUnguardedEdges) {
    // Floored values, summing logarithms where the quotient leaves the double range.
    ExpectRelative(Log_Ratio(5, 0, 100), 1069.678);
    ExpectRelative(Log_Ratio(0, 5, 100), -1069.678);
    ExpectRelative(MI3(100, 200, 0, 10000), -3223.0);
    ExpectRelative(MI_Oakes171(100, 200, 0, 10000), -1075.0);
    // Beyond the Single range: clamped.
    EXPECT_EQ(T_Score(100, 200, 0, 10000), -FLT_MAX);
    EXPECT_EQ(Z_Score(100, 0, 5, 10000, 1), FLT_MAX);
    // Neither floored nor guarded: 0.
    EXPECT_EQ(T_Score(100, 200, 50, 0), 0.0f);
    EXPECT_EQ(Z_Score(100, 9950, 50, 10000, 1), 0.0f); // f2 > N - f1
    EXPECT_EQ(Z_Score(100, 200, 50, 100, 1), 0.0f);    // N = f1
    EXPECT_EQ(Z_Score(0, 200, 50, 10000, 1), 0.0f);    // E = 0
    EXPECT_EQ(DeltaP_Gries(50, 0, 200, 10000), 0.0f);
    EXPECT_EQ(DeltaP_Gries(50, 100, 200, 100), 0.0f); // N - fa = 0
    EXPECT_EQ(MI_Durrant(0, 200, 50, 10000), 0.0f);
    EXPECT_EQ(MI_Durrant(100, 200, 0, 10000), 0.0f);
    EXPECT_EQ(XLnX(-2), 0.0);
    EXPECT_DOUBLE_EQ(XLnX(std::exp(1.0)), std::exp(1.0));
    const double zeros[4] = {0, 0, 0, 0};
    EXPECT_EQ(LogLikelihoodRatio(zeros), 0.0);
    // The Part's own guards.
    EXPECT_EQ(Dice_Coefficient(0, 0, 0), 0.0f);
    EXPECT_EQ(SpecificMutualInformation(100, 200, 0, 10000), 0.0f);
    EXPECT_EQ(SpecificMutualInformation(100, 200, 50, 0), 0.0f);
    EXPECT_EQ(ConditionalProbability(0, 3), 300.0f);
    EXPECT_EQ(Overlap_Coefficient(3, 0, 5), 0.0f);
    EXPECT_EQ(Log_likelihood_NonNegative(15334, 120, 7, 191998) >= 0, true);
}

TEST(RelationshipComputation, NoInputGivesNaNOrInfinity) {
    const int32_t values[] = {0, 1, -1, 7, 100, 10000, INT_MAX, INT_MIN};
    for (int s = 0; s <= 11; ++s) {
        const auto stat = static_cast<Wdef::TRelationshipStats>(s);
        for (int32_t joint : values)
            for (int32_t f1 : values)
                for (int32_t f2 : values)
                    for (int32_t n : values) {
                        const float r = RelationshipComputation(stat, joint, f1, f2, n, {-3, 5});
                        ASSERT_TRUE(std::isfinite(r))
                            << s << " " << joint << " " << f1 << " " << f2 << " " << n;
                        ASSERT_TRUE(std::isfinite(MI_Oakes171(f1, f2, joint, n)));
                        ASSERT_TRUE(std::isfinite(MI_Durrant(f1, f2, joint, n)));
                        ASSERT_TRUE(
                            std::isfinite(Log_Likelihood_SameCorpus_Dunning(f1, f2, joint, n)));
                        ASSERT_TRUE(std::isfinite(PercentDiff({joint, f1}, {f2, n})));
                        const Wdef::TKeyword_entry_rec k =
                            KWStatsCalculated(n, {joint, f1}, {f2, n});
                        ASSERT_TRUE(std::isfinite(k.LL) && std::isfinite(k.BIC_Score) &&
                                    std::isfinite(k.LogRatio));
                    }
    }
}

struct KeynessCase {
    int64_t rc_tokens;
    wdef_mini::Ttwo_KWlongints f, t;
    double ll, bic, log_ratio;
    bool negative;
};

TEST(KWStatsCalculated, KeynessByHand) {
    const std::vector<KeynessCase> cases = {
        {0, {392, 170}, {1000000, 1000000}, 90.1301, 75.6214, 1.20532, false},
        {0, {9, 32}, {1000000, 1000000}, -13.6823, -0.82636, -1.83007, true},
        {0, {5, 0}, {10000, 1000000}, 46.1512, 32.3257, 1063.034, false},
        {0, {-5, -20}, {10000, 1000000}, 21.5291, 21.5291 - std::log(1010000.0), 4.643856, false},
        {5000000000,
         {100, 50000},
         {10000, INT_MAX},
         1181.552,
         1181.552 - std::log(5000010000.0),
         9.965784,
         false},
    };
    for (const KeynessCase& c : cases) {
        const Wdef::TKeyword_entry_rec r = KWStatsCalculated(c.rc_tokens, c.f, c.t);
        ExpectRelative(r.LL, c.ll);
        ExpectRelative(r.BIC_Score, c.bic);
        ExpectRelative(r.LogRatio, c.log_ratio);
        EXPECT_EQ(r.negative_score, c.negative);
        EXPECT_EQ(r.f[0], std::abs(c.f[0]));
        EXPECT_EQ(r.f[1], std::abs(c.f[1]));
        ASSERT_NE(r.lemma_words, nullptr);
        EXPECT_EQ(r.lemma_words->Count(), 0);
        EXPECT_EQ(r.w, Pointer_UTILS::nowt);
        EXPECT_EQ(r.suffix, Pointer_UTILS::nowt);
        EXPECT_EQ(r.n_texts, 0);
    }
}

// At large counts a ln(a / E1) and b ln(b / E2) nearly cancel; each is taken as the logarithm
// of its quotient, not as a difference of two large logarithms.
TEST(KWStatsCalculated, LogLikelihoodKeepsItsPrecisionAtLargeCounts) {
    // 11,406 of 1,334,605,213 tokens against 3,130,505 of 366,146,823,866 (50 digits).
    const Wdef::TKeyword_entry_rec r =
        KWStatsCalculated(366146823866, {11406, 3130505}, {1334605213, INT_MAX});
    ExpectRelative(r.LL, -0.0019218122169555307, 1e-6);
    ExpectRelative(r.BIC_Score, -26.628016808987139, 1e-6);
    EXPECT_TRUE(r.negative_score);
}

TEST(KWStatsCalculated, WhatCannotBeScoredIsZeroNotPlausible) {
    const struct {
        wdef_mini::Ttwo_KWlongints f, t;
    } cases[] = {
        {{5, 20}, {0, 0}},        // no tokens
        {{5, 20}, {-100, 50}},    // totals summing below 0
        {{5, -20}, {1000, 1000}}, // frequencies of opposite signs
    };
    for (const auto& c : cases) {
        const Wdef::TKeyword_entry_rec r = KWStatsCalculated(0, c.f, c.t);
        EXPECT_EQ(r.LL, 0.0f);
        EXPECT_EQ(r.LogRatio, 0.0f);
        EXPECT_EQ(r.BIC_Score, 0.0f);
        EXPECT_FALSE(r.negative_score);
    }
    EXPECT_EQ(KWStatsCalculated(0, {INT_MIN, 3}, {10, 10}).f[0], INT_MAX);
}

TEST(PercentDiff, FlooredAndClamped) {
    EXPECT_DOUBLE_EQ(PercentDiff({30, 10}, {1000, 1000}), 200.0);
    EXPECT_DOUBLE_EQ(PercentDiff({0, 10}, {1000, 1000}), -100.0);
    EXPECT_EQ(PercentDiff({5, 0}, {100, 100}), DBL_MAX);
    EXPECT_EQ(PercentDiff({-5, 0}, {100, 100}), -DBL_MAX);
}

TEST(TypeSequences, OverlapAndDice) {
    EXPECT_FLOAT_EQ(Overlap_Coefficient({1, 2, 3, 4}, {9, 2, 3, 4, 8}), 0.75f);
    EXPECT_FLOAT_EQ(Dice_Coefficient({1, 2, 2}, {2, 2, 3}), 2.0f * 2 / 6);
    EXPECT_EQ(Overlap_Coefficient({}, {1}), 0.0f);
    EXPECT_EQ(Dice_Coefficient({1}, {}), 0.0f);
    // A run is counted once: the second 5 starts no new match of the taken element.
    EXPECT_FLOAT_EQ(Overlap_Coefficient({5, 6, 5}, {5, 6}), 1.0f);
}

TEST_F(YieldCounting, ChiSquareUpperTailAgainstErfc) {
    for (double x = 1; x <= 35; x += 0.5) {
        EXPECT_NEAR(ChiSquare1DFUpperTail(static_cast<float>(x)), std::erfc(std::sqrt(x / 2)), 1e-8)
            << x;
    }
    EXPECT_NEAR(ChiSquare1DFUpperTail(3.841459f), 0.05, 1e-6);
    EXPECT_EQ(ChiSquare1DFUpperTail(0.5f), 0.99);
    EXPECT_EQ(ChiSquare1DFUpperTail(std::numeric_limits<float>::quiet_NaN()), 0.99);
    EXPECT_NEAR(ChiSquare1DFUpperTail(40), 3.7037e-12, 1e-16);
    EXPECT_EQ(ChiSquare1DFUpperTail(-40), ChiSquare1DFUpperTail(40));
    EXPECT_EQ(ChiSquare1DFUpperTail(std::numeric_limits<float>::infinity()), 0.0);
    yields = 0;
    ChiSquare1DFUpperTail(4);
    EXPECT_GT(yields, 10); // one in Log_Gamma(1.5), one per term of the series
}

TEST_F(YieldCounting, LogGamma) {
    EXPECT_DOUBLE_EQ(Log_Gamma(5), std::log(24.0));
    EXPECT_EQ(yields, 4);
    EXPECT_DOUBLE_EQ(Log_Gamma(1.5), std::log(0.5) + 0.57236494);
    EXPECT_DOUBLE_EQ(Log_Gamma(0.5), 0.57236494);
    EXPECT_EQ(Log_Gamma(1), 0.0);
    yields = 0;
    EXPECT_EQ(Log_Gamma(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(Log_Gamma(1e300), 0.0); // y - 1 = y
    EXPECT_EQ(Log_Gamma(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(Log_Gamma(kLogGammaNoStep), 0.0);
    EXPECT_EQ(yields, 0);
    EXPECT_NEAR(Log_Gamma(1000.3), 5906.769, 5e-4); // not lgamma(1000.3), 5907.293
}

// The sum of the steps, as the test's own loop.
double LogGammaBySteps(double x) {
    double sum = 0, y = x - 1;
    for (; y > 0; y -= 1)
        sum += std::log(y);
    return y < 0 ? sum + 0.57236494 : sum;
}

// Above the bound the sum comes in constant time and without yielding, equal to the steps for
// whole, half-whole and other arguments alike.
TEST_F(YieldCounting, LogGammaAboveTheBoundEqualsItsSteps) {
    for (const double x : {kLogGammaStepsUpTo, kLogGammaStepsUpTo + 1, kLogGammaStepsUpTo + 0.5,
                           kLogGammaStepsUpTo + 0.3, kLogGammaStepsUpTo + 7.75, 3000.9}) {
        EXPECT_NEAR(Log_Gamma(x), LogGammaBySteps(x), 1e-9) << x;
    }
    yields = 0;
    EXPECT_NEAR(Log_Gamma(kLogGammaStepsUpTo + 0.3), LogGammaBySteps(kLogGammaStepsUpTo + 0.3),
                1e-9);
    EXPECT_EQ(yields, 0);
    // Far beyond any loop: ln Gamma(1e15) and ln Gamma(1e15 + 0.5) - ln Gamma(0.5) + ln sqrt(pi).
    ExpectRelative(Log_Gamma(1e15), std::lgamma(1e15), 1e-14);
    ExpectRelative(Log_Gamma(1e15 + 0.5), std::lgamma(1e15 + 0.5) - std::lgamma(0.5) + 0.57236494,
                   1e-14);
    EXPECT_GT(Log_Gamma(kLogGammaNoStep - 1), 0.0);
    EXPECT_EQ(yields, 0);
}

} // namespace
} // namespace maths_routines

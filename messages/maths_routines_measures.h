// How strongly two words go together, the keyness of a word in a text against a reference
// corpus, the percentage difference of two relative frequencies, two similarity coefficients
// of type sequences, and the upper tail of the chi-square distribution with one degree of
// freedom.
//
// Where a routine floors a value, a value of 0 or below becomes the smallest positive double
// (about 4.94e-324), never 1; a quotient that would leave the double range then becomes a
// difference of logarithms. No input gives NaN or an infinity: a division by zero or the
// logarithm of a value of 0 or below that nothing floors gives 0, and a Single result beyond
// the Single range is clamped to +-3.4028235e38.
#pragma once

#include <cstdint>

#include "foundation/Wdef_grid_enums.h"
#include "foundation/Wdef_keyword_records.h"
#include "foundation/Wdef_small_utils.h"
#include "foundation/Wdef_text_records.h"
#include "foundation/wdef_mini.h"

namespace maths_routines {

// The measure chosen by stat, span being to_left + to_right; 0 for a value beyond the eleven.
float RelationshipComputation(Wdef::TRelationshipStats stat, int32_t joint, int32_t f1, int32_t f2,
                              int32_t N, const Wdef::Tdouble_smallint& span);

// 2 joint / (f1 + f2); 0 when f1 + f2 = 0.
float Dice_Coefficient(int32_t joint, int32_t f1, int32_t f2);
// log2((joint/N) / ((f1/N)(f2/N))); 0 where a division by zero or the logarithm of a value of
// 0 or below would occur.
float SpecificMutualInformation(int32_t f1, int32_t f2, int32_t joint, int32_t N);
// log2(O11^3 S / ((O11 + O12)(O11 + O21))) and log2(O11 S / ((O11 + O12)(O11 + O21))) on the
// floored contingency table, S the sum of its four cells.
float MI3(int32_t f1, int32_t f2, int32_t joint, int32_t N);
float MI_Oakes171(int32_t f1, int32_t f2, int32_t joint, int32_t N);
// log2(joint / (f1 f2 / N)); 0 for a zero count or a quotient of 0 or below.
float MI_Durrant(int32_t f1, int32_t f2, int32_t joint, int32_t N);
// (joint - E) / sqrt(E (1 - p)), p = f2 / (N - f1) floored, E = f1 p span; 0 when N = f1, when
// E = 0 or when E (1 - p) is not positive.
float Z_Score(int32_t f1, int32_t f2, int32_t joint, int32_t N, int32_t span);
// (O11 - f1 f2 / N) / sqrt(O11), O11 the floored joint; 0 when N = 0.
float T_Score(int32_t f1, int32_t f2, int32_t joint, int32_t N);
// log2(p1 / p2), p_i = f_i / N, each floored when N <= 0 or when it is 0; 0 when a proportion
// is negative.
float Log_Ratio(int32_t f1, int32_t f2, int32_t N);
// 100 joint / max(1, f).
float ConditionalProbability(int32_t f, int32_t joint);
// (joint / fa - (fb - joint) / (N - fa)) x 100, the difference of the proportions of b with a
// and without it; 0 when a denominator is 0.
float DeltaP_Gries(int32_t joint, int32_t fa, int32_t fb, int32_t N);
// LogLikelihoodRatio of the cells joint, f2 - joint, f1 span - joint, N - f1 - f2 + joint.
float Log_Likelihood_SameCorpus_Everts(int32_t f1, int32_t f2, int32_t joint, int32_t N,
                                       int32_t span);
// The G statistic 2 T (H(cells) - H(row sums) - H(column sums)) of the table c0 c1 / c2 c3,
// H(v) the sum of p ln p over the members of v whose p is above 0; 0 for a table that sums to 0.
double LogLikelihoodRatio(const double (&cells)[4]);
// Dunning's log-likelihood of the two-word table; the non-negative form gives 0 where it
// would be negative.
float Log_Likelihood_SameCorpus_Dunning(int32_t f1, int32_t f2, int32_t joint, int32_t N);
float Log_likelihood_NonNegative(int32_t f1, int32_t f2, int32_t joint, int32_t N);
// x ln x; 0 for x <= 0.
double XLnX(double x);

// The keyness of one word: f its frequencies in the text and the reference corpus, t their
// token totals; a reference total of 2147483647 means the reference corpus holds RCTokens.
// Frequencies are stored as absolute values. LL is negative, and negative_score set, for a
// word rarer in the text than its share predicts; BIC_Score is computed from the positive LL.
// Totals that sum to 0 or less, or frequencies of opposite signs, give LL, LogRatio and
// BIC_Score 0.
Wdef::TKeyword_entry_rec KWStatsCalculated(int64_t RCTokens, const wdef_mini::Ttwo_KWlongints& f,
                                           const wdef_mini::Ttwo_KWlongints& t);
// (x0 - x1) / x1 x 100, x_i = f_i / t_i, floored when t_i <= 0; x1 = 0 is floored too and the
// result clamped to the double range.
double PercentDiff(const wdef_mini::Ttwo_KWlongints& f, const wdef_mini::Ttwo_KWlongints& t);

// x / min(a, b); 0 when the minimum is 0.
float Overlap_Coefficient(int32_t x, int32_t a, int32_t b);
// The longest common run of the two sequences over the shorter length; 0 when one is empty.
float Overlap_Coefficient(const Wdef::TTypeRecArray& a, const Wdef::TTypeRecArray& b);
// 2 (matched elements) / (length a + length b); 0 when one is empty.
float Dice_Coefficient(const Wdef::TTypeRecArray& a, const Wdef::TTypeRecArray& b);

// The probability that a chi-square variable with one degree of freedom exceeds |x|: 0.99
// below 1 (and for NaN), a closed form above 35, else the series of the incomplete gamma
// function, yielding once per term.
double ChiSquare1DFUpperTail(float x);
// ln Gamma(x) for whole and half-whole x, summing ln(x - 1), ln(x - 2), ... down to the last
// term above 0, adding ln sqrt(pi) (to eight places) when the steps end below 0. Up to
// kLogGammaStepsUpTo the terms are summed, yielding once per term; above it the same sum comes
// from std::lgamma in constant time, without yielding. 0 for an x that is not finite or is at
// least kLogGammaNoStep (too large to step down by 1).
constexpr double kLogGammaStepsUpTo = 1024;
constexpr double kLogGammaNoStep = 9007199254740992.0; // 2^53
double Log_Gamma(double x);

} // namespace maths_routines

/*
 * Scores word pairs and keywords from frequency counts, and compares two type sequences. It also
 * gives the one-degree-of-freedom chi-square tail and a stepped log-gamma. Most measures feed
 * their double result through AsSingle, so NaN becomes 0 and a value beyond the Single range is
 * clamped. Counts are widened to Int64 before any subtraction or product that could overflow
 * Int32. Where a logarithm of 0 would occur, many routines first floor the value to kFloor and
 * then use LogQuotient or a sum of logarithms. ChiSquare1DFUpperTail calls Log_Gamma, and both
 * call my_kpSmall::MyYieldProcess once per loop step.
 */
#include "messages/maths_routines_measures.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "foundation/my_kpSmall.h"

namespace maths_routines {

namespace {

// The smallest positive double, which a floored value becomes.
constexpr double kFloor = std::numeric_limits<double>::denorm_min();

// NaN also fails v > 0, so a NaN input is floored too.
double Floored(double v) {
    return v > 0 ? v : kFloor;
}

// A Single result: NaN gives 0 and a value beyond the Single range is clamped to it.
float AsSingle(double v) {
    // NaN is tested first because it would pass both range checks below and reach the cast.
    if (std::isnan(v)) {
        return 0;
    }
    if (v > FLT_MAX) {
        return FLT_MAX;
    }
    if (v < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(v);
}

// The logarithm (base 2, or natural) of a / b for a quotient above 0: of the quotient while it
// is a normal number (two large logarithms of nearly equal values would cancel), else as a
// difference of logarithms, where the quotient itself would leave the double range or lose its
// precision, so a floored cell gives neither an infinity nor NaN.
double LogQuotient(double a, double b, bool base2) {
    // Example, Log_Ratio(5, 0, 100): q = 0.05 / kFloor overflows to infinity, so the result is
    // log2(0.05) - log2(kFloor) = -4.32 + 1074 = 1069.68.
    const auto log = [base2](double v) { return base2 ? std::log2(v) : std::log(v); };
    const double q = a / b;
    if (std::isnormal(q)) {
        return log(q);
    }
    return log(std::fabs(a)) - log(std::fabs(b));
}

// The contingency table with O11, O12 and O21 floored, O22 formed from them and floored.
struct FlooredTable {
    double o11, o12, o21, o22, s;
};

// f1 - joint and f2 - joint are taken in Int64, so INT_MIN or INT_MAX inputs cannot overflow. O22
// is formed from the already floored cells, so S matches the sum of the cells that are actually
// used.
FlooredTable TableFloored(int32_t f1, int32_t f2, int32_t joint, int32_t N) {
    FlooredTable t{};
    t.o11 = Floored(joint);
    t.o12 = Floored(static_cast<double>(int64_t{f1} - joint));
    t.o21 = Floored(static_cast<double>(int64_t{f2} - joint));
    t.o22 = Floored(static_cast<double>(N) - t.o11 - t.o12 - t.o21);
    t.s = t.o11 + t.o12 + t.o21 + t.o22;
    return t;
}

// XLnX gives 0 for a cell of 0 or below, so an empty cell adds nothing instead of giving NaN.
double K2(double a, double b) {
    return XLnX(a + b) - XLnX(a) - XLnX(b);
}

double K4(double a, double b, double c, double d) {
    return XLnX(a + b + c + d) - XLnX(a) - XLnX(b) - XLnX(c) - XLnX(d);
}

// The two-word terms of Dunning's log-likelihood: the margins' part and the cells' part.
void DunningTerms(int32_t f1, int32_t f2, int32_t joint, int32_t N, double& margins,
                  double& cells) {
    // Every difference of counts is formed in Int64 before it is converted to double.
    const int64_t n = N;
    margins = K2(f1, static_cast<double>(n - f1)) + K2(f2, static_cast<double>(n - f2));
    cells = K4(joint, static_cast<double>(int64_t{f1} - joint),
               static_cast<double>(int64_t{f2} - joint), static_cast<double>(n - f1 - f2 + joint));
}

// The sum of p ln p over the members whose share p of their sum is above 0.
double H(const double* v, int count) {
    // A zero sum returns 0 before dividing. The p > 0 test skips both zero and negative shares.
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += v[i];
    }
    if (sum == 0) {
        return 0;
    }
    double h = 0;
    for (int i = 0; i < count; ++i) {
        const double p = v[i] / sum;
        if (p > 0) {
            h += p * std::log(p);
        }
    }
    return h;
}

// std::abs(INT_MIN) has no Int32 result, so that value maps to INT_MAX.
int32_t AbsClamped(int32_t v) {
    return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                    : std::abs(v);
}

// The proportion f / total, floored when the total is 0 or below or the proportion is 0.
double ProportionFloored(double f, double total) {
    // Only an exact 0 is floored. A negative proportion is passed through for the caller to
    // reject.
    if (total <= 0) {
        return kFloor;
    }
    const double p = f / total;
    return p == 0 ? kFloor : p;
}

} // namespace

float RelationshipComputation(Wdef::TRelationshipStats stat, int32_t joint, int32_t f1, int32_t f2,
                              int32_t N, const Wdef::Tdouble_smallint& span) {
    // The span is the total reach of to_left and to_right, summed as Int32. Negative parts are
    // kept, so {-3, 5} gives 2.
    const int32_t s = int32_t{span.to_left} + int32_t{span.to_right};
    // The B variants swap the roles of the two words: ConditionalProbB divides by f2, and DeltaPB
    // passes f2 as fa.
    switch (stat) {
    case Wdef::RelatStat_Dice:
        return Dice_Coefficient(joint, f1, f2);
    case Wdef::RelatStat_MI:
        return SpecificMutualInformation(f1, f2, joint, N);
    case Wdef::RelatStat_MI3:
        return MI3(f1, f2, joint, N);
    case Wdef::RelatStat_Z:
        return Z_Score(f1, f2, joint, N, s);
    case Wdef::RelatStat_log_likelihood:
        return Log_Likelihood_SameCorpus_Everts(f1, f2, joint, N, s);
    case Wdef::RelatStat_T_Score:
        return T_Score(f1, f2, joint, N);
    case Wdef::RelatStat_Log_Ratio:
        return Log_Ratio(f1, f2, N);
    case Wdef::RelatStat_ConditionalProbA:
        return ConditionalProbability(f1, joint);
    case Wdef::RelatStat_ConditionalProbB:
        return ConditionalProbability(f2, joint);
    case Wdef::RelatStat_DeltaPA:
        return DeltaP_Gries(joint, f1, f2, N);
    case Wdef::RelatStat_DeltaPB:
        return DeltaP_Gries(joint, f2, f1, N);
    }
    // Reached by any stat value that no case matches.
    return 0;
}

float Dice_Coefficient(int32_t joint, int32_t f1, int32_t f2) {
    // Summed in Int64 so that two large frequencies cannot overflow.
    const int64_t sum = int64_t{f1} + f2;
    if (sum == 0) {
        return 0;
    }
    return AsSingle(2.0 * joint / static_cast<double>(sum));
}

float SpecificMutualInformation(int32_t f1, int32_t f2, int32_t joint, int32_t N) {
    if (N == 0) {
        return 0;
    }
    // Example, f1 100, f2 200, joint 50, N 10000: pj = 0.005 and the denominator is 0.01 × 0.02 =
    // 0.0002. That gives q = 25 and log2 25 = 4.6439.
    const double pj = static_cast<double>(joint) / N;
    const double denominator = (static_cast<double>(f1) / N) * (static_cast<double>(f2) / N);
    if (denominator == 0) {
        return 0;
    }
    const double q = pj / denominator;
    // Written as !(q > 0) so that a negative q, a zero q and NaN all give 0.
    if (!(q > 0)) {
        return 0;
    }
    return AsSingle(std::log2(q));
}

// Example, joint 0: O11 = kFloor and its cube underflows to 0. The result is then 3 × (-1074) +
// log2 10000 - log2 100 - log2 200, about -3223.
float MI3(int32_t f1, int32_t f2, int32_t joint, int32_t N) {
    const FlooredTable t = TableFloored(f1, f2, joint, N);
    const double denominator = (t.o11 + t.o12) * (t.o11 + t.o21);
    const double numerator = t.o11 * t.o11 * t.o11 * t.s;
    const double q = numerator / denominator;
    if (std::isnormal(numerator) && std::isnormal(q)) {
        return AsSingle(std::log2(q));
    }
    // O11 cubed leaves the double range: sum the logarithms.
    return AsSingle(3 * std::log2(t.o11) + std::log2(t.s) - std::log2(t.o11 + t.o12) -
                    std::log2(t.o11 + t.o21));
}

float MI_Oakes171(int32_t f1, int32_t f2, int32_t joint, int32_t N) {
    const FlooredTable t = TableFloored(f1, f2, joint, N);
    // The isnormal test below is made on Singles. Example, joint 0: O11 S is about 4.9e-320, which
    // becomes 0 as a Single, so the logarithms are summed to give about -1075.
    const float numerator = static_cast<float>(t.o11 * t.s);
    const float q = static_cast<float>(numerator / ((t.o11 + t.o12) * (t.o11 + t.o21)));
    if (std::isnormal(numerator) && std::isnormal(q)) {
        return AsSingle(std::log2(q));
    }
    // O11 S, or the quotient, leaves the Single range: sum the logarithms.
    return AsSingle(std::log2(t.o11) + std::log2(t.s) - std::log2(t.o11 + t.o12) -
                    std::log2(t.o11 + t.o21));
}

float MI_Durrant(int32_t f1, int32_t f2, int32_t joint, int32_t N) {
    if (f1 == 0 || f2 == 0 || N == 0) {
        return 0;
    }
    const double expected = static_cast<double>(f1) * f2 / N;
    // The quotient is computed in double and then narrowed to Single. A quotient beyond the Single
    // range becomes infinite there, which the isfinite test turns into 0.
    const float q = static_cast<float>(static_cast<float>(joint) / expected);
    if (!(q > 0) || !std::isfinite(q)) {
        return 0;
    }
    return AsSingle(std::log2(q));
}

float Z_Score(int32_t f1, int32_t f2, int32_t joint, int32_t N, int32_t span) {
    // Formed in Int64. A zero difference would be the divisor of p.
    const int64_t rest = int64_t{N} - f1;
    if (rest == 0) {
        return 0;
    }
    double p = static_cast<double>(f2) / static_cast<double>(rest);
    if (p == 0) {
        p = kFloor;
    }
    const double e = f1 * p * span;
    const double v = e * (1 - p);
    // v is not positive when p > 1 (f2 > N - f1) or when p is negative. E = 0 happens when f1 or
    // span is 0.
    if (e == 0 || !(v > 0)) {
        return 0;
    }
    // Example, f2 = 0: p is floored and E is about 5e-322. The quotient 5 / sqrt(E) exceeds the
    // Single range and is clamped to FLT_MAX.
    const float numerator = AsSingle(joint - e);
    return AsSingle(numerator / std::sqrt(v));
}

float T_Score(int32_t f1, int32_t f2, int32_t joint, int32_t N) {
    if (N == 0) {
        return 0;
    }
    // Flooring keeps the square root away from 0 and from negative values. Joint 0 gives -2 /
    // sqrt(kFloor), which is clamped to -FLT_MAX. Example, f1 100, f2 200, joint 50, N 10000: (50
    // - 2) / sqrt 50 = 6.788.
    const double o11 = Floored(joint);
    const float numerator = AsSingle(o11 - static_cast<double>(f1) * f2 / N);
    return AsSingle(numerator / std::sqrt(o11));
}

float Log_Ratio(int32_t f1, int32_t f2, int32_t N) {
    const double p1 = ProportionFloored(f1, N);
    const double p2 = ProportionFloored(f2, N);
    // A negative proportion comes from a negative frequency over a positive N.
    if (p1 < 0 || p2 < 0) {
        return 0;
    }
    return AsSingle(LogQuotient(p1, p2, true));
}

float ConditionalProbability(int32_t f, int32_t joint) {
    // An f below 1 divides by 1, so f 0 and joint 3 give 300.
    return AsSingle(100.0 * joint / (f < 1 ? 1 : f));
}

float DeltaP_Gries(int32_t joint, int32_t fa, int32_t fb, int32_t N) {
    // P(b | a) - P(b | not a): O11 / (O11 + O12) - O21 / (O21 + O22).
    const int64_t not_a = int64_t{N} - fa;
    if (fa == 0 || not_a == 0) {
        return 0;
    }
    // Example, joint 50, fa 100, fb 200, N 10000: (0.5 - 150 / 9900) × 100 = 48.48.
    const double other = static_cast<double>(int64_t{fb} - joint) / static_cast<double>(not_a);
    return AsSingle((static_cast<double>(joint) / fa - other) * 100);
}

float Log_Likelihood_SameCorpus_Everts(int32_t f1, int32_t f2, int32_t joint, int32_t N,
                                       int32_t span) {
    // f1 × span is taken in Int64. With span 4 and the example table, the third cell is 400 - 50 =
    // 350.
    const double cells[4] = {static_cast<double>(joint), static_cast<double>(int64_t{f2} - joint),
                             static_cast<double>(int64_t{f1} * span - joint),
                             static_cast<double>(int64_t{N} - f1 - f2 + joint)};
    return AsSingle(LogLikelihoodRatio(cells));
}

double LogLikelihoodRatio(const double (&cells)[4]) {
    const double total = cells[0] + cells[1] + cells[2] + cells[3];
    const double rows[2] = {cells[0] + cells[1], cells[2] + cells[3]};
    const double columns[2] = {cells[0] + cells[2], cells[1] + cells[3]};
    // A table of zeros makes every H term 0, so g is 0. A non-finite g is replaced by 0 below.
    const double g = 2 * total * (H(cells, 4) - H(rows, 2) - H(columns, 2));
    return std::isfinite(g) ? g : 0;
}

float Log_Likelihood_SameCorpus_Dunning(int32_t f1, int32_t f2, int32_t joint, int32_t N) {
    double margins = 0, cells = 0;
    DunningTerms(f1, f2, joint, N, margins, cells);
    // margins - cells works out to the sum of the cells' x ln x, minus the margins' x ln x, plus N
    // ln N. Doubling it gives G.
    return AsSingle(2 * (margins - cells));
}

float Log_likelihood_NonNegative(int32_t f1, int32_t f2, int32_t joint, int32_t N) {
    double margins = 0, cells = 0;
    DunningTerms(f1, f2, joint, N, margins, cells);
    if (margins < cells) {
        return 0;
    }
    return AsSingle(2 * (margins - cells));
}

double XLnX(double x) {
    // Infinity is also mapped to 0, which keeps ∞ × ln ∞ out of the result.
    if (!(x > 0) || !std::isfinite(x)) {
        return 0;
    }
    return x * std::log(x);
}

Wdef::TKeyword_entry_rec KWStatsCalculated(int64_t RCTokens, const wdef_mini::Ttwo_KWlongints& f,
                                           const wdef_mini::Ttwo_KWlongints& t) {
    Wdef::TKeyword_entry_rec r;
    r.lemma_words = std::make_unique<Wdef::TMyStreamableStringlist>();
    r.f[0] = AbsClamped(f[0]);
    r.f[1] = AbsClamped(f[1]);

    // When t[1] is INT_MAX, the reference total comes from RCTokens, which is Int64 and may exceed
    // the Int32 range.
    const bool reference_given = t[1] == std::numeric_limits<int32_t>::max();
    const int64_t t1 = reference_given ? RCTokens : t[1];
    const int64_t total = int64_t{t[0]} + t1;
    // No logarithm of the combined total, and no ratio of proportions of opposite signs: the
    // scores stay 0.
    if (total <= 0) {
        return r;
    }
    const double p0 = ProportionFloored(f[0], t[0]);
    const double p1 = ProportionFloored(f[1], static_cast<double>(t1));
    // If only one proportion is negative, their quotient would be negative and have no logarithm.
    if ((p0 < 0) != (p1 < 0)) {
        return r;
    }
    const double log_ratio = LogQuotient(p0, p1, true);

    // This is the text's share of the word's combined frequency, used only to choose the sign of
    // LL.
    const double expected = static_cast<double>(t[0]) * static_cast<double>(int64_t{f[0]} + f[1]) /
                            static_cast<double>(total);

    // Absolute values score negative frequencies like positive ones. With c and d floored, the
    // expected values below have no zero denominator.
    const double a = Floored(std::fabs(static_cast<double>(f[0])));
    const double b = Floored(std::fabs(static_cast<double>(f[1])));
    const double c = Floored(t[0]);
    const double d = Floored(static_cast<double>(t1));
    // Example, f 392 and 170 with totals of 1e6 each: e1 = e2 = 281. Then LL = 2(392 ln(392/281) +
    // 170 ln(170/281)) = 90.13. BIC = 90.13 - ln 2e6 = 75.62, and LogRatio = log2(392/170) =
    // 1.205.
    double e1 = (a + b) * c / (c + d);
    double e2 = (a + b) * d / (d + c);
    // The product can underflow to 0 when a count is floored.
    if (e1 == 0) {
        e1 = kFloor;
    }
    if (e2 == 0) {
        e2 = kFloor;
    }
    double ll = 2 * (a * LogQuotient(a, e1, false) + b * LogQuotient(b, e2, false));
    // Taken before any sign flip, so BIC always comes from the unsigned LL.
    const double bic = ll - std::log(static_cast<double>(total));
    // Any non-finite score leaves all three scores as r was constructed.
    if (!std::isfinite(ll) || !std::isfinite(bic) || !std::isfinite(log_ratio)) {
        return r;
    }
    r.LogRatio = AsSingle(log_ratio);
    r.BIC_Score = AsSingle(bic);
    if (std::fabs(static_cast<double>(f[0])) < expected) {
        ll = -ll;
        r.negative_score = true;
    }
    r.LL = AsSingle(ll);
    return r;
}

double PercentDiff(const wdef_mini::Ttwo_KWlongints& f, const wdef_mini::Ttwo_KWlongints& t) {
    // Only a total of 0 or below is floored here, so f[0] = 0 gives x0 = 0 and a result of -100.
    const double x0 = t[0] <= 0 ? kFloor : static_cast<double>(f[0]) / t[0];
    const double x1 = ProportionFloored(f[1], t[1]);
    const double r = (x0 - x1) / x1 * 100;
    // A floored x1 can push the quotient to an infinity, which these checks clamp to the double
    // range.
    if (r > DBL_MAX) {
        return DBL_MAX;
    }
    if (r < -DBL_MAX) {
        return -DBL_MAX;
    }
    return r;
}

float Overlap_Coefficient(int32_t x, int32_t a, int32_t b) {
    // The divisor is the smaller count. Only a minimum of exactly 0 is guarded.
    const int32_t m = a < b ? a : b;
    if (m == 0) {
        return 0;
    }
    return AsSingle(static_cast<double>(x) / m);
}

float Overlap_Coefficient(const Wdef::TTypeRecArray& a, const Wdef::TTypeRecArray& b) {
    if (a.empty() || b.empty()) {
        return 0;
    }
    std::vector<bool> a_taken(a.size()), b_taken(b.size());
    int32_t longest = 0;
    // Each untaken element of a is paired with the first untaken equal element of b, and the run
    // extends while the following elements agree. Every element of the run is marked taken, so it
    // starts no later run. Example, {1,2,3,4} against {9,2,3,4,8}: the run 2,3,4 is longest, and 3
    // / 4 = 0.75.
    for (size_t p = 0; p < a.size(); ++p) {
        if (a_taken[p]) {
            continue;
        }
        size_t q = 0;
        while (q < b.size() && (b_taken[q] || b[q] != a[p])) {
            ++q;
        }
        if (q == b.size()) {
            continue;
        }
        int32_t run = 1;
        for (size_t j = p + 1, k = q + 1; j < a.size() && k < b.size() && a[j] == b[k]; ++j, ++k) {
            ++run;
            a_taken[j] = true;
            b_taken[k] = true;
        }
        a_taken[p] = true;
        b_taken[q] = true;
        if (run > longest) {
            longest = run;
        }
    }
    const size_t shorter = a.size() < b.size() ? a.size() : b.size();
    // The shorter length is passed as both counts, so it is the divisor.
    return Overlap_Coefficient(longest, static_cast<int32_t>(shorter),
                               static_cast<int32_t>(shorter));
}

float Dice_Coefficient(const Wdef::TTypeRecArray& a, const Wdef::TTypeRecArray& b) {
    if (a.empty() || b.empty()) {
        return 0;
    }
    std::vector<bool> b_taken(b.size());
    int32_t matches = 0;
    // Each element of a uses up at most one equal element of b, so {1,2,2} against {2,2,3} gives 2
    // matches and a score of 4 / 6.
    for (uint32_t x : a) {
        for (size_t q = 0; q < b.size(); ++q) {
            if (!b_taken[q] && b[q] == x) {
                b_taken[q] = true;
                ++matches;
                break;
            }
        }
    }
    return Dice_Coefficient(matches, static_cast<int32_t>(a.size()),
                            static_cast<int32_t>(b.size()));
}

double ChiSquare1DFUpperTail(float x) {
    const float a = std::fabs(x);
    if (std::isnan(a) || a < 1) {
        return 0.99;
    }
    // An infinite x reaches this branch, and the result works out to 0.
    if (a > 35) {
        const double t = static_cast<double>(a) - 34;
        return 0.8 / (t * 1e9) / t / t;
    }
    const double s = static_cast<double>(a) / 2;
    const double g = Log_Gamma(1.5);
    // e is s^½ e^-s / Γ(1.5), the factor in front of the lower incomplete gamma series. If it
    // underflows to 0, the result is 0 rather than 1.
    const double e = std::exp(0.5 * std::log(s) - g - s);
    if (e == 0) {
        return 0;
    }
    double term = 1, sum = 1, k = 0.5;
    // The terms are s^k / (1.5 × 2.5 × …). The loop stops only when term / sum is no longer above
    // 0, that is, once the ratio underflows.
    do {
        my_kpSmall::MyYieldProcess();
        k += 1;
        term = term * s / k;
        sum += term;
    } while (term / sum > 0);
    return 1 - sum * e;
}

double Log_Gamma(double x) {
    // At 2^53 and above, y -= 1 can leave y unchanged, so the loop below would never end.
    if (!std::isfinite(x) || x >= kLogGammaNoStep) {
        return 0;
    }
    if (x > kLogGammaStepsUpTo) {
        // The steps sum ln y for y = x - 1, x - 2, ..., f, with f = x - ceil(x - 1) in (0, 1]:
        // ln Gamma(x) - ln Gamma(f), plus ln sqrt(pi) when they end below 0 (f < 1). Each
        // subtraction is exact below 2^53, so f is the steps' own last term.
        const double f = x - std::ceil(x - 1);
        // lgamma_r writes a sign, which is never read here.
        int sign = 0;
        // Example, x = 1024.5: f = 0.5, so the result is lgamma(1024.5) - lgamma(0.5) + ln √π. A
        // whole x gives f = 1 and lgamma(1) = 0, with nothing added.
        const double sum = lgamma_r(x, &sign) - lgamma_r(f, &sign) + (f < 1 ? 0.57236494 : 0);
        return std::isfinite(sum) ? sum : 0;
    }
    double sum = 0;
    double y = x - 1;
    // Example, x = 5: ln 4 + ln 3 + ln 2 + ln 1 = ln 24, with four yields. The loop ends at y = 0,
    // so nothing is added. For x = 1000.3, the loop ends at y = -0.7 and ln √π is added.
    while (y > 0) {
        my_kpSmall::MyYieldProcess();
        sum += std::log(y);
        y -= 1;
    }
    if (y < 0) {
        sum += 0.57236494; // ln sqrt(pi)
    }
    return std::isfinite(sum) ? sum : 0;
}

} // namespace maths_routines

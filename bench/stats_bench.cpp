// The eleven relationship measures of 1M seeded word pairs through RelationshipComputation,
// against a plain loop of the same eleven textbook formulas in double (no floors, guards or
// Single rounding) on the same pairs.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cmath>
#include <random>
#include <vector>

#include "messages/maths_routines.h"

namespace {

// The joint count of a word pair and the frequencies of its two words.
struct Pair {
    int32_t joint, f1, f2;
};

constexpr int32_t kPairs = 1000000;
// kTokens is the corpus size n in both loops; kSpan is the window width used in the Z and
// log-likelihood terms.
constexpr int32_t kTokens = 1000000;
constexpr int32_t kSpan = 4;

const std::vector<Pair>& Pairs() {
    // f1 and f2 fall in 1..10000, and joint falls in 0..min(f1, f2), so it never exceeds either
    // frequency; for example, f1 = 3 and f2 = 9000 give a joint of 0..3.
    static const std::vector<Pair> pairs = [] {
        std::mt19937 rng(20261215);
        std::vector<Pair> p(kPairs);
        for (Pair& x : p) {
            x.f1 = 1 + static_cast<int32_t>(rng() % 10000);
            x.f2 = 1 + static_cast<int32_t>(rng() % 10000);
            x.joint = static_cast<int32_t>(rng() % (1 + std::min(x.f1, x.f2)));
        }
        return p;
    }();
    return pairs;
}

void BM_all_measures(benchmark::State& state) {
    const std::vector<Pair>& pairs = Pairs();
    // The span is passed as two halves of 2 each, which add back up to kSpan.
    const Wdef::Tdouble_smallint span{kSpan / 2, kSpan / 2};
    for (auto _ : state) {
        double sum = 0;
        for (const Pair& p : pairs) {
            // Each measure index from 0 to kRelationshipStatsCount-1 is cast to the enum, so every
            // measure runs on every pair.
            for (int s = 0; s < Wdef::kRelationshipStatsCount; ++s) {
                sum += maths_routines::RelationshipComputation(
                    static_cast<Wdef::TRelationshipStats>(s), p.joint, p.f1, p.f2, kTokens, span);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The zero case avoids computing 0 * log(0 / e), which would be NaN.
double OLnOverE(double o, double e) {
    return o > 0 ? o * std::log(o / e) : 0;
}

void BM_plain(benchmark::State& state) {
    const std::vector<Pair>& pairs = Pairs();
    const double n = kTokens;
    for (auto _ : state) {
        double sum = 0;
        for (const Pair& p : pairs) {
            const double j = p.joint, f1 = p.f1, f2 = p.f2;
            const double e11 = f1 * f2 / n;
            sum += 2 * j / (f1 + f2);          // Dice
            sum += std::log2(j / e11);         // MI
            sum += std::log2(j * j * j / e11); // MI3
            // pz is f2's share of the tokens outside f1; ez is the count expected within f1's
            // kSpan-wide windows.
            const double pz = f2 / (n - f1);   // Z
            const double ez = f1 * pz * kSpan;
            sum += (j - ez) / std::sqrt(ez * (1 - pz));
            // These are the other three cells of the 2x2 table; r1, r2, c1 and c2 are its row and
            // column totals, and t is their sum.
            const double o12 = f1 * kSpan - j, o21 = f2 - j, o22 = n - f1 - f2 + j;
            const double r1 = j + o21, r2 = o12 + o22, c1 = j + o12, c2 = o21 + o22;
            const double t = r1 + r2; // log-likelihood
            sum += 2 * (OLnOverE(j, r1 * c1 / t) + OLnOverE(o21, r1 * c2 / t) +
                        OLnOverE(o12, r2 * c1 / t) + OLnOverE(o22, r2 * c2 / t));
            sum += (j - e11) / std::sqrt(j);       // T
            sum += std::log2((f1 / n) / (f2 / n)); // log ratio
            // Conditional probabilities and delta P are given as percentages.
            sum += 100 * j / f1;                   // conditional probabilities
            sum += 100 * j / f2;
            sum += 100 * (j / f1 - (f2 - j) / (n - f1)); // delta P
            sum += 100 * (j / f2 - (f1 - j) / (n - f2));
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_all_measures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qx_bench::RunWithNamedRatios(argc, argv,
                                        {{"all_measures_vs_plain", "BM_all_measures", "BM_plain"}});
}
